// Shear, moment, slope and deflection of the soldier beam: two distributed load cases and the
// point loads integrated in closed form at 1001 depths, summed, and fixed at the foot.
//
// Depths z run down from the top of the shoring (0) to the foot (L). Loads act towards the
// excavation when positive; shear is minus the load integral, moment the integral of shear.
#include "calculation.h"

#include "checked_real.h"
#include "misc.h"

#include <cmath>

namespace {

// 144 in^2/ft^2 times 57.2957795131 degrees per radian, and in^3 per ft^3.
constexpr double SlopeToDegrees = 8250.5922498864;
constexpr double DeflectionToInches = 1728;
constexpr int LastSample = tKestrow::PointCount - 1;

double SampleDepth(double length, int i) {
    return length / LastSample * i;
}

// The index of the most negative moment; the first one on ties.
int MostNegativeMoment(const std::vector<tBeamPoint>& points) {
    int found = 0;
    for (int i = 1; i < int(points.size()); ++i)
        if (points[i].Moment < points[found].Moment) found = i;
    return found;
}

} // namespace

// --- Load case geometry: case 1 the active pressure on the shored height, case 2 the passive
// resistance below the excavation (over the spacing S, acting against the soil).

double tKestrow::LoadStart(int k) const {
    if (k == 1) return 0;
    if (k == 2) return (tReal(FH) + FX).Value();
    return 0;
}

double tKestrow::LoadEnd(int k) const {
    if (k == 1) return FH;
    if (k == 2) return (tReal(H2()) + FH).Value();
    return 0;
}

// kips/ft
double tKestrow::LoadAtStart(int k) const {
    if (k == 1) return (tReal(SurchargePressure()) * FS * 0.001).Value();
    return 0;
}

// kips/ft
double tKestrow::LoadAtEnd(int k) const {
    if (k == 1) return (tReal(ActiveFluidPressure()) * FH * FS * 0.001 + LoadAtStart(1)).Value();
    if (k == 2)
        return ((tReal(LoadEnd(2)) - LoadStart(2)) * (-PassiveFluidPressure()) * FS * 0.001)
            .Value();
    return 0;
}

// ft: the two forces of the couple, DesignH3 apart
double tKestrow::CoupleDepth(int n) const {
    if (n == 1) return (tReal(H2()) + FH + 0.5 * tReal(DesignH3())).Value();
    if (n == 2) return (tReal(CoupleDepth(1)) + DesignH3()).Value();
    return 0;
}

// kips: the upper force resists (against the soil, like the passive wedge), the lower one
// pushes back towards the excavation
double tKestrow::CoupleLoad(int n) const {
    if (n == 1) return -DesignCoupleForce();
    if (n == 2) return DesignCoupleForce();
    return 0;
}

void tKestrow::Calculate() {
    for (auto& loadCase : LoadCases)
        loadCase.clear();
    FPointLoads.clear();
    FTotals.clear();
    FPoints.clear();

    const double length = BeamLength();
    if (length < 0 || std::isnan(length)) return;
    if (IsEqual(length, 0)) return;

    BuildLoadCase(1);
    BuildLoadCase(2);
    BuildPointLoads();
    SumCases();
    BuildPoints();
    FChanged = false;
}

// Each build step runs first on plain doubles. Should any stored value come out infinite or
// NaN, the step runs again from its start with every operation checked, which raises the
// failure at the operation that caused it and leaves what was stored before it.
namespace {

double Raw(double value) {
    return value;
}
double Raw(tReal value) {
    return value.Value();
}

// Stores a value and notes whether it is finite.
template <class R> void Store(double& field, R value, bool& finite) {
    field = Raw(value);
    finite &= std::isfinite(field);
}

// A divisor that the plain pass multiplies by its inverse, since divisions dominate the
// cost of the 1001 samples; the checked pass divides, as written.
template <class R> struct tDivisor {
    R Value;
    double Inverse;
};
template <class R> tDivisor<R> Divisor(R value) {
    return {value, 1 / Raw(value)};
}
double operator/(double x, const tDivisor<double>& d) {
    return x * d.Inverse;
}
tReal operator/(tReal x, const tDivisor<tReal>& d) {
    return x / d.Value;
}

template <class F> void FastThenChecked(F&& fill) {
    if (fill(double())) return;
    fill(tReal());
    throw EInvalidOp(); // a non-finite value that no checked operation caught
}

// One distributed load: intensity wa at depth a rising linearly to wb at depth b (kips/ft).
struct tLoadGeometry {
    double a, b, wa, wb;
};

template <class R>
bool FillLoadCase(std::vector<tCasePoint>& points, const tLoadGeometry& g, double length, R ei) {
    points.assign(tKestrow::PointCount, tCasePoint());
    bool finite = true;
    const R a = g.a, b = g.b, wa = g.wa, wb = g.wb;
    const R d = wb - wa;
    const R m = d / (b - a);

    // Below the load: the uniform part wa over u and the ramp m over u, less the ramp and the
    // step d that start at b (over v).
    tCasePoint& foot = points[0];
    const R u = R(length) - a, v = R(length) - b;
    const R u2 = u * u, v2 = v * v, u3 = u2 * u, v3 = v2 * v;
    const R u4 = u3 * u, v4 = v3 * v, u5 = u4 * u, v5 = v4 * v;
    Store(foot.FootShear, -wa * (u - v) - 0.5 * m * (u2 - v2) + d * v, finite);
    Store(foot.FootMoment, -0.5 * wa * (u2 - v2) - 1.0 / 6 * m * (u3 - v3) + 0.5 * d * v2, finite);
    // A stiffness too large to scale is left to the checked pass.
    const auto ei6 = Divisor(6 * ei), ei24 = Divisor(24 * ei), ei120 = Divisor(120 * ei);
    if (!std::isfinite(Raw(ei120.Value))) return false;
    Store(foot.FootSlope, -wa * (u3 - v3) / ei6 - m * (u4 - v4) / ei24 + d * v3 / ei6, finite);
    Store(foot.FootDeflection, wa * (u4 - v4) / ei24 + m * (u5 - v5) / ei120 - d * v4 / ei24,
          finite);
    for (std::size_t i = 1; i < points.size(); ++i) {
        points[i].FootShear = foot.FootShear;
        points[i].FootMoment = foot.FootMoment;
        points[i].FootSlope = foot.FootSlope;
        points[i].FootDeflection = foot.FootDeflection;
    }

    for (int i = 0; i < tKestrow::PointCount; ++i) {
        tCasePoint& p = points[i];
        const double z = SampleDepth(length, i);
        if (z < g.b && z < g.a) {
            p.Shear = p.Moment = p.Slope = p.Deflection = 0;
        } else if (z < g.b) {
            const R u = R(z) - a;
            const R u2 = u * u, u3 = u2 * u, u4 = u3 * u, u5 = u4 * u;
            Store(p.Shear, -wa * u - 0.5 * m * u2, finite);
            Store(p.Moment, -0.5 * wa * u2 - 1.0 / 6 * m * u3, finite);
            Store(p.Slope, -wa * u3 / ei6 - m * u4 / ei24, finite);
            Store(p.Deflection, wa * u4 / ei24 + m * u5 / ei120, finite);
        } else {
            const R u = R(z) - a, v = R(z) - b;
            const R u2 = u * u, v2 = v * v, u3 = u2 * u, v3 = v2 * v;
            const R u4 = u3 * u, v4 = v3 * v, u5 = u4 * u, v5 = v4 * v;
            Store(p.Shear, -wa * (u - v) - 0.5 * m * (u2 - v2) + d * v, finite);
            Store(p.Moment, -0.5 * wa * (u2 - v2) - 1.0 / 6 * m * (u3 - v3) + 0.5 * d * v2, finite);
            Store(p.Slope, -wa * (u3 - v3) / ei6 - m * (u4 - v4) / ei24 + d * v3 / ei6, finite);
            Store(p.Deflection, wa * (u4 - v4) / ei24 + m * (u5 - v5) / ei120 - d * v4 / ei24,
                  finite);
        }
    }
    return finite;
}

// A concentrated force (kips, positive towards the excavation) at a depth (ft).
struct tPointLoad {
    double Depth, Force;
};

template <class R>
bool FillPointLoads(std::vector<tCasePoint>& points, const tPointLoad (&loads)[3], double length,
                    R ei) {
    points.assign(tKestrow::PointCount, tCasePoint());
    bool finite = true;

    const auto ei2 = Divisor(2 * ei), ei6 = Divisor(6 * ei);

    // Every load enters the foot values, even one placed below the foot.
    tCasePoint& foot = points[0];
    {
        R shear = 0, moment = 0, slope = 0, deflection = 0;
        for (const tPointLoad& load : loads) {
            const R f = load.Force, w = R(length) - load.Depth;
            shear = shear + -f;
            moment = moment + -f * w;
            slope = slope + -f * (w * w) / ei2;
            deflection = deflection + f * (w * w * w) / ei6;
        }
        Store(foot.FootShear, shear, finite);
        Store(foot.FootMoment, moment, finite);
        Store(foot.FootSlope, slope, finite);
        Store(foot.FootDeflection, deflection, finite);
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        points[i].FootShear = foot.FootShear;
        points[i].FootMoment = foot.FootMoment;
        points[i].FootSlope = foot.FootSlope;
        points[i].FootDeflection = foot.FootDeflection;
    }

    // A load acts only strictly below its own depth.
    for (int i = 0; i < tKestrow::PointCount; ++i) {
        const double z = SampleDepth(length, i);
        R shear = 0, moment = 0, slope = 0, deflection = 0;
        for (const tPointLoad& load : loads) {
            if (!(load.Depth < z)) continue;
            const R f = load.Force, w = R(z) - load.Depth;
            shear = shear + -f;
            moment = moment + -f * w;
            slope = slope + -f * (w * w) / ei2;
            deflection = deflection + f * (w * w * w) / ei6;
        }
        tCasePoint& p = points[i];
        Store(p.Shear, shear, finite);
        Store(p.Moment, moment, finite);
        Store(p.Slope, slope, finite);
        Store(p.Deflection, deflection, finite);
    }
    return finite;
}

template <class R>
bool FillTotals(std::vector<tCasePoint>& totals, const std::vector<tCasePoint>& case1,
                const std::vector<tCasePoint>& case2, const std::vector<tCasePoint>& pointLoads) {
    totals.assign(tKestrow::PointCount, tCasePoint());
    bool finite = true;
    for (int i = 0; i < tKestrow::PointCount; ++i) {
        const tCasePoint &p = case1[i], &q = case2[i], &r = pointLoads[i];
        tCasePoint& t = totals[i];
        Store(t.FootShear, R(p.FootShear) + q.FootShear + r.FootShear, finite);
        Store(t.FootMoment, R(p.FootMoment) + q.FootMoment + r.FootMoment, finite);
        Store(t.FootSlope, R(p.FootSlope) + q.FootSlope + r.FootSlope, finite);
        Store(t.FootDeflection, R(p.FootDeflection) + q.FootDeflection + r.FootDeflection, finite);
        Store(t.Shear, R(p.Shear) + q.Shear + r.Shear, finite);
        Store(t.Moment, R(p.Moment) + q.Moment + r.Moment, finite);
        Store(t.Slope, R(p.Slope) + q.Slope + r.Slope, finite);
        Store(t.Deflection, R(p.Deflection) + q.Deflection + r.Deflection, finite);
    }
    return finite;
}

// The integration constants: C1 shear, C2 moment, C3 slope and C4 deflection.
template <class R>
bool FillPoints(std::vector<tBeamPoint>& points, const std::vector<tCasePoint>& totals,
                const double (&constants)[4], double length, R ei) {
    points.assign(tKestrow::PointCount, tBeamPoint());
    bool finite = true;
    const R c1 = constants[0], c2 = constants[1], c3 = constants[2], c4 = constants[3];
    const auto ei1 = Divisor(ei), ei2 = Divisor(2 * ei), ei6 = Divisor(6 * ei);
    for (int i = 0; i < tKestrow::PointCount; ++i) {
        const R z = SampleDepth(length, i);
        const tCasePoint& t = totals[i];
        tBeamPoint& p = points[i];
        Store(p.Shear, c1 + t.Shear, finite);
        Store(p.Moment, c1 * z + c2 + t.Moment, finite);
        Store(p.Slope, (z * z * c1 / ei2 + c2 * z / ei1 + c3 + t.Slope) * SlopeToDegrees, finite);
        Store(p.Deflection,
              -((c4 - c3 * z - z * z * c2 / ei2) - z * z * z * c1 / ei6 + t.Deflection) *
                  DeflectionToInches,
              finite);
    }
    return finite;
}

} // namespace

// Flexural stiffness E Ix in ksi x in^4, with Ix read from the chosen shape (0 without one).
static tReal Stiffness(const tKestrow& wall) {
    return tReal(wall.E()) * wall.Ix();
}

void tKestrow::BuildLoadCase(int k) {
    const tReal ei = Stiffness(*this);
    const double length = BeamLength();
    std::vector<tCasePoint>& points = LoadCases[k == 2 ? 1 : 0];
    const tLoadGeometry geometry{LoadStart(k), LoadEnd(k), LoadAtStart(k), LoadAtEnd(k)};
    FastThenChecked([&](auto number) {
        using R = decltype(number);
        return FillLoadCase<R>(points, geometry, length, R(Raw(ei)));
    });
}

void tKestrow::BuildPointLoads() {
    const tReal ei = Stiffness(*this);
    const double length = BeamLength();
    // The couple's two forces and the seismic force.
    const tPointLoad loads[3] = {{CoupleDepth(1), CoupleLoad(1)},
                                 {CoupleDepth(2), CoupleLoad(2)},
                                 {FSeismicLocation, FSeismicLoad}};
    FastThenChecked([&](auto number) {
        using R = decltype(number);
        return FillPointLoads<R>(FPointLoads, loads, length, R(Raw(ei)));
    });
}

void tKestrow::SumCases() {
    FastThenChecked([&](auto number) {
        using R = decltype(number);
        return FillTotals<R>(FTotals, LoadCases[0], LoadCases[1], FPointLoads);
    });
}

// The top is free (no shear, no moment: C1 = C2 = 0); the foot is fixed, so slope and
// deflection vanish there.
void tKestrow::SolveConstants() {
    const double length = BeamLength();
    const tCasePoint& t = FTotals[0];
    FC1 = 0;
    FC2 = 0;
    FC3 = -t.FootSlope;
    FC4 = (-tReal(t.FootDeflection) - tReal(length) * t.FootSlope).Value();
}

void tKestrow::BuildPoints() {
    SolveConstants();
    const tReal ei = Stiffness(*this);
    const double length = BeamLength();
    const double constants[4] = {FC1, FC2, FC3, FC4};
    FastThenChecked([&](auto number) {
        using R = decltype(number);
        return FillPoints<R>(FPoints, FTotals, constants, length, R(Raw(ei)));
    });
}

// --- Results of the stored distribution

// ft-kips: the most negative moment, 0 without a distribution
double tKestrow::MaxMoment() const {
    if (FPoints.empty()) return 0;
    return FPoints[MostNegativeMoment(FPoints)].Moment;
}

// ft below the top
double tKestrow::MaxMomentLocation() const {
    if (FPoints.empty()) return 0;
    return SampleDepth(BeamLength(), MostNegativeMoment(FPoints));
}

// in, at the top: the closed-form cantilever deflections of the triangular soil pressure and
// the uniform surcharge over the shored height (12 H in inches).
double tKestrow::MaxDeflection() const {
    try {
        return TopDeflection(Pa(), SurchargePressure(), FH, FE, Ix());
    } catch (const EConvertError&) {
        return 0;
    }
}

double TopDeflection(double pa, double surchargePressure, double height, double e, double ix) {
    return Guarded([&] {
        const tReal h = 12 * tReal(height), ei = tReal(e) * ix;
        return (tReal(pa) * (h * h * h) / (15 * ei) +
                tReal(surchargePressure) * 0.001 * (h * h * h * h) / (8 * ei))
            .Value();
    });
}

double tKestrow::MaxDeflectionLocation() const {
    return 0;
}

// ft: the couple height that balances the largest moment of the distribution
double tKestrow::H3() const {
    return Guarded([this] {
        const tReal moment = tReal(0) - MaxMoment(); // +0, not -0, before any distribution
        return Sqrt(moment / (tReal(H2()) * 0.001 * FPW_B * PassiveFluidPressure() * FB)).Value();
    });
}

// ft below the excavation
double tKestrow::EmbedmentDepth() const {
    return (2 * tReal(H3()) + H2()).Value();
}

// kips
double tKestrow::CoupleForce() const {
    return Guarded([this] { return (tReal(Pa()) / H3()).Value(); });
}

// --- Points for the diagrams

namespace {
template <double tBeamPoint::*Field>
tDiagramPoint DiagramPoint(const std::vector<tBeamPoint>& points, double length, int i) {
    tDiagramPoint result;
    if (!points.empty() && i >= 0 && i <= LastSample) {
        result.X = SampleDepth(length, i);
        result.Y = points[i].*Field;
    }
    return result;
}
} // namespace

tDiagramPoint tKestrow::ShearPoint(int i) const {
    return DiagramPoint<&tBeamPoint::Shear>(FPoints, FPoints.empty() ? 0 : BeamLength(), i);
}

tDiagramPoint tKestrow::MomentPoint(int i) const {
    return DiagramPoint<&tBeamPoint::Moment>(FPoints, FPoints.empty() ? 0 : BeamLength(), i);
}

tDiagramPoint tKestrow::SlopePoint(int i) const {
    return DiagramPoint<&tBeamPoint::Slope>(FPoints, FPoints.empty() ? 0 : BeamLength(), i);
}

tDiagramPoint tKestrow::DeflectionPoint(int i) const {
    return DiagramPoint<&tBeamPoint::Deflection>(FPoints, FPoints.empty() ? 0 : BeamLength(), i);
}
