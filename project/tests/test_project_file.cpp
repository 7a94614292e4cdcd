// Tests of the project file: layout, texts, dates, loading into the wall model,
// damaged files and safe saving.
#include "project_file.h"

#include "calculation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <bit>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// A record with a distinct value in every field.
tProjectRecord Sample() {
    // Every field gets a value different from the defaults and from the others, so a field written
    // to the wrong offset or left out changes the decoded record and the tests notice.
    tProjectRecord r;
    r.Input("Phi") = 33.5;
    r.Input("Gamma") = 120.25;
    r.Input("Qs") = 300;
    r.Input("FSp") = 1.5;
    r.Input("PW_B") = 2.75;
    r.Input("Beta") = 12.5;
    r.Input("X") = 1.25;
    r.Input("H") = 18.5;
    r.Input("S") = 7.5;
    r.Input("B") = 2.5;
    r.Input("ShapeIndex") = 71;
    r.Input("SeismicLoad") = 4.5;
    r.Input("SeismicLocation") = -3.25;
    r.Input("SteelPlateLagging") = 0;
    r.Input("LaggingFb") = 1100;
    r.Input("LaggingFv") = 95;
    r.Input("LaggingCd") = 1.2;
    r.Input("LaggingCfy") = 1.4;
    r.Input("LaggingCp") = 625;
    // The six texts in their order in the file (Designed By, Organization, Project, Job number,
    // Client, Wall Location), then the date; the first two hold characters outside ASCII that have
    // a byte in Windows-1252.
    r.Info = {"Zoë Ærøskøbing", "Café € Co.", "Project", "J-17", "Client", "North wall", 45678.75};
    return r;
}

// Assembles eight bytes, lowest first, into a double; at() throws std::out_of_range instead of
// reading past the end.
double RealAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= std::uint64_t{bytes.at(offset + i)} << (8 * i);
    return std::bit_cast<double>(bits);
}

// Four bytes, lowest first, read as a signed count; 0xFFFFFFFF becomes -1 through the cast.
std::int32_t IntegerAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= std::uint32_t{bytes.at(offset + i)} << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// Overwrites four existing bytes with the value's two's-complement form, lowest first; it never
// grows the vector.
void PutInteger(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + i) =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// Every in-memory decode reports damage under the name "test.kst", which the error tests look for.
tProjectRecord Decode(const std::vector<std::uint8_t>& bytes) {
    return DecodeProject(bytes.data(), bytes.size(), "test.kst");
}

TEST(ProjectImage, FixedFieldsSitAtTheirOffsetsLittleEndian) {
    const tProjectRecord r = Sample();
    const std::vector<std::uint8_t> bytes = EncodeProject(r);
    // The first eight bytes of 33.5 are 00 00 00 00 00 C0 40 40, lowest first.
    EXPECT_EQ(bytes[5], 0xC0);
    EXPECT_EQ(bytes[7], 0x40);
    // The ten leading reals fill offsets 0 to 79, eight bytes each, in this order.
    const double reals[] = {r.Input("Phi"), r.Input("Gamma"), r.Input("Qs"), r.Input("FSp"), r.Input("PW_B"), r.Input("Beta"), r.Input("X"), r.Input("H"), r.Input("S"), r.Input("B")};
    for (std::size_t i = 0; i < std::size(reals); ++i)
        EXPECT_EQ(RealAt(bytes, 8 * i), reals[i]);
    // Layout after the reals: shape integer at 80, two seismic reals at 84 and 92, the lagging
    // flag at 100, five lagging reals from 104 to 143, and the first text count at 144.
    EXPECT_EQ(IntegerAt(bytes, 80), 71);
    EXPECT_EQ(RealAt(bytes, 84), r.Input("SeismicLoad"));
    EXPECT_EQ(RealAt(bytes, 92), r.Input("SeismicLocation"));
    EXPECT_EQ(IntegerAt(bytes, 100), 0);
    EXPECT_EQ(RealAt(bytes, 104), r.Input("LaggingFb"));
    EXPECT_EQ(RealAt(bytes, 136), r.Input("LaggingCp"));
    // "Zoë Ærøskøbing" is 14 characters and 14 bytes in Windows-1252.
    EXPECT_EQ(IntegerAt(bytes, 144), 14);
    // The count takes bytes 144 to 147, so byte 150 is the third character.
    EXPECT_EQ(bytes[144 + 4 + 2], 0xEB); // ë
    // Then "Café € Co." (10 bytes, € is 0x80), then the date.
    EXPECT_EQ(IntegerAt(bytes, 162), 10);
    EXPECT_EQ(bytes[166 + 5], 0x80);
    // The date sits between Organization and Project, not after all six texts.
    EXPECT_EQ(RealAt(bytes, 176), 45678.75);
    EXPECT_EQ(IntegerAt(bytes, 184), 7); // "Project"
}

// Empty texts are their four count bytes alone, so 176 bytes in all; a text
// of n bytes takes 4 + n, n more than an empty one.
TEST(ProjectImage, SizeIs176PlusTheTextBytes) {
    // 176 = 144 fixed bytes + 8 for the date + six counts of 4; each case text becomes a single
    // byte after conversion, except "abc".
    struct tCase {
        std::string Text;
        std::size_t Size;
    };
    // Ω and the four-byte character have no Windows-1252 byte and are written as one '?', so they
    // add one byte like é and €.
    const tCase cases[] = {{"", 176},  {"abc", 179}, {"é", 177},
                           {"€", 177}, {"Ω", 177},   {"\xF0\x9F\x98\x80", 177}};
    for (const tCase& c : cases) {
        // Each text field is tried alone, so a field that skips the conversion or writes a wrong
        // count shows by its index.
        for (int field = 0; field < 6; ++field) {
            tProjectRecord r;
            std::string* texts[] = {&r.Info.DesignedBy, &r.Info.Organization, &r.Info.Project,
                                    &r.Info.JobNum,     &r.Info.Client,       &r.Info.WallLocation};
            *texts[field] = c.Text;
            EXPECT_EQ(EncodeProject(r).size(), c.Size) << c.Text << " in text " << field;
        }
    }
}

TEST(ProjectImage, RoundTripKeepsEveryValue) {
    const tProjectRecord r = Sample();
    const std::vector<std::uint8_t> bytes = EncodeProject(r);
    // Every value of the sample, texts through Windows-1252 included, survives encoding and
    // decoding.
    EXPECT_EQ(Decode(bytes), r);
    // Bytes after the last field are never read.
    std::vector<std::uint8_t> longer = bytes;
    // This tail does not start with the site block's magic word, so the decoder stops at the last
    // field.
    longer.insert(longer.end(), {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});
    EXPECT_EQ(Decode(longer), r);
}

TEST(ProjectText, Windows1252BothWays) {
    struct tCase {
        const char* Utf8;
        const char* Bytes;
    };
    // Each invalid or unmappable UTF-8 sequence turns into '?' per character or per bad byte, as
    // the counts of '?' in the expected strings show.
    const tCase cases[] = {
        {"abc", "abc"},
        {"é", "\xE9"},
        {"€", "\x80"},
        {"„Š‰Ÿ", "\x84\x8A\x89\x9F"},
        {"ÿ\u00A0", "\xFF\xA0"},
        {"Ω≈", "??"},                  // no byte in the code page
        {"a\xF0\x9F\x98\x80z", "a?z"}, // one character beyond the BMP, one '?'
        {"\xC3", "?"},                 // cut-off sequence
        {"\xC0\xAF", "??"},            // overlong form
        {"\xED\xA0\x80", "???"},       // a surrogate
    };
    for (const tCase& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Bytes) << c.Utf8;
    EXPECT_EQ(Cp1252ToUtf8("\x80\xE9\x9F"), "€éŸ");

    // Every byte reads as exactly one character and writes back as itself,
    // the five bytes the code page leaves undefined included.
    std::string all;
    // Byte 0 is left out; bytes 1 to 255 must all survive UTF-8 and back, and then a full save and
    // load as the Client text.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string text = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(text), all);
    tProjectRecord r;
    r.Info.Client = text;
    EXPECT_EQ(Decode(EncodeProject(r)).Info.Client, text);
}

// Designed By is empty in the record, so replacing its count by zero or a negative value leaves
// every later field at its own offset.
TEST(ProjectImage, NonPositiveCountIsAnEmptyTextAndNothingMore) {
    tProjectRecord r = Sample();
    r.Info.DesignedBy = "";
    // INT32_MIN is included so that a count negated or widened without care would show.
    for (std::int32_t count : {0, -5, std::numeric_limits<std::int32_t>::min()}) {
        std::vector<std::uint8_t> bytes = EncodeProject(r);
        PutInteger(bytes, 144, count);
        EXPECT_EQ(Decode(bytes), r) << count;
    }
}

// Each count asks for more than the fourteen bytes left; 15 is the closest case, one byte too
// many.
TEST(ProjectImage, CountBeyondTheFileIsAnErrorNamingFileAndText) {
    std::vector<std::uint8_t> bytes = EncodeProject(Sample());
    for (std::int32_t count : {2000000000, std::numeric_limits<std::int32_t>::max(), 15}) {
        PutInteger(bytes, 144, count);
        // The buffer is not restored between counts; each pass keeps the first 162 bytes and
        // rewrites the count.
        bytes.resize(144 + 4 + 14); // the file ends right after fourteen bytes
        try {
            Decode(bytes);
            ADD_FAILURE() << count;
        } catch (const EProjectFileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("test.kst"), std::string::npos) << message;
            EXPECT_NE(message.find("Designed By"), std::string::npos) << message;
            // The message repeats the claimed count, so 2147483647 must appear in full.
            EXPECT_NE(message.find(std::to_string(count)), std::string::npos) << message;
        }
    }
}

TEST(ProjectImage, FileEndingEarlyNamesTheMissingField) {
    const std::vector<std::uint8_t> full = EncodeProject(Sample());
    // 176 plus the six sample texts: 14, 10, 7 ("Project"), 4 ("J-17"), 6 ("Client") and 10
    // ("North wall").
    ASSERT_EQ(full.size(), 176u + 14 + 10 + 7 + 4 + 6 + 10);
    struct tCase {
        std::size_t Size;
        const char* Field;
    };
    // Each size cuts the file inside or just before one field: 83 is one byte short of the integer
    // at 80, 143 one short of Cp at 136, 180 halfway through the date at 176.
    const tCase cases[] = {
        {0, "soil friction angle phi"},
        {7, "soil friction angle phi"},
        {56, "shored height H"},
        {83, "steel shape position"},
        {100, "lagging design"},
        {143, "allowable compression stress Cp"},
        {144, "Designed By"},
        {150, "Designed By"}, // inside the text's bytes
        {162, "Organization"},
        {180, "project date"}, // a date cut short
        {full.size() - 1, "Wall Location"},
    };
    // The message must name the file path and the field in double quotes.
    for (const tCase& c : cases) {
        const std::vector<std::uint8_t> part(full.begin(), full.begin() + c.Size);
        try {
            DecodeProject(part.data(), part.size(), "/data/north.kst");
            ADD_FAILURE() << "no error at " << c.Size;
        } catch (const EProjectFileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("/data/north.kst"), std::string::npos) << message;
            EXPECT_NE(message.find(std::string("\"") + c.Field + "\""), std::string::npos)
                << c.Size << ": " << message;
        }
    }
}

TEST(ProjectDate, DaysSince30December1899) {
    struct tCase {
        double Date;
        int Year, Month, Day;
    };
    // Day 60 is 28 February 1900 and 61 is 1 March: no 29 February 1900 exists in this count;
    // -1.25 gives 29 December, so the fraction is cut toward zero rather than floored.
    const tCase cases[] = {
        {0.0, 1899, 12, 30},    {1.0, 1899, 12, 31},        {2.5, 1900, 1, 1},
        {60.0, 1900, 2, 28},    {61.0, 1900, 3, 1},         {36526.0, 2000, 1, 1},
        {36585.0, 2000, 2, 29}, {-1.25, 1899, 12, 29},      {-0.5, 1899, 12, 30},
        {-693593.0, 1, 1, 1},   {2958465.99, 9999, 12, 31},
    };
    for (const tCase& c : cases) {
        int year = 0, month = 0, day = 0;
        CivilFromDate(c.Date, year, month, day);
        EXPECT_EQ(year * 10000 + month * 100 + day, c.Year * 10000 + c.Month * 100 + c.Day)
            << c.Date;
        // Only non-negative dates are checked backwards, since there truncation and floor agree;
        // -1.25 truncates to -1 but floors to -2.
        if (c.Date >= 0) {
            EXPECT_EQ(DateFromCivil(c.Year, c.Month, c.Day), std::floor(c.Date)) << c.Date;
        }
    }
    int year = 0, month = 0, day = 0;
    // NaN, infinity and days before 1 January of year 1 or after 31 December 9999 throw
    // std::out_of_range rather than giving a year.
    for (double bad : {std::nan(""), HUGE_VAL, -693594.0, 2958466.0, 1e300}) {
        EXPECT_THROW(CivilFromDate(bad, year, month, day), std::out_of_range) << bad;
    }
    // 2023 is not a leap year, so February 29 is refused like month 13.
    EXPECT_THROW(DateFromCivil(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(DateFromCivil(2023, 13, 1), std::invalid_argument);
}

// Loading into the wall model.
TEST(ProjectApply, CaptureAndApplyCarryEveryInput) {
    tKestrow source(true);
    tProjectRecord r = Sample();
    ApplyProject(r, source);
    // With every sample value inside the setters' ranges, capturing the wall gives the record back
    // unchanged.
    EXPECT_EQ(CaptureProject(source, r.Info), r); // every sample value lies in range

    // The flag goes through a real file image before reaching the wall.
    r.Input("SteelPlateLagging") = 2; // anything but 0 is steel plate, saved again as 1
    tKestrow wall(true);
    ApplyProject(Decode(EncodeProject(r)), wall);
    EXPECT_TRUE(wall.SteelPlateLagging());
    // Loading a project marks the wall as changed.
    EXPECT_TRUE(wall.Changed());
    const std::vector<std::uint8_t> again = EncodeProject(CaptureProject(wall, r.Info));
    EXPECT_EQ(IntegerAt(again, 100), 1);
}

TEST(ProjectApply, SettersClampInFileOrder) {
    struct tCase {
        double Phi, Beta, H;
        double WantPhi, WantBeta, WantH;
    };
    // From the cases: phi above 37 becomes 37, beta is held between 0 and the phi already set, and
    // H between 5 and 32.
    const tCase cases[] = {
        {45, 40, 12, 37, 37, 12}, // beta held to the phi just read
        {30, 10, 50, 30, 10, 32},
        {30, -4, 4, 30, 0, 5},
        {20, 35, 12, 20, 20, 12},
    };
    for (const tCase& c : cases) {
        tProjectRecord r = Sample();
        r.Input("Phi") = c.Phi;
        r.Input("Beta") = c.Beta;
        r.Input("H") = c.H;
        tKestrow wall(true);
        ApplyProject(Decode(EncodeProject(r)), wall);
        EXPECT_EQ(wall.Phi(), c.WantPhi);
        EXPECT_EQ(wall.Beta(), c.WantBeta);
        EXPECT_EQ(wall.H(), c.WantH);
    }
}

// Files on disk.
class ProjectFile : public ::testing::Test {
protected:
    // The folder name carries the test name and process id, and any leftover from an earlier run
    // is removed first.
    void SetUp() override {
        // One folder per test and process: several build trees may run at once.
        Dir = fs::path(::testing::TempDir()) /
              ("project_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    static std::vector<std::uint8_t> Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // Counts every entry in the folder, so a stray temporary file next to the project makes it too
    // large.
    std::size_t FileCount() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(Dir), {}));
    }

    fs::path Dir;
};

TEST_F(ProjectFile, SaveAndLoadAgain) {
    const fs::path path = Dir / "wall.kst";
    const tProjectRecord r = Sample();
    ASSERT_TRUE(WriteProjectFile(path.string(), r));
    EXPECT_EQ(Contents(path), EncodeProject(r));
    tProjectRecord loaded;
    ASSERT_TRUE(ReadProjectFile(path.string(), loaded));
    EXPECT_EQ(loaded, r);

    // Saving over it replaces it and leaves no temporary file behind.
    tProjectRecord other;
    ASSERT_TRUE(WriteProjectFile(path.string(), other));
    // 176 bytes is the size of a record with all texts empty, so the old longer content was fully
    // replaced, not overwritten in place.
    EXPECT_EQ(Contents(path).size(), 176u);
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(ProjectFile, FileThatCannotBeOpenedGivesFalseAndChangesNothing) {
    const tProjectRecord before = Sample();
    tProjectRecord r = before;
    // A missing file, a folder and a character device each give false without throwing, and the
    // record keeps the sample values.
    EXPECT_FALSE(ReadProjectFile((Dir / "missing.kst").string(), r));
    EXPECT_FALSE(ReadProjectFile(Dir.string(), r));
    EXPECT_FALSE(ReadProjectFile("/dev/null", r));
    EXPECT_EQ(r, before);
    EXPECT_EQ(FileCount(), 0u);
}

TEST_F(ProjectFile, TruncatedFileLeavesRecordAndWallUntouched) {
    const std::vector<std::uint8_t> full = EncodeProject(Sample());
    // Sizes: empty, inside the reals, inside the first text, and one byte short of the end.
    for (std::size_t size : {std::size_t{0}, std::size_t{60}, std::size_t{150}, full.size() - 1}) {
        const fs::path path = Dir / "short.kst";
        Put(path, std::vector<std::uint8_t>(full.begin(), full.begin() + size));
        tKestrow wall(true);
        tProjectRecord r;
        try {
            // Reading throws before returning, so ApplyProject is never reached and the wall keeps
            // its defaults.
            if (ReadProjectFile(path.string(), r)) ApplyProject(r, wall);
            ADD_FAILURE() << size;
        } catch (const EProjectFileError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
        }
        EXPECT_EQ(r, tProjectRecord{}) << size;
        // The wall is compared with a new wall through capture, which covers every input at once.
        EXPECT_EQ(CaptureProject(wall, {}), CaptureProject(tKestrow(true), {})) << size;
    }
}

TEST_F(ProjectFile, SaveThatCannotCreateTheFileGivesFalse) {
    // Failing to create the file gives false instead of an exception.
    EXPECT_FALSE(WriteProjectFile((Dir / "no-such-folder" / "wall.kst").string(), Sample()));
    EXPECT_FALSE(WriteProjectFile("", Sample()));
}

// What is not a regular file is refused by name and left as it is.
TEST_F(ProjectFile, SaveOntoAFolderOrAPipeIsRefusedByName) {
    fs::create_directory(Dir / "folder.kst");
    const fs::path pipe = Dir / "pipe.kst";
    // A named pipe next to the folder; both entries must still exist unchanged afterwards.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<fs::path, const char*> cases[] = {{Dir / "folder.kst", "a folder"},
                                                      {pipe, "a named pipe"}};
    for (const auto& [path, kind] : cases) {
        try {
            WriteProjectFile(path.string(), Sample());
            ADD_FAILURE() << path;
        } catch (const EProjectFileError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot save: \"" + path.string() + "\" is " +
                                                     kind +
                                                     ", not a regular file: it was left as it is.");
        }
    }
    EXPECT_TRUE(fs::is_empty(Dir / "folder.kst"));
    EXPECT_TRUE(fs::is_fifo(pipe));
    // Two entries: the folder and the pipe, with no temporary file beside them.
    EXPECT_EQ(FileCount(), 2u);
}

TEST_F(ProjectFile, SaveFailingMidwayKeepsTheOldFile) {
    const fs::path path = Dir / "wall.kst";
    const tProjectRecord old = Sample();
    ASSERT_TRUE(WriteProjectFile(path.string(), old));
    const std::vector<std::uint8_t> before = Contents(path);

    // Let the process write files of at most 100 bytes: the 176-byte write fails.
    tProjectRecord bigger = old;
    bigger.Info.Client = std::string(500, 'c');
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that exceeding the limit makes the write fail with an error instead of
    // ending the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        WriteProjectFile(path.string(), bigger);
    } catch (const EProjectFileError& error) {
        message = error.what();
    }
    // The limit and handler are restored before any expectation, so a failure below does not leave
    // the process limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // If no exception was thrown the message is empty and this expectation fails.
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_EQ(Contents(path), before);
    EXPECT_EQ(FileCount(), 1u); // the temporary file is gone
}

TEST_F(ProjectFile, SaveKeepsPermissionsAndFollowsALink) {
    const fs::path real = Dir / "real.kst";
    ASSERT_TRUE(WriteProjectFile(real.string(), tProjectRecord{}));
    // Permissions 0640 on the target must survive a save that goes through the link.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, Dir / "link.kst");
    ASSERT_TRUE(WriteProjectFile((Dir / "link.kst").string(), Sample()));
    // Saving through the link replaces the target's content and leaves the link itself a link.
    EXPECT_TRUE(fs::is_symlink(Dir / "link.kst"));
    EXPECT_EQ(Contents(real), EncodeProject(Sample()));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}


// A named pipe given as a project file is refused at once: opening it for reading must not
// wait for a writer.
TEST_F(ProjectFile, PipeIsRefusedWithoutWaiting) {
    const fs::path pipe = Dir / "pipe.kst";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The read runs on another thread so that a blocking open cannot stop the test itself.
    auto reading = std::async(std::launch::async, [&] {
        tProjectRecord r;
        return ReadProjectFile(pipe.string(), r);
    });
    const bool finished = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!finished) {
        // Release the blocked reader, so that the test can end and report.
        const int writer = ::open(pipe.c_str(), O_WRONLY);
        if (writer >= 0) ::close(writer);
    }
    ASSERT_TRUE(finished) << "reading a named pipe hangs";
    EXPECT_FALSE(reading.get());
}

// A file far larger than any design is refused before it is read (here 3 GB, sparse), and a
// text claiming more than a project text may hold is refused by its name.
TEST_F(ProjectFile, OversizedFileOrTextIsRefusedOnOpening) {
    const fs::path huge = Dir / "huge.kst";
    Put(huge, EncodeProject(Sample()));
    // The extension is sparse, so the test uses almost no disk space.
    fs::resize_file(huge, std::uintmax_t{3} << 30);
    tProjectRecord r;
    try {
        ReadProjectFile(huge.string(), r);
        ADD_FAILURE() << "a 3 GB file was read";
    } catch (const EProjectFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The project file \"" + huge.string() +
                      "\" is 3221225472 bytes long, larger than any design can be (at most "
                      "1048576 bytes): it was not opened.");
    }
    // Exactly at the bound is read.
    fs::resize_file(huge, MaxProjectFileBytes);
    EXPECT_TRUE(ReadProjectFile(huge.string(), r));

    tProjectRecord longest = Sample();
    // A text of exactly MaxProjectTextBytes bytes is saved and read back whole.
    longest.Info.Client = std::string(MaxProjectTextBytes, 'c');
    const fs::path path = Dir / "long.kst";
    ASSERT_TRUE(WriteProjectFile(path.string(), longest));
    ASSERT_TRUE(ReadProjectFile(path.string(), r));
    EXPECT_EQ(r, longest);

    tProjectRecord tooLong = Sample();
    tooLong.Info.Client += std::string(MaxProjectTextBytes, 'c');
    // Saving a text past the bound throws rather than writing a file this program would refuse.
    EXPECT_THROW(EncodeProject(tooLong), EProjectFileError);
    // The same text written by another program is refused on opening, naming the field.
    longest.Info.Client = "";
    std::vector<std::uint8_t> bytes = EncodeProject(longest);
    // With Client empty, the file ends with Client's count, Wall Location's count and its ten
    // bytes.
    const std::size_t clientCount = bytes.size() - 4 - 10 - 4; // before Client, Wall Location
    ASSERT_EQ(IntegerAt(bytes, clientCount), 0);
    PutInteger(bytes, clientCount, std::int32_t(MaxProjectTextBytes + 1));
    // The claimed bytes really follow the count, so the file is not short: the refusal comes from
    // the text bound alone.
    bytes.insert(bytes.begin() + std::ptrdiff_t(clientCount + 4), MaxProjectTextBytes + 1, 'c');
    Put(path, bytes);
    try {
        ReadProjectFile(path.string(), r);
        ADD_FAILURE() << "a text of 65537 characters was read";
    } catch (const EProjectFileError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("the text \"Client\" claims 65537 characters, more than the 65536"),
                  std::string::npos)
            << error.what();
    }
}

} // namespace
