// The restrained wall: the two worked examples to six digits, the statics of each method, the
// stages, the anchors and the JSON of the supports.
#include "restrained.h"

#include "site_example_designs.h"
#include "site_forces.h"
#include "site_json.h"
#include "site_pressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <tuple>

namespace {

// The worked examples' walls: Phi 32, Gamma 120, Qs 72, FSp 1.33, S 8, B 2.5, timber lagging.
tSiteAnalysisInput OneAnchorInSand() {
    // Builds the first worked example: a 20 ft wall with one anchor 6 ft down, inclined 15 deg,
    // and no layers, water or surcharges in the site JSON. HasShape together with Section, Ix, A
    // and ry supplies the shape that the beam-column check reads; RefusesInWords shows that an A
    // of 0 is refused.
    tSiteAnalysisInput in;
    in.Wall = {20, 8, 2.5, 0, 0, 32, 120, 72, 1.33};
    in.Site = SiteFromJsonText(
        R"({"supports": [{"depth": 6, "kind": "anchor", "inclination": 15, "label": "row 1"}]})");
    in.ShapeName = "W18X97";
    in.HasShape = true;
    in.Section = {18.6, 0.535, 11.1, 0.870, 2.981, 1.926, 188};
    in.Ix = 1750;
    in.A = 28.5;
    in.ry = 2.65;
    return in;
}

// The second worked example is a 25 ft wall on W24X104 with a dense sand layer from 12 ft, water
// 18 ft behind and 26 ft in front, a strip load, and anchors at 8 and 17 ft. It produces the three
// stages in the expected table: cantilever, free earth support and hinge.
tSiteAnalysisInput TwoAnchorsWithWater() {
    tSiteAnalysisInput in;
    in.Wall = {25, 8, 2.5, 0, 0, 32, 120, 72, 1.33};
    in.Site = SiteFromJsonText(R"({
        "layers": [{"top": 12, "gamma": 125, "gamma_sat": 130, "phi": 36, "c": 0, "label": "dense sand"}],
        "water": {"behind": 18, "front": 26},
        "surcharges": [{"kind": "strip", "q": 250, "a": 2, "b": 10, "label": "traffic"}],
        "supports": [{"depth": 8, "kind": "anchor", "inclination": 15, "label": "row 1"},
                     {"depth": 17, "kind": "anchor", "inclination": 20, "label": "row 2"}]})");
    in.ShapeName = "W24X104";
    in.HasShape = true;
    in.Section = {24.1, 0.500, 12.8, 0.750, 3.378, 2.510, 258};
    in.Ix = 3100;
    in.A = 30.7;
    in.ry = 2.91;
    return in;
}


// Three supports (two anchors and a strut) in sand over a c-phi layer with X = 1 and water.
tSiteAnalysisInput ThreeSupportsLayered() {
    // Starts from the second example so that the W24X104 section and its properties carry over,
    // then replaces both the wall and the site. The lower layer has both phi (26) and c (300).
    tSiteAnalysisInput in = TwoAnchorsWithWater();
    in.Wall = {30, 7, 2, 1, 0, 34, 120, 100, 1.5};
    in.Site = SiteFromJsonText(R"({
        "layers": [{"top": 10, "gamma": 120, "gamma_sat": 128, "phi": 26, "c": 300, "label": "c-phi"}],
        "water": {"behind": 20, "front": 31},
        "supports": [{"depth": 6, "kind": "anchor", "inclination": 20},
                     {"depth": 14, "kind": "strut"},
                     {"depth": 22, "kind": "anchor", "inclination": 30}]})");
    return in;
}

// Expected values for one support, compared field by field with tRestrainedSupport. GoverningStage
// is a stage number counted from 1: the single anchor of example one gives 2, and both anchors of
// example two give 3.
struct tSupportRow {
    double Force;
    int GoverningStage;
    double DesignLoad, TestLoad;
    int Strands;
    double FreeLength, BondLength, TotalLength;
};
// Expected values for one stage. Supports counts the supports already in place (0 for the
// cantilever stage). R is given only for a hinge stage. SupportForces holds one force per support
// in place.
struct tStageRow {
    double Height;
    int Supports;
    const char* Method;
    std::optional<double> R;
    double D0, D0_FS1, Embedment, MaxMoment, MaxMomentDepth, MaxShear, MaxShearDepth;
    std::vector<double> SupportForces;
};
// One worked example: its input builder and every reported value, in the order of the brace lists
// below.
struct tExample {
    const char* Name;
    tSiteAnalysisInput (*Input)();
    double ApparentPressure, D0, D0_FS1, Embedment, BeamLength, OrderLength, MaxMoment,
        MaxMomentDepth, MaxShear, MaxShearDepth, AxialLoad, fb, Fb, fa, Fa, InteractionRatio, fv,
        Fv, ShearSR, LaggingPressure, LaggingSize;
    std::vector<tSupportRow> Supports;
    std::vector<tStageRow> Stages;
};

// The worked examples of the restrained wall, every value to six digits.
TEST(Restrained, WorkedExamplesToSixDigits) {
    // AxialLoad is the sum of the vertical components of the anchor forces, Force x
    // tan(inclination). Example one gives 72.8085 x tan 15 = 19.509. Example two gives 76.4079 x
    // tan 15 + 36.8348 x tan 20 = 20.473 + 13.407 = 33.880.
    const tExample examples[] = {
        {"one anchor in sand", OneAnchorInSand, 718.985, 5.26631, 4.45197, 5.26631, 25.2663, 26,
         111.939, 13.8029, 48.4286, 15.5413, 19.509, 7.14504, 28.1385, 0.684526, 18.2921,
         0.291346, 4.86671, 20, 0.243336, 503.391, 4,
         {{72.8085, 2, 75.3769, 100.251, 3, 15, 15.0754, 30.0754}},
         {{8, 0, CantileverStageMethod, std::nullopt, 8.69292, 7.54127, 10.4315, 80.6949, 11.7613,
           48.4286, 15.5413, {}},
          {20, 1, FreeEarthMethod, std::nullopt, 5.26631, 4.45197, 5.26631, 111.939, 13.8029,
           46.345, 6, {72.8085}}}},
        {"two anchors, water and a strip load", TwoAnchorsWithWater, 653.866, 11.9614, 9.70927,
         14.3536, 39.3536, 40, 185.408, 14.363, 94.3549, 18.8232, 33.8802, 8.62364, 26.8665, 0,
         20.3702, 0.320982, 7.83028, 20, 0.391514, 568.32, 4,
         {{76.4079, 3, 79.1033, 105.207, 3, 15, 15.8207, 30.8207},
          {36.8348, 3, 39.1988, 52.1344, 2, 15, 15, 30}},
         {{10, 0, CantileverStageMethod, std::nullopt, 10.0589, 8.8232, 12.0707, 185.408, 14.363,
           94.3549, 18.8232, {}},
          {19, 1, FreeEarthMethod, std::nullopt, 2.9018, 2.41049, 5, 113.377, 8, 38.0711, 8,
           {73.6116}},
          {25, 2, HingeMethod, 21.0416, 11.9614, 9.70927, 14.3536, 117.321, 8, 50.4974, 34.7093,
           {76.4079, 36.8348}}}},
    };
    // SCOPED_TRACE adds the example's name to any failure reported inside this iteration.
    for (const tExample& e : examples) {
        SCOPED_TRACE(e.Name);
        const tRestrainedAnalysis a = RestrainedAnalysis(e.Input());
        // Stops this example on an error, since the dereference of a.Shape and the indexed loops
        // below need a completed analysis.
        ASSERT_TRUE(a.Error.empty()) << a.Error;
        ASSERT_TRUE(a.Shape);
        const tRestrainedShapeCheck& s = *a.Shape;
        EXPECT_TRUE(SameTo6(a.ApparentPressure, e.ApparentPressure));
        EXPECT_TRUE(SameTo6(a.D0, e.D0));
        EXPECT_TRUE(SameTo6(a.D0_FS1, e.D0_FS1));
        EXPECT_TRUE(SameTo6(a.Embedment, e.Embedment));
        EXPECT_TRUE(SameTo6(a.BeamLength, e.BeamLength));
        // Compared exactly because it is a whole number of feet: BeamLength 25.2663 orders 26 and
        // 39.3536 orders 40.
        EXPECT_EQ(a.OrderLength, e.OrderLength);
        EXPECT_TRUE(SameTo6(a.MaxMoment, e.MaxMoment));
        EXPECT_TRUE(SameTo6(a.MaxMomentDepth, e.MaxMomentDepth));
        EXPECT_TRUE(SameTo6(a.MaxShear, e.MaxShear));
        EXPECT_TRUE(SameTo6(a.MaxShearDepth, e.MaxShearDepth));
        EXPECT_TRUE(SameTo6(a.AxialLoad, e.AxialLoad));
        EXPECT_TRUE(SameTo6(s.Beam.fb, e.fb));
        EXPECT_TRUE(SameTo6(s.Beam.Fb, e.Fb));
        EXPECT_TRUE(SameTo6(s.fa, e.fa));
        EXPECT_TRUE(SameTo6(s.Fa, e.Fa));
        EXPECT_TRUE(SameTo6(s.InteractionRatio, e.InteractionRatio));
        EXPECT_TRUE(SameTo6(s.Beam.fv, e.fv));
        EXPECT_TRUE(SameTo6(s.Beam.Fv, e.Fv));
        EXPECT_TRUE(SameTo6(s.Beam.ShearSR, e.ShearSR));
        EXPECT_TRUE(SameTo6(a.LaggingPressure, e.LaggingPressure));
        EXPECT_EQ(a.Lagging.Size, e.LaggingSize);
        EXPECT_TRUE(a.Lagging.Ok);
        ASSERT_EQ(a.Supports.size(), e.Supports.size());
        for (std::size_t i = 0; i < e.Supports.size(); ++i) {
            SCOPED_TRACE("support " + std::to_string(i + 1));
            const tRestrainedSupport& r = a.Supports[i];
            const tSupportRow& x = e.Supports[i];
            EXPECT_TRUE(SameTo6(r.Force, x.Force));
            EXPECT_EQ(r.GoverningStage, x.GoverningStage);
            EXPECT_TRUE(SameTo6(r.DesignLoad, x.DesignLoad));
            EXPECT_TRUE(SameTo6(r.TestLoad, x.TestLoad));
            EXPECT_EQ(r.Strands, x.Strands);
            EXPECT_TRUE(SameTo6(r.FreeLength, x.FreeLength));
            EXPECT_TRUE(SameTo6(r.BondLength, x.BondLength));
            EXPECT_TRUE(SameTo6(r.TotalLength, x.TotalLength));
        }
        ASSERT_EQ(a.Stages.size(), e.Stages.size());
        for (std::size_t i = 0; i < e.Stages.size(); ++i) {
            SCOPED_TRACE("stage " + std::to_string(i + 1));
            const tRestrainedStage& st = a.Stages[i];
            const tStageRow& x = e.Stages[i];
            // Stages are numbered from 1 in the order the analysis returns them.
            EXPECT_EQ(st.Number, int(i) + 1);
            EXPECT_EQ(st.Height, x.Height);
            EXPECT_EQ(st.Supports, x.Supports);
            // Method is a C string, so STREQ compares the text rather than the pointers.
            EXPECT_STREQ(st.Method, x.Method);
            // A stage must carry R exactly when the expected row does; only the value is compared
            // to six digits.
            EXPECT_EQ(st.R.has_value(), x.R.has_value());
            if (x.R) {
                EXPECT_TRUE(SameTo6(st.R, *x.R));
            }
            EXPECT_TRUE(SameTo6(st.D0, x.D0));
            EXPECT_TRUE(SameTo6(st.D0_FS1, x.D0_FS1));
            EXPECT_TRUE(SameTo6(st.Embedment, x.Embedment));
            EXPECT_TRUE(SameTo6(st.MaxMoment, x.MaxMoment));
            EXPECT_TRUE(SameTo6(st.MaxMomentDepth, x.MaxMomentDepth));
            EXPECT_TRUE(SameTo6(st.MaxShear, x.MaxShear));
            EXPECT_TRUE(SameTo6(st.MaxShearDepth, x.MaxShearDepth));
            ASSERT_EQ(st.SupportForces.size(), x.SupportForces.size());
            for (std::size_t k = 0; k < x.SupportForces.size(); ++k)
                EXPECT_TRUE(SameTo6(st.SupportForces[k], x.SupportForces[k]));
        }
    }
}

// The net load of a restrained stage from the definitions (kips per ft of depth): above the
// stage's excavation line the apparent trapezoid, net water and surcharges on S; below it the
// site's pressures, passive divided by fs. Integrated here by composite Gauss-Legendre
// quadrature, apart from the analysis's own cells.
class tReferenceLoads {
public:
    // Rebuilds the stage's problem with the wall's H set to the stage's height and the supports
    // cleared, so PressuresAt returns only the soil, water and surcharge pressures. The test then
    // applies the supports as point forces. Cuts gathers every depth where the load changes form:
    // the site's breakpoints down to 1000 ft and the two corners of the trapezoid.
    tReferenceLoads(const tSiteAnalysisInput& in, const tRestrainedStage& stage)
        : Stage(stage), Problem(PrepareSite(Wall(in.Wall, stage.Height), Site(in.Site))) {
        for (const tBreakpoint& b : SiteBreakpoints(Problem, 1000))
            Cuts.push_back(b.Depth);
        Cuts.push_back(stage.TrapezoidTop);
        Cuts.push_back(stage.TrapezoidBottom);
        std::sort(Cuts.begin(), Cuts.end());
    }
    // Above H the apparent envelope rises linearly from 0 at the surface to P at top, stays at P
    // down to bottom, then falls linearly to 0 at H. For example, with top 5 and P 700, z = 2.5
    // gives 350. Adding water and surcharges, multiplying by ActiveWidth and dividing by 1000
    // gives kips per ft.
    double q(double z, double fs) const {
        const tPressures p = PressuresAt(Problem, z);
        const double H = Stage.Height;
        if (z >= H) return p.Driving - p.Resisting / fs;
        const double top = Stage.TrapezoidTop, bottom = Stage.TrapezoidBottom,
                     P = Stage.ApparentPressure;
        const double apparent = z < top ? P * z / top : z <= bottom ? P : P * (H - z) / (H - bottom);
        return (apparent + p.Water + p.SurchargeSum) * p.ActiveWidth / 1000;
    }
    // The integral of q(z, fs) w(z) from a to b.
    template <class W> double Integral(double a, double b, double fs, W w) const {
        // These are the 5-point Gauss-Legendre nodes and weights on [-1, 1], exact for polynomials
        // up to degree 9.
        static const double x[5] = {-0.9061798459386640, -0.5384693101056831, 0,
                                    0.5384693101056831, 0.9061798459386640};
        static const double wt[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                     0.4786286704993665, 0.2369268850561891};
        // Splits [a, b] at each cut strictly inside it, so no subinterval straddles a kink in q.
        // Cuts equal to a or b are left out so that no piece has zero length.
        std::vector<double> cuts{a};
        for (double c : Cuts)
            if (c > a && c < b) cuts.push_back(c);
        cuts.push_back(b);
        double sum = 0;
        for (std::size_t i = 1; i < cuts.size(); ++i) {
            // Each piece is divided into steps of about 0.05 ft: a 0.12 ft piece gives int(2.4) =
            // 2 steps of 0.06 ft. A piece shorter than 0.05 ft still gets one step.
            const int n = std::max(1, int((cuts[i] - cuts[i - 1]) / 0.05));
            for (int k = 0; k < n; ++k) {
                const double u = cuts[i - 1] + (cuts[i] - cuts[i - 1]) * k / n,
                             v = cuts[i - 1] + (cuts[i] - cuts[i - 1]) * (k + 1) / n;
                for (int j = 0; j < 5; ++j) {
                    // Maps node j from [-1, 1] onto [u, v]; the factor (v - u) / 2 in the next
                    // line is the Jacobian of that map.
                    const double z = (u + v) / 2 + (v - u) / 2 * x[j];
                    sum += (v - u) / 2 * wt[j] * q(z, fs) * w(z);
                }
            }
        }
        return sum;
    }
    // Weighting q by its sign integrates |q|, which gives the tests a load size. Tolerances are
    // 1e-9 times this for forces, and additionally times a length for moments.
    double Scale(double b) const { // the loads' size: the integral of |q| to b
        return Integral(0, b, 1, [&](double z) { return q(z, 1) < 0 ? -1.0 : 1.0; });
    }

private:
    // Takes the wall by value and changes only its height, leaving the caller's input untouched.
    static tSiteWall Wall(tSiteWall w, double H) {
        w.H = H;
        return w;
    }
    // Removes the supports, so the reference loads hold no support forces; the tests subtract
    // those themselves.
    static tSite Site(tSite s) {
        s.Supports.clear();
        return s;
    }
    // Held by reference, so a tReferenceLoads object must not outlive the stage it was built from.
    // In the tests, the analysis that owns the stage lives through each loop.
    const tRestrainedStage& Stage;
    tSiteProblem Problem;
    std::vector<double> Cuts;
};

// One support by free-earth support: at FS 1 the final stage's beam is in equilibrium on
// [0, H + D0(1)], the sum of the forces and the moment about the toe vanishing; with the
// hinge method every segment is in equilibrium by its reactions and the embedded part's moment
// about its toe at D0(1) is 0.
TEST(Restrained, EveryStageIsInEquilibriumAtFS1) {
    // Stage 1 is skipped. In the worked examples it is the cantilever with no support, whose check
    // takes a different form.
    for (auto input : {OneAnchorInSand, TwoAnchorsWithWater, ThreeSupportsLayered}) {
        const tSiteAnalysisInput in = input();
        const tRestrainedAnalysis a = RestrainedAnalysis(in);
        ASSERT_TRUE(a.Error.empty()) << a.Error;
        for (const tRestrainedStage& s : a.Stages) {
            if (s.Number == 1) continue;
            SCOPED_TRACE("stage " + std::to_string(s.Number));
            const tReferenceLoads ref(in, s);
            // L is the toe at FS 1; every balance below is taken with fs = 1 on [0, L].
            const double H = s.Height, L = H + *s.D0_FS1;
            const double scale = ref.Scale(L);
            const auto one = [](double) { return 1.0; };
            // In a free-earth stage there is one support. The total load must equal its force T,
            // and the load's moment about the toe (arm L - z) must equal T x (L - z1).
            if (std::string(s.Method) == FreeEarthMethod) {
                const double T = s.SupportForces[0], z1 = in.Site.Supports[0].Depth;
                EXPECT_NEAR(ref.Integral(0, L, 1, one) - T, 0, 1e-9 * scale);
                EXPECT_NEAR(ref.Integral(0, L, 1, [&](double z) { return L - z; }) - T * (L - z1),
                            0, 1e-9 * scale * L);
                continue;
            }
            // Each segment's load equals its two reactions. Taking moments about Bottom, the lower
            // reaction has zero arm, so only the upper reaction, acting at Upper, balances the
            // load.
            for (const tHingeSegment& g : s.Segments) {
                EXPECT_NEAR(ref.Integral(g.Top, g.Bottom, 1, one) - g.UpperReaction - g.LowerReaction,
                            0, 1e-9 * scale);
                EXPECT_NEAR(ref.Integral(g.Top, g.Bottom, 1, [&](double z) { return g.Bottom - z; }) -
                                g.UpperReaction * (g.Bottom - g.Upper),
                            0, 1e-9 * scale * H);
            }
            // The supports' forces are the reactions of the segments meeting there.
            for (std::size_t i = 0; i < s.SupportForces.size(); ++i) {
                // Support i receives segment i's upper reaction plus segment i - 1's lower
                // reaction. The first support has no segment above it.
                double sum = s.Segments[i].UpperReaction;
                if (i > 0) sum += s.Segments[i - 1].LowerReaction;
                EXPECT_NEAR(s.SupportForces[i], sum, 1e-12 * scale);
            }
            // A negative R is taken as 0, which is the RIgnored case. With R at H on the arm L -
            // H, the embedded part's moment about the toe must then vanish.
            const double R = std::max(*s.R, 0.0);
            EXPECT_NEAR(R * (L - H) + ref.Integral(H, L, 1, [&](double z) { return L - z; }), 0,
                        1e-9 * scale * L);
        }
    }
}

// A single support low in the height turns the wall about it: the hinge method is used, and
// with R <= 0 the embedded part carries its own pressures alone.
TEST(Restrained, LowSupportFallsBackToTheHingeMethod) {
    // Moves the anchor from 6 to 17 ft, 3 ft above the 20 ft excavation line.
    tSiteAnalysisInput in = OneAnchorInSand();
    in.Site.Supports[0].Depth = 17;
    const tRestrainedAnalysis a = RestrainedAnalysis(in);
    ASSERT_TRUE(a.Error.empty()) << a.Error;
    const tRestrainedStage& s = a.Stages.back();
    EXPECT_STREQ(s.Method, HingeMethod);
    EXPECT_TRUE(s.Fallback);
    ASSERT_TRUE(s.R);
    EXPECT_LT(*s.R, 0);
    EXPECT_TRUE(s.RIgnored);
    ASSERT_EQ(s.Segments.size(), 1u);
    EXPECT_EQ(s.Segments[0].Top, 0);
    EXPECT_EQ(s.Segments[0].Bottom, 20);
    // The stage before it is the cantilever dug to 17 + 2 = 19 ft.
    EXPECT_EQ(a.Stages[0].Height, 19);
    EXPECT_EQ(a.Stages.size(), 2u);
    // Passes if any note contains the phrase, in any position.
    bool said = false;
    for (const std::string& n : a.Notes)
        said = said || n.find("hinge method is used") != std::string::npos;
    EXPECT_TRUE(said);
    // Its embedded part still balances about its toe with R taken as 0.
    const tReferenceLoads ref(in, s);
    // The embedded part runs from H = 20 down to the FS 1 toe. The integral starts at 20, so the
    // segment's loads above play no part.
    const double L = 20 + *s.D0_FS1;
    EXPECT_NEAR(ref.Integral(20, L, 1, [&](double z) { return L - z; }), 0, 1e-9 * ref.Scale(L) * L);
}

// Anchor lengths by hand: H 30, an anchor at 5 ft inclined 30 deg in phi 30 sand: the plane at
// 60 deg is 25 / ((tan 60 + tan 30) cos 30) = 12.5 ft along the tendon, plus H/5 = 6 ft;
// the bond max(15, T_d x 2 / 10); strands from 0.6 and 0.8 fpu Aps.
TEST(Restrained, AnchorLengthsAndStrands) {
    // Matches the header's hand numbers: H 30 and phi 30 with an anchor at 5 ft inclined 30 deg,
    // so the free length is 12.5 + 30/5 = 18.5 ft.
    tSiteAnalysisInput in = OneAnchorInSand();
    in.Wall.H = 30;
    in.Wall.Phi = 30;
    in.Site.Supports[0] = {5, tSupportKind::Anchor, 30, ""};
    const tRestrainedAnalysis a = RestrainedAnalysis(in);
    ASSERT_TRUE(a.Error.empty()) << a.Error;
    const tRestrainedSupport& r = a.Supports[0];
    EXPECT_NEAR(*r.FreeLength, 18.5, 1e-12);
    // The design load is the tendon force whose horizontal component is Force, hence the division
    // by cos 30 deg.
    EXPECT_NEAR(r.DesignLoad, r.Force / std::cos(30 * 3.14159265358979323846 / 180), 1e-12);
    EXPECT_NEAR(*r.BondLength, std::max(15.0, r.DesignLoad * 2 / 10), 1e-12);
    EXPECT_NEAR(*r.TotalLength, *r.FreeLength + *r.BondLength, 1e-12);
    // Each pair of rows straddles the one-strand limit, first through the design load and then
    // through the test load. The last row is example one's anchor, which needs 3 strands.
    for (auto [design, test, strands] : {std::tuple{35.154, 35.154 * 1.33, 1},
                                         std::tuple{35.16, 40.0, 2},
                                         std::tuple{30.0, 46.872, 1},
                                         std::tuple{30.0, 46.88, 2},
                                         std::tuple{75.3769, 100.251, 3}})
        EXPECT_EQ(StrandsFor(design, test), strands) << design << " " << test;
    // A strut: its force is its design load; no test load, tendon or lengths.
    in.Site.Supports[0] = {5, tSupportKind::Strut, 0, "raker"};
    const tRestrainedAnalysis b = RestrainedAnalysis(in);
    ASSERT_TRUE(b.Error.empty()) << b.Error;
    EXPECT_EQ(b.Supports[0].DesignLoad, b.Supports[0].Force);
    // Each of these converts to false: it is empty or zero for a strut.
    EXPECT_FALSE(b.Supports[0].TestLoad || b.Supports[0].Strands || b.Supports[0].FreeLength);
    // The only support is horizontal, so no vertical component reaches the beam.
    EXPECT_EQ(b.AxialLoad, 0);
}

// What the analysis refuses, in words.
TEST(Restrained, RefusesInWords) {
    tSiteAnalysisInput noArea = OneAnchorInSand();
    noArea.A = 0;
    EXPECT_NE(RestrainedAnalysis(noArea).Error.find("does not carry the area A and the radius of "
                                                    "gyration r_y of W18X97"),
              std::string::npos);

    // A phi-0 layer with c 400 from the surface is refused. StiffClayTakesTheClayCoefficient
    // analyses the same kind of layer with c 1000.
    tSiteAnalysisInput softClay = OneAnchorInSand();
    softClay.Site.Layers.push_back({0, 110, 115, 0, 400, "soft clay"});
    EXPECT_NE(RestrainedAnalysis(softClay).Error.find(
                  "soft clay: a basal heave check and the soft-clay pressures are needed; Kestrow "
                  "does not make them"),
              std::string::npos);

    // With H 6.5 the support at 6 ft stands only 0.5 ft above the excavation line, below the
    // required 1 ft. AnalyseRestrained then returns no analysis and only the message.
    tSiteAnalysisInput low = OneAnchorInSand();
    low.Wall.H = 6.5;
    const tDesignRestrainedAnalysis r = AnalyseRestrained(low);
    EXPECT_FALSE(r.Analysis);
    EXPECT_EQ(r.Error, "No restrained analysis: supports[0].depth: 6 is not at least 1 ft above "
                       "the excavation line H 6.5 (a support stands from 1 ft to H - 1 ft)");
}

// A stiff clay cut takes the clay coefficient's apparent load: 0.3 gamma H^2.
TEST(Restrained, StiffClayTakesTheClayCoefficient) {
    tSiteAnalysisInput in = OneAnchorInSand();
    in.Site.Layers.push_back({0, 120, 125, 0, 1000, "stiff clay"});
    in.Site.Supports[0].Depth = 8;
    const tRestrainedAnalysis a = RestrainedAnalysis(in);
    const tRestrainedStage& s = a.Stages.back();
    EXPECT_TRUE(s.ClayMinimum);
    // PT = 0.3 x 120 x 20^2 = 14400, spread over 20 - 8/3 - (20 - 8)/3 = 13.333 ft, which gives
    // 1080 psf.
    EXPECT_NEAR(s.PT, 0.3 * 120 * 400, 1e-9);
    EXPECT_NEAR(s.ApparentPressure, s.PT / (20 - 8.0 / 3 - 12.0 / 3), 1e-9);
}

// The supports in the site's JSON: read with their defaults, written only when present, the
// block's version 3 then; a site without them writes as it always has.
TEST(Restrained, SupportsInTheSiteJson) {
    // A site with neither supports nor their settings keeps version 1 and writes neither key.
    const tSite plain = SiteFromJsonText(R"({"p_min": 100})");
    EXPECT_EQ(SiteJsonVersion(plain), 1);
    EXPECT_EQ(SiteToJson(plain).count("supports"), 0u);
    EXPECT_EQ(SiteToJson(plain).count("anchors"), 0u);

    // The anchor's inclination defaults to 15 and the strut's to 0. MinFreeLength keeps 15 because
    // it is not given. The supports raise the version to 3, and the JSON round trip must return an
    // equal site.
    const tSite s = SiteFromJsonText(R"({
        "supports": [{"depth": 6, "kind": "anchor", "label": "row 1"},
                     {"depth": 14, "kind": "strut", "label": "raker"}],
        "anchors": {"load_transfer": 12, "FS_bond": 2.5},
        "restrained": {"overexcavation": 1.5}})");
    ASSERT_EQ(s.Supports.size(), 2u);
    EXPECT_EQ(s.Supports[0].Inclination, 15);
    EXPECT_EQ(s.Supports[1].Kind, tSupportKind::Strut);
    EXPECT_EQ(s.Supports[1].Inclination, 0);
    EXPECT_EQ(s.Anchors.LoadTransfer, 12);
    EXPECT_EQ(s.Anchors.MinFreeLength, 15);
    EXPECT_EQ(s.Restrained.Overexcavation, 1.5);
    EXPECT_EQ(SiteJsonVersion(s), 3);
    EXPECT_EQ(SiteFromJsonText(SiteToJsonText(s)), s);
    // The depth is written as a double, and a strut carries no inclination key.
    EXPECT_EQ(SiteToJson(s)["supports"][1].dump(), R"({"depth":14.0,"kind":"strut","label":"raker"})");

    struct tCase {
        const char* Json;
        const char* Message;
    };
    // Each malformed site must throw ESiteError with the given words in its message. ADD_FAILURE
    // reports any case that parses without throwing.
    for (const tCase& c : std::initializer_list<tCase>{
             {R"({"supports": [{"depth": 6, "kind": "strut", "inclination": 10}]})",
              "supports[0].inclination: is not a key of a strut"},
             {R"({"supports": [{"depth": 6, "inclination": 50}]})",
              "supports[0].inclination: 50 is above 45"},
             {R"({"supports": [{"depth": 6}, {"depth": 6}]})",
              "supports[1].depth: 6 is not below supports[0].depth 6"},
             {R"({"supports": [{"depth": 1}, {"depth": 2}, {"depth": 3}, {"depth": 4}, {"depth": 5}, {"depth": 6}, {"depth": 7}]})",
              "supports: 7 supports are more than 6"},
             {R"({"anchors": {"FS_bond": 5}})", "anchors.FS_bond: 5 is above 4"},
             {R"({"restrained": {"clay_coefficient": 0.1}})",
              "restrained.clay_coefficient: 0.1 is below 0.2"}}) {
        try {
            SiteFromJsonText(c.Json);
            ADD_FAILURE() << c.Json;
        } catch (const ESiteError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

} // namespace
