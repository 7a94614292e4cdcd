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
// The same, then the site analysis of the wall on its site. A site that breaks a rule gets a
// section that names the rule.
// Its summary opens with the design to build and the verdict on the site's basis.
struct tSite;
struct tDesignResults;
tSheet BuildCalculationSheet(const tKestrow& wall, const tSite& site);
// The same from the results of the design's Calculate, which it reads and does not remake
// (DesignResultsOf, tDesignDocument::Results).
tSheet BuildCalculationSheet(const tKestrow& wall, const tSite& site,
                             const tDesignResults& results);

// The sections built here; BuildCalculationSheet calls them, with the engine's, in
// calculation order.
// The summary a checker reads first: shape, embedment, beam length, lagging, the verdicts of
// each method and the design basis.
tSheetSection SummarySheetSection(const tKestrow& wall);
// The summary on the site's design basis: the design to build with the method each value comes
// from, the verdict on the basis, then Kestrow's own verdict and the cross-check's, each marked
// "not governing" where it does not govern, and the design basis with its references.
tSheetSection DesignSummarySheetSection(const tKestrow& wall, const tDesignResults& results);
tSheetSection InputsSheetSection(const tKestrow& wall);
tSheetSection ModelChecksSheetSection(const tKestrow& wall);
tSheetSection VerdictsSheetSection(const tKestrow& wall);

// The heading lines of a written sheet: the title, then the project information as
// caption-value pairs, those of the printed sheet's page header in its order. The HTML shows
// every caption, as the page header does; the text leaves out the empty values.
struct tSheetHeading {
    std::string Title = "Calculation Sheet";
    std::vector<std::pair<std::string, std::string>> Project;
};

// Plain UTF-8 text, for diffs and version control.
std::string SheetText(const tSheet& sheet, const tSheetHeading& heading = {});
// One HTML document, UTF-8; `bodyOnly` gives the part a rich text layout takes (no heading).
std::string SheetHtml(const tSheet& sheet, const tSheetHeading& heading = {},
                      bool bodyOnly = false);
