// Tests of the simplified-method cross-check: the published worked example, the built-in
// design beside the wall model's own results, and designs where a root does not exist.
#include "crosscheck.h"

#include "wall_fixture.h"

#include <cmath>
#include <limits>

namespace {

// True when `actual` lies within `fraction` of `expected`.
::testing::AssertionResult Within(double actual, double expected, double fraction) {
    if (std::fabs(actual - expected) <= fraction * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(10) << actual << " is not within "
                                         << fraction * 100 << " % of " << expected;
}

// The worked example's wall: phi 35, 125 pcf, H 15, S 8, B 2, with the wall's own Ka.
tCrossCheckInput WorkedExample() {
    tKestrow wall(true);
    wall.SetPhi(35);
    wall.SetGamma(125);
    wall.SetH(15);
    wall.SetS(8);
    wall.SetB(2);
    tCrossCheckInput in = CrossCheckInputOf(wall);
    in.FS = 1.0; // the example balances without a factor; the wall keeps FSp at 1.33 or more
    return in;
}

} // namespace

// Example 7-1B of the Trenching and Shoring Manual: the manual rounds Ka to 0.271 and Kp to
// 3.69, so its printed figures agree to about 0.1 %.
TEST(CrossCheck, ReproducesThePublishedWorkedExample) {
    const tCrossCheck r = CrossCheck(WorkedExample());
    EXPECT_EQ(r.Error, "");
    EXPECT_EQ(r.Note, "");
    EXPECT_TRUE(Within(r.KaH, 0.271, 1e-3));
    EXPECT_TRUE(Within(r.Kp, 3.69, 1e-3));
    EXPECT_DOUBLE_EQ(r.ArchingFactor, 2.8);
    EXPECT_DOUBLE_EQ(r.PassiveWidth, 5.6);
    EXPECT_DOUBLE_EQ(r.LateralSurcharge, 72); // Ka_h x Qs is only 19.5 psf
    const struct {
        const char* Name;
        std::optional<double> Actual;
        double Published;
    } figures[] = {
        {"D0", r.D0, 12.27},       {"D", r.Embedment, 14.73}, {"Y", r.ZeroShearDepth, 6.00},
        {"M", r.MaxMoment, 379.7}, {"V", r.MaxShear, 137.7},  {"D0 at FS 1", r.D0_FS1, 12.27},
    };
    for (const auto& f : figures) {
        ASSERT_TRUE(f.Actual) << f.Name;
        EXPECT_TRUE(Within(*f.Actual, f.Published, 1e-3)) << f.Name;
    }
    EXPECT_EQ(*r.D0, *r.D0_FS1); // FS 1 is the design's own factor here
    EXPECT_DOUBLE_EQ(*r.Embedment, 1.2 * *r.D0);
    EXPECT_DOUBLE_EQ(*r.RequiredSx, *r.MaxMoment * 12 / 30);

    // The force table at D0, as a calculation sheet prints it.
    const struct {
        const char* Name;
        bool Resisting;
        double Force, Arm;
    } forces[] = {
        {"PAs", false, 8.64, 15 / 2.0 + *r.D0},
        {"PA1", false, 0.125 * r.KaH * 15 * 15 * 8 / 2, 15 / 3.0 + *r.D0},
        {"PA21", false, 0.125 * r.KaH * 15 * 2 * *r.D0, *r.D0 / 2},
        {"PA22", false, 0.125 * r.KaH * 2 * *r.D0 * *r.D0 / 2, *r.D0 / 3},
        {"Pp", true, 0.125 * r.Kp * 5.6 * *r.D0 * *r.D0 / 2, *r.D0 / 3},
    };
    ASSERT_EQ(r.Forces.size(), std::size(forces));
    for (std::size_t i = 0; i < std::size(forces); ++i) {
        const tCrossCheckForce& f = r.Forces[i];
        EXPECT_STREQ(f.Name, forces[i].Name);
        EXPECT_EQ(f.Resisting, forces[i].Resisting) << f.Name;
        EXPECT_NEAR(f.Force, forces[i].Force, 1e-9) << f.Name;
        EXPECT_NEAR(f.Arm, forces[i].Arm, 1e-9) << f.Name;
        EXPECT_DOUBLE_EQ(f.Moment, f.Force * f.Arm) << f.Name;
    }
}

// Sums of the force table: resisting = FS x driving at the toe found.
double Balance(const tCrossCheck& r, double fs) {
    double driving = 0, resisting = 0;
    for (const tCrossCheckForce& f : r.Forces)
        (f.Resisting ? resisting : driving) += f.Moment;
    return (resisting - fs * driving) / resisting;
}

// The roots hold their equations to rounding, also where passive resistance starts below the
// excavation, on sloping backfill, and where the passive pressure barely beats the active one
// (the toe lies thousands of feet down and the bracket has to grow to reach it).
TEST(CrossCheck, RootsSatisfyTheirEquations) {
    std::vector<std::pair<const char*, tCrossCheckInput>> designs;
    designs.emplace_back("worked example", WorkedExample());
    designs.emplace_back("defaults", CrossCheckInputOf(tKestrow(true)));
    tCrossCheckInput ignored = WorkedExample();
    ignored.X = 2.5;
    ignored.FS = 1.5;
    designs.emplace_back("X 2.5, FS 1.5", ignored);
    tKestrow sloping(true);
    sloping.SetBeta(20);
    sloping.SetQs(1000);
    designs.emplace_back("slope 20, Qs 1000", CrossCheckInputOf(sloping));
    tCrossCheckInput barely = WorkedExample();
    const tCrossCheck example = CrossCheck(barely);
    barely.Ka *= example.Kp * example.PassiveWidth / (example.KaH * 2) * (1 - 1e-6);
    designs.emplace_back("barely", barely);

    for (const auto& [name, in] : designs) {
        const tCrossCheck r = CrossCheck(in);
        ASSERT_EQ(r.Error, "") << name;
        EXPECT_NEAR(Balance(r, in.FS), 0, 1e-12) << name;
        EXPECT_GE(*r.D0, *r.D0_FS1) << name;
        EXPECT_GT(*r.D0_FS1, *r.ZeroShearDepth) << name;
        EXPECT_GT(*r.ZeroShearDepth, in.X) << name;
        EXPECT_GT(*r.MaxMoment, 0) << name;
        EXPECT_GT(*r.MaxShear, 0) << name;
        // At FS 1 the same balance at D0_FS1, and no shear at Y.
        tCrossCheckInput one = in;
        one.FS = 1;
        const tCrossCheck r1 = CrossCheck(one);
        EXPECT_EQ(*r1.D0, *r.D0_FS1) << name;
        // The passive force down to Y against every driving force down to Y.
        const double y = *r.ZeroShearDepth, e = y - in.X, g = in.Gamma / 1000;
        const double driving = r.LateralSurcharge / 1000 * in.H * in.S +
                               r.ActivePressure * in.H * in.S / 2 + r.ActivePressure * in.B * y +
                               g * r.KaH * in.B * y * y / 2;
        const double passive = g * r.Kp * r.PassiveWidth * e * e / 2;
        EXPECT_NEAR((passive - driving) / passive, 0, 1e-12) << name;
    }
    EXPECT_GT(*CrossCheck(barely).D0, 1000);
}

// The built-in design: the simplified method asks for about 1.47 times the wall model's
// moment, mostly because its lateral surcharge is never below 72 psf where the wall model's
// Ka x Ka x Qs is 8 psf, and because it loads the hole with active pressure below the
// excavation.
TEST(CrossCheck, BuiltInDesignBesideTheWallModel) {
    tWallWithShape w;
    w.Wall.Calculate();
    const tCrossCheck r = CrossCheckOf(w.Wall);
    EXPECT_EQ(r.Error, "");
    EXPECT_TRUE(SameTo6(r.KaH, 0.333333));
    EXPECT_TRUE(SameTo6(r.Kp, 3.0));
    EXPECT_DOUBLE_EQ(r.ArchingFactor, 2.4);
    EXPECT_DOUBLE_EQ(r.PassiveWidth, 4.8);
    EXPECT_DOUBLE_EQ(r.LateralSurcharge, 72);
    EXPECT_TRUE(SameTo6(*r.D0, 15.1218));
    EXPECT_TRUE(SameTo6(*r.Embedment, 18.1461));
    EXPECT_TRUE(SameTo6(*r.D0_FS1, 13.0658));
    EXPECT_TRUE(SameTo6(*r.ZeroShearDepth, 6.66969));
    EXPECT_TRUE(SameTo6(*r.MaxMoment, 265.525));
    EXPECT_TRUE(SameTo6(*r.MaxShear, 93.7954));
    EXPECT_TRUE(SameTo6(*r.RequiredSx, 106.210));
    EXPECT_TRUE(SameTo6(*r.MaxMoment / -w.Wall.MaxMoment(), 1.46740));
    // The shape's stress ratio under that moment, at the wall's own allowable stress.
    ASSERT_GT(w.Wall.AISC_Fbx(), 0);
    EXPECT_DOUBLE_EQ(*r.StressRatio, *r.MaxMoment * 12 / 29.0 / w.Wall.AISC_Fbx());

    // Without a shape there is no stress ratio, and nothing else is missing.
    const tCrossCheck bare = CrossCheckOf(tKestrow(true));
    EXPECT_FALSE(bare.StressRatio);
    EXPECT_EQ(bare.Error, "");
    EXPECT_EQ(*bare.MaxMoment, *r.MaxMoment);

    // A seismic load leaves the method's numbers alone and is named as left out.
    w.Wall.SetSeismicLoad(2);
    const tCrossCheck seismic = CrossCheckOf(w.Wall);
    EXPECT_EQ(seismic.Note, "The cross-check covers earth pressure and surcharge only: the "
                            "seismic load is not part of the simplified method.");
    EXPECT_EQ(*seismic.MaxMoment, *r.MaxMoment);
}

// Designs where a root does not exist say so and give no number for it.
TEST(CrossCheck, MissingRootsAreNamedNotNumbered) {
    tKestrow steep(true); // Ka x cos(Beta) x B beats Kp x w at FS 2 but not at FS 1
    steep.SetPhi(10);
    steep.SetBeta(10);
    steep.SetFSp(2);
    tKestrow overSteep(true); // Beta above Phi: the wall model has no Ka
    overSteep.SetBeta(25);
    overSteep.SetPhi(20);
    tCrossCheckInput heavy = CrossCheckInputOf(steep); // not even at FS 1
    heavy.Ka = 1.5;
    tKestrow nan(true); // a factor of safety that is not a number is stored as it is
    nan.SetFSp(std::numeric_limits<double>::quiet_NaN());

    const struct {
        const char* Name;
        tCrossCheckInput In;
        bool HasD0, HasFS1;
        std::string Error;
    } cases[] = {
        {"FS 2", CrossCheckInputOf(steep), false, true,
         "No toe depth balances the moments at FS 2.00: below the excavation the passive "
         "pressure, Kp x w = 2.27 ft, does not exceed FS x Ka_h x B = 3.88 ft."},
        {"Beta over Phi", CrossCheckInputOf(overSteep), false, false,
         "The simplified method has no active earth pressure coefficient: the backfill slope "
         "exceeds the friction angle."},
        {"not even at FS 1", heavy, false, false,
         "No toe depth balances the moments at FS 2.00: below the excavation the passive "
         "pressure, Kp x w = 2.27 ft, does not exceed FS x Ka_h x B = 5.91 ft."},
        {"NaN", CrossCheckInputOf(nan), false, false,
         "The simplified method cannot use a design value that is not a number."},
    };
    for (const auto& c : cases) {
        const tCrossCheck r = CrossCheck(c.In);
        EXPECT_EQ(r.Error, c.Error) << c.Name;
        EXPECT_EQ(bool(r.D0), c.HasD0) << c.Name;
        EXPECT_EQ(bool(r.Embedment), c.HasD0) << c.Name;
        EXPECT_EQ(r.Forces.empty(), !c.HasD0) << c.Name;
        for (const auto& v : {r.D0_FS1, r.ZeroShearDepth, r.MaxMoment, r.MaxShear, r.RequiredSx})
            EXPECT_EQ(bool(v), c.HasFS1) << c.Name;
    }
    tCrossCheckInput oneOnly = heavy;
    oneOnly.FS = 1;
    EXPECT_EQ(CrossCheck(oneOnly).Error,
              "No toe depth balances the moments at FS 1.00: below the excavation the passive "
              "pressure, Kp x w = 2.27 ft, does not exceed FS x Ka_h x B = 2.95 ft.");
}
