// The site's JSON: the one validator and its writer.
#include "site_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// A site with every top-level key set: one layer, one surcharge of each kind, and nulls for the
// optional values (water front, d_min, cap, Lb, deflection_limit). Its written text must come back
// byte for byte in the version-2 test below.
const char* IssueExample = R"({"top_layer": {"gamma_sat": 125, "c": 0},
 "layers": [{"top": 8, "gamma": 110, "gamma_sat": 120, "phi": 0, "c": 600, "label": "soft clay"}],
 "water": {"behind": 10, "front": null},
 "surcharges": [{"kind": "strip", "q": 250, "a": 2, "b": 10, "label": "traffic"},
                {"kind": "line", "Q": 1.5, "x": 6}, {"kind": "point", "P": 20, "x": 4}],
 "p_min": 72, "d_min": null,
 "efp": {"enabled": false, "E_a": 35, "E_p": 400, "cap": null, "m": 2},
 "settings": {"F_D": 1.2, "arching": "auto", "Lb": null, "Fy": 50,
              "deflection_limit": null, "deflection_fixity": "toe", "lagging_R": 0.6,
              "basis": "both"}})";

TEST(SiteJson, ReadsEveryKeyAndWritesItBack) {
    const tSite s = SiteFromJsonText(IssueExample);
    EXPECT_EQ(s.TopGammaSat, 125);
    ASSERT_EQ(s.Layers.size(), 1u);
    // The layer's fields are compared in the order top, gamma, gamma_sat, phi, c, label, the order
    // its JSON gives them.
    EXPECT_EQ(s.Layers[0], (tSiteLayer{8, 110, 120, 0, 600, "soft clay"}));
    EXPECT_EQ(s.WaterBehind, 10);
    EXPECT_FALSE(s.WaterFront);
    ASSERT_EQ(s.Surcharges.size(), 3u);
    EXPECT_EQ(s.Surcharges[0], (tSurcharge{tSurchargeKind::Strip, 250, 2, 10, "traffic"}));
    // The surcharge fields are shared across kinds: a line load's Q fills the second field and x
    // the third, with the unused width left 0 and the absent label empty.
    EXPECT_EQ(s.Surcharges[1], (tSurcharge{tSurchargeKind::Line, 1.5, 6, 0, ""}));
    EXPECT_EQ(s.Surcharges[2], (tSurcharge{tSurchargeKind::Point, 20, 4, 0, ""}));
    EXPECT_FALSE(s.DMin);
    EXPECT_FALSE(s.Settings.Lb);
    EXPECT_FALSE(s.Settings.Arching);
    // Written and read again: the same site, and the same text.
    const std::string text = SiteToJsonText(s);
    EXPECT_EQ(SiteFromJsonText(text), s);
    EXPECT_EQ(SiteToJsonText(SiteFromJsonText(text)), text);
    // Every optional and every choice survives the trip.
    tSite t = s;
    t.DMin = 10;
    t.Settings.Lb = 0;
    t.Settings.Arching = 2;
    t.Settings.DeflectionLimit = tDeflectionLimit{true, 240};
    t.Settings.DeflectionFixity = tDeflectionFixity::ZeroShear;
    t.Settings.Basis = tDesignBasis::Site;
    t.Efp = {true, 40, 350, 3000, 2.5};
    t.WaterFront = 14;
    EXPECT_EQ(SiteFromJsonText(SiteToJsonText(t)), t);
    EXPECT_EQ(SiteToJson(t)["settings"]["deflection_limit"], "H/240");
    // None of the changed keys belongs to version 2, so the version stays 1.
    EXPECT_EQ(SiteJsonVersion(t), 1);
}

// The keys of version 2 are read, and written only away from their defaults: a site that does
// not use them writes the text version 1 wrote; one that does is version 2.
TEST(SiteJson, VersionTwoKeys) {
    // Each version-2 key is set away from its default: uniform_q and FS_passive from null,
    // min_active_efp from 30, water from "net". The lagging limit "l/360" reads as
    // LaggingDeflectionN 360.
    const tSite s = SiteFromJsonText(R"({"uniform_q": 0, "settings": {"FS_passive": 1.0,
        "min_active_efp": 0, "water_below_excavation": "none",
        "lagging_deflection_limit": "l/360"}})");
    EXPECT_EQ(s.UniformQ, 0);
    EXPECT_EQ(s.Settings.FSPassive, 1.0);
    EXPECT_EQ(s.Settings.MinActiveEfp, 0);
    EXPECT_EQ(s.Settings.WaterBelowExcavation, tWaterBelowExcavation::None);
    EXPECT_EQ(s.Settings.LaggingDeflectionN, 360);
    EXPECT_EQ(SiteJsonVersion(s), 2);
    EXPECT_EQ(SiteFromJsonText(SiteToJsonText(s)), s);
    // The ordered_json keeps the keys in the order the writer puts them. The lagging limit is
    // written back in its "l/n" text form.
    const nlohmann::ordered_json j = SiteToJson(s);
    EXPECT_EQ(j["settings"]["lagging_deflection_limit"], "l/360");
    EXPECT_EQ(j["settings"]["water_below_excavation"], "none");
    // At their defaults (or null, following the wall) they are not written.
    const tSite d = SiteFromJsonText(R"({"uniform_q": null, "settings": {"FS_passive": null,
        "min_active_efp": 30, "water_below_excavation": "net", "lagging_deflection_limit": null}})");
    EXPECT_TRUE(d.IsDefault());
    EXPECT_EQ(SiteJsonVersion(d), 1);
    const std::string v1 = SiteToJsonText(tSite{});
    for (const char* key : {"uniform_q", "FS_passive", "min_active_efp", "water_below_excavation",
                            "lagging_deflection_limit"})
        EXPECT_EQ(v1.find(key), std::string::npos) << key;
    // The version-1 text of the issue's example is written back byte for byte.
    const std::string old = SiteToJsonText(SiteFromJsonText(IssueExample));
    EXPECT_EQ(SiteToJsonText(SiteFromJsonText(old)), old);
    EXPECT_EQ(old.find("min_active_efp"), std::string::npos);
}

TEST(SiteJson, EmptyObjectIsTheDefaultSite) {
    // An empty object and the written default site both read back as the default site.
    EXPECT_TRUE(SiteFromJsonText("{}").IsDefault());
    EXPECT_TRUE(SiteFromJsonText(SiteToJsonText(tSite{})).IsDefault());
    // A plain number is a limit in inches, so the flag is false.
    const tSite s = SiteFromJsonText(R"({"settings": {"deflection_limit": 2}})");
    EXPECT_EQ(s.Settings.DeflectionLimit, (tDeflectionLimit{false, 2}));
    // A ratio of 240 over a height of 12 gives 12 × 12 / 240 = 0.6. So the height is taken in feet
    // and the result comes out in inches.
    EXPECT_DOUBLE_EQ(tDeflectionLimit({true, 240}).Inches(12), 0.6);
}

// Each bad text must throw ESiteError, and only the start of its message is compared. Paths index
// lists from 0, call the root "site", and name a wrong type in words: "a text", "a number", "a
// list", "an object".
TEST(SiteJson, RefusalsNameThePath) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"layers": [{"top": 2}, {"top": 4}, {"top": 6, "phi": 52}]})",
         "layers[2].phi: 52 is above 45"},
        {R"({"layers": [{"top": 8}, {"top": 5}]})",
         "layers[1].top: 5 is not below layers[0].top 8 (layer tops must increase downward)"},
        {R"({"layers": [{"top": 8, "phy": 20}]})", "layers[0].phy: is not a key of a layer"},
        {R"({"water": {"behind": "10"}})", "water.behind: must be a number or null, not a text"},
        {R"({"top_layer": {"c": -1}})", "top_layer.c: -1 is below 0"},
        {R"({"surcharges": [{"kind": "line", "q": 2}]})", "surcharges[0].q: is not a key of a line load"},
        {R"({"surcharges": [{"kind": "crane"}]})",
         "surcharges[0].kind: \"crane\" is not one of \"strip\", \"line\", \"point\""},
        {R"({"surcharges": [{"kind": "point", "P": 20, "x": 0}]})",
         "surcharges[0].x: 0 is below 0.01"},
        {R"({"settings": {"deflection_limit": "H/x"}})",
         "settings.deflection_limit: \"H/x\" is neither inches nor \"H/n\""},
        {R"({"settings": {"basis": "site only"}})",
         "settings.basis: \"site only\" is not one of \"both\", \"site\", \"kestrow\""},
        {R"({"efp": {"enabled": 1}})", "efp.enabled: must be true or false, not a number"},
        {R"({"p_min": null})", "p_min: must be a number, not null"},
        {R"({"layers": {}})", "layers: must be a list, not an object"},
        {R"([])", "site: must be an object, not a list"},
        {R"({"Layers": []})", "Layers: is not a key of the site"},
        {R"({"uniform_q": 1200})", "uniform_q: 1200 is above 1000"},
        {R"({"settings": {"FS_passive": 0.9}})", "settings.FS_passive: 0.9 is below 1"},
        {R"({"settings": {"min_active_efp": 120}})", "settings.min_active_efp: 120 is above 100"},
        {R"({"settings": {"water_below_excavation": "half"}})",
         "settings.water_below_excavation: \"half\" is not one of \"net\", \"none\""},
        {R"({"settings": {"lagging_deflection_limit": "L/360"}})",
         "settings.lagging_deflection_limit: \"L/360\" is not \"l/n\""},
        {R"({"settings": {"lagging_deflection_limit": "l/5"}})",
         "settings.lagging_deflection_limit: \"l/5\" needs n from 10 to 10000"},
        {R"({"settings": {"lagging_deflection_limit": 0.5}})",
         "settings.lagging_deflection_limit: must be \"l/n\" or null, not a number"},
    };
    // A text that is read without throwing is recorded as a failure, and the loop goes on to the
    // next case.
    for (const Case& c : cases) {
        try {
            SiteFromJsonText(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ESiteError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message)
                << e.what();
        }
    }
}

TEST(SiteJson, ListsAndLabelsHaveTheirLimits) {
    std::string layers = R"({"layers": [)";
    // Builds {"top": 1} through {"top": 11}, with a comma before every entry but the first. The
    // tops increase, so only the count can be refused.
    for (int i = 0; i < 11; ++i) layers += (i ? "," : "") + std::string(R"({"top": )") + std::to_string(i + 1) + "}";
    layers += "]}";
    EXPECT_THROW(SiteFromJsonText(layers), ESiteError);
    std::string loads = R"({"surcharges": [)";
    for (int i = 0; i < 21; ++i) loads += (i ? "," : "") + std::string(R"({"kind": "line", "Q": 1, "x": 3})");
    loads += "]}";
    try {
        SiteFromJsonText(loads);
        ADD_FAILURE();
    } catch (const ESiteError& e) {
        EXPECT_STREQ(e.what(), "surcharges: 21 loads are more than 20");
    }
    // A 64-character label is kept whole, and 65 characters are refused.
    const std::string ok = R"({"layers": [{"top": 3, "label": ")" + std::string(64, 'a') + R"("}]})";
    EXPECT_EQ(SiteFromJsonText(ok).Layers[0].Label.size(), 64u);
    const std::string tooLong = R"({"layers": [{"top": 3, "label": ")" + std::string(65, 'a') + R"("}]})";
    EXPECT_THROW(SiteFromJsonText(tooLong), ESiteError);
    // Text cut off inside an object still comes out as ESiteError, not as another exception.
    EXPECT_THROW(SiteFromJsonText("{\"p_min\": "), ESiteError);
}

TEST(SiteInputTable, EveryRowIsConsistent) {
    for (const tSiteInputProperty& p : SiteInputProperties()) {
        // A row has a FollowsWall name exactly when its kind is Follows.
        EXPECT_TRUE(p.Kind == tSiteValueKind::Follows ? p.FollowsWall != nullptr
                                                      : p.FollowsWall == nullptr)
            << p.Name;
        // A Number row's default lies within Min and Max. The exception is a row that allows zero
        // and defaults to it, since that zero may lie below Min.
        if (p.Kind == tSiteValueKind::Number && !(p.ZeroAllowed && p.Default == 0)) {
            EXPECT_GE(p.Default, p.Min) << p.Name;
            EXPECT_LE(p.Default, p.Max) << p.Name;
        }
        // The lookup must return this very row. Two rows sharing a name would return the first for
        // both and fail here.
        EXPECT_EQ(FindSiteInputProperty(p.Name), &p);
    }
    // The defaults of the table are those of a new site.
    const tSite s;
    // The table's defaults are compared with a default-constructed tSite, so the table and the
    // site's initialisers cannot drift apart.
    EXPECT_EQ(FindSiteInputProperty("p_min")->Default, s.PMin);
    EXPECT_EQ(FindSiteInputProperty("settings.F_D")->Default, s.Settings.FD);
    EXPECT_EQ(FindSiteInputProperty("settings.Fy")->Default, s.Settings.Fy);
    EXPECT_EQ(FindSiteInputProperty("settings.lagging_R")->Default, s.Settings.LaggingR);
    EXPECT_EQ(FindSiteInputProperty("settings.min_active_efp")->Default, s.Settings.MinActiveEfp);
    EXPECT_STREQ(FindSiteInputProperty("uniform_q")->FollowsWall, "Qs");
    EXPECT_STREQ(FindSiteInputProperty("settings.FS_passive")->FollowsWall, "FSp");
    EXPECT_EQ(FindSiteInputProperty("efp.E_a")->Default, s.Efp.Ea);
    EXPECT_EQ(FindSiteInputProperty("efp.E_p")->Default, s.Efp.Ep);
    EXPECT_EQ(FindSiteInputProperty("efp.m")->Default, s.Efp.M);
}

// The JSON of a site that sets the value of one row of the input table.
nlohmann::json SiteSetting(const std::string& row, double value) {
    using json = nlohmann::json;
    json site = json::object();
    // "layers[]." is 9 characters long, so "layers[].phi" becomes {"layers": [{"phi": v}]}.
    if (row.starts_with("layers[].")) {
        json layer = json::object();
        layer[row.substr(9)] = value;
        site["layers"] = json::array({layer});
    } else if (row.starts_with("surcharges[].")) {
        const std::string key = row.substr(13);
        json load = json::object();
        // The kind is chosen so the key belongs to it: Q to a line load, P and x to a point load,
        // and q, a and b to a strip. For example, "surcharges[].x" gives {"kind": "point", "x":
        // v}.
        load["kind"] = key == "Q" ? "line" : key == "P" || key == "x" ? "point" : "strip";
        load[key] = value;
        site["surcharges"] = json::array({load});
    } else if (const auto list = row.find("[]."); list != std::string::npos) {
        json entry = json::object();
        entry[row.substr(list + 3)] = value;
        site[row.substr(0, list)] = json::array({entry});
    } else if (const auto dot = row.find('.'); dot == std::string::npos) {
        site[row] = value;
    } else {
        // The name splits at its first dot, so "settings.Fy" becomes {"settings": {"Fy": v}}.
        site[row.substr(0, dot)][row.substr(dot + 1)] = value;
    }
    return site;
}

// Every number of the site at its bounds and at the next double beyond each: taken, and
// refused with the path, whichever way in (the window's edits go through the same reader).
TEST(SiteInputTable, EveryNumberHoldsAtItsBoundsAndNotOneDoubleBeyond) {
    const double inf = std::numeric_limits<double>::infinity();
    int rows = 0;
    for (const tSiteInputProperty& p : SiteInputProperties()) {
        // A row whose value is a text around its number ("l/n") has its own reader.
        if ((p.Kind != tSiteValueKind::Number && p.Kind != tSiteValueKind::Optional &&
             p.Kind != tSiteValueKind::Follows) ||
            (p.Choices && std::string(p.Choices) == "l/n"))
            continue;
        ++rows;
        const std::string name = p.Name;
        // The value is dumped and read back through the text reader. A refusal must name the row's
        // last segment. For "surcharges[].x", find_last_of(".]") + 1 gives "x:". For "p_min", npos
        // + 1 wraps to 0 and the whole name is used.
        const auto taken = [&](double v) {
            try {
                SiteFromJsonText(SiteSetting(name, v).dump());
                return true;
            } catch (const ESiteError& e) {
                EXPECT_NE(
                    std::string(e.what()).find(name.substr(name.find_last_of(".]") + 1) + ":"),
                    std::string::npos)
                    << e.what();
                return false;
            }
        };
        // nextafter gives the neighbouring double, so each bound is checked with no tolerance at
        // all.
        const double below = std::nextafter(p.Min, -inf), above = std::nextafter(p.Max, inf);
        // Min itself is taken unless the row marks it exclusive. The double just above Min and Max
        // itself must always be taken.
        EXPECT_EQ(taken(p.Min), !p.MinExclusive) << name;
        EXPECT_TRUE(taken(std::nextafter(p.Min, inf))) << name;
        EXPECT_TRUE(taken(p.Max)) << name;
        EXPECT_FALSE(taken(above)) << name << " " << above;
        EXPECT_FALSE(taken(below)) << name << " " << below;
        // Zero is taken, but the smallest positive and negative doubles are refused. So a row
        // allowing zero still has a gap between 0 and Min.
        if (p.ZeroAllowed) {
            EXPECT_TRUE(taken(0)) << name;
            EXPECT_FALSE(taken(std::nextafter(0.0, inf))) << name;
            EXPECT_FALSE(taken(std::nextafter(0.0, -inf))) << name;
        }
    }
    // Requiring at least 20 rows keeps the loop from passing with few or none of the rows checked.
    EXPECT_GE(rows, 20);
    // The bounds of the loads: a strip at the wall face or at least 0.01 ft from it, at least
    // 0.1 ft wide; a line or point load at least 0.01 ft from the wall.
    EXPECT_EQ(FindSiteInputProperty("surcharges[].a")->Min, 0.01);
    EXPECT_TRUE(FindSiteInputProperty("surcharges[].a")->ZeroAllowed);
    EXPECT_EQ(FindSiteInputProperty("surcharges[].x")->Min, 0.01);
    EXPECT_EQ(FindSiteInputProperty("surcharges[].b")->Min, 0.1);
    // The whole message must match. Subnormal and tiny distances are shown as written, 5e-324 and
    // 1e-100, and refused like any value below the bound.
    const struct {
        const char* json;
        const char* message;
    } refused[] = {
        {R"({"surcharges": [{"kind": "point", "P": 10, "x": 5e-324}]})",
         "surcharges[0].x: 5e-324 is below 0.01"},
        {R"({"surcharges": [{"kind": "line", "Q": 1, "x": 1e-100}]})",
         "surcharges[0].x: 1e-100 is below 0.01"},
        {R"({"surcharges": [{"q": 100, "a": 5e-324}]})",
         "surcharges[0].a: 5e-324 is neither 0 nor at least 0.01 (0 is at the wall face)"},
        {R"({"surcharges": [{"q": 100, "b": 5e-324}]})", "surcharges[0].b: 5e-324 is below 0.1"},
    };
    for (const auto& c : refused) {
        try {
            SiteFromJsonText(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ESiteError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// A text that is damaged or ambiguous is refused in words with the path where the reader
// stopped; the library's own tags never reach the user.
TEST(SiteJson, DamagedOrAmbiguousTextIsRefusedInWords) {
    // Each message starts with the path where the reader stopped. Numbers that overflow a double
    // are quoted as written (1E+999 keeps its case), even inside a root list, as "site[2]".
    const struct {
        std::string json;
        const char* message;
    } cases[] = {
        {R"({"p_min": 1e400})", "p_min: the number 1e400 is too large"},
        {R"({"layers": [{"top": 1}, {"top": 2, "phi": -1e400}]})",
         "layers[1].phi: the number -1e400 is too large"},
        {R"({"settings": {"Fy": 50, "F_D": 1E+999}})",
         "settings.F_D: the number 1E+999 is too large"},
        {R"([1, 2, 1e400])", "site[2]: the number 1e400 is too large"},
        {std::string(R"({"p_min":5})") + '\0' + "garbage", "site: a NUL byte at byte 12"},
        {std::string(R"({"surcharges": [{"label": "a)") + '\0' + R"("}]})",
         "site: a NUL byte at byte 29"},
        {R"({"p_min": 5, "p_min": 6})", "p_min: the key is given twice in one object"},
        {R"({"settings": {"Fy": 50, "Fy": 36}})", "settings.Fy: the key is given twice"},
        {R"({"surcharges": [{"kind": "line", "x": 2}, {"kind": "line", "x": 2, "x": 3}]})",
         "surcharges[1].x: the key is given twice"},
        {R"({"p_min": 5)", "site: not JSON: parse error at line 1, column 12"},
        {R"({"surcharges": [{"label": "a\u0000b"}]})",
         "surcharges[0].label: the control character U+0000 at byte 2 is not allowed in a label"},
        {R"({"layers": [{"top": 1, "label": "soft\nclay"}]})",
         "layers[0].label: the control character U+000A at byte 5"},
        {R"({"layers": [{"top": 1, "label": "x\u0085"}]})",
         "layers[0].label: the control character U+0085"},
    };
    for (const auto& c : cases) {
        try {
            SiteFromJsonText(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ESiteError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, std::strlen(c.message)), c.message)
                << e.what();
            // "json.exception" begins the messages of nlohmann's exceptions. None of them may pass
            // through unwrapped.
            EXPECT_EQ(std::string(e.what()).find("json.exception"), std::string::npos) << e.what();
        }
    }
    // Labels of any script are kept: only control characters are refused.
    EXPECT_EQ(SiteFromJsonText(R"({"layers": [{"top": 1, "label": "Ton \"A\", Zoë €"}]})")
                  .Layers[0]
                  .Label,
              "Ton \"A\", Zoë €");

    // The deflection limit is exactly "H/n", n a plain positive decimal number.
    for (const char* text : {"H/0x100", "H/ 100", "H/1e3", "H/+240", "H/240 ", " H/240", "H/",
                             "H/.5", "H/240.", "H/240,5", "h/240", "H/inf", "H/nan"}) {
        // Each malformed ratio must be refused with exactly this message. Hex, signs, spaces,
        // exponents, a bare or trailing dot, a comma, lower case, inf and nan all count as
        // malformed.
        try {
            SiteFromJsonText(R"({"settings": {"deflection_limit": ")" + std::string(text) + "\"}}");
            ADD_FAILURE() << "accepted " << text;
        } catch (const ESiteError& e) {
            EXPECT_EQ(std::string(e.what()), "settings.deflection_limit: \"" + std::string(text) +
                                                 "\" is neither inches nor \"H/n\"");
        }
    }
    // Plain decimals are taken, and leading zeros are allowed: "H/0010" reads as 10.
    for (const auto& [text, n] : {std::pair{"H/240", 240.0}, {"H/360.5", 360.5}, {"H/0010", 10.0}})
        EXPECT_EQ(
            SiteFromJsonText(R"({"settings": {"deflection_limit": ")" + std::string(text) + "\"}}")
                .Settings.DeflectionLimit,
            (tDeflectionLimit{true, n}))
            << text;
    // "H/9.5" has the right form yet is refused, while 10 is taken. So the ratio's lower bound
    // lies above 9.5 and at most at 10.
    EXPECT_THROW(SiteFromJsonText(R"({"settings": {"deflection_limit": "H/9.5"}})"), ESiteError);
}

} // namespace
