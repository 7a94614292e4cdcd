// kestrow-cli site and pressures: the site as JSON, and the pressure diagram as a CSV table.
#include "cli_site.h"

#include "cli_design.h"
#include "misc.h"
#include "restrained.h"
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

// A column name for each surcharge: its label, or its kind and number when it has none; a
// label used twice gets its number too.
std::vector<std::string> SurchargeColumns(const tSite& site) {
    std::vector<std::string> names;
    std::multiset<std::string> labels;
    for (const tSurcharge& s : site.Surcharges) labels.insert(s.Label);
    for (std::size_t i = 0; i < site.Surcharges.size(); ++i) {
        const tSurcharge& s = site.Surcharges[i];
        const std::string number = std::to_string(i + 1);
        if (s.Label.empty())
            names.push_back(std::string(KindText(s.Kind)) + " " + number);
        else if (labels.count(s.Label) > 1)
            names.push_back(s.Label + " (" + number + ")");
        else
            names.push_back(s.Label);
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

    // A wall with supports: the final stage's apparent pressure beside the active.
    std::optional<tRestrainedAnalysis> restrained;
    if (!design.Site.Supports.empty()) {
        restrained = RestrainedAnalysis(SiteAnalysisInputOf(*design.Wall, design.Site));
        if (!restrained->Error.empty() || restrained->Stages.size() < 2) restrained.reset();
    }
    std::string csv = "depth_ft,side,active_psf";
    if (!design.Site.Supports.empty()) csv += ",apparent_psf";
    csv += ",net_water_psf,uniform_psf";
    for (const std::string& name : SurchargeColumns(design.Site)) csv += "," + CsvText(name + "_psf");
    csv += ",surcharge_sum_psf,passive_psf,active_width_ft,passive_width_ft,"
           "driving_kips_per_ft,resisting_kips_per_ft\n";
    for (const tRow& row : TableRows(problem, bottom)) {
        const tPressures p = PressuresAt(problem, row.Depth, row.Side);
        csv += Number(row.Depth) + "," +
               (row.Breakpoint ? (row.Side == tSide::Above ? "above" : "below") : "") + "," +
               Number(p.Active) + ",";
        if (!design.Site.Supports.empty())
            csv += (restrained ? Number(ApparentPressureAt(*restrained, row.Depth)) : std::string()) + ",";
        csv += Number(p.Water) + "," + Number(p.Uniform);
        for (int i = 0; i < p.SurchargeCount; ++i) csv += "," + Number(p.Surcharge[i]);
        csv += "," + Number(p.SurchargeSum) + "," + Number(p.Passive) + "," +
               Number(p.ActiveWidth) + "," + Number(p.PassiveWidth) + "," + Number(p.Driving) +
               "," + Number(p.Resisting) + "\n";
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
