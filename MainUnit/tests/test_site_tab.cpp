// The Site tab driven offscreen: editing through the site's validator, the changed design and
// stale results, the rule with H, and the site through Save and Open.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "MainUnit/MainUnit.h"
#include "SitePage.h"
#include "platform/modal.h"
#include "project/project_file.h"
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
    bool ResultsSelectable() const {
        auto* tabs = Child<QTabWidget>(*Window, "pgcMain");
        return tabs->isTabEnabled(tabs->indexOf(Child<QWidget>(*Window, "tabResults")));
    }

    tScriptedModalSeam Seam;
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
    Window->btnTieback1_CalculateClick();
    ASSERT_TRUE(ResultsSelectable());
    EXPECT_FALSE(Window->IsDesignModified());
    TypeLine("eSite_WaterFront", QStringLiteral("14"));
    EXPECT_EQ(Window->GetSite().WaterFront, 14);
    EXPECT_FALSE(ResultsSelectable());
    EXPECT_TRUE(Window->IsDesignModified());
    Window->btnTieback1_CalculateClick();
    EXPECT_TRUE(ResultsSelectable());

    // H raised above the water in front: the tab says so, and Calculate stops naming the rule.
    TypeAndLeave(Child<TNumEdit>(*Window, "eGeometry_H"), QStringLiteral("16"));
    EXPECT_NE(Child<QLabel>(*Window, "lbSite_Status")->text().indexOf(QStringLiteral("water.front: 14 is above the excavation line H 16")), -1);
    Seam.Messages.clear();
    Window->btnTieback1_CalculateClick();
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_NE(Seam.Messages[0].Text.indexOf(QStringLiteral("water.front")), -1);
    EXPECT_FALSE(ResultsSelectable());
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

} // namespace
