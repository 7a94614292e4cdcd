// The window as a desktop program: unsaved work is never lost without a
// question, the keyboard reaches every command, recent files, opening a
// named or dropped file, fitting the screen, an idle window that never wakes,
// and the small things around the logo, printing and the scroll bars.
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "MainUnit/MainUnit.h"
#include "MainUnit/controls.h"
#include "ResultsPage.h"
#include "calculation/calculation.h"
#include "window_seam.h"
#include "window_children.h"

namespace {

const QString Catalogue = QStringLiteral(KESTROW_BIN_DIR "/data.dat");

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppSettings().clear();
        ASSERT_TRUE(Folder.isValid());
        Window = MakeWindow();
    }
    void TearDown() override { AppSettings().clear(); }

    std::unique_ptr<TMainForm> MakeWindow() {
        tMainFormOptions options;
        options.CatalogueFile = Catalogue;
        return std::make_unique<TMainForm>(Seam, nullptr, options);
    }

    template <class T> T* Find(const char* name) {
        T* found = Window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void TypeAndLeave(const char* name, const QString& typed) {
        ::TypeAndLeave(Find<TNumEdit>(name), typed);
    }

    QString Saved(const QString& name) {
        // A project file written through the normal save.
        const QString path = Folder.filePath(name);
        Seam.SaveAnswers.push_back(path);
        Child<QAction>(*Window, "Save1")->trigger();
        return path;
    }

    tWindowScriptedSeam Seam;
    QTemporaryDir Folder;
    std::unique_ptr<TMainForm> Window;
};

// --- Never lose typed work.

TEST_F(SessionTest, TitleNamesTheFileAndShowsUnsavedChanges) {
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Kestrow 2.2"));
    EXPECT_FALSE(Window->isWindowModified());
    TypeAndLeave("eGeometry_H", "20");
    EXPECT_TRUE(Window->isWindowModified());
    // A design not yet named shows its changes too.
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Untitled[*] - Kestrow 2.2"));

    const QString path = Saved(QStringLiteral("north wall.kst"));
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("north wall.kst[*] - Kestrow 2.2"));
    EXPECT_FALSE(Window->isWindowModified());
    EXPECT_EQ(Window->GetCurrentFileName(), path);

    // Project information is saved with the design, so typing it counts.
    QTest::keyClicks(Find<QLineEdit>("eInfo_Client"), QStringLiteral("City"));
    EXPECT_TRUE(Window->isWindowModified());

    Seam.SaveChangesAnswers.push_back(tSaveChoice::Discard);
    Child<QAction>(*Window, "New1")->trigger();
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Kestrow 2.2"));
    EXPECT_FALSE(Window->isWindowModified());
}

// Every command that would replace or close the design asks first, and
// each answer does what it says.
TEST_F(SessionTest, ReplacingOrClosingAChangedDesignAsksFirst) {
    struct tCase {
        const char* Command;
        std::function<bool(TMainForm&)> Run; // true when the design was replaced or closed
    };
    const QString other = Saved(QStringLiteral("other.kst"));
    const tCase commands[] = {
        {"New",
         [](TMainForm& w) {
             Child<QAction>(w, "New1")->trigger();
             return w.GetWall()->H() == 12;
         }},
        {"Open",
         [&](TMainForm& w) {
             Seam.OpenAnswers.push_back(other);
             Child<QAction>(w, "Open1")->trigger();
             return w.GetWall()->H() == 12;
         }},
        {"recent or dropped file",
         [&](TMainForm& w) {
             w.OpenProjectFile(other);
             return w.GetWall()->H() == 12;
         }},
        {"Exit", [](TMainForm& w) { return w.close(); }},
    };
    for (const tCase& command : commands) {
        for (tSaveChoice answer : {tSaveChoice::Cancel, tSaveChoice::Discard, tSaveChoice::Save}) {
            SCOPED_TRACE(command.Command);
            SCOPED_TRACE(static_cast<int>(answer));
            Window = MakeWindow();
            Window->show();
            TypeAndLeave("eGeometry_H", "25");
            ASSERT_TRUE(Window->IsDesignModified());
            Seam.SaveChangesQuestions.clear();
            Seam.SaveChangesAnswers = {answer};
            const QString target = Folder.filePath(QStringLiteral("kept.kst"));
            QFile::remove(target);
            Seam.SaveAnswers = {target};
            Seam.OpenAnswers.clear();

            const bool replaced = command.Run(*Window);
            ASSERT_EQ(Seam.SaveChangesQuestions.size(), 1u);
            EXPECT_EQ(Seam.SaveChangesQuestions[0],
                      QStringLiteral("Save the changes to Untitled?"));
            EXPECT_EQ(replaced, answer != tSaveChoice::Cancel);
            // Save goes through the normal save: the file holds the typed H.
            EXPECT_EQ(QFile::exists(target), answer == tSaveChoice::Save);
            if (answer == tSaveChoice::Cancel) {
                EXPECT_EQ(Window->GetWall()->H(), 25);
            }
        }
    }
}

TEST_F(SessionTest, CancelledSaveKeepsTheDesignAndAnUnchangedOneIsNotAsked) {
    Window->show();
    TypeAndLeave("eGeometry_H", "25");
    Seam.SaveChangesAnswers = {tSaveChoice::Save};
    Seam.SaveAnswers.clear(); // the save dialog is cancelled
    EXPECT_FALSE(Window->close());
    EXPECT_EQ(Window->GetWall()->H(), 25);

    const QString path = Saved(QStringLiteral("wall.kst"));
    Seam.SaveChangesQuestions.clear();
    Child<QAction>(*Window, "New1")->trigger();
    EXPECT_TRUE(Seam.SaveChangesQuestions.empty());
    Window->OpenProjectFile(path);
    EXPECT_TRUE(Seam.SaveChangesQuestions.empty());
    EXPECT_EQ(Window->GetWall()->H(), 25);
    // Named now: the question names the file.
    TypeAndLeave("eGeometry_H", "26");
    Seam.SaveChangesAnswers = {tSaveChoice::Cancel};
    Child<QAction>(*Window, "New1")->trigger();
    ASSERT_EQ(Seam.SaveChangesQuestions.size(), 1u);
    EXPECT_EQ(Seam.SaveChangesQuestions[0], QStringLiteral("Save the changes to wall.kst?"));
}

// --- The keyboard.

TEST_F(SessionTest, MenuMnemonicsAndShortcuts) {
    EXPECT_EQ(Child<QMenu>(*Window, "miFile")->title(), QStringLiteral("&File"));
    const struct {
        const char* Action;
        QString Text;
        QKeySequence Keys;
    } actions[] = {
        {"New1", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Open1", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Print1", QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"Exit1", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"actCalculate", QStringLiteral("Calculate"), QKeySequence(Qt::Key_F9)},
    };
    for (const auto& a : actions) {
        const QAction* action = Find<QAction>(a.Action);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), a.Text) << a.Action;
        EXPECT_EQ(action->shortcut(), a.Keys) << a.Action;
    }
    // F9 calculates only while Calculate is offered.
    Find<QAction>("actCalculate")->trigger();
    EXPECT_FALSE(Window->GetWall()->Changed());
    EXPECT_EQ(Child<QTabWidget>(*Window, "pgcMain")->currentWidget(),
              Child<TResultsPage>(*Window, "tabResults"));
    EXPECT_TRUE(Find<QAction>("Print1")->isEnabled());
}

TEST_F(SessionTest, RolloutHeadersTakeTheFocusAndOpenFromTheKeyboard) {
    TRollout* geometry = Find<TRollout>("rolloutGeometry");
    EXPECT_TRUE(geometry->Header()->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(geometry->Header(), Qt::Key_Return);
    EXPECT_TRUE(geometry->IsExpanded());
    EXPECT_FALSE(Find<TRollout>("rolloutInfo")->IsExpanded());
    TRollout* seismic = Find<TRollout>("rolloutSeismicDesign");
    QTest::keyClick(seismic->Header(), Qt::Key_Space);
    EXPECT_TRUE(seismic->IsExpanded());
    EXPECT_FALSE(geometry->IsExpanded());
}

TEST_F(SessionTest, TabWalksTheColumnInTheOrderItIsSeen) {
    Window->show();
    Child<QTabWidget>(*Window, "pgcMain")
        ->setCurrentWidget(Child<QWidget>(*Window, "tabParameters"));
    Find<TRollout>("rolloutSoilsData")->Expand();
    QApplication::processEvents();
    QWidget* at = Find<TRollout>("rolloutSoilsData")->Header();
    QStringList walked;
    for (int i = 0; i < 9; ++i) {
        do
            at = at->nextInFocusChain();
        while (!at->isVisible() || !(at->focusPolicy() & Qt::TabFocus) || !at->isEnabled());
        walked << (at->objectName().isEmpty() ? at->parent()->objectName() : at->objectName());
    }
    EXPECT_EQ(walked, (QStringList{"eSoilsData_phi", "eSoilsData_gamma", "eSoilsData_qs",
                                   "eSoilsData_FSp", "eSoilsData_PW_B", "eSoilsData_beta",
                                   "eSoilsData_x", "rolloutGeometry", "rolloutSteelShape"}));
}

TEST_F(SessionTest, RecentFilesKeepTheLastEightAndDropMissingOnes) {
    QStringList paths;
    for (int i = 1; i <= 9; ++i)
        paths.prepend(QFileInfo(Saved(QStringLiteral("wall%1.kst").arg(i))).absoluteFilePath());
    paths.removeLast();
    EXPECT_EQ(Window->RecentFiles(), paths);
    EXPECT_EQ(Child<QMenu>(*Window, "miRecent")->actions().size(), 8);
    EXPECT_EQ(Child<QMenu>(*Window, "miRecent")->actions().front()->text(),
              QStringLiteral("&1 wall9.kst"));

    // Kept beside the logo setting: a new window lists the same files.
    Window = MakeWindow();
    EXPECT_EQ(Window->RecentFiles(), paths);

    QFile::remove(paths.front());
    Child<QMenu>(*Window, "miRecent")->actions().front()->trigger();
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_TRUE(Seam.Messages[0].Text.contains(paths.front()));
    EXPECT_EQ(Window->RecentFiles(), paths.mid(1));

    Child<QMenu>(*Window, "miRecent")->actions().front()->trigger(); // wall8.kst opens
    EXPECT_EQ(Window->GetCurrentFileName(), paths.at(1));
}

// --- Opening a file from outside the Open dialog.

TEST_F(SessionTest, ADroppedProjectFileOpensAfterTheQuestion) {
    const QString path = Saved(QStringLiteral("dropped.kst"));
    TypeAndLeave("eGeometry_H", "30");
    Window->show();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    Seam.SaveChangesAnswers = {tSaveChoice::Discard};
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window.get(), &drop);
    EXPECT_EQ(Seam.SaveChangesQuestions.size(), 1u);
    EXPECT_EQ(Window->GetWall()->H(), 12);
    EXPECT_EQ(Window->GetCurrentFileName(), path);

    // Anything but one project file is refused at the door.
    QMimeData picture;
    picture.setUrls({QUrl::fromLocalFile(Folder.filePath(QStringLiteral("logo.png")))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &picture, Qt::LeftButton,
                            Qt::NoModifier);
    refused.setAccepted(false);
    QApplication::sendEvent(Window.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(SessionTest, ANamedFileThatCannotBeReadIsReported) {
    Window->OpenProjectFile(Folder.filePath(QStringLiteral("missing.kst")));
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_EQ(Seam.Messages[0].Text, QStringLiteral("Error occured while loading file!"));
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Kestrow 2.2"));
}

// --- Fitting the screen.

TEST(FitWindowRect, MovesThenShrinksIntoTheAvailableArea) {
    const QRect designed(347, 189, 800, 654);
    const struct {
        QRect Available, Expected;
    } cases[] = {
        {{0, 0, 1920, 1040}, designed},                // fits: kept
        {{0, 0, 1366, 728}, {347, 74, 800, 654}},      // moved up only
        {{0, 0, 911, 485}, {111, 0, 800, 485}},        // 1366 x 768 at 150 %: shrunk
        {{1920, 0, 1280, 1000}, {1920, 189, 800, 654}} // a second screen to the right
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitWindowRect(designed, c.Available), c.Expected) << c.Available.width();
}

// The frame (a 30-pixel title bar, 4-pixel borders) lies on the screen with the window: the
// client rectangle is placed below the title bar and shrunk by the frame where need be.
TEST(FitClientRect, KeepsTheWholeFrameOnTheScreen) {
    const QRect designed(347, 189, 800, 654);
    const QMargins frame(4, 30, 4, 4);
    const struct {
        QRect Available, Expected;
    } cases[] = {
        {{0, 0, 1920, 1040}, designed},                // fits with its frame: kept
        {{0, 0, 1024, 552}, {220, 30, 800, 518}},      // 1024 x 600 less a 48-pixel panel
        {{0, 0, 911, 485}, {107, 30, 800, 451}},       // 1366 x 768 at 150 %
        {{0, 0, 1280, 994}, {347, 189, 800, 654}},     // 1280 x 1024: kept
        {{1920, 0, 1280, 1000}, {1924, 189, 800, 654}} // a second screen to the right
    };
    for (const auto& c : cases) {
        const QRect client = FitClientRect(designed, frame, c.Available);
        EXPECT_EQ(client, c.Expected) << c.Available.width();
        EXPECT_TRUE(c.Available.contains(client.marginsAdded(frame))) << c.Available.width();
    }
}

TEST_F(SessionTest, OnASmallScreenCalculateAndPrintStayVisible) {
    // 1366 x 768 at 150 % leaves about 911 x 485 logical pixels for a window.
    Window->show();
    Child<QTabWidget>(*Window, "pgcMain")
        ->setCurrentWidget(Child<QWidget>(*Window, "tabParameters"));
    Window->resize(FitWindowRect(QRect(347, 189, 800, 654), QRect(0, 0, 911, 485)).size());
    QApplication::processEvents();
    const QRect client = Window->rect();
    EXPECT_LE(Window->height(), 485);
    for (QPushButton* button : {Child<QPushButton>(*Window, "btnTieback1_Calculate"),
                                Child<QPushButton>(*Window, "btnTieback1_Print")}) {
        const QRect at(button->mapTo(Window.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(client.contains(at)) << button->objectName().toStdString();
    }
}

TEST_F(SessionTest, LaterStartsRestoreTheLastGeometry) {
    Window->show();
    Window->setGeometry(20, 50, 770, 500); // wholly on the 800 x 800 offscreen screen
    QApplication::processEvents();
    const QRect last = Window->geometry();
    EXPECT_TRUE(Window->close());
    Window = MakeWindow();
    Window->show();
    QApplication::processEvents();
    EXPECT_EQ(Window->geometry(), last);
}

// A size kept from a larger screen: the toolkit refuses it on this one, and the window takes
// it fitted to the screen rather than forgetting it.
TEST_F(SessionTest, AGeometryKeptOnALargerScreenIsFittedToThisOne) {
    QMainWindow large;
    large.setGeometry(300, 250, 1200, 900);
    const QByteArray record = large.saveGeometry();
    const std::optional<tKeptGeometry> kept = ReadKeptGeometry(record);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Client, QRect(300, 250, 1200, 900));
    EXPECT_FALSE(ReadKeptGeometry(QByteArray("not a geometry")));
    AppSettings().setValue(QStringLiteral("WindowGeometry"), record);
    Window = MakeWindow();
    Window->show();
    QApplication::processEvents();
    const QRect available = Window->screen()->availableGeometry();
    ASSERT_LT(available.width(), 1200);
    EXPECT_TRUE(available.contains(Window->frameGeometry()));
    // The kept size shrunk to the screen with its frame, not the designed 800 x 654.
    const QRect frame = Window->frameGeometry(), client = Window->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    EXPECT_EQ(client, FitClientRect(QRect(300, 250, 1200, 900), margins, available));
}

// --- Idle means idle.

TEST_F(SessionTest, AnIdleWindowGetsNoTimerEvents) {
    struct tCounter : QObject {
        int Timers = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Timer) ++Timers;
            return false;
        }
    } counter;
    Window->show();
    QApplication::processEvents();
    // One-shot work deferred by the show (the item views lay out their rows once) is let
    // through first; what is counted is what keeps coming, as a polling timer would.
    QTest::qWait(100);
    qApp->installEventFilter(&counter);
    QTest::qWait(300);
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(counter.Timers, 0);

    // The commands still follow every change at once, without polling.
    TypeAndLeave("eGeometry_H", "20");
    EXPECT_TRUE(Child<QPushButton>(*Window, "btnTieback1_Calculate")->isEnabled());
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    EXPECT_FALSE(Child<QPushButton>(*Window, "btnTieback1_Calculate")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*Window, "btnTieback1_Print")->isEnabled());
    TypeAndLeave("eGeometry_H", "21");
    EXPECT_FALSE(Child<QPushButton>(*Window, "btnTieback1_Print")->isEnabled());
    EXPECT_FALSE(Child<QTabWidget>(*Window, "pgcMain")
                     ->isTabEnabled(Child<QTabWidget>(*Window, "pgcMain")
                                        ->indexOf(Child<TResultsPage>(*Window, "tabResults"))));
}

// --- Small things.

TEST_F(SessionTest, AFailedLogoKeepsTheCurrentOneAndSaysWhy) {
    const QString logo = Folder.filePath(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(logo));
    Seam.OpenAnswers.push_back(logo);
    Child<QPushButton>(*Window, "btnInfo_LoadLogo")->click();
    ASSERT_EQ(Window->GetLogoFileName(), logo);

    const QString broken = Folder.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    Seam.OpenAnswers.push_back(broken);
    Child<QPushButton>(*Window, "btnInfo_LoadLogo")->click();
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_TRUE(Seam.Messages[0].Text.contains(QStringLiteral("broken.png")));
    EXPECT_EQ(Window->GetLogoFileName(), logo);
    EXPECT_TRUE(Window->IsLogoThumbVisible());

    // Removed: no thumbnail, no logo in the report, and none at the next start.
    Child<QPushButton>(*Window, "btnInfo_RemoveLogo")->click();
    EXPECT_FALSE(Window->IsLogoThumbVisible());
    EXPECT_TRUE(Window->GetLogoFileName().isEmpty());
    Window = MakeWindow();
    EXPECT_TRUE(Window->GetLogoFileName().isEmpty());
}

TEST_F(SessionTest, PrintingWithoutAPrinterPointsToThePdf) {
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    Seam.Messages.clear();
    Seam.HasPrinter = false;
    Seam.PrintAnswers = {true};
    Child<QPushButton>(*Window, "btnTieback1_Print")->click();
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_TRUE(Seam.Messages[0].Text.contains(QStringLiteral("Export PDF")));
    EXPECT_EQ(Seam.PrintAnswers.size(), 1u); // the print dialog never opened
}

TEST_F(SessionTest, DesignNotesScrollHandleIsDarkerThanItsGroove) {
    Window->resize(800, 400);
    Window->show();
    Child<QTabWidget>(*Window, "pgcMain")
        ->setCurrentWidget(Child<QWidget>(*Window, "tabDesignNotes"));
    QApplication::processEvents();
    QScrollBar* bar = Find<QScrollArea>("sbDesignNotes")->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    bar->setValue(0);
    const QImage shot = bar->grab().toImage();
    const int x = shot.width() / 2;
    // The handle sits at the top, the groove below it.
    const int handle = qGray(shot.pixel(x, 12));
    const int groove = qGray(shot.pixel(x, shot.height() - 4));
    EXPECT_LT(handle + 40, groove) << handle << " " << groove;
}

} // namespace
