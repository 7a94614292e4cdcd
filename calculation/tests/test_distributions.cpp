// Tests of Calculate: the load cases, the stored distribution, its maxima, the reported couple
// and the failures with the state each leaves.
#include "wall_fixture.h"

#include "misc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Count is the sample count of each distribution after a completed Calculate; every size check
// below compares against it.
constexpr std::size_t Count = tKestrow::PointCount;

// Takes the largest absolute value of one member over all samples, starting from 0 so an empty
// vector gives 0. The tests scale their near-zero tolerances by it, so a check at the foot is
// relative to the size of the whole curve; for example, a largest deflection of 2.33 allows
// 2.33e-9.
double LargestMagnitude(const std::vector<tBeamPoint>& points, double tBeamPoint::*field) {
    double largest = 0;
    for (const tBeamPoint& p : points)
        largest = std::max(largest, std::fabs(p.*field));
    return largest;
}

// Compares all eight members of one load-case sample with exact equality; it is used for samples
// that a failing run never wrote.
void ExpectAllZero(const tCasePoint& p) {
    EXPECT_EQ(p.FootShear, 0);
    EXPECT_EQ(p.FootMoment, 0);
    EXPECT_EQ(p.FootSlope, 0);
    EXPECT_EQ(p.FootDeflection, 0);
    EXPECT_EQ(p.Shear, 0);
    EXPECT_EQ(p.Moment, 0);
    EXPECT_EQ(p.Slope, 0);
    EXPECT_EQ(p.Deflection, 0);
}

} // namespace

// Calculate must clear the changed flag and fill all five distributions with Count samples. The
// reference couple must match the same constants for both values of Ix.
TEST(Distributions, DefaultsGiveTheReferenceCouple) {
    for (double ix : {1000.0, 199.0}) { // shear and moment do not depend on the shape
        tWallWithShape fixture(ix);
        tKestrow& wall = fixture.Wall;
        wall.Calculate();
        EXPECT_FALSE(wall.Changed());
        EXPECT_TRUE(SameTo6(wall.MaxMoment(), DefaultDesign::MaxMoment));
        EXPECT_TRUE(SameTo6(wall.MaxMomentLocation(), DefaultDesign::MaxMomentLocation));
        EXPECT_TRUE(SameTo6(wall.H3(), DefaultDesign::H3));
        EXPECT_TRUE(SameTo6(wall.EmbedmentDepth(), DefaultDesign::EmbedmentDepth));
        EXPECT_TRUE(SameTo6(wall.CoupleForce(), DefaultDesign::CoupleForce));
        // The largest deflection is reported at location 0, the free top.
        EXPECT_EQ(wall.MaxDeflectionLocation(), 0);
        // Load cases are numbered 1 and 2, and each one must be full-sized after the run.
        for (int k : {1, 2})
            EXPECT_EQ(wall.LoadCase(k).size(), Count);
        EXPECT_EQ(wall.PointLoads().size(), Count);
        EXPECT_EQ(wall.Totals().size(), Count);
        EXPECT_EQ(wall.Points().size(), Count);
    }
}

// The load-case geometry is read before Calculate, so it follows from the inputs alone. The stored
// distribution is checked only after Calculate fills it.
TEST(Distributions, StiffShapeGivesTheReferenceLoadsAndDeflections) {
    tWallWithShape fixture(1000.0);
    tKestrow& wall = fixture.Wall;
    // Each row pairs a value with its reference and a name, so a failing row reports which
    // accessor it came from.
    const struct {
        const char* Name;
        double Actual, Expected;
    } cases[] = {
        {"BeamLength", wall.BeamLength(), 27.7156},
        {"LoadAtStart(1)", wall.LoadAtStart(1), 0.192},
        {"LoadAtEnd(1)", wall.LoadAtEnd(1), 3.872},
        {"LoadEnd(1)", wall.LoadEnd(1), 12},
        {"LoadStart(2)", wall.LoadStart(2), 12},
        {"LoadEnd(2)", wall.LoadEnd(2), 17.9357},
        {"LoadAtEnd(2)", wall.LoadAtEnd(2), -12.3176},
        {"CoupleLoad(1)", wall.CoupleLoad(1), -4.67245},
        {"CoupleDepth(1)", wall.CoupleDepth(1), 20.3806},
        {"CoupleLoad(2)", wall.CoupleLoad(2), 4.67245},
        {"CoupleDepth(2)", wall.CoupleDepth(2), 25.2706},
        {"MaxDeflection", wall.MaxDeflection(), 0.201317},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameTo6(c.Actual, c.Expected)) << c.Name;
    // Case 1 starts at depth 0 with some intensity, and case 2 starts at depth 12, where case 1
    // ends, with zero intensity. LoadEnd(1) and LoadStart(2) are both 12 in the table above.
    EXPECT_EQ(wall.LoadStart(1), 0);
    EXPECT_EQ(wall.LoadAtStart(2), 0);
    // Case numbers other than 1 and 2 read 0 from every load accessor instead of failing.
    for (int k : {0, 3}) {
        EXPECT_EQ(wall.LoadStart(k), 0);
        EXPECT_EQ(wall.LoadEnd(k), 0);
        EXPECT_EQ(wall.LoadAtStart(k), 0);
        EXPECT_EQ(wall.LoadAtEnd(k), 0);
        EXPECT_EQ(wall.CoupleDepth(k), 0);
        EXPECT_EQ(wall.CoupleLoad(k), 0);
    }

    // Calculate is called here only after the load accessors were read, which shows that those
    // accessors need no distribution.
    wall.Calculate();
    const auto& points = wall.Points();
    EXPECT_TRUE(SameTo6(wall.MaxMoment(), DefaultDesign::MaxMoment));
    EXPECT_TRUE(SameTo6(wall.MaxMomentLocation(), DefaultDesign::MaxMomentLocation));
    EXPECT_TRUE(SameTo6(points[0].Slope, 0.643541));
    EXPECT_TRUE(SameTo6(points[0].Deflection, -2.32987));
    // Free top, fixed foot.
    EXPECT_EQ(points[0].Shear, 0);
    EXPECT_EQ(points[0].Moment, 0);
    // Zero slope and deflection at the fixed foot hold only up to rounding. The tolerance is
    // therefore 1e-9 of the curve's largest magnitude, not an absolute bound.
    EXPECT_NEAR(points[Count - 1].Slope, 0, 1e-9 * LargestMagnitude(points, &tBeamPoint::Slope));
    EXPECT_NEAR(points[Count - 1].Deflection, 0,
                1e-9 * LargestMagnitude(points, &tBeamPoint::Deflection));
    // C1 and C2 must come out exactly 0, and C3 exactly the negated FootSlope of the first total.
    EXPECT_EQ(wall.C1(), 0);
    EXPECT_EQ(wall.C2(), 0);
    EXPECT_EQ(wall.C3(), -wall.Totals()[0].FootSlope);
    // The foot values are the same in every element.
    for (const auto* cases : {&wall.LoadCase(1), &wall.LoadCase(2), &wall.PointLoads()})
        for (const tCasePoint& p : *cases) {
            EXPECT_EQ(p.FootSlope, (*cases)[0].FootSlope);
            EXPECT_EQ(p.FootDeflection, (*cases)[0].FootDeflection);
        }
}

// Slope and deflection scale with 1/Ix; shear and moment do not depend on it.
TEST(Distributions, SofterShapeScalesSlopeAndDeflectionOnly) {
    // Ix of 1000 against 100 is a factor of 10. The soft wall's slope and deflection must
    // therefore be ten times the stiff wall's.
    tWallWithShape stiff(1000.0), soft(100.0);
    stiff.Wall.Calculate();
    soft.Wall.Calculate();
    // Shear and moment are compared exactly, because Ix must take no part in them at all.
    EXPECT_EQ(soft.Wall.MaxMoment(), stiff.Wall.MaxMoment());
    // This is ten times the stiff maximum deflection of 0.201317 checked in the previous test.
    EXPECT_TRUE(SameTo6(soft.Wall.MaxDeflection(), 2.01317));
    const auto &a = stiff.Wall.Points(), &b = soft.Wall.Points();
    // The tolerances come from the stiff curve. Samples near zero are thus judged against 1e-9 of
    // that curve's peak, not against their own tiny size.
    const double slopeScale = LargestMagnitude(a, &tBeamPoint::Slope);
    const double deflectionScale = LargestMagnitude(a, &tBeamPoint::Deflection);
    for (std::size_t i = 0; i < Count; ++i) {
        EXPECT_EQ(b[i].Shear, a[i].Shear);
        EXPECT_EQ(b[i].Moment, a[i].Moment);
        EXPECT_NEAR(b[i].Slope, 10 * a[i].Slope, 1e-9 * slopeScale) << i;
        EXPECT_NEAR(b[i].Deflection, 10 * a[i].Deflection, 1e-9 * deflectionScale) << i;
    }
}

// There are three walls: no seismic load, 2 kips at depth 0, and 2 kips at depth 100, which lies
// past the beam's end.
TEST(Distributions, SeismicLoadActsStrictlyBelowItsDepth) {
    tWallWithShape plain, atTop, belowFoot;
    atTop.Wall.SetSeismicLoad(2);
    atTop.Wall.SetSeismicLocation(0);
    belowFoot.Wall.SetSeismicLoad(2);
    belowFoot.Wall.SetSeismicLocation(100);
    for (auto* f : {&plain, &atTop, &belowFoot})
        f->Wall.Calculate();

    const auto& top = atTop.Wall.Points();
    // A load at depth 0 leaves the top sample without shear, because a load reaches only samples
    // strictly below its depth.
    EXPECT_EQ(top[0].Shear, 0);
    // The second sample carries the 2 kip load plus a small earth-pressure shear, about -2.005 in
    // all. Subtracting the plain wall's shear leaves exactly the seismic -2.
    EXPECT_NEAR(top[1].Shear, -2.005, 0.0005);
    EXPECT_NEAR(top[1].Shear - plain.Wall.Points()[1].Shear, -2, 1e-12);

    // Below the foot: no sample changes, but it still enters the foot values.
    const auto &p = plain.Wall.Points(), &q = belowFoot.Wall.Points();
    // No sample lies below depth 100, so shear and moment equal the plain wall's bit for bit.
    for (std::size_t i = 0; i < Count; ++i) {
        EXPECT_EQ(q[i].Shear, p[i].Shear);
        EXPECT_EQ(q[i].Moment, p[i].Moment);
    }
    // The last sample is no longer held at zero slope and deflection. The 1e-3 margin is far above
    // the rounding tolerance used for the fixed foot.
    EXPECT_GT(std::fabs(q[Count - 1].Slope), 1e-3);
    EXPECT_GT(std::fabs(q[Count - 1].Deflection), 1e-3);

    // Between top and foot the beam stays free at the top and fixed at the foot.
    tWallWithShape between;
    // With the load at depth 5, inside the beam, the top and foot conditions must hold just as
    // they do without a seismic load.
    between.Wall.SetSeismicLoad(2);
    between.Wall.SetSeismicLocation(5);
    between.Wall.Calculate();
    const auto& r = between.Wall.Points();
    EXPECT_EQ(r[0].Shear, 0);
    EXPECT_EQ(r[0].Moment, 0);
    EXPECT_NEAR(r[Count - 1].Slope, 0, 1e-9 * LargestMagnitude(r, &tBeamPoint::Slope));
    EXPECT_NEAR(r[Count - 1].Deflection, 0, 1e-9 * LargestMagnitude(r, &tBeamPoint::Deflection));
}

// Before Calculate every index, valid or not, gives (0, 0). After it, index i gives X = i ×
// BeamLength / 1000 and Y the matching member of Points()[i].
TEST(Distributions, PointAccessors) {
    tWallWithShape fixture;
    tKestrow& wall = fixture.Wall;
    for (int i : {-1, 0, 500, 1001}) { // nothing before Calculate
        const tDiagramPoint point = wall.MomentPoint(i);
        EXPECT_EQ(point.X, 0);
        EXPECT_EQ(point.Y, 0);
    }
    wall.Calculate();
    // Indices 0 to 1000 are valid, so the step is BeamLength / 1000 and index 500 lands at
    // mid-length.
    const double step = wall.BeamLength() / 1000;
    for (int i : {0, 1, 500, 1000}) {
        const tBeamPoint& p = wall.Points()[i];
        const struct {
            tDiagramPoint Point;
            double Y;
        } cases[] = {{wall.ShearPoint(i), p.Shear},
                     {wall.MomentPoint(i), p.Moment},
                     {wall.SlopePoint(i), p.Slope},
                     {wall.DeflectionPoint(i), p.Deflection}};
        for (const auto& c : cases) {
            // X is compared exactly, so the accessor must produce the same product step × i.
            EXPECT_EQ(c.Point.X, step * i);
            EXPECT_EQ(c.Point.Y, c.Y);
        }
    }
    // Out-of-range indices still give (0, 0) after Calculate.
    for (int i : {-1, 1001}) {
        const tDiagramPoint point = wall.ShearPoint(i);
        EXPECT_EQ(point.X, 0);
        EXPECT_EQ(point.Y, 0);
    }
}

// With no distribution the maximum moment is 0. From that, H3 and the couple force are 0, and the
// embedment depth equals H2.
TEST(Distributions, BeforeCalculateTheReportedCoupleFollowsFromNoMoment) {
    tWallWithShape fixture;
    const tKestrow& wall = fixture.Wall;
    EXPECT_EQ(wall.MaxMoment(), 0);
    EXPECT_EQ(wall.MaxMomentLocation(), 0);
    EXPECT_EQ(wall.H3(), 0);
    EXPECT_FALSE(std::signbit(wall.H3())); // shown as 0, never as -0
    EXPECT_EQ(wall.EmbedmentDepth(), wall.H2());
    EXPECT_EQ(wall.CoupleForce(), 0);
}

// --- Stops and failures of Calculate, and the state each leaves.

TEST(CalculateFailures, BlankWallStopsWithNothingBuilt) {
    // A wall without defaults but with a valid shape returns from Calculate without throwing. It
    // builds nothing and stays changed.
    tBeamShapes shapes;
    shapes.AddShape(ShapeRow("A", 1000.0));
    tKestrow wall(false);
    wall.SetShapes(&shapes);
    EXPECT_NO_THROW(wall.Calculate());
    EXPECT_TRUE(wall.Changed());
    EXPECT_TRUE(wall.LoadCase(1).empty());
    EXPECT_TRUE(wall.Points().empty());
}

// Without a shape EI is 0: the first slope of load case 1 divides by zero.
TEST(CalculateFailures, NoShapeDividesByZeroInTheFirstLoadCase) {
    // There are four ways to have no usable shape: index 1 in a one-shape catalogue, no catalogue,
    // an empty catalogue, and a shape whose Ix is 0.
    tBeamShapes empty;
    tWallWithShape outside;
    outside.Wall.Calculate(); // an earlier distribution is emptied by the failing run
    outside.Wall.SetShapeIndex(1);
    tKestrow detached(true), emptyCatalogue(true);
    emptyCatalogue.SetShapes(&empty);
    tWallWithShape zeroIx(0.0);

    // The cause leads, in the designer's terms; the arithmetic text stays as the second line.
    const std::pair<tKestrow*, std::string> cases[] = {
        {&outside.Wall, "No steel shape is chosen: the shape index 1 lies outside the "
                        "catalogue's 1 shape. Choose a steel shape."},
        {&detached, "No steel shape is chosen: there is no steel shape catalogue."},
        {&emptyCatalogue, "No steel shape is chosen: the shape index 0 lies outside the "
                          "catalogue's 0 shapes. Choose a steel shape."},
        {&zeroIx.Wall, "The steel shape T1 has a moment of inertia Ix of 0 in^4: the beam has no "
                       "stiffness. Choose another shape."},
    };
    // Each wall is paired with the first line of its message; the catch appends the second line
    // before comparing.
    for (const auto& [wall, cause] : cases) {
        try {
            wall->Calculate();
            // This line is reached only if Calculate returns. An exception of another type escapes
            // the try and fails the test.
            ADD_FAILURE() << "Calculate did not fail";
        } catch (const EZeroDivide& e) {
            EXPECT_EQ(e.what(), cause + "\nFloating point division by zero");
        }
        // Every failing run here leaves the model changed.
        EXPECT_TRUE(wall->Changed());
        const auto& case1 = wall->LoadCase(1);
        // ASSERT ends this test if case 1 is not full-sized, before the loop below indexes it.
        ASSERT_EQ(case1.size(), Count);
        // Only the foot shear and moment of element 0 were set: the resultant of case 1.
        EXPECT_TRUE(SameTo6(case1[0].FootShear, -24.384));
        EXPECT_LT(case1[0].FootMoment, 0);
        // Slope and deflection of element 0 stay 0, because the division that would set them is
        // the one that fails.
        EXPECT_EQ(case1[0].FootSlope, 0);
        EXPECT_EQ(case1[0].FootDeflection, 0);
        for (std::size_t i = 1; i < Count; ++i)
            ExpectAllZero(case1[i]);
        // Nothing after load case 1 is built, and no maximum moment is reported.
        EXPECT_TRUE(wall->LoadCase(2).empty());
        EXPECT_TRUE(wall->PointLoads().empty());
        EXPECT_TRUE(wall->Totals().empty());
        EXPECT_TRUE(wall->Points().empty());
        EXPECT_EQ(wall->MaxMoment(), 0);
    }
}

// Beta above Phi: Ka is 0 and the active pressure has no solution. Whatever X is (0 used to
// stop on 0/0 in the passive case, X > 0 used to complete with every value 0), Calculate
// refuses the design with the numbers of the design, shows no results and stays changed.
TEST(CalculateFailures, SlopeSteeperThanFriction) {
    // Every row puts Beta above Phi with a different X, and all rows must end in the same refusal
    // naming both angles.
    const struct {
        double Beta, Phi, X;
        const char* Text;
    } cases[] = {
        {30, 20, 0,
         "The backfill slope, 30 deg, is steeper than the soil friction angle, 20 deg: the active "
         "earth pressure has no solution. Lower the slope or raise the friction angle."},
        {30, 20, 1,
         "The backfill slope, 30 deg, is steeper than the soil friction angle, 20 deg: the active "
         "earth pressure has no solution. Lower the slope or raise the friction angle."},
        {25.5, 12.25, 5,
         "The backfill slope, 25.5 deg, is steeper than the soil friction angle, 12.25 deg: the "
         "active earth pressure has no solution. Lower the slope or raise the friction angle."},
    };
    for (const auto& c : cases) {
        tWallWithShape fixture;
        tKestrow& wall = fixture.Wall;
        // Calculating first leaves a stored distribution, which the refusal below must empty.
        wall.Calculate(); // results of an earlier design are not left standing
        // Phi is raised to 37 before Beta is written, so Beta is bounded by 37 rather than by the
        // default Phi. Beta is not clamped again when Phi is then lowered.
        wall.SetPhi(37);
        wall.SetBeta(c.Beta);
        wall.SetPhi(c.Phi);
        wall.SetX(c.X);
        // This confirms the setup reached the state where Ka guards itself to 0.
        ASSERT_EQ(wall.Ka(), 0);
        try {
            wall.Calculate();
            ADD_FAILURE() << "Calculate did not fail";
        } catch (const EDesignError& e) {
            EXPECT_STREQ(e.what(), c.Text);
        }
        // After the refusal the wall shows nothing built and no maximum moment.
        EXPECT_TRUE(wall.Changed());
        EXPECT_TRUE(wall.LoadCase(1).empty());
        EXPECT_TRUE(wall.LoadCase(2).empty());
        EXPECT_TRUE(wall.PointLoads().empty());
        EXPECT_TRUE(wall.Points().empty());
        EXPECT_EQ(wall.MaxMoment(), 0);
    }
    // A slope equal to the friction angle still has its solution.
    tWallWithShape fixture;
    // Beta of 30 equals the default Phi of 30, and the run completes and clears the changed flag.
    fixture.Wall.SetBeta(30);
    EXPECT_NO_THROW(fixture.Wall.Calculate());
    EXPECT_FALSE(fixture.Wall.Changed());
}

TEST(CalculateFailures, BadShapeOrLoadEndsWithAClearError) {
    {
        // An Ix held as text that does not read as a number fails with EConvertError, before load
        // case 1 is built.
        tWallWithShape fixture(std::string("heavy"));
        EXPECT_THROW(fixture.Wall.Calculate(), EConvertError);
        EXPECT_TRUE(fixture.Wall.Changed());
        EXPECT_TRUE(fixture.Wall.LoadCase(1).empty());
    }
    {
        tWallWithShape fixture(1e305); // E x Ix overflows
        try {
            fixture.Wall.Calculate();
            ADD_FAILURE() << "Calculate did not fail";
        } catch (const EOverflow& e) {
            // The first line names the shape, the value and its unit; the second line is the
            // arithmetic failure.
            EXPECT_STREQ(e.what(), "The moment of inertia Ix of the steel shape T1, 1e+305 in^4, "
                                   "is too large to compute.\nFloating point overflow");
        }
        EXPECT_TRUE(fixture.Wall.Changed());
        // The maximum deflection reads 0 after the failed run.
        EXPECT_EQ(fixture.Wall.MaxDeflection(), 0);
    }
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        void (tKestrow::*Set)(double);
        const char* Text;
    } notNumbers[] = {
        {&tKestrow::SetSeismicLoad,
         "The seismic load, nan, is not a finite number.\nInvalid floating point operation"},
        {&tKestrow::SetSeismicLocation, "The seismic load location, nan, is not a finite "
                                        "number.\nInvalid floating point operation"},
    };
    for (const auto& c : notNumbers) {
        tWallWithShape fixture;
        // A load of 1 is set first, so in the location row a nonzero load sits at the NaN depth.
        fixture.Wall.SetSeismicLoad(1);
        (fixture.Wall.*c.Set)(NaN);
        try {
            fixture.Wall.Calculate();
            ADD_FAILURE() << "Calculate did not fail";
        } catch (const EInvalidOp& e) {
            // A NaN input fails with EInvalidOp, and the message names the input and shows nan.
            EXPECT_STREQ(e.what(), c.Text);
        }
        // The failing run leaves the model changed and no points built.
        EXPECT_TRUE(fixture.Wall.Changed());
        EXPECT_TRUE(fixture.Wall.Points().empty());
    }
}

// A finite input too large to compute is named; the diagnosis works on a copy, so the wall
// keeps what the failing run built (both load cases, then the point loads that overflowed).
TEST(CalculateFailures, InputTooLargeIsNamed) {
    // These are finite inputs whose arithmetic overflows; the message gives the value in the
    // input's unit.
    const struct {
        void (tKestrow::*Set)(double);
        double Value;
        const char* Text;
    } cases[] = {
        {&tKestrow::SetSeismicLoad, 1e308,
         "The seismic load, 1e+308 kips, is too large to compute.\nFloating point overflow"},
        {&tKestrow::SetSeismicLocation, -1e300,
         "The seismic load location, -1e+300 ft, is too large to compute.\nFloating point "
         "overflow"},
    };
    for (const auto& c : cases) {
        tWallWithShape fixture;
        tKestrow& wall = fixture.Wall;
        wall.SetSeismicLoad(1);
        (wall.*c.Set)(c.Value);
        try {
            wall.Calculate();
            ADD_FAILURE() << "Calculate did not fail";
        } catch (const EOverflow& e) {
            EXPECT_STREQ(e.what(), c.Text);
        }
        EXPECT_TRUE(wall.Changed());
        EXPECT_EQ(wall.LoadCase(1).size(), Count);
        EXPECT_EQ(wall.LoadCase(2).size(), Count);
        // Point loads are full-sized even though they are where the overflow happened. Totals and
        // points are never reached.
        EXPECT_EQ(wall.PointLoads().size(), Count);
        EXPECT_TRUE(wall.Totals().empty());
        EXPECT_TRUE(wall.Points().empty());
    }
}

// MaxDeflection returns 0 without Calculate when no shape is chosen or Ix is text, although Ix()
// itself throws for text, as the catalogue test shows.
TEST(CalculateFailures, MaxDeflectionIsZeroWithoutAUsableShape) {
    tWallWithShape noShape, textIx(std::string("x"));
    noShape.Wall.SetShapeIndex(-1);
    EXPECT_EQ(noShape.Wall.MaxDeflection(), 0);
    EXPECT_EQ(textIx.Wall.MaxDeflection(), 0);
}
