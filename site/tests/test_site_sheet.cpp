// The site analysis on the calculation sheet: its numbers are the analysis's, and the numbers a
// checker adds up by hand (the trapezoids of the pieces, the moments about the toe, the moment
// area by pieces) give the results the sheet states.
#include "site_sheet.h"

#include "calc_sheet.h"
#include "site_example_designs.h"
#include "site_pressure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <tuple>

namespace {

const tSheetLine* LineWithKey(const tSheetSection& s, const std::string& key) {
    for (const tSheetLine& line : s.Lines)
        if (line.Key == key) return &line;
    return nullptr;
}

const tSheetLine* LineStartingWith(const tSheetSection& s, const std::string& quantity) {
    for (const tSheetLine& line : s.Lines)
        if (line.Quantity.rfind(quantity, 0) == 0) return &line;
    return nullptr;
}

const tSheetTable* TableStartingWith(const tSheetSection& s, const std::string& title) {
    for (const tSheetTable& t : s.Tables)
        if (t.Title.rfind(title, 0) == 0) return &t;
    return nullptr;
}

struct tKeyed {
    const char* Key;
    const char* Written; // as the sheet writes the result, the worked example's digits
};

void ExpectWritten(const tSheetSection& s, const std::vector<tKeyed>& expected) {
    for (const tKeyed& e : expected) {
        const tSheetLine* line = LineWithKey(s, e.Key);
        ASSERT_NE(line, nullptr) << e.Key;
        EXPECT_EQ(SheetResultText(*line), e.Written) << e.Key;
    }
}

TEST(SiteSheet, TheWorkedExamplesToTheirDigits) {
    {
        const tSiteAnalysisInput in = SiteExampleDefault();
        const tSiteAnalysis a = SiteAnalysis(in);
        const tSheetSection s = SiteAnalysisSheetSection(in, a);
        EXPECT_EQ(s.Title, "Site analysis");
        ExpectWritten(s, {{"site.D0", "15.1824 ft"},
                          {"site.D0_FS1", "13.1096 ft"},
                          {"site.Embedment", "18.2189 ft"},
                          {"site.BeamLength", "30.2189 ft"},
                          {"site.OrderLength", "31 ft"},
                          {"site.ZeroShearDepth", "6.70306 ft"},
                          {"site.MaxMoment", "266.598 ft-kips"},
                          {"site.MaxMomentDepth", "18.7031 ft"},
                          {"site.MaxShear", "94.0307 kips"},
                          {"site.MaxShearDepth", "25.1096 ft"},
                          {"site.DeflectionZeroShearFixity", "2.65889 in"},
                          {"site.DeflectionToeFixity", "5.14062 in"},
                          {"site.fb", "32.8457 ksi"},
                          {"site.Fb", "30.0000 ksi"},
                          {"site.RequiredSx", "106.639 in^3"},
                          {"site.BendingSR", "1.095"},
                          {"site.fv", "17.7785 ksi"},
                          {"site.Fv", "20.0000 ksi"},
                          {"site.ShearSR", "0.889"},
                          {"site.LaggingPressure", "348.000 psf"}});
        const tSheetLine* size = LineStartingWith(s, "Lagging size");
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->Text, "0.75 in steel plate, deflection 2.006 in");
        const tSheetLine* span = LineStartingWith(s, "Lagging span");
        ASSERT_NE(span, nullptr);
        EXPECT_EQ(SheetResultText(*span), "7.48208 ft");
        EXPECT_EQ(SubstitutedFormula(*span), "8.00000 − 12.0000 / 12 + (12.0000 − 0.430000) / 2 / 12");
        // p_min acts down to d_min = H: just below it the sum is the surcharges' alone.
        for (const char* where : {"z = 12 ft, above", "z = 12 ft, below"}) {
            const tSheetLine* q = LineStartingWith(s, std::string("Surcharge pressure at ") + where);
            ASSERT_NE(q, nullptr) << where;
            EXPECT_DOUBLE_EQ(EvaluateSheetPattern(*q), q->Result) << where;
        }
        const tSheetLine* plate = LineStartingWith(s, "Deflection of the chosen plate");
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(SheetResultText(*plate), "2.00572 in");
        const tSheetLine* verdict = LineStartingWith(s, "Verdict");
        ASSERT_NE(verdict, nullptr);
        EXPECT_EQ(verdict->Text, "NOT OK: site analysis: bending stress ratio 1.095 > 1.000");
    }
    {
        const tSiteAnalysisInput in = SiteExampleLayered();
        const tSiteAnalysis a = SiteAnalysis(in);
        const tSheetSection s = SiteAnalysisSheetSection(in, a);
        ExpectWritten(s, {{"site.D0", "21.5497 ft"},
                          {"site.D0_FS1", "18.3618 ft"},
                          {"site.Embedment", "25.8597 ft"},
                          {"site.OrderLength", "40 ft"},
                          {"site.ZeroShearDepth", "9.30268 ft"},
                          {"site.MaxMoment", "737.759 ft-kips"},
                          {"site.MaxShear", "187.955 kips"},
                          {"site.DeflectionZeroShearFixity", "2.45072 in"},
                          {"site.DeflectionToeFixity", "4.83215 in"},
                          {"site.Fb", "29.2918 ksi"},
                          {"site.RequiredSx", "302.239 in^3"},
                          {"site.BendingSR", "1.171"},
                          {"site.ShearSR", "0.780"},
                          {"site.LaggingPressure", "827.859 psf"}});
        // The pressures of the worked example at its breakpoints, both sides where they jump;
        // the clay carries the 30 pcf minimum.
        struct tAt {
            const char* Where;
            const char* Driving;
        };
        for (const tAt& at : std::vector<tAt>{{"z = 9 ft, above (top layer)", "4.03247 kips/ft"},
                                              {"z = 9 ft, below (stiff clay)", "4.09195 kips/ft"},
                                              {"z = 14 ft, above (stiff clay)", "6.61983 kips/ft"},
                                              {"z = 14 ft, below (stiff clay)", "2.06955 kips/ft"},
                                              {"z = 22 ft, above (stiff clay)", "2.88421 kips/ft"},
                                              {"z = 22 ft, below (dense sand)", "2.25451 kips/ft"}}) {
            const tSheetLine* line =
                LineStartingWith(s, std::string("Driving load on one beam at ") + at.Where);
            ASSERT_NE(line, nullptr) << at.Where;
            EXPECT_EQ(SheetResultText(*line), at.Driving) << at.Where;
        }
        const tSheetLine* passive =
            LineStartingWith(s, "Passive resistance on one beam at z = 22 ft, below");
        ASSERT_NE(passive, nullptr);
        EXPECT_EQ(SheetResultText(*passive), "12.3025 kips/ft");
        const tSheetLine* clay = LineStartingWith(s, "Active pressure at z = 9 ft, below");
        ASSERT_NE(clay, nullptr);
        EXPECT_EQ(SubstitutedFormula(*clay),
                  "max(1.00000 x 1080.00 − 2 x 1800.00 x 1.00000, 30.0000 x 9.00000)");
        EXPECT_DOUBLE_EQ(EvaluateSheetPattern(*clay), 270);
        // The lagging: the clay at its full pressure, the point load at its peak.
        const tSheetLine* lagging = LineWithKey(s, "site.LaggingPressure");
        ASSERT_NE(lagging, nullptr);
        EXPECT_NEAR(EvaluateSheetPattern(*lagging), 827.859, 5e-4);
        const tSheetLine* peak = LineStartingWith(s, "Peak pressure of crane outrigger");
        ASSERT_NE(peak, nullptr);
        EXPECT_DOUBLE_EQ(peak->Result, PointLoadPeak(20, 4, a.LaggingPressureDepth));
        const tSheetTable* layers = TableStartingWith(s, "Layers");
        ASSERT_NE(layers, nullptr);
        ASSERT_EQ(layers->Rows.size(), 3u);
        EXPECT_EQ(layers->Rows[1][0], "stiff clay");
        EXPECT_EQ(layers->Rows[2][2], "—"); // the last layer has no bottom
        const tSheetTable* loads = TableStartingWith(s, "Loads");
        ASSERT_NE(loads, nullptr);
        EXPECT_EQ(loads->Rows.size(), 5u); // uniform, three surcharges, p_min
        std::vector<std::string> verdicts;
        for (const tSheetLine& line : s.Lines)
            if (line.Quantity == "Verdict") verdicts.push_back(line.Text);
        EXPECT_EQ(verdicts,
                  (std::vector<std::string>{
                      "NOT OK: site analysis: bending stress ratio 1.171 > 1.000",
                      "OK: site analysis: shear stress ratio 0.780 <= 1.000",
                      "NOT OK: site analysis: deflection (zero-shear fixity) 2.451 in > 2.000 in",
                      "OK: site analysis: lagging 6 in nominal timber (5.5 in dressed)"}));
    }
}

// What a checker does with a calculator: each piece's force is the trapezoid of the loads at its
// ends, its arm the trapezoid's centroid; the moments add up to Md and Mr, which balance at D0.
TEST(SiteSheet, PiecesAddUpByHand) {
    const tSiteAnalysisInput in = SiteExampleDefault(); // straight pressures only
    const tSiteAnalysis a = SiteAnalysis(in);
    const tSiteProblem problem = PrepareSite(in.Wall, in.Site);
    const tSiteForces& f = a.Forces;
    const double toe = a.H + *f.D0;
    ASSERT_GE(f.Pieces.size(), 2u);
    double md = 0, mr = 0;
    for (const tPieceForce& p : f.Pieces) {
        const tPressures top = PressuresAt(problem, p.Top, tSide::Below);
        const tPressures bottom = PressuresAt(problem, p.Bottom, tSide::Above);
        const double length = p.Bottom - p.Top;
        const auto trapezoid = [&](double wa, double wb, double force, double arm) {
            EXPECT_NEAR(force, (wa + wb) / 2 * length, 1e-9 * std::max(1.0, std::fabs(force)));
            if (wa + wb != 0) {
                const double centroid = p.Top + length * (wa + 2 * wb) / (3 * (wa + wb));
                EXPECT_NEAR(arm, toe - centroid, 1e-9 * std::max(1.0, arm));
            }
        };
        trapezoid(top.Driving, bottom.Driving, p.Driving, p.DrivingArm);
        trapezoid(top.Resisting, bottom.Resisting, p.Resisting, p.ResistingArm);
        md += p.Driving * p.DrivingArm;
        mr += p.Resisting * p.ResistingArm;
    }
    EXPECT_NEAR(md, f.DrivingMomentAtToe, 1e-9 * md);
    EXPECT_NEAR(mr, f.ResistingMomentAtToe, 1e-9 * mr);
    EXPECT_NEAR(md - mr / a.FS, 0, 1e-8 * md);
}

// Each load's resultant by its closed form (strip, line, trapezoids) or the listed quadrature
// (point) adds up, piece by piece, to the integrated loads: the moment balance about the toe,
// the zero shear at H + Y and the largest moment about its depth.
TEST(SiteSheet, EachLoadsResultantsAddUp) {
    for (const tSiteAnalysisInput& in : {SiteExampleDefault(), SiteExampleLayered()}) {
        const tSiteAnalysis a = SiteAnalysis(in);
        const tSiteProblem problem = PrepareSite(in.Wall, in.Site);
        const tSiteForces& f = a.Forces;
        const double toe = a.H + *f.D0;
        const std::vector<tLoadResultant> loads = LoadResultants(problem, f, toe, toe);
        for (const tPieceForce& p : f.Pieces) {
            double d = 0, r = 0;
            for (const tLoadResultant& l : loads)
                if (l.Top == p.Top && l.Bottom == p.Bottom) (l.Resisting ? r : d) += l.Force;
            EXPECT_NEAR(d, p.Driving, 1e-9 * std::max(1.0, p.Driving)) << p.Top;
            EXPECT_NEAR(r, p.Resisting, 1e-9 * std::max(1.0, p.Resisting)) << p.Top;
        }
        double md = 0, mr = 0;
        for (const tLoadResultant& l : loads) (l.Resisting ? mr : md) += l.Moment;
        EXPECT_NEAR(md, f.DrivingMomentAtToe, 1e-9 * md);
        EXPECT_NEAR(mr, f.ResistingMomentAtToe, 1e-9 * mr);
        // At FS 1: the forces down to H + Y balance; the moments about z_M are Mmax.
        const double y = a.H + *f.ZeroShearDepth;
        double v = 0;
        for (const tLoadResultant& l : LoadResultants(problem, f, y, y))
            v += l.Resisting ? -l.Force : l.Force;
        EXPECT_NEAR(v, 0, 1e-8 * *f.MaxShear);
        double m = 0;
        for (const tLoadResultant& l : LoadResultants(problem, f, *f.MaxMomentDepth, *f.MaxMomentDepth))
            m += l.Resisting ? -l.Moment : l.Moment;
        EXPECT_NEAR(std::fabs(m), *f.MaxMoment, 1e-9 * *f.MaxMoment);
    }
}

// Half a unit in the last place of a number as the sheet writes it.
double HalfLastPlace(double value, int decimals) {
    if (decimals >= 0) return 0.5 * std::pow(10.0, -decimals);
    if (value == 0 || !std::isfinite(value)) return 0;
    const int exponent = int(std::floor(std::log10(std::fabs(value))));
    return 0.5 * std::pow(10.0, -std::clamp(5 - exponent, 0, 15));
}

// A line's values at full precision give its result to 1e-12; its printed numbers give the
// printed result to the last place, allowing for what rounding each printed value can move.
::testing::AssertionResult FormulaGivesResult(const tSheetLine& line) {
    const double exact = EvaluateSheetPattern(line);
    const double printed = EvaluateSheetFormula(SubstitutedFormula(line));
    if (!(std::fabs(exact - line.Result) <= 1e-12 * std::max(1.0, std::fabs(line.Result))))
        return ::testing::AssertionFailure() << std::setprecision(17) << line.Pattern << " gives "
                                             << exact << ", not " << line.Result;
    double slack = HalfLastPlace(line.Result, line.Decimals);
    for (std::size_t i = 0; i < line.Values.size(); ++i) {
        tSheetLine moved = line;
        moved.Values[i].Value += HalfLastPlace(line.Values[i].Value, SignificantDigits);
        slack += std::fabs(EvaluateSheetPattern(moved) - exact);
    }
    const double shown = std::stod(FormatSheetNumber(line.Result, line.Decimals));
    if (std::fabs(printed - shown) <= slack * 1.01 + 1e-12 * std::fabs(shown))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << SubstitutedFormula(line) << " gives "
                                         << std::setprecision(17) << printed << ", not "
                                         << FormatSheetNumber(line.Result, line.Decimals);
}

// The moment area by pieces: every line of the section reproduces its result from its numbers;
// the shear and moment carried from piece to piece are the analysis's at every breakpoint; the
// pieces add up to the moment areas of both fixities and so to the deflections as printed.
TEST(SiteSheet, MomentAreaByPiecesGivesTheDeflections) {
    // The report's pressures with a cap on the passive side, a kink of its own.
    tSiteAnalysisInput report = SiteExampleLayered();
    report.Site.Efp.Enabled = true;
    report.Site.Efp.Cap = 6000;
    for (const tSiteAnalysisInput& in : {SiteExampleDefault(), SiteExampleLayered(), report}) {
        const tSiteAnalysis a = SiteAnalysis(in);
        const tSheetSection s = SiteAnalysisSheetSection(in, a);
        const tSiteForces& f = a.Forces;
        ASSERT_NE(TableStartingWith(s, "Moment area by pieces"), nullptr);
        const tSiteProblem problem = PrepareSite(in.Wall, in.Site);
        const double zs = a.H + *f.ZeroShearDepth, toe = a.H + *f.D0_FS1;
        std::vector<double> depths{zs};
        for (const tBreakpoint& b : SiteBreakpoints(problem, toe))
            depths.push_back(b.Depth);
        int pieces = 0, carried = 0;
        for (const tSheetLine& line : s.Lines) {
            SCOPED_TRACE(line.Quantity);
            const auto starts = [&](const std::string& what) {
                return line.Quantity.rfind(what, 0) == 0 && std::isdigit(line.Quantity[what.size()]);
            };
            const bool piece = line.Quantity.rfind("Moment area", 0) == 0;
            const bool shear = starts("Shear at z = "), moment = starts("Moment at z = ");
            if (piece || shear || moment || line.Quantity.rfind("Deflection at the top", 0) == 0) {
                EXPECT_TRUE(FormulaGivesResult(line));
            }
            pieces += line.Quantity.rfind("Moment area of the piece", 0) == 0;
            if (!shear && !moment) continue;
            ++carried;
            // The depth as printed names a breakpoint or H + Y.
            const double printed = std::stod(line.Quantity.substr(shear ? 13 : 14)), *z = &depths[0];
            for (const double& d : depths)
                if (std::fabs(d - printed) < std::fabs(*z - printed)) z = &d;
            const tShearMoment vm = ShearMomentAt(f, *z, 1);
            const double expected = shear ? vm.V : vm.M;
            EXPECT_NEAR(line.Result, expected, 1e-9 * std::max(1.0, std::fabs(expected)));
        }
        EXPECT_GE(pieces, 3);
        EXPECT_EQ(carried, 2 * (pieces - 1));
        for (const auto& [fixity, area, key] :
             {std::tuple{"Moment area, fixed at the zero-shear", *f.TopDeflectionAreaZeroShear,
                         "site.DeflectionZeroShearFixity"},
              std::tuple{"Moment area, fixed at the toe", *f.TopDeflectionAreaToe,
                         "site.DeflectionToeFixity"}}) {
            const tSheetLine* sum = LineStartingWith(s, fixity);
            ASSERT_NE(sum, nullptr) << fixity;
            EXPECT_NEAR(sum->Result, area, 1e-10 * std::fabs(area)) << fixity;
            const tSheetLine* deflection = LineWithKey(s, key);
            ASSERT_NE(deflection, nullptr);
            EXPECT_EQ(FormatSheetNumber(sum->Result), FormatSheetNumber(deflection->Values[0].Value));
            EXPECT_EQ(FormatSheetNumber(1728 * sum->Result / (a.E * a.Ix)),
                      FormatSheetNumber(deflection->Result));
        }
        EXPECT_NE(LineStartingWith(s, "Moment area, fixed at the zero-shear depth z = " +
                                          FormatSheetNumber(zs)),
                  nullptr);
        EXPECT_NE(LineStartingWith(s, "Moment area, fixed at the toe z = " + FormatSheetNumber(toe)),
                  nullptr);
    }
}

// A site on which the passive resistance never balances the loads: the sheet still shows the
// site, the pressures, the lagging and the failed verdict, with the reason.
TEST(SiteSheet, NoToeSaysWhy) {
    tSiteAnalysisInput in = SiteExampleDefault();
    in.Site.Efp.Enabled = true;
    in.Site.Efp.Ep = 0;
    const tSiteAnalysis a = SiteAnalysis(in);
    ASSERT_FALSE(a.Error.empty());
    const tSheetSection s = SiteAnalysisSheetSection(in, a);
    EXPECT_EQ(LineWithKey(s, "site.D0"), nullptr);
    EXPECT_NE(TableStartingWith(s, "Pressures from the geotechnical report"), nullptr);
    EXPECT_NE(LineStartingWith(s, "Active pressure at z = 24 ft"), nullptr);
    EXPECT_NE(std::find(s.Notes.begin(), s.Notes.end(), a.Error), s.Notes.end());
    const tSheetLine* verdict = LineStartingWith(s, "Verdict");
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(verdict->Text.rfind("NOT OK: site analysis: No toe depth", 0), 0u) << verdict->Text;
}

// The written forms carry the tables where they stand among the lines.
TEST(SiteSheet, TablesInTextAndHtml) {
    const tSiteAnalysisInput in = SiteExampleLayered();
    tSheet sheet;
    sheet.Sections.push_back(SiteAnalysisSheetSection(in, SiteAnalysis(in)));
    const std::string text = SheetText(sheet);
    const std::size_t layers = text.find("Layers\n");
    const std::size_t firstLine = text.find("Shored height, H\n");
    const std::size_t forces = text.find("Forces of each piece about the toe");
    const std::size_t balance = text.find("Driving moment about the toe, Md\n");
    ASSERT_NE(layers, std::string::npos);
    ASSERT_NE(forces, std::string::npos);
    EXPECT_LT(layers, firstLine);
    EXPECT_LT(forces, balance);
    EXPECT_NE(text.find("    stiff clay  9 "), std::string::npos) << text.substr(layers, 600);
    const std::string html = SheetHtml(sheet);
    EXPECT_NE(html.find("<h2>1. Site analysis</h2>"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"r\" align=\"right\">crane outrigger</td>"), std::string::npos);
    // Every table opened is closed.
    std::size_t opened = 0, closed = 0;
    for (std::size_t at = html.find("<table"); at != std::string::npos;
         at = html.find("<table", at + 1))
        ++opened;
    for (std::size_t at = html.find("</table>"); at != std::string::npos;
         at = html.find("</table>", at + 1))
        ++closed;
    EXPECT_EQ(opened, closed);
}

} // namespace
