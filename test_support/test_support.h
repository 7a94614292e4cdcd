// Support shared by the tests: a temporary folder per test and running a
// built program. Plain C++; the Qt application for Qt tests is linked in
// separately (qt_application.cpp).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kestrow_testing {

// A new, empty folder for one test, unique per test and process (several build
// trees may run their tests at once); removed with its contents at the end.
class tTempFolder {
public:
    explicit tTempFolder(const std::string& prefix);
    ~tTempFolder();
    tTempFolder(const tTempFolder&) = delete;
    tTempFolder& operator=(const tTempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::filesystem::path operator/(const std::string& name) const { return FPath / name; }

private:
    std::filesystem::path FPath;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& path);

struct tToolRun {
    int Status = -1; // the exit status, -1 when the program did not exit normally
    std::string Out, Err;
};

// Runs `program` with `args` in the working folder `folder`, its standard
// output and error captured through files in that folder.
tToolRun RunTool(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& folder);

// How RunToolUnder runs a program: a hostile user's conditions.
struct tToolConditions {
    std::string Stdin;        // a path opened as standard input; empty: /dev/null
    std::string Stdout;       // a path standard output is written to ("/dev/full"); empty: captured
    long FileSizeLimit = -1;  // RLIMIT_FSIZE in bytes, -1 none; SIGXFSZ is ignored, as a
                              // shell's trap '' XFSZ would, so writes past it fail with EFBIG
    int TimeoutSeconds = 60;  // then the program is killed and TimedOut is set
    int Signal = 0;           // sent once SignalWhen() turns true (polled every 5 ms)
    std::function<bool()> SignalWhen;
};

struct tConditionedRun : tToolRun {
    bool TimedOut = false;
    int KilledBy = 0; // the signal that ended the program, 0 when it exited
};

// Runs `program` with `args` in `folder` under `conditions`, without a shell.
tConditionedRun RunToolUnder(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& folder,
                             const tToolConditions& conditions);

} // namespace kestrow_testing
