// The calculation sheet: the design's calculation walked in the order the engine does it, each
// quantity with its formula, the formula with this design's numbers put in, and the result.
//
// The engine builds most sections beside the code that evaluates them (calculation/
// sheet_line.h); this layer adds the inputs, the model checks and the verdicts, puts the
// sections together and writes the sheet as plain text or HTML.
#pragma once

#include "sheet_line.h"

#include <string>
#include <utility>
#include <vector>

class tKestrow;

// Sections in calculation order. Further sections are appended at the end.
struct tSheet {
    std::vector<tSheetSection> Sections;
};

// The whole sheet of a wall whose distributions are calculated (before a calculation the
// distribution results read 0, as the engine has them).
tSheet BuildCalculationSheet(const tKestrow& wall);

// The sections built here; BuildCalculationSheet calls them, with the engine's, in
// calculation order.
tSheetSection InputsSheetSection(const tKestrow& wall);
tSheetSection ModelChecksSheetSection(const tKestrow& wall);
tSheetSection VerdictsSheetSection(const tKestrow& wall);

// The heading lines of a written sheet: the title, then the project information as
// caption-value pairs (empty values are left out).
struct tSheetHeading {
    std::string Title = "Calculation Sheet";
    std::vector<std::pair<std::string, std::string>> Project;
};

// Plain UTF-8 text, for diffs and version control.
std::string SheetText(const tSheet& sheet, const tSheetHeading& heading = {});
// One HTML document, UTF-8; `bodyOnly` gives the part a rich text layout takes (no heading).
std::string SheetHtml(const tSheet& sheet, const tSheetHeading& heading = {},
                      bool bodyOnly = false);
