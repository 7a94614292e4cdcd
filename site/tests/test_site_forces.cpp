// The integration of the site's loads: within 1e-10 for a surcharge's curve, the moment area
// against the cantilever formula, and a toe that does not exist.
#include "site_forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace {

// A line load of Q = 2 kips/ft at x from the wall, alone on a beam of unit width, with a
// linear passive resistance below 10 ft: its shear, moment and moment area in closed form.
struct tLineLoad {
    double Q, x;
    double c() const { return 4 * Q / std::numbers::pi * x * x; }
    double p(double z) const { return c() * z / std::pow(x * x + z * z, 2); }
    double V(double z) const { return c() * z * z / (2 * x * x * (x * x + z * z)); }
    double M(double z) const { return c() / (2 * x * x) * (z - x * std::atan(z / x)); }
    // The integral of M(s) s ds from 0 to z.
    double Area(double z) const {
        return c() / (2 * x * x) *
               (z * z * z / 3 - x * ((z * z + x * x) / 2 * std::atan(z / x) - x * z / 2));
    }
};

TEST(SiteForces, SurchargeCurvesAreIntegratedTo1e10) {
    for (double x : {0.25, 1.0, 6.0, 20.0}) {
        SCOPED_TRACE(x);
        const tLineLoad line{2, x};
        tSiteLoadModel m;
        m.H = 10;
        m.X = 0;
        m.Breakpoints = {10};
        m.SurchargeScale = x;
        m.Load = [&](double z) {
            return tNetLoad{line.p(z), z > 10 ? 5 * (z - 10) : 0};
        };
        const tSiteForces f = SiteForces(m, 1.5, 1.2);
        ASSERT_TRUE(f.D0);
        for (double z : {0.1, 0.7, 3.0, 9.99, 10.0, 14.5, 10 + *f.D0}) {
            const tShearMoment vm = ShearMomentAt(f, z, 1e300); // the driving load alone
            EXPECT_NEAR(vm.V, line.V(z), 1e-10 * line.V(z)) << z;
            EXPECT_NEAR(vm.M, line.M(z), 1e-10 * line.M(z)) << z;
        }
        // The toe at FS 1.5: the line load's moment about it equals the passive one / 1.5.
        const double toe = 10 + *f.D0, e = *f.D0;
        EXPECT_NEAR(line.M(toe), 5 * e * e * e / 6 / 1.5, 1e-10 * line.M(toe));
        // The moment area above the passive resistance is the line load's alone.
        const double area = DeflectionAreaAt(f, 0, 10);
        EXPECT_NEAR(area, line.Area(10), 1e-10 * line.Area(10));
    }
}

TEST(SiteForces, NoToeWithinTheLimitIsAnError) {
    tSiteLoadModel m;
    m.H = 10;
    m.Breakpoints = {10};
    // Passive growing more slowly than the driving load: the moments never balance.
    m.Load = [](double z) { return tNetLoad{1, z > 10 ? 1e-6 * (z - 10) : 0}; };
    const tSiteForces f = SiteForces(m, 1.33, 1.2);
    EXPECT_FALSE(f.D0);
    EXPECT_FALSE(f.D0_FS1);
    EXPECT_FALSE(f.MaxMoment);
    EXPECT_EQ(f.Error, "No toe depth within 200 ft below X balances the moments about the toe at "
                       "FS 1.33: the passive resistance never overcomes the loads.");
}

// Loads more concentrated than the site's bounds allow, or a load that is not a number, stop
// the analysis in words with nothing partial left: never a hang, never a NaN as a result.
TEST(SiteForces, ConcentratedOrNonFiniteLoadsStopInWords) {
    const auto model = [](double scale, std::function<double(double)> load) {
        tSiteLoadModel m;
        m.H = 10;
        m.Breakpoints = {10};
        m.SurchargeScale = scale;
        m.Load = [load](double z) { return tNetLoad{load(z), z > 10 ? 5 * (z - 10) : 0}; };
        return m;
    };
    // Cells for a curve shaped within 5e-324 ft of the wall would never reach a foot down.
    const tSiteForces tiny =
        SiteForces(model(5e-324, [](double z) { return 1 / (1 + z); }), 1.5, 1.2);
    EXPECT_FALSE(tiny.D0);
    EXPECT_TRUE(tiny.Cells.empty());
    EXPECT_EQ(tiny.Error.substr(0, 72),
              "The site's loads are too concentrated to integrate: more than 4096 cells");
    // A line load 1e-100 ft from the wall underflows to 0/0 near the top: named, not a result.
    for (double x : {5e-324, 1e-100}) {
        const tLineLoad line{2, x};
        const tSiteForces f =
            SiteForces(model(x, [line](double z) { return line.p(z); }), 1.5, 1.2);
        EXPECT_FALSE(f.D0);
        EXPECT_TRUE(f.Cells.empty());
        EXPECT_EQ(f.Error.find("The driving load on the beam at "), 0u) << f.Error;
        EXPECT_NE(f.Error.find(" is not a finite number."), std::string::npos) << f.Error;
    }
    // Closer than the site's bounds yet within the ceiling: a toe, every value finite.
    const tLineLoad near{2, 1e-9};
    const tSiteForces f = SiteForces(model(1e-9, [near](double z) { return near.p(z); }), 1.5, 1.2);
    ASSERT_TRUE(f.D0) << f.Error;
    EXPECT_LT(f.Cells.size(), std::size_t(MaxLoadCells));
    for (auto v : {f.D0, f.MaxMoment, f.MaxShear, f.TopDeflectionAreaToe})
        EXPECT_TRUE(v && std::isfinite(*v));
}

TEST(SiteForces, MomentAreaOfAUniformLoadMatchesTheCantileverFormula) {
    // A cantilever fixed at 10 ft under a uniform load w: top deflection w L^4 / (8 EI).
    tSiteLoadModel m;
    m.H = 10;
    m.Breakpoints = {10};
    m.Load = [](double z) { return tNetLoad{z < 10 ? 2.0 : 0.0, z > 10 ? 50 * (z - 10) : 0}; };
    const tSiteForces f = SiteForces(m, 1, 1.2);
    EXPECT_NEAR(DeflectionAreaAt(f, 0, 10), 2 * 1e4 / 8, 1e-9);
    // At 4 ft from the top: w/(24 EI) (a^4 - 4 L^3 a + 3 L^4) with a = 4, L = 10.
    EXPECT_NEAR(DeflectionAreaAt(f, 4, 10), 2.0 / 24 * (256 - 16000 + 30000), 1e-9);
    const std::vector<tBeamSample> s = SampleBeam(f, 29000 * 100, 11);
    ASSERT_EQ(s.size(), 11u);
    EXPECT_DOUBLE_EQ(s.front().Depth, 0);
    EXPECT_NEAR(s.back().Depth, 10 + *f.D0_FS1, 1e-12);
    EXPECT_NEAR(s.front().DeflectionToe, 1728 * *f.TopDeflectionAreaToe / (29000 * 100), 1e-12);
    EXPECT_NEAR(s.back().DeflectionToe, 0, 1e-12);
}

} // namespace
