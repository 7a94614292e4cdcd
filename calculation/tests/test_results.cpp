// Tests of the table of shown results: every row reads its wall, each design check is made on
// the value of the result that names it, and the marking rules at their edges.
#include "wall_fixture.h"

#include "design_checks.h"
#include "results.h"

#include <cmath>
#include <limits>
#include <set>

TEST(Results, EveryRowReadsTheWallOnceAndNamesAreUnique) {
    tWallWithShape fixture;
    fixture.Wall.Calculate();
    std::set<std::string> names;
    for (const tResultProperty& r : ResultProperties()) {
        SCOPED_TRACE(r.Name);
        EXPECT_TRUE(names.insert(r.Name).second);
        EXPECT_EQ(FindResultProperty(r.Name), &r);
        // Exactly one way to read it.
        ASSERT_NE(r.Get == nullptr, r.Text == nullptr);
        if (r.Get) {
            EXPECT_TRUE(std::isfinite((fixture.Wall.*r.Get)()));
        } else {
            EXPECT_FALSE((fixture.Wall.*r.Text)().empty());
        }
    }
    EXPECT_EQ(FindResultProperty("Phi"), nullptr);
}

TEST(Results, EachCheckIsMadeOnTheValueOfItsResult) {
    tWallWithShape fixture;
    tKestrow& wall = fixture.Wall;
    for (bool steel : {true, false}) {
        wall.SetSteelPlateLagging(steel);
        wall.Calculate();
        for (const tDesignCheck& check : DesignChecks(wall)) {
            SCOPED_TRACE(check.Name);
            const tResultProperty* result = ResultOfCheck(check.Name);
            ASSERT_NE(result, nullptr);
            // The lagging check reads the modulus of the kind chosen; the table names the
            // first, and both share unit and decimals.
            const tResultProperty* shown = check.Name == "lagging" && steel
                                               ? FindResultProperty("SteelSectionModulus")
                                               : result;
            EXPECT_EQ(shown->Check, check.Name);
            EXPECT_EQ((wall.*shown->Get)(), check.Value);
            EXPECT_EQ(shown->Decimals, result->Decimals);
            EXPECT_STREQ(shown->Unit, result->Unit);
        }
    }
    EXPECT_EQ(ResultOfCheck("deflection"), nullptr);
}

TEST(Results, MarkingRules) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct tCase {
        tResultMark Mark;
        double Value, RequiredSx;
        bool Marked;
    };
    const tCase cases[] = {
        // A stress ratio at 1 or more is marked, decided on the value and not on its three
        // shown decimals.
        {tResultMark::RatioAtLeastOne, 1.0, 0, true},
        {tResultMark::RatioAtLeastOne, 1.2, 0, true},
        {tResultMark::RatioAtLeastOne, 0.9996, 0, false},
        {tResultMark::RatioAtLeastOne, nan, 0, false},
        // The provided section modulus below the required one; equality passes.
        {tResultMark::BelowRequired, 10.0, 10.5, true},
        {tResultMark::BelowRequired, 10.0, 10.0, false},
        {tResultMark::BelowRequired, 10.5, 10.0, false},
        {tResultMark::None, 1e9, 0, false},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(ResultMarked(c.Mark, c.Value, c.RequiredSx), c.Marked);
    }
    EXPECT_EQ(FindResultProperty("ProvidedSx")->Mark, tResultMark::BelowRequired);
    EXPECT_EQ(FindResultProperty("AISC_BendingSR")->Mark, tResultMark::RatioAtLeastOne);
    EXPECT_EQ(FindResultProperty("AISC_ShearSR")->Mark, tResultMark::RatioAtLeastOne);
}

// The layout the Results tab and report page 5 share: every shown result (all groups but the
// details) has exactly one line, in its own group, and the groups come in order; a result under
// a subheading follows one in its group, and a value with its depth names a result of the table.
TEST(Results, EveryShownResultHasOneLineInItsGroup) {
    std::multiset<std::string> lined;
    int lastGroup = -1;
    bool underHeading = false;
    for (const tResultLine& line : ResultLines()) {
        ASSERT_GE(int(line.Group), lastGroup) << (line.Result ? line.Result : line.Heading);
        if (int(line.Group) != lastGroup) underHeading = false;
        lastGroup = int(line.Group);
        ASSERT_NE(line.Group, tResultGroup::Details);
        if (line.Heading) {
            EXPECT_EQ(line.Result, nullptr) << line.Heading;
            underHeading = true;
            continue;
        }
        const tResultProperty* result = FindResultProperty(line.Result);
        ASSERT_NE(result, nullptr) << line.Result;
        EXPECT_EQ(result->Group, line.Group) << line.Result;
        if (line.Sub) {
            EXPECT_TRUE(underHeading) << line.Result;
        }
        if (line.Depth) {
            EXPECT_NE(FindResultProperty(line.Depth), nullptr) << line.Depth;
            EXPECT_NE(line.At, nullptr) << line.Result;
            lined.insert(line.Depth);
        }
        lined.insert(line.Result);
    }
    for (const tResultProperty& p : ResultProperties())
        EXPECT_EQ(lined.count(p.Name), p.Group == tResultGroup::Details ? 0u : 1u) << p.Name;
}
