// The Site tab driven offscreen: editing through the site's validator, the changed design and
// stale results, the rule with H, and the site through Save and Open.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

#include "MainUnit/MainUnit.h"
#include "SitePage.h"
#include "beam_shapes/beam_shapes.h"
#include "calculation/calculation.h"
#include "calculation/design_search.h"
#include "window_seam.h"
#include "project/project_file.h"
#include "site/site_analysis.h"
#include "window_children.h"

namespace {

class SiteTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        tMainFormOptions options;
        options.CatalogueFile = QStringLiteral(KESTROW_BIN_DIR "/data.dat");
        Window = std::make_unique<TMainForm>(Seam, nullptr, options);
        Page = Child<TSitePage>(*Window, "tabSite");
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

TEST_F(SiteTabTest, InvalidCellsSayWhyAndKeepTheLastGoodValue) {
    Child<QPushButton>(*Window, "btnSite_AddLayer")->click();
    ASSERT_EQ(Window->GetSite().Layers.size(), 1u);
    QTableWidget* layers = Child<QTableWidget>(*Window, "tblSite_Layers");
    ASSERT_EQ(layers->rowCount(), 2);
    // The top row shows the wall's soil from the Parameters tab, not editable.
    EXPECT_EQ(layers->item(0, 3)->text(), QStringLiteral("30"));
    EXPECT_FALSE(layers->item(0, 3)->flags() & Qt::ItemIsEditable);

    SetCell(layers, 1, 3, QStringLiteral("52"));
    EXPECT_EQ(Child<QLabel>(*Window, "lbSite_Status")->text(),
              QStringLiteral("Not taken: layers[0].phi: 52 is above 45"));
    EXPECT_EQ(layers->item(1, 3)->text(), QStringLiteral("30"));
    EXPECT_EQ(Window->GetSite().Layers[0].Phi, 30);

    SetCell(layers, 1, 3, QStringLiteral("0"));
    SetCell(layers, 1, 4, QStringLiteral("600"));
    SetCell(layers, 1, 5, QStringLiteral("soft clay"));
    EXPECT_EQ(Window->GetSite().Layers[0].Phi, 0);
    EXPECT_EQ(Window->GetSite().Layers[0].C, 600);
    EXPECT_EQ(Window->GetSite().Layers[0].Label, "soft clay");
    EXPECT_TRUE(Child<QLabel>(*Window, "lbSite_Status")->text().isEmpty());

    // A second layer above the first is out of order: refused, with the rule.
    Child<QPushButton>(*Window, "btnSite_AddLayer")->click();
    SetCell(layers, 2, 0, QStringLiteral("2"));
    EXPECT_NE(Child<QLabel>(*Window, "lbSite_Status")->text().indexOf(QStringLiteral("layer tops must increase")), -1);
    EXPECT_GT(Window->GetSite().Layers[1].Top, Window->GetSite().Layers[0].Top);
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

    // H raised above the water in front: the tab says so, and Calculate stops naming the rule.
    TypeAndLeave(Child<TNumEdit>(*Window, "eGeometry_H"), QStringLiteral("16"));
    EXPECT_NE(Child<QLabel>(*Window, "lbSite_Status")->text().indexOf(QStringLiteral("water.front: 14 is above the excavation line H 16")), -1);
    Seam.Messages.clear();
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_NE(Seam.Messages[0].Text.indexOf(QStringLiteral("water.front")), -1);
    EXPECT_FALSE(ResultsSelectable());
}

// On a narrow window the inputs, the pressure diagram and the site analysis share the width
// through a splitter the designer can drag; none of them collapses away.
TEST_F(SiteTabTest, TheColumnsShareTheWidthThroughASplitter) {
    auto* splitter = Child<QSplitter>(*Window, "splSite");
    ASSERT_EQ(splitter->count(), 3);
    EXPECT_EQ(splitter->widget(1), Child<QWidget>(*Window, "imgSite_Pressures"));
    EXPECT_FALSE(splitter->childrenCollapsible());
    EXPECT_TRUE(splitter->widget(2)->isAncestorOf(Child<QWidget>(*Window, "pnSite_Results")));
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
    // Out of bounds: refused with the table's message, the value kept.
    TypeLine("eSite_settings_FS_passive", QStringLiteral("0.9"));
    EXPECT_EQ(Window->GetSite().Settings.FSPassive, 1);
    EXPECT_TRUE(Child<QLabel>(*Window, "lbSite_Status")->text().contains("settings.FS_passive: 0.9 is below 1"));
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

} // namespace
