// The wall model's construction, its inputs with their clamping, the catalogue link and the
// table of editable inputs.
#include "calculation.h"

#include "beam_shapes.h"
#include "misc.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>

namespace {

// Infinity marks a side without a limit. Bounded and ClampToRow compare against exactly plus or
// minus Unbounded.
constexpr double Unbounded = std::numeric_limits<double>::infinity();

// Each input's facts, in project-file order. The rows of InputProperties()
// add the getter and the setter to these.
struct tInputFacts {
    const char* Name;
    const char* Caption;
    const char* Unit;
    double Default, Min, Max;
    // Name of another input whose current value is this input's upper limit, or nullptr. Beta's is
    // "Phi", and its Max is Unbounded.
    const char* MaxInput;
    int Decimals;
    const char* Meaning;
    // The fixed project-file field. A row at or past ProjectFileInputCount must have type None, as
    // FixedFieldsFrozen checks.
    tProjectFileField File;
};

// The order must match the rows of InputFacts. The static_asserts check the count and, through
// RowIs, each name.
enum tInputRow : std::size_t {
    rPhi,
    rGamma,
    rQs,
    rFSp,
    rPW_B,
    rBeta,
    rX,
    rH,
    rS,
    rB,
    rShapeIndex,
    rSeismicLoad,
    rSeismicLocation,
    rSteelPlateLagging,
    rLaggingFb,
    rLaggingFv,
    rLaggingCd,
    rLaggingCfy,
    rLaggingCp,
    InputRowCount
};

// clang-format off
constexpr tInputFacts InputFacts[] = {
    {"Phi", "Soil Friction Angle, phi:", "deg", 30, 10, 37, nullptr, 1,
     "Soil friction angle, phi",
     {tFileFieldType::Real64, "soil friction angle phi"}},
    {"Gamma", "Soil Unit Weight, gamma:", "pcf", 115, 85, 135, nullptr, 0,
     "Soil unit weight, gamma",
     {tFileFieldType::Real64, "soil unit weight gamma"}},
    {"Qs", "Soil Surcharge (uniform), qs:", "psf", 72, 72, 1000, nullptr, 0,
     "Uniform soil surcharge, qs",
     {tFileFieldType::Real64, "uniform soil surcharge qs"}},
    {"FSp", "Passive Resistance, FSp:", "", 1.33, 1.33, 2.0, nullptr, 2,
     "Factor of safety on the passive resistance, FSp",
     {tFileFieldType::Real64, "passive resistance factor FSp"}},
    {"PW_B", "Passive Wedge Width, PW*B:", "", 2.5, 2, 3, nullptr, 2,
     "Passive wedge width as a multiple of B, PW*B",
     {tFileFieldType::Real64, "passive wedge width factor PW*B"}},
    {"Beta", "Backfill Slope Angle, beta:", "deg", 0, 0, Unbounded, "Phi", 1,
     "Backfill slope angle, beta",
     {tFileFieldType::Real64, "backfill slope angle beta"}},
    {"X", "Ignore Passive Resistance, x:", "ft", 0, 0, 5, nullptr, 1,
     "Depth below the excavation where passive resistance is ignored, x",
     {tFileFieldType::Real64, "depth of ignored passive resistance x"}},
    {"H", "Shored Height, H:", "ft", 12, 5, 32, nullptr, 1,
     "Shored height (excavation depth), H",
     {tFileFieldType::Real64, "shored height H"}},
    {"S", "Soldier Beam Spacing, S:", "ft", 8, 4.5, 10, nullptr, 1,
     "Soldier beam spacing, S",
     {tFileFieldType::Real64, "soldier beam spacing S"}},
    {"B", "Drill Hole Diameter, B:", "ft", 2, 1.5, 3, nullptr, 1,
     "Drill hole diameter, B",
     {tFileFieldType::Real64, "drill hole diameter B"}},
    {"ShapeIndex", "Soldier Beam Size:", "", 0, -Unbounded, Unbounded, nullptr, 0,
     "Position of the soldier beam's shape in the catalogue, from 0",
     {tFileFieldType::Integer32, "steel shape position"}},
    // The load enters the beam model unconverted, as one force on one beam: a unit per foot of
    // wall would invite a value S times too small.
    {"SeismicLoad", "Seismic Load:", "kips (on one beam)", 0, -Unbounded, Unbounded, nullptr, 2,
     "Seismic load, one horizontal force on one beam at its location (a load per foot of wall "
     "times the spacing S)",
     {tFileFieldType::Real64, "seismic load"}},
    {"SeismicLocation", "Seismic Load Location (from top of shoring):", "ft", 0, -Unbounded,
     Unbounded, nullptr, 1, "Depth of the seismic load below the top of the shoring",
     {tFileFieldType::Real64, "seismic load location"}},
    {"SteelPlateLagging", "Lagging Design:", "", 1, -Unbounded, Unbounded, nullptr, 0,
     "Lagging kind: 0 wood, else steel plate",
     {tFileFieldType::Integer32, "lagging design"}},
    {"LaggingFb", "Allowable Lagging \nBending Stress, Fb:", "psi", 1250, -Unbounded, Unbounded,
     nullptr, 0, "Allowable lagging bending stress, Fb",
     {tFileFieldType::Real64, "allowable lagging bending stress Fb"}},
    {"LaggingFv", "Allowable Horizontal Shear \nStress Parallel to Grain, Fv:", "psi", 135,
     -Unbounded, Unbounded, nullptr, 0, "Allowable horizontal shear stress parallel to grain, Fv",
     {tFileFieldType::Real64, "allowable horizontal shear stress Fv"}},
    {"LaggingCd", "Lagging Size factor, Cd:", "", 1.3, -Unbounded, Unbounded, nullptr, 2,
     "Lagging size factor, Cd",
     {tFileFieldType::Real64, "lagging size factor Cd"}},
    {"LaggingCfy", "Lagging Flat use factor, Cfy:", "", 1.5, -Unbounded, Unbounded, nullptr, 2,
     "Lagging flat use factor, Cfy",
     {tFileFieldType::Real64, "lagging flat use factor Cfy"}},
    {"LaggingCp", "Allowable Compression \nStress Perpendicular to Grain, Cp:", "psi", 560,
     -Unbounded, Unbounded, nullptr, 0, "Allowable compression stress perpendicular to grain, Cp",
     {tFileFieldType::Real64, "allowable compression stress Cp"}},
};
// clang-format on
static_assert(std::size(InputFacts) == InputRowCount);

// The frozen layout of the project file's fixed fields: the first 19 inputs,
// 144 bytes, the shape position (field 11) and the lagging design (field 14)
// 32-bit integers, every other field a 64-bit real. An input added to the table
// has no fixed field.
constexpr bool FixedFieldsFrozen() {
    std::size_t bytes = 0;
    for (std::size_t row = 0; row < InputRowCount; ++row) {
        const tProjectFileField& field = InputFacts[row].File;
        const bool fixed = row < ProjectFileInputCount;
        // A row is fixed exactly when its field type is not None, and a fixed row must have a
        // field name.
        if (fixed != (field.Type != tFileFieldType::None) || (fixed && field.Name == nullptr))
            return false;
        const bool integer = row == rShapeIndex || row == rSteelPlateLagging;
        if (fixed && integer != (field.Type == tFileFieldType::Integer32)) return false;
        // 144 bytes is only reached with all 19 rows fixed: 17 reals of 8 bytes plus 2 integers of
        // 4 bytes each.
        if (fixed) bytes += integer ? 4 : 8;
    }
    return bytes == 144;
}
static_assert(InputRowCount >= ProjectFileInputCount && FixedFieldsFrozen());

// The setters address their rows by the enumeration: a row moved without its
// name fails to compile.
constexpr bool RowIs(tInputRow row, std::string_view name) {
    // string_view compares the characters, not the pointers, so the check works in constant
    // evaluation.
    return InputFacts[row].Name == name;
}
static_assert(RowIs(rPhi, "Phi") && RowIs(rGamma, "Gamma") && RowIs(rQs, "Qs") &&
              RowIs(rFSp, "FSp") && RowIs(rPW_B, "PW_B") && RowIs(rBeta, "Beta") &&
              RowIs(rX, "X") && RowIs(rH, "H") && RowIs(rS, "S") && RowIs(rB, "B") &&
              RowIs(rShapeIndex, "ShapeIndex") && RowIs(rSeismicLoad, "SeismicLoad") &&
              RowIs(rSeismicLocation, "SeismicLocation") &&
              RowIs(rSteelPlateLagging, "SteelPlateLagging") && RowIs(rLaggingFb, "LaggingFb") &&
              RowIs(rLaggingFv, "LaggingFv") && RowIs(rLaggingCd, "LaggingCd") &&
              RowIs(rLaggingCfy, "LaggingCfy") && RowIs(rLaggingCp, "LaggingCp"));

// Below lo becomes lo, otherwise above hi becomes hi. A NaN is not "at least
// lo", so it becomes lo.
double ClampLowFirst(double value, double lo, double hi) {
    // For example, with lo 10 and hi 37, the value 5 becomes 10, the value 40 becomes 37, and NaN
    // becomes 10.
    if (!(value >= lo)) return lo;
    if (value > hi) return hi;
    return value;
}

// The row's interval; an input without limits keeps every value, NaN included.
double ClampToRow(tInputRow row, double value) {
    const tInputFacts& f = InputFacts[row];
    // The seismic and lagging rows pass any value through, infinities included. FailureCause tests
    // the seismic values for finiteness for this reason.
    if (f.Min == -Unbounded && f.Max == Unbounded) return value;
    return ClampLowFirst(value, f.Min, f.Max);
}

double DefaultOf(tInputRow row) {
    return InputFacts[row].Default;
}

} // namespace

// The defaults are stored directly, not through the setters, so they skip the clamping and do not
// touch FChanged. With false, every field stays as its declaration leaves it; SolvesWith relies on
// this before copying its inputs.
tKestrow::tKestrow(bool loadDefaults) {
    if (!loadDefaults) return;
    FPhi = DefaultOf(rPhi);
    FGamma = DefaultOf(rGamma);
    FQs = DefaultOf(rQs);
    FFSp = DefaultOf(rFSp);
    FPW_B = DefaultOf(rPW_B);
    FBeta = DefaultOf(rBeta);
    FX = DefaultOf(rX);
    FH = DefaultOf(rH);
    FS = DefaultOf(rS);
    FB = DefaultOf(rB);
    // The default 0 selects the first shape of the catalogue.
    FShapeIndex = static_cast<int>(DefaultOf(rShapeIndex));
    FSeismicLoad = DefaultOf(rSeismicLoad);
    FSeismicLocation = DefaultOf(rSeismicLocation);
    // The default 1 means steel plate lagging.
    FSteelPlateLagging = DefaultOf(rSteelPlateLagging) != 0;
    FLaggingFb = DefaultOf(rLaggingFb);
    FLaggingFv = DefaultOf(rLaggingFv);
    FLaggingCd = DefaultOf(rLaggingCd);
    FLaggingCfy = DefaultOf(rLaggingCfy);
    FLaggingCp = DefaultOf(rLaggingCp);
}

tKestrow::~tKestrow() = default;

// Each setter sets FChanged before storing, even when the clamped value equals the one already
// held.
void tKestrow::SetPhi(double value) {
    FChanged = true;
    FPhi = ClampToRow(rPhi, value);
}

void tKestrow::SetGamma(double value) {
    FChanged = true;
    FGamma = ClampToRow(rGamma, value);
}

void tKestrow::SetQs(double value) {
    FChanged = true;
    FQs = ClampToRow(rQs, value);
}

void tKestrow::SetFSp(double value) {
    FChanged = true;
    // Unlike the other inputs, a NaN passes both tests and is kept; the
    // passive pressure then guards itself to 0.
    const tInputFacts& f = InputFacts[rFSp];
    if (value < f.Min)
        value = f.Min;
    else if (value > f.Max)
        value = f.Max;
    FFSp = value;
}

void tKestrow::SetPW_B(double value) {
    FChanged = true;
    FPW_B = ClampToRow(rPW_B, value);
}

// For example, with Phi at 30, a slope of 45 becomes 30, and a slope of -5 becomes 0.
void tKestrow::SetBeta(double value) {
    FChanged = true;
    // The slope may not exceed the friction angle held now; a later change of
    // Phi does not clamp it again.
    FBeta = ClampLowFirst(value, InputFacts[rBeta].Min, FPhi);
}

void tKestrow::SetX(double value) {
    FChanged = true;
    FX = ClampToRow(rX, value);
}

void tKestrow::SetH(double value) {
    FChanged = true;
    FH = ClampToRow(rH, value);
}

void tKestrow::SetS(double value) {
    FChanged = true;
    FS = ClampToRow(rS, value);
}

void tKestrow::SetB(double value) {
    FChanged = true;
    FB = ClampToRow(rB, value);
}

// Any int is stored without a check. An index outside the catalogue makes Shape() return nullptr,
// and FailureCause reports it.
void tKestrow::SetShapeIndex(int value) {
    FChanged = true;
    FShapeIndex = value;
}

void tKestrow::SetSeismicLoad(double value) {
    FChanged = true;
    FSeismicLoad = ClampToRow(rSeismicLoad, value);
}

void tKestrow::SetSeismicLocation(double value) {
    FChanged = true;
    FSeismicLocation = ClampToRow(rSeismicLocation, value);
}

void tKestrow::SetSteelPlateLagging(bool value) {
    FChanged = true;
    FSteelPlateLagging = value;
}

void tKestrow::SetLaggingFb(double value) {
    FChanged = true;
    FLaggingFb = ClampToRow(rLaggingFb, value);
}

void tKestrow::SetLaggingFv(double value) {
    FChanged = true;
    FLaggingFv = ClampToRow(rLaggingFv, value);
}

void tKestrow::SetLaggingCd(double value) {
    FChanged = true;
    FLaggingCd = ClampToRow(rLaggingCd, value);
}

void tKestrow::SetLaggingCfy(double value) {
    FChanged = true;
    FLaggingCfy = ClampToRow(rLaggingCfy, value);
}

void tKestrow::SetLaggingCp(double value) {
    FChanged = true;
    FLaggingCp = ClampToRow(rLaggingCp, value);
}

// The index returns to 0, because an index from the previous catalogue may not fit this one. Only
// the pointer is kept, so the catalogue must outlive its use by this wall.
void tKestrow::SetShapes(const tBeamShapes* shapes) {
    FChanged = true;
    FShapeIndex = 0;
    FShapes = shapes;
}

// Returns nullptr when there is no catalogue or when FShapeIndex lies outside its list.
const tBeamShape* tKestrow::Shape() const {
    if (!FShapes) return nullptr;
    return FShapes->ShapeAt(FShapeIndex);
}

// Column 8 is Ix in the catalogue's column order. ColumnReal can throw EConvertError, which
// FailureCause catches.
double tKestrow::Ix() const {
    const tBeamShape* shape = Shape();
    return shape ? shape->ColumnReal(8) : 0;
}

// --- The table of editable inputs -------------------------------------------

namespace {

// A shape index typed as a number: the whole part, saturated to the range of
// an int; a NaN chooses no shape.
int ShapeIndexFromReal(double value) {
    // The fraction is truncated toward zero, so 2.9 becomes 2 and -0.5 becomes 0. NaN becomes -1,
    // an index ShapeAt rejects. Saturating first is needed because converting a double outside
    // int's range is undefined.
    if (std::isnan(value)) return -1;
    const double whole = std::trunc(value);
    if (whole <= double(INT_MIN)) return INT_MIN;
    if (whole >= double(INT_MAX)) return INT_MAX;
    return int(whole);
}

// Copies the row's facts and adds the accessor pair. Both accessors are plain function pointers,
// so only lambdas without captures fit.
tInputProperty FromFacts(tInputRow row, double (*get)(const tKestrow&),
                         void (*set)(tKestrow&, double)) {
    const tInputFacts& f = InputFacts[row];
    return {.Name = f.Name,
            .Caption = f.Caption,
            .Unit = f.Unit,
            .Default = f.Default,
            .Min = f.Min,
            .Max = f.Max,
            .MaxInput = f.MaxInput,
            .Decimals = f.Decimals,
            .Meaning = f.Meaning,
            .Get = get,
            .Set = set,
            .File = f.File};
}

// The getter and the setter are template arguments, so the lambdas capture nothing and convert to
// function pointers.
template <double (tKestrow::*Get)() const, void (tKestrow::*Set)(double)>
tInputProperty RealInput(tInputRow row) {
    return FromFacts(
        row, [](const tKestrow& w) { return (w.*Get)(); },
        [](tKestrow& w, double v) { (w.*Set)(v); });
}

// A number in the shortest form that reads back the same, with the given
// decimal separator.
std::string ShortText(double value, char separator) {
    std::string text = FormatShortest(value);
    for (char& c : text)
        if (c == '.') c = separator;
    return text;
}

} // namespace

// Beta counts as bounded through its MaxInput, even though its Max is Unbounded. Only a row with
// both sides infinite and no MaxInput is unbounded.
bool tInputProperty::Bounded() const {
    return MaxInput != nullptr || Min != -Unbounded || Max != Unbounded;
}

// The vector is built once, on the first call, in row order, so entry i describes row i.
// ShapeIndex and SteelPlateLagging go through double adapters; any nonzero value, NaN included,
// selects steel plate.
const std::vector<tInputProperty>& InputProperties() {
    using K = tKestrow;
    static const std::vector<tInputProperty> properties = {
        RealInput<&K::Phi, &K::SetPhi>(rPhi),
        RealInput<&K::Gamma, &K::SetGamma>(rGamma),
        RealInput<&K::Qs, &K::SetQs>(rQs),
        RealInput<&K::FSp, &K::SetFSp>(rFSp),
        RealInput<&K::PW_B, &K::SetPW_B>(rPW_B),
        RealInput<&K::Beta, &K::SetBeta>(rBeta),
        RealInput<&K::X, &K::SetX>(rX),
        RealInput<&K::H, &K::SetH>(rH),
        RealInput<&K::S, &K::SetS>(rS),
        RealInput<&K::B, &K::SetB>(rB),
        FromFacts(
            rShapeIndex, [](const K& w) { return double(w.ShapeIndex()); },
            [](K& w, double v) { w.SetShapeIndex(ShapeIndexFromReal(v)); }),
        RealInput<&K::SeismicLoad, &K::SetSeismicLoad>(rSeismicLoad),
        RealInput<&K::SeismicLocation, &K::SetSeismicLocation>(rSeismicLocation),
        FromFacts(
            rSteelPlateLagging, [](const K& w) { return w.SteelPlateLagging() ? 1.0 : 0.0; },
            [](K& w, double v) { w.SetSteelPlateLagging(v != 0); }),
        RealInput<&K::LaggingFb, &K::SetLaggingFb>(rLaggingFb),
        RealInput<&K::LaggingFv, &K::SetLaggingFv>(rLaggingFv),
        RealInput<&K::LaggingCd, &K::SetLaggingCd>(rLaggingCd),
        RealInput<&K::LaggingCfy, &K::SetLaggingCfy>(rLaggingCfy),
        RealInput<&K::LaggingCp, &K::SetLaggingCp>(rLaggingCp),
    };
    return properties;
}

// Searches the rows in order for an exact, case-sensitive name match, and returns nullptr when
// none matches. The pointer refers into the static vector, so it stays valid.
const tInputProperty* FindInputProperty(const std::string& name) {
    for (const tInputProperty& property : InputProperties())
        if (name == property.Name) return &property;
    return nullptr;
}

// --- The cause of a failed calculation, in the designer's terms ---------------

// Whether the design solves with one input replaced: a probe on a copy of the inputs, so
// this wall's arrays and Changed stay as they are.
bool tKestrow::SolvesWith(double tKestrow::*input, double value) const {
    // Only the first thirteen inputs and the catalogue are copied. The lagging inputs keep what
    // tKestrow(false) leaves them.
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
    // Writing through the member pointer bypasses the setters, so the replacement value is not
    // clamped.
    probe.*input = value;
    // Any std::exception from Solve counts as a design that does not solve.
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
    // The causes are tried in order: no catalogue, no shape, Ix not readable, Ix of 0, E times Ix
    // not finite, then the two unbounded seismic inputs.
    if (!FShapes) return "No steel shape is chosen: there is no steel shape catalogue.";
    const tBeamShape* shape = Shape();
    if (!shape) {
        const int count = FShapes->ShapeCount();
        // For example, index 400 in a catalogue of 311 reads "the shape index 400 lies outside the
        // catalogue's 311 shapes"; a catalogue of one shape takes the singular.
        return "No steel shape is chosen: the shape index " + std::to_string(FShapeIndex) +
               " lies outside the catalogue's " + std::to_string(count) +
               (count == 1 ? " shape" : " shapes") + ". Choose a steel shape.";
    }
    const std::string name = shape->ColumnText(1);
    double ix = 0;
    // An Ix that is not a number is not explained here: the result is then empty.
    try {
        ix = Ix();
    } catch (const EConvertError&) {
        return {};
    }
    if (ix == 0)
        return "The steel shape " + name +
               " has a moment of inertia Ix of 0 in^4: the beam has no stiffness. Choose another "
               "shape.";
    // Catches an Ix so large that its product with FE is no longer a finite number.
    if (!std::isfinite(FE * ix))
        return "The moment of inertia Ix of the steel shape " + name + ", " + FormatShortest(ix) +
               " in^4, is too large to compute.";
    // The inputs that no setter bounds.
    const struct {
        double tKestrow::*Input;
        const char* What;
        const char* Unit;
    } unbounded[] = {{&tKestrow::FSeismicLoad, "seismic load", " kips"},
                     {&tKestrow::FSeismicLocation, "seismic load location", " ft"}};
    // A value that is not finite is reported directly. Otherwise, if the design solves with that
    // input set to 0, the value itself is blamed; a value of 0 is skipped, since replacing it with
    // 0 would tell nothing.
    for (const auto& u : unbounded) {
        const double value = this->*u.Input;
        if (!std::isfinite(value))
            return "The " + std::string(u.What) + ", " + FormatShortest(value) +
                   ", is not a finite number.";
        if (value != 0 && SolvesWith(u.Input, 0))
            return "The " + std::string(u.What) + ", " + FormatShortest(value) + u.Unit +
                   ", is too large to compute.";
    }
    return {};
}

std::string InputHint(const tInputProperty& property, char decimalSeparator) {
    // A unit is present when its first character is not the terminator, and it then gets a leading
    // space.
    const std::string unit = *property.Unit ? std::string(" ") + property.Unit : std::string();
    std::string text = std::string(property.Meaning) + ": ";
    // For example, the Fb row gives "Allowable lagging bending stress, Fb: any value in psi,
    // default 1250", and Beta gives "Backfill slope angle, beta: 0 to phi deg, default 0".
    if (!property.Bounded()) {
        text += "any value";
        if (*property.Unit) text += std::string(" in ") + property.Unit;
    } else {
        text += ShortText(property.Min, decimalSeparator) + " to ";
        if (property.MaxInput) {
            // As the captions write the symbol: phi.
            std::string name = property.MaxInput;
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            text += name;
        } else {
            text += ShortText(property.Max, decimalSeparator);
        }
        text += unit;
    }
    return text + ", default " + ShortText(property.Default, decimalSeparator);
}

namespace {

// The short names of the bounded inputs, as a sentence starts with them.
const struct {
    const char* Input;
    const char* Words;
} ClampWords[] = {
    {"Phi", "Friction angle"},
    {"Gamma", "Unit weight"},
    {"Qs", "Surcharge"},
    {"FSp", "Passive factor of safety"},
    {"PW_B", "Passive wedge width"},
    {"Beta", "Backfill slope"},
    {"X", "Ignored passive depth"},
    {"H", "Shored height"},
    {"S", "Beam spacing"},
    {"B", "Drill hole diameter"},
};

} // namespace

std::string ClampNotice(const tInputProperty& property, const tKestrow& wall, double given,
                        double stored, char decimalSeparator) {
    // No notice is given for an unbounded input or an unchanged value. Two NaNs count as unchanged
    // even though NaN never equals NaN, while a NaN clamped to Min does get a notice.
    if (!property.Bounded() || given == stored || (std::isnan(given) && std::isnan(stored)))
        return {};
    std::string words = property.Meaning;
    // A row missing from ClampWords falls back to its full Meaning text.
    for (const auto& w : ClampWords)
        if (std::string_view(w.Input) == property.Name) words = w.Words;
    // When the limit comes from another input, its current value is read from the wall. For
    // example, Beta given 40 with Phi at 30 reads "Backfill slope limited to 30 deg (0 to 30)".
    double max = property.Max;
    if (property.MaxInput)
        if (const tInputProperty* bound = FindInputProperty(property.MaxInput))
            max = bound->Get(wall);
    const std::string unit = *property.Unit ? std::string(" ") + property.Unit : std::string();
    return words + " limited to " + ShortText(stored, decimalSeparator) + unit + " (" +
           ShortText(property.Min, decimalSeparator) + " to " +
           ShortText(max, decimalSeparator) + ")";
}
