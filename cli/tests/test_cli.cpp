// kestrow-cli: argument parsing, dates, and each command run end to end as a program.
#include "cli_commands.h"
#include "cli_options.h"
#include "cli_output.h"
#include "misc.h"
#include "default_design.h"
#include "site_analysis.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// --- Parsing -----------------------------------------------------------------

TEST(CliArguments, AcceptedCommandLines) {
    // ParseArguments takes both option forms, "--shape=W14X22" and "--set H=20", and a positional
    // file anywhere before the options; each "--set" becomes one override whose value is parsed as
    // a number, so "SteelPlateLagging=0" is stored as 0.
    const tCliOptions calc =
        ParseArguments({"calc", "wall.kst", "--json", "--points", "--shape=W14X22", "--set", "H=20",
                        "--set", "SteelPlateLagging=0", "--catalogue", "x.dat"});
    EXPECT_EQ(calc.Command, tCliCommand::Calc);
    EXPECT_EQ(calc.File, "wall.kst");
    EXPECT_TRUE(calc.Json);
    EXPECT_TRUE(calc.Points);
    EXPECT_EQ(calc.Shape, "W14X22");
    EXPECT_EQ(calc.Catalogue, "x.dat");
    // The overrides keep the order of the command line, H before SteelPlateLagging; ASSERT_EQ ends
    // the test before the indexing below if the count is not two.
    ASSERT_EQ(calc.Overrides.size(), 2u);
    EXPECT_EQ(calc.Overrides[0].Name, "H");
    EXPECT_EQ(calc.Overrides[0].Value, 20);
    EXPECT_EQ(calc.Overrides[1].Name, "SteelPlateLagging");
    EXPECT_EQ(calc.Overrides[1].Value, 0);

    // "--size 300x400" is split at the x into Width 300 and Height 400, and "-o" fills Output.
    const tCliOptions chart =
        ParseArguments({"chart", "--kind", "moment", "--size", "300x400", "-o", "m.png"});
    EXPECT_EQ(chart.Kind, "moment");
    EXPECT_EQ(chart.Width, 300);
    EXPECT_EQ(chart.Height, 400);
    EXPECT_EQ(chart.Output, "m.png");

    // "--pages 3-4" sets both ends of the range; the single page "--pages=5" is checked through
    // LastPage, and "9-10" shows that two-digit pages are read.
    const tCliOptions report = ParseArguments({"report", "-o", "r.pdf", "--pages", "3-4"});
    EXPECT_EQ(report.FirstPage, 3);
    EXPECT_EQ(report.LastPage, 4);
    EXPECT_EQ(ParseArguments({"report", "-o", "r.pdf", "--pages=5"}).LastPage, 5);
    EXPECT_EQ(ParseArguments({"report", "-o", "r.pdf", "--pages", "9-10"}).FirstPage, 9);
    // Still accepted; the design basis decides whether the site pages follow.
    EXPECT_EQ(ParseArguments({"report", "-o", "r.pdf", "--site-pages"}).LastPage, 0);

    // The value is a full floating-point number: an explicit plus sign and an exponent are taken,
    // so "+1e3" gives exactly 1000.
    EXPECT_EQ(ParseArguments({"calc", "--set", "Qs=+1e3"}).Overrides[0].Value, 1000);
    // "--help" wins over the command before it, so "calc --help" is the Help command and not a
    // calculation.
    EXPECT_EQ(ParseArguments({"calc", "--help"}).Command, tCliCommand::Help);
    EXPECT_EQ(ParseArguments({"--help"}).Command, tCliCommand::Help);
    EXPECT_TRUE(ParseArguments({"inputs", "--json"}).Json);
}

TEST(CliArguments, RejectedCommandLines) {
    // Each line must throw ECliError: no command, an unknown command, two files, an unknown input
    // name ("Height" where the name is H), a missing, empty, non-numeric or unit-suffixed value, a
    // fractional or huge ShapeIndex, nan or infinities, "--set" with no argument, a value on a
    // plain flag, an option the command does not take, a missing "-o", a size too small, without
    // its x or of zero width, and page ranges that are reversed, start at 0 or reach 12.
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"frobnicate"},
        {"calc", "a.kst", "b.kst"},
        {"calc", "--set", "Height=20"},
        {"calc", "--set", "H"},
        {"calc", "--set", "H=twenty"},
        {"calc", "--set", "H=20ft"},
        {"calc", "--set", "H="},
        {"calc", "--set", "ShapeIndex=1.5"},
        {"calc", "--set", "ShapeIndex=1e10"},
        {"calc", "--set", "Phi=nan"},
        {"calc", "--set", "H=inf"},
        {"calc", "--set", "SeismicLoad=-inf"},
        {"calc", "--set"},
        {"calc", "--json=yes"},
        {"calc", "--pages", "1-2"},
        {"calc", "--verbose"},
        {"save"},
        {"save", "out.kst", "--json"},
        {"chart", "--kind", "deflection", "--size", "3x4", "-o", "a.png"},
        {"chart", "--kind", "shear", "--size", "300", "-o", "a.png"},
        {"chart", "--kind", "shear", "--size", "0x400", "-o", "a.png"},
        {"chart", "--kind", "shear", "--size", "300x400"},
        {"report"},
        {"report", "-o", "r.pdf", "--pages", "4-3"},
        {"report", "-o", "r.pdf", "--pages", "0-8"},
        {"report", "-o", "r.pdf", "--pages", "1-12"},
        {"sheet"},
        {"sheet", "-o", "s.txt", "--pages", "1-2"},
        {"inputs", "wall.kst"},
        {"inputs", "--set", "H=20"},
    };
    // The words of each line are joined so that a line that parses without throwing is named in
    // the failure message.
    for (const auto& line : lines) {
        std::string joined;
        for (const auto& a : line)
            joined += a + " ";
        EXPECT_THROW(ParseArguments(line), ECliError) << joined;
    }
}

// IsoDate reads days since 30 December 1899; whole days give yyyy-mm-dd, and a fraction adds the
// time of day, so 2.5 is 1 January 1900 at noon. For -1.25 the whole part -1 gives 29 December and
// the .25 gives 06:00. NaN and 1e300 give the empty text.
TEST(CliDates, IsoDateFromDaysSince1899) {
    const struct {
        double Date;
        const char* Expected;
    } cases[] = {
        {0, "1899-12-30"},
        {1.0, "1899-12-31"},
        {2.5, "1900-01-01T12:00:00"},
        {45000, "2023-03-15"},
        {45000.75 + 30.0 / 86400, "2023-03-15T18:00:30"},
        {-1.25, "1899-12-29T06:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {1e300, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsoDate(c.Date), c.Expected) << c.Date;
}

// --- The program, end to end -------------------------------------------------

using kestrow_testing::ReadAll;
using kestrow_testing::tToolRun;

// Each test runs the built kestrow-cli as a separate process; gtest makes a new fixture per test,
// so every test has its own empty temporary folder.
class CliProgram : public ::testing::Test {
protected:
    // Runs kestrow-cli in the test's own folder, which holds no data.dat: the
    // catalogue is found beside the program.
    tToolRun Run(const std::vector<std::string>& args) const {
        // The program runs with the test's folder as its working folder, so relative names such as
        // "wall.kst" or "-o sheet.txt" are read and written there.
        return kestrow_testing::RunTool(std::string(KESTROW_BIN_DIR) + "/kestrow-cli", args,
                                        Folder.Path());
    }

    // The exit status is checked first, with standard error as its message; parse then throws if
    // standard output is not one JSON document, which fails the test.
    nlohmann::json RunJson(const std::vector<std::string>& args, int expectedStatus) const {
        const tToolRun run = Run(args);
        EXPECT_EQ(run.Status, expectedStatus) << run.Err;
        return nlohmann::json::parse(run.Out);
    }

    // Today's local date as yyyy-mm-dd, the form the JSON gives for the project date when no date
    // was saved; localtime_r is the reentrant POSIX form of localtime.
    static std::string TodayIso() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // Sixteen bytes hold the ten characters of yyyy-mm-dd and the terminating null.
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        return text;
    }

    // The folder is made when the fixture is built; the tests compose paths in it through Folder /
    // "name".
    kestrow_testing::tTempFolder Folder{"kestrow-cli-test"};
};

// No file is named, so the built-in defaults are calculated with the first shape of the catalogue
// beside the program.
TEST_F(CliProgram, CalcJsonOnTheDefaults) {
    const nlohmann::json j = RunJson({"calc", "--json", "--points"}, 0);
    EXPECT_TRUE(j["error"].is_null());
    EXPECT_EQ(j["shape"], "W4X13"); // the first shape of the catalogue
    EXPECT_EQ(j["inputs"]["H"], 12.0);
    EXPECT_EQ(j["inputs"]["ShapeIndex"], 0);
    EXPECT_EQ(j["inputs"]["SteelPlateLagging"], true);
    EXPECT_EQ(j["inputs"]["E"], 29000.0);
    EXPECT_EQ(j["inputs"]["LaggingCp"], 560.0);
    EXPECT_GT(j["inputs"]["Ix"].get<double>(), 0);
    // A design that has no saved date carries today's date, and the other project texts are empty.
    EXPECT_EQ(j["project"]["Date"], TodayIso());
    EXPECT_EQ(j["project"]["DesignedBy"], "");

    // Results of the default wall, whatever the shape, to six significant digits.
    for (const auto& r : DefaultDesign::All) {
        ASSERT_TRUE(j["results"][r.Name].is_number()) << r.Name;
        // Half a unit in the sixth significant digit of the expected value: for 180.95, log10 is
        // 2.26, its floor is 2, 10^(2-5) is 0.001, and the tolerance is about 0.0005.
        const double tolerance =
            0.5001 * std::pow(10.0, std::floor(std::log10(std::fabs(r.Value))) - 5);
        EXPECT_NEAR(j["results"][r.Name].get<double>(), r.Value, tolerance) << r.Name;
    }
    EXPECT_EQ(j["results"]["MaxDeflectionLocation"], 0.0);
    EXPECT_EQ(j["results"]["AISC_Fv"], 20.0);
    // RequiredSx follows from MaxMoment, which is negative: its sign is flipped, it is multiplied
    // by 12 and divided by 30; for example -180 gives 72.
    EXPECT_NEAR(j["results"]["RequiredSx"].get<double>(), -DefaultDesign::MaxMoment * 12 / 30,
                1e-3);
    EXPECT_EQ(j["results"]["WoodLaggingSize"], "3x12 Lagging-pressure treated");
    EXPECT_EQ(j["results"]["SteelLaggingSize"], "5/8 inch Steel Plate");
    // Every result of the model is there, and nothing else.
    const std::set<std::string> names = {"Ka",
                                         "Kp",
                                         "SurchargePressure",
                                         "ActiveFluidPressure",
                                         "PassiveFluidPressure",
                                         "Pa",
                                         "H2",
                                         "DesignMoment",
                                         "DesignH3",
                                         "DesignEmbedment",
                                         "BeamLength",
                                         "DesignCoupleForce",
                                         "MaxMoment",
                                         "MaxMomentLocation",
                                         "MaxDeflection",
                                         "MaxDeflectionLocation",
                                         "H3",
                                         "EmbedmentDepth",
                                         "CoupleForce",
                                         "RequiredSx",
                                         "ProvidedSx",
                                         "AISC_fbx",
                                         "AISC_Fbx",
                                         "AISC_BendingSR",
                                         "AISC_fv",
                                         "AISC_Fv",
                                         "AISC_ShearSR",
                                         "AISC_Lc",
                                         "AISC_Lu",
                                         "AISC_kc",
                                         "AISC_Qs",
                                         "AISC_FbInelastic",
                                         "AISC_FbElastic",
                                         "AISC_FbFlangeArea",
                                         "AISC_FbNoncompact",
                                         "WoodSoilPressure",
                                         "WoodMaxBM",
                                         "WoodLaggingArea",
                                         "WoodSectionModulus",
                                         "WoodLaggingSize",
                                         "SteelMaxBM",
                                         "SteelSectionModulus",
                                         "SteelLaggingSize",
                                         "BeamDiagonal",
                                         "HoleDiameterInches"};
    // Every result key is collected and must not be null; comparing the sets proves that none is
    // missing and none is extra.
    std::set<std::string> written;
    for (const auto& [name, value] : j["results"].items()) {
        written.insert(name);
        EXPECT_FALSE(value.is_null()) << name;
    }
    EXPECT_EQ(written, names);

    // With --points the curves come as 1001 samples of five columns; column 0 is the depth, from 0
    // down to the beam length 27.7156 ft, and column 2 is the moment.
    const nlohmann::json& points = j["points"];
    ASSERT_EQ(points.size(), 1001u);
    for (const nlohmann::json& p : points)
        ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(points[0][0], 0.0);
    EXPECT_NEAR(points[1000][0].get<double>(), 27.7156, 1e-4);
    // The most negative sampled moment is the reported maximum, at its depth.
    std::size_t deepest = 0;
    // A linear scan for the most negative moment; the strict < keeps the first of equal values,
    // which must be the reported maximum and its depth.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i][2].get<double>() < points[deepest][2].get<double>()) deepest = i;
    EXPECT_EQ(points[deepest][2], j["results"]["MaxMoment"]);
    EXPECT_EQ(points[deepest][0], j["results"]["MaxMomentLocation"]);
}

// The catalogue is named on the command line instead of being found beside the program; the table
// prints each value to its results format, two spaces before the unit.
TEST_F(CliProgram, CalcTableUsesTheResultsFormats) {
    const tToolRun run = Run({"calc", "--catalogue", std::string(KESTROW_BIN_DIR) + "/data.dat"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    for (const char* line : {"MaxMoment", "-180.95  ft-kips", "MaxMomentLocation", "16.85  ft",
                             "EmbedmentDepth", "15.6  ft", "Resiting Height, H2", "5.94  ft",
                             "3x12 Lagging-pressure treated", "230  psf", "Shape", "W4X13"})
        EXPECT_NE(run.Out.find(line), std::string::npos) << line;
}

// The setters clamp each value against the state of the wall when it is set, so the order of the
// "--set" options changes the outcome.
TEST_F(CliProgram, OverridesApplyInTheOrderGiven) {
    const nlohmann::json a =
        RunJson({"calc", "--json", "--set", "H=20", "--set", "SteelPlateLagging=0", "--set",
                 "Phi=20", "--set", "Beta=25", "--set", "S=3"},
                0);
    EXPECT_EQ(a["inputs"]["H"], 20.0);
    EXPECT_EQ(a["inputs"]["SteelPlateLagging"], false);
    // Phi is already 20 when Beta=25 arrives, so Beta is held to 20; S=3 lies under the spacing's
    // minimum of 4.5 in the inputs table and is raised to it.
    EXPECT_EQ(a["inputs"]["Beta"], 20.0); // clamped against the Phi set before it
    EXPECT_EQ(a["inputs"]["S"], 4.5);     // clamped by the setter
    // Beta first is clamped against the default Phi of 30, and keeps 25.
    const nlohmann::json b = RunJson({"calc", "--json", "--set", "Beta=25", "--set", "Phi=20"}, 1);
    EXPECT_EQ(b["inputs"]["Beta"], 25.0);
    EXPECT_EQ(b["inputs"]["Phi"], 20.0);
    EXPECT_EQ(b["error"], "The backfill slope, 25 deg, is steeper than the soil friction angle, 20 "
                          "deg: the active earth pressure has no solution. Lower the slope or "
                          "raise the friction angle.");

    // The shape name is matched whatever its case, and the catalogue's own spelling is reported
    // along with that shape's section properties.
    const nlohmann::json shaped = RunJson({"calc", "--json", "--shape", "w14x22"}, 0);
    EXPECT_EQ(shaped["shape"], "W14X22");
    EXPECT_EQ(shaped["inputs"]["Ix"], 199.0);
    EXPECT_EQ(shaped["results"]["ProvidedSx"], 29.0);
}

// Usage, name and file errors exit 2, print nothing on standard output and exactly one prefixed
// line on standard error; NaN and infinities are refused as usage errors before any calculation.
TEST_F(CliProgram, UsageAndFileErrorsExit2WithOneLine) {
    const std::vector<std::vector<std::string>> lines = {
        {"calc", "--set", "Height=20"},
        {"calc", "--shape", "W99X1"},
        {"calc", "missing.kst"},
        {"calc", "--catalogue", "missing.dat"},
        {"save", "no-such-folder/out.kst"},
        {"launch"},
        {"calc", "--set", "SeismicLoad=nan"},
        {"calc", "--set", "H=-inf"},
    };
    for (const auto& line : lines) {
        const tToolRun run = Run(line);
        EXPECT_EQ(run.Status, 2) << line[1];
        EXPECT_EQ(run.Out, "") << line[1];
        EXPECT_TRUE(run.Err.starts_with("kestrow-cli: ")) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
    // Help is not an error: it exits 0 and goes to standard output.
    const tToolRun help = Run({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("kestrow-cli calc"), std::string::npos);
}

// The inputs listing as JSON: one row for each of the 19 inputs, with caption, unit, default and
// bounds.
TEST_F(CliProgram, InputsListsTheTableForScripts) {
    const nlohmann::json j = RunJson({"inputs", "--json"}, 0);
    const nlohmann::json& inputs = j["inputs"];
    ASSERT_EQ(inputs.size(), 19u);
    // Looks a row up by name; a name that is absent is recorded as a failure that names it, and an
    // empty JSON value is returned.
    const auto row = [&](const std::string& name) {
        for (const auto& r : inputs)
            if (r["name"] == name) return r;
        ADD_FAILURE() << name;
        return nlohmann::json();
    };
    const nlohmann::json phi = row("Phi");
    EXPECT_EQ(phi["caption"], "Soil Friction Angle, phi");
    EXPECT_EQ(phi["unit"], "deg");
    EXPECT_EQ(phi["default"], 30.0);
    EXPECT_EQ(phi["min"], 10.0);
    EXPECT_EQ(phi["max"], 37.0);
    // Beta has no fixed maximum; max_input names Phi, the input whose current value bounds it from
    // above.
    const nlohmann::json beta = row("Beta"); // bounded above by the Phi held
    EXPECT_TRUE(beta["max"].is_null());
    EXPECT_EQ(beta["max_input"], "Phi");
    // LaggingFv takes any value, so both bounds are null in the JSON.
    const nlohmann::json fv = row("LaggingFv"); // any value, caption on one line
    EXPECT_TRUE(fv["min"].is_null());
    EXPECT_TRUE(fv["max"].is_null());
    EXPECT_EQ(fv["caption"], "Allowable Horizontal Shear Stress Parallel to Grain, Fv");
    EXPECT_EQ(row("FSp")["default"], 1.33);
    // The rows follow the order of the project file, Phi first and LaggingCp last.
    EXPECT_EQ(inputs[0]["name"], "Phi"); // in project-file order
    EXPECT_EQ(inputs[18]["name"], "LaggingCp");

    // In the plain table each column is padded to its widest entry; the missing bounds print as
    // "-" and the caption ends the row.
    const tToolRun table = Run({"inputs"});
    EXPECT_EQ(table.Status, 0);
    // Right-aligned numbers, "-" for a missing bound, the caption last.
    // The unit column is as wide as "kips (on one beam)".
    EXPECT_NE(table.Out.find("\nS                  ft                        8      4.5       10  "
                             "Soldier Beam Spacing, S\n"),
              std::string::npos)
        << table.Out;
    // Twenty line breaks for the 19 inputs, one more than their count, which fits a single heading
    // line.
    EXPECT_EQ(std::count(table.Out.begin(), table.Out.end(), '\n'), 20);
}

// save writes the built-in design with these overrides and shape to a file that calc can read
// back.
TEST_F(CliProgram, SaveThenCalcGivesBackTheOverrides) {
    const tToolRun save = Run({"save", "wall.kst", "--shape", "W14X22", "--set", "H=20", "--set",
                               "S=6", "--set", "SteelPlateLagging=0", "--set", "SeismicLoad=2.5"});
    ASSERT_EQ(save.Status, 0) << save.Err;
    // Six empty texts: the file has its fixed size.
    EXPECT_EQ(fs::file_size(Folder / "wall.kst"), 176u);

    const nlohmann::json j = RunJson({"calc", "wall.kst", "--json"}, 0);
    EXPECT_EQ(j["shape"], "W14X22");
    EXPECT_EQ(j["inputs"]["H"], 20.0);
    EXPECT_EQ(j["inputs"]["S"], 6.0);
    EXPECT_EQ(j["inputs"]["SteelPlateLagging"], false);
    EXPECT_EQ(j["inputs"]["SeismicLoad"], 2.5);
    EXPECT_EQ(j["inputs"]["Phi"], 30.0);
    EXPECT_EQ(j["project"]["Project"], "");
    EXPECT_EQ(j["project"]["Date"], TodayIso());
    // Overrides on the command line win over the file.
    EXPECT_EQ(RunJson({"calc", "wall.kst", "--json", "--set", "H=8"}, 0)["inputs"]["H"], 8.0);
}

// The full file is 176 bytes, so each of these sizes cuts it short; every cut must exit 2, print
// nothing and name the file.
TEST_F(CliProgram, TruncatedFileExits2AndNamesIt) {
    ASSERT_EQ(Run({"save", "wall.kst"}).Status, 0);
    for (const std::uintmax_t size : {0u, 7u, 100u, 150u, 175u}) {
        fs::resize_file(Folder / "wall.kst", size);
        const tToolRun run = Run({"calc", "wall.kst", "--json"});
        EXPECT_EQ(run.Status, 2) << size;
        EXPECT_EQ(run.Out, "") << size;
        EXPECT_NE(run.Err.find("wall.kst"), std::string::npos) << run.Err;
    }
}

// A shape index outside the catalogue fails the calculation with exit 1, but the JSON still
// carries every field as the calculation left it.
TEST_F(CliProgram, FailingCalculationExits1WithTheResultsAsTheyStand) {
    const nlohmann::json j = RunJson({"calc", "--json", "--points", "--set", "ShapeIndex=-1"}, 1);
    const std::string noShape = "No steel shape is chosen: the shape index -1 lies outside the "
                                "catalogue's 311 shapes. Choose a steel shape.\n"
                                "Floating point division by zero";
    EXPECT_EQ(j["error"], noShape);
    EXPECT_TRUE(j["checks"].empty()); // no verdicts on results that were not calculated
    EXPECT_EQ(j["checks_ok"], false);
    EXPECT_TRUE(j["shape"].is_null());
    EXPECT_EQ(j["inputs"]["Ix"], 0.0);
    EXPECT_EQ(j["results"]["MaxMoment"], 0.0);
    // The beam length does not depend on the shape, so it has its default figure although the
    // moment and Ix are zero.
    EXPECT_NEAR(j["results"]["BeamLength"].get<double>(), 27.7156, 1e-4);
    EXPECT_TRUE(j["points"].empty());

    // The table form reports the same error on standard output and standard error, and prints no
    // checks.
    const tToolRun table = Run({"calc", "--set", "ShapeIndex=-1"});
    EXPECT_EQ(table.Status, 1);
    EXPECT_NE(table.Out.find("Calculation failed: " + noShape), std::string::npos);
    EXPECT_NE(table.Err.find(noShape), std::string::npos);
    EXPECT_NE(table.Out.find("(none: the calculation failed)"), std::string::npos);
}

// Failures lead with their cause in the designer's terms; exit 1 as any failed calculation.
TEST_F(CliProgram, FailuresNameTheirCause) {
    // Each case pairs a command line with the exact standard error it must give; the calculation's
    // text comes first and a floating-point exception, when there is one, follows on a second
    // line.
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{"calc", "--set", "ShapeIndex=311"},
         "kestrow-cli: the calculation failed: No steel shape is chosen: the shape index 311 lies "
         "outside the catalogue's 311 shapes. Choose a steel shape.\nFloating point division by "
         "zero\n"},
        {{"calc", "--set", "SeismicLoad=1e308"},
         "kestrow-cli: the calculation failed: The seismic load, 1e+308 kips, is too large to "
         "compute.\nFloating point overflow\n"},
        {{"calc", "--set", "Beta=30", "--set", "Phi=20", "--set", "X=1"},
         "kestrow-cli: the calculation failed: The backfill slope, 30 deg, is steeper than the "
         "soil friction angle, 20 deg: the active earth pressure has no solution. Lower the slope "
         "or raise the friction angle.\n"},
    };
    // 311 is the catalogue's count of shapes, so ShapeIndex=311 is one past the last index; the
    // Beta case shows an error with no second line.
    for (const auto& c : cases) {
        const tToolRun run = Run(c.Args);
        EXPECT_EQ(run.Status, 1) << c.Err;
        EXPECT_EQ(run.Err, c.Err);
    }
    // A slope with no solution shows no results as a pass.
    const nlohmann::json j =
        RunJson({"calc", "--json", "--set", "Beta=30", "--set", "Phi=20", "--set", "X=1"}, 1);
    EXPECT_EQ(j["checks_ok"], false);
    EXPECT_EQ(j["results"]["MaxMoment"], 0.0);
}

// The default design (W4X13) fails bending: the table and the JSON say so in words. Kestrow's
// own checks come first, then the site analysis's; both govern on the default basis.
TEST_F(CliProgram, ChecksGiveTheirVerdicts) {
    // The default design: five checks of Kestrow's own and three of the site analysis, in a fixed
    // order, each with six keys and each governing on the "both" basis.
    const nlohmann::json j = RunJson({"calc", "--json"}, 0);
    ASSERT_EQ(j["checks"].size(), 8u);
    const char* names[] = {"bending",   "shear",        "section_modulus", "lagging",
                           "fits_hole", "site_bending", "site_shear",      "site_lagging"};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(j["checks"][i]["name"], names[i]);
        EXPECT_EQ(j["checks"][i]["method"], i < 5 ? "kestrow" : "site");
        EXPECT_EQ(j["checks"][i]["governing"], true);
        EXPECT_EQ(j["checks"][i].size(), 6u);
    }
    EXPECT_EQ(j["basis"], "both");
    EXPECT_EQ(j["checks"][5]["ok"], false);
    EXPECT_EQ(j["checks"][0]["ok"], false);
    // The bending check's value is the AISC stress ratio itself, and 32.736 is that ratio to three
    // decimals against a limit of 1.
    EXPECT_EQ(FormatFixed(j["checks"][0]["value"].get<double>(), 3), "32.736");
    EXPECT_EQ(j["checks"][0]["limit"], 1.0);
    EXPECT_EQ(j["checks"][0]["value"], j["results"]["AISC_BendingSR"]);
    // The section modulus check compares against RequiredSx as its limit, so a provided Sx below
    // it fails.
    EXPECT_EQ(j["checks"][2]["ok"], false); // 5.46 in^3 provided, 72.38 required
    EXPECT_EQ(j["checks"][2]["limit"], j["results"]["RequiredSx"]);
    EXPECT_EQ(j["checks"][3]["ok"], true);
    EXPECT_EQ(j["checks"][3]["limit"], 2.0);
    EXPECT_EQ(j["checks"][4]["ok"], true); // W4X13 passes any drill hole
    EXPECT_EQ(j["checks"][4]["limit"], 24.0);
    EXPECT_EQ(j["checks_ok"], false);

    // Failed checks do not change the exit status: the table run exits 0 while it prints NOT OK
    // and the summary of the failing checks.
    const tToolRun table = Run({"calc"});
    EXPECT_EQ(table.Status, 0); // the exit status stays that of the calculation
    for (const char* line : {"bending", "32.736", "NOT OK, limit 1.000",
                             "Design checks: NOT OK: bending stress ratio 32.736 > 1.000; "})
        EXPECT_NE(table.Out.find(line), std::string::npos) << line;

    // A strong shape passes every check.
    const nlohmann::json strong = RunJson({"calc", "--json", "--shape", "W14X90"}, 0);
    // W14X90 passes every check, and the table ends its checks with "all OK".
    EXPECT_EQ(strong["checks_ok"], true);
    EXPECT_NE(Run({"calc", "--shape", "W14X90"}).Out.find("Design checks: all OK"),
              std::string::npos);

    // Timber lagging beyond its largest size.
    const std::vector<std::string> lagging = {
        "--set",   "S=10",          "--set", "B=1.5",  "--set", "LaggingFb=100",
        "--set",   "LaggingCd=0.5", "--set", "Phi=10", "--set", "SteelPlateLagging=0",
        "--shape", "W14X90"};
    std::vector<std::string> args = {"calc", "--json"};
    args.insert(args.end(), lagging.begin(), lagging.end());
    const nlohmann::json wood = RunJson(args, 0);
    EXPECT_NEAR(wood["checks"][3]["value"].get<double>(), 1062.77, 0.005);
    // The limit is the provided section of the largest size, 22.96875 in^3, which the table prints
    // as 22.97.
    EXPECT_EQ(wood["checks"][3]["limit"], 22.96875);
    EXPECT_EQ(wood["checks"][3]["ok"], false);
    // Removing "--json" at index 1 runs the same design as a table, whose line names the size and
    // both section moduli.
    args.erase(args.begin() + 1);
    EXPECT_NE(Run(args).Out.find("lagging exceeds the largest size, 4x12: required 1062.77 "
                                 "in^3, provided 22.97 in^3"),
              std::string::npos);
}

// The sheet as text and HTML by the extension; the overrides reach it; an unknown extension
// and a failing calculation write nothing.
TEST_F(CliProgram, SheetWritesTextOrHtmlByTheExtension) {
    // Overrides reach the sheet: H=20 and the seismic load of 4 are written into its input steps,
    // and the sheet ends with the site analysis.
    const tToolRun text = Run({"sheet", "-o", "sheet.txt", "--set", "H=20", "--set", "SeismicLoad=4"});
    ASSERT_EQ(text.Status, 0) << text.Err;
    EXPECT_EQ(text.Err, "");
    const std::string sheet = ReadAll(Folder / "sheet.txt");
    EXPECT_TRUE(sheet.starts_with("Calculation Sheet\n"));
    EXPECT_NE(sheet.find("Shored height, H\n    H = input\n      = 20.0 ft"), std::string::npos);
    EXPECT_NE(sheet.find("Seismic load, Pe\n    Pe = input, one point load\n      = 4.00000"),
              std::string::npos);
    EXPECT_NE(sheet.find("\n1. Summary\n"), std::string::npos) << sheet.substr(0, 200);
    EXPECT_NE(sheet.find("10. Verdicts"), std::string::npos);
    EXPECT_NE(sheet.find("11. Cross-check: simplified method"), std::string::npos);
    // The design on its site closes the sheet.
    EXPECT_NE(sheet.find("12. Site analysis\n\nLayers\n"), std::string::npos);
    EXPECT_NE(sheet.find("The cross-check covers earth pressure and surcharge only"),
              std::string::npos);

    // The extension is compared after lowering its case, so ".HTML" writes HTML.
    ASSERT_EQ(Run({"sheet", "-o", "sheet.HTML"}).Status, 0);
    const std::string html = ReadAll(Folder / "sheet.HTML");
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(html.find("<h2>3. Earth pressure</h2>"), std::string::npos);
    // The project block of the printed sheet's page header, the blanks included.
    for (const char* caption : {"Organization", "Designed By", "Date", "Client", "Project",
                                "Job #", "Wall Location"})
        EXPECT_LT(html.find(std::string("<tr><th>") + caption + "</th><td>"),
                  html.find("<h2>1. Summary</h2>"))
            << caption;

    // An unknown extension is refused before anything is calculated or written, with exit 2.
    EXPECT_EQ(Run({"sheet", "-o", "sheet.doc"}).Status, 2);
    EXPECT_FALSE(fs::exists(Folder / "sheet.doc"));
    // A failing calculation returns 1 before the sheet is built, so no file is created.
    EXPECT_EQ(Run({"sheet", "-o", "none.txt", "--set", "ShapeIndex=-1"}).Status, 1);
    EXPECT_FALSE(fs::exists(Folder / "none.txt"));
}

// The simplified method beside the results: every key, the built-in design's figures, and
// nulls with the reason where the method has no root or leaves the seismic load out.
TEST_F(CliProgram, CalcCarriesTheSimplifiedMethodCrossCheck) {
    // The simplified method's cross-check on W14X22: its 15 keys are compared as a set, so none
    // may be missing or extra.
    const nlohmann::json j = RunJson({"calc", "--json", "--shape", "W14X22"}, 0);
    const nlohmann::json& c = j["crosscheck"];
    const std::vector<std::string> keys = {
        "Ka",       "Kp",         "ArchingFactor", "PassiveWidth",   "LateralSurcharge",
        "D0",       "Embedment",  "D0_FS1",        "ZeroShearDepth", "MaxMoment",
        "MaxShear", "RequiredSx", "StressRatio", "EmbedmentRatio", "MomentRatio"};
    std::set<std::string> written;
    for (const auto& [name, value] : c.items())
        written.insert(name);
    EXPECT_EQ(written, std::set<std::string>(keys.begin(), keys.end()));
    const std::pair<const char*, double> figures[] = {
        {"Ka", 0.333333},
        {"Kp", 3.0},
        {"ArchingFactor", 2.4},
        {"PassiveWidth", 4.8},
        {"LateralSurcharge", 72},
        {"D0", 15.1218},
        {"Embedment", 18.1461},
        {"D0_FS1", 13.0658},
        {"ZeroShearDepth", 6.66969},
        {"MaxMoment", 265.525},
        {"MaxShear", 93.7954},
        {"RequiredSx", 106.210},
        // Over the wall model's embedment 15.6319 ft and moment 180.949 ft-kips.
        {"EmbedmentRatio", 1.16084},
        {"MomentRatio", 1.46741},
    };
    // A relative tolerance of five millionths: for Kp at 3.0 it is 1.5e-5, for MaxMoment at
    // 265.525 about 0.0013.
    for (const auto& [name, value] : figures)
        EXPECT_NEAR(c[name].get<double>(), value, 5e-6 * value) << name;
    EXPECT_GT(c["StressRatio"].get<double>(), 1); // W14X22 provides Sx 29.0
    EXPECT_TRUE(j["crosscheck_error"].is_null());
    EXPECT_TRUE(j["crosscheck_note"].is_null());
    // The cross-check moment is 1.467 times the model's, 47 % above, past the 10 % margin, so the
    // flag is set.
    EXPECT_EQ(j["crosscheck_moment_high"], true); // 47 % above, past the 10 % margin

    // Beta above Phi: no coefficient, no number; a seismic load is named as left out.
    const nlohmann::json none = RunJson(
        {"calc", "--json", "--set", "Beta=25", "--set", "Phi=20", "--set", "SeismicLoad=2"}, 1);
    for (const std::string& key : keys)
        EXPECT_TRUE(none["crosscheck"][key].is_null()) << key;
    EXPECT_EQ(none["crosscheck_error"],
              "The simplified method has no active earth pressure coefficient: the backfill "
              "slope exceeds the friction angle.");
    EXPECT_EQ(none["crosscheck_note"], "The cross-check covers earth pressure and surcharge "
                                       "only: the seismic load is not part of the simplified "
                                       "method.");
    EXPECT_EQ(none["crosscheck_moment_high"], false);

    const tToolRun table = Run({"calc"});
    EXPECT_EQ(table.Status, 0) << table.Err;
    for (const char* line :
         {"Cross-check: simplified method", "265.52  ft-kips   Maximum moment, at Y",
          "18.15  ft        Embedment, D = 1.2 D0", "72.0  psf",
          "1.47            Ratio to maximum moment", "1.16            Ratio to embedment depth, e",
          "  The simplified method's maximum moment is 1.47 times this design's.\n"})
        EXPECT_NE(table.Out.find(line), std::string::npos) << line;
    // With Phi and Beta both 10 and FSp 2 no toe depth balances the moments, so D0 prints as
    // (none) and the reason is given in words.
    const tToolRun failing = Run({"calc", "--set", "Phi=10", "--set", "Beta=10", "--set", "FSp=2"});
    EXPECT_NE(failing.Out.find("  D0                               (none)  ft"), std::string::npos)
        << failing.Out;
    EXPECT_NE(failing.Out.find("  No toe depth balances the moments at FS 2.00"),
              std::string::npos);
}

#ifdef KESTROW_CLI_DRAWING

// PDF output exists only in the build with the drawing commands; the file must start with the PDF
// header and hold at least one page object.
TEST_F(CliProgram, SheetWritesAPdf) {
    const tToolRun run = Run({"sheet", "-o", "sheet.pdf", "--set", "SteelPlateLagging=0"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::string pdf = ReadAll(Folder / "sheet.pdf");
    EXPECT_TRUE(pdf.starts_with("%PDF"));
    EXPECT_NE(pdf.find("/Type /Page"), std::string::npos);
}

// A PNG of the asked size: after the eight-byte signature come the chunk length and the IHDR type,
// so width and height are the big-endian words at bytes 16 and 20.
TEST_F(CliProgram, ChartWritesAPictureOfTheAskedSize) {
    const tToolRun run =
        Run({"chart", "--kind", "moment", "--size", "300x400", "-o", "moment.png"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::string png = ReadAll(Folder / "moment.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Width and height, big-endian, in the IHDR chunk.
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(png[at])) << 24) |
               (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 300u);
    EXPECT_EQ(be32(20), 400u);

    // A failing calculation writes nothing.
    const tToolRun failed = Run({"chart", "--kind", "shear", "--size", "300x400", "-o", "shear.png",
                                 "--set", "ShapeIndex=-1"});
    EXPECT_EQ(failed.Status, 1);
    EXPECT_FALSE(fs::exists(Folder / "shear.png"));
    // 30x40 is a size that is accepted, so the ".xyz" extension alone is what causes exit 2.
    EXPECT_EQ(Run({"chart", "--kind", "slope", "--size", "30x40", "-o", "slope.xyz"}).Status, 2);

    // Only a regular file or a new name is written.
    ASSERT_EQ(::mkfifo((Folder / "pipe.png").c_str(), 0600), 0);
    fs::create_directory(Folder / "folder.png");
    for (const char* target : {"pipe.png", "folder.png"}) {
        const tToolRun refused = Run({"chart", "--kind", "shear", "--size", "30x40", "-o", target});
        EXPECT_EQ(refused.Status, 2) << target;
        EXPECT_NE(refused.Err.find("not a regular file: it was left as it is."), std::string::npos)
            << refused.Err;
    }
    EXPECT_TRUE(fs::is_fifo(Folder / "pipe.png"));
    EXPECT_TRUE(fs::is_empty(Folder / "folder.png"));
}

// The sheet and the sweep table, like every writer, refuse what is not a regular file and
// leave it as it is.
TEST_F(CliProgram, SheetAndSweepRefuseWhatIsNotAFile) {
    // A pipe and a folder under the output names; both the sheet and the sweep table must refuse
    // them with exit 2 and leave them unchanged.
    ASSERT_EQ(::mkfifo((Folder / "pipe.txt").c_str(), 0600), 0);
    fs::create_directory(Folder / "folder.csv");
    const std::vector<std::string> lines[] = {
        {"sheet", "-o", "pipe.txt"},
        {"sweep", "--vary", "H=10,12", "-o", "pipe.txt"},
        {"sweep", "--vary", "H=10,12", "-o", "folder.csv"},
    };
    for (const auto& line : lines) {
        const tToolRun refused = Run(line);
        EXPECT_EQ(refused.Status, 2) << line[0];
        EXPECT_NE(refused.Err.find("not a regular file: it was left as it is."), std::string::npos)
            << refused.Err;
    }
    EXPECT_TRUE(fs::is_fifo(Folder / "pipe.txt"));
    EXPECT_TRUE(fs::is_empty(Folder / "folder.csv"));

    // A replaced sheet keeps its permissions.
    ASSERT_EQ(Run({"sheet", "-o", "sheet.txt"}).Status, 0);
    // The sheet is narrowed to owner read and write, then written again; the new file must keep
    // those permissions.
    fs::permissions(Folder / "sheet.txt", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(Run({"sheet", "-o", "sheet.txt", "--set", "H=20"}).Status, 0);
    EXPECT_EQ(fs::status(Folder / "sheet.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CliProgram, ReportWritesThePagesAsked) {
    // Counts page objects: "/Type /Page" is 11 characters, so comparing 12 characters against
    // "/Type /Pages" skips the page-tree nodes that share the prefix.
    const auto pageCount = [](const std::string& pdf) {
        int pages = 0;
        for (auto at = pdf.find("/Type /Page"); at != std::string::npos;
             at = pdf.find("/Type /Page", at + 1))
            pages += pdf.compare(at, 12, "/Type /Pages") != 0;
        return pages;
    };
    // The default site's basis is both, so the full report is the eight pages followed by the two
    // site pages.
    const tToolRun all = Run({"report", "-o", "all.pdf", "--set", "SteelPlateLagging=0"});
    ASSERT_EQ(all.Status, 0) << all.Err;
    EXPECT_EQ(all.Err, "");
    const std::string pdf = ReadAll(Folder / "all.pdf");
    EXPECT_TRUE(pdf.starts_with("%PDF"));
    // The default site's basis is both: the two site pages follow the eight.
    EXPECT_EQ(pageCount(pdf), 10);

    // "--pages 3-4" writes just those two pages; "--site-pages" is accepted and changes nothing.
    ASSERT_EQ(Run({"report", "-o", "two.pdf", "--pages", "3-4"}).Status, 0);
    EXPECT_EQ(pageCount(ReadAll(Folder / "two.pdf")), 2);
    // --site-pages is still taken and changes nothing; 9-10 are the site pages.
    ASSERT_EQ(Run({"report", "-o", "site.pdf", "--pages", "3-4", "--site-pages"}).Status, 0);
    EXPECT_EQ(pageCount(ReadAll(Folder / "site.pdf")), 2);
    ASSERT_EQ(Run({"report", "-o", "site.pdf", "--pages", "9-10"}).Status, 0);
    EXPECT_EQ(pageCount(ReadAll(Folder / "site.pdf")), 2);
    // On Kestrow's own basis the report is the eight pages, and it has no page 9.
    {
        // The braces close the stream, so the site file is complete on disk before the program
        // reads it.
        std::ofstream(Folder / "kestrow.json") << R"({"settings": {"basis": "kestrow"}})";
    }
    ASSERT_EQ(Run({"report", "-o", "eight.pdf", "--site", "kestrow.json"}).Status, 0);
    EXPECT_EQ(pageCount(ReadAll(Folder / "eight.pdf")), 8);
    // On the kestrow basis the report stops at page 8, and asking for 9 to 10 fails with the range
    // it has.
    const tToolRun none =
        Run({"report", "-o", "nine.pdf", "--site", "kestrow.json", "--pages", "9-10"});
    EXPECT_NE(none.Status, 0);
    EXPECT_NE(none.Err.find("The report has pages 1 to 8, not 9 to 10."), std::string::npos)
        << none.Err;

    // A pipe or a folder is refused with one line and left as it is; a replaced file keeps
    // its permissions.
    ASSERT_EQ(::mkfifo((Folder / "pipe.pdf").c_str(), 0600), 0);
    fs::create_directory(Folder / "folder.pdf");
    for (const char* target : {"pipe.pdf", "folder.pdf"}) {
        const tToolRun refused = Run({"report", "-o", target});
        EXPECT_EQ(refused.Status, 2) << target;
        EXPECT_EQ(refused.Err, std::string("kestrow-cli: cannot write the report '") + target +
                                   "': \"" + target +
                                   (target[0] == 'p' ? "\" is a named pipe" : "\" is a folder") +
                                   ", not a regular file: it was left as it is.\n");
    }
    EXPECT_TRUE(fs::is_fifo(Folder / "pipe.pdf"));
    EXPECT_TRUE(fs::is_directory(Folder / "folder.pdf"));
    EXPECT_TRUE(fs::is_empty(Folder / "folder.pdf"));
    // Group read is added to the owner's read and write, and the rewritten report must keep all
    // three bits.
    fs::permissions(Folder / "two.pdf",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(Run({"report", "-o", "two.pdf", "--pages", "5"}).Status, 0);
    EXPECT_EQ(pageCount(ReadAll(Folder / "two.pdf")), 1);
    EXPECT_EQ(fs::status(Folder / "two.pdf").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A failing calculation writes no report.
    const tToolRun failed = Run({"report", "-o", "none.pdf", "--set", "ShapeIndex=9999"});
    EXPECT_NE(failed.Status, 0);
    EXPECT_FALSE(fs::exists(Folder / "none.pdf"));
}

#endif

} // namespace

namespace {

// The second worked example's site: sand over stiff clay over dense sand, water behind and in
// front, a strip, a line and a point load.
const char* const LayeredSite = R"({
 "top_layer": {"gamma_sat": 125, "c": 0},
 "layers": [{"top": 9, "gamma": 110, "gamma_sat": 118, "phi": 0, "c": 1800, "label": "stiff clay"},
            {"top": 22, "gamma": 120, "gamma_sat": 130, "phi": 36, "c": 0, "label": "dense sand"}],
 "water": {"behind": 10, "front": 16},
 "surcharges": [{"kind": "strip", "q": 250, "a": 2, "b": 10, "label": "traffic"},
                {"kind": "line", "Q": 1.5, "x": 6, "label": "wall footing"},
                {"kind": "point", "P": 20, "x": 4, "label": "crane outrigger"}],
 "settings": {"deflection_limit": 2.0, "deflection_fixity": "zero_shear", "basis": "BASIS"}})";

// Puts the basis in place of the BASIS placeholder, the five characters the replace removes; the
// placeholder appears once in LayeredSite.
std::string SiteWithBasis(const std::string& basis) {
    std::string text = LayeredSite;
    text.replace(text.find("BASIS"), 5, basis);
    return text;
}

} // namespace

// The site analysis in calc's JSON: its keys, in the units and signs of the method, the
// site's checks with their method, and the verdict on the site's basis.
TEST_F(CliProgram, CalcCarriesTheSiteAnalysis) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes
    // site.json before the run reads it.
    std::ofstream(Folder.Path() / "site.json") << SiteWithBasis("both");
    const std::vector<std::string> wall = {
        "--set", "Phi=32", "--set", "Gamma=120", "--set", "Qs=100", "--set", "X=1",
        "--set", "H=14",   "--set", "B=2.5",     "--set", "SteelPlateLagging=0",
        "--shape", "W24X104", "--site", "site.json"};
    std::vector<std::string> args = {"calc", "--json"};
    args.insert(args.end(), wall.begin(), wall.end());
    const nlohmann::json j = RunJson(args, 0);
    const nlohmann::json& a = j["site_analysis"];
    // The worked example under the default 30 pcf minimum in the clay.
    const std::vector<std::pair<std::string, double>> figures = {
        {"D0", 21.5497},           {"D0_FS1", 18.3618},        {"Embedment", 25.8597},
        {"BeamLength", 39.8597},   {"OrderLength", 40},        {"ZeroShearDepth", 9.30268},
        {"MaxMoment", 737.759},    {"MaxMomentDepth", 23.3027}, {"MaxShear", 187.955},
        {"MaxShearDepth", 32.3618}, {"DeflectionZeroShearFixity", 2.45072},
        {"DeflectionToeFixity", 4.83215}, {"fb", 34.3144},     {"Fb", 29.2918},
        {"RequiredSx", 302.239},   {"BendingSR", 1.17147},     {"fv", 15.5979},
        {"Fv", 20},                {"ShearSR", 0.779897},      {"LaggingPressure", 827.859},
        {"LaggingSize", 6}};
    // The site analysis object holds these figures plus LaggingOK, so its size is one more than
    // the list.
    ASSERT_EQ(a.size(), figures.size() + 1);
    for (const auto& [key, value] : figures)
        EXPECT_NEAR(a[key].get<double>(), value, 5e-6 * value) << key;
    EXPECT_EQ(a["LaggingOK"], true);
    EXPECT_TRUE(j["site_analysis_error"].is_null());
    const std::vector<std::pair<std::string, bool>> siteChecks = {
        {"site_bending", false}, {"site_shear", true}, {"site_deflection", false},
        {"site_lagging", true}};
    // The site file's deflection limit adds a site deflection check: five of Kestrow's own plus
    // four of the site make nine, the site ones from index 5.
    ASSERT_EQ(j["checks"].size(), 9u);
    for (std::size_t k = 0; k < siteChecks.size(); ++k) {
        EXPECT_EQ(j["checks"][5 + k]["name"], siteChecks[k].first);
        EXPECT_EQ(j["checks"][5 + k]["method"], "site");
        EXPECT_EQ(j["checks"][5 + k]["ok"], siteChecks[k].second);
    }
    EXPECT_EQ(j["checks_ok"], false);

    // On the basis site, Kestrow's own checks are shown as not governing.
    std::ofstream(Folder.Path() / "site.json") << SiteWithBasis("site");
    // args[0] is already calc; erasing index 1 removes "--json" so the same design prints as a
    // table, now on the site basis.
    args[0] = "calc";
    args.erase(args.begin() + 1);
    const tToolRun table = Run(args);
    for (const char* line : {"Site analysis", "737.76  ft-kips   Maximum moment at FS 1",
                             "OK, limit 1.000 (not governing)",
                             "site analysis: deflection (zero-shear fixity) 2.451 in > 2.000 in",
                             "Design checks (basis: site analysis): NOT OK"})
        EXPECT_NE(table.Out.find(line), std::string::npos) << line << table.Out;

    // Water behind with no level in front: the front level is assumed, and the JSON says so.
    std::ofstream(Folder.Path() / "behind.json") << R"({"water": {"behind": 6}})";
    // Water given only behind the wall: the front level is assumed and flagged, while a site that
    // gives both levels carries no such key.
    const nlohmann::json behind = RunJson({"calc", "--json", "--site", "behind.json"}, 0);
    EXPECT_EQ(behind["site_analysis"]["water_front_assumed"], true);
    EXPECT_FALSE(j["site_analysis"].contains("water_front_assumed"));

    // No toe within reach: every value of the forces is null, and the error says why; a seismic
    // load is named as left out.
    std::ofstream(Folder.Path() / "weak.json")
        << R"({"efp": {"enabled": true, "E_a": 60, "E_p": 1}})";
    // An equivalent fluid pressure with almost no passive side leaves no toe within 200 ft: the
    // force values are null, the error says why, yet the exit status is 0.
    const nlohmann::json none = RunJson(
        {"calc", "--json", "--site", "weak.json", "--set", "SeismicLoad=2"}, 0);
    for (const char* key : {"D0", "D0_FS1", "MaxMoment", "fb", "BendingSR"})
        EXPECT_TRUE(none["site_analysis"][key].is_null()) << key;
    EXPECT_NE(none["site_analysis_error"].get<std::string>().find("No toe depth within 200 ft"),
              std::string::npos);
    EXPECT_EQ(none["site_analysis_note"], "The site analysis covers earth pressure, water and "
                                          "surcharges only: the seismic load is not part of it.");
    EXPECT_EQ(none["checks_ok"], false);
}

// calc leads with the design to build. The default design on W12X72: the site analysis needs
// the longer beam and the thicker plate and fails its bending, which decides the verdict; the
// table prints the same design first.
TEST_F(CliProgram, CalcLeadsWithTheDesignToBuild) {
    // The design to build on W12X72, where the site analysis governs; ordered_json is parsed
    // separately because plain nlohmann::json stores keys sorted and loses their order.
    const nlohmann::json j = RunJson({"calc", "--json", "--shape", "W12X72"}, 0);
    const nlohmann::json& d = j["design"];
    // First in the object, its members in their order.
    const auto ordered =
        nlohmann::ordered_json::parse(Run({"calc", "--json", "--shape", "W12X72"}).Out);
    ASSERT_EQ(ordered.begin().key(), "design");
    const std::vector<std::string> keys = {
        "basis",      "Shape",       "Fy",          "S",          "B",
        "Embedment",  "BeamLength",  "OrderLength", "LaggingKind", "LaggingSize",
        "Deflection", "DeflectionFixity", "checks_ok", "source"};
    std::vector<std::string> seen;
    for (const auto& [key, value] : ordered["design"].items())
        seen.push_back(key);
    EXPECT_EQ(seen, keys);
    EXPECT_EQ(d["basis"], "both");
    EXPECT_EQ(d["Shape"], "W12X72");
    EXPECT_EQ(d["Fy"], 50.0);
    EXPECT_EQ(d["S"], 8.0);
    EXPECT_EQ(d["B"], 2.0);
    // The larger of the two methods': the site analysis's 18.22 ft against Kestrow's 15.72 ft.
    EXPECT_EQ(d["Embedment"], j["site_analysis"]["Embedment"]);
    EXPECT_GT(d["Embedment"].get<double>(), j["results"]["DesignEmbedment"].get<double>());
    EXPECT_EQ(d["BeamLength"], j["site_analysis"]["BeamLength"]);
    // The order length is in whole feet; the site example above gives 40 for a beam length of
    // 39.8597.
    EXPECT_EQ(d["OrderLength"], 31.0);
    EXPECT_EQ(d["LaggingKind"], "steel plate");
    EXPECT_EQ(d["LaggingSize"], 0.75);
    EXPECT_EQ(d["Deflection"], j["site_analysis"]["DeflectionToeFixity"]);
    EXPECT_EQ(d["DeflectionFixity"], "toe");
    EXPECT_EQ(d["checks_ok"], false);
    EXPECT_EQ(d["source"], nlohmann::json({{"Embedment", "site"},
                                           {"BeamLength", "site"},
                                           {"LaggingSize", "site"},
                                           {"Deflection", "site"}}));

    // The table opens with the design to build, in the same order as the JSON object, before the
    // inputs.
    const tToolRun table = Run({"calc", "--shape", "W12X72"});
    EXPECT_TRUE(table.Out.starts_with(
        "Design to build\n"
        "  basis                              both            Design basis\n"
        "  Shape                                              W12X72\n"))
        << table.Out;
    for (const char* line :
         {"  Embedment                         18.22  ft        Embedment below the excavation "
          "line, D, site analysis\n",
          "  OrderLength                          31  ft        Length to order\n",
          "  LaggingSize                       0.750  in        Lagging, steel plate: 0.75 in "
          "steel plate, deflection 2.006 in, site analysis\n",
          "  Deflection                        5.141  in        Top deflection, fixed at the toe, "
          "site analysis\n",
          "  checks_ok                         false            Design checks: NOT OK: site "
          "analysis: bending stress ratio 1.095 > 1.000\n\nInputs\n"})
        EXPECT_NE(table.Out.find(line), std::string::npos) << line;

    // On Kestrow's basis its own values, and a failed calculation has no design to build.
    std::ofstream(Folder.Path() / "own.json") << R"({"settings": {"basis": "kestrow"}})";
    // On the kestrow basis the design takes the model's own length and deflection, and its 5/8
    // inch plate gives 0.625.
    const nlohmann::json own =
        RunJson({"calc", "--json", "--shape", "W12X72", "--site", "own.json"}, 0);
    EXPECT_EQ(own["design"]["BeamLength"], own["results"]["BeamLength"]);
    EXPECT_EQ(own["design"]["Deflection"], own["results"]["MaxDeflection"]);
    EXPECT_EQ(own["design"]["DeflectionFixity"], "excavation_line");
    EXPECT_EQ(own["design"]["LaggingSize"], 0.625); // "5/8 inch Steel Plate"
    EXPECT_EQ(own["design"]["checks_ok"], true);
    // A failed calculation has no design to build: the key is null.
    EXPECT_TRUE(RunJson({"calc", "--json", "--set", "ShapeIndex=-1"}, 1)["design"].is_null());
}

// Every command makes the results of a design once: one site analysis for calc, calc --json
// and each batch line, and for design one for the search and one for the design to build
// with the lightest shape (another design).
TEST(CliResults, OneSiteAnalysisPerDesign) {
    // Runs RunCli in the same process with string streams, so the counter of site analyses made
    // can be read before and after each command.
    kestrow_testing::tTempFolder folder("cli-results");
    const std::string batch = (folder / "designs.jsonl").string();
    // Three batch lines, each a separate design with its own override.
    std::ofstream(batch) << "{\"H\": 14}\n{\"Phi\": 34}\n{\"shape\": \"W14X90\"}\n";
    // KESTROW_BIN_DIR is joined to the file name by literal concatenation, so it must expand to a
    // string literal.
    const std::string catalogue = KESTROW_BIN_DIR "/data.dat";
    const struct {
        std::vector<std::string> Args;
        unsigned long Analyses;
    } cases[] = {
        {{"calc", "--catalogue", catalogue}, 1},
        {{"calc", "--json", "--catalogue", catalogue}, 1},
        {{"calc", "--batch", batch, "--catalogue", catalogue}, 3},
        {{"design", "--json", "--catalogue", catalogue}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args[0] + " " + c.Args[1]);
        std::ostringstream out, err;
        // The difference of the counter around one command is the number of site analyses that
        // command made: one per design, two for design.
        const unsigned long before = SiteAnalysesMade();
        EXPECT_EQ(RunCli(c.Args, out, err), 0) << err.str();
        EXPECT_EQ(SiteAnalysesMade() - before, c.Analyses);
    }
}
