// kestrow-cli site and pressures: the site as JSON, and the pressure diagram as a CSV table.
#include "cli_site.h"

#include "cli_design.h"
#include "misc.h"
#include "site_analysis.h"
#include "site_json.h"
#include "site_pressure.h"

#include <cmath>
#include <ostream>
#include <set>

namespace {

std::string CsvText(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string q = "\"";
    for (char c : text) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string Number(double value) { return FormatShortest(value == 0 ? 0.0 : value); }

const char* KindText(tSurchargeKind kind) {
    switch (kind) {
    case tSurchargeKind::Strip: return "strip";
    case tSurchargeKind::Line: return "line";
    case tSurchargeKind::Point: return "point";
    }
    return "";
}

// The table's own columns around the surcharges'.
const char* const LeadingColumns[] = {"depth_ft", "side", "active_psf", "net_water_psf",
                                      "uniform_psf"};
const char* const TrailingColumns[] = {"surcharge_sum_psf",   "passive_psf",
                                       "active_width_ft",     "passive_width_ft",
                                       "driving_kips_per_ft", "resisting_kips_per_ft"};

// A column name for each surcharge, with "_psf": its label, or its kind and number when it has
// none. A label used twice, or one that would repeat a column of the table's own ("uniform"),
// gets its number too, so that every column of the header is named once.
std::vector<std::string> SurchargeColumns(const tSite& site) {
    std::set<std::string> used(std::begin(LeadingColumns), std::end(LeadingColumns));
    used.insert(std::begin(TrailingColumns), std::end(TrailingColumns));
    std::multiset<std::string> labels;
    for (const tSurcharge& s : site.Surcharges) labels.insert(s.Label);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < site.Surcharges.size(); ++i) {
        const tSurcharge& s = site.Surcharges[i];
        const std::string number = " (" + std::to_string(i + 1) + ")";
        std::string name = s.Label.empty()
                               ? std::string(KindText(s.Kind)) + " " + std::to_string(i + 1)
                           : labels.count(s.Label) > 1 ? s.Label + number
                                                       : s.Label;
        while (used.count(name + "_psf"))
            name += number;
        used.insert(name + "_psf");
        names.push_back(name + "_psf");
    }
    return names;
}

// The depths of the table down to `bottom`: each breakpoint on both sides, and between two
// breakpoints steps of at most a quarter foot, so that a curve drawn through the rows follows
// the surcharges' curves.
struct tRow {
    double Depth;
    tSide Side;
    bool Breakpoint;
};
std::vector<tRow> TableRows(const tSiteProblem& problem, double bottom) {
    std::vector<double> ends{0};
    for (const tBreakpoint& b : SiteBreakpoints(problem, bottom)) ends.push_back(b.Depth);
    ends.push_back(bottom);
    std::vector<tRow> rows;
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const double lo = ends[i], hi = ends[i + 1];
        const int steps = std::max(4, int(std::ceil((hi - lo) / 0.25)));
        rows.push_back({lo, tSide::Below, i > 0});
        for (int k = 1; k < steps; ++k) rows.push_back({lo + (hi - lo) * k / steps, tSide::Below, false});
        rows.push_back({hi, tSide::Above, i + 2 < ends.size()});
    }
    return rows;
}

} // namespace

int RunSite(const tCliOptions& options, std::ostream& out, std::ostream&) {
    const tDesign design = LoadDesign(options, false, true);
    out << SiteToJson(design.Site).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
    return 0;
}

int RunPressures(const tCliOptions& options, std::ostream& out, std::ostream&) {
    const tDesign design = LoadDesign(options, false, true);
    const tSiteProblem problem = PrepareSite(SiteWallOf(*design.Wall), design.Site);
    // Down to the toe at FS 1 where the site analysis finds one, else to twice the shored height.
    const tSiteAnalysis analysis = SiteAnalysis(SiteAnalysisInputOf(*design.Wall, design.Site));
    const double bottom = analysis.Forces.D0_FS1 ? problem.Wall.H + *analysis.Forces.D0_FS1
                                                 : 2 * problem.Wall.H;

    std::string csv;
    for (const char* name : LeadingColumns)
        csv += std::string(csv.empty() ? "" : ",") + name;
    for (const std::string& name : SurchargeColumns(design.Site))
        csv += "," + CsvText(name);
    for (const char* name : TrailingColumns)
        csv += std::string(",") + name;
    csv += "\n";
    for (const tRow& row : TableRows(problem, bottom)) {
        const tPressures p = PressuresAt(problem, row.Depth, row.Side);
        if (const std::string what = NonFinitePressure(problem, p); !what.empty())
            throw ECliError("no pressures were written: " + what);
        csv += Number(row.Depth) + "," +
               (row.Breakpoint ? (row.Side == tSide::Above ? "above" : "below") : "") + "," +
               Number(p.Active) + "," + Number(p.Water) + "," + Number(p.Uniform);
        for (int i = 0; i < p.SurchargeCount; ++i) csv += "," + Number(p.Surcharge[i]);
        csv += "," + Number(p.SurchargeSum) + "," + Number(p.Passive) + "," +
               Number(p.ActiveWidth) + "," + Number(p.PassiveWidth) + "," + Number(p.Driving) +
               "," + Number(p.Resisting) + "\n";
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
