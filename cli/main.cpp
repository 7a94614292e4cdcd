// kestrow-cli: the wall calculation, project files, charts and the report from the command line.
//
// The commands that draw nothing run on the engine alone, so the tool starts without loading
// Qt. The drawing commands live in a second program beside it, kestrow-cli-drawing, built with
// the Qt parts; kestrow-cli hands such a command line over to it unchanged.
#include "atomic_file.h"
#include "cli_commands.h"

#ifdef KESTROW_CLI_DRAWING
#include "cli_drawing.h"
#endif

#include <filesystem>
#include <iostream>
#include <system_error>
#include <unistd.h>

namespace {

#ifdef KESTROW_CLI_DRAWING_HELPER
// Replaces this process by the drawing program with the same arguments; returns only when it
// cannot be started.
int ExecDrawingProgram(char** argv, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string helper = (self.parent_path() / KESTROW_CLI_DRAWING_HELPER).string();
    out.flush();
    err.flush();
    execv(helper.c_str(), argv);
    err << "kestrow-cli: cannot start the drawing part '" << helper << "'\n";
    return 2;
}
#endif

} // namespace

namespace {

int Run(const std::vector<std::string>& args, [[maybe_unused]] char** argv) {
#if defined(KESTROW_CLI_DRAWING)
    return RunCli(args, std::cout, std::cerr, RunDrawingCommand);
#elif defined(KESTROW_CLI_DRAWING_HELPER)
    return RunCli(args, std::cout, std::cerr,
                  [argv](const tCliOptions&, std::ostream& out, std::ostream& err) {
                      return ExecDrawingProgram(argv, out, err);
                  });
#else
    return RunCli(args, std::cout, std::cerr);
#endif
}

} // namespace

int main(int argc, char** argv) {
    // An interrupted command leaves no temporary file behind, and a file-size limit fails a
    // write instead of killing the tool halfway through it.
    RemoveTemporaryFilesOnSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Standard output through a buffer that sees every write fail, so that output cut short
    // by a full disk is reported with its cause. RunCli flushes it; it is put back before it
    // goes, so that nothing flushes it after.
    tDescriptorOutput standardOutput(1);
    std::streambuf* const previous = std::cout.rdbuf(&standardOutput);
    const int status = Run(args, argv);
    std::cout.rdbuf(previous);
    return status;
}
