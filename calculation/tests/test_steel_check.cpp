// Tests of the steel beam checks: the worked section, the boundaries of every rule, the
// failures that give 0, and the wall model's use of its chosen shape and distribution.
#include "wall_fixture.h"

#include "misc.h"
#include "steel_check.h"

#include <cmath>
#include <limits>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// A made-up light section on an 8 ft beam.
tSteelCheckInput Example() {
    tSteelCheckInput in;
    in.d = 14.0;
    in.tw = 0.23;
    in.bf = 5.0;
    in.tf = 0.335;
    in.rT = 1.25;
    in.dAf = 8.36;
    in.Sx = 29.0;
    in.L = 8.0;
    in.M = -40.0;
    in.Vfoot = 5.0;
    in.fy = 30;
    return in;
}

// A deep, wide section long enough for the compact rules (Lc = 50 ft, kc = 1).
tSteelCheckInput Compact() {
    tSteelCheckInput in = Example();
    in.d = 20.0;
    in.tw = 1.0;
    in.bf = 56.0;
    in.tf = 4.0;
    in.dAf = 2.0 / 3;
    return in;
}

// Sets L near `length` and rT so that 12 L / rT is exactly `target`.
void SetSlenderness(tSteelCheckInput& in, double length, double target) {
    for (int i = 0; i < 10000; ++i, length = std::nextafter(length, Inf)) {
        const double l = 12 * length, r = l / target;
        for (double candidate : {r, std::nextafter(r, 0.0), std::nextafter(r, Inf)})
            if (l / candidate == target) {
                in.L = length;
                in.rT = candidate;
                return;
            }
    }
    ADD_FAILURE() << "no length gives l/rT = " << target;
}

double Above(double x) {
    return std::nextafter(x, Inf);
}
double Below(double x) {
    return std::nextafter(x, 0);
}

} // namespace

TEST(SteelCheck, WorkedSection) {
    const tSteelCheck check(Example());
    const struct {
        const char* Name;
        double Actual, Expected;
        int Digits;
    } cases[] = {
        {"Lc", check.AISC_Lc(), 4, 6},
        {"Lu", check.AISC_Lu(), 5, 6},
        {"kc", check.AISC_kc(), 1.0, 6},
        {"Qs", check.AISC_Qs(), 1.0, 6},
        {"FbInelastic", check.AISC_FbInelastic(), 23.6957, 6},
        {"FbElastic", check.AISC_FbElastic(), 0, 6},
        {"FbFlangeArea", check.AISC_FbFlangeArea(), 14.9522, 6},
        {"FbNoncompact", check.AISC_FbNoncompact(), 23.6957, 6},
        {"Fbx", check.AISC_Fbx(), 23.6957, 6},
        {"fbx", check.AISC_fbx(), 16.5517, 6},
        {"BendingSR", check.AISC_BendingSR(), 0.69851, 5},
        {"fv", check.AISC_fv(), 1.5528, 5},
        {"Fv", check.AISC_Fv(), 20, 6},
        {"ShearSR", check.AISC_ShearSR(), 0.077640, 5},
        {"RequiredSx", check.RequiredSx(), 16.0, 6},
        {"ProvidedSx", check.ProvidedSx(), 29.0, 6},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameTo(c.Actual, c.Expected, c.Digits)) << c.Name;
    EXPECT_EQ(check.AISC_Lc(), 4);
    EXPECT_EQ(check.AISC_Lu(), 5);
}

TEST(SteelCheck, WholeFeetRoundHalfToEven) {
    const struct {
        double Value, Rounded;
    } cases[] = {{2.5, 2},    {3.5, 4},    {0.5, 0},   {-2.5, -2},
                 {2.4999, 2}, {2.5001, 3}, {49.5, 50}, {50.5, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.Value), c.Rounded) << c.Value;
    EXPECT_THROW(RoundHalfEven(Inf), EInvalidOp);
    EXPECT_THROW(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(RoundHalfEven(1e19), EInvalidOp);
}

// Each rule's boundary value belongs to the side the comparisons give it.
TEST(SteelCheck, AllowableBendingStressAtTheRuleBoundaries) {
    struct tCase {
        const char* Name;
        tSteelCheckInput In;
        double Fbx;
    };
    std::vector<tCase> cases;
    cases.push_back({"Lc = 50 passes the length test", Compact(), 33.0});
    {
        tSteelCheckInput in = Compact();
        in.bf = 55.0; // Lc = 49: noncompact, full 0.6 Fy within Lu
        cases.push_back({"Lc = 49", in, 30.0});
    }
    {
        tSteelCheckInput in = Compact();
        in.d = 90.50966799187808; // 640 / sqrt(50)
        cases.push_back({"d/tw at the web limit", in, 33.0});
        in.d = Above(*in.d);
        cases.push_back({"d/tw above the web limit", in, 30.0});
    }
    {
        // A web slender enough for kc < 1 makes the partially compact value differ from 33.
        tSteelCheckInput in = Compact();
        in.d = 90.0;
        in.bf = 9.192388155425117 * 8; // b = 65 / sqrt(50) exactly
        const double kc = 4.05 / std::pow(82.0, 0.46);
        cases.push_back({"b at the compact limit", in, 33.0});
        in.tf = Below(4.0);
        cases.push_back({"b above the compact limit", in,
                         50 * (0.79 - 0.002 * (*in.bf / 2 / *in.tf) * std::sqrt(50 / kc))});
    }
    {
        tSteelCheckInput in = Compact();
        in.bf = 13.435028842544403 * 8; // b = 95 / sqrt(50) exactly: not slender
        cases.push_back({"b at the slender limit", in, 30.0});
        in.tf = Below(4.0);
        cases.push_back({"b above the slender limit", in, 29.9835});
    }
    for (const tCase& c : cases)
        EXPECT_TRUE(SameTo6(tSteelCheck(c.In).AISC_Fbx(), c.Fbx)) << c.Name;
}

TEST(SteelCheck, FlangeFactorsAtTheirBoundaries) {
    tSteelCheckInput in = Compact();
    in.d = 78.0; // h/tw = 70
    EXPECT_EQ(tSteelCheck(in).AISC_kc(), 1.0);
    in.d = 78.5;
    EXPECT_TRUE(SameTo6(tSteelCheck(in).AISC_kc(), 0.571858));

    in = Compact();
    in.tf = 0.5;
    in.bf = 195 / std::sqrt(50.0); // b = 195 / r with kc = 1
    EXPECT_TRUE(SameTo6(tSteelCheck(in).AISC_Qs(), 0.690450));
    in.bf = Above(*in.bf);
    EXPECT_TRUE(SameTo6(tSteelCheck(in).AISC_Qs(), 0.689020));
}

TEST(SteelCheck, LateralTorsionalRangesAtTheirBoundaries) {
    // l/rT = sqrt(2040) is not yet inelastic; L = 8.25 keeps Lu (8) below L.
    tSteelCheckInput in = Example();
    SetSlenderness(in, 8.25, 45.16635916254486);
    ASSERT_LT(tSteelCheck(in).AISC_Lu(), in.L);
    EXPECT_EQ(tSteelCheck(in).AISC_FbInelastic(), 0);
    EXPECT_EQ(tSteelCheck(in).AISC_FbNoncompact(), 30.0);
    in.rT = Below(*in.rT);
    EXPECT_TRUE(SameTo6(tSteelCheck(in).AISC_FbInelastic(), 30.0));

    // l/rT = sqrt(10200) is still inelastic.
    in = Example();
    SetSlenderness(in, 8.0, 100.99504938362078);
    EXPECT_TRUE(SameTo6(tSteelCheck(in).AISC_FbInelastic(), 16.6667));
    EXPECT_EQ(tSteelCheck(in).AISC_FbElastic(), 0);
    in.rT = Below(*in.rT);
    EXPECT_EQ(tSteelCheck(in).AISC_FbInelastic(), 0);
    EXPECT_TRUE(SameTo6(tSteelCheck(in).AISC_FbElastic(), 16.6667));

    // Lu = L: the guards apply and the full 0.6 Fy Qs holds whatever l/rT is.
    in = Example();
    in.L = 5.0;
    const tSteelCheck guarded(in);
    EXPECT_EQ(guarded.AISC_FbInelastic(), 0);
    EXPECT_EQ(guarded.AISC_FbElastic(), 0);
    EXPECT_EQ(guarded.AISC_FbFlangeArea(), 30.0);
    EXPECT_EQ(guarded.AISC_FbNoncompact(), 30.0);
    in.L = 5.01;
    EXPECT_GT(tSteelCheck(in).AISC_FbInelastic(), 0);

    // A beam of a foot or less is taken as one foot long for l.
    in = Example();
    in.L = 0.5;
    in.rT = 12.0 / 120; // l/rT = 120: elastic
    in.dAf = 1e6;       // Lu = 0 < L
    EXPECT_TRUE(SameTo6(tSteelCheck(in).AISC_FbElastic(), 170000.0 / (120 * 120)));
}

TEST(SteelCheck, FailuresGiveZeroForThatOperationOnly) {
    tSteelCheckInput noShape;
    noShape.L = 8;
    noShape.M = -40;
    noShape.Vfoot = 5;
    const tSteelCheck none(noShape);
    for (double v : {none.ProvidedSx(), none.AISC_fbx(), none.AISC_Fbx(), none.AISC_BendingSR(),
                     none.AISC_fv(), none.AISC_ShearSR(), none.AISC_Lc(), none.AISC_Lu(),
                     none.AISC_kc(), none.AISC_Qs()})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(none.AISC_Fv(), 20);
    EXPECT_EQ(none.RequiredSx(), 16.0);

    tSteelCheckInput in = Example();
    in.tf = 0.0; // b divides by zero
    EXPECT_EQ(tSteelCheck(in).AISC_Fbx(), 0);
    EXPECT_EQ(tSteelCheck(in).AISC_BendingSR(), 0);
    EXPECT_GT(tSteelCheck(in).AISC_fbx(), 0);

    in = Example();
    in.tw = 0.0; // kc fails, so Qs divides by zero: the full stress is 0
    const tSteelCheck noWeb(in);
    EXPECT_EQ(noWeb.AISC_kc(), 0);
    EXPECT_EQ(noWeb.AISC_Qs(), 0);
    EXPECT_EQ(noWeb.AISC_Fbx(), 0);
    EXPECT_EQ(noWeb.AISC_fv(), 0);
    EXPECT_TRUE(SameTo6(noWeb.AISC_FbInelastic(), 23.6957));

    in = Example();
    in.M = 0;
    in.Vfoot.reset(); // no distribution yet
    const tSteelCheck before(in);
    EXPECT_EQ(before.RequiredSx(), 0);
    EXPECT_FALSE(std::signbit(before.RequiredSx()));
    EXPECT_EQ(before.AISC_fbx(), 0);
    EXPECT_EQ(before.AISC_fv(), 0);
    EXPECT_EQ(before.AISC_ShearSR(), 0);
    EXPECT_EQ(before.AISC_BendingSR(), 0);

    in = Example();
    in.M = 40; // all moments positive
    EXPECT_EQ(tSteelCheck(in).RequiredSx(), -16.0);
    EXPECT_TRUE(SameTo6(tSteelCheck(in).AISC_fbx(), 16.5517));

    in = Example();
    in.d = 1.0;
    in.tw = 1.0;
    in.Vfoot = -20.0; // fv exactly the allowable 20 ksi
    EXPECT_EQ(tSteelCheck(in).AISC_ShearSR(), 1.0);
}

TEST(SteelCheck, WallReadsItsShapeAndDistribution) {
    tWallWithShape fixture;
    tKestrow& wall = fixture.Wall;
    EXPECT_EQ(wall.RequiredSx(), 0);
    EXPECT_EQ(wall.AISC_fbx(), 0);
    EXPECT_EQ(wall.AISC_fv(), 0);
    EXPECT_EQ(wall.ProvidedSx(), 29.0);
    EXPECT_EQ(wall.AISC_Lc(), 4);
    EXPECT_GT(wall.AISC_Fbx(), 0);
    EXPECT_EQ(wall.AISC_Fbx(), wall.AISC_FbNoncompact());

    wall.Calculate();
    // Five digits of what the six-digit moment gives.
    EXPECT_TRUE(SameTo(wall.RequiredSx(), -DefaultDesign::MaxMoment * 12 / 30, 5));
    EXPECT_EQ(wall.RequiredSx(), -wall.MaxMoment() * 12 / 30);
    EXPECT_TRUE(SameTo(wall.AISC_fbx(), -DefaultDesign::MaxMoment * 12 / 29, 5));
    EXPECT_EQ(wall.AISC_fv(), std::fabs(wall.Points().back().Shear) / (14.0 * 0.23));
    EXPECT_GT(wall.AISC_BendingSR(), 1); // this light shape is overstressed
    EXPECT_EQ(wall.AISC_ShearSR(), wall.AISC_fv() / 20);

    // A text that is not a number fails only the operations that read that column.
    tBeamShapes shapes;
    shapes.AddShape(ShapeRow("BadSx", 1000.0, std::string("n/a")));
    wall.SetShapes(&shapes);
    EXPECT_EQ(wall.ProvidedSx(), 0);
    EXPECT_EQ(wall.AISC_fbx(), 0);
    EXPECT_EQ(wall.AISC_BendingSR(), 0);
    EXPECT_GT(wall.AISC_Fbx(), 0);
    EXPECT_GT(wall.AISC_fv(), 0);

    wall.SetShapeIndex(1);
    for (double v : {wall.ProvidedSx(), wall.AISC_fbx(), wall.AISC_Fbx(), wall.AISC_BendingSR(),
                     wall.AISC_fv(), wall.AISC_ShearSR()})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(wall.AISC_Fv(), 20);
    EXPECT_GT(wall.RequiredSx(), 72); // the stored distribution still counts
}
