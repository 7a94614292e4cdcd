// The design's file and its unsaved changes: the window title, the question
// before a design is replaced or closed, the recent files, and opening a file
// named on the command line or dropped on the window.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "MainUnit/MainUnit.h"
#include "platform/modal.h"

namespace {

constexpr int RecentFileCount = 8;
const QString RecentFilesKey = QStringLiteral("RecentFiles");
const QString Caption = QStringLiteral("Kestrow 2.2");

// A dropped or named file that looks like a project file.
bool IsProjectFile(const QUrl& url) {
    return url.isLocalFile() &&
           url.toLocalFile().endsWith(QStringLiteral(".kst"), Qt::CaseInsensitive);
}

} // namespace

QString TMainForm::GetCurrentFileName() const {
    return QFile::decodeName(QByteArray::fromStdString(Document->FileName()));
}

// "name.kst[*] - Kestrow 2.2": Qt shows the [*] as an asterisk while the
// window is modified (or as the platform marks a modified window). A design
// not yet named reads "Untitled[*] - Kestrow 2.2" once it has changes, and
// the plain caption before.
void TMainForm::UpdateTitle() {
    const QString fileName = GetCurrentFileName();
    if (!fileName.isEmpty())
        setWindowTitle(QFileInfo(fileName).fileName() + QStringLiteral("[*] - ") + Caption);
    else if (Document->Modified())
        setWindowTitle(QStringLiteral("Untitled[*] - ") + Caption);
    else
        setWindowTitle(Caption);
    setWindowModified(Document->Modified());
}

// The document names itself after the file; the window remembers it.
void TMainForm::SetCurrentFile(const QString& fileName) {
    AddRecentFile(fileName);
}

bool TMainForm::MaybeSaveChanges() {
    // Text still being typed is part of the design: it counts, and is saved.
    CommitTypedEntries();
    if (!Document->Modified()) return true;
    const QString current = GetCurrentFileName();
    const QString name =
        current.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(current).fileName();
    switch (
        Seam->AskSaveChanges(this, Caption, QStringLiteral("Save the changes to %1?").arg(name))) {
    case tSaveChoice::Save:
        // The normal save: its dialog may still be cancelled, and then
        // nothing is lost either.
        return SaveCommand();
    case tSaveChoice::Discard:
        return true;
    case tSaveChoice::Cancel:
        break;
    }
    return false;
}

void TMainForm::OpenProjectFile(const QString& fileName) {
    if (!MaybeSaveChanges()) return;
    if (!LoadFromFile(fileName)) {
        Seam->Message(this, tMessageIcon::Error, QStringLiteral("Error"),
                      QStringLiteral("Error occured while loading file!"));
        return;
    }
    OpenDialogFileName = fileName;
}

// --- Recent files, kept per user beside the logo setting.

QStringList TMainForm::RecentFiles() const {
    return AppSettings().value(RecentFilesKey).toStringList();
}

void TMainForm::AddRecentFile(const QString& fileName) {
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > RecentFileCount)
        files.removeLast();
    AppSettings().setValue(RecentFilesKey, files);
    RebuildRecentMenu();
}

void TMainForm::RebuildRecentMenu() {
    miRecent->clear();
    const QStringList files = RecentFiles();
    int number = 0;
    for (const QString& file : files) {
        ++number;
        // "&1 wall.kst", with the full path where the status tip shows it.
        QString shown = QFileInfo(file).fileName();
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = miRecent->addAction(QStringLiteral("&%1 %2").arg(number).arg(shown));
        action->setObjectName(QStringLiteral("RecentFile%1").arg(number));
        action->setStatusTip(file);
        action->setToolTip(file);
        connect(action, &QAction::triggered, this, [this, file] {
            RunGuarded([this, file] {
                if (!QFileInfo(file).isFile()) {
                    // Gone since it was used: dropped from the list, and said so.
                    QStringList kept = RecentFiles();
                    kept.removeAll(file);
                    AppSettings().setValue(RecentFilesKey, kept);
                    RebuildRecentMenu();
                    Seam->Message(this, tMessageIcon::Warning, QStringLiteral("Open Recent"),
                                  QStringLiteral("The file %1 no longer exists; it was removed "
                                                 "from the recent files.")
                                      .arg(file));
                    return;
                }
                OpenProjectFile(file);
            });
        });
    }
    miRecent->setEnabled(!files.isEmpty());
}

// --- Drag and drop.

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && IsProjectFile(urls.front())) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !IsProjectFile(urls.front())) return;
    event->acceptProposedAction();
    const QString file = urls.front().toLocalFile();
    RunGuarded([this, file] { OpenProjectFile(file); });
}
