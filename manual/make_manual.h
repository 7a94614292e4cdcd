// The manual's generated parts: the input tables and the result table, written from the
// engine's tables into the hand-written chapters.
#pragma once

#include <string>
#include <vector>

struct tInputProperty;
struct tSiteInputProperty;

// One input as the manual lists it.
struct tManualRow {
    std::string Name;    // "Phi"
    std::string Caption; // "Soil Friction Angle, phi", one line, no colon
    std::string Unit;    // "deg", or ""
    std::string Range;   // "10 to 37", "0 to phi", "any value"
    std::string Default; // "30"
    std::string Meaning; // one line
};

// One input table of the manual: its anchor, its heading and its rows.
struct tManualTable {
    const char* Id;
    const char* Title;
    std::vector<tManualRow> (*Rows)();
};

// "10 to 37", "0 to phi" (an upper bound held by another input), "any value".
std::string ManualRangeText(const tInputProperty& property);
// A site value's range: "0 to 45", "above 0, up to 100", "0 to 160, or Gamma" (a value that
// follows the wall), "0.5 to 5, or auto", "strip, line, point", "true or false".
std::string SiteRangeText(const tSiteInputProperty& property);
std::string HtmlEscaped(const std::string& text);
// Every input table, a heading and a table each, one row per input with the id "input-NAME".
std::string InputTablesHtml();
// Every shown result with its unit, decimals and the design check it feeds.
std::string ResultTableHtml();
// The template with its markers replaced: <!-- @INPUT_TABLES@ -->, <!-- @RESULT_TABLE@ -->
// and @VERSION@.
std::string FilledManual(std::string templateText, const std::string& version);
