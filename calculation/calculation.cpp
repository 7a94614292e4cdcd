// The wall model's construction, its inputs with their clamping, the catalogue link and the
// table of editable inputs.
#include "calculation.h"

#include "beam_shapes.h"
#include "misc.h"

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

// --- The cause of a failed calculation, in the designer's terms ---------------

// Whether the design solves with one input replaced: a probe on a copy of the inputs, so
// this wall's arrays and Changed stay as they are.
bool tKestrow::SolvesWith(double tKestrow::*input, double value) const {
    tKestrow probe(false);
    probe.FPhi = FPhi;
    probe.FGamma = FGamma;
    probe.FQs = FQs;
    probe.FFSp = FFSp;
    probe.FPW_B = FPW_B;
    probe.FBeta = FBeta;
    probe.FX = FX;
    probe.FH = FH;
    probe.FS = FS;
    probe.FB = FB;
    probe.FShapeIndex = FShapeIndex;
    probe.FSeismicLoad = FSeismicLoad;
    probe.FSeismicLocation = FSeismicLocation;
    probe.FShapes = FShapes;
    probe.*input = value;
    try {
        probe.Solve();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// What made Calculate fail: no shape, a shape without stiffness, or an input too large to
// compute. Empty when none of them explains it.
std::string tKestrow::FailureCause() const {
    if (!FShapes) return "No steel shape is chosen: there is no steel shape catalogue.";
    const tBeamShape* shape = Shape();
    if (!shape) {
        const int count = FShapes->ShapeCount();
        return "No steel shape is chosen: the shape index " + std::to_string(FShapeIndex) +
               " lies outside the catalogue's " + std::to_string(count) +
               (count == 1 ? " shape" : " shapes") + ". Choose a steel shape.";
    }
    const std::string name = shape->ColumnText(1);
    double ix = 0;
    try {
        ix = Ix();
    } catch (const EConvertError&) {
        return {};
    }
    if (ix == 0)
        return "The steel shape " + name +
               " has a moment of inertia Ix of 0 in^4: the beam has no stiffness. Choose another "
               "shape.";
    if (!std::isfinite(FE * ix))
        return "The moment of inertia Ix of the steel shape " + name + ", " + ShortestReal(ix) +
               " in^4, is too large to compute.";
    // The inputs that no setter bounds.
    const struct {
        double tKestrow::*Input;
        const char* What;
        const char* Unit;
    } unbounded[] = {{&tKestrow::FSeismicLoad, "seismic load", " kip/ft"},
                     {&tKestrow::FSeismicLocation, "seismic load location", " ft"}};
    for (const auto& u : unbounded) {
        const double value = this->*u.Input;
        if (!std::isfinite(value))
            return "The " + std::string(u.What) + ", " + ShortestReal(value) +
                   ", is not a finite number.";
        if (value != 0 && SolvesWith(u.Input, 0))
            return "The " + std::string(u.What) + ", " + ShortestReal(value) + u.Unit +
                   ", is too large to compute.";
    }
    return {};
}
