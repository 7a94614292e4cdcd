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

// kips: the upper force pushes towards the excavation's side, the lower back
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

void tKestrow::BuildLoadCase(int k) {
    const tReal ei = tReal(FE) * Ix();
    const double length = BeamLength();
    std::vector<tCasePoint>& points = LoadCases[k == 2 ? 1 : 0];
    points.assign(PointCount, tCasePoint());

    // Intensity wa at depth a rising linearly to wb at depth b (kips/ft).
    const tReal a = LoadStart(k), b = LoadEnd(k), wa = LoadAtStart(k), wb = LoadAtEnd(k);
    const tReal d = wb - wa;
    const tReal m = d / (b - a);

    // Below the load: the uniform part wa over u, the ramp m over u, less the ramp and the
    // step d that start at b (over v).
    tCasePoint& foot = points[0];
    {
        const tReal u = tReal(length) - a, v = tReal(length) - b;
        const tReal u2 = u * u, v2 = v * v, u3 = u2 * u, v3 = v2 * v;
        const tReal u4 = u3 * u, v4 = v3 * v, u5 = u4 * u, v5 = v4 * v;
        foot.FootShear = (-wa * (u - v) - 0.5 * m * (u2 - v2) + d * v).Value();
        foot.FootMoment = (-0.5 * wa * (u2 - v2) - 1.0 / 6 * m * (u3 - v3) + 0.5 * d * v2).Value();
        foot.FootSlope =
            (-wa * (u3 - v3) / (6 * ei) - m * (u4 - v4) / (24 * ei) + d * v3 / (6 * ei)).Value();
        foot.FootDeflection =
            (wa * (u4 - v4) / (24 * ei) + m * (u5 - v5) / (120 * ei) - d * v4 / (24 * ei)).Value();
    }
    for (int i = 1; i < PointCount; ++i) {
        points[i].FootShear = foot.FootShear;
        points[i].FootMoment = foot.FootMoment;
        points[i].FootSlope = foot.FootSlope;
        points[i].FootDeflection = foot.FootDeflection;
    }

    for (int i = 0; i < PointCount; ++i) {
        tCasePoint& p = points[i];
        const double z = SampleDepth(length, i);
        const tReal u = tReal(z) - a, v = tReal(z) - b;
        if (z < b.Value() && z < a.Value()) {
            p.Shear = p.Moment = p.Slope = p.Deflection = 0;
        } else if (z < b.Value()) {
            const tReal u2 = u * u, u3 = u2 * u, u4 = u3 * u, u5 = u4 * u;
            p.Shear = (-wa * u - 0.5 * m * u2).Value();
            p.Moment = (-0.5 * wa * u2 - 1.0 / 6 * m * u3).Value();
            p.Slope = (-wa * u3 / (6 * ei) - m * u4 / (24 * ei)).Value();
            p.Deflection = (wa * u4 / (24 * ei) + m * u5 / (120 * ei)).Value();
        } else {
            const tReal u2 = u * u, v2 = v * v, u3 = u2 * u, v3 = v2 * v;
            const tReal u4 = u3 * u, v4 = v3 * v, u5 = u4 * u, v5 = v4 * v;
            p.Shear = (-wa * (u - v) - 0.5 * m * (u2 - v2) + d * v).Value();
            p.Moment = (-0.5 * wa * (u2 - v2) - 1.0 / 6 * m * (u3 - v3) + 0.5 * d * v2).Value();
            p.Slope = (-wa * (u3 - v3) / (6 * ei) - m * (u4 - v4) / (24 * ei) + d * v3 / (6 * ei))
                          .Value();
            p.Deflection =
                (wa * (u4 - v4) / (24 * ei) + m * (u5 - v5) / (120 * ei) - d * v4 / (24 * ei))
                    .Value();
        }
    }
}

void tKestrow::BuildPointLoads() {
    const tReal ei = tReal(FE) * Ix();
    const double length = BeamLength();
    FPointLoads.assign(PointCount, tCasePoint());

    // The couple's two forces and the seismic force (kips at depth ft).
    struct tLoad {
        double Depth, Force;
    };
    const tLoad loads[3] = {{CoupleDepth(1), CoupleLoad(1)},
                            {CoupleDepth(2), CoupleLoad(2)},
                            {FSeismicLocation, FSeismicLoad}};

    // Every load enters the foot values, even one placed below the foot.
    tCasePoint& foot = FPointLoads[0];
    {
        tReal shear = 0, moment = 0, slope = 0, deflection = 0;
        for (const tLoad& load : loads) {
            const tReal f = load.Force, w = tReal(length) - load.Depth;
            shear += -f;
            moment += -f * w;
            slope += -f * (w * w) / (2 * ei);
            deflection += f * (w * w * w) / (6 * ei);
        }
        foot.FootShear = shear.Value();
        foot.FootMoment = moment.Value();
        foot.FootSlope = slope.Value();
        foot.FootDeflection = deflection.Value();
    }
    for (int i = 1; i < PointCount; ++i) {
        FPointLoads[i].FootShear = foot.FootShear;
        FPointLoads[i].FootMoment = foot.FootMoment;
        FPointLoads[i].FootSlope = foot.FootSlope;
        FPointLoads[i].FootDeflection = foot.FootDeflection;
    }

    // A load acts only strictly below its own depth.
    for (int i = 0; i < PointCount; ++i) {
        const double z = SampleDepth(length, i);
        tReal shear = 0, moment = 0, slope = 0, deflection = 0;
        for (const tLoad& load : loads) {
            if (!(load.Depth < z)) continue;
            const tReal f = load.Force, w = tReal(z) - load.Depth;
            shear += -f;
            moment += -f * w;
            slope += -f * (w * w) / (2 * ei);
            deflection += f * (w * w * w) / (6 * ei);
        }
        tCasePoint& p = FPointLoads[i];
        p.Shear = shear.Value();
        p.Moment = moment.Value();
        p.Slope = slope.Value();
        p.Deflection = deflection.Value();
    }
}

void tKestrow::SumCases() {
    FTotals.assign(PointCount, tCasePoint());
    const std::vector<tCasePoint>&c1 = LoadCases[0], &c2 = LoadCases[1];
    for (int i = 0; i < PointCount; ++i) {
        const tCasePoint &p = c1[i], &q = c2[i], &r = FPointLoads[i];
        tCasePoint& t = FTotals[i];
        t.FootShear = (tReal(p.FootShear) + q.FootShear + r.FootShear).Value();
        t.FootMoment = (tReal(p.FootMoment) + q.FootMoment + r.FootMoment).Value();
        t.FootSlope = (tReal(p.FootSlope) + q.FootSlope + r.FootSlope).Value();
        t.FootDeflection = (tReal(p.FootDeflection) + q.FootDeflection + r.FootDeflection).Value();
        t.Shear = (tReal(p.Shear) + q.Shear + r.Shear).Value();
        t.Moment = (tReal(p.Moment) + q.Moment + r.Moment).Value();
        t.Slope = (tReal(p.Slope) + q.Slope + r.Slope).Value();
        t.Deflection = (tReal(p.Deflection) + q.Deflection + r.Deflection).Value();
    }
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
    const tReal ei = tReal(FE) * Ix();
    const double length = BeamLength();
    FPoints.assign(PointCount, tBeamPoint());
    const tReal c1 = FC1, c2 = FC2, c3 = FC3, c4 = FC4;
    for (int i = 0; i < PointCount; ++i) {
        const tReal z = SampleDepth(length, i);
        const tCasePoint& t = FTotals[i];
        tBeamPoint& p = FPoints[i];
        p.Shear = (c1 + t.Shear).Value();
        p.Moment = (c1 * z + c2 + t.Moment).Value();
        p.Slope = ((z * z * c1 / (2 * ei) + c2 * z / ei + c3 + t.Slope) * SlopeToDegrees).Value();
        p.Deflection =
            (-((c4 - c3 * z - z * z * c2 / (2 * ei)) - z * z * z * c1 / (6 * ei) + t.Deflection) *
             DeflectionToInches)
                .Value();
    }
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
        const tReal h = 12 * tReal(FH), ei = tReal(FE) * Ix();
        return (tReal(Pa()) * (h * h * h) / (15 * ei) +
                tReal(SurchargePressure()) * 0.001 * (h * h * h * h) / (8 * ei))
            .Value();
    } catch (const EMathError&) {
        return 0;
    } catch (const EConvertError&) {
        return 0;
    }
}

double tKestrow::MaxDeflectionLocation() const {
    return 0;
}

// ft: the couple height that balances the largest moment of the distribution
double tKestrow::H3() const {
    return Guarded([this] {
        const tReal moment = -MaxMoment();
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
