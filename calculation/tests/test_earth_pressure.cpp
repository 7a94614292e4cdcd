// Tests of the earth pressure and embedment results, with their guarding.
#include "wall_fixture.h"

#include "misc.h"

#include <limits>

namespace {

// A name paired with a reader lets one table drive both the reference check and the
// guarded-to-zero check.
struct tResult {
    const char* Name;
    double (*Read)(const tKestrow&);
};

// The order must match the expected array in DefaultsGiveTheReferenceResults; the static_assert
// there checks only the count.
const tResult Geotechnical[] = {
    {"Ka", [](const tKestrow& w) { return w.Ka(); }},
    {"Kp", [](const tKestrow& w) { return w.Kp(); }},
    {"SurchargePressure", [](const tKestrow& w) { return w.SurchargePressure(); }},
    {"ActiveFluidPressure", [](const tKestrow& w) { return w.ActiveFluidPressure(); }},
    {"PassiveFluidPressure", [](const tKestrow& w) { return w.PassiveFluidPressure(); }},
    {"Pa", [](const tKestrow& w) { return w.Pa(); }},
    {"H2", [](const tKestrow& w) { return w.H2(); }},
    {"DesignMoment", [](const tKestrow& w) { return w.DesignMoment(); }},
    {"DesignH3", [](const tKestrow& w) { return w.DesignH3(); }},
    {"DesignEmbedment", [](const tKestrow& w) { return w.DesignEmbedment(); }},
    {"BeamLength", [](const tKestrow& w) { return w.BeamLength(); }},
    {"DesignCoupleForce", [](const tKestrow& w) { return w.DesignCoupleForce(); }},
};

} // namespace

TEST(EarthPressure, DefaultsGiveTheReferenceResults) {
    using namespace DefaultDesign;
    const double expected[] = {Ka,
                               Kp,
                               SurchargePressure,
                               ActiveFluidPressure,
                               PassiveFluidPressure,
                               Pa,
                               H2,
                               DesignMoment,
                               DesignH3,
                               DesignEmbedment,
                               BeamLength,
                               DesignCoupleForce};
    static_assert(std::size(expected) == std::size(Geotechnical));
    // The results are read without Calculate, so they follow from the inputs alone.
    const tKestrow wall(true);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const double actual = Geotechnical[i].Read(wall);
        EXPECT_TRUE(SameTo6(actual, expected[i])) << Geotechnical[i].Name;
    }
    // The 0.0174532925 conversion keeps Ka off one third.
    EXPECT_NE(wall.Ka(), 1.0 / 3);
}

TEST(EarthPressure, SoilAngleCases) {
    const struct {
        double Phi, Beta, Ka, BeamLength;
    } cases[] = {
        {30, 30, 0.866025, 0}, // r = 0: Ka = cos 30 degrees
        {10, 0, 0.704088, 43.0023},
        {37, 0, 0.248584, 24.2603},
    };
    for (const auto& c : cases) {
        tKestrow wall(true);
        wall.SetPhi(c.Phi);
        wall.SetBeta(c.Beta);
        EXPECT_TRUE(SameTo6(wall.Ka(), c.Ka)) << "Phi " << c.Phi;
        // A length of 0 in a row means the length is not checked; the Phi 30, Beta 30 row skips
        // it.
        if (c.BeamLength != 0) {
            EXPECT_TRUE(SameTo6(wall.BeamLength(), c.BeamLength)) << "Phi " << c.Phi;
        }
    }
}

TEST(EarthPressure, IgnoredDepthRaisesTheResistingHeight) {
    tKestrow wall(true);
    const double h2 = wall.H2();
    // Raising X by 2 raises H2 by 2, up to rounding.
    wall.SetX(2);
    EXPECT_NEAR(wall.H2() - h2, 2, 1e-12);
}

TEST(EarthPressure, BlankWallHasNoLength) {
    const tKestrow wall(false);
    EXPECT_EQ(wall.BeamLength(), 0);
}

// Beta above Phi makes the root of Ka negative: every guarded result falls to 0, X included.
TEST(EarthPressure, SlopeSteeperThanFrictionGuardsToZero) {
    tKestrow wall(true);
    // Beta is written while Phi is still the default 30, so it is stored unclamped. Lowering Phi
    // to 20 afterwards leaves Beta above it.
    wall.SetBeta(30);
    wall.SetPhi(20);
    wall.SetX(3);
    ASSERT_EQ(wall.Beta(), 30);
    for (const tResult& r : Geotechnical) {
        // BeamLength falls back to H rather than to 0.
        if (std::string(r.Name) == "BeamLength")
            EXPECT_EQ(wall.BeamLength(), wall.H());
        else
            EXPECT_EQ(r.Read(wall), 0) << r.Name;
    }
}

// A NaN factor of safety is kept; the passive pressure guards itself to 0 and so does
// everything that divides by it.
TEST(EarthPressure, NaNFactorOfSafetyGuardsPassiveResults) {
    tKestrow wall(true);
    // FSp keeps the NaN. Only results that divide by the passive pressure fall to 0, while Pa
    // keeps its value.
    wall.SetFSp(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(wall.PassiveFluidPressure(), 0);
    EXPECT_EQ(wall.H2(), 0);
    EXPECT_EQ(wall.DesignH3(), 0);
    EXPECT_EQ(wall.DesignCoupleForce(), 0);
    EXPECT_EQ(wall.BeamLength(), 12);
    EXPECT_TRUE(SameTo6(wall.Pa(), 22.8480));
}

TEST(EarthPressure, IsEqualIsStrictlyBelowTheTolerance) {
    // 1e-17 counts as equal to 0 and 1e-16 does not.
    EXPECT_TRUE(IsEqual(0, 1e-17));
    EXPECT_FALSE(IsEqual(0, 1e-16));
}
