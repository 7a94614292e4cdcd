// The design a kestrow-cli command works on: catalogue, wall model and project information.
#pragma once

#include "beam_shapes.h"
#include "calculation.h"
#include "cli_options.h"
#include "project_file.h"
#include "site.h"

#include <memory>
#include <string>
#include <string_view>

struct tDesign {
    // Declared before Wall: the wall refers to the catalogue and must go first.
    std::unique_ptr<tBeamShapes> Catalogue;
    std::unique_ptr<tKestrow> Wall;
    tProjectInfo Info;
    tSite Site;
};

// The catalogue file to read: `requested` when given, else data.dat in the
// working folder, else beside the program, else in the installed data folder
// (<prefix>/share/kestrow). Throws ECliError when none exists.
std::string ResolveCatalogue(const std::string& requested);

// Builds the design of a command: the defaults, the catalogue (always when
// `needCatalogue`, otherwise only when --catalogue or --shape asks for it), the
// project file when `readFile` and one is named, the shape by name, then the
// overrides in order. Throws ECliError for a file or name that cannot be used.
// The site is the project file's, replaced by --site; a site that breaks a rule with the wall
// as overridden is refused with ECliError naming the rule.
tDesign LoadDesign(const tCliOptions& options, bool needCatalogue, bool readFile);

// Reads a --site file through the site's validator; ECliError "FILE: path: what" when refused.
tSite ReadSiteFile(const std::string& path);
// ECliError naming the broken rule, when the design's site breaks one with its wall.
void CheckDesignSite(const tDesign& design);

// Today's date as days since 30 December 1899, without time of day.
double Today();

// The name of the chosen shape (catalogue column 1); empty when there is none.
std::string ShapeName(const tKestrow& wall);

// Runs Calculate. Returns the error text, empty when the distributions were
// built. A calculation that stops without building them counts as failed.
std::string RunCalculate(tKestrow& wall);

// Writes `bytes` into `path` whole or not at all (through a temporary file beside it); a
// failure throws ECliError naming `what` ("sheet", "sweep") and the cause, and leaves the old
// file as it was.
void WriteOutputFile(const std::string& what, const std::string& path, std::string_view bytes);
// The message of a writer's failure: "cannot write the sheet \"out.txt\": writing failed (No
// space left on device). The previous file is unchanged."
std::string OutputFileError(const std::string& what, const class EFileWriteError& error);
