// kestrow-cli site and pressures: the site as JSON, and the pressure diagram as a CSV table.
#include "cli_site.h"

#include "cli_design.h"
#include "misc.h"
#include "site_analysis.h"
#include "site_json.h"
#include "site_pressure.h"
#include "site_pressure_table.h"

#include <ostream>

namespace {

std::string Number(double value) { return FormatShortest(value == 0 ? 0.0 : value); }

} // namespace

int RunSite(const tCliOptions& options, std::ostream& out, std::ostream&) {
    const tDesign design = LoadDesign(options, false, true);
    out << SiteToJson(design.Site).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
    return 0;
}

int RunPressures(const tCliOptions& options, std::ostream& out, std::ostream&) {
    const tDesign design = LoadDesign(options, false, true);
    // The same table the window's Pressures... shows.
    std::string csv;
    double bottom = 0;
    try {
        const tPressureTable table = SitePressureTable(*design.Wall, design.Site);
        bottom = table.Bottom;
        csv = PressureTableCsv(table);
    } catch (const ESiteError& e) {
        throw ECliError(e.what());
    }
    // "-o -": the table itself is the output.
    if (options.Output == "-") {
        out << csv;
        return 0;
    }
    try {
        if (!WriteFileSafely(options.Output, std::vector<std::uint8_t>(csv.begin(), csv.end())))
            throw ECliError("cannot create '" + options.Output + "'");
    } catch (const EProjectFileError& e) {
        throw ECliError(e.what());
    }
    out << "Wrote the pressures down to " << Number(bottom) << " ft to " << options.Output << '\n';
    return 0;
}
