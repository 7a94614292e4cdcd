// The main window's frame: creation, menu, tabs, the Home and Design Notes
// tabs, the timer, resizing, destruction and the general error report.
#include "MainUnit/MainUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ChartsPage.h"
#include "MainUnit/controls.h"
#include "ResultsPage.h"
#include "art.h"
#include "beam_shapes/beam_shapes.h"
#include "calculation/calculation.h"
#include "design_philosophy.h"
#include "dw_diagram/diagram_settings.h"
#include "dw_diagram/dw_diagram.h"
#include "platform/modal.h"

namespace {

QFont ArialPixels(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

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
    pgcMain->setTabEnabled(pgcMain->indexOf(tabCharts), false);
    // A disabled tab cannot be selected but is drawn like the others.
    QPalette tabColours = pgcMain->tabBar()->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        tabColours.setColor(QPalette::Disabled, role, tabColours.color(QPalette::Active, role));
    pgcMain->tabBar()->setPalette(tabColours);
    setCentralWidget(pgcMain);

    // The three Print buttons share one handler.
    for (QPushButton* print :
         {btnTieback1_Print, tabResults->PrintButton(), tabCharts->PrintButton()})
        connect(print, &QPushButton::clicked, this,
                [this] { RunGuarded([this] { btnTieback1_PrintClick(); }); });

    timerMain = new QTimer(this);
    timerMain->setObjectName(QStringLiteral("timerMain"));
    timerMain->setInterval(10);
    connect(timerMain, &QTimer::timeout, this, &TMainForm::timerMainTimer);
    timerMain->start();
}

void TMainForm::BuildMenu() {
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    miFile = menuBar()->addMenu(QStringLiteral("File"));
    miFile->setObjectName(QStringLiteral("miFile"));
    auto item = [this](const char* name, const QString& caption, void (TMainForm::*handler)()) {
        QAction* action = miFile->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
        return action;
    };
    New1 = item("New1", QStringLiteral("New"), &TMainForm::New1Click);
    miFile->addSeparator();
    Open1 = item("Open1", QStringLiteral("Open"), &TMainForm::Open1Click);
    Save1 = item("Save1", QStringLiteral("Save"), &TMainForm::Save1Click);
    miFile->addSeparator();
    PrintPreview1 =
        item("PrintPreview1", QStringLiteral("Print Preview..."), &TMainForm::PrintPreview1Click);
    ExportPdf1 = item("ExportPdf1", QStringLiteral("Export PDF..."), &TMainForm::ExportPdf1Click);
    PrintPreview1->setEnabled(false);
    ExportPdf1->setEnabled(false);
    miFile->addSeparator();
    Exit1 = item("Exit1", QStringLiteral("Exit"), &TMainForm::Exit1Click);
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
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* text = new QLabel(QString::fromStdString(DesignNotesText()));
    text->setObjectName(QStringLiteral("lbDesignNotes"));
    text->setFont(ArialPixels(13));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setContentsMargins(12, 10, 12, 10);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    scroll->setWidget(text);
    layout->addWidget(scroll);
    return tabDesignNotes;
}

// --- Creation and destruction.

void TMainForm::FormCreate() {
    LogoFileName.clear();
    Updating = false;
    Wall = std::make_unique<tKestrow>(true);
    LoadCatalogue();
    Wall->SetShapes(BeamShapes.get());
    RunGuarded([this] { RefreshInputs(); });
    CreateDiagrams();
    LoadLogoSetting();
    rolloutInfo->Expand();
    pgcMain->setCurrentWidget(tabHome);
    timerMainTimer();
}

// Reads the catalogue and fills the shape list. A failure is reported and the
// window carries on without shapes: Calculate and Print then stay unavailable.
void TMainForm::LoadCatalogue() {
    cbSteelShape_SBSize->clear();
    try {
        BeamShapes = LoadBeamShapes(QFile::encodeName(Options.CatalogueFile).toStdString(),
                                    LocaleDecimalSeparator());
    } catch (const std::exception& error) {
        BeamShapes.reset();
        ShowError(error);
        return;
    }
    for (int i = 0; i < BeamShapes->ShapeCount(); ++i)
        cbSteelShape_SBSize->addItem(QString::fromStdString(BeamShapes->ShapeAt(i)->ColumnText(1)));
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
    if (timerMain) timerMain->stop();
    if (tabCharts) tabCharts->SetDiagrams(nullptr, nullptr, nullptr);
    Wall.reset();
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
    timerMain->stop();
    QMainWindow::closeEvent(event);
}

void TMainForm::Exit1Click() {
    close();
}

// --- The timer: results can be seen and printed only while they belong to
// the current inputs, and Calculate is offered only when something changed.

void TMainForm::timerMainTimer() {
    // Only reads of flags and counts and enabling of controls: nothing here throws.
    if (!Wall) return;
    const bool changed = Wall->Changed();
    // Without a catalogue there is no shape to calculate with.
    const bool haveShapes = BeamShapes && BeamShapes->ShapeCount() > 0;
    pgcMain->setTabEnabled(pgcMain->indexOf(tabResults), !changed);
    pgcMain->setTabEnabled(pgcMain->indexOf(tabCharts), !changed);
    btnTieback1_Calculate->setEnabled(changed && haveShapes);
    const bool canPrint = !changed && haveShapes;
    btnTieback1_Print->setEnabled(canPrint);
    PrintPreview1->setEnabled(canPrint);
    ExportPdf1->setEnabled(canPrint);
}

// --- The general error report.

void TMainForm::ShowError(const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
}

void TMainForm::ShowError(const QString& text) {
    Seam->Message(this, tMessageIcon::Error, QStringLiteral("Kestrow"), text);
}
