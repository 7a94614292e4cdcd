// The simplified method for a cantilever soldier pile, as an agency reviewer applies it: the
// active pressure over the spacing above the excavation and over the hole below it, the
// passive pressure over the arching width, the toe where the moments about it balance.
#include "crosscheck.h"

#include "calculation.h"
#include "misc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double DegToRad = std::numbers::pi / 180;
// psf: the construction surcharge the method never goes below.
constexpr double MinimumSurcharge = 72;
constexpr double MaxArchingFactor = 3;
constexpr double EmbedmentFactor = 1.2; // D = 1.2 D0 makes up for the simplified toe

// The pressures of the method in kips and ft, on one beam.
struct tLoads {
    double Gamma;             // kcf
    double KaH, Kp;           // horizontal active, passive
    double S, B, W;           // ft: spacing, hole, passive width
    double H, X;              // ft
    double Surcharge, SigmaH; // ksf: lateral surcharge, active pressure at the excavation line

    double PAs() const { return Surcharge * H * S; }
    double PA1() const { return SigmaH * H * S / 2; }
    // Active and passive forces down to depth z below the excavation.
    double PA21(double z) const { return SigmaH * B * z; }
    double PA22(double z) const { return Gamma * KaH * B * z * z / 2; }
    double Pp(double z) const {
        const double e = std::max(z - X, 0.0);
        return Gamma * Kp * W * e * e / 2;
    }
    // Moment about depth z of every force above it, ft-kips.
    double DrivingMoment(double z) const {
        return PAs() * (H / 2 + z) + PA1() * (H / 3 + z) + PA21(z) * z / 2 + PA22(z) * z / 3;
    }
    double ResistingMoment(double z) const { return Pp(z) * std::max(z - X, 0.0) / 3; }
    // How fast the passive force grows with depth against the active one below the
    // excavation (both times gamma z^2 / 2): a toe exists only where the first grows faster
    // than FS times the second.
    double PassiveRate() const { return Kp * W; }
    double ActiveRate() const { return KaH * B; }
};

// The depth below the excavation where resisting moment = fs x driving moment about the toe.
// Below X the balance fs Md - Mr first grows and then, past the depth where its derivative
// (fs times the driving shear minus the passive force) changes sign, falls for ever when the
// passive rate beats fs times the active one: one root, found by bisection to the last bit.
std::optional<double> BalancedToe(const tLoads& l, double fs) {
    if (!(l.PassiveRate() > fs * l.ActiveRate())) return std::nullopt;
    const auto excess = [&](double z) { return l.ResistingMoment(z) - fs * l.DrivingMoment(z); };
    double lo = l.X, step = std::max(l.H, 1.0), hi = lo + step;
    while (!(excess(hi) > 0)) {
        if (!std::isfinite(hi)) return std::nullopt;
        lo = hi;
        step *= 2;
        hi = lo + step;
    }
    for (int i = 0; i < 200; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) break;
        (excess(mid) > 0 ? hi : lo) = mid;
    }
    return lo + (hi - lo) / 2;
}

// The depth Y of zero shear at FS 1: Pp(Y) = PAs + PA1 + PA21(Y) + PA22(Y), a quadratic in Y
// qa Y^2 - qb Y + qc = 0 whose larger root lies below X (the driving forces exceed the passive
// one at X). qb is not negative, so the larger root adds two non-negative numbers and loses
// nothing to cancellation.
std::optional<double> ZeroShear(const tLoads& l) {
    if (!(l.PassiveRate() > l.ActiveRate())) return std::nullopt;
    const double p = l.Gamma * l.Kp * l.W / 2, c = l.Gamma * l.KaH * l.B / 2;
    const double qa = p - c, qb = 2 * p * l.X + l.SigmaH * l.B,
                 qc = p * l.X * l.X - l.PAs() - l.PA1();
    const double root = std::sqrt(qb * qb - 4 * qa * qc);
    if (!std::isfinite(root)) return std::nullopt;
    return (qb + root) / (2 * qa);
}

std::string NoToeText(const tLoads& l, double fs) {
    return "No toe depth balances the moments at FS " + FormatFixed(fs, 2) +
           ": below the excavation the passive pressure, Kp x w = " +
           FormatFixed(l.PassiveRate(), 2) +
           " ft, does not exceed FS x Ka_h x B = " + FormatFixed(fs * l.ActiveRate(), 2) + " ft.";
}

bool AllFinite(const tCrossCheckInput& in) {
    for (double v : {in.Phi, in.Gamma, in.Ka, in.Beta, in.Qs, in.FS, in.X, in.H, in.S, in.B, in.Fy,
                     in.Sx, in.Fbx})
        if (!std::isfinite(v)) return false;
    return true;
}

} // namespace

tCrossCheckInput CrossCheckInputOf(const tKestrow& wall) {
    tCrossCheckInput in;
    in.Phi = wall.Phi();
    in.Gamma = wall.Gamma();
    in.Ka = wall.Ka();
    in.Beta = wall.Beta();
    in.Qs = wall.Qs();
    in.FS = wall.FSp();
    in.X = wall.X();
    in.H = wall.H();
    in.S = wall.S();
    in.B = wall.B();
    in.Fy = wall.Fy();
    in.Sx = wall.ProvidedSx();
    in.Fbx = wall.AISC_Fbx();
    in.SeismicLoad = wall.SeismicLoad();
    return in;
}

tCrossCheck CrossCheck(const tCrossCheckInput& in) {
    tCrossCheck r;
    if (in.SeismicLoad != 0)
        r.Note = "The cross-check covers earth pressure and surcharge only: the seismic load is "
                 "not part of the simplified method.";
    if (!AllFinite(in)) {
        r.Error = "The simplified method cannot use a design value that is not a number.";
        return r;
    }
    if (!(in.Ka > 0)) {
        r.Error = "The simplified method has no active earth pressure coefficient: the backfill "
                  "slope exceeds the friction angle.";
        return r;
    }
    r.KaH = in.Ka * std::cos(in.Beta * DegToRad);
    const double t = std::tan((45 + in.Phi / 2) * DegToRad);
    r.Kp = t * t;
    r.ArchingFactor = std::min(0.08 * in.Phi, MaxArchingFactor);
    r.PassiveWidth = std::min(r.ArchingFactor * in.B, in.S);
    r.LateralSurcharge = std::max(r.KaH * in.Qs, MinimumSurcharge);

    tLoads l;
    l.Gamma = in.Gamma / 1000;
    l.KaH = r.KaH;
    l.Kp = r.Kp;
    l.S = in.S;
    l.B = in.B;
    l.W = r.PassiveWidth;
    l.H = in.H;
    l.X = in.X;
    l.Surcharge = r.LateralSurcharge / 1000;
    l.SigmaH = l.Gamma * r.KaH * in.H;
    r.ActivePressure = l.SigmaH;

    if (const auto d0 = BalancedToe(l, in.FS)) {
        const double z = *d0, e = std::max(z - in.X, 0.0);
        r.D0 = z;
        r.Embedment = EmbedmentFactor * z;
        const auto force = [](const char* name, const char* formula, const char* armFormula,
                              bool resisting, double f, double arm) {
            return tCrossCheckForce{name, formula, armFormula, resisting, f, arm, f * arm};
        };
        r.Forces = {
            force("PAs", "s x H x S", "H/2 + D0", false, l.PAs(), in.H / 2 + z),
            force("PA1", "sigma_H x H x S / 2", "H/3 + D0", false, l.PA1(), in.H / 3 + z),
            force("PA21", "sigma_H x B x D0", "D0/2", false, l.PA21(z), z / 2),
            force("PA22", "gamma x Ka_h x B x D0^2 / 2", "D0/3", false, l.PA22(z), z / 3),
            force("Pp", "gamma x Kp x w x (D0 - X)^2 / 2", "(D0 - X)/3", true, l.Pp(z), e / 3),
        };
    } else {
        r.Error = NoToeText(l, in.FS);
    }

    const auto d0fs1 = BalancedToe(l, 1);
    const auto y = ZeroShear(l);
    if (!d0fs1 || !y) {
        if (r.Error.empty()) r.Error = NoToeText(l, 1);
        return r;
    }
    r.D0_FS1 = *d0fs1;
    r.ZeroShearDepth = *y;
    r.MaxMoment = l.DrivingMoment(*y) - l.ResistingMoment(*y);
    const double z = *d0fs1;
    r.MaxShear = l.Pp(z) - (l.PAs() + l.PA1() + l.PA21(z) + l.PA22(z));
    if (in.Fy > 0) r.RequiredSx = *r.MaxMoment * 12 / in.Fy;
    if (in.Sx > 0 && in.Fbx > 0) r.StressRatio = *r.MaxMoment * 12 / in.Sx / in.Fbx;
    return r;
}

const std::vector<tCrossCheckField>& CrossCheckFields() {
    using R = const tCrossCheck&;
    using O = std::optional<double>;
    static const std::vector<tCrossCheckField> fields = {
        {"Ka", "", 6, "Active coefficient, horizontal, Ka_h",
         [](R r) { return r.HasCoefficients() ? O(r.KaH) : O(); }},
        {"Kp", "", 6, "Passive coefficient, Kp",
         [](R r) { return r.HasCoefficients() ? O(r.Kp) : O(); }},
        {"ArchingFactor", "", 2, "Arching factor, f",
         [](R r) { return r.HasCoefficients() ? O(r.ArchingFactor) : O(); }},
        {"PassiveWidth", "ft", 2, "Passive width, w",
         [](R r) { return r.HasCoefficients() ? O(r.PassiveWidth) : O(); }},
        {"LateralSurcharge", "psf", 1, "Lateral surcharge, s",
         [](R r) { return r.HasCoefficients() ? O(r.LateralSurcharge) : O(); }},
        {"D0", "ft", 2, "Toe depth, D0", [](R r) { return r.D0; }},
        {"Embedment", "ft", 2, "Embedment, D = 1.2 D0", [](R r) { return r.Embedment; }},
        {"D0_FS1", "ft", 2, "Toe depth at FS 1", [](R r) { return r.D0_FS1; }},
        {"ZeroShearDepth", "ft", 2, "Depth of zero shear, Y", [](R r) { return r.ZeroShearDepth; }},
        {"MaxMoment", "ft-kips", 2, "Maximum moment, at Y", [](R r) { return r.MaxMoment; }},
        {"MaxShear", "kips", 2, "Shear at the toe", [](R r) { return r.MaxShear; }},
        {"RequiredSx", "in^3", 2, "Required Section Modulus, Sx", [](R r) { return r.RequiredSx; }},
        {"StressRatio", "", 3, "Bending S.R. of the chosen shape",
         [](R r) { return r.StressRatio; }},
    };
    return fields;
}
