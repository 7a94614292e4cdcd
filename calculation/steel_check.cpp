// Allowable-stress checks of the soldier beam for a 50 ksi steel, and the wall model's access
// to them through the chosen shape and the stored distribution.
#include "steel_check.h"

#include "beam_shapes.h"
#include "sheet_line.h"
#include "calculation.h"
#include "checked_real.h"

#include <algorithm>
#include <cmath>

namespace {

// Yield stress of the beam steel, ksi, and the limits that follow from it.
constexpr double Fyield = 50;
// √50, the square root of Fyield. A2 divides by it directly, while AISC_Qs and the partially
// compact flange stress take √(50/kc) through Sqrt instead.
constexpr double SqrtFyield = 7.0710678118654755;
constexpr double WebLimit = 90.50966799187808;            // 640 / sqrt(50), d/tw
constexpr double CompactFlangeLimit = 9.192388155425117;  // 65 / sqrt(50), bf/2tf
constexpr double SlenderFlangeLimit = 13.435028842544403; // 95 / sqrt(50), bf/2tf
// The two l/rT bounds split the lateral-torsional range: up to InelasticStart the full 0.6 x 50 x
// Qs holds, up to ElasticStart the inelastic formula applies, and beyond it the elastic one.
constexpr double InelasticStart = 45.16635916254486;      // sqrt(102000 / 50), l/rT
constexpr double ElasticStart = 100.99504938362078;       // sqrt(510000 / 50), l/rT
// Returned unchanged by AISC_Fv and used as the divisor of the shear ratio, whatever the section.
constexpr double AllowableShear = 20;                     // ksi

// A section value that the chosen shape does not supply.
struct ESectionValueMissing {};

// Unwraps a section value for the checked arithmetic. An absent value throws ESectionValueMissing,
// which Check turns into a 0 result for the whole operation that asked for it.
tReal Need(const std::optional<double>& value) {
    if (!value) throw ESectionValueMissing();
    return *value;
}

// Runs one operation and turns either failure, an EMathError from its arithmetic or a missing
// section value, into 0; any other exception passes through. Because each operation wraps itself,
// a caller such as AISC_Qs receives a plain 0 from AISC_kc and goes on computing with it.
template <class F> double Check(F&& f) {
    try {
        return f();
    } catch (const EMathError&) {
        return 0;
    } catch (const ESectionValueMissing&) {
        return 0;
    }
}

// Ratios of the section, computed afresh on every use.
tReal FlangeRatio(const tSteelCheckInput& in) {
    // bf/2tf: with bf = 8 and tf = 0.4 it gives 8 / 0.8 = 10. Either value absent makes the
    // calling check 0.
    return Need(in.bf) / (2 * Need(in.tf));
}
tReal WebRatio(const tSteelCheckInput& in) {
    return Need(in.d) / Need(in.tw);
}
tReal ClearWebRatio(const tSteelCheckInput& in) {
    // h is taken as d less both flange thicknesses. Only AISC_kc reads this ratio, against its
    // threshold of 70.
    return (Need(in.d) - 2 * Need(in.tf)) / Need(in.tw);
}

// l/rT with the unbraced length in inches, at least one foot.
tReal Slenderness(const tSteelCheckInput& in) {
    // Lengths of 1 ft or less, including 0 and negatives, use 12 in. Example: L = 20 ft gives 240
    // in, and with rT = 2 an l/rT of 120, past ElasticStart.
    const tReal l = in.L > 1 ? 12 * tReal(in.L) : tReal(12);
    return l / Need(in.rT);
}

// Length limit of compact behaviour, 20000 / ((d/Af) Fy), in ft before rounding.
tReal FlangeAreaLength(const tSteelCheckInput& in) {
    // Example: d/Af = 2 gives 20000 / 100 / 12 = 16.67 ft, which AISC_Lc and AISC_Lu both round to
    // 17.
    return 20000 / (Need(in.dAf) * Fyield) / 12;
}

} // namespace

double RoundHalfEven(double value) {
    // The negated comparison also rejects NaN and both infinities, and the bound 2^63 keeps the
    // value within a 64-bit integer's range.
    if (!(std::fabs(value) < 9223372036854775808.0)) throw EInvalidOp();
    double whole = std::round(value); // halves away from zero
    // Only an exact half goes to the even neighbour: 2.5 gives 2 x round(1.25) = 2, and −3.5 gives
    // 2 x round(−1.75) = −4, while 2.6 keeps round's 3.
    if (std::fabs(value - std::trunc(value)) == 0.5) whole = 2 * std::round(value / 2);
    return whole;
}

double tSteelCheck::AISC_Lc() const {
    return Check([this] {
        // Both lengths are rounded before the minimum is taken. Example: d/Af = 2 and bf = 8 give
        // A1 = 16.67 → 17 and A2 = 76 x 8 / 7.071 / 12 = 7.17 → 7, so Lc = 7 and the length test
        // fails.
        const double a1 = RoundHalfEven(FlangeAreaLength(In).Value());
        const double a2 = RoundHalfEven((76 * Need(In.bf) / SqrtFyield / 12).Value());
        return std::min(a1, a2);
    });
}

double tSteelCheck::AISC_Lu() const {
    return Check([this] {
        // U1 is InelasticStart x rT in feet. With rT = 2, 90.33 / 12 = 7.53 rounds to 8, and Lu is
        // the larger of that and the rounded A1.
        const double u1 = RoundHalfEven((InelasticStart * Need(In.rT) / 12).Value());
        const double u2 = RoundHalfEven(FlangeAreaLength(In).Value());
        return std::max(u1, u2);
    });
}

double tSteelCheck::AISC_kc() const {
    return Check([this] {
        // Example: h/tw = 80 exceeds 70 and gives 4.05 / 80^0.46 ≈ 0.54.
        const tReal htw = ClearWebRatio(In);
        if (htw.Value() <= 70) return 1.0;
        return (4.05 / Power(htw, 0.46)).Value();
    });
}

double tSteelCheck::AISC_Qs() const {
    return Check([this] {
        // kc comes through its own Check, so a failed kc arrives here as 0 rather than as an
        // exception.
        const tReal kc = AISC_kc();
        const tReal r = Sqrt(Fyield / kc);
        const tReal b = FlangeRatio(In);
        // The bound 195/r picks the formula. Example: kc = 1 gives r = 7.071 and a bound of 27.58;
        // b = 10 then gives 1.293 − 0.2185 = 1.074, capped to 1.0.
        if (b.Value() <= (195 / r).Value()) return std::min((1.293 - 0.00309 * b * r).Value(), 1.0);
        return std::min((26200 * kc / (Fyield * (b * b))).Value(), 1.0);
    });
}

namespace {

// Lc is a whole number of feet. It is recomputed, with both roundings, on every call.
bool LengthTest(const tSteelCheck& check) {
    return check.AISC_Lc() >= 50;
}

// The compact rules hold: long enough, a stocky web, a flange that is not slender.
bool CompactPath(const tSteelCheck& check, const tSteelCheckInput& in) {
    // A flange between the compact and slender limits still passes here. When Lu < L, this is the
    // condition under which the three Fb formulas below give 0 instead of their values.
    return LengthTest(check) && WebRatio(in).Value() <= WebLimit &&
           !(FlangeRatio(in).Value() > SlenderFlangeLimit);
}

} // namespace

double tSteelCheck::AISC_FbInelastic() const {
    return Check([this] {
        // Lu at or beyond the beam length gives 0 first. After that the compact path and then the
        // slenderness range each give 0 when they rule this stress out.
        if (AISC_Lu() >= In.L) return 0.0;
        if (CompactPath(*this, In)) return 0.0;
        const tReal s = Slenderness(In);
        if (!(InelasticStart < s.Value() && s.Value() <= ElasticStart)) return 0.0;
        // Example: l/rT = 80 gives (0.6667 − 50 x 6400 / 1530000) x 50 = (0.6667 − 0.2092) x 50 ≈
        // 22.87 ksi.
        return ((2.0 / 3 - Fyield * (s * s) / 1530000) * Fyield).Value();
    });
}

double tSteelCheck::AISC_FbElastic() const {
    return Check([this] {
        if (AISC_Lu() >= In.L) return 0.0;
        if (CompactPath(*this, In)) return 0.0;
        const tReal s = Slenderness(In);
        // Only slenderness strictly past ElasticStart counts here; exactly ElasticStart falls to
        // the inelastic formula.
        if (!(s.Value() > ElasticStart)) return 0.0;
        // Example: l/rT = 120 gives 170000 / 14400 ≈ 11.81 ksi.
        return (170000 / (s * s)).Value();
    });
}

double tSteelCheck::AISC_FbFlangeArea() const {
    return Check([this] {
        // Unlike the other two stresses, the case Lu ≥ L returns the full 0.6 x 50 x Qs, which is
        // 30 ksi when Qs = 1, rather than 0.
        if (AISC_Lu() >= In.L) return (0.6 * Fyield * tReal(AISC_Qs())).Value();
        // Past the compact path the stress is 12000 / (12 L d/Af), with L not floored as
        // Slenderness floors it. Example: L = 20 ft and d/Af = 2 give 12000 / 480 = 25 ksi.
        if (CompactPath(*this, In)) return 0.0;
        // The beam length unfloored, in inches.
        return (12000 / (12 * tReal(In.L) * Need(In.dAf))).Value();
    });
}

double tSteelCheck::AISC_FbNoncompact() const {
    return Check([this] {
        // The cap that every branch keeps: 0.6 x 50 x Qs = 30 Qs.
        const tReal full = 0.6 * Fyield * tReal(AISC_Qs());
        const tReal s = Slenderness(In);
        // These ranges of l/rT match those of the inelastic and elastic stresses, so each max
        // pairs Fb3 with the lateral-torsional stress that can be nonzero in that range. Example:
        // Fb1 = 22.87, Fb3 = 25 and Qs = 1 give min(25, 30) = 25.
        if (s.Value() <= InelasticStart) return full.Value();
        if (s.Value() <= ElasticStart)
            return std::min(std::max(AISC_FbInelastic(), AISC_FbFlangeArea()), full.Value());
        return std::min(std::max(AISC_FbElastic(), AISC_FbFlangeArea()), full.Value());
    });
}

double tSteelCheck::AISC_Fbx() const {
    return Check([this] {
        // Compact section: long enough, a stocky web and a compact flange.
        if (LengthTest(*this) && WebRatio(In).Value() <= WebLimit &&
            FlangeRatio(In).Value() <= CompactFlangeLimit)
            return 33.0;
        // Partially compact flange.
        if (LengthTest(*this) && WebRatio(In).Value() <= WebLimit &&
            FlangeRatio(In).Value() > CompactFlangeLimit &&
            FlangeRatio(In).Value() <= SlenderFlangeLimit)
            return (Fyield * (0.79 - 0.002 * FlangeRatio(In) * Sqrt(Fyield / tReal(AISC_kc()))))
                .Value();
        // Reached when the length or web test fails or the flange is slender.
        return AISC_FbNoncompact();
    });
}

// ksi: the moment turned from ft-kips into in-kips, whatever its sign
double tSteelCheck::AISC_fbx() const {
    // Example: M = −60 ft-kips and Sx = 30 in^3 give 60 x 12 / 30 = 24 ksi. An absent Sx gives 0.
    return Check([this] { return (Abs(tReal(In.M)) * 12 / Need(In.Sx)).Value(); });
}

double tSteelCheck::AISC_BendingSR() const {
    // Both stresses come from their own Checks, so a failed fbx or Fbx enters the ratio as 0.
    return Check([this] { return (tReal(AISC_fbx()) / AISC_Fbx()).Value(); });
}

double tSteelCheck::AISC_fv() const {
    // Vfoot is absent when the wall has no distribution points, which makes this stress 0. d x tw
    // is the gross web area.
    return Check([this] { return (Abs(Need(In.Vfoot)) / (Need(In.d) * Need(In.tw))).Value(); });
}

double tSteelCheck::AISC_Fv() const {
    // Not wrapped in Check, since it only returns the constant.
    return AllowableShear;
}

double tSteelCheck::AISC_ShearSR() const {
    // fv over the constant 20 ksi: fv = 12 gives 0.6.
    return Check([this] { return (tReal(AISC_fv()) / AllowableShear).Value(); });
}

// in^3: the moment of the cantilever is negative, so the sign is kept, not removed
double tSteelCheck::RequiredSx() const {
    // In.M and In.fy are plain numbers read without Need, so this result does not depend on a
    // shape being chosen. Example: M = −60 and fy = 30 give 60 x 12 / 30 = 24 in^3; a positive M
    // gives a negative requirement.
    return Check([this] { return ((tReal(0) - In.M) * 12 / In.fy).Value(); });
}

double tSteelCheck::ProvidedSx() const {
    // 0 when no shape is chosen or its Sx text does not convert.
    return Check([this] { return Need(In.Sx).Value(); });
}

// --- The wall model's checks: the chosen shape's columns, the beam length and the stored
// distribution, read afresh on every call.

namespace {

std::optional<double> ColumnOf(const tBeamShape* shape, int column) {
    // With no shape chosen, every section value is absent.
    if (!shape) return std::nullopt;
    try {
        // A catalogue entry that does not convert reads as absent instead of failing the caller.
        return shape->ColumnReal(column);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// What the checks read of the wall: the shape's columns, the beam length, the
// largest moment, the shear at the foot and the allowable bending stress.
tSteelCheckInput SteelCheckInputOf(const tKestrow& wall) {
    // The column positions of the shape's row are fixed here, one column per field the checks
    // need. A and ry are not filled and stay absent.
    tSteelCheckInput in;
    const tBeamShape* shape = wall.Shape();
    in.d = ColumnOf(shape, 2);
    in.tw = ColumnOf(shape, 3);
    in.bf = ColumnOf(shape, 4);
    in.tf = ColumnOf(shape, 5);
    in.rT = ColumnOf(shape, 6);
    in.dAf = ColumnOf(shape, 7);
    in.Sx = ColumnOf(shape, 9);
    in.L = wall.BeamLength();
    in.M = wall.MaxMoment();
    // The shear at the last point of the distribution is taken as the foot shear; with no points
    // Vfoot stays absent.
    if (!wall.Points().empty()) in.Vfoot = wall.Points().back().Shear;
    in.fy = wall.Fy();
    return in;
}

tSteelCheck SteelCheckOf(const tKestrow& wall) {
    // A new check object on each call with nothing cached, so a change to the wall shows on the
    // next call.
    return tSteelCheck(SteelCheckInputOf(wall));
}

} // namespace

// Each wrapper rebuilds the input from the wall and asks for one operation. A caller reading
// several values therefore rebuilds the input each time.
double tKestrow::RequiredSx() const {
    return SteelCheckOf(*this).RequiredSx();
}
double tKestrow::ProvidedSx() const {
    return SteelCheckOf(*this).ProvidedSx();
}
double tKestrow::AISC_fbx() const {
    return SteelCheckOf(*this).AISC_fbx();
}
double tKestrow::AISC_Fbx() const {
    return SteelCheckOf(*this).AISC_Fbx();
}
double tKestrow::AISC_BendingSR() const {
    return SteelCheckOf(*this).AISC_BendingSR();
}
double tKestrow::AISC_fv() const {
    return SteelCheckOf(*this).AISC_fv();
}
double tKestrow::AISC_Fv() const {
    return SteelCheckOf(*this).AISC_Fv();
}
double tKestrow::AISC_ShearSR() const {
    return SteelCheckOf(*this).AISC_ShearSR();
}
double tKestrow::AISC_Lc() const {
    return SteelCheckOf(*this).AISC_Lc();
}
double tKestrow::AISC_Lu() const {
    return SteelCheckOf(*this).AISC_Lu();
}
double tKestrow::AISC_kc() const {
    return SteelCheckOf(*this).AISC_kc();
}
double tKestrow::AISC_Qs() const {
    return SteelCheckOf(*this).AISC_Qs();
}
double tKestrow::AISC_FbInelastic() const {
    return SteelCheckOf(*this).AISC_FbInelastic();
}
double tKestrow::AISC_FbElastic() const {
    return SteelCheckOf(*this).AISC_FbElastic();
}
double tKestrow::AISC_FbFlangeArea() const {
    return SteelCheckOf(*this).AISC_FbFlangeArea();
}
double tKestrow::AISC_FbNoncompact() const {
    return SteelCheckOf(*this).AISC_FbNoncompact();
}

// --- The calculation sheet's lines for the checks above, from the same check object and the
// same helpers; an intermediate that cannot be computed reads 0, as the checks have it.

tSheetSection SteelChecksSheetSection(const tKestrow& wall) {
    // One input and one check object serve the whole section, so every line's result is the value
    // the checks compute for the same state of the wall.
    const tSteelCheckInput in = SteelCheckInputOf(wall);
    const tSteelCheck check(in);
    // Absent section values show as 0 in the patterns, matching the 0 that a check needing them
    // returns.
    const double d = in.d.value_or(0), tw = in.tw.value_or(0), bf = in.bf.value_or(0),
                 tf = in.tf.value_or(0), rT = in.rT.value_or(0), dAf = in.dAf.value_or(0),
                 sx = in.Sx.value_or(0), length = in.L;
    // Intermediates that the check methods compute only inside their lambdas, recomputed here
    // through the same helpers and Check. They are unrounded, while Lc and Lu below are the
    // rounded values.
    const double a1 = Check([&] { return FlangeAreaLength(in).Value(); });
    const double a2 = Check([&] { return (76 * Need(in.bf) / SqrtFyield / 12).Value(); });
    const double u1 = Check([&] { return (InelasticStart * Need(in.rT) / 12).Value(); });
    const double dtw = Check([&] { return WebRatio(in).Value(); });
    const double htw = Check([&] { return ClearWebRatio(in).Value(); });
    const double b = Check([&] { return FlangeRatio(in).Value(); });
    const double slenderness = Check([&] { return Slenderness(in).Value(); });
    const double lc = check.AISC_Lc(), lu = check.AISC_Lu(), kc = check.AISC_kc();
    const double qs = check.AISC_Qs();

    // Notes stay empty and Tables take their default.
    tSheetSection s{"Steel beam checks", {}, {}};
    auto add = [&s](tSheetLine line) { s.Lines.push_back(std::move(line)); };
    // Each value is named by the key of an input or of an earlier line. AISC_A1 and AISC_A2 are
    // the keys that the Lc line refers to next.
    add(SheetLine("Compact length from the flange area", "A1", "AISC_A1", a1, "ft",
                  "20000 / ((d/Af) x 50) / 12", "20000 / ({0} x 50) / 12", {{"dAf", dAf}}));
    add(SheetLine("Compact length from the flange width", "A2", "AISC_A2", a2, "ft",
                  "76 bf / √50 / 12", "76 x {0} / √50 / 12", {{"bf", bf}}));
    add(SheetLine("Compact-section length limit", "Lc", "AISC_Lc", lc, "ft",
                  "min(round(A1), round(A2)), halves to even", "min(round({0}), round({1}))",
                  {{"AISC_A1", a1}, {"AISC_A2", a2}}));
    add(SheetLine("Unbraced length limit from rT", "U1", "AISC_U1", u1, "ft", "√2040 x rT / 12",
                  "√2040 x {0} / 12", {{"rT", rT}}));
    add(SheetLine("Unbraced length limit", "Lu", "AISC_Lu", lu, "ft",
                  "max(round(U1), round(A1)), halves to even", "max(round({0}), round({1}))",
                  {{"AISC_U1", u1}, {"AISC_A1", a1}}));
    add(SheetLine("Web ratio", "d/tw", "WebRatio", dtw, "", "d / tw", "{0} / {1}",
                  {{"d", d}, {"tw", tw}}));
    add(SheetLine("Clear web ratio", "h/tw", "ClearWebRatio", htw, "", "(d − 2 tf) / tw",
                  "({0} − 2 x {1}) / {2}", {{"d", d}, {"tf", tf}, {"tw", tw}}));
    add(SheetLine("Flange ratio", "b", "FlangeRatio", b, "", "bf / (2 tf)", "{0} / (2 x {1})",
                  {{"bf", bf}, {"tf", tf}}));
    tSheetLine buckling = SheetLine("Flange buckling coefficient", "kc", "AISC_kc", kc, "",
                                    "1.0 when h/tw ≤ 70, else 4.05 / (h/tw)^0.46",
                                    htw <= 70 ? "{0} ≤ 70: 1.0" : "4.05 / {0}^0.46",
                                    {{"ClearWebRatio", htw}});
    // Only the ≤ 70 pattern is marked Comparison, because "{0} ≤ 70: 1.0" does not evaluate to kc;
    // the other pattern is an expression that does.
    if (htw <= 70) buckling.Form = tSheetForm::Comparison;
    add(buckling);
    // r and the 195/r bound are recomputed from the kc the check returned, so the pattern shown is
    // the branch AISC_Qs took.
    const double r = Check([&] { return Sqrt(Fyield / tReal(kc)).Value(); });
    const bool firstQs = b <= Check([&] { return (195 / tReal(r)).Value(); });
    add(SheetLine("Flange slenderness reduction factor", "Qs", "AISC_Qs", qs, "",
                  "r = √(50 / kc); b ≤ 195 / r: min(1.293 − 0.00309 b r, 1.0); else min(26200 kc "
                  "/ (50 b²), 1.0)",
                  firstQs ? "min(1.293 − 0.00309 x {0} x √(50 / {1}), 1.0)"
                          : "min(26200 x {1} / (50 x {0}²), 1.0)",
                  {{"FlangeRatio", b}, {"AISC_kc", kc}}));
    // The pattern drops L when it is 1 ft or less, as Slenderness does, yet keeps it among the
    // values so that {1} stays rT.
    add(SheetLine("Slenderness", "l/rT", "Slenderness", slenderness, "",
                  "12 L / rT, L at least 1 ft", length > 1 ? "12 x {0} / {1}" : "12 / {1}",
                  {{"BeamLength", length}, {"rT", rT}}));

    // The same conditions as LengthTest, the web test and the flange limits in AISC_Fbx, evaluated
    // on the values shown above.
    const bool lengthTest = lc >= 50, webTest = dtw <= WebLimit;
    const bool compactFlange = b <= CompactFlangeLimit, slenderFlange = b > SlenderFlangeLimit;
    auto test = [&](const char* quantity, const char* formula, const char* pattern,
                    std::vector<tSheetValue> values, bool passes, const char* yes, const char* no) {
        // Test lines have no symbol, key or number; their verdict is carried in Text.
        tSheetLine line = SheetLine(quantity, "", "", 0, "", formula, pattern, std::move(values));
        line.HasResult = false;
        line.Text = passes ? yes : no;
        add(line);
    };
    test("Length test", "Lc ≥ 50", "{0} ≥ 50", {{"AISC_Lc", lc}}, lengthTest, "passes", "fails");
    test("Web test", "d/tw ≤ 640/√50 = 90.5097", "{0} ≤ 90.5097", {{"WebRatio", dtw}}, webTest,
         "passes", "fails");
    test("Compact flange", "b ≤ 65/√50 = 9.19239", "{0} ≤ 9.19239", {{"FlangeRatio", b}},
         compactFlange, "yes", "no");
    test("Slender flange", "b > 95/√50 = 13.4350", "{0} > 13.4350", {{"FlangeRatio", b}},
         slenderFlange, "yes", "no");

    const double fbi = check.AISC_FbInelastic(), fbe = check.AISC_FbElastic();
    const double fba = check.AISC_FbFlangeArea(), fbn = check.AISC_FbNoncompact();
    // The Lu ≥ L condition that the three Fb methods test first.
    const bool braced = lu >= length;
    // Each pattern shows the branch the check took, with the numbers that branch reads.
    const bool inelasticApplies = !braced && fbi != 0, elasticApplies = !braced && fbe != 0;
    // A stress that gave 0 gets an empty pattern and no values, so only a stress that applies
    // shows its substitution.
    add(SheetLine("Allowable stress, inelastic lateral-torsional", "Fb1", "AISC_FbInelastic", fbi,
                  "ksi", "(2/3 − 50 (l/rT)² / 1530000) x 50 when √2040 < l/rT ≤ √10200, else 0",
                  inelasticApplies ? "(2/3 − 50 x {0}² / 1530000) x 50" : "",
                  inelasticApplies ? std::vector<tSheetValue>{{"Slenderness", slenderness}}
                                   : std::vector<tSheetValue>{}));
    add(SheetLine("Allowable stress, elastic lateral-torsional", "Fb2", "AISC_FbElastic", fbe,
                  "ksi", "170000 / (l/rT)² when l/rT > √10200, else 0",
                  elasticApplies ? "170000 / {0}²" : "",
                  elasticApplies ? std::vector<tSheetValue>{{"Slenderness", slenderness}}
                                 : std::vector<tSheetValue>{}));
    // Fb3's pattern switches on braced: the Qs form when Lu ≥ L, the length and d/Af form
    // otherwise.
    add(SheetLine("Allowable stress from the compression flange area", "Fb3", "AISC_FbFlangeArea",
                  fba, "ksi", "0.6 x 50 x Qs when Lu ≥ L, else 12000 / (12 L (d/Af))",
                  braced ? "0.6 x 50 x {0}" : "12000 / (12 x {0} x {1})",
                  braced ? std::vector<tSheetValue>{{"AISC_Qs", qs}}
                         : std::vector<tSheetValue>{{"BeamLength", length}, {"dAf", dAf}}));
    // Placeholders follow the order of the values: {0} is Qs, {1} the lateral-torsional stress for
    // the range, and {2} Fb3.
    std::vector<tSheetValue> noncompactValues = {{"AISC_Qs", qs}};
    const char* noncompactPattern = "0.6 x 50 x {0}";
    // The same l/rT ranges as AISC_FbNoncompact, so the pattern names the stress that method
    // compared.
    if (slenderness > InelasticStart) {
        noncompactPattern = "min(max({1}, {2}), 0.6 x 50 x {0})";
        if (slenderness <= ElasticStart)
            noncompactValues.push_back({"AISC_FbInelastic", fbi});
        else
            noncompactValues.push_back({"AISC_FbElastic", fbe});
        noncompactValues.push_back({"AISC_FbFlangeArea", fba});
    }
    add(SheetLine("Allowable stress, not compact", "Fbn", "AISC_FbNoncompact", fbn, "ksi",
                  "l/rT ≤ √2040: 0.6 x 50 x Qs; up to √10200: min(max(Fb1, Fb3), 0.6 x 50 x Qs); "
                  "beyond: min(max(Fb2, Fb3), 0.6 x 50 x Qs)",
                  noncompactPattern, noncompactValues));

    // Which branch of the allowable bending stress applies, in the order the check takes them.
    const double fbx = check.AISC_Fbx();
    tSheetLine allowable;
    // The branches follow AISC_Fbx's order, each written with 2 decimals. The compact line has no
    // pattern and so no substituted numbers.
    if (lengthTest && webTest && compactFlange) {
        allowable = SheetLine("Allowable bending stress", "Fbx", "AISC_Fbx", fbx, "ksi",
                              "compact section: 0.66 x 50", "", {}, 2);
        allowable.Text = "(length and web tests pass, the flange is compact)";
    } else if (lengthTest && webTest && !slenderFlange) {
        allowable = SheetLine("Allowable bending stress", "Fbx", "AISC_Fbx", fbx, "ksi",
                              "partially compact flange: 50 (0.79 − 0.002 b √(50 / kc))",
                              "50 x (0.79 − 0.002 x {0} x √(50 / {1}))",
                              {{"FlangeRatio", b}, {"AISC_kc", kc}}, 2);
        allowable.Text = "(length and web tests pass, the flange is neither compact nor slender)";
    } else {
        allowable = SheetLine("Allowable bending stress", "Fbx", "AISC_Fbx", fbx, "ksi",
                              "not compact: Fbx = Fbn", "{0}", {{"AISC_FbNoncompact", fbn}}, 2);
        // The first failing condition names the reason: the length test, then the web test, then
        // the slender flange.
        allowable.Text = !lengthTest ? "(the length test fails: Lc < 50)"
                         : !webTest  ? "(the web test fails: d/tw > 640/√50)"
                                     : "(the flange is slender: b > 95/√50)";
    }
    add(allowable);

    const double m = wall.MaxMoment();
    // 0 here when there are no points, the same case in which fv gets 0 from its absent Vfoot.
    const double vfoot = wall.Points().empty() ? 0 : wall.Points().back().Shear;
    add(SheetLine("Actual bending stress", "fbx", "AISC_fbx", check.AISC_fbx(), "ksi",
                  "|Mmax| x 12 / Sx", "|{0}| x 12 / {1}", {{"MaxMoment", m}, {"Sx", sx}}, 2));
    // fbx is computed once for the ratio and again for the shown value, both from the same input.
    add(SheetLine("Bending stress ratio", "S.R.", "AISC_BendingSR", check.AISC_BendingSR(), "",
                  "fbx / Fbx", "{0} / {1}", {{"AISC_fbx", check.AISC_fbx()}, {"AISC_Fbx", fbx}},
                  3));
    add(SheetLine("Shear at the foot of the beam", "V(L)", "FootShear", vfoot, "kips",
                  "last of the 1001 samples of V(z)"));
    add(SheetLine("Actual gross shear stress", "fv", "AISC_fv", check.AISC_fv(), "ksi",
                  "|V(L)| / (d x tw)", "|{0}| / ({1} x {2})",
                  {{"FootShear", vfoot}, {"d", d}, {"tw", tw}}, 2));
    // Fv has no pattern, since its result is a constant.
    add(SheetLine("Allowable shear stress", "Fv", "AISC_Fv", check.AISC_Fv(), "ksi", "20", "", {},
                  2));
    add(SheetLine("Shear stress ratio", "S.R.", "AISC_ShearSR", check.AISC_ShearSR(), "", "fv / 20",
                  "{0} / 20", {{"AISC_fv", check.AISC_fv()}}, 3));
    // The pattern keeps the sign of Mmax, as RequiredSx does, and shows the wall's Fy as the
    // divisor.
    add(SheetLine("Required section modulus", "Sx req", "RequiredSx", check.RequiredSx(), "in^3",
                  "(0 − Mmax) x 12 / fy", "(0 − {0}) x 12 / {1}",
                  {{"MaxMoment", m}, {"Fy", wall.Fy()}}, 2));
    add(SheetLine("Provided section modulus", "Sx", "ProvidedSx", check.ProvidedSx(), "in^3",
                  "Sx of the shape", "{0}", {{"Sx", sx}}, 2));
    return s;
}
