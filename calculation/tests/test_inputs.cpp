// Tests of the wall model's construction, input clamping, changed flag and catalogue link.
#include "wall_fixture.h"

#include "misc.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Get returns NaN for a missing name, so the caller's equality check fails as well.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// EXPECT_NE records a failure but carries on, so the NaN fallback keeps the dereference away from
// a null property.
double Get(const tKestrow& wall, const char* name) {
    const tInputProperty* property = FindInputProperty(name);
    EXPECT_NE(property, nullptr) << name;
    return property ? property->Get(wall) : NaN;
}

// ASSERT_NE returns only from this helper, not from the calling test, which goes on to its own
// checks.
void Set(tKestrow& wall, const char* name, double value) {
    const tInputProperty* property = FindInputProperty(name);
    ASSERT_NE(property, nullptr) << name;
    property->Set(wall, value);
}

} // namespace

// Both the order and the identity of the rows are checked. FindInputProperty must return the
// table's own entry, compared by address.
TEST(WallInputs, TableListsTheEditableInputsInFileOrder) {
    const char* expected[] = {"Phi",
                              "Gamma",
                              "Qs",
                              "FSp",
                              "PW_B",
                              "Beta",
                              "X",
                              "H",
                              "S",
                              "B",
                              "ShapeIndex",
                              "SeismicLoad",
                              "SeismicLocation",
                              "SteelPlateLagging",
                              "LaggingFb",
                              "LaggingFv",
                              "LaggingCd",
                              "LaggingCfy",
                              "LaggingCp"};
    const auto& properties = InputProperties();
    ASSERT_EQ(properties.size(), std::size(expected));
    for (std::size_t i = 0; i < properties.size(); ++i) {
        EXPECT_STREQ(properties[i].Name, expected[i]);
        EXPECT_EQ(FindInputProperty(expected[i]), &properties[i]);
    }
    EXPECT_STREQ(FindInputProperty("H")->Unit, "ft");
    EXPECT_STREQ(FindInputProperty("Phi")->Unit, "deg");
    // The lookup is case-sensitive: "h" finds nothing although "H" exists.
    EXPECT_EQ(FindInputProperty("h"), nullptr);
    EXPECT_EQ(FindInputProperty("E"), nullptr); // fixed, not editable
}

// With defaults a wall holds its input table's defaults (checked row by row below); without,
// every input is 0 but the lagging kind, which is steel plate either way.
TEST(WallInputs, ConstructionWithAndWithoutDefaults) {
    // A blank wall reads 0 for every input except SteelPlateLagging, which reads 1.
    const tKestrow defaults(true), blank(false);
    for (const tInputProperty& p : InputProperties())
        EXPECT_EQ(p.Get(blank), std::string(p.Name) == "SteelPlateLagging" ? 1 : 0) << p.Name;
    for (const tKestrow* wall : {&defaults, &blank}) {
        // Both walls start changed, with E of 29000 and Fy of 30, no catalogue, no shape, and
        // empty distributions.
        EXPECT_TRUE(wall->Changed());
        EXPECT_EQ(wall->E(), 29000);
        EXPECT_EQ(wall->Fy(), 30);
        EXPECT_EQ(wall->Shapes(), nullptr);
        EXPECT_EQ(wall->Shape(), nullptr);
        EXPECT_EQ(wall->Ix(), 0);
        EXPECT_TRUE(wall->LoadCase(1).empty());
        EXPECT_TRUE(wall->LoadCase(2).empty());
        EXPECT_TRUE(wall->PointLoads().empty());
        EXPECT_TRUE(wall->Totals().empty());
        EXPECT_TRUE(wall->Points().empty());
        EXPECT_EQ(wall->C3(), 0);
        EXPECT_EQ(wall->C4(), 0);
    }
}

// Every write marks the model changed, even a value already held or one that gets clamped.
TEST(WallInputs, WritesClampAndMarkChanged) {
    // A NaN write on a bounded input stores the lower bound, not the default: Phi NaN gives 10, Qs
    // NaN gives 72, and H NaN gives 5. ShapeIndex 1e12 stops at the largest int, and
    // SteelPlateLagging 2 becomes 1.
    struct tCase {
        const char* Name;
        double Written, Stored;
    } cases[] = {
        {"Phi", 9.99, 10},
        {"Phi", 37, 37},
        {"Phi", 40, 37},
        {"Phi", 10, 10},
        {"Phi", NaN, 10},
        {"Gamma", 80, 85},
        {"Gamma", 140, 135},
        {"Gamma", NaN, 85},
        {"Qs", 0, 72},
        {"Qs", 1200, 1000},
        {"Qs", NaN, 72},
        {"FSp", 1.0, 1.33},
        {"FSp", 2.5, 2.0},
        {"FSp", 1.5, 1.5},
        {"PW_B", 1, 2},
        {"PW_B", 4, 3},
        {"PW_B", NaN, 2},
        {"Beta", -1, 0},
        {"Beta", 35, 30},
        {"Beta", NaN, 0},
        {"X", -1, 0},
        {"X", 6, 5},
        {"X", NaN, 0},
        {"H", 4, 5},
        {"H", 40, 32},
        {"H", 12, 12},
        {"H", NaN, 5},
        {"S", 3, 4.5},
        {"S", 11, 10},
        {"S", NaN, 4.5},
        {"B", 1, 1.5},
        {"B", 3.5, 3},
        {"B", NaN, 1.5},
        {"ShapeIndex", 2, 2},
        {"ShapeIndex", -1, -1},
        {"ShapeIndex", 1e12, 2147483647},
        {"SeismicLoad", -3, -3},
        {"SeismicLocation", -4, -4},
        {"SeismicLocation", 100, 100},
        {"SteelPlateLagging", 0, 0},
        {"SteelPlateLagging", 2, 1},
        {"LaggingFb", 0, 0},
        {"LaggingFv", -5, -5},
        {"LaggingCd", 9, 9},
        {"LaggingCfy", 0, 0},
        {"LaggingCp", 1e6, 1e6},
    };
    for (const tCase& c : cases) {
        // Each row uses a fresh, calculated fixture, so every write starts from an unchanged
        // model.
        tWallWithShape fixture;
        fixture.Wall.Calculate();
        ASSERT_FALSE(fixture.Wall.Changed());
        Set(fixture.Wall, c.Name, c.Written);
        // The row's name and the value written are streamed in to identify a failing row.
        EXPECT_EQ(Get(fixture.Wall, c.Name), c.Stored) << c.Name << " := " << c.Written;
        EXPECT_TRUE(fixture.Wall.Changed()) << c.Name;
        // A write never empties the stored distribution.
        EXPECT_EQ(fixture.Wall.Points().size(), std::size_t(tKestrow::PointCount));
    }
}

// FSp keeps a NaN although it is bounded, unlike Phi or H, whose NaN becomes the lower bound.
TEST(WallInputs, NaNFactorOfSafetyIsStoredUnchanged) {
    tKestrow wall(true);
    wall.SetFSp(NaN);
    EXPECT_TRUE(std::isnan(wall.FSp()));
}

// Beta's upper bound is the Phi held at the moment Beta is written.
TEST(WallInputs, BetaIsClampedAgainstThePhiHeldWhenWritten) {
    tKestrow wall(true);
    wall.SetBeta(35);
    EXPECT_EQ(wall.Beta(), 30);
    wall.SetPhi(20);
    EXPECT_EQ(wall.Beta(), 30); // not clamped again
    wall.SetBeta(25);
    EXPECT_EQ(wall.Beta(), 20);
}

// The table is what the setters and the constructor read: each row's default is
// what a new wall holds, its bounds are where writes stop, and an input without
// bounds keeps whatever it is given, NaN included.
TEST(WallInputs, TableRowsAreTheDefaultsAndTheClampingBounds) {
    // Bounded rows must keep Min, Max and the midpoint exactly, and clamp values 0.01 outside
    // them. Unbounded rows keep ±1e300 and NaN. ShapeIndex and SteelPlateLagging are left out
    // because they reduce a write to an int and to 0 or 1.
    const tKestrow defaults(true);
    for (const tInputProperty& p : InputProperties()) {
        EXPECT_EQ(p.Get(defaults), p.Default) << p.Name;
        tKestrow wall(true);
        // A row with MaxInput takes its bound from the wall, so a write of 1e9 must land on the
        // Phi held.
        if (p.MaxInput) { // Beta: the bound is the Phi held
            p.Set(wall, 1e9);
            EXPECT_EQ(p.Get(wall), wall.Phi()) << p.Name;
        } else if (p.Bounded()) {
            for (double v : {p.Min, p.Max, (p.Min + p.Max) / 2}) {
                p.Set(wall, v);
                EXPECT_EQ(p.Get(wall), v) << p.Name << " := " << v;
            }
            p.Set(wall, p.Min - 0.01);
            EXPECT_EQ(p.Get(wall), p.Min) << p.Name;
            p.Set(wall, p.Max + 0.01);
            EXPECT_EQ(p.Get(wall), p.Max) << p.Name;
        } else if (std::string(p.Name) != "ShapeIndex" &&
                   std::string(p.Name) != "SteelPlateLagging") {
            for (double v : {-1e300, 1e300, NaN}) {
                p.Set(wall, v);
                const double held = p.Get(wall);
                // NaN never compares equal, so a NaN write is matched by isnan on both sides.
                EXPECT_TRUE(held == v || (std::isnan(v) && std::isnan(held)))
                    << p.Name << " := " << v;
            }
        }
    }
    // The one-line meaning and the caption are there for every input.
    for (const tInputProperty& p : InputProperties()) {
        // Every row needs a non-empty meaning and a caption ending in a colon.
        EXPECT_GT(std::strlen(p.Meaning), 0u) << p.Name;
        EXPECT_TRUE(std::string(p.Caption).ends_with(':')) << p.Name;
    }
}

TEST(WallInputs, HintGivesMeaningRangeUnitAndDefault) {
    struct tCase {
        const char* Name;
        char Separator;
        const char* Expected;
    } cases[] = {
        {"Phi", '.', "Soil friction angle, phi: 10 to 37 deg, default 30"},
        {"FSp", '.', "Factor of safety on the passive resistance, FSp: 1.33 to 2, default 1.33"},
        {"Beta", '.', "Backfill slope angle, beta: 0 to phi deg, default 0"},
        {"S", ',', "Soldier beam spacing, S: 4,5 to 10 ft, default 8"},
        {"SeismicLoad", '.',
         "Seismic load, one horizontal force on one beam at its location (a load per foot of wall "
         "times the spacing S): any value in kips (on one beam), default 0"},
        {"LaggingCd", ',', "Lagging size factor, Cd: any value, default 1,3"},
    };
    // The separator is the decimal mark in the numbers, so ',' gives 4,5 and 1,3. Beta's upper
    // limit is written as "phi".
    for (const tCase& c : cases)
        EXPECT_EQ(InputHint(*FindInputProperty(c.Name), c.Separator), c.Expected);
}

TEST(WallInputs, ShapeIndexOfNaNChoosesNoShape) {
    tWallWithShape fixture;
    // A NaN shape index is stored as -1, which chooses no shape.
    Set(fixture.Wall, "ShapeIndex", NaN);
    EXPECT_EQ(fixture.Wall.ShapeIndex(), -1);
    EXPECT_EQ(fixture.Wall.Shape(), nullptr);
}

TEST(WallCatalogue, ShapeAndIxFollowTheIndex) {
    tBeamShapes shapes;
    // Ix may be held as a double, as text or as an integer, and each form reads as a number.
    shapes.AddShape(ShapeRow("A", 199.0));
    shapes.AddShape(ShapeRow("B", std::string("1000")));
    shapes.AddShape(ShapeRow("C", std::int64_t(375)));
    tKestrow wall(true);
    wall.SetShapeIndex(2);
    // Without a catalogue, index 2 gives no shape and Ix is 0.
    EXPECT_EQ(wall.Shape(), nullptr); // no catalogue yet
    EXPECT_EQ(wall.Ix(), 0);

    wall.SetShapes(&shapes);
    // Attaching a catalogue resets the index to 0 and marks the model changed.
    EXPECT_EQ(wall.ShapeIndex(), 0);
    EXPECT_EQ(wall.Shapes(), &shapes);
    EXPECT_TRUE(wall.Changed());
    EXPECT_EQ(wall.Shape(), shapes.ShapeAt(0));
    EXPECT_EQ(wall.Ix(), 199);

    const struct {
        int Index;
        double Ix;
        bool HasShape;
    } cases[] = {{1, 1000, true}, {2, 375, true}, {-1, 0, false}, {3, 0, false}};
    // Index 3 is past the three shapes, and -1 chooses none. Both give Ix 0, yet the index is kept
    // as written.
    for (const auto& c : cases) {
        wall.SetShapeIndex(c.Index);
        EXPECT_EQ(wall.ShapeIndex(), c.Index);
        EXPECT_EQ(wall.Shape() != nullptr, c.HasShape) << c.Index;
        EXPECT_EQ(wall.Ix(), c.Ix) << c.Index;
    }

    // Attaching a catalogue again chooses its first shape and marks the model changed.
    wall.SetShapeIndex(1);
    wall.Calculate();
    ASSERT_FALSE(wall.Changed());
    wall.SetShapes(&shapes);
    EXPECT_TRUE(wall.Changed());
    EXPECT_EQ(wall.ShapeIndex(), 0);
    // Re-attaching marks the model changed but keeps the stored distribution.
    EXPECT_EQ(wall.Points().size(), std::size_t(tKestrow::PointCount));
}

TEST(WallCatalogue, IxReadsTheCataloguesDecimalMarkAndRejectsText) {
    tBeamShapes comma(',');
    // With ',' as the catalogue's decimal mark, "1000,5" reads as 1000.5.
    comma.AddShape(ShapeRow("A", std::string("1000,5")));
    comma.AddShape(ShapeRow("B", std::string("n/a")));
    tKestrow wall(true);
    wall.SetShapes(&comma);
    EXPECT_EQ(wall.Ix(), 1000.5);
    wall.SetShapeIndex(1);
    // Text that is not a number makes Ix() itself throw.
    EXPECT_THROW(wall.Ix(), EConvertError);
}

// A value changed by its bounds is told in words; a value kept, or an input without bounds,
// says nothing. Beta's upper limit is the friction angle the wall holds.
TEST(ClampNotice, SaysWhatTheBoundsDid) {
    // One wall serves every row, so the writes accumulate. The Phi rows end at 30, which is why
    // Beta's row is bounded at 30.
    tKestrow wall(true);
    const struct {
        const char* Name;
        double Given;
        char Separator;
        const char* Expected;
    } cases[] = {
        {"Phi", 45, '.', "Friction angle limited to 37 deg (10 to 37)"},
        {"Phi", 9.99, '.', "Friction angle limited to 10 deg (10 to 37)"},
        {"Phi", 30, '.', ""},
        {"Beta", 35, '.', "Backfill slope limited to 30 deg (0 to 30)"},
        {"S", 3, ',', "Beam spacing limited to 4,5 ft (4,5 to 10)"},
        {"FSp", 2.5, '.', "Passive factor of safety limited to 2 (1.33 to 2)"},
        {"SeismicLoad", -5, '.', ""},
    };
    for (const auto& c : cases) {
        const tInputProperty& p = *FindInputProperty(c.Name);
        p.Set(wall, c.Given);
        // ClampNotice receives the given and the stored value. When they are equal, or the input
        // has no bounds, the notice is empty.
        EXPECT_EQ(ClampNotice(p, wall, c.Given, p.Get(wall), c.Separator), c.Expected) << c.Name;
    }
}
