// The simplified method for a cantilever soldier pile, as an agency reviewer applies it: the
// active pressure over the spacing above the excavation and over the hole below it, the
// passive pressure over the arching width, the toe where the moments about it balance.
#include "crosscheck.h"

#include "sheet_line.h"
#include "calculation.h"
#include "misc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// std::cos and std::tan in CrossCheck take radians, so every angle in degrees (Beta and the
// Rankine angle 45 + phi/2) is multiplied by this first.
constexpr double RadiansPerDegree = std::numbers::pi / 180;
// psf: the construction surcharge the method never goes below.
constexpr double MinimumSurcharge = 72;
// Caps the arching factor 0.08 phi. It reaches 3 at phi = 37.5 deg; phi = 30 gives 2.4, below the
// cap.
constexpr double MaxArchingFactor = 3;
// Applied only to the toe found at FSp. The FS 1 toe, D0_FS1, is left as found.
constexpr double EmbedmentFactor = 1.2; // D = 1.2 D0 makes up for the simplified toe

// The pressures of the method in kips and ft, on one beam.
struct tLoads {
    // The pcf input divided by 1000 in LoadsOf, so that every force comes out in kips.
    double Gamma;             // kcf
    // KaH is the slope-direction Ka times cos(Beta). Kp is the level-ground value tan²(45 +
    // phi/2).
    double KaH, Kp;           // horizontal active, passive
    double S, B, W;           // ft: spacing, hole, passive width
    double H, X;              // ft
    // Surcharge acts uniformly over H. SigmaH is the peak of the active triangle at the excavation
    // line, Gamma x KaH x H.
    double Surcharge, SigmaH; // ksf: lateral surcharge, active pressure at the excavation line

    // Resultant of the uniform surcharge over height H and spacing S, acting H/2 above the
    // excavation line. With s = 0.1 ksf, H = 10 and S = 8 it is 8 kips.
    double PAs() const { return Surcharge * H * S; }
    // Area of the active triangle times S, acting H/3 above the excavation line. With Gamma 0.12,
    // KaH 1/3 and H 10, SigmaH is 0.4 ksf and PA1 = 0.4 x 10 x 8 / 2 = 16 kips.
    double PA1() const { return SigmaH * H * S / 2; }
    // Active and passive forces down to depth z below the excavation.
    double PA21(double z) const { return SigmaH * B * z; }
    // PA21 is the constant SigmaH carried down over the hole width B (a rectangle). PA22 is the
    // active pressure still growing below the line (a triangle).
    double PA22(double z) const { return Gamma * KaH * B * z * z / 2; }
    // The passive pressure starts only X below the excavation line: e clamps to 0, so Pp is 0 for
    // any z up to X.
    double Pp(double z) const {
        const double e = std::max(z - X, 0.0);
        return Gamma * Kp * W * e * e / 2;
    }
    // Moment about depth z of every force above it, ft-kips.
    double DrivingMoment(double z) const {
        // Each force times its arm above z. Forces above the line act at H/2 + z and H/3 + z; the
        // rectangle PA21 acts at z/2 and the triangle PA22 at z/3.
        return PAs() * (H / 2 + z) + PA1() * (H / 3 + z) + PA21(z) * z / 2 + PA22(z) * z / 3;
    }
    // The passive triangle acts a third of its height, (z - X)/3, above z.
    double ResistingMoment(double z) const { return Pp(z) * std::max(z - X, 0.0) / 3; }
    // How fast the passive force grows with depth against the active one below the
    // excavation (both times gamma z^2 / 2): a toe exists only where the first grows faster
    // than FS times the second.
    double PassiveRate() const { return Kp * W; }
    // Gamma x z² / 2 is common to both forces, so only coefficient times width is compared. The
    // result is in ft, as NoToeText prints it.
    double ActiveRate() const { return KaH * B; }
};

// The depth below the excavation where resisting moment = fs x driving moment about the toe.
// Below X the balance fs Md - Mr first grows and then, past the depth where its derivative
// (fs times the driving shear minus the passive force) changes sign, falls for ever when the
// passive rate beats fs times the active one: one root, found by bisection to the last bit.
std::optional<double> BalancedToe(const tLoads& l, double fs) {
    // The negated comparison also gives no toe when either rate is NaN.
    if (!(l.PassiveRate() > fs * l.ActiveRate())) return std::nullopt;
    // Negative while FS times the driving moment outweighs the passive moment; it turns positive
    // at the balanced toe.
    const auto excess = [&](double z) { return l.ResistingMoment(z) - fs * l.DrivingMoment(z); };
    // The search starts at X, where the passive force is still zero, with a first step of H but
    // never under 1 ft.
    double lo = l.X, step = std::max(l.H, 1.0), hi = lo + step;
    // Doubling the step brackets the root: lo keeps an excess that is not positive, and hi ends
    // with a positive one. Once hi overflows to infinity the search gives up instead of looping.
    while (!(excess(hi) > 0)) {
        if (!std::isfinite(hi)) return std::nullopt;
        lo = hi;
        step *= 2;
        hi = lo + step;
    }
    // At most 200 halvings. The break ends sooner, once lo and hi are adjacent doubles and no
    // midpoint lies strictly between them.
    for (int i = 0; i < 200; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) break;
        (excess(mid) > 0 ? hi : lo) = mid;
    }
    // The middle of the final bracket, within one double of the root.
    return lo + (hi - lo) / 2;
}

// The depth Y of zero shear at FS 1: Pp(Y) = PAs + PA1 + PA21(Y) + PA22(Y), a quadratic in Y
// qa Y^2 - qb Y + qc = 0 whose larger root lies below X (the driving forces exceed the passive
// one at X). qb is not negative, so the larger root adds two non-negative numbers and loses
// nothing to cancellation.
struct tQuadratic {
    double A, B, C; // A Y^2 - B Y + C = 0
};
tQuadratic ZeroShearQuadratic(const tLoads& l) {
    // p and c are the coefficients of the passive and active forces: Pp(Y) = p (Y - X)² and
    // PA22(Y) = c Y². Expanding Pp and moving the driving forces across gives (p - c) Y² - (2pX +
    // SigmaH B) Y + (pX² - PAs - PA1) = 0.
    const double p = l.Gamma * l.Kp * l.W / 2, c = l.Gamma * l.KaH * l.B / 2;
    return {p - c, 2 * p * l.X + l.SigmaH * l.B, p * l.X * l.X - l.PAs() - l.PA1()};
}
std::optional<double> ZeroShear(const tLoads& l) {
    // The same as p > c, since Gamma/2 is common. This keeps qa positive, so the division below
    // has a nonzero, positive divisor.
    if (!(l.PassiveRate() > l.ActiveRate())) return std::nullopt;
    const auto [qa, qb, qc] = ZeroShearQuadratic(l);
    // A negative discriminant makes std::sqrt return NaN, which the finiteness test rejects.
    const double root = std::sqrt(qb * qb - 4 * qa * qc);
    if (!std::isfinite(root)) return std::nullopt;
    // The larger root, the one below X.
    return (qb + root) / (2 * qa);
}

// The message quotes the two rates that BalancedToe compares, so the reader sees why no root
// exists.
std::string NoToeText(const tLoads& l, double fs) {
    return "No toe depth balances the moments at FS " + FormatFixed(fs, 2) +
           ": below the excavation the passive pressure, Kp x w = " +
           FormatFixed(l.PassiveRate(), 2) +
           " ft, does not exceed FS x Ka_h x B = " + FormatFixed(fs * l.ActiveRate(), 2) + " ft.";
}

// The pressures on one beam from the inputs and the coefficients found from them.
tLoads LoadsOf(const tCrossCheckInput& in, const tCrossCheck& r) {
    tLoads l;
    // pcf to kcf; for example 120 pcf becomes 0.12.
    l.Gamma = in.Gamma / 1000;
    l.KaH = r.KaH;
    l.Kp = r.Kp;
    l.S = in.S;
    l.B = in.B;
    l.W = r.PassiveWidth;
    l.H = in.H;
    l.X = in.X;
    // psf to ksf, to match Gamma in kcf.
    l.Surcharge = r.LateralSurcharge / 1000;
    // Active pressure at depth H. With 120 pcf, KaH 1/3 and H 10 it is 0.4 ksf.
    l.SigmaH = l.Gamma * r.KaH * in.H;
    return l;
}

// Every input the method reads except SeismicLoad, which only adds a note and never stops the
// check.
bool AllFinite(const tCrossCheckInput& in) {
    for (double v : {in.Phi, in.Gamma, in.Ka, in.Beta, in.Qs, in.FS, in.X, in.H, in.S, in.B, in.Fy,
                     in.Sx, in.Fbx})
        if (!std::isfinite(v)) return false;
    return true;
}

} // namespace

// Ka, ProvidedSx and AISC_Fbx are the wall's computed results, not raw inputs. Per the wall's
// header, Ka and the steel checks give 0 when their computation fails.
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

// The order of steps: the seismic note, the finiteness check, the Ka check, then the coefficients.
// After those come the toe at FSp, and finally the FS 1 toe and zero shear. An error from the FSp
// toe is kept over any later one.
tCrossCheck CrossCheck(const tCrossCheckInput& in) {
    tCrossCheck r;
    if (in.SeismicLoad != 0)
        r.Note = "The cross-check covers earth pressure and surcharge only: the seismic load is "
                 "not part of the simplified method.";
    if (!AllFinite(in)) {
        r.Error = "The simplified method cannot use a design value that is not a number.";
        return r;
    }
    // Ka is 0 when the slope is steeper than the friction angle; the negated test also rejects a
    // negative value.
    if (!(in.Ka > 0)) {
        r.Error = "The simplified method has no active earth pressure coefficient: the backfill "
                  "slope exceeds the friction angle.";
        return r;
    }
    // The horizontal part of the slope-direction Ka.
    r.KaH = in.Ka * std::cos(in.Beta * RadiansPerDegree);
    // With phi = 30, t = tan 60 = 1.732, so Kp = 3.0.
    const double t = std::tan((45 + in.Phi / 2) * RadiansPerDegree);
    r.Kp = t * t;
    // With phi = 30 the factor is 2.4.
    r.ArchingFactor = std::min(0.08 * in.Phi, MaxArchingFactor);
    // The passive width never exceeds the spacing. B = 2 with f = 2.4 gives 4.8 ft, which is kept
    // when S = 8.
    r.PassiveWidth = std::min(r.ArchingFactor * in.B, in.S);
    // KaH 1/3 with Qs 300 gives 100 psf; Qs 0 gives the 72 psf floor.
    r.LateralSurcharge = std::max(r.KaH * in.Qs, MinimumSurcharge);

    const tLoads l = LoadsOf(in, r);
    r.ActivePressure = l.SigmaH;

    // D0, Embedment and the force table are set only when a toe balances at FSp; otherwise only
    // Error is.
    if (const auto d0 = BalancedToe(l, in.FS)) {
        // e is the height of the passive triangle, 0 when the toe does not reach X.
        const double z = *d0, e = std::max(z - in.X, 0.0);
        r.D0 = z;
        r.Embedment = EmbedmentFactor * z;
        const auto force = [](const char* name, const char* formula, const char* armFormula,
                              bool resisting, double f, double arm) {
            // Each entry carries its moment as force times arm, so the sheet can sum moments
            // without recomputing them.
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

    // Both FS 1 results are sought even when the FSp toe failed. ZeroShear needs only PassiveRate
    // > ActiveRate, the FS 1 form of BalancedToe's test.
    const auto d0fs1 = BalancedToe(l, 1);
    const auto y = ZeroShear(l);
    if (!d0fs1 || !y) {
        // Keeps the FSp message when there is one, so the first failure is the one reported.
        if (r.Error.empty()) r.Error = NoToeText(l, 1);
        return r;
    }
    r.D0_FS1 = *d0fs1;
    r.ZeroShearDepth = *y;
    // The moment about Y of the forces above it: driving minus resisting, at the depth where the
    // net shear is zero.
    r.MaxMoment = l.DrivingMoment(*y) - l.ResistingMoment(*y);
    const double z = *d0fs1;
    // Net shear at the FS 1 toe: the passive force minus every driving force down to it.
    r.MaxShear = l.Pp(z) - (l.PAs() + l.PA1() + l.PA21(z) + l.PA22(z));
    // ft-kips times 12 gives in-kips; divided by Fy in ksi this gives in³. Left empty when Fy is
    // not positive.
    if (in.Fy > 0) r.RequiredSx = *r.MaxMoment * 12 / in.Fy;
    // Set only when both Sx and Fbx are positive, so the divisions are defined.
    if (in.Sx > 0 && in.Fbx > 0) r.StressRatio = *r.MaxMoment * 12 / in.Sx / in.Fbx;
    return r;
}

// A function-local static, built on the first call and shared afterwards. The coefficient fields
// give a value only when HasCoefficients holds; the others pass their optionals through as they
// are.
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

// Each ratio is the method's value over the wall's. A ratio is left empty when the method has no
// value or the wall's is not positive; the wall's moment is taken as an absolute value.
tCrossCheckRatios CrossCheckRatiosOf(const tCrossCheck& check, const tKestrow& wall) {
    tCrossCheckRatios ratios;
    const double e = wall.EmbedmentDepth(), m = std::fabs(wall.MaxMoment());
    if (check.Embedment && e > 0) ratios.Embedment = *check.Embedment / e;
    if (check.MaxMoment && m > 0) ratios.Moment = *check.MaxMoment / m;
    return ratios;
}

// A ratio exactly at the margin does not count as high.
bool CrossCheckMomentHigh(const std::optional<double>& momentRatio) {
    return momentRatio && *momentRatio > CrossCheckMomentMargin;
}

// --- The calculation sheet's section: the method as a reviewer writes it out, from the same
// evaluation as the values above.

namespace {

// Looks a name up in the field table. A name outside it, such as "SigmaH", falls back to
// SignificantDigits.
int DecimalsOf(const char* field) {
    for (const tCrossCheckField& f : CrossCheckFields())
        if (std::string(f.Name) == field) return f.Decimals;
    return SignificantDigits;
}

// The key of a cross-check value on the sheet; the fields keep their command-line names.
std::string Key(const std::string& name) {
    // For example "Ka" becomes "CrossCheck.Ka".
    return "CrossCheck." + name;
}

// A line without a result: HasResult is false and Text gives the reason in place of a number.
tSheetLine MissingLine(std::string quantity, std::string symbol, std::string formula,
                       std::string text) {
    tSheetLine line =
        SheetLine(std::move(quantity), std::move(symbol), "", 0, "", std::move(formula));
    line.HasResult = false;
    line.Text = std::move(text);
    return line;
}

// Text for the sheet only. The value it describes comes from BalancedToe.
const char* const ToeEquationAtFS =
    "the depth where ΣMr = FSp x ΣMd, γ Kp w (D0 − X)³ / 6 = FSp x [PAs (H/2 + D0) + "
    "PA1 (H/3 + D0) + σH B D0² / 2 + γ Ka_h B D0³ / 6]";
const char* const ToeEquationAtFS1 =
    "the depth where γ Kp w (D0,1 − X)³ / 6 = PAs (H/2 + D0,1) + PA1 (H/3 + D0,1) + "
    "σH B D0,1² / 2 + γ Ka_h B D0,1³ / 6";

// The force table's formula texts in the sheet's notation.
std::string SheetNotation(std::string text) {
    // The search resumes after each inserted text, so a replacement is never scanned again. The
    // four pairs run in order over the whole string.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"sigma_H", "σH"},
                                   {"gamma", "γ"},
                                   {"^2", "²"},
                                   {" - ", " − "}})
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

} // namespace

// Reruns CrossCheck on the wall's current values, so the sheet shows the same numbers as the
// cross-check fields.
tSheetSection CrossCheckSheetSection(const tKestrow& wall) {
    tSheetSection s{"Cross-check: simplified method", {}, {}};
    const tCrossCheckInput in = CrossCheckInputOf(wall);
    const tCrossCheck r = CrossCheck(in);
    s.Notes.push_back(
        "The published simplified method for a cantilever soldier pile (Trenching and Shoring "
        "Manual, California Department of Transportation, 2011, revised 2025, Section 7-5), in "
        "kips and ft (γ in pcf and s in psf enter divided by 1000): active pressure over S down "
        "to the excavation line and over B below it, passive pressure over w starting X below "
        "the excavation line, moments about the toe O at depth D0. It is a second opinion "
        "beside Kestrow's own results and changes none of them.");
    if (!r.Note.empty()) s.Notes.push_back(r.Note);
    if (!r.Error.empty()) s.Notes.push_back(r.Error);
    // Without coefficients nothing below can be shown. The Error note pushed above explains why.
    if (!r.HasCoefficients()) {
        s.Lines.push_back(MissingLine("Simplified method", "", "", "no numbers: see below"));
        return s;
    }

    // The loads are rebuilt from the same input and result, so PAs and PA1 here match the force
    // table.
    const tLoads l = LoadsOf(in, r);
    const tSheetValue gamma{"Gamma", in.Gamma}, kaH{Key("Ka"), r.KaH}, kp{Key("Kp"), r.Kp},
        w{Key("PassiveWidth"), r.PassiveWidth}, sigmaH{Key("SigmaH"), r.ActivePressure},
        h{"H", in.H}, b{"B", in.B}, x{"X", in.X}, pas{Key("PAs"), l.PAs()},
        pa1{Key("PA1"), l.PA1()};

    s.Lines.push_back(SheetLine("Active earth pressure coefficient, horizontal", "Ka_h", Key("Ka"),
                                r.KaH, "", "Ka x cos β", "{0} x cos({1}°)",
                                {{"Ka", in.Ka}, {"Beta", in.Beta}}, DecimalsOf("Ka")));
    s.Lines.push_back(SheetLine("Passive earth pressure coefficient, level ground", "Kp", Key("Kp"),
                                r.Kp, "", "tan²(45° + φ/2)", "tan²(45° + {0}/2)", {{"Phi", in.Phi}},
                                DecimalsOf("Kp")));
    s.Lines.push_back(SheetLine("Arching factor", "f", Key("ArchingFactor"), r.ArchingFactor, "",
                                "min(0.08 x φ, 3)", "min(0.08 x {0}, 3)", {{"Phi", in.Phi}},
                                DecimalsOf("ArchingFactor")));
    s.Lines.push_back(SheetLine("Passive width", "w", Key("PassiveWidth"), r.PassiveWidth, "ft",
                                "min(f x B, S)", "min({0} x {1}, {2})",
                                {{Key("ArchingFactor"), r.ArchingFactor}, b, {"S", in.S}},
                                DecimalsOf("PassiveWidth")));
    s.Lines.push_back(SheetLine("Lateral surcharge over the shored height", "s",
                                Key("LateralSurcharge"), r.LateralSurcharge, "psf",
                                "max(Ka_h x Qs, 72)", "max({0} x {1}, 72)", {kaH, {"Qs", in.Qs}},
                                DecimalsOf("LateralSurcharge")));
    s.Lines.push_back(SheetLine("Active pressure at the excavation line", "σH", Key("SigmaH"),
                                r.ActivePressure, "ksf", "γ / 1000 x Ka_h x H",
                                "{0} / 1000 x {1} x {2}", {gamma, kaH, h}));

    // The force table at D0: each force, its arm above the toe and its moment about it.
    if (r.D0) {
        const tSheetValue d0{Key("D0"), *r.D0};
        struct tForceText {
            const char* Quantity;
            const char* ForcePattern; // {0} and {1} are the force and its arm
            const char* ArmPattern;
            std::vector<tSheetValue> Values; // {2}, {3}, ...
        };
        // Maps a force name to its sheet texts. Any name other than the four driving ones gets the
        // passive text, the one used for Pp.
        const auto textOf = [&](const std::string& name) -> tForceText {
            if (name == "PAs")
                return {"Driving: surcharge over H and S",
                        "{2} / 1000 x {3} x {4}",
                        "{3}/2 + {5}",
                        {{Key("LateralSurcharge"), r.LateralSurcharge}, h, {"S", in.S}, d0}};
            if (name == "PA1")
                return {"Driving: active pressure over H and S",
                        "{2} x {3} x {4} / 2",
                        "{3}/3 + {5}",
                        {sigmaH, h, {"S", in.S}, d0}};
            if (name == "PA21")
                return {"Driving: σH on the hole below the excavation line",
                        "{2} x {3} x {4}",
                        "{4}/2",
                        {sigmaH, b, d0}};
            if (name == "PA22")
                return {"Driving: active pressure growing below the excavation line",
                        "{2} / 1000 x {3} x {4} x {5}² / 2",
                        "{5}/3",
                        {gamma, kaH, b, d0}};
            return {"Resisting: passive pressure over w below X",
                    "{2} / 1000 x {3} x {4} x ({5} − {6})² / 2",
                    "({5} − {6})/3",
                    {gamma, kp, w, d0, x}};
        };
        std::string driving, drivingPattern, resisting, resistingPattern;
        std::vector<tSheetValue> drivingValues, resistingValues;
        double drivingSum = 0, resistingSum = 0;
        for (const tCrossCheckForce& f : r.Forces) {
            const std::string name = f.Name;
            const tForceText t = textOf(name);
            // {0} is the force and {1} its arm; the force text's own values follow from {2}.
            std::vector<tSheetValue> values = {{Key(name), f.Force}, {Key(name + ".Arm"), f.Arm}};
            values.insert(values.end(), t.Values.begin(), t.Values.end());
            tSheetLine moment =
                SheetLine(t.Quantity, "M(" + name + ")", Key(name + ".Moment"), f.Moment, "ft-kips",
                          name + " x arm, " + name + " = " + SheetNotation(f.Formula) +
                              ", arm = " + SheetNotation(f.ArmFormula),
                          "{0} x {1}, " + name + " = " + t.ForcePattern +
                              " = {0} kips, arm = " + t.ArmPattern + " = {1} ft",
                          std::move(values));
            moment.Form = tSheetForm::Words; // the product, then the force and the arm defined
            s.Lines.push_back(std::move(moment));
            // Chooses the driving or resisting accumulators by the force's side; the four lines
            // below then extend that sum's text, pattern and values.
            std::string& sum = f.Resisting ? resisting : driving;
            std::string& pattern = f.Resisting ? resistingPattern : drivingPattern;
            std::vector<tSheetValue>& v = f.Resisting ? resistingValues : drivingValues;
            // The comma operator adds the separator to both the sum and the pattern, and only
            // after a first term.
            if (!sum.empty()) sum += " + ", pattern += " + ";
            sum += "M(" + name + ")";
            // The placeholder counts within its own side's values, so driving terms become {0} to
            // {3} and the single resisting term {0}.
            pattern += "{" + std::to_string(v.size()) + "}";
            v.push_back({Key(name + ".Moment"), f.Moment});
            (f.Resisting ? resistingSum : drivingSum) += f.Moment;
        }
        s.Lines.push_back(SheetLine("Driving moment about the toe", "ΣMd", Key("DrivingMoment"),
                                    drivingSum, "ft-kips", driving, drivingPattern,
                                    std::move(drivingValues)));
        s.Lines.push_back(SheetLine("Resisting moment about the toe", "ΣMr", Key("ResistingMoment"),
                                    resistingSum, "ft-kips", resisting, resistingPattern,
                                    std::move(resistingValues)));
        // At the root ΣMr equals FSp x ΣMd, so the line shows both sums and FSp as the check.
        tSheetLine toe = SheetLine("Toe depth below the excavation line", "D0", Key("D0"), *r.D0,
                                   "ft", ToeEquationAtFS, "the depth where {0} = {1} x {2}",
                                   {{Key("ResistingMoment"), resistingSum},
                                    {"FSp", in.FS},
                                    {Key("DrivingMoment"), drivingSum}},
                                   DecimalsOf("D0"));
        toe.Form = tSheetForm::Root;
        s.Lines.push_back(std::move(toe));
        s.Lines.push_back(SheetLine("Embedment", "D", Key("Embedment"), *r.Embedment, "ft",
                                    "1.2 x D0", "1.2 x {0}", {d0}, DecimalsOf("Embedment")));
    } else {
        s.Lines.push_back(MissingLine("Toe depth below the excavation line", "D0", ToeEquationAtFS,
                                      "no root: see below"));
    }

    // CrossCheck sets these four together or not at all, so any gap means the FS 1 part failed as
    // a whole.
    if (!r.D0_FS1 || !r.ZeroShearDepth || !r.MaxMoment || !r.MaxShear) {
        s.Lines.push_back(MissingLine("Toe depth at FS 1", "D0,1", ToeEquationAtFS1,
                                      "no root: no zero shear, moment or shear; see below"));
        return s;
    }
    const tSheetValue d01{Key("D0_FS1"), *r.D0_FS1}, y{Key("ZeroShearDepth"), *r.ZeroShearDepth},
        m{Key("MaxMoment"), *r.MaxMoment};
    // {3} is D0,1; {0}, {1} and {2} are Gamma, Kp and w; {4} is X. The driving terms use {5} to
    // {10}.
    tSheetLine toe = SheetLine(
        "Toe depth at FS 1", "D0,1", Key("D0_FS1"), *r.D0_FS1, "ft", ToeEquationAtFS1,
        "the depth where {0} / 1000 x {1} x {2} x ({3} − {4})³ / 6 = {5} x ({6}/2 + {3}) + "
        "{7} x ({6}/3 + {3}) + {8} x {9} x {3}² / 2 + "
        "{0} / 1000 x {10} x {9} x {3}³ / 6",
        {gamma, kp, w, d01, x, pas, h, pa1, sigmaH, b, kaH}, DecimalsOf("D0_FS1"));
    toe.Form = tSheetForm::Root;
    s.Lines.push_back(std::move(toe));

    // Zero shear at FS 1: the passive force down to Y equals every driving force down to Y.
    const tQuadratic q = ZeroShearQuadratic(l);
    // The coefficients come from the same ZeroShearQuadratic that ZeroShear solved, so Y on the
    // next lines matches them.
    s.Lines.push_back(SheetLine("Zero-shear equation, coefficient of Y²", "a", Key("ZeroShearA"),
                                q.A, "ksf", "γ (Kp w − Ka_h B) / 2",
                                "{0} / 1000 x ({1} x {2} − {3} x {4}) / 2",
                                {gamma, kp, w, kaH, b}));
    s.Lines.push_back(SheetLine("Zero-shear equation, coefficient of −Y", "b", Key("ZeroShearB"),
                                q.B, "kips/ft", "γ Kp w X + σH B",
                                "{0} / 1000 x {1} x {2} x {3} + {4} x {5}",
                                {gamma, kp, w, x, sigmaH, b}));
    s.Lines.push_back(SheetLine("Zero-shear equation, constant", "c", Key("ZeroShearC"), q.C,
                                "kips", "γ Kp w X² / 2 − PAs − PA1",
                                "{0} / 1000 x {1} x {2} x {3}² / 2 − {4} − {5}",
                                {gamma, kp, w, x, pas, pa1}));
    s.Lines.push_back(SheetLine(
        "Depth of zero shear at FS 1", "Y", Key("ZeroShearDepth"), *r.ZeroShearDepth, "ft",
        "the depth where Pp(Y) = PAs + PA1 + PA21(Y) + PA22(Y), that is a Y² − b Y + c = 0: "
        "(b + √(b² − 4ac)) / 2a",
        "({0} + √({0}² − 4 x {1} x {2})) / (2 x {1})",
        {{Key("ZeroShearB"), q.B}, {Key("ZeroShearA"), q.A}, {Key("ZeroShearC"), q.C}},
        DecimalsOf("ZeroShearDepth")));
    const double yz = *r.ZeroShearDepth;
    s.Lines.push_back(SheetLine("Passive force down to Y", "Pp(Y)", Key("PassiveAtY"), l.Pp(yz),
                                "kips", "γ Kp w (Y − X)² / 2",
                                "{0} / 1000 x {1} x {2} x ({3} − {4})² / 2", {gamma, kp, w, y, x}));
    // Equal to Pp(Y) up to rounding, since Y is the root of their balance; the two lines let a
    // reader see that.
    s.Lines.push_back(SheetLine("Driving forces down to Y", "ΣPA(Y)", Key("DrivingAtY"),
                                l.PAs() + l.PA1() + l.PA21(yz) + l.PA22(yz), "kips",
                                "PAs + PA1 + σH B Y + γ Ka_h B Y² / 2",
                                "{0} + {1} + {2} x {3} x {4} + {5} / 1000 x {6} x {3} x {4}² / 2",
                                {pas, pa1, sigmaH, b, y, gamma, kaH}));
    s.Lines.push_back(SheetLine(
        "Maximum moment, at Y", "M", Key("MaxMoment"), *r.MaxMoment, "ft-kips",
        "PAs (H/2 + Y) + PA1 (H/3 + Y) + σH B Y² / 2 + γ Ka_h B Y³ / 6 − γ Kp w (Y − X)³ / 6",
        "{0} x ({1}/2 + {2}) + {3} x ({1}/3 + {2}) + {4} x {5} x {2}² / 2 + "
        "{6} / 1000 x {7} x {5} x {2}³ / 6 − {6} / 1000 x {8} x {9} x ({2} − {10})³ / 6",
        {pas, h, y, pa1, sigmaH, b, gamma, kaH, kp, w, x}, DecimalsOf("MaxMoment")));
    s.Lines.push_back(
        SheetLine("Shear at the toe, at FS 1", "V", Key("MaxShear"), *r.MaxShear, "kips",
                  "Pp(D0,1) − (PAs + PA1 + σH B D0,1 + γ Ka_h B D0,1² / 2)",
                  "{0} / 1000 x {1} x {2} x ({3} − {4})² / 2 − ({5} + {6} + {7} x {8} x {3} + "
                  "{0} / 1000 x {9} x {8} x {3}² / 2)",
                  {gamma, kp, w, d01, x, pas, pa1, sigmaH, b, kaH}, DecimalsOf("MaxShear")));
    // Present only when Fy was positive.
    if (r.RequiredSx)
        s.Lines.push_back(SheetLine("Required section modulus", "Sx", Key("RequiredSx"),
                                    *r.RequiredSx, "in^3", "M x 12 / Fy", "{0} x 12 / {1}",
                                    {m, {"Fy", in.Fy}}, DecimalsOf("RequiredSx")));
    // Present only when the shape gave a positive Sx and Fbx; otherwise a line without a result
    // stands in its place.
    if (r.StressRatio)
        s.Lines.push_back(
            SheetLine("Bending stress ratio of the chosen shape", "S.R.", Key("StressRatio"),
                      *r.StressRatio, "", "M x 12 / Sx / Fbx", "{0} x 12 / {1} / {2}",
                      {m, {"ProvidedSx", in.Sx}, {"AISC_Fbx", in.Fbx}}, DecimalsOf("StressRatio")));
    else
        s.Lines.push_back(MissingLine("Bending stress ratio of the chosen shape", "S.R.",
                                      "M x 12 / Sx / Fbx", "no shape with an allowable stress"));
    return s;
}
