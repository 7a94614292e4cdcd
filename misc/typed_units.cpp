// Units typed with a number.
#include "typed_units.h"

#include <algorithm>
#include <cctype>

namespace {

// Trims spaces and tabs only; text that is all blanks gives an empty string.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Each char goes through unsigned char, because std::tolower is undefined for negative values.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// One spelling of a unit as the user may type it; several spellings share one quantity and length.
struct tKnownUnit {
    const char* Name;
    const char* Quantity;
    // The length of one unit in micrometres, a whole number, so that 30 in and 762 mm both
    // come out as exactly 2.5 ft; 0 for a unit that is not a length.
    double Micrometres;
};
// Whole micrometres per unit: 1 ft is 304800 and 1 in is 25400.
constexpr double Foot = 304800, Inch = 25400;
// Every name is lower case because Find compares the lowered input; the first matching entry wins.
constexpr tKnownUnit KnownUnits[] = {
    {"ft", "a length", Foot},     {"feet", "a length", Foot},  {"foot", "a length", Foot},
    {"'", "a length", Foot},      {"in", "a length", Inch},    {"inch", "a length", Inch},
    {"inches", "a length", Inch}, {"\"", "a length", Inch},    {"mm", "a length", 1000},
    {"cm", "a length", 10000},    {"m", "a length", 1000000},
    {"psf", "a pressure", 0},     {"psi", "a stress", 0},      {"ksi", "a stress", 0},
    {"kpa", "a pressure", 0},     {"pcf", "a unit weight", 0}, {"kn/m3", "a unit weight", 0},
    {"deg", "an angle", 0},       {"kips", "a force", 0},      {"kip", "a force", 0},
    {"kn", "a force", 0},         {"lb", "a force", 0},        {"kips/ft", "a force per length", 0},
    {"kip/ft", "a force per length", 0}, {"ft-kips", "a moment", 0},
    {"in^3", "a section modulus", 0}, {"in^4", "a moment of inertia", 0},
};

// Case-insensitive linear search; nullptr for a word that matches no name.
const tKnownUnit* Find(std::string_view unit) {
    const std::string lower = Lower(unit);
    for (const tKnownUnit& u : KnownUnits)
        if (lower == u.Name) return &u;
    return nullptr;
}

} // namespace

// Scans to the first letter or quote mark; an e after the first character and before a digit or
// sign stays in the number, so "1.5e3 mm" splits into "1.5e3" and "mm".
tTypedUnit SplitTypedUnit(std::string_view text) {
    const std::string trimmed = Trimmed(text);
    std::size_t at = 0;
    for (; at < trimmed.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(trimmed[at]);
        // An exponent's e belongs to the number when a digit or sign follows it.
        if ((c == 'e' || c == 'E') && at > 0 && at + 1 < trimmed.size() &&
            (std::isdigit(static_cast<unsigned char>(trimmed[at + 1])) || trimmed[at + 1] == '-' ||
             trimmed[at + 1] == '+'))
            continue;
        if (std::isalpha(c) || c == '\'' || c == '"') break;
    }
    // Both halves are trimmed again, so "30  in" gives "30" and "in".
    return {Trimmed(trimmed.substr(0, at)), Trimmed(trimmed.substr(at))};
}

std::optional<double> FeetPerUnit(std::string_view unit) {
    const tKnownUnit* u = Find(unit);
    if (!u || u->Micrometres == 0) return std::nullopt;
    // For in this is 25400 / 304800, one twelfth.
    return u->Micrometres / Foot;
}

std::string QuantityOfUnit(std::string_view unit) {
    const tKnownUnit* u = Find(unit);
    return u ? u->Quantity : "";
}

std::optional<double> ConvertTypedUnit(double value, std::string_view typed,
                                       std::string_view editorUnit) {
    // Identical units, ignoring case, pass the value through even when they are no length, so psf
    // typed into a psf editor is kept.
    if (Lower(typed) == Lower(editorUnit)) return value;
    const tKnownUnit* from = Find(typed);
    const tKnownUnit* to = Find(editorUnit);
    if (!from || !to || from->Micrometres == 0 || to->Micrometres == 0) return std::nullopt;
    // Multiplies before dividing on whole micrometres: 30 in gives 30 × 25400 / 304800 = 2.5 and
    // 762 mm gives 762 × 1000 / 304800 = 2.5, both exact.
    return value * from->Micrometres / to->Micrometres;
}
