// kestrow-cli design, sweep and calc --batch: their command lines, and each run as a program.
#include "cli_options.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// ParseArguments is checked without starting the program: the values given are stored on the
// options, FitsHole is on unless --no-fits-hole turns it off, and every line in the rejected list
// must throw ECliError.
TEST(CliSearchArguments, AcceptedAndRejectedCommandLines) {
    const tCliOptions design = ParseArguments({"design", "--max-deflection", "0.5", "--max-depth",
                                               "14", "--family", "HP", "--top", "3", "--json"});
    EXPECT_EQ(design.Command, tCliCommand::Design);
    EXPECT_EQ(design.MaxDeflection, 0.5);
    EXPECT_EQ(design.MaxDepth, 14);
    EXPECT_EQ(design.Family, "HP");
    EXPECT_EQ(design.Top, 3);
    EXPECT_TRUE(design.FitsHole);
    EXPECT_FALSE(ParseArguments({"design", "--no-fits-hole"}).FitsHole);

    const tCliOptions sweep = ParseArguments(
        {"sweep", "--vary", "H=10:12:0.5", "--vary", "Phi=25,30,35", "--lightest", "-o", "a.csv"});
    ASSERT_EQ(sweep.Varies.size(), 2u);
    // A start:end:step range includes both ends when the step lands on the end exactly: 10 to 12
    // in steps of 0.5 gives five values, and a comma list keeps its values in the order given.
    EXPECT_EQ(sweep.Varies[0].Values(), (std::vector<double>{10, 10.5, 11, 11.5, 12}));
    EXPECT_EQ(sweep.Varies[1].Values(), (std::vector<double>{25, 30, 35}));
    EXPECT_TRUE(sweep.Lightest);
    // A step that does not divide the range exactly stops before the end.
    EXPECT_EQ(ParseArguments({"sweep", "--vary", "S=5:6:0.4", "-o", "a.csv"}).Varies[0].Values(),
              (std::vector<double>{5, 5.4, 5.8}));
    // "-" is kept as written for --batch, and the program run in BatchGivesWhatCalcGivesLineByLine
    // then reads its standard input.
    EXPECT_EQ(ParseArguments({"calc", "--batch", "-"}).Batch, "-");

    // Among these lines are a top count of zero, a negative deflection limit, a range that runs
    // backwards, a zero step, a range with no step, an empty list item, a sweep with no -o, a
    // sweep with no --vary, and batch mode mixed with a project file or --points.
    const std::vector<std::vector<std::string>> rejected = {
        {"design", "--family", "S"},
        {"design", "--top", "0"},
        {"design", "--max-deflection", "-1"},
        {"design", "--points"},
        {"calc", "--no-fits-hole"},
        {"sweep", "--vary", "H=10,20", "--no-fits-hole", "-o", "a.csv"}, // a criterion needs --lightest
        {"sweep", "-o", "a.csv"},
        {"sweep", "--vary", "H=10:20:5"},
        {"sweep", "--vary", "Height=1,2", "-o", "a.csv"},
        {"sweep", "--vary", "H=20:10:5", "-o", "a.csv"},
        {"sweep", "--vary", "H=10:20:0", "-o", "a.csv"},
        {"sweep", "--vary", "H=10:20", "-o", "a.csv"},
        {"sweep", "--vary", "H=10,,20", "-o", "a.csv"},
        {"sweep", "--vary", "H=10,20", "--shape", "W14X22", "--lightest", "-o", "a.csv"},
        {"sweep", "--vary", "H=10,20", "--family", "W", "-o", "a.csv"},
        {"calc", "--batch", "a.jsonl", "--points"},
        {"calc", "--batch", "a.jsonl", "wall.kst"},
    };
    // Each failing line is joined into one string so that the failure message names the command
    // line that did not throw.
    for (const auto& line : rejected) {
        std::string joined;
        for (const auto& a : line)
            joined += a + " ";
        EXPECT_THROW(ParseArguments(line), ECliError) << joined;
    }
}

// Status stays -1 when the program did not exit normally, for example when a signal killed it, so
// such a run never matches a real exit code.
struct tRun {
    int Status = -1;
    std::string Out, Err;
};

using kestrow_testing::ReadAll;

// std::getline drops a final newline without adding an empty element, while blank lines in the
// middle stay as empty strings, which lines[5] in the design test depends on.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class CliSearchProgram : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so tests running in parallel and
    // runs left over from earlier never share files, and remove_all clears anything left behind
    // before the folder is made again.
    void SetUp() override {
        Folder = fs::temp_directory_path() /
                 ("kestrow-cli-search-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    // Runs kestrow-cli in the test's folder; `input` becomes its standard input.
    tRun Run(const std::vector<std::string>& args, const std::string& input = "") const {
        // Standard input is always redirected from in.txt, so the file is written every time, even
        // with empty input, before the command runs.
        std::ofstream(Folder / "in.txt", std::ios::binary) << input;
        // The cd makes relative paths such as out.csv or designs.jsonl resolve inside Folder, and
        // KESTROW_BIN_DIR is joined to the literals next to it, so it must expand to a string
        // literal.
        std::string command = "cd '" + Folder.string() + "' && '" KESTROW_BIN_DIR "/kestrow-cli'";
        for (const auto& a : args)
            command += " '" + a + "'";
        command += " <in.txt >out.txt 2>err.txt";
        // std::system returns a wait status rather than the exit code, so WIFEXITED and
        // WEXITSTATUS below extract the code the program returned.
        const int raw = std::system(command.c_str());
        tRun run;
        run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.Out = ReadAll(Folder / "out.txt");
        run.Err = ReadAll(Folder / "err.txt");
        return run;
    }

    fs::path Folder;
};

// Design output is checked three ways: against its own rules, against runs with and without the
// hole fit, and against calc on the chosen shape.
TEST_F(CliSearchProgram, DesignListsThePassingShapesLightestFirst) {
    const tRun run = Run({"design", "--json", "--family", "W", "--max-depth", "14"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const nlohmann::json j = nlohmann::json::parse(run.Out);
    ASSERT_FALSE(j["passing"].empty());
    EXPECT_EQ(j["passes"], j["passing"].size());
    double weight = 0;
    for (const nlohmann::json& s : j["passing"]) {
        const std::string name = s["shape"];
        EXPECT_EQ(name[0], 'W') << name;
        // std::stod reads only the leading number of a name such as W14X22 and stops at the X, so
        // this compares the nominal depth with --max-depth 14.
        EXPECT_LE(std::stod(name.substr(1)), 14) << name;
        // weight starts at 0, so the first shape always passes this check, and after that each
        // weight must be at least the one before it, which means lightest first.
        EXPECT_GE(s["weight"].get<double>(), weight) << name;
        weight = s["weight"];
        EXPECT_LE(s["BendingSR"].get<double>(), 1) << name;
        EXPECT_LE(s["ShearSR"].get<double>(), 1) << name;
        EXPECT_GE(s["Sx"].get<double>(), s["RequiredSx"].get<double>()) << name;
        EXPECT_LE(s["Diagonal"].get<double>(), 24.0) << name; // fits the 2 ft drill hole
    }
    // Shapes too large for the hole pass only when the fit is left out.
    const nlohmann::json any = nlohmann::json::parse(Run({"design", "--json", "--no-fits-hole"}).Out);
    const nlohmann::json fitting = nlohmann::json::parse(Run({"design", "--json"}).Out);
    // The count must be strictly greater, so the default hole fit has to exclude at least one
    // shape that would otherwise pass.
    EXPECT_GT(any["passes"].get<int>(), fitting["passes"].get<int>());
    // The lightest shape, calculated as the chosen one, gives the same ratios.
    const std::string lightest = j["passing"][0]["shape"];
    const nlohmann::json calc =
        nlohmann::json::parse(Run({"calc", "--json", "--shape", lightest}).Out);
    // The values are compared exactly, not within a tolerance, so design and calc must produce the
    // same numbers for the same shape.
    EXPECT_EQ(calc["results"]["AISC_BendingSR"], j["passing"][0]["BendingSR"]);
    EXPECT_EQ(calc["results"]["MaxDeflection"], j["passing"][0]["MaxDeflection"]);

    // Count, what excluded the next lighter shape, header, two shapes; then the design to build
    // with the lightest.
    const tRun top = Run({"design", "--top", "2"});
    EXPECT_EQ(top.Status, 0);
    const std::vector<std::string> lines = Lines(top.Out);
    // Seven lines at least: the count, what excluded the next lighter shape, the header, two
    // shapes, a blank line and the "Design to build" heading.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[1], "  Passed over: HP14X73: site analysis: bending stress ratio 1.029 > 1.000");
    EXPECT_TRUE(lines[3].starts_with("  W14X74 ")) << lines[3];
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "Design to build");
    EXPECT_NE(top.Out.find("  Shape                                              W14X74\n"),
              std::string::npos)
        << top.Out;
    // The JSON names the same, with the design to build of the lightest shape as calc gives it.
    const nlohmann::json all = nlohmann::json::parse(Run({"design", "--json"}).Out);
    EXPECT_EQ(all["next_lighter"],
              "HP14X73: site analysis: bending stress ratio 1.029 > 1.000");
    EXPECT_EQ(all["design"], nlohmann::json::parse(
                                 Run({"calc", "--json", "--shape", "W14X74"}).Out)["design"]);
}

// Exit status 1 here means a search that ran but found no passing shape, which is different from
// the status 2 that the refused command lines get.
TEST_F(CliSearchProgram, DesignWithoutAPassingShapeSaysWhatFails) {
    const tRun run = Run({"design", "--set", "H=32", "--set", "Phi=10", "--set", "Gamma=135",
                          "--set", "Qs=1000", "--set", "S=10"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("0 of 311 shapes pass"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("W36X925"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("bending stress ratio > 1"), std::string::npos) << run.Out;
}

// The H range gives 10, 15 and 20 and Phi gives 25 and 30, so there are six combinations plus a
// header row; H changes slowest, which makes rows[4] the case H 15, Phi 30.
TEST_F(CliSearchProgram, SweepWritesOneRowPerCombination) {
    const tRun run =
        Run({"sweep", "--vary", "H=10:20:5", "--vary", "Phi=25,30", "--lightest", "-o", "out.csv"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, ""); // no progress bar off a terminal
    const std::vector<std::string> rows = Lines(ReadAll(Folder / "out.csv"));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_TRUE(rows[0].starts_with("H,Phi,EmbedmentDepth,BeamLength,MaxMoment,RequiredSx,Shape,"))
        << rows[0];
    EXPECT_TRUE(rows[1].starts_with("10,25,")) << rows[1];
    EXPECT_TRUE(rows[2].starts_with("10,30,")) << rows[2];
    EXPECT_TRUE(rows[6].starts_with("20,30,")) << rows[6];
    // The shape of a row is the lightest that the design command finds.
    const nlohmann::json j = nlohmann::json::parse(
        Run({"design", "--json", "--top", "1", "--set", "H=15", "--set", "Phi=30"}).Out);
    // The shape is matched with a comma on each side, so a name that is only the start of a longer
    // one cannot match.
    EXPECT_NE(rows[4].find("," + j["passing"][0]["shape"].get<std::string>() + ","),
              std::string::npos)
        << rows[4];
    // On a row that passes, the four verdicts are followed by an empty last field, where a failed
    // row instead holds the error text.
    EXPECT_TRUE(rows[4].ends_with(",pass,pass,pass,pass,")) << rows[4];
    // The design to build in columns of its own, as calc gives it for the row's design.
    const std::string columns = "DesignBasis,DesignShape,DesignFy,DesignEmbedment,"
                                "DesignBeamLength,DesignOrderLength,DesignLaggingKind,"
                                "DesignLaggingSize,DesignDeflection,DesignDeflectionFixity,"
                                "DesignChecksOk,EmbedmentSource,BeamLengthSource,"
                                "LaggingSizeSource,DeflectionSource,";
    EXPECT_NE(rows[0].find(",LaggingSize," + columns + "Bending,"), std::string::npos) << rows[0];
    const nlohmann::json d = nlohmann::json::parse(
        Run({"calc", "--json", "--set", "H=15", "--set", "Phi=30", "--shape",
             j["passing"][0]["shape"].get<std::string>()})
            .Out)["design"];
    // std::to_chars with no format writes the shortest text that reads back to the same double, so
    // the expected fields match only if the CSV writes numbers in that same form; 64 characters is
    // more than any double needs.
    const auto shortest = [](double v) {
        char text[64];
        return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
    };
    // The literal fields (both, 50, steel plate, toe, site) are the values the default design is
    // expected to produce for these columns.
    const std::string fields =
        "both," + d["Shape"].get<std::string>() + ",50," + shortest(d["Embedment"]) + "," +
        shortest(d["BeamLength"]) + "," + shortest(d["OrderLength"]) + ",steel plate," +
        shortest(d["LaggingSize"]) + "," + shortest(d["Deflection"]) + ",toe," +
        (d["checks_ok"].get<bool>() ? "pass" : "fail") + ",site,site,site,site,";
    EXPECT_NE(rows[4].find(fields), std::string::npos) << rows[4] << "\n" << fields;

    // A design that fails to calculate keeps its row, with the error.
    const tRun failed =
        Run({"sweep", "--vary", "H=10,12", "--set", "ShapeIndex=-1", "-o", "failed.csv"});
    EXPECT_EQ(failed.Status, 1);
    // The error leads with its cause on a line of its own, so its field is quoted.
    const std::string noShape = "No steel shape is chosen: the shape index -1 lies outside the "
                                "catalogue's 311 shapes. Choose a steel shape.\n"
                                "Floating point division by zero";
    const std::string csv = ReadAll(Folder / "failed.csv");
    EXPECT_NE(csv.find("\n12,"), std::string::npos) << csv;
    // The message holds a newline, so the CSV field has to be quoted to stay in one record.
    EXPECT_TRUE(csv.ends_with(",error,\"" + noShape + "\"\n")) << csv;
}

TEST_F(CliSearchProgram, BatchGivesWhatCalcGivesLineByLine) {
    const tRun run = Run({"calc", "--batch", "-"}, "{\"H\": 20, \"SteelPlateLagging\": false}\n"
                                                   "\n"
                                                   "{\"Phi\": 25, \"shape\": \"W14X22\"}\n"
                                                   "not json\n"
                                                   "{\"ShapeIndex\": -1}\n");
    // One failing line is enough to make the whole batch exit with 1, and the lines that succeed
    // still produce their results.
    EXPECT_EQ(run.Status, 1);
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::vector<std::string>> alone = {
        {"calc", "--json", "--set", "H=20", "--set", "SteelPlateLagging=0"},
        {"calc", "--json", "--set", "Phi=25", "--shape", "W14X22"},
    };
    for (std::size_t i = 0; i < alone.size(); ++i)
        EXPECT_EQ(nlohmann::json::parse(lines[i]), nlohmann::json::parse(Run(alone[i]).Out)) << i;
    EXPECT_TRUE(nlohmann::json::parse(lines[2])["error"].get<std::string>().starts_with("line 4:"));
    EXPECT_EQ(nlohmann::json::parse(lines[3])["error"],
              "No steel shape is chosen: the shape index -1 lies outside the catalogue's 311 "
              "shapes. Choose a steel shape.\nFloating point division by zero");

    std::ofstream(Folder / "designs.jsonl") << "{\"H\": 8}\n";
    const tRun file = Run({"calc", "--batch", "designs.jsonl"});
    EXPECT_EQ(file.Status, 0) << file.Err;
    // The integer 8 in the input and the 8.0 here are equal as numbers in nlohmann::json
    // comparison.
    EXPECT_EQ(nlohmann::json::parse(file.Out)["inputs"]["H"], 8.0);
    // A batch file that cannot be read exits with 2, which keeps it apart from a batch in which
    // some lines fail.
    EXPECT_EQ(Run({"calc", "--batch", "missing.jsonl"}).Status, 2);
}

} // namespace

namespace {

// The commands that draw nothing start without the Qt libraries: kestrow-cli links none.
TEST(CliProgramLinks, NoQtLibrary) {
    // The process id in the file name keeps runs started at the same time from writing to each
    // other's listing file.
    const fs::path listing =
        fs::temp_directory_path() / ("kestrow-cli-ldd-" + std::to_string(getpid()) + ".txt");
    ASSERT_EQ(
        std::system(("ldd '" KESTROW_BIN_DIR "/kestrow-cli' >'" + listing.string() + "'").c_str()),
        0);
    const std::string libraries = ReadAll(listing);
    fs::remove(listing);
    // Looking for libc first shows that ldd really listed libraries, so the missing libQt below is
    // not simply an empty listing.
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
}

} // namespace

namespace {

// A std::set keeps the names sorted, which std::set_intersection in DesignOnEachBasis requires of
// both ranges.
std::set<std::string> PassingNames(const nlohmann::json& j) {
    std::set<std::string> names;
    for (const nlohmann::json& s : j["passing"])
        names.insert(s["shape"].get<std::string>());
    return names;
}

} // namespace

// On the basis both a shape passes when it passes Kestrow's own checks and the site analysis's:
// the passing shapes are exactly those that pass on each basis alone.
TEST_F(CliSearchProgram, DesignOnEachBasis) {
    std::map<std::string, std::set<std::string>> passing;
    for (const char* basis : {"kestrow", "site", "both"}) {
        const tRun run = Run({"design", "--json", "--basis", basis});
        ASSERT_EQ(run.Status, 0) << basis << run.Err;
        const nlohmann::json j = nlohmann::json::parse(run.Out);
        EXPECT_EQ(j["basis"], basis);
        passing[basis] = PassingNames(j);
        for (const nlohmann::json& s : j["passing"]) {
            // Only the site and both bases report the site's ratios, so a kestrow result must have
            // no SiteBendingSR at all.
            if (std::string(basis) == "kestrow") {
                EXPECT_FALSE(s.contains("SiteBendingSR"));
                continue;
            }
            EXPECT_LE(s["SiteBendingSR"].get<double>(), 1) << s["shape"];
            EXPECT_LE(s["SiteShearSR"].get<double>(), 1) << s["shape"];
        }
    }
    std::set<std::string> both;
    std::set_intersection(passing["kestrow"].begin(), passing["kestrow"].end(),
                          passing["site"].begin(), passing["site"].end(),
                          std::inserter(both, both.begin()));
    EXPECT_EQ(passing["both"], both);
    // The default design is stricter on the site analysis: fewer shapes pass on both.
    EXPECT_LT(passing["both"].size(), passing["kestrow"].size());

    // The site's deflection limit applies to the site's deflection, at the fixity it names.
    std::ofstream(Folder / "limit.json") << R"({"settings": {"deflection_limit": 1.0}})";
    // A site deflection limit of 1.0 must remove some shapes that pass on the site basis without
    // it, and every shape still listed must meet it.
    const nlohmann::json limited = nlohmann::json::parse(
        Run({"design", "--json", "--basis", "site", "--site", "limit.json"}).Out);
    ASSERT_FALSE(limited["passing"].empty());
    for (const nlohmann::json& s : limited["passing"])
        EXPECT_LE(s["SiteDeflection"].get<double>(), 1.0) << s["shape"];
    EXPECT_LT(limited["passes"].get<int>(), int(passing["site"].size()));
    // An unknown basis is refused as a usage error with status 2, before any search runs.
    EXPECT_EQ(Run({"design", "--basis", "neither"}).Status, 2);
}
