// The design search and the batch commands: design, sweep and calc --batch. Each reads the
// catalogue once and works on one wall whose inputs are reset from the base design for every
// design, so a batch costs the calculations alone.
#include "cli_search.h"

#include "atomic_file.h"
#include "cli_batch.h"
#include "cli_design.h"
#include "cli_output.h"
#include "design_checks.h"
#include "design_search.h"
#include "misc.h"
#include "restrained.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Shortest(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec; // 64 characters hold any double
    return std::string(buffer, end);
}

tSearchCriteria CriteriaOf(const tCliOptions& o) {
    tSearchCriteria c;
    c.MaxDeflection = o.MaxDeflection;
    c.MaxDepth = o.MaxDepth;
    c.Family = o.Family == "W"    ? tShapeFamily::W
               : o.Family == "HP" ? tShapeFamily::HP
                                  : tShapeFamily::Both;
    c.FitsHole = o.FitsHole;
    return c;
}

// The design basis: --basis, else the site's own.
tDesignBasis BasisOf(const tCliOptions& o, const tSite& site) {
    if (o.Basis == "kestrow") return tDesignBasis::Kestrow;
    if (o.Basis == "site") return tDesignBasis::Site;
    if (o.Basis == "both") return tDesignBasis::Both;
    return site.Settings.Basis;
}

tJson ShapeJson(const tShapeResult& r, bool site) {
    tJson j = {{"shape", r.Name},
               {"weight", r.Weight},
               {"BendingSR", r.BendingSR},
               {"ShearSR", r.ShearSR},
               {"MaxDeflection", r.MaxDeflection},
               {"Sx", r.Sx},
               {"RequiredSx", r.RequiredSx},
               {"Depth", r.Depth},
               {"Diagonal", r.Diagonal}};
    if (site) {
        j["SiteBendingSR"] = r.SiteBendingSR;
        j["SiteShearSR"] = r.SiteShearSR;
        j["SiteDeflection"] = r.SiteDeflection ? tJson(*r.SiteDeflection) : tJson();
    }
    if (r.Failed) j["fails"] = FailedChecksText(r);
    return j;
}

std::string Cell(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string q = "\"";
    for (char c : text)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Fills a fresh wall with every input of `base`; the shape list is the base's.
void ResetTo(tKestrow& wall, const tKestrow& base) {
    CopyInputs(base, wall);
}

// The progress of a long sweep on a terminal: "[#####.....]  50%  5000/10000".
class tProgress {
public:
    explicit tProgress(long total) : Total(total), Shown(isatty(2) && total > 1) {}
    void Step(long done) {
        if (!Shown) return;
        const int percent = int(100 * done / Total);
        if (percent == Last && done != Total) return;
        Last = percent;
        const int bar = percent * 30 / 100;
        std::fprintf(stderr, "\r[%s%s] %3d%%  %ld/%ld", std::string(bar, '#').c_str(),
                     std::string(30 - bar, '.').c_str(), percent, done, Total);
        if (done == Total) std::fputc('\n', stderr);
        std::fflush(stderr);
    }

private:
    long Total;
    bool Shown;
    int Last = -1;
};

// Why a search had no shape to try: "no shape of the catalogue is within --family W and
// --max-depth 8".
std::string NoCandidatesText(const tCliOptions& o) {
    std::string criteria;
    if (!o.Family.empty()) criteria = "--family " + o.Family;
    if (o.MaxDepth != HUGE_VAL)
        criteria += (criteria.empty() ? "" : " and ") + std::string("--max-depth ") +
                    Shortest(o.MaxDepth);
    return criteria.empty() ? "the catalogue holds no shape"
                            : "no shape of the catalogue is within " + criteria;
}

// The design to build with the lightest passing shape, on the search's basis: the design
// calculated with that shape and its results made once. Absent when no shape passes or the
// design with it fails to calculate.
std::optional<tDesignToBuild> LightestDesign(const tDesign& design, const tSearchResult& found,
                                             tDesignBasis basis) {
    if (found.Passing.empty()) return std::nullopt;
    tKestrow wall(false);
    wall.SetShapes(design.Catalogue.get());
    CopyInputs(*design.Wall, wall);
    wall.SetShapeIndex(found.Passing.front().Index);
    const std::string error = RunCalculate(wall);
    if (!error.empty()) return std::nullopt;
    tSite site = design.Site;
    site.Settings.Basis = basis;
    return DesignResultsOf(wall, error, site).Design;
}

} // namespace

int RunDesign(const tCliOptions& options, std::ostream& out, std::ostream&) {
    tDesign design = LoadDesign(options, true, true);
    const tDesignSearch search(*design.Catalogue);
    const tDesignBasis basis = BasisOf(options, design.Site);
    // A wall with supports is decided by its restrained analysis, whatever the basis.
    const bool site = basis != tDesignBasis::Kestrow || !design.Site.Supports.empty();
    const tDesignSiteAnalysis analysis = AnalyseSite(*design.Wall, design.Site);
    const tSearchResult found =
        search.Search(*design.Wall, CriteriaOf(options), 3, SearchBasis(analysis, basis));
    const std::size_t shown = options.Top > 0
                                  ? std::min<std::size_t>(options.Top, found.Passing.size())
                                  : found.Passing.size();
    const std::optional<tDesignToBuild> build = LightestDesign(design, found, basis);
    const std::string nextLighter = NextLighterText(found);
    if (options.Json) {
        tJson passing = tJson::array(), heaviest = tJson::array();
        for (std::size_t i = 0; i < shown; ++i)
            passing.push_back(ShapeJson(found.Passing[i], site));
        for (const tShapeResult& r : found.Heaviest)
            heaviest.push_back(ShapeJson(r, site));
        tJson j = {{"basis", BasisName(basis)},
                   {"candidates", found.Candidates},
                         {"passes", found.Passing.size()},
                         {"passing", passing},
                         {"heaviest", heaviest}};
        if (found.Candidates == 0) j["note"] = NoCandidatesText(options);
        // Why the lighter shapes were passed over, and what to build with the lightest.
        j["next_lighter"] = nextLighter.empty() ? tJson() : tJson(nextLighter);
        j["design"] = build ? DesignToBuildJson(*build) : tJson();
        out << j.dump(2, ' ', false, tJson::error_handler_t::replace) << '\n';
    } else {
        out << found.Passing.size() << " of " << found.Candidates << " shapes pass"
            << (found.Passing.empty() ? "" : ", lightest first");
        // Nothing to try says why: the criteria leave no shape of the catalogue.
        if (found.Candidates == 0) out << ": " << NoCandidatesText(options);
        out << " (basis: " << (analysis.HasSupports ? "restrained analysis" : BasisName(basis))
            << ")\n";
        if (site && !analysis.Analysis) out << "  " << analysis.Error << '\n';
        if (site && analysis.Analysis && !analysis.Analysis->Error.empty() && !analysis.HasSupports)
            out << "  site analysis: " << analysis.Analysis->Error << '\n';
        if (analysis.HasSupports) {
            if (!analysis.Restrained)
                out << "  " << analysis.RestrainedError << '\n';
            else if (!analysis.Restrained->Error.empty())
                out << "  restrained analysis: " << analysis.Restrained->Error << '\n';
            else
                out << "  The restrained analysis decides: the site columns are its interaction "
                       "ratio, shear ratio and stage 1's deflection.\n";
        }
        if (!nextLighter.empty()) out << "  Passed over: " << nextLighter << '\n';
        const auto row = [&](const tShapeResult& r) {
            out << "  " << r.Name << std::string(r.Name.size() < 10 ? 10 - r.Name.size() : 1, ' ')
                << Cell(FormatFixed(r.Weight, 1), 7) << Cell(FormatFixed(r.BendingSR, 3), 11)
                << Cell(FormatFixed(r.ShearSR, 3), 10) << Cell(FormatFixed(r.MaxDeflection, 2), 12)
                << Cell(FormatFixed(r.Sx, 1), 9) << Cell(FormatFixed(r.Depth, 2), 8);
            if (site)
                out << Cell(FormatFixed(r.SiteBendingSR, 3), 11)
                    << Cell(FormatFixed(r.SiteShearSR, 3), 11)
                    << Cell(r.SiteDeflection ? FormatFixed(*r.SiteDeflection, 2) : "-", 12);
        };
        const std::string header =
            std::string("  Shape       lb/ft  Bending SR  Shear SR  Deflect. in  Sx in^3    d in") +
            (site ? "  Site bend.  Site shear  Site defl.\n" : "\n");
        if (!found.Passing.empty()) {
            out << header;
            for (std::size_t i = 0; i < shown; ++i) {
                row(found.Passing[i]);
                out << '\n';
            }
            if (build) {
                out << '\n';
                WriteDesignToBuild(out, *build);
            }
        } else if (!found.Heaviest.empty()) {
            out << "The heaviest shapes fail:\n" << header;
            for (const tShapeResult& r : found.Heaviest) {
                row(r);
                out << "  " << FailedChecksText(r) << '\n';
            }
        }
    }
    return found.Passing.empty() ? 1 : 0;
}

namespace {

// Every check of a calculated design on the design basis, in the order calc makes them: the
// wall model's own and, where the basis asks for it, the site analysis's. The sweep's check
// columns and its verdict come from this one list.
std::vector<tDesignCheck> SweepChecks(const tKestrow& wall, const tDesignSiteAnalysis& analysis,
                                      tDesignBasis basis) {
    if (basis == tDesignBasis::Kestrow && !analysis.HasSupports) return DesignChecks(wall);
    return DesignChecksOnBasis(wall, std::string(), analysis, basis);
}

// A name in the table's style: "section_modulus" is SectionModulus.
std::string CamelCase(const std::string& name) {
    std::string column;
    bool upper = true;
    for (char c : name) {
        if (c == '_') {
            upper = true;
            continue;
        }
        column += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return column;
}

// A check's column, its name in the table's style; the site analysis's checks carry their
// method in their names (SiteBending).
std::string CheckColumn(const tDesignCheck& c) {
    return CamelCase(c.Name);
}

// The sweep's rows into `file`; returns the number of designs that failed to calculate.
long WriteSweep(const tCliOptions& options, const tDesign& design,
                const std::function<void(std::string_view)>& write, long total) {
    const tKestrow& base = *design.Wall;
    const tDesignSearch search(*design.Catalogue);
    const tSearchCriteria criteria = CriteriaOf(options);
    const tDesignBasis basis = BasisOf(options, design.Site);
    const bool site = basis != tDesignBasis::Kestrow || !design.Site.Supports.empty();

    tKestrow wall(false);
    wall.SetShapes(design.Catalogue.get());
    // Every design check has a column of its own, in the order the checks are made; the
    // Verdict sums them all up, as the design's summary does.
    std::vector<std::string> checkNames;
    {
        CopyInputs(base, wall);
        tDesignSiteAnalysis analysis;
        if (site) analysis = AnalyseSite(wall, design.Site);
        for (const tDesignCheck& c : SweepChecks(wall, analysis, basis))
            checkNames.push_back(CheckColumn(c));
    }
    std::string header;
    for (const tVary& v : options.Varies)
        header += v.Name + ",";
    header += "EmbedmentDepth,BeamLength,MaxMoment,RequiredSx,Shape,BendingSR,ShearSR,"
              "MaxDeflection,LaggingSize,";
    header += DesignToBuildColumns();
    for (const std::string& name : checkNames)
        header += name + ",";
    header += "Verdict,Error\n";
    write(header);

    std::vector<std::size_t> at(options.Varies.size(), 0);
    tProgress progress(total);
    long failed = 0;
    std::string line;
    for (long n = 0; n < total; ++n) {
        ResetTo(wall, base);
        line.clear();
        for (std::size_t k = 0; k < options.Varies.size(); ++k) {
            const tVary& v = options.Varies[k];
            const tInputProperty& p = *FindInputProperty(v.Name);
            p.Set(wall, v.ValueAt(at[k]));
            line += Shortest(p.Get(wall)) + ","; // as clamped by the setter
        }
        std::string error = RunCalculate(wall);
        bool noShapePasses = false;
        // The site analysis of this design, made once: its forces serve every shape tried.
        tDesignSiteAnalysis analysis;
        if (site && error.empty()) analysis = AnalyseSite(wall, design.Site);
        if (options.Lightest && error.empty()) {
            // The row is the design with its lightest passing shape, calculated as such.
            if (const auto lightest =
                    search.Lightest(wall, criteria, SearchBasis(analysis, basis))) {
                wall.SetShapeIndex(lightest->Index);
                error = RunCalculate(wall);
                if (site && error.empty()) analysis = AnalyseSite(wall, design.Site);
            } else {
                noShapePasses = true;
            }
        }
        if (!error.empty()) ++failed;
        // A design that failed to calculate has no results: its row carries the error alone.
        const bool results = error.empty();
        const bool shape = results && !noShapePasses;
        const auto number = [&](bool shown, double value) {
            return shown ? Shortest(value) : std::string();
        };
        line += number(results, wall.EmbedmentDepth()) + "," +
                number(results, wall.BeamLength()) + "," + number(results, wall.MaxMoment()) +
                "," + number(results, wall.RequiredSx()) + "," +
                CsvField(shape || (!options.Lightest) ? ShapeName(wall) : std::string()) + "," +
                number(shape, wall.AISC_BendingSR()) + "," + number(shape, wall.AISC_ShearSR()) +
                "," + number(shape, wall.MaxDeflection()) + "," +
                (results ? (wall.SteelPlateLagging() ? wall.SteelLaggingSize()
                                                     : wall.WoodLaggingSize())
                         : std::string()) +
                ",";
        std::string verdict = "error";
        if (shape) {
            const std::vector<tDesignCheck> checks = SweepChecks(wall, analysis, basis);
            line += DesignToBuildFields(DesignToBuild(wall, analysis, checks, basis));
            // Each check under its own column; a check this row has and the table has not (a
            // site analysis without a solution) still decides the verdict.
            for (const std::string& name : checkNames) {
                const auto c = std::find_if(checks.begin(), checks.end(), [&](const tDesignCheck& k) {
                    return CheckColumn(k) == name;
                });
                line += (c == checks.end() ? std::string() : std::string(c->Ok ? "pass" : "fail")) +
                        ",";
            }
            verdict = ChecksOk(checks) ? "pass" : "fail";
        } else {
            line += std::string(DesignToBuildFieldCount + checkNames.size(), ',');
            if (results) verdict = "no shape passes";
        }
        line += verdict + "," + CsvField(error) + "\n";
        write(line);
        // The last --vary runs fastest.
        for (std::size_t k = options.Varies.size(); k-- > 0;) {
            if (++at[k] < options.Varies[k].Size()) break;
            at[k] = 0;
        }
        progress.Step(n + 1);
    }
    return failed;
}

} // namespace

int RunSweep(const tCliOptions& options, std::ostream& out, std::ostream& err) {
    // The count was held to MaxSweepDesigns when the command line was read.
    long total = 1;
    for (const tVary& v : options.Varies)
        total *= long(v.Size());
    const tDesign design = LoadDesign(options, true, true);

    // "-o -": the table to standard output, row by row as each is made.
    if (options.Output == "-") {
        const long failed = WriteSweep(
            options, design,
            [&out](std::string_view text) {
                out << text;
                if (!out) throw ECliError("cannot write the sweep to standard output");
            },
            total);
        if (failed) err << "kestrow-cli: " << failed << " designs failed to calculate\n";
        return failed ? 1 : 0;
    }
    // A pipe, a device or a folder is never written to or replaced by the table.
    const std::string notAFile = NotARegularFile(options.Output);
    if (!notAFile.empty()) throw ECliError("cannot write the sweep: " + notAFile);
    // Into a temporary file renamed over the old table only when every row is written: a full
    // disk or an interruption leaves the old table and no partial one that looks complete.
    try {
        tAtomicFile file(options.Output);
        const long failed = WriteSweep(
            options, design, [&file](std::string_view text) { file.Write(text); }, total);
        file.Commit();
        out << "Wrote " << total << " designs to " << options.Output << '\n';
        if (failed) err << "kestrow-cli: " << failed << " designs failed to calculate\n";
        return failed ? 1 : 0;
    } catch (const EFileWriteError& e) {
        throw ECliError(OutputFileError("sweep", e));
    }
}

namespace {

// The lines of a batch input read straight from its file descriptor, each at most
// MaxBatchLineBytes: a longer line is skipped to its end without being held. A failed read
// throws ECliError naming the input and the last line read.
class tBatchReader {
public:
    tBatchReader(int fd, std::string name) : Fd(fd), Name(std::move(name)) {}
    // The next line without its line break; false at the end of the input.
    bool Next(std::string& line, bool& tooLong) {
        line.clear();
        tooLong = false;
        for (;;) {
            if (At == Filled) {
                if (!Fill()) return !line.empty() || tooLong;
                continue;
            }
            const char* start = Buffer + At;
            const char* end = static_cast<const char*>(std::memchr(start, '\n', Filled - At));
            const std::size_t size = end ? std::size_t(end - start) : Filled - At;
            if (!tooLong && line.size() + size <= MaxBatchLineBytes)
                line.append(start, size);
            else {
                tooLong = true;
                line.clear();
            }
            At += size;
            if (end) {
                ++At;
                ++Lines;
                return true;
            }
        }
    }
    long Lines = 0; // complete lines read so far

private:
    bool Fill() {
        At = Filled = 0;
        for (;;) {
            const ssize_t n = ::read(Fd, Buffer, sizeof Buffer);
            if (n > 0) {
                Filled = std::size_t(n);
                return true;
            }
            if (n == 0) return false;
            if (errno == EINTR) continue;
            throw ECliError("cannot read the batch input " + Name + " after line " +
                            std::to_string(Lines) + ": " + std::strerror(errno) +
                            "; the lines after it were not calculated");
        }
    }

    int Fd;
    std::string Name;
    char Buffer[65536];
    std::size_t At = 0, Filled = 0;
};

// Closes a file descriptor on every path.
struct tClosing {
    int Fd;
    ~tClosing() {
        if (Fd > 0) ::close(Fd);
    }
};

} // namespace

int RunBatch(const tCliOptions& options, std::ostream& out, std::ostream& err) {
    tCliOptions baseOptions = options;
    baseOptions.Batch.clear();
    const tDesign base = LoadDesign(baseOptions, true, false);
    int fd = 0;
    std::string name = "(standard input)";
    if (options.Batch != "-") {
        name = "'" + options.Batch + "'";
        // A named pipe is a stream of lines like standard input and is read as it comes; a
        // folder or a device is no batch file.
        struct stat status {};
        if (::stat(options.Batch.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
            !S_ISFIFO(status.st_mode))
            throw ECliError("cannot read the batch file '" + options.Batch + "': it is " +
                            (S_ISDIR(status.st_mode) ? "a folder" : "a device or a socket") +
                            ", not a file of lines");
        fd = ::open(options.Batch.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw ECliError("cannot open the batch file '" + options.Batch + "'");
    }
    const tClosing closing{fd};
    tBatchReader reader(fd, name);
    const tShapeNames shapes(base.Catalogue.get());
    tDesign work;
    work.Wall = std::make_unique<tKestrow>(false);
    work.Wall->SetShapes(base.Catalogue.get());
    work.Info = base.Info;

    long lineNumber = 0, failed = 0;
    std::string line;
    std::string text;
    bool tooLong = false;
    const auto outputFailed = [&] {
        return ECliError("cannot write the output after line " + std::to_string(lineNumber) +
                         "; the lines after it were not calculated");
    };
    while (reader.Next(line, tooLong)) {
        ++lineNumber;
        if (!tooLong && line.find_first_not_of(" \t\r") == std::string::npos) continue;
        ResetTo(*work.Wall, *base.Wall);
        work.Site = base.Site;
        try {
            if (tooLong)
                throw ECliError("longer than " + std::to_string(MaxBatchLineBytes) + " bytes");
            const tBatchOverrides overrides = ParseBatchLine(line, shapes);
            ApplyBatchOverrides(overrides, *work.Wall);
            if (overrides.Site) work.Site = *overrides.Site;
            CheckDesignSite(work);
        } catch (const std::exception& e) {
            ++failed;
            const tJson j = {{"error", "line " + std::to_string(lineNumber) + ": " + e.what()}};
            out << j.dump(-1, ' ', false, tJson::error_handler_t::replace) << '\n';
            out.flush();
            if (!out) throw outputFailed();
            continue;
        }
        const std::string error = RunCalculate(*work.Wall);
        if (!error.empty()) ++failed;
        text = MakeJson(work, ResultsOf(work, error), false)
                   .dump(-1, ' ', false, tJson::error_handler_t::replace);
        text += '\n';
        // Each finished line reaches its reader before the next starts: a line that fails late
        // (or a process stopped by a signal) loses nothing of the lines before it.
        out << text;
        out.flush();
        // A full disk ends the batch at once rather than calculating lines nobody sees.
        if (!out) throw outputFailed();
    }
    if (failed) err << "kestrow-cli: " << failed << " of " << lineNumber << " lines failed\n";
    return failed ? 1 : 0;
}
