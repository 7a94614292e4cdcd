// The main window: the design's owner, its tabs, menu, timer and commands.
#pragma once

#include <QDate>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <exception>
#include <memory>
#include <vector>

#include "project/project_file.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class tBeamShapes;
class tDiagram2D;
class tKestrow;
class tModalSeam;
class TChartsPage;
class TNumEdit;
class TResultsPage;
class TRollout;
struct TPageGeometry;

// The logo dialog's filter: every picture format this program reads.
QString LogoDialogFilter();

// Where the window finds the files it reads at creation. The defaults are the
// program's own: the catalogue in the working folder.
struct tMainFormOptions {
    QString CatalogueFile = QStringLiteral("data.dat");
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(tModalSeam& seam, QWidget* parent = nullptr,
                       const tMainFormOptions& options = {});
    explicit TMainForm(std::unique_ptr<tModalSeam> seam, QWidget* parent = nullptr,
                       const tMainFormOptions& options = {});
    ~TMainForm() override;

    // --- What the report and the tests read.
    tKestrow* GetWall() const { return Wall.get(); }
    tBeamShapes* GetBeamShapes() const { return BeamShapes.get(); }
    tDiagram2D* GetShearDiagram() const { return ShearDiagram.get(); }
    tDiagram2D* GetMomentDiagram() const { return MomentDiagram.get(); }
    tDiagram2D* GetSlopeDiagram() const { return SlopeDiagram.get(); }
    tModalSeam& GetModalSeam() const { return *Seam; }
    const QString& GetLogoFileName() const { return LogoFileName; }
    const QString& GetUserFolder() const { return UserFolder; }
    // The report prints the logo only while the thumbnail is shown.
    bool IsLogoThumbVisible() const;
    // The seven project information values as the controls hold them (texts
    // UTF-8, date as days since 30 December 1899 with its time of day).
    tProjectInfo GetProjectInfo() const;
    void SetProjectInfo(const tProjectInfo& info);
    // The project date as a calendar date, for the report header.
    QDate GetProjectDate() const;
    QString GetDesignedBy() const;
    QString GetOrganization() const;
    QString GetProject() const;
    QString GetJobNum() const;
    QString GetClient() const;
    QString GetWallLocation() const;
    bool IsUpdating() const { return Updating; }

    // --- Creation, showing, resizing, destruction.
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormDestroy();
    void FindUserFolder();
    // Keeps the tabs and the Calculate and Print commands in step with the
    // wall's changed flag; swallows its own errors.
    void timerMainTimer();

    // --- Parameter entry.
    void RefreshInputs();
    void rolloutExpand(TRollout* sender);
    void CollapseOtherRollouts(const QString& name);
    void eSoilsData_phiValueChanged();
    void eSoilsData_gammaValueChanged();
    void eSoilsData_qsValueChanged();
    void eSoilsData_FSpValueChanged();
    void eSoilsData_PW_BValueChanged();
    void eSoilsData_betaValueChanged();
    void eSoilsData_xValueChanged();
    void eGeometry_HValueChanged();
    void eGeometry_SValueChanged();
    void eGeometry_BValueChanged();
    void eSeismicDesign_LoadValueChanged();
    void eSeismicDesign_LocationValueChanged();
    void eLaggingDesign_BendingStressValueChanged();
    void eLaggingDesign_ShearStressValueChanged();
    void eLaggingDesign_SizeFactorValueChanged();
    void eLaggingDesign_FlatFactorValueChanged();
    void eLaggingDesign_CompressionStressValueChanged();
    void cbSteelShape_SBSizeChange();
    void cbLaggingDesign_LaggingDesignChange();

    // --- Company logo.
    void LoadLogoSetting();
    void btnInfo_LoadLogoClick();
    void imgInfo_LogoThumbClick();

    // --- Calculate and the File menu.
    void btnTieback1_CalculateClick();
    void btnSteelShape_FindLightestClick();
    void New1Click();
    void NewDesign();
    void Open1Click();
    void Save1Click();
    void Exit1Click();
    bool SaveToFile(const QString& fileName);
    bool LoadFromFile(const QString& fileName);

    // --- Printing (MainUnit_Print.cpp).
    void btnTieback1_PrintClick();
    void PrintReport();
    void PrintPreview1Click();
    void ExportPdf1Click();
    void BuildReportPage(int page, QPainter& painter, const TPageGeometry& geometry);

    // The general error report: the text of an error that escaped a command,
    // in a modal message box; the program goes on.
    void ShowError(const std::exception& error);
    void ShowError(const QString& text);
    // Runs one command, turning any escaping error into the general error report.
    template <class F> void RunGuarded(F&& command) {
        try {
            command();
        } catch (const std::exception& error) {
            ShowError(error);
        } catch (...) {
            ShowError(QStringLiteral("Unknown error"));
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFrame();
    void BuildMenu();
    QWidget* BuildHomeTab();
    QWidget* BuildDesignNotesTab();
    QWidget* BuildParametersTab();
    QWidget* BuildRolloutInfo();
    void BuildInputRollouts();
    void NumericValueChanged(int property);
    void LoadCatalogue();
    void CreateDiagrams();
    bool LoadLogoPicture(const QString& fileName);

    std::unique_ptr<tModalSeam> OwnedSeam;
    tModalSeam* Seam = nullptr;
    tMainFormOptions Options;
    bool Shown = false;

public:
    // --- The owned model, catalogue and diagrams.
    std::unique_ptr<tKestrow> Wall;
    std::unique_ptr<tBeamShapes> BeamShapes;
    std::unique_ptr<tDiagram2D> ShearDiagram;
    std::unique_ptr<tDiagram2D> MomentDiagram;
    std::unique_ptr<tDiagram2D> SlopeDiagram;
    bool Updating = false;
    QString UserFolder;
    QString LogoFileName;

    // --- Controls (owned by their Qt parents), named as their object names.
    QMenu* miFile = nullptr;
    QAction *New1 = nullptr, *Open1 = nullptr, *Save1 = nullptr, *Exit1 = nullptr;
    QAction *PrintPreview1 = nullptr, *ExportPdf1 = nullptr;
    QTabWidget* pgcMain = nullptr;
    QWidget *tabHome = nullptr, *tabParameters = nullptr, *tabDesignNotes = nullptr;
    TResultsPage* tabResults = nullptr;
    TChartsPage* tabCharts = nullptr;
    QTimer* timerMain = nullptr;
    TRollout *rolloutInfo = nullptr, *rolloutSoilsData = nullptr, *rolloutGeometry = nullptr,
             *rolloutSteelShape = nullptr, *rolloutSeismicDesign = nullptr,
             *rolloutLaggingDesign = nullptr;
    QLineEdit *eInfo_DesignedBy = nullptr, *eInfo_Organization = nullptr, *eInfo_Project = nullptr,
              *eInfo_JobNum = nullptr, *eInfo_Client = nullptr, *eInfo_WallLocation = nullptr;
    QDateEdit* dpInfo_Date = nullptr;
    QPushButton* btnInfo_LoadLogo = nullptr;
    QPushButton* btnSteelShape_FindLightest = nullptr;
    QLabel* imgInfo_LogoThumb = nullptr;
    QComboBox *cbSteelShape_SBSize = nullptr, *cbLaggingDesign_LaggingDesign = nullptr;
    TNumEdit *eSteelShape_E = nullptr, *eSteelShape_Ix = nullptr, *eSteelShape_fh = nullptr;
    QGroupBox* gbExplanation = nullptr;
    QPushButton *btnTieback1_Calculate = nullptr, *btnTieback1_Print = nullptr;

private:
    // The seventeen numeric editors, in the order of InputProperties() less
    // the shape index and the lagging choice.
    std::vector<TNumEdit*> NumEdits;
    // The logo as loaded: the preview shows this copy at its own size.
    QImage LogoPreview;
    // What each file dialog offers again next time.
    QString SaveDialogFileName, OpenDialogFileName, LogoDialogFileName;
    // The time of day the project date carries (days since 1899-12-30 keep it).
    double DateFraction = 0;
};
