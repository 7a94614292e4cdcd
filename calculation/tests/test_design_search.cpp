// The design search against trying every shape of the shipped catalogue by hand.
#include "design_search.h"

#include "beam_shapes.h"
#include "calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Infinity as a criterion limit lets every finite deflection or depth pass the `<=` comparisons
// below, so a case with NoLimit filters on family (and hole fit) only.
const double NoLimit = std::numeric_limits<double>::infinity();

// One input property, by the name FindInputProperty looks it up under, and the value to write to
// it.
struct tSetting {
    const char* Name;
    double Value;
};

// A design: settings written through the setters in order, and search criteria.
struct tCase {
    const char* Title;
    std::vector<tSetting> Settings;
    tSearchCriteria Criteria;
    // Whether the case expects no shape to pass; it picks between the lightest-shape checks and
    // the heaviest-shapes checks at the end of the comparison.
    bool NonePasses;
};

// Each test loads its own copy of the catalogue from the build's binary directory, so no test sees
// another's catalogue.
std::unique_ptr<tBeamShapes> ShippedCatalogue() {
    return LoadBeamShapes(std::string(KESTROW_BIN_DIR) + "/data.dat");
}

// Settings go in the listed order, and the order can matter: Beta is bounded by the Phi held when
// it is written, so writing Beta before lowering Phi keeps a Beta above Phi.
void Apply(tKestrow& wall, const std::vector<tSetting>& settings) {
    for (const tSetting& s : settings)
        FindInputProperty(s.Name)->Set(wall, s.Value);
}

// What a designer gets by choosing shape `index`, pressing Calculate and reading the checks.
tShapeResult ByHand(const tBeamShapes& catalogue, const tCase& c, int index) {
    // A fresh wall for each shape, so nothing from the previous shape's calculation carries over.
    tKestrow wall(true);
    wall.SetShapes(&catalogue);
    Apply(wall, c.Settings);
    wall.SetShapeIndex(index);
    tShapeResult r;
    r.Index = index;
    r.Name = catalogue.ShapeAt(index)->ColumnText(1);
    // A calculation counts as failed when it throws or leaves the wall still marked changed; the
    // results read afterwards are then whatever the wall holds, and the shape cannot pass.
    bool calculated = true;
    try {
        wall.Calculate();
        calculated = !wall.Changed();
    } catch (const std::exception&) {
        calculated = false;
    }
    r.Sx = wall.ProvidedSx();
    r.RequiredSx = wall.RequiredSx();
    r.BendingSR = wall.AISC_BendingSR();
    r.ShearSR = wall.AISC_ShearSR();
    r.MaxDeflection = wall.MaxDeflection();
    r.Depth = catalogue.ShapeAt(index)->ColumnReal(2);
    // A shape passes only when every condition holds: a positive allowable bending stress, both
    // stress ratios at most 1, enough section modulus, deflection within the limit and, only when
    // FitsHole is set, a beam diagonal no wider than the hole.
    const bool passes = calculated && r.BendingSR <= 1 && wall.AISC_Fbx() > 0 && r.ShearSR <= 1 &&
                        r.Sx >= r.RequiredSx && r.MaxDeflection <= c.Criteria.MaxDeflection &&
                        (!c.Criteria.FitsHole || wall.BeamDiagonal() <= wall.HoleDiameterInches());
    // Only whether Failed is zero is compared against the search, not which checks it records.
    r.Failed = passes ? 0 : 1;
    return r;
}

// Built once; the next test reads cases 4 and 5 by index, so their position in this list matters.
const std::vector<tCase>& Cases() {
    // The criteria read as max deflection, max depth, family and FitsHole; `{}` keeps the
    // defaults, and the last case turns the hole fit off explicitly.
    static const std::vector<tCase> cases = {
        {"defaults", {}, {}, false},
        {"deep excavation in loose soil with a seismic load",
         {{"H", 20},
          {"Phi", 25},
          {"Qs", 300},
          {"SeismicLoad", 3},
          {"SeismicLocation", 4},
          {"B", 2.5}}, // the shapes strong enough need a hole of 30 in
         {},
         false},
        {"W shapes of 14 in at most, 1 in of deflection",
         {{"H", 15}, {"S", 6}},
         {1.0, 14, tShapeFamily::W},
         false},
        {"HP shapes", {{"H", 10}, {"Beta", 15}}, {NoLimit, NoLimit, tShapeFamily::HP}, false},
        {"32 ft in weak soil, nothing is strong enough",
         {{"H", 32}, {"Phi", 10}, {"Gamma", 135}, {"Qs", 1000}, {"S", 10}},
         {},
         true},
        {"a calculation that fails for every shape", {{"Beta", 30}, {"Phi", 20}}, {}, true},
        {"every shape, the fit in a 1.5 ft hole left out",
         {{"H", 15}, {"B", 1.5}},
         {NoLimit, NoLimit, tShapeFamily::Both, false},
         false},
    };
    return cases;
}

TEST(DesignSearch, AgreesWithTryingEveryShapeByHand) {
    const auto catalogue = ShippedCatalogue();
    // More than 300 shapes means the full shipped catalogue was read, not an empty or partial
    // file.
    ASSERT_GT(catalogue->ShapeCount(), 300);
    const tDesignSearch search(*catalogue);
    for (const tCase& c : Cases()) {
        SCOPED_TRACE(c.Title);
        tKestrow wall(true);
        wall.SetShapes(catalogue.get());
        Apply(wall, c.Settings);

        std::vector<tShapeResult> expected;
        for (int i = 0; i < catalogue->ShapeCount(); ++i) {
            std::string family;
            double depth = 0, weight = 0;
            // Every catalogue name must parse, or the family and depth filter below would be
            // meaningless.
            ASSERT_TRUE(ReadShapeName(catalogue->ShapeAt(i)->ColumnText(1), family, depth, weight));
            // Both takes every family; W takes only names whose family is "W", and HP takes every
            // other family. With MaxDepth 14, a W14 shape is kept and a W16 is skipped.
            const bool wanted = (c.Criteria.Family == tShapeFamily::Both ||
                                 (c.Criteria.Family == tShapeFamily::W) == (family == "W")) &&
                                depth <= c.Criteria.MaxDepth;
            if (!wanted) continue;
            tShapeResult r = ByHand(*catalogue, c, i);
            r.Weight = weight;
            if (r.Failed == 0) expected.push_back(r);
        }
        // Lightest first, and for equal weights the larger Sx first; the stable sort keeps
        // catalogue order for shapes equal in both. For example, two 22 lb/ft shapes with Sx 29
        // and 31 come out as 31 then 29.
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            return a.Weight != b.Weight ? a.Weight < b.Weight : a.Sx > b.Sx;
        });

        // The search gets the wall with its settings but without a chosen shape; it tries shapes
        // itself.
        const tSearchResult found = search.Search(wall, c.Criteria);
        EXPECT_EQ(found.Passing.empty(), c.NonePasses);
        ASSERT_EQ(found.Passing.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const tShapeResult &f = found.Passing[k], &e = expected[k];
            EXPECT_EQ(f.Name, e.Name);
            EXPECT_EQ(f.Index, e.Index);
            EXPECT_EQ(f.Weight, e.Weight);
            // The same numbers to the last digit.
            EXPECT_EQ(f.BendingSR, e.BendingSR) << f.Name;
            EXPECT_EQ(f.ShearSR, e.ShearSR) << f.Name;
            EXPECT_EQ(f.MaxDeflection, e.MaxDeflection) << f.Name;
            EXPECT_EQ(f.Sx, e.Sx) << f.Name;
            EXPECT_EQ(f.RequiredSx, e.RequiredSx) << f.Name;
            EXPECT_EQ(f.Depth, e.Depth) << f.Name;
        }
        if (!expected.empty()) {
            const auto lightest = search.Lightest(wall, c.Criteria);
            ASSERT_TRUE(lightest);
            EXPECT_EQ(lightest->Name, expected.front().Name);
        } else {
            EXPECT_FALSE(search.Lightest(wall, c.Criteria));
            // The heaviest shapes say which checks they fail.
            ASSERT_EQ(found.Heaviest.size(), 3u);
            for (const tShapeResult& h : found.Heaviest) {
                EXPECT_NE(h.Failed, 0u) << h.Name;
                EXPECT_FALSE(FailedChecksText(h).empty()) << h.Name;
            }
            EXPECT_GE(found.Heaviest[0].Weight, found.Heaviest[2].Weight);
        }
    }
}

TEST(DesignSearch, SaysWhichCheckFailsForTheHeaviestShapes) {
    const auto catalogue = ShippedCatalogue();
    const tDesignSearch search(*catalogue);
    tKestrow wall(true);
    wall.SetShapes(catalogue.get());
    // Case 4 is the 32 ft excavation in weak soil that no shape carries.
    Apply(wall, Cases()[4].Settings);
    const tSearchResult weak = search.Search(wall, {});
    ASSERT_FALSE(weak.Heaviest.empty());
    EXPECT_EQ(weak.Heaviest[0].Name, "W36X925"); // the heaviest shape of the catalogue
    EXPECT_NE(FailedChecksText(weak.Heaviest[0]).find("stress ratio > 1"), std::string::npos);

    tKestrow steep(true);
    steep.SetShapes(catalogue.get());
    Apply(steep, Cases()[5].Settings);
    const tSearchResult failed = search.Search(steep, {});
    ASSERT_FALSE(failed.Heaviest.empty());
    // A slope steeper than the friction angle has no solution for any shape.
    EXPECT_EQ(FailedChecksText(failed.Heaviest[0]).rfind("the calculation failed: The backfill "
                                                         "slope, 30 deg, is steeper",
                                                         0),
              0u)
        << FailedChecksText(failed.Heaviest[0]);

    // A deflection limit nothing meets.
    tKestrow plain(true);
    plain.SetShapes(catalogue.get());
    // A deflection limit of 1e-6 in that no shape meets, with no depth limit.
    const tSearchResult stiff = search.Search(plain, {1e-6, NoLimit, tShapeFamily::Both});
    EXPECT_TRUE(stiff.Passing.empty());
    ASSERT_FALSE(stiff.Heaviest.empty());
    // The heaviest shape, 43.1 in deep, does not pass a 2 ft hole either.
    EXPECT_EQ(FailedChecksText(stiff.Heaviest[0]), "deflection over the limit, does not fit the hole");
}

// By default only shapes that pass through the drill hole are offered; the user may ask for
// every shape.
TEST(DesignSearch, OffersOnlyShapesThatFitTheHoleUnlessAskedNot) {
    const auto catalogue = ShippedCatalogue();
    const tDesignSearch search(*catalogue);
    tKestrow wall(true);
    wall.SetShapes(catalogue.get());
    wall.SetH(20);
    const tSearchResult fitting = search.Search(wall, {});
    tSearchCriteria any;
    any.FitsHole = false;
    const tSearchResult all = search.Search(wall, any);
    ASSERT_FALSE(fitting.Passing.empty());
    EXPECT_LT(fitting.Passing.size(), all.Passing.size());
    for (const tShapeResult& r : fitting.Passing)
        EXPECT_LE(r.Diagonal, 24.0) << r.Name;
    EXPECT_TRUE(std::any_of(all.Passing.begin(), all.Passing.end(),
                            [](const tShapeResult& r) { return r.Diagonal > 24.0; }));
    // Lightest returns the first of the passing list, the lightest shape that fits the hole.
    EXPECT_EQ(search.Lightest(wall, {})->Name, fitting.Passing.front().Name);
}

// The search tries many shapes on the given wall, so afterwards every input, the changed flag and
// the calculated points must match the state before it.
TEST(DesignSearch, LeavesTheWallAsItWas) {
    const auto catalogue = ShippedCatalogue();
    const tDesignSearch search(*catalogue);
    tKestrow wall(true);
    wall.SetShapes(catalogue.get());
    wall.SetShapeIndex(5);
    wall.SetPhi(37);
    wall.SetBeta(35);
    // Beta 35 was accepted under Phi 37 and stays after Phi drops to 36.
    wall.SetPhi(36); // Beta bounded by the Phi held when it was written
    wall.SetX(1);
    wall.Calculate();
    const std::vector<tBeamPoint> points = wall.Points();
    std::vector<double> inputs;
    for (const tInputProperty& p : InputProperties())
        inputs.push_back(p.Get(wall));

    search.Search(wall, {});
    for (std::size_t i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(InputProperties()[i].Get(wall), inputs[i]) << InputProperties()[i].Name;
    // Still not changed, so the earlier results are still current for the restored inputs.
    EXPECT_FALSE(wall.Changed());
    ASSERT_EQ(wall.Points().size(), points.size());
    EXPECT_EQ(wall.Points().back().Moment, points.back().Moment);

    // The copy holds Beta above Phi as well.
    tKestrow steep(true);
    steep.SetPhi(37);
    steep.SetBeta(35);
    steep.SetPhi(20);
    // Copying must keep Beta 35 above the copied Phi of 20 rather than bound it again by Phi.
    tKestrow copy(false);
    CopyInputs(steep, copy);
    EXPECT_EQ(copy.Beta(), 35);
    EXPECT_EQ(copy.Phi(), 20);
}

// Lower-case names parse and weights may be decimal; a missing depth, missing weight or trailing
// letters make the name unreadable.
TEST(DesignSearch, ReadsFamilyDepthAndWeightFromTheName) {
    const struct {
        const char* Name;
        bool Reads;
        const char* Family;
        double Depth, Weight;
    } cases[] = {
        {"W14X22", true, "W", 14, 22},     {"W6X8.5", true, "W", 6, 8.5},
        {"HP14X117", true, "HP", 14, 117}, {"w12x53", true, "W", 12, 53},
        {"W14", false, "", 0, 0},          {"X22", false, "", 0, 0},
        {"W14X", false, "", 0, 0},         {"W14X22A", false, "", 0, 0},
    };
    for (const auto& c : cases) {
        std::string family;
        double depth = 0, weight = 0;
        EXPECT_EQ(ReadShapeName(c.Name, family, depth, weight), c.Reads) << c.Name;
        if (!c.Reads) continue;
        EXPECT_EQ(family, c.Family) << c.Name;
        EXPECT_EQ(depth, c.Depth) << c.Name;
        EXPECT_EQ(weight, c.Weight) << c.Name;
    }
}

} // namespace
