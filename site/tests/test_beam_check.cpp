// The beam check against hand calculations of each rule of Chapter F.
#include "beam_check.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Catalogue rows (d, tw, bf, tf, rT, d/Af, Sx).
const tBeamSection W12X72{12.3, 0.430, 12.0, 0.670, 3.306, 1.530, 97.4};
const tBeamSection W24X104{24.1, 0.500, 12.8, 0.750, 3.378, 2.510, 258};
// Made-up sections: a noncompact flange (bf/2tf = 11.11), a slender one (15), a very slender
// one (30) and a thin web (h/tw = 116).
const tBeamSection Noncompact{12, 0.4, 10, 0.45, 2.7, 2.5, 60};
const tBeamSection Slender{12, 0.4, 9, 0.3, 2.0, 5.0, 40};
const tBeamSection VerySlender{12, 0.4, 12, 0.2, 2.0, 5.0, 40};

struct tBendingCase {
    const char* Name;
    tBeamSection Section;
    double Fy, Lb;
    tBendingRule Rule;
    double Fb;
};

TEST(BeamCheck, AllowableBendingStressOfEachRule) {
    const tBendingCase cases[] = {
        // Compact and braced, at two yield stresses.
        {"compact braced", W12X72, 50, 0, tBendingRule::Compact, 33},
        {"compact braced Fy 36", W12X72, 36, 0, tBendingRule::Compact, 23.76},
        // Lb = 12 ft beyond Lc = 10.8 ft; l/rT = 43.6 below sqrt(102000/50): 0.60 Fy.
        {"compact beyond Lc", W12X72, 50, 12, tBendingRule::LateralTorsional, 30},
        // l/rT = 49.7: F1-6 = 29.2918 above F1-8 = 28.45.
        {"F1-6", W24X104, 50, 14, tBendingRule::LateralTorsional, 29.29178431234394},
        // l/rT = 108.9: F1-7 = 14.34 below F1-8 = 21.79, which governs.
        {"F1-8 over F1-7", W12X72, 50, 30, tBendingRule::LateralTorsional, 21.786492374727672},
        {"noncompact flange", Noncompact, 50, 0, tBendingRule::NoncompactFlange,
         31.643257986816142},
        // Slender flange, Qs = 1.415 - 0.00437 x 15 x sqrt(50) = 0.95149; B5 within Lc = 6.67 ft
        // (braced or not): 0.60 Fy Qs.
        {"slender braced", Slender, 50, 0, tBendingRule::SlenderFlange, 28.544745147966545},
        {"slender within Lc", Slender, 50, 5, tBendingRule::SlenderFlange, 28.544745147966545},
        // Beyond Lc: the lesser of 0.60 Fy Qs = 28.545 and Chapter F's F1-6 (l/rT = 60) =
        // (2/3 - 50 x 60^2 / 1530000) x 50 = 27.451, not their product (26.119).
        {"slender with F1-6", Slender, 50, 10, tBendingRule::LateralTorsional,
         27.450980392156865},
        // bf/2tf = 30 beyond 176/sqrt(50): Qs = 20000 / (50 x 900).
        {"very slender braced", VerySlender, 50, 0, tBendingRule::SlenderFlange,
         30 * 20000.0 / 45000},
        // Beyond Lc the cap 0.60 Fy Qs = 13.33 is below F1-6's 27.45 and governs.
        {"very slender beyond Lc", VerySlender, 50, 10, tBendingRule::LateralTorsional,
         30 * 20000.0 / 45000},
    };
    for (const tBendingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const tBeamCheck r = CheckBeam(c.Section, c.Fy, c.Lb, 100, 10);
        EXPECT_EQ(r.Rule, c.Rule);
        EXPECT_NEAR(r.Fb, c.Fb, 1e-12 * c.Fb);
        EXPECT_DOUBLE_EQ(r.fb, 100 * 12 / c.Section.Sx);
        EXPECT_DOUBLE_EQ(r.BendingSR, r.fb / r.Fb);
        EXPECT_DOUBLE_EQ(r.RequiredSx, 1200 / r.Fb);
    }
}

TEST(BeamCheck, FlangeClassesAndLcAtTheirLimits) {
    const tBeamCheck compact = CheckBeam(W12X72, 50, 12, 1, 1);
    EXPECT_EQ(compact.Flange, tFlangeClass::Compact);
    EXPECT_DOUBLE_EQ(compact.Qs, 1);
    // Lc = min(76 x 12.0 / sqrt(50), 20000 / (1.53 x 50)) in, = 10.748 ft.
    EXPECT_NEAR(compact.Lc, 76 * 12.0 / std::sqrt(50.0) / 12, 1e-12);
    // Lb just within Lc keeps 0.66 Fy.
    EXPECT_DOUBLE_EQ(CheckBeam(W12X72, 50, compact.Lc, 1, 1).Fb, 33);
    EXPECT_EQ(CheckBeam(Noncompact, 50, 0, 1, 1).Flange, tFlangeClass::Noncompact);
    EXPECT_NEAR(CheckBeam(VerySlender, 50, 0, 1, 1).Qs, 20000.0 / 45000, 1e-15);
}

TEST(BeamCheck, ShearWithAndWithoutWebBuckling) {
    // h/tw = 27 within 380 / sqrt(50) = 53.7: 0.40 Fy; Example 1's shear of 94.0307 kips.
    const tBeamCheck stocky = CheckBeam(W12X72, 50, 12, 1, 94.0307);
    EXPECT_DOUBLE_EQ(stocky.Fv, 20);
    EXPECT_DOUBLE_EQ(stocky.Cv, 1);
    EXPECT_NEAR(stocky.fv, 17.7785, 1e-4);
    EXPECT_NEAR(stocky.ShearSR, 0.888927, 1e-6);
    // h/tw = 116: Cv = 45000 x 5.34 / (50 x 116^2) = 0.35716 below 0.8.
    const tBeamCheck thin = CheckBeam({30, 0.25, 10, 0.5, 2.5, 3, 100}, 50, 0, 1, 30);
    EXPECT_NEAR(thin.Cv, 0.3571640903686088, 1e-15);
    EXPECT_NEAR(thin.Fv, 6.17930952194825, 1e-12);
    EXPECT_DOUBLE_EQ(thin.fv, 30 / (30 * 0.25));
    // h/tw = 60: the first form gives 1.335, so Cv = 190/60 x sqrt(5.34/50).
    const tBeamCheck middle = CheckBeam({16, 0.25, 10, 0.5, 2.5, 3, 100}, 50, 0, 1, 30);
    EXPECT_NEAR(middle.Cv, 1.0348751937633187, 1e-14);
    EXPECT_NEAR(middle.Fv, 17.904415117012434, 1e-12);
}

TEST(BeamCheck, AMissingSectionPassesNothing) {
    const tBeamCheck r = CheckBeam(tBeamSection{}, 50, 12, 100, 10);
    EXPECT_FALSE(r.BendingSR <= 1);
    EXPECT_FALSE(r.ShearSR <= 1);
}

} // namespace
