// The design search and the batch commands of kestrow-cli: design, sweep and calc --batch.
#pragma once

#include "cli_options.h"

#include <iosfwd>

// design: the passing shapes, lightest first, as a table or JSON. Exit 1 when none passes.
int RunDesign(const tCliOptions& options, std::ostream& out, std::ostream& err);
// sweep: one CSV row per combination of the varied inputs. Exit 1 when a design failed.
int RunSweep(const tCliOptions& options, std::ostream& out, std::ostream& err);
// calc --batch: one JSON result per line of overrides. Exit 1 when a line failed.
// Reads standard input (Batch "-") or the named file straight from its file descriptor.
int RunBatch(const tCliOptions& options, std::ostream& out, std::ostream& err);
