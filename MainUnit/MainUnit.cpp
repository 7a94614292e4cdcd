// The main window's frame: creation, menu, tabs, the Home and Design Notes
// tabs, the timer, resizing, destruction and the general error report.
#include "MainUnit/MainUnit.h"
#include "MainUnit/ParametersPage.h"

#include <QAction>
#include <QUndoStack>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ChartsPage.h"
#include "MainUnit/controls.h"
#include "ResultsPage.h"
#include "SitePage.h"
#include "SiteResultsPage.h"
#include "art.h"
#include "beam_shapes/beam_shapes.h"
#include "calculation/calculation.h"
#include "data_files.h"
#include "design_philosophy.h"
#include "dw_diagram/diagram_settings.h"
#include "dw_diagram/dw_diagram.h"
#include "platform/modal.h"

namespace {

// The per-user preference: Calculate first offers to save the project.
const QString OfferSaveKey = QStringLiteral("OfferSaveBeforeCalculate");

QFont ArialPixels(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

QRect FitWindowRect(const QRect& wanted, const QRect& available) {
    if (available.isEmpty()) return wanted;
    QRect fitted(wanted.topLeft(), wanted.size().boundedTo(available.size()));
    // Moved only as far as needed to lie wholly inside the available area.
    if (fitted.right() > available.right()) fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom()) fitted.moveBottom(available.bottom());
    if (fitted.left() < available.left()) fitted.moveLeft(available.left());
    if (fitted.top() < available.top()) fitted.moveTop(available.top());
    return fitted;
}

QRect FitClientRect(const QRect& client, const QMargins& frame, const QRect& available) {
    return FitWindowRect(client.marginsAdded(frame), available).marginsRemoved(frame);
}

std::optional<tKeptGeometry> ReadKeptGeometry(const QByteArray& record) {
    // The record of saveGeometry: magic, version, frame and normal rectangles, screen, the
    // maximized and full-screen flags, the screen's width and, from version 3, the client
    // rectangle.
    QDataStream in(record);
    in.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0, minor = 0;
    in >> magic >> major >> minor;
    if (magic != 0x1D9D0CB || major < 1 || major > 3) return std::nullopt;
    QRect frame, normal, client;
    qint32 screen = 0;
    quint8 maximized = 0, fullScreen = 0;
    qint32 screenWidth = 0;
    in >> frame >> normal >> screen >> maximized >> fullScreen;
    if (major > 1) in >> screenWidth;
    if (major > 2) in >> client;
    if (in.status() != QDataStream::Ok) return std::nullopt;
    tKeptGeometry kept;
    kept.Client = client.isValid() ? client : normal;
    kept.Maximized = maximized != 0;
    if (!kept.Client.isValid()) return std::nullopt;
    return kept;
}

QString DefaultCatalogueFile() {
    const QString working = QStringLiteral("data.dat");
    if (QFileInfo(working).isFile()) return working;
    // Started from a launcher the working folder is anywhere: look where the
    // program keeps its own files.
    const std::string found = FindProgramDataFile(
        "data.dat", QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    return found.empty() ? working : QFile::decodeName(QByteArray::fromStdString(found));
}

TMainForm::TMainForm(tModalSeam& seam, QWidget* parent, const tMainFormOptions& options)
    : QMainWindow(parent), Seam(&seam), Options(options) {
    BuildFrame();
    FormCreate();
}

TMainForm::TMainForm(std::unique_ptr<tModalSeam> seam, QWidget* parent,
                     const tMainFormOptions& options)
    : QMainWindow(parent), OwnedSeam(std::move(seam)), Seam(OwnedSeam.get()), Options(options) {
    BuildFrame();
    FormCreate();
}

TMainForm::~TMainForm() {
    // The history is a child of the window and is cleared as the window's base goes: by then
    // the window's own parts are gone and must not hear of it.
    if (UndoStack) UndoStack->disconnect(this);
    FormDestroy();
}

// --- The frame as laid out at design time.

void TMainForm::BuildFrame() {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Kestrow 2.2"));
    resize(800, 654);
    move(347, 189);
    setFont(ArialPixels(11));
    BuildMenu();

    pgcMain = new QTabWidget(this);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    pgcMain->setFont(ArialPixels(16));
    pgcMain->addTab(BuildHomeTab(), QStringLiteral("Home"));
    pgcMain->addTab(BuildParametersTab(), QStringLiteral("Parameters"));
    pgcMain->addTab(BuildDesignNotesTab(), QStringLiteral("Design Notes"));
    tabResults = new TResultsPage;
    tabResults->setObjectName(QStringLiteral("tabResults"));
    pgcMain->addTab(tabResults, QStringLiteral("Results"));
    tabCharts = new TChartsPage;
    tabCharts->setObjectName(QStringLiteral("tabCharts"));
    pgcMain->addTab(tabCharts, QStringLiteral("Charts"));
    pgcMain->tabBar()->setTabEnabled(pgcMain->indexOf(tabCharts), false);
    // A disabled tab cannot be selected and is drawn greyed, as the platform draws it, so the
    // user sees that the results wait for a Calculate.
    tabSite = new TSitePage;
    tabSite->setObjectName(QStringLiteral("tabSite"));
    pgcMain->addTab(tabSite, QStringLiteral("Site"));
    // A site edit makes the results stale and the design changed, as a wall input does.
    connect(tabSite, &TSitePage::SiteEdited, this, [this] {
        EditSite(tabSite->Site());
        timerMainTimer();
    });
    // The site analysis's results and charts below the inputs and the pressure diagram,
    // current only while the results are: locked like the Results tab.
    pnSiteResults = new TSiteResultsPage;
    tabSite->AddResults(pnSiteResults);
    pnSiteResults->setEnabled(false);
    // The Site tab's panes scroll: it never asks more of the window than the other tabs do.
    tabSite->setMinimumSize(1, 1);
    // Where the designer left the Site tab's splitters, kept per user.
    for (QSplitter* splitter : {tabSite->splSite, tabSite->splSiteTop}) {
        const QString key = QStringLiteral("SiteTab/") + splitter->objectName();
        splitter->restoreState(AppSettings().value(key).toByteArray());
        connect(splitter, &QSplitter::splitterMoved, this,
                [splitter, key] { AppSettings().setValue(key, splitter->saveState()); });
    }
    // A value the Site tab refused, or a unit it converted: told in the status bar too.
    connect(tabSite, &TSitePage::Notice, this, [this](const QString& text) { statusBar()->showMessage(text); });
    connect(tabSite, &TSitePage::PressuresRequested, this,
            [this] { RunGuarded([this] { ShowPressureTable(); }); });
    setCentralWidget(pgcMain);
    // Where passing notices go (a value limited by its range), without a dialog.
    statusBar()->setObjectName(QStringLiteral("sbMain"));

    // The three Print buttons share one handler.
    for (QPushButton* print :
         {Parameters->btnTieback1_Print, tabResults->PrintButton(), tabCharts->PrintButton()})
        connect(print, &QPushButton::clicked, this,
                [this] { RunGuarded([this] { btnTieback1_PrintClick(); }); });

    // F9 calculates from anywhere in the window, while Calculate is offered.
    actCalculate = new QAction(QStringLiteral("Calculate"), this);
    actCalculate->setObjectName(QStringLiteral("actCalculate"));
    actCalculate->setShortcut(Qt::Key_F9);
    actCalculate->setShortcutContext(Qt::WindowShortcut);
    addAction(actCalculate);
    connect(actCalculate, &QAction::triggered, this, [this] {
        if (Parameters->btnTieback1_Calculate->isEnabled())
            Parameters->btnTieback1_Calculate->click();
    });

    // A project file dropped on the window opens it.
    setAcceptDrops(true);
}

void TMainForm::BuildMenu() {
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // The mnemonics make Alt+F open the menu instead of typing into an editor.
    miFile = menuBar()->addMenu(QStringLiteral("&File"));
    miFile->setObjectName(QStringLiteral("miFile"));
    auto item = [this](const char* name, const QString& caption, void (TMainForm::*handler)()) {
        QAction* action = miFile->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
        return action;
    };
    New1 = item("New1", QStringLiteral("&New"), &TMainForm::New1Click);
    New1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    miFile->addSeparator();
    Open1 = item("Open1", QStringLiteral("&Open"), &TMainForm::Open1Click);
    Open1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    miRecent = miFile->addMenu(QStringLiteral("Open &Recent"));
    miRecent->setObjectName(QStringLiteral("miRecent"));
    Save1 = item("Save1", QStringLiteral("&Save"), &TMainForm::Save1Click);
    Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    miFile->addSeparator();
    Print1 = item("Print1", QStringLiteral("&Print..."), &TMainForm::btnTieback1_PrintClick);
    Print1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PrintPreview1 =
        item("PrintPreview1", QStringLiteral("Print Pre&view..."), &TMainForm::PrintPreview1Click);
    ExportPdf1 = item("ExportPdf1", QStringLiteral("&Export PDF..."), &TMainForm::ExportPdf1Click);
    CalculationSheet1 = item("CalculationSheet1", QStringLiteral("Calculation S&heet..."),
                             &TMainForm::CalculationSheet1Click);
    Print1->setEnabled(false);
    PrintPreview1->setEnabled(false);
    ExportPdf1->setEnabled(false);
    CalculationSheet1->setEnabled(false);
    miFile->addSeparator();
    Exit1 = item("Exit1", QStringLiteral("E&xit"), &TMainForm::Exit1Click);
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    RebuildRecentMenu();
    BuildEditMenu();

    // A designer who iterates may turn Calculate's save dialog off; kept per user.
    miOptions = menuBar()->addMenu(QStringLiteral("&Options"));
    miOptions->setObjectName(QStringLiteral("miOptions"));
    OfferSave1 = miOptions->addAction(QStringLiteral("Offer to save before each Calculate"));
    OfferSave1->setObjectName(QStringLiteral("OfferSave1"));
    OfferSave1->setCheckable(true);
    OfferSave1->setChecked(AppSettings().value(OfferSaveKey, true).toBool());
    connect(OfferSave1, &QAction::toggled, this,
            [](bool on) { AppSettings().setValue(OfferSaveKey, on); });
    BuildHelpMenu();
}

bool TMainForm::OffersSaveBeforeCalculate() const {
    return OfferSave1->isChecked();
}

QWidget* TMainForm::BuildHomeTab() {
    tabHome = new QWidget;
    tabHome->setObjectName(QStringLiteral("tabHome"));
    auto* layout = new QVBoxLayout(tabHome);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* title = new QLabel(QStringLiteral("Cantilever Soldier Beam Wall (Kestrow)"));
    title->setObjectName(QStringLiteral("lbHome_Title"));
    title->setFont(ArialPixels(27, true));
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(57);
    layout->addWidget(title);

    auto* version = new QLabel(QStringLiteral("Version 2.1"));
    version->setObjectName(QStringLiteral("lbHome_Version"));
    version->setFont(ArialPixels(21));
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);

    auto* picture = new TSvgPicture(QString::fromLatin1(kestrow::art::HomePicture), {307, 469});
    picture->setObjectName(QStringLiteral("imgHome"));
    layout->addWidget(picture, 1);

    auto* notice = new QLabel(
        QStringLiteral("For the design of temporary cantilever shoring by a qualified engineer.\n"
                       "Check every result against the governing codes before construction."));
    notice->setObjectName(QStringLiteral("lbHome_Notice"));
    notice->setFont(ArialPixels(13));
    notice->setAlignment(Qt::AlignCenter);
    notice->setFixedHeight(41);
    layout->addWidget(notice);
    return tabHome;
}

QWidget* TMainForm::BuildDesignNotesTab() {
    tabDesignNotes = new QWidget;
    tabDesignNotes->setObjectName(QStringLiteral("tabDesignNotes"));
    auto* layout = new QVBoxLayout(tabDesignNotes);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sbDesignNotes"));
    // The handle drawn darker than its groove, so the scroll position reads
    // at a glance whatever the platform style draws.
    scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: #ececec; width: 14px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #8c8c8c; min-height: 24px;"
        " border-radius: 3px; margin: 2px; }"
        "QScrollBar::handle:vertical:hover { background: #6e6e6e; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* text = new QLabel(QString::fromStdString(DesignNotesText()));
    text->setObjectName(QStringLiteral("lbDesignNotes"));
    text->setFont(ArialPixels(13));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setContentsMargins(12, 10, 12, 10);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Below the notes (which the report prints as they stand), what they do not cover.
    auto* site = new QLabel(QStringLiteral(
        "These notes describe Kestrow's own method, the one of the Results and Charts tabs and "
        "of report pages 1 to 8. The site analysis goes further: it carries soil layers with "
        "cohesion, the groundwater behind and in front of the wall with its net pressure below "
        "the excavation, and strip, line and point surcharge loads beside the uniform one. It "
        "is entered and shown on the Site tab and printed on the site pages."));
    site->setObjectName(QStringLiteral("lbDesignNotes_Site"));
    site->setFont(ArialPixels(13));
    site->setWordWrap(true);
    site->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    site->setContentsMargins(12, 0, 12, 10);
    site->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* notes = new QWidget;
    auto* column = new QVBoxLayout(notes);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(text);
    column->addWidget(site);
    column->addStretch();
    scroll->setWidget(notes);
    layout->addWidget(scroll);
    return tabDesignNotes;
}

// --- Creation and destruction.

void TMainForm::FormCreate() {
    LogoFileName.clear();
    Updating = false;
    LoadCatalogue();
    // A new design with its defaults, the catalogue attached, dated today as File > New dates
    // it: the date field shows the document's date, so a document left at day 0 would turn the
    // field to 30 December 1899 at the first edit of any field, and save that.
    Document = std::make_unique<tDesignDocument>(BeamShapes.get());
    Document->NewDesign(DateOnDay(0, QDate::currentDate()));
    Document->AddListener([this](const tDocumentEvent& event) { DocumentChanged(event); });
    RunGuarded([this] { RefreshInputs(); });
    CreateDiagrams();
    LoadLogoSetting();
    Parameters->rolloutInfo->Expand();
    pgcMain->setCurrentWidget(tabHome);
    UpdateTitle();
    timerMainTimer();
}

// Reads the catalogue and fills the shape list. A failure is reported and the
// window carries on without shapes: Calculate and Print then stay unavailable.
void TMainForm::LoadCatalogue() {
    Parameters->cbSteelShape_SBSize->clear();
    try {
        const QString file =
            Options.CatalogueFile.isEmpty() ? DefaultCatalogueFile() : Options.CatalogueFile;
        BeamShapes = LoadBeamShapes(QFile::encodeName(file).toStdString(),
                                    LocaleDecimalSeparator());
        CatalogueFileInUse = QFileInfo(file).absoluteFilePath();
    } catch (const std::exception& error) {
        BeamShapes.reset();
        ShowError(error);
        return;
    }
    for (int i = 0; i < BeamShapes->ShapeCount(); ++i)
        Parameters->cbSteelShape_SBSize->addItem(
            QString::fromStdString(BeamShapes->ShapeAt(i)->ColumnText(1)));
}

void TMainForm::CreateDiagrams() {
    ShearDiagram = std::make_unique<tDiagram2D>();
    MomentDiagram = std::make_unique<tDiagram2D>();
    SlopeDiagram = std::make_unique<tDiagram2D>();
    ApplyScreenSettings(*ShearDiagram, tDiagramKind::Shear);
    ApplyScreenSettings(*MomentDiagram, tDiagramKind::Moment);
    ApplyScreenSettings(*SlopeDiagram, tDiagramKind::Slope);
    for (tDiagram2D* diagram : {ShearDiagram.get(), MomentDiagram.get(), SlopeDiagram.get()})
        diagram->DecimalSeparator = QChar::fromLatin1(LocaleDecimalSeparator());
    tabCharts->SetDiagrams(ShearDiagram.get(), MomentDiagram.get(), SlopeDiagram.get());
}

void TMainForm::FormDestroy() {
    if (tabCharts) tabCharts->SetDiagrams(nullptr, nullptr, nullptr);
    Document.reset();
    BeamShapes.reset();
    ShearDiagram.reset();
    MomentDiagram.reset();
    SlopeDiagram.reset();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!Shown) {
        Shown = true;
        FormShow();
    }
}

void TMainForm::FormShow() {
    FindUserFolder();
}

// The place and size are settled before the window first shows: a shown window's geometry
// follows the platform only later, so the fit would read the size it had before.
void TMainForm::setVisible(bool visible) {
    if (visible && !Placed) {
        Placed = true;
        PlaceOnScreen();
    }
    QMainWindow::setVisible(visible);
}

// The last session's place and size, else the designed ones; either is fitted to the screen it
// lies on (moved and if need be shrunk into its available area, title bar and frame
// included), so that no command ends up off the screen, whatever screen the last session
// used.
void TMainForm::PlaceOnScreen() {
    QRect client(QPoint(347, 189), QSize(800, 654));
    const QByteArray stored = AppSettings().value(QStringLiteral("WindowGeometry")).toByteArray();
    // The toolkit refuses a kept geometry that does not fit the screen of this start; its
    // place and size are then read from the record and fitted here.
    if (!stored.isEmpty() && !restoreGeometry(stored)) {
        if (const std::optional<tKeptGeometry> kept = ReadKeptGeometry(stored)) {
            client = kept->Client;
            if (kept->Maximized) setWindowState(windowState() | Qt::WindowMaximized);
        }
    } else if (!stored.isEmpty()) {
        client = geometry();
    }
    // A window left maximized opens maximized, on the screen the platform gives it.
    if (isMaximized() || isFullScreen()) return;
    const QScreen* screen = QGuiApplication::screenAt(client.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    FitOnScreen(client, screen->availableGeometry());
}

QMargins TMainForm::FrameMargins() const {
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(),
            frame.right() - inner.right(), frame.bottom() - inner.bottom()};
}

// The designed numbers are the client area; the frame (title bar and borders) comes on top
// and must lie on the screen too. Before the window manager has framed the window its frame
// reads as nothing: the fit is then made again once the frame is known.
// Until then a frame is assumed of a title bar and thin borders, so that the title bar lands
// on the screen even where the window manager keeps the client where it was put and hangs its
// frame above it.
void TMainForm::FitOnScreen(const QRect& client, const QRect& available) {
    QMargins margins = FrameMargins();
    FramePending = margins.isNull();
    if (FramePending && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        const int title = std::max(30, style()->pixelMetric(QStyle::PM_TitleBarHeight));
        margins = QMargins(4, title, 4, 4);
    }
    const QRect fitted = FitClientRect(client, margins, available);
    resize(fitted.size().expandedTo(minimumSize()));
    // Placed by its client area: the frame, once it comes, goes around it.
    setGeometry(QRect(fitted.topLeft(), size()));
}

void TMainForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (!FramePending || FrameMargins().isNull()) return;
    FramePending = false;
    const QScreen* screen = this->screen();
    if (!screen || screen->availableGeometry().contains(frameGeometry())) return;
    FitOnScreen(geometry(), screen->availableGeometry());
}

// The documents folder, or the home folder where the platform has none, plus
// "Kestrow/". The folder is never created: a missing one leaves the dialogs
// opening where they open by default.
void TMainForm::FindUserFolder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    UserFolder = QDir(documents).filePath(QStringLiteral("Kestrow")) + QLatin1Char('/');
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainForm::FormResize() {
    // Nothing to draw before the diagrams exist, nor while the Charts tab is
    // hidden: the page lays itself out again when it is next shown.
    if (ShearDiagram && tabCharts && tabCharts->isVisible()) tabCharts->LayoutCharts();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    RunGuarded([this, &mayClose] { mayClose = MaybeSaveChanges(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    if (Shown) AppSettings().setValue(QStringLiteral("WindowGeometry"), saveGeometry());
    QMainWindow::closeEvent(event);
}

void TMainForm::Exit1Click() {
    close();
}

// --- The timer: results can be seen and printed only while they belong to
// the current inputs, and Calculate is offered only when something changed.

void TMainForm::timerMainTimer() {
    // Only reads of flags and counts and enabling of controls: nothing here throws.
    if (!Document) return;
    const bool changed = Document->Wall().Changed();
    // Without a catalogue there is no shape to calculate with.
    const bool haveShapes = BeamShapes && BeamShapes->ShapeCount() > 0;
    // Only the tabs' captions: leaving an editor by bringing up the Results or Charts tab
    // commits its text and makes the results stale while their page is in front. The page
    // itself stays usable, so its Print still answers, commits and refuses stale results
    // with the message, instead of sitting greyed out and doing nothing.
    pgcMain->tabBar()->setTabEnabled(pgcMain->indexOf(tabResults), !changed);
    pgcMain->tabBar()->setTabEnabled(pgcMain->indexOf(tabCharts), !changed);
    pnSiteResults->setEnabled(!changed);
    // Typed text that differs from its committed value is a change too:
    // Calculate commits it first.
    Parameters->btnTieback1_Calculate->setEnabled((changed || HasTypedEntries()) && haveShapes);
    const bool canPrint = !changed && haveShapes;
    Parameters->btnTieback1_Print->setEnabled(canPrint);
    Print1->setEnabled(canPrint);
    PrintPreview1->setEnabled(canPrint);
    ExportPdf1->setEnabled(canPrint);
    CalculationSheet1->setEnabled(canPrint);
}

// --- The general error report.

void TMainForm::ShowError(const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
}

void TMainForm::ShowError(const QString& text) {
    Seam->Message(this, tMessageIcon::Error, QStringLiteral("Kestrow"), text);
}
