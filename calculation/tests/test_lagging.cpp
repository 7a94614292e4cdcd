// Tests of the timber and steel plate lagging design.
#include "wall_fixture.h"

#include "lagging.h"

#include <cmath>

// Lagging results are read without Calculate, so they follow from the inputs alone.
TEST(Lagging, DefaultsGiveTheReferenceDesign) {
    const tKestrow wall(true);
    EXPECT_TRUE(SameTo6(wall.WoodSoilPressure(), DefaultDesign::WoodSoilPressure));
    EXPECT_TRUE(SameTo6(wall.WoodMaxBM(), DefaultDesign::WoodMaxBM));
    EXPECT_TRUE(SameTo6(wall.WoodLaggingArea(), DefaultDesign::WoodLaggingArea));
    EXPECT_TRUE(SameTo6(wall.WoodSectionModulus(), DefaultDesign::WoodSectionModulus));
    EXPECT_EQ(wall.WoodLaggingSize(), "3x12 Lagging-pressure treated");
    EXPECT_TRUE(SameTo6(wall.SteelMaxBM(), DefaultDesign::SteelMaxBM));
    EXPECT_TRUE(SameTo6(wall.SteelSectionModulus(), DefaultDesign::SteelSectionModulus));
    EXPECT_EQ(wall.SteelLaggingSize(), "5/8 inch Steel Plate");
}

TEST(Lagging, SizesAtTheirThresholds) {
    const struct {
        double Sw;
        const char* Size;
    } wood[] = {
        {0, "2x12 Lagging-pessure treated"},
        {std::nextafter(2.4, 0.0), "2x12 Lagging-pessure treated"},
        {2.4, "3x12 Lagging-pressure treated"},
        {std::nextafter(11.5, 0.0), "3x12 Lagging-pressure treated"},
        {11.5, "4x12 Lagging-pressure treated"},
        {1000, "4x12 Lagging-pressure treated"},
    };
    // nextafter toward 0 gives the largest double below each threshold. Wood is checked on both
    // sides of 2.4 and 11.5, where the size steps from the 2x12 to the 3x12 board and from the
    // 3x12 to the 4x12 board.
    for (const auto& c : wood)
        EXPECT_EQ(WoodLaggingSizeFor(c.Sw), c.Size) << c.Sw;
    const struct {
        double Sp;
        const char* Size;
    } steel[] = {
        {0, "5/8 inch Steel Plate"},
        {std::nextafter(0.75, 0.0), "5/8 inch Steel Plate"},
        {0.75, "1.0 inch Steel Plate"},
        {50, "1.0 inch Steel Plate"},
    };
    // Steel steps from the 5/8 inch plate to the 1.0 inch plate exactly at 0.75, with 0.75 itself
    // giving the thicker plate.
    for (const auto& c : steel)
        EXPECT_EQ(SteelLaggingSizeFor(c.Sp), c.Size) << c.Sp;

    // The wall picks its sizes through the same thresholds.
    tKestrow wall(true);
    wall.SetH(32); // Mp = 38.3333e-3 x 1024 / 8 = 4.907 k-ft: Sp 1.963 in^3
    EXPECT_EQ(wall.SteelLaggingSize(), "1.0 inch Steel Plate");
    wall.SetLaggingFb(300); // Sw = 12 x 1322.5 / (300 x 1.3 x 1.5) = 27.1
    EXPECT_EQ(wall.WoodLaggingSize(), "4x12 Lagging-pressure treated");
}

TEST(Lagging, LaggingKindTakesNoPartInTheArithmetic) {
    tKestrow wood(true), steel(true);
    // The lagging kind changes neither result set; wood and steel results are computed whichever
    // kind is chosen.
    wood.SetSteelPlateLagging(false);
    steel.SetSteelPlateLagging(true);
    EXPECT_EQ(wood.WoodSoilPressure(), steel.WoodSoilPressure());
    EXPECT_EQ(wood.WoodMaxBM(), steel.WoodMaxBM());
    EXPECT_EQ(wood.WoodLaggingArea(), steel.WoodLaggingArea());
    EXPECT_EQ(wood.WoodSectionModulus(), steel.WoodSectionModulus());
    EXPECT_EQ(wood.WoodLaggingSize(), steel.WoodLaggingSize());
    EXPECT_EQ(wood.SteelMaxBM(), steel.SteelMaxBM());
    EXPECT_EQ(wood.SteelSectionModulus(), steel.SteelSectionModulus());
    EXPECT_EQ(wood.SteelLaggingSize(), steel.SteelLaggingSize());
}

TEST(Lagging, AreaDependsOnlyOnBearingInputs) {
    // The area stays the same after H, Gamma, S, Fb and Cd change. Writing 280 for Cp halves it.
    tKestrow wall(true);
    const double area = wall.WoodLaggingArea();
    wall.SetH(20);
    wall.SetGamma(130);
    wall.SetS(10);
    wall.SetLaggingFb(900);
    wall.SetLaggingCd(1.0);
    EXPECT_EQ(wall.WoodLaggingArea(), area);
    wall.SetLaggingCp(280);
    EXPECT_TRUE(SameTo6(wall.WoodLaggingArea(), area / 2));
}

TEST(Lagging, ZeroAllowablesGiveZeroAndTheSmallestBoard) {
    using tSetter = void (tKestrow::*)(double);
    // AreaFails and ModulusFails say which result must drop to 0 when that allowable or factor is
    // set to 0. Cfy zeroes both results.
    const struct {
        const char* Name;
        tSetter Set;
        bool AreaFails, ModulusFails;
    } cases[] = {
        {"Fv", &tKestrow::SetLaggingFv, true, false},
        {"Cfy", &tKestrow::SetLaggingCfy, true, true},
        {"Fb", &tKestrow::SetLaggingFb, false, true},
        {"Cd", &tKestrow::SetLaggingCd, false, true},
    };
    for (const auto& c : cases) {
        tKestrow wall(true);
        (wall.*c.Set)(0);
        EXPECT_EQ(wall.WoodLaggingArea() == 0, c.AreaFails) << c.Name;
        EXPECT_EQ(wall.WoodSectionModulus() == 0, c.ModulusFails) << c.Name;
        // A zero section modulus lies below 2.4, so the smallest board is chosen.
        if (c.ModulusFails) {
            EXPECT_EQ(wall.WoodLaggingSize(), "2x12 Lagging-pessure treated") << c.Name;
        }
    }
}

TEST(Lagging, NoActivePressureGivesTheSmallestSizes) {
    tKestrow wall(true);
    wall.SetBeta(30);
    wall.SetPhi(20); // Ka guards itself to 0
    // With Ka at 0 there is no pressure, so the moments and moduli are 0 and the smallest wood and
    // steel sizes follow.
    EXPECT_EQ(wall.WoodSoilPressure(), 0);
    EXPECT_EQ(wall.WoodMaxBM(), 0);
    EXPECT_EQ(wall.WoodSectionModulus(), 0);
    EXPECT_EQ(wall.SteelMaxBM(), 0);
    EXPECT_EQ(wall.SteelSectionModulus(), 0);
    EXPECT_EQ(wall.WoodLaggingSize(), "2x12 Lagging-pessure treated");
    EXPECT_EQ(wall.SteelLaggingSize(), "5/8 inch Steel Plate");
}
