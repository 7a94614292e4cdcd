// Support shared by the tests: a temporary folder per test and running a
// built program. Plain C++; the Qt application for Qt tests is linked in
// separately (qt_application.cpp).
#pragma once

#include <filesystem>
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

} // namespace kestrow_testing
