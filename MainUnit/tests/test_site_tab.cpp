// The Site tab driven offscreen: editing through the site's validator, the changed design and
// stale results, the rule with H, and the site through Save and Open.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

#include "MainUnit/MainUnit.h"
#include "MainUnit/PressureTableDialog.h"
#include "SitePage.h"
#include "misc/misc.h"
#include "site/site_pressure_table.h"
#include "beam_shapes/beam_shapes.h"
#include "calculation/calculation.h"
#include "calculation/design_search.h"
#include "window_seam.h"
#include "project/project_file.h"
#include "site/design_to_build.h"
#include "site/design_to_build_rows.h"
#include "site/site_analysis.h"
#include "site/site_pressure.h"
#include "window_children.h"

namespace {

class SiteTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MakeWindow();
    }
    void MakeWindow() {
        Window.reset();
        tMainFormOptions options;
        options.CatalogueFile = QStringLiteral(KESTROW_BIN_DIR "/data.dat");
        Window = std::make_unique<TMainForm>(Seam, nullptr, options);
        Page = Child<TSitePage>(*Window, "tabSite");
    }
    // The window at its designed size with the Site tab in front.
    void ShowSiteTab() {
        Window->resize(800, 654);
        Window->show();
        Child<QTabWidget>(*Window, "pgcMain")->setCurrentWidget(Page);
        QApplication::processEvents();
    }
    // A site from a geotechnical report: three layers, water behind, a traffic strip and a
    // footing line load.
    void EnterReportSite() {
        QTableWidget* layers = Child<QTableWidget>(*Window, "tblSite_Layers");
        Child<QPushButton>(*Window, "btnSite_AddLayer")->click();
        Child<QPushButton>(*Window, "btnSite_AddLayer")->click();
        SetCell(layers, 2, 0, QStringLiteral("16"));
        SetCell(layers, 1, 0, QStringLiteral("8"));
        SetCell(layers, 1, 3, QStringLiteral("0"));
        SetCell(layers, 1, 4, QStringLiteral("600"));
        SetCell(layers, 1, 5, QStringLiteral("soft clay"));
        TypeLine("eSite_WaterBehind", QStringLiteral("10"));
        Child<QPushButton>(*Window, "btnSite_AddSurcharge")->click();
        Child<QPushButton>(*Window, "btnSite_AddSurcharge")->click();
        QTableWidget* loads = Child<QTableWidget>(*Window, "tblSite_Surcharges");
        SetCell(loads, 0, 4, QStringLiteral("traffic"));
        auto* kind = qobject_cast<QComboBox*>(loads->cellWidget(1, 0));
        kind->setCurrentIndex(1);
        emit kind->activated(1);
        SetCell(loads, 1, 1, QStringLiteral("1.5"));
        SetCell(loads, 1, 2, QStringLiteral("6"));
        SetCell(loads, 1, 4, QStringLiteral("footing"));
        ASSERT_EQ(Window->GetSite().Layers.size(), 2u);
        ASSERT_EQ(Window->GetSite().Surcharges.size(), 2u);
        ASSERT_EQ(Window->GetSite().Surcharges[1].Load, 1.5);
    }
    void SetCell(QTableWidget* table, int row, int column, const QString& text) {
        table->item(row, column)->setText(text);
    }
    void TypeLine(const char* name, const QString& text) {
        auto* edit = Child<QLineEdit>(*Window, name);
        edit->setText(text);
        emit edit->editingFinished();
    }
    // The design basis chosen on the Site tab as a user does: "both", "site" or "kestrow".
    void ChooseBasis(const QString& basis) {
        auto* combo = Child<QComboBox>(*Window, "eSite_settings_basis");
        combo->setCurrentIndex(combo->findText(basis));
        emit combo->activated(combo->currentIndex());
        ASSERT_EQ(QString::fromLatin1(BasisName(Window->GetSite().Settings.Basis)), basis);
    }
    std::set<std::string> PassingNames(const tSearchResult& found) {
        std::set<std::string> names;
        for (const tShapeResult& r : found.Passing)
            names.insert(r.Name);
        return names;
    }
    bool ResultsSelectable() const {
        auto* tabs = Child<QTabWidget>(*Window, "pgcMain");
        return tabs->isTabEnabled(tabs->indexOf(Child<QWidget>(*Window, "tabResults")));
    }

    tWindowScriptedSeam Seam;
    QTemporaryDir Folder;
    std::unique_ptr<TMainForm> Window;
    TSitePage* Page = nullptr;
};

TEST_F(SiteTabTest, AcceptedCellsChangeTheSite) {
    Child<QPushButton>(*Window, "btnSite_AddLayer")->click();
    ASSERT_EQ(Window->GetSite().Layers.size(), 1u);
    QTableWidget* layers = Child<QTableWidget>(*Window, "tblSite_Layers");
    ASSERT_EQ(layers->rowCount(), 2);
    // The top row shows the wall's soil from the Parameters tab, not editable.
    EXPECT_EQ(layers->item(0, 3)->text(), QStringLiteral("30"));
    EXPECT_FALSE(layers->item(0, 3)->flags() & Qt::ItemIsEditable);
    SetCell(layers, 1, 3, QStringLiteral("0"));
    SetCell(layers, 1, 4, QStringLiteral("600"));
    SetCell(layers, 1, 5, QStringLiteral("soft clay"));
    EXPECT_EQ(Window->GetSite().Layers[0].Phi, 0);
    EXPECT_EQ(Window->GetSite().Layers[0].C, 600);
    EXPECT_EQ(Window->GetSite().Layers[0].Label, "soft clay");
    EXPECT_TRUE(Child<QLabel>(*Window, "lbSite_Status")->text().isEmpty());
}

// Every way a Site tab value can be refused: the value named as the tab shows it, why in
// words with units, the last good value kept and named; the same text in the status bar.
TEST_F(SiteTabTest, RefusedValuesAreToldInWordsAndTheLastGoodValueKept) {
    QTableWidget* layers = Child<QTableWidget>(*Window, "tblSite_Layers");
    QTableWidget* loads = Child<QTableWidget>(*Window, "tblSite_Surcharges");
    Child<QPushButton>(*Window, "btnSite_AddLayer")->click();
    Child<QPushButton>(*Window, "btnSite_AddLayer")->click();
    SetCell(layers, 2, 0, QStringLiteral("18"));
    SetCell(layers, 1, 0, QStringLiteral("12"));
    Child<QPushButton>(*Window, "btnSite_AddSurcharge")->click();
    const tSite good = Window->GetSite();
    ASSERT_EQ(good.Layers[0].Top, 12);
    ASSERT_EQ(good.Layers[1].Top, 18);
    struct tCase {
        std::function<void()> Edit;
        QString Told;
    };
    const tCase cases[] = {
        {[&] { SetCell(layers, 1, 0, QStringLiteral("20")); },
         QStringLiteral("Layer 2 top: 20 ft is below layer 3's top of 18 ft; kept 12 ft")},
        {[&] { SetCell(layers, 2, 0, QStringLiteral("10")); },
         QStringLiteral("Layer 3 top: 10 ft is above layer 2's top of 12 ft; kept 18 ft")},
        {[&] { SetCell(layers, 1, 3, QStringLiteral("50")); },
         QStringLiteral("Layer 2 phi: 50 deg is above the largest, 45 deg; kept 30 deg")},
        {[&] { SetCell(layers, 1, 3, QStringLiteral("abc")); },
         QStringLiteral("Layer 2 phi: \"abc\" is not a number; kept 30 deg")},
        {[&] { SetCell(layers, 0, 4, QStringLiteral("-1")); },
         QStringLiteral("Layer 1 c: -1 psf is below the least, 0 psf; kept 0 psf")},
        {[&] { TypeLine("eSite_WaterFront", QStringLiteral("10")); },
         QStringLiteral("Water in front of the wall: 10 ft is above the excavation line, H = 12 ft "
                        "(the water in front lies at least H deep); kept none")},
        {[&] { TypeLine("eSite_d_min", QStringLiteral("30 psf")); },
         QStringLiteral("Depth of the minimum surcharge: \"30 psf\": psf is a pressure, not a "
                        "length; kept H")},
        {[&] { SetCell(loads, 0, 3, QStringLiteral("0")); },
         QStringLiteral("Load 1 b: 0 ft is below the least, 0.1 ft; kept 5 ft")},
        {[&] { SetCell(loads, 0, 1, QStringLiteral("-5")); },
         QStringLiteral("Load 1 q: -5 psf is below the least, 0 psf; kept 100 psf")},
    };
    for (const tCase& c : cases) {
        c.Edit();
        EXPECT_EQ(Child<QLabel>(*Window, "lbSite_Status")->text(), c.Told);
        EXPECT_EQ(Window->statusBar()->currentMessage(), c.Told);
        EXPECT_EQ(Window->GetSite(), good) << c.Told.toStdString();
        EXPECT_FALSE(Child<QLabel>(*Window, "lbSite_Status")->text().contains(QLatin1Char('[')));
    }
    // The cells show the values kept.
    EXPECT_EQ(layers->item(1, 0)->text(), QStringLiteral("12"));
    EXPECT_EQ(layers->item(1, 3)->text(), QStringLiteral("30"));
    EXPECT_TRUE(Child<QLineEdit>(*Window, "eSite_WaterFront")->text().isEmpty());
}

// A length typed with its unit is converted to the editor's unit and said; a unit of another
// quantity is refused. On the Parameters tab as on the Site tab.
TEST_F(SiteTabTest, LengthsTakeTheirUnit) {
    auto* b = Child<TNumEdit>(*Window, "eGeometry_B");
    struct tCase {
        const char* Typed;
        double B;
        const char* Told;
    };
    const tCase cases[] = {
        {"30 in", 2.5, "Drill Hole Diameter, B: 30 in taken as 2.5 ft"},
        {"1.75 ft", 1.75, "Drill Hole Diameter, B: 1.75 ft taken as 1.75 ft"},
        {"762 mm", 2.5, "Drill Hole Diameter, B: 762 mm taken as 2.5 ft"},
        {"30 psf", 2.5, "Drill Hole Diameter, B: \"30 psf\" refused: psf is a pressure, not a "
                        "length; kept 2.5 ft"},
        {"2 furlongs", 2.5, "Drill Hole Diameter, B: \"2 furlongs\" refused: furlongs is not a "
                            "unit Kestrow knows (ft, in, mm, cm, m); kept 2.5 ft"},
    };
    for (const tCase& c : cases) {
        TypeAndLeave(b, QString::fromLatin1(c.Typed));
        EXPECT_DOUBLE_EQ(Window->GetWall()->B(), c.B) << c.Typed;
        EXPECT_EQ(Window->statusBar()->currentMessage(), QString::fromLatin1(c.Told));
        EXPECT_EQ(b->text(), TNumEdit::FormatValue(c.B));
    }
    // Converted, then limited by the bounds: both are said.
    TypeAndLeave(b, QStringLiteral("48 in"));
    EXPECT_EQ(Window->GetWall()->B(), 3);
    EXPECT_TRUE(Window->statusBar()->currentMessage().startsWith(
        QStringLiteral("Drill Hole Diameter, B: 48 in taken as 4 ft; ")))
        << Window->statusBar()->currentMessage().toStdString();

    TypeLine("eSite_WaterBehind", QStringLiteral("30 in"));
    EXPECT_EQ(Window->GetSite().WaterBehind, 2.5);
    EXPECT_EQ(Window->statusBar()->currentMessage(),
              QStringLiteral("Water behind the wall: 30 in taken as 2.5 ft"));
    EXPECT_EQ(Child<QLineEdit>(*Window, "eSite_WaterBehind")->text(), QStringLiteral("2.5"));
}

// A load's new kind starts from that kind's defaults: a strip's 100 psf never becomes a line
// load of 100 kips/ft. Its label stays.
TEST_F(SiteTabTest, ALoadOfAnotherKindStartsFromItsDefaults) {
    Child<QPushButton>(*Window, "btnSite_AddSurcharge")->click();
    SetCell(Child<QTableWidget>(*Window, "tblSite_Surcharges"), 0, 4, QStringLiteral("footing"));
    auto* kind = qobject_cast<QComboBox*>(
        Child<QTableWidget>(*Window, "tblSite_Surcharges")->cellWidget(0, 0));
    ASSERT_NE(kind, nullptr);
    const auto choose = [&](int index) {
        kind->setCurrentIndex(index);
        emit kind->activated(index);
        return Window->GetSite().Surcharges.at(0);
    };
    EXPECT_EQ(choose(1), (tSurcharge{tSurchargeKind::Line, 0, 1, 0, "footing"}));
    EXPECT_EQ(choose(2), (tSurcharge{tSurchargeKind::Point, 0, 1, 0, "footing"}));
    EXPECT_EQ(choose(0), (tSurcharge{tSurchargeKind::Strip, 0, 0, 1, "footing"}));
}

// A load closer to the wall than the bounds, a label too long or holding a control character:
// each is refused as any cell is, saying why, the cell keeping its last good value; loads at
// the bounds calculate at once.
TEST_F(SiteTabTest, RefusedLoadCellsSayWhyAndLoadsAtTheBoundsCalculate) {
    Child<QPushButton>(*Window, "btnSite_AddSurcharge")->click();
    QTableWidget* loads = Child<QTableWidget>(*Window, "tblSite_Surcharges");
    auto* kind = qobject_cast<QComboBox*>(loads->cellWidget(0, 0));
    ASSERT_NE(kind, nullptr);
    kind->setCurrentIndex(2); // strip, line, point
    emit kind->activated(2);
    ASSERT_EQ(Window->GetSite().Surcharges.at(0).Kind, tSurchargeKind::Point);
    SetCell(loads, 0, 1, QStringLiteral("10000"));
    SetCell(loads, 0, 4, QStringLiteral("crane"));
    const tSite good = Window->GetSite();
    // Told as any refused cell is: the value in words, why, and the value kept.
    const struct {
        int Column;
        QString Typed, Why;
    } refused[] = {
        {2, QStringLiteral("5e-324"), QStringLiteral("is below the least, 0.01 ft")},
        {2, QStringLiteral("0"), QStringLiteral("0 ft is below the least, 0.01 ft")},
        {4, QString(65, QLatin1Char('a')), QStringLiteral("65 bytes is longer than 64")},
        {4, QStringLiteral("crane\toutrigger"),
         QStringLiteral("the control character U+0009 at byte 6 is not allowed in a label")},
    };
    for (const auto& r : refused) {
        const QString before = loads->item(0, r.Column)->text();
        SetCell(loads, 0, r.Column, r.Typed);
        const QString told = Child<QLabel>(*Window, "lbSite_Status")->text();
        EXPECT_TRUE(told.startsWith(QStringLiteral("Load 1 "))) << told.toStdString();
        EXPECT_TRUE(told.contains(r.Why)) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("; kept "))) << told.toStdString();
        EXPECT_EQ(Window->statusBar()->currentMessage(), told);
        EXPECT_EQ(loads->item(0, r.Column)->text(), before);
        EXPECT_EQ(Window->GetSite(), good);
    }
    SetCell(loads, 0, 2, QStringLiteral("0.01"));
    EXPECT_EQ(Window->GetSite().Surcharges.at(0).Offset, 0.01);
    EXPECT_TRUE(Child<QLabel>(*Window, "lbSite_Status")->text().isEmpty());
    Seam.Messages.clear();
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    EXPECT_EQ(Window->GetSite().Surcharges.at(0).Offset, 0.01);
    // Every text the window shows after it is a finite number or words.
    const QRegularExpression nonFinite(QStringLiteral("\\b(nan|inf)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    for (const QLabel* label : Window->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(nonFinite)) << label->text().toStdString();
    for (const QTableWidget* table : Window->findChildren<QTableWidget*>())
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* item = table->item(r, c))
                    EXPECT_FALSE(item->text().contains(nonFinite)) << item->text().toStdString();
}

TEST_F(SiteTabTest, EditingMakesResultsStaleAndHBreakingARuleStopsCalculate) {
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    ASSERT_TRUE(ResultsSelectable());
    EXPECT_FALSE(Window->IsDesignModified());
    TypeLine("eSite_WaterFront", QStringLiteral("14"));
    EXPECT_EQ(Window->GetSite().WaterFront, 14);
    EXPECT_FALSE(ResultsSelectable());
    EXPECT_TRUE(Window->IsDesignModified());
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    EXPECT_TRUE(ResultsSelectable());

    // H raised above the water in front: the Parameters tab takes H, the Site tab says in
    // words what it breaks until it is mended, Calculate says the same, and the diagram keeps
    // the last valid site.
    TypeAndLeave(Child<TNumEdit>(*Window, "eGeometry_H"), QStringLiteral("16"));
    EXPECT_EQ(Window->GetWall()->H(), 16);
    const QString rule = QStringLiteral("Water in front of the wall: 14 ft is above the excavation "
                                        "line, H = 16 ft (the water in front lies at least H deep)");
    EXPECT_EQ(Child<QLabel>(*Window, "lbSite_Status")->text(),
              QStringLiteral("The site breaks a rule, and Calculate stops on it until it is mended: ") + rule);
    EXPECT_TRUE(Child<TSitePressureDiagram>(*Window, "imgSite_Pressures")->ShowsLastValidSite());
    Seam.Messages.clear();
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_EQ(Seam.Messages[0].Text, QStringLiteral("The site breaks a rule: ") + rule);
    EXPECT_FALSE(ResultsSelectable());
    // Mended on the Site tab: a level that still breaks the rule is refused, one that mends
    // it taken; the rule is gone and the diagram current again.
    TypeLine("eSite_WaterFront", QStringLiteral("15"));
    EXPECT_EQ(Window->GetSite().WaterFront, 14);
    EXPECT_TRUE(Window->statusBar()->currentMessage().startsWith(
        QStringLiteral("Water in front of the wall: 15 ft is above the excavation line, H = 16 ft")));
    TypeLine("eSite_WaterFront", QStringLiteral("16"));
    EXPECT_TRUE(Child<QLabel>(*Window, "lbSite_Status")->text().isEmpty());
    EXPECT_FALSE(Child<TSitePressureDiagram>(*Window, "imgSite_Pressures")->ShowsLastValidSite());
}

// At the window's designed size the Site tab shows every header and editor whole without
// scrolling sideways, and the four charts without a splitter dragged.
TEST_F(SiteTabTest, AtTheDesignedSizeEveryPartReadsWhole) {
    EnterReportSite();
    ShowSiteTab();
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    Child<QTabWidget>(*Window, "pgcMain")->setCurrentWidget(Page);
    QApplication::processEvents();
    auto* inputs = Child<QScrollArea>(*Window, "sbSite_Inputs");
    EXPECT_FALSE(inputs->horizontalScrollBar()->isVisible());
    const int inputsWidth = inputs->viewport()->width();
    for (const char* name : {"tblSite_Layers", "tblSite_Surcharges"}) {
        auto* table = Child<QTableWidget>(*Window, name);
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible()) << name;
        QHeaderView* header = table->horizontalHeader();
        for (int c = 0; c < table->columnCount(); ++c) {
            int needed = 0;
            for (const QString& line : table->horizontalHeaderItem(c)->text().split(QLatin1Char('\n')))
                needed = std::max(needed, header->fontMetrics().horizontalAdvance(line));
            EXPECT_GE(header->sectionSize(c), needed) << name << " column " << c;
        }
    }
    // Every settings editor lies within the visible width of the inputs.
    for (QWidget* editor : Child<QWidget>(*Window, "gbSite_Settings")->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(editor) && !qobject_cast<QComboBox*>(editor)) continue;
        const QPoint right = editor->mapTo(inputs->widget(), QPoint(editor->width(), 0));
        EXPECT_LE(right.x(), inputsWidth) << editor->objectName().toStdString();
    }
    auto* charts = Child<QWidget>(*Window, "imgSite_Charts");
    EXPECT_TRUE(charts->isVisible());
    EXPECT_GE(charts->width(), 360);
    EXPECT_GE(charts->height(), 150);
    EXPECT_GE(Child<QWidget>(*Window, "imgSite_Pressures")->width(), 240);
    // The design to build leads the site analysis's values, as the last Calculate made it.
    const tDesignResults* results = Window->GetDocument().Results();
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->Design.OrderLength);
    const QString design = Child<QLabel>(*Window, "lbSite_Design")->text();
    EXPECT_TRUE(design.contains(QString::fromStdString(results->Design.Shape))) << design.toStdString();
    EXPECT_TRUE(design.contains(QStringLiteral("order %1 ft").arg(QString::fromStdString(
        FormatFixed(*results->Design.OrderLength, 0)))))
        << design.toStdString();
}

// Where the designer leaves the splitters is where the next window has them.
TEST_F(SiteTabTest, SplitterPositionsAreKept) {
    ShowSiteTab();
    auto* top = Child<QSplitter>(*Window, "splSiteTop");
    const int total = top->sizes()[0] + top->sizes()[1];
    top->setSizes({total - 300, 300});
    emit top->splitterMoved(total - 300, 1);
    const QList<int> kept = top->sizes();
    MakeWindow();
    ShowSiteTab();
    EXPECT_EQ(Child<QSplitter>(*Window, "splSiteTop")->sizes(), kept);
}

// Hovering the diagram at a depth shows the depth and every part of the pressure there, as
// the engine computes them.
TEST_F(SiteTabTest, HoveringTheDiagramShowsEveryPartAtThatDepth) {
    EnterReportSite();
    ShowSiteTab();
    auto* diagram = Child<TSitePressureDiagram>(*Window, "imgSite_Pressures");
    const double depth = 9;
    const QPointF at(diagram->width() * 0.7, diagram->YAt(depth));
    QMouseEvent move(QEvent::MouseMove, at, diagram->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(diagram, &move);
    const tSiteProblem problem = PrepareSite(SiteWallOf(*Window->GetWall()), Window->GetSite());
    const double shown = *diagram->DepthAt(at.y());
    EXPECT_NEAR(shown, depth, 0.05);
    const tPressures p = PressuresAt(problem, shown);
    const auto psf = [](double v) { return QString::fromStdString(FormatFixed(v, 0)); };
    const QStringList lines = diagram->HoverText().split(QLatin1Char('\n'));
    const QStringList expected{
        QStringLiteral("Depth %1 ft, soft clay").arg(QString::fromStdString(FormatFixed(shown, 2))),
        QStringLiteral("active: %1 psf").arg(psf(p.Active)),
        QStringLiteral("net water: %1 psf").arg(psf(p.Water)),
        QStringLiteral("uniform surcharge (Ka_h x Qs): %1 psf").arg(psf(p.Uniform)),
        QStringLiteral("traffic: %1 psf").arg(psf(p.Surcharge[0])),
        QStringLiteral("footing: %1 psf").arg(psf(p.Surcharge[1])),
        QStringLiteral("surcharges: %1 psf").arg(psf(p.SurchargeSum)),
        QStringLiteral("driving sum: %1 psf").arg(psf(p.Active + p.Water + p.SurchargeSum)),
        QStringLiteral("passive: %1 psf").arg(psf(p.Passive))};
    EXPECT_EQ(lines, expected);

    // The numbers drawn never overlap, and the ordinates include the driving sum on both sides
    // of the soft clay's top and at the top of the wall (p_min).
    diagram->grab();
    const auto& labels = diagram->Labels();
    QStringList texts;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        texts << labels[i].Text;
        for (std::size_t k = i + 1; k < labels.size(); ++k)
            EXPECT_FALSE(labels[i].Rect.intersects(labels[k].Rect))
                << labels[i].Text.toStdString() << " and " << labels[k].Text.toStdString();
    }
    const auto driving = [&](double z, tSide side) {
        const tPressures q = PressuresAt(problem, z, side);
        return psf(q.Active + q.Water + q.SurchargeSum);
    };
    for (const QString& ordinate : {driving(0, tSide::Below), driving(8, tSide::Above), driving(8, tSide::Below)})
        EXPECT_TRUE(texts.contains(ordinate)) << ordinate.toStdString();
}

// "Pressures..." shows the command line's pressure table cell for cell; Copy and Save as CSV
// give its CSV file.
TEST_F(SiteTabTest, ThePressureTableIsTheCommandLines) {
    EnterReportSite();
    const std::string csv = PressureTableCsv(SitePressureTable(*Window->GetWall(), Window->GetSite()));
    ASSERT_EQ(csv.substr(0, csv.find('\n')),
              "depth_ft,side,active_psf,net_water_psf,uniform_psf,traffic_psf,footing_psf,"
              "surcharge_sum_psf,passive_psf,active_width_ft,passive_width_ft,"
              "driving_kips_per_ft,resisting_kips_per_ft");
    const QString saved = Folder.filePath(QStringLiteral("pressures.csv"));
    QStringList shown;
    Seam.DialogAnswers.push_back([&](tWindowDialog& dialog) {
        auto* request = dynamic_cast<TPressureTableRequest*>(&dialog);
        if (!request) return -1;
        EXPECT_EQ(request->Csv().toStdString(), csv);
        Seam.SaveAnswers = {saved};
        EXPECT_TRUE(request->SaveAs(nullptr));
        request->Copy();
        // The dialog as a user sees it: its cells, row by row.
        QTimer::singleShot(0, [&] {
            QDialog* open = TopLevel<QDialog>("dlgPressures");
            ASSERT_NE(open, nullptr);
            auto* table = open->findChild<QTableWidget*>(QStringLiteral("tblPressures"));
            QStringList header;
            for (int c = 0; c < table->columnCount(); ++c) header << table->horizontalHeaderItem(c)->text();
            shown << header.join(QLatin1Char(','));
            for (int r = 0; r < table->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
                shown << cells.join(QLatin1Char(','));
            }
            open->reject();
        });
        return request->Exec(nullptr);
    });
    Child<QPushButton>(*Window, "btnSite_Pressures")->click();
    EXPECT_EQ(Seam.DialogCount, 1);
    EXPECT_EQ((shown.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString(), csv);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), csv);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), csv);
}

// A site edit is one edit to undo: the tab shows the site as it was, and the mark goes with it.
TEST_F(SiteTabTest, UndoTakesBackASiteEdit) {
    TypeLine("eSite_WaterFront", QStringLiteral("14"));
    ASSERT_EQ(Window->GetSite().WaterFront, 14);
    ASSERT_TRUE(Window->IsDesignModified());
    Child<QAction>(*Window, "Undo1")->trigger();
    EXPECT_FALSE(Window->GetSite().WaterFront.has_value());
    EXPECT_TRUE(Child<QLineEdit>(*Window, "eSite_WaterFront")->text().isEmpty());
    EXPECT_FALSE(Window->IsDesignModified());
    Child<QAction>(*Window, "Redo1")->trigger();
    EXPECT_EQ(Window->GetSite().WaterFront, 14);
    EXPECT_EQ(Child<QLineEdit>(*Window, "eSite_WaterFront")->text(), QStringLiteral("14"));
}

// The settings of the site analysis come from the site's input table: each new row has its
// editor, shows its default until set, and takes what the file would.
TEST_F(SiteTabTest, AnalysisSettingsFromTheInputTable) {
    EXPECT_EQ(Child<QLineEdit>(*Window, "eSite_settings_min_active_efp")->text(), QStringLiteral("30"));
    EXPECT_TRUE(Child<QLineEdit>(*Window, "eSite_uniform_q")->text().isEmpty());
    EXPECT_EQ(Child<QLineEdit>(*Window, "eSite_uniform_q")->placeholderText(), QStringLiteral("Qs"));
    TypeLine("eSite_uniform_q", QStringLiteral("0"));
    TypeLine("eSite_settings_FS_passive", QStringLiteral("1"));
    TypeLine("eSite_settings_min_active_efp", QStringLiteral("0"));
    TypeLine("eSite_settings_lagging_deflection_limit", QStringLiteral("l/360"));
    auto* water = Child<QComboBox>(*Window, "eSite_settings_water_below_excavation");
    EXPECT_EQ(water->currentText(), QStringLiteral("net"));
    water->setCurrentIndex(water->findText(QStringLiteral("none")));
    emit water->activated(water->currentIndex());
    const tSite s = Window->GetSite();
    EXPECT_EQ(s.UniformQ, 0);
    EXPECT_EQ(s.Settings.FSPassive, 1);
    EXPECT_EQ(s.Settings.MinActiveEfp, 0);
    EXPECT_EQ(s.Settings.LaggingDeflectionN, 360);
    EXPECT_EQ(s.Settings.WaterBelowExcavation, tWaterBelowExcavation::None);
    EXPECT_EQ(Child<QLineEdit>(*Window, "eSite_settings_lagging_deflection_limit")->text(),
              QStringLiteral("l/360"));
    // Out of bounds: refused in words with the table's bounds, the value kept.
    TypeLine("eSite_settings_FS_passive", QStringLiteral("0.9"));
    EXPECT_EQ(Window->GetSite().Settings.FSPassive, 1);
    EXPECT_EQ(Child<QLabel>(*Window, "lbSite_Status")->text(),
              QStringLiteral("Factor of safety on passive resistance: 0.9 is below the least, 1; kept 1"));
}

TEST_F(SiteTabTest, SiteIsSavedAndOpenedAgain) {
    Child<QPushButton>(*Window, "btnSite_AddLayer")->click();
    Child<QPushButton>(*Window, "btnSite_AddSurcharge")->click();
    TypeLine("eSite_WaterBehind", QStringLiteral("8"));
    TypeLine("eSite_d_min", QStringLiteral("10"));
    const tSite edited = Window->GetSite();
    ASSERT_FALSE(edited.IsDefault());
    const QString path = Folder.filePath(QStringLiteral("site.kst"));
    Seam.SaveAnswers = {path};
    Child<QAction>(*Window, "Save1")->trigger();
    tProjectRecord saved;
    ASSERT_TRUE(ReadProjectFile(QFile::encodeName(path).toStdString(), saved));
    EXPECT_EQ(saved.Site, edited);

    Seam.SaveChangesAnswers = {tSaveChoice::Discard};
    Child<QAction>(*Window, "New1")->trigger();
    EXPECT_TRUE(Window->GetSite().IsDefault());
    EXPECT_EQ(Child<QTableWidget>(*Window, "tblSite_Layers")->rowCount(), 1);
    Seam.OpenAnswers = {path};
    Child<QAction>(*Window, "Open1")->trigger();
    EXPECT_EQ(Window->GetSite(), edited);
    EXPECT_EQ(Child<QLineEdit>(*Window, "eSite_WaterBehind")->text(), QStringLiteral("8"));
    EXPECT_EQ(Child<QTableWidget>(*Window, "tblSite_Surcharges")->rowCount(), 1);
}

// Find Lightest searches on the site's design basis: on both it offers exactly the shapes that
// pass Kestrow's own checks and the site analysis, as the engine's search on that basis, and
// says so. A shape that passes Kestrow's checks only then reads NOT OK in the Results tab's
// summary on both, naming the site analysis, and all OK on the basis kestrow.
TEST_F(SiteTabTest, FindLightestAndTheResultsSummaryFollowTheDesignBasis) {
    std::map<std::string, std::set<std::string>> passing;
    for (const char* basis : {"kestrow", "both"}) {
        ChooseBasis(QString::fromLatin1(basis));
        Seam.FindLightestAnswers = {-1};
        Child<QPushButton>(*Window, "btnSteelShape_FindLightest")->click();
        EXPECT_EQ(Seam.LastSearchBasis.Basis, QString::fromLatin1(basis));
        EXPECT_TRUE(Seam.LastSearchBasis.SiteError.isEmpty());
        passing[basis] = PassingNames(Seam.LastSearch);
        // The engine's search on the same basis, with the site's own analysis.
        const tDesignSiteAnalysis site = AnalyseSite(*Window->GetWall(), Window->GetSite());
        const tDesignSearch search(*Window->GetBeamShapes());
        EXPECT_EQ(passing[basis],
                  PassingNames(search.Search(*Window->GetWall(), Seam.FindLightestCriteria, 3,
                                             SearchBasis(site, Window->GetSite().Settings.Basis))));
    }
    ASSERT_FALSE(passing["both"].empty());
    for (const tShapeResult& r : Seam.LastSearch.Passing) {
        EXPECT_LE(r.SiteBendingSR, 1) << r.Name;
        EXPECT_LE(r.SiteShearSR, 1) << r.Name;
        EXPECT_TRUE(passing["kestrow"].count(r.Name)) << r.Name;
    }
    // A shape of Kestrow's list the site analysis rejects.
    std::string kestrowOnly;
    for (const std::string& name : passing["kestrow"])
        if (!passing["both"].count(name)) kestrowOnly = name;
    ASSERT_FALSE(kestrowOnly.empty());
    auto* shapes = Child<QComboBox>(*Window, "cbSteelShape_SBSize");
    shapes->setCurrentIndex(shapes->findText(QString::fromStdString(kestrowOnly)));
    ASSERT_EQ(shapes->currentText().toStdString(), kestrowOnly);

    auto* summary = Child<QLabel>(*Window, "lbDesignChecks");
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    const QString onBoth = summary->text();
    EXPECT_TRUE(onBoth.startsWith(QStringLiteral("Design checks: NOT OK: site analysis: ")))
        << onBoth.toStdString();
    EXPECT_TRUE(summary->font().bold());
    ChooseBasis(QStringLiteral("kestrow"));
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    EXPECT_EQ(summary->text(), QStringLiteral("Design checks (basis: Kestrow's method): all OK"));
    EXPECT_FALSE(summary->font().bold());
}

// The dialog names the basis it searched on and, when the site analysis takes part, lists its
// ratios beside Kestrow's; a site analysis that could not be made is named under "No shape
// passes".
TEST_F(SiteTabTest, TheFindLightestDialogNamesItsBasis) {
    const tDesignSearch search(*Window->GetBeamShapes());
    const tDesignSiteAnalysis site = AnalyseSite(*Window->GetWall(), Window->GetSite());
    const tBasisChecks both = SearchBasis(site, tDesignBasis::Both);
    tDesignSiteAnalysis none;
    none.Error = "No site analysis: water.front: 3 is above the excavation line H 12";
    const tBasisChecks broken = SearchBasis(none, tDesignBasis::Both);
    struct tSeen {
        QString Basis, Status, FirstSiteBending;
        int Columns = 0;
    };
    const auto run = [&](const tBasisChecks& checks, const tSearchBasisText& text) {
        tSeen seen;
        QTimer::singleShot(0, [&] {
            QDialog* dialog = TopLevel<QDialog>("dlgFindLightest");
            ASSERT_NE(dialog, nullptr);
            if (auto* basis = dialog->findChild<QLabel*>(QStringLiteral("lbFindLightest_Basis")))
                seen.Basis = basis->text();
            seen.Status =
                dialog->findChild<QLabel*>(QStringLiteral("lbFindLightest_Status"))->text();
            auto* table =
                dialog->findChild<QTableWidget*>(QStringLiteral("tblFindLightest_Shapes"));
            seen.Columns = table->columnCount();
            if (table->rowCount() > 0 && table->columnCount() > 5)
                seen.FirstSiteBending = table->item(0, 5)->text();
            dialog->reject();
        });
        RunFindLightestDialog(
            Window.get(),
            [&](const tSearchCriteria& c) { return search.Search(*Window->GetWall(), c, 3, checks); },
            text);
        return seen;
    };
    const tSeen onBoth = run(both, {QStringLiteral("both"), QString()});
    EXPECT_TRUE(onBoth.Basis.startsWith(QStringLiteral("Design basis: both"))) << onBoth.Basis.toStdString();
    // The status names what excluded the shape just lighter than the lightest that passes.
    EXPECT_TRUE(onBoth.Status.endsWith(
        QStringLiteral("lightest first (basis: both).\nPassed over: HP14X73: site analysis: "
                       "bending stress ratio 1.029 > 1.000")))
        << onBoth.Status.toStdString();
    EXPECT_EQ(onBoth.Columns, 8);
    const std::optional<tShapeResult> lightest =
        search.Lightest(*Window->GetWall(), tSearchCriteria{}, both);
    ASSERT_TRUE(lightest);
    EXPECT_EQ(onBoth.FirstSiteBending, QString::number(lightest->SiteBendingSR, 'f', 3));

    const tSeen onKestrow = run({}, {QStringLiteral("kestrow"), QString()});
    EXPECT_EQ(onKestrow.Columns, 5);
    EXPECT_TRUE(onKestrow.Status.contains(QStringLiteral("(basis: kestrow)")));

    const QString why = QString::fromStdString(none.Error);
    const tSeen failing = run(broken, {QStringLiteral("both"), why});
    EXPECT_TRUE(failing.Status.startsWith(QStringLiteral("No shape passes (basis: both). The "
                                                         "heaviest fail:\n") + why))
        << failing.Status.toStdString();
}

// The default design on W12X72: the Results tab's group "Design to build" shows the results of
// the document's Calculate, each value with its method, in view at the window's designed size
// without scrolling. On the basis both the site analysis governs the deflection and its bending
// the verdict, and Kestrow's own figures that do not govern say so in their tooltips; on the
// basis kestrow every value is Kestrow's and no tooltip is set.
TEST_F(SiteTabTest, ResultsTabShowsTheDesignToBuildInView) {
    auto* shapes = Child<QComboBox>(*Window, "cbSteelShape_SBSize");
    shapes->setCurrentIndex(shapes->findText(QStringLiteral("W12X72")));
    Window->resize(800, 654);
    Window->show();
    for (const char* basis : {"both", "kestrow"}) {
        SCOPED_TRACE(basis);
        ChooseBasis(QString::fromLatin1(basis));
        Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
        const tDesignResults* results = Window->GetDocument().Results();
        ASSERT_NE(results, nullptr);
        const tDesignToBuild& design = results->Design;
        for (const tDesignRow& row : DesignToBuildRows(design, '.')) {
            if (std::string(row.Name) == "Shape") continue;
            const std::string name = std::string("lbDB_") + row.Name;
            EXPECT_EQ(Child<QLabel>(*Window, name.c_str())->text().toStdString(), row.Value);
            EXPECT_EQ(Child<QLabel>(*Window, (name + "_Method").c_str())->text().toStdString(),
                      row.Method);
        }
        const QString verdict = Child<QLabel>(*Window, "lbDesignChecks")->text();
        EXPECT_EQ(verdict.toStdString(), design.Verdict);
        const bool both = std::string(basis) == "both";
        EXPECT_EQ(verdict.startsWith(QStringLiteral(
                      "Design checks: NOT OK: site analysis: bending stress ratio 1.095")),
                  both)
            << verdict.toStdString();
        EXPECT_EQ(Child<QLabel>(*Window, "lbDB_Deflection_Method")->text(),
                  both ? QStringLiteral("site analysis") : QStringLiteral("Kestrow's method"));
        EXPECT_EQ(Child<QLabel>(*Window, "lbSD_MaximumDeflection")->toolTip().startsWith(
                      QStringLiteral("Not governing")),
                  both);
        EXPECT_EQ(Child<QLabel>(*Window, "lbGA_EmbedmentDepth")->toolTip().isEmpty(),
                  !both || design.Source.Embedment == "kestrow");

        // In view: the group lies inside the Results tab's scroll area as it opens.
        ASSERT_EQ(Child<QTabWidget>(*Window, "pgcMain")->currentWidget(),
                  Child<QWidget>(*Window, "tabResults"));
        QApplication::processEvents();
        auto* group = Child<QWidget>(*Window, "gbDesignToBuild");
        auto* viewport = Child<QScrollArea>(*Window, "sbResults")->viewport();
        const QRect shown(group->mapTo(viewport, QPoint(0, 0)), group->size());
        EXPECT_TRUE(viewport->rect().contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height()
            << " in " << viewport->width() << "x" << viewport->height();
    }
}

} // namespace
