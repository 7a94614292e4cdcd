// The calculation sheet against the engine: every result on it is the engine's value and every
// number put into a formula is the input or result it names, over designs that take different
// paths through the calculation.
#include "calc_sheet.h"
#include "design_to_build.h"
#include "crosscheck.h"
#include "wall_fixture.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "misc.h"
#include "site_analysis.h"
#include "site_json.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

namespace {

// Catalogue rows: id, name, d, tw, bf, tf, rT, d/Af, Ix, Sx. The last two are made up to reach
// the compact and the partially compact branches of the allowable bending stress.
std::vector<std::vector<tVariant>> Rows() {
    using I = std::int64_t;
    return {
        {I(1), "W4X13", 4.16, 0.280, 4.06, 0.345, 1.110, 2.970, 11.3, 5.46},
        {I(71), "W14X22", 13.7, 0.230, 5.00, 0.335, 1.267, 8.179, 199.0, 29.0},
        {I(123), "W18X50", 18.0, 0.355, 7.50, 0.570, 1.950, 4.211, 800.0, 88.9},
        {I(900), "COMPACT", 24.0, 0.60, 60.0, 4.0, 16.0, 0.1, 20000.0, 1600.0},
        {I(901), "PARTIAL", 24.0, 0.60, 60.0, 2.6, 16.0, 0.1, 15000.0, 1200.0},
    };
}

struct tDesignCase {
    const char* Name;
    std::vector<std::pair<const char*, double>> Inputs; // property name, value, in order
    const char* Shows;                                  // a text the sheet must carry
};

const tDesignCase Designs[] = {
    {"defaults, steel plate", {}, "(the length test fails: Lc < 50)"},
    {"timber, sloping backfill",
     {{"ShapeIndex", 1}, {"SteelPlateLagging", 0}, {"H", 20}, {"Phi", 34}, {"Beta", 15}},
     "cos β = cos(15.0000 x 0.0174532925), cos φ = cos(34.0000 x 0.0174532925)"},
    {"seismic load, ignored passive depth",
     {{"ShapeIndex", 2}, {"SeismicLoad", 5}, {"SeismicLocation", 6}, {"X", 2}, {"Qs", 300}},
     "Seismic load, Pe\n    Pe = input, one point load\n      = 5.00000\n"},
    {"timber, wide spacing, compact section",
     {{"ShapeIndex", 3}, {"SteelPlateLagging", 0}, {"S", 10}, {"B", 3}, {"Gamma", 130}},
     "(length and web tests pass, the flange is compact)"},
    {"tall wall, weak soil, partially compact flange",
     {{"ShapeIndex", 4}, {"H", 32}, {"Phi", 10}, {"Gamma", 135}, {"FSp", 2}, {"PW_B", 3}},
     "(length and web tests pass, the flange is neither compact nor slender)"},
    {"weak soil, sloping backfill, no toe at FSp",
     {{"ShapeIndex", 1}, {"Phi", 10}, {"Beta", 10}},
     "No toe depth balances the moments at FS 1.33: below the excavation the passive pressure, "
     "Kp x w = 2.27 ft, does not exceed FS x Ka_h x B = 2.58 ft."},
};

// The value the sheet must show under each name, read from the engine (Exact) or, for the few
// quantities the engine keeps no accessor for, worked out here from their definition.
struct tSource {
    std::function<double(const tKestrow&)> Value;
    bool Exact = true;
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double Column(const tKestrow& w, int column) {
    return w.Shape() ? w.Shape()->ColumnReal(column) : 0;
}

std::map<std::string, tSource> Sources() {
    using W = const tKestrow&;
    std::map<std::string, tSource> s;
    for (const tInputProperty& p : InputProperties())
        s[p.Name] = {p.Get};
    const char* columns[] = {"", "", "d", "tw", "bf", "tf", "rT", "dAf", "Ix", "Sx"};
    for (int c = 2; c <= 9; ++c)
        s[columns[c]] = {[c](W w) { return Column(w, c); }};
    s["E"] = {[](W w) { return w.E(); }};
    s["Fy"] = {[](W w) { return w.Fy(); }};
#define ENGINE(name) s[#name] = { [](W w) { return w.name(); } }
    ENGINE(Ka);
    ENGINE(Kp);
    ENGINE(SurchargePressure);
    ENGINE(ActiveFluidPressure);
    ENGINE(PassiveFluidPressure);
    ENGINE(Pa);
    ENGINE(H2);
    ENGINE(DesignMoment);
    ENGINE(DesignH3);
    ENGINE(DesignEmbedment);
    ENGINE(BeamLength);
    ENGINE(DesignCoupleForce);
    ENGINE(H3);
    ENGINE(EmbedmentDepth);
    ENGINE(CoupleForce);
    ENGINE(MaxMoment);
    ENGINE(MaxMomentLocation);
    ENGINE(MaxDeflection);
    ENGINE(C1);
    ENGINE(C2);
    ENGINE(C3);
    ENGINE(C4);
    ENGINE(RequiredSx);
    ENGINE(ProvidedSx);
    ENGINE(BeamDiagonal);
    ENGINE(HoleDiameterInches);
    ENGINE(AISC_fbx);
    ENGINE(AISC_Fbx);
    ENGINE(AISC_BendingSR);
    ENGINE(AISC_fv);
    ENGINE(AISC_Fv);
    ENGINE(AISC_ShearSR);
    ENGINE(AISC_Lc);
    ENGINE(AISC_Lu);
    ENGINE(AISC_kc);
    ENGINE(AISC_Qs);
    ENGINE(AISC_FbInelastic);
    ENGINE(AISC_FbElastic);
    ENGINE(AISC_FbFlangeArea);
    ENGINE(AISC_FbNoncompact);
    ENGINE(WoodSoilPressure);
    ENGINE(WoodMaxBM);
    ENGINE(WoodLaggingArea);
    ENGINE(WoodSectionModulus);
    ENGINE(SteelMaxBM);
    ENGINE(SteelSectionModulus);
#undef ENGINE
    for (int k : {1, 2}) {
        const std::string n = "(" + std::to_string(k) + ")";
        s["LoadStart" + n] = {[k](W w) { return w.LoadStart(k); }};
        s["LoadEnd" + n] = {[k](W w) { return w.LoadEnd(k); }};
        s["LoadAtStart" + n] = {[k](W w) { return w.LoadAtStart(k); }};
        s["LoadAtEnd" + n] = {[k](W w) { return w.LoadAtEnd(k); }};
        s["CoupleDepth" + n] = {[k](W w) { return w.CoupleDepth(k); }};
        s["CoupleLoad" + n] = {[k](W w) { return w.CoupleLoad(k); }};
    }
    // The parts of the loads alone: each load case and the point loads, at the top (sample 0)
    // and at the foot, and the geometry of each case at the foot.
    for (int k : {1, 2, 3}) {
        const std::string part =
            k == 3 ? std::string("PointLoads") : "LoadCase(" + std::to_string(k) + ")";
        const auto at = [k](W w) { return k == 3 ? w.PointLoads()[0] : w.LoadCase(k)[0]; };
        s[part + ".Shear(0)"] = {[at](W w) { return at(w).Shear; }};
        s[part + ".Moment(0)"] = {[at](W w) { return at(w).Moment; }};
        s[part + ".Deflection(0)"] = {[at](W w) { return at(w).Deflection; }};
        s[part + ".FootSlope"] = {[at](W w) { return at(w).FootSlope; }};
        s[part + ".FootDeflection"] = {[at](W w) { return at(w).FootDeflection; }};
    }
    for (int k : {1, 2}) {
        const std::string n = "(" + std::to_string(k) + ")";
        s["FootU" + n] = {[k](W w) { return w.BeamLength() - w.LoadStart(k); }, false};
        s["FootV" + n] = {[k](W w) { return w.BeamLength() - w.LoadEnd(k); }, false};
        s["LoadStep" + n] = {[k](W w) { return w.LoadAtEnd(k) - w.LoadAtStart(k); }, false};
        s["LoadRamp" + n] = {[k](W w) {
                                 return (w.LoadAtEnd(k) - w.LoadAtStart(k)) /
                                        (w.LoadEnd(k) - w.LoadStart(k));
                             },
                             false};
    }
    s["EI"] = {[](W w) { return w.E() * Column(w, 8); }};
    s["FootShear"] = {[](W w) { return w.Points().back().Shear; }};
    s["FootMoment"] = {[](W w) { return w.Points().back().Moment; }};
    s["TotalsFootSlope"] = {[](W w) { return w.Totals().front().FootSlope; }};
    s["TotalsFootDeflection"] = {[](W w) { return w.Totals().front().FootDeflection; }};
    s["TotalsTopDeflection"] = {[](W w) { return w.Totals().front().Deflection; }};
    s["TopDeflection"] = {[](W w) { return w.DeflectionPoint(0).Y; }};
    s["MaxMomentSample"] = {
        [](W w) { return std::round(w.MaxMomentLocation() / w.BeamLength() * 1000); }};
    s["LargestPositiveMoment"] = {[](W w) {
        double m = 0;
        for (const tBeamPoint& p : w.Points())
            m = std::max(m, p.Moment);
        return m;
    }};
    s["LargestPositiveMomentLocation"] = {[](W w) {
        double m = 0, z = 0;
        for (int i = 0; i < tKestrow::PointCount; ++i)
            if (w.MomentPoint(i).Y > m) m = w.MomentPoint(i).Y, z = w.MomentPoint(i).X;
        return z;
    }};
    s["AppliedActiveLoad"] = {[](W w) { return -w.LoadCase(1).front().FootShear; }, false};
    s["AppliedLessPa"] = {[](W w) { return -w.LoadCase(1).front().FootShear - w.Pa(); }, false};
    // The steel check's intermediates, from the catalogue columns.
    s["AISC_A1"] = {[](W w) { return 20000 / (Column(w, 7) * 50) / 12; }, false};
    s["AISC_A2"] = {[](W w) { return 76 * Column(w, 4) / std::sqrt(50.0) / 12; }, false};
    s["AISC_U1"] = {[](W w) { return std::sqrt(2040.0) * Column(w, 6) / 12; }, false};
    s["WebRatio"] = {[](W w) { return Column(w, 2) / Column(w, 3); }, false};
    s["ClearWebRatio"] = {[](W w) { return (Column(w, 2) - 2 * Column(w, 5)) / Column(w, 3); },
                          false};
    s["FlangeRatio"] = {[](W w) { return Column(w, 4) / (2 * Column(w, 5)); }, false};
    s["Slenderness"] = {[](W w) { return 12 * std::max(w.BeamLength(), 1.0) / Column(w, 6); },
                        false};
    // The plate's moment in the lagging section's unit, lb-ft per ft of wall.
    s["SteelMaxBMPounds"] = {[](W w) { return w.SteelMaxBM() * 1000; }, false};
    s["WoodLaggingCapacity"] = {[](W w) { return w.WoodLaggingCapacity(); }};
    s["SteelLaggingCapacity"] = {[](W w) { return w.SteelLaggingCapacity(); }};

    // The cross-check: its fields under their command-line names, its force table, and the
    // few intermediates it keeps to itself, worked out from the method's definitions.
    for (const tCrossCheckField& f : CrossCheckFields())
        s["CrossCheck." + std::string(f.Name)] = {
            [get = f.Get](W w) { return get(CrossCheckOf(w)).value_or(NaN); }};
    s["CrossCheck.SigmaH"] = {[](W w) { return CrossCheckOf(w).ActivePressure; }};
    for (const char* name : {"PAs", "PA1", "PA21", "PA22", "Pp"}) {
        const auto force = [name](W w) {
            for (const tCrossCheckForce& f : CrossCheckOf(w).Forces)
                if (std::string(f.Name) == name) return f;
            return tCrossCheckForce{name, "", "", false, NaN, NaN, NaN};
        };
        const std::string key = "CrossCheck." + std::string(name);
        s[key] = {[force](W w) { return force(w).Force; }};
        s[key + ".Arm"] = {[force](W w) { return force(w).Arm; }};
        s[key + ".Moment"] = {[force](W w) { return force(w).Moment; }};
    }
    // The two forces above the excavation do not depend on the toe and are also shown at FS 1,
    // where a design may have no toe at FSp and so no force table.
    s["CrossCheck.PAs"] = {
        [](W w) { return CrossCheckOf(w).LateralSurcharge / 1000 * w.H() * w.S(); }, false};
    s["CrossCheck.PA1"] = {[](W w) { return CrossCheckOf(w).ActivePressure * w.H() * w.S() / 2; },
                           false};
    const auto momentSum = [](bool resisting) {
        return tSource{[resisting](W w) {
                           double sum = 0;
                           for (const tCrossCheckForce& f : CrossCheckOf(w).Forces)
                               if (f.Resisting == resisting) sum += f.Moment;
                           return sum;
                       },
                       false};
    };
    s["CrossCheck.DrivingMoment"] = momentSum(false);
    s["CrossCheck.ResistingMoment"] = momentSum(true);
    // Zero shear at FS 1: a Y² − b Y + c = 0, passive force down to Y = driving forces.
    const auto g = [](W w) { return w.Gamma() / 1000; };
    s["CrossCheck.ZeroShearA"] = {[g](W w) {
                                      const tCrossCheck r = CrossCheckOf(w);
                                      return g(w) * (r.Kp * r.PassiveWidth - r.KaH * w.B()) / 2;
                                  },
                                  false};
    s["CrossCheck.ZeroShearB"] = {[g](W w) {
                                      const tCrossCheck r = CrossCheckOf(w);
                                      return g(w) * r.Kp * r.PassiveWidth * w.X() +
                                             r.ActivePressure * w.B();
                                  },
                                  false};
    s["CrossCheck.ZeroShearC"] = {[g](W w) {
                                      const tCrossCheck r = CrossCheckOf(w);
                                      return g(w) * r.Kp * r.PassiveWidth * w.X() * w.X() / 2 -
                                             r.LateralSurcharge / 1000 * w.H() * w.S() -
                                             r.ActivePressure * w.H() * w.S() / 2;
                                  },
                                  false};
    s["CrossCheck.PassiveAtY"] = {[g](W w) {
                                      const tCrossCheck r = CrossCheckOf(w);
                                      const double e = r.ZeroShearDepth.value_or(NaN) - w.X();
                                      return g(w) * r.Kp * r.PassiveWidth * e * e / 2;
                                  },
                                  false};
    s["CrossCheck.DrivingAtY"] = {[g](W w) {
                                      const tCrossCheck r = CrossCheckOf(w);
                                      const double y = r.ZeroShearDepth.value_or(NaN);
                                      return r.LateralSurcharge / 1000 * w.H() * w.S() +
                                             r.ActivePressure * w.H() * w.S() / 2 +
                                             r.ActivePressure * w.B() * y +
                                             g(w) * r.KaH * w.B() * y * y / 2;
                                  },
                                  false};
    return s;
}

// Equal for the engine's own values; within rounding for a value worked out here.
::testing::AssertionResult Agrees(double actual, double expected, bool exact) {
    const bool same =
        exact ? (actual == expected || (std::isnan(actual) && std::isnan(expected)))
              : std::fabs(actual - expected) <= 1e-12 * std::max(1.0, std::fabs(expected));
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::setprecision(17) << actual << " is not " << expected;
}

// Half a unit in the last place of a number as the sheet writes it.
double HalfLastPlace(double value, int decimals) {
    if (decimals >= 0) return 0.5 * std::pow(10.0, -decimals);
    if (value == 0 || !std::isfinite(value)) return 0;
    const int exponent = int(std::floor(std::log10(std::fabs(value))));
    return 0.5 * std::pow(10.0, -std::clamp(5 - exponent, 0, 15));
}

// A line whose pattern is an expression: its values put in at full precision give its result
// to 1e-12; the printed numbers give the printed result to its last place, allowing for what
// rounding each printed value to its own last place can move the result.
::testing::AssertionResult FormulaGivesResult(const tSheetLine& line) {
    double exact = 0, printed = 0;
    try {
        exact = EvaluateSheetPattern(line);
        printed = EvaluateSheetFormula(SubstitutedFormula(line));
    } catch (const std::invalid_argument& e) {
        return ::testing::AssertionFailure() << e.what();
    }
    const double result = line.Result;
    if (!(std::fabs(exact - result) <= 1e-12 * std::max(1.0, std::fabs(result))))
        return ::testing::AssertionFailure() << std::setprecision(17) << line.Pattern
                                             << " gives " << exact << ", not " << result;
    double slack = HalfLastPlace(result, line.Decimals);
    for (std::size_t i = 0; i < line.Values.size(); ++i) {
        tSheetLine moved = line;
        moved.Values[i].Value += HalfLastPlace(line.Values[i].Value, SignificantDigits);
        slack += std::fabs(EvaluateSheetPattern(moved) - exact);
    }
    const double shown = std::stod(FormatSheetNumber(result, line.Decimals));
    if (std::fabs(printed - shown) <= slack * 1.01 + 1e-12 * std::fabs(shown))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::setprecision(17) << SubstitutedFormula(line) << " gives " << printed
           << ", not the printed " << FormatSheetNumber(result, line.Decimals)
           << " to within " << slack;
}

struct CalcSheet : ::testing::TestWithParam<tDesignCase> {
    CalcSheet() {
        for (const auto& row : Rows())
            Shapes.AddShape(row);
        Wall.SetShapes(&Shapes);
    }
    tBeamShapes Shapes;
    tKestrow Wall{true};
};

TEST_P(CalcSheet, EveryResultAndEverySubstitutedNumberIsTheEngines) {
    for (const auto& [name, value] : GetParam().Inputs)
        FindInputProperty(name)->Set(Wall, value);
    Wall.Calculate();
    ASSERT_FALSE(Wall.Changed());

    const tSheet sheet = BuildCalculationSheet(Wall);
    const std::vector<std::string> titles = {"Summary",   "Inputs",    "Earth pressure",
                                             "Embedment", "Beam model",
                                             "Maxima",    "Steel beam checks",
                                             "Lagging",   "Model checks",
                                             "Verdicts",  "Cross-check: simplified method"};
    ASSERT_EQ(sheet.Sections.size(), titles.size());
    const std::map<std::string, tSource> sources = Sources();
    const std::string text = SheetText(sheet);
    EXPECT_NE(text.find(GetParam().Shows), std::string::npos) << GetParam().Shows;
    for (std::size_t n = 0; n < titles.size(); ++n) {
        EXPECT_EQ(sheet.Sections[n].Title, titles[n]);
        for (const tSheetLine& line : sheet.Sections[n].Lines) {
            SCOPED_TRACE(titles[n] + ": " + line.Quantity);
            if (line.HasResult && !line.Key.empty()) {
                const auto source = sources.find(line.Key);
                ASSERT_NE(source, sources.end()) << "no engine value named " << line.Key;
                EXPECT_TRUE(Agrees(line.Result, source->second.Value(Wall), source->second.Exact));
            }
            std::set<std::size_t> used;
            for (std::size_t at = line.Pattern.find('{'); at != std::string::npos;
                 at = line.Pattern.find('{', at + 1))
                used.insert(std::stoul(line.Pattern.substr(at + 1)));
            EXPECT_EQ(used.size(), line.Values.size()) << line.Pattern;
            for (const tSheetValue& value : line.Values) {
                SCOPED_TRACE(value.Name);
                const auto source = sources.find(value.Name);
                ASSERT_NE(source, sources.end()) << "no input or result named " << value.Name;
                EXPECT_TRUE(Agrees(value.Value, source->second.Value(Wall), source->second.Exact));
            }
            if (line.HasResult && !line.Pattern.empty() && line.Form == tSheetForm::Expression) {
                EXPECT_TRUE(FormulaGivesResult(line));
            }
            // The written sheet carries the same substitution and result.
            if (!line.Pattern.empty()) {
                EXPECT_NE(text.find(SubstitutedFormula(line)), std::string::npos);
            }
            if (!SheetResultText(line).empty()) {
                EXPECT_NE(text.find(SheetResultText(line)), std::string::npos);
            }
        }
    }
}

// The cross-check section gives each root the method finds and, where it finds none, says so
// in the method's words instead of a number; a seismic load is named as left out.
TEST_P(CalcSheet, CrossCheckSectionHasEveryRootOrSaysWhyNot) {
    for (const auto& [name, value] : GetParam().Inputs)
        FindInputProperty(name)->Set(Wall, value);
    Wall.Calculate();
    const tCrossCheck r = CrossCheckOf(Wall);
    const tSheetSection section = CrossCheckSheetSection(Wall);
    const std::string text = SheetText(BuildCalculationSheet(Wall));
    const auto hasLine = [&](const std::string& key) {
        return std::any_of(section.Lines.begin(), section.Lines.end(),
                           [&](const tSheetLine& l) { return l.Key == key && l.HasResult; });
    };
    for (const tCrossCheckField& f : CrossCheckFields())
        EXPECT_EQ(hasLine("CrossCheck." + std::string(f.Name)), f.Get(r).has_value()) << f.Name;
    for (const tCrossCheckForce& f : r.Forces)
        EXPECT_TRUE(hasLine("CrossCheck." + std::string(f.Name) + ".Moment")) << f.Name;
    EXPECT_EQ(r.Forces.empty(), !r.D0);
    for (const std::string& said : {r.Note, r.Error}) {
        if (!said.empty()) {
            EXPECT_NE(text.find(said), std::string::npos) << said;
        }
    }
    EXPECT_EQ(text.find("no root") != std::string::npos, !(r.D0 && r.D0_FS1));
    EXPECT_EQ(r.Error.empty(), r.D0 && r.D0_FS1);
    EXPECT_EQ(r.Note.empty(), Wall.SeismicLoad() == 0);
}

INSTANTIATE_TEST_SUITE_P(Designs, CalcSheet, ::testing::ValuesIn(Designs), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The default design as text: the numbers of the worked examples, put in and as results, with
// the Results tab's decimals where the tab shows them.
TEST(CalcSheetText, DefaultDesignShowsTheReferenceNumbers) {
    tWallWithShape fixture(1000.0);
    fixture.Wall.Calculate();
    const std::string text = SheetText(BuildCalculationSheet(fixture.Wall));
    for (const char* expected : {
             "cos β = cos(0 x 0.0174532925), cos φ = cos(30.0000 x 0.0174532925)",
             "= 0.333333\n",
             "1 / 0.333333",
             "= 38.3 psf/ft",
             "38.3333 / 1000 x 12.0000² / 2 x 8.00000 + 0.333333² x 72.0000 x 12.0000 / 1000",
             "= 22.85 kips",
             "= 5.94 ft",
             "= 27.7156 ft",
             "= 4.85 ft",
             "= 15.6 ft",
             "= 4.71 kips",
             "= -180.95 ft-kips",
             "(0.192000 + 3.87200) / 2 x (12.0000 − 0)",
             "= 230 psf",
             "= 1323 lb-ft/ft",
             "Sw = 6.51077",
             "3x12 Lagging-pressure treated",
             "12 x 690.000 / 1000 / 30.0000",
             "= 690 lb-ft/ft",
             "5/8 inch Steel Plate",
             "(the length test fails: Lc < 50)",
             "Lc = min(round(A1), round(A2))",
             // The cross-check by the simplified method.
             "= the depth where 954.374 = 1.33000 x 717.574",
             "= 18.15 ft",
             "(0.920000 + √(0.920000² − 4 x 0.789667 x (-28.9920))) / (2 x 0.789667)",
             "= 265.52 ft-kips",
             "= 106.21 in^3",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// Without a shape or a distribution the sheet still builds: the catalogue values are marked
// missing and the distribution results read 0, as the engine has them.
TEST(CalcSheetText, NoShapeAndNoCalculation) {
    tKestrow wall(true);
    const std::string text = SheetText(BuildCalculationSheet(wall));
    EXPECT_NE(text.find("none chosen"), std::string::npos);
    EXPECT_NE(text.find("not available"), std::string::npos);
    EXPECT_NE(text.find("Maximum moment, Mmax"), std::string::npos);
}

// A backfill steeper than the friction angle leaves the simplified method without an active
// coefficient: its section says why and shows no number.
TEST(CalcSheetText, CrossCheckWithoutCoefficientsShowsNoNumber) {
    tKestrow wall(true);
    wall.SetBeta(25);
    wall.SetPhi(20);
    const tSheetSection section = CrossCheckSheetSection(wall);
    EXPECT_EQ(section.Title, "Cross-check: simplified method");
    for (const tSheetLine& line : section.Lines)
        EXPECT_FALSE(line.HasResult) << line.Quantity;
    const std::string text = SheetText(tSheet{{section}});
    EXPECT_NE(text.find("no numbers: see below"), std::string::npos);
    EXPECT_NE(text.find("The simplified method has no active earth pressure coefficient: the "
                        "backfill slope exceeds the friction angle."),
              std::string::npos);
}

// The formula notation read back, operator by operator, and what it refuses.
TEST(CalcSheetFormula, EvaluatesTheSheetsNotation) {
    const std::pair<const char*, double> cases[] = {
        {"1 + 2 x 3", 7},
        {"(1 + 2) x 3", 9},
        {"12 − 2 − 3", 7},
        {"12 / 2 / 3", 2},
        {"2/3 − 1", -1.0 / 3},
        {"(-2.5) x 2", -5},
        {"−(1 − 4)²", -9},
        {"2³ + 2⁴ + 2^0.5", 24 + std::sqrt(2.0)},
        {"2⁵ − (-1)⁵", 33},
        {"√(9 + 16) + √4", 7},
        {"|(-3.5)| x 2", 7},
        {"min(4, 2 x 3) + max(1, 0.5, 7)", 11},
        {"round(2.5) + round(-1.4) + round(3.5)", 5}, // halves to even
        {"cos(60°) + cos(0 x 1)", 1.5},
        {"tan²(45° + 30.0000/2)", 3},
    };
    for (const auto& [formula, value] : cases)
        EXPECT_NEAR(EvaluateSheetFormula(formula), value, 1e-12) << formula;
    for (const char* bad : {"1 +", "(1 + 2", "2 ≤ 3", "the depth where 1 = 1", "x 2", "3 y"})
        EXPECT_THROW(EvaluateSheetFormula(bad), std::invalid_argument) << bad;

    tSheetLine line = SheetLine("", "", "", 0, "", "", "{0} x ({1} − 1)", {{"a", 3}, {"b", 5}});
    EXPECT_EQ(EvaluateSheetPattern(line), 12);
}

TEST(CalcSheetText, SixSignificantDigitsOrTheTabsDecimals) {
    const struct {
        double Value;
        int Decimals;
        const char* Text;
    } cases[] = {
        {1.0 / 3, SignificantDigits, "0.333333"},
        {1322.5, SignificantDigits, "1322.50"},
        {230, SignificantDigits, "230.000"},
        {-0.0000001234567, SignificantDigits, "-0.000000123457"},
        {0, SignificantDigits, "0"},
        {327700, SignificantDigits, "327700"},
        {-180.9489, 2, "-180.95"},
        {-0.004, 2, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSheetNumber(c.Value, c.Decimals), c.Text) << c.Value;
}

TEST(CalcSheetText, HtmlEscapesAndKeepsEverySection) {
    tWallWithShape fixture(1000.0);
    fixture.Wall.Calculate();
    tSheetHeading heading;
    heading.Project = {{"Client", "A & B <Shoring>"}};
    const std::string html = SheetHtml(BuildCalculationSheet(fixture.Wall), heading);
    EXPECT_NE(html.find("A &amp; B &lt;Shoring&gt;"), std::string::npos);
    EXPECT_NE(html.find("<h2>10. Verdicts</h2>"), std::string::npos);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    // Table headers repeat on every page; a failing verdict is dark red and "NOT OK" stays on
    // one line.
    EXPECT_NE(html.find("<thead><tr><th"), std::string::npos);
    EXPECT_NE(html.find("<span style=\"color:#800000;font-weight:bold\">NOT&nbsp;OK"),
              std::string::npos);
}

// The HTML opens with the project block of the printed sheet's page header: every caption in its
// order, a blank beside one not filled in, all before the first section.
TEST(CalcSheetText, HtmlCarriesTheProjectHeader) {
    tWallWithShape fixture(1000.0);
    fixture.Wall.Calculate();
    tSheetHeading heading;
    heading.Project = {{"Organization", "Gravel & Sons"}, {"Designed By", "R. Builder"},
                       {"Date", "2026-03-14"},          {"Client", "City Works"},
                       {"Project", "Harbour St. garage"}, {"Job #", "J-1042"},
                       {"Wall Location", ""}};
    const std::string html = SheetHtml(BuildCalculationSheet(fixture.Wall), heading);
    const std::size_t sections = html.find("<h2>1. Summary</h2>");
    ASSERT_NE(sections, std::string::npos);
    std::size_t at = html.find("<h1>Calculation Sheet</h1>");
    ASSERT_LT(at, sections);
    for (const char* row :
         {"<tr><th>Organization</th><td>Gravel &amp; Sons</td></tr>",
          "<tr><th>Designed By</th><td>R. Builder</td></tr>",
          "<tr><th>Date</th><td>2026-03-14</td></tr>", "<tr><th>Client</th><td>City Works</td></tr>",
          "<tr><th>Project</th><td>Harbour St. garage</td></tr>",
          "<tr><th>Job #</th><td>J-1042</td></tr>", "<tr><th>Wall Location</th><td></td></tr>"}) {
        const std::size_t found = html.find(row, at);
        EXPECT_LT(found, sections) << row;
        if (found != std::string::npos) at = found;
    }
    // The text leaves the empty one out.
    const std::string text = SheetText(BuildCalculationSheet(fixture.Wall), heading);
    EXPECT_NE(text.find("Job #: J-1042\n"), std::string::npos);
    EXPECT_EQ(text.find("Wall Location"), std::string::npos);
}

// A checker reads the summary first; the inputs read as the report gives them: in their
// decimals, the shape by its name, the lagging kind in a word.
TEST(CalcSheetText, OpensWithTheSummaryAndReadableInputs) {
    tWallWithShape fixture(1000.0);
    fixture.Wall.Calculate();
    const tSheet sheet = BuildCalculationSheet(fixture.Wall);
    ASSERT_EQ(sheet.Sections[0].Title, "Summary");
    const std::string text = SheetText(sheet);
    for (const char* expected :
         {"Steel shape\n    = T1", "Verdict, Kestrow's method\n    = Design checks: NOT OK",
          "Design basis\n    = steel: AISC allowable stress design", "φ = input\n      = 30.0 deg",
          "Lagging kind\n    input\n    = steel plate", "H = input\n      = 12.0 ft"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text.substr(0, 3000);
    // No input in six significant digits ("1.00000", "116.000").
    ASSERT_EQ(sheet.Sections[1].Title, "Inputs");
    for (const tSheetLine& line : sheet.Sections[1].Lines) {
        if (FindInputProperty(line.Key) != nullptr) {
            EXPECT_EQ(SheetResultText(line).find("0000"), std::string::npos) << line.Quantity;
        }
    }
}

// Built with a site, the verdicts' summary line is the design's verdict on the site's basis:
// W14X90 passes Kestrow's own checks, the site analysis of a heavy backfill fails its bending.
// The summary section's verdict of Kestrow's method and the verdict lines keep their texts.
TEST(CalcSheetText, VerdictsSummaryFollowsTheSitesBasis) {
    tBeamShapes shapes('.');
    shapes.AddShape({std::int64_t{83}, std::string("W14X90"), 14.0, 0.440, 14.5, 0.710, 4.010,
                     1.360, 999.0, 143.0});
    tKestrow wall(true);
    wall.SetShapes(&shapes);
    wall.Calculate();
    const auto summaryOf = [](const tSheet& sheet) {
        for (const tSheetSection& section : sheet.Sections)
            if (section.Title == "Verdicts") return section.Lines.back().Text;
        return std::string("(no verdicts)");
    };
    const tSheet alone = BuildCalculationSheet(wall);
    ASSERT_EQ(summaryOf(alone), "Design checks: all OK");
    const auto heavy = [](const char* basis) {
        return SiteFromJsonText(std::string(R"({"efp": {"enabled": true, "E_a": 55, "E_p": 400},
                                               "settings": {"basis": ")") +
                                basis + R"("}})");
    };
    const tDesignSiteAnalysis analysis = AnalyseSite(wall, heavy("both"));
    ASSERT_TRUE(analysis.Analysis && analysis.Analysis->Shape);
    const std::string bending = "site analysis: bending stress ratio " +
                                FormatFixed(analysis.Analysis->Shape->Beam.BendingSR, 3) +
                                " > 1.000";
    const struct {
        tSite Site;
        std::string Summary;
    } cases[] = {
        {tSite{}, "Design checks: all OK"},
        {heavy("both"), "Design checks: NOT OK: " + bending},
        {heavy("site"), "Design checks (basis: site analysis): NOT OK: " + bending},
        {heavy("kestrow"), "Design checks (basis: Kestrow's method): all OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Summary);
        const tSheet sheet = BuildCalculationSheet(wall, c.Site);
        EXPECT_EQ(summaryOf(sheet), c.Summary);
        // Only that line and the summary, which opens with the design to build, differ from
        // the sheet without a site, which ends before the site's section.
        ASSERT_EQ(sheet.Sections.size(), alone.Sections.size() + 1);
        for (std::size_t i = 1; i < alone.Sections.size(); ++i)
            for (std::size_t k = 0; k < alone.Sections[i].Lines.size(); ++k)
                if (alone.Sections[i].Title != "Verdicts" ||
                    k + 1 != alone.Sections[i].Lines.size()) {
                    EXPECT_EQ(sheet.Sections[i].Lines[k].Text, alone.Sections[i].Lines[k].Text)
                        << alone.Sections[i].Title << " " << k;
                }
    }
}

// "1. Summary" on a site opens with the design to build and the verdict on the basis; Kestrow's
// verdict and the cross-check's follow, each marked "not governing" where it does not govern;
// the design basis names the site analysis's references. Built from the results of a Calculate,
// the sheet makes no analysis of its own.
TEST(CalcSheetText, SummaryOpensWithTheDesignToBuild) {
    tBeamShapes shapes('.');
    shapes.AddShape({std::int64_t{83}, std::string("W14X90"), 14.0, 0.440, 14.5, 0.710, 4.010,
                     1.360, 999.0, 143.0});
    tKestrow wall(true);
    wall.SetShapes(&shapes);
    wall.SetSteelPlateLagging(false);
    wall.Calculate();
    for (const char* basis : {"both", "site", "kestrow"}) {
        SCOPED_TRACE(basis);
        const tSite site =
            SiteFromJsonText(std::string(R"({"settings": {"basis": ")") + basis + R"("}})");
        const tDesignResults results = DesignResultsOf(wall, {}, site);
        const unsigned long analyses = SiteAnalysesMade();
        const tSheet sheet = BuildCalculationSheet(wall, site, results);
        EXPECT_EQ(SiteAnalysesMade(), analyses);
        const std::vector<tSheetLine>& lines = sheet.Sections.front().Lines;
        std::vector<std::string> quantities;
        for (const tSheetLine& line : lines)
            quantities.push_back(line.Quantity);
        EXPECT_EQ(quantities,
                  (std::vector<std::string>{"Design to build, steel shape",
                                            "Embedment, design to build",
                                            "Beam length, design to build", "Length to order",
                                            "Lagging, design to build",
                                            "Deflection at the top, design to build",
                                            std::string("Verdict on the design basis (") + basis + ")",
                                            "Verdict, Kestrow's method",
                                            "Embedment depth, Kestrow's method",
                                            "Beam length, Kestrow's method",
                                            "Verdict, cross-check (simplified method)",
                                            "Design basis"}));
        const tDesignToBuild& d = results.Design;
        EXPECT_EQ(lines[0].Text, "W14X90, Fy 50 ksi; spacing S 8 ft, drill hole B 2 ft");
        EXPECT_EQ(lines[1].Result, d.Embedment.value());
        EXPECT_EQ(lines[2].Result, d.BeamLength.value());
        EXPECT_EQ(lines[3].Result, d.OrderLength.value());
        EXPECT_EQ(lines[5].Result, d.Deflection.value());
        EXPECT_EQ(lines[6].Text, d.Verdict);
        const bool onSite = std::string(basis) == "site";
        EXPECT_EQ(lines[7].Text, std::string("Design checks: all OK") +
                                     (onSite ? " (not governing)" : ""));
        EXPECT_TRUE(lines[10].Text.ends_with(" (not governing)")) << lines[10].Text;
        for (const char* reference :
             {"Trenching and Shoring Manual", "chapters 4 and 7", "article 3.11.6",
              "AISC allowable stress design, 9th edition, chapter F with appendix B5",
              "NDS for wood construction, American Wood Council"})
            EXPECT_NE(lines[11].Text.find(reference), std::string::npos) << reference;
        EXPECT_TRUE(lines[11].Text.starts_with(basis)) << lines[11].Text;
    }
}

} // namespace
