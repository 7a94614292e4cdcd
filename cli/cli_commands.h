// The kestrow-cli commands: calc and save on the engine alone, chart and report through a hook.
#pragma once

#include "cli_options.h"

#include <functional>
#include <iosfwd>
#include <streambuf>
#include <string>
#include <vector>

// Runs the command of a chart, report or PDF sheet command line; supplied by the drawing
// part of the program, absent in a build without it.
using tDrawingCommand =
    std::function<int(const tCliOptions&, std::ostream& out, std::ostream& err)>;

// A stream buffer writing straight to a file descriptor (standard output), every write
// checked: the first failure is kept with its cause, and the stream goes bad from then on.
class tDescriptorOutput : public std::streambuf {
public:
    explicit tDescriptorOutput(int fd);
    ~tDescriptorOutput() override;
    // errno of the first failed write; 0 while none failed.
    int Error() const { return FirstError; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

private:
    bool WriteOut(const char* data, std::size_t size);
    int Fd;
    int FirstError = 0;
    char Buffer[65536];
};

int RunCalc(const tCliOptions& options, std::ostream& out, std::ostream& err);
int RunSave(const tCliOptions& options, std::ostream& out, std::ostream& err);

// Parses `args` (without the program name) and runs the command. Returns the
// exit status: 0 done, 1 the calculation failed, 2 a usage or file error (its
// one-line message written to `err`).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const tDrawingCommand& drawing = {});
