// Writers of the calculation output: the result tables, the aligned text and the JSON object.
#include "cli_output.h"

#include "crosscheck.h"
#include "design_checks.h"
#include "misc.h"
#include "restrained.h"
#include "results.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <ostream>

namespace {

// The kestrow-cli titles of the result groups: the shown titles, with the lagging kind named,
// as the table lists both lagging groups.
const char* GroupTitle(tResultGroup group) {
    // Only the two lagging groups get a title of their own here, because the table lists both of
    // them; every other group keeps the title that ResultGroupTitle gives it.
    if (group == tResultGroup::WoodLagging) return "Lagging Design, wood";
    if (group == tResultGroup::SteelLagging) return "Lagging Design, steel plate";
    return ResultGroupTitle(group);
}

// Without the tab's headings a caption says what it belongs to: "X-axis bending, fbx".
std::string CliCaption(const tResultProperty& r) {
    // Context must not be null, since its first character is read. An empty context gives the
    // caption alone, and a context such as "X-axis bending" with caption "fbx" gives "X-axis
    // bending, fbx".
    return *r.Context ? std::string(r.Context) + ", " + r.Caption : std::string(r.Caption);
}

// Results are read one by one: a result that throws leaves only itself empty.
template <typename F> auto TryRead(F&& read) -> std::optional<decltype(read())> {
    // The optional holds whatever the lambda returns, so the same helper serves doubles, strings
    // and whole structs. Only std::exception and the types derived from it are caught here.
    try {
        return read();
    } catch (const std::exception&) {
        // An empty optional tells the caller to print a placeholder or write a JSON null for this
        // one result, while the rest of the output goes on.
        return std::nullopt;
    }
}

// The marks of the Results tab, by value: a provided modulus below the required
// one, a stress ratio of 1 or more.
std::string Mark(const tKestrow& wall, const tResultProperty& r, double value) {
    switch (r.Mark) {
    // A mark needs the required modulus. If reading RequiredSx throws, the value is left unmarked
    // rather than compared with nothing.
    case tResultMark::BelowRequired: {
        const auto required = TryRead([&] { return wall.RequiredSx(); });
        return required && ResultMarked(r.Mark, value, *required) ? "  < required" : "";
    }
    case tResultMark::RatioAtLeastOne:
        // A ratio check compares only against the value itself, so 0 is passed in place of a
        // required value.
        return ResultMarked(r.Mark, value, 0) ? "  >= 1" : "";
    case tResultMark::None:
        break;
    }
    return {};
}

std::string Padded(const std::string& text, std::size_t width, bool right) {
    // Text at or beyond the width comes back whole and is never cut, so a long name pushes the
    // rest of its row to the right.
    if (text.size() >= width) return text;
    const std::string fill(width - text.size(), ' ');
    return right ? fill + text : text + fill;
}

// One aligned line: name, value right-aligned, unit, caption.
void Row(std::ostream& out, const std::string& name, const std::string& value,
         const std::string& unit, const std::string& caption) {
    // The columns are 22 characters for the name, 16 for the value (right-aligned) and 9 for the
    // unit. For name "Fy", value "50" and unit "ksi", the line starts with two spaces and "Fy"
    // followed by 20 blanks.
    std::string line = "  " + Padded(name, 22, false) + " " + Padded(value, 16, true) + "  " +
                       Padded(unit, 9, false) + " " + caption;
    // Blanks are trimmed from the end so that a row with an empty unit or caption ends without
    // padding. This is why a name-only row prints cleanly.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    out << line << '\n';
}

void WriteTextRow(std::ostream& out, const char* name, std::string (tKestrow::*get)() const,
                  const tKestrow& wall) {
    // The getter is a member pointer to a string result. If it throws, the row shows "(not
    // available)" in the caption column and leaves the value column empty.
    const auto text = TryRead([&] { return (wall.*get)(); });
    Row(out, name, "", "", text ? *text : "(not available)");
}

void WritePointsTable(std::ostream& out, const tKestrow& wall) {
    out << "\nDistribution\n";
    char line[160];
    // The header and each data row share one format, so the columns line up. A row of five 16-wide
    // fields fits well inside the 160-byte buffer.
    std::snprintf(line, sizeof line, "  %12s %14s %16s %14s %16s\n", "Depth (ft)", "Shear (kips)",
                  "Moment (ft-kips)", "Slope (deg)", "Deflection (in)");
    out << line;
    // With no points calculated, only the header and "(none)" are printed, and the fixed
    // PointCount loop is never entered.
    if (wall.Points().empty()) {
        out << "  (none)\n";
        return;
    }
    for (int i = 0; i < tKestrow::PointCount; ++i) {
        // Each row takes its depth from the shear sample's X and reads every series at the same
        // index. Shear and moment are given 4 decimals, and slope and deflection 6.
        std::snprintf(line, sizeof line, "  %12s %14s %16s %14s %16s\n",
                      FormatFixed(wall.ShearPoint(i).X, 4).c_str(),
                      FormatFixed(wall.ShearPoint(i).Y, 4).c_str(),
                      FormatFixed(wall.MomentPoint(i).Y, 4).c_str(),
                      FormatFixed(wall.SlopePoint(i).Y, 6).c_str(),
                      FormatFixed(wall.DeflectionPoint(i).Y, 6).c_str());
        out << line;
    }
}

// The simplified method's ratios to the wall model's results, with the keys and captions the
// table and the JSON give them.
struct tRatioRow {
    const char* Name;
    std::optional<double> Value;
    const char* Caption;
};
// The text table and the JSON object both take their keys from this list, so a ratio added here
// appears in both under the same name.
std::vector<tRatioRow> CrossCheckRatioRows(const tCrossCheckRatios& ratios) {
    return {{"EmbedmentRatio", ratios.Embedment, "Ratio to embedment depth, e"},
            {"MomentRatio", ratios.Moment, "Ratio to maximum moment"}};
}

// The simplified method's figures beside the wall model's, with why any is missing.
void WriteCrossCheck(std::ostream& out, const tKestrow& wall, const tCrossCheck& check) {
    out << "\nCross-check: simplified method\n";
    for (const tCrossCheckField& f : CrossCheckFields()) {
        const auto value = f.Get(check);
        // A field with no value prints "(none)" and still keeps its unit and caption.
        Row(out, f.Name, value ? FormatFixed(*value, f.Decimals) : "(none)", f.Unit, f.Caption);
    }
    // If the ratios cannot be worked out, default ratios are used, whose optionals the rows below
    // print as "(none)".
    const tCrossCheckRatios ratios =
        TryRead([&] { return CrossCheckRatiosOf(check, wall); }).value_or(tCrossCheckRatios{});
    for (const auto& [name, value, caption] : CrossCheckRatioRows(ratios))
        Row(out, name, value ? FormatFixed(*value, 2) : "(none)", "", caption);
    // A calculation error in the check is printed instead of the high-moment remark. The note
    // below is printed either way.
    if (!check.Error.empty()) out << "  " << check.Error << '\n';
    else if (CrossCheckMomentHigh(ratios.Moment))
        out << "  The simplified method's maximum moment is " << FormatFixed(*ratios.Moment, 2)
            << " times this design's.\n";
    if (!check.Note.empty()) out << "  " << check.Note << '\n';
}

tJson ProjectJson(const tProjectInfo& info) {
    // Each project field is either a text member, reached through a member pointer, or the date.
    tJson project = tJson::object();
    for (const tProjectInfoField& field : ProjectInfoFields()) {
        if (!field.IsDate()) {
            project[field.Key] = info.*field.Text;
            continue;
        }
        // A date outside the range IsoDate accepts becomes an empty string, and that in turn
        // becomes null rather than an empty JSON string.
        const std::string date = IsoDate(info.Date);
        project[field.Key] = date.empty() ? tJson() : tJson(date);
    }
    return project;
}

// The site analysis's values, the lagging's verdict, and why any value is missing.
void WriteSiteAnalysis(std::ostream& out, const tDesignSiteAnalysis& site) {
    out << "\nSite analysis\n";
    // With no analysis, only the reason it is missing is printed.
    if (!site.Analysis) {
        out << "  " << site.Error << '\n';
        return;
    }
    const tSiteAnalysis& a = *site.Analysis;
    for (const tSiteAnalysisField& f : SiteAnalysisFields()) {
        const auto value = f.Get(a);
        Row(out, f.Name, value ? FormatFixed(*value, f.Decimals) : "(none)", f.Unit, f.Caption);
    }
    // The lagging verdict follows the numeric fields, with its explanation in the caption column.
    Row(out, "LaggingOK", a.Lagging.Ok ? "true" : "false", "", a.Lagging.Text);
    if (!a.Error.empty()) out << "  " << a.Error << '\n';
    if (!a.Note.empty()) out << "  " << a.Note << '\n';
}

// The restrained analysis of a wall with supports: its values, each support and each stage.
void WriteRestrainedAnalysis(std::ostream& out, const tDesignSiteAnalysis& site) {
    // A wall with no supports prints no section at all, not even the heading.
    if (!site.HasSupports) return;
    out << "\nRestrained analysis\n";
    if (!site.Restrained) {
        out << "  " << site.RestrainedError << '\n';
        return;
    }
    const tRestrainedAnalysis& a = *site.Restrained;
    // An analysis that exists but carries an error prints only that error and none of its values.
    if (!a.Error.empty()) {
        out << "  " << a.Error << '\n';
        return;
    }
    for (const tRestrainedField& f : RestrainedFields()) {
        const auto value = f.Get(a);
        Row(out, f.Name, value ? FormatFixed(*value, f.Decimals) : "(none)", f.Unit, f.Caption);
    }
    Row(out, "LaggingOK", a.Lagging.Ok ? "true" : "false", "", a.Lagging.Text);
    for (std::size_t i = 0; i < a.Supports.size(); ++i) {
        const tRestrainedSupport& s = a.Supports[i];
        // The kind decides the rest of the caption: only an anchor gets an inclination, and only
        // an anchor that has strands gets the load and length breakdown.
        const bool anchor = s.Support.Kind == tSupportKind::Anchor;
        std::string text = std::string(anchor ? "anchor" : "strut") + " at " +
                           FormatFixed(s.Support.Depth, 2) + " ft";
        if (anchor) text += ", " + FormatFixed(s.Support.Inclination, 1) + " deg";
        text += ", stage " + std::to_string(s.GoverningStage) + " governs";
        if (anchor && s.Strands)
            text += "; design load " + FormatFixed(s.DesignLoad, 2) + " kips, test load " +
                    FormatFixed(*s.TestLoad, 2) + " kips, " + std::to_string(*s.Strands) +
                    " strands, free " + FormatFixed(*s.FreeLength, 2) + " ft + bond " +
                    FormatFixed(*s.BondLength, 2) + " ft = " + FormatFixed(*s.TotalLength, 2) +
                    " ft";
        if (!s.Carries) text += "; carries no load in this design";
        // Supports are numbered from 1 in the order held. The force goes in the value column in
        // kips.
        Row(out, "Support" + std::to_string(i + 1), FormatFixed(s.Force, 2), "kips", text);
    }
    for (const tRestrainedStage& s : a.Stages) {
        std::string text = "height " + FormatFixed(s.Height, 2) + " ft, " + s.Method;
        if (s.R) text += ", R " + FormatFixed(*s.R, 2) + " kips";
        text += ", Mmax " + FormatFixed(s.MaxMoment, 2) + " ft-kips at " +
                FormatFixed(s.MaxMomentDepth, 2) + " ft, Vmax " + FormatFixed(s.MaxShear, 2) +
                " kips at " + FormatFixed(s.MaxShearDepth, 2) + " ft";
        for (std::size_t i = 0; i < s.SupportForces.size(); ++i)
            text += ", T" + std::to_string(i + 1) + " " + FormatFixed(s.SupportForces[i], 2) + " kips";
        // Each stage row puts the stage's embedment, labelled D, in the value column, or "(none)"
        // when the stage has none.
        Row(out, "Stage" + std::to_string(s.Number),
            s.Embedment ? FormatFixed(*s.Embedment, 2) : "(none)", "ft", "D: " + text);
    }
    for (const std::string& note : a.Notes) out << "  " << note << '\n';
}

// The unit and decimals of a site check's value and limit.
struct tSiteCheckFormat {
    const char* Unit;
    int Decimals;
};
tSiteCheckFormat SiteCheckFormat(const std::string& name) {
    // The deflection checks are given inches to 3 decimals and the lagging checks psf to 1
    // decimal.
    if (name == "site_deflection") return {"in", 3};
    if (name == "site_lagging") return {"psf", 1};
    if (name == "restrained_deflection") return {"in", 3};
    if (name == "restrained_lagging") return {"psf", 1};
    // An unknown check name gets no unit and 3 decimals.
    return {"", 3};
}

// Checks of results that a failed calculation left standing would mislead: none are made.
void WriteChecks(std::ostream& out, const tDesignResults& results) {
    out << "\nDesign checks\n";
    // After a failed calculation the checks are not listed, so that no verdict is shown for
    // results that may be stale.
    if (!results.CalcError.empty()) {
        out << "  (none: the calculation failed)\n";
        return;
    }
    const std::vector<tDesignCheck>& checks = results.Checks;
    for (const tDesignCheck& c : checks) {
        // A check that does not govern keeps its verdict but is labelled as such.
        const std::string governs = c.Governing ? "" : " (not governing)";
        if (c.Method == "kestrow") {
            // A check in the decimals and unit of the result it is made on.
            const tResultProperty& r = *ResultOfCheck(c.Name);
            // The check's name must map to a result property, because the pointer from
            // ResultOfCheck is dereferenced without a test. The value and the limit then share
            // that result's decimals.
            const int d = r.Decimals;
            Row(out, c.Name, FormatFixed(c.Value, d), r.Unit,
                std::string(c.Ok ? "OK" : "NOT OK") + ", limit " + FormatFixed(c.Limit, d) +
                    governs);
            continue;
        }
        const tSiteCheckFormat f = SiteCheckFormat(c.Name);
        // Site checks add their own explanation after the verdict and the limit.
        Row(out, c.Name, FormatFixed(c.Value, f.Decimals), f.Unit,
            std::string(c.Ok ? "OK" : "NOT OK") + ", limit " + FormatFixed(c.Limit, f.Decimals) +
                governs + ": " + c.Text);
    }
    // When the wall has supports, a notice is printed that the kestrow method covers only the
    // cantilever.
    if (results.Site.HasSupports) out << "  " << CantileverOnlyNotice << '\n';
    out << "  " << BasisSummary(checks, results.Basis) << '\n';
}

std::string ShortestText(double value) {
    char buffer[64];
    // std::to_chars with no format gives the shortest text that reads back as the same double, so
    // 0.1 becomes "0.1" and not "0.10000000000000001".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec; // 64 characters hold any double
    return std::string(buffer, end);
}

tJson Optional(const std::optional<double>& value) {
    // An empty optional becomes a JSON null, so the key is kept and its value is null.
    return value ? tJson(*value) : tJson();
}

} // namespace

tDesignResults ResultsOf(const tDesign& design, const std::string& error) {
    // Results are worked out from the wall together with the design's site, and the error text is
    // passed on unchanged.
    return DesignResultsOf(*design.Wall, error, design.Site);
}

tJson DesignToBuildJson(const tDesignToBuild& d) {
    // An empty string is written as null, so that a missing shape is not confused with an empty
    // name.
    const auto text = [](const std::string& t) { return t.empty() ? tJson() : tJson(t); };
    tJson j = {
        {"basis", BasisName(d.Basis)},
        {"Shape", text(d.Shape)},
        {"Fy", d.Fy},
        {"S", d.S},
        {"B", d.B},
        {"Embedment", Optional(d.Embedment)},
        {"BeamLength", Optional(d.BeamLength)},
        {"OrderLength", Optional(d.OrderLength)},
        {"LaggingKind", d.LaggingKind},
        {"LaggingSize", Optional(d.LaggingSize)},
        {"Deflection", Optional(d.Deflection)},
        {"DeflectionFixity", d.DeflectionFixity},
        {"checks_ok", d.ChecksOk},
        {"source",
         {{"Embedment", d.Source.Embedment},
          {"BeamLength", d.Source.BeamLength},
          {"LaggingSize", d.Source.LaggingSize},
          {"Deflection", d.Source.Deflection}}},
    };
    // A restrained wall's supports with each anchor's loads, tendon and lengths.
    if (!d.Supports.empty()) {
        // The "supports" key is present only for a wall that has supports, so a cantilever's
        // object has no such key.
        tJson supports = tJson::array();
        for (const tDesignToBuild::tSupportToBuild& b : d.Supports)
            supports.push_back({{"depth", b.Depth},
                                {"kind", b.Kind},
                                {"inclination", b.Inclination},
                                {"label", b.Label},
                                {"Force", b.Force},
                                {"DesignLoad", b.DesignLoad},
                                {"TestLoad", Optional(b.TestLoad)},
                                {"Strands", b.Strands ? tJson(*b.Strands) : tJson()},
                                {"FreeLength", Optional(b.FreeLength)},
                                {"BondLength", Optional(b.BondLength)},
                                {"TotalLength", Optional(b.TotalLength)}});
        j["supports"] = supports;
    }
    return j;
}

void WriteDesignToBuild(std::ostream& out, const tDesignToBuild& d) {
    out << "Design to build\n";
    // Fy, S and B are always present and printed in their shortest form. The optional values below
    // use fixed decimals and "(none)".
    Row(out, "basis", BasisName(d.Basis), "", "Design basis");
    Row(out, "Shape", "", "", d.Shape.empty() ? "(none)" : d.Shape);
    Row(out, "Fy", FormatShortest(d.Fy), "ksi", "Yield stress of the beam");
    Row(out, "S", FormatShortest(d.S), "ft", "Beam spacing");
    Row(out, "B", FormatShortest(d.B), "ft", "Drill hole diameter");
    const auto value = [&](const char* name, const std::optional<double>& v, int decimals,
                           const char* unit, const std::string& caption) {
        Row(out, name, v ? FormatFixed(*v, decimals) : "(none)", unit, caption);
    };
    const auto from = [](const std::string& method) {
        // Each optional value's caption ends with the method it came from, in words.
        return std::string(", ") + DesignMethodWords(method);
    };
    value("Embedment", d.Embedment, 2, "ft",
          "Embedment below the excavation line, D" + from(d.Source.Embedment));
    value("BeamLength", d.BeamLength, 2, "ft", "Beam length, H + D" + from(d.Source.BeamLength));
    // The order length is shown with 0 decimals, as a whole number of feet.
    value("OrderLength", d.OrderLength, 0, "ft", "Length to order");
    value("LaggingSize", d.LaggingSize, 3, "in",
          "Lagging, " + d.LaggingKind + ": " + d.LaggingText + from(d.Source.LaggingSize));
    value("Deflection", d.Deflection, 3, "in",
          std::string("Top deflection, fixed at ") + DeflectionFixityWords(d.DeflectionFixity) +
              from(d.Source.Deflection));
    for (std::size_t i = 0; i < d.Supports.size(); ++i) {
        const tDesignToBuild::tSupportToBuild& b = d.Supports[i];
        std::string text = b.Kind + " at " + FormatFixed(b.Depth, 2) + " ft";
        // Only a support whose kind is "anchor" gets the inclination and loads. A strut shows only
        // its depth and force.
        if (b.Kind == "anchor") {
            text += ", " + FormatFixed(b.Inclination, 1) + " deg, design load " +
                    FormatFixed(b.DesignLoad, 2) + " kips";
            if (b.TestLoad) text += ", test load " + FormatFixed(*b.TestLoad, 2) + " kips";
            // An anchor without strands carries no load in this design, so its lengths are not
            // read.
            if (b.Strands)
                text += ", " + std::to_string(*b.Strands) + " strands, free " +
                        FormatFixed(*b.FreeLength, 2) + " ft + bond " +
                        FormatFixed(*b.BondLength, 2) + " ft = " + FormatFixed(*b.TotalLength, 2) +
                        " ft";
            else
                text += ", carries no load in this design";
        }
        Row(out, "Support" + std::to_string(i + 1), FormatFixed(b.Force, 2), "kips", text);
    }
    // The overall verdict comes last, with its explanation in the caption column.
    Row(out, "checks_ok", d.ChecksOk ? "true" : "false", "", d.Verdict);
}

std::string DesignToBuildColumns() {
    // There are 15 columns in the same order as DesignToBuildFields writes its values. Both end in
    // a comma, so the header and each data line stay aligned.
    return "DesignBasis,DesignShape,DesignFy,DesignEmbedment,DesignBeamLength,DesignOrderLength,"
           "DesignLaggingKind,DesignLaggingSize,DesignDeflection,DesignDeflectionFixity,"
           "DesignChecksOk,EmbedmentSource,BeamLengthSource,LaggingSizeSource,DeflectionSource,";
}

std::string DesignToBuildFields(const tDesignToBuild& d) {
    const auto number = [](const std::optional<double>& v) {
        // A missing value leaves its field empty, so "a,,b" marks a missing column.
        return v ? ShortestText(*v) : std::string();
    };
    // A shape name is a catalogue text: quoted when it holds a comma, a quote or a line break.
    std::string shape = d.Shape;
    // Quoting follows the usual CSV rule of doubling any quote inside. For example, a"b,c becomes
    // "a""b,c". Only the shape is quoted; the other texts are written as they are.
    if (shape.find_first_of(",\"\n\r") != std::string::npos) {
        std::string quoted = "\"";
        for (char c : shape)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        shape = quoted + "\"";
    }
    // Fy is always written, while the optional values go through number. The verdict is written as
    // "pass" or "fail" rather than true or false.
    return std::string(BasisName(d.Basis)) + "," + shape + "," + ShortestText(d.Fy) + "," +
           number(d.Embedment) + "," + number(d.BeamLength) + "," + number(d.OrderLength) + "," +
           d.LaggingKind + "," + number(d.LaggingSize) + "," + number(d.Deflection) + "," +
           d.DeflectionFixity + "," + (d.ChecksOk ? "pass" : "fail") + "," + d.Source.Embedment +
           "," + d.Source.BeamLength + "," + d.Source.LaggingSize + "," + d.Source.Deflection + ",";
}

std::string IsoDate(double date) {
    // Years 1 to 9999 in days since 30 December 1899.
    if (!std::isfinite(date) || date < -693593 || date >= 2958466) return {};
    // The whole part counts days and the fraction is the time of day, also for
    // dates before 1899, whose fraction counts forward from midnight as well.
    const double day = std::trunc(date);
    // The fraction is taken as an absolute value and rounded to whole seconds. For 1.5 the day is
    // 1 and the seconds are 43200, giving "T12:00:00". For -1.25 the day is -1 and the seconds are
    // 21600, giving "T06:00:00".
    long seconds = std::lround(std::fabs(date - day) * 86400);
    double civilDay = day;
    // Rounding can reach a whole day, for example 2.9999999 rounds to 86400 seconds. The day is
    // then moved one step away from zero and the time becomes midnight.
    if (seconds >= 86400) {
        seconds -= 86400;
        civilDay += date < 0 ? -1 : 1;
    }
    int y = 0, m = 0, d = 0;
    CivilFromDate(civilDay, y, m, d);
    char text[64];
    // A time of exactly midnight is left out, so a whole-day value prints as the date alone.
    if (seconds == 0)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02ld:%02ld:%02ld", y, m, d,
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

void WriteTable(std::ostream& out, const tDesign& design, const tDesignResults& results,
                bool points) {
    const tKestrow& wall = *design.Wall;
    const std::string& error = results.CalcError;
    // What to build first: the answer of the two methods on the basis, each value from the
    // method that governs it.
    if (error.empty()) {
        // The design is shown only when the calculation succeeded. Otherwise a placeholder keeps
        // the section heading in place.
        WriteDesignToBuild(out, results.Design);
    } else {
        out << "Design to build\n  (none: the calculation failed)\n";
    }
    out << "\nInputs\n";
    for (const tInputProperty& p : InputProperties())
        Row(out, p.Name, FormatShortest(p.Get(wall)), p.Unit, "");
    Row(out, "E", FormatShortest(wall.E()), "ksi", "Modulos of Elasticity");
    Row(out, "Fy", FormatShortest(wall.Fy()), "ksi", "Allowable Bending Stress, fy");
    const auto ix = TryRead([&] { return wall.Ix(); });
    // Ix depends on the chosen shape, and reading it may throw. If it does, the row says "(not a
    // number)".
    Row(out, "Ix", ix ? FormatShortest(*ix) : "(not a number)", "in^4", "of the chosen shape");
    const std::string shape = ShapeName(wall);
    Row(out, "Shape", "", "", shape.empty() ? "(none)" : shape);

    out << "\nProject\n";
    // The project rows reuse the JSON form, so a date appears in the same ISO form as it does in
    // the JSON output, and an unusable date shows as an empty caption.
    const tJson project = ProjectJson(design.Info);
    for (const tProjectInfoField& field : ProjectInfoFields()) {
        const tJson& v = project[field.Key];
        Row(out, field.Caption, "", "", v.is_null() ? "" : v.get<std::string>());
    }

    const tResultProperty* previous = nullptr;
    for (const tResultProperty& r : ResultProperties()) {
        // A heading is printed whenever the group changes from the previous row. A group that
        // appears again after another group would therefore get its heading a second time.
        if (previous == nullptr || previous->Group != r.Group)
            out << '\n' << GroupTitle(r.Group) << '\n';
        previous = &r;
        if (r.Text) {
            WriteTextRow(out, r.Name, r.Text, wall);
            continue;
        }
        // Each number is read on its own. One that throws prints "(failed)" and gets no mark,
        // since a mark needs a value.
        const auto value = TryRead([&] { return (wall.*r.Get)(); });
        Row(out, r.Name, value ? FormatFixed(*value, r.Decimals) : "(failed)", r.Unit,
            CliCaption(r) + (value ? Mark(wall, r, *value) : std::string()));
    }
    // The sections after the results always appear, each printing its own reason when it has no
    // values.
    WriteCrossCheck(out, wall, *results.CrossCheck);
    WriteSiteAnalysis(out, results.Site);
    WriteRestrainedAnalysis(out, results.Site);
    out << "\nLagging design chosen: " << (wall.SteelPlateLagging() ? "steel plate" : "wood")
        << '\n';
    WriteChecks(out, results);
    // The error is repeated at the end so that it is the last thing printed before the optional
    // points table.
    if (!error.empty()) out << "\nCalculation failed: " << error << '\n';
    if (points) WritePointsTable(out, wall);
}

tJson MakeJson(const tDesign& design, const tDesignResults& made, bool points) {
    const tKestrow& wall = *design.Wall;
    const std::string& error = made.CalcError;
    tJson inputs = tJson::object();
    for (const tInputProperty& p : InputProperties())
        inputs[p.Name] = p.Get(wall);
    inputs["ShapeIndex"] = wall.ShapeIndex();
    inputs["SteelPlateLagging"] = wall.SteelPlateLagging();
    inputs["E"] = wall.E();
    inputs["Fy"] = wall.Fy();
    const auto ix = TryRead([&] { return wall.Ix(); });
    inputs["Ix"] = ix ? tJson(*ix) : tJson();

    tJson results = tJson::object();
    for (const tResultProperty& r : ResultProperties()) {
        if (r.Text) {
            const auto text = TryRead([&] { return (wall.*r.Text)(); });
            // A result that throws becomes null, so every result name is always present as a key.
            results[r.Name] = text ? tJson(*text) : tJson();
        } else {
            const auto value = TryRead([&] { return (wall.*r.Get)(); });
            results[r.Name] = value ? tJson(*value) : tJson();
        }
    }

    tJson j = {
        // The design to build leads: no design of a failed calculation.
        {"design", error.empty() ? DesignToBuildJson(made.Design) : tJson()},
        {"inputs", inputs},
        {"shape", wall.Shape() ? tJson(ShapeName(wall)) : tJson()},
        {"project", ProjectJson(design.Info)},
        {"results", results},
        {"error", error.empty() ? tJson() : tJson(error)},
    };
    // No checks of a design that failed to calculate, and no pass for it either.
    const tDesignSiteAnalysis& site = made.Site;
    const tDesignBasis basis = made.Basis;
    tJson checks = tJson::array();
    bool checksOk = false;
    // After a failure, checks is an empty array and checks_ok stays false, so no failed design
    // reads as passing.
    if (error.empty()) {
        for (const tDesignCheck& c : made.Checks)
            checks.push_back({{"name", c.Name},
                              {"value", c.Value},
                              {"limit", c.Limit},
                              {"ok", c.Ok},
                              {"method", c.Method},
                              {"governing", c.Governing}});
        checksOk = ChecksOk(made.Checks);
    }
    j["checks"] = checks;
    j["checks_ok"] = checksOk;
    j["basis"] = BasisName(basis);
    // The simplified method: every value, null where it has none, and why.
    const tCrossCheck& check = *made.CrossCheck;
    tJson crosscheck = tJson::object();
    for (const tCrossCheckField& f : CrossCheckFields()) {
        const auto value = f.Get(check);
        crosscheck[f.Name] = value ? tJson(*value) : tJson();
    }
    const tCrossCheckRatios ratios =
        TryRead([&] { return CrossCheckRatiosOf(check, wall); }).value_or(tCrossCheckRatios{});
    for (const auto& [name, value, caption] : CrossCheckRatioRows(ratios))
        crosscheck[name] = value ? tJson(*value) : tJson();
    j["crosscheck"] = crosscheck;
    j["crosscheck_moment_high"] = CrossCheckMomentHigh(ratios.Moment);
    const auto text = [](const std::string& t) { return t.empty() ? tJson() : tJson(t); };
    j["crosscheck_error"] = text(check.Error);
    j["crosscheck_note"] = text(check.Note);
    // The site analysis: every value, null where it has none, and why.
    tJson analysis = tJson::object();
    for (const tSiteAnalysisField& f : SiteAnalysisFields()) {
        // With no analysis, every field is still written, as null, so the keys do not depend on
        // success.
        const auto value = site.Analysis ? f.Get(*site.Analysis) : std::nullopt;
        analysis[f.Name] = value ? tJson(*value) : tJson();
    }
    analysis["LaggingOK"] = site.Analysis ? tJson(site.Analysis->Lagging.Ok) : tJson();
    // Only when the front water level was assumed: max(H, water behind).
    if (site.Analysis && site.Analysis->WaterFrontAssumed) analysis["water_front_assumed"] = true;
    j["site_analysis"] = analysis;
    // The error comes from the analysis when there is one. Otherwise it is the reason the analysis
    // is missing.
    j["site_analysis_error"] =
        site.Analysis ? text(site.Analysis->Error) : text(site.Error);
    j["site_analysis_note"] = site.Analysis ? text(site.Analysis->Note) : tJson();
    // The restrained keys appear only for a wall with supports. A cantilever's object leaves them
    // out entirely.
    if (site.HasSupports) {
        // An analysis that carries an error is written as null, and its error goes into
        // restrained_analysis_error.
        const bool solved = site.Restrained && site.Restrained->Error.empty();
        j["restrained_analysis"] = solved ? RestrainedToJson(*site.Restrained) : tJson();
        j["restrained_analysis_error"] =
            site.Restrained ? text(site.Restrained->Error) : text(site.RestrainedError);
        tJson notes = tJson::array();
        if (site.Restrained)
            for (const std::string& n : site.Restrained->Notes) notes.push_back(n);
        j["restrained_analysis_notes"] = notes;
        j["kestrow_method_note"] = CantileverOnlyNotice;
    }
    if (points) {
        tJson samples = tJson::array();
        // Each sample is a five-number array of depth, shear, moment, slope and deflection, in the
        // order of the text table's columns. It is empty when no points were calculated.
        if (!wall.Points().empty())
            for (int i = 0; i < tKestrow::PointCount; ++i)
                samples.push_back({wall.ShearPoint(i).X, wall.ShearPoint(i).Y,
                                   wall.MomentPoint(i).Y, wall.SlopePoint(i).Y,
                                   wall.DeflectionPoint(i).Y});
        j["points"] = samples;
    }
    return j;
}
