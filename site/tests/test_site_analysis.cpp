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
#include <iomanip>
#include <memory>

namespace {

// True when `actual` rounds to `expected` at six significant digits.
::testing::AssertionResult SameTo6(std::optional<double> actual, double expected) {
    if (!actual) return ::testing::AssertionFailure() << "no value, expected " << expected;
    const double magnitude = std::floor(std::log10(std::fabs(expected)));
    const double tolerance = 0.5 * std::pow(10.0, magnitude - 5) * 1.0001;
    if (std::fabs(*actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(10) << *actual << " differs from "
                                         << expected << " at 6 significant digits";
}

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
        RequiredSx, BendingSR, fv, Fv, ShearSR, LaggingPressure, LaggingSize;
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
    EXPECT_TRUE(SameTo6(a.LaggingPressure, e.LaggingPressure));
    EXPECT_EQ(a.Lagging.Size, e.LaggingSize);
    EXPECT_TRUE(a.Lagging.Ok);
}

std::vector<std::string> Texts(const std::vector<tDesignCheck>& checks) {
    std::vector<std::string> texts;
    for (const tDesignCheck& c : checks)
        texts.push_back(c.Text);
    return texts;
}

TEST(SiteAnalysis, DefaultDesign) {
    const tSiteAnalysis a = SiteAnalysis(Example1());
    ExpectAnalysis(a, {15.1824, 13.1096, 18.2189, 30.2189, 31, 6.70306, 266.598, 18.7031, 94.0307,
                       25.1096, 2.65889, 5.14062, 32.8457, 30, 106.639, 1.09486, 17.7785, 20,
                       0.888927, 532, 0.875});
    EXPECT_EQ(Texts(SiteChecks(a)),
              (std::vector<std::string>{"site analysis: bending stress ratio 1.095 > 1.000",
                                        "site analysis: shear stress ratio 0.889 <= 1.000",
                                        "site analysis: lagging 0.875 in steel plate"}));
    EXPECT_TRUE(a.Note.empty());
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
    const tSiteAnalysis a = SiteAnalysis(Example2());
    ExpectAnalysis(a, {18.6651, 15.917, 22.3981, 36.3981, 37, 6.86808, 551.095, 20.8681, 147.008,
                       29.917, 1.47331, 3.11078, 25.6323, 29.2918, 225.768, 0.875069, 12.1999, 20,
                       0.609993, 596.065, 4});
    EXPECT_EQ(Texts(SiteChecks(a)),
              (std::vector<std::string>{
                  "site analysis: bending stress ratio 0.875 <= 1.000",
                  "site analysis: shear stress ratio 0.610 <= 1.000",
                  "site analysis: deflection (zero-shear fixity) 1.473 in <= 2.000 in",
                  "site analysis: lagging 4 in nominal timber (3.5 in dressed)"}));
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
        tSite site;
        site.PMin = c.LateralSurcharge;
        tSiteAnalysisInput in = SiteAnalysisInputOf(wall, site);
        in.Wall.Qs = 0;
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
