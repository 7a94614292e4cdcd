// The pressures of a site against hand calculations, at every kind of breakpoint.
#include "calculation.h"
#include "site_json.h"
#include "site_pressure.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Relative closeness to the digits a table shows.
void ExpectNear6(double actual, double expected, const char* what, double z) {
    const double tol = std::max(std::fabs(expected) * 5e-6, 5e-4);
    EXPECT_NEAR(actual, expected, tol) << what << " at z = " << z;
}

// Example 2 of the worked examples: sand over stiff clay over dense sand, water behind at 10 ft
// and in front at 16 ft, a strip, a line and a point load.
tSiteWall Example2Wall() {
    tSiteWall w;
    w.Phi = 32;
    w.Gamma = 120;
    w.Qs = 100;
    w.FSp = 1.33;
    w.Beta = 0;
    w.X = 1;
    w.H = 14;
    w.S = 8;
    w.B = 2.5;
    return w;
}

tSite Example2Site() {
    return SiteFromJsonText(R"({
      "top_layer": {"gamma_sat": 125, "c": 0},
      "layers": [{"top": 9, "gamma": 110, "gamma_sat": 118, "phi": 0, "c": 1800, "label": "stiff clay"},
                 {"top": 22, "gamma": 120, "gamma_sat": 130, "phi": 36, "c": 0, "label": "dense sand"}],
      "water": {"behind": 10, "front": 16},
      "surcharges": [{"kind": "strip", "q": 250, "a": 2, "b": 10, "label": "traffic"},
                     {"kind": "line", "Q": 1.5, "x": 6, "label": "wall footing"},
                     {"kind": "point", "P": 20, "x": 4, "label": "crane outrigger"}],
      "settings": {"deflection_limit": 2.0, "deflection_fixity": "zero_shear"}})");
}

struct tPressureRow {
    double z;
    tSide side;
    double active, water, surcharge, passive, driving, resisting;
};

void ExpectRows(const tSiteProblem& p, const std::vector<tPressureRow>& rows) {
    for (const tPressureRow& r : rows) {
        const tPressures q = PressuresAt(p, r.z, r.side);
        ExpectNear6(q.Active, r.active, "active", r.z);
        ExpectNear6(q.Water, r.water, "net water", r.z);
        ExpectNear6(q.SurchargeSum, r.surcharge, "surcharge", r.z);
        ExpectNear6(q.Passive, r.passive, "passive", r.z);
        ExpectNear6(q.Driving, r.driving, "driving", r.z);
        ExpectNear6(q.Resisting, r.resisting, "resisting", r.z);
        EXPECT_DOUBLE_EQ(q.Driving, q.DrivingSoilWater + q.DrivingSurcharge);
    }
}

TEST(SitePressure, WorkedExampleTwoAtEveryBoundary) {
    const tSide A = tSide::Above, B = tSide::Below;
    // The pressures without the cohesive layers' minimum (m = 0): the clay's tension zone
    // carries no active pressure.
    tSite rankine = Example2Site();
    rankine.Settings.MinActiveEfp = 0;
    ExpectRows(PrepareSite(Example2Wall(), rankine),
               {
                   {5, A, 184.355, 0, 357.222, 0, 4.33262, 0},
                   {9, A, 331.839, 0, 172.219, 0, 4.03247, 0},
                   {9, B, 0, 0, 241.493, 0, 1.93195, 0},
                   {12, A, 0, 124.8, 180.882, 0, 2.44546, 0},
                   {14, A, 0, 249.6, 157.878, 0, 3.25983, 0},
                   {14, B, 0, 249.6, 158.219, 0, 1.01955, 0},
                   {16, B, 0, 374.4, 142.709, 3710, 1.29277, 9.275},
                   {22, A, 0, 374.4, 119.282, 4043.6, 1.23421, 10.109},
                   {22, B, 482.159, 374.4, 45.2437, 1708.68, 2.25451, 12.3025},
                   {30, A, 622.56, 374.4, 34.3237, 3791.75, 2.57821, 27.3006},
               });
    // With the default 30 pcf the clay carries 30 z from 9 to 22 ft; the sand is unchanged.
    const tSiteProblem p = PrepareSite(Example2Wall(), Example2Site());
    ExpectRows(p, {
                      {5, A, 184.355, 0, 357.222, 0, 4.33262, 0},
                      {9, A, 331.839, 0, 172.219, 0, 4.03247, 0},
                      {9, B, 270, 0, 241.493, 0, 4.09195, 0},
                      {12, A, 360, 124.8, 180.882, 0, 5.32546, 0},
                      {14, A, 420, 249.6, 157.878, 0, 6.61983, 0},
                      {14, B, 420, 249.6, 158.219, 0, 2.06955, 0},
                      {16, B, 480, 374.4, 142.709, 3710, 2.49277, 9.275},
                      {22, A, 660, 374.4, 119.282, 4043.6, 2.88421, 10.109},
                      {22, B, 482.159, 374.4, 45.2437, 1708.68, 2.25451, 12.3025},
                      {30, A, 622.56, 374.4, 34.3237, 3791.75, 2.57821, 27.3006},
                  });
    EXPECT_TRUE(PressuresAt(p, 12).ActiveAtMinimum);
    EXPECT_FALSE(PressuresAt(p, 5).ActiveAtMinimum);
    // The layer on each side of a boundary, and the passive widths: 1 x B in the clay,
    // 0.08 x 36 x B in the dense sand.
    EXPECT_EQ(p.Layers[LayerAt(p, 9, A)].Label, "top layer");
    EXPECT_EQ(p.Layers[LayerAt(p, 9, B)].Label, "stiff clay");
    EXPECT_DOUBLE_EQ(PressuresAt(p, 16, B).PassiveWidth, 2.5);
    EXPECT_DOUBLE_EQ(PressuresAt(p, 22, B).PassiveWidth, 2.88 * 2.5);
    EXPECT_DOUBLE_EQ(PressuresAt(p, 14, A).PassiveWidth, 0);
}

TEST(SitePressure, BreakpointsOfWorkedExampleTwo) {
    const tSiteProblem p = PrepareSite(Example2Wall(), Example2Site());
    const std::vector<tBreakpoint> b = SiteBreakpoints(p, 28);
    // Near the top the strip, line and point loads vanish and the uniform 100 Ka_h is below
    // p_min: the sum crosses 72 psf once, which is a breakpoint of its own.
    ASSERT_EQ(b.size(), 7u);
    EXPECT_EQ(b[0].Kind, tBreakKind::MinimumSurcharge);
    EXPECT_NEAR(PressuresAt(p, b[0].Depth).SurchargeRaw, 72, 1e-9);
    EXPECT_GT(b[0].Depth, 0);
    EXPECT_LT(b[0].Depth, 2);
    const double depths[] = {9, 10, 14, 15, 16, 22};
    const tBreakKind kinds[] = {tBreakKind::LayerTop,   tBreakKind::WaterBehind,
                                tBreakKind::Excavation, tBreakKind::PassiveStart,
                                tBreakKind::WaterFront, tBreakKind::LayerTop};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(b[i + 1].Depth, depths[i]);
        EXPECT_EQ(b[i + 1].Kind, kinds[i]);
    }
    // Between breakpoints the soil, water and passive parts are straight lines.
    for (std::size_t i = 1; i + 1 < b.size(); ++i) {
        const double z0 = b[i].Depth, z1 = b[i + 1].Depth, zm = (z0 + z1) / 2;
        const tPressures a = PressuresAt(p, z0, tSide::Below), m = PressuresAt(p, zm),
                         c = PressuresAt(p, z1, tSide::Above);
        EXPECT_NEAR(m.Active, (a.Active + c.Active) / 2, 1e-9);
        EXPECT_NEAR(m.Water, (a.Water + c.Water) / 2, 1e-9);
        EXPECT_NEAR(m.Passive, (a.Passive + c.Passive) / 2, 1e-9);
    }
}

TEST(SitePressure, WaterBehindAndInFrontOfOneLayer) {
    tSiteWall w; // Phi 30, Gamma 115, H 12, X 0
    tSite s;
    s.TopGammaSat = 125;
    s.WaterBehind = 4;
    s.WaterFront = 14;
    const tSiteProblem p = PrepareSite(w, s);
    const double ka = SlopingBackfillKa(30, 0), kp = 3.0; // tan^2(60)
    // Behind at 16 ft: 4 ft moist, 12 ft submerged; in front from 12 ft: 2 ft moist, 2 submerged.
    const double sb = 115 * 4 + (125 - 62.4) * 12;
    const double sf = 115 * 2 + (125 - 62.4) * 2;
    const tPressures q = PressuresAt(p, 16);
    EXPECT_NEAR(SigmaBehind(p, 16), sb, 1e-9);
    EXPECT_NEAR(SigmaFront(p, 16), sf, 1e-9);
    EXPECT_NEAR(q.Active, ka * sb, 1e-9);
    EXPECT_NEAR(q.Water, 62.4 * 12 - 62.4 * 2, 1e-9);
    EXPECT_NEAR(q.Passive, kp * sf, 1e-9);
    // Above the excavation line nothing resists, and the front soil weighs nothing.
    EXPECT_EQ(PressuresAt(p, 12, tSide::Above).Passive, 0);
    EXPECT_EQ(PressuresAt(p, 12, tSide::Below).Passive, 0);
    EXPECT_EQ(SigmaFront(p, 11), 0);
}

TEST(SitePressure, CohesiveLayerHasATensionZone) {
    struct Case {
        double phi, c, gamma;
    };
    for (const Case k : {Case{0, 500, 110}, Case{20, 200, 120}}) {
        tSiteWall w;
        tSite s;
        s.Layers.push_back({.Top = 0, .Gamma = k.gamma, .GammaSat = k.gamma + 10, .Phi = k.phi,
                            .C = k.c, .Label = "clay"});
        s.Settings.MinActiveEfp = 0;
        const tSiteProblem p = PrepareSite(w, s);
        const double kah = SlopingBackfillKa(k.phi, 0);
        const double zt = 2 * k.c / std::sqrt(kah) / k.gamma; // where Ka_h gamma z = 2 c sqrt(Ka_h)
        ASSERT_EQ(p.Layers.size(), 1u) << "a layer from the surface replaces the wall's soil";
        const std::vector<tBreakpoint> b = SiteBreakpoints(p, 30);
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(b[0].Kind, tBreakKind::TensionZone);
        EXPECT_NEAR(b[0].Depth, zt, 1e-9);
        EXPECT_EQ(PressuresAt(p, zt / 2).Active, 0);
        EXPECT_NEAR(PressuresAt(p, zt + 1).Active, kah * k.gamma * 1, 1e-9);
        // In front, the cohesion adds 2 c sqrt(Kp) from the excavation line on.
        const double kp = std::pow(std::tan((45 + k.phi / 2) * Pi / 180), 2);
        EXPECT_NEAR(PressuresAt(p, 12, tSide::Below).Passive, 2 * k.c * std::sqrt(kp), 1e-9);
        EXPECT_NEAR(PressuresAt(p, 13).Passive, kp * k.gamma + 2 * k.c * std::sqrt(kp), 1e-9);
    }
}

// A part that is not a finite number is named with its depth, for the analysis and the CSV.
TEST(SitePressure, ANonFinitePartIsNamedWithItsDepth) {
    const tSiteProblem problem = PrepareSite(
        tSiteWall{}, SiteFromJsonText(R"({"surcharges": [{"kind": "line", "Q": 1, "x": 2},
                                       {"kind": "point", "P": 5, "x": 3, "label": "crane"}]})"));
    tPressures p = PressuresAt(problem, 4);
    EXPECT_EQ(NonFinitePressure(problem, p), "");
    p.Surcharge[1] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NonFinitePressure(problem, p),
              "the pressure of surcharges[1] (\"crane\") at 4 ft is not a finite number");
    p.Active = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(NonFinitePressure(problem, p), "the active pressure at 4 ft is not a finite number");
}

// With the minimum m z the tension zone ends where the Rankine line meets m z; where a light
// submerged weight lets m z overtake the line again, the minimum takes over once more.
TEST(SitePressure, CohesiveLayerCarriesTheMinimum) {
    struct Case {
        double phi, c, gamma, gammaSat;
        tOptional water;
        std::vector<double> crossings;
    };
    const double ka20 = SlopingBackfillKa(20, 0), ka30 = SlopingBackfillKa(30, 0);
    const double s30 = 50 * 2 * std::sqrt(ka30);
    // Above the water the Rankine line of phi 30, c 50 crosses 30 z where 115 Ka z - 2 c
    // sqrt(Ka) = 30 z; below the water at 10 ft its slope (100 - 62.4) Ka is below 30.
    const double up = s30 / (115 * ka30 - 30);
    const double back = (115 * ka30 * 10 - s30 - (100 - 62.4) * ka30 * 10) / (30 - (100 - 62.4) * ka30);
    const Case cases[] = {
        {0, 500, 110, 120, std::nullopt, {1000.0 / 80}}, // 110 z - 1000 = 30 z
        {20, 200, 120, 130, std::nullopt, {400 * std::sqrt(ka20) / (120 * ka20 - 30)}},
        {30, 50, 115, 100, 10.0, {up, back}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phi);
        tSiteWall w;
        w.H = 20;
        tSite s;
        s.Layers.push_back({.Top = 0, .Gamma = k.gamma, .GammaSat = k.gammaSat, .Phi = k.phi,
                            .C = k.c, .Label = "clay"});
        s.WaterBehind = k.water;
        s.WaterFront = k.water ? tOptional(20) : std::nullopt;
        const tSiteProblem p = PrepareSite(w, s);
        std::vector<double> found;
        for (const tBreakpoint& b : SiteBreakpoints(p, 19))
            if (b.Kind == tBreakKind::TensionZone) found.push_back(b.Depth);
        ASSERT_EQ(found.size(), k.crossings.size());
        for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], k.crossings[i], 1e-9);
        // Above the first crossing the minimum governs; sigma_a never falls below 30 z.
        const double z1 = k.crossings[0];
        EXPECT_DOUBLE_EQ(PressuresAt(p, z1 / 2).Active, 30 * z1 / 2);
        EXPECT_TRUE(PressuresAt(p, z1 / 2).ActiveAtMinimum);
        for (double z = 0.25; z < 19; z += 0.25) EXPECT_GE(PressuresAt(p, z).Active, 30 * z - 1e-9);
        if (k.crossings.size() > 1) {
            EXPECT_FALSE(PressuresAt(p, (z1 + 10) / 2).ActiveAtMinimum);
            EXPECT_DOUBLE_EQ(PressuresAt(p, 15).Active, 30 * 15.0);
        }
    }
    // A layer without cohesion has no minimum, and the report's mode has its own E_a.
    tSite sand;
    EXPECT_NEAR(PressuresAt(PrepareSite(tSiteWall{}, sand), 1).Active, 115 * ka30, 1e-9);
}

TEST(SitePressure, EachSurchargeKindByHand) {
    const double z = 5;
    // Strip: theta1 = atan(2/5), theta2 = atan(12/5).
    const double t1 = std::atan(2.0 / 5), t2 = std::atan(12.0 / 5), d = t2 - t1;
    EXPECT_NEAR(SurchargePressure({tSurchargeKind::Strip, 250, 2, 10, ""}, z, 8),
                2 * 250 / Pi * (d - std::sin(d) * std::cos(t1 + t2)), 1e-9);
    EXPECT_NEAR(SurchargePressure({tSurchargeKind::Strip, 250, 2, 10, ""}, z, 8), 124.99, 0.01);
    // A strip from the wall on: q at the surface, q (2/pi)(atan(b/z) - ...) below.
    EXPECT_NEAR(SurchargePressure({tSurchargeKind::Strip, 300, 0, 10, ""}, 0, 8), 300, 1e-9);
    // Line: (4 Q / pi) x^2 z / (x^2 + z^2)^2 = 1.9099 x 180 / 3721 ksf.
    EXPECT_NEAR(SurchargePressure({tSurchargeKind::Line, 1.5, 6, 0, ""}, z, 8),
                4 * 1.5 / Pi * 36 * 5 / (61.0 * 61.0) * 1000, 1e-9);
    EXPECT_NEAR(SurchargePressure({tSurchargeKind::Line, 1.5, 6, 0, ""}, z, 8), 92.39, 0.01);
    // Point: the closed form against Simpson's rule over the width of 3 P x^2 z / (pi R^5).
    for (double w : {8.0, 2.5}) {
        const int n = 2000;
        double sum = 0;
        for (int i = 0; i <= n; ++i) {
            const double y = -w / 2 + w * i / n;
            const double r2 = 16 + y * y + z * z;
            const double f = 3 * 20 * 16 * z / (Pi * std::pow(r2, 2.5));
            sum += f * (i == 0 || i == n ? 1 : i % 2 ? 4 : 2);
        }
        const double simpson = sum * (w / n) / 3;
        EXPECT_NEAR(PointLoadPerFoot(20, 4, z, w), simpson, 1e-10) << w;
        EXPECT_NEAR(SurchargePressure({tSurchargeKind::Point, 20, 4, 0, ""}, z, w),
                    simpson / w * 1000, 1e-7);
    }
    EXPECT_NEAR(PointLoadPerFoot(20, 4, 5, 8), 0.872995, 1e-6);
    // Nothing at the surface.
    EXPECT_EQ(SurchargePressure({tSurchargeKind::Line, 1.5, 6, 0, ""}, 0, 8), 0);
    EXPECT_EQ(PointLoadPerFoot(20, 4, 0, 8), 0);
}

TEST(SitePressure, PointLoadChangesItsWidthAtTheExcavationLine) {
    tSiteWall w = Example2Wall();
    tSite s;
    s.Surcharges.push_back({tSurchargeKind::Point, 20, 4, 0, "crane"});
    s.PMin = 0;
    const tSiteProblem p = PrepareSite(w, s);
    const tPressures above = PressuresAt(p, 14, tSide::Above), below = PressuresAt(p, 14, tSide::Below);
    EXPECT_NEAR(above.Surcharge[0], PointLoadPerFoot(20, 4, 14, 8) * 1000 / 8, 1e-9);
    EXPECT_NEAR(below.Surcharge[0], PointLoadPerFoot(20, 4, 14, 2.5) * 1000 / 2.5, 1e-9);
    EXPECT_NEAR(above.DrivingSurcharge - above.Uniform * 8 / 1000, PointLoadPerFoot(20, 4, 14, 8), 1e-12);
}

TEST(SitePressure, MinimumSurchargeOverDMin) {
    // The default design: Ka_h Qs = 24 psf is raised to 72 over the shored height, not below.
    tSiteWall w;
    tSite s;
    tSiteProblem p = PrepareSite(w, s);
    const double ka = SlopingBackfillKa(30, 0);
    struct Case {
        double z;
        tSide side;
        double sum;
    };
    for (const Case c : {Case{0, tSide::Above, ka * 72},
                         Case{0, tSide::Below, 72}, Case{6, tSide::Below, 72},
                         Case{12, tSide::Above, 72}, Case{12, tSide::Below, ka * 72},
                         Case{20, tSide::Below, ka * 72}}) {
        const tPressures q = PressuresAt(p, c.z, c.side);
        EXPECT_NEAR(q.SurchargeSum, c.sum, 1e-9) << c.z;
        EXPECT_NEAR(q.Uniform, ka * 72, 1e-12);
    }
    // d_min 10 (the 10-ft rule): 72 stops at 10 ft.
    s.DMin = 10;
    p = PrepareSite(w, s);
    EXPECT_NEAR(PressuresAt(p, 10, tSide::Above).SurchargeSum, 72, 1e-12);
    EXPECT_NEAR(PressuresAt(p, 10, tSide::Below).SurchargeSum, ka * 72, 1e-12);
    EXPECT_NEAR(PressuresAt(p, 11).DrivingSurcharge, ka * 72 * 8 / 1000, 1e-12);
    EXPECT_EQ(SiteBreakpoints(p, 30)[0].Kind, tBreakKind::SurchargeDepth);
}

TEST(SitePressure, GeotechnicalReportMode) {
    tSiteWall w = Example2Wall(); // H 14, X 1, B 2.5, S 8
    tSite s = Example2Site();
    s.Efp.Enabled = true;
    s.Efp.Ea = 35;
    s.Efp.Ep = 400;
    s.Efp.Cap = 2000;
    s.Efp.M = 2;
    const tSiteProblem p = PrepareSite(w, s);
    const tPressures q = PressuresAt(p, 18);
    EXPECT_DOUBLE_EQ(q.Active, 35 * 18);
    EXPECT_EQ(q.Water, 0);
    EXPECT_DOUBLE_EQ(q.Passive, 400 * 3);
    EXPECT_DOUBLE_EQ(q.PassiveWidth, 5); // min(2 x 2.5, 8)
    EXPECT_DOUBLE_EQ(PressuresAt(p, 25).Passive, 2000);
    EXPECT_EQ(PressuresAt(p, 15, tSide::Above).Passive, 0);
    // The surcharges are those of the site.
    const tSiteProblem layered = PrepareSite(w, Example2Site());
    EXPECT_DOUBLE_EQ(q.SurchargeSum, PressuresAt(layered, 18).SurchargeSum);
    // The cap is a breakpoint (15 + 2000 / 400); water levels are not.
    bool cap = false;
    for (const tBreakpoint& b : SiteBreakpoints(p, 40)) {
        cap = cap || (b.Kind == tBreakKind::PassiveCap && b.Depth == 20);
        EXPECT_NE(b.Kind, tBreakKind::WaterBehind);
    }
    EXPECT_TRUE(cap);
}

TEST(SitePressure, ArchingWidths) {
    struct Case {
        double phi, B, S;
        tOptional arching;
        double width;
    };
    const Case cases[] = {
        {30, 2, 8, std::nullopt, 4.8}, // 0.08 x 30 = 2.4
        {40, 2, 8, std::nullopt, 6},   // capped at 3
        {0, 2, 8, std::nullopt, 2},    // at least 1
        {5, 2, 8, std::nullopt, 2},    // 0.4, raised to 1
        {12, 2, 8, std::nullopt, 2},   // 0.96, raised to 1
        {13, 2, 8, std::nullopt, 2.08}, // 1.04
        {40, 3, 4.5, std::nullopt, 4.5}, // at most S
        {30, 2, 8, 1.5, 3},            // a set number
    };
    for (const Case& c : cases) {
        tSiteWall w;
        w.B = c.B;
        w.S = c.S;
        tSite s;
        s.Layers.push_back({.Top = 0, .Gamma = 115, .GammaSat = 125, .Phi = c.phi, .C = 100, .Label = ""});
        s.Settings.Arching = c.arching;
        const tSiteProblem p = PrepareSite(w, s);
        EXPECT_DOUBLE_EQ(PressuresAt(p, 13).PassiveWidth, c.width) << c.phi;
        EXPECT_DOUBLE_EQ(PressuresAt(p, 13).ActiveWidth, c.B);
        EXPECT_DOUBLE_EQ(PressuresAt(p, 11).ActiveWidth, c.S);
    }
}

// The passive width factor is min(max(0.08 phi, 1), 3) for every phi: never below 1, so no
// friction angle gives less passive width than the hole itself.
TEST(SitePressure, ArchingFactorIsAtLeastOneForEveryPhi) {
    for (double phi = 0; phi <= 45; phi += 0.125) {
        tSite s;
        s.Layers.push_back({.Top = 0, .Gamma = 115, .GammaSat = 125, .Phi = phi, .C = 0, .Label = ""});
        const tSiteProblem p = PrepareSite(tSiteWall{}, s);
        EXPECT_GE(p.Layers[0].Arching, 1) << phi;
        EXPECT_DOUBLE_EQ(p.Layers[0].Arching, std::min(std::max(0.08 * phi, 1.0), 3.0)) << phi;
    }
}

// Water behind with no level in front: the front level is max(H, behind), said so; the net
// water below the excavation line follows the setting.
TEST(SitePressure, WaterInFrontAndBelowTheExcavation) {
    tSiteWall w; // H 12
    for (const double behind : {6.0, 20.0}) {
        tSite s;
        s.TopGammaSat = 125;
        s.WaterBehind = behind;
        const tSiteProblem p = PrepareSite(w, s);
        EXPECT_TRUE(p.WaterFrontAssumed);
        ASSERT_TRUE(p.WaterFront);
        EXPECT_EQ(*p.WaterFront, std::max(12.0, behind));
        tSite given = s;
        given.WaterFront = std::max(12.0, behind);
        const tSiteProblem q = PrepareSite(w, given);
        EXPECT_FALSE(q.WaterFrontAssumed);
        for (double z : {5.0, 13.0, 18.0, 25.0}) {
            EXPECT_EQ(PressuresAt(p, z).Passive, PressuresAt(q, z).Passive) << z;
            EXPECT_EQ(PressuresAt(p, z).Water, PressuresAt(q, z).Water) << z;
        }
    }
    // A front level below the toe stays possible by giving it.
    tSite deep;
    deep.WaterBehind = 6;
    deep.WaterFront = 150;
    EXPECT_FALSE(PrepareSite(w, deep).WaterFrontAssumed);
    EXPECT_NEAR(PressuresAt(PrepareSite(w, deep), 20).Water, 62.4 * 14, 1e-9);

    // "none": no net water on the pile below H; above H, and the passive side, unchanged.
    tSite net;
    net.WaterBehind = 4;
    net.WaterFront = 14;
    tSite none = net;
    none.Settings.WaterBelowExcavation = tWaterBelowExcavation::None;
    const tSiteProblem pn = PrepareSite(w, net), p0 = PrepareSite(w, none);
    EXPECT_NEAR(PressuresAt(p0, 12, tSide::Above).Water, 62.4 * 8, 1e-9);
    EXPECT_EQ(PressuresAt(p0, 12, tSide::Below).Water, 0);
    EXPECT_EQ(PressuresAt(p0, 16).Water, 0);
    EXPECT_NEAR(PressuresAt(pn, 16).Water, 62.4 * 10, 1e-9);
    EXPECT_EQ(PressuresAt(p0, 16).Passive, PressuresAt(pn, 16).Passive);
    EXPECT_EQ(PressuresAt(p0, 16).Active, PressuresAt(pn, 16).Active);
}

// The site's own uniform surcharge replaces the wall's Qs everywhere; 0 removes Ka_h q.
TEST(SitePressure, UniformSurchargeOfTheSite) {
    tSiteWall w;
    w.Qs = 250;
    tSite s;
    s.PMin = 0;
    EXPECT_NEAR(PressuresAt(PrepareSite(w, s), 5).Uniform, SlopingBackfillKa(30, 0) * 250, 1e-9);
    s.UniformQ = 0;
    const tSiteProblem p = PrepareSite(w, s);
    for (double z : {1.0, 11.0, 12.0, 20.0}) {
        EXPECT_EQ(PressuresAt(p, z).Uniform, 0) << z;
        EXPECT_EQ(PressuresAt(p, z).SurchargeSum, 0) << z;
    }
    s.UniformQ = 100;
    EXPECT_NEAR(PressuresAt(PrepareSite(w, s), 5).Uniform, SlopingBackfillKa(30, 0) * 100, 1e-9);
}

// The point load's peak opposite it and the exact slopes of each surcharge's curve.
TEST(SitePressure, LaggingSurchargePeaksAndSlopes) {
    const tSurcharge loads[] = {{tSurchargeKind::Strip, 250, 2, 10, ""},
                                {tSurchargeKind::Line, 1.5, 6, 0, ""},
                                {tSurchargeKind::Point, 20, 4, 0, ""}};
    // 3 P x^2 z / (pi (x^2 + z^2)^2.5) x 1000 at z = 4: 3 x 20 x 16 x 4 / (pi 32^2.5) x 1000.
    EXPECT_NEAR(PointLoadPeak(20, 4, 4), 3 * 20 * 16 * 4 / (Pi * std::pow(32, 2.5)) * 1000, 1e-9);
    // The peak is above the load averaged over any width about it.
    EXPECT_GT(PointLoadPeak(20, 4, 4), SurchargePressure(loads[2], 4, 8));
    for (const tSurcharge& load : loads)
        for (double z : {0.5, 3.0, 7.0, 15.0}) {
            const double h = 1e-5;
            const double numeric = (SurchargePeak(load, z + h) - SurchargePeak(load, z - h)) / (2 * h);
            EXPECT_NEAR(SurchargePeakSlope(load, z), numeric, 1e-6 * std::max(1.0, std::fabs(numeric)))
                << int(load.Kind) << " " << z;
        }
}

TEST(SitePressure, RulesOnTheWholeDesignAreNamed) {
    tSiteWall w;
    tSite s;
    s.WaterFront = 10;
    EXPECT_THROW(
        {
            try {
                PrepareSite(w, s);
            } catch (const ESiteError& e) {
                EXPECT_STREQ(e.what(), "water.front: 10 is above the excavation line H 12 (the "
                                       "water in front must be at least H deep)");
                throw;
            }
        },
        ESiteError);
    s = {};
    w.Beta = 20;
    s.Layers.push_back({.Top = 8, .Gamma = 110, .GammaSat = 120, .Phi = 0, .C = 600, .Label = "soft clay"});
    const std::vector<tSiteRuleBreak> breaks = SiteRuleBreaks(w, s);
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].Path, "layers[0].phi");
    EXPECT_NE(breaks[0].Message.find("\"soft clay\" has no active pressure"), std::string::npos);
    // A layer from the surface takes the wall's soil out of the rule.
    w.Phi = 15;
    s.Layers[0] = {.Top = 0, .Gamma = 110, .GammaSat = 120, .Phi = 25, .C = 0, .Label = ""};
    EXPECT_TRUE(SiteRuleBreaks(w, s).empty());
    EXPECT_NO_THROW(PrepareSite(w, s));
    // Below the wall's own soil, the wall model names the fault in its calculation; the
    // pressures refuse it.
    s.Layers[0].Top = 1;
    EXPECT_TRUE(SiteRuleBreaks(w, s).empty());
    EXPECT_THROW(PrepareSite(w, s), ESiteError);
}

} // namespace
