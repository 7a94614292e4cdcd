// Tests of the writers' guard: only a regular file or a new name may be written.
#include "misc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

TEST(NotARegularFile, NamesWhatIsThere) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("kestrow-regular-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    const std::string file = (folder / "file.pdf").string(), pipe = (folder / "pipe").string();
    std::ofstream(file) << "x";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink(file, folder / "link");

    EXPECT_EQ(NotARegularFile(file), "");
    EXPECT_EQ(NotARegularFile((folder / "link").string()), "");
    EXPECT_EQ(NotARegularFile((folder / "new.pdf").string()), "");
    EXPECT_EQ(NotARegularFile(pipe),
              "\"" + pipe + "\" is a named pipe, not a regular file: it was left as it is.");
    EXPECT_EQ(NotARegularFile((folder / "sub").string()),
              "\"" + (folder / "sub").string() +
                  "\" is a folder, not a regular file: it was left as it is.");
    EXPECT_EQ(NotARegularFile("/dev/null"),
              "\"/dev/null\" is a device, not a regular file: it was left as it is.");
    fs::remove_all(folder);
}
