// The two forms of kestrow-cli's calculation output: an aligned text table and one JSON object.
#pragma once

#include "cli_design.h"
#include "design_to_build.h"
#include "site_analysis.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <iosfwd>
#include <string>

// Objects keep their members in the order written: inputs in file order, results by group.
using tJson = nlohmann::ordered_json;

// The design calculated, with every result of its Calculate made once (DesignResultsOf):
// results.CalcError is Calculate's error text, empty when it succeeded.
void WriteTable(std::ostream& out, const tDesign& design, const tDesignResults& results,
                bool points);
tJson MakeJson(const tDesign& design, const tDesignResults& results, bool points);
// The results of a design just calculated with RunCalculate: one site analysis, the checks on
// the site's basis and the design to build.
tDesignResults ResultsOf(const tDesign& design, const std::string& error);

// The design to build as the object "design" of calc --json, design and batch lines: ft, in,
// null where a value is absent.
tJson DesignToBuildJson(const tDesignToBuild& design);
// Its rows in the calc table's style, under the title "Design to build".
void WriteDesignToBuild(std::ostream& out, const tDesignToBuild& design);
// The sweep's columns of the design to build: their names, and one row's fields (empty where
// a value is absent), each followed by a comma.
std::string DesignToBuildColumns();
inline constexpr std::size_t DesignToBuildFieldCount = 15;
std::string DesignToBuildFields(const tDesignToBuild& design);

// A date held as days since 30 December 1899 in ISO 8601: "2024-03-05", or
// "2024-03-05T14:30:00" when it has a time of day. Empty for a date that is not
// finite or lies outside the years 1 to 9999.
std::string IsoDate(double date);
