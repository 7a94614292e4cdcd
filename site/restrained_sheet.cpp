// The restrained wall on the calculation sheet, stage by stage, from the analysis's own
// values: the apparent diagram with its numbers, each segment's load and reactions, the moment
// equations and their roots, the supports' forces, the pieces of V and M, the steel with
// chapter H, each anchor's loads and lengths.
#include "restrained_sheet.h"

#include "misc.h"
#include "site_sheet.h"

#include <cmath>

namespace {


// Builds a line whose formula is shown in words rather than worked from its values, and sets the
// form after SheetLine returns so the caller's choice wins. Callers pass tSheetForm::Root for
// depths found as roots of a balance equation.
tSheetLine Words(std::string quantity, std::string symbol, double result, std::string unit,
                 std::string formula, std::string pattern, std::vector<tSheetValue> values,
                 tSheetForm form = tSheetForm::Words) {
    tSheetLine line = SheetLine(std::move(quantity), std::move(symbol), "", result, std::move(unit),
                                std::move(formula), std::move(pattern), std::move(values));
    line.Form = form;
    return line;
}

// A largest value with the depth where it is, in words.
tSheetLine At(std::string quantity, std::string symbol, double result, std::string unit, double depth) {
    // Takes no formula; the depth goes into Text after "at z = ", so a largest moment or shear is
    // printed with the depth where it peaks.
    tSheetLine line = SheetLine(std::move(quantity), std::move(symbol), "", result, std::move(unit), "");
    line.Form = tSheetForm::Words;
    line.Text = "at z = " + SheetShortNumber(depth) + " ft";
    return line;
}

// A heading or remark with HasResult false, so only the quantity and the text are shown. It is
// used for stage headings and for an anchor that carries nothing.
tSheetLine Note(std::string quantity, std::string text) {
    tSheetLine line;
    line.Quantity = std::move(quantity);
    line.HasResult = false;
    line.Text = std::move(text);
    line.Form = tSheetForm::Words;
    return line;
}

// Appends one stage's lines, and its pieces table, to s. The optionals it dereferences (D0,
// D0_FS1, Embedment, and R for the hinge method) must be set for the stage's kind.
void StageLines(tSheetSection& s, const tSiteAnalysisInput& in, const tRestrainedAnalysis& a,
                const tRestrainedStage& st) {
    const std::string tag = "Stage " + std::to_string(st.Number) + ": ";
    const double H = st.Height;
    // Stage 1 is the cantilever of the site analysis. It shows only its toe depths, the embedment
    // F_D x D0 and its extrema, with no apparent pressure and no pieces table.
    if (st.Number == 1) {
        s.Lines.push_back(Note(tag + "the cantilever dug to " + SheetShortNumber(H) + " ft",
                               "the site analysis of a " + SheetShortNumber(H) +
                                   " ft cantilever (its values follow this height)"));
        s.Lines.push_back(Words(tag + "toe depth at FS", "D0", *st.D0, "ft", "", "", {}, tSheetForm::Root));
        s.Lines.push_back(Words(tag + "toe depth at FS 1", "D0(1)", *st.D0_FS1, "ft", "", "", {}, tSheetForm::Root));
        s.Lines.push_back(SheetLine(tag + "embedment", "D", "", *st.Embedment, "ft", "F_D x D0",
                                    "{0} x {1}", {{"F_D", a.FD}, {"D0", *st.D0}}));
        s.Lines.push_back(At(tag + "largest moment at FS 1", "Mmax", st.MaxMoment, "ft-kips", st.MaxMomentDepth));
        s.Lines.push_back(At(tag + "largest shear at FS 1", "Vmax", st.MaxShear, "kips", st.MaxShearDepth));
        return;
    }
    std::string depths;
    // The separator is added only before the second and later depths, so two supports read "a ft,
    // b ft". The first st.Supports entries of the site's list are taken as the supports standing
    // in this stage.
    for (int i = 0; i < st.Supports; ++i)
        depths += (i ? ", " : "") + SheetShortNumber(in.Site.Supports[i].Depth) + " ft";
    s.Lines.push_back(Note(tag + "dug to " + SheetShortNumber(H) + " ft with " + std::to_string(st.Supports) +
                               (st.Supports == 1 ? " support" : " supports"),
                           std::string(st.Method) + "; supports at " + depths));
    // z1 is the top support and zn the lowest one standing in this stage. Indexing st.Supports - 1
    // needs at least one support, which every stage past the first must have.
    const double z1 = in.Site.Supports.front().Depth, zn = in.Site.Supports[st.Supports - 1].Depth;
    s.Lines.push_back(Words(tag + "active thrust over the height", "P_a", st.Pa, "lb/ft",
                            "∫ σa dz from 0 to H", "", {}));
    if (st.ClayMinimum)
        s.Lines.push_back(Words(tag + "apparent load, clay coefficient", "P_T", st.PT, "lb/ft",
                                "clay coefficient x γ_avg x H²", "", {}));
    else
        s.Lines.push_back(SheetLine(tag + "apparent load", "P_T", "", st.PT, "lb/ft",
                                    "apparent_factor x P_a", "{0} x {1}",
                                    {{"apparent_factor", in.Site.Restrained.ApparentFactor}, {"P_a", st.Pa}}));
    // The denominator is the trapezoid's area per psf of p, with ramps of 2 z1/3 at the top and 2
    // (H − zn)/3 at the bottom. For example, H = 20, z1 = 5 and zn = 15 give 20 − 5/3 − 5/3 =
    // 16.67, so P_T = 10000 lb/ft gives p = 600 psf.
    s.Lines.push_back(SheetLine(tag + "apparent pressure", "p", "", st.ApparentPressure, "psf",
                                "P_T / (H − z1/3 − (H − zn)/3)", "{0} / ({1} − {2}/3 − ({1} − {3})/3)",
                                {{"P_T", st.PT}, {"H", H}, {"z1", z1}, {"zn", zn}}));
    // For example, z1 = 6 ft puts z_a at 4 ft.
    s.Lines.push_back(SheetLine(tag + "trapezoid reaches p at", "z_a", "", st.TrapezoidTop, "ft",
                                "2 z1 / 3", "2 x {0} / 3", {{"z1", z1}}));
    // For example, H = 20 and zn = 14 give 20 − 2 x 6 / 3 = 16 ft.
    s.Lines.push_back(SheetLine(tag + "trapezoid leaves p at", "z_b", "", st.TrapezoidBottom, "ft",
                                "H − 2 (H − zn) / 3", "{0} − 2 x ({0} − {1}) / 3", {{"H", H}, {"zn", zn}}));
    // Method is a const char*, so it is wrapped in std::string to compare the text. Comparing
    // pointers would depend on the stage holding this very constant.
    if (std::string(st.Method) == FreeEarthMethod) {
        // Free earth takes moments about the top support, z1. D0 at FS and D0(1) at FS 1 are each
        // the depth where that moment vanishes.
        s.Lines.push_back(Words(tag + "moment about the support = 0 at FS", "D0", *st.D0, "ft",
                                "∫ q(z, FS) (z − z1) dz from 0 to H + D0 = 0", "", {}, tSheetForm::Root));
        s.Lines.push_back(Words(tag + "moment about the support = 0 at FS 1", "D0(1)", *st.D0_FS1, "ft",
                                "∫ q(z, 1) (z − z1) dz from 0 to H + D0(1) = 0", "", {}, tSheetForm::Root));
        s.Lines.push_back(Words(tag + "support force", "T1", st.SupportForces[0], "kips",
                                "∫ q(z, 1) dz from 0 to H + D0(1)", "", {}));
        // Unlike the hinge branch below, D0 here is not multiplied by F_D; only the least
        // embedment bounds it.
        s.Lines.push_back(SheetLine(tag + "embedment", "D", "", *st.Embedment, "ft",
                                    "max(D0, least embedment)", "max({0}, {1})",
                                    {{"D0", *st.D0}, {"min_embedment", in.Site.Restrained.MinEmbedment}}));
    } else {
        // The hinge method shows three lines per segment. The lower reaction is W − R_u by
        // horizontal equilibrium of the segment, after R_u comes from moments about its bottom.
        for (std::size_t k = 0; k < st.Segments.size(); ++k) {
            const tHingeSegment& g = st.Segments[k];
            const std::string seg = tag + "segment " + std::to_string(k + 1) + " (" + SheetShortNumber(g.Top) +
                                    " to " + SheetShortNumber(g.Bottom) + " ft) ";
            s.Lines.push_back(Words(seg + "load", "W", g.Load, "kips", "∫ q dz over the segment", "", {}));
            s.Lines.push_back(Words(seg + "reaction at " + SheetShortNumber(g.Upper) + " ft", "R_u", g.UpperReaction,
                                    "kips", "∫ q (b − z) dz / (b − z_u), moments about its bottom b", "", {}));
            s.Lines.push_back(SheetLine(seg + "reaction at " + SheetShortNumber(g.Bottom) + " ft", "R_l", "",
                                        g.LowerReaction, "kips", "W − R_u", "{0} − {1}",
                                        {{"W", g.Load}, {"R_u", g.UpperReaction}}));
        }
        for (std::size_t i = 0; i < st.SupportForces.size(); ++i) {
            // The symbol is T followed by the support's 1-based index, so the lines read T1, T2
            // and so on.
            const std::string n = std::to_string(i + 1);
            std::string symbol = "T";
            symbol += n;
            s.Lines.push_back(Words(tag + "support " + n + " force", symbol, st.SupportForces[i],
                                    "kips", "the reactions of the segments meeting there", "", {}));
        }
        // Only hinge-method stages carry R, so it is dereferenced here alone. When RIgnored is
        // set, the words state that R = 0 is taken and the embedded part is balanced without load
        // from above.
        s.Lines.push_back(Words(tag + "reaction at the excavation line", "R", *st.R, "kips",
                                st.RIgnored ? "not positive: the embedded part takes no load from above (R = 0)"
                                            : "goes to the embedded part",
                                "", {}));
        // Here d is the trial depth below the stage's excavation line. D0 is the d where the
        // embedded part's moment about its toe balances at FS, and D0(1) the same at FS 1.
        s.Lines.push_back(Words(tag + "embedded part's moment about its toe = 0 at FS", "D0", *st.D0, "ft",
                                "R d + ∫ q(z, FS) (H + d − z) dz from H to H + d = 0", "", {}, tSheetForm::Root));
        s.Lines.push_back(Words(tag + "the same at FS 1", "D0(1)", *st.D0_FS1, "ft",
                                "R d + ∫ q(z, 1) (H + d − z) dz from H to H + d = 0", "", {}, tSheetForm::Root));
        s.Lines.push_back(SheetLine(tag + "embedment", "D", "", *st.Embedment, "ft",
                                    "max(F_D x D0, least embedment)", "max({0} x {1}, {2})",
                                    {{"F_D", a.FD}, {"D0", *st.D0}, {"min_embedment", in.Site.Restrained.MinEmbedment}}));
    }
    // The last field records the current line count, tying the table to this place among the
    // stage's lines. The columns follow tRestrainedPiece's fields.
    tSheetTable pieces{tag + "pieces of V and M at FS 1: V = Vc(z) + α, M = Mc(z) + α z + β",
                       {"from ft", "to ft", "α kips", "β ft-kips", "|M| max", "at ft", "|V| max", "at ft"},
                       {}, s.Lines.size()};
    for (const tRestrainedPiece& p : st.Pieces)
        pieces.Rows.push_back({SheetShortNumber(p.Top), SheetShortNumber(p.Bottom), SheetShortNumber(p.Alpha), SheetShortNumber(p.Beta),
                               SheetShortNumber(p.MaxMoment), SheetShortNumber(p.MaxMomentDepth), SheetShortNumber(p.MaxShear),
                               SheetShortNumber(p.MaxShearDepth)});
    s.Tables.push_back(std::move(pieces));
    // The stage's extrema follow its table; they are the largest of its pieces' values.
    s.Lines.push_back(At(tag + "largest moment at FS 1", "Mmax", st.MaxMoment, "ft-kips", st.MaxMomentDepth));
    s.Lines.push_back(At(tag + "largest shear at FS 1", "Vmax", st.MaxShear, "kips", st.MaxShearDepth));
}

} // namespace

// With an error, the section holds only the note "No restrained analysis: " and the error.
// Otherwise the order is the stages, the envelope over them, the steel, each support and the
// lagging, and the analysis's notes go last.
tSheetSection RestrainedSheetSection(const tSiteAnalysisInput& in, const tRestrainedAnalysis& a) {
    tSheetSection s{RestrainedSheetTitle, {}, {}};
    if (!a.Error.empty()) {
        s.Notes.push_back("No restrained analysis: " + a.Error);
        return s;
    }
    for (const tRestrainedStage& st : a.Stages)
        StageLines(s, in, a, st);

    // The envelope.
    s.Lines.push_back(Words("Beam length, the largest stage height + its D", "L", *a.BeamLength, "ft", "", "", {}));
    // The envelope's embedment is shown as beam length minus the final height. For example, L = 32
    // and H = 20 give D = 12 ft.
    s.Lines.push_back(SheetLine("Embedment", "D", "", *a.Embedment, "ft", "L − H", "{0} − {1}",
                                {{"L", *a.BeamLength}, {"H", a.H}}));
    s.Lines.push_back(At("Largest moment over the stages", "Mmax", a.MaxMoment, "ft-kips", a.MaxMomentDepth));
    s.Lines.push_back(At("Largest shear over the stages", "Vmax", a.MaxShear, "kips", a.MaxShearDepth));
    s.Lines.push_back(Words("Axial load at the toe", "N", a.AxialLoad, "kips",
                            "Σ T_i tan(inclination_i), the largest over the stages", "", {}));

    // The steel.
    tSheetTable spans{"Spans for chapter H (N kips, |M| max ft-kips)",
                      {"stage", "from ft", "to ft", "N", "|M| max", "Cm"}, {}, s.Lines.size()};
    // Rows run by stage, then by span within the stage. Each row keeps its stage number, because
    // InteractionStage and InteractionSpan point into this list.
    for (const tRestrainedStage& st : a.Stages)
        for (const tRestrainedSpan& sp : st.Spans)
            spans.Rows.push_back({std::to_string(st.Number), SheetShortNumber(sp.Top), SheetShortNumber(sp.Bottom),
                                  SheetShortNumber(sp.N), SheetShortNumber(sp.MaxMoment), SheetShortNumber(sp.Cm)});
    s.Tables.push_back(std::move(spans));
    s.Lines.push_back(Words("Unbraced length of the compression flange", "Lb", a.Lb, "ft",
                            "the setting, else the largest of z1, the spacings and H + D0(1) − zn", "", {}));
    // These lines appear only when a shape was checked. Without one, or without A and ry, Shape is
    // absent and the steel shows just the spans and Lb.
    if (a.Shape) {
        const tRestrainedShapeCheck& c = *a.Shape;
        // The factor 12 turns ft-kips into in-kips, so dividing by Sx in in³ gives ksi. For
        // example, Mmax = 50 and Sx = 60 give 10 ksi.
        s.Lines.push_back(SheetLine("Bending stress", "fb", "", c.Beam.fb, "ksi", "12 Mmax / Sx",
                                    "12 x {0} / {1}", {{"Mmax", a.MaxMoment}, {"Sx", a.Sx}}));
        s.Lines.push_back(Words("Allowable bending stress (chapter F)", "Fb", c.Beam.Fb, "ksi", "", "", {}));
        // The check keeps fa but not the governing span's N, so N is rebuilt as fa x A. For
        // example, fa = 1.5 ksi and A = 10 in² show N = 15 kips.
        s.Lines.push_back(SheetLine("Axial stress of the governing span", "fa", "", c.fa, "ksi", "N / A",
                                    "{0} / {1}", {{"N", c.fa * a.A}, {"A", a.A}}));
        s.Lines.push_back(Words("Allowable axial stress (E2-1 or E2-2)", "Fa", c.Fa, "ksi",
                                "on the larger of l_x / r_x and Lb / r_y, K = 1", "", {}));
        s.Lines.push_back(Words("Interaction ratio (H1-3, or H1-1 and H1-2)", "IR", c.InteractionRatio, "",
                                "stage " + std::to_string(c.InteractionStage) + ", span " +
                                    std::to_string(c.InteractionSpan),
                                "", {}));
        // This uses the web area d x tw of the design's section, in inches, so kips over in² gives
        // ksi.
        s.Lines.push_back(SheetLine("Shear stress", "fv", "", c.Beam.fv, "ksi", "Vmax / (d tw)",
                                    "{0} / ({1} x {2})",
                                    {{"Vmax", a.MaxShear}, {"d", in.Section.d}, {"tw", in.Section.tw}}));
        s.Lines.push_back(Words("Allowable shear stress", "Fv", c.Beam.Fv, "ksi", "", "", {}));
    }

    // The supports.
    for (std::size_t i = 0; i < a.Supports.size(); ++i) {
        // Every support prints its governing force; a strut stops there. An anchor adds its design
        // and test loads, then its tendon and lengths only when it carries load.
        const tRestrainedSupport& r = a.Supports[i];
        const std::string tag = "Support " + std::to_string(i + 1) + " at " + SheetShortNumber(r.Support.Depth) + " ft: ";
        const bool anchor = r.Support.Kind == tSupportKind::Anchor;
        s.Lines.push_back(Words(tag + "force, largest over the stages", "T", r.Force, "kips",
                                "stage " + std::to_string(r.GoverningStage), "", {}));
        if (!anchor) continue;
        // For example, T = 40 kips at 15° gives 40 / 0.966 = 41.4 kips.
        s.Lines.push_back(SheetLine(tag + "design load", "T_d", "", r.DesignLoad, "kips",
                                    "T / cos(inclination)", "{0} / cos({1}°)",
                                    {{"T", r.Force}, {"inclination", r.Support.Inclination}}));
        // TestLoad is dereferenced only for anchors, since a strut's is absent.
        s.Lines.push_back(SheetLine(tag + "test load", "T_t", "", *r.TestLoad, "kips",
                                    "test_factor x T_d", "{0} x {1}",
                                    {{"test_factor", in.Site.Anchors.TestFactor}, {"T_d", r.DesignLoad}}));
        // A support whose force is not positive gets a note, and its strands and lengths are
        // neither shown nor dereferenced.
        if (!r.Carries) {
            s.Lines.push_back(Note(tag + "tendon and lengths", "it carries no load in this design"));
            continue;
        }
        // One strand allows 0.6 x 270 x 0.217 = 35.2 kips of design load and 46.9 kips of test
        // load. So T_d = 80 kips needs at least 3 strands, and a larger test load can raise the
        // count.
        s.Lines.push_back(Words(tag + "strands (0.6 in, 0.217 in², 270 ksi)", "n", *r.Strands, "",
                                "T_d ≤ 0.6 fpu Aps n and T_t ≤ 0.8 fpu Aps n", "", {}));
        s.Lines.push_back(Words(tag + "free length", "L_free", *r.FreeLength, "ft",
                                "max(least, (H − z) / ((tan(45 + φ/2) + tan i) cos i) + max(H/5, 5))", "", {}));
        // For example, T_d = 50, FS_bond = 2 and a load transfer of 5 give 20 ft, unless the least
        // bond length is larger.
        s.Lines.push_back(SheetLine(tag + "bond length", "L_bond", "", *r.BondLength, "ft",
                                    "max(least, T_d x FS_bond / load_transfer)", "max({0}, {1} x {2} / {3})",
                                    {{"min_bond_length", in.Site.Anchors.MinBondLength}, {"T_d", r.DesignLoad},
                                     {"FS_bond", in.Site.Anchors.FSBond}, {"load_transfer", in.Site.Anchors.LoadTransfer}}));
        s.Lines.push_back(SheetLine(tag + "total length", "L", "", *r.TotalLength, "ft", "L_free + L_bond",
                                    "{0} + {1}", {{"L_free", *r.FreeLength}, {"L_bond", *r.BondLength}}));
    }

    // The lagging.
    s.Lines.push_back(Words("Lagging pressure, the apparent pressure in place of the active", "p_lag",
                            a.LaggingPressure, "psf",
                            "R x apparent (cohesionless layers) + net water + surcharges, largest at z = " +
                                SheetShortNumber(a.LaggingPressureDepth) + " ft",
                            "", {}));
    // The lagging check's own text stands as the verdict line, with no result value.
    s.Lines.push_back(Note("Lagging", a.Lagging.Text));
    // The analysis's notes are copied to the section's notes in their order, after all the lines.
    for (const std::string& n : a.Notes)
        s.Notes.push_back(n);
    return s;
}
