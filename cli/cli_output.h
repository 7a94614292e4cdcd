// The two forms of kestrow-cli's calculation output: an aligned text table and one JSON object.
#pragma once

#include "cli_design.h"
#include "site_analysis.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>

// Objects keep their members in the order written: inputs in file order, results by group.
using tJson = nlohmann::ordered_json;

// `error` is Calculate's error text, empty when it succeeded.
void WriteTable(std::ostream& out, const tDesign& design, const std::string& error, bool points);
tJson MakeJson(const tDesign& design, const std::string& error, bool points);

// A date held as days since 30 December 1899 in ISO 8601: "2024-03-05", or
// "2024-03-05T14:30:00" when it has a time of day. Empty for a date that is not
// finite or lies outside the years 1 to 9999.
std::string IsoDate(double date);
