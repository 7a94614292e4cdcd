// The site's JSON: the one validator and its writer.
#include "site_json.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(s.Layers[0], (tSiteLayer{8, 110, 120, 0, 600, "soft clay"}));
    EXPECT_EQ(s.WaterBehind, 10);
    EXPECT_FALSE(s.WaterFront);
    ASSERT_EQ(s.Surcharges.size(), 3u);
    EXPECT_EQ(s.Surcharges[0], (tSurcharge{tSurchargeKind::Strip, 250, 2, 10, "traffic"}));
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
    EXPECT_EQ(SiteJsonVersion(t), 1);
}

// The keys of version 2 are read, and written only away from their defaults: a site that does
// not use them writes the text version 1 wrote; one that does is version 2.
TEST(SiteJson, VersionTwoKeys) {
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
    EXPECT_TRUE(SiteFromJsonText("{}").IsDefault());
    EXPECT_TRUE(SiteFromJsonText(SiteToJsonText(tSite{})).IsDefault());
    const tSite s = SiteFromJsonText(R"({"settings": {"deflection_limit": 2}})");
    EXPECT_EQ(s.Settings.DeflectionLimit, (tDeflectionLimit{false, 2}));
    EXPECT_DOUBLE_EQ(tDeflectionLimit({true, 240}).Inches(12), 0.6);
}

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
        {R"({"surcharges": [{"kind": "point", "P": 20, "x": 0}]})", "surcharges[0].x: 0 is not above 0"},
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
    const std::string ok = R"({"layers": [{"top": 3, "label": ")" + std::string(64, 'a') + R"("}]})";
    EXPECT_EQ(SiteFromJsonText(ok).Layers[0].Label.size(), 64u);
    const std::string tooLong = R"({"layers": [{"top": 3, "label": ")" + std::string(65, 'a') + R"("}]})";
    EXPECT_THROW(SiteFromJsonText(tooLong), ESiteError);
    EXPECT_THROW(SiteFromJsonText("{\"p_min\": "), ESiteError);
}

TEST(SiteInputTable, EveryRowIsConsistent) {
    for (const tSiteInputProperty& p : SiteInputProperties()) {
        EXPECT_TRUE(p.Kind == tSiteValueKind::Follows ? p.FollowsWall != nullptr
                                                      : p.FollowsWall == nullptr)
            << p.Name;
        if (p.Kind == tSiteValueKind::Number) {
            EXPECT_GE(p.Default, p.Min) << p.Name;
            EXPECT_LE(p.Default, p.Max) << p.Name;
        }
        EXPECT_EQ(FindSiteInputProperty(p.Name), &p);
    }
    // The defaults of the table are those of a new site.
    const tSite s;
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

} // namespace
