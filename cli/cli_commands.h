// The kestrow-cli commands: calc and save on the engine alone, chart and report through a hook.
#pragma once

#include "cli_options.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// Runs the command of a chart, report or PDF sheet command line; supplied by the drawing
// part of the program, absent in a build without it.
using tDrawingCommand =
    std::function<int(const tCliOptions&, std::ostream& out, std::ostream& err)>;

int RunCalc(const tCliOptions& options, std::ostream& out, std::ostream& err);
int RunSave(const tCliOptions& options, std::ostream& out, std::ostream& err);

// Parses `args` (without the program name) and runs the command. Returns the
// exit status: 0 done, 1 the calculation failed, 2 a usage or file error (its
// one-line message written to `err`).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const tDrawingCommand& drawing = {});
