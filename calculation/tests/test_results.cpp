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
