// A number typed with its unit ("30 in", "2.5 ft", "762 mm"): the unit split off the number,
// and lengths converted to the unit of the editor they were typed into.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The typed text split into its number and the unit written after it ("30 in" gives "30" and
// "in"; "30" gives "30" and ""). Spaces around both are dropped; the unit is every character
// from the first letter or quote mark on.
struct tTypedUnit {
    std::string Number;
    std::string Unit;
};
tTypedUnit SplitTypedUnit(std::string_view text);

// The length of one `unit` in feet: ft, in, mm, cm, m (and ', ", feet, foot, inch, inches);
// nothing for a unit that is not a length.
std::optional<double> FeetPerUnit(std::string_view unit);

// What a known unit measures, for a message: "a pressure" for psf, "a length" for in; empty
// for a word that is no unit this program knows.
std::string QuantityOfUnit(std::string_view unit);

// A value typed with the unit `typed` into an editor that holds `editorUnit`: the value in
// the editor's unit, or nothing when the units do not measure the same (only lengths convert;
// any unit converts to itself).
std::optional<double> ConvertTypedUnit(double value, std::string_view typed,
                                       std::string_view editorUnit);
