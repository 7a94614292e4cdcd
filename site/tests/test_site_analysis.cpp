// The site analysis of whole designs: the two worked examples to their six digits, the verdicts
// on each design basis, and the search for the lightest shape that passes them.
#include "site_analysis.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "crosscheck.h"
#include "design_checks.h"
#include "design_search.h"
#include "site_example_designs.h"
#include "site_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <memory>

namespace {

// The default design on W12X72 with the default site, steel plate lagging.
tSiteAnalysisInput Example1() {
    return SiteExampleDefault();
}

// Sand over stiff clay over dense sand, water behind and in front, a strip, a line and a point
// load, on W24X104 with timber lagging, as the worked example has it.
tSiteAnalysisInput Example2() {
    tSiteAnalysisInput in = SiteExampleLayered();
    in.SteelPlateLagging = false;
    return in;
}

struct tExpected {
    double D0, D0_FS1, Embedment, BeamLength, OrderLength, ZeroShearDepth, MaxMoment,
        MaxMomentDepth, MaxShear, MaxShearDepth, DeflectionZeroShear, DeflectionToe, fb, Fb,
        RequiredSx, BendingSR, fv, Fv, ShearSR;
    std::optional<double> LaggingPressure, LaggingSize; // none: not compared
};

void ExpectAnalysis(const tSiteAnalysis& a, const tExpected& e) {
    ASSERT_TRUE(a.Error.empty()) << a.Error;
    const tSiteForces& f = a.Forces;
    EXPECT_TRUE(SameTo6(f.D0, e.D0));
    EXPECT_TRUE(SameTo6(f.D0_FS1, e.D0_FS1));
    EXPECT_TRUE(SameTo6(f.Embedment, e.Embedment));
    EXPECT_TRUE(SameTo6(f.BeamLength, e.BeamLength));
    EXPECT_EQ(f.OrderLength, e.OrderLength);
    EXPECT_TRUE(SameTo6(f.ZeroShearDepth, e.ZeroShearDepth));
    EXPECT_TRUE(SameTo6(f.MaxMoment, e.MaxMoment));
    EXPECT_TRUE(SameTo6(f.MaxMomentDepth, e.MaxMomentDepth));
    EXPECT_TRUE(SameTo6(f.MaxShear, e.MaxShear));
    EXPECT_TRUE(SameTo6(f.MaxShearDepth, e.MaxShearDepth));
    ASSERT_TRUE(a.Shape);
    const tSiteShapeCheck& s = *a.Shape;
    EXPECT_TRUE(SameTo6(s.DeflectionZeroShear, e.DeflectionZeroShear));
    EXPECT_TRUE(SameTo6(s.DeflectionToe, e.DeflectionToe));
    EXPECT_TRUE(SameTo6(s.Beam.fb, e.fb));
    EXPECT_TRUE(SameTo6(s.Beam.Fb, e.Fb));
    EXPECT_TRUE(SameTo6(s.Beam.RequiredSx, e.RequiredSx));
    EXPECT_TRUE(SameTo6(s.Beam.BendingSR, e.BendingSR));
    EXPECT_TRUE(SameTo6(s.Beam.fv, e.fv));
    EXPECT_TRUE(SameTo6(s.Beam.Fv, e.Fv));
    EXPECT_TRUE(SameTo6(s.Beam.ShearSR, e.ShearSR));
    if (e.LaggingPressure) {
        EXPECT_TRUE(SameTo6(a.LaggingPressure, *e.LaggingPressure));
        EXPECT_EQ(a.Lagging.Size, e.LaggingSize);
        EXPECT_TRUE(a.Lagging.Ok);
    }
}

std::vector<std::string> Texts(const std::vector<tDesignCheck>& checks) {
    std::vector<std::string> texts;
    for (const tDesignCheck& c : checks)
        texts.push_back(c.Text);
    return texts;
}

TEST(SiteAnalysis, DefaultDesign) {
    const tSiteAnalysis a = SiteAnalysis(Example1());
    // The lagging: 0.6 x 460 psf of earth pressure + the 72 psf minimum surcharge at H, on the
    // span 8 - 12.0/12 + (12.0 - 0.43)/2/12 ft.
    ExpectAnalysis(a, {15.1824, 13.1096, 18.2189, 30.2189, 31, 6.70306, 266.598, 18.7031, 94.0307,
                       25.1096, 2.65889, 5.14062, 32.8457, 30, 106.639, 1.09486, 17.7785, 20,
                       0.888927, 348, 0.75});
    EXPECT_TRUE(SameTo6(a.LaggingSpan, 7.48208));
    EXPECT_TRUE(SameTo6(a.Lagging.Deflection, 2.00572));
    EXPECT_FALSE(a.Lagging.DeflectionLimit);
    EXPECT_EQ(a.LaggingPressureDepth, 12);
    EXPECT_EQ(Texts(SiteChecks(a)),
              (std::vector<std::string>{
                  "site analysis: bending stress ratio 1.095 > 1.000",
                  "site analysis: shear stress ratio 0.889 <= 1.000",
                  "site analysis: lagging 0.75 in steel plate, deflection 2.006 in"}));
    EXPECT_TRUE(a.Note.empty());
    EXPECT_FALSE(a.WaterFrontAssumed);
}

// The heaviest site within the bounds finishes (its time is in the benchmarks) with every
// value finite or absent, its cells far below the ceiling, and its cause in words.
TEST(SiteAnalysis, HeaviestLegalSiteGivesFiniteValuesOrItsCause) {
    const tSiteAnalysis a = SiteAnalysis(SiteExampleWorstLegal());
    EXPECT_LT(a.Forces.Cells.size(), std::size_t(MaxLoadCells) / 4);
    EXPECT_EQ(a.Error.substr(0, 21), "No toe depth within 2") << a.Error;
    for (const tSiteAnalysisField& field : SiteAnalysisFields())
        if (const auto v = field.Get(a)) EXPECT_TRUE(std::isfinite(*v)) << field.Name;
    EXPECT_TRUE(std::isfinite(a.LaggingPressure));
    // With the passive resistance to hold them (the loads a tenth as large), a toe.
    tSiteAnalysisInput lighter = SiteExampleWorstLegal();
    for (tSurcharge& s : lighter.Site.Surcharges)
        s.Load /= 1000;
    lighter.Site.PMin = 72;
    lighter.Site.DMin.reset();
    const tSiteAnalysis b = SiteAnalysis(lighter);
    EXPECT_TRUE(b.Error.empty()) << b.Error;
    for (const tSiteAnalysisField& field : SiteAnalysisFields())
        if (const auto v = field.Get(b)) EXPECT_TRUE(std::isfinite(*v)) << field.Name;
}

TEST(SiteAnalysis, LayersWaterAndSurcharges) {
    // Under the defaults: the clay carries at least 30 pcf x z.
    const tSiteAnalysis a = SiteAnalysis(Example2());
    ExpectAnalysis(a, {21.5497, 18.3618, 25.8597, 39.8597, 40, 9.30268, 737.759, 23.3027, 187.955,
                       32.3618, 2.45072, 4.83215, 34.3144, 29.2918, 302.239, 1.17147, 15.5979, 20,
                       0.779897, 827.859, 6});
    EXPECT_EQ(Texts(SiteChecks(a))[0], "site analysis: bending stress ratio 1.171 > 1.000");
    EXPECT_EQ(Texts(SiteChecks(a)).back(),
              "site analysis: lagging 6 in nominal timber (5.5 in dressed)");
    // m = 0 gives the Rankine pressures: every force as before the minimum.
    tSiteAnalysisInput rankine = Example2();
    rankine.Site.Settings.MinActiveEfp = 0;
    const tSiteAnalysis r = SiteAnalysis(rankine);
    ExpectAnalysis(r, {18.6651, 15.917, 22.3981, 36.3981, 37, 6.86808, 551.095, 20.8681, 147.008,
                       29.917, 1.47331, 3.11078, 25.6323, 29.2918, 225.768, 0.875069, 12.1999, 20,
                       0.609993, std::nullopt, std::nullopt});
    EXPECT_EQ(Texts(SiteChecks(r))[2],
              "site analysis: deflection (zero-shear fixity) 1.473 in <= 2.000 in");
}

// FS_passive and uniform_q are the site's: FS_passive 1.0 gives D0 = D0 at FS 1, and
// uniform_q 0 is the wall without any Ka x Qs.
TEST(SiteAnalysis, SiteFactorAndUniformSurcharge) {
    tSiteAnalysisInput in = Example2();
    in.Site.Settings.FSPassive = 1.0;
    const tSiteAnalysis one = SiteAnalysis(in);
    EXPECT_EQ(one.FS, 1);
    ASSERT_TRUE(one.Forces.D0 && one.Forces.D0_FS1);
    EXPECT_EQ(*one.Forces.D0, *one.Forces.D0_FS1);
    in.Site.Settings.FSPassive = 2.0;
    EXPECT_GT(*SiteAnalysis(in).Forces.D0, *SiteAnalysis(Example2()).Forces.D0);
    // The wall's own values are untouched: FSp stays the wall's.
    EXPECT_EQ(in.Wall.FSp, 1.33);

    tSiteAnalysisInput zero = Example2();
    zero.Site.UniformQ = 0;
    tSiteAnalysisInput wallZero = Example2();
    wallZero.Wall.Qs = 0;
    const tSiteAnalysis a = SiteAnalysis(zero), b = SiteAnalysis(wallZero);
    EXPECT_EQ(*a.Forces.D0, *b.Forces.D0);
    EXPECT_EQ(*a.Forces.MaxMoment, *b.Forces.MaxMoment);
    EXPECT_EQ(a.LaggingPressure, b.LaggingPressure);
    EXPECT_LT(*a.Forces.D0, *SiteAnalysis(Example2()).Forces.D0);
}

// Water behind without a front level: the front at max(H, behind), said so; the same numbers
// as that level given. "none" below the excavation takes the net water off the pile there.
TEST(SiteAnalysis, WaterInFrontAssumedAndBelowTheExcavation) {
    tSiteAnalysisInput in = Example1();
    in.Site.TopGammaSat = 125;
    in.Site.WaterBehind = 6;
    const tSiteAnalysis assumed = SiteAnalysis(in);
    EXPECT_TRUE(assumed.WaterFrontAssumed);
    EXPECT_EQ(assumed.WaterFront, 12);
    EXPECT_NE(WaterFrontNote(assumed).find("max(H, z_wb) = 12 ft"), std::string::npos);
    tSiteAnalysisInput given = in;
    given.Site.WaterFront = 12;
    const tSiteAnalysis g = SiteAnalysis(given);
    EXPECT_FALSE(g.WaterFrontAssumed);
    EXPECT_TRUE(WaterFrontNote(g).empty());
    EXPECT_EQ(*assumed.Forces.D0, *g.Forces.D0);
    EXPECT_EQ(*assumed.Forces.MaxMoment, *g.Forces.MaxMoment);

    tSiteAnalysisInput none = given;
    none.Site.Settings.WaterBelowExcavation = tWaterBelowExcavation::None;
    const tSiteAnalysis n = SiteAnalysis(none);
    EXPECT_LT(*n.Forces.D0, *g.Forces.D0);
    // Above the excavation line the water is the same: so is the lagging.
    EXPECT_EQ(n.LaggingPressure, g.LaggingPressure);
}

// The lagging pressure: R on the earth pressure of cohesionless layers only, the full
// pressure of a cohesive layer, water and surcharges unreduced, a point load at its peak.
TEST(SiteAnalysis, LaggingPressureParts) {
    const tSiteAnalysisInput in = Example2();
    const tSiteProblem p = PrepareSite(in.Wall, in.Site);
    // In the clay at 12 ft: 30 x 12 + 124.8 of water + the surcharges, nothing reduced.
    const tLaggingPressure clay = LaggingPressureAt(p, 12, tSide::Above, 0.6);
    EXPECT_TRUE(clay.Cohesive);
    EXPECT_DOUBLE_EQ(clay.EarthOnLagging, 360);
    EXPECT_NEAR(clay.Water, 124.8, 1e-9);
    // In the sand at 5 ft: 0.6 x the active pressure.
    const tLaggingPressure sand = LaggingPressureAt(p, 5, tSide::Below, 0.6);
    EXPECT_FALSE(sand.Cohesive);
    EXPECT_NEAR(sand.EarthOnLagging, 0.6 * 184.355, 1e-3);
    // The point load enters at its peak, not averaged over S.
    const tPressures beam = PressuresAt(p, 5);
    const double others = beam.Uniform + beam.Surcharge[0] + beam.Surcharge[1];
    EXPECT_NEAR(sand.SurchargeRaw, others + PointLoadPeak(20, 4, 5), 1e-9);
    EXPECT_GT(PointLoadPeak(20, 4, 5), beam.Surcharge[2]);
    // The report's mode: R reduces E_a's pressure.
    tSite efp = in.Site;
    efp.Efp.Enabled = true;
    const tSiteProblem e = PrepareSite(in.Wall, efp);
    EXPECT_DOUBLE_EQ(LaggingPressureAt(e, 10, tSide::Below, 0.6).EarthOnLagging, 0.6 * 35 * 10);
}

// A plate's deflection limit l/n picks the thinnest plate passing bending and deflection;
// plates run from 1/4 to 1-1/2 in.
TEST(SiteAnalysis, LaggingPlateDeflectionLimit) {
    tSiteAnalysisInput in = Example1();
    in.Site.Settings.LaggingDeflectionN = 240;
    const tSiteAnalysis a = SiteAnalysis(in);
    ASSERT_TRUE(a.Lagging.DeflectionLimit);
    EXPECT_DOUBLE_EQ(*a.Lagging.DeflectionLimit, 12 * a.LaggingSpan / 240);
    // 2.00572 in on 0.75 in; t^3 must grow by 2.00572 / 0.374104: 1.375 in.
    EXPECT_EQ(a.Lagging.Size, 1.375);
    EXPECT_LE(*a.Lagging.Deflection, *a.Lagging.DeflectionLimit);
    EXPECT_GT(PlateDeflection(a.LaggingPressure, a.LaggingSpan, 1.25), *a.Lagging.DeflectionLimit);
    in.Site.Settings.LaggingDeflectionN = 10000;
    const tSiteAnalysis none = SiteAnalysis(in);
    EXPECT_FALSE(none.Lagging.Ok);
    EXPECT_EQ(none.Lagging.Thickness, 1.5);
}

// The largest lagging pressure against a fine search of the exact pressure on random sites
// with strips, lines and points: within 1e-9 of it, and never below it.
TEST(SiteAnalysis, LargestLaggingPressureAgreesWithAFineSearch) {
    std::uint64_t state = 12345;
    const auto uniform = [&](double lo, double hi) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * double(state >> 11) / double(1ULL << 53);
    };
    for (int site = 0; site < 40; ++site) {
        tSiteWall w;
        w.H = uniform(6, 25);
        w.Phi = uniform(25, 40);
        tSite s;
        if (uniform(0, 1) < 0.5) {
            s.Layers.push_back({.Top = uniform(1, w.H), .Gamma = 110, .GammaSat = 120,
                                .Phi = uniform(0, 30), .C = uniform(0, 600), .Label = ""});
        }
        if (uniform(0, 1) < 0.4) s.WaterBehind = uniform(0, w.H + 5);
        const int loads = 1 + int(uniform(0, 3.99));
        for (int k = 0; k < loads; ++k) {
            const double kind = uniform(0, 3);
            if (kind < 1)
                s.Surcharges.push_back({tSurchargeKind::Strip, uniform(50, 800), uniform(0, 10),
                                        uniform(1, 15), ""});
            else if (kind < 2)
                s.Surcharges.push_back({tSurchargeKind::Line, uniform(0.2, 5), uniform(0.5, 12), 0, ""});
            else
                s.Surcharges.push_back({tSurchargeKind::Point, uniform(2, 60), uniform(0.5, 10), 0, ""});
        }
        const tSiteProblem p = PrepareSite(w, s);
        const double R = 0.6;
        const tLaggingMaximum m = LargestLaggingPressure(p, R);
        // The fine search: every breakpoint's sides, a grid of 1/2000 of H, then golden-section
        // refinement around the best grid point.
        const auto f = [&](double z) { return LaggingPressureAt(p, z, tSide::Below, R).Total; };
        double best = std::max(LaggingPressureAt(p, w.H, tSide::Above, R).Total, f(0));
        for (const tBreakpoint& b : SiteBreakpoints(p, w.H))
            best = std::max({best, LaggingPressureAt(p, b.Depth, tSide::Above, R).Total,
                             LaggingPressureAt(p, b.Depth, tSide::Below, R).Total});
        const int n = 2000;
        int at = 1;
        for (int i = 1; i < n; ++i)
            if (f(w.H * i / n) > f(w.H * at / n)) at = i;
        double lo = w.H * (at - 1) / n, hi = w.H * (at + 1) / n;
        for (int it = 0; it < 200 && hi - lo > 1e-14; ++it) {
            const double a = lo + (hi - lo) * 0.381966, b = hi - (hi - lo) * 0.381966;
            (f(a) < f(b) ? lo : hi) = f(a) < f(b) ? a : b;
        }
        best = std::max(best, f((lo + hi) / 2));
        EXPECT_NEAR(m.Pressure, best, 1e-9 * best) << site;
        EXPECT_GE(m.Pressure, best * (1 - 1e-12)) << site;
        EXPECT_DOUBLE_EQ(LaggingPressureAt(p, m.Depth, m.Side, R).Total, m.Pressure);
    }
}

struct tDesign {
    double Phi, Gamma, Qs, FSp, Beta, X, H, S, B;
};

// One layer, no water, no surcharge but p_min equal to the cross-check's lateral surcharge over
// the shored height: the same loads as the simplified method, so the same toe, zero-shear depth
// and moment.
TEST(SiteAnalysis, ReproducesTheCrossCheck) {
    const tDesign designs[] = {
        {30, 115, 72, 1.33, 0, 0, 12, 8, 2},    // the default design
        {35, 125, 300, 1.5, 10, 2, 20, 6, 2.5}, // sloping backfill, ignored passive depth
        {25, 110, 0, 1.2, 0, 1, 8, 10, 3},      // a weak soil, wide spacing
        {37, 120, 150, 2.0, 20, 0.5, 28, 7, 3}, // tall wall, a high factor of safety
    };
    for (const tDesign& d : designs) {
        SCOPED_TRACE(d.H);
        tKestrow wall(true);
        wall.SetPhi(d.Phi);
        wall.SetGamma(d.Gamma);
        wall.SetQs(d.Qs);
        wall.SetFSp(d.FSp);
        wall.SetBeta(d.Beta);
        wall.SetX(d.X);
        wall.SetH(d.H);
        wall.SetS(d.S);
        wall.SetB(d.B);
        const tCrossCheck c = CrossCheckOf(wall);
        ASSERT_TRUE(c.D0 && c.D0_FS1 && c.ZeroShearDepth && c.MaxMoment) << c.Error;
        // The published method's loads entered on the site: no uniform surcharge of the site,
        // its lateral surcharge as p_min over H.
        tSite site;
        site.PMin = c.LateralSurcharge;
        site.UniformQ = 0;
        const tSiteAnalysisInput in = SiteAnalysisInputOf(wall, site);
        const tSiteAnalysis a = SiteAnalysis(in);
        ASSERT_TRUE(a.Error.empty()) << a.Error;
        const tSiteForces& f = a.Forces;
        const auto near = [](std::optional<double> a, double b) {
            ASSERT_TRUE(a);
            EXPECT_NEAR(*a, b, 1e-9 * std::fabs(b));
        };
        near(f.D0, *c.D0);
        near(f.Embedment, *c.Embedment);
        near(f.D0_FS1, *c.D0_FS1);
        near(f.ZeroShearDepth, *c.ZeroShearDepth);
        near(f.MaxMoment, *c.MaxMoment);
        near(f.MaxMomentDepth, d.H + *c.ZeroShearDepth);
        // The balance about the toe, piece by piece, is the cross-check's.
        double driving = 0, resisting = 0;
        for (const tCrossCheckForce& force : c.Forces)
            (force.Resisting ? resisting : driving) += force.Moment;
        EXPECT_NEAR(f.DrivingMomentAtToe, driving, 1e-9 * driving);
        EXPECT_NEAR(f.ResistingMomentAtToe, resisting, 1e-9 * resisting);
        EXPECT_EQ(*f.OrderLength, std::ceil(*f.BeamLength));
    }
}

} // namespace
