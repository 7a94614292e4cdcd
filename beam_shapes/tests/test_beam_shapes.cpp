// Tests of the steel shape catalogue: text forms, number parsing, loading from
// small SQLite files, and the shipped data.dat.
#include "beam_shapes.h"

#include "misc.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <future>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Column 1 is the first column that AddShape turns into text, so each case checks the text the
// shape stores for a value under its catalogue's separator. For example, 0.25 under ',' becomes
// "0,25", and the text "0,25" under '.' becomes "0.25" because every comma in a text is replaced
// by the separator.
TEST(BeamShapeText, NumbersAndTextsUnderEachSeparator) {
    struct tCase {
        tVariant Value;
        char Separator;
        const char* Text;
    };
    // 1/3 stops at 15 significant digits, 123456789012345 has exactly 15 digits and stays whole,
    // and 1e20 and -1.5e-7 take an upper-case E with no padded exponent. The case "a,b,c" under
    // ';' shows that every comma is replaced, not only a decimal one.
    const tCase cases[] = {
        {29.0, '.', "29"},
        {199.0, ',', "199"},
        {0.25, ',', "0,25"},
        {1.0 / 3.0, '.', "0.333333333333333"},
        {123456789012345.0, '.', "123456789012345"},
        {1e20, '.', "1E20"},
        {-1.5e-7, ',', "-1,5E-7"},
        {0.0001, '.', "0.0001"},
        {std::int64_t{42}, ',', "42"},
        {std::string("0,25"), '.', "0.25"},
        {std::string("0.25"), '.', "0.25"},
        {std::string("W14X22"), ',', "W14X22"},
        {std::string("a,b,c"), ';', "a;b;c"},
    };
    // Each case builds its own catalogue, because the separator is fixed when a tBeamShapes is
    // constructed.
    for (const tCase& c : cases) {
        tBeamShapes shapes(c.Separator);
        // Column 0 takes an integer id, since it is kept as delivered and is never converted; the
        // value under test goes into column 1.
        shapes.AddShape({std::int64_t{1}, c.Value});
        EXPECT_EQ(shapes.ShapeAt(0)->ColumnText(1), c.Text) << c.Text;
    }
}

// The text "0,25" reads as 0.25 under '.' as well, because AddShape has already replaced its comma
// with the separator. Surrounding blanks, a leading plus sign and an exponent are all accepted.
TEST(BeamShapeReal, ParsesWithTheCatalogueSeparator) {
    struct tCase {
        tVariant Value;
        char Separator;
        double Real;
    };
    const tCase cases[] = {
        {std::string("0,25"), '.', 0.25},
        {std::string("0,25"), ',', 0.25},
        {0.25, ',', 0.25},
        {std::string(" 12.5 "), '.', 12.5},
        {std::string("+3"), '.', 3.0},
        {std::string("-1e3"), '.', -1000.0},
        {std::int64_t{7}, ',', 7.0},
        {tEmpty{}, '.', 0.0},
    };
    for (const tCase& c : cases) {
        tBeamShapes shapes(c.Separator);
        // Column 2 is the first property column (d), and column 1 holds a name, so the row has the
        // shape of a catalogue row.
        shapes.AddShape({std::int64_t{1}, std::string("X"), c.Value});
        EXPECT_DOUBLE_EQ(shapes.ShapeAt(0)->ColumnReal(2), c.Real);
    }
    // A missing column reads as 0, as does an unset shape.
    tBeamShapes shapes;
    // This row supplies only column 0, so columns 1..11 stay empty. An empty column reads as 0 and
    // as "".
    shapes.AddShape({std::int64_t{1}});
    EXPECT_EQ(shapes.ShapeAt(0)->ColumnReal(9), 0.0);
    EXPECT_EQ(shapes.ShapeAt(0)->ColumnText(9), "");
}

// These texts cover empty and blank text, the wrong separator ("1.5" under ','), digit grouping,
// the words inf and nan, an incomplete exponent, a stray sign, an exponent beyond the range of
// double, and hex notation. Every one of them must throw EConvertError carrying the fixed phrase.
TEST(BeamShapeReal, TextThatIsNotANumberThrowsConvertError) {
    struct tCase {
        const char* Text;
        char Separator;
    };
    const tCase cases[] = {{"abc", '.'},     {"", '.'},    {"  ", '.'},    {"1.5", ','},
                           {"1,000.5", '.'}, {"inf", '.'}, {"nan", '.'},   {"1e", '.'},
                           {"1-2", '.'},     {"++1", '.'}, {"1e999", '.'}, {"0x10", '.'}};
    for (const tCase& c : cases) {
        tBeamShapes shapes(c.Separator);
        shapes.AddShape({std::int64_t{1}, std::string("X"), std::string(c.Text)});
        // ADD_FAILURE does not end the test, so the loop goes on to the remaining cases after a
        // text that wrongly parses.
        try {
            shapes.ShapeAt(0)->ColumnReal(2);
            ADD_FAILURE() << "no error for '" << c.Text << "'";
        } catch (const EConvertError& error) {
            EXPECT_NE(std::string(error.what()).find("not a valid floating point value"),
                      std::string::npos);
        }
    }
}

// The fourteen values run 0.5..13.5. Column 0 stays the real 0.5, column 11 becomes the text
// "11.5", values 12 and 13 are dropped, and column numbers outside 0..11 read as null.
TEST(BeamShapes, AddShapeColumnsAndBounds) {
    tBeamShapes shapes;
    std::vector<tVariant> fourteen;
    for (int i = 0; i < 14; ++i)
        fourteen.emplace_back(static_cast<double>(i) + 0.5);
    shapes.AddShape(fourteen);
    // A null is accepted in column 0, since only columns 1..11 are turned into text. Reading it
    // later as text or as a real then throws.
    shapes.AddShape({tNull{}, std::string("W4X13")});
    ASSERT_EQ(shapes.ShapeCount(), 2);

    const tBeamShape* first = shapes.ShapeAt(0);
    EXPECT_EQ(first->ColumnValue(0), tVariant(0.5)); // column 0 as delivered
    EXPECT_EQ(first->ColumnValue(11), tVariant(std::string("11.5")));
    EXPECT_EQ(first->ColumnValue(12), tVariant(tNull{}));
    EXPECT_EQ(first->ColumnValue(-1), tVariant(tNull{}));

    const tBeamShape* second = shapes.ShapeAt(1);
    EXPECT_EQ(second->ColumnValue(0), tVariant(tNull{}));
    EXPECT_EQ(second->ColumnValue(2), tVariant(tEmpty{}));
    EXPECT_THROW(second->ColumnText(0), std::runtime_error);
    EXPECT_THROW(second->ColumnReal(0), EConvertError);

    EXPECT_EQ(shapes.ShapeAt(2), nullptr);
    EXPECT_EQ(shapes.ShapeAt(-1), nullptr);
    // A null in column 2 throws, and the count staying at 2 shows that a failed AddShape appends
    // nothing.
    EXPECT_THROW(shapes.AddShape({std::int64_t{3}, std::string("W"), tNull{}}), std::runtime_error);
    EXPECT_EQ(shapes.ShapeCount(), 2);
}

// Writes small catalogue files for the loader.
class CatalogueFile : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: several build trees may run at once.
        Dir = fs::path(::testing::TempDir()) /
              ("beam_shapes_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        // Clearing first removes leftovers of an earlier run with the same test name and process
        // id, so Make always starts from a file that does not exist.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    // Every catalogue is written as Dir/data.dat, so the tests can look for "data.dat" in error
    // messages. EXPECT is used here instead of ASSERT because gtest's ASSERT only works in
    // functions that return void.
    std::string Make(const std::string& sql) {
        const std::string path = (Dir / "data.dat").string();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        return path;
    }

    // Returns the runtime_error's message, or "" when the load succeeds, so the tests search the
    // result with find. An exception of any other type passes out and fails the test.
    static std::string LoadError(const std::string& path) {
        try {
            LoadBeamShapes(path);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }

    fs::path Dir;
};

// Only the first ten catalogue columns appear here, without A and ry. The loader reads the columns
// by their position in "select *", so their names do not matter to it.
const char* const TenColumns =
    "create table beam_shapes (id integer, name text, d real, tw real, bf real, tf real, "
    "rT real, dAf real, Ix real, Sx real);";

// An empty table is not an error: it gives a catalogue with no shapes, and ShapeAt(0) then returns
// nullptr.
TEST_F(CatalogueFile, EmptyTableGivesEmptyCatalogue) {
    auto shapes = LoadBeamShapes(Make(TenColumns));
    EXPECT_EQ(shapes->ShapeCount(), 0);
    EXPECT_EQ(shapes->ShapeAt(0), nullptr);
}

// The columns are untyped, so the ids keep their stored types: an integer 7 in the first row and
// the text "first" in the second. The catalogue is loaded with ',', so 0.205 becomes "0,205", and
// the rows come back in insertion order.
TEST_F(CatalogueFile, RowsInStoredOrderAndFourteenColumnsKeepTwelve) {
    auto shapes = LoadBeamShapes(
        Make("create table beam_shapes (a, b, c, d, e, f, g, h, i, j, k, l, m, n);"
             "insert into beam_shapes values (7, 'W8X10', 7.89, 0.17, 3.94, 0.205, 1.0, 9.8, "
             "30.8, 7.81, 2.96, 0.841, 'extra', null);"
             "insert into beam_shapes values ('first', 'W4X13', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "
             "11, 12);"),
        ',');
    ASSERT_EQ(shapes->ShapeCount(), 2);
    const tBeamShape* a = shapes->ShapeAt(0);
    EXPECT_EQ(a->ColumnValue(0), tVariant(std::int64_t{7}));
    EXPECT_EQ(a->ColumnText(1), "W8X10");
    EXPECT_EQ(a->ColumnText(5), "0,205");
    EXPECT_DOUBLE_EQ(a->ColumnReal(9), 7.81);
    EXPECT_DOUBLE_EQ(a->ColumnReal(11), 0.841);
    EXPECT_EQ(a->ColumnValue(12), tVariant(tNull{})); // the null in column 14 was never read
    EXPECT_EQ(shapes->ShapeAt(1)->ColumnValue(0), tVariant(std::string("first")));
    EXPECT_EQ(shapes->ShapeAt(1)->ColumnText(9), "8");
}

// A table of three columns leaves columns 3..11 empty, and they read as 0.
TEST_F(CatalogueFile, FewerColumnsLeaveTheRestEmpty) {
    auto shapes = LoadBeamShapes(Make("create table beam_shapes (id, name, d);"
                                      "insert into beam_shapes values (1, 'W4X13', 4.16);"));
    ASSERT_EQ(shapes->ShapeCount(), 1);
    EXPECT_EQ(shapes->ShapeAt(0)->ColumnValue(3), tVariant(tEmpty{}));
    EXPECT_EQ(shapes->ShapeAt(0)->ColumnReal(9), 0.0);
}

// The same file is loaded under both separators. The stored text '0,25' in Sx reads as 0.25 each
// time, because the comma is replaced by the separator before parsing.
TEST_F(CatalogueFile, CommaTextReadsTheSameUnderEitherSeparator) {
    const std::string path =
        Make(std::string(TenColumns) +
             "insert into beam_shapes values (1, 'X', 1, 1, 1, 1, 1, 1, 1, '0,25');");
    for (char separator : {'.', ','}) {
        auto shapes = LoadBeamShapes(path, separator);
        EXPECT_EQ(shapes->DecimalSeparator(), separator);
        EXPECT_DOUBLE_EQ(shapes->ShapeAt(0)->ColumnReal(9), 0.25) << separator;
    }
}

// The null is in tf of the second row. The message must name the file, the row counted from 1, and
// the word null.
TEST_F(CatalogueFile, NullInANamedColumnEndsTheLoad) {
    const std::string message =
        LoadError(Make(std::string(TenColumns) +
                       "insert into beam_shapes values (1, 'A', 1, 1, 1, 1, 1, 1, 1, 1);"
                       "insert into beam_shapes values (2, 'B', 1, 1, 1, null, 1, 1, 1, 1);"));
    EXPECT_NE(message.find("data.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("row 2"), std::string::npos) << message;
    EXPECT_NE(message.find("null"), std::string::npos) << message;
}

// A missing table yields SQLite's own message together with the file name. A file of 4096 'x'
// bytes has no SQLite header, so SQLite reports that it is not a database.
TEST_F(CatalogueFile, MissingTableOrDamagedFileCarrySqliteMessage) {
    std::string message = LoadError(Make("create table other (x);"));
    EXPECT_NE(message.find("no such table: beam_shapes"), std::string::npos) << message;
    EXPECT_NE(message.find("data.dat"), std::string::npos) << message;

    const fs::path junk = Dir / "junk.dat";
    std::ofstream(junk) << std::string(4096, 'x');
    message = LoadError(junk.string());
    EXPECT_NE(message.find("not a database"), std::string::npos) << message;
}

// The file is opened read-only, so a missing catalogue is never created: the folder is still empty
// after the failed load.
TEST_F(CatalogueFile, MissingFileIsAnErrorAndStaysMissing) {
    const fs::path missing = Dir / "data.dat";
    const std::string message = LoadError(missing.string());
    EXPECT_NE(message.find("unable to open database file"), std::string::npos) << message;
    EXPECT_NE(message.find(missing.string()), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(fs::is_empty(Dir));
}

// Two shapes under one name (case aside) are refused by that name: a search could
// recommend the second, which the name then cannot select.
TEST_F(CatalogueFile, DuplicateShapeNameIsRefusedByName) {
    const std::string message =
        LoadError(Make(std::string(TenColumns) +
                       "insert into beam_shapes values (1, 'W8X10', 1, 1, 1, 1, 1, 1, 1, 1);"
                       "insert into beam_shapes values (2, 'W8X13', 1, 1, 1, 1, 1, 1, 1, 1);"
                       "insert into beam_shapes values (3, 'w8x10', 2, 2, 2, 2, 2, 2, 2, 2);"));
    // The rows in the message are counted from 1, and the name is quoted as the later row spells
    // it.
    EXPECT_NE(message.find("data.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("the shape name \"w8x10\" is used twice (rows 1 and 3)"),
              std::string::npos)
        << message;
}

// A named pipe as the catalogue is refused at once instead of waiting for a writer.
TEST_F(CatalogueFile, PipeIsRefusedWithoutWaiting) {
    const fs::path pipe = Dir / "pipe.dat";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The load runs on another thread, so a blocking open turns into a timeout instead of a test
    // that never ends.
    auto loading = std::async(std::launch::async, [&] { return LoadError(pipe.string()); });
    const bool finished = loading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // A future from std::async waits for its task when it is destroyed. Without releasing the
    // reader, the failing ASSERT below would still hang on leaving the test.
    if (!finished) {
        // Release the blocked reader, so that the test can end and report.
        const int writer = ::open(pipe.c_str(), O_WRONLY);
        if (writer >= 0) ::close(writer);
    }
    ASSERT_TRUE(finished) << "loading a named pipe hangs";
    const std::string message = loading.get();
    EXPECT_NE(message.find("is a named pipe, not a regular file"), std::string::npos) << message;
}

// The catalogue the build ships beside the program.
TEST(ShippedCatalogue, HoldsTheWAndHPShapesInOrder) {
    // The catalogue is loaded with ',', so the texts checked below use a comma as their decimal
    // mark.
    auto shapes = LoadBeamShapes(std::string(KESTROW_BIN_DIR) + "/data.dat", ',');
    ASSERT_EQ(shapes->ShapeCount(), 311);
    EXPECT_EQ(shapes->ShapeAt(0)->ColumnText(1), "W4X13");
    EXPECT_EQ(shapes->ShapeAt(310)->ColumnText(1), "HP18X204");

    // The loop checks that the ids run 1..311 in order and that columns 2..11 are all positive,
    // which also requires A and ry to be present. It then checks the order of the shapes by their
    // names.
    int w14x22 = -1;
    std::string previousKind;
    double previousDepth = 0, previousWeight = 0;
    for (int i = 0; i < shapes->ShapeCount(); ++i) {
        const tBeamShape* shape = shapes->ShapeAt(i);
        EXPECT_EQ(shape->ColumnValue(0), tVariant(std::int64_t{i + 1}));
        for (int column = 2; column < tBeamShape::ColumnCount; ++column) {
            EXPECT_GT(shape->ColumnReal(column), 0.0) << i << " " << column;
        }
        // W before HP; each by nominal depth, then by nominal weight.
        const std::string name = shape->ColumnText(1);
        const std::size_t x = name.find('X');
        ASSERT_NE(x, std::string::npos) << name;
        // The kind is "HP" when the name starts with H, and "W" otherwise. For example, "W14X22"
        // gives kind W, depth 14 and weight 22, and "HP18X204" gives kind HP, depth 18 and weight
        // 204.
        const std::string kind = name.substr(0, name[0] == 'H' ? 2 : 1);
        const double depth = std::stod(name.substr(kind.size(), x - kind.size()));
        const double weight = std::stod(name.substr(x + 1));
        // Within one kind, either the depth rises, or the depth stays the same and the weight
        // rises. previousKind starts empty, so the first shape must be W, and the first change of
        // kind must lead to HP.
        if (kind == previousKind) {
            EXPECT_TRUE(depth > previousDepth ||
                        (depth == previousDepth && weight > previousWeight))
                << name;
        } else {
            EXPECT_EQ(kind, previousKind.empty() ? "W" : "HP") << name;
        }
        previousKind = kind;
        previousDepth = depth;
        previousWeight = weight;
        if (name == "W14X22") w14x22 = i;
    }

    ASSERT_GE(w14x22, 0);
    const tBeamShape* shape = shapes->ShapeAt(w14x22);
    // Whole numbers come back without decimals, as "199" and "29", and tf comes back with the
    // comma separator, as "0,335".
    EXPECT_EQ(shape->ColumnText(8), "199");
    EXPECT_EQ(shape->ColumnReal(8), 199.0);
    EXPECT_EQ(shape->ColumnText(9), "29");
    EXPECT_EQ(shape->ColumnReal(9), 29.0);
    EXPECT_EQ(shape->ColumnText(5), "0,335");
    // rT = bf / sqrt(12 (1 + aw/6)), aw = (d - 2 tf) tw / (bf tf); d/Af = d / (bf tf).
    const double d = 13.7, tw = 0.23, bf = 5.0, tf = 0.335;
    // With these numbers, aw = (13.7 - 0.67) * 0.23 / 1.675 = 1.7892, so rT = 5 / sqrt(12 *
    // 1.2982) = 1.2668, and d/Af = 13.7 / 1.675 = 8.1791.
    const double aw = (d - 2 * tf) * tw / (bf * tf);
    EXPECT_NEAR(shape->ColumnReal(6), bf / std::sqrt(12 * (1 + aw / 6)), 0.0005);
    EXPECT_NEAR(shape->ColumnReal(7), d / (bf * tf), 0.0005);
}

// SQLite is queried directly, because the loader turns columns 1.. into text, and ColumnValue then
// cannot show the stored type. The count must equal all 311 rows. "d/Af" is quoted because of its
// slash, and A and ry are not checked.
TEST(ShippedCatalogue, StoresAnIntegerIdATextNameAndRealProperties) {
    sqlite3* db = nullptr;
    const std::string path = std::string(KESTROW_BIN_DIR) + "/data.dat";
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "select count(*) from beam_shapes where typeof(id) = 'integer' "
                                 "and typeof(name) = 'text' and typeof(d) = 'real' and "
                                 "typeof(tw) = 'real' and typeof(bf) = 'real' and typeof(tf) = "
                                 "'real' and typeof(rT) = 'real' and typeof(\"d/Af\") = 'real' "
                                 "and typeof(Ix) = 'real' and typeof(Sx) = 'real'",
                                 -1, &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 311);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

} // namespace
