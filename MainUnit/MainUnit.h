// The main window: the design's owner, its tabs, menu, timer and commands.
#pragma once

#include <QDate>
#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <QSettings>
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "document/design_document.h"
#include "project/project_file.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QUndoStack;
class QDragEnterEvent;
class QDropEvent;
class QWidget;
class tBeamShapes;
class tDiagram2D;
class tKestrow;
class tModalSeam;
class TChartsPage;
class TSitePage;
class TNumEdit;
class TParametersPage;
class TResultsPage;
class TSiteResultsPage;
class TRollout;

// The logo dialog's filter: every picture format this program reads.
QString LogoDialogFilter();

// Where the window finds the files it reads at creation. An empty catalogue
// name means the program's own: data.dat in the working folder, else beside
// the program, else in its installed data folder.
struct tMainFormOptions {
    QString CatalogueFile;
};

// The catalogue the window reads when none is named.
QString DefaultCatalogueFile();

// The window rectangle `wanted` kept inside `available`: shrunk to it where
// larger, then moved only as far as needed.
QRect FitWindowRect(const QRect& wanted, const QRect& available);
// The client rectangle `client` of a window whose frame adds `frame` around it, moved and if
// need be shrunk so that the whole frame, title bar included, lies inside `available`.
QRect FitClientRect(const QRect& client, const QMargins& frame, const QRect& available);

// A window geometry kept by saveGeometry, read without a screen to check it against: the
// client rectangle and whether the window was maximized; nothing for a record it cannot read.
struct tKeptGeometry {
    QRect Client;
    bool Maximized = false;
};
std::optional<tKeptGeometry> ReadKeptGeometry(const QByteArray& record);

// The per-user settings: organisation "Brenmoor", application "Kestrow2".
QSettings AppSettings();

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(tModalSeam& seam, QWidget* parent = nullptr,
                       const tMainFormOptions& options = {});
    explicit TMainForm(std::unique_ptr<tModalSeam> seam, QWidget* parent = nullptr,
                       const tMainFormOptions& options = {});
    ~TMainForm() override;

    // --- The design the window shows and edits: every change of a value goes
    // through the document's ReplaceValue, and the window follows what the
    // document tells its listeners.
    tDesignDocument& GetDocument() const { return *Document; }
    // nullptr once the window has let go of its design.
    const tKestrow* GetWall() const { return Document ? &Document->Wall() : nullptr; }
    // The site of the design: the ground, water and loads the Site tab edits.
    const tSite& GetSite() const { return Document->Site(); }
    tBeamShapes* GetBeamShapes() const { return BeamShapes.get(); }
    tDiagram2D* GetShearDiagram() const { return ShearDiagram.get(); }
    tDiagram2D* GetMomentDiagram() const { return MomentDiagram.get(); }
    tDiagram2D* GetSlopeDiagram() const { return SlopeDiagram.get(); }
    tModalSeam& GetModalSeam() const { return *Seam; }
    const QString& GetLogoFileName() const { return LogoFileName; }
    const QString& GetUserFolder() const { return UserFolder; }
    // The report prints the logo only while the thumbnail is shown.
    bool IsLogoThumbVisible() const;
    // The seven project information values as the document holds them (texts
    // UTF-8, date as days since 30 December 1899 with its time of day).
    const tProjectInfo& GetProjectInfo() const { return Document->Info(); }
    bool IsUpdating() const { return Updating; }

    // --- Parameter entry.
    void RefreshInputs();
    void rolloutExpand(TRollout* sender);
    void CollapseOtherRollouts(const QString& name);
    void cbSteelShape_SBSizeChange();
    void cbLaggingDesign_LaggingDesignChange();

    // --- Company logo.
    void LoadLogoSetting();

    // --- Calculate and the File menu.
    // Commits every editor that holds typed text, exactly as leaving it
    // would: each command calls it first, so it sees the inputs on screen.
    void CommitTypedEntries();
    // True while some editor holds typed text that differs from its committed text.
    bool HasTypedEntries() const;
    // Options > "Offer to save before each Calculate" (on unless the user turned it off).
    bool OffersSaveBeforeCalculate() const;
    void btnSteelShape_FindLightestClick();
    void Exit1Click();
    bool SaveToFile(const QString& fileName);
    bool LoadFromFile(const QString& fileName);
    // The handler of every numeric editor: replaces the named input (the input
    // table's name) by the value committed; the document clamps it.
    void NumericValueChanged(const QString& input, double value);

    // --- Help (MainUnit_Help.cpp): the manual's window and About.
    void About1Click();
    // Version, build, Qt version, licence and the catalogue file in use.
    QString AboutText() const;

    // --- Printing (MainUnit_Print.cpp).
    // The print commands' first step: commits typed text, then, when the
    // results no longer belong to the inputs, says so and returns false.
    bool ResultsBelongToInputs();
    void PrintReport();
    void PrintPreview1Click();
    // File > Calculation Sheet...: the sheet in a preview with Print and Export PDF.
    void CalculationSheet1Click();
    // The Site tab's "Pressures...": the pressure table of the design on its site.
    void ShowPressureTable();

    // The general error report: the text of an error that escaped a command,
    // in a modal message box; the program goes on.
    void ShowError(const std::exception& error);
    void ShowError(const QString& text);
    // Runs one command, turning any escaping error into the general error
    // report; then brings the commands in step with what the command changed.
    template <class F> void RunGuarded(F&& command) {
        try {
            command();
        } catch (const std::exception& error) {
            ShowError(error);
        } catch (...) {
            ShowError(QStringLiteral("Unknown error"));
        }
        timerMainTimer();
    }

    // --- The design's file and its unsaved changes (MainUnit_Session.cpp).
    // The project file the design was last saved to or opened from; empty
    // for a design not yet named.
    QString GetCurrentFileName() const;
    // True when the design or its project information changed since it was
    // last saved, opened or made new.
    bool IsDesignModified() const { return Document->Modified(); }
    // Before the design would be replaced or closed: when it holds unsaved
    // changes, asks "Save the changes to <name>?". True when the caller may
    // go on (saved, discarded, or nothing to save); false on Cancel or when
    // the save did not happen.
    bool MaybeSaveChanges();
    // Opens a project file named outside the File > Open dialog (the command
    // line, a dropped file, the recent files), after asking about unsaved
    // changes. Reports a file that cannot be read.
    void OpenProjectFile(const QString& fileName);
    // The recent project files, newest first (at most eight).
    QStringList RecentFiles() const;

    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // --- Creation, showing, resizing, destruction: from the constructor, the first show,
    // each resize and the destructor.
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormDestroy();
    void FindUserFolder();
    void PlaceOnScreen();

    // The handlers of the File menu's commands, the logo's buttons and the print button,
    // reached through their actions and widgets.
    void New1Click();
    void Open1Click();
    void Save1Click();
    void btnInfo_LoadLogoClick();
    void btnInfo_RemoveLogoClick();
    void btnTieback1_CalculateClick();
    void Manual1Click();
    void imgInfo_LogoThumbClick();
    void btnTieback1_PrintClick();
    void ExportPdf1Click();
    // New without the question about unsaved changes.
    void NewDesign();
    // Keeps the tabs and the Calculate and Print commands in step with the
    // wall's changed flag; swallows its own errors. Called whenever a command
    // or an edit may have changed the design, so an idle window never wakes.
    void timerMainTimer();

    void BuildFrame();
    QMargins FrameMargins() const;
    void FitOnScreen(const QRect& client, const QRect& available);
    void BuildMenu();
    void BuildHelpMenu();
    void BuildEditMenu();
    // Every committed edit of the design goes through these, as a command that Undo takes
    // back: one value by its name (an input or a project information key), or the site.
    void EditValue(const std::string& name, const tDocumentValue& value);
    void EditSite(const tSite& site);
    // The company logo (a per-user setting, not part of the design): on the history too, but
    // never counted as a change of the design.
    void EditLogo(const QString& fileName);
    void SetLogoFile(const QString& fileName);
    // The modified mark from the history: modified when an edit of the design lies between
    // the state last saved or opened and the present one.
    void FollowSavedState();
    // New and Open start a history of their own; a save marks where the file stands.
    void ForgetEdits();
    void MarkEditsSaved();
    QWidget* BuildHomeTab();
    QWidget* BuildDesignNotesTab();
    QWidget* BuildParametersTab();
    void LoadCatalogue();
    void CreateDiagrams();
    bool LoadLogoPicture(const QString& fileName, QString* why = nullptr);
    // Save1Click's work: true when the file was written.
    bool SaveCommand();
    // What the window does when the document changed: shows the values, the
    // title and the modified mark.
    void DocumentChanged(const tDocumentEvent& event);
    // Remembers a file just saved or opened in the recent files.
    void SetCurrentFile(const QString& fileName);
    void UpdateTitle();
    void AddRecentFile(const QString& fileName);
    void RebuildRecentMenu();

    std::unique_ptr<tModalSeam> OwnedSeam;
    tModalSeam* Seam = nullptr;
    tMainFormOptions Options;
    bool Shown = false;
    bool Placed = false; // fitted to the screen before the first show
    // The window was fitted before its frame was known: fit it again when the frame appears.
    bool FramePending = false;

    // --- The owned catalogue, design and diagrams (GetDocument() and the
    // others above read them). The catalogue comes first: the design refers
    // to it and goes before it.
    std::unique_ptr<tBeamShapes> BeamShapes;
    std::unique_ptr<tDesignDocument> Document;
    std::unique_ptr<tDiagram2D> ShearDiagram;
    std::unique_ptr<tDiagram2D> MomentDiagram;
    std::unique_ptr<tDiagram2D> SlopeDiagram;
    bool Updating = false;
    QString UserFolder;
    QString LogoFileName;
    // The catalogue file read at creation, as an absolute path; empty when none was read.
    QString CatalogueFileInUse;

    // --- Controls (owned by their Qt parents), named as their object names:
    // from outside the window they are found by those names. The Parameters
    // tab's own controls are reached through the page.
    QMenu* miFile = nullptr;
    QMenu* miRecent = nullptr;
    QAction *New1 = nullptr, *Open1 = nullptr, *Save1 = nullptr, *Exit1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* actCalculate = nullptr; // F9, wherever the focus is
    QAction *PrintPreview1 = nullptr, *ExportPdf1 = nullptr;
    QAction* CalculationSheet1 = nullptr;
    QUndoStack* UndoStack = nullptr;
    QMenu* miEdit = nullptr;
    QAction *Undo1 = nullptr, *Redo1 = nullptr;
    QMenu* miOptions = nullptr;
    QAction* OfferSave1 = nullptr;
    QMenu* miHelp = nullptr;
    QAction *Manual1 = nullptr, *About1 = nullptr;
    QWidget* ManualWindow = nullptr; // made when first asked for, owned as a child window
    QTabWidget* pgcMain = nullptr;
    QWidget *tabHome = nullptr, *tabParameters = nullptr, *tabDesignNotes = nullptr;
    TResultsPage* tabResults = nullptr;
    TChartsPage* tabCharts = nullptr;
    TSitePage* tabSite = nullptr;
    TSiteResultsPage* pnSiteResults = nullptr;

    // The Parameters tab: the roll-outs and their editors.
    TParametersPage* Parameters = nullptr;
    // The logo as loaded: the preview shows this copy at its own size.
    QImage LogoPreview;
    // The notice of a unit typed with the number being committed, joined to a limit notice.
    QString UnitNotice;
    // What each file dialog offers again next time.
    QString SaveDialogFileName, OpenDialogFileName, LogoDialogFileName;
};
