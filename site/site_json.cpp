// Reading and writing the site's JSON. The reader walks the text once, refusing anything it
// does not know by its path, so that a typing error in a key is never silently a default.
#include "site_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string_view>
#include <vector>

namespace {

using json = nlohmann::json;

// Names a JSON value's kind for refusal messages. All three number kinds read as "a number", and
// any other kind the library has falls to the default.
const char* TypeName(const json& v) {
    switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a true/false value";
    case json::value_t::string: return "a text";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    default: return "not a value";
    }
}

// Every refusal is one ESiteError reading "path: what". It is [[noreturn]], so readers such as
// Choice and DeflectionLimitFrom may end on a call to it without a return.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
    throw ESiteError(path + ": " + what);
}

void ExpectObject(const json& v, const std::string& path) {
    if (!v.is_object()) Refuse(path, "must be an object, not " + std::string(TypeName(v)));
}

// Refuses the first key of the object that is not in keys, before any value is read. Matching is
// exact and case-sensitive. The message names the full path and every allowed key: for example,
// "tops" in the first layer gives "layers[0].tops: is not a key of a layer (keys: top, gamma,
// gamma_sat, phi, c, label)". When what is null the owner is "the site".
void OnlyKeys(const json& object, const std::string& prefix,
              std::initializer_list<std::string_view> keys, const char* what = nullptr) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (std::string_view k : keys) known = known || it.key() == k;
        if (!known)
            Refuse(prefix + it.key(),
                   std::string("is not a key of ") + (what ? what : "the site") + " (keys: " +
                       [&] {
                           std::string list;
                           for (std::string_view k : keys) {
                               if (!list.empty()) list += ", ";
                               list += k;
                           }
                           return list;
                       }() +
                       ")");
    }
}

// The input row of the given name, whose rules CheckSiteNumber applies. The names passed here are
// written as "layers[].top", one per kind of field rather than per element.
const tSiteInputProperty& Row(const char* name) { return *FindSiteInputProperty(name); }

// The type check comes first, so a text or a list is refused by its kind before get<double> could
// throw. The value is then checked against the named row with its full path for the message.
double Number(const json& v, const char* row, const std::string& path) {
    if (!v.is_number()) Refuse(path, "must be a number, not " + std::string(TypeName(v)));
    const double value = v.get<double>();
    CheckSiteNumber(Row(row), value, path);
    return value;
}

// A number or null.
tOptional OptionalNumber(const json& v, const char* row, const std::string& path) {
    // Null is an explicit "none" here. It is told apart before the type check so that the refusal
    // for other kinds names null as allowed.
    if (v.is_null()) return std::nullopt;
    if (!v.is_number())
        Refuse(path, "must be a number or null, not " + std::string(TypeName(v)));
    return Number(v, row, path);
}

// Accepts only a JSON string, then hands it to CheckSiteLabel under its path.
std::string Label(const json& v, const std::string& path) {
    if (!v.is_string()) Refuse(path, "must be a text, not " + std::string(TypeName(v)));
    std::string text = v.get<std::string>();
    CheckSiteLabel(text, path);
    return text;
}

// The quoted list is built first because both refusals use it. For example, a 5 for kind gives
// "must be one of "strip", "line", "point", not a number".
std::string Choice(const json& v, const std::string& path,
                   std::initializer_list<std::string_view> choices) {
    std::string list;
    for (std::string_view c : choices) {
        if (!list.empty()) list += ", ";
        list += '"';
        list += c;
        list += '"';
    }
    if (!v.is_string()) Refuse(path, "must be one of " + list + ", not " + TypeName(v));
    const std::string text = v.get<std::string>();
    for (std::string_view c : choices)
        if (text == c) return text;
    // Reached only when the text matches no choice. The comparison is exact, so "Strip" is
    // refused.
    Refuse(path, "\"" + text + "\" is not one of " + list);
}

// Calls f only when the key is present. An absent key leaves the field at the default of the
// struct being filled.
template <class F> void Each(const json& object, const std::string& key, F&& f) {
    if (const auto it = object.find(key); it != object.end()) f(*it);
}

tSiteLayer LayerFrom(const json& v, const std::string& path) {
    ExpectObject(v, path);
    // The allowed keys are checked before any value, so a misspelled key is reported even when the
    // other values are also wrong.
    OnlyKeys(v, path + ".", {"top", "gamma", "gamma_sat", "phi", "c", "label"}, "a layer");
    tSiteLayer l;
    Each(v, "top", [&](const json& x) { l.Top = Number(x, "layers[].top", path + ".top"); });
    Each(v, "gamma", [&](const json& x) { l.Gamma = Number(x, "layers[].gamma", path + ".gamma"); });
    Each(v, "gamma_sat",
         [&](const json& x) { l.GammaSat = Number(x, "layers[].gamma_sat", path + ".gamma_sat"); });
    Each(v, "phi", [&](const json& x) { l.Phi = Number(x, "layers[].phi", path + ".phi"); });
    Each(v, "c", [&](const json& x) { l.C = Number(x, "layers[].c", path + ".c"); });
    Each(v, "label", [&](const json& x) { l.Label = Label(x, path + ".label"); });
    return l;
}

tSurcharge SurchargeFrom(const json& v, const std::string& path) {
    ExpectObject(v, path);
    tSurcharge s;
    std::string kind = "strip";
    // The kind is read first because it decides which keys are allowed and which field the load
    // goes to. An object without "kind" is a strip.
    Each(v, "kind", [&](const json& x) { kind = Choice(x, path + ".kind", {"strip", "line", "point"}); });
    const std::string p = path + ".";
    if (kind == "strip") {
        s.Kind = tSurchargeKind::Strip;
        // The width starts from its row's default, so a strip without "b" gets that value rather
        // than the struct's.
        s.Width = Row("surcharges[].b").Default;
        OnlyKeys(v, p, {"kind", "q", "a", "b", "label"}, "a strip load");
        Each(v, "q", [&](const json& x) { s.Load = Number(x, "surcharges[].q", p + "q"); });
        Each(v, "a", [&](const json& x) { s.Offset = Number(x, "surcharges[].a", p + "a"); });
        Each(v, "b", [&](const json& x) { s.Width = Number(x, "surcharges[].b", p + "b"); });
    } else {
        const bool line = kind == "line";
        s.Kind = line ? tSurchargeKind::Line : tSurchargeKind::Point;
        s.Offset = Row("surcharges[].x").Default;
        const char* load = line ? "Q" : "P";
        if (line)
            OnlyKeys(v, p, {"kind", "Q", "x", "label"}, "a line load");
        else
            OnlyKeys(v, p, {"kind", "P", "x", "label"}, "a point load");
        // The load's key is "Q" for a line and "P" for a point. Both go into Load, each checked by
        // its own row.
        Each(v, load, [&](const json& x) {
            s.Load = Number(x, line ? "surcharges[].Q" : "surcharges[].P", p + load);
        });
        Each(v, "x", [&](const json& x) { s.Offset = Number(x, "surcharges[].x", p + "x"); });
    }
    Each(v, "label", [&](const json& x) { s.Label = Label(x, p + "label"); });
    return s;
}

// Takes three forms: null for no limit, a number of inches, or the text "H/n" for a fraction of
// the height. PerHeight in the result tells the last two apart.
std::optional<tDeflectionLimit> DeflectionLimitFrom(const json& v, const std::string& path) {
    if (v.is_null()) return std::nullopt;
    if (v.is_number()) return tDeflectionLimit{false, Number(v, "settings.deflection_limit", path)};
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        // Exactly "H/n", n a plain decimal number: digits, at most one point with digits after
        // it; no sign, blank, exponent or hexadecimal form ("H/0x100" is not H/256).
        const auto plainDecimal = [](const std::string& n) {
            // Splits at the first point. With no point, the fraction part stands in as "1" so that
            // a whole number passes. "H/240" and "H/2.5" pass; "H/.5", "H/5." and "H/2.5.1" fail,
            // the last because the second point is not a digit.
            const std::size_t point = n.find('.');
            const std::string whole = n.substr(0, point);
            const std::string part = point == std::string::npos ? "1" : n.substr(point + 1);
            const auto digits = [](const std::string& d) {
                return !d.empty() && d.find_first_not_of("0123456789") == std::string::npos;
            };
            return digits(whole) && digits(part);
        };
        if (text.size() > 2 && text[0] == 'H' && text[1] == '/' && plainDecimal(text.substr(2))) {
            double value = 0; // read as in C, whatever the user's locale
            // from_chars reads the digits after "H/", which plainDecimal has already checked.
            std::from_chars(text.data() + 2, text.data() + text.size(), value);
            // The range is written negated so that any value outside [10, 10000] is refused. For
            // example, "H/5" gives "needs n from 10 to 10000".
            if (!(value >= 10 && value <= 10000))
                Refuse(path, "\"" + text + "\" needs n from 10 to 10000");
            return tDeflectionLimit{true, value};
        }
        // Any other text, such as "H240" or "240", is refused here.
        Refuse(path, "\"" + text + "\" is neither inches nor \"H/n\"");
    }
    Refuse(path, "must be inches, \"H/n\" or null, not " + std::string(TypeName(v)));
}

tSupport SupportFrom(const json& v, const std::string& path) {
    ExpectObject(v, path);
    tSupport s;
    const std::string p = path + ".";
    // The kind is read first because an anchor and a strut allow different keys. Without "kind"
    // the support keeps tSupport's default kind.
    Each(v, "kind", [&](const json& x) {
        s.Kind = Choice(x, p + "kind", {"anchor", "strut"}) == "anchor" ? tSupportKind::Anchor
                                                                       : tSupportKind::Strut;
    });
    if (s.Kind == tSupportKind::Anchor) {
        OnlyKeys(v, p, {"depth", "kind", "inclination", "label"}, "an anchor");
        Each(v, "inclination", [&](const json& x) {
            s.Inclination = Number(x, "supports[].inclination", p + "inclination");
        });
    } else {
        // A strut refuses "inclination" as an unknown key and always gets an inclination of 0.
        OnlyKeys(v, p, {"depth", "kind", "label"}, "a strut (it is horizontal)");
        s.Inclination = 0;
    }
    Each(v, "depth", [&](const json& x) { s.Depth = Number(x, "supports[].depth", p + "depth"); });
    Each(v, "label", [&](const json& x) { s.Label = Label(x, p + "label"); });
    return s;
}

// "l/n": the n of a plate deflection limit as a fraction of its span; null for none.
tOptional LaggingDeflectionLimitFrom(const json& v, const std::string& path) {
    // Accepts null for none or "l/n". n must be text that std::stod consumes to its end as a
    // finite number in [10, 10000].
    if (v.is_null()) return std::nullopt;
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        if (text.size() > 2 && text[0] == 'l' && text[1] == '/') {
            const std::string n = text.substr(2);
            std::size_t used = 0;
            double value = 0;
            try {
                // stod throws for text that does not start with a number or is out of range. Both
                // cases set used to 0, so they fall through to the "is not "l/n"" refusal.
                value = std::stod(n, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // used equal to the length of n means nothing trails the number. For example, "l/360"
            // passes, while "l/360x" and "l/" fall to the refusal below.
            if (used == n.size() && std::isfinite(value)) {
                if (!(value >= 10 && value <= 10000))
                    Refuse(path, "\"" + text + "\" needs n from 10 to 10000");
                return value;
            }
        }
        Refuse(path, "\"" + text + "\" is not \"l/n\"");
    }
    Refuse(path, "must be \"l/n\" or null, not " + std::string(TypeName(v)));
}

// Checks that a value is a list of at most `most` elements before any element is read. For
// example, 12 layers against a ceiling of 10 gives "12 layers are more than 10".
void Limit(const json& list, const std::string& path, int most, const char* what) {
    if (!list.is_array()) Refuse(path, "must be a list, not " + std::string(TypeName(list)));
    if (list.size() > std::size_t(most))
        Refuse(path, std::to_string(list.size()) + " " + what + " are more than " +
                         std::to_string(most));
}

// The library's message without its "[json.exception.parse_error.101] " tag.
std::string LibraryWords(const json::exception& e) {
    // Drops everything up to and including the first "] " of a tagged message, so the refusal
    // carries only the library's words. Untagged text is kept whole.
    std::string text = e.what();
    if (text.starts_with("[json.exception.")) {
        if (const auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// Builds a site from a parsed tree, section by section in a fixed order, starting from tSite's
// defaults. An unknown top-level key is refused before any section is read. Each section refuses
// its own unknown keys and checks each value by its path.
tSite SiteFromJsonTree(const json& root) {
    ExpectObject(root, "site");
    // The prefix is empty, so top-level paths are the bare keys, such as "p_min".
    OnlyKeys(root, "",
             {"top_layer", "layers", "water", "surcharges", "uniform_q", "p_min", "d_min", "efp",
              "settings", "supports", "anchors", "restrained"});
    tSite site;
    // In top_layer, gamma_sat may be null and c must be a number.
    Each(root, "top_layer", [&](const json& v) {
        ExpectObject(v, "top_layer");
        OnlyKeys(v, "top_layer.", {"gamma_sat", "c"}, "top_layer");
        Each(v, "gamma_sat", [&](const json& x) {
            site.TopGammaSat = OptionalNumber(x, "top_layer.gamma_sat", "top_layer.gamma_sat");
        });
        Each(v, "c", [&](const json& x) { site.TopC = Number(x, "top_layer.c", "top_layer.c"); });
    });
    Each(root, "layers", [&](const json& v) {
        // The length is checked before any layer is parsed. Each layer is then parsed in full
        // before its order is checked.
        Limit(v, "layers", MaxSiteLayers, "layers");
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string path = "layers[" + std::to_string(i) + "]";
            site.Layers.push_back(LayerFrom(v[i], path));
            // Layer tops must strictly increase. An equal top is refused, and so is a NaN, because
            // the comparison is negated: for example, tops 0, 5, 5 refuse layers[2].top.
            if (i > 0 && !(site.Layers[i].Top > site.Layers[i - 1].Top))
                Refuse(path + ".top", SiteNumberText(site.Layers[i].Top) + " is not below layers[" +
                                          std::to_string(i - 1) + "].top " +
                                          SiteNumberText(site.Layers[i - 1].Top) +
                                          " (layer tops must increase downward)");
        }
    });
    Each(root, "water", [&](const json& v) {
        ExpectObject(v, "water");
        OnlyKeys(v, "water.", {"behind", "front"}, "water");
        Each(v, "behind", [&](const json& x) {
            site.WaterBehind = OptionalNumber(x, "water.behind", "water.behind");
        });
        Each(v, "front", [&](const json& x) {
            site.WaterFront = OptionalNumber(x, "water.front", "water.front");
        });
    });
    // Surcharges need no order. Each one is parsed under its own index.
    Each(root, "surcharges", [&](const json& v) {
        Limit(v, "surcharges", MaxSurcharges, "loads");
        for (std::size_t i = 0; i < v.size(); ++i)
            site.Surcharges.push_back(SurchargeFrom(v[i], "surcharges[" + std::to_string(i) + "]"));
    });
    Each(root, "uniform_q",
         [&](const json& v) { site.UniformQ = OptionalNumber(v, "uniform_q", "uniform_q"); });
    Each(root, "p_min", [&](const json& v) { site.PMin = Number(v, "p_min", "p_min"); });
    Each(root, "d_min", [&](const json& v) { site.DMin = OptionalNumber(v, "d_min", "d_min"); });
    // In efp, "enabled" must be a JSON boolean: a 0 or "true" is refused by its kind. "cap" may be
    // null.
    Each(root, "efp", [&](const json& v) {
        ExpectObject(v, "efp");
        OnlyKeys(v, "efp.", {"enabled", "E_a", "E_p", "cap", "m"}, "efp");
        Each(v, "enabled", [&](const json& x) {
            if (!x.is_boolean())
                Refuse("efp.enabled", "must be true or false, not " + std::string(TypeName(x)));
            site.Efp.Enabled = x.get<bool>();
        });
        Each(v, "E_a", [&](const json& x) { site.Efp.Ea = Number(x, "efp.E_a", "efp.E_a"); });
        Each(v, "E_p", [&](const json& x) { site.Efp.Ep = Number(x, "efp.E_p", "efp.E_p"); });
        Each(v, "cap", [&](const json& x) { site.Efp.Cap = OptionalNumber(x, "efp.cap", "efp.cap"); });
        Each(v, "m", [&](const json& x) { site.Efp.M = Number(x, "efp.m", "efp.m"); });
    });
    // Each settings key replaces one field of Settings. Absent keys keep the defaults of tSite.
    Each(root, "settings", [&](const json& v) {
        ExpectObject(v, "settings");
        OnlyKeys(v, "settings.",
                 {"F_D", "FS_passive", "arching", "Lb", "Fy", "deflection_limit",
                  "deflection_fixity", "lagging_R", "basis", "min_active_efp",
                  "water_below_excavation", "lagging_deflection_limit"},
                 "settings");
        tSiteSettings& st = site.Settings;
        Each(v, "F_D", [&](const json& x) { st.FD = Number(x, "settings.F_D", "settings.F_D"); });
        Each(v, "FS_passive", [&](const json& x) {
            st.FSPassive = OptionalNumber(x, "settings.FS_passive", "settings.FS_passive");
        });
        Each(v, "min_active_efp", [&](const json& x) {
            st.MinActiveEfp = Number(x, "settings.min_active_efp", "settings.min_active_efp");
        });
        Each(v, "water_below_excavation", [&](const json& x) {
            st.WaterBelowExcavation =
                Choice(x, "settings.water_below_excavation", {"net", "none"}) == "net"
                    ? tWaterBelowExcavation::Net
                    : tWaterBelowExcavation::None;
        });
        Each(v, "lagging_deflection_limit", [&](const json& x) {
            st.LaggingDeflectionN = LaggingDeflectionLimitFrom(x, "settings.lagging_deflection_limit");
        });
        // The text "auto" clears Arching to none. A number is checked as usual. Every other value,
        // including any other text or null, is refused.
        Each(v, "arching", [&](const json& x) {
            if (x.is_string() && x.get<std::string>() == "auto")
                st.Arching.reset();
            else if (x.is_number())
                st.Arching = Number(x, "settings.arching", "settings.arching");
            else
                Refuse("settings.arching", "must be \"auto\" or a number");
        });
        Each(v, "Lb", [&](const json& x) { st.Lb = OptionalNumber(x, "settings.Lb", "settings.Lb"); });
        Each(v, "Fy", [&](const json& x) { st.Fy = Number(x, "settings.Fy", "settings.Fy"); });
        Each(v, "deflection_limit", [&](const json& x) {
            st.DeflectionLimit = DeflectionLimitFrom(x, "settings.deflection_limit");
        });
        Each(v, "deflection_fixity", [&](const json& x) {
            st.DeflectionFixity = Choice(x, "settings.deflection_fixity", {"toe", "zero_shear"}) == "toe"
                                      ? tDeflectionFixity::Toe
                                      : tDeflectionFixity::ZeroShear;
        });
        Each(v, "lagging_R", [&](const json& x) {
            st.LaggingR = Number(x, "settings.lagging_R", "settings.lagging_R");
        });
        // Maps each of the three texts to its own tDesignBasis value.
        Each(v, "basis", [&](const json& x) {
            const std::string b = Choice(x, "settings.basis", {"both", "site", "kestrow"});
            st.Basis = b == "both" ? tDesignBasis::Both
                       : b == "site" ? tDesignBasis::Site
                                     : tDesignBasis::Kestrow;
        });
    });
    // Supports are parsed like layers: the length is limited first, then depths must strictly
    // increase from one support to the next.
    Each(root, "supports", [&](const json& v) {
        Limit(v, "supports", MaxSupports, "supports");
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string path = "supports[" + std::to_string(i) + "]";
            site.Supports.push_back(SupportFrom(v[i], path));
            if (i > 0 && !(site.Supports[i].Depth > site.Supports[i - 1].Depth))
                Refuse(path + ".depth", SiteNumberText(site.Supports[i].Depth) +
                                            " is not below supports[" + std::to_string(i - 1) +
                                            "].depth " + SiteNumberText(site.Supports[i - 1].Depth) +
                                            " (support depths must increase downward)");
        }
    });
    // Every anchors key is a plain number. A table of key and member pointer lets one loop read
    // them all.
    Each(root, "anchors", [&](const json& v) {
        ExpectObject(v, "anchors");
        OnlyKeys(v, "anchors.",
                 {"load_transfer", "FS_bond", "min_free_length", "min_bond_length", "test_factor"},
                 "anchors");
        tAnchorSettings& a = site.Anchors;
        // Each pair maps a JSON key to the double member it fills. The row name is also "anchors."
        // plus the key.
        for (const auto& entry : {std::pair{"load_transfer", &tAnchorSettings::LoadTransfer},
                                  std::pair{"FS_bond", &tAnchorSettings::FSBond},
                                  std::pair{"min_free_length", &tAnchorSettings::MinFreeLength},
                                  std::pair{"min_bond_length", &tAnchorSettings::MinBondLength},
                                  std::pair{"test_factor", &tAnchorSettings::TestFactor}}) {
            // Named, not bound: a lambda cannot capture a structured binding in clang 14.
            const char* key = entry.first;
            double tAnchorSettings::*member = entry.second;
            const std::string path = std::string("anchors.") + key;
            // path serves both as the row name (through c_str) and as the message path. It
            // outlives the call, because Each runs f before the loop step ends.
            Each(v, key, [&](const json& x) { a.*member = Number(x, path.c_str(), path); });
        }
    });
    Each(root, "restrained", [&](const json& v) {
        ExpectObject(v, "restrained");
        OnlyKeys(v, "restrained.",
                 {"apparent_factor", "overexcavation", "clay_coefficient", "min_embedment"},
                 "restrained");
        tRestrainedSettings& r = site.Restrained;
        for (const auto& entry :
             {std::pair{"apparent_factor", &tRestrainedSettings::ApparentFactor},
              std::pair{"overexcavation", &tRestrainedSettings::Overexcavation},
              std::pair{"clay_coefficient", &tRestrainedSettings::ClayCoefficient},
              std::pair{"min_embedment", &tRestrainedSettings::MinEmbedment}}) {
            const char* key = entry.first;
            double tRestrainedSettings::*member = entry.second;
            const std::string path = std::string("restrained.") + key;
            // As for anchors, each restrained key fills the member it is paired with, and its row
            // is named "restrained." plus the key.
            Each(v, key, [&](const json& x) { r.*member = Number(x, path.c_str(), path); });
        }
    });
    return site;
}

} // namespace

// Public entry point. ESiteError from the checks passes through unchanged. Only a library
// exception is rewrapped, under the path "site".
tSite SiteFromJson(const json& root) {
    try {
        return SiteFromJsonTree(root);
    } catch (const json::exception& e) {
        // Every value is type-checked before it is read; should the library still refuse
        // one, its refusal is the site's, in words.
        throw ESiteError("site: " + LibraryWords(e));
    }
}

namespace {

// Where the parser is: one entry per open object or list, with the key or the index last read.
struct tJsonPlace {
    // True for an object, false for a list. A default place is an object, as object_start pushes.
    bool Object = true;
    std::string Key;
    // The index of the list element last begun: -1 before the first one. element() raises it for
    // each value or container inside the list.
    long Index = -1;
    // Every key already seen in this object, so that a repeated key is refused when it is read.
    std::set<std::string> Keys; // of an object, to find one given twice
};

// Joins the open places into a path such as "layers[2].top". Object keys are joined by points. The
// root name prefixes the path only when the outermost value is a list, as in "site[0]". An empty
// path gives the root name.
std::string PathOf(const std::vector<tJsonPlace>& places, const std::string& root,
                   bool nextElement) {
    std::string path;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const tJsonPlace& p = places[i];
        if (p.Object) {
            // An object just opened and not yet given a key adds nothing. A path ends at the last
            // named key.
            if (p.Key.empty() && i + 1 == places.size()) break;
            path += (path.empty() ? "" : ".") + p.Key;
        } else {
            // With nextElement, the innermost list's index is raised by one. A failure while its
            // next element is being read comes before element() has counted that element, so after
            // layers[1] the path reads layers[2].
            const long index = p.Index + (nextElement && i + 1 == places.size() ? 1 : 0);
            // The index is never shown below 0, so a failure before the first element reads [0].
            path += (path.empty() ? root : "") + "[" + std::to_string(std::max(index, 0L)) + "]";
        }
    }
    return path.empty() ? root : path;
}

} // namespace

// Parses the text and tracks where the parser is. A key repeated in one object and a number too
// large for a double are refused by their path, and any other failure is reworded as an ESiteError
// under root. The tree is returned with every value kept.
json ParseJsonStrictly(std::string_view text, const std::string& root) {
    // Any NUL byte is refused before parsing. Its position is counted from 1.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        throw ESiteError(root + ": a NUL byte at byte " + std::to_string(nul + 1) +
                         " (a JSON text holds none; the text is damaged)");
    std::vector<tJsonPlace> places;
    // Counts one more element when the innermost open place is a list. It runs before a value or a
    // nested container is recorded there.
    const auto element = [&] {
        if (!places.empty() && !places.back().Object) ++places.back().Index;
    };
    // Called by the parser for each event. It only tracks the path and rejects duplicate keys, and
    // returns true so that every value is kept.
    const json::parser_callback_t track = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        // A nested object is first counted as an element of any enclosing list, then pushed as an
        // object with no key yet.
        case json::parse_event_t::object_start:
            element();
            places.push_back({});
            break;
        // The same for a list, pushed with index -1 so that its first element becomes 0.
        case json::parse_event_t::array_start:
            element();
            places.push_back({false, {}, -1, {}});
            break;
        // Closing pops the innermost place. The guard ignores an end with nothing open.
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!places.empty()) places.pop_back();
            break;
        // For a key event, parsed holds the key's text. The key is stored for PathOf and added to
        // the object's set.
        case json::parse_event_t::key: {
            tJsonPlace& p = places.back();
            p.Key = parsed.get<std::string>();
            // insert reports false for a key already in the set, and the callback throws then.
            // ESiteError is not a library exception, so it leaves json::parse untouched by the
            // handlers below.
            if (!p.Keys.insert(p.Key).second)
                throw ESiteError(PathOf(places, root, false) +
                                 ": the key is given twice in one object; give it once");
            break;
        }
        // A primitive value counts as one element when it sits in a list.
        case json::parse_event_t::value:
            element();
            break;
        }
        return true;
    };
    try {
        // The handlers run from the most specific library exception to the base, since
        // out_of_range and parse_error derive from json::exception. A base handler placed first
        // would take both.
        return json::parse(text.begin(), text.end(), track);
    } catch (const json::out_of_range& e) {
        // 406: a number beyond the largest double, named by its own text.
        const std::string words = LibraryWords(e);
        // The offending number is taken as the text between the first and last single quote of the
        // library's words. It is used only when id 406 and both quotes are found, otherwise the
        // words are kept whole.
        const auto open = words.find('\''), close = words.rfind('\'');
        if (e.id == 406 && open != std::string::npos && close > open)
            throw ESiteError(PathOf(places, root, true) + ": the number " +
                             words.substr(open + 1, close - open - 1) +
                             " is too large (at most about 1.8e308)");
        throw ESiteError(PathOf(places, root, true) + ": " + words);
    } catch (const json::parse_error& e) {
        // A syntax error keeps the library's words, which state the position, under the root name
        // rather than a path.
        throw ESiteError(root + ": not JSON: " + LibraryWords(e));
    } catch (const json::exception& e) {
        // Any other library failure is placed at the element that was being read.
        throw ESiteError(PathOf(places, root, true) + ": " + LibraryWords(e));
    }
}

// Parses strictly, then builds the site, so both the syntax and the content are refused with a
// path under "site".
tSite SiteFromJsonText(const std::string& text) {
    return SiteFromJson(ParseJsonStrictly(text, "site"));
}

namespace {

// An empty optional becomes JSON null, which OptionalNumber reads back as none.
nlohmann::ordered_json OptionalJson(const tOptional& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

} // namespace

// Writes the site in the key order given here, which ordered_json keeps. Version-1 keys are always
// written. Later keys are written only when SiteJsonVersion or their own values call for them.
nlohmann::ordered_json SiteToJson(const tSite& site) {
    using oj = nlohmann::ordered_json;
    oj j;
    // The sections are written with keys and forms that SiteFromJsonTree accepts for them.
    j["top_layer"] = {{"gamma_sat", OptionalJson(site.TopGammaSat)}, {"c", site.TopC}};
    j["layers"] = oj::array();
    for (const tSiteLayer& l : site.Layers)
        j["layers"].push_back({{"top", l.Top},
                               {"gamma", l.Gamma},
                               {"gamma_sat", l.GammaSat},
                               {"phi", l.Phi},
                               {"c", l.C},
                               {"label", l.Label}});
    j["water"] = {{"behind", OptionalJson(site.WaterBehind)}, {"front", OptionalJson(site.WaterFront)}};
    j["surcharges"] = oj::array();
    for (const tSurcharge& s : site.Surcharges) {
        oj e;
        // Each kind writes only the keys its reader allows, so "b" appears only for a strip.
        switch (s.Kind) {
        case tSurchargeKind::Strip:
            e = {{"kind", "strip"}, {"q", s.Load}, {"a", s.Offset}, {"b", s.Width}};
            break;
        case tSurchargeKind::Line: e = {{"kind", "line"}, {"Q", s.Load}, {"x", s.Offset}}; break;
        case tSurchargeKind::Point: e = {{"kind", "point"}, {"P", s.Load}, {"x", s.Offset}}; break;
        }
        e["label"] = s.Label;
        j["surcharges"].push_back(e);
    }
    // Keys a version-1 reader does not know are written only away from their defaults, so a
    // site that does not use them keeps its version-1 text byte for byte.
    if (site.UniformQ) j["uniform_q"] = *site.UniformQ;
    // p_min, d_min, efp and settings are always written. d_min may be null.
    j["p_min"] = site.PMin;
    j["d_min"] = OptionalJson(site.DMin);
    j["efp"] = {{"enabled", site.Efp.Enabled},
                {"E_a", site.Efp.Ea},
                {"E_p", site.Efp.Ep},
                {"cap", OptionalJson(site.Efp.Cap)},
                {"m", site.Efp.M}};
    const tSiteSettings& st = site.Settings;
    // A limit of none is written as null, per-height as "H/" and the number's text, and otherwise
    // as plain inches.
    oj limit = nullptr;
    if (st.DeflectionLimit) {
        if (st.DeflectionLimit->PerHeight)
            limit = "H/" + SiteNumberText(st.DeflectionLimit->Value);
        else
            limit = st.DeflectionLimit->Value;
    }
    j["settings"] = {
        {"F_D", st.FD},
        {"arching", st.Arching ? oj(*st.Arching) : oj("auto")},
        {"Lb", OptionalJson(st.Lb)},
        {"Fy", st.Fy},
        {"deflection_limit", limit},
        {"deflection_fixity", st.DeflectionFixity == tDeflectionFixity::Toe ? "toe" : "zero_shear"},
        {"lagging_R", st.LaggingR},
        {"basis", st.Basis == tDesignBasis::Both   ? "both"
                  : st.Basis == tDesignBasis::Site ? "site"
                                                   : "kestrow"}};
    // A default-built tSiteSettings supplies the values against which the version-2 settings are
    // compared.
    const tSiteSettings defaults;
    if (st.FSPassive) j["settings"]["FS_passive"] = *st.FSPassive;
    if (st.MinActiveEfp != defaults.MinActiveEfp) j["settings"]["min_active_efp"] = st.MinActiveEfp;
    if (st.WaterBelowExcavation != defaults.WaterBelowExcavation)
        j["settings"]["water_below_excavation"] =
            st.WaterBelowExcavation == tWaterBelowExcavation::Net ? "net" : "none";
    if (st.LaggingDeflectionN)
        j["settings"]["lagging_deflection_limit"] = "l/" + SiteNumberText(*st.LaggingDeflectionN);
    // A restrained wall's keys only where it has supports or settings of its own, so that a
    // cantilever's site reads as it always has.
    if (SiteJsonVersion(site) >= 3) {
        j["supports"] = oj::array();
        for (const tSupport& s : site.Supports) {
            oj e = {{"depth", s.Depth}, {"kind", s.Kind == tSupportKind::Anchor ? "anchor" : "strut"}};
            // Only an anchor writes "inclination", since the strut reader refuses it.
            if (s.Kind == tSupportKind::Anchor) e["inclination"] = s.Inclination;
            e["label"] = s.Label;
            j["supports"].push_back(e);
        }
        const tAnchorSettings& a = site.Anchors;
        j["anchors"] = {{"load_transfer", a.LoadTransfer},
                        {"FS_bond", a.FSBond},
                        {"min_free_length", a.MinFreeLength},
                        {"min_bond_length", a.MinBondLength},
                        {"test_factor", a.TestFactor}};
        const tRestrainedSettings& r = site.Restrained;
        j["restrained"] = {{"apparent_factor", r.ApparentFactor},
                           {"overexcavation", r.Overexcavation},
                           {"clay_coefficient", r.ClayCoefficient},
                           {"min_embedment", r.MinEmbedment}};
    }
    return j;
}

// indent goes to dump as it is.
std::string SiteToJsonText(const tSite& site, int indent) { return SiteToJson(site).dump(indent); }

// The version is the lowest one whose reader knows every key SiteToJson writes for this site. A
// site with supports, or with anchor or restrained settings away from their defaults, is 3. This
// holds whatever the version-2 fields are.
int SiteJsonVersion(const tSite& site) {
    const tSite defaults;
    const tSiteSettings& st = site.Settings;
    // Version 2 needs any one of these away from its default: uniform_q set, FS_passive set,
    // min_active_efp or water_below_excavation changed, or a lagging deflection limit set.
    const bool second = site.UniformQ || st.FSPassive ||
                        st.MinActiveEfp != defaults.Settings.MinActiveEfp ||
                        st.WaterBelowExcavation != defaults.Settings.WaterBelowExcavation ||
                        st.LaggingDeflectionN;
    // A restrained wall's supports, anchors or settings.
    if (!site.Supports.empty() || site.Anchors != tAnchorSettings{} ||
        site.Restrained != tRestrainedSettings{})
        return 3;
    // Otherwise 1. A default site writes only version-1 keys.
    return second ? 2 : 1;
}
