// kestrow-cli run as a hostile user would: full disks, file-size limits, named pipes, links
// planted beside an output, interruptions and oversized input. Nothing written may be lost or
// reported as written when it is not, and nothing may hang.
#include "cli_batch.h"
#include "cli_options.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using kestrow_testing::ReadAll;
using kestrow_testing::tConditionedRun;
using kestrow_testing::tToolConditions;

namespace {

class CliUnderFailure : public ::testing::Test {
protected:
    tConditionedRun Run(const std::vector<std::string>& args,
                        const tToolConditions& conditions = {}) const {
        return kestrow_testing::RunToolUnder(std::string(KESTROW_BIN_DIR) + "/kestrow-cli", args,
                                             Folder.Path(), conditions);
    }
    void Put(const std::string& name, const std::string& content) const {
        std::ofstream(Folder / name, std::ios::binary) << content;
    }
    // The files of the folder other than the tool's captured streams, by name.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder.Path()))
            if (!entry.path().filename().string().starts_with(".tool-"))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool TemporaryLeft() const {
        for (const std::string& name : Names())
            if (name.ends_with(".tmp")) return true;
        return false;
    }

    kestrow_testing::tTempFolder Folder{"kestrow-cli-failures"};
};

// Every writer under a file-size limit: the good file written before stays byte for byte,
// no temporary file is left, and the tool says so with exit 2 instead of "Wrote".
TEST_F(CliUnderFailure, FileSizeLimitLeavesTheOldFileAndSaysSo) {
    struct tCase {
        std::vector<std::string> Args; // the command writing `File`
        const char* File;
        long Limit; // bytes: less than the file needs
    };
    std::vector<tCase> cases = {
        {{"sheet", "-o", "sheet.txt"}, "sheet.txt", 2000},
        {{"sheet", "-o", "sheet.html"}, "sheet.html", 2000},
        {{"sweep", "--vary", "H=10:30:0.5", "-o", "sweep.csv"}, "sweep.csv", 2000},
        {{"save", "wall.kst"}, "wall.kst", 100},
    };
#ifdef KESTROW_CLI_DRAWING
    cases.push_back({{"report", "-o", "report.pdf", "--pages", "1-2"}, "report.pdf", 4000});
    cases.push_back({{"sheet", "-o", "sheet.pdf"}, "sheet.pdf", 4000});
    cases.push_back(
        {{"chart", "--kind", "moment", "--size", "300x400", "-o", "m.png"}, "m.png", 2000});
#endif
    for (const tCase& c : cases) {
        std::vector<std::string> first = c.Args, second = c.Args;
        first.insert(first.end(), {"--set", "H=20"});
        const tConditionedRun good = Run(first);
        ASSERT_EQ(good.Status, 0) << c.File << ": " << good.Err;
        const std::string before = ReadAll(Folder / c.File);
        ASSERT_GT(before.size(), std::size_t(c.Limit)) << c.File;

        tToolConditions limited;
        limited.FileSizeLimit = c.Limit;
        const tConditionedRun cut = Run(second, limited);
        EXPECT_EQ(cut.Status, 2) << c.File << ": " << cut.Out << cut.Err;
        EXPECT_EQ(cut.Out.find("Wrote"), std::string::npos) << c.File << ": " << cut.Out;
        EXPECT_NE(cut.Err.find("File too large"), std::string::npos) << c.File << ": " << cut.Err;
        EXPECT_NE(cut.Err.find(c.File), std::string::npos) << cut.Err;
        EXPECT_EQ(ReadAll(Folder / c.File), before) << c.File;
        EXPECT_FALSE(TemporaryLeft()) << c.File;
    }
}

// The text sheet's temporary file is created exclusively under a fresh name: whatever is
// planted beside the target (a link, a pipe, a file) is neither followed, nor opened, nor
// destroyed; a read-only target is refused.
TEST_F(CliUnderFailure, SheetIgnoresWhatIsPlantedBesideItsTarget) {
    Put("victim.txt", "victim");
    fs::create_symlink(Folder / "victim.txt", Folder / "a.txt.part");
    ASSERT_EQ(::mkfifo((Folder / "b.txt.part").c_str(), 0600), 0);
    Put("c.txt.part", "keep me");
    tToolConditions quick;
    quick.TimeoutSeconds = 30;
    for (const char* target : {"a.txt", "b.txt", "c.txt"}) {
        const tConditionedRun run = Run({"sheet", "-o", target}, quick);
        ASSERT_FALSE(run.TimedOut) << target << " hangs";
        EXPECT_EQ(run.Status, 0) << target << ": " << run.Err;
        EXPECT_NE(ReadAll(Folder / target).find("Lagging"), std::string::npos) << target;
    }
    EXPECT_EQ(ReadAll(Folder / "victim.txt"), "victim");
    EXPECT_TRUE(fs::is_symlink(Folder / "a.txt.part"));
    EXPECT_TRUE(fs::is_fifo(Folder / "b.txt.part"));
    EXPECT_EQ(ReadAll(Folder / "c.txt.part"), "keep me");

    Put("locked.txt", "old");
    fs::permissions(Folder / "locked.txt", fs::perms::owner_read | fs::perms::group_read);
    const tConditionedRun refused = Run({"sheet", "-o", "locked.txt"});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_NE(refused.Err.find("\"locked.txt\" is read-only"), std::string::npos) << refused.Err;
    EXPECT_EQ(ReadAll(Folder / "locked.txt"), "old");
    EXPECT_FALSE(TemporaryLeft());
}

// An interrupted sweep keeps the old table and leaves no partial one.
TEST_F(CliUnderFailure, InterruptedSweepKeepsTheOldTable) {
    Put("sweep.csv", "the old table\n");
    for (int signal : {SIGTERM, SIGINT}) {
        tToolConditions interrupted;
        interrupted.Signal = signal;
        // Once the sweep has rows in its temporary file.
        interrupted.SignalWhen = [&] {
            for (const auto& entry : fs::directory_iterator(Folder.Path()))
                if (std::error_code ec; entry.path().extension() == ".tmp" &&
                                        fs::file_size(entry.path(), ec) > 4096 && !ec)
                    return true;
            return false;
        };
        const tConditionedRun run =
            Run({"sweep", "--vary", "H=5:32:0.001", "--lightest", "-o", "sweep.csv"}, interrupted);
        ASSERT_FALSE(run.TimedOut);
        EXPECT_EQ(run.KilledBy, signal);
        EXPECT_EQ(ReadAll(Folder / "sweep.csv"), "the old table\n");
        EXPECT_FALSE(TemporaryLeft());
    }
}

// Standard output on a full disk: every command that prints fails with exit 2 and a message.
TEST_F(CliUnderFailure, FullStandardOutputIsAnError) {
    Put("batch.jsonl", "{\"H\": 10}\n{\"H\": 12}\n");
    const std::vector<std::vector<std::string>> commands = {
        {"calc"},           {"calc", "--json"}, {"calc", "--batch", "batch.jsonl"},
        {"design"},         {"inputs"},         {"calc", "--points"},
    };
    tToolConditions full;
    full.Stdout = "/dev/full";
    for (const auto& args : commands) {
        const tConditionedRun run = Run(args, full);
        EXPECT_EQ(run.Status, 2) << args[0] << " " << args.back() << ": " << run.Err;
        EXPECT_NE(run.Err.find("cannot write the output"), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find("No space left on device"), std::string::npos) << run.Err;
    }
}

// A batch input that cannot be read ends with exit 2 naming it and the line reached; a NUL
// inside a line, a line too long and one nested too deep are errors of that line alone.
TEST_F(CliUnderFailure, BatchInputFailuresAreReported) {
    fs::create_directory(Folder / "folder.jsonl");
    tConditionedRun run = Run({"calc", "--batch", "folder.jsonl"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("folder.jsonl"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("a folder"), std::string::npos) << run.Err;

    tToolConditions fromFolder;
    fromFolder.Stdin = (Folder / "folder.jsonl").string();
    run = Run({"calc", "--batch", "-"}, fromFolder);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("cannot read the batch input (standard input) after line 0: Is a "
                           "directory"),
              std::string::npos)
        << run.Err;

    std::string lines = "{\"H\": 10}\n";
    lines += std::string("{\"H\": 12}\0{\"H\": 30}\n", 20);
    lines += "{\"Qs\": \"" + std::string(MaxBatchLineBytes, 'x') + "\"}\n";
    lines += std::string(100000, '[') + "\n";
    lines += "{\"H\": 14}";
    Put("lines.jsonl", lines);
    run = Run({"calc", "--batch", "lines.jsonl"});
    EXPECT_EQ(run.Status, 1) << run.Err;
    std::vector<nlohmann::json> results;
    std::istringstream out(run.Out);
    for (std::string line; std::getline(out, line);)
        results.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(results.size(), 5u) << run.Out.substr(0, 2000);
    EXPECT_EQ(results[0]["inputs"]["H"], 10.0);
    EXPECT_EQ(results[1]["error"], "line 2: a NUL byte at column 10");
    EXPECT_EQ(results[2]["error"], "line 3: longer than 1048576 bytes");
    EXPECT_EQ(results[3]["error"],
              "line 4: nested deeper than 16 levels; a line is one object of input overrides");
    EXPECT_EQ(results[4]["inputs"]["H"], 14.0);
    EXPECT_NE(run.Err.find("3 of 5 lines failed"), std::string::npos) << run.Err;
}

// A named pipe given as the project file or the catalogue is refused at once.
TEST_F(CliUnderFailure, PipeAsProjectOrCatalogueIsRefusedWithoutHanging) {
    ASSERT_EQ(::mkfifo((Folder / "pipe").c_str(), 0600), 0);
    tToolConditions quick;
    quick.TimeoutSeconds = 30;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"calc", "pipe"},
          std::vector<std::string>{"calc", "--catalogue", "pipe"}}) {
        const tConditionedRun run = Run(args, quick);
        ASSERT_FALSE(run.TimedOut) << args.back() << " hangs";
        EXPECT_EQ(run.Status, 2) << run.Err;
        EXPECT_NE(run.Err.find("pipe"), std::string::npos) << run.Err;
    }
}

// The sweep's verdict is the design's summary of every check on the design basis (both
// methods by default), each check in a column of its own; a design that failed to calculate
// carries its error and no numbers.
TEST_F(CliUnderFailure, SweepVerdictSumsUpEveryCheck) {
    const tConditionedRun run =
        Run({"sweep", "--vary", "LaggingFb=1250,0", "--shape", "W14X90", "--set",
             "SteelPlateLagging=0", "-o", "out.csv"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::istringstream csv(ReadAll(Folder / "out.csv"));
    std::vector<std::string> rows;
    for (std::string row; std::getline(csv, row);)
        rows.push_back(row);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].ends_with(",Bending,Shear,SectionModulus,Lagging,FitsHole,SiteBending,"
                                  "SiteShear,SiteLagging,Verdict,Error"))
        << rows[0];
    EXPECT_TRUE(rows[1].ends_with(",pass,pass,pass,pass,pass,pass,pass,pass,pass,")) << rows[1];
    // A timber allowable stress of 0 fails the lagging of both methods.
    EXPECT_TRUE(rows[2].ends_with(",pass,pass,pass,fail,pass,pass,pass,fail,fail,")) << rows[2];

    const tConditionedRun failed =
        Run({"sweep", "--vary", "H=10", "--set", "ShapeIndex=-1", "-o", "failed.csv"});
    EXPECT_EQ(failed.Status, 1);
    const std::string table = ReadAll(Folder / "failed.csv");
    const std::string row = table.substr(table.find('\n') + 1);
    // The varied input, then every cell empty: the results, the design to build, the checks.
    EXPECT_TRUE(row.starts_with("10" + std::string(32, ',') + "error,\"No steel shape is chosen"))
        << row;
}

// The command line's smaller inconsistencies, made consistent.
TEST_F(CliUnderFailure, BatchLinesReadAsTheCommandLineAndTheProjectFile) {
    Put("lines.jsonl", "{\"shape\": \"w14x22\"}\n"
                       "{\"shape\": 5}\n"
                       "{\"Beta\": 35, \"Phi\": 37}\n"
                       "{\"Phi\": 37, \"Beta\": 35}\n"
                       "{\"ShapeIndex\": 2.5}\n"
                       "{\"H\": 1e400}\n"
                       "{\"shape\": \"W14X22\", \"ShapeIndex\": 3}\n");
    const tConditionedRun run = Run({"calc", "--batch", "lines.jsonl"});
    std::vector<nlohmann::json> results;
    std::istringstream out(run.Out);
    for (std::string line; std::getline(out, line);)
        results.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(results.size(), 7u) << run.Out;
    EXPECT_EQ(results[0]["shape"], "W14X22");
    EXPECT_EQ(results[1]["error"],
              "line 2: the value of 'shape' is not a shape name (a text such as \"W14X22\")");
    // Applied in the project file's order, Beta after Phi, whatever the line's order.
    EXPECT_EQ(results[2]["inputs"]["Beta"], 35.0);
    EXPECT_EQ(results[3]["inputs"]["Beta"], 35.0);
    EXPECT_EQ(results[4]["error"], "line 5: ShapeIndex must be a whole number, got '2.5'");
    EXPECT_TRUE(results[5]["error"].get<std::string>().starts_with("line 6: ")) << results[5];
    EXPECT_EQ(results[6]["error"],
              "line 7: 'shape' and 'ShapeIndex' both choose the shape: give one of them");

    const tConditionedRun none = Run({"design", "--max-depth", "0"});
    EXPECT_EQ(none.Status, 1);
    EXPECT_NE(none.Out.find("0 of 0 shapes pass: no shape of the catalogue is within "
                            "--max-depth 0"),
              std::string::npos)
        << none.Out;
}

TEST(CliVaryArguments, ValuesAsSetTakesThemAndCountedBeforeBuilt) {
    for (const char* vary : {"H=nan", "H=10,inf", "ShapeIndex=2.5", "ShapeIndex=0:4:0.5",
                             "H=-inf:0:1"})
        EXPECT_THROW(ParseArguments({"sweep", "--vary", vary, "-o", "a.csv"}), ECliError) << vary;
    // The same input twice would give two columns, the first showing a value not used.
    EXPECT_THROW(
        ParseArguments({"sweep", "--vary", "H=10,12", "--vary", "H=14", "-o", "a.csv"}),
        ECliError);
    // Five ranges of ten million values each: refused on their count, nothing spelt out.
    std::vector<std::string> huge = {"sweep", "-o", "a.csv"};
    for (const char* name : {"H", "Phi", "Gamma", "Qs", "S"})
        huge.insert(huge.end(), {"--vary", std::string(name) + "=0:9999999:1"});
    try {
        ParseArguments(huge);
        ADD_FAILURE() << "a sweep of 1e35 designs was accepted";
    } catch (const ECliError& e) {
        EXPECT_STREQ(e.what(), "the sweep has more than 100,000,000 designs");
    }
    const tCliOptions largest = ParseArguments({"sweep", "--vary", "H=0:99999999:1", "-o", "a.csv"});
    EXPECT_EQ(largest.Varies[0].Size(), 100000000u);
    EXPECT_EQ(largest.Varies[0].ValueAt(99999999), 99999999.0);
}

} // namespace
