// The pressure table: the rows of the site's pressure diagram as text cells.
#include "site_pressure_table.h"

#include "misc.h"
#include "restrained.h"
#include "site_analysis.h"
#include "site_pressure.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

std::string PressureCsvCell(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string q = "\"";
    for (char c : text) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string PressureNumber(double value) { return FormatShortest(value == 0 ? 0.0 : value); }

const char* PressureKindText(tSurchargeKind kind) {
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
std::vector<std::string> PressureSurchargeColumns(const tSite& site) {
    std::set<std::string> used(std::begin(LeadingColumns), std::end(LeadingColumns));
    used.insert(std::begin(TrailingColumns), std::end(TrailingColumns));
    std::multiset<std::string> labels;
    for (const tSurcharge& s : site.Surcharges) labels.insert(s.Label);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < site.Surcharges.size(); ++i) {
        const tSurcharge& s = site.Surcharges[i];
        const std::string number = " (" + std::to_string(i + 1) + ")";
        std::string name = s.Label.empty()
                               ? std::string(PressureKindText(s.Kind)) + " " + std::to_string(i + 1)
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
struct tPressureRow {
    double Depth;
    tSide Side;
    bool Breakpoint;
};
std::vector<tPressureRow> PressureTableRows(const tSiteProblem& problem, double bottom) {
    std::vector<double> ends{0};
    for (const tBreakpoint& b : SiteBreakpoints(problem, bottom)) ends.push_back(b.Depth);
    ends.push_back(bottom);
    std::vector<tPressureRow> rows;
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

tPressureTable SitePressureTable(const tKestrow& wall, const tSite& site) {
    const tSiteProblem problem = PrepareSite(SiteWallOf(wall), site);
    // Down to the toe at FS 1 where the site analysis finds one, else to twice the shored height.
    const tSiteAnalysis analysis = SiteAnalysis(SiteAnalysisInputOf(wall, site));
    tPressureTable table;
    table.Bottom = analysis.Forces.D0_FS1 ? problem.Wall.H + *analysis.Forces.D0_FS1
                                          : 2 * problem.Wall.H;
    // A wall with supports: the final stage's apparent pressure beside the active (empty cells
    // when the restrained analysis has no solution).
    const bool supported = !site.Supports.empty();
    std::optional<tRestrainedAnalysis> restrained;
    if (supported) {
        restrained = RestrainedAnalysis(SiteAnalysisInputOf(wall, site));
        if (!restrained->Error.empty() || restrained->Stages.size() < 2) restrained.reset();
    }
    table.Header = {"depth_ft", "side", "active_psf"};
    if (supported) table.Header.push_back("apparent_psf");
    for (const char* name : {"net_water_psf", "uniform_psf"}) table.Header.push_back(name);
    for (const std::string& name : PressureSurchargeColumns(site)) table.Header.push_back(name);
    for (const char* name : {"surcharge_sum_psf", "passive_psf", "active_width_ft",
                             "passive_width_ft", "driving_kips_per_ft", "resisting_kips_per_ft"})
        table.Header.push_back(name);
    for (const tPressureRow& row : PressureTableRows(problem, table.Bottom)) {
        const tPressures p = PressuresAt(problem, row.Depth, row.Side);
        // A number that is not finite is never a cell: the table is refused, naming it.
        if (const std::string what = NonFinitePressure(problem, p); !what.empty())
            throw ESiteError("no pressure table: " + what);
        std::vector<std::string> cells{
            PressureNumber(row.Depth),
            row.Breakpoint ? (row.Side == tSide::Above ? "above" : "below") : "",
            PressureNumber(p.Active)};
        if (supported)
            cells.push_back(restrained ? PressureNumber(ApparentPressureAt(*restrained, row.Depth))
                                       : std::string());
        cells.push_back(PressureNumber(p.Water));
        cells.push_back(PressureNumber(p.Uniform));
        for (int i = 0; i < p.SurchargeCount; ++i) cells.push_back(PressureNumber(p.Surcharge[i]));
        for (double v : {p.SurchargeSum, p.Passive, p.ActiveWidth, p.PassiveWidth, p.Driving,
                         p.Resisting})
            cells.push_back(PressureNumber(v));
        table.Rows.push_back(std::move(cells));
    }
    return table;
}

std::string PressureTableCsv(const tPressureTable& table) {
    std::string csv;
    const auto line = [&csv](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) csv += ',';
            csv += PressureCsvCell(cells[i]);
        }
        csv += '\n';
    };
    line(table.Header);
    for (const auto& row : table.Rows) line(row);
    return csv;
}
