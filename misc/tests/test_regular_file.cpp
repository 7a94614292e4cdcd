// Tests of the writers' guard: only a regular file or a new name may be written.
#include "atomic_file.h"
#include "misc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// One of each kind in a private temporary folder: a regular file, a named pipe, a subfolder and a
// symbolic link to the file.
TEST(NotARegularFile, NamesWhatIsThere) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("kestrow-regular-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    const std::string file = (folder / "file.pdf").string(), pipe = (folder / "pipe").string();
    std::ofstream(file) << "x";
    // Stops the test if no pipe can be made here, since the pipe cases below would then mean
    // nothing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink(file, folder / "link");

    EXPECT_EQ(NotARegularFile(file), "");
    // The link is judged by the regular file it points to.
    EXPECT_EQ(NotARegularFile((folder / "link").string()), "");
    // A name that names nothing yet may be written.
    EXPECT_EQ(NotARegularFile((folder / "new.pdf").string()), "");
    EXPECT_EQ(NotARegularFile(pipe),
              "\"" + pipe + "\" is a named pipe, not a regular file: it was left as it is.");
    EXPECT_EQ(NotARegularFile((folder / "sub").string()),
              "\"" + (folder / "sub").string() +
                  "\" is a folder, not a regular file: it was left as it is.");
    // On POSIX systems /dev/null is a character device, so it is reported as a device.
    EXPECT_EQ(NotARegularFile("/dev/null"),
              "\"/dev/null\" is a device, not a regular file: it was left as it is.");
    fs::remove_all(folder);
}

// A save killed outright (SIGKILL) leaves its complete temporary file beside the target; the
// next save of that target removes it, once its process is gone. Temporary files of a running
// process, of this process, of another target, or that are not plain files are left alone.
TEST(AtomicFile, NextSaveRemovesTheTemporaryFileOfAKilledSave) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("kestrow-stale-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string target = (folder / "wall.kst").string();
    WriteFileAtomically(target, "old");

    // The child writes its temporary file through tAtomicFile and then kills itself with SIGKILL,
    // so no destructor, cleanup or rename can run; _exit only keeps the child out of the rest of
    // the test.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        tAtomicFile file(target);
        file.Write("complete but never renamed");
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the child died by the signal and not by _exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    // Prefix of the temporary name: a dot, the target's file name, a dot, the writer's process id
    // and a dash.
    const std::string killed = "." + std::string("wall.kst.") + std::to_string(child) + "-";
    const auto names = [&] {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> before = names();
    // The leftover temporary file and wall.kst; sorted, the name starting with a dot comes first.
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(before[0].rfind(killed, 0), 0u) << before[0];

    // The parent of this test process is still running, so its temporary file must stay; own uses
    // this process's id, other names another target, and notOurs carries an extra suffix.
    const std::string running = ".wall.kst." + std::to_string(::getppid()) + "-1.tmp";
    const std::string own = ".wall.kst." + std::to_string(::getpid()) + "-999.tmp";
    const std::string other = ".other.kst." + std::to_string(child) + "-1.tmp";
    const std::string notOurs = ".wall.kst." + std::to_string(child) + "-1.tmp.keep";
    for (const std::string& name : {running, own, other, notOurs})
        std::ofstream(folder / name) << "x";
    // A folder with a killed-save name checks that only plain files are removed.
    fs::create_directory(folder / (".wall.kst." + std::to_string(child) + "-99.tmp"));

    WriteFileAtomically(target, "new");
    std::vector<std::string> after = names();
    std::vector<std::string> expected = {
        running, own, other, notOurs, ".wall.kst." + std::to_string(child) + "-99.tmp", "wall.kst"};
    std::sort(expected.begin(), expected.end());
    // Only the killed child's temporary file is gone; wall.kst holds the new text.
    EXPECT_EQ(after, expected);
    std::ifstream in(target);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "new");
    fs::remove_all(folder);
}
