// The site as JSON: the one reader that every way in uses (a --site file, a batch line's
// "site", the project file's site block), and its writer.
#pragma once

#include "site.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// Reads a site from JSON. Every key is optional and a missing one takes its default; an
// unknown key, a wrong type, a value out of its bounds, a layer out of order or too many
// entries is refused with an ESiteError whose message starts with the path of the value
// (`layers[2].phi: 52 is above 45`). Rules that need the wall (z_wf at least H, Beta at most
// each layer's phi) are checked later, on the whole design (CheckSiteRules).
tSite SiteFromJson(const nlohmann::json& json);
// The same from text; a text that is not JSON is refused with the parser's position.
tSite SiteFromJsonText(const std::string& text);

// Parses a JSON text strictly, every refusal an ESiteError in words that starts with the path
// of the value where it stopped (`p_min: the number 1e400 is too large`): a NUL byte anywhere
// (the text would end there for other readers), a key given twice in one object (which one
// would count is a guess), a number too large for a double, and whatever else the JSON library
// refuses. `root` names the whole text in a message that has no deeper path ("site").
nlohmann::json ParseJsonStrictly(std::string_view text, const std::string& root);

// Every key a version-1 reader knows, with null for none and for values that follow the wall;
// the keys of version 2 (uniform_q, settings.FS_passive, min_active_efp,
// water_below_excavation, lagging_deflection_limit) only where they differ from their defaults;
// those of version 3 (a restrained wall's supports, anchors and restrained settings) only when
// the site has any of them.
nlohmann::ordered_json SiteToJson(const tSite& site);
// Compact (indent < 0) or indented text, UTF-8.
std::string SiteToJsonText(const tSite& site, int indent = -1);

// The lowest version of the site's JSON that knows every key SiteToJson writes for this site:
// 1 for a site that only uses what version 1 knew, 2 once a version-2 key is written, 3 with a
// restrained wall's keys.
int SiteJsonVersion(const tSite& site);
