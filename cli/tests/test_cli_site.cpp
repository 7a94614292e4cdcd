// kestrow-cli and the site: --site on the commands that take a design, the site of a batch line,
// the site and pressures commands, and save.
#include "test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using kestrow_testing::ReadAll;
using kestrow_testing::tToolRun;

// The second worked example: sand over stiff clay over dense sand, water on both sides, a
// strip, a line and a point load.
const char* Example2Site = R"({"top_layer": {"gamma_sat": 125, "c": 0},
 "layers": [{"top": 9, "gamma": 110, "gamma_sat": 118, "phi": 0, "c": 1800, "label": "stiff clay"},
            {"top": 22, "gamma": 120, "gamma_sat": 130, "phi": 36, "c": 0, "label": "dense sand"}],
 "water": {"behind": 10, "front": 16},
 "surcharges": [{"kind": "strip", "q": 250, "a": 2, "b": 10, "label": "traffic"},
                {"kind": "line", "Q": 1.5, "x": 6, "label": "wall footing"},
                {"kind": "point", "P": 20, "x": 4, "label": "crane outrigger"}]})";

const std::vector<std::string> Example2Wall = {"--set", "Phi=32", "--set", "Gamma=120",
                                               "--set", "Qs=100", "--set", "X=1",
                                               "--set", "H=14",   "--set", "B=2.5"};

class CliSite : public ::testing::Test {
protected:
    void SetUp() override { Write("site.json", Example2Site); }
    tToolRun Run(std::vector<std::string> args, bool wall = false) const {
        if (wall) args.insert(args.end(), Example2Wall.begin(), Example2Wall.end());
        return kestrow_testing::RunTool(std::string(KESTROW_BIN_DIR) + "/kestrow-cli", args,
                                        Folder.Path());
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Folder / name) << text;
    }
    kestrow_testing::tTempFolder Folder{"kestrow-cli-site"};
};

TEST_F(CliSite, SavedSiteIsPrintedBackAndTheDefaultWritesNoBlock) {
    ASSERT_EQ(Run({"save", "plain.kst"}).Status, 0);
    EXPECT_EQ(ReadAll(Folder / "plain.kst").size(), 176u);
    const tToolRun saved = Run({"save", "site.kst", "--site", "site.json"}, true);
    ASSERT_EQ(saved.Status, 0) << saved.Err;
    const tToolRun fromFile = Run({"site", "site.kst", "--json"});
    ASSERT_EQ(fromFile.Status, 0) << fromFile.Err;
    const tToolRun fromJson = Run({"site", "--site", "site.json", "--set", "H=14"});
    EXPECT_EQ(fromFile.Out, fromJson.Out);
    const nlohmann::json j = nlohmann::json::parse(fromFile.Out);
    EXPECT_EQ(j["layers"][0]["label"], "stiff clay");
    EXPECT_EQ(j["water"]["front"], 16);
    EXPECT_TRUE(j["d_min"].is_null());
    // --site replaces the file's site.
    Write("other.json", R"({"p_min": 80})");
    const nlohmann::json other =
        nlohmann::json::parse(Run({"site", "site.kst", "--site", "other.json"}).Out);
    EXPECT_EQ(other["p_min"], 80);
    EXPECT_TRUE(other["layers"].empty());
}

TEST_F(CliSite, RefusalsExitTwoWithThePathOrTheRule) {
    Write("bad.json", R"({"layers": [{"top": 2}, {"top": 4}, {"top": 6, "phi": 52}]})");
    for (const char* command : {"calc", "site", "design"}) {
        const tToolRun run = Run({command, "--site", "bad.json"});
        EXPECT_EQ(run.Status, 2) << command;
        EXPECT_EQ(run.Err, "kestrow-cli: bad.json: layers[2].phi: 52 is above 45\n") << command;
    }
    // The water in front of the saved site lies above a raised excavation line.
    const tToolRun rule = Run({"calc", "--site", "site.json", "--set", "H=20"});
    EXPECT_EQ(rule.Status, 2);
    EXPECT_NE(rule.Err.find("water.front: 16 is above the excavation line H 20"), std::string::npos)
        << rule.Err;
    EXPECT_EQ(Run({"calc", "--site", "missing.json"}).Status, 2);
    EXPECT_FALSE(std::filesystem::exists(Folder / "out.kst"));
    EXPECT_EQ(Run({"save", "out.kst", "--site", "bad.json"}).Status, 2);
    EXPECT_FALSE(std::filesystem::exists(Folder / "out.kst"));
}

TEST_F(CliSite, BatchLineCarriesItsSite) {
    Write("lines.jsonl", std::string(R"({"H": 14, "site": {"water": {"front": 10}}})") + "\n" +
                             R"({"site": {"layers": [{"top": 5, "phi": 50}]}})" + "\n" +
                             R"({"site": {"p_min": 80}, "H": 14})" + "\n");
    const tToolRun run = Run({"calc", "--batch", "lines.jsonl"});
    EXPECT_EQ(run.Status, 1);
    std::istringstream lines(run.Out);
    std::string line;
    std::vector<nlohmann::json> results;
    while (std::getline(lines, line)) results.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_NE(results[0]["error"].get<std::string>().find("water.front: 10 is above"), std::string::npos);
    EXPECT_EQ(results[1]["error"], "line 2: site: layers[0].phi: 50 is above 45");
    EXPECT_TRUE(results[2]["error"].is_null());
    EXPECT_EQ(results[2]["inputs"]["H"], 14);
}

TEST_F(CliSite, PressureTableHasBothSidesOfEveryBreakpoint) {
    const tToolRun run = Run({"pressures", "--site", "site.json", "-o", "p.csv"}, true);
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::istringstream csv(ReadAll(Folder / "p.csv"));
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header, "depth_ft,side,active_psf,net_water_psf,uniform_psf,traffic_psf,"
                      "wall footing_psf,crane outrigger_psf,surcharge_sum_psf,passive_psf,"
                      "active_width_ft,passive_width_ft,driving_kips_per_ft,resisting_kips_per_ft");
    std::map<std::string, std::vector<double>> rows; // "22,below" -> the numbers
    double last = -1;
    std::string line;
    while (std::getline(csv, line)) {
        std::istringstream cells(line);
        std::string depth, side, cell;
        std::getline(cells, depth, ',');
        std::getline(cells, side, ',');
        std::vector<double> values;
        while (std::getline(cells, cell, ',')) values.push_back(std::stod(cell));
        ASSERT_EQ(values.size(), 12u) << line;
        EXPECT_GE(std::stod(depth), last) << "rows go down the wall";
        last = std::stod(depth);
        if (!side.empty()) rows[depth + "," + side] = values;
    }
    EXPECT_NEAR(last, 14 + 18.3618, 1e-3); // the toe at FS 1 of the site analysis
    // The worked example's rows (active, net water, sum, passive, driving, resisting).
    ASSERT_TRUE(rows.count("9,above") && rows.count("9,below") && rows.count("22,below") &&
                rows.count("14,above") && rows.count("14,below"));
    EXPECT_NEAR(rows["9,above"][0], 331.839, 1e-3);
    // The clay's tension zone carries the 30 pcf minimum, 30 x 9 psf just below its top.
    EXPECT_NEAR(rows["9,below"][0], 270, 1e-9);
    EXPECT_NEAR(rows["14,above"][0], 420, 1e-9);
    EXPECT_NEAR(rows["14,below"][6], 158.219, 1e-3);
    EXPECT_NEAR(rows["14,above"][6], 157.878, 1e-3);
    EXPECT_NEAR(rows["22,below"][7], 1708.68, 1e-2);
    EXPECT_NEAR(rows["22,below"][10], 2.25451, 1e-5);
    EXPECT_NEAR(rows["22,below"][11], 12.3025, 1e-4);
    EXPECT_TRUE(rows.count("16,below") && rows.count("15,above") && rows.count("10,below"));
}

// True when the text holds "nan" or "inf" as a word of its own, in any case.
bool HasNonFinite(const std::string& text) {
    std::string lower;
    for (char c : text)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"nan", "inf"})
        for (std::size_t at = lower.find(word); at != std::string::npos;
             at = lower.find(word, at + 1)) {
            const auto letter = [&](std::size_t i) {
                return i < lower.size() && std::isalpha(static_cast<unsigned char>(lower[i]));
            };
            if ((at == 0 || !letter(at - 1)) && !letter(at + 3)) return true;
        }
    return false;
}

// Loads as close to the wall and as narrow as the bounds allow: every writer gives finite
// numbers within its ordinary time. Loads closer than the bounds, as a site once had
// them, are refused by every way in with the rule's words, before any analysis runs.
TEST_F(CliSite, LoadsAtTheBoundsGiveFiniteNumbersAndCloserOnesAreRefused) {
    Write("near.json", R"({"surcharges": [
        {"kind": "point", "P": 10, "x": 0.01, "label": "uniform"},
        {"kind": "line", "Q": 2, "x": 0.01, "label": "uniform"},
        {"kind": "strip", "q": 300, "a": 0.01, "b": 0.1, "label": "a, \"b\""},
        {"kind": "strip", "q": 300, "a": 0, "b": 0.1}]})");
    Write("near.jsonl", std::string(R"({"site": )") + ReadAll(Folder / "near.json") + "}\n");
    const std::vector<std::vector<std::string>> commands = {
        {"calc"},
        {"calc", "--json"},
        {"pressures", "-o", "-"},
        {"sheet", "-o", "-"},
        {"sheet", "-o", "near.html"},
        {"design", "--json"},
        {"sweep", "--vary", "H=10,14", "-o", "-"},
        {"calc", "--batch", "near.jsonl"}};
    for (std::vector<std::string> args : commands) {
        const bool batch = args.size() > 1 && args[1] == "--batch";
        if (!batch) args.insert(args.end(), {"--site", "near.json"});
        const tToolRun run = Run(args);
        SCOPED_TRACE(args[0] + " " + args[1]);
        EXPECT_LE(run.Status, 1) << run.Err;
        EXPECT_FALSE(HasNonFinite(run.Out)) << run.Out;
        EXPECT_FALSE(HasNonFinite(run.Err)) << run.Err;
    }
    EXPECT_FALSE(HasNonFinite(ReadAll(Folder / "near.html")));
#ifdef KESTROW_CLI_DRAWING
    // The PDFs as a reader sees them: the sheet and the report with its site pages.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"sheet", "-o", "near.pdf"},
          {"report", "--site-pages", "-o", "near.pdf"}}) {
        std::vector<std::string> withSite = args;
        withSite.insert(withSite.end(), {"--site", "near.json"});
        ASSERT_EQ(Run(withSite).Status, 0) << args[0];
        const tToolRun text =
            kestrow_testing::RunTool("/usr/bin/pdftotext", {"near.pdf", "-"}, Folder.Path());
        ASSERT_EQ(text.Status, 0);
        EXPECT_NE(text.Out.find("ite"), std::string::npos) << args[0];
        EXPECT_FALSE(HasNonFinite(text.Out)) << args[0] << "\n" << text.Out;
    }
#endif
    // The pressures' columns: each named once, a label that repeats the table's own column or
    // another label numbered, a label with a comma or a quote quoted as RFC 4180 has it.
    const tToolRun table = Run({"pressures", "-o", "-", "--site", "near.json"});
    EXPECT_EQ(table.Out.substr(0, table.Out.find('\n')),
              "depth_ft,side,active_psf,net_water_psf,uniform_psf,uniform (1)_psf,"
              "uniform (2)_psf,\"a, \"\"b\"\"_psf\",strip 4_psf,surcharge_sum_psf,passive_psf,"
              "active_width_ft,passive_width_ft,driving_kips_per_ft,resisting_kips_per_ft");
    EXPECT_FALSE(std::filesystem::exists(Folder / "-"));

    const struct {
        const char* site;
        const char* message;
    } closer[] = {
        {R"({"surcharges":[{"kind":"point","P":10,"x":5e-324}]})",
         "surcharges[0].x: 5e-324 is below 0.01"},
        {R"({"surcharges":[{"kind":"line","Q":1,"x":1e-100}]})",
         "surcharges[0].x: 1e-100 is below 0.01"},
        {R"({"surcharges":[{"q":100,"a":5e-324}]})",
         "surcharges[0].a: 5e-324 is neither 0 nor at least 0.01"},
        {R"({"surcharges":[{"q":100,"b":5e-324}]})", "surcharges[0].b: 5e-324 is below 0.1"},
        {R"({"p_min": 1e400})", "p_min: the number 1e400 is too large"},
        {R"({"p_min": 5, "p_min": 6})", "p_min: the key is given twice"},
    };
    for (const auto& c : closer) {
        SCOPED_TRACE(c.site);
        Write("closer.json", c.site);
        for (std::vector<std::string> args : {std::vector<std::string>{"calc"},
                                              {"save", "closer.kst"},
                                              {"pressures", "-o", "-"},
                                              {"sheet", "-o", "closer.txt"},
                                              {"design"},
                                              {"sweep", "--vary", "H=10,12", "-o", "-"},
                                              {"report", "-o", "closer.pdf"}}) {
            args.insert(args.end(), {"--site", "closer.json"});
            const tToolRun run = Run(args);
            EXPECT_EQ(run.Status, 2) << args[0];
            EXPECT_EQ(run.Err.find("kestrow-cli: closer.json: " + std::string(c.message)), 0u)
                << args[0] << ": " << run.Err;
            EXPECT_TRUE(run.Out.empty()) << args[0] << ": " << run.Out;
        }
        for (const char* file : {"closer.txt", "closer.pdf"})
            EXPECT_FALSE(std::filesystem::exists(Folder / file));
        EXPECT_FALSE(std::filesystem::exists(Folder / "closer.kst"));
        Write("closer.jsonl", std::string(R"({"H": 12, "site": )") + c.site + "}\n");
        const tToolRun batch = Run({"calc", "--batch", "closer.jsonl"});
        EXPECT_EQ(batch.Status, 1);
        EXPECT_NE(batch.Out.find(std::string("line 1: site") + (c.message[0] == 'p' ? "." : ": ") +
                                 c.message),
                  std::string::npos)
            << batch.Out;
    }
}

// Each finished batch line reaches the reader before the next line is read: the input here
// gives its second line only once the first line's result has arrived, which deadlocks (and
// times out) if the result waits in a buffer for the end of the batch.
TEST_F(CliSite, BatchLinesReachTheReaderOneByOne) {
    const std::string cli = std::string(KESTROW_BIN_DIR) + "/kestrow-cli";
    const std::string script =
        "mkfifo ack && (printf '{\"H\": 12}\\n'; read -r _ < ack; printf '{\"H\": 14}\\n') | "
        "timeout 120 '" +
        cli +
        "' calc --batch - | "
        "{ IFS= read -r first; echo \"$first\" > first.json; echo go > ack; cat > rest.json; }";
    const tToolRun run = kestrow_testing::RunTool("/bin/sh", {"-c", script}, Folder.Path());
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(nlohmann::json::parse(ReadAll(Folder / "first.json"))["inputs"]["H"], 12);
    EXPECT_EQ(nlohmann::json::parse(ReadAll(Folder / "rest.json"))["inputs"]["H"], 14);
}

// "-o -" writes a text output to standard output; a picture or a PDF needs a file.
TEST_F(CliSite, DashIsStandardOutputForTextOutputsOnly) {
    const tToolRun sheet = Run({"sheet", "-o", "-", "--site", "site.json"}, true);
    ASSERT_EQ(sheet.Status, 0) << sheet.Err;
    EXPECT_NE(sheet.Out.find("Site analysis"), std::string::npos);
    const tToolRun sweep = Run({"sweep", "--vary", "H=10,12", "-o", "-"});
    ASSERT_EQ(sweep.Status, 0) << sweep.Err;
    EXPECT_EQ(std::count(sweep.Out.begin(), sweep.Out.end(), '\n'), 3);
    EXPECT_EQ(sweep.Out.substr(0, 2), "H,");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"chart", "--kind", "shear", "--size", "100x100", "-o", "-"},
          {"report", "-o", "-"}}) {
        const tToolRun run = Run(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_NE(run.Err.find("-o -: a "), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find("written to a file only"), std::string::npos) << run.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(Folder / "-"));
}

} // namespace

namespace {

// The first worked example of the restrained wall: one ground anchor in sand.
const char* OneAnchorSite =
    R"({"supports": [{"depth": 6, "kind": "anchor", "inclination": 15, "label": "row 1"}]})";
const std::vector<std::string> OneAnchorWall = {
    "--shape", "W18X97", "--set", "Phi=32", "--set", "Gamma=120", "--set", "H=20", "--set",
    "B=2.5",   "--set", "SteelPlateLagging=0"};

// A wall with supports: calc carries the restrained analysis and its verdicts decide, site
// --json shows the supports (a version-3 site), pressures gains the apparent column, and a
// project file keeps them; a wall without them has none of these keys.
TEST_F(CliSite, SupportsBringTheRestrainedAnalysis) {
    Write("anchor.json", OneAnchorSite);
    std::vector<std::string> calc = {"calc", "--json", "--site", "anchor.json"};
    calc.insert(calc.end(), OneAnchorWall.begin(), OneAnchorWall.end());
    const tToolRun run = Run(calc);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const nlohmann::json j = nlohmann::json::parse(run.Out);
    const nlohmann::json& r = j["restrained_analysis"];
    EXPECT_NEAR(r["ApparentPressure"].get<double>(), 718.985, 5e-4);
    EXPECT_NEAR(r["MaxMoment"].get<double>(), 111.939, 5e-4);
    EXPECT_NEAR(r["InteractionRatio"].get<double>(), 0.291346, 5e-7);
    EXPECT_EQ(r["supports"][0]["Strands"], 3);
    EXPECT_EQ(r["stages"][1]["method"], "free-earth support about the support");
    EXPECT_TRUE(r["stages"][0]["R"].is_null());
    EXPECT_TRUE(j["restrained_analysis_error"].is_null());
    // Kestrow's own checks are shown and do not govern; the restrained ones do.
    bool restrained = false;
    for (const auto& c : j["checks"]) {
        if (c["method"] == "kestrow" && c["name"] != "fits_hole") {
            EXPECT_FALSE(c["governing"]);
        }
        if (c["method"] == "restrained") {
            restrained = true;
            EXPECT_TRUE(c["governing"]);
        }
    }
    EXPECT_TRUE(restrained);
    EXPECT_TRUE(j["checks_ok"]);
    // The design to build is the restrained analysis's, with the anchor to order.
    const nlohmann::json& d = j["design"];
    EXPECT_EQ(d["source"]["Embedment"], "restrained");
    EXPECT_EQ(d["source"]["LaggingSize"], "restrained");
    EXPECT_NEAR(d["BeamLength"].get<double>(), 25.2663, 5e-5);
    EXPECT_EQ(d["OrderLength"], 26);
    EXPECT_EQ(d["supports"][0]["Strands"], 3);
    EXPECT_NEAR(d["supports"][0]["TotalLength"].get<double>(), 30.0754, 5e-5);

    const tToolRun plain = Run({"calc", "--json"});
    EXPECT_EQ(plain.Out.find("restrained"), std::string::npos);
    EXPECT_EQ(plain.Out.find("supports"), std::string::npos);

    const tToolRun site = Run({"site", "--site", "anchor.json", "--set", "H=20", "--json"});
    ASSERT_EQ(site.Status, 0) << site.Err;
    EXPECT_EQ(nlohmann::json::parse(site.Out)["supports"][0]["label"], "row 1");

    const tToolRun csv = Run({"pressures", "--site", "anchor.json", "--set", "H=20", "-o", "p.csv"});
    ASSERT_EQ(csv.Status, 0) << csv.Err;
    const std::string table = ReadAll(Folder / "p.csv");
    EXPECT_EQ(table.rfind("depth_ft,side,active_psf,apparent_psf,net_water_psf", 0), 0u) << table.substr(0, 80);

    // A support too low for the wall is refused in words.
    const tToolRun low = Run({"calc", "--site", "anchor.json", "--set", "H=6.5"});
    EXPECT_EQ(low.Status, 2);
    EXPECT_NE(low.Err.find("supports[0].depth: 6 is not at least 1 ft above the excavation line"),
              std::string::npos)
        << low.Err;
}

} // namespace
