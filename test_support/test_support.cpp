// Temporary folders and running built programs for the tests.
#include "test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace kestrow_testing {

namespace {

// Wraps the string in single quotes for the shell, and each embedded quote closes, escapes and
// reopens, so it's becomes 'it'\''s'.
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
    // Removes anything left by an earlier run under the same name.
    fs::remove_all(FPath);
    fs::create_directories(FPath);
}

tTempFolder::~tTempFolder() {
    // The error_code overload keeps the destructor from throwing.
    std::error_code ignored;
    fs::remove_all(FPath, ignored);
}

std::string ReadAll(const fs::path& path) {
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

tToolRun RunTool(const std::string& program, const std::vector<std::string>& args,
                 const fs::path& folder) {
    // Runs through the shell inside `folder`, which must be writable for the capture files. A tool
    // that writes files with these same names loses them.
    std::string command = "cd " + Quoted(folder.string()) + " && " + Quoted(program);
    for (const std::string& a : args)
        command += " " + Quoted(a);
    command += " >.tool-out.txt 2>.tool-err.txt";
    const int raw = std::system(command.c_str());
    tToolRun run;
    // A run that did not end with a normal exit gives -1.
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.Out = ReadAll(folder / ".tool-out.txt");
    run.Err = ReadAll(folder / ".tool-err.txt");
    fs::remove(folder / ".tool-out.txt");
    fs::remove(folder / ".tool-err.txt");
    return run;
}

tConditionedRun RunToolUnder(const std::string& program, const std::vector<std::string>& args,
                             const fs::path& folder, const tToolConditions& conditions) {
    const fs::path out = folder / ".tool-out.txt", err = folder / ".tool-err.txt";
    // execv does not search PATH, so `program` must be a path.
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    // Without an explicit file, stdin is /dev/null and stdout goes to the capture file.
    const std::string stdinPath = conditions.Stdin.empty() ? "/dev/null" : conditions.Stdin;
    const std::string stdoutPath = conditions.Stdout.empty() ? out.string() : conditions.Stdout;

    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        const int in = ::open(stdinPath.c_str(), O_RDONLY);
        const int o = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Setup failures exit with 127, the same code as a failed exec, so neither can be told
        // apart from a program that itself exits with 127.
        if (in < 0 || o < 0 || e < 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::signal(SIGXFSZ, SIG_IGN);
        // A negative limit sets none. Since SIGXFSZ is ignored, writes past the limit fail instead
        // of killing the child.
        if (conditions.FileSizeLimit >= 0) {
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = rlim_t(conditions.FileSizeLimit);
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(program.c_str(), pointers.data());
        ::_exit(127);
    }
    tConditionedRun run;
    // A failed fork returns the default result without running anything.
    if (child < 0) return run;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(conditions.TimeoutSeconds);
    bool signalled = false;
    int raw = 0;
    // Polls every 5 ms. The signal is sent at most once, the first time SignalWhen returns true,
    // and never when Signal is 0.
    for (;;) {
        const pid_t done = ::waitpid(child, &raw, WNOHANG);
        if (done == child) break;
        if (conditions.Signal && !signalled && conditions.SignalWhen && conditions.SignalWhen()) {
            ::kill(child, conditions.Signal);
            signalled = true;
        }
        // Past the deadline the child is killed and reaped, so no zombie is left.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &raw, 0);
            run.TimedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.Status = !run.TimedOut && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // After a timeout, KilledBy is SIGKILL.
    run.KilledBy = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    // With an explicit stdout file, the output stays in that file and Out is left empty.
    if (conditions.Stdout.empty()) run.Out = ReadAll(out);
    run.Err = ReadAll(err);
    fs::remove(out);
    fs::remove(err);
    return run;
}

} // namespace kestrow_testing
