// Loading the design of a kestrow-cli command and running its calculation.
#include "cli_design.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <filesystem>
#include <system_error>

#include "atomic_file.h"
#include "data_files.h"
#include "misc.h"
#include "site_json.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string ResolveCatalogue(const std::string& requested) {
    if (!requested.empty()) return requested;
    std::error_code ec;
    if (fs::is_regular_file("data.dat", ec)) return "data.dat";
    const std::string installed = FindProgramDataFile("data.dat", ProgramFolder());
    if (!installed.empty()) return installed;
    throw ECliError("no steel shape catalogue: data.dat is neither in the working folder nor "
                    "beside the program nor in its data folder (use --catalogue PATH)");
}

double Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string ShapeName(const tKestrow& wall) {
    const tBeamShape* shape = wall.Shape();
    return shape ? shape->ColumnText(1) : std::string();
}

namespace {

std::unique_ptr<tBeamShapes> ReadCatalogue(const std::string& requested) {
    const std::string path = ResolveCatalogue(requested);
    try {
        return LoadBeamShapes(path);
    } catch (const std::exception& e) {
        throw ECliError("cannot read the steel shape catalogue '" + path + "': " + e.what());
    }
}

// As a batch line's "shape" does: case aside, and one shape to a name (the catalogue refuses
// two of one name).
int FindShape(const tBeamShapes& catalogue, const std::string& name) {
    const std::string key = ShapeNameKey(name);
    for (int i = 0; i < catalogue.ShapeCount(); ++i)
        if (ShapeNameKey(catalogue.ShapeAt(i)->ColumnText(1)) == key) return i;
    throw ECliError("unknown steel shape '" + name + "' (not in the catalogue)");
}

tProjectRecord ReadProject(const std::string& path) {
    tProjectRecord record;
    try {
        if (!ReadProjectFile(path, record))
            throw ECliError("cannot open the project file '" + path + "'");
    } catch (const EProjectFileError& e) {
        throw ECliError(e.what());
    }
    return record;
}

} // namespace

tDesign LoadDesign(const tCliOptions& options, bool needCatalogue, bool readFile) {
    tDesign design;
    design.Wall = std::make_unique<tKestrow>(true);
    design.Info.Date = Today();
    // The file is read before anything else so that a damaged one is reported first.
    tProjectRecord record;
    const bool haveFile = readFile && !options.File.empty();
    if (haveFile) record = ReadProject(options.File);
    // Attaching the catalogue resets the shape index, so the file is applied after it.
    if (needCatalogue || !options.Catalogue.empty() || !options.Shape.empty()) {
        design.Catalogue = ReadCatalogue(options.Catalogue);
        design.Wall->SetShapes(design.Catalogue.get());
    }
    if (haveFile) {
        ApplyProject(record, *design.Wall);
        design.Info = record.Info;
        design.Site = record.Site;
    }
    if (!options.SiteFile.empty()) design.Site = ReadSiteFile(options.SiteFile);
    if (!options.Shape.empty())
        design.Wall->SetShapeIndex(FindShape(*design.Catalogue, options.Shape));
    for (const tOverride& o : options.Overrides)
        FindInputProperty(o.Name)->Set(*design.Wall, o.Value);
    CheckDesignSite(design);
    return design;
}

tSite ReadSiteFile(const std::string& path) {
    // Asked before the file is opened: opening a named pipe would wait for a writer forever.
    if (!NotARegularFile(path).empty())
        throw ECliError("cannot open the site file '" + path + "': " + NotARegularFile(path));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ECliError("cannot open the site file '" + path + "'");
    // A site's JSON is bounded (its block in a project file holds at most MaxSiteBlockLength
    // bytes); a site file is held to the project file's bound, which leaves room for any
    // layout of the text.
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(path, ec);
        !ec && size > MaxProjectFileBytes)
        throw ECliError("the site file '" + path + "' is " + std::to_string(size) +
                        " bytes long, more than any site can be (at most " +
                        std::to_string(MaxProjectFileBytes) + ")");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return SiteFromJsonText(text.str());
    } catch (const ESiteError& e) {
        throw ECliError(path + ": " + e.what());
    }
}

void CheckDesignSite(const tDesign& design) {
    const std::vector<tSiteRuleBreak> breaks = SiteRuleBreaks(SiteWallOf(*design.Wall), design.Site);
    if (!breaks.empty()) throw ECliError("the site is refused: " + breaks.front().Message);
}

std::string RunCalculate(tKestrow& wall) {
    try {
        wall.Calculate();
    } catch (const std::exception& e) {
        return e.what();
    }
    if (wall.Changed())
        return "The beam length is zero, negative or not a number: nothing was calculated";
    return {};
}

std::string OutputFileError(const std::string& what, const EFileWriteError& error) {
    return "cannot write the " + what +
           (error.Kind == EFileWriteError::tKind::NotAFile ? ": " : " ") + error.what();
}

void WriteOutputFile(const std::string& what, const std::string& path, std::string_view bytes) {
    try {
        WriteFileAtomically(path, bytes);
    } catch (const EFileWriteError& e) {
        throw ECliError(OutputFileError(what, e));
    }
}
