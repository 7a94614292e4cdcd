// Tests of the design checks: the verdicts, their limits and their words, and the lagging
// capacity of the largest sizes.
#include "wall_fixture.h"

#include "design_checks.h"
#include "misc.h"

#include <cmath>
#include <limits>

namespace {

const tDesignCheck& CheckNamed(const std::vector<tDesignCheck>& checks, const std::string& name) {
    for (const tDesignCheck& c : checks)
        if (c.Name == name) return c;
    throw std::runtime_error("no check " + name);
}

} // namespace

TEST(DesignChecks, FourChecksInOrderWithTheirLimits) {
    tWallWithShape fixture;
    tKestrow& wall = fixture.Wall;
    wall.Calculate();
    const std::vector<tDesignCheck> checks = DesignChecks(wall);
    ASSERT_EQ(checks.size(), 4u);
    EXPECT_EQ(checks[0].Name, "bending");
    EXPECT_EQ(checks[0].Value, wall.AISC_BendingSR());
    EXPECT_EQ(checks[0].Limit, 1);
    EXPECT_EQ(checks[1].Name, "shear");
    EXPECT_EQ(checks[1].Value, wall.AISC_ShearSR());
    EXPECT_EQ(checks[1].Limit, 1);
    EXPECT_EQ(checks[2].Name, "section_modulus");
    EXPECT_EQ(checks[2].Value, wall.ProvidedSx());
    EXPECT_EQ(checks[2].Limit, wall.RequiredSx());
    EXPECT_EQ(checks[3].Name, "lagging");
    EXPECT_EQ(checks[3].Value, wall.SteelSectionModulus()); // steel plate is the default
    EXPECT_EQ(checks[3].Limit, 2.0);
    wall.SetSteelPlateLagging(false);
    EXPECT_EQ(DesignChecks(wall)[3].Value, wall.WoodSectionModulus());
    EXPECT_EQ(DesignChecks(wall)[3].Limit, 22.96875);
}

// A shape of Sx 1000 in^3 carries the default design; the fixture's (Sx 29) fails bending
// and section modulus, with words and numbers in the Results tab's decimals.
TEST(DesignChecks, VerdictsAndSummary) {
    tBeamShapes strongShapes;
    strongShapes.AddShape(ShapeRow("STRONG", 1000.0, 1000.0));
    tKestrow strong(true);
    strong.SetShapes(&strongShapes);
    strong.Calculate();
    const auto passing = DesignChecks(strong);
    EXPECT_TRUE(ChecksOk(passing));
    for (const tDesignCheck& c : passing) {
        EXPECT_TRUE(c.Ok) << c.Name;
        EXPECT_EQ(c.Text, "") << c.Name;
    }
    EXPECT_EQ(ChecksSummary(passing), "Design checks: all OK");

    tWallWithShape weak;
    tKestrow& wall = weak.Wall;
    wall.Calculate();
    const auto failing = DesignChecks(wall);
    EXPECT_FALSE(ChecksOk(failing));
    const tDesignCheck& bending = CheckNamed(failing, "bending");
    EXPECT_FALSE(bending.Ok);
    EXPECT_EQ(bending.Text,
              "bending stress ratio " + FormatFixed(wall.AISC_BendingSR(), 3) + " > 1.000");
    const tDesignCheck& modulus = CheckNamed(failing, "section_modulus");
    EXPECT_FALSE(modulus.Ok);
    EXPECT_EQ(modulus.Text, "provided section modulus 29.00 in^3 < required " +
                                FormatFixed(wall.RequiredSx(), 2) + " in^3");
    EXPECT_TRUE(CheckNamed(failing, "shear").Ok);
    EXPECT_TRUE(CheckNamed(failing, "lagging").Ok);
    EXPECT_EQ(ChecksSummary(failing),
              "Design checks: NOT OK: " + bending.Text + "; " + modulus.Text);
}

// The worked example of an overloaded timber lagging: weak soil, wide spacing, a low
// allowable stress.
TEST(DesignChecks, TimberLaggingBeyondTheLargestSize) {
    tWallWithShape fixture;
    tKestrow& wall = fixture.Wall;
    wall.SetS(10);
    wall.SetB(1.5);
    wall.SetLaggingFb(100);
    wall.SetLaggingCd(0.5);
    wall.SetPhi(10);
    wall.SetSteelPlateLagging(false);
    EXPECT_TRUE(SameTo6(wall.WoodSectionModulus(), 1062.77));
    EXPECT_EQ(wall.WoodLaggingSize(), "4x12 Lagging-pressure treated"); // the size text stays
    const tDesignCheck lagging = CheckNamed(DesignChecks(wall), "lagging");
    EXPECT_FALSE(lagging.Ok);
    EXPECT_EQ(lagging.Text, "lagging exceeds the largest size, 4x12: required 1062.77 in^3, "
                            "provided 22.97 in^3");
    EXPECT_NE(ChecksSummary(DesignChecks(wall)).find(lagging.Text), std::string::npos);
}

// Just below and just above what the largest size provides.
TEST(DesignChecks, LaggingAtItsCapacity) {
    tWallWithShape fixture;
    tKestrow& wall = fixture.Wall;
    EXPECT_TRUE(SameTo6(wall.WoodLaggingCapacity(), 22.9688));
    EXPECT_EQ(wall.SteelLaggingCapacity(), 2.0);
    wall.SetPhi(10); // enough pressure for the plate to need 2 in^3 within 32 ft
    for (double factor : {1 - 1e-9, 1 + 1e-9}) {
        // Timber: the allowable stress that makes the requirement factor x the capacity.
        wall.SetSteelPlateLagging(false);
        const double target = wall.WoodLaggingCapacity() * factor;
        wall.SetLaggingFb(12 * wall.WoodMaxBM() / (wall.LaggingCd() * wall.LaggingCfy() * target));
        const tDesignCheck wood = CheckNamed(DesignChecks(wall), "lagging");
        EXPECT_NEAR(wood.Value / wood.Limit, factor, 1e-12);
        EXPECT_EQ(wood.Ok, wood.Value <= wood.Limit) << factor;
        EXPECT_EQ(wood.Ok, factor <= 1) << factor;
        EXPECT_EQ(wood.Text.empty(), wood.Ok);

        // Steel plate: the shored height that makes the requirement factor x the capacity.
        wall.SetSteelPlateLagging(true);
        wall.SetH(
            std::sqrt(2.0 * factor * 8 * wall.Fy() / (12 * 0.001 * wall.ActiveFluidPressure())));
        const tDesignCheck steel = CheckNamed(DesignChecks(wall), "lagging");
        EXPECT_NEAR(steel.Value / 2.0, factor, 1e-9);
        EXPECT_EQ(steel.Ok, steel.Value <= 2.0) << factor;
        if (factor > 1) {
            EXPECT_FALSE(steel.Ok);
            EXPECT_EQ(steel.Text, "lagging exceeds the largest size, 1.0 inch plate: required "
                                  "2.00 in^3, provided 2.00 in^3");
        }
        if (factor < 1) {
            EXPECT_TRUE(steel.Ok);
        }
    }
}

// Timber inputs no board can be sized with are NOT OK with their cause, never a required
// modulus of 0 that passes; the results themselves keep their failure value.
TEST(DesignChecks, ImpossibleTimberInputsFailTheLaggingCheck) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        void (tKestrow::*Set)(double);
        double Value;
        const char* Cause;
    } cases[] = {
        {&tKestrow::SetLaggingFb, 0,
         "lagging not sized: the allowable lagging bending stress Fb is 0 psi, not a positive "
         "number"},
        {&tKestrow::SetLaggingFb, -1250,
         "lagging not sized: the allowable lagging bending stress Fb is -1250 psi, not a "
         "positive number"},
        {&tKestrow::SetLaggingCd, 0,
         "lagging not sized: the lagging size factor Cd is 0, not a positive number"},
        {&tKestrow::SetLaggingCfy, 0,
         "lagging not sized: the lagging flat use factor Cfy is 0, not a positive number"},
        {&tKestrow::SetLaggingFb, nan,
         "lagging not sized: the allowable lagging bending stress Fb is not a number"},
        {&tKestrow::SetLaggingFv, 0,
         "lagging not sized: the allowable horizontal shear stress Fv is 0 psi, not a positive "
         "number"},
        {&tKestrow::SetLaggingCp, -560,
         "lagging not sized: the allowable compression stress Cp is -560 psi, not a positive "
         "number"},
        // Positive but so small that the division overflows.
        {&tKestrow::SetLaggingFb, 1e-320,
         "lagging not sized: its required section modulus failed to compute (Floating point "
         "overflow)"},
    };
    for (const auto& c : cases) {
        tWallWithShape fixture;
        tKestrow& wall = fixture.Wall;
        wall.SetSteelPlateLagging(false);
        (wall.*c.Set)(c.Value);
        wall.Calculate();
        const std::vector<tDesignCheck> checks = DesignChecks(wall);
        const tDesignCheck& lagging = CheckNamed(checks, "lagging");
        EXPECT_FALSE(lagging.Ok) << c.Cause;
        EXPECT_EQ(lagging.Text, c.Cause);
        EXPECT_FALSE(ChecksOk(checks));
        EXPECT_NE(ChecksSummary(checks).find(c.Cause), std::string::npos);
        // Steel plate lagging does not read the timber inputs.
        wall.SetSteelPlateLagging(true);
        EXPECT_TRUE(CheckNamed(DesignChecks(wall), "lagging").Ok) << c.Cause;
    }
    // The results keep the values their own rules give: 0 for a failed section modulus.
    tWallWithShape fixture;
    fixture.Wall.SetLaggingFb(0);
    EXPECT_EQ(fixture.Wall.WoodSectionModulus(), 0);
    EXPECT_EQ(fixture.Wall.WoodLaggingSize(), "2x12 Lagging-pessure treated");
}
