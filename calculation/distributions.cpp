// Shear, moment, slope and deflection of the soldier beam: two distributed load cases and the
// point loads integrated in closed form at 1001 depths, summed, and fixed at the foot.
//
// Depths z run down from the top of the shoring (0) to the foot (L). Loads act towards the
// excavation when positive; shear is minus the load integral, moment the integral of shear.
#include "calculation.h"

#include "sheet_line.h"
#include "checked_real.h"
#include "misc.h"

#include <algorithm>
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
    // The diagnosis runs on a copy of the design, so this wall is left exactly
    // as the failing run left it.
    try {
        Solve();
    } catch (const EZeroDivide& e) {
        const std::string cause = FailureCause();
        if (cause.empty()) throw;
        throw EZeroDivide(cause + "\n" + e.what());
    } catch (const EInvalidOp& e) {
        const std::string cause = FailureCause();
        if (cause.empty()) throw;
        throw EInvalidOp(cause + "\n" + e.what());
    } catch (const EOverflow& e) {
        const std::string cause = FailureCause();
        if (cause.empty()) throw;
        throw EOverflow(cause + "\n" + e.what());
    }
}

void tKestrow::Solve() {
    FStaged.Pending = false;
    for (auto& loadCase : LoadCases)
        loadCase.clear();
    FPointLoads.clear();
    FTotals.clear();
    FPoints.clear();

    // A slope steeper than the friction angle leaves the Rankine active pressure without a
    // real solution, so Ka is guarded to 0 and every load would vanish: no design at all.
    if (Ka() == 0)
        throw EDesignError("The backfill slope, " + FormatShortest(FBeta) +
                           " deg, is steeper than the soil friction angle, " + FormatShortest(FPhi) +
                           " deg: the active earth pressure has no solution. Lower the slope or "
                           "raise the friction angle.");

    const double length = BeamLength();
    if (length < 0 || std::isnan(length)) return;
    if (IsEqual(length, 0)) return;

    if (CalculateDirect(length)) {
        FChanged = false;
        return;
    }
    FPoints.clear();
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

// The arithmetic of one distributed load case, shared by every sample.
template <class R> struct tLoadCaseTerms {
    R a, b, wa, wb, d, m;
    tDivisor<R> ei6, ei24, ei120;
};

// Below the load: the uniform part wa over u and the ramp m over u, less the ramp and the step d
// that start at b (over v). The foot values are these at the foot's depth.
template <class R>
inline void LoadCaseBelow(const tLoadCaseTerms<R>& t, double z, tCasePoint& p, bool& finite) {
    const R &a = t.a, &b = t.b, &wa = t.wa, &d = t.d, &m = t.m;
    const auto &ei6 = t.ei6, &ei24 = t.ei24, &ei120 = t.ei120;
    const R u = R(z) - a, v = R(z) - b;
    const R u2 = u * u, v2 = v * v, u3 = u2 * u, v3 = v2 * v;
    const R u4 = u3 * u, v4 = v3 * v, u5 = u4 * u, v5 = v4 * v;
    Store(p.Shear, -wa * (u - v) - 0.5 * m * (u2 - v2) + d * v, finite);
    Store(p.Moment, -0.5 * wa * (u2 - v2) - 1.0 / 6 * m * (u3 - v3) + 0.5 * d * v2, finite);
    Store(p.Slope, -wa * (u3 - v3) / ei6 - m * (u4 - v4) / ei24 + d * v3 / ei6, finite);
    Store(p.Deflection, wa * (u4 - v4) / ei24 + m * (u5 - v5) / ei120 - d * v4 / ei24, finite);
}

// Shear, moment, slope and deflection of one sample at depth z.
template <class R>
inline void LoadCaseSample(const tLoadCaseTerms<R>& t, const tLoadGeometry& g, double z,
                           tCasePoint& p, bool& finite) {
    if (z < g.b && z < g.a) {
        p.Shear = p.Moment = p.Slope = p.Deflection = 0;
    } else if (z < g.b) {
        const R &a = t.a, &wa = t.wa, &m = t.m;
        const R u = R(z) - a;
        const R u2 = u * u, u3 = u2 * u, u4 = u3 * u, u5 = u4 * u;
        Store(p.Shear, -wa * u - 0.5 * m * u2, finite);
        Store(p.Moment, -0.5 * wa * u2 - 1.0 / 6 * m * u3, finite);
        Store(p.Slope, -wa * u3 / t.ei6 - m * u4 / t.ei24, finite);
        Store(p.Deflection, wa * u4 / t.ei24 + m * u5 / t.ei120, finite);
    } else {
        LoadCaseBelow(t, z, p, finite);
    }
}

template <class R>
bool FillLoadCase(std::vector<tCasePoint>& points, const tLoadGeometry& g, double length, R ei) {
    points.assign(tKestrow::PointCount, tCasePoint());
    bool finite = true;
    const R a = g.a, b = g.b, wa = g.wa, wb = g.wb;
    const R d = wb - wa;
    const R m = d / (b - a);

    // The foot values, written out so that a failure leaves the foot shear and moment stored.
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

    const tLoadCaseTerms<R> terms{a, b, wa, wb, d, m, ei6, ei24, ei120};
    for (int i = 0; i < tKestrow::PointCount; ++i)
        LoadCaseSample(terms, g, SampleDepth(length, i), points[i], finite);
    return finite;
}

// A concentrated force (kips, positive towards the excavation) at a depth (ft).
struct tPointLoad {
    double Depth, Force;
};

// Every load enters the foot values, even one placed below the foot.
template <class R>
inline void PointLoadFoot(const tPointLoad (&loads)[3], double length, const tDivisor<R>& ei2,
                          const tDivisor<R>& ei6, tCasePoint& foot, bool& finite) {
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

// A load acts only strictly below its own depth.
template <class R>
inline void PointLoadSample(const tPointLoad (&loads)[3], double z, const tDivisor<R>& ei2,
                            const tDivisor<R>& ei6, tCasePoint& p, bool& finite) {
    R shear = 0, moment = 0, slope = 0, deflection = 0;
    for (const tPointLoad& load : loads) {
        if (!(load.Depth < z)) continue;
        const R f = load.Force, w = R(z) - load.Depth;
        shear = shear + -f;
        moment = moment + -f * w;
        slope = slope + -f * (w * w) / ei2;
        deflection = deflection + f * (w * w * w) / ei6;
    }
    Store(p.Shear, shear, finite);
    Store(p.Moment, moment, finite);
    Store(p.Slope, slope, finite);
    Store(p.Deflection, deflection, finite);
}

template <class R>
bool FillPointLoads(std::vector<tCasePoint>& points, const tPointLoad (&loads)[3], double length,
                    R ei) {
    points.assign(tKestrow::PointCount, tCasePoint());
    bool finite = true;

    const auto ei2 = Divisor(2 * ei), ei6 = Divisor(6 * ei);
    tCasePoint& foot = points[0];
    PointLoadFoot(loads, length, ei2, ei6, foot, finite);
    for (std::size_t i = 1; i < points.size(); ++i) {
        points[i].FootShear = foot.FootShear;
        points[i].FootMoment = foot.FootMoment;
        points[i].FootSlope = foot.FootSlope;
        points[i].FootDeflection = foot.FootDeflection;
    }
    for (int i = 0; i < tKestrow::PointCount; ++i)
        PointLoadSample(loads, SampleDepth(length, i), ei2, ei6, points[i], finite);
    return finite;
}

template <class R>
inline void TotalFoot(const tCasePoint& p, const tCasePoint& q, const tCasePoint& r, tCasePoint& t,
                      bool& finite) {
    Store(t.FootShear, R(p.FootShear) + q.FootShear + r.FootShear, finite);
    Store(t.FootMoment, R(p.FootMoment) + q.FootMoment + r.FootMoment, finite);
    Store(t.FootSlope, R(p.FootSlope) + q.FootSlope + r.FootSlope, finite);
    Store(t.FootDeflection, R(p.FootDeflection) + q.FootDeflection + r.FootDeflection, finite);
}

template <class R>
inline void TotalSample(const tCasePoint& p, const tCasePoint& q, const tCasePoint& r,
                        tCasePoint& t, bool& finite) {
    Store(t.Shear, R(p.Shear) + q.Shear + r.Shear, finite);
    Store(t.Moment, R(p.Moment) + q.Moment + r.Moment, finite);
    Store(t.Slope, R(p.Slope) + q.Slope + r.Slope, finite);
    Store(t.Deflection, R(p.Deflection) + q.Deflection + r.Deflection, finite);
}

template <class R>
bool FillTotals(std::vector<tCasePoint>& totals, const std::vector<tCasePoint>& case1,
                const std::vector<tCasePoint>& case2, const std::vector<tCasePoint>& pointLoads) {
    totals.assign(tKestrow::PointCount, tCasePoint());
    bool finite = true;
    for (int i = 0; i < tKestrow::PointCount; ++i) {
        TotalFoot<R>(case1[i], case2[i], pointLoads[i], totals[i], finite);
        TotalSample<R>(case1[i], case2[i], pointLoads[i], totals[i], finite);
    }
    return finite;
}

// The integration constants C1 to C4 (shear, moment, slope, deflection) and the stiffness
// divisors of the final distribution.
template <class R> struct tPointTerms {
    R c1, c2, c3, c4;
    tDivisor<R> ei1, ei2, ei6;
};

template <class R>
inline void BeamPointOf(const tPointTerms<R>& k, double depth, const tCasePoint& t, tBeamPoint& p,
                        bool& finite) {
    const R &c1 = k.c1, &c2 = k.c2, &c3 = k.c3, &c4 = k.c4;
    const R z = depth;
    Store(p.Shear, c1 + t.Shear, finite);
    Store(p.Moment, c1 * z + c2 + t.Moment, finite);
    Store(p.Slope, (z * z * c1 / k.ei2 + c2 * z / k.ei1 + c3 + t.Slope) * SlopeToDegrees, finite);
    Store(p.Deflection,
          -((c4 - c3 * z - z * z * c2 / k.ei2) - z * z * z * c1 / k.ei6 + t.Deflection) *
              DeflectionToInches,
          finite);
}

template <class R>
bool FillPoints(std::vector<tBeamPoint>& points, const std::vector<tCasePoint>& totals,
                const double (&constants)[4], double length, R ei) {
    points.assign(tKestrow::PointCount, tBeamPoint());
    bool finite = true;
    const tPointTerms<R> terms{constants[0], constants[1],    constants[2],   constants[3],
                               Divisor(ei),  Divisor(2 * ei), Divisor(6 * ei)};
    for (int i = 0; i < tKestrow::PointCount; ++i)
        BeamPointOf(terms, SampleDepth(length, i), totals[i], points[i], finite);
    return finite;
}

// C4 from the summed foot values: the deflection that vanishes at the foot. Checked: it raises
// an overflow as the staged build does.
double FootDeflectionConstant(const tCasePoint& totalFoot, double length) {
    return (-tReal(totalFoot.FootDeflection) - tReal(length) * totalFoot.FootSlope).Value();
}

// The final distribution straight from the loads, sample by sample, without storing the cases:
// the very arithmetic of the staged build in the same order, so the very same numbers, at a
// fraction of the memory traffic. False when a value that the staged build stores would not
// be finite; the staged build then runs and raises the failure where it arises.
bool FillPointsDirect(std::vector<tBeamPoint>& points, const tLoadGeometry (&cases)[2],
                      const tPointLoad (&loads)[3], double length, double ei,
                      double (&constants)[4]) {
    bool finite = true;
    tLoadCaseTerms<double> terms[2];
    tCasePoint feet[3];
    for (int k = 0; k < 2; ++k) {
        const tLoadGeometry& g = cases[k];
        const double d = g.wb - g.wa;
        terms[k] = {g.a,
                    g.b,
                    g.wa,
                    g.wb,
                    d,
                    d / (g.b - g.a),
                    Divisor(6 * ei),
                    Divisor(24 * ei),
                    Divisor(120 * ei)};
        if (!std::isfinite(terms[k].ei120.Value)) return false;
        tCasePoint below;
        LoadCaseBelow(terms[k], length, below, finite);
        feet[k].FootShear = below.Shear;
        feet[k].FootMoment = below.Moment;
        feet[k].FootSlope = below.Slope;
        feet[k].FootDeflection = below.Deflection;
    }
    const auto ei2 = Divisor(2 * ei), ei6 = Divisor(6 * ei);
    PointLoadFoot(loads, length, ei2, ei6, feet[2], finite);
    tCasePoint totalFoot;
    TotalFoot<double>(feet[0], feet[1], feet[2], totalFoot, finite);
    if (!finite) return false;
    constants[0] = 0;
    constants[1] = 0;
    constants[2] = -totalFoot.FootSlope;
    try {
        constants[3] = FootDeflectionConstant(totalFoot, length);
    } catch (const EMathError&) {
        return false;
    }

    const tPointTerms<double> pointTerms{constants[0], constants[1], constants[2], constants[3],
                                         Divisor(ei),  ei2,          ei6};
    points.resize(tKestrow::PointCount);
    // The finiteness of the cases and of their sum shows in the point built on them.
    bool unused = true;
    for (int i = 0; i < tKestrow::PointCount; ++i) {
        const double z = SampleDepth(length, i);
        tCasePoint p, q, r, t;
        LoadCaseSample(terms[0], cases[0], z, p, unused);
        LoadCaseSample(terms[1], cases[1], z, q, unused);
        PointLoadSample(loads, z, ei2, ei6, r, unused);
        TotalSample<double>(p, q, r, t, unused);
        BeamPointOf(pointTerms, z, t, points[i], finite);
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
    FC4 = FootDeflectionConstant(t, length);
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

// The distribution straight from the loads; the load cases and their sum are built from the
// same loads only when they are read. False when the staged build must run to report a failure.
bool tKestrow::CalculateDirect(double length) {
    tStagedLoads staged;
    try {
        staged.EI = Stiffness(*this).Value();
        for (int k = 1; k <= 2; ++k) {
            const double geometry[4] = {LoadStart(k), LoadEnd(k), LoadAtStart(k), LoadAtEnd(k)};
            std::copy(geometry, geometry + 4, staged.Cases[k - 1]);
        }
        const double loads[3][2] = {{CoupleDepth(1), CoupleLoad(1)},
                                    {CoupleDepth(2), CoupleLoad(2)},
                                    {FSeismicLocation, FSeismicLoad}};
        for (int n = 0; n < 3; ++n)
            std::copy(loads[n], loads[n] + 2, staged.Loads[n]);
    } catch (const std::exception&) {
        return false;
    }
    staged.Length = length;
    const tLoadGeometry cases[2] = {
        {staged.Cases[0][0], staged.Cases[0][1], staged.Cases[0][2], staged.Cases[0][3]},
        {staged.Cases[1][0], staged.Cases[1][1], staged.Cases[1][2], staged.Cases[1][3]}};
    const tPointLoad loads[3] = {{staged.Loads[0][0], staged.Loads[0][1]},
                                 {staged.Loads[1][0], staged.Loads[1][1]},
                                 {staged.Loads[2][0], staged.Loads[2][1]}};
    double constants[4];
    if (!FillPointsDirect(FPoints, cases, loads, length, staged.EI, constants)) return false;
    FC1 = constants[0];
    FC2 = constants[1];
    FC3 = constants[2];
    FC4 = constants[3];
    staged.Pending = true;
    FStaged = staged;
    return true;
}

// Builds the load cases and their sum from the loads of the last Calculate, which found them
// all finite; the inputs may have changed since.
void tKestrow::BuildStagesIfPending() const {
    if (!FStaged.Pending) return;
    FStaged.Pending = false;
    const tStagedLoads& s = FStaged;
    for (int k = 0; k < 2; ++k)
        FillLoadCase<double>(LoadCases[k],
                             {s.Cases[k][0], s.Cases[k][1], s.Cases[k][2], s.Cases[k][3]}, s.Length,
                             s.EI);
    const tPointLoad loads[3] = {{s.Loads[0][0], s.Loads[0][1]},
                                 {s.Loads[1][0], s.Loads[1][1]},
                                 {s.Loads[2][0], s.Loads[2][1]}};
    FillPointLoads<double>(FPointLoads, loads, s.Length, s.EI);
    FillTotals<double>(FTotals, LoadCases[0], LoadCases[1], FPointLoads);
}

const std::vector<tCasePoint>& tKestrow::LoadCase(int k) const {
    BuildStagesIfPending();
    return LoadCases[k == 2 ? 1 : 0];
}

const std::vector<tCasePoint>& tKestrow::PointLoads() const {
    BuildStagesIfPending();
    return FPointLoads;
}

const std::vector<tCasePoint>& tKestrow::Totals() const {
    BuildStagesIfPending();
    return FTotals;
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

// --- The calculation sheet's lines for the beam model and the results of its distribution.

std::vector<tSheetLine> ReportedEmbedmentSheetLines(const tKestrow& w) {
    std::vector<tSheetLine> lines;
    const double m = w.MaxMoment(), h2 = w.H2(), pwb = w.PW_B(), pp = w.PassiveFluidPressure();
    const double h3 = w.H3();
    lines.push_back(SheetLine(
        "Moment couple height (from the maximum moment)", "H3", "H3", h3, "ft",
        "√((0 − Mmax) / (H2 x 0.001 x PW_B x γp x B))",
        "√((0 − {0}) / ({1} x 0.001 x {2} x {3} x {4}))",
        {{"MaxMoment", m}, {"H2", h2}, {"PW_B", pwb}, {"PassiveFluidPressure", pp}, {"B", w.B()}},
        2));
    lines.push_back(SheetLine("Embedment depth", "e", "EmbedmentDepth", w.EmbedmentDepth(), "ft",
                              "2 H3 + H2", "2 x {0} + {1}", {{"H3", h3}, {"H2", h2}}, 1));
    lines.push_back(SheetLine("Balancing couple force", "F1, F2", "CoupleForce", w.CoupleForce(),
                              "kips", "Pa / H3", "{0} / {1}", {{"Pa", w.Pa()}, {"H3", h3}}, 2));
    return lines;
}

tSheetSection BeamModelSheetSection(const tKestrow& w) {
    tSheetSection s{"Beam model", {}, {}};
    const double h = w.H(), x = w.X(), h2 = w.H2(), sp = w.S();
    s.Lines.push_back(SheetLine("Flexural stiffness", "EI", "EI", (tReal(w.E()) * w.Ix()).Value(),
                                "ksi x in^4", "E x Ix", "{0} x {1}",
                                {{"E", w.E()}, {"Ix", w.Shape() ? w.Ix() : 0}}));
    // Case 1: the active pressure over the shored height.
    s.Lines.push_back(SheetLine("Active load: start depth", "a1", "LoadStart(1)", w.LoadStart(1),
                                "ft", "0 (top of the shoring)"));
    s.Lines.push_back(SheetLine("Active load: end depth", "b1", "LoadEnd(1)", w.LoadEnd(1), "ft",
                                "H", "{0}", {{"H", h}}));
    s.Lines.push_back(SheetLine("Active load: intensity at the start", "w1a", "LoadAtStart(1)",
                                w.LoadAtStart(1), "kips/ft", "Ps x S x 0.001", "{0} x {1} x 0.001",
                                {{"SurchargePressure", w.SurchargePressure()}, {"S", sp}}));
    s.Lines.push_back(SheetLine("Active load: intensity at the end", "w1b", "LoadAtEnd(1)",
                                w.LoadAtEnd(1), "kips/ft", "γa x H x S x 0.001 + w1a",
                                "{0} x {1} x {2} x 0.001 + {3}",
                                {{"ActiveFluidPressure", w.ActiveFluidPressure()},
                                 {"H", h},
                                 {"S", sp},
                                 {"LoadAtStart(1)", w.LoadAtStart(1)}}));
    // Case 2: the passive resistance below the excavation, against the soil.
    s.Lines.push_back(SheetLine("Passive load: start depth", "a2", "LoadStart(2)", w.LoadStart(2),
                                "ft", "H + X", "{0} + {1}", {{"H", h}, {"X", x}}));
    s.Lines.push_back(SheetLine("Passive load: end depth", "b2", "LoadEnd(2)", w.LoadEnd(2), "ft",
                                "H2 + H", "{0} + {1}", {{"H2", h2}, {"H", h}}));
    s.Lines.push_back(SheetLine("Passive load: intensity at the start", "w2a", "LoadAtStart(2)",
                                w.LoadAtStart(2), "kips/ft", "0"));
    s.Lines.push_back(SheetLine("Passive load: intensity at the end", "w2b", "LoadAtEnd(2)",
                                w.LoadAtEnd(2), "kips/ft", "(b2 − a2) x (−γp) x S x 0.001",
                                "({0} − {1}) x (−{2}) x {3} x 0.001",
                                {{"LoadEnd(2)", w.LoadEnd(2)},
                                 {"LoadStart(2)", w.LoadStart(2)},
                                 {"PassiveFluidPressure", w.PassiveFluidPressure()},
                                 {"S", sp}}));
    const double h3d = w.DesignH3();
    s.Lines.push_back(SheetLine("Upper couple force: depth", "z1", "CoupleDepth(1)",
                                w.CoupleDepth(1), "ft", "H2 + H + 0.5 H3d", "{0} + {1} + 0.5 x {2}",
                                {{"H2", h2}, {"H", h}, {"DesignH3", h3d}}));
    s.Lines.push_back(SheetLine("Upper couple force (against the soil)", "F1", "CoupleLoad(1)",
                                w.CoupleLoad(1), "kips", "−Fd", "−{0}",
                                {{"DesignCoupleForce", w.DesignCoupleForce()}}));
    s.Lines.push_back(SheetLine("Lower couple force: depth", "z2", "CoupleDepth(2)",
                                w.CoupleDepth(2), "ft", "z1 + H3d", "{0} + {1}",
                                {{"CoupleDepth(1)", w.CoupleDepth(1)}, {"DesignH3", h3d}}));
    s.Lines.push_back(SheetLine("Lower couple force (towards the excavation)", "F2",
                                "CoupleLoad(2)", w.CoupleLoad(2), "kips", "Fd", "{0}",
                                {{"DesignCoupleForce", w.DesignCoupleForce()}}));
    s.Lines.push_back(SheetLine("Seismic load", "Pe", "SeismicLoad", w.SeismicLoad(), "kips",
                                "input, one point load", "{0}",
                                {{"SeismicLoad", w.SeismicLoad()}}));
    s.Lines.push_back(SheetLine("Seismic load: depth", "ze", "SeismicLocation", w.SeismicLocation(),
                                "ft", "input", "{0}", {{"SeismicLocation", w.SeismicLocation()}}));
    // Free top, fixed foot. The constants come from the loads alone at the top and at the foot,
    // each the sum of the two load cases and the point loads, written out term by term.
    const bool calculated = !w.Totals().empty();
    const double length = w.BeamLength();
    const tSheetValue ei{"EI", w.Shape() ? (tReal(w.E()) * w.Ix()).Value() : 0};
    const tSheetValue l{"BeamLength", length};
    const auto top = [&](int k) { // sample 0 of load case 1, 2, or of the point loads (3)
        if (!calculated) return tCasePoint();
        return k == 3 ? w.PointLoads()[0] : w.LoadCase(k)[0];
    };
    const char* const caseNames[] = {"", "Active load", "Passive load", "Point loads"};
    const auto keyOf = [](int k, const char* field) {
        return (k == 3 ? std::string("PointLoads") : "LoadCase(" + std::to_string(k) + ")") +
               "." + field;
    };
    s.Lines.push_back(SheetLine(
        "Free top: no shear", "C1", "C1", w.C1(), "kips", "−VΣ(0) = −(V1(0) + V2(0) + VP(0))",
        "−({0} + {1} + {2})",
        {{keyOf(1, "Shear(0)"), top(1).Shear}, {keyOf(2, "Shear(0)"), top(2).Shear},
         {keyOf(3, "Shear(0)"), top(3).Shear}}));
    s.Lines.push_back(SheetLine(
        "Free top: no moment", "C2", "C2", w.C2(), "ft-kips", "−MΣ(0) = −(M1(0) + M2(0) + MP(0))",
        "−({0} + {1} + {2})",
        {{keyOf(1, "Moment(0)"), top(1).Moment}, {keyOf(2, "Moment(0)"), top(2).Moment},
         {keyOf(3, "Moment(0)"), top(3).Moment}}));
    // Each load case at the foot, below its end b: the uniform part wa over u = L − a and the
    // ramp m over u, less the ramp and the step d that start at b (over v = L − b).
    double footSlopes[4] = {}, footDeflections[4] = {};
    for (int k = 1; k <= 2; ++k) {
        const std::string n = std::to_string(k), at = "(" + n + ")";
        const double a = w.LoadStart(k), b = w.LoadEnd(k), wa = w.LoadAtStart(k);
        const double u = length - a, v = length - b, d = w.LoadAtEnd(k) - wa, m = d / (b - a);
        const std::string name = caseNames[k];
        s.Lines.push_back(SheetLine(name + ": foot below its start", "u" + n, "FootU" + at, u,
                                    "ft", "L − a" + n, "{0} − {1}",
                                    {l, {"LoadStart" + at, a}}));
        s.Lines.push_back(SheetLine(name + ": foot below its end", "v" + n, "FootV" + at, v, "ft",
                                    "L − b" + n, "{0} − {1}", {l, {"LoadEnd" + at, b}}));
        s.Lines.push_back(SheetLine(name + ": step of intensity", "d" + n, "LoadStep" + at, d,
                                    "kips/ft", "w" + n + "b − w" + n + "a", "{0} − {1}",
                                    {{"LoadAtEnd" + at, w.LoadAtEnd(k)}, {"LoadAtStart" + at, wa}}));
        s.Lines.push_back(SheetLine(name + ": ramp of intensity", "m" + n, "LoadRamp" + at, m,
                                    "kips/ft²", "d" + n + " / (b" + n + " − a" + n + ")",
                                    "{0} / ({1} − {2})",
                                    {{"LoadStep" + at, d}, {"LoadEnd" + at, b},
                                     {"LoadStart" + at, a}}));
        const std::vector<tSheetValue> values = {{"LoadAtStart" + at, wa},
                                                 {"FootU" + at, u},
                                                 {"FootV" + at, v},
                                                 ei,
                                                 {"LoadRamp" + at, m},
                                                 {"LoadStep" + at, d}};
        footSlopes[k] = calculated ? w.LoadCase(k)[0].FootSlope : 0;
        footDeflections[k] = calculated ? w.LoadCase(k)[0].FootDeflection : 0;
        const std::string wan = "w" + n + "a", un = "u" + n, vn = "v" + n, mn = "m" + n,
                          dn = "d" + n;
        s.Lines.push_back(SheetLine(
            name + ": slope at the foot", "θ" + n + "(L)", keyOf(k, "FootSlope"), footSlopes[k],
            "",
            "−" + wan + " (" + un + "³ − " + vn + "³) / (6 EI) − " + mn + " (" + un + "⁴ − " + vn +
                "⁴) / (24 EI) + " + dn + " " + vn + "³ / (6 EI)",
            "−{0} x ({1}³ − {2}³) / (6 x {3}) − {4} x ({1}⁴ − {2}⁴) / (24 x {3}) + {5} x {2}³ / "
            "(6 x {3})",
            values));
        s.Lines.push_back(SheetLine(
            name + ": deflection at the foot", "Δ" + n + "(L)", keyOf(k, "FootDeflection"),
            footDeflections[k], "",
            wan + " (" + un + "⁴ − " + vn + "⁴) / (24 EI) + " + mn + " (" + un + "⁵ − " + vn +
                "⁵) / (120 EI) − " + dn + " " + vn + "⁴ / (24 EI)",
            "{0} x ({1}⁴ − {2}⁴) / (24 x {3}) + {4} x ({1}⁵ − {2}⁵) / (120 x {3}) − {5} x {2}⁴ "
            "/ (24 x {3})",
            values));
    }
    // The point loads at the foot: each force F at depth z bends the beam below it.
    footSlopes[3] = calculated ? w.PointLoads()[0].FootSlope : 0;
    footDeflections[3] = calculated ? w.PointLoads()[0].FootDeflection : 0;
    const std::vector<tSheetValue> loads = {{"CoupleLoad(1)", w.CoupleLoad(1)},
                                            l,
                                            {"CoupleDepth(1)", w.CoupleDepth(1)},
                                            ei,
                                            {"CoupleLoad(2)", w.CoupleLoad(2)},
                                            {"CoupleDepth(2)", w.CoupleDepth(2)},
                                            {"SeismicLoad", w.SeismicLoad()},
                                            {"SeismicLocation", w.SeismicLocation()}};
    s.Lines.push_back(SheetLine(
        "Point loads: slope at the foot", "θP(L)", keyOf(3, "FootSlope"), footSlopes[3], "",
        "−F1 (L − z1)² / (2 EI) − F2 (L − z2)² / (2 EI) − Pe (L − ze)² / (2 EI)",
        "−{0} x ({1} − {2})² / (2 x {3}) − {4} x ({1} − {5})² / (2 x {3}) − {6} x ({1} − {7})² "
        "/ (2 x {3})",
        loads));
    s.Lines.push_back(SheetLine(
        "Point loads: deflection at the foot", "ΔP(L)", keyOf(3, "FootDeflection"),
        footDeflections[3], "",
        "F1 (L − z1)³ / (6 EI) + F2 (L − z2)³ / (6 EI) + Pe (L − ze)³ / (6 EI)",
        "{0} x ({1} − {2})³ / (6 x {3}) + {4} x ({1} − {5})³ / (6 x {3}) + {6} x ({1} − {7})³ "
        "/ (6 x {3})",
        loads));
    const double footSlope = calculated ? w.Totals()[0].FootSlope : 0;
    const double footDeflection = calculated ? w.Totals()[0].FootDeflection : 0;
    s.Lines.push_back(SheetLine("Slope of the loads alone at the foot", "θΣ(L)", "TotalsFootSlope",
                                footSlope, "", "θ1(L) + θ2(L) + θP(L)", "{0} + {1} + {2}",
                                {{keyOf(1, "FootSlope"), footSlopes[1]},
                                 {keyOf(2, "FootSlope"), footSlopes[2]},
                                 {keyOf(3, "FootSlope"), footSlopes[3]}}));
    s.Lines.push_back(SheetLine("Deflection of the loads alone at the foot", "ΔΣ(L)",
                                "TotalsFootDeflection", footDeflection, "",
                                "Δ1(L) + Δ2(L) + ΔP(L)", "{0} + {1} + {2}",
                                {{keyOf(1, "FootDeflection"), footDeflections[1]},
                                 {keyOf(2, "FootDeflection"), footDeflections[2]},
                                 {keyOf(3, "FootDeflection"), footDeflections[3]}}));
    s.Lines.push_back(SheetLine("Fixed foot: no slope", "C3", "C3", w.C3(), "", "−θΣ(L)", "−{0}",
                                {{"TotalsFootSlope", footSlope}}));
    s.Lines.push_back(SheetLine("Fixed foot: no deflection", "C4", "C4", w.C4(), "",
                                "−ΔΣ(L) − L x θΣ(L)", "−{0} − {1} x {2}",
                                {{"TotalsFootDeflection", footDeflection},
                                 l,
                                 {"TotalsFootSlope", footSlope}}));
    s.Notes.push_back("The slopes θ and deflections Δ of the loads, C3 and C4 are in the units "
                      "the beam model integrates in: feet "
                      "and kips over EI in ksi x in^4; slopes become degrees by x 8250.5922498864, "
                      "deflections inches by x 1728.");
    s.Notes.push_back("Depths z run down from the top of the shoring; a positive load acts "
                      "towards the excavation. V(z) = C1 + VΣ(z), M(z) = C1 z + C2 + MΣ(z), "
                      "sampled at 1001 depths z = L / 1000 x i.");
    return s;
}

tSheetSection MaximaSheetSection(const tKestrow& w) {
    tSheetSection s{"Maxima", {}, {}};
    const auto& points = w.Points();
    const double length = w.BeamLength();
    const int most = points.empty() ? 0 : MostNegativeMoment(points);
    s.Lines.push_back(SheetLine("Maximum moment", "Mmax", "MaxMoment", w.MaxMoment(), "ft-kips",
                                "the most negative of the 1001 samples of M(z)", "", {}, 2));
    s.Lines.push_back(SheetLine("Sample of the maximum moment", "i", "MaxMomentSample", most, "",
                                "its index, 0 at the top, 1000 at the foot", "", {}, 0));
    s.Lines.push_back(SheetLine(
        "Depth of the maximum moment", "zM", "MaxMomentLocation", w.MaxMomentLocation(), "ft",
        "L / 1000 x i", "{0} / 1000 x {1}",
        {{"BeamLength", points.empty() ? 0 : length}, {"MaxMomentSample", double(most)}}, 2));
    // The largest positive moment: the first sample of the highest value.
    int highest = 0;
    for (int i = 1; i < int(points.size()); ++i)
        if (points[i].Moment > points[highest].Moment) highest = i;
    const double positive = points.empty() ? 0 : std::max(points[highest].Moment, 0.0);
    tSheetLine largest =
        SheetLine("Largest positive moment", "M+", "LargestPositiveMoment", positive, "ft-kips",
                  "the highest of the 1001 samples of M(z)", "", {}, 2);
    if (positive == 0) largest.Text = "(the moment is nowhere positive)";
    s.Lines.push_back(largest);
    const double positiveDepth = positive == 0 ? 0 : SampleDepth(length, highest);
    s.Lines.push_back(SheetLine("Depth of the largest positive moment", "z+",
                                "LargestPositiveMomentLocation", positiveDepth, "ft",
                                "L / 1000 x i of that sample", "", {}, 2));
    const double pa = w.Pa(), ps = w.SurchargePressure(), h = w.H();
    const double ei = (tReal(w.E()) * (w.Shape() ? w.Ix() : 0)).Value();
    s.Lines.push_back(
        SheetLine("Maximum deflection, closed form (at the top)", "Δmax", "MaxDeflection",
                  w.MaxDeflection(), "in", "Pa (12 H)³ / (15 EI) + Ps x 0.001 x (12 H)⁴ / (8 EI)",
                  "{0} x (12 x {1})³ / (15 x {2}) + {3} x 0.001 x (12 x {1})⁴ / (8 x {2})",
                  {{"Pa", pa}, {"H", h}, {"EI", ei}, {"SurchargePressure", ps}}, 2));
    // Sample 0 of each part: nothing acts above the top, so each is 0 there.
    const double topLoads = points.empty() ? 0 : w.Totals()[0].Deflection;
    const double topParts[3] = {points.empty() ? 0 : w.LoadCase(1)[0].Deflection,
                                points.empty() ? 0 : w.LoadCase(2)[0].Deflection,
                                points.empty() ? 0 : w.PointLoads()[0].Deflection};
    s.Lines.push_back(SheetLine("Deflection of the loads alone at the top", "ΔΣ(0)",
                                "TotalsTopDeflection", topLoads, "", "Δ1(0) + Δ2(0) + ΔP(0)",
                                "{0} + {1} + {2}",
                                {{"LoadCase(1).Deflection(0)", topParts[0]},
                                 {"LoadCase(2).Deflection(0)", topParts[1]},
                                 {"PointLoads.Deflection(0)", topParts[2]}}));
    s.Lines.push_back(SheetLine("Deflection at the top, beam curve", "Δ(0)", "TopDeflection",
                                points.empty() ? 0 : points.front().Deflection, "in",
                                "−(C4 + ΔΣ(0)) x 1728", "−({0} + {1}) x 1728",
                                {{"C4", w.C4()}, {"TotalsTopDeflection", topLoads}}));
    return s;
}
