// The site commands: print a design's site, and write its pressure diagram.
#pragma once

#include "cli_options.h"

#include <iosfwd>

int RunSite(const tCliOptions& options, std::ostream& out, std::ostream& err);
int RunPressures(const tCliOptions& options, std::ostream& out, std::ostream& err);
