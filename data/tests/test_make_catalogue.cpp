// Tests of the build tool that turns the catalogue source into data.dat.
#include "beam_shapes.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary folder. Run keeps the tool's error output so that assertions
// can print it and search it for messages.
class CatalogueTool : public ::testing::Test {
protected:
    // Runs the tool on `csv`; returns its exit status.
    int Run(const std::string& csv) {
        // The temporary stream flushes and closes at the end of the statement, so the source is
        // complete before the tool reads it.
        std::ofstream(Dir / "source.csv") << csv;
        const kestrow_testing::tToolRun run = kestrow_testing::RunTool(
            KESTROW_MAKE_CATALOGUE, {(Dir / "source.csv").string(), Output().string()}, Dir.Path());
        LastErrors = run.Err;
        return run.Status;
    }
    fs::path Output() const { return Dir / "data.dat"; }
    std::string Errors() const { return LastErrors; }

    kestrow_testing::tTempFolder Dir{"catalogue_tool"};
    std::string LastErrors;
};

// Must match the tool's header exactly, plus the line end.
const char* const Header = "id,name,d,tw,bf,tf,rT,d/Af,Ix,Sx,A,ry\n";

TEST_F(CatalogueTool, BuildsTheTableInSourceOrder) {
    ASSERT_EQ(Run(std::string(Header) + "1,W4X13,4.16,0.280,4.06,0.345,1.110,2.970,11.3,5.46,3.83,1.00\n"
                                        "2,W14X22,13.7,0.230,5.00,0.335,1.267,8.179,199,29.0,6.49,1.04\n"),
              0)
        << Errors();
    auto shapes = LoadBeamShapes(Output().string());
    ASSERT_EQ(shapes->ShapeCount(), 2);
    EXPECT_EQ(shapes->ShapeAt(1)->ColumnText(1), "W14X22");
    // Column 9 is Sx. The 29.0 stored as REAL reads back as the text "29".
    EXPECT_EQ(shapes->ShapeAt(1)->ColumnText(9), "29");
    EXPECT_EQ(shapes->ShapeAt(1)->ColumnText(10), "6.49");
    EXPECT_EQ(shapes->ShapeAt(1)->ColumnText(11), "1.04");
    // The id is stored as an integer, so it reads back as an int64 and not as a double.
    EXPECT_EQ(shapes->ShapeAt(0)->ColumnValue(0), tVariant(std::int64_t{1}));
}

TEST_F(CatalogueTool, BrokenSourceFailsClearlyAndLeavesNoFile) {
    struct tCase {
        std::string Csv;
        const char* Message;
    };
    const std::string row = "1,W4X13,4.16,0.280,4.06,0.345,1.110,2.970,11.3,5.46,3.83,1.00\n";
    const tCase cases[] = {
        {"id,name,d\n" + row, "header"},
        {std::string(Header) + "1,W4X13,4.16\n", ":2: expected 12 fields, found 3"},
        {std::string(Header) + row + "2,W5X16,5.01,0.240,5.00,0.360,1.379,2.783,21.4,8.55,4.68,\n",
         ":3: '' is not a number"},
        {std::string(Header) + "1,W4X13,4.16,0.280,4.06,0.345,1.110,2.970,11.3,5.46,3,83,1.00\n",
         "expected 12 fields, found 13"},
        {std::string(Header) + "x,W4X13,4.16,0.280,4.06,0.345,1.110,2.970,11.3,5.46,3.83,1.00\n",
         "'x' is not a number"},
        {std::string(Header) + row + row, "UNIQUE constraint failed"},
        {std::string(Header) + "1,,4.16,0.280,4.06,0.345,1.110,2.970,11.3,5.46,3.83,1.00\n", "no name"},
    };
    // All cases share one folder and one output path. Each failed run must leave neither the
    // output nor the .part temporary behind.
    for (const tCase& c : cases) {
        EXPECT_EQ(Run(c.Csv), 1) << c.Message;
        EXPECT_NE(Errors().find(c.Message), std::string::npos) << Errors();
        EXPECT_FALSE(fs::exists(Output())) << c.Message;
        EXPECT_FALSE(fs::exists(Output().string() + ".part")) << c.Message;
    }
}

} // namespace
