// The design search and the batch commands: design, sweep and calc --batch. Each reads the
// catalogue once and works on one wall whose inputs are reset from the base design for every
// design, so a batch costs the calculations alone.
#include "cli_search.h"

#include "site_json.h"

#include "cli_design.h"
#include "cli_output.h"
#include "design_search.h"
#include "misc.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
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
    return c;
}

// The design basis: --basis, else the site's own.
tDesignBasis BasisOf(const tCliOptions& o, const tSite& site) {
    if (o.Basis == "kestrow") return tDesignBasis::Kestrow;
    if (o.Basis == "site") return tDesignBasis::Site;
    if (o.Basis == "both") return tDesignBasis::Both;
    return site.Settings.Basis;
}

// The search's checks on a basis; with no site analysis at all, every shape fails the site's.
tBasisChecks BasisChecksOf(const tDesignSiteAnalysis& site, tDesignBasis basis) {
    if (site.Analysis) return SearchBasis(*site.Analysis, basis);
    tBasisChecks checks;
    checks.KestrowGoverns = basis != tDesignBasis::Site;
    if (basis != tDesignBasis::Kestrow)
        checks.ShapeChecks = [](const tSteelCheckInput&, double, tShapeResult&) {
            return unsigned(CheckSiteAnalysis);
        };
    return checks;
}

tJson ShapeJson(const tShapeResult& r, bool site) {
    tJson j = {{"shape", r.Name},
               {"weight", r.Weight},
               {"BendingSR", r.BendingSR},
               {"ShearSR", r.ShearSR},
               {"MaxDeflection", r.MaxDeflection},
               {"Sx", r.Sx},
               {"RequiredSx", r.RequiredSx},
               {"Depth", r.Depth}};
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

} // namespace

int RunDesign(const tCliOptions& options, std::ostream& out, std::ostream&) {
    tDesign design = LoadDesign(options, true, true);
    const tDesignSearch search(*design.Catalogue);
    const tDesignBasis basis = BasisOf(options, design.Site);
    const bool site = basis != tDesignBasis::Kestrow;
    const tDesignSiteAnalysis analysis = AnalyseSite(*design.Wall, design.Site);
    const tSearchResult found =
        search.Search(*design.Wall, CriteriaOf(options), 3, BasisChecksOf(analysis, basis));
    const std::size_t shown = options.Top > 0
                                  ? std::min<std::size_t>(options.Top, found.Passing.size())
                                  : found.Passing.size();
    if (options.Json) {
        tJson passing = tJson::array(), heaviest = tJson::array();
        for (std::size_t i = 0; i < shown; ++i)
            passing.push_back(ShapeJson(found.Passing[i], site));
        for (const tShapeResult& r : found.Heaviest)
            heaviest.push_back(ShapeJson(r, site));
        const tJson j = {{"basis", BasisName(basis)},
                         {"candidates", found.Candidates},
                         {"passes", found.Passing.size()},
                         {"passing", passing},
                         {"heaviest", heaviest}};
        out << j.dump(2, ' ', false, tJson::error_handler_t::replace) << '\n';
    } else {
        out << found.Passing.size() << " of " << found.Candidates << " shapes pass"
            << (found.Passing.empty() ? "" : ", lightest first") << " (basis: "
            << BasisName(basis) << ")\n";
        if (site && !analysis.Analysis) out << "  " << analysis.Error << '\n';
        if (site && analysis.Analysis && !analysis.Analysis->Error.empty())
            out << "  site analysis: " << analysis.Analysis->Error << '\n';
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

int RunSweep(const tCliOptions& options, std::ostream& out, std::ostream& err) {
    tDesign design = LoadDesign(options, true, true);
    const tKestrow& base = *design.Wall;
    const tDesignSearch search(*design.Catalogue);
    const tSearchCriteria criteria = CriteriaOf(options);
    const tDesignBasis basis = BasisOf(options, design.Site);
    const bool site = basis != tDesignBasis::Kestrow;

    long total = 1;
    for (const tVary& v : options.Varies) {
        total *= long(v.Values.size());
        if (total > 100000000) throw ECliError("the sweep has more than 100,000,000 designs");
    }

    // A pipe, a device or a folder is never written to or replaced by the table.
    const std::string notAFile = NotARegularFile(options.Output);
    if (!notAFile.empty()) throw ECliError("cannot write the sweep: " + notAFile);
    std::ofstream file(options.Output, std::ios::binary | std::ios::trunc);
    if (!file) throw ECliError("cannot create '" + options.Output + "'");
    std::string header;
    for (const tVary& v : options.Varies)
        header += v.Name + ",";
    header += "EmbedmentDepth,BeamLength,MaxMoment,RequiredSx,Shape,BendingSR,ShearSR,"
              "MaxDeflection,LaggingSize,Bending,Shear,SectionModulus,Verdict,Error\n";
    file << header;

    tKestrow wall(false);
    wall.SetShapes(design.Catalogue.get());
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
            p.Set(wall, v.Values[at[k]]);
            line += Shortest(p.Get(wall)) + ","; // as clamped by the setter
        }
        std::string error = RunCalculate(wall);
        std::string shape;
        double bending = 0, shear = 0, deflection = 0;
        unsigned fails = 0;
        // The site analysis of this design, made once: its forces serve every shape tried.
        tDesignSiteAnalysis analysis;
        if (site) analysis = AnalyseSite(wall, design.Site);
        if (options.Lightest) {
            if (error.empty()) {
                if (const auto lightest =
                        search.Lightest(wall, criteria, BasisChecksOf(analysis, basis))) {
                    shape = lightest->Name;
                    bending = lightest->BendingSR;
                    shear = lightest->ShearSR;
                    deflection = lightest->MaxDeflection;
                } else {
                    fails = CheckBending | CheckShear | CheckSectionModulus;
                }
            }
        } else {
            shape = ShapeName(wall);
            bending = wall.AISC_BendingSR();
            shear = wall.AISC_ShearSR();
            deflection = wall.MaxDeflection();
            if (basis != tDesignBasis::Site) {
                if (!(bending <= 1) || !(wall.AISC_Fbx() > 0)) fails |= CheckBending;
                if (!(shear <= 1)) fails |= CheckShear;
                if (!(wall.ProvidedSx() >= wall.RequiredSx())) fails |= CheckSectionModulus;
            }
            if (site) {
                // The site analysis's own verdicts of the chosen shape, its lagging among them.
                for (const tDesignCheck& c : DesignChecksOnBasis(wall, error, analysis, basis))
                    if (c.Method == "site" && !c.Ok) fails |= CheckSiteAnalysis;
            }
        }
        if (!error.empty()) ++failed;
        const bool lightestNone = options.Lightest && error.empty() && shape.empty();
        const auto verdict = [&](unsigned bit) -> std::string {
            if (!error.empty() || lightestNone) return "";
            return fails & bit ? "fail" : "pass";
        };
        line += Shortest(wall.EmbedmentDepth()) + "," + Shortest(wall.BeamLength()) + "," +
                Shortest(wall.MaxMoment()) + "," + Shortest(wall.RequiredSx()) + "," +
                CsvField(shape) + "," + (shape.empty() ? "" : Shortest(bending)) + "," +
                (shape.empty() ? "" : Shortest(shear)) + "," +
                (shape.empty() ? "" : Shortest(deflection)) + "," +
                (wall.SteelPlateLagging() ? wall.SteelLaggingSize() : wall.WoodLaggingSize()) +
                "," + verdict(CheckBending) + "," + verdict(CheckShear) + "," +
                verdict(CheckSectionModulus) + "," +
                (!error.empty() ? "error"
                 : lightestNone ? "no shape passes"
                 : fails        ? "fail"
                                : "pass") +
                "," + CsvField(error) + "\n";
        file << line;
        // The last --vary runs fastest.
        for (std::size_t k = options.Varies.size(); k-- > 0;) {
            if (++at[k] < options.Varies[k].Values.size()) break;
            at[k] = 0;
        }
        progress.Step(n + 1);
    }
    file.close();
    if (!file) throw ECliError("cannot write '" + options.Output + "'");
    out << "Wrote " << total << " designs to " << options.Output << '\n';
    if (failed) err << "kestrow-cli: " << failed << " designs failed to calculate\n";
    return failed ? 1 : 0;
}

int RunBatch(const tCliOptions& options, std::istream& stdinStream, std::ostream& out,
             std::ostream& err) {
    tCliOptions baseOptions = options;
    baseOptions.Batch.clear();
    tDesign base = LoadDesign(baseOptions, true, false);
    std::ifstream file;
    std::istream* in = &stdinStream;
    if (options.Batch != "-") {
        file.open(options.Batch, std::ios::binary);
        if (!file) throw ECliError("cannot open the batch file '" + options.Batch + "'");
        in = &file;
    }
    tDesign work;
    work.Wall = std::make_unique<tKestrow>(false);
    work.Wall->SetShapes(base.Catalogue.get());
    work.Info = base.Info;

    long lineNumber = 0, failed = 0;
    std::string line;
    std::string text;
    while (std::getline(*in, line)) {
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string error;
        ResetTo(*work.Wall, *base.Wall);
        work.Site = base.Site;
        try {
            const tJson overrides = tJson::parse(line);
            if (!overrides.is_object()) throw ECliError("not a JSON object");
            for (const auto& [name, value] : overrides.items()) {
                if (name == "site") {
                    try {
                        work.Site = SiteFromJson(value);
                    } catch (const ESiteError& e) {
                        throw ECliError(std::string("site: ") + e.what());
                    }
                    continue;
                }
                if (name == "shape" && value.is_string()) {
                    const std::string wanted = value.get<std::string>();
                    int found = -1;
                    for (int i = 0; i < base.Catalogue->ShapeCount() && found < 0; ++i)
                        if (base.Catalogue->ShapeAt(i)->ColumnText(1) == wanted) found = i;
                    if (found < 0) throw ECliError("unknown steel shape '" + wanted + "'");
                    work.Wall->SetShapeIndex(found);
                    continue;
                }
                const tInputProperty* p = FindInputProperty(name);
                if (!p) throw ECliError("unknown input '" + name + "'");
                if (value.is_boolean())
                    p->Set(*work.Wall, value.get<bool>() ? 1 : 0);
                else if (value.is_number())
                    p->Set(*work.Wall, value.get<double>());
                else
                    throw ECliError("the value of '" + name + "' is not a number");
            }
            CheckDesignSite(work);
        } catch (const std::exception& e) {
            ++failed;
            const tJson j = {{"error", "line " + std::to_string(lineNumber) + ": " + e.what()}};
            out << j.dump(-1, ' ', false, tJson::error_handler_t::replace) << '\n';
            continue;
        }
        error = RunCalculate(*work.Wall);
        if (!error.empty()) ++failed;
        text = MakeJson(work, error, false).dump(-1, ' ', false, tJson::error_handler_t::replace);
        text += '\n';
        out << text;
    }
    if (failed) err << "kestrow-cli: " << failed << " of " << lineNumber << " lines failed\n";
    return failed ? 1 : 0;
}
