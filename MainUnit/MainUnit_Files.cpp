// The File menu: New, Open and Save, through the design document.
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>

#include "MainUnit/MainUnit.h"
#include "SitePage.h"
#include "MainUnit/ParametersPage.h"
#include "calculation/calculation.h"
#include "platform/modal.h"

namespace {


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

// --- Reading and writing.

bool TMainForm::SaveToFile(const QString& fileName) {
    // A site that breaks a rule with its wall would be a damaged block when read again.
    if (const QString rule = tabSite->RuleBreak(); !rule.isEmpty())
        throw EProjectFileError("Cannot save: the site breaks a rule: " + rule.toStdString());
    if (!Document->Save(LocalPath(fileName))) return false;
    MarkEditsSaved();
    return true;
}

// All or nothing: a file that ends early throws before anything is applied,
// so the design on screen stays exactly as it was.
bool TMainForm::LoadFromFile(const QString& fileName) {
    if (!Document->Load(LocalPath(fileName))) return false;
    ForgetEdits();
    pgcMain->setCurrentWidget(tabParameters);
    RefreshInputs();
    SetCurrentFile(fileName);
    // Values outside their ranges were limited as they arrived: said once, after the design is
    // on screen, so the user knows it is not quite the file's.
    const std::vector<std::string>& clamped = Document->ClampedOnLoad();
    if (!clamped.empty()) {
        QString text = QStringLiteral("Some values of %1 lay outside their ranges and were "
                                      "limited:")
                           .arg(QFileInfo(fileName).fileName());
        for (const std::string& notice : clamped)
            text += QStringLiteral("\n") + QString::fromStdString(notice);
        Seam->Message(this, tMessageIcon::Information, QStringLiteral("Kestrow"), text);
    }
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
    Document->NewDesign(DateOnDay(0, QDate::currentDate()));
    ForgetEdits();
    pgcMain->setCurrentWidget(tabParameters);
    RefreshInputs();
}
