// The site block after the last field of a project file.
#include "project_file.h"
#include "project_site.h"
#include "site_json.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

tProjectRecord Record() {
    tProjectRecord r;
    r.Input("Phi") = 32;
    r.Input("Gamma") = 120;
    r.Input("Qs") = 100;
    r.Input("FSp") = 1.33;
    r.Input("PW_B") = 2.5;
    r.Input("X") = 1;
    r.Input("H") = 14;
    r.Input("S") = 8;
    r.Input("B") = 2.5;
    r.Input("LaggingFb") = 1250;
    r.Input("LaggingFv") = 135;
    r.Input("LaggingCd") = 1.3;
    r.Input("LaggingCfy") = 1.5;
    r.Input("LaggingCp") = 560;
    return r;
}

tSite ThreeLayers() {
    return SiteFromJsonText(R"({"top_layer": {"gamma_sat": 125},
      "layers": [{"top": 9, "gamma": 110, "gamma_sat": 118, "phi": 0, "c": 1800, "label": "stiff clay"},
                 {"top": 22, "gamma": 120, "gamma_sat": 130, "phi": 36, "label": "dense sand"}],
      "water": {"behind": 10, "front": 16},
      "surcharges": [{"kind": "strip", "q": 250, "a": 2, "b": 10, "label": "traffic"},
                     {"kind": "line", "Q": 1.5, "x": 6}, {"kind": "point", "P": 20, "x": 4}]})");
}

tProjectRecord DecodeSiteKst(const std::vector<std::uint8_t>& bytes) {
    return DecodeProject(bytes.data(), bytes.size(), "site.kst");
}

std::string DecodeError(const std::vector<std::uint8_t>& bytes) {
    try {
        DecodeSiteKst(bytes);
    } catch (const EProjectFileError& e) {
        return e.what();
    }
    return "";
}

void PutUnsigned(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = std::uint8_t(value >> (8 * i));
}

TEST(SiteBlock, DefaultSiteWritesNothing) {
    const tProjectRecord r = Record();
    EXPECT_EQ(EncodeProject(r).size(), 176u);
    // Bytes after the last field that are not a site block are ignored, as before.
    std::vector<std::uint8_t> bytes = EncodeProject(r);
    for (const char* tail : {"trailing junk", "KSTSIT", ""}) {
        std::vector<std::uint8_t> withTail = bytes;
        withTail.insert(withTail.end(), tail, tail + std::strlen(tail));
        EXPECT_TRUE(DecodeSiteKst(withTail).Site.IsDefault()) << tail;
    }
}

TEST(SiteBlock, SiteIsWrittenAfterTheLastFieldAndReadBack) {
    tProjectRecord r = Record();
    r.Site = ThreeLayers();
    const std::vector<std::uint8_t> bytes = EncodeProject(r);
    const std::string json = SiteToJsonText(r.Site);
    ASSERT_EQ(bytes.size(), 176 + 16 + json.size());
    EXPECT_EQ(std::memcmp(bytes.data() + 176, SiteBlockMagic, 8), 0);
    EXPECT_EQ(bytes[184], 1); // version
    EXPECT_EQ(bytes[188] | bytes[189] << 8, int(json.size()));
    EXPECT_EQ(std::string(bytes.begin() + 192, bytes.end()), json);
    EXPECT_EQ(DecodeSiteKst(bytes), r);
    // The fields before the block are those of a file without it: a reader that stops at the
    // last field sees the same design.
    tProjectRecord without = r;
    without.Site = {};
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 176, EncodeProject(without).begin()));
}

TEST(SiteBlock, DamagedBlocksAreReportedByName) {
    tProjectRecord r = Record();
    r.Site = ThreeLayers();
    const std::vector<std::uint8_t> good = EncodeProject(r);

    std::vector<std::uint8_t> cut(good.begin(), good.end() - 5);
    EXPECT_NE(DecodeError(cut).find("\"site.kst\" is damaged: its site block claims"), std::string::npos)
        << DecodeError(cut);

    std::vector<std::uint8_t> header(good.begin(), good.begin() + 186);
    EXPECT_NE(DecodeError(header).find("its site block ends before its version"), std::string::npos);

    std::vector<std::uint8_t> huge = good;
    PutUnsigned(huge, 188, 0xFFFFFFFF);
    EXPECT_NE(DecodeError(huge).find("more than a site can have"), std::string::npos);

    // A value out of bounds, written over the JSON: the path of the value is named.
    std::vector<std::uint8_t> bad = good;
    const std::string json(good.begin() + 192, good.end());
    const std::size_t at = json.find("\"phi\":36");
    ASSERT_NE(at, std::string::npos) << json;
    bad[192 + at + 6] = '5';
    bad[192 + at + 7] = '2';
    EXPECT_NE(DecodeError(bad).find("its site block is not a valid site: layers[1].phi: 52 is above 45"),
              std::string::npos)
        << DecodeError(bad);

    // A rule with the wall stored beside it: water in front above the excavation line.
    tProjectRecord shallow = r;
    shallow.Input("H") = 20;
    const std::vector<std::uint8_t> rule = EncodeProject(shallow);
    EXPECT_NE(DecodeError(rule).find("water.front: 16 is above the excavation line H 20"),
              std::string::npos)
        << DecodeError(rule);
}

// A block whose JSON is damaged in a way the JSON library itself refuses, or that is
// ambiguous, is a damaged block named with its file and the path; a strip at the wall face,
// as older files store it, still opens.
TEST(SiteBlock, DamagedJsonIsReportedWithThePathAndAStripAtTheWallFaceOpens) {
    tProjectRecord r = Record();
    const auto withJson = [&](const std::string& json) {
        std::vector<std::uint8_t> bytes = EncodeProject(r);
        bytes.insert(bytes.end(), SiteBlockMagic, SiteBlockMagic + 8);
        for (std::uint32_t v : {1u, std::uint32_t(json.size())})
            for (int i = 0; i < 4; ++i)
                bytes.push_back(std::uint8_t(v >> (8 * i)));
        bytes.insert(bytes.end(), json.begin(), json.end());
        return bytes;
    };
    const std::string prefix =
        "The project file \"site.kst\" is damaged: its site block is not a valid site: ";
    for (const auto& [json, message] :
         {std::pair<std::string, std::string>{R"({"p_min": 1e400})",
                                              "p_min: the number 1e400 is too large"},
          {std::string(R"({"p_min":5})") + '\0' + "garbage", "site: a NUL byte at byte 12"},
          {R"({"p_min": 5, "p_min": 6})", "p_min: the key is given twice"},
          {R"({"surcharges": [{"kind": "point", "P": 10, "x": 5e-324}]})",
           "surcharges[0].x: 5e-324 is below 0.01"}}) {
        EXPECT_EQ(DecodeError(withJson(json)).substr(0, prefix.size() + message.size()),
                  prefix + message)
            << DecodeError(withJson(json));
    }
    const tProjectRecord atFace =
        DecodeSiteKst(withJson(R"({"surcharges": [{"kind": "strip", "q": 200, "a": 0, "b": 4}]})"));
    ASSERT_EQ(atFace.Site.Surcharges.size(), 1u);
    EXPECT_EQ(atFace.Site.Surcharges[0].Offset, 0);
}

TEST(SiteBlock, NewerVersionIsRefusedWithItsOwnMessage) {
    tProjectRecord r = Record();
    r.Site = ThreeLayers();
    std::vector<std::uint8_t> bytes = EncodeProject(r);
    PutUnsigned(bytes, 184, 4);
    EXPECT_THROW(DecodeSiteKst(bytes), EProjectFileVersionError);
    EXPECT_NE(DecodeError(bytes).find("holds a site of version 4, newer than this program reads "
                                      "(version 3)"),
              std::string::npos)
        << DecodeError(bytes);
}

// A block carries the lowest version that knows its keys: a site using only what version 1
// knew is the version-1 block byte for byte (a version-1 program reads it); each key of
// version 2, away from its default, makes the block version 2, which a version-1 program
// refuses with the newer-version message instead of dropping the key.
TEST(SiteBlock, VersionIsTheLowestThatKnowsEveryKey) {
    tProjectRecord r = Record();
    r.Site = ThreeLayers();
    const std::string v1 = SiteToJsonText(r.Site);
    EXPECT_EQ(v1.find("uniform_q"), std::string::npos);
    EXPECT_EQ(v1.find("min_active_efp"), std::string::npos);
    EXPECT_EQ(EncodeProject(r)[184], 1);
    const std::vector<std::pair<const char*, void (*)(tSite&)>> keys{
        {"uniform_q", [](tSite& s) { s.UniformQ = 0; }},
        {"FS_passive", [](tSite& s) { s.Settings.FSPassive = 1.0; }},
        {"min_active_efp", [](tSite& s) { s.Settings.MinActiveEfp = 0; }},
        {"water_below_excavation",
         [](tSite& s) { s.Settings.WaterBelowExcavation = tWaterBelowExcavation::None; }},
        {"lagging_deflection_limit", [](tSite& s) { s.Settings.LaggingDeflectionN = 180; }},
    };
    for (const auto& [key, set] : keys) {
        tProjectRecord changed = r;
        set(changed.Site);
        const std::vector<std::uint8_t> bytes = EncodeProject(changed);
        EXPECT_EQ(bytes[184], 2) << key;
        const std::string json(bytes.begin() + 192, bytes.end());
        EXPECT_NE(json.find(key), std::string::npos) << json;
        EXPECT_EQ(DecodeSiteKst(bytes), changed) << key;
    }
    // A restrained wall's supports, anchors or settings make it version 3.
    const std::vector<std::pair<const char*, void (*)(tSite&)>> restrained{
        {"supports", [](tSite& s) { s.Supports.push_back({6, tSupportKind::Anchor, 15, "row 1"}); }},
        {"anchors", [](tSite& s) { s.Anchors.FSBond = 2.5; }},
        {"restrained", [](tSite& s) { s.Restrained.MinEmbedment = 8; }},
    };
    for (const auto& [key, set] : restrained) {
        tProjectRecord changed = r;
        set(changed.Site);
        const std::vector<std::uint8_t> bytes = EncodeProject(changed);
        EXPECT_EQ(bytes[184], 3) << key;
        const std::string json(bytes.begin() + 192, bytes.end());
        EXPECT_NE(json.find(key), std::string::npos) << json;
        EXPECT_EQ(DecodeSiteKst(bytes), changed) << key;
    }
}

TEST(SiteBlock, LargestSiteFitsTheBlock) {
    tSite s;
    // Control characters are refused in labels; a quote is the longest legal byte in JSON.
    const std::string label(MaxLabelLength, '"'); // every byte escaped as \"
    const double digits = 123.45678901234567;
    for (int i = 0; i < MaxSiteLayers; ++i)
        s.Layers.push_back({digits - 100 + i * 7.123456789012345, digits, digits, 44.123456789012345,
                            9999.123456789012, label});
    for (int i = 0; i < MaxSurcharges; ++i)
        s.Surcharges.push_back({tSurchargeKind::Strip, 19999.123456789012, digits, digits, label});
    s.WaterBehind = s.WaterFront = s.DMin = s.TopGammaSat = s.UniformQ = digits;
    s.Settings.FSPassive = 2.123456789012345;
    s.Settings.MinActiveEfp = 99.12345678901234;
    s.Settings.WaterBelowExcavation = tWaterBelowExcavation::None;
    s.Settings.LaggingDeflectionN = 9999.123456789012;
    for (int i = 0; i < MaxSupports; ++i)
        s.Supports.push_back({digits - 100 + i * 1.123456789012345, tSupportKind::Anchor,
                              44.123456789012345, label});
    s.Anchors = {49.123456789012345, 3.123456789012345, 99.12345678901234, 99.12345678901234,
                 1.9123456789012345};
    s.Restrained = {1.9123456789012345, 4.123456789012345, 0.39123456789012345,
                    19.123456789012345};
    const std::string json = SiteToJsonText(s);
    EXPECT_NO_THROW(SiteFromJsonText(json));
    EXPECT_LT(json.size(), MaxSiteBlockLength / 2);
}

} // namespace
