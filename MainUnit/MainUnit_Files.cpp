// The File menu: New, Open and Save, the project file on disk, and the
// project information held by the Project Information controls.
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <cmath>

#include "MainUnit/MainUnit.h"
#include "calculation/calculation.h"
#include "platform/modal.h"

namespace {

const QDate DateZero(1899, 12, 30); // day 0 of the stored dates

tFileDialogOptions ProjectDialog(const QString& title, const QString& folder, const QString& last) {
    tFileDialogOptions options;
    options.Title = title;
    options.Directory = folder;
    options.SelectedFile = last;
    // "*" rather than "*.*": here a name need not carry an extension.
    options.Filter = QStringLiteral("Kestrow data files (*.kst);;All files (*)");
    options.DefaultSuffix = QStringLiteral("kst");
    return options;
}

std::string LocalPath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

} // namespace

// --- The project information.

QString TMainForm::GetDesignedBy() const {
    return eInfo_DesignedBy->text();
}
QString TMainForm::GetOrganization() const {
    return eInfo_Organization->text();
}
QString TMainForm::GetProject() const {
    return eInfo_Project->text();
}
QString TMainForm::GetJobNum() const {
    return eInfo_JobNum->text();
}
QString TMainForm::GetClient() const {
    return eInfo_Client->text();
}
QString TMainForm::GetWallLocation() const {
    return eInfo_WallLocation->text();
}
QDate TMainForm::GetProjectDate() const {
    return dpInfo_Date->date();
}

tProjectInfo TMainForm::GetProjectInfo() const {
    tProjectInfo info;
    info.DesignedBy = GetDesignedBy().toStdString();
    info.Organization = GetOrganization().toStdString();
    info.Project = GetProject().toStdString();
    info.JobNum = GetJobNum().toStdString();
    info.Client = GetClient().toStdString();
    info.WallLocation = GetWallLocation().toStdString();
    // Days since 30 December 1899; before it the day counts down while the
    // time of day still counts up, so the fraction's sign follows the day's.
    const double day = static_cast<double>(DateZero.daysTo(dpInfo_Date->date()));
    info.Date = day < 0 ? day - DateFraction : day + DateFraction;
    return info;
}

void TMainForm::SetProjectInfo(const tProjectInfo& info) {
    eInfo_DesignedBy->setText(QString::fromStdString(info.DesignedBy));
    eInfo_Organization->setText(QString::fromStdString(info.Organization));
    double day = 0;
    double fraction = std::isfinite(info.Date) ? std::fabs(std::modf(info.Date, &day)) : 0.0;
    if (!std::isfinite(info.Date) || std::fabs(day) > 3.0e6)
        day = 0; // outside any calendar the date control can show
    dpInfo_Date->setDate(DateZero.addDays(static_cast<qint64>(day)));
    DateFraction = fraction;
    eInfo_Project->setText(QString::fromStdString(info.Project));
    eInfo_JobNum->setText(QString::fromStdString(info.JobNum));
    eInfo_Client->setText(QString::fromStdString(info.Client));
    eInfo_WallLocation->setText(QString::fromStdString(info.WallLocation));
}

// --- Reading and writing.

bool TMainForm::SaveToFile(const QString& fileName) {
    // A site that breaks a rule with its wall would be a damaged block when read again.
    if (const std::vector<tSiteRuleBreak> breaks = SiteRuleBreaks(SiteWallOf(*Wall), Site);
        !breaks.empty())
        throw EProjectFileError("Cannot save: the site breaks a rule: " + breaks.front().Message);
    tProjectRecord record = CaptureProject(*Wall, GetProjectInfo());
    record.Site = Site;
    return WriteProjectFile(LocalPath(fileName), record);
}

// All or nothing: a file that ends early throws before anything is applied,
// so the design on screen stays exactly as it was.
bool TMainForm::LoadFromFile(const QString& fileName) {
    tProjectRecord record;
    if (!ReadProjectFile(LocalPath(fileName), record)) return false;
    ApplyProject(record, *Wall);
    Site = record.Site;
    SetProjectInfo(record.Info);
    pgcMain->setCurrentWidget(tabParameters);
    RefreshInputs();
    SetCurrentFile(fileName);
    return true;
}

// --- The commands.

void TMainForm::Save1Click() {
    CommitTypedEntries();
    SaveCommand();
}

bool TMainForm::SaveCommand() {
    tFileDialogOptions options =
        ProjectDialog(QStringLiteral("Save"), UserFolder, SaveDialogFileName);
    options.ConfirmOverwrite = true;
    const QString chosen = Seam->SaveFileName(this, options);
    if (chosen.isEmpty()) return false;
    SaveDialogFileName = chosen;
    if (!SaveToFile(chosen)) {
        Seam->Message(this, tMessageIcon::Error, QStringLiteral("Error"),
                      QStringLiteral("Error occured while saving file!"));
        return false;
    }
    SetCurrentFile(chosen);
    return true;
}

void TMainForm::Open1Click() {
    CommitTypedEntries();
    if (!MaybeSaveChanges()) return;
    tFileDialogOptions options =
        ProjectDialog(QStringLiteral("Open"), UserFolder, OpenDialogFileName);
    // A typed name that names no file is taken; loading it reports the error.
    options.FileMustExist = false;
    const QString chosen = Seam->OpenFileName(this, options);
    if (chosen.isEmpty()) return;
    OpenDialogFileName = chosen;
    if (!LoadFromFile(chosen))
        Seam->Message(this, tMessageIcon::Error, QStringLiteral("Error"),
                      QStringLiteral("Error occured while loading file!"));
}

void TMainForm::New1Click() {
    CommitTypedEntries();
    if (!MaybeSaveChanges()) return;
    NewDesign();
}

void TMainForm::NewDesign() {
    dpInfo_Date->setDate(QDate::currentDate());
    DateFraction = 0;
    eInfo_Project->clear();
    eInfo_JobNum->clear();
    eInfo_Client->clear();
    eInfo_WallLocation->clear();
    Wall.reset();
    Wall = std::make_unique<tKestrow>(true);
    Wall->SetShapes(BeamShapes.get());
    Site = {};
    pgcMain->setCurrentWidget(tabParameters);
    RefreshInputs();
    CurrentFileName.clear();
    SetDesignModified(false);
    UpdateTitle();
}
