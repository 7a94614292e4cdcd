// kestrow-cli inputs: the table of editable inputs, for scripts.
#pragma once

#include "cli_options.h"

#include <iosfwd>

// Prints every input of the wall model with its caption, unit, default and
// range: an aligned table, or one JSON object with --json. Always 0.
int RunInputs(const tCliOptions& options, std::ostream& out, std::ostream& err);
