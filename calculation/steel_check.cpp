// Allowable-stress checks of the soldier beam for a 50 ksi steel, and the wall model's access
// to them through the chosen shape and the stored distribution.
#include "steel_check.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "checked_real.h"

#include <algorithm>
#include <cmath>

namespace {

// Yield stress of the beam steel, ksi, and the limits that follow from it.
constexpr double Fyield = 50;
constexpr double SqrtFyield = 7.0710678118654755;
constexpr double WebLimit = 90.50966799187808;            // 640 / sqrt(50), d/tw
constexpr double CompactFlangeLimit = 9.192388155425117;  // 65 / sqrt(50), bf/2tf
constexpr double SlenderFlangeLimit = 13.435028842544403; // 95 / sqrt(50), bf/2tf
constexpr double InelasticStart = 45.16635916254486;      // sqrt(102000 / 50), l/rT
constexpr double ElasticStart = 100.99504938362078;       // sqrt(510000 / 50), l/rT
constexpr double AllowableShear = 20;                     // ksi

// A section value that the chosen shape does not supply.
struct ESectionValueMissing {};

tReal Need(const std::optional<double>& value) {
    if (!value) throw ESectionValueMissing();
    return *value;
}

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
    return Need(in.bf) / (2 * Need(in.tf));
}
tReal WebRatio(const tSteelCheckInput& in) {
    return Need(in.d) / Need(in.tw);
}
tReal ClearWebRatio(const tSteelCheckInput& in) {
    return (Need(in.d) - 2 * Need(in.tf)) / Need(in.tw);
}

// l/rT with the unbraced length in inches, at least one foot.
tReal Slenderness(const tSteelCheckInput& in) {
    const tReal l = in.L > 1 ? 12 * tReal(in.L) : tReal(12);
    return l / Need(in.rT);
}

// Length limit of compact behaviour, 20000 / ((d/Af) Fy), in ft before rounding.
tReal FlangeAreaLength(const tSteelCheckInput& in) {
    return 20000 / (Need(in.dAf) * Fyield) / 12;
}

} // namespace

double RoundHalfEven(double value) {
    if (!(std::fabs(value) < 9223372036854775808.0)) throw EInvalidOp();
    double whole = std::round(value); // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) whole = 2 * std::round(value / 2);
    return whole;
}

double tSteelCheck::AISC_Lc() const {
    return Check([this] {
        const double a1 = RoundHalfEven(FlangeAreaLength(In).Value());
        const double a2 = RoundHalfEven((76 * Need(In.bf) / SqrtFyield / 12).Value());
        return std::min(a1, a2);
    });
}

double tSteelCheck::AISC_Lu() const {
    return Check([this] {
        const double u1 = RoundHalfEven((InelasticStart * Need(In.rT) / 12).Value());
        const double u2 = RoundHalfEven(FlangeAreaLength(In).Value());
        return std::max(u1, u2);
    });
}

double tSteelCheck::AISC_kc() const {
    return Check([this] {
        const tReal htw = ClearWebRatio(In);
        if (htw.Value() <= 70) return 1.0;
        return (4.05 / Power(htw, 0.46)).Value();
    });
}

double tSteelCheck::AISC_Qs() const {
    return Check([this] {
        const tReal kc = AISC_kc();
        const tReal r = Sqrt(Fyield / kc);
        const tReal b = FlangeRatio(In);
        if (b.Value() <= (195 / r).Value()) return std::min((1.293 - 0.00309 * b * r).Value(), 1.0);
        return std::min((26200 * kc / (Fyield * (b * b))).Value(), 1.0);
    });
}

namespace {

bool LengthTest(const tSteelCheck& check) {
    return check.AISC_Lc() >= 50;
}

// The compact rules hold: long enough, a stocky web, a flange that is not slender.
bool CompactPath(const tSteelCheck& check, const tSteelCheckInput& in) {
    return LengthTest(check) && WebRatio(in).Value() <= WebLimit &&
           !(FlangeRatio(in).Value() > SlenderFlangeLimit);
}

} // namespace

double tSteelCheck::AISC_FbInelastic() const {
    return Check([this] {
        if (AISC_Lu() >= In.L) return 0.0;
        if (CompactPath(*this, In)) return 0.0;
        const tReal s = Slenderness(In);
        if (!(InelasticStart < s.Value() && s.Value() <= ElasticStart)) return 0.0;
        return ((2.0 / 3 - Fyield * (s * s) / 1530000) * Fyield).Value();
    });
}

double tSteelCheck::AISC_FbElastic() const {
    return Check([this] {
        if (AISC_Lu() >= In.L) return 0.0;
        if (CompactPath(*this, In)) return 0.0;
        const tReal s = Slenderness(In);
        if (!(s.Value() > ElasticStart)) return 0.0;
        return (170000 / (s * s)).Value();
    });
}

double tSteelCheck::AISC_FbFlangeArea() const {
    return Check([this] {
        if (AISC_Lu() >= In.L) return (0.6 * Fyield * tReal(AISC_Qs())).Value();
        if (CompactPath(*this, In)) return 0.0;
        // The beam length unfloored, in inches.
        return (12000 / (12 * tReal(In.L) * Need(In.dAf))).Value();
    });
}

double tSteelCheck::AISC_FbNoncompact() const {
    return Check([this] {
        const tReal full = 0.6 * Fyield * tReal(AISC_Qs());
        const tReal s = Slenderness(In);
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
        return AISC_FbNoncompact();
    });
}

// ksi: the moment turned from ft-kips into in-kips, whatever its sign
double tSteelCheck::AISC_fbx() const {
    return Check([this] { return (Abs(tReal(In.M)) * 12 / Need(In.Sx)).Value(); });
}

double tSteelCheck::AISC_BendingSR() const {
    return Check([this] { return (tReal(AISC_fbx()) / AISC_Fbx()).Value(); });
}

double tSteelCheck::AISC_fv() const {
    return Check([this] { return (Abs(Need(In.Vfoot)) / (Need(In.d) * Need(In.tw))).Value(); });
}

double tSteelCheck::AISC_Fv() const {
    return AllowableShear;
}

double tSteelCheck::AISC_ShearSR() const {
    return Check([this] { return (tReal(AISC_fv()) / AllowableShear).Value(); });
}

// in^3: the moment of the cantilever is negative, so the sign is kept, not removed
double tSteelCheck::RequiredSx() const {
    return Check([this] { return ((tReal(0) - In.M) * 12 / In.fy).Value(); });
}

double tSteelCheck::ProvidedSx() const {
    return Check([this] { return Need(In.Sx).Value(); });
}

// --- The wall model's checks: the chosen shape's columns, the beam length and the stored
// distribution, read afresh on every call.

namespace {

std::optional<double> ColumnOf(const tBeamShape* shape, int column) {
    if (!shape) return std::nullopt;
    try {
        return shape->ColumnReal(column);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

tSteelCheck SteelCheckOf(const tKestrow& wall) {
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
    if (!wall.Points().empty()) in.Vfoot = wall.Points().back().Shear;
    in.fy = wall.Fy();
    return tSteelCheck(in);
}

} // namespace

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
