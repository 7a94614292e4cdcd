// Tests of the Results tab: names and look of the labels, the default design's
// values, the failed-check marks and the lagging group shown.
#include "ResultsPage.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "misc.h"
#include "site_analysis.h"
#include "site_json.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using V = tResultValues;
// Same red, green and blue as the pages' failing-check colour. Most checks compare name(), the
// #rrggbb text, so only those three channels have to match.
const QColor Maroon(128, 0, 0);

// Looks a label up by object name. A missing name records a non-fatal failure and returns null.
// The loop over many labels skips null, while single lookups use the result directly.
QLabel* Label(const TResultsPage& page, const char* name) {
    auto* label = page.findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name;
    return label;
}

// A one-shape catalogue: W14X22 with rT and d/Af worked out from its plates.
std::unique_ptr<tBeamShapes> W14X22Catalogue() {
    // The shape tuple's numbers go to AddShape as given; the tests only rely on the results
    // computed from this one shape.
    auto shapes = std::make_unique<tBeamShapes>('.');
    shapes->AddShape({std::int64_t{71}, std::string("W14X22"), 13.7, 0.230, 5.00, 0.335, 1.267,
                      8.179, 199.0, 29.0});
    return shapes;
}

// Before any ShowResults call, every value label holds the placeholder "Lb". Right-aligned numbers
// are 73 pixels wide, matching result_style::ValueWidth, and the left-aligned text labels are
// wider. All use 13-pixel plain Arial.
TEST(ResultsPage, LabelsBeforeTheFirstFill) {
    struct tLabel {
        const char* Name;
        int Width;
        Qt::Alignment Horizontal;
    };
    const tLabel labels[] = {
        {"lbGA_ActiveFluidPressure", 73, Qt::AlignRight},
        {"lbGA_PassiveFluidPressure", 73, Qt::AlignRight},
        {"lbGA_ActiveEarthPressureThrust", 73, Qt::AlignRight},
        {"lbGA_ResitingHeight", 73, Qt::AlignRight},
        {"lbGA_MomentCoupleHeight", 73, Qt::AlignRight},
        {"lbGA_EmbedmentDepth", 73, Qt::AlignRight},
        {"lbGA_BalancingCoupleForce", 73, Qt::AlignRight},
        {"lbSD_RequiredSx", 73, Qt::AlignRight},
        {"lbSD_ProvidedSx", 73, Qt::AlignRight},
        {"lbSD_MaximumMoment", 185, Qt::AlignLeft},
        {"lbSD_MaximumDeflection", 185, Qt::AlignLeft},
        {"lbSD_AISC_fbx", 73, Qt::AlignRight},
        {"lbSD_AISC_Fbx_", 73, Qt::AlignRight},
        {"lbSD_AISC_SR", 73, Qt::AlignRight},
        {"lbSD_AISC_fv", 73, Qt::AlignRight},
        {"lbSD_AISC_Fv_", 73, Qt::AlignRight},
        {"lbSD_AISC_SR2", 73, Qt::AlignRight},
        {"lbLDWood_SoilPressure", 73, Qt::AlignRight},
        {"lbLDWood_MaxBM", 73, Qt::AlignRight},
        {"lbLDWood_LaggingArea", 73, Qt::AlignRight},
        {"lbLDWood_SectionModulus", 73, Qt::AlignRight},
        {"lbLDWood_LaggingSize", 209, Qt::AlignLeft},
        {"lbLDSteel_MaxBM", 73, Qt::AlignRight},
        {"lbLDSteel_SectionModulus", 73, Qt::AlignRight},
        {"lbLDSteel_LaggingSize", 209, Qt::AlignLeft},
    };
    // A freshly built page with no fill, so each label still has its constructor's text and font.
    TResultsPage page;
    for (const tLabel& l : labels) {
        QLabel* label = Label(page, l.Name);
        // A missing label has already been reported by Label, so skipping it lets the remaining
        // names still be checked.
        if (!label) continue;
        EXPECT_EQ(label->text(), "Lb") << l.Name;
        EXPECT_EQ(label->width(), l.Width) << l.Name;
        // Masking with AlignHorizontal_Mask drops the vertical flags, so only left or right
        // alignment is compared.
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, l.Horizontal) << l.Name;
        EXPECT_EQ(label->font().family(), "Arial") << l.Name;
        EXPECT_EQ(label->font().pixelSize(), 13) << l.Name;
        EXPECT_FALSE(label->font().bold()) << l.Name;
    }
    // Pa is the thrust on one beam: a force, not a force per foot.
    QLabel* paUnit = Label(page, "lbLTBCheck_RLabelLb");
    // ASSERT, not EXPECT, because the next line dereferences the label.
    ASSERT_NE(paUnit, nullptr);
    EXPECT_EQ(paUnit->text(), "kips");

    // Both lagging groups carry the same title; only one of them is visible at a time.
    const std::pair<QGroupBox*, const char*> groups[] = {
        {page.GroupBox8, "Geotechnical Analysis"},
        {page.GroupBox1, "Structural Design"},
        {page.gbLDWood, "Lagging Design"},
        {page.gbLDSteel, "Lagging Design"},
    };
    for (const auto& [group, title] : groups) {
        ASSERT_NE(group, nullptr) << title;
        EXPECT_EQ(group->title(), title);
        EXPECT_TRUE(group->font().bold()) << title;
    }
    // The Print button is reached through its accessor, and its object name is checked too.
    ASSERT_NE(page.PrintButton(), nullptr);
    EXPECT_EQ(page.PrintButton()->objectName(), "btnResults_Print");
    EXPECT_EQ(page.PrintButton()->text(), "Print");
}

// SetShapes must come before Calculate so the wall has a catalogue to pick W14X22 from. The
// expected texts are the calculated default design shown with '.' decimals.
TEST(ResultsPage, DefaultDesignAfterCalculate) {
    auto shapes = W14X22Catalogue();
    tKestrow wall(true);
    wall.SetShapes(shapes.get());
    wall.Calculate();

    TResultsPage page;
    // The second argument is the decimal separator that every number on the page is formatted
    // with.
    page.ShowResults(wall, '.');
    EXPECT_EQ(Label(page, "lbGA_EmbedmentDepth")->text(), "15.6");
    EXPECT_EQ(Label(page, "lbSD_MaximumMoment")->text(), "-180.95 ft-kips at 16.85 ft");
    EXPECT_EQ(Label(page, "lbSD_ProvidedSx")->text(), "29.00");

    // The user's decimal separator reaches every number, the texts keep theirs.
    page.ShowResults(wall, ',');
    EXPECT_EQ(Label(page, "lbGA_EmbedmentDepth")->text(), "15,6");
    EXPECT_EQ(Label(page, "lbSD_MaximumMoment")->text(), "-180,95 ft-kips at 16,85 ft");
    // The lagging size is free text from the wall and passes through unchanged, whatever the
    // separator.
    EXPECT_EQ(Label(page, "lbLDSteel_LaggingSize")->text(),
              QString::fromStdString(wall.SteelLaggingSize()));
}

// Each value rounds on its own decimals, halves away from zero.
TEST(ResultsPage, ValuesUseTheirRowsDecimals) {
    // Fields left unset keep their defaults. ActiveFluidPressure therefore shows "0.0", its row's
    // one decimal applied to zero.
    tResultValues v;
    v.EmbedmentDepth = 7.25;
    v.WoodSoilPressure = 243.5;
    v.AISC_BendingSR = 0.9996;
    v.MaxDeflection = -0.001;
    v.MaxDeflectionLocation = 21.5;
    v.WoodLaggingSize = "3 x 12 in.";
    TResultsPage page;
    page.ShowResultValues(v);
    // 7.25 is exact in binary, so the one-decimal result 7.3 shows a half rounding away from zero,
    // not to even.
    EXPECT_EQ(Label(page, "lbGA_EmbedmentDepth")->text(), "7.3");
    // This row has no decimals: 243.5 rounds up to 244.
    EXPECT_EQ(Label(page, "lbLDWood_SoilPressure")->text(), "244");
    // 0.9996 at three decimals reads 1.000, even though the value is below one.
    EXPECT_EQ(Label(page, "lbSD_AISC_SR")->text(), "1.000");
    // -0.001 rounded to two decimals shows as "0.00" with no minus sign. The location 21.5 is
    // padded to "21.50".
    EXPECT_EQ(Label(page, "lbSD_MaximumDeflection")->text(), "0.00 in. at 21.50 ft");
    EXPECT_EQ(Label(page, "lbLDWood_LaggingSize")->text(), "3 x 12 in.");
    EXPECT_EQ(Label(page, "lbGA_ActiveFluidPressure")->text(), "0.0");
}

// Columns of a label's picture that carry ink (text pixels far from the background).
std::vector<bool> InkColumns(QLabel* label) {
    // grab() paints the label as it is laid out. The Window colour of its palette stands for the
    // background every ink pixel is measured against.
    const QImage image = label->grab().toImage();
    const QColor background = label->palette().color(QPalette::Window);
    // One flag per pixel column; a column counts as inked if any pixel in it differs enough.
    std::vector<bool> ink(static_cast<std::size_t>(image.width()), false);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // The summed difference of red, green and blue must exceed 120. Anti-aliased edges
            // close to the background are therefore not counted as ink.
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                    std::abs(c.blue() - background.blue()) >
                120)
                ink[static_cast<std::size_t>(x)] = true;
        }
    return ink;
}

// A very large result is drawn whole in its label, maybe smaller, never with
// its leading digits (or, left-aligned, its unit) cut off at the label's edge.
TEST(ResultsPage, LargeValuesShowEveryDigit) {
    // Pointers to members let one loop write the same value into all 25 numeric fields. The four
    // location and value pairs share labels, so the page has 23 value labels in total.
    double tResultValues::*const numbers[] = {&V::ActiveFluidPressure,
                                              &V::PassiveFluidPressure,
                                              &V::Pa,
                                              &V::H2,
                                              &V::H3,
                                              &V::EmbedmentDepth,
                                              &V::CoupleForce,
                                              &V::RequiredSx,
                                              &V::ProvidedSx,
                                              &V::MaxMoment,
                                              &V::MaxMomentLocation,
                                              &V::MaxDeflection,
                                              &V::MaxDeflectionLocation,
                                              &V::AISC_fbx,
                                              &V::AISC_Fbx,
                                              &V::AISC_BendingSR,
                                              &V::AISC_fv,
                                              &V::AISC_Fv,
                                              &V::AISC_ShearSR,
                                              &V::WoodSoilPressure,
                                              &V::WoodMaxBM,
                                              &V::WoodLaggingArea,
                                              &V::WoodSectionModulus,
                                              &V::SteelMaxBM,
                                              &V::SteelSectionModulus};
    // A seven-digit value and one near 1e16. At 13 pixels, neither fits in 73 pixels unless the
    // page shrinks or adjusts the text.
    for (double value : {-9876543.21, -8.888888e15}) {
        SCOPED_TRACE(value);
        tResultValues v;
        for (auto number : numbers)
            v.*number = value;
        TResultsPage page;
        page.ShowResultValues(v);
        int checked = 0;
        // findChildren returns every label on the page, the titles and units among them. Only
        // texts beginning with '-' are taken, and every value here is negative.
        for (QLabel* label : page.findChildren<QLabel*>()) {
            // The value labels, every one negative here: the numbers
            // right-aligned, maximum moment and deflection left-aligned.
            if (!label->text().startsWith('-')) continue;
            const QString name = label->objectName();
            SCOPED_TRACE(name.toStdString() + " " + label->text().toStdString());
            const std::vector<bool> ink = InkColumns(label);
            ASSERT_GT(ink.size(), 2u);
            // For a right-aligned number, a clipped leading digit would put ink in the first two
            // columns. For left-aligned text, a clipped unit would put ink in the last two.
            if (label->alignment() & Qt::AlignRight)
                EXPECT_FALSE(ink[0] || ink[1]);
            else
                EXPECT_FALSE(ink[ink.size() - 1] || ink[ink.size() - 2]);
            // More than 20 inked columns shows the text was still drawn and not shrunk to almost
            // nothing.
            EXPECT_GT(std::count(ink.begin(), ink.end(), true), 20);
            ++checked;
        }
        // 21 plain numbers plus the moment and deflection labels, each of which shows its location
        // too, gives 23.
        EXPECT_GE(checked, 23); // 21 numbers, 2 located values
    }
}

// The cases run in turn on one page, so each also shows that a mark from the
// case before is taken away or put back.
TEST(ResultsPage, FailedChecksAreMarkedByValue) {
    // Marks follow the raw value, not its text. A stress ratio is marked from exactly 1.0 upward,
    // even 1.0 plus 1e-12, while 0.9996 shown as "1.000" is not. Section modulus is marked only
    // when the required value exceeds the provided one, even by 1e-12.
    struct tCase {
        double RequiredSx, ProvidedSx, BendingSR, ShearSR;
        bool SxMarked, BendingMarked, ShearMarked;
    };
    const tCase cases[] = {
        {29.0, 29.0, 1.0, 0.5, false, true, false},
        {29.01, 29.0, 0.9996, 1.0, true, false, true},
        {29.0, 29.0, 1.2, 0.9996, false, true, false},
        {10.0, 29.0, 0.5, 1.2, false, false, true},
        {29.0 + 1e-12, 29.0, 1.0 - 1e-12, 1.0 + 1e-12, true, false, true},
        {0.0, 0.0, 0.0, 0.0, false, false, false},
    };
    // One page for every case, so each case also shows that an earlier mark is cleared or set
    // again.
    TResultsPage page;
    QLabel* regular = Label(page, "lbSD_RequiredSx");
    const QColor regularColour = regular->palette().color(QPalette::WindowText);
    // If the regular colour were already maroon, the colour comparison could not tell marked
    // labels from unmarked ones.
    ASSERT_NE(regularColour, Maroon);
    // The line argument is the case index, printed with failures to identify the row of cases.
    const auto expectMark = [&](const char* name, bool marked, int line) {
        QLabel* label = Label(page, name);
        EXPECT_EQ(label->font().bold(), marked) << name << " case " << line;
        EXPECT_EQ(label->palette().color(QPalette::WindowText).name(),
                  (marked ? Maroon : regularColour).name())
            << name << " case " << line;
        if (!marked) {
            // An unmarked label's whole font must equal a never-marked label's font. Clearing a
            // mark must therefore restore everything, not only the bold flag.
            EXPECT_EQ(label->font(), regular->font()) << name << " case " << line;
        }
        // Marking changes weight and colour only; the pixel size stays 13 either way.
        EXPECT_EQ(label->font().pixelSize(), 13) << name;
    };
    int line = 0;
    for (const tCase& c : cases) {
        tResultValues v;
        v.RequiredSx = c.RequiredSx;
        v.ProvidedSx = c.ProvidedSx;
        v.AISC_BendingSR = c.BendingSR;
        v.AISC_ShearSR = c.ShearSR;
        page.ShowResultValues(v);
        expectMark("lbSD_ProvidedSx", c.SxMarked, line);
        expectMark("lbSD_AISC_SR", c.BendingMarked, line);
        expectMark("lbSD_AISC_SR2", c.ShearMarked, line);
        // The required modulus is never marked, whatever the comparison gives.
        expectMark("lbSD_RequiredSx", false, line);
        ++line;
    }
}

// Each check's verdict stands beside its value, NOT OK in maroon bold, and one line sums
// them up; a calculated W14X22 fails bending and section modulus on the default wall.
TEST(ResultsPage, VerdictsBesideTheCheckedValues) {
    // The default wall with W14X22, calculated once; only the lagging kind changes in the loop
    // below.
    auto shapes = W14X22Catalogue();
    tKestrow wall(true);
    wall.SetShapes(shapes.get());
    wall.Calculate();
    TResultsPage page;
    QLabel* regular = Label(page, "lbSD_RequiredSx");
    const QColor regularColour = regular->palette().color(QPalette::WindowText);
    const auto expectVerdict = [&](const char* name, const QString& text) {
        QLabel* label = Label(page, name);
        EXPECT_EQ(label->text(), text) << name;
        const bool failed = text == "NOT OK";
        EXPECT_EQ(label->font().bold(), failed) << name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText).name(),
                  (failed ? Maroon : regularColour).name())
            << name;
    };

    // The structural verdicts do not depend on the lagging kind. Only the section-modulus verdict
    // of the chosen lagging group is checked.
    for (bool steel : {true, false}) {
        wall.SetSteelPlateLagging(steel);
        page.ShowResults(wall, '.');
        expectVerdict("lbSD_ProvidedSx_Check", "NOT OK");
        expectVerdict("lbSD_AISC_SR_Check", "NOT OK");
        expectVerdict("lbSD_AISC_SR2_Check", "OK");
        expectVerdict(steel ? "lbLDSteel_SectionModulus_Check" : "lbLDWood_SectionModulus_Check",
                      "OK");
        QLabel* summary = Label(page, "lbDesignChecks");
        // The summary lists bending before section modulus. The numbers in it are built with
        // FormatFixed, three decimals for the ratio and two for the modulus.
        EXPECT_EQ(summary->text().toStdString(),
                  "Design checks: NOT OK: bending stress ratio " +
                      FormatFixed(wall.AISC_BendingSR(), 3) +
                      " > 1.000; provided section modulus 29.00 in^3 < required " +
                      FormatFixed(wall.RequiredSx(), 2) + " in^3");
        EXPECT_TRUE(summary->font().bold());
        EXPECT_EQ(summary->palette().color(QPalette::WindowText).name(), Maroon.name());
    }

    // Chosen verdicts: all passing reads plain; no checks show nothing.
    tResultValues v;
    // Hand-written checks, no calculation: the fourth field is the pass flag, which the test later
    // flips. With wood lagging, the failing lagging check marks the wood group's modulus verdict.
    v.Checks = {{"bending", 0.5, 1, true, ""},
                {"shear", 0.2, 1, true, ""},
                {"section_modulus", 30, 20, true, ""},
                {"lagging", 30, 22.96875, false, "lagging exceeds the largest size, 4x12: ..."}};
    v.SteelPlateLagging = false;
    page.ShowResultValues(v);
    expectVerdict("lbLDWood_SectionModulus_Check", "NOT OK");
    expectVerdict("lbSD_AISC_SR_Check", "OK");
    // With every check passing, the summary is plain and uses the same font as an ordinary label.
    v.Checks[3].Ok = true;
    page.ShowResultValues(v);
    EXPECT_EQ(Label(page, "lbDesignChecks")->text(), "Design checks: all OK");
    EXPECT_EQ(Label(page, "lbDesignChecks")->font(), regular->font());
    // With no checks, both the summary and the verdict labels are emptied. The page does not keep
    // the texts from the previous call.
    v.Checks.clear();
    page.ShowResultValues(v);
    EXPECT_EQ(Label(page, "lbDesignChecks")->text(), "");
    EXPECT_EQ(Label(page, "lbSD_AISC_SR_Check")->text(), "");
}

// The summary line is the design's verdict on the site's basis: a strong shape passes
// Kestrow's own checks, but on a site whose backfill pushes far harder the site analysis's
// bending fails. That failure shows on the bases both and site, never on kestrow, and
// Kestrow's own verdicts keep their texts on every basis.
TEST(ResultsPage, SummaryFollowsTheDesignBasis) {
    // A much heavier single shape, so the wall passes its own checks; the precondition is asserted
    // below.
    auto shapes = std::make_unique<tBeamShapes>('.');
    shapes->AddShape({std::int64_t{83}, std::string("W14X90"), 14.0, 0.440, 14.5, 0.710, 4.010,
                      1.360, 999.0, 143.0});
    tKestrow wall(true);
    wall.SetShapes(shapes.get());
    wall.Calculate();
    ASSERT_TRUE(ChecksOk(DesignChecks(wall)));
    // The site file turns on equivalent fluid pressures, taken here as given. The test relies only
    // on the resulting bending failure asserted two lines later.
    const tSite heavy =
        SiteFromJsonText(R"({"efp": {"enabled": true, "E_a": 55, "E_p": 400}})");
    const tDesignSiteAnalysis failing = AnalyseSite(wall, heavy);
    ASSERT_TRUE(failing.Analysis && failing.Analysis->Shape);
    ASSERT_FALSE(failing.Analysis->Shape->BendingOk);
    // The exact failure text the summary must contain when the site analysis is shown.
    const std::string bending =
        "site analysis: bending stress ratio " +
        FormatFixed(failing.Analysis->Shape->Beam.BendingSR, 3) + " > 1.000";
    // A default tSite passes, which gives the "all OK" case with a site present.
    const tDesignSiteAnalysis passing = AnalyseSite(wall, tSite{});
    ASSERT_TRUE(passing.Analysis && passing.Analysis->Shape && passing.Analysis->Shape->Ok());

    TResultsPage page;
    QLabel* summary = Label(page, "lbDesignChecks");
    QLabel* verdict = Label(page, "lbSD_AISC_SR_Check");
    struct tCase {
        const tDesignSiteAnalysis* Site;
        tDesignBasis Basis;
        const char* Prefix; // the summary starts so
        bool SiteFailureShown;
    };
    // Each row names a site analysis and a basis, the expected start of the summary, and whether
    // the site's bending failure shows in bold maroon.
    const tCase cases[] = {
        {&failing, tDesignBasis::Both, "Design checks: NOT OK: ", true},
        {&failing, tDesignBasis::Site, "Design checks (basis: site analysis): NOT OK: ", true},
        {&failing, tDesignBasis::Kestrow, "Design checks (basis: Kestrow's method): all OK",
         false},
        {&passing, tDesignBasis::Both, "Design checks: all OK", false},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(BasisName(c.Basis));
        page.ShowResults(wall, *c.Site, c.Basis, '.');
        const std::string text = summary->text().toStdString();
        // rfind with position 0 can only match at the start, so this is a starts-with test.
        EXPECT_EQ(text.rfind(c.Prefix, 0), 0u) << text;
        EXPECT_EQ(text.find(bending) != std::string::npos, c.SiteFailureShown) << text;
        EXPECT_EQ(summary->font().bold(), c.SiteFailureShown);
        EXPECT_EQ(summary->palette().color(QPalette::WindowText) == Maroon, c.SiteFailureShown);
        EXPECT_EQ(verdict->text(), "OK");
        // The bending verdict keeps "OK" on every basis, but carries a tooltip only when the basis
        // is the site analysis.
        EXPECT_EQ(verdict->toolTip().isEmpty(), c.Basis != tDesignBasis::Site);
    }
    // On a passing site and the basis both the line reads as Kestrow's checks alone did.
    page.ShowResults(wall, '.');
    const QString alone = summary->text();
    page.ShowResults(wall, passing, tDesignBasis::Both, '.');
    EXPECT_EQ(summary->text(), alone);
}

// Switching steel, wood and back to steel shows that each switch hides the other group and that
// the first layout comes back.
TEST(ResultsPage, ShowsTheGroupOfTheChosenLagging) {
    auto shapes = W14X22Catalogue();
    tKestrow wall(true);
    wall.SetShapes(shapes.get());
    TResultsPage page;
    page.resize(790, 600);
    page.show();
    QPoint place;
    for (bool steel : {true, false, true}) {
        wall.SetSteelPlateLagging(steel);
        wall.Calculate();
        page.ShowResults(wall, '.');
        // isVisibleTo(&page) asks about this widget, not the screen. It separates the group's own
        // hidden state from the page's visibility.
        EXPECT_EQ(page.gbLDSteel->isVisibleTo(&page), steel);
        EXPECT_EQ(page.gbLDWood->isVisibleTo(&page), !steel);
        // Both lagging kinds are written whichever is shown.
        EXPECT_NE(Label(page, "lbLDWood_SoilPressure")->text(), "Lb");
        EXPECT_NE(Label(page, "lbLDSteel_MaxBM")->text(), "Lb");
        // Under the geotechnical group, at the same place for both kinds.
        page.layout()->activate();
        const QPoint topLeft = (steel ? page.gbLDSteel : page.gbLDWood)->geometry().topLeft();
        EXPECT_EQ(topLeft.x(), page.GroupBox8->x());
        EXPECT_GT(topLeft.y(), page.GroupBox8->geometry().bottom());
        // A null point is (0,0). The group lies to the right of nothing and below GroupBox8, so a
        // real position is never null, and the first one found is kept.
        if (place.isNull()) place = topLeft;
        EXPECT_EQ(topLeft, place);
    }
}

// The simplified method beside the built-in design: about 1.47 times its moment, and W14X22
// far from the modulus that moment needs. The message names the ratio that fails with the
// stresses it compares.
const char* const W14X22Message = "The simplified method gives a bending stress ratio of "
                                   "24.906 (fb 109.9 ksi > Fb 4.4 ksi)";

// W16X77 provides more than the 106.2 in^3 the method's moment needs at 30 ksi, yet fails at
// its own allowable stress: the message must not read as a pass.
TEST(ResultsPage, CrossCheckNamesTheFailingStressRatio) {
    // A heavier single shape whose cross-check fails on stress even though its modulus would
    // suffice.
    auto shapes = std::make_unique<tBeamShapes>('.');
    shapes->AddShape({std::int64_t{117}, std::string("W16X77"), 16.5, 0.455, 10.3, 0.760, 2.779,
                      2.108, 1110.0, 134.0});
    tKestrow wall(true);
    wall.SetShapes(shapes.get());
    wall.Calculate();
    TResultsPage page;
    // The page is shown, so the message label's visibility takes effect like on screen.
    page.show();
    page.ShowResults(wall, '.');
    EXPECT_EQ(Label(page, "lbCC_Message")->text(),
              "The simplified method gives a bending stress ratio of 1.389 (fb 23.8 ksi > Fb "
              "17.1 ksi)");
}

// The cross-check of the default W14X22 design. The two ratios compare the simplified method's
// embedment and moment with this design's: 1.16 and 1.47.
TEST(ResultsPage, CrossCheckOfTheDefaultDesign) {
    auto shapes = W14X22Catalogue();
    tKestrow wall(true);
    wall.SetShapes(shapes.get());
    wall.Calculate();
    TResultsPage page;
    page.resize(800, 600);
    page.show();
    page.ShowResults(wall, '.');
    const std::pair<const char*, const char*> texts[] = {
        {"lbCC_Embedment", "18.15"},
        {"lbCC_ZeroShearDepth", "6.67"},
        {"lbCC_MaxMoment", "265.52"},
        {"lbCC_RequiredSx", "106.21"},
        {"lbCC_EmbedmentRatio", "1.16"},
        {"lbCC_MomentRatio", "1.47"},
        {"lbCC_Message", W14X22Message},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(Label(page, name)->text(), text) << name;
    QLabel* message = Label(page, "lbCC_Message");
    EXPECT_TRUE(message->isVisibleTo(&page));
    // A failing cross-check message is drawn in maroon.
    EXPECT_EQ(message->palette().color(QPalette::WindowText).name(), Maroon.name());
    // With no note, the note label stays hidden.
    EXPECT_FALSE(Label(page, "lbCC_Note")->isVisibleTo(&page));
    page.ShowResults(wall, ',');
    // The message contains decimal points but no full stop. Replacing every '.' with ',' therefore
    // gives exactly the comma form.
    EXPECT_EQ(message->text(), QString(W14X22Message).replace(u'.', u','));

    // Under the structural design group, clear of every other group and of Print.
    page.layout()->activate();
    const QRect group = page.gbCrossCheck->geometry();
    EXPECT_EQ(page.gbCrossCheck->title(), "Cross-check: simplified method");
    EXPECT_EQ(group.x(), page.GroupBox1->x());
    EXPECT_GT(group.top(), page.GroupBox1->geometry().bottom());
    // The cross-check group must not overlap any other group or the Print button.
    for (QWidget* other :
         {static_cast<QWidget*>(page.GroupBox8), static_cast<QWidget*>(page.gbLDSteel),
          static_cast<QWidget*>(page.gbLDWood), static_cast<QWidget*>(page.PrintButton())})
        EXPECT_FALSE(group.intersects(other->geometry())) << other->objectName().toStdString();
}

// What the group says, case after case on one page: a mark from the case before goes away.
TEST(ResultsPage, CrossCheckSaysWhenTheMethodDisagrees) {
    // The moment ratio is marked only above 1.10 (1.10 is not, 1.1001 is). A stress ratio from 1.0
    // upward produces the stress message, which wins over the moment message. An error text
    // replaces both messages, and a note shows on its own label.
    struct tCase {
        std::optional<double> MomentRatio, StressRatio;
        std::string Error, Note;
        bool RatioMarked;
        QString Message; // empty: hidden
    };
    // The %1 is filled from each case's own stress ratio. The fb and Fb values are fixed: 109.9 is
    // consistent with 265.52 ft-kips times 12 over 29 in^3, and 22.0 is the Fbx set below.
    const QString needs = "The simplified method gives a bending stress ratio of %1 (fb 109.9 ksi "
                          "> Fb 22.0 ksi)";
    const tCase cases[] = {
        {1.10, 0.5, "", "", false, ""},
        {1.1001, 0.5, "", "", true,
         "The simplified method's maximum moment is 1.10 times this design's."},
        {1.05, 1.0, "", "", false, needs.arg("1.000")},
        {1.5, 1.2, "", "", true, needs.arg("1.200")},
        {0.9, 0.9996, "", "Seismic load left out.", false, ""},
        {std::nullopt, std::nullopt, "No toe depth.", "", false, "No toe depth."},
    };
    TResultsPage page;
    page.show();
    QLabel* ratio = Label(page, "lbCC_MomentRatio");
    QLabel* message = Label(page, "lbCC_Message");
    QLabel* note = Label(page, "lbCC_Note");
    int line = 0;
    for (const tCase& c : cases) {
        tResultValues v;
        v.CrossCheck.MomentRatio = c.MomentRatio;
        v.CrossCheck.StressRatio = c.StressRatio;
        // With an error, the required modulus and moment stay unset, as a failed method would
        // leave them.
        if (c.Error.empty()) {
            v.CrossCheck.RequiredSx = 106.21;
            v.CrossCheck.MaxMoment = 265.52;
        }
        v.CrossCheck.ProvidedSx = 29.0;
        v.CrossCheck.Fbx = 22.0;
        v.CrossCheck.ShapeName = "W14X22";
        v.CrossCheck.Error = c.Error;
        v.CrossCheck.Note = c.Note;
        page.ShowResultValues(v);
        // Like the checks above, the mark is both bold and maroon, and is removed again in the
        // following case.
        EXPECT_EQ(ratio->font().bold(), c.RatioMarked) << "case " << line;
        EXPECT_EQ(ratio->palette().color(QPalette::WindowText) == Maroon, c.RatioMarked)
            << "case " << line;
        EXPECT_EQ(message->isVisibleTo(&page), !c.Message.isEmpty()) << "case " << line;
        EXPECT_EQ(message->text(), c.Message) << "case " << line;
        EXPECT_EQ(note->isVisibleTo(&page), !c.Note.empty()) << "case " << line;
        EXPECT_EQ(note->text().toStdString(), c.Note) << "case " << line;
        // Without a moment ratio, both the ratio label and the required modulus label read "none".
        if (!c.MomentRatio) {
            EXPECT_EQ(ratio->text(), "none");
            EXPECT_EQ(Label(page, "lbCC_RequiredSx")->text(), "none");
        }
        ++line;
    }
}

} // namespace
