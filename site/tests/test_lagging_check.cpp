// The site's lagging sizes: the thinnest board or plate that carries the design pressure, the
// arching reduction already in it; a plate's deflection beside its size.
#include "lagging_check.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

tLaggingInput Input(double pressure, bool steel, double span = 8) {
    tLaggingInput in;
    in.Pressure = pressure;
    in.SteelPlate = steel;
    in.Span = span;
    return in;
}

TEST(LaggingCheck, ThinnestSizeThatCarriesThePressure) {
    // The default design: 348 psf on the span 7.48208 ft of W12X72 needs t >= 0.7212 in.
    const double l = 8 - 12.0 / 12 + (12.0 - 0.43) / 2 / 12;
    const tLaggingCheck plate = CheckLagging(Input(348, true, l));
    EXPECT_DOUBLE_EQ(plate.Moment, 348 * l * l / 8);
    EXPECT_DOUBLE_EQ(plate.Shear, 348 * l / 2);
    EXPECT_EQ(plate.Size, 0.75);
    EXPECT_TRUE(plate.Ok);
    // 5 w l^4 / (384 E I): w = 29 lb/in, l = 89.785 in, I = 0.421875 in^4.
    ASSERT_TRUE(plate.Deflection);
    EXPECT_NEAR(*plate.Deflection, 2.00572, 5e-6);
    EXPECT_NEAR(*plate.Deflection,
                5 * (348 / 12.0) * std::pow(12 * l, 4) / (384 * 29e6 * 0.75 * 0.75 * 0.75), 1e-12);
    EXPECT_EQ(plate.Text, "0.75 in steel plate, deflection 2.006 in");
    // Timber: 357.639 psf (0.6 x 596.065) over 8 ft needs 3.5 in dressed; no deflection.
    const tLaggingCheck timber = CheckLagging(Input(0.6 * 596.065, false));
    EXPECT_DOUBLE_EQ(timber.AllowableBending, 1250 * 1.3 * 1.5);
    EXPECT_DOUBLE_EQ(timber.AllowableShear, 135 * 1.3);
    EXPECT_EQ(timber.Size, 4);
    EXPECT_DOUBLE_EQ(timber.Thickness, 3.5);
    EXPECT_FALSE(timber.Deflection);
    EXPECT_EQ(timber.Text, "4 in nominal timber (3.5 in dressed)");
    // Exactly at the 2x capacity in bending: fb = Fb' passes.
    const double p2 = 2437.5 * (12 * 1.5 * 1.5 / 6) / 12 * 8 / 64;
    EXPECT_EQ(CheckLagging(Input(p2, false)).Size, 2);
    EXPECT_EQ(CheckLagging(Input(p2 * 1.000001, false)).Size, 3);
    // Plates go on to 1-1/2 in by 1/8 in.
    EXPECT_EQ(CheckLagging(Input(1100, true)).Size, 1.5);
    EXPECT_EQ(CheckLagging(Input(1000, true)).Size, 1.375);
}

TEST(LaggingCheck, ShearCanGovernTimber) {
    // A short span: bending is small, 1.5 V / (12 t) decides.
    tLaggingInput in = Input(1800, false, 2);
    // V = 1800 lb: 1.5 in gives 150 psi, within 175.5; so 2 in nominal.
    EXPECT_EQ(CheckLagging(in).Size, 2);
    in.Pressure = 2160; // 180 psi on 1.5 in, 108 psi on 2.5 in
    EXPECT_EQ(CheckLagging(in).Size, 3);
}

TEST(LaggingCheck, NoneFitsSaysWhatTheCarries) {
    const tLaggingCheck timber = CheckLagging(Input(3000, false));
    EXPECT_FALSE(timber.Ok);
    EXPECT_FALSE(timber.Size);
    EXPECT_DOUBLE_EQ(timber.Thickness, 7.5);
    // Shear governs: 175.5 / 200 x 3000; bending would carry 2856.4.
    EXPECT_DOUBLE_EQ(timber.Carries, 2632.5);
    EXPECT_EQ(timber.Text, "no lagging size carries 3000 psf: the largest, 8 in nominal timber "
                           "(7.5 in dressed), carries 2633 psf");
    const tLaggingCheck plate = CheckLagging(Input(1500, true));
    // 1.5 in plate: 27000 psi x 4.5 in^3 / 12 = 10125 lb-ft = p 64 / 8.
    EXPECT_FALSE(plate.Ok);
    EXPECT_NEAR(plate.Carries, 10125 / 8.0, 1e-9);
    EXPECT_EQ(plate.Text,
              "no lagging size carries 1500 psf: the largest, 1.5 in steel plate, carries 1266 psf");
}

TEST(LaggingCheck, PlateDeflectionLimit) {
    tLaggingInput in = Input(348, true, 7.48208);
    in.DeflectionN = 300;
    const tLaggingCheck c = CheckLagging(in);
    // Limit 12 x 7.48208 / 300 = 0.2993 in: 1.375 in deflects 0.3255 in, 1.5 in 0.2507 in.
    ASSERT_TRUE(c.DeflectionLimit);
    EXPECT_DOUBLE_EQ(*c.DeflectionLimit, 12 * 7.48208 / 300);
    EXPECT_EQ(c.Size, 1.5);
    EXPECT_EQ(c.Text, "1.5 in steel plate, deflection 0.251 in <= l/300 = 0.299 in");
    // l/360 (0.2494 in): no plate passes; the largest carries what its deflection allows.
    in.DeflectionN = 360;
    const tLaggingCheck none = CheckLagging(in);
    EXPECT_FALSE(none.Ok);
    EXPECT_NEAR(none.Carries, 348 * 0.24940266666666666 / 0.25071445661004554, 1e-6);
}

} // namespace
