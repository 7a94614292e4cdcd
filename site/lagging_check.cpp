// Lagging boards and plates per foot of wall height: a 12 in wide strip of thickness t has a
// section modulus of 12 t^2 / 6 in^3, a shear area of 12 t in^2 and a moment of inertia of
// 12 t^3 / 12 in^4.
#include "lagging_check.h"

#include "misc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

struct tSize {
    double Nominal, Actual; // in
};
// Rough-sawn sizes are not assumed: boards are dressed.
constexpr std::array<tSize, 5> Timber{{{2, 1.5}, {3, 2.5}, {4, 3.5}, {6, 5.5}, {8, 7.5}}};
constexpr double PlateFb = 0.75 * 36000; // psi, A36 plate in bending
// Plates from 1/4 to 1-1/2 in by 1/8 in.
constexpr int ThinnestPlateEighths = 2, ThickestPlateEighths = 12;

// The bending and shear stresses of a strip of thickness t under the check's forces.
double BendingStress(const tLaggingCheck& c, double t) {
    return c.Moment * 12 / (12 * t * t / 6);
}
double ShearStress(const tLaggingCheck& c, double t) {
    return 1.5 * c.Shear / (12 * t);
}

std::string Format(double v) {
    return FormatShortest(v);
}

std::string SizeText(bool steel, double nominal, double actual) {
    if (steel) return Format(actual) + " in steel plate";
    return Format(nominal) + " in nominal timber (" + Format(actual) + " in dressed)";
}

// A plate's deflection beside its size, with its limit when one is set.
std::string DeflectionText(const tLaggingCheck& c, const tLaggingInput& in) {
    if (!c.Deflection) return {};
    std::string text = ", deflection " + FormatFixed(*c.Deflection, 3) + " in";
    if (c.DeflectionLimit)
        text += (*c.Deflection <= *c.DeflectionLimit ? " <= l/" : " > l/") +
                Format(*in.DeflectionN) + " = " + FormatFixed(*c.DeflectionLimit, 3) + " in";
    return text;
}

} // namespace

double PlateDeflection(double p, double l, double t) {
    const double w = p / 12, span = 12 * l, I = 12 * t * t * t / 12; // lb/in, in, in^4
    return 5 * w * std::pow(span, 4) / (384 * LaggingPlateE * I);
}

tLaggingCheck CheckLagging(const tLaggingInput& in) {
    tLaggingCheck c;
    const double l = in.Span;
    c.Moment = in.Pressure * l * l / 8;
    c.Shear = in.Pressure * l / 2;
    std::vector<tSize> sizes;
    if (in.SteelPlate) {
        c.AllowableBending = PlateFb;
        for (int eighths = ThinnestPlateEighths; eighths <= ThickestPlateEighths; ++eighths)
            sizes.push_back({eighths / 8.0, eighths / 8.0});
        if (in.DeflectionN) c.DeflectionLimit = 12 * l / *in.DeflectionN;
    } else {
        c.AllowableBending = in.Fb * in.Cd * in.Cfy;
        c.AllowableShear = in.Fv * in.Cd;
        sizes.assign(Timber.begin(), Timber.end());
    }
    const auto fits = [&](double t) {
        if (in.SteelPlate)
            return BendingStress(c, t) <= c.AllowableBending &&
                   (!c.DeflectionLimit || PlateDeflection(in.Pressure, l, t) <= *c.DeflectionLimit);
        return BendingStress(c, t) <= c.AllowableBending && ShearStress(c, t) <= c.AllowableShear;
    };
    // What a thickness carries: the least of its bending, shear and deflection capacities as a
    // pressure, each growing in proportion to p.
    const auto carries = [&](double t) {
        double p = c.AllowableBending * (12 * t * t / 6) / 12 * 8 / (l * l);
        if (!in.SteelPlate) p = std::min(p, c.AllowableShear * 12 * t / 1.5 * 2 / l);
        if (c.DeflectionLimit) p = std::min(p, *c.DeflectionLimit / PlateDeflection(1, l, t));
        return p;
    };
    const auto choose = [&](const tSize& s) {
        c.Thickness = s.Actual;
        c.Carries = carries(s.Actual);
        if (in.SteelPlate) c.Deflection = PlateDeflection(in.Pressure, l, s.Actual);
    };
    for (const tSize& s : sizes) {
        if (!fits(s.Actual)) continue;
        choose(s);
        c.Size = s.Nominal;
        c.Ok = true;
        c.Text = SizeText(in.SteelPlate, s.Nominal, s.Actual) + DeflectionText(c, in);
        return c;
    }
    const tSize largest = sizes.back();
    choose(largest);
    c.Text = "no lagging size carries " + FormatFixed(in.Pressure, 0) + " psf: the largest, " +
             SizeText(in.SteelPlate, largest.Nominal, largest.Actual) + ", carries " +
             FormatFixed(c.Carries, 0) + " psf";
    return c;
}
