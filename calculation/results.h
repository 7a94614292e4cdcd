// The results of a calculated wall that are shown, one row each: the Results tab, page 5 of the
// report and kestrow-cli all read their facts here (name, caption, unit, decimals, how to read
// the value, the design check it feeds and the rule that marks it failing), and the order and
// headings the tab and the report show them under. Where a view words a result differently (a
// colon, "Soil Pressure: ") that text stays in the view.
#pragma once

#include <string>
#include <vector>

class tKestrow;

// The group a result is shown in; the lagging groups are shown one at a time.
enum class tResultGroup { Geotechnical, Structural, WoodLagging, SteelLagging, Details };

// How a shown value is marked failing (bold dark red on the tab and in the report, a note in
// kestrow-cli).
enum class tResultMark {
    None,
    BelowRequired,   // the provided section modulus below the required one
    RatioAtLeastOne, // a stress ratio of 1 or more
};

struct tResultProperty {
    const char* Name;    // the wall's property: "ActiveFluidPressure", ..., "WoodLaggingSize"
    const char* Caption; // as the report prints it: "Equivalent Active Fluid Pressure"
    // What the caption belongs to where no heading says it ("X-axis bending" for "fbx"), or "".
    const char* Context;
    const char* Unit; // "psf/ft", ..., "" for ratios and texts
    int Decimals;     // places the Results tab shows
    tResultGroup Group;
    double (tKestrow::*Get)() const = nullptr;       // a number, or
    std::string (tKestrow::*Text)() const = nullptr; // a text (the lagging sizes)
    // The design check (design_checks.h) whose value this result is, or nullptr.
    const char* Check = nullptr;
    tResultMark Mark = tResultMark::None;
};

// Every shown result, grouped in the Results tab's order; a group's text follows its numbers.
const std::vector<tResultProperty>& ResultProperties();
// nullptr for a name that is not in the table.
const tResultProperty* FindResultProperty(const std::string& name);

// How the Results tab and page 5 of the report lay the shown results out, in order: the four
// groups, each under its title, and in each group its lines, a line being a result or a
// subheading over the results after it. The tab shows every line, the report those marked.
struct tResultLine {
    tResultGroup Group;
    const char* Heading = nullptr; // a subheading ("AISC Code Check for Gross Shear:"), or
    const char* Result = nullptr;  // a result of the table
    bool Sub = false;              // a result under the subheading before it
    bool OnReport = true;          // printed on page 5
    // A value shown with its depth: the words between them ("ft-kips at") and the depth's
    // result.
    const char* At = nullptr;
    const char* Depth = nullptr;
};
const std::vector<tResultLine>& ResultLines();
// The groups the tab and the report show, in their order.
inline constexpr tResultGroup ShownResultGroups[] = {
    tResultGroup::Geotechnical, tResultGroup::Structural, tResultGroup::WoodLagging,
    tResultGroup::SteelLagging};
// "Geotechnical Analysis", "Structural Design", "Lagging Design" (both lagging groups),
// "Analysis details".
const char* ResultGroupTitle(tResultGroup group);

// The first result that feeds the named design check (the lagging check is made on the wood or
// the steel plate modulus, which share their unit and decimals), or nullptr.
const tResultProperty* ResultOfCheck(const std::string& check);

// A provided section modulus below the required one fails; equality passes.
bool ProvidedSxBelowRequired(double requiredSx, double providedSx);
// A stress ratio is marked at 1 or more, decided on the value: 0.9996 (shown as 1.000) passes.
bool StressRatioMarked(double ratio);
// Whether a shown value is marked failing by its rule; requiredSx is only read for
// BelowRequired.
bool ResultMarked(tResultMark mark, double value, double requiredSx);
