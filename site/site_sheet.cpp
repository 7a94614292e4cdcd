// The site analysis written out for a checker. Every number comes from the same functions the
// analysis uses (the prepared site, its pressures, the integrated forces, the beam and lagging
// checks); the lines put the numbers into the formulas so that each result can be redone by
// hand from the lines above it.
#include "site_sheet.h"

#include "design_checks.h"
#include "misc.h"
#include "site_pressure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

// Six significant digits without trailing zeros, for the inputs of the tables and the depths
// that name a line.
std::string SheetShortNumber(double v) {
    // The text is trimmed only when it holds a decimal point, so a whole number such as "100"
    // keeps its zeros, while "2.500" becomes "2.5".
    std::string text = FormatSheetNumber(v);
    if (text.find('.') == std::string::npos) return text;
    // Zeros go one at a time from the end, and a point left bare is dropped next, so "3.000"
    // passes through "3." and ends as "3".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

namespace {

// π for the strip and line load constants 2q/π and 4Q/π below.
constexpr double Pi = std::numbers::pi;

// N writes results, arms and the depths in table titles as FormatSheetNumber gives them; Short
// writes inputs and table cells in the trimmed form.
std::string N(double v) {
    return FormatSheetNumber(v);
}

std::string Short(double v) { return SheetShortNumber(v); }

// An absent value, such as a water level the site does not give, is written as the word passed in,
// which is "none" by default.
std::string OptionalText(const std::optional<double>& v, const char* none = "none") {
    return v ? Short(*v) : std::string(none);
}

// The side is named only when the caller writes both sides of a breakpoint; z = 12.5 on the side
// above reads "z = 12.5 ft, above".
std::string DepthText(double z, tSide side, bool twoSided) {
    std::string text = "z = " + Short(z) + " ft";
    if (twoSided) text += side == tSide::Above ? ", above" : ", below";
    return text;
}

// The empty string after the switch is reached only for a kind outside the three cases.
const char* KindText(tSurchargeKind kind) {
    switch (kind) {
    case tSurchargeKind::Strip:
        return "strip";
    case tSurchargeKind::Line:
        return "line";
    case tSurchargeKind::Point:
        return "point";
    }
    return "";
}

// An unlabelled load is named by its kind and its position counted from 1, so a line load second
// in the list reads "line load 2"; a label is used as it stands, even when two loads share it.
std::string SurchargeName(const tSurcharge& s, std::size_t i) {
    return s.Label.empty() ? std::string(KindText(s.Kind)) + " load " + std::to_string(i + 1)
                           : s.Label;
}

// A line with words for its result and no number.
tSheetLine WordsLine(std::string quantity, std::string text, std::string formula = {}) {
    // HasResult is cleared so the line shows its Text instead of a number; the optional formula
    // can name where the words come from, as "catalogue" does for the steel shape.
    tSheetLine line;
    line.Quantity = std::move(quantity);
    line.Formula = std::move(formula);
    line.HasResult = false;
    line.Text = std::move(text);
    return line;
}

// Whether two sides of a breakpoint carry the same pressures, so one line set serves both.
bool SameSides(const tPressures& a, const tPressures& b) {
    // Every part is compared for exact equality, so sides that differ by any amount, rounding
    // included, get two line sets. The single surcharges and the driving and resisting loads are
    // not compared.
    return a.Layer == b.Layer && a.Active == b.Active && a.Water == b.Water &&
           a.SurchargeSum == b.SurchargeSum && a.Passive == b.Passive &&
           a.ActiveWidth == b.ActiveWidth && a.PassiveWidth == b.PassiveWidth;
}

// The straight piece of an effective stress that holds depth z (the lower one at a boundary,
// where both give the same value).
const tStressPiece* PieceAt(const std::vector<tStressPiece>& pieces, double z) {
    // No piece holds z when the list is empty or z lies above the first piece's top, and the
    // caller then writes a stress of zero.
    if (pieces.empty() || z < pieces.front().Top) return nullptr;
    std::size_t k = 0;
    // The pieces must be in increasing order of their tops. With tops 0, 5 and 12, z = 5 stops at
    // k = 1, the piece that starts at 5, and z = 4.9 stops at k = 0.
    while (k + 1 < pieces.size() && pieces[k + 1].Top <= z)
        ++k;
    return &pieces[k];
}

void AddStressLine(tSheetSection& s, const std::vector<tStressPiece>& pieces, double z,
                   const std::string& quantity, const std::string& symbol,
                   const std::string& where) {
    const tStressPiece* p = PieceAt(pieces, z);
    // The stress rises linearly from σ'0 at the piece's top: σ'0 = 500 psf, γ' = 60 pcf, z0 = 5 ft
    // and z = 8 ft give 500 + 60 x 3 = 680 psf.
    const double value = p ? p->Sigma0 + p->Weight * (z - p->Top) : 0;
    // Above the first piece the line is written as 0 with words, and it has no values to put into
    // a pattern.
    if (!p) {
        s.Lines.push_back(SheetLine(quantity + where, symbol, symbol, 0, "psf",
                                    "0 above the top of the soil that counts"));
        return;
    }
    // The pattern's {0} to {3} take σ'0, γ', z and z0 in the order of the value list, so the
    // checker sees the numbers the result came from.
    s.Lines.push_back(SheetLine(quantity + where, symbol, symbol, value, "psf",
                                "σ'0 + γ' (z − z0), the piece from z0 = " + N(p->Top) + " ft",
                                "{0} + {1} x ({2} − {3})",
                                {{"σ'0", p->Sigma0}, {"γ'", p->Weight}, {"z", z}, {"z0", p->Top}}));
}

// The lines of the pressures at one side of one depth.
void AddPressureLines(tSheetSection& s, const tSiteProblem& problem, double z, tSide side,
                      bool twoSided) {
    // One call gives every part of the pressure at this depth and side. The lines below show how
    // each part is formed, but their results all come from this call.
    const tPressures p = PressuresAt(problem, z, side);
    const tSite& site = problem.Site;
    // p.Layer is the layer PressuresAt chose for this side, so Ka_h, Kp, c and the label match the
    // side of a layer boundary that was asked for.
    const tPreparedLayer& layer = problem.Layers[p.Layer];
    // The suffix names the depth, the side when both are written, and the layer label in brackets.
    const std::string where = " at " + DepthText(z, side, twoSided) + " (" + layer.Label + ")";

    // With pressures from a geotechnical report, the active pressure is E_a times depth, and
    // neither the effective stress nor the water is written.
    if (site.Efp.Enabled) {
        s.Lines.push_back(SheetLine("Active pressure" + where, "σa", "", p.Active, "psf",
                                    "E_a x z", "{0} x {1}", {{"E_a", site.Efp.Ea}, {"z", z}}));
    } else {
        // The effective stress behind the wall is written first so that the active line after it
        // can quote σ'vb.
        AddStressLine(s, problem.Behind, z, "Effective vertical stress behind", "σ'vb", where);
        // The minimum m z is written only in a layer with cohesion and when a positive minimum is
        // set; otherwise the line shows the cohesion term clipped at zero.
        if (layer.C > 0 && problem.MinActiveEfp > 0)
            s.Lines.push_back(SheetLine(
                "Active pressure" + where, "σa", "", p.Active, "psf",
                "max(Ka_h x σ'vb − 2 c √Ka_h, m z), at least m z in a layer with cohesion",
                "max({0} x {1} − 2 x {2} x {3}, {4} x {5})",
                {{"Ka_h", layer.KaH}, {"σ'vb", SigmaBehind(problem, z)}, {"c", layer.C},
                 {"√Ka_h", layer.SqrtKaH}, {"m", problem.MinActiveEfp}, {"z", z}}));
        else
            s.Lines.push_back(SheetLine(
                "Active pressure" + where, "σa", "", p.Active, "psf",
                "max(0, Ka_h x σ'vb − 2 c √Ka_h)", "max(0, {0} x {1} − 2 x {2} x {3})",
                {{"Ka_h", layer.KaH}, {"σ'vb", SigmaBehind(problem, z)}, {"c", layer.C},
                 {"√Ka_h", layer.SqrtKaH}}));
        // At z = H exactly, only the side below counts as below the excavation line.
        const bool belowH = z > problem.Wall.H || (z == problem.Wall.H && side == tSide::Below);
        // When net water below the excavation is switched off and a water level exists, each depth
        // below H shows a net water pressure of 0 in words.
        if (belowH && !problem.NetWaterBelowExcavation && (problem.WaterBehind || problem.WaterFront)) {
            s.Lines.push_back(SheetLine("Net water pressure" + where, "u", "", 0, "psf",
                                        "0 below H: the pile stands in water on every side "
                                        "(water_below_excavation none)"));
        } else if (problem.WaterBehind || problem.WaterFront) {
            // Each water level that exists adds one term. With no level behind, the formula starts
            // from "0" so that the front term can still be subtracted from it.
            std::string formula, pattern;
            std::vector<tSheetValue> values;
            if (problem.WaterBehind) {
                formula = "γw max(0, z − z_wb)";
                pattern = Short(GammaWater) + " x max(0, {0} − {1})";
                values = {{"z", z}, {"z_wb", *problem.WaterBehind}};
            } else {
                formula = "0";
                pattern = "0";
            }
            if (problem.WaterFront) {
                formula += " − γw max(0, z − z_wf)";
                // The front term's placeholders follow the values already listed: with a level
                // behind they are {2} and {3}, without one {0} and {1}, since values.size() is
                // then 2 or 0.
                pattern += " − " + Short(GammaWater) + " x max(0, {" +
                           std::to_string(values.size()) + "} − {" +
                           std::to_string(values.size() + 1) + "})";
                values.push_back({"z", z});
                values.push_back({"z_wf", *problem.WaterFront});
            }
            s.Lines.push_back(SheetLine("Net water pressure" + where, "u", "", p.Water, "psf",
                                        formula, pattern, values));
        }
    }

    // The surcharges, each by its own form.
    std::string sumFormula = "Ka_h x q_u", sumPattern = "{0}";
    // The sum starts from the uniform part as the single value Ka_h q_u, while the line just below
    // shows Ka_h and q_u apart.
    std::vector<tSheetValue> sumValues{{"Ka_h q_u", p.Uniform}};
    s.Lines.push_back(SheetLine("Uniform surcharge pressure" + where, "q0", "", p.Uniform, "psf",
                                "Ka_h x q_u", "{0} x {1}",
                                {{"Ka_h", layer.KaH}, {"q_u", problem.UniformQs}}));
    // Each surcharge gets its own line and the symbol q1, q2 … by position, and its value comes
    // from p.Surcharge at the same index.
    for (std::size_t i = 0; i < site.Surcharges.size(); ++i) {
        const tSurcharge& load = site.Surcharges[i];
        std::string symbol = "q";
        symbol += std::to_string(i + 1);
        const std::string quantity =
            "Pressure of " + SurchargeName(load, i) + " (" + KindText(load.Kind) + ")" + where;
        const double value = p.Surcharge[i];
        switch (load.Kind) {
        case tSurchargeKind::Strip: {
            // StripAngles gives θ1, θ2 and δ at this depth; the pattern repeats {1} because δ
            // appears twice in the formula.
            const auto [t1, t2, d] = StripAngles(load, z);
            s.Lines.push_back(SheetLine(
                quantity, symbol, "", value, "psf",
                "(2 q / π)(δ − sin δ cos(θ1 + θ2)), θ1 = atan(a / z), θ2 = atan((a + b) / z), "
                "δ = θ2 − θ1, in radians",
                "(2 x {0} / π) x ({1} − sin {1} x cos({2} + {3}))",
                {{"q", load.Load}, {"δ", d}, {"θ1", t1}, {"θ2", t2}}));
            break;
        }
        case tSurchargeKind::Line:
            s.Lines.push_back(SheetLine(quantity, symbol, "", value, "psf",
                                        "(4 Q / π) x² z / (x² + z²)² x 1000",
                                        "(4 x {0} / π) x {1}² x {2} / ({1}² + {2}²)² x 1000",
                                        {{"Q", load.Load}, {"x", load.Offset}, {"z", z}}));
            break;
        case tSurchargeKind::Point: {
            // The point load is spread over the active width w: y is half of w, and a² = x² + z²,
            // so x = 3 ft and z = 4 ft give a² = 25.
            const double w = p.ActiveWidth, y = w / 2, a2 = load.Offset * load.Offset + z * z;
            // f gets its own line so that the pressure line after it can quote f as a plain
            // number.
            const double f = PointLoadWidthIntegral(load.Offset, z, w);
            s.Lines.push_back(SheetLine(
                "Width integral of " + SurchargeName(load, i) + where, "f" + std::to_string(i + 1),
                "", f, "1/ft^4", "y (2 y² + 3 a²) / (3 a⁴ (a² + y²)^1.5), y = w / 2, a² = x² + z²",
                "{0} x (2 x {0}² + 3 x {1}) / (3 x {1}² x ({1} + {0}²)^1.5)",
                {{"y", y}, {"a²", a2}}));
            s.Lines.push_back(SheetLine(
                quantity, symbol, "", value, "psf",
                "3 P x² z / π x 2 f / w x 1000, the load on the width w spread over it",
                "3 x {0} x {1}² x {2} / π x 2 x {3} / {4} x 1000",
                {{"P", load.Load}, {"x", load.Offset}, {"z", z}, {"f", f}, {"w", w}}));
            break;
        }
        }
        // Every surcharge, whatever its kind, is added to the sum's formula, its placeholder
        // numbered after the values already in sumValues.
        sumFormula += " + " + symbol;
        sumPattern += " + {" + std::to_string(sumValues.size()) + "}";
        sumValues.push_back({symbol, value});
    }
    // p_min acts over 0 < z ≤ d_min: at d_min from above only.
    const bool withinDMin =
        z > 0 && (z < problem.DMin || (z == problem.DMin && side == tSide::Above));
    // The sum is wrapped in max(…, p_min) when p_min replaced the raw sum, and also where p_min
    // applies but the raw sum is larger, so the comparison is shown. p_min is always the last
    // placeholder.
    if (p.SurchargeSum != p.SurchargeRaw || (withinDMin && site.PMin > 0)) {
        sumFormula = "max(" + sumFormula + ", p_min)";
        sumPattern = "max(" + sumPattern + ", {" + std::to_string(sumValues.size()) + "})";
        sumValues.push_back({"p_min", site.PMin});
    }
    s.Lines.push_back(SheetLine("Surcharge pressure" + where, "q", "", p.SurchargeSum, "psf",
                                sumFormula, sumPattern, sumValues));

    // Passive lines are written only where the pressures give a positive passive width.
    if (p.PassiveWidth > 0) {
        if (site.Efp.Enabled) {
            // With report pressures, passive grows as E_p (z − H − X) from H + X. A cap, when
            // given, wraps it in min() as placeholder {3}.
            std::string formula = "E_p (z − H − X)", pattern = "{0} x ({1} − {2})";
            std::vector<tSheetValue> values{
                {"E_p", site.Efp.Ep}, {"z", z}, {"H + X", problem.PassiveStart}};
            if (site.Efp.Cap) {
                formula = "min(" + formula + ", cap)";
                pattern = "min(" + pattern + ", {3})";
                values.push_back({"cap", *site.Efp.Cap});
            }
            // At or above H + X, where the passive is zero, the line shows words and carries no
            // pattern or values.
            if (p.Passive == 0 && z <= problem.PassiveStart) formula = "0 above H + X", pattern = "";
            s.Lines.push_back(
                SheetLine("Passive pressure" + where, "σp", "", p.Passive, "psf", formula,
                          pattern, pattern.empty() ? std::vector<tSheetValue>{} : values));
        } else if (z < problem.PassiveStart ||
                   (z == problem.PassiveStart && side == tSide::Above)) {
            s.Lines.push_back(SheetLine("Passive pressure" + where, "σp", "", 0, "psf",
                                        "0 above H + X: the soil there is ignored"));
        } else {
            // The effective stress in front is written before the passive line that quotes it, as
            // on the active side.
            AddStressLine(s, problem.Front, z, "Effective vertical stress in front", "σ'vf",
                          where);
            s.Lines.push_back(SheetLine(
                "Passive pressure" + where, "σp", "", p.Passive, "psf", "Kp x σ'vf + 2 c √Kp",
                "{0} x {1} + 2 x {2} x {3}",
                {{"Kp", layer.Kp}, {"σ'vf", SigmaFront(problem, z)}, {"c", layer.C},
                 {"√Kp", layer.SqrtKp}}));
        }
    }
    // 300 psf active, no water and 100 psf surcharge on S = 8 ft give 400 x 8 / 1000 = 3.2
    // kips/ft. The width is labelled S when it equals the spacing and B otherwise.
    s.Lines.push_back(SheetLine("Driving load on one beam" + where, "wd", "", p.Driving, "kips/ft",
                                "(σa + u + q) x width / 1000",
                                "({0} + {1} + {2}) x {3} / 1000",
                                {{"σa", p.Active}, {"u", p.Water}, {"q", p.SurchargeSum},
                                 {p.ActiveWidth == problem.Wall.S ? "S" : "B", p.ActiveWidth}}));
    // The resisting load uses the passive width, which can differ from the active width on the
    // line above.
    if (p.PassiveWidth > 0)
        s.Lines.push_back(SheetLine("Passive resistance on one beam" + where, "wr", "",
                                    p.Resisting, "kips/ft", "σp x w / 1000", "{0} x {1} / 1000",
                                    {{"σp", p.Passive}, {"w", p.PassiveWidth}}));
}

// The depths where the sheet gives the pressures: the top, every breakpoint above `end`, and
// `end` itself.
std::vector<double> PressureDepths(const tSiteProblem& problem, double end) {
    // The depths are not sorted, so they keep the order SiteBreakpoints returns. std::unique drops
    // only neighbouring equal depths, such as a last breakpoint equal to end.
    std::vector<double> depths{0};
    for (const tBreakpoint& b : SiteBreakpoints(problem, end))
        depths.push_back(b.Depth);
    depths.push_back(end);
    depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
    return depths;
}

// Cuts [0, end] at the breakpoints and at the extra depths given.
std::vector<double> PieceCuts(const tSiteProblem& problem, double end,
                              std::initializer_list<double> extra) {
    // Unlike PressureDepths, the cuts are sorted before repeats are dropped, so an extra depth
    // falls into place. Extras outside (0, end) are skipped, which lets a caller pass 0 to mean
    // none.
    std::vector<double> cuts{0, end};
    for (const tBreakpoint& b : SiteBreakpoints(problem, end))
        cuts.push_back(b.Depth);
    for (double e : extra)
        if (e > 0 && e < end) cuts.push_back(e);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

// A piece's name in the tables, such as "10 to 12.5".
std::string PieceText(double top, double bottom) {
    return Short(top) + " to " + Short(bottom);
}

// The inputs are written as tables: either the report's equivalent fluid pressures, or the layers
// and the groundwater, and in both cases the loads behind the wall.
void AddSiteTables(tSheetSection& s, const tSiteAnalysisInput& in, const tSiteProblem& problem) {
    const tSite& site = in.Site;
    // Each table records how many lines the section held when it was made; the three tables here
    // share that count.
    const std::size_t before = s.Lines.size();
    if (site.Efp.Enabled) {
        // The width w is the passive width of the first prepared layer, or 0 when there are no
        // layers.
        s.Tables.push_back({"Pressures from the geotechnical report",
                            {"E_a (pcf)", "E_p (pcf)", "cap (psf)", "m", "w = min(m B, S) (ft)"},
                            {{Short(site.Efp.Ea), Short(site.Efp.Ep), OptionalText(site.Efp.Cap),
                              Short(site.Efp.M),
                              Short(problem.Layers.empty() ? 0 : problem.Layers[0].PassiveWidth)}},
                            before});
    } else {
        tSheetTable layers{"Layers",
                           {"Layer", "Top (ft)", "Bottom (ft)", "γ (pcf)", "γsat (pcf)",
                            "φ (deg)", "c (psf)", "Ka", "Ka_h", "Kp", "f", "w (ft)"},
                           {},
                           before};
        for (const tPreparedLayer& l : problem.Layers)
            layers.Rows.push_back({l.Label, Short(l.Top), std::isfinite(l.Bottom) ? Short(l.Bottom) : "—",
                                   Short(l.Gamma), Short(l.GammaSat), Short(l.Phi), Short(l.C), Short(l.Ka),
                                   Short(l.KaH), Short(l.Kp), Short(l.Arching), Short(l.PassiveWidth)});
        s.Tables.push_back(std::move(layers));
        // z_wf is marked as assumed, max(H, z_wb), when the prepared site flags that it was not
        // given.
        s.Tables.push_back({"Groundwater (γw = " + Short(GammaWater) + " pcf)",
                            {"Level", "Depth from the top (ft)"},
                            {{"behind the wall, z_wb", OptionalText(problem.WaterBehind)},
                             {"in front, z_wf",
                              OptionalText(problem.WaterFront) +
                                  (problem.WaterFrontAssumed ? " (assumed: max(H, z_wb))" : "")},
                             {"net water pressure below H",
                              problem.NetWaterBelowExcavation ? "net, on B down to the toe"
                                                              : "none"}},
                            before});
    }
    // The uniform surcharge is always the first row. When the site sets none, the cell notes that
    // the wall's Qs is used.
    tSheetTable loads{"Loads behind the wall",
                      {"Load", "Kind", "Magnitude", "Offset (ft)", "Width (ft)"},
                      {{"uniform surcharge, q_u", "uniform",
                        Short(problem.UniformQs) + " psf" +
                            (site.UniformQ ? "" : " (the wall's Qs)"),
                        "0", "—"}},
                      before};
    for (std::size_t i = 0; i < site.Surcharges.size(); ++i) {
        const tSurcharge& l = site.Surcharges[i];
        // The unit follows the kind: strip in psf, line in kips per ft, point in kips. Only a
        // strip shows a width.
        const char* unit = l.Kind == tSurchargeKind::Strip  ? " psf"
                           : l.Kind == tSurchargeKind::Line ? " kips/ft"
                                                            : " kips";
        loads.Rows.push_back({SurchargeName(l, i), KindText(l.Kind), Short(l.Load) + unit,
                              Short(l.Offset), l.Kind == tSurchargeKind::Strip ? Short(l.Width) : "—"});
    }
    // p_min's row closes the table and carries d_min in the width column.
    loads.Rows.push_back({"minimum lateral surcharge over 0 < z ≤ d_min", "p_min",
                          Short(site.PMin) + " psf", "—", "d_min = " + Short(problem.DMin)});
    s.Tables.push_back(std::move(loads));
}

// The wall's inputs as lines whose formula names their source; FS notes whether it is the site's
// FS_passive or the wall's FSp.
void AddInputLines(tSheetSection& s, const tSiteAnalysisInput& in, const tSiteAnalysis& a) {
    const tSiteWall& w = in.Wall;
    s.Lines.push_back(SheetLine("Shored height", "H", "", w.H, "ft", "input"));
    s.Lines.push_back(SheetLine("Beam spacing", "S", "", w.S, "ft", "input"));
    s.Lines.push_back(SheetLine("Drill hole diameter", "B", "", w.B, "ft", "input"));
    s.Lines.push_back(SheetLine("Depth of ignored passive resistance", "X", "", w.X, "ft", "input"));
    s.Lines.push_back(SheetLine("Backfill slope", "β", "", w.Beta, "deg", "input"));
    s.Lines.push_back(SheetLine("Factor of safety on passive resistance", "FS", "", a.FS, "",
                                in.Site.Settings.FSPassive ? "FS_passive, site setting"
                                                           : "FSp, input"));
    s.Lines.push_back(SheetLine("Embedment factor", "F_D", "", a.FD, "", "site setting"));
}

// One load's resultant (kips) over a piece and its moment (ft-kips) about a reference depth r
// below it, from the closed form where there is one.
struct tResultant {
    // Force in kips, moment in ft-kips about the reference depth r; How is the method named in the
    // table's last column.
    double Force = 0, Moment = 0;
    const char* How = "";
};

// A load that is a straight line of depth from wu at u to wv at v: the trapezoid.
tResultant Trapezoid(double wu, double wv, double u, double v, double r) {
    const double L = v - u;
    // The moment is the force times (r − u) less the trapezoid's first moment about u, L² (wu + 2
    // wv) / 6; its centroid lies L (wu + 2 wv) / (3 (wu + wv)) below u.
    return {(wu + wv) / 2 * L, L * ((wu + wv) / 2 * (r - u) - L * (wu + 2 * wv) / 6), "trapezoid"};
}

// A strip load: per ft of depth width/1000 (2q/π) Σ ±(θ − ½ sin 2θ), θ = atan(a/z), whose
// integral is z atan(a/z) and whose first moment is z²/2 atan(a/z) − a z/2 + a²/2 atan(z/a).
tResultant StripResultant(const tSurcharge& l, double width, double u, double v, double r) {
    // G and K are one edge's antiderivatives, for the force and for the first moment ∫ p z dz. The
    // strip is the far edge a2 less the near edge a1, taken at v less at u.
    const auto G = [](double a, double z) { return z * std::atan2(a, z); };
    const auto K = [](double a, double z) {
        return z * z / 2 * std::atan2(a, z) - a * z / 2 + a * a / 2 * std::atan2(z, a);
    };
    // a1 is the near edge at the offset and a2 = offset + width is the far edge. c turns the strip
    // pressure on `width` into kips per ft of depth.
    const double a1 = l.Offset, a2 = l.Offset + l.Width, c = width / 1000 * 2 * l.Load / Pi;
    const double force = c * ((G(a2, v) - G(a1, v)) - (G(a2, u) - G(a1, u)));
    const double first = c * ((K(a2, v) - K(a1, v)) - (K(a2, u) - K(a1, u)));
    // The moment about r is ∫ p (r − z) dz = r F − ∫ p z dz, which puts it in the same convention
    // as Trapezoid.
    return {force, r * force - first, "closed form"};
}

// A line load: per ft of depth width (4Q/π) x² z / (x² + z²)², whose integral is
// −x²/(2 (x² + z²)) and whose first moment is x²/2 (atan(z/x)/x − z/(x² + z²)), times 4Q/π.
tResultant LineResultant(const tSurcharge& l, double width, double u, double v, double r) {
    // x is the line load's offset from the wall, and c puts 4Q/π together with the width the load
    // acts on.
    const double x = l.Offset, x2 = x * x, c = width * 4 * l.Load / Pi;
    const auto G = [&](double z) { return -x2 / (2 * (x2 + z * z)); };
    const auto K = [&](double z) { return x2 / 2 * (std::atan2(z, x) / x - z / (x2 + z * z)); };
    const double force = c * (G(v) - G(u)), first = c * (K(v) - K(u));
    // As for the strip, the moment about r is r times the force less the first moment.
    return {force, r * force - first, "closed form"};
}

// The moment ∫ p(z) zⁿ dz over [u, v] (n from 0 to 3) of a strip or a line load per ft of depth
// on `width`, in closed form. A strip edge at a gives atan(a/z) − a z/(z² + a²), whose moments
// are z^(n+1)/(n+1) atan(a/z) − n a/(n+1) ∫ z^(n+1)/(z² + a²) dz; a line load at x gives
// x² z/(x² + z²)², whose moments follow from ∫ 1/(x² + z²) and ∫ 1/(x² + z²)².
double CurvedLoadMoment(const tSurcharge& l, double width, double u, double v, int n) {
    // A strip is the far edge a2 less the near edge a1 with the same constant c as StripResultant,
    // so n = 0 gives its force again.
    if (l.Kind == tSurchargeKind::Strip) {
        // The closed forms of ∫ z^k / (z² + a²) dz for k = 1 to 4. Anything other than 1, 2 or 3
        // falls to the k = 4 case, which is the largest k that n + 1 reaches.
        const auto J = [](double a, double z, int k) { // ∫ z^k / (z² + a²) dz, k = 1 to 4
            switch (k) {
            case 1:
                return std::log(z * z + a * a) / 2;
            case 2:
                return z - a * std::atan2(z, a);
            case 3:
                return z * z / 2 - a * a / 2 * std::log(z * z + a * a);
            default:
                return z * z * z / 3 - a * a * z + a * a * a * std::atan2(z, a);
            }
        };
        const auto G = [&](double a, double z) {
            // At a = 0 both terms have a factor of zero for z > 0; returning at once keeps log(z²)
            // at z = 0 out of the sum.
            if (a == 0) return 0.0; // an edge at the wall adds nothing
            return std::pow(z, n + 1) / (n + 1) * std::atan2(a, z) -
                   n * a / (n + 1) * J(a, z, n + 1);
        };
        // The same constants as StripResultant, so m0 matches the force that function gives on the
        // same piece.
        const double a1 = l.Offset, a2 = l.Offset + l.Width, c = width / 1000 * 2 * l.Load / Pi;
        return c * ((G(a2, v) - G(a1, v)) - (G(a2, u) - G(a1, u)));
    }
    const double x = l.Offset, x2 = x * x, c = width * 4 * l.Load / Pi;
    // A line load on the wall itself gives a pressure of zero, and the early return keeps t / x
    // from dividing by zero.
    if (x == 0) return 0;
    // Each case is the antiderivative of x² z^(n+1) / (x² + z²)² for n = 0 to 3; any n above 2
    // takes the n = 3 form.
    const auto K = [&](double z) {
        const double r = x2 + z * z, t = std::atan2(z, x);
        switch (n) {
        case 0:
            return -x2 / (2 * r);
        case 1:
            return x2 / 2 * (t / x - z / r);
        case 2:
            return x2 / 2 * (std::log(r) + x2 / r);
        default:
            return x2 * (z - 1.5 * x * t + x2 * z / (2 * r));
        }
    };
    // Every moment is c times its antiderivative at v less its value at u.
    return c * (K(v) - K(u));
}

// A point load: its load per ft of depth by the Gauss-Legendre rule on each integration cell
// of the piece.
tResultant PointResultant(const tSurcharge& l, double width, double u, double v, double r,
                          const tSiteForces& f, const std::vector<double>& nodes,
                          const std::vector<double>& weights) {
    // The moment is summed directly as ∫ w (r − z) dz at each node, with no closed form.
    tResultant out{0, 0, "Gauss-Legendre"};
    for (const tLoadCell& c : f.Cells) {
        // Only the part of each integration cell that overlaps the piece [u, v] is used, so the
        // rule never spans a cell boundary.
        const double lo = std::max(c.Top, u), hi = std::min(c.Bottom, v);
        // Cells that miss the piece, or touch it at one point only, give an empty or reversed
        // interval and are skipped.
        if (!(hi > lo)) continue;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // Node t on [−1, 1] maps to z in [lo, hi], and its weight is scaled by half the
            // length: lo = 10, hi = 12 and t = 0 give z = 11 with the weight times 1.
            const double z = lo + (hi - lo) * (nodes[i] + 1) / 2, h = weights[i] * (hi - lo) / 2;
            const double w = PointLoadPerFoot(l.Load, l.Offset, z, width);
            out.Force += h * w;
            out.Moment += h * w * (r - z);
        }
    }
    return out;
}

} // namespace

// The resultant of each load over each piece from the top to `end`, and its moment about
// `reference`. Passive rows are flagged as resisting and are not divided by any FS.
std::vector<tLoadResultant> LoadResultants(const tSiteProblem& problem, const tSiteForces& f,
                                           double end, double reference) {
    std::vector<double> nodes, weights;
    // The rule is built once per call and shared by every point load on every piece.
    GaussLegendreRule(SurchargeGaussNodes, nodes, weights);
    std::vector<tLoadResultant> out;
    const tSite& site = problem.Site;
    // The pieces are cut at the breakpoints only, so each pressure is smooth inside its piece.
    const std::vector<double> cuts = PieceCuts(problem, end, {});
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const double u = cuts[i - 1], v = cuts[i];
        // A load whose force and moment are both exactly zero on a piece gets no row.
        const auto add = [&](const std::string& load, const tResultant& r, bool resisting) {
            if (r.Force == 0 && r.Moment == 0) return;
            out.push_back({u, v, load, r.Force, r.Moment, resisting, r.How});
        };
        // The ends are read from inside the piece, u from below and v from above, so a jump at a
        // breakpoint belongs to the piece on its own side.
        const tPressures pu = PressuresAt(problem, u, tSide::Below);
        const tPressures pv = PressuresAt(problem, v, tSide::Above);
        const tPressures pm = PressuresAt(problem, (u + v) / 2);
        // The width is read at the midpoint, which lies inside the piece and clear of any
        // breakpoint where the width can change.
        const double width = pm.ActiveWidth;
        // perFoot turns psf on the active width into kips per ft of depth: 500 psf on 8 ft gives 4
        // kips/ft.
        const auto perFoot = [&](double psf) { return psf * width / 1000; };
        add("earth and water",
            Trapezoid(perFoot(pu.Active + pu.Water), perFoot(pv.Active + pv.Water), u, v, reference),
            false);
        // Where p_min governs at the midpoint, one constant p_min trapezoid replaces the uniform
        // and all curved surcharges on that piece.
        if (pm.SurchargeSum > pm.SurchargeRaw) {
            add("p_min", Trapezoid(perFoot(site.PMin), perFoot(site.PMin), u, v, reference), false);
        } else {
            add("uniform surcharge", Trapezoid(perFoot(pu.Uniform), perFoot(pv.Uniform), u, v, reference),
                false);
            for (std::size_t k = 0; k < site.Surcharges.size(); ++k) {
                const tSurcharge& l = site.Surcharges[k];
                const std::string name = SurchargeName(l, k);
                switch (l.Kind) {
                case tSurchargeKind::Strip:
                    add(name, StripResultant(l, width, u, v, reference), false);
                    break;
                case tSurchargeKind::Line:
                    add(name, LineResultant(l, width, u, v, reference), false);
                    break;
                case tSurchargeKind::Point:
                    add(name, PointResultant(l, width, u, v, reference, f, nodes, weights), false);
                    break;
                }
            }
        }
        // Resisting values are already in kips per ft, so they skip perFoot.
        add("passive resistance", Trapezoid(pu.Resisting, pv.Resisting, u, v, reference), true);
    }
    return out;
}

namespace {

// The table a checker adds up by hand: each load's resultant and arm for every piece, the
// sums, and the net at the factor of safety fs.
tSheetTable LoadResultantsTable(const tSiteProblem& problem, const tSiteForces& f, double end,
                                double reference, double fs, std::string title,
                                std::size_t before) {
    // The arm of each row is its moment divided by its force, so that adding the rows by hand
    // checks the sums.
    tSheetTable t{std::move(title),
                  {"Piece (ft)", "Load", "Force (kips)", "Arm (ft)", "Moment (ft-kips)", "How"},
                  {},
                  before};
    // Driving and resisting forces and moments are summed apart, for the sum rows and the net row.
    double fd = 0, md = 0, fr = 0, mr = 0;
    for (const tLoadResultant& r : LoadResultants(problem, f, end, reference)) {
        (r.Resisting ? fr : fd) += r.Force;
        (r.Resisting ? mr : md) += r.Moment;
        // Passive rows are marked "before FS" whenever fs is not 1, because their values are not
        // divided by it; a row with zero force shows a dash for its arm.
        t.Rows.push_back({PieceText(r.Top, r.Bottom),
                          r.Resisting && fs != 1 ? r.Load + " (before FS)" : r.Load, N(r.Force),
                          r.Force != 0 ? N(r.Moment / r.Force) : "—", N(r.Moment), r.How});
    }
    t.Rows.push_back({"sum", "driving", N(fd), fd != 0 ? N(md / fd) : "—", N(md), ""});
    t.Rows.push_back({"sum", "passive", N(fr), fr != 0 ? N(mr / fr) : "—", N(mr), ""});
    // The net of a balance that vanishes is written as 0 below its rounding.
    const auto net = [](double v, double scale) {
        // A net below 1e-9 of the driving total, or of 1 when that total is smaller, is written as
        // 0: with fd = 120, a net of 3e-8 is under 1.2e-7 and shows 0.
        return std::fabs(v) < 1e-9 * std::max(1.0, scale) ? 0.0 : v;
    };
    // The net divides the passive sums by fs, so at the toe it is the balance that sets D0.
    t.Rows.push_back({"net", fs == 1 ? "driving − passive" : "driving − passive / FS",
                      N(net(fd - fr / fs, fd)), "", N(net(md - mr / fs, md)), ""});
    return t;
}

// The Gauss-Legendre rule the point loads are integrated with, listed once.
void AddGaussRuleTable(tSheetSection& s, const tSiteProblem& problem) {
    // The table is listed only when at least one surcharge is a point load, since only point loads
    // use the rule.
    bool point = false;
    for (const tSurcharge& l : problem.Site.Surcharges) point = point || l.Kind == tSurchargeKind::Point;
    if (!point) return;
    std::vector<double> nodes, weights;
    GaussLegendreRule(SurchargeGaussNodes, nodes, weights);
    // The last field is the count of lines already in the section, as for the other tables.
    tSheetTable t{"The " + std::to_string(SurchargeGaussNodes) +
                      "-point Gauss-Legendre rule on [−1, 1]: a point load's force, moment, B2 "
                      "and B3 on a cell [z0, z1] are ∫ g dz = Σ w_i x g(z0 + (z1 − z0)(t_i + 1)/2) "
                      "x (z1 − z0)/2",
                  {"i", "t_i", "w_i"},
                  {},
                  s.Lines.size()};
    for (std::size_t i = 0; i < nodes.size(); ++i)
        t.Rows.push_back({std::to_string(i + 1), FormatShortest(nodes[i]), FormatShortest(weights[i])});
    s.Tables.push_back(std::move(t));
}

// Needs f.D0, since the toe is built from it. The section builder calls it only after checking
// that D0 exists.
void AddForceLines(tSheetSection& s, const tSiteProblem& problem, const tSiteAnalysis& a) {
    const tSiteForces& f = a.Forces;
    // The toe at FS is H + D0, which is both the end of the pieces and the point the moments are
    // taken about.
    const double H = a.H, toe = H + *f.D0;
    tSheetTable forces{"Forces of each piece about the toe at z = H + D0 = " + N(toe) +
                           " ft (FS = " + N(a.FS) + ")",
                       {"Piece (ft)", "Driving force (kips)", "Arm (ft)",
                        "Driving moment (ft-kips)", "Passive force (kips)", "Arm (ft)",
                        "Passive moment (ft-kips)"},
                       {},
                       s.Lines.size()};
    double sd = 0, sr = 0;
    // Each piece's moment is its force times its arm, and the forces are summed for the sum row.
    for (const tPieceForce& p : f.Pieces) {
        const double md = p.Driving * p.DrivingArm, mr = p.Resisting * p.ResistingArm;
        sd += p.Driving;
        sr += p.Resisting;
        forces.Rows.push_back({PieceText(p.Top, p.Bottom), N(p.Driving), N(p.DrivingArm), N(md),
                               N(p.Resisting), N(p.ResistingArm), N(mr)});
    }
    // The sum row's moments come from the analysis's own totals, not from adding the rows just
    // written.
    forces.Rows.push_back({"sum", N(sd), "", N(f.DrivingMomentAtToe), N(sr), "",
                           N(f.ResistingMomentAtToe)});
    s.Tables.push_back(std::move(forces));
    // A second table breaks the same balance down by load, about the same toe and at the same FS.
    s.Tables.push_back(LoadResultantsTable(
        problem, f, toe, toe, a.FS,
        "Each load's resultant and arm about the toe z = " + N(toe) + " ft (FS = " + N(a.FS) + ")",
        s.Lines.size()));
    AddGaussRuleTable(s, problem);

    s.Lines.push_back(SheetLine("Driving moment about the toe", "Md", "site.DrivingMomentAtToe", f.DrivingMomentAtToe,
                                "ft-kips", "Σ F_d x arm, from the table"));
    s.Lines.push_back(SheetLine("Passive moment about the toe", "Mr", "site.ResistingMomentAtToe", f.ResistingMomentAtToe,
                                "ft-kips", "Σ F_p x arm, from the table"));
    // The moment of all loads at the toe, Md − Mr / FS, is shown to three places so the checker
    // can see it is zero.
    s.Lines.push_back(SheetLine(
        "Moment of all loads about the toe", "M(H + D0)", "site.MomentAtToe",
        f.DrivingMomentAtToe - f.ResistingMomentAtToe / a.FS, "ft-kips", "Md − Mr / FS = 0",
        "{0} − {1} / {2}", {{"Md", f.DrivingMomentAtToe}, {"Mr", f.ResistingMomentAtToe},
                            {"FS", a.FS}}, 3));
    // D0 is found by search, so its line gives words instead of a formula.
    s.Lines.push_back(SheetLine("Depth of the toe below the excavation line at FS", "D0", "site.D0",
                                *f.D0, "ft",
                                "the smallest D0 > X where M(H + D0, FS) = 0 after being "
                                "positive (scan by 0.05 ft, then bisection)"));
    if (f.D0_FS1)
        s.Lines.push_back(SheetLine("Depth of the toe at FS 1", "D0,1", "site.D0_FS1", *f.D0_FS1, "ft",
                                    "the same root of M(H + D0, 1) = 0"));
    // D = F_D x D0: F_D = 1.2 and D0 = 10 ft give 12 ft.
    s.Lines.push_back(SheetLine("Embedment depth", "D", "site.Embedment", *f.Embedment, "ft", "F_D x D0",
                                "{0} x {1}", {{"F_D", a.FD}, {"D0", *f.D0}}));
    s.Lines.push_back(SheetLine("Beam length", "L", "site.BeamLength", *f.BeamLength, "ft", "H + D",
                                "{0} + {1}", {{"H", H}, {"D", *f.Embedment}}));
    // The length is rounded up to a whole foot: L = 22.3 ft gives 23 ft.
    s.Lines.push_back(SheetLine("Length to order", "L_order", "site.OrderLength", *f.OrderLength, "ft",
                                "L rounded up to a whole foot", "ceil({0})",
                                {{"L", *f.BeamLength}}, 0));
}

// These lines need the optional results: zero-shear depth, largest moment and largest shear each
// appear only when the analysis found them.
void AddMaximaLines(tSheetSection& s, const tSiteProblem& problem, const tSiteAnalysis& a) {
    const tSiteForces& f = a.Forces;
    const double H = a.H;
    // The breakdown is taken down to H + Y at FS 1, where driving less passive must balance.
    if (f.ZeroShearDepth) {
        const double z = H + *f.ZeroShearDepth;
        s.Tables.push_back(LoadResultantsTable(
            problem, f, z, z, 1,
            "At FS 1 down to z = H + Y = " + N(z) +
                " ft: each load's resultant (driving − passive = V(H + Y) = 0)",
            s.Lines.size()));
        // An infinite FS removes the passive part and leaves the driving shear Vd; FS 1 gives the
        // net, and the difference between the two is the passive shear.
        const tShearMoment d = ShearMomentAt(f, z, std::numeric_limits<double>::infinity());
        const double vr = d.V - ShearMomentAt(f, z, 1).V; // Vd − (Vd − Vr)
        s.Lines.push_back(SheetLine("Zero-shear depth below the excavation line", "Y", "site.ZeroShearDepth",
                                    *f.ZeroShearDepth, "ft",
                                    "the first zero of V(z, 1) below H + X"));
        s.Lines.push_back(SheetLine("Shear at z = H + Y", "V(H + Y)", "", d.V - vr, "kips",
                                    "Vd − Vr = 0", "{0} − {1}", {{"Vd", d.V}, {"Vr", vr}}, 3));
    }
    // Splits a largest shear or moment into its driving and passive parts at its depth, in the
    // same way as at H + Y.
    const auto forceLine = [&](const char* quantity, const char* symbol, const char* key,
                               double value, double depth, bool moment) {
        const tShearMoment d = ShearMomentAt(f, depth, std::numeric_limits<double>::infinity());
        const tShearMoment net = ShearMomentAt(f, depth, 1);
        // The passive part is the driving value less the net at FS 1.
        const double driving = moment ? d.M : d.V, resisting = driving - (moment ? net.M : net.V);
        s.Lines.push_back(SheetLine(quantity, symbol, key, value, moment ? "ft-kips" : "kips",
                                    std::string("|") + (moment ? "Md − Mr" : "Vd − Vr") +
                                        "| at z = " + N(depth) + " ft",
                                    "|{0} − {1}|", {{"driving", driving}, {"passive", resisting}}));
    };
    // The table of resultants is taken about z_M itself, so its net row equals the moment there.
    if (f.MaxMoment && f.MaxMomentDepth) {
        s.Tables.push_back(LoadResultantsTable(
            problem, f, *f.MaxMomentDepth, *f.MaxMomentDepth, 1,
            "At FS 1 down to z_M = " + N(*f.MaxMomentDepth) +
                " ft: each load's moment about z_M (driving − passive = M(z_M))",
            s.Lines.size()));
        forceLine("Largest moment, FS 1, down to the toe", "Mmax", "site.MaxMoment", *f.MaxMoment,
                  *f.MaxMomentDepth, true);
        s.Lines.push_back(SheetLine("Depth of the largest moment from the top", "z_M", "site.MaxMomentDepth",
                                    *f.MaxMomentDepth, "ft",
                                    "where V(z, 1) = 0 or at the end of a piece"));
    }
    // The largest shear gets no breakdown table of its own, only the driving and passive split.
    if (f.MaxShear && f.MaxShearDepth) {
        forceLine("Largest shear, FS 1, down to the toe", "Vmax", "site.MaxShear", *f.MaxShear,
                  *f.MaxShearDepth,
                  false);
        s.Lines.push_back(SheetLine("Depth of the largest shear from the top", "z_V", "site.MaxShearDepth",
                                    *f.MaxShearDepth, "ft",
                                    "where p(z, 1) = 0 or at the end of a piece"));
    }
}

// The loads of one piece of the beam at FS 1 for its moment area: each load's force F, its
// moment about the piece's bottom v, and B2, B3, the integrals of the load times (v − z)² and
// (v − z)³ over the piece. The straight loads (earth and water, the uniform surcharge or p_min,
// less the passive resistance) make one trapezoid from w_u to w_v.
struct tPieceMoments {
    // Load names the row; Straight marks the one trapezoid row, which alone shows w_u and w_v.
    std::string Load;
    bool Straight = false;
    double Wu = 0, Wv = 0; // kips/ft, the straight loads at the ends
    double F = 0, Mv = 0, B2 = 0, B3 = 0;
    const char* How = "";
};

// Lists every load on the piece [u, v] at FS 1, with moments about the bottom v, for the moment
// area.
std::vector<tPieceMoments> PieceMoments(const tSiteProblem& problem, const tSiteForces& f,
                                        double u, double v) {
    const tSite& site = problem.Site;
    const double L = v - u;
    const tPressures pu = PressuresAt(problem, u, tSide::Below);
    const tPressures pv = PressuresAt(problem, v, tSide::Above);
    const tPressures pm = PressuresAt(problem, (u + v) / 2);
    const double width = pm.ActiveWidth;
    // p_min is judged at the midpoint, as in LoadResultants, so both listings split the loads the
    // same way.
    const bool pMin = pm.SurchargeSum > pm.SurchargeRaw;
    // Active, water and the uniform surcharge (or p_min) are turned into kips per ft on the width,
    // and the resisting load is subtracted, making one signed line.
    const auto straight = [&](const tPressures& p) {
        return (p.Active + p.Water + (pMin ? site.PMin : p.Uniform)) * width / 1000 - p.Resisting;
    };
    tPieceMoments t{"straight loads − passive", true, straight(pu), straight(pv), 0, 0, 0, 0,
                    "trapezoid"};
    // With w_u = w_v = 1 kips/ft over L = 2 ft: F = 2, M_v = 3 x 4 / 6 = 2 and B2 = 4 x 8 / 12 =
    // 8/3, which equals ∫ s² ds from 0 to 2.
    t.F = (t.Wu + t.Wv) * L / 2;
    t.Mv = (2 * t.Wu + t.Wv) * L * L / 6;
    t.B2 = (3 * t.Wu + t.Wv) * L * L * L / 12;
    t.B3 = (4 * t.Wu + t.Wv) * L * L * L * L / 20;
    std::vector<tPieceMoments> out{t};
    // When p_min governs, the curved surcharges are already replaced by p_min in the trapezoid, so
    // there are no other rows.
    if (pMin) return out;
    std::vector<double> nodes, weights;
    GaussLegendreRule(SurchargeGaussNodes, nodes, weights);
    for (std::size_t k = 0; k < site.Surcharges.size(); ++k) {
        const tSurcharge& l = site.Surcharges[k];
        tResultant r;
        switch (l.Kind) {
        case tSurchargeKind::Strip:
            // The reference is the piece's bottom v, which makes the moment equal to M_v.
            r = StripResultant(l, width, u, v, v);
            break;
        case tSurchargeKind::Line:
            r = LineResultant(l, width, u, v, v);
            break;
        case tSurchargeKind::Point:
            r = PointResultant(l, width, u, v, v, f, nodes, weights);
            break;
        }
        tPieceMoments c{SurchargeName(l, k), false, 0, 0, r.Force, r.Moment, 0, 0, r.How};
        // For strip and line loads, B2 and B3 are built from the moments ∫ p zⁿ dz about the top
        // of the depth scale.
        if (l.Kind != tSurchargeKind::Point) {
            const auto m = [&](int n) { return CurvedLoadMoment(l, width, u, v, n); };
            const double m0 = m(0), m1 = m(1), m2 = m(2), m3 = m(3);
            // These expand (v − z)² and (v − z)³ under the integral: ∫ p (v − z)² dz = v² m0 − 2 v
            // m1 + m2.
            c.B2 = v * v * m0 - 2 * v * m1 + m2;
            c.B3 = v * v * v * m0 - 3 * v * v * m1 + 3 * v * m2 - m3;
            // Strip or line loads that give no force and no moment on the piece are left out.
            if (c.F != 0 || c.Mv != 0) out.push_back(c);
            continue;
        }
        // Point loads get B2 and B3 by the same quadrature as their force, with weights mapped
        // onto each cell's overlap with the piece.
        for (const tLoadCell& cell : f.Cells) {
            const double lo = std::max(cell.Top, u), hi = std::min(cell.Bottom, v);
            if (!(hi > lo)) continue;
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                const double z = lo + (hi - lo) * (nodes[i] + 1) / 2;
                const double b = v - z;
                // The pressure at the node is turned into kips per ft on the width, then times the
                // node's scaled weight.
                const double w = weights[i] * (hi - lo) / 2 * SurchargePressure(l, z, width) *
                                 width / 1000;
                c.B2 += w * b * b;
                c.B3 += w * b * b * b;
            }
        }
        if (c.F != 0 || c.Mv != 0) out.push_back(c);
    }
    return out;
}

// The moment area ∫ M(s, 1) s ds by pieces: on a piece u to v, M(s) = M(u) + V(u) (s − u) + the
// moment of the piece's own loads, so its part is M(u) L (u + v) / 2 + V(u) L² (2 v + u) / 6
// plus, for each load, ∫ p(z) (v − z)² (2 v + z) / 6 dz = v B2 / 2 − B3 / 6. The shear and
// moment at the piece's bottom carry on to the next.
void AddDeflectionLines(tSheetSection& s, const tSiteProblem& problem, const tSiteAnalysis& a) {
    // Needs the toe at FS 1 and a checked shape; without either there is no moment area and no
    // deflection to write.
    const tSiteForces& f = a.Forces;
    if (!f.D0_FS1 || !a.Shape) return;
    const double toe = a.H + *f.D0_FS1;
    // The zero-shear fixity's depth, when there is one (the toe stands in otherwise).
    const bool hasZs = f.ZeroShearDepth.has_value();
    const double zsDepth = hasZs ? a.H + *f.ZeroShearDepth : toe;
    // The zero-shear depth is itself a cut, so the pieces above it add up exactly to the area down
    // to H + Y.
    const std::vector<double> cuts = PieceCuts(problem, toe, {hasZs ? zsDepth : 0.0});
    tSheetTable table{
        "Moment area by pieces at FS 1: on each piece u to v (L = v − u) each load's force F, "
        "its moment M_v = ∫ p (v − z) dz about the piece's bottom, B2 = ∫ p (v − z)² dz and "
        "B3 = ∫ p (v − z)³ dz; the straight loads (earth, water, the uniform surcharge or "
        "p_min, less the passive resistance) as one trapezoid from w_u to w_v: F = (w_u + w_v) "
        "L / 2, M_v = (2 w_u + w_v) L² / 6, B2 = (3 w_u + w_v) L³ / 12, B3 = (4 w_u + w_v) L⁴ / 20",
        {"Piece (ft)", "Load", "w_u (kips/ft)", "w_v (kips/ft)", "F (kips)", "M_v (ft-kips)",
         "B2 (ft²·kips)", "B3 (ft³·kips)", "How"},
        {},
        s.Lines.size()};
    // The lines are held back until the table is complete, so the table comes before them in the
    // section.
    std::vector<tSheetLine> lines;
    // At the top the shear and moment are zero; each piece carries its bottom values on to the
    // next.
    double Vu = 0, Mu = 0;
    std::vector<tSheetValue> partsZs, partsToe;
    double sumZs = 0, sumToe = 0;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const double u = cuts[i - 1], v = cuts[i];
        const std::vector<tPieceMoments> loads = PieceMoments(problem, f, u, v);
        const std::string piece = PieceText(u, v);
        std::string vPattern = "{0}", mPattern = "{0} + {1} x ({2} − {3})";
        std::string aPattern =
            "{0} x ({2} − {1}) x ({1} + {2}) / 2 + {3} x ({2} − {1})² x (2 x {2} + {1}) / 6";
        // aValues starts with four entries, so the first load's B2 and B3 take {4} and {5} and the
        // next load's {6} and {7}.
        std::vector<tSheetValue> vValues{{"V(u)", Vu}},
            mValues{{"M(u)", Mu}, {"V(u)", Vu}, {"v", v}, {"u", u}},
            aValues{{"M(u)", Mu}, {"u", u}, {"v", v}, {"V(u)", Vu}};
        const double L = v - u;
        // With no loads yet, the bottom's shear is V(u) and its moment grows by V(u) times the
        // length of the piece.
        double Vv = Vu, Mv = Mu + Vu * L;
        // These are ∫ M(u) s ds and ∫ V(u) (s − u) s ds over the piece; the loads' parts are added
        // in the loop.
        double A = Mu * L * (u + v) / 2 + Vu * L * L * (2 * v + u) / 6;
        for (const tPieceMoments& l : loads) {
            table.Rows.push_back({piece, l.Load, l.Straight ? N(l.Wu) : "—",
                                  l.Straight ? N(l.Wv) : "—", N(l.F), N(l.Mv), N(l.B2), N(l.B3),
                                  l.How});
            vPattern += " + {" + std::to_string(vValues.size()) + "}";
            vValues.push_back({"F", l.F});
            mPattern += " + {" + std::to_string(mValues.size()) + "}";
            mValues.push_back({"M_v", l.Mv});
            aPattern += " + ({2} x {" + std::to_string(aValues.size()) + "} / 2 − {" +
                        std::to_string(aValues.size() + 1) + "} / 6)";
            aValues.push_back({"B2", l.B2});
            aValues.push_back({"B3", l.B3});
            Vv += l.F;
            Mv += l.Mv;
            // v B2 / 2 − B3 / 6 comes from ∫ p (v − z)² (2 v + z) / 6 dz, writing 2 v + z as 3 v −
            // (v − z).
            A += v * l.B2 / 2 - l.B3 / 6;
        }
        // The shear that vanishes at H + Y is written as 0 below its rounding.
        double scale = std::fabs(Vu);
        for (const tPieceMoments& l : loads)
            scale = std::max(scale, std::fabs(l.F));
        // The shear is set to zero when it is under 1e-12 of the largest of |V(u)| and the loads'
        // |F|; a lower limit would keep rounding left at H + Y.
        if (std::fabs(Vv) < 1e-12 * scale) Vv = 0;
        lines.push_back(SheetLine(
            "Moment area of the piece " + piece + " ft", "A", "", A, "ft³·kips",
            "M(u) L (u + v) / 2 + V(u) L² (2 v + u) / 6 + Σ (v B2 / 2 − B3 / 6)", aPattern,
            aValues));
        // The shear and moment lines are written only at cuts inside the span; after the last
        // piece there is nothing left to carry them to.
        if (i + 1 < cuts.size()) {
            lines.push_back(SheetLine("Shear at z = " + Short(v) + " ft, FS 1", "V(v)", "", Vv,
                                      "kips", "V(u) + Σ F", vPattern, vValues));
            lines.push_back(SheetLine("Moment at z = " + Short(v) + " ft, FS 1", "M(v)", "", Mv,
                                      "ft-kips", "M(u) + V(u) L + Σ M_v", mPattern, mValues));
        }
        // Pieces whose bottom is at or above H + Y go into the zero-shear sum, and every piece
        // goes into the toe sum.
        if (hasZs && v <= zsDepth) {
            partsZs.push_back({"A", A});
            sumZs += A;
        }
        partsToe.push_back({"A", A});
        sumToe += A;
        Vu = Vv;
        Mu = Mv;
    }
    // The table goes in first and the buffered lines after it.
    s.Tables.push_back(std::move(table));
    for (tSheetLine& line : lines)
        s.Lines.push_back(std::move(line));
    // Writes a sum as one placeholder per piece, "{0} + {1} + …", with every value named A.
    const auto sumLine = [&](const std::string& quantity, const std::string& formula,
                             const std::vector<tSheetValue>& parts, double sum) {
        std::string pattern;
        for (std::size_t i = 0; i < parts.size(); ++i)
            pattern += (i ? " + {" : "{") + std::to_string(i) + "}";
        s.Lines.push_back(SheetLine(quantity, "Σ", "", sum, "ft³·kips", formula, pattern, parts));
    };
    // The zero-shear sum is written only when that depth exists; the toe sum is always written.
    if (hasZs)
        sumLine("Moment area, fixed at the zero-shear depth z = " + N(zsDepth) + " ft",
                "∫₀^(H+Y) M(s, 1) s ds, the pieces' A down to H + Y", partsZs, sumZs);
    sumLine("Moment area, fixed at the toe z = " + N(toe) + " ft",
            "∫₀^(H+D0,1) M(s, 1) s ds, the pieces' A down to the toe", partsToe, sumToe);

    // E in ksi times Ix in in⁴ gives the stiffness in kip-in².
    const tSiteShapeCheck& c = *a.Shape;
    s.Lines.push_back(SheetLine("Stiffness of the beam", "E Ix", "", a.E * a.Ix, "kip-in²",
                                "E (ksi) x Ix (in⁴)", "{0} x {1}", {{"E", a.E}, {"Ix", a.Ix}}));
    // 1728 turns ft³·kips into in³·kips: Σ = 100 and E Ix = 14.5e6 kip-in² give 172800 / 14.5e6 ≈
    // 0.012 in.
    if (hasZs && f.TopDeflectionAreaZeroShear && c.DeflectionZeroShear)
        s.Lines.push_back(SheetLine(
            "Deflection at the top, fixed at the zero-shear depth z = " + N(zsDepth) + " ft",
            "Δ_Y", "site.DeflectionZeroShearFixity", *c.DeflectionZeroShear, "in",
            "1728 in³/ft³ x Σ (ft³·kips) / E Ix (kip-in²), positive towards the excavation",
            "1728 x {0} / {1}", {{"Σ", *f.TopDeflectionAreaZeroShear}, {"E Ix", a.E * a.Ix}}));
    if (f.TopDeflectionAreaToe && c.DeflectionToe)
        s.Lines.push_back(SheetLine(
            "Deflection at the top, fixed at the toe z = " + N(toe) + " ft", "Δ_toe",
            "site.DeflectionToeFixity", *c.DeflectionToe, "in",
            "1728 in³/ft³ x Σ (ft³·kips) / E Ix (kip-in²)", "1728 x {0} / {1}",
            {{"Σ", *f.TopDeflectionAreaToe}, {"E Ix", a.E * a.Ix}}));
}

// The empty string after the switch is reached only for a value outside the three classes.
const char* FlangeText(tFlangeClass c) {
    switch (c) {
    case tFlangeClass::Compact:
        return "compact flange";
    case tFlangeClass::Noncompact:
        return "noncompact flange";
    case tFlangeClass::Slender:
        return "slender flange";
    }
    return "";
}

// Written only when a shape was checked. Each value comes from the beam check, and the lines show
// the formula the check's branch used.
void AddBeamLines(tSheetSection& s, const tSiteAnalysisInput& in, const tSiteAnalysis& a) {
    if (!a.Shape) return;
    const tBeamCheck& b = a.Shape->Beam;
    const tBeamSection& x = in.Section;
    const double Fy = a.Fy, rootFy = std::sqrt(Fy);
    // A missing largest moment or shear is quoted as 0 in the stress lines.
    const double Mmax = a.Forces.MaxMoment.value_or(0), Vmax = a.Forces.MaxShear.value_or(0);
    tSheetLine name = WordsLine("Steel shape", a.ShapeName, "catalogue");
    s.Lines.push_back(name);
    s.Lines.push_back(SheetLine("Yield stress", "Fy", "", Fy, "ksi", "site setting"));
    s.Lines.push_back(SheetLine("Unbraced length", "Lb", "", a.Lb, "ft",
                                "site setting (H unless set; 0: braced by the lagging)"));
    // At Fy = 50 ksi the limits are 65/√50 ≈ 9.19 for a compact flange and 95/√50 ≈ 13.43 for a
    // noncompact one; the line's text gives the class.
    tSheetLine flange = SheetLine("Flange width-thickness ratio", "bf/2tf", "", b.FlangeRatio, "",
                                  "bf / (2 tf); compact up to 65/√Fy = " + N(65 / rootFy) +
                                      ", noncompact up to 95/√Fy = " + N(95 / rootFy),
                                  "{0} / (2 x {1})", {{"bf", x.bf}, {"tf", x.tf}});
    flange.Text = FlangeText(b.Flange);
    s.Lines.push_back(flange);
    tSheetLine web = SheetLine("Web depth-thickness ratio", "d/tw", "", b.WebRatio, "",
                               "d / tw; compact up to 640/√Fy = " + N(640 / rootFy),
                               "{0} / {1}", {{"d", x.d}, {"tw", x.tw}});
    web.Text = b.WebCompact ? "compact web" : "noncompact web";
    s.Lines.push_back(web);
    // The slender flange's Qs takes the linear form below 176/√Fy, which is about 24.89 at Fy =
    // 50, and the 20000 form beyond it.
    if (b.Flange == tFlangeClass::Slender)
        s.Lines.push_back(
            b.FlangeRatio < 176 / rootFy
                ? SheetLine("Reduction of a slender flange", "Qs", "", b.Qs, "",
                            "1.415 − 0.00437 (bf/2tf) √Fy", "1.415 − 0.00437 x {0} x {1}",
                            {{"bf/2tf", b.FlangeRatio}, {"√Fy", rootFy}})
                : SheetLine("Reduction of a slender flange", "Qs", "", b.Qs, "",
                            "20000 / (Fy (bf/2tf)²)", "20000 / ({0} x {1}²)",
                            {{"Fy", Fy}, {"bf/2tf", b.FlangeRatio}}));
    // Lc in ft is the lesser of two limits in inches divided by 12: bf = 12 in, Fy = 50 and d/Af =
    // 2 give min(128.98, 200) / 12 ≈ 10.75 ft.
    s.Lines.push_back(SheetLine("Largest unbraced length for 0.66 Fy", "Lc", "", b.Lc, "ft",
                                "min(76 bf / √Fy, 20000 / ((d/Af) Fy)) / 12",
                                "min(76 x {0} / {1}, 20000 / ({2} x {3})) / 12",
                                {{"bf", x.bf}, {"√Fy", rootFy}, {"d/Af", x.dAf}, {"Fy", Fy}}));
    tSheetLine fb;
    // The check's rule chooses which formula is shown for Fb; only the lateral-torsional case
    // writes lines of its own first.
    switch (b.Rule) {
    case tBendingRule::Compact:
        fb = SheetLine("Allowable bending stress", "Fb", "site.Fb", b.Fb, "ksi",
                       "0.66 Fy, compact section with Lb ≤ Lc", "0.66 x {0}", {{"Fy", Fy}});
        break;
    case tBendingRule::NoncompactFlange:
        fb = SheetLine("Allowable bending stress", "Fb", "site.Fb", b.Fb, "ksi",
                       "Fy (0.79 − 0.002 (bf/2tf) √Fy), noncompact flange with Lb ≤ Lc",
                       "{0} x (0.79 − 0.002 x {1} x {2})",
                       {{"Fy", Fy}, {"bf/2tf", b.FlangeRatio}, {"√Fy", rootFy}});
        break;
    case tBendingRule::Braced:
        fb = SheetLine("Allowable bending stress", "Fb", "site.Fb", b.Fb, "ksi",
                       "0.60 Fy, noncompact web with the compression flange braced (Lb = 0)",
                       "0.60 x {0}", {{"Fy", Fy}});
        break;
    case tBendingRule::SlenderFlange:
        fb = SheetLine("Allowable bending stress", "Fb", "site.Fb", b.Fb, "ksi",
                       "0.60 Fy x Qs, slender flange with Lb ≤ Lc (Appendix B5)",
                       "0.60 x {0} x {1}", {{"Fy", Fy}, {"Qs", b.Qs}});
        break;
    case tBendingRule::LateralTorsional: {
        // l is the unbraced length in inches, as F1-8 needs.
        const double l = 12 * a.Lb;
        s.Lines.push_back(SheetLine("Slenderness for lateral-torsional buckling", "l/rT", "",
                                    b.SlendernessLT, "", "12 Lb / rT", "12 x {0} / {1}",
                                    {{"Lb", a.Lb}, {"rT", x.rT}}));
        // At Fy = 50 the bounds are √2040 ≈ 45.17 and √10200 ≈ 100.99: below the first, 0.60 Fy
        // governs; up to the second, F1-6 applies; beyond it, F1-7.
        const double lower = std::sqrt(102000 / Fy), upper = std::sqrt(510000 / Fy);
        if (b.SlendernessLT < lower)
            s.Lines.push_back(SheetLine("Allowable stress by F1-6/F1-7", "F1-6", "", b.F1_6or7,
                                        "ksi", "0.60 Fy below l/rT = √(102000/Fy) = " + N(lower),
                                        "0.60 x {0}", {{"Fy", Fy}}));
        else if (b.SlendernessLT <= upper)
            s.Lines.push_back(SheetLine("Allowable stress by F1-6", "F1-6", "", b.F1_6or7, "ksi",
                                        "(2/3 − Fy (l/rT)² / 1530000) Fy",
                                        "(2/3 − {0} x {1}² / 1530000) x {0}",
                                        {{"Fy", Fy}, {"l/rT", b.SlendernessLT}}));
        else
            s.Lines.push_back(SheetLine("Allowable stress by F1-7", "F1-7", "", b.F1_6or7, "ksi",
                                        "170000 / (l/rT)²", "170000 / {0}²",
                                        {{"l/rT", b.SlendernessLT}}));
        s.Lines.push_back(SheetLine("Allowable stress by F1-8", "F1-8", "", b.F1_8, "ksi",
                                    "12000 / (l d/Af)", "12000 / ({0} x {1})",
                                    {{"l", l}, {"d/Af", x.dAf}}));
        // With a slender flange the lateral-torsional stress is further limited by 0.60 Fy Qs.
        if (b.Flange == tFlangeClass::Slender)
            fb = SheetLine("Allowable bending stress", "Fb", "site.Fb", b.Fb, "ksi",
                           "min(0.60 Fy Qs, min(max(F1-6 or F1-7, F1-8), 0.60 Fy)), slender "
                           "flange beyond Lc (Appendix B5)",
                           "min(0.60 x {2} x {3}, min(max({0}, {1}), 0.60 x {2}))",
                           {{"F1-6/7", b.F1_6or7}, {"F1-8", b.F1_8}, {"Fy", Fy}, {"Qs", b.Qs}});
        else
            fb = SheetLine("Allowable bending stress", "Fb", "site.Fb", b.Fb, "ksi",
                           "min(max(F1-6 or F1-7, F1-8), 0.60 Fy)",
                           "min(max({0}, {1}), 0.60 x {2})",
                           {{"F1-6/7", b.F1_6or7}, {"F1-8", b.F1_8}, {"Fy", Fy}});
        break;
    }
    }
    // Every branch of the switch sets fb, so exactly one Fb line follows the lines that lead to
    // it.
    s.Lines.push_back(fb);
    // Mmax is in ft-kips, and the 12 turns it into in-kips for Sx in in³.
    s.Lines.push_back(SheetLine("Bending stress", "fb", "site.fb", b.fb, "ksi", "Mmax x 12 / Sx",
                                "{0} x 12 / {1}", {{"Mmax", Mmax}, {"Sx", x.Sx}}));
    // Sx,req uses the same Mmax over Fb in place of Sx.
    s.Lines.push_back(SheetLine("Required section modulus", "Sx,req", "site.RequiredSx", b.RequiredSx, "in^3",
                                "Mmax x 12 / Fb", "{0} x 12 / {1}",
                                {{"Mmax", Mmax}, {"Fb", b.Fb}}));
    s.Lines.push_back(SheetLine("Bending stress ratio", "fb/Fb", "site.BendingSR", b.BendingSR, "", "fb / Fb",
                                "{0} / {1}", {{"fb", b.fb}, {"Fb", b.Fb}}, 3));
    // h/tw is measured between the flanges; at Fy = 50 buckling is ignored up to 380/√50 ≈ 53.74.
    s.Lines.push_back(SheetLine("Web slenderness for shear", "h/tw", "", b.ShearRatio, "",
                                "(d − 2 tf) / tw; no buckling up to 380/√Fy = " + N(380 / rootFy),
                                "({0} − 2 x {1}) / {2}",
                                {{"d", x.d}, {"tf", x.tf}, {"tw", x.tw}}));
    // Up to the limit Fv is 0.40 Fy with no Cv; beyond it Cv and Fy / 2.89 x Cv are written.
    if (b.ShearRatio <= 380 / rootFy) {
        s.Lines.push_back(SheetLine("Allowable shear stress", "Fv", "site.Fv", b.Fv, "ksi", "0.40 Fy",
                                    "0.40 x {0}", {{"Fy", Fy}}));
    } else {
        // cv is found here only to choose which Cv formula to show; the value shown is the check's
        // b.Cv.
        const double cv = 45000 * 5.34 / (Fy * b.ShearRatio * b.ShearRatio);
        s.Lines.push_back(
            cv < 0.8 ? SheetLine("Web buckling coefficient", "Cv", "", b.Cv, "",
                                 "45000 kv / (Fy (h/tw)²), kv = 5.34",
                                 "45000 x 5.34 / ({0} x {1}²)",
                                 {{"Fy", Fy}, {"h/tw", b.ShearRatio}})
                     : SheetLine("Web buckling coefficient", "Cv", "", b.Cv, "",
                                 "190 / (h/tw) √(kv / Fy), kv = 5.34",
                                 "190 / {0} x √(5.34 / {1})",
                                 {{"h/tw", b.ShearRatio}, {"Fy", Fy}}));
        s.Lines.push_back(SheetLine("Allowable shear stress", "Fv", "site.Fv", b.Fv, "ksi",
                                    "Fy / 2.89 x Cv", "{0} / 2.89 x {1}",
                                    {{"Fy", Fy}, {"Cv", b.Cv}}));
    }
    // The shear stress uses the full depth d times the web thickness.
    s.Lines.push_back(SheetLine("Shear stress", "fv", "site.fv", b.fv, "ksi", "Vmax / (d tw)",
                                "{0} / ({1} x {2})", {{"Vmax", Vmax}, {"d", x.d}, {"tw", x.tw}}));
    s.Lines.push_back(SheetLine("Shear stress ratio", "fv/Fv", "site.ShearSR", b.ShearSR, "", "fv / Fv",
                                "{0} / {1}", {{"fv", b.fv}, {"Fv", b.Fv}}, 3));
}

// Writes the lagging's pressure, span, moment and shear, the allowable stresses, the stresses in
// the thickness chosen, and the size.
void AddLaggingLines(tSheetSection& s, const tSiteAnalysisInput& in, const tSiteProblem& problem,
                     const tSiteAnalysis& a) {
    const tLaggingCheck& l = a.Lagging;
    // The depth, side and arching factor R come from the analysis, and the pressure is built again
    // at that depth to show its parts.
    const double z = a.LaggingPressureDepth, R = a.LaggingR;
    const tLaggingPressure lp = LaggingPressureAt(problem, z, a.LaggingPressureSide, R);
    const std::string where = " at z = " + N(z) + " ft";
    // The surcharges on the lagging: a point load at its peak opposite the load.
    std::string sumFormula = "Ka_h q_u", sumPattern = "{0}";
    std::vector<tSheetValue> sumValues{{"Ka_h q_u", lp.Uniform}};
    // Surcharges other than point loads use the same pressures as the beam lines at this depth and
    // side.
    const tPressures p = PressuresAt(problem, z, a.LaggingPressureSide);
    for (std::size_t i = 0; i < in.Site.Surcharges.size(); ++i) {
        const tSurcharge& load = in.Site.Surcharges[i];
        std::string symbol = "q";
        symbol += std::to_string(i + 1);
        double value = p.Surcharge[i];
        // A point load on the lagging uses its peak pressure, opposite the load, in place of its
        // average over the width.
        if (load.Kind == tSurchargeKind::Point) {
            value = PointLoadPeak(load.Load, load.Offset, z);
            s.Lines.push_back(SheetLine(
                "Peak pressure of " + SurchargeName(load, i) + " opposite the load" + where,
                symbol + ",peak", "", value, "psf", "3 P x² z / (π (x² + z²)^2.5) x 1000",
                "3 x {0} x {1}² x {2} / (π x ({1}² + {2}²)^2.5) x 1000",
                {{"P", load.Load}, {"x", load.Offset}, {"z", z}}));
        }
        sumFormula += " + " + symbol;
        sumPattern += " + {" + std::to_string(sumValues.size()) + "}";
        sumValues.push_back({symbol, value});
    }
    // p_min is shown in a max() when it replaced the sum, or when z lies in (0, d_min] and p_min
    // is positive.
    if (lp.Surcharge != lp.SurchargeRaw || (z > 0 && z <= problem.DMin && in.Site.PMin > 0)) {
        sumFormula = "max(" + sumFormula + ", p_min)";
        sumPattern = "max(" + sumPattern + ", {" + std::to_string(sumValues.size()) + "})";
        sumValues.push_back({"p_min", in.Site.PMin});
    }
    s.Lines.push_back(SheetLine("Surcharge pressure on the lagging" + where, "q_l", "",
                                lp.Surcharge, "psf", sumFormula, sumPattern, sumValues));
    // In a layer with cohesion R is left out; otherwise R reduces only the earth pressure, not
    // water or surcharge.
    if (lp.Cohesive)
        s.Lines.push_back(SheetLine(
            "Lagging design pressure, the largest over the shored height", "p",
            "site.LaggingPressure", a.LaggingPressure, "psf",
            "σa + u + q_l" + where + ", a layer with cohesion: no arching reduction",
            "{0} + {1} + {2}", {{"σa", lp.Earth}, {"u", lp.Water}, {"q_l", lp.Surcharge}}));
    else
        s.Lines.push_back(SheetLine(
            "Lagging design pressure, the largest over the shored height", "p",
            "site.LaggingPressure", a.LaggingPressure, "psf",
            "R σa + u + q_l" + where + ", R on the cohesionless earth pressure only",
            "{0} x {1} + {2} + {3}",
            {{"R", R}, {"σa", lp.Earth}, {"u", lp.Water}, {"q_l", lp.Surcharge}}));
    const double span = a.LaggingSpan;
    // With a shape, S = 8 ft, bf = 12 in and tw = 0.5 in give 8 − 1 + 11.5 / 24 ≈ 7.479 ft; bf and
    // tw are in inches, hence the divisions by 12.
    if (in.HasShape)
        s.Lines.push_back(SheetLine(
            "Lagging span", "l", "", span, "ft",
            "S − bf + (bf − tw) / 2: the clear span plus half the flange's projection at each end",
            "{0} − {1} / 12 + ({1} − {2}) / 2 / 12",
            {{"S", in.Wall.S}, {"bf", in.Section.bf}, {"tw", in.Section.tw}}));
    else
        s.Lines.push_back(SheetLine("Lagging span", "l", "", span, "ft",
                                    "S, centre to centre: no shape to take the flange from"));
    // p = 500 psf on l = 7.479 ft gives 500 x 55.94 / 8 ≈ 3496 lb-ft per ft; the shear is p l / 2
    // ≈ 1870 lb per ft.
    s.Lines.push_back(SheetLine("Lagging moment per ft of wall", "M_l", "", l.Moment, "lb-ft/ft",
                                "p l² / 8", "{0} x {1}² / 8",
                                {{"p", a.LaggingPressure}, {"l", span}}));
    s.Lines.push_back(SheetLine("Lagging shear per ft of wall", "V_l", "", l.Shear, "lb/ft",
                                "p l / 2", "{0} x {1} / 2", {{"p", a.LaggingPressure}, {"l", span}}));
    // A plate has a fixed allowable bending stress and no shear line; timber shows its factors and
    // a shear allowable.
    if (in.SteelPlateLagging) {
        s.Lines.push_back(SheetLine("Allowable bending stress of the plate", "Fb'", "",
                                    l.AllowableBending, "psi", "0.75 x 36000"));
    } else {
        s.Lines.push_back(SheetLine("Allowable bending stress of the timber", "Fb'", "",
                                    l.AllowableBending, "psi", "Fb x Cd x Cfy",
                                    "{0} x {1} x {2}",
                                    {{"Fb", in.LaggingFb}, {"Cd", in.LaggingCd},
                                     {"Cfy", in.LaggingCfy}}));
        s.Lines.push_back(SheetLine("Allowable shear stress of the timber", "Fv'", "",
                                    l.AllowableShear, "psi", "Fv x Cd", "{0} x {1}",
                                    {{"Fv", in.LaggingFv}, {"Cd", in.LaggingCd}}));
    }
    const double t = l.Thickness;
    // When the check failed, the stresses are shown for the largest thickness tried instead of a
    // chosen one.
    const std::string which = l.Ok ? "the chosen" : "the largest";
    // A 12 in strip has section modulus 12 t² / 6 = 2 t²: M_l = 1000 lb-ft/ft and t = 3 in give
    // 12000 / 18 ≈ 667 psi. A thickness of zero shows 0.
    s.Lines.push_back(SheetLine("Bending stress in " + which + " thickness t = " + N(t) + " in",
                                "fb_l", "", t > 0 ? l.Moment * 12 / (2 * t * t) : 0, "psi",
                                "M_l x 12 / (12 t² / 6)", "{0} x 12 / (12 x {1}² / 6)",
                                {{"M_l", l.Moment}, {"t", t}}));
    // Shear uses 1.5 times the average over the 12 in strip: V_l = 800 lb/ft and t = 3 in give
    // 1200 / 36 ≈ 33 psi.
    if (!in.SteelPlateLagging)
        s.Lines.push_back(SheetLine("Shear stress in " + which + " thickness", "fv_l", "",
                                    t > 0 ? 1.5 * l.Shear / (12 * t) : 0, "psi",
                                    "1.5 V_l / (12 t)", "1.5 x {0} / (12 x {1})",
                                    {{"V_l", l.Shear}, {"t", t}}));
    // The deflection lines appear only when the check computed a deflection; the limit line only
    // when a limit l/n is set.
    if (l.Deflection) {
        s.Lines.push_back(SheetLine(
            "Deflection of " + which + " plate", "Δ_l", "", *l.Deflection, "in",
            "5 w l⁴ / (384 E I), w = p / 12 lb/in, l in inches, E = 29000 ksi, I = 12 t³ / 12 "
            "for a 12 in strip",
            "5 x ({0} / 12) x (12 x {1})⁴ / (384 x 29000000 x {2}³)",
            {{"p", a.LaggingPressure}, {"l", span}, {"t", t}}));
        if (l.DeflectionLimit)
            s.Lines.push_back(SheetLine("Deflection limit of the plate", "Δ_l,max", "",
                                        *l.DeflectionLimit, "in", "12 l / n, the limit l/n",
                                        "12 x {0} / {1}",
                                        {{"l", span},
                                         {"n", in.Site.Settings.LaggingDeflectionN.value_or(0)}}));
    }
    // The size line gives the check's text, marked NOT OK when no size passed, and states the rule
    // by which the size was chosen.
    tSheetLine size = WordsLine(
        "Lagging size", l.Ok ? l.Text : "NOT OK: " + l.Text,
        in.SteelPlateLagging
            ? (l.DeflectionLimit
                   ? "the thinnest plate of 1/4 to 1-1/2 in by 1/8 in with fb_l ≤ Fb' and Δ_l ≤ "
                     "Δ_l,max"
                   : "the thinnest plate of 1/4 to 1-1/2 in by 1/8 in with fb_l ≤ Fb'")
            : "the thinnest of 2, 3, 4, 6, 8 in nominal with fb_l ≤ Fb' and fv_l ≤ Fv'");
    s.Lines.push_back(size);
}

// One verdict line per check from SiteChecks, each prefixed OK or NOT OK.
void AddVerdictLines(tSheetSection& s, const tSiteAnalysis& a) {
    for (const tDesignCheck& c : SiteChecks(a))
        s.Lines.push_back(WordsLine("Verdict", c.Ok ? "OK: " + c.Text : "NOT OK: " + c.Text));
}

} // namespace

// Builds the section in the order a checker reads it: inputs, pressures, forces, maxima,
// deflections, beam, lagging, verdicts, then the notes.
tSheetSection SiteAnalysisSheetSection(const tSiteAnalysisInput& in, const tSiteAnalysis& a) {
    tSheetSection s{SiteSheetTitle, {}, {}, {}};
    const tSiteProblem problem = PrepareSite(in.Wall, in.Site);
    AddSiteTables(s, in, problem);
    AddInputLines(s, in, a);

    // The pressures down to the toe at FS (where the balance is written), or twice the shored
    // height when there is no toe.
    const tSiteForces& f = a.Forces;
    // The pressures run to the toe at FS when there is one, so the lines reach the depth where the
    // balance is written; otherwise to 2 H.
    const double end = f.D0 ? a.H + *f.D0 : 2 * a.H;
    for (double z : PressureDepths(problem, end)) {
        // The top has nothing above it and the end has nothing below that counts, so each gets one
        // set of lines from its one inner side.
        const bool top = z == 0, bottom = z == end;
        const tPressures above = PressuresAt(problem, z, tSide::Above);
        const tPressures below = PressuresAt(problem, z, tSide::Below);
        // One set is written where the two sides match; otherwise both, each labelled with its
        // side.
        if (top || bottom || SameSides(above, below)) {
            AddPressureLines(s, problem, z, bottom ? tSide::Above : tSide::Below, false);
        } else {
            AddPressureLines(s, problem, z, tSide::Above, true);
            AddPressureLines(s, problem, z, tSide::Below, true);
        }
    }
    // Without surcharges every pressure is linear between breakpoints; with them, the note gives
    // the closed forms and the quadrature used in the tables.
    if (in.Site.Surcharges.empty())
        s.Notes.push_back("Between two breakpoints every pressure is a straight line of depth, so "
                          "each piece's force is the trapezoid (w_top + w_bottom) / 2 x length "
                          "at its centroid.");
    else
        s.Notes.push_back(
            "Between two breakpoints the earth and water pressures are straight lines of depth "
            "(a piece's force is the trapezoid (w_top + w_bottom) / 2 x length at its centroid). "
            "A strip's force per piece is width/1000 x (2q/π) [z atan(a/z)] between the piece's "
            "ends and edges, its moment from [z²/2 atan(a/z) − a z/2 + a²/2 atan(z/a)]; a line "
            "load's is width x (4Q/π) [−x²/(2 (x² + z²))], its moment from "
            "[x²/2 (atan(z/x)/x − z/(x² + z²))]; a point load's is integrated by the "
            "Gauss-Legendre rule listed on each integration cell, to 1e-10. For the moment area, "
            "a strip's and a line load's B2 = v² m0 − 2 v m1 + m2 and B3 = v³ m0 − 3 v² m1 + "
            "3 v m2 − m3 come from their moments mn = ∫ p zⁿ dz over the piece: a strip edge's "
            "[z^(n+1)/(n+1) atan(a/z) − n a/(n+1) J(n+1)], J1 = ln(z² + a²)/2, J2 = z − a atan(z/a), "
            "J3 = z²/2 − a²/2 ln(z² + a²), J4 = z³/3 − a² z + a³ atan(z/a), times width/1000 x "
            "(2q/π); a line load's [−x²/(2 r)], [x²/2 (atan(z/x)/x − z/r)], [x²/2 (ln r + x²/r)], "
            "[x² (z − 1.5 x atan(z/x) + x² z/(2 r))], r = x² + z², times width x (4Q/π).");

    // The analysis's own note and any note on the front water level come before the results.
    if (!a.Note.empty()) s.Notes.push_back(a.Note);
    if (const std::string water = WaterFrontNote(a); !water.empty()) s.Notes.push_back(water);
    // Without a toe at FS there are no forces, maxima, deflections or beam lines: the error goes
    // into the notes, and the lagging and the verdicts are still written.
    if (!f.D0) {
        s.Notes.push_back(a.Error);
        AddLaggingLines(s, in, problem, a);
        AddVerdictLines(s, a);
        return s;
    }
    // From here on f.D0 exists, as AddForceLines requires.
    AddForceLines(s, problem, a);
    AddMaximaLines(s, problem, a);
    AddDeflectionLines(s, problem, a);
    AddBeamLines(s, in, a);
    AddLaggingLines(s, in, problem, a);
    AddVerdictLines(s, a);
    // An error from a later stage of the analysis is noted after the verdicts, before the closing
    // note on the method.
    if (!a.Error.empty()) s.Notes.push_back(a.Error);
    s.Notes.push_back(
        "Free-earth support: the beam stands on the passive resistance below the excavation "
        "line, divided by FS, and the toe is where the moments of all loads about it balance. "
        "The shear and moment at FS 1 are the forces the beam is checked for. The deflections "
        "are by moment area for a beam fixed at the depth stated; the checks use the toe "
        "unless the zero-shear fixity is chosen.");
    return s;
}
