// The site as JSON: the one reader that every way in uses (a --site file, a batch line's
// "site", the project file's site block), and its writer.
#pragma once

#include "site.h"

#include <nlohmann/json.hpp>

#include <string>

// Reads a site from JSON. Every key is optional and a missing one takes its default; an
// unknown key, a wrong type, a value out of its bounds, a layer out of order or too many
// entries is refused with an ESiteError whose message starts with the path of the value
// (`layers[2].phi: 52 is above 45`). Rules that need the wall (z_wf at least H, Beta at most
// each layer's phi) are checked later, on the whole design (CheckSiteRules).
tSite SiteFromJson(const nlohmann::json& json);
// The same from text; a text that is not JSON is refused with the parser's position.
tSite SiteFromJsonText(const std::string& text);

// Every key of the site, with null for none and for values that follow the wall; a restrained
// wall's supports, anchors and restrained settings only when the site has any of them.
nlohmann::ordered_json SiteToJson(const tSite& site);
// The lowest version of the site block that knows every key the site writes: 3 with a
// restrained wall's keys, else 1.
int SiteJsonVersion(const tSite& site);
// Compact (indent < 0) or indented text, UTF-8.
std::string SiteToJsonText(const tSite& site, int indent = -1);
