// The site's lagging sizes: the thinnest board or plate that carries the design pressure.
#include "lagging_check.h"

#include <gtest/gtest.h>

namespace {

tLaggingInput Input(double pressure, bool steel) {
    tLaggingInput in;
    in.Pressure = pressure;
    in.SteelPlate = steel;
    return in;
}

TEST(LaggingCheck, ThinnestSizeThatCarriesThePressure) {
    // The default design: 532 psf over 8 ft needs t >= 0.7525 in of plate.
    const tLaggingCheck plate = CheckLagging(Input(532, true));
    EXPECT_DOUBLE_EQ(plate.Moment, 0.6 * 532 * 64 / 8);
    EXPECT_DOUBLE_EQ(plate.Shear, 0.6 * 532 * 8 / 2);
    EXPECT_EQ(plate.Size, 0.875);
    EXPECT_TRUE(plate.Ok);
    EXPECT_EQ(plate.Text, "0.875 in steel plate");
    // 596.065 psf on timber: 12 M / 2437.5 psi = 14.09 in^3 needs 3.5 in dressed.
    const tLaggingCheck timber = CheckLagging(Input(596.065, false));
    EXPECT_DOUBLE_EQ(timber.AllowableBending, 1250 * 1.3 * 1.5);
    EXPECT_DOUBLE_EQ(timber.AllowableShear, 135 * 1.3);
    EXPECT_EQ(timber.Size, 4);
    EXPECT_DOUBLE_EQ(timber.Thickness, 3.5);
    EXPECT_EQ(timber.Text, "4 in nominal timber (3.5 in dressed)");
    // Exactly at the 2x capacity in bending: fb = Fb' passes.
    const double p2 = 2437.5 * (12 * 1.5 * 1.5 / 6) / 12 * 8 / (0.6 * 64);
    EXPECT_EQ(CheckLagging(Input(p2, false)).Size, 2);
    EXPECT_EQ(CheckLagging(Input(p2 * 1.000001, false)).Size, 3);
}

TEST(LaggingCheck, ShearCanGovernTimber) {
    // A short span: bending is small, 1.5 V / (12 t) decides.
    tLaggingInput in = Input(3000, false);
    in.Span = 2;
    // V = 0.6 x 3000 x 1 = 1800 lb: 1.5 in gives 150 psi, within 175.5; so 2 in nominal.
    EXPECT_EQ(CheckLagging(in).Size, 2);
    in.Pressure = 3600; // 180 psi on 1.5 in, 108 psi on 2.5 in
    EXPECT_EQ(CheckLagging(in).Size, 3);
}

TEST(LaggingCheck, NoneFitsSaysWhatTheCarries) {
    const tLaggingCheck timber = CheckLagging(Input(5000, false));
    EXPECT_FALSE(timber.Ok);
    EXPECT_FALSE(timber.Size);
    EXPECT_DOUBLE_EQ(timber.Thickness, 7.5);
    // Shear governs: 175.5 / 200 x 5000; bending would carry 4760.7.
    EXPECT_DOUBLE_EQ(timber.Carries, 4387.5);
    EXPECT_EQ(timber.Text, "no lagging size carries 5000 psf: the largest, 8 in nominal timber "
                           "(7.5 in dressed), carries 4388 psf");
    const tLaggingCheck plate = CheckLagging(Input(1000, true));
    // 1 in plate: 27000 psi x 2 in^3 / 12 = 4500 lb-ft = 0.6 p 64 / 8.
    EXPECT_FALSE(plate.Ok);
    EXPECT_NEAR(plate.Carries, 4500 / 4.8, 1e-9);
    EXPECT_EQ(plate.Text,
              "no lagging size carries 1000 psf: the largest, 1 in steel plate, carries 938 psf");
}

} // namespace
