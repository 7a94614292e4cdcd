// Temporary folders and running built programs for the tests.
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace kestrow_testing {

namespace {

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

} // namespace

tTempFolder::tTempFolder(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test ? test->name() : "outside";
    FPath =
        fs::path(::testing::TempDir()) / (prefix + "-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(FPath);
    fs::create_directories(FPath);
}

tTempFolder::~tTempFolder() {
    std::error_code ignored;
    fs::remove_all(FPath, ignored);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

tToolRun RunTool(const std::string& program, const std::vector<std::string>& args,
                 const fs::path& folder) {
    std::string command = "cd " + Quoted(folder.string()) + " && " + Quoted(program);
    for (const std::string& a : args)
        command += " " + Quoted(a);
    command += " >.tool-out.txt 2>.tool-err.txt";
    const int raw = std::system(command.c_str());
    tToolRun run;
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.Out = ReadAll(folder / ".tool-out.txt");
    run.Err = ReadAll(folder / ".tool-err.txt");
    fs::remove(folder / ".tool-out.txt");
    fs::remove(folder / ".tool-err.txt");
    return run;
}

} // namespace kestrow_testing
