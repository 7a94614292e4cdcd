// The calc and save commands and the dispatch of a kestrow-cli command line.
#include "cli_commands.h"

#include "cli_design.h"
#include "cli_inputs.h"
#include "cli_output.h"
#include "cli_sheet.h"
#include "cli_search.h"
#include "design_document.h"

#include <exception>
#include <iostream>
#include <ostream>
#include <utility>

int RunCalc(const tCliOptions& options, std::ostream& out, std::ostream& err) {
    tDesign design = LoadDesign(options, true, true);
    const std::string error = RunCalculate(*design.Wall);
    if (options.Json)
        out << MakeJson(design, error, options.Points)
                   .dump(2, ' ', false, tJson::error_handler_t::replace)
            << '\n';
    else
        WriteTable(out, design, error, options.Points);
    if (error.empty()) return 0;
    err << "kestrow-cli: the calculation failed: " << error << '\n';
    return 1;
}

int RunSave(const tCliOptions& options, std::ostream& out, std::ostream&) {
    tDesign design = LoadDesign(options, false, false);
    // The window's own saving: the design as a document, written through it.
    tDesignDocument document(std::move(design.Wall), design.Info);
    try {
        if (!document.Save(options.File))
            throw ECliError("cannot create the project file '" + options.File + "'");
    } catch (const EProjectFileError& e) {
        throw ECliError(e.what());
    }
    out << "Saved " << options.File << '\n';
    return 0;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const tDrawingCommand& drawing) {
    try {
        const tCliOptions options = ParseArguments(args);
        switch (options.Command) {
        case tCliCommand::Help:
            out << UsageText();
            return 0;
        case tCliCommand::Calc:
            if (!options.Batch.empty()) return RunBatch(options, std::cin, out, err);
            return RunCalc(options, out, err);
        case tCliCommand::Design:
            return RunDesign(options, out, err);
        case tCliCommand::Sweep:
            return RunSweep(options, out, err);
        case tCliCommand::Save:
            return RunSave(options, out, err);
        case tCliCommand::Inputs:
            return RunInputs(options, out, err);
        case tCliCommand::Chart:
        case tCliCommand::Report:
            if (!drawing)
                throw ECliError("this build of kestrow-cli cannot draw charts or reports");
            return drawing(options, out, err);
        case tCliCommand::Sheet:
            return RunSheet(options, out, err, drawing);
        }
    } catch (const std::exception& e) {
        // ECliError and whatever else stops a command before it could report.
        err << "kestrow-cli: " << e.what() << '\n';
        return 2;
    }
    return 2;
}
