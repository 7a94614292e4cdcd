// The calculation sheet: its inputs, model checks and verdicts, the assembly of the sections
// and the plain text and HTML forms. The other sections are built beside the engine code.
#include "calc_sheet.h"

#include "design_to_build.h"
#include "restrained_sheet.h"
#include "site_sheet.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "misc.h"
#include "crosscheck.h"
#include "design_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

// --- Inputs: the input table, the fixed steel values and the chosen shape's catalogue columns.

namespace {

// The wording an input gets on the sheet. Name is matched against tInputProperty::Name; Quantity
// and Symbol replace the bare name in the line.
struct tInputCaption {
    const char* Name;
    const char* Quantity;
    const char* Symbol;
};

// Looked up by name, so the order here has no effect on the order of the lines, which follows
// InputProperties().
const tInputCaption InputCaptions[] = {
    {"Phi", "Soil friction angle", "φ"},
    {"Gamma", "Soil unit weight", "γ"},
    {"Qs", "Uniform surcharge", "Qs"},
    {"FSp", "Factor of safety on passive resistance", "FSp"},
    {"PW_B", "Passive wedge width, multiple of B", "PW_B"},
    {"Beta", "Backfill slope", "β"},
    {"X", "Depth of ignored passive resistance", "X"},
    {"H", "Shored height", "H"},
    {"S", "Beam spacing", "S"},
    {"B", "Drill hole diameter", "B"},
    {"ShapeIndex", "Steel shape, index in the catalogue", "ShapeIndex"},
    {"SeismicLoad", "Seismic load", "Pe"},
    {"SeismicLocation", "Seismic load depth", "ze"},
    {"SteelPlateLagging", "Lagging kind (0 timber, 1 steel plate)", "SteelPlateLagging"},
    {"LaggingFb", "Lagging allowable bending stress", "Fb"},
    {"LaggingFv", "Lagging allowable shear stress", "Fv"},
    {"LaggingCd", "Lagging size factor", "Cd"},
    {"LaggingCfy", "Lagging flat use factor", "Cfy"},
    {"LaggingCp", "Lagging allowable compression perpendicular to grain", "Cp"},
};

// Linear search for the first entry whose Name equals name; nullptr when the input has no caption,
// which the caller treats as "use the name itself".
const tInputCaption* CaptionOf(const std::string& name) {
    for (const tInputCaption& c : InputCaptions)
        if (name == c.Name) return &c;
    return nullptr;
}

// A catalogue column read as a number. A null shape, or a column whose text fails to convert
// (EConvertError), gives nullopt instead of throwing out of the section. Other exceptions still
// pass through.
std::optional<double> ColumnOf(const tBeamShape* shape, int column) {
    if (!shape) return std::nullopt;
    try {
        return shape->ColumnReal(column);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

} // namespace

// Builds the Inputs section in three runs: one line per entry of InputProperties() in that list's
// order, then the two fixed steel values E and fy, then the chosen shape's name and its catalogue
// columns 2 to 9. An input with no caption in InputCaptions is shown under its own name, as both
// quantity and symbol.
tSheetSection InputsSheetSection(const tKestrow& wall) {
    tSheetSection s{"Inputs", {}, {}};
    const tBeamShape* chosen = wall.Shape();
    for (const tInputProperty& p : InputProperties()) {
        const tInputCaption* c = CaptionOf(p.Name);
        // In the decimals the report's input page gives them; the shape by its name and the
        // lagging kind in a word, as a reader knows them.
        tSheetLine line = SheetLine(c ? c->Quantity : p.Name, c ? c->Symbol : p.Name, p.Name,
                                    p.Get(wall), p.Unit, "input", {}, {}, p.Decimals);
        // The shape index and the lagging flag are numbers in the input table but mean nothing to
        // a reader as numbers. Clearing HasResult and setting Text turns each into a line of
        // words. The emptied symbol drops the ", symbol" and "symbol = " parts from the plain text
        // form.
        if (std::string_view(p.Name) == "ShapeIndex") {
            line.Quantity = "Steel shape";
            line.Symbol.clear();
            line.HasResult = false;
            line.Text = chosen ? chosen->ColumnText(1) : "none chosen";
        } else if (std::string_view(p.Name) == "SteelPlateLagging") {
            line.Quantity = "Lagging kind";
            line.Symbol.clear();
            line.HasResult = false;
            line.Text = wall.SteelPlateLagging() ? "steel plate" : "timber";
        }
        s.Lines.push_back(line);
    }
    // Fixed values rather than inputs, so their formula column reads "fixed". The displayed symbol
    // is "fy" while the key is "Fy".
    s.Lines.push_back(
        SheetLine("Modulus of elasticity of steel", "E", "E", wall.E(), "ksi", "fixed"));
    s.Lines.push_back(SheetLine("Allowable bending stress", "fy", "Fy", wall.Fy(), "ksi", "fixed"));

    const tBeamShape* shape = wall.Shape();
    // Symbol and key are empty and the value 0 is never shown, since the line carries only the
    // shape's text. With no shape chosen it reads "none chosen".
    tSheetLine name = SheetLine("Steel shape", "", "", 0, "", "catalogue column 1");
    name.HasResult = false;
    name.Text = shape ? shape->ColumnText(1) : "none chosen";
    s.Lines.push_back(name);
    // One catalogue column: its number in the shape record, and the quantity, symbol, key and unit
    // its line is given.
    struct tColumn {
        int Column;
        const char* Quantity;
        const char* Symbol;
        const char* Key;
        const char* Unit;
    };
    // Columns 2 to 9 of the shape record, read as numbers; column 1 is the shape's name text,
    // written above.
    static const tColumn Columns[] = {
        {2, "Depth of section", "d", "d", "in"},
        {3, "Web thickness", "tw", "tw", "in"},
        {4, "Flange width", "bf", "bf", "in"},
        {5, "Flange thickness", "tf", "tf", "in"},
        {6, "Radius of gyration of the compression flange and a third of the web", "rT", "rT",
         "in"},
        {7, "Depth over compression flange area", "d/Af", "dAf", "1/in"},
        {8, "Moment of inertia", "Ix", "Ix", "in^4"},
        {9, "Elastic section modulus", "Sx", "Sx", "in^3"},
    };
    for (const tColumn& c : Columns) {
        // When the column cannot be read, the key is left empty and the line reads "not available"
        // in place of a number. With no shape chosen, all eight lines read this way.
        const std::optional<double> value = ColumnOf(shape, c.Column);
        tSheetLine line = SheetLine(c.Quantity, c.Symbol, value ? c.Key : "", value.value_or(0),
                                    c.Unit, "catalogue column " + std::to_string(c.Column));
        if (!value) {
            line.HasResult = false;
            line.Text = "not available";
        }
        s.Lines.push_back(line);
    }
    return s;
}

// --- Model checks: what the beam model itself says about the loads it was given.

tSheetSection ModelChecksSheetSection(const tKestrow& wall) {
    tSheetSection s{"Model checks", {}, {}};
    // With no beam samples, the foot values and the top deflection fall back to 0. This check
    // matters because back() and DeflectionPoint(0) would otherwise read an empty vector.
    const bool calculated = !wall.Points().empty();
    // The last sample is the foot of the beam. A nonzero value here is what the loads leave to the
    // fixed foot, as the first note explains.
    const double footShear = calculated ? wall.Points().back().Shear : 0;
    const double footMoment = calculated ? wall.Points().back().Moment : 0;
    s.Lines.push_back(SheetLine("Shear at the foot of the beam", "V(L)", "FootShear", footShear,
                                "kips", "last of the 1001 samples of V(z)"));
    s.Lines.push_back(SheetLine("Moment at the foot of the beam", "M(L)", "FootMoment", footMoment,
                                "ft-kips", "last of the 1001 samples of M(z)"));

    // Load case 1 is a trapezoid from LoadAtStart(1) to LoadAtEnd(1) over its length.
    const double wa = wall.LoadAtStart(1), wb = wall.LoadAtEnd(1);
    const double a = wall.LoadStart(1), b = wall.LoadEnd(1);
    // The area of the trapezoid. For example, wa 0.2, wb 0.6, a 0 and b 10 give (0.2 + 0.6) / 2 ×
    // 10 = 4 kips.
    const double applied = (wa + wb) / 2 * (b - a);
    // The Values order fixes the placeholders: {2} is LoadEnd(1) and {3} is LoadStart(1), so the
    // substituted text reads b − a, matching the formula.
    s.Lines.push_back(SheetLine(
        "Total active load applied to the beam", "ΣPa", "AppliedActiveLoad", applied, "kips",
        "(w1a + w1b) / 2 x (b1 − a1)", "({0} + {1}) / 2 x ({2} − {3})",
        {{"LoadAtStart(1)", wa}, {"LoadAtEnd(1)", wb}, {"LoadEnd(1)", b}, {"LoadStart(1)", a}}));
    const double pa = wall.Pa();
    // Refers to the line above by its key, AppliedActiveLoad, so the substituted formula shows the
    // same number.
    s.Lines.push_back(SheetLine("Applied active load less Pa", "ΣPa − Pa", "AppliedLessPa",
                                applied - pa, "kips", "ΣPa − Pa", "{0} − {1}",
                                {{"AppliedActiveLoad", applied}, {"Pa", pa}}));
    const double closedForm = wall.MaxDeflection();
    const double top = calculated ? wall.DeflectionPoint(0).Y : 0;
    s.Lines.push_back(SheetLine("Maximum deflection, closed form", "Δmax", "MaxDeflection",
                                closedForm, "in", "see Maxima", "", {}, 2));
    s.Lines.push_back(SheetLine("Deflection at the top, beam curve", "Δ(0)", "TopDeflection", top,
                                "in", "see Maxima"));

    // The notes carry the computed numbers in their text, so they must be built after the values
    // above.
    s.Notes.push_back(
        "V(L) and M(L) are the shear and the moment that the model's fixed foot carries. The top "
        "is free, so they are what the loads on the beam leave unbalanced: the passive wedge and "
        "the couple forces were sized from the design moment, not from this beam, so they need "
        "not cancel the active load exactly. Here the foot carries " +
        FormatSheetNumber(footShear) + " kips and " + FormatSheetNumber(footMoment) + " ft-kips.");
    s.Notes.push_back(
        "ΣPa is the area of the active load case applied to the beam; Pa is the thrust the "
        "embedment was found from. Their surcharge parts differ: the beam carries Ka x Qs over "
        "the height, Pa has Ka² x Qs. The difference is " +
        FormatSheetNumber(applied - pa) + " kips (" +
        (pa != 0 ? FormatSheetNumber((applied - pa) / pa * 100) : std::string("n/a")) +
        " % of Pa).");
    std::string deflection =
        "The closed-form maximum deflection treats the shored height alone as a cantilever fixed "
        "at the excavation under Pa and the surcharge; it is the figure the Results tab and the "
        "report show. The beam curve is the deflection at the top of the whole beam fixed at its "
        "foot, below the couple, with every load of the beam model. Closed form " +
        FormatSheetNumber(closedForm, 2) + " in, beam curve " + FormatSheetNumber(top) + " in";
    // The ratio is written only when the closed form is nonzero. For example, closed form 0.5 in
    // and curve 1.2 in give 2.4 times.
    if (closedForm != 0)
        deflection +=
            ": the beam curve is " + FormatSheetNumber(top / closedForm) + " times the closed form";
    deflection += ".";
    // Compares magnitudes, so the sign convention of either deflection does not matter. With 0.5
    // and 1.2 the warning is added, because 1.2 > 1.0.
    if (closedForm != 0 && std::fabs(top) > 2 * std::fabs(closedForm))
        deflection += " The beam curve is more than twice the closed form: the embedded length "
                      "bends too, and the wall may move more than the reported deflection.";
    s.Notes.push_back(deflection);
    return s;
}

// --- Verdicts

tSheetSection VerdictsSheetSection(const tKestrow& wall) {
    // Writes one line per design check, in the order DesignChecks returns them, and ends with a
    // Summary line. Each check shows "OK", or "NOT OK: " followed by its text. The names bending,
    // shear, section_modulus and fits_hole are matched; every other check name falls to the
    // lagging branch.
    tSheetSection s{"Verdicts", {}, {}};
    // The same checks, limits and wording as the Results tab and the report.
    const std::vector<tDesignCheck> checks = DesignChecks(wall);
    for (const tDesignCheck& c : checks) {
        tSheetLine line;
        line.HasResult = false;
        line.Text = c.Ok ? "OK" : "NOT OK: " + c.Text;
        if (c.Name == "bending" || c.Name == "shear") {
            line.Quantity = c.Name == "bending" ? "Bending stress ratio" : "Shear stress ratio";
            line.Formula = "S.R. ≤ 1";
            line.Pattern = "{0} ≤ 1";
            // The key names the quantity c.Value holds, so the substituted pattern shows the ratio
            // against 1.
            line.Values = {{c.Name == "bending" ? "AISC_BendingSR" : "AISC_ShearSR", c.Value}};
        } else if (c.Name == "section_modulus") {
            line.Quantity = "Section modulus";
            line.Formula = "provided Sx ≥ required Sx";
            line.Pattern = "{0} ≥ {1}";
            line.Values = {{"ProvidedSx", c.Value}, {"RequiredSx", c.Limit}};
        } else if (c.Name == "fits_hole") {
            line.Quantity = "Beam in the drill hole";
            line.Formula = "√(d² + bf²) ≤ 12 B";
            line.Pattern = "{0} ≤ {1}";
            line.Values = {{"BeamDiagonal", c.Value}, {"HoleDiameterInches", c.Limit}};
        } else {
            const bool steel = wall.SteelPlateLagging();
            line.Quantity = steel ? "Lagging (steel plate)" : "Lagging (timber)";
            line.Formula = "required S ≤ S of the largest size";
            line.Pattern = "{0} ≤ {1}";
            line.Values = {{steel ? "SteelSectionModulus" : "WoodSectionModulus", c.Value},
                           {steel ? "SteelLaggingCapacity" : "WoodLaggingCapacity", c.Limit}};
        }
        s.Lines.push_back(line);
    }
    // Must keep the Quantity "Summary". The site form of BuildCalculationSheet finds this line by
    // that text in the section titled "Verdicts" and replaces its text.
    tSheetLine summary;
    summary.Quantity = "Summary";
    summary.HasResult = false;
    summary.Text = ChecksSummary(checks);
    s.Lines.push_back(summary);
    return s;
}

// --- Summary: what a checker reads first, before the calculation itself.

tSheetSection SummarySheetSection(const tKestrow& wall) {
    // The first section of the sheet without a site. In the site forms this whole section is
    // replaced by DesignSummarySheetSection.
    tSheetSection s{"Summary", {}, {}};
    // A line with a quantity and text only. Having no symbol, formula or pattern, it is written
    // across the table in the HTML form.
    const auto words = [&s](const char* quantity, std::string text) {
        tSheetLine line;
        line.Quantity = quantity;
        line.HasResult = false;
        line.Text = std::move(text);
        s.Lines.push_back(std::move(line));
    };
    const tBeamShape* shape = wall.Shape();
    words("Steel shape", shape ? shape->ColumnText(1) : "none chosen");
    s.Lines.push_back(SheetLine("Embedment depth", "e", "EmbedmentDepth", wall.EmbedmentDepth(),
                                "ft", "see Embedment", "", {}, 1));
    s.Lines.push_back(SheetLine("Beam length", "L", "BeamLength", wall.BeamLength(), "ft",
                                "H + design embedment", "", {}, 2));
    words("Lagging", wall.SteelPlateLagging() ? "steel plate: " + wall.SteelLaggingSize()
                                              : "timber: " + wall.WoodLaggingSize());
    words("Verdict, Kestrow's method", ChecksSummary(DesignChecks(wall)));
    // When the cross-check has neither an error nor a stress ratio, crossVerdict stays empty and
    // the line shows no text. A ratio of exactly 1 reads NOT OK, and a missing embedment prints as
    // 0.00.
    const tCrossCheck cross = CrossCheckOf(wall);
    std::string crossVerdict;
    if (!cross.Error.empty())
        crossVerdict = "no result: " + cross.Error;
    else if (cross.StressRatio)
        crossVerdict = std::string(*cross.StressRatio < 1 ? "OK" : "NOT OK") +
                       ": bending stress ratio " + FormatFixed(*cross.StressRatio, 3) +
                       ", embedment D " + FormatFixed(cross.Embedment.value_or(0), 2) + " ft";
    words("Verdict, cross-check (simplified method)", crossVerdict);
    // Fy and E are printed with no decimals and FSp with two. The 50 ksi in the text is fixed
    // wording, while required Sx uses the wall's Fy().
    words("Design basis",
          "steel: AISC allowable stress design (Fy 50 ksi in the allowable stresses, required Sx "
          "at fy " +
              FormatFixed(wall.Fy(), 0) + " ksi, E " + FormatFixed(wall.E(), 0) +
              " ksi); earth pressure: Rankine with sloping backfill; passive resistance "
              "divided by FSp " +
              FormatFixed(wall.FSp(), 2) +
              "; cross-check: Trenching and Shoring Manual, California Department of "
              "Transportation, 2011, revised 2025, Section 7-5");
    return s;
}

// --- Summary on the site's design basis: the design to build first, with the method each value
// comes from, then the verdict on the basis, then each method's own verdict.

namespace {

// "the larger of the two methods', the site analysis's" on both; "site analysis" otherwise.
std::string Governs(tDesignBasis basis, const std::string& method) {
    if (basis == tDesignBasis::Both)
        return std::string("the larger of the two methods': ") + DesignMethodWords(method);
    return DesignMethodWords(method);
}

// Same wording as the cross-check verdict in SummarySheetSection. An error takes precedence over a
// ratio, and with neither the verdict is an empty string.
std::string CrossCheckVerdict(const tCrossCheck& cross) {
    if (!cross.Error.empty()) return "no result: " + cross.Error;
    if (!cross.StressRatio) return {};
    return std::string(*cross.StressRatio < 1 ? "OK" : "NOT OK") + ": bending stress ratio " +
           FormatFixed(*cross.StressRatio, 3) + ", embedment D " +
           FormatFixed(cross.Embedment.value_or(0), 2) + " ft";
}

} // namespace

// Builds the site-basis summary in a set order. First come the design to build with the method
// behind each value, then one line per support, then the verdict on the basis. After that come
// each method's own verdict and values, and last the design basis text. The caller puts this
// section in place of the plain Summary section.
tSheetSection DesignSummarySheetSection(const tKestrow& wall, const tDesignResults& results) {
    tSheetSection s{"Summary", {}, {}};
    const tDesignToBuild& d = results.Design;
    const tDesignBasis basis = results.Basis;
    // Takes the quantity as a std::string because the support lines build theirs with a number in
    // it.
    const auto words = [&s](std::string quantity, std::string text) {
        tSheetLine line;
        line.Quantity = std::move(quantity);
        line.HasResult = false;
        line.Text = std::move(text);
        s.Lines.push_back(std::move(line));
    };
    // A value of the design to build, with the method it comes from; why none when absent.
    const auto value = [&s](const char* quantity, const char* symbol, const char* key,
                            const std::optional<double>& v, const char* unit, int decimals,
                            std::string text) {
        // A value of the design to build. With v absent, HasResult is false, the number 0 is not
        // shown, and the text is prefixed "none: ", so the reason is still given. With v present,
        // the text names the method the value comes from.
        tSheetLine line = SheetLine(quantity, symbol, key, v.value_or(0), unit, {}, {}, {},
                                    decimals);
        line.Form = tSheetForm::Words;
        line.HasResult = v.has_value();
        line.Text = v ? std::move(text) : "none: " + std::move(text);
        s.Lines.push_back(std::move(line));
    };

    // An empty shape name reads "none chosen". Fy, S and B use FormatShortest, so no fixed number
    // of decimals is imposed.
    words("Design to build, steel shape",
          (d.Shape.empty() ? std::string("none chosen") : d.Shape) + ", Fy " + FormatShortest(d.Fy) +
              " ksi; spacing S " + FormatShortest(d.S) + " ft, drill hole B " +
              FormatShortest(d.B) + " ft");
    value("Embedment, design to build", "D", "Design.Embedment", d.Embedment, "ft", 2,
          Governs(basis, d.Source.Embedment));
    value("Beam length, design to build", "L", "Design.BeamLength", d.BeamLength, "ft", 2,
          Governs(basis, d.Source.BeamLength));
    // No decimals, because the length to order is a whole number of feet.
    value("Length to order", "", "Design.OrderLength", d.OrderLength, "ft", 0,
          "the beam length rounded up to a whole foot");
    words("Lagging, design to build",
          d.LaggingKind + ": " + d.LaggingText + " (" + Governs(basis, d.Source.LaggingSize) + ")");
    value("Deflection at the top, design to build", "Δ", "Design.Deflection", d.Deflection, "in",
          3,
          std::string("fixed at ") + DeflectionFixityWords(d.DeflectionFixity) + " (" +
              DesignMethodWords(d.Source.Deflection) + ")");
    // Supports are numbered from 1 in the order of d.Supports.
    for (std::size_t i = 0; i < d.Supports.size(); ++i) {
        const tDesignToBuild::tSupportToBuild& b = d.Supports[i];
        std::string text = b.Kind + " at " + FormatShortest(b.Depth) + " ft, force " +
                           FormatFixed(b.Force, 2) + " kips on one beam";
        // Relies on TestLoad, FreeLength, BondLength and TotalLength being set whenever Strands
        // is, since they are dereferenced unchecked. An anchor without strands is reported as
        // carrying no load; any other kind gets only its depth and force.
        if (b.Kind == "anchor" && b.Strands)
            text += "; design load " + FormatFixed(b.DesignLoad, 2) + " kips, test load " +
                    FormatFixed(*b.TestLoad, 2) + " kips, " + std::to_string(*b.Strands) +
                    " strands of 0.6 in, free length " + FormatFixed(*b.FreeLength, 2) +
                    " ft, bond length " + FormatFixed(*b.BondLength, 2) + " ft, total " +
                    FormatFixed(*b.TotalLength, 2) + " ft";
        else if (b.Kind == "anchor")
            text += "; it carries no load in this design";
        words("Support " + std::to_string(i + 1) + ", design to build", text + " (restrained analysis)");
    }
    // With supports, Kestrow's method covers the cantilever only, so its notice is written before
    // the verdicts.
    if (results.Site.HasSupports) words("Kestrow's method", CantileverOnlyNotice);
    words(std::string("Verdict on the design basis (") + BasisName(basis) + ")", d.Verdict);

    // Each method's own verdict, marked where the basis leaves it out of the design's.
    const std::string notGoverning = " (not governing)";
    // Kestrow's verdict is marked as not governing only on the Site basis. The cross-check below
    // is marked on every basis.
    words("Verdict, Kestrow's method",
          ChecksSummary(DesignChecks(wall)) + (basis == tDesignBasis::Site ? notGoverning : ""));
    s.Lines.push_back(SheetLine("Embedment depth, Kestrow's method", "e", "EmbedmentDepth",
                                wall.EmbedmentDepth(), "ft", "see Embedment", "", {}, 1));
    s.Lines.push_back(SheetLine("Beam length, Kestrow's method", "L", "BeamLength",
                                wall.BeamLength(), "ft", "H + design embedment", "", {}, 2));
    // The simplified method is a second opinion: it never decides.
    const tCrossCheck cross = results.CrossCheck ? *results.CrossCheck : CrossCheckOf(wall);
    // When CrossCheckVerdict is empty, the line reads only " (not governing)".
    words("Verdict, cross-check (simplified method)", CrossCheckVerdict(cross) + notGoverning);

    // The nested choice maps Both, then Site, and any other basis to Kestrow's method. The steel
    // Fy comes from the site analysis when there is one, else from the design to build.
    std::string basisText = std::string(BasisName(basis)) + " (" +
                            (basis == tDesignBasis::Both   ? "Kestrow's method and the site analysis, "
                                                             "the larger value and every failing "
                                                             "check governing"
                             : basis == tDesignBasis::Site ? "the site analysis"
                                                           : "Kestrow's method") +
                            "). Site analysis: Trenching and Shoring Manual, California Department "
                            "of Transportation, 2011, revised 2025, chapters 4 and 7 (earth "
                            "pressures, the embedment D = F_D x D0 and the forces on one beam); "
                            "AASHTO LRFD bridge design, article 3.11.6 (the "
                            "surcharges); AISC allowable stress design, 9th edition, chapter F "
                            "with appendix B5 (the beam, Fy " +
                            FormatShortest(results.Site.Analysis ? results.Site.Analysis->Fy : d.Fy) +
                            " ksi)";
    // The timber standard is cited only when the lagging is timber.
    if (!wall.SteelPlateLagging())
        basisText += "; NDS for wood construction, American Wood Council (the timber "
                     "lagging)";
    basisText += ". Kestrow's method: steel: AISC allowable stress design (Fy 50 ksi in the "
                 "allowable stresses, required Sx at fy " +
                 FormatFixed(wall.Fy(), 0) + " ksi, E " + FormatFixed(wall.E(), 0) +
                 " ksi); earth pressure: Rankine with sloping backfill; passive resistance "
                 "divided by FSp " +
                 FormatFixed(wall.FSp(), 2) +
                 ". Cross-check: Trenching and Shoring Manual, Section 7-5.";
    words("Design basis", basisText);
    return s;
}

// Builds the eleven sections in a fixed order, which is also the order of their numbers in both
// written forms. The Summary must stay first, because the site form replaces Sections.front().
tSheet BuildCalculationSheet(const tKestrow& wall) {
    tSheet sheet;
    sheet.Sections.push_back(SummarySheetSection(wall));
    sheet.Sections.push_back(InputsSheetSection(wall));
    sheet.Sections.push_back(EarthPressureSheetSection(wall));
    sheet.Sections.push_back(EmbedmentSheetSection(wall));
    sheet.Sections.push_back(BeamModelSheetSection(wall));
    sheet.Sections.push_back(MaximaSheetSection(wall));
    sheet.Sections.push_back(SteelChecksSheetSection(wall));
    sheet.Sections.push_back(LaggingSheetSection(wall));
    sheet.Sections.push_back(ModelChecksSheetSection(wall));
    sheet.Sections.push_back(VerdictsSheetSection(wall));
    sheet.Sections.push_back(CrossCheckSheetSection(wall));
    return sheet;
}

// Derives the design results from the wall and the site, then builds the sheet with them.
tSheet BuildCalculationSheet(const tKestrow& wall, const tSite& site) {
    return BuildCalculationSheet(wall, site, DesignResultsOf(wall, std::string(), site));
}

tSheet BuildCalculationSheet(const tKestrow& wall, const tSite& site,
                             const tDesignResults& results) {
    // Starts from the plain sheet and changes it in place. This keeps every engine section, and
    // the site sections are appended after the cross-check.
    tSheet sheet = BuildCalculationSheet(wall);
    // The summary opens with the design to build on the site's basis.
    sheet.Sections.front() = DesignSummarySheetSection(wall, results);
    const tSiteAnalysisInput input = SiteAnalysisInputOf(wall, site);
    const tDesignSiteAnalysis& analysis = results.Site;
    // The verdicts' summary line is the design's verdict on the site's basis; Kestrow's own
    // lines above it keep their texts.
    const std::string summary = results.Design.Verdict;
    // Found by the section title and the line's quantity text. A rename of either in
    // VerdictsSheetSection would leave the old summary text in place without an error.
    for (tSheetSection& section : sheet.Sections)
        if (section.Title == "Verdicts")
            for (tSheetLine& line : section.Lines)
                if (line.Quantity == "Summary") line.Text = summary;
    // Without an analysis, a section under the same title holds only a note with the rule that
    // stopped it, so the sheet still says why.
    if (analysis.Analysis) {
        sheet.Sections.push_back(SiteAnalysisSheetSection(input, *analysis.Analysis));
    } else {
        tSheetSection s{SiteSheetTitle, {}, {}};
        s.Notes.push_back("The site cannot be analysed: " + analysis.Rule);
        sheet.Sections.push_back(std::move(s));
    }
    // The restrained section appears only when the site has supports. A failed restrained analysis
    // gets a note-only section carrying its error.
    if (analysis.HasSupports) {
        if (analysis.Restrained) {
            sheet.Sections.push_back(RestrainedSheetSection(input, *analysis.Restrained));
        } else {
            tSheetSection s{RestrainedSheetTitle, {}, {}};
            s.Notes.push_back(analysis.RestrainedError);
            sheet.Sections.push_back(std::move(s));
        }
    }
    return sheet;
}

// --- Written forms

namespace {

// Characters, not bytes: the symbols are UTF-8.
std::size_t TextWidth(const std::string& text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "Δmax" is
    // five bytes but four characters, since Δ takes two bytes.
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// A table in columns padded to their widest cell, two spaces apart.
std::string TableText(const tSheetTable& table) {
    // Sized by the header, so cells beyond the column count are neither measured nor written.
    std::vector<std::size_t> widths(table.Columns.size(), 0);
    const auto measure = [&widths](const std::vector<std::string>& row) {
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], TextWidth(row[c]));
    };
    measure(table.Columns);
    for (const auto& row : table.Rows)
        measure(row);
    const auto rowText = [&widths](const std::vector<std::string>& row) {
        std::string out = "    ";
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const std::string cell = c < row.size() ? row[c] : "";
            out += cell;
            // The pad cannot underflow because widths[c] is the column's maximum. For example,
            // width 5 and cell "ab" give "ab" followed by 5 spaces. The last column gets no pad.
            if (c + 1 < widths.size()) out += std::string(widths[c] - TextWidth(cell) + 2, ' ');
        }
        // Trims the trailing spaces left when the last cells of a row are empty.
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        return out + "\n";
    };
    std::string out = table.Title + "\n" + rowText(table.Columns);
    for (const auto& row : table.Rows)
        out += rowText(row);
    return out + "\n";
}

} // namespace

// Writes the plain text form. The heading title comes first, then only the project captions that
// have a value (the HTML form shows every caption). Then come the sections numbered from 1, each
// with its lines, its tables and its notes.
std::string SheetText(const tSheet& sheet, const tSheetHeading& heading) {
    std::string out = heading.Title + "\n";
    for (const auto& [caption, value] : heading.Project)
        if (!value.empty()) out += caption + ": " + value + "\n";
    for (std::size_t n = 0; n < sheet.Sections.size(); ++n) {
        const tSheetSection& section = sheet.Sections[n];
        out += "\n" + std::to_string(n + 1) + ". " + section.Title + "\n\n";
        // Runs one step past the last line, so tables placed at or beyond the end are written
        // after it; std::min clamps Before to the line count. Tables sharing a position are
        // written in their vector order, before line i.
        for (std::size_t i = 0; i <= section.Lines.size(); ++i) {
            for (const tSheetTable& table : section.Tables)
                if (std::min(table.Before, section.Lines.size()) == i) out += TableText(table);
            if (i == section.Lines.size()) break;
            const tSheetLine& line = section.Lines[i];
            out += line.Quantity;
            if (!line.Symbol.empty()) out += ", " + line.Symbol;
            out += "\n";
            // The formula line reads "    E = formula". The lines after it are indented 6, so that
            // for a one-character symbol their "=" sits under the formula line's "=".
            const std::string lhs = line.Symbol.empty() ? "" : line.Symbol + " = ";
            const std::string indent(4 + (lhs.empty() ? 0 : 2), ' ');
            if (!line.Formula.empty()) out += "    " + lhs + line.Formula + "\n";
            // The substituted and result lines are written only when they have text, so a line of
            // words prints its quantity and result only.
            if (!line.Pattern.empty()) out += indent + "= " + SubstitutedFormula(line) + "\n";
            const std::string result = SheetResultText(line);
            if (!result.empty()) out += indent + "= " + result + "\n";
        }
        // Notes follow the lines and tables of their section, each after a blank line.
        for (const std::string& note : section.Notes)
            out += "\n" + note + "\n";
    }
    return out;
}

namespace {

// Escapes the four characters special in HTML text and double-quoted attributes, byte by byte, so
// UTF-8 symbols pass unchanged.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Spaces turned into no-break spaces: in the whole text, or only inside `words`.
std::string Unbroken(std::string text, const std::string& words = {}) {
    if (words.empty()) {
        std::string out;
        for (char c : text)
            out += c == ' ' ? std::string("&nbsp;") : std::string(1, c);
        return out;
    }
    std::string joined = words;
    // After a replacement, the search resumes at the inserted '&', which is not a space, so it
    // moves on past the entity.
    for (std::size_t at = joined.find(' '); at != std::string::npos; at = joined.find(' ', at))
        joined.replace(at, 1, "&nbsp;");
    // Resumes after the inserted text, whose length is joined.size(), so a replacement is never
    // searched again.
    for (std::size_t at = text.find(words); at != std::string::npos;
         at = text.find(words, at + joined.size()))
        text.replace(at, words.size(), joined);
    return text;
}

// Writes a table of texts: a bold title, a header row, then rows whose cells are right-aligned.
// Rows are written with as many cells as they have, whatever the header's count.
std::string TableHtml(const tSheetTable& table) {
    std::string out = "<p><b>" + Escaped(table.Title) + "</b></p>\n<table cellspacing=\"0\" "
                      "cellpadding=\"2\">\n<thead><tr>";
    // The header row repeats on every page the table runs over.
    for (const std::string& column : table.Columns)
        out += "<th>" + Escaped(column) + "</th>";
    out += "</tr></thead>\n";
    for (const auto& row : table.Rows) {
        out += "<tr>";
        for (const std::string& cell : row)
            out += "<td class=\"r\" align=\"right\">" + Escaped(cell) + "</td>";
        out += "</tr>\n";
    }
    return out + "</table>\n";
}

} // namespace

// Writes the HTML form. With bodyOnly, the document head, the style, the h1 title, the project
// block and the closing tags are left out, and only the numbered sections are written. Each
// section's lines go into a five-column table, which is split around the section's tables of
// texts.
std::string SheetHtml(const tSheet& sheet, const tSheetHeading& heading, bool bodyOnly) {
    std::string out;
    if (!bodyOnly) {
        out += "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
               Escaped(heading.Title) +
               "</title>\n<style>body{font-family:sans-serif;font-size:10pt} "
               "table{border-collapse:collapse;width:100%} td,th{padding:2px 6px;"
               "vertical-align:top;text-align:left} th{border-bottom:1px solid #888} "
               "td.r{text-align:right;white-space:nowrap} table.project{width:auto;"
               "border-bottom:1px solid #888;margin-bottom:8px} table.project th{border:0;"
               "font-weight:bold}</style></head><body>\n";
        out += "<h1>" + Escaped(heading.Title) + "</h1>\n";
        // The project block of the printed sheet's page header: every caption, a blank
        // beside the ones not filled in, as on paper.
        if (!heading.Project.empty()) {
            out += "<table class=\"project\">\n";
            for (const auto& [caption, value] : heading.Project)
                out += "<tr><th>" + Escaped(caption) + "</th><td>" + Escaped(value) +
                       "</td></tr>\n";
            out += "</table>\n";
        }
    }
    for (std::size_t n = 0; n < sheet.Sections.size(); ++n) {
        const tSheetSection& section = sheet.Sections[n];
        out += "<h2>" + std::to_string(n + 1) + ". " + Escaped(section.Title) + "</h2>\n";
        const std::string lineHeader =
            "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n<thead><tr>"
            "<th width=\"22%\">Quantity</th><th width=\"7%\">Symbol</th>"
            "<th width=\"29%\">Formula</th><th width=\"29%\">With this design's numbers</th>"
            "<th width=\"13%\">Result</th></tr></thead>\n";
        // The lines' table, closed around each table of texts; its header row repeats on
        // every page the table runs over.
        bool open = section.Tables.empty();
        // A section with no tables and no lines still gets the header and an empty table.
        if (open) out += lineHeader;
        for (std::size_t i = 0; i <= section.Lines.size(); ++i) {
            // Each table of texts closes an open lines table. The next line reopens it, with its
            // header repeated.
            for (const tSheetTable& table : section.Tables) {
                if (std::min(table.Before, section.Lines.size()) != i) continue;
                if (open) out += "</table>\n";
                open = false;
                out += TableHtml(table);
            }
            if (i == section.Lines.size()) break;
            if (!open) out += lineHeader;
            open = true;
            const tSheetLine& line = section.Lines[i];
            // A line of words alone (a verdict, the design basis) reads across the table.
            if (!line.HasResult && line.Symbol.empty() && line.Formula.empty() &&
                line.Pattern.empty()) {
                const std::string words = Escaped(line.Text);
                const bool failing = line.Text.rfind("NOT OK", 0) == 0 ||
                                     line.Text.find(": NOT OK") != std::string::npos;
                out += "<tr><td>" + Escaped(line.Quantity) + "</td><td colspan=\"4\">" +
                       (failing ? "<span style=\"color:#800000;font-weight:bold\">" : "") +
                       Unbroken(words, "NOT OK") + (failing ? "</span>" : "") + "</td></tr>\n";
                continue;
            }
            // A symbol never breaks across lines, nor "NOT OK"; a failing verdict is in the
            // dark red of the Results tab.
            const std::string result = SheetResultText(line);
            // Also matches "NOT OK:" anywhere in the text, not only at the start.
            const bool failing = result.rfind("NOT OK", 0) == 0 ||
                                 result.find(": NOT OK") != std::string::npos ||
                                 result.find("NOT OK:") != std::string::npos;
            out += "<tr><td>" + Escaped(line.Quantity) + "</td><td>" +
                   Unbroken(Escaped(line.Symbol)) + "</td><td>" + Escaped(line.Formula) +
                   "</td><td>" + Escaped(SubstitutedFormula(line)) +
                   "</td><td class=\"r\" align=\"right\">" +
                   (failing ? "<span style=\"color:#800000;font-weight:bold\">" : "") +
                   Unbroken(Escaped(result), "NOT OK") + (failing ? "</span>" : "") +
                   "</td></tr>\n";
        }
        // Closes the lines table only if it is open. A section that ends with a table of texts has
        // already closed it.
        if (open) out += "</table>\n";
        for (const std::string& note : section.Notes)
            out += "<p>" + Escaped(note) + "</p>\n";
    }
    if (!bodyOnly) out += "</body></html>\n";
    return out;
}
