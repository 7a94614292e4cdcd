// The calc and save commands and the dispatch of a kestrow-cli command line.
#include "cli_commands.h"

#include "cli_design.h"
#include "cli_inputs.h"
#include "cli_output.h"
#include "cli_sheet.h"
#include "cli_search.h"
#include "cli_site.h"
#include "design_document.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <exception>
#include <iostream>
#include <ostream>
#include <utility>

// The results are written even when the calculation fails, carrying its error text, so a failed
// design still gives its table or JSON; the exit status is 0 only when that error text is empty,
// otherwise 1 with the message on err.
int RunCalc(const tCliOptions& options, std::ostream& out, std::ostream& err) {
    tDesign design = LoadDesign(options, true, true);
    const std::string error = RunCalculate(*design.Wall);
    const tDesignResults results = ResultsOf(design, error);
    // With error_handler_t::replace, invalid UTF-8 in any text is written as a replacement
    // character instead of making dump throw.
    if (options.Json)
        out << MakeJson(design, results, options.Points)
                   .dump(2, ' ', false, tJson::error_handler_t::replace)
            << '\n';
    else
        WriteTable(out, design, results, options.Points);
    if (error.empty()) return 0;
    err << "kestrow-cli: the calculation failed: " << error << '\n';
    return 1;
}

// Both ways Save can fail, a false return and an EProjectFileError, become ECliError, which
// RunCommand reports with status 2.
int RunSave(const tCliOptions& options, std::ostream& out, std::ostream&) {
    tDesign design = LoadDesign(options, false, false);
    // The window's own saving: the design as a document, written through it.
    tDesignDocument document(std::move(design.Wall), design.Info, design.Site);
    try {
        if (!document.Save(options.File))
            throw ECliError("cannot create the project file '" + options.File + "'");
    } catch (const EProjectFileError& e) {
        throw ECliError(e.what());
    }
    out << "Saved " << options.File << '\n';
    return 0;
}

// The put area spans the whole Buffer, so characters collect there until it fills or the stream is
// flushed.
tDescriptorOutput::tDescriptorOutput(int fd) : Fd(fd) {
    setp(Buffer, Buffer + sizeof Buffer);
}

// Whatever is still buffered is written here; a failure only sets FirstError, since a destructor
// cannot report it.
tDescriptorOutput::~tDescriptorOutput() {
    sync();
}

// write may take fewer bytes than asked, so the loop advances by what it took: 10 bytes with a
// first write of 4 leaves 6 for the next. EINTR is retried, and the first real error is kept so
// that every later write fails at once.
bool tDescriptorOutput::WriteOut(const char* data, std::size_t size) {
    if (FirstError) return false;
    while (size > 0) {
        const ssize_t n = ::write(Fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            FirstError = errno;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// The put area is reset even when writing fails, so the buffer never holds bytes twice; -1 makes
// the stream report the failure.
int tDescriptorOutput::sync() {
    const bool written = WriteOut(pbase(), std::size_t(pptr() - pbase()));
    setp(Buffer, Buffer + sizeof Buffer);
    return written ? 0 : -1;
}

// Called when the buffer is full: it is flushed first, then c goes into the now empty buffer; an
// eof c only flushes.
tDescriptorOutput::int_type tDescriptorOutput::overflow(int_type c) {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

// A block that does not fit flushes the buffer first, keeping the bytes in order, and is then
// written directly without copying.
std::streamsize tDescriptorOutput::xsputn(const char* data, std::streamsize size) {
    if (size <= epptr() - pptr()) {
        std::memcpy(pptr(), data, std::size_t(size));
        pbump(int(size));
        return size;
    }
    if (sync() != 0) return 0;
    return WriteOut(data, std::size_t(size)) ? size : 0;
}

namespace {

// Every exception a command throws becomes one message on err and status 2; commands that finish
// return their own status.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const tDrawingCommand& drawing) {
    try {
        const tCliOptions options = ParseArguments(args);
        switch (options.Command) {
        case tCliCommand::Help:
            out << UsageText();
            return 0;
        case tCliCommand::Calc:
            if (!options.Batch.empty()) return RunBatch(options, out, err);
            return RunCalc(options, out, err);
        case tCliCommand::Design:
            return RunDesign(options, out, err);
        case tCliCommand::Sweep:
            return RunSweep(options, out, err);
        case tCliCommand::Save:
            return RunSave(options, out, err);
        case tCliCommand::Inputs:
            return RunInputs(options, out, err);
        case tCliCommand::Site:
            return RunSite(options, out, err);
        case tCliCommand::Pressures:
            return RunPressures(options, out, err);
        case tCliCommand::Chart:
        case tCliCommand::Report:
            // Chart and report need the drawing callback; a build without one refuses them here.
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

} // namespace

// A failed final flush overrides the command's status with 2, even after a successful command.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const tDrawingCommand& drawing) {
    const int status = RunCommand(args, out, err, drawing);
    // Output cut short (a full disk, a closed device) is a failure, not a result: the final
    // flush is checked as every write before it was.
    out.flush();
    if (!out) {
        // Only a tDescriptorOutput keeps an errno; with other stream buffers the message gives no
        // reason.
        const auto* descriptor = dynamic_cast<const tDescriptorOutput*>(out.rdbuf());
        const int error = descriptor ? descriptor->Error() : 0;
        err << "kestrow-cli: cannot write the output"
            << (error ? std::string(": ") + std::strerror(error) : std::string())
            << "; what was written is incomplete\n";
        return 2;
    }
    return status;
}
