// The program's data files are found beside it, or in the installed data folder.
#include "data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

// Each test gets its own tree under the temporary folder, named by process id and test name, with
// a bin folder standing for the program's folder and share/kestrow for the installed data folder.
class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Root = fs::temp_directory_path() /
               ("kestrow-data-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left under the same name by an earlier run before the folders are made.
        fs::remove_all(Root);
        fs::create_directories(Root / "bin");
        fs::create_directories(Root / "share" / "kestrow");
    }
    void TearDown() override { fs::remove_all(Root); }
    // One character is enough to make a regular, non-empty file.
    static void Touch(const fs::path& path) { std::ofstream(path) << "x"; }
    fs::path Root;
};

TEST_F(DataFiles, BesideTheProgramComesBeforeTheInstalledFolder) {
    const std::string bin = (Root / "bin").string();
    // With no copy anywhere, the search answers with empty text.
    EXPECT_EQ(FindProgramDataFile("data.dat", bin), "");
    Touch(Root / "share" / "kestrow" / "data.dat");
    EXPECT_EQ(fs::path(FindProgramDataFile("data.dat", bin)),
              Root / "share" / "kestrow" / "data.dat");
    // Once a copy exists in both places, the one in bin is returned.
    Touch(Root / "bin" / "data.dat");
    EXPECT_EQ(fs::path(FindProgramDataFile("data.dat", bin)), Root / "bin" / "data.dat");
}

TEST_F(DataFiles, FoldersAndUnknownProgramFolderAreSkipped) {
    // A folder carrying the file's name does not count as the file.
    fs::create_directories(Root / "bin" / "loading.bmp");
    EXPECT_EQ(FindProgramDataFile("loading.bmp", (Root / "bin").string()), "");
    // An empty program folder finds nothing, while the running test binary itself has a non-empty
    // program folder.
    EXPECT_EQ(FindProgramDataFile("data.dat", ""), "");
    EXPECT_FALSE(ProgramFolder().empty());
}
