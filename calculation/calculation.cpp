// The wall model's construction, its inputs with their clamping, the catalogue link and the
// table of editable inputs.
#include "calculation.h"

#include "beam_shapes.h"

#include <climits>
#include <cmath>

namespace {

// The built-in design: soil, geometry, shape and lagging of a typical wall.
constexpr double DefaultPhi = 30, DefaultGamma = 115, DefaultQs = 72, DefaultFSp = 1.33;
constexpr double DefaultPW_B = 2.5, DefaultBeta = 0, DefaultX = 0, DefaultH = 12, DefaultS = 8;
constexpr double DefaultB = 2;
constexpr double DefaultLaggingFb = 1250, DefaultLaggingFv = 135, DefaultLaggingCd = 1.3;
constexpr double DefaultLaggingCfy = 1.5, DefaultLaggingCp = 560;

// Below lo becomes lo, otherwise above hi becomes hi. A NaN is not "at least
// lo", so it becomes lo.
double ClampLowFirst(double value, double lo, double hi) {
    if (!(value >= lo)) return lo;
    if (value > hi) return hi;
    return value;
}

} // namespace

tKestrow::tKestrow(bool loadDefaults) {
    if (!loadDefaults) return;
    FPhi = DefaultPhi;
    FGamma = DefaultGamma;
    FQs = DefaultQs;
    FFSp = DefaultFSp;
    FPW_B = DefaultPW_B;
    FBeta = DefaultBeta;
    FX = DefaultX;
    FH = DefaultH;
    FS = DefaultS;
    FB = DefaultB;
    FShapeIndex = 0;
    FSeismicLoad = 0;
    FSeismicLocation = 0;
    FSteelPlateLagging = true;
    FLaggingFb = DefaultLaggingFb;
    FLaggingFv = DefaultLaggingFv;
    FLaggingCd = DefaultLaggingCd;
    FLaggingCfy = DefaultLaggingCfy;
    FLaggingCp = DefaultLaggingCp;
}

tKestrow::~tKestrow() = default;

void tKestrow::SetPhi(double value) {
    FChanged = true;
    FPhi = ClampLowFirst(value, 10, 37);
}

void tKestrow::SetGamma(double value) {
    FChanged = true;
    FGamma = ClampLowFirst(value, 85, 135);
}

void tKestrow::SetQs(double value) {
    FChanged = true;
    FQs = ClampLowFirst(value, 72, 1000);
}

void tKestrow::SetFSp(double value) {
    FChanged = true;
    // Unlike the other inputs, a NaN passes both tests and is kept; the
    // passive pressure then guards itself to 0.
    if (value < 1.33)
        value = 1.33;
    else if (value > 2.0)
        value = 2.0;
    FFSp = value;
}

void tKestrow::SetPW_B(double value) {
    FChanged = true;
    FPW_B = ClampLowFirst(value, 2, 3);
}

void tKestrow::SetBeta(double value) {
    FChanged = true;
    // The slope may not exceed the friction angle held now; a later change of
    // Phi does not clamp it again.
    FBeta = ClampLowFirst(value, 0, FPhi);
}

void tKestrow::SetX(double value) {
    FChanged = true;
    FX = ClampLowFirst(value, 0, 5);
}

void tKestrow::SetH(double value) {
    FChanged = true;
    FH = ClampLowFirst(value, 5, 32);
}

void tKestrow::SetS(double value) {
    FChanged = true;
    FS = ClampLowFirst(value, 4.5, 10);
}

void tKestrow::SetB(double value) {
    FChanged = true;
    FB = ClampLowFirst(value, 1.5, 3);
}

void tKestrow::SetShapeIndex(int value) {
    FChanged = true;
    FShapeIndex = value;
}

void tKestrow::SetSeismicLoad(double value) {
    FChanged = true;
    FSeismicLoad = value;
}

void tKestrow::SetSeismicLocation(double value) {
    FChanged = true;
    FSeismicLocation = value;
}

void tKestrow::SetSteelPlateLagging(bool value) {
    FChanged = true;
    FSteelPlateLagging = value;
}

void tKestrow::SetLaggingFb(double value) {
    FChanged = true;
    FLaggingFb = value;
}

void tKestrow::SetLaggingFv(double value) {
    FChanged = true;
    FLaggingFv = value;
}

void tKestrow::SetLaggingCd(double value) {
    FChanged = true;
    FLaggingCd = value;
}

void tKestrow::SetLaggingCfy(double value) {
    FChanged = true;
    FLaggingCfy = value;
}

void tKestrow::SetLaggingCp(double value) {
    FChanged = true;
    FLaggingCp = value;
}

void tKestrow::SetShapes(const tBeamShapes* shapes) {
    FChanged = true;
    FShapeIndex = 0;
    FShapes = shapes;
}

const tBeamShape* tKestrow::Shape() const {
    if (!FShapes) return nullptr;
    return FShapes->ShapeAt(FShapeIndex);
}

double tKestrow::Ix() const {
    const tBeamShape* shape = Shape();
    return shape ? shape->ColumnReal(8) : 0;
}

// --- The table of editable inputs -------------------------------------------

namespace {

// A shape index typed as a number: the whole part, saturated to the range of
// an int; a NaN chooses no shape.
int ShapeIndexFromReal(double value) {
    if (std::isnan(value)) return -1;
    const double whole = std::trunc(value);
    if (whole <= double(INT_MIN)) return INT_MIN;
    if (whole >= double(INT_MAX)) return INT_MAX;
    return int(whole);
}

template <double (tKestrow::*Get)() const, void (tKestrow::*Set)(double)>
tInputProperty RealInput(const char* name, const char* unit) {
    return {name, unit, [](const tKestrow& w) { return (w.*Get)(); },
            [](tKestrow& w, double v) { (w.*Set)(v); }};
}

} // namespace

const std::vector<tInputProperty>& InputProperties() {
    using K = tKestrow;
    static const std::vector<tInputProperty> properties = {
        RealInput<&K::Phi, &K::SetPhi>("Phi", "deg"),
        RealInput<&K::Gamma, &K::SetGamma>("Gamma", "pcf"),
        RealInput<&K::Qs, &K::SetQs>("Qs", "psf"),
        RealInput<&K::FSp, &K::SetFSp>("FSp", ""),
        RealInput<&K::PW_B, &K::SetPW_B>("PW_B", ""),
        RealInput<&K::Beta, &K::SetBeta>("Beta", "deg"),
        RealInput<&K::X, &K::SetX>("X", "ft"),
        RealInput<&K::H, &K::SetH>("H", "ft"),
        RealInput<&K::S, &K::SetS>("S", "ft"),
        RealInput<&K::B, &K::SetB>("B", "ft"),
        {"ShapeIndex", "", [](const K& w) { return double(w.ShapeIndex()); },
         [](K& w, double v) { w.SetShapeIndex(ShapeIndexFromReal(v)); }},
        RealInput<&K::SeismicLoad, &K::SetSeismicLoad>("SeismicLoad", "kip/ft"),
        RealInput<&K::SeismicLocation, &K::SetSeismicLocation>("SeismicLocation", "ft"),
        {"SteelPlateLagging", "", [](const K& w) { return w.SteelPlateLagging() ? 1.0 : 0.0; },
         [](K& w, double v) { w.SetSteelPlateLagging(v != 0); }},
        RealInput<&K::LaggingFb, &K::SetLaggingFb>("LaggingFb", "psi"),
        RealInput<&K::LaggingFv, &K::SetLaggingFv>("LaggingFv", "psi"),
        RealInput<&K::LaggingCd, &K::SetLaggingCd>("LaggingCd", ""),
        RealInput<&K::LaggingCfy, &K::SetLaggingCfy>("LaggingCfy", ""),
        RealInput<&K::LaggingCp, &K::SetLaggingCp>("LaggingCp", "psi"),
    };
    return properties;
}

const tInputProperty* FindInputProperty(const std::string& name) {
    for (const tInputProperty& property : InputProperties())
        if (name == property.Name) return &property;
    return nullptr;
}
