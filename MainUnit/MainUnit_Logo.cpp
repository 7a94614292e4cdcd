// The company logo: the per-user setting, the thumbnail and the preview.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMimeDatabase>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <map>

#include "MainUnit/MainUnit.h"
#include "MainUnit/ParametersPage.h"
#include "platform/modal.h"
#include "misc.h"

namespace {

constexpr int ThumbSize = 49; // px, square

} // namespace

QSettings AppSettings() {
    return QSettings(QStringLiteral("Brenmoor"), QStringLiteral("Kestrow2"));
}

// Every picture format this program can read, one line each after a first
// line combining them all.
QString LogoDialogFilter() {
    QMimeDatabase mimes;
    std::map<QString, QStringList> byKind; // description -> patterns
    QStringList all;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        const QString pattern = QStringLiteral("*.") + suffix;
        if (all.contains(pattern)) continue;
        all << pattern;
        QString kind =
            mimes
                .mimeTypeForFile(QStringLiteral("picture.") + suffix, QMimeDatabase::MatchExtension)
                .comment();
        if (kind.isEmpty() ||
            kind == mimes.mimeTypeForName(QStringLiteral("application/octet-stream")).comment())
            kind = suffix.toUpper() + QStringLiteral(" image");
        byKind[kind] << pattern;
    }
    QStringList lines{QStringLiteral("All pictures (%1)").arg(all.join(QLatin1Char(' ')))};
    for (const auto& [kind, patterns] : byKind)
        lines << QStringLiteral("%1 (%2)").arg(kind, patterns.join(QLatin1Char(' ')));
    return lines.join(QStringLiteral(";;"));
}

// Loads the thumbnail and the preview's copy; false when the file is not a
// readable picture, in which case neither changes and `why` says what failed.
bool TMainForm::LoadLogoPicture(const QString& fileName, QString* why) {
    if (fileName.isEmpty()) return false;
    // Asked before the picture is opened: opening a named pipe would wait for a writer
    // forever, here at start-up too (the logo setting is read then).
    if (const std::string notAFile = NotARegularFile(QFile::encodeName(fileName).toStdString());
        !notAFile.empty()) {
        if (why) *why = QStringLiteral("it is not a regular file");
        return false;
    }
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (why) *why = reader.errorString();
        return false;
    }
    QPixmap thumb = QPixmap::fromImage(image);
    // Scaled down to fit, keeping proportions; a smaller logo keeps its size.
    if (thumb.width() > ThumbSize || thumb.height() > ThumbSize)
        thumb = thumb.scaled(ThumbSize, ThumbSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Parameters->imgInfo_LogoThumb->setPixmap(thumb);
    LogoPreview = image;
    return true;
}

bool TMainForm::IsLogoThumbVisible() const {
    return !Parameters->imgInfo_LogoThumb->isHidden();
}

void TMainForm::LoadLogoSetting() {
    LogoFileName.clear();
    {
        QSettings settings = AppSettings();
        // The value holds the path in double quotes: the first and the last
        // character are dropped, whatever they are.
        const QString stored = settings.value(QStringLiteral("LogoFile")).toString();
        if (stored.size() >= 2) LogoFileName = stored.mid(1, stored.size() - 2);
    }
    Parameters->imgInfo_LogoThumb->show();
    LogoDialogFileName = LogoFileName;
    if (!LoadLogoPicture(LogoFileName)) {
        LogoFileName.clear();
        LogoDialogFileName.clear();
        Parameters->imgInfo_LogoThumb->hide();
    }
    Parameters->btnInfo_RemoveLogo->setEnabled(!LogoFileName.isEmpty());
}

void TMainForm::btnInfo_LoadLogoClick() {
    tFileDialogOptions options;
    options.Title = QStringLiteral("Open");
    options.SelectedFile = LogoDialogFileName;
    options.Filter = LogoDialogFilter();
    options.ImagePreview = true;
    const QString chosen = Seam->OpenFileName(this, options);
    if (chosen.isEmpty()) return;
    QString why;
    if (!LoadLogoPicture(chosen, &why)) {
        // The logo in use stays, on screen and in the report.
        Seam->Message(this, tMessageIcon::Warning, QStringLiteral("Company Logo"),
                      QStringLiteral("The picture %1 cannot be read: %2. The company logo "
                                     "stays as it was.")
                          .arg(QDir::toNativeSeparators(chosen), why));
        return;
    }
    // The thumbnail already shows it; the rest follows as an edit that Undo takes back.
    EditLogo(chosen);
}

// No logo from now on: the thumbnail goes, the report prints none and the
// setting is removed, so later starts have none either.
void TMainForm::btnInfo_RemoveLogoClick() {
    EditLogo(QString());
}

// The logo in use becomes `fileName` (empty: none): thumbnail, preview and the per-user setting
// that later starts read. A picture that can no longer be read leaves no logo.
void TMainForm::SetLogoFile(const QString& fileName) {
    if (fileName.isEmpty() || !LoadLogoPicture(fileName)) {
        LogoFileName.clear();
        LogoPreview = QImage();
        Parameters->imgInfo_LogoThumb->clear();
        Parameters->imgInfo_LogoThumb->hide();
        Parameters->btnInfo_RemoveLogo->setEnabled(false);
        QSettings settings = AppSettings();
        settings.remove(QStringLiteral("LogoFile"));
        settings.sync();
        return;
    }
    Parameters->imgInfo_LogoThumb->show();
    LogoFileName = fileName;
    LogoDialogFileName = fileName;
    Parameters->btnInfo_RemoveLogo->setEnabled(true);
    QSettings settings = AppSettings();
    settings.setValue(QStringLiteral("LogoFile"), QLatin1Char('"') + fileName + QLatin1Char('"'));
    settings.sync();
}

void TMainForm::imgInfo_LogoThumbClick() {
    if (LogoPreview.width() <= 0 || LogoPreview.height() <= 0) return;
    Seam->PicturePreview(this, QStringLiteral("Logo Preview"), LogoPreview);
}
