// The chart, report and PDF sheet commands of kestrow-cli: Qt Gui on the offscreen platform, no
// display.
#pragma once

#include "cli_options.h"

#include <iosfwd>

// Runs a chart, report or PDF sheet command line (see tDrawingCommand).
int RunDrawingCommand(const tCliOptions& options, std::ostream& out, std::ostream& err);
