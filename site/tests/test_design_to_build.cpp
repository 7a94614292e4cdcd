// The design to build: the value of the method that governs on the site's basis, the larger of
// the two on "both", with the method named; and the results of one Calculate.
#include "design_to_build.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "design_search.h"
#include "site_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

class DesignToBuildTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Shapes = LoadBeamShapes(KESTROW_BIN_DIR "/data.dat"); }
    static void TearDownTestSuite() { Shapes.reset(); }
    static int ShapeIndex(const char* name) {
        for (int i = 0; i < Shapes->ShapeCount(); ++i)
            if (Shapes->ShapeAt(i)->ColumnText(1) == name) return i;
        ADD_FAILURE() << name << " is not in the catalogue";
        return 0;
    }
    std::unique_ptr<tKestrow> Wall(const char* shape) const {
        auto wall = std::make_unique<tKestrow>(true);
        wall->SetShapes(Shapes.get());
        wall->SetShapeIndex(ShapeIndex(shape));
        return wall;
    }
    static std::unique_ptr<tBeamShapes> Shapes;
};
std::unique_ptr<tBeamShapes> DesignToBuildTest::Shapes;

} // namespace

// The default design on W12X72 with steel plate lagging: the site analysis needs the deeper
// beam (18.22 ft against Kestrow's 15.72 ft), the thicker plate (0.75 in against 5/8 in) and
// fails its bending, which decides the verdict.
TEST_F(DesignToBuildTest, DefaultDesignIsTheSiteAnalysisWhereItNeedsMore) {
    auto wall = Wall("W12X72");
    wall->Calculate();
    const tDesignResults r = DesignResultsOf(*wall, {}, tSite{});
    ASSERT_TRUE(r.Site.Analysis);
    ASSERT_TRUE(r.CrossCheck);
    const tDesignToBuild& d = r.Design;
    EXPECT_EQ(d.Basis, tDesignBasis::Both);
    EXPECT_EQ(d.Shape, "W12X72");
    EXPECT_EQ(d.Fy, 50);
    EXPECT_EQ(d.S, 8);
    EXPECT_EQ(d.B, 2);
    EXPECT_NEAR(d.Embedment.value(), 18.2189, 5e-5);
    EXPECT_NEAR(d.BeamLength.value(), 30.2189, 5e-5);
    EXPECT_EQ(d.OrderLength, 31);
    EXPECT_EQ(d.LaggingKind, "steel plate");
    EXPECT_EQ(d.LaggingSize, 0.75);
    EXPECT_EQ(d.LaggingText, "0.75 in steel plate, deflection 2.006 in");
    EXPECT_NEAR(d.Deflection.value(), 5.14062, 5e-6);
    EXPECT_EQ(d.DeflectionFixity, "toe");
    EXPECT_FALSE(d.ChecksOk);
    EXPECT_EQ(d.Verdict, "Design checks: NOT OK: site analysis: bending stress ratio 1.095 > 1.000");
    EXPECT_EQ(d.Source.Embedment, "site");
    EXPECT_EQ(d.Source.BeamLength, "site");
    EXPECT_EQ(d.Source.LaggingSize, "site");
    EXPECT_EQ(d.Source.Deflection, "site");

    // On Kestrow's basis its own values, its closed-form deflection fixed at the excavation
    // line, timber named by its nominal thickness.
    wall->SetSteelPlateLagging(false);
    wall->Calculate();
    tSite own;
    own.Settings.Basis = tDesignBasis::Kestrow;
    const tDesignToBuild k = DesignResultsOf(*wall, {}, own).Design;
    EXPECT_DOUBLE_EQ(k.Embedment.value(), wall->DesignEmbedment());
    EXPECT_DOUBLE_EQ(k.BeamLength.value(), wall->BeamLength());
    EXPECT_EQ(k.OrderLength, 28);
    EXPECT_EQ(k.LaggingKind, "timber");
    EXPECT_EQ(k.LaggingSize, 3);
    EXPECT_EQ(k.LaggingText, "3 in nominal timber (3x12)");
    EXPECT_DOUBLE_EQ(k.Deflection.value(), wall->MaxDeflection());
    EXPECT_EQ(k.DeflectionFixity, "excavation_line");
    EXPECT_TRUE(k.ChecksOk);
    EXPECT_EQ(k.Verdict, "Design checks (basis: Kestrow's method): all OK");
    EXPECT_EQ(k.Fy, 50);
    EXPECT_EQ(k.Source.Embedment, "kestrow");
    EXPECT_EQ(k.Source.LaggingSize, "kestrow");
    EXPECT_EQ(k.Source.Deflection, "kestrow");
}

// A lagging that no size of one method carries leaves the design without lagging on "both",
// named after the method that finds none, however thin the other's board; the verdict fails.
TEST_F(DesignToBuildTest, LaggingNoneFitsWhenEitherMethodFindsNone) {
    struct tCase {
        const char* Name;
        double Phi, Gamma, H, S;
        double Strip;          // psf behind the wall over its top 10 ft; 0 for none
        const char* NoneFrom;  // the method that finds no size
    } cases[] = {
        // Kestrow's 4x12 is too thin for a soft soil at 10 ft spacing; the site's 8 in board is not.
        {"soft soil", 14, 140, 24, 10, 0, "kestrow"},
        // A heavy strip load the wall model does not see overloads the site's thickest board.
        {"heavy strip", 30, 115, 16, 10, 6000, "site"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto wall = Wall("W36X302");
        wall->SetPhi(c.Phi);
        wall->SetGamma(c.Gamma);
        wall->SetH(c.H);
        wall->SetS(c.S);
        wall->SetSteelPlateLagging(false);
        wall->Calculate();
        tSite site;
        if (c.Strip > 0) site.Surcharges.push_back({tSurchargeKind::Strip, c.Strip, 0, 10, {}});
        const tDesignResults r = DesignResultsOf(*wall, {}, site);
        ASSERT_TRUE(r.Site.Analysis);
        const bool siteFound = r.Site.Analysis->Lagging.Size.has_value();
        EXPECT_EQ(siteFound, std::string(c.NoneFrom) != "site");
        EXPECT_FALSE(r.Design.LaggingSize);
        EXPECT_EQ(r.Design.Source.LaggingSize, c.NoneFrom);
        EXPECT_FALSE(r.Design.ChecksOk);
        EXPECT_FALSE(r.Design.LaggingText.empty());
        // On the basis of the method that does find a size, that size is built.
        site.Settings.Basis = siteFound ? tDesignBasis::Site : tDesignBasis::Kestrow;
        EXPECT_TRUE(DesignResultsOf(*wall, {}, site).Design.LaggingSize);
    }
}

// For random walls and sites, the beam length, the embedment and the lagging are the larger
// of the two methods' on "both" and each method's own on "site" and "kestrow", and `source`
// names the method whose value was taken.
TEST_F(DesignToBuildTest, RandomDesignsTakeTheGoverningMethodsValues) {
    std::mt19937 random(20261217);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    const char* shapes[] = {"W12X72", "W14X90", "W18X50", "W24X104", "HP14X117", "W36X302"};
    int kestrowLonger = 0, siteLonger = 0;
    for (int n = 0; n < 60; ++n) {
        SCOPED_TRACE(n);
        auto wall = Wall(shapes[n % 6]);
        wall->SetPhi(uniform(25, 40));
        wall->SetGamma(uniform(105, 130));
        wall->SetQs(uniform(0, 400));
        wall->SetFSp(uniform(1.2, 2));
        wall->SetH(uniform(6, 24));
        wall->SetS(uniform(5, 10));
        wall->SetB(uniform(2, 3.5));
        wall->SetSteelPlateLagging(n % 2 == 0);
        try {
            wall->Calculate();
        } catch (const std::exception&) {
            continue; // a design the wall model cannot solve has no design to build
        }
        tSite site;
        if (n % 3 == 1) site.WaterBehind = wall->H() * uniform(0.3, 1.5);
        if (n % 4 == 2)
            site.Surcharges.push_back({tSurchargeKind::Strip, uniform(100, 500), uniform(0, 5),
                                       uniform(2, 10), {}});
        if (n % 5 == 3) site.Layers.push_back({wall->H() * uniform(0.5, 1.5), 120, 128,
                                               uniform(28, 40), 0, {}});
        for (const tDesignBasis basis :
             {tDesignBasis::Both, tDesignBasis::Site, tDesignBasis::Kestrow}) {
            site.Settings.Basis = basis;
            const tDesignResults r = DesignResultsOf(*wall, {}, site);
            if (!r.Site.Analysis || !r.Site.Analysis->Forces.BeamLength) continue;
            const tSiteAnalysis& a = *r.Site.Analysis;
            const double own = wall->BeamLength(), theirs = *a.Forces.BeamLength;
            const tDesignToBuild& d = r.Design;
            ASSERT_TRUE(d.BeamLength);
            const bool siteGoverns =
                basis == tDesignBasis::Site || (basis == tDesignBasis::Both && theirs >= own);
            EXPECT_EQ(*d.BeamLength, siteGoverns ? theirs : own);
            EXPECT_EQ(d.Source.BeamLength, siteGoverns ? "site" : "kestrow");
            EXPECT_EQ(*d.OrderLength, std::ceil(*d.BeamLength));
            const double ownD = wall->DesignEmbedment(), theirD = a.Forces.Embedment.value();
            const bool siteDeeper =
                basis == tDesignBasis::Site || (basis == tDesignBasis::Both && theirD >= ownD);
            EXPECT_EQ(*d.Embedment, siteDeeper ? theirD : ownD);
            EXPECT_EQ(d.Source.Embedment, siteDeeper ? "site" : "kestrow");
            if (basis == tDesignBasis::Both) {
                (theirs >= own ? siteLonger : kestrowLonger)++;
                if (d.LaggingSize) {
                    EXPECT_GE(*d.LaggingSize, a.Lagging.Size.value());
                    EXPECT_EQ(d.Source.LaggingSize == "site", *d.LaggingSize == *a.Lagging.Size);
                }
            }
            EXPECT_EQ(d.Source.Deflection, basis == tDesignBasis::Kestrow ? "kestrow" : "site");
            EXPECT_EQ(d.ChecksOk, BasisOk(r.Checks));
        }
    }
    // The walls are varied enough that each method sometimes needs the longer beam.
    EXPECT_GT(kestrowLonger, 0);
    EXPECT_GT(siteLonger, 0);
}

// The search's deflection criterion applies to the design's deflection: the site analysis's at
// its fixity where the site is part of the basis, Kestrow's on its own basis. The search names
// the check, the method and the value that excluded the shape just lighter than the first
// passing one.
TEST_F(DesignToBuildTest, FindLightestFiltersTheDesignsDeflectionAndSaysWhatExcludedTheNext) {
    auto wall = Wall("W12X72");
    const tDesignSearch search(*Shapes);
    struct tCase {
        tDesignBasis Basis;
        tDeflectionFixity Fixity;
        double MaxDeflection; // in
        const char* NextLighter;
    } cases[] = {
        {tDesignBasis::Both, tDeflectionFixity::Toe, 1.0,
         "HP12X89: site analysis: deflection at the toe fixity 4.43 in > 1.00 in"},
        {tDesignBasis::Site, tDeflectionFixity::ZeroShear, 0.5,
         "HP12X89: site analysis: deflection at the zero-shear fixity 2.29 in > 0.50 in"},
        {tDesignBasis::Kestrow, tDeflectionFixity::Toe, 1.0,
         "W18X71: Kestrow's method: bending stress ratio 1.416 > 1.000"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(BasisName(c.Basis));
        tSearchCriteria criteria;
        criteria.MaxDeflection = c.MaxDeflection;
        criteria.FitsHole = false;
        tSite site;
        site.Settings.DeflectionFixity = c.Fixity;
        const tDesignSiteAnalysis analysis = AnalyseSite(*wall, site);
        const tSearchResult found = search.Search(*wall, criteria, 3, SearchBasis(analysis, c.Basis));
        ASSERT_FALSE(found.Passing.empty());
        for (const tShapeResult& r : found.Passing) {
            if (c.Basis == tDesignBasis::Kestrow)
                EXPECT_LE(r.MaxDeflection, c.MaxDeflection) << r.Name;
            else
                EXPECT_LE(std::fabs(r.SiteDeflection.value()), c.MaxDeflection) << r.Name;
        }
        EXPECT_EQ(NextLighterText(found), c.NextLighter);
        // The lightest alone is the same shape.
        const auto lightest = search.Lightest(*wall, criteria, SearchBasis(analysis, c.Basis));
        ASSERT_TRUE(lightest);
        EXPECT_EQ(lightest->Name, found.Passing.front().Name);
    }
    // Without a criterion Kestrow's own flexible shapes pass on "both" where the site's
    // deflection would exclude them: the criterion is what filters, not Kestrow's figure.
    const tDesignSiteAnalysis analysis = AnalyseSite(*wall, tSite{});
    const tSearchResult open = search.Search(*wall, {}, 3, SearchBasis(analysis, tDesignBasis::Both));
    ASSERT_FALSE(open.Passing.empty());
    EXPECT_GT(std::fabs(open.Passing.front().SiteDeflection.value()), 1.0);
    EXPECT_LE(open.Passing.front().MaxDeflection, 1.0);
    // Nothing is passed over when nothing passes; the heaviest say what they fail.
    tSearchCriteria none;
    none.MaxDeflection = 1e-6;
    none.FitsHole = false;
    const tSearchResult failing = search.Search(*wall, none, 3, SearchBasis(analysis, tDesignBasis::Both));
    EXPECT_TRUE(failing.Passing.empty());
    EXPECT_FALSE(failing.NextLighter);
    ASSERT_EQ(failing.Heaviest.size(), 3u);
    EXPECT_TRUE(failing.Heaviest[0].Reason.starts_with("site analysis: deflection at the toe fixity "))
        << failing.Heaviest[0].Reason;
}
