// Lagging boards and plates per foot of wall height: a 12 in wide strip of thickness t has a
// section modulus of 12 t^2 / 6 in^3 and a shear area of 12 t in^2.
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

} // namespace

tLaggingCheck CheckLagging(const tLaggingInput& in) {
    tLaggingCheck c;
    const double l = in.Span;
    c.Moment = in.R * in.Pressure * l * l / 8;
    c.Shear = in.R * in.Pressure * l / 2;
    std::vector<tSize> sizes;
    if (in.SteelPlate) {
        c.AllowableBending = PlateFb;
        for (int eighths = 2; eighths <= 8; ++eighths)
            sizes.push_back({eighths / 8.0, eighths / 8.0});
    } else {
        c.AllowableBending = in.Fb * in.Cd * in.Cfy;
        c.AllowableShear = in.Fv * in.Cd;
        sizes.assign(Timber.begin(), Timber.end());
    }
    const auto fits = [&](double t) {
        return BendingStress(c, t) <= c.AllowableBending &&
               (in.SteelPlate || ShearStress(c, t) <= c.AllowableShear);
    };
    // What a thickness carries: the lesser of its bending and shear capacity as a pressure,
    // both stresses growing in proportion to p.
    const auto carries = [&](double t) {
        double p = c.AllowableBending * (12 * t * t / 6) / 12 * 8 / (in.R * l * l);
        if (!in.SteelPlate) p = std::min(p, c.AllowableShear * 12 * t / 1.5 * 2 / (in.R * l));
        return p;
    };
    for (const tSize& s : sizes) {
        if (!fits(s.Actual)) continue;
        c.Size = s.Nominal;
        c.Thickness = s.Actual;
        c.Carries = carries(s.Actual);
        c.Ok = true;
        c.Text = SizeText(in.SteelPlate, s.Nominal, s.Actual);
        return c;
    }
    const tSize largest = sizes.back();
    c.Thickness = largest.Actual;
    c.Carries = carries(largest.Actual);
    c.Text = "no lagging size carries " + FormatFixed(in.Pressure, 0) + " psf: the largest, " +
             SizeText(in.SteelPlate, largest.Nominal, largest.Actual) + ", carries " +
             FormatFixed(c.Carries, 0) + " psf";
    return c;
}
