// The main window driven offscreen: start-up, parameter entry, roll-outs, the
// logo setting, Calculate and the File commands, with every dialog scripted.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QAction>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include <limits>
#include <sys/stat.h>

#include "ChartsPage.h"
#include "MainUnit/MainUnit.h"
#include "MainUnit/controls.h"
#include "ResultsPage.h"
#include "beam_shapes/beam_shapes.h"
#include "calculation/calculation.h"
#include "calculation/design_search.h"
#include "dw_diagram/dw_diagram.h"
#include "misc/misc.h"
#include "window_seam.h"
#include "window_children.h"

namespace {

// The catalogue path is fixed at build time under the binary folder; every window the fixture
// makes reads this file unless a test passes another path to MakeWindow.
const QString Catalogue = QStringLiteral(KESTROW_BIN_DIR "/data.dat");

// Opens the per-user settings under the same organisation and application names the window writes
// the logo to, so a test can clear, read or plant the stored value itself.
QSettings LogoStore() {
    return QSettings(QStringLiteral("Brenmoor"), QStringLiteral("Kestrow2"));
}

// Each test gets a fresh window wired to a scripted seam. The seam answers dialogs from queued
// answers and records every request and message, and a temporary folder holds any files the test
// writes.
class MainFormTest : public ::testing::Test {
protected:
    // The stored logo is cleared before the window is built, so a logo chosen in an earlier test
    // never shows here; the folder must exist before any test writes into it.
    void SetUp() override {
        LogoStore().clear();
        ASSERT_TRUE(Folder.isValid());
        Window = MakeWindow();
    }

    // Builds a window on the shared Seam; a test may make a second window, or one on a missing
    // catalogue, and its dialogs and messages land in the same records.
    std::unique_ptr<TMainForm> MakeWindow(const QString& catalogue = Catalogue) {
        tMainFormOptions options;
        options.CatalogueFile = catalogue;
        return std::make_unique<TMainForm>(Seam, nullptr, options);
    }

    // Looks a child up by object name; a missing one fails the test without stopping it and
    // returns null, so a caller that dereferences the result then crashes the test.
    template <class T> T* Find(const char* name) {
        T* found = Window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Editors are looked up as TNumEdit, so a name that belongs to a widget of another type counts
    // as missing.
    TNumEdit* Edit(const char* name) { return Find<TNumEdit>(name); }

    // Types into an editor as a user does, then leaves it.
    void TypeAndLeave(const char* name, const QString& typed) {
        ::TypeAndLeave(Edit(name), typed);
    }

    // Types into an editor without leaving it: the text is not yet committed.
    void TypeOnly(const char* name, const QString& typed) {
        TNumEdit* edit = Edit(name);
        // Clearing first makes the typed text replace the shown value instead of being appended to
        // it.
        edit->clear();
        QTest::keyClicks(edit, typed);
    }

    // A tab counts as selectable only while the tab widget has it enabled; the page's own enabled
    // state is not consulted.
    bool TabSelectable(QWidget* tab) const {
        return Child<QTabWidget>(*Window, "pgcMain")
            ->isTabEnabled(Child<QTabWidget>(*Window, "pgcMain")->indexOf(tab));
    }

    // Results are compared as the label shows them, units and rounding included.
    QString ValueLabel(const char* name) { return Find<QLabel>(name)->text(); }

    // Every file a test writes goes into the temporary folder, which is removed with the fixture.
    QString FilePath(const QString& name) const { return Folder.filePath(name); }

    // Declared before Window, so the window, destroyed first as the last member, never outlives
    // the seam it was given.
    tWindowScriptedSeam Seam;
    QTemporaryDir Folder;
    std::unique_ptr<TMainForm> Window;
};

// A fresh window opens on Home with Results and Charts locked, because no Calculate has run yet,
// and every print command off.
TEST_F(MainFormTest, StartsOnHomeWithStaleResultsLocked) {
    // The caption and the starting size are fixed values; a change to either shows here first.
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Kestrow 2.2"));
    EXPECT_EQ(Window->size(), QSize(800, 654));
    EXPECT_EQ(Child<QTabWidget>(*Window, "pgcMain")->currentWidget(),
              Child<QWidget>(*Window, "tabHome"));
    // The tabs are checked by object name in order; the count is asserted first so the index loop
    // cannot run past the last tab.
    const QStringList tabs{"tabHome",    "tabParameters", "tabDesignNotes",
                           "tabResults", "tabCharts",     "tabSite"};
    ASSERT_EQ(Child<QTabWidget>(*Window, "pgcMain")->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(Child<QTabWidget>(*Window, "pgcMain")->widget(i)->objectName(), tabs[i]);
    // Results and Charts are disabled tabs, not merely empty ones: their captions cannot be
    // chosen.
    EXPECT_FALSE(TabSelectable(Child<TResultsPage>(*Window, "tabResults")));
    EXPECT_FALSE(TabSelectable(Child<TChartsPage>(*Window, "tabCharts")));
    // The Site tab edits the site at any time; its analysis is locked like the Results tab.
    EXPECT_TRUE(TabSelectable(Child<QWidget>(*Window, "tabSite")));
    // The Site tab itself is selectable, but its analysis panel stays disabled until a Calculate
    // succeeds.
    EXPECT_FALSE(Child<QWidget>(*Window, "pnSite_Analysis")->isEnabled());
    // A disabled tab cannot be brought up by a click on its caption.
    QTabBar* bar = Child<QTabWidget>(*Window, "pgcMain")->tabBar();
    // A real click at the centre of the disabled Results caption must leave Home as the current
    // page.
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->tabRect(Child<QTabWidget>(*Window, "pgcMain")
                                       ->indexOf(Child<TResultsPage>(*Window, "tabResults")))
                          .center());
    EXPECT_EQ(Child<QTabWidget>(*Window, "pgcMain")->currentWidget(),
              Child<QWidget>(*Window, "tabHome"));
    // Calculate is pressable at start-up, since nothing has been calculated, while every print
    // command waits for results.
    EXPECT_TRUE(Child<QPushButton>(*Window, "btnTieback1_Calculate")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*Window, "btnTieback1_Print")->isEnabled());
    EXPECT_FALSE(Child<QAction>(*Window, "PrintPreview1")->isEnabled());
    EXPECT_FALSE(Child<QAction>(*Window, "ExportPdf1")->isEnabled());
    // No message at start-up shows that the default catalogue loaded.
    EXPECT_TRUE(Seam.Messages.empty());
    // Every menu command carries its name; the defaults are on screen.
    for (const char* name : {"New1", "Open1", "Save1", "Exit1", "PrintPreview1", "ExportPdf1"})
        EXPECT_NE(Window->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    // Each editor starts with its default, written in the editors' general number format.
    EXPECT_EQ(Edit("eGeometry_H")->text(), QStringLiteral("12"));
    EXPECT_EQ(Edit("eSoilsData_FSp")->text(), QStringLiteral("1.33"));
    EXPECT_EQ(Edit("eSteelShape_E")->text(), QStringLiteral("29000"));
    EXPECT_EQ(Edit("eSteelShape_Ix")->text(), QStringLiteral("11.3"));
    EXPECT_EQ(Edit("eSteelShape_fh")->text(), QStringLiteral("30"));
    // Ix is read-only and drawn on a light blue base because its value comes from the chosen
    // shape, not from the user.
    EXPECT_TRUE(Edit("eSteelShape_Ix")->isReadOnly());
    EXPECT_EQ(Edit("eSteelShape_Ix")->palette().color(QPalette::Base), QColor(166, 202, 240));
    EXPECT_EQ(Child<QComboBox>(*Window, "cbLaggingDesign_LaggingDesign")->currentText(),
              QStringLiteral("Steel Plate"));
    // Steel Plate is the default lagging, so the wood-only editors such as the bending stress
    // start disabled.
    EXPECT_FALSE(Edit("eLaggingDesign_BendingStress")->isEnabled());
}

// Every editor the user types into explains itself: meaning, range with its
// unit, default, all from the input table.
TEST_F(MainFormTest, EditableNumbersCarryTheirRangeAsTooltip) {
    // The tooltip is built from the input table's meaning, range, unit and default; beta's upper
    // bound is phi itself, written as a word.
    EXPECT_EQ(Edit("eSoilsData_phi")->toolTip(),
              QStringLiteral("Soil friction angle, phi: 10 to 37 deg, default 30"));
    EXPECT_EQ(Edit("eSoilsData_beta")->toolTip(),
              QStringLiteral("Backfill slope angle, beta: 0 to phi deg, default 0"));
    EXPECT_EQ(Edit("eLaggingDesign_SizeFactor")->toolTip(),
              QStringLiteral("Lagging size factor, Cd: any value, default 1.3"));
    // Counts the editors a user can type into; read-only ones such as Ix are skipped, and every
    // counted one must have a tooltip.
    int editable = 0;
    for (TNumEdit* edit : Window->findChildren<TNumEdit*>()) {
        if (edit->isReadOnly()) continue;
        ++editable;
        EXPECT_FALSE(edit->toolTip().isEmpty()) << edit->objectName().toStdString();
    }
    // The exact count means adding or removing an editable field changes this number.
    EXPECT_EQ(editable, 17);
}

// Each entry is committed by leaving the editor; the wall clamps it and the
// editor shows what the wall holds.
TEST_F(MainFormTest, CommittedEntriesShowTheClampedValue) {
    // The cases run in order on one window, so later rows see what earlier ones left: the last row
    // expects 7.25 because the H entry before it set that.
    struct {
        const char* Editor;
        QString Typed, Shown;
    } const cases[] = {
        {"eGeometry_H", "50", "32"},
        {"eGeometry_H", "", "5"},
        {"eGeometry_H", "7.25", "7.25"},
        {"eSoilsData_FSp", "1.2", "1.33"},
        {"eSoilsData_qs", "0", "72"},
        {"eSoilsData_phi", "9.99", "10"},
        {"eGeometry_S", "3", "4.5"},
        {"eSeismicDesign_Load", "", "0"},
        {"eSeismicDesign_Location", "-3", "-3"},
        {"eGeometry_B", "1e1", "3"},
        {"eSoilsData_phi", "1a2", "12"}, // letters are refused while typing
        {"eGeometry_H", "1a2", "7.25"},  // a length takes a unit, and refuses one it lacks
    };
    // Each entry is committed by leaving the editor, then the editor's text is checked. For
    // example H = 50 shows 32, an empty H shows its minimum 5, 1e1 for B reads 10 and is clamped
    // to 3.
    for (const auto& c : cases) {
        TypeAndLeave(c.Editor, c.Typed);
        EXPECT_EQ(Edit(c.Editor)->text(), c.Shown)
            << c.Editor << " typed " << c.Typed.toStdString();
    }
    // After all cases phi holds the 12 left by the letters row and H the 7.25 that the refused
    // entry kept.
    EXPECT_DOUBLE_EQ(Window->GetWall()->Phi(), 12);
    EXPECT_DOUBLE_EQ(Window->GetWall()->H(), 7.25);
    // Committed edits mark the wall Changed and keep the Results tab locked until the next
    // Calculate.
    EXPECT_TRUE(Window->GetWall()->Changed());
    EXPECT_FALSE(TabSelectable(Child<TResultsPage>(*Window, "tabResults")));
}

// Beta's bound is taken from the phi held when beta is committed and is not applied again when phi
// later changes.
TEST_F(MainFormTest, BetaIsClampedAgainstThePhiHeldWhenItIsCommitted) {
    // With the default phi of 30, the typed 35 is clamped to 30.
    TypeAndLeave("eSoilsData_beta", "35");
    EXPECT_EQ(Edit("eSoilsData_beta")->text(), QStringLiteral("30"));
    // Lowering phi to 20 leaves beta at 30: nothing re-clamps beta after the fact.
    TypeAndLeave("eSoilsData_phi", "20");
    EXPECT_EQ(Edit("eSoilsData_beta")->text(), QStringLiteral("30"));
}

// Ten edits of every kind, walked back one by one to the design as it started and forward
// again; the title's mark follows the state last saved.
TEST_F(MainFormTest, UndoWalksBackTenEditsAndTheMarkFollowsTheSavedState) {
    // A state is the wall and the project information captured as one record; records compare with
    // ==, so a test can walk the history by value.
    auto state = [this] { return CaptureProject(*Window->GetWall(), Window->GetProjectInfo()); };
    // states[0] is the design as it started; each edit adds one, so states[i] is the design after
    // i edits.
    std::vector<tProjectRecord> states{state()};
    std::vector<tSite> sites{Window->GetSite()};
    // The edits cover numbers, both combo boxes, a project text and lagging values; beta's 40 is
    // limited to 34 because phi was just set to 34.
    const std::vector<std::function<void()>> edits = {
        [&] { TypeAndLeave("eSoilsData_phi", "34"); },
        [&] { TypeAndLeave("eSoilsData_beta", "40"); }, // limited to 34
        [&] { TypeAndLeave("eGeometry_H", "18.5"); },
        [&] { Child<QComboBox>(*Window, "cbSteelShape_SBSize")->setCurrentIndex(3); },
        [&] { Child<QComboBox>(*Window, "cbLaggingDesign_LaggingDesign")->setCurrentIndex(0); },
        [&] { QTest::keyClicks(Child<QLineEdit>(*Window, "eInfo_Client"), "Harbour"); },
        [&] { TypeAndLeave("eLaggingDesign_FlatFactor", "1.2"); },
        [&] { TypeAndLeave("eSoilsData_phi", "20"); },
        [&] { TypeAndLeave("eGeometry_S", "9"); },
        [&] { TypeAndLeave("eSeismicDesign_Load", "2.5"); },
    };
    // Each edit must change the state, otherwise an undo step would be counted that restores
    // nothing and the walk below would be off by one.
    for (const auto& edit : edits) {
        edit();
        ASSERT_NE(state(), states.back()) << "edit " << states.size();
        states.push_back(state());
    }
    // Seven keystrokes into the client field make one undoable edit, not seven.
    EXPECT_EQ(Window->GetProjectInfo().Client, "Harbour"); // seven keystrokes, one edit
    EXPECT_EQ(Window->GetWall()->Beta(), 34);
    EXPECT_TRUE(Window->isWindowModified());

    QAction* undo = Child<QAction>(*Window, "Undo1");
    QAction* redo = Child<QAction>(*Window, "Redo1");
    // Undo answers the platform's standard undo keys; redo is bound to Ctrl+Y explicitly.
    EXPECT_TRUE(undo->shortcuts().contains(QKeySequence(QKeySequence::Undo)));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    // Walks from the last edit back: undoing edit i must restore states[i - 1], and after ten
    // undos there is nothing left to undo.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(undo->isEnabled()) << i;
        undo->trigger();
        EXPECT_EQ(state(), states[i - 1]) << "after undoing edit " << i;
    }
    EXPECT_FALSE(undo->isEnabled());
    // Beta is back at its default of 0, with no trace of the 34 limit.
    EXPECT_EQ(Edit("eSoilsData_beta")->text(), QStringLiteral("0"));
    // The modified mark compares the design with its start, not a flag set once by the first edit.
    EXPECT_FALSE(Window->isWindowModified()); // back at the design it started as
    // Redo walks forward again through the same ten states in order.
    for (std::size_t i = 1; i < states.size(); ++i) {
        redo->trigger();
        EXPECT_EQ(state(), states[i]) << "after redoing edit " << i;
    }
    EXPECT_TRUE(Window->isWindowModified());

    // Saved: the mark goes; one undo brings it back, the redo takes it away again.
    const QString path = FilePath(QStringLiteral("undo.kst"));
    // The queued answer is the file name Save's dialog returns.
    Seam.SaveAnswers.push_back(path);
    Child<QAction>(*Window, "Save1")->trigger();
    EXPECT_FALSE(Window->isWindowModified());
    // One undo after saving leaves the saved state, so the mark returns while the caption keeps
    // the file's name.
    undo->trigger();
    EXPECT_TRUE(Window->isWindowModified());
    EXPECT_TRUE(Window->windowTitle().contains(QStringLiteral("undo.kst")));
    // Redo returns to the saved state exactly, so the mark goes again.
    redo->trigger();
    EXPECT_FALSE(Window->isWindowModified());

    // New starts a history of its own.
    Child<QAction>(*Window, "New1")->trigger();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
}

// Ctrl+Z in an editor holding typed text takes back its keystrokes; with nothing typed it
// undoes the design's last edit.
TEST_F(MainFormTest, CtrlZIsTheEditorsWhileItHoldsTypedText) {
    // The window must be shown and active so the Ctrl+Z key event reaches the editor and the
    // window's shortcuts as a user's would.
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    // Committing H = 18 puts one edit on the design's history.
    TypeAndLeave("eGeometry_H", "18");
    TNumEdit* s = Edit("eGeometry_S");
    s->setFocus();
    // The typed 5 stays in S uncommitted, so the Ctrl+Z that follows belongs to the editor and H
    // keeps 18.
    QTest::keyClicks(s, "5");
    QTest::keyClick(s, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Window->GetWall()->H(), 18); // the editor's own undo
    // Escape puts back the committed text, leaving the editor with nothing typed.
    QTest::keyClick(s, Qt::Key_Escape);
    ASSERT_FALSE(s->HasTypedText());
    // With nothing typed the same key reaches the design's undo, taking H from 18 back to the
    // default 12.
    QTest::keyClick(s, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Window->GetWall()->H(), 12); // the design's
    // Ctrl+Y redoes that edit, bringing H back to 18.
    QTest::keyClick(s, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Window->GetWall()->H(), 18);
}

TEST_F(MainFormTest, EscapePutsBackTheCommittedTextAndChangesNothing) {
    TNumEdit* h = Edit("eGeometry_H");
    // Typed without leaving, so the wall still holds 12 while the editor shows 20.
    h->clear();
    QTest::keyClicks(h, "20");
    // Escape restores the committed text at once, before any focus change.
    QTest::keyClick(h, Qt::Key_Escape);
    EXPECT_EQ(h->text(), QStringLiteral("12"));
    // A focus-out for Tab is a real leave, yet after Escape it commits nothing: the text equals
    // what the wall holds.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(h, &leave);
    EXPECT_DOUBLE_EQ(Window->GetWall()->H(), 12);
}

// A context menu or the File menu popping up does not take the editor: the
// typed text stays uncommitted until the editor is really left.
TEST_F(MainFormTest, APopupMenuDoesNotCommitTheTypedText) {
    TNumEdit* h = Edit("eGeometry_H");
    h->clear();
    QTest::keyClicks(h, "20");
    // A focus-out caused by a popup is not a leave: the wall keeps 12 and the editor keeps the
    // typed 20.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(h, &popup);
    EXPECT_DOUBLE_EQ(Window->GetWall()->H(), 12);
    EXPECT_EQ(h->text(), QStringLiteral("20"));
    // Escape brings back 12; the ".5" typed next is appended to it, giving 12.5.
    QTest::keyClick(h, Qt::Key_Escape);
    EXPECT_EQ(h->text(), QStringLiteral("12"));
    QTest::keyClicks(h, ".5");
    // A focus-out for a mouse click does commit, so the wall then holds 12.5.
    QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(h, &leave);
    EXPECT_DOUBLE_EQ(Window->GetWall()->H(), 12.5);
}

TEST_F(MainFormTest, PasteAndEnterCommitAtOnce) {
    TNumEdit* h = Edit("eGeometry_H");
    // A paste over the selected text commits at once, without leaving the editor.
    QApplication::clipboard()->setText(QStringLiteral("7.5"));
    h->selectAll();
    QTest::keyClick(h, Qt::Key_V, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(Window->GetWall()->H(), 7.5);
    h->clear();
    // Return commits too, and clamps: the typed 40 becomes the maximum 32, and the editor shows
    // what the wall holds.
    QTest::keyClicks(h, "40");
    QTest::keyClick(h, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Window->GetWall()->H(), 32);
    EXPECT_EQ(h->text(), QStringLiteral("32"));
}

// Standalone editor with no window: counts the ValueChanged signals each call raises.
TEST(NumEdit, RaisesValueChangedOncePerDifferingCommit) {
    TNumEdit edit;
    int raised = 0;
    QObject::connect(&edit, &TNumEdit::ValueChanged, [&] { ++raised; });
    // The first SetValue raises once; the same value again and a Commit of unchanged text raise
    // nothing.
    edit.SetValue(2.5);
    edit.SetValue(2.5);
    edit.Commit();
    EXPECT_EQ(raised, 1);
    // setText alone is typing, not a commit, so nothing is raised yet.
    edit.setText(QStringLiteral("2.50")); // typing alone commits nothing
    EXPECT_EQ(raised, 1);
    // Committing "2.50" raises a second time although Value stays 2.5 afterwards.
    edit.Commit();
    EXPECT_EQ(raised, 2);
    EXPECT_DOUBLE_EQ(edit.Value(), 2.5);
    // Text that cannot be read as a number commits as 0.
    edit.setText(QStringLiteral("+-e"));
    edit.Commit();
    EXPECT_EQ(edit.Value(), 0); // unreadable reads 0
}

// A 65-pixel editor without the focus shows its text from the first
// character, whether the text was typed and left or set by the program.
TEST(NumEdit, LongTextReadsFromItsFirstCharacter) {
    // Each value reaches the editor either by typing and leaving or by SetValue; both must give
    // the same committed text.
    const struct {
        bool Typed;
        double Value;
        QString Text;
    } cases[] = {
        {true, 1234.56789, "1234.56789"},
        {false, 1234.56789, "1234.56789"},
        {true, 0.3333333333, "0.3333333333"},
        {false, 1.0 / 3.0, "0.3333333333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        // The 400-pixel editor shows the whole text and serves as the picture of how the start
        // should look.
        TNumEdit edit, wide;
        edit.setFixedSize(65, 22);
        wide.setFixedSize(400, 22);
        if (c.Typed) {
            // Typing into an editor that is not shown, then leaving it with a Tab focus-out,
            // commits as a user's entry would.
            QTest::keyClicks(&edit, c.Text);
            QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(&edit, &leave);
        } else {
            edit.SetValue(c.Value);
        }
        // The committed text carries ten significant digits, so 1/3 set by the program reads like
        // the typed 0.3333333333.
        ASSERT_EQ(edit.CommittedText(), c.Text);
        // Guards the test: a text that fit in 65 pixels would prove nothing about scrolling.
        ASSERT_GT(edit.fontMetrics().horizontalAdvance(c.Text), 65); // it does not fit
        wide.setText(c.Text);
        // The narrow editor looks like the start of a wide one showing it all.
        const QRect start(0, 0, 50, 22);
        EXPECT_TRUE(edit.grab().toImage().copy(start) == wide.grab().toImage().copy(start));
    }
}

// Values are written in general format with at most ten significant digits and trailing zeros
// dropped; 123456789012 has twelve digits, so it switches to exponent form, 1.23456789e+11.
TEST(NumEdit, GeneralFormatWithTenSignificantDigits) {
    struct {
        double Value;
        const char* Shown;
    } const cases[] = {{1.33, "1.33"},
                       {2.5, "2.5"},
                       {29000, "29000"},
                       {1.0 / 3, "0.3333333333"},
                       {-0.5, "-0.5"},
                       {1250, "1250"},
                       {123456789012.0, "1.23456789e+11"}};
    // The formatter is static, so it is tested without any editor.
    for (const auto& c : cases)
        EXPECT_EQ(TNumEdit::FormatValue(c.Value), QString::fromLatin1(c.Shown)) << c.Value;
}

// Where the decimal separator is a comma, a point is read as a decimal point
// too, never as a thousands separator.
TEST(NumEdit, ReadsTheLocalesSeparatorOrAPoint) {
    // The default locale is process-wide, so it is saved here and restored at the end to keep
    // later tests reading points as decimal points.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // With a comma as the decimal separator, "1.250" reads 1.25, never 1250; "1.2.3" has two
    // points and reads 0, as does the empty text.
    struct {
        const char* Typed;
        double Value;
    } const cases[] = {{"1,5", 1.5},  {"1.5", 1.5}, {"1.250", 1.25}, {"12.500", 12.5},
                       {"1e3", 1000}, {"1.2.3", 0}, {"", 0}};
    // ParseValue is static and reads with the default locale just set.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TNumEdit::ParseValue(QString::fromLatin1(c.Typed)), c.Value) << c.Typed;
    // Restored only when the loop finishes; EXPECT checks do not stop the test early.
    QLocale::setDefault(before);
}

// Choosing a shape copies its Ix from the catalogue into the read-only editor; E and fh stay at
// their defaults.
TEST_F(MainFormTest, ChoosingAShapeShowsItsMomentOfInertia) {
    // Asserted first so that index 2 exists in the loaded catalogue.
    ASSERT_GE(Child<QComboBox>(*Window, "cbSteelShape_SBSize")->count(), 3);
    Child<QComboBox>(*Window, "cbSteelShape_SBSize")->setCurrentIndex(2);
    EXPECT_EQ(Window->GetWall()->ShapeIndex(), 2);
    // The editor shows column 8 of the chosen shape, formatted as the editors format every value;
    // 26.3 holds for the catalogue this build ships.
    EXPECT_EQ(Edit("eSteelShape_Ix")->text(),
              TNumEdit::FormatValue(Window->GetBeamShapes()->ShapeAt(2)->ColumnReal(8)));
    EXPECT_EQ(Edit("eSteelShape_Ix")->text(), QStringLiteral("26.3"));
    EXPECT_EQ(Edit("eSteelShape_E")->text(), QStringLiteral("29000"));
    EXPECT_EQ(Edit("eSteelShape_fh")->text(), QStringLiteral("30"));
}

TEST_F(MainFormTest, FindLightestSetsTheChosenShapeWithoutCalculating) {
    // The lightest passing shape of the default design, then a cancelled search.
    Seam.FindLightestAnswers = {0, -1};
    QTest::mouseClick(Find<QPushButton>("btnSteelShape_FindLightest"), Qt::LeftButton);
    // The seam keeps the last search it was shown; its first passing shape is the lightest.
    ASSERT_FALSE(Seam.LastSearch.Passing.empty());
    const tShapeResult lightest = Seam.LastSearch.Passing.front();
    EXPECT_EQ(Window->GetWall()->ShapeIndex(), lightest.Index);
    EXPECT_EQ(Child<QComboBox>(*Window, "cbSteelShape_SBSize")->currentText(),
              QString::fromStdString(lightest.Name));
    // The chosen shape is an edit, so the wall is Changed, but no points exist: no calculation was
    // run.
    EXPECT_TRUE(Window->GetWall()->Changed());
    EXPECT_TRUE(Window->GetWall()->Points().empty());
    // Unlike Calculate, Find Lightest offers no save.
    EXPECT_TRUE(Seam.SaveRequests.empty()); // nothing offered for saving
    // The second click is cancelled, so the shape stays and the dialog count reaches 2.
    QTest::mouseClick(Find<QPushButton>("btnSteelShape_FindLightest"), Qt::LeftButton);
    EXPECT_EQ(Window->GetWall()->ShapeIndex(), lightest.Index);
    EXPECT_EQ(Seam.FindLightestCount, 2);

    // Nothing passes a deflection limit of a millionth of an inch: the heaviest shapes say why.
    Seam.FindLightestCriteria.MaxDeflection = 1e-6;
    Seam.FindLightestAnswers = {0};
    QTest::mouseClick(Find<QPushButton>("btnSteelShape_FindLightest"), Qt::LeftButton);
    EXPECT_TRUE(Seam.LastSearch.Passing.empty());
    ASSERT_FALSE(Seam.LastSearch.Heaviest.empty());
    // The heaviest shape's failed checks are joined in one sentence: the deflection and the hole
    // fit.
    EXPECT_EQ(FailedChecksText(Seam.LastSearch.Heaviest.front()),
              "deflection over the limit, does not fit the hole");
    // Answering 0 with no passing rows leaves the shape chosen earlier.
    EXPECT_EQ(Window->GetWall()->ShapeIndex(), lightest.Index);
}

TEST_F(MainFormTest, TheFindLightestDialogListsThePassingShapesAndUsesTheChosenOne) {
    // Runs the real dialog with a search over the window's own wall and catalogue.
    const tDesignSearch search(*Window->GetBeamShapes());
    const auto searchWall = [&](const tSearchCriteria& c) {
        return search.Search(*Window->GetWall(), c);
    };
    int rows = -1;
    QStringList names;
    // RunFindLightestDialog blocks in the dialog's modal loop, so the script is queued to run once
    // that loop starts.
    QTimer::singleShot(0, [&] {
        QDialog* dialog = TopLevel<QDialog>("dlgFindLightest");
        ASSERT_NE(dialog, nullptr);
        // The family combo is set to index 2, then the listed rows are read; the checks below show
        // those rows are all HP shapes.
        dialog->findChild<QComboBox*>(QStringLiteral("cbFindLightest_Family"))->setCurrentIndex(2);
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblFindLightest_Shapes"));
        rows = table->rowCount();
        for (int row = 0; row < rows; ++row)
            names << table->item(row, 0)->text();
        // Selecting the second row and accepting must return that shape's catalogue index.
        table->selectRow(1);
        dialog->accept();
    });
    const int chosen = RunFindLightestDialog(Window.get(), searchWall);
    // The same search run directly, with no limit on the two numeric criteria and the HP family,
    // gives the rows the dialog must have listed.
    const tSearchResult hp =
        searchWall({std::numeric_limits<double>::infinity(),
                    std::numeric_limits<double>::infinity(), tShapeFamily::HP});
    // At least two rows are needed for row 1 to exist.
    ASSERT_GE(hp.Passing.size(), 2u);
    EXPECT_EQ(rows, int(hp.Passing.size()));
    for (const QString& name : names)
        EXPECT_TRUE(name.startsWith(QStringLiteral("HP"))) << name.toStdString();
    // The returned value is a catalogue index, not a row number.
    EXPECT_EQ(chosen, hp.Passing[1].Index);
}

TEST_F(MainFormTest, WoodLaggingEnablesItsEditorsAndSteelPlateKeepsTheirValues) {
    // The five editors that only wood lagging uses.
    const char* wood[] = {"eLaggingDesign_BendingStress", "eLaggingDesign_ShearStress",
                          "eLaggingDesign_SizeFactor", "eLaggingDesign_FlatFactor",
                          "eLaggingDesign_CompressionStress"};
    // Index 0 of the lagging combo is wood, index 1 steel plate.
    Child<QComboBox>(*Window, "cbLaggingDesign_LaggingDesign")->setCurrentIndex(0);
    EXPECT_FALSE(Window->GetWall()->SteelPlateLagging());
    for (const char* name : wood)
        EXPECT_TRUE(Edit(name)->isEnabled()) << name;
    // A value set while wood is chosen survives the switch to steel plate: the editors are
    // disabled, not cleared, and the wall keeps the value.
    TypeAndLeave("eLaggingDesign_BendingStress", "1100");
    Child<QComboBox>(*Window, "cbLaggingDesign_LaggingDesign")->setCurrentIndex(1);
    EXPECT_TRUE(Window->GetWall()->SteelPlateLagging());
    for (const char* name : wood)
        EXPECT_FALSE(Edit(name)->isEnabled()) << name;
    EXPECT_EQ(Edit("eLaggingDesign_BendingStress")->text(), QStringLiteral("1100"));
    EXPECT_DOUBLE_EQ(Window->GetWall()->LaggingFb(), 1100);
}

// The rollouts behave as an accordion: opening one closes any other, and clicking the open one's
// header closes it.
TEST_F(MainFormTest, AtMostOneRolloutIsOpen) {
    const std::vector<TRollout*> all{Child<TRollout>(*Window, "rolloutInfo"),
                                     Child<TRollout>(*Window, "rolloutSoilsData"),
                                     Child<TRollout>(*Window, "rolloutGeometry"),
                                     Child<TRollout>(*Window, "rolloutSteelShape"),
                                     Child<TRollout>(*Window, "rolloutSeismicDesign"),
                                     Child<TRollout>(*Window, "rolloutLaggingDesign")};
    // Lists the open rollouts by object name, in layout order.
    auto open = [&] {
        std::vector<QString> names;
        for (TRollout* rollout : all)
            if (rollout->IsExpanded()) names.push_back(rollout->objectName());
        return names;
    };
    // Only the project information rollout is open at start, at a fixed height of 313.
    EXPECT_EQ(open(), std::vector<QString>{"rolloutInfo"});
    EXPECT_EQ(Child<TRollout>(*Window, "rolloutInfo")->height(), 313);
    // A click on another header moves the single open rollout there.
    QTest::mouseClick(Child<TRollout>(*Window, "rolloutSoilsData")->Header(), Qt::LeftButton);
    EXPECT_EQ(open(), std::vector<QString>{"rolloutSoilsData"});
    QTest::mouseClick(Child<TRollout>(*Window, "rolloutGeometry")->Header(), Qt::LeftButton);
    EXPECT_EQ(open(), std::vector<QString>{"rolloutGeometry"});
    // An open rollout takes its own height; a closed one shrinks to the shared collapsed height.
    EXPECT_EQ(Child<TRollout>(*Window, "rolloutGeometry")->height(), 136);
    EXPECT_EQ(Child<TRollout>(*Window, "rolloutSoilsData")->height(), TRollout::CollapsedHeight);
    // Clicking the open rollout's header closes it, leaving none open.
    QTest::mouseClick(Child<TRollout>(*Window, "rolloutGeometry")->Header(), Qt::LeftButton);
    EXPECT_TRUE(open().empty());
}

// --- The company logo.

class LogoTest : public MainFormTest {
protected:
    // Saves a solid picture under the temporary folder; the format follows the file suffix, and a
    // failed save fails the test.
    QString MakePicture(const QString& name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        const QString path = FilePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

TEST_F(LogoTest, ChosenLogoIsShownRememberedAndPreviewedAtItsOwnSize) {
    // No logo is stored at start, since SetUp cleared the setting, so no thumbnail shows.
    EXPECT_FALSE(Window->IsLogoThumbVisible());
    const QString logo = MakePicture(QStringLiteral("logo.bmp"), {300, 100});
    // The queued answer is the file the logo dialog returns.
    Seam.OpenAnswers.push_back(logo);
    QTest::mouseClick(Child<QPushButton>(*Window, "btnInfo_LoadLogo"), Qt::LeftButton);
    EXPECT_TRUE(Window->IsLogoThumbVisible());
    EXPECT_EQ(Window->GetLogoFileName(), logo);
    // The thumbnail keeps the picture's proportions: 300 x 100 becomes 49 x 16, the height 49 / 3
    // rounded down.
    EXPECT_EQ(Child<QLabel>(*Window, "imgInfo_LogoThumb")->pixmap().size(), QSize(49, 16));
    // The path is stored with double quotes around it.
    EXPECT_EQ(LogoStore().value("LogoFile").toString(), QLatin1Char('"') + logo + QLatin1Char('"'));
    ASSERT_EQ(Seam.OpenRequests.size(), 1u);
    // The logo dialog is asked to preview pictures beside its file list.
    EXPECT_TRUE(Seam.OpenRequests[0].ImagePreview);

    // Clicking the thumbnail opens the preview with the picture at its own 300 x 100 size.
    QTest::mouseClick(Child<QLabel>(*Window, "imgInfo_LogoThumb"), Qt::LeftButton);
    EXPECT_EQ(Seam.PreviewCount, 1);
    EXPECT_EQ(Seam.LastPreviewCaption, QStringLiteral("Logo Preview"));
    EXPECT_EQ(Seam.LastPreviewImage.size(), QSize(300, 100));

    // The next start shows the same logo, and the dialog offers it again.
    auto second = MakeWindow();
    EXPECT_EQ(second->GetLogoFileName(), logo);
    EXPECT_TRUE(second->IsLogoThumbVisible());
    Child<QPushButton>(*second, "btnInfo_LoadLogo")->click();
    EXPECT_EQ(Seam.OpenRequests.back().SelectedFile, logo);
}

// The logo is on the history, but as a per-user setting it never marks the design changed:
// undone past it, a design edited before it is back at its saved state.
TEST_F(LogoTest, LogoEditsAreUndoneWithoutTouchingTheMark) {
    // The history holds three edits here: H, the logo choice and the logo removal.
    const QString logo = MakePicture(QStringLiteral("logo.bmp"), {30, 10});
    TypeAndLeave("eGeometry_H", "14");
    Seam.OpenAnswers.push_back(logo);
    Child<QPushButton>(*Window, "btnInfo_LoadLogo")->click();
    ASSERT_EQ(Window->GetLogoFileName(), logo);
    // Removing the logo hides the thumbnail, but the window stays marked because of H.
    Child<QPushButton>(*Window, "btnInfo_RemoveLogo")->click();
    EXPECT_FALSE(Window->IsLogoThumbVisible());
    EXPECT_TRUE(Window->isWindowModified()); // H is still changed

    QAction* undo = Child<QAction>(*Window, "Undo1");
    // Undoing the removal restores the logo, its thumbnail and the stored setting.
    undo->trigger(); // the removal
    EXPECT_EQ(Window->GetLogoFileName(), logo);
    EXPECT_TRUE(Window->IsLogoThumbVisible());
    EXPECT_EQ(LogoStore().value("LogoFile").toString(), QLatin1Char('"') + logo + QLatin1Char('"'));
    // Undoing the choice removes the setting entirely instead of storing an empty path.
    undo->trigger(); // the choice
    EXPECT_TRUE(Window->GetLogoFileName().isEmpty());
    EXPECT_FALSE(LogoStore().contains("LogoFile"));
    // Still marked: H is the only design edit left.
    EXPECT_TRUE(Window->isWindowModified());
    // Undoing H clears the mark although logo edits remain on the history to redo.
    undo->trigger(); // H
    EXPECT_FALSE(Window->isWindowModified());
    // The two redos reapply H, then the logo choice.
    Child<QAction>(*Window, "Redo1")->trigger();
    Child<QAction>(*Window, "Redo1")->trigger();
    EXPECT_EQ(Window->GetLogoFileName(), logo);
    EXPECT_TRUE(Window->isWindowModified());
}

// The real dialogs: the logo dialog previews the picture under the cursor
// beside its file list, and the preview window shows the logo unscaled,
// centred on the screen.
TEST_F(LogoTest, RealDialogsPreviewTheLogo) {
    const QString logo = MakePicture(QStringLiteral("logo.bmp"), {300, 100});
    // The click records the dialog options through the scripted seam; the real dialog is then
    // opened with those same options.
    Child<QPushButton>(*Window, "btnInfo_LoadLogo")->click();
    ASSERT_EQ(Seam.OpenRequests.size(), 1u);
    // The desktop seam opens real dialogs instead of scripted answers.
    std::unique_ptr<tModalSeam> desktop = MakeDesktopModalSeam();
    QSize previewed;
    // Queued to run inside the file dialog's modal loop; the emitted currentChanged acts as the
    // cursor resting on the logo file.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Without a file dialog the script returns at once, leaving previewed empty so the size
        // check fails.
        if (!dialog) return;
        if (auto* pane = dialog->findChild<QLabel*>(QStringLiteral("imgDialogPreview"))) {
            emit dialog->currentChanged(logo);
            // The preview pane scales the picture to 160 pixels wide, keeping 3:1: 160 / 3 gives
            // 53.
            previewed = pane->pixmap().size();
        }
        // Rejecting ends the modal loop so OpenFileName returns.
        dialog->reject();
    });
    desktop->OpenFileName(Window.get(), Seam.OpenRequests[0]);
    EXPECT_EQ(previewed, QSize(160, 53));

    // Shown so the window has a screen whose centre the preview can be measured against.
    Window->show();
    QRect shown;
    QString caption;
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        if (!preview) return;
        shown = preview->geometry();
        caption = preview->windowTitle();
        preview->close();
    });
    desktop->PicturePreview(Window.get(), QStringLiteral("Logo Preview"), QImage(logo));
    EXPECT_EQ(caption, QStringLiteral("Logo Preview"));
    // Unscaled 300 x 100; the centres may differ by up to 2 pixels in total for rounding of odd
    // sizes.
    EXPECT_EQ(shown.size(), QSize(300, 100));
    const QPoint offCentre = shown.center() - Window->screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();
    Window->close();
}

TEST_F(LogoTest, ANonPictureKeepsTheLogoAndTheSettingAndSaysWhy) {
    // A good logo is chosen first, so the refusal of the next file can be seen to keep it.
    const QString logo = MakePicture(QStringLiteral("logo.png"), {20, 20});
    Seam.OpenAnswers.push_back(logo);
    Child<QPushButton>(*Window, "btnInfo_LoadLogo")->click();
    // A text file under a picture suffix: loading it fails, and the message names the file.
    const QString text = FilePath(QStringLiteral("notes.bmp"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    Seam.OpenAnswers.push_back(text);
    Child<QPushButton>(*Window, "btnInfo_LoadLogo")->click();
    // The earlier logo, its thumbnail and its stored path all stay.
    EXPECT_TRUE(Window->IsLogoThumbVisible());
    EXPECT_EQ(Window->GetLogoFileName(), logo);
    EXPECT_EQ(LogoStore().value("LogoFile").toString(), QLatin1Char('"') + logo + QLatin1Char('"'));
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_TRUE(Seam.Messages[0].Text.contains(QStringLiteral("notes.bmp")));
    // Cancelling the dialog changes nothing.
    Child<QPushButton>(*Window, "btnInfo_LoadLogo")->click();
    EXPECT_TRUE(Window->IsLogoThumbVisible());
    EXPECT_EQ(Seam.Messages.size(), 1u);
}

TEST_F(LogoTest, AStoredPathWithoutQuotesLosesItsEndsAndGivesNoLogo) {
    // Stored without the quotes, the path loses its first and last characters on reading and names
    // no file, so no logo shows.
    const QString logo = MakePicture(QStringLiteral("logo.bmp"), {10, 10});
    LogoStore().setValue("LogoFile", logo);
    auto window = MakeWindow();
    EXPECT_TRUE(window->GetLogoFileName().isEmpty());
    EXPECT_FALSE(window->IsLogoThumbVisible());
    // The same path with quotes reads back whole.
    LogoStore().setValue("LogoFile", QStringLiteral("\"%1\"").arg(logo));
    EXPECT_EQ(MakeWindow()->GetLogoFileName(), logo);
}

TEST(LogoFilter, OffersEveryReadableFormatAfterALineCombiningThemAll) {
    // Filter lines are separated by ";;", as the file dialog expects.
    const QStringList lines = LogoDialogFilter().split(QStringLiteral(";;"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("All pictures (")));
    // Every format the image reader supports must appear, lower-cased, in the combining first
    // line.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        EXPECT_TRUE(lines[0].contains(pattern)) << format.toStdString();
        int lineCount = 0;
        // Splitting on spaces and parentheses isolates each pattern, so a pattern counts only as a
        // whole word; each format has exactly one line of its own after the first.
        for (int i = 1; i < lines.size(); ++i)
            lineCount +=
                lines[i].split(QRegularExpression("[ ()]"), Qt::SkipEmptyParts).contains(pattern);
        EXPECT_EQ(lineCount, 1) << format.toStdString();
    }
}

// --- Calculate.

TEST_F(MainFormTest, CalculateWithTheSaveCancelledStillShowsTheResults) {
    // Before any Calculate the label shows its placeholder text.
    EXPECT_EQ(ValueLabel("lbGA_EmbedmentDepth"), QStringLiteral("Lb"));
    // Calculate first offers a save; no answer is queued, so the save is cancelled, yet the
    // results are still calculated and shown.
    QTest::mouseClick(Child<QPushButton>(*Window, "btnTieback1_Calculate"), Qt::LeftButton);
    ASSERT_EQ(Seam.SaveRequests.size(), 1u);
    const tFileDialogOptions& save = Seam.SaveRequests[0];
    // The save dialog filters for project files, adds the suffix and asks before overwriting.
    EXPECT_EQ(save.Filter, QStringLiteral("Kestrow data files (*.kst);;All files (*)"));
    EXPECT_EQ(save.DefaultSuffix, QStringLiteral("kst"));
    EXPECT_TRUE(save.ConfirmOverwrite);
    // The embedment depth is shown with one decimal; the moment with two decimals, its unit and
    // the depth where it occurs.
    EXPECT_EQ(ValueLabel("lbGA_EmbedmentDepth"), QStringLiteral("15.6"));
    EXPECT_EQ(ValueLabel("lbSD_MaximumMoment"), QStringLiteral("-180.95 ft-kips at 16.85 ft"));
    // A successful Calculate brings the Results tab forward.
    EXPECT_EQ(Child<QTabWidget>(*Window, "pgcMain")->currentWidget(),
              Child<TResultsPage>(*Window, "tabResults"));
    // Each diagram holds 1001 points.
    EXPECT_EQ(Window->GetShearDiagram()->PointList().size(), 1001u);
    EXPECT_EQ(Window->GetSlopeDiagram()->PointList().size(), 1001u);
    EXPECT_TRUE(Seam.Messages.empty());
    // With nothing changed since, Calculate is disabled and the print commands are on.
    EXPECT_FALSE(Child<QPushButton>(*Window, "btnTieback1_Calculate")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*Window, "btnTieback1_Print")->isEnabled());
    EXPECT_TRUE(Child<QAction>(*Window, "PrintPreview1")->isEnabled());
    EXPECT_TRUE(TabSelectable(Child<TChartsPage>(*Window, "tabCharts")));
    // The site analysis of the design on its (default) site beside them.
    EXPECT_TRUE(Child<QWidget>(*Window, "pnSite_Analysis")->isEnabled());
    EXPECT_NE(Child<QLabel>(*Window, "lbSite_D0")->text(), QStringLiteral("-"));

    // One edit makes the results stale again.
    TypeAndLeave("eGeometry_H", "14");
    EXPECT_FALSE(TabSelectable(Child<TResultsPage>(*Window, "tabResults")));
    EXPECT_FALSE(TabSelectable(Child<TChartsPage>(*Window, "tabCharts")));
    EXPECT_TRUE(Child<QPushButton>(*Window, "btnTieback1_Calculate")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*Window, "btnTieback1_Print")->isEnabled());
    EXPECT_FALSE(Child<QAction>(*Window, "ExportPdf1")->isEnabled());
}

TEST_F(MainFormTest, ACalculationErrorIsReportedAndKeepsThePreviousResults) {
    // A first, successful Calculate gives results to keep.
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    // Index -1 empties the shape combo; the wall holds -1 and Ix shows 0.
    Child<QComboBox>(*Window, "cbSteelShape_SBSize")->setCurrentIndex(-1); // no shape chosen
    EXPECT_EQ(Window->GetWall()->ShapeIndex(), -1);
    EXPECT_EQ(Edit("eSteelShape_Ix")->text(), QStringLiteral("0"));
    // The failing Calculate reports one error message and leaves the labels and diagrams of the
    // last success in place.
    QTest::mouseClick(Child<QPushButton>(*Window, "btnTieback1_Calculate"), Qt::LeftButton);
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_EQ(Seam.Messages[0].Icon, tMessageIcon::Error);
    EXPECT_FALSE(Seam.Messages[0].Text.isEmpty());
    EXPECT_EQ(ValueLabel("lbGA_EmbedmentDepth"), QStringLiteral("15.6"));
    EXPECT_EQ(Window->GetMomentDiagram()->PointList().size(), 1001u);
    // The wall stays Changed and the Results tab locked, so the kept results are not offered as
    // current.
    EXPECT_TRUE(Window->GetWall()->Changed());
    EXPECT_FALSE(TabSelectable(Child<TResultsPage>(*Window, "tabResults")));
}

// The general error report leads with the cause in the designer's terms, the arithmetic
// text below it; a slope steeper than the friction angle is no design at all.
TEST_F(MainFormTest, CalculationErrorsNameTheirCause) {
    // Each case spoils the design in the document directly, so values no editor would accept reach
    // the calculation.
    const struct {
        void (*Spoil)(tDesignDocument&);
        const char* Text;
    } cases[] = {
        {[](tDesignDocument& d) { d.ReplaceValue("ShapeIndex", 311.0); },
         "No steel shape is chosen: the shape index 311 lies outside the catalogue's 311 shapes. "
         "Choose a steel shape.\nFloating point division by zero"},
        {[](tDesignDocument& d) { d.ReplaceValue("SeismicLoad", 1e308); },
         "The seismic load, 1e+308 kips, is too large to compute.\nFloating point overflow"},
        {[](tDesignDocument& d) {
             // X is set together with the two angles so that the slope alone is what fails.
             d.ReplaceValue("Beta", 30.0);
             d.ReplaceValue("Phi", 20.0);
             d.ReplaceValue("X", 1.0);
         },
         "The backfill slope, 30 deg, is steeper than the soil friction angle, 20 deg: the active "
         "earth pressure has no solution. Lower the slope or raise the friction angle."},
    };
    // Discard is queued only when the design is marked, because New asks about unsaved changes
    // only then; the previous case's spoiled values leave it marked.
    for (const auto& c : cases) {
        // The last case's design is put aside unsaved.
        if (Window->IsDesignModified()) Seam.SaveChangesAnswers = {tSaveChoice::Discard};
        Child<QAction>(*Window, "New1")->trigger();
        ASSERT_FALSE(Window->IsDesignModified());
        // The shape index 311 equals the catalogue's count, one past the last shape.
        c.Spoil(Window->GetDocument());
        // Cleared so each case sees only its own message.
        Seam.Messages.clear();
        QTest::mouseClick(Child<QPushButton>(*Window, "btnTieback1_Calculate"), Qt::LeftButton);
        ASSERT_EQ(Seam.Messages.size(), 1u) << c.Text;
        EXPECT_EQ(Seam.Messages[0].Icon, tMessageIcon::Error);
        // The whole text is compared: the cause in the designer's terms, then, after a line break,
        // the arithmetic text where there is one.
        EXPECT_EQ(Seam.Messages[0].Text.toStdString(), c.Text);
        EXPECT_TRUE(Window->GetWall()->Changed());
        EXPECT_FALSE(TabSelectable(Child<TResultsPage>(*Window, "tabResults")));
    }
}

TEST_F(MainFormTest, EveryPrintButtonOpensThePrintDialog) {
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    // Three cancelled print dialogs are queued; all three consumed proves each button opened one.
    Seam.PrintAnswers = {false, false, false};
    for (QPushButton* print : {Child<QPushButton>(*Window, "btnTieback1_Print"),
                               Child<TResultsPage>(*Window, "tabResults")->btnResults_Print,
                               Child<TChartsPage>(*Window, "tabCharts")->btnChartsPrint})
        print->click();
    EXPECT_TRUE(Seam.PrintAnswers.empty());
    EXPECT_TRUE(Seam.Messages.empty());
}

// Typed text that differs from the committed value makes Calculate pressable,
// and pressing it calculates the typed value.
TEST_F(MainFormTest, CalculateTakesTheTypedText) {
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    ASSERT_FALSE(Child<QPushButton>(*Window, "btnTieback1_Calculate")->isEnabled());
    // Typed text equal to the committed value leaves nothing to calculate.
    TypeOnly("eGeometry_H", "12"); // the committed value again: nothing to calculate
    EXPECT_FALSE(Child<QPushButton>(*Window, "btnTieback1_Calculate")->isEnabled());
    // Typed 20 is not yet in the wall, but it makes Calculate pressable.
    TypeOnly("eGeometry_H", "20");
    EXPECT_DOUBLE_EQ(Window->GetWall()->H(), 12);
    EXPECT_TRUE(Child<QPushButton>(*Window, "btnTieback1_Calculate")->isEnabled());
    // Pressing Calculate commits the typed text first and then calculates, so the wall is no
    // longer Changed.
    QTest::mouseClick(Child<QPushButton>(*Window, "btnTieback1_Calculate"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(Window->GetWall()->H(), 20);
    EXPECT_EQ(Edit("eGeometry_H")->text(), QStringLiteral("20"));
    EXPECT_FALSE(Window->GetWall()->Changed());
    // The results belong to H = 20, not to the H = 12 of the last Calculate.
    EXPECT_NE(ValueLabel("lbGA_EmbedmentDepth"), QStringLiteral("15.6"));
    // The shown depth is the wall's own embedment depth with one decimal, the label's format.
    EXPECT_EQ(ValueLabel("lbGA_EmbedmentDepth"),
              QString::fromStdString(FormatFixed(Window->GetWall()->EmbedmentDepth(), 1)));
    EXPECT_FALSE(Child<QPushButton>(*Window, "btnTieback1_Calculate")->isEnabled());
    EXPECT_TRUE(Seam.Messages.empty());
}

// A print command first commits the typed text; results that then no longer
// belong to the inputs are not printed, and the user is told why.
TEST_F(MainFormTest, PrintCommandsRefuseResultsOfChangedInputs) {
    const struct {
        const char* Name;
        std::function<void()> Run;
    } commands[] = {
        {"Parameters Print", [this] { Child<QPushButton>(*Window, "btnTieback1_Print")->click(); }},
        {"Results Print",
         [this] { Child<TResultsPage>(*Window, "tabResults")->btnResults_Print->click(); }},
        {"Charts Print",
         [this] { Child<TChartsPage>(*Window, "tabCharts")->btnChartsPrint->click(); }},
        {"Print Preview", [this] { Child<QAction>(*Window, "PrintPreview1")->trigger(); }},
        {"Export PDF", [this] { Child<QAction>(*Window, "ExportPdf1")->trigger(); }},
    };
    // Each round types a value one higher, 11 up to 15, so it always differs from the committed
    // one.
    double typed = 10;
    for (const auto& command : commands) {
        SCOPED_TRACE(command.Name);
        // A Calculate at the start of each round makes the results current before the typing makes
        // them stale.
        Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
        Seam.SaveRequests.clear();
        Seam.Messages.clear();
        // One print answer is queued; if it is still there afterwards, no print dialog was opened.
        Seam.PrintAnswers = {false};
        typed += 1;
        TypeOnly("eGeometry_H", QString::number(typed));
        // Typing alone leaves the wall unchanged.
        ASSERT_FALSE(Window->GetWall()->Changed());
        command.Run();
        // The command committed the typed value before deciding, and the changed input made the
        // results stale.
        EXPECT_DOUBLE_EQ(Window->GetWall()->H(), typed); // committed as leaving the editor would
        EXPECT_TRUE(Window->GetWall()->Changed());
        ASSERT_EQ(Seam.Messages.size(), 1u);
        EXPECT_EQ(
            Seam.Messages[0].Text,
            QStringLiteral("The inputs changed after the last Calculate. Press Calculate first."));
        // No document was started: no print dialog, preview or file dialog.
        EXPECT_EQ(Seam.PrintAnswers.size(), 1u);
        EXPECT_EQ(Seam.PrintPreviewCount, 0);
        EXPECT_TRUE(Seam.SaveRequests.empty());
        EXPECT_FALSE(TabSelectable(Child<TResultsPage>(*Window, "tabResults")));
    }
    // Typed text equal to the committed value changes nothing: the print goes on.
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    Seam.Messages.clear();
    Seam.PrintAnswers = {false};
    TypeOnly("eGeometry_H", Edit("eGeometry_H")->CommittedText());
    Child<QPushButton>(*Window, "btnTieback1_Print")->click();
    EXPECT_TRUE(Seam.PrintAnswers.empty());
    EXPECT_TRUE(Seam.Messages.empty());
}

// Save, Open and New also look at the inputs as leaving the editor leaves them.
TEST_F(MainFormTest, FileCommandsCommitTheTypedTextFirst) {
    const QString path = FilePath(QStringLiteral("typed.kst"));
    // Save commits the typed 20 before writing, as the file read back shows.
    TypeOnly("eGeometry_H", "20");
    Seam.SaveAnswers = {path};
    Child<QAction>(*Window, "Save1")->trigger();
    tProjectRecord saved;
    ASSERT_TRUE(ReadProjectFile(QFile::encodeName(path).toStdString(), saved));
    EXPECT_DOUBLE_EQ(saved.Input("H"), 20);

    // Open with no queued answer is cancelled, but the typed S was committed on the way.
    TypeOnly("eGeometry_S", "6");
    Child<QAction>(*Window, "Open1")->trigger(); // cancelled: the typed value stays, committed
    EXPECT_DOUBLE_EQ(Window->GetWall()->S(), 6);
    EXPECT_EQ(Edit("eGeometry_S")->text(), QStringLiteral("6"));

    // The typed B is committed too, then discarded with the rest when the file is opened.
    TypeOnly("eGeometry_B", "2.5");
    Seam.OpenAnswers = {path};
    // Discard answers the question about the unsaved S and B changes.
    Seam.SaveChangesAnswers = {tSaveChoice::Discard};
    Child<QAction>(*Window, "Open1")->trigger(); // the file's inputs replace the committed ones
    EXPECT_DOUBLE_EQ(Window->GetWall()->H(), 20);
    // The file's B of 2 replaces the typed 2.5, and the editor shows it.
    EXPECT_DOUBLE_EQ(Window->GetWall()->B(), 2);
    EXPECT_EQ(Edit("eGeometry_B")->text(), QStringLiteral("2"));

    // New discards the typed 25 and shows the default 12 as committed text.
    TypeOnly("eGeometry_H", "25");
    Seam.SaveChangesAnswers = {tSaveChoice::Discard};
    Child<QAction>(*Window, "New1")->trigger();
    EXPECT_DOUBLE_EQ(Window->GetWall()->H(), 12);
    EXPECT_EQ(Edit("eGeometry_H")->text(), Edit("eGeometry_H")->CommittedText());
    EXPECT_EQ(Edit("eGeometry_H")->text(), QStringLiteral("12"));
    EXPECT_TRUE(Seam.Messages.empty());
}

// --- The File commands.

TEST_F(MainFormTest, SavedDesignOpensWithEveryInputAndProjectValue) {
    TypeAndLeave("eSoilsData_phi", "34");
    TypeAndLeave("eGeometry_H", "18.5");
    TypeAndLeave("eSeismicDesign_Load", "2.25");
    Child<QComboBox>(*Window, "cbSteelShape_SBSize")->setCurrentIndex(3);
    Child<QComboBox>(*Window, "cbLaggingDesign_LaggingDesign")->setCurrentIndex(0);
    TypeAndLeave("eLaggingDesign_FlatFactor", "1.2");
    tProjectInfo info;
    info.DesignedBy = "J. Ortíz";
    info.Organization = "Shoring & Co";
    info.Project = "Pier 4";
    info.JobNum = "24-117";
    info.Client = "Harbour Board";
    info.WallLocation = "North side";
    // The fraction is the time of day and must survive the round trip.
    info.Date = 45000.75; // a date with its time of day
    // Written into the document directly, as the project fields would.
    ReplaceProjectInfo(Window->GetDocument(), info);
    EXPECT_EQ(Window->GetProjectInfo(), info);
    // Captured before saving, to compare with the design as reopened.
    const tProjectRecord saved = CaptureProject(*Window->GetWall(), Window->GetProjectInfo());

    const QString path = FilePath(QStringLiteral("design.kst"));
    Seam.SaveAnswers.push_back(path);
    Child<QAction>(*Window, "Save1")->trigger();
    ASSERT_TRUE(QFile::exists(path));
    // Six texts of 8 (one byte for the accented letter), 12, 6, 6, 13 and 10 bytes.
    EXPECT_EQ(QFile(path).size(), 176 + 8 + 12 + 6 + 6 + 13 + 10);

    // New needs no answer here: the design was just saved, so nothing is asked.
    Child<QAction>(*Window, "New1")->trigger();
    Seam.OpenAnswers.push_back(path);
    Child<QAction>(*Window, "Open1")->trigger();
    EXPECT_TRUE(Seam.Messages.empty());
    EXPECT_EQ(CaptureProject(*Window->GetWall(), Window->GetProjectInfo()), saved);
    EXPECT_EQ(Edit("eGeometry_H")->text(), QStringLiteral("18.5"));
    EXPECT_EQ(Child<QComboBox>(*Window, "cbSteelShape_SBSize")->currentIndex(), 3);
    EXPECT_EQ(Child<QComboBox>(*Window, "cbLaggingDesign_LaggingDesign")->currentIndex(), 0);
    // Opening a file brings the Parameters tab forward.
    EXPECT_EQ(Child<QTabWidget>(*Window, "pgcMain")->currentWidget(),
              Child<QWidget>(*Window, "tabParameters"));
    // An opened design is marked Changed, so its results need a Calculate.
    EXPECT_TRUE(Window->GetWall()->Changed());

    // Each dialog offers its own last name, starting in the user folder.
    Child<QAction>(*Window, "Save1")->trigger();
    Child<QAction>(*Window, "Open1")->trigger();
    EXPECT_EQ(Seam.SaveRequests.back().SelectedFile, path);
    EXPECT_EQ(Seam.OpenRequests.back().SelectedFile, path);
    // The open dialog starts in the user folder and preselects the last saved name.
    EXPECT_EQ(Seam.OpenRequests.back().Directory, Window->GetUserFolder());
}

// Dates count days from 30 December 1899; the fraction is the time of day,
// kept when another day is picked.
TEST_F(MainFormTest, ProjectDateKeepsItsTimeOfDay) {
    struct {
        double Stored;
        QDate Shown;
    } const cases[] = {{1.0, {1899, 12, 31}},
                       {2.5, {1900, 1, 1}},
                       {0, {1899, 12, 30}},
                       {45000.25, {2023, 3, 15}},
                       {-1.25, {1899, 12, 29}}};
    // The stored value is a day count: its whole part picks the day shown, its fraction the hidden
    // time of day.
    tProjectInfo info;
    for (const auto& c : cases) {
        // -1.25 shows one day before day zero, not two: the day is the whole part taken toward
        // zero.
        info.Date = c.Stored;
        ReplaceProjectInfo(Window->GetDocument(), info);
        EXPECT_EQ(Child<QDateEdit>(*Window, "dpInfo_Date")->date(), c.Shown) << c.Stored;
        EXPECT_DOUBLE_EQ(Window->GetProjectInfo().Date, c.Stored);
    }
    // Picking another day keeps the fraction: day 1 becomes day 3 of the year after day zero, so
    // 2.5 becomes 4.5.
    info.Date = 2.5;
    ReplaceProjectInfo(Window->GetDocument(), info);
    Child<QDateEdit>(*Window, "dpInfo_Date")->setDate(QDate(1900, 1, 3));
    EXPECT_DOUBLE_EQ(Window->GetProjectInfo().Date, 4.5);
}

TEST_F(MainFormTest, DialogsStartInTheUserFolderWhichIsNeverCreated) {
    // Shown so the dialogs open as they would for a user.
    Window->show();
    EXPECT_TRUE(Window->GetUserFolder().endsWith(QStringLiteral("/Kestrow/")));
    // The folder is offered to the dialogs but never made: after two dialogs it still does not
    // exist, and no error is reported.
    EXPECT_FALSE(QDir(Window->GetUserFolder()).exists());
    Child<QAction>(*Window, "Open1")->trigger();
    Child<QAction>(*Window, "Save1")->trigger();
    EXPECT_EQ(Seam.OpenRequests.back().Directory, Window->GetUserFolder());
    EXPECT_EQ(Seam.SaveRequests.back().Directory, Window->GetUserFolder());
    EXPECT_TRUE(Seam.Messages.empty());
    Window->close();
}

// A new design is dated today, at start-up as after File > New, and no edit of another field
// changes its date: one typed project text, then Save, reads back today.
TEST_F(MainFormTest, NewDesignStaysDatedTodayThroughEditsAndSave) {
    // Today as a whole day count from day zero, with no fraction.
    const double today = QDate(1899, 12, 30).daysTo(QDate::currentDate());
    for (const char* start : {"start-up", "File > New"}) {
        SCOPED_TRACE(start);
        // The second pass starts from a design with an old date, discarded by File > New.
        if (std::string(start) == "File > New") {
            tProjectInfo old;
            old.Date = 40000.5;
            ReplaceProjectInfo(Window->GetDocument(), old);
            Seam.SaveChangesAnswers = {tSaveChoice::Discard};
            Child<QAction>(*Window, "New1")->trigger();
        }
        EXPECT_DOUBLE_EQ(Window->GetProjectInfo().Date, today);
        // A project text and a committed number are edited; neither may move the date.
        QTest::keyClicks(Child<QLineEdit>(*Window, "eInfo_Project"), "Pier 4");
        TypeAndLeave("eGeometry_H", "16");
        EXPECT_EQ(Child<QDateEdit>(*Window, "dpInfo_Date")->date(), QDate::currentDate());
        const QString path = FilePath(QStringLiteral("dated.kst"));
        Seam.SaveAnswers = {path};
        Child<QAction>(*Window, "Save1")->trigger();
        tProjectRecord saved;
        // The file read back holds the typed project text and today's date.
        ASSERT_TRUE(ReadProjectFile(QFile::encodeName(path).toStdString(), saved));
        EXPECT_EQ(saved.Info.Project, "Pier 4");
        EXPECT_DOUBLE_EQ(saved.Info.Date, today);
    }
}

TEST_F(MainFormTest, NewKeepsDesignerAndOrganizationAndDatesToday) {
    // The fields in order: designer, organization, project, job number, client, wall location,
    // date.
    tProjectInfo info{"Designer", "Org", "Project", "Job", "Client", "Place", 40000.5};
    ReplaceProjectInfo(Window->GetDocument(), info);
    TypeAndLeave("eGeometry_H", "20");
    Child<QComboBox>(*Window, "cbSteelShape_SBSize")->setCurrentIndex(2);
    Seam.SaveChangesAnswers.push_back(tSaveChoice::Discard);
    Child<QAction>(*Window, "New1")->trigger();
    // New asks exactly once about the unsaved changes.
    EXPECT_EQ(Seam.SaveChangesQuestions.size(), 1u);
    const tProjectInfo now = Window->GetProjectInfo();
    EXPECT_EQ(now.DesignedBy, "Designer");
    EXPECT_EQ(now.Organization, "Org");
    // Joining the four fields proves each one is empty.
    EXPECT_EQ(now.Project + now.JobNum + now.Client + now.WallLocation, "");
    EXPECT_EQ(Child<QDateEdit>(*Window, "dpInfo_Date")->date(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(now.Date, QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    EXPECT_EQ(Edit("eGeometry_H")->text(), QStringLiteral("12"));
    // The new design starts on the first shape of the catalogue already loaded, not a copy of it.
    EXPECT_EQ(Window->GetWall()->ShapeIndex(), 0);
    EXPECT_EQ(Window->GetWall()->Shapes(), Window->GetBeamShapes());
    EXPECT_EQ(Child<QTabWidget>(*Window, "pgcMain")->currentWidget(),
              Child<QWidget>(*Window, "tabParameters"));
}

TEST_F(MainFormTest, MissingOrTruncatedFilesChangeNothing) {
    tProjectInfo info{"Designer", "Org", "Project", "Job", "Client", "Place", 40000};
    ReplaceProjectInfo(Window->GetDocument(), info);
    TypeAndLeave("eGeometry_H", "20");
    const tProjectRecord before = CaptureProject(*Window->GetWall(), Window->GetProjectInfo());

    // A file that does not exist: the Discard answer is given but the design is kept, since
    // nothing was read.
    Seam.OpenAnswers.push_back(FilePath(QStringLiteral("missing.kst")));
    // Discarding the typed changes is only a promise: nothing is lost until
    // a file has been read whole.
    Seam.SaveChangesAnswers.push_back(tSaveChoice::Discard);
    Child<QAction>(*Window, "Open1")->trigger();
    // A missing file gives the short load message.
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_EQ(Seam.Messages[0].Icon, tMessageIcon::Error);
    EXPECT_EQ(Seam.Messages[0].Text, QStringLiteral("Error occured while loading file!"));

    // A file that ends inside the numbers: the general error report, nothing applied.
    const QString whole = FilePath(QStringLiteral("whole.kst"));
    // The file name for the Save below.
    Seam.SaveAnswers.push_back(whole);
    Child<QAction>(*Window, "New1")->trigger();
    TypeAndLeave("eGeometry_H", "31");
    Child<QAction>(*Window, "Save1")->trigger();
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    const QString truncated = FilePath(QStringLiteral("truncated.kst"));
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The first 100 bytes are fewer than the record's fixed part, so the file ends inside its
    // numbers.
    cut.write(bytes.left(100));
    cut.close();

    // The design is put back as it was before the first Open, so the later compare shows the
    // truncated file applied nothing.
    ReplaceProjectInfo(Window->GetDocument(), info);
    TypeAndLeave("eGeometry_H", "20");
    // Home is brought forward so a failed open can be seen to leave the current page alone.
    Child<QTabWidget>(*Window, "pgcMain")->setCurrentWidget(Child<QWidget>(*Window, "tabHome"));
    Seam.OpenAnswers.push_back(truncated);
    Seam.SaveChangesAnswers.push_back(tSaveChoice::Discard);
    Child<QAction>(*Window, "Open1")->trigger();
    ASSERT_EQ(Seam.Messages.size(), 2u);
    // The truncated file gives the general error report, which names the file, not the short
    // message.
    EXPECT_NE(Seam.Messages[1].Text, QStringLiteral("Error occured while loading file!"));
    EXPECT_TRUE(Seam.Messages[1].Text.contains(QStringLiteral("truncated.kst")))
        << Seam.Messages[1].Text.toStdString();
    // Nothing of the partial file reached the design, its editors or the current page.
    EXPECT_EQ(CaptureProject(*Window->GetWall(), Window->GetProjectInfo()), before);
    EXPECT_EQ(Edit("eGeometry_H")->text(), QStringLiteral("20"));
    EXPECT_EQ(Child<QTabWidget>(*Window, "pgcMain")->currentWidget(),
              Child<QWidget>(*Window, "tabHome"));
}

// The project's open dialog takes a typed name that names no file (loading it
// then reports the error); the logo dialog keeps refusing one.
TEST_F(MainFormTest, OnlyTheProjectOpenDialogTakesAMissingFile) {
    // Both requests are recorded by the scripted seam: the project's Open first, the logo's
    // second.
    Child<QAction>(*Window, "Open1")->trigger();
    Child<QPushButton>(*Window, "btnInfo_LoadLogo")->click();
    ASSERT_EQ(Seam.OpenRequests.size(), 2u);
    const QString missing = FilePath(QStringLiteral("missing.kst"));
    std::unique_ptr<tModalSeam> desktop = MakeDesktopModalSeam();
    // Types the name into the real dialog and accepts; a dialog that refuses
    // the name shows a warning, which is dismissed, and is then cancelled.
    auto choose = [&](const tFileDialogOptions& options) {
        // Queued to run in the file dialog's modal loop; the inner timer is queued for the warning
        // box a refused name raises, and dismisses it.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            QTimer::singleShot(0, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->reject();
            });
            dialog->selectFile(missing);
            // Accepting through QDialog checks the name as OK does; a refused name leaves the
            // dialog visible, so it is cancelled.
            static_cast<QDialog*>(dialog)->accept(); // checks the name as OK does
            if (dialog->isVisible()) dialog->reject();
        });
        return desktop->OpenFileName(nullptr, options);
    };
    // The project dialog returns the missing path; the logo dialog returns an empty name.
    EXPECT_EQ(choose(Seam.OpenRequests[0]), missing);
    EXPECT_EQ(choose(Seam.OpenRequests[1]), QString());
}

TEST_F(MainFormTest, AFileThatCannotBeCreatedGivesTheSaveMessage) {
    // A path inside folders that do not exist cannot be created, so Save reports its error
    // message.
    Seam.SaveAnswers.push_back(FilePath(QStringLiteral("no/such/folder/design.kst")));
    Child<QAction>(*Window, "Save1")->trigger();
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_EQ(Seam.Messages[0].Icon, tMessageIcon::Error);
    EXPECT_EQ(Seam.Messages[0].Text, QStringLiteral("Error occured while saving file!"));
}

// A pipe or a folder is not replaced by the project: refused by name and left as it is.
TEST_F(MainFormTest, SaveOntoAPipeOrAFolderIsRefusedByName) {
    const QString pipe = FilePath(QStringLiteral("pipe.kst"));
    const QString folder = FilePath(QStringLiteral("folder.kst"));
    // mkfifo makes a named pipe readable and writable by the owner only; zero means it was made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(folder));
    // Each target gets one message naming the refusal.
    for (const QString& path : {pipe, folder}) {
        Seam.Messages.clear();
        Seam.SaveAnswers.push_back(path);
        Child<QAction>(*Window, "Save1")->trigger();
        ASSERT_EQ(Seam.Messages.size(), 1u);
        EXPECT_TRUE(Seam.Messages[0].Text.contains("not a regular file: it was left as it is."))
            << Seam.Messages[0].Text.toStdString();
    }
    // The pipe is still there and still not a regular file; the folder stayed empty.
    EXPECT_FALSE(QFileInfo(pipe).isFile());
    EXPECT_TRUE(QFileInfo(pipe).exists());
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(MainFormTest, AFailedCatalogueLoadStillOpensTheWindow) {
    Seam.Messages.clear();
    // The catalogue file is missing: one error message, but the window is still built.
    auto window = MakeWindow(FilePath(QStringLiteral("no-catalogue.dat")));
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_EQ(Seam.Messages[0].Icon, tMessageIcon::Error);
    EXPECT_FALSE(Seam.Messages[0].Text.isEmpty());
    // No shapes are listed, yet the diagrams exist, the Info rollout is open and Home is in front.
    EXPECT_EQ(Child<QComboBox>(*window, "cbSteelShape_SBSize")->count(), 0);
    EXPECT_NE(window->GetShearDiagram(), nullptr);
    EXPECT_NE(window->GetSlopeDiagram(), nullptr);
    EXPECT_TRUE(Child<TRollout>(*window, "rolloutInfo")->IsExpanded());
    EXPECT_EQ(Child<QTabWidget>(*window, "pgcMain")->currentWidget(),
              Child<QWidget>(*window, "tabHome"));
    // With no catalogue both Calculate and Print are disabled, and Ix reads 0.
    EXPECT_FALSE(Child<QPushButton>(*window, "btnTieback1_Calculate")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*window, "btnTieback1_Print")->isEnabled());
    EXPECT_EQ(window->findChild<TNumEdit*>("eSteelShape_Ix")->text(), QStringLiteral("0"));
}

TEST_F(MainFormTest, ExitAsksOnceAndTheWindowGoesCleanly) {
    Window->show();
    // One committed edit, so Exit has unsaved changes to ask about.
    TypeAndLeave("eGeometry_H", "20");
    // One Discard: Exit asks once, by the untitled design's name, opens no save dialog and hides
    // the window.
    Seam.SaveChangesAnswers.push_back(tSaveChoice::Discard);
    Child<QAction>(*Window, "Exit1")->trigger();
    EXPECT_FALSE(Window->isVisible());
    EXPECT_EQ(Seam.SaveChangesQuestions,
              std::vector<QString>{QStringLiteral("Save the changes to Untitled?")});
    EXPECT_TRUE(Seam.SaveRequests.empty());
    EXPECT_TRUE(Seam.Messages.empty());
    // Going, the window takes the diagrams from the Charts tab before it frees them: under the
    // sanitizers, any later touch of the wall, the catalogue or a diagram fails the test.
    Window.reset();
}

TEST_F(MainFormTest, ResizingWithTheChartsShownKeepsThirds) {
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    Window->show();
    Child<QTabWidget>(*Window, "pgcMain")
        ->setCurrentWidget(Child<TChartsPage>(*Window, "tabCharts"));
    // The resize is applied by processing events before the widths are read.
    Window->resize(1000, 700);
    QApplication::processEvents();
    // Integer division: each of the panels measured must be exactly that third.
    const int third = Child<TChartsPage>(*Window, "tabCharts")->width() / 3;
    EXPECT_EQ(Child<TChartsPage>(*Window, "tabCharts")->pnShear->width(), third);
    EXPECT_EQ(Child<TChartsPage>(*Window, "tabCharts")->pnMoment->width(), third);
    // The shear chart has been drawn into its picture.
    EXPECT_FALSE(Child<TChartsPage>(*Window, "tabCharts")->imgShear->pixmap().isNull());
    Window->close();
}

} // namespace


// --- What a new user trips over.

// Text typed into an editor, then the Results tab brought up: leaving the editor commits the
// text, and the results, now stale, stay in front. Their Print, clicked with the mouse, must
// still answer: it refuses the stale results with the message.
TEST_F(MainFormTest, AMouseClickOnTheResultsPrintWithTypedTextRefusesStaleResults) {
    Window->show();
    // The window is made active so the editor really holds the focus and loses it when the tab
    // changes.
    QApplication::setActiveWindow(Window.get());
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    auto* tabs = Child<QTabWidget>(*Window, "pgcMain");
    tabs->setCurrentWidget(Child<QWidget>(*Window, "tabParameters"));
    TNumEdit* h = Edit("eGeometry_H");
    h->setFocus();
    h->selectAll();
    QTest::keyClicks(h, QStringLiteral("15"));
    // The text is typed but not committed before the tab changes.
    ASSERT_TRUE(h->HasTypedText());
    tabs->setCurrentWidget(Child<TResultsPage>(*Window, "tabResults"));
    Seam.Messages.clear();
    Seam.PrintAnswers = {false};
    // A real mouse click on Print: it must report the stale results and leave the queued print
    // answer unused.
    QTest::mouseClick(Child<TResultsPage>(*Window, "tabResults")->btnResults_Print, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(Window->GetWall()->H(), 15);
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_EQ(Seam.Messages[0].Text,
              QStringLiteral("The inputs changed after the last Calculate. Press Calculate first."));
    EXPECT_EQ(Seam.PrintAnswers.size(), 1u); // no print dialog
}

TEST_F(MainFormTest, TheDisabledResultsAndChartsTabsLookDisabled) {
    const QPalette colours = Child<QTabWidget>(*Window, "pgcMain")->tabBar()->palette();
    // The disabled text colour must differ from the active one, or locked tabs would look
    // selectable.
    EXPECT_NE(colours.color(QPalette::Disabled, QPalette::WindowText),
              colours.color(QPalette::Active, QPalette::WindowText));
}

// A committed value changed by its bounds is told in the status bar; the value is clamped as
// before.
TEST_F(MainFormTest, ClampingIsToldInTheStatusBar) {
    // Rows run in order: beta's limit of 30 comes from the phi of 30 set in the row before it.
    const struct {
        const char* Editor;
        const char* Typed;
        double Stored;
        const char* Told; // "" when nothing is said
    } cases[] = {
        {"eSoilsData_phi", "45", 37, "Friction angle limited to 37 deg (10 to 37)"},
        {"eSoilsData_phi", "30", 30, ""},
        {"eSoilsData_beta", "35", 30, "Backfill slope limited to 30 deg (0 to 30)"},
        {"eGeometry_H", "4", 5, "Shored height limited to 5 ft (5 to 32)"},
        {"eSoilsData_FSp", "1.2", 1.33, "Passive factor of safety limited to 1.33 (1.33 to 2)"},
        {"eSeismicDesign_Load", "-3", -3, ""},
    };
    for (const auto& c : cases) {
        // Cleared so each row sees only its own status message, or none.
        Window->statusBar()->clearMessage();
        TypeAndLeave(c.Editor, QString::fromLatin1(c.Typed));
        EXPECT_EQ(Window->statusBar()->currentMessage(), QString::fromLatin1(c.Told)) << c.Editor;
    }
    // The values as clamped by the rows: phi 30, beta 30 and H 5.
    EXPECT_DOUBLE_EQ(Window->GetWall()->Phi(), 30);
    EXPECT_DOUBLE_EQ(Window->GetWall()->Beta(), 30);
    EXPECT_DOUBLE_EQ(Window->GetWall()->H(), 5);
}

// A file whose values lie outside their ranges opens clamped, and says which, once.
TEST_F(MainFormTest, OpeningAFileWithClampedValuesSaysWhich) {
    // The record is built from a wall made directly, then given out-of-range inputs and written
    // straight to a file, so no editor clamps them.
    tKestrow wall(true);
    tProjectRecord record = CaptureProject(wall, {});
    record.Input("Phi") = 45;
    record.Input("H") = 40;
    const QString path = FilePath(QStringLiteral("steep.kst"));
    ASSERT_TRUE(WriteProjectFile(QFile::encodeName(path).toStdString(), record));
    Seam.OpenAnswers = {path};
    Child<QAction>(*Window, "Open1")->trigger();
    // Phi 45 opens as 37 and H 40 as 32; one information message lists both, in that order.
    EXPECT_DOUBLE_EQ(Window->GetWall()->Phi(), 37);
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_EQ(Seam.Messages[0].Icon, tMessageIcon::Information);
    EXPECT_EQ(Seam.Messages[0].Text,
              QStringLiteral("Some values of steep.kst lay outside their ranges and were limited:\n"
                             "Friction angle limited to 37 deg (10 to 37)\n"
                             "Shored height limited to 32 ft (5 to 32)"));
    // A file within its ranges says nothing.
    Seam.Messages.clear();
    // The same wall written without the changes opens silently.
    ASSERT_TRUE(WriteProjectFile(QFile::encodeName(path).toStdString(), CaptureProject(wall, {})));
    Seam.OpenAnswers = {path};
    Child<QAction>(*Window, "Open1")->trigger();
    EXPECT_TRUE(Seam.Messages.empty());
}

TEST_F(MainFormTest, CalculateOffersTheSaveOnlyWhileThePreferenceIsOn) {
    auto* offer = Child<QAction>(*Window, "OfferSave1");
    EXPECT_TRUE(offer->isChecked());
    // With the preference off, Calculate opens no save dialog and still clears the wall's Changed
    // mark.
    offer->setChecked(false);
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    EXPECT_TRUE(Seam.SaveRequests.empty());
    EXPECT_FALSE(Window->GetWall()->Changed());
    // Kept for the next start.
    EXPECT_FALSE(MakeWindow()->findChild<QAction*>("OfferSave1")->isChecked());
    offer->setChecked(true);
    // An edit makes Calculate pressable again; with the preference back on, it offers the save
    // once.
    TypeAndLeave("eGeometry_H", "14");
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    EXPECT_EQ(Seam.SaveRequests.size(), 1u);
}

// Help: F1 opens the manual in a window with its chapters, search and print; About names the
// version, the Qt version, the licence and the catalogue in use.
TEST_F(MainFormTest, HelpOpensTheManualAndAbout) {
    auto* manual = Child<QAction>(*Window, "Manual1");
    // F1 is the manual's shortcut.
    EXPECT_EQ(manual->shortcut(), QKeySequence(Qt::Key_F1));
    manual->trigger();
    // No error message may come from opening the manual.
    ASSERT_TRUE(Seam.Messages.empty()) << Seam.Messages[0].Text.toStdString();
    auto* window = Window->findChild<QWidget*>(QStringLiteral("frmManual"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto* contents = window->findChild<QListWidget*>(QStringLiteral("lstManual_Contents"));
    // At least eight chapters are listed, the first being the getting-started one.
    ASSERT_GE(contents->count(), 8);
    EXPECT_EQ(contents->item(0)->text(), QStringLiteral("1. Getting started: a first design"));
    auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("tbManual"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Soil Friction Angle, phi")));
    auto* search = window->findChild<QLineEdit*>(QStringLiteral("eManual_Search"));
    search->setText(QStringLiteral("Rankine"));
    // Return in the search field selects the first match in the manual's text.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(browser->textCursor().selectedText(), QStringLiteral("Rankine"));
    // One cancelled print answer is queued; its use shows the manual prints through the seam.
    Seam.PrintAnswers = {false};
    window->findChild<QPushButton*>(QStringLiteral("btnManual_Print"))->click();
    EXPECT_TRUE(Seam.PrintAnswers.empty()); // through the program's print dialog
    // A second trigger brings up the same window instead of making another.
    manual->trigger();                      // the same window again
    EXPECT_EQ(Window->findChildren<QWidget*>(QStringLiteral("frmManual")).size(), 1);

    Child<QAction>(*Window, "About1")->trigger();
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_EQ(Seam.Messages[0].Title, QStringLiteral("About Kestrow"));
    const QString about = Seam.Messages[0].Text;
    // The About text names the version, a build line, the Qt version running, the licence and the
    // catalogue's absolute path.
    for (const QString& part :
         {QStringLiteral("Kestrow 2.2"), QStringLiteral("Build: "),
          QStringLiteral("Qt version: ") + QString::fromLatin1(qVersion()),
          QStringLiteral("Licence: "), QFileInfo(Catalogue).absoluteFilePath()})
        EXPECT_TRUE(about.contains(part)) << part.toStdString() << "\n" << about.toStdString();
}

// Find Lightest: Enter in a criterion refreshes the list and leaves the dialog open; the
// fit in the drill hole is a criterion the user may turn off; every header reads whole; with
// nothing passing the heaviest shapes show their failing values.
TEST_F(MainFormTest, TheFindLightestDialogRefreshesOnEnterAndKeepsItsHeadersWhole) {
    // Runs the real dialog with a search over the window's wall and catalogue.
    const tDesignSearch search(*Window->GetBeamShapes());
    const auto searchWall = [&](const tSearchCriteria& c) {
        return search.Search(*Window->GetWall(), c);
    };
    bool stillOpen = false;
    int rowsFitting = 0, rowsAny = 0, heaviestRows = 0;
    bool markedFailing = false, headersWhole = true;
    QTimer::singleShot(0, [&] {
        QDialog* dialog = TopLevel<QDialog>("dlgFindLightest");
        ASSERT_NE(dialog, nullptr);
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblFindLightest_Shapes"));
        QHeaderView* header = table->horizontalHeader();
        // Every header section must be at least as wide as its text in the header's own font.
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString text = table->horizontalHeaderItem(column)->text();
            if (header->sectionSize(column) < header->fontMetrics().horizontalAdvance(text))
                headersWhole = false;
        }
        // Rows with the hole fit on; unchecking it searches again and must list more shapes.
        rowsFitting = table->rowCount();
        dialog->findChild<QCheckBox*>(QStringLiteral("chkFindLightest_FitsHole"))
            ->setChecked(false);
        rowsAny = table->rowCount();
        auto* deflection = dialog->findChild<QLineEdit*>(QStringLiteral("eFindLightest_MaxDeflection"));
        deflection->setFocus();
        // Typing a tiny limit and pressing Return refreshes the list without accepting the dialog.
        QTest::keyClicks(deflection, QStringLiteral("0.000001"));
        QTest::keyClick(deflection, Qt::Key_Return);
        stillOpen = dialog->isVisible();
        heaviestRows = table->rowCount();
        // With nothing passing, the three heaviest shapes are listed, and column 4 of the first is
        // bold as the failing value.
        if (heaviestRows > 0) markedFailing = table->item(0, 4)->font().bold();
        dialog->reject();
    });
    // The dialog is rejected at the end, so no shape is chosen and -1 comes back.
    EXPECT_EQ(RunFindLightestDialog(Window.get(), searchWall), -1);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(headersWhole);
    EXPECT_GT(rowsFitting, 0);
    EXPECT_GT(rowsAny, rowsFitting); // the deep shapes that do not fit a 24-inch hole
    EXPECT_EQ(heaviestRows, 3);
    EXPECT_TRUE(markedFailing);
}
