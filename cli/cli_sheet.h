// The sheet command of kestrow-cli: the calculation sheet as plain text or HTML from the engine,
// as PDF through the drawing hook.
#pragma once

#include "cli_commands.h"
#include "project_file.h"

#include <iosfwd>
#include <string>

struct tSheetHeading;

enum class tSheetFormat { Text, Html, Pdf };

// The format that the output file's extension asks for (.txt, .text, .html, .htm, .pdf, any
// case). Throws ECliError for any other.
tSheetFormat SheetFormatOf(const std::string& path);

// The sheet's heading with the project information, the date as the short date yyyy-mm-dd.
tSheetHeading SheetHeadingOf(const tProjectInfo& info);

// Calculates the design and writes its sheet to options.Output; a PDF goes to `drawing`.
int RunSheet(const tCliOptions& options, std::ostream& out, std::ostream& err,
             const tDrawingCommand& drawing);
