// The kestrow program: one main window on the real dialogs.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <cstring>

#include "MainUnit/MainUnit.h"
#include "MainUnit/controls.h"
#include "art.h"
#include "platform/modal.h"

namespace {

// --screenshot DIR [FILE.kst]: with every dialog answered "cancel", calculates the
// default design (or the one in FILE.kst) and saves each tab, each roll-out and the
// manual's window as a PNG file, then ends; a look at the layout on a headless display.
int SaveScreenshots(const QString& folder, const QString& file) {
    tCancellingModalSeam seam;
    TMainForm window(seam);
    window.show();
    if (!file.isEmpty()) window.RunGuarded([&window, &file] { window.OpenProjectFile(file); });
    QDir().mkpath(folder);
    auto save = [&](const QString& name) {
        QApplication::processEvents();
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    };
    save(QStringLiteral("tab0_tabHome"));
    window.findChild<QPushButton*>(QStringLiteral("btnTieback1_Calculate"))->click();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("pgcMain"));
    auto* parameters = window.findChild<QWidget*>(QStringLiteral("tabParameters"));
    for (int tab = 1; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        save(QStringLiteral("tab%1_%2").arg(tab).arg(tabs->widget(tab)->objectName()));
    }
    tabs->setCurrentWidget(parameters);
    for (TRollout* rollout : parameters->findChildren<TRollout*>()) {
        rollout->Expand();
        save(QStringLiteral("rollout_") + rollout->objectName());
    }
    // The manual's window beside the design.
    window.findChild<QAction*>(QStringLiteral("Manual1"))->trigger();
    if (auto* manual = window.findChild<QWidget*>(QStringLiteral("frmManual"))) {
        QApplication::processEvents();
        manual->grab().save(QDir(folder).filePath(QStringLiteral("manual.png")));
    }
    for (const QString& message : seam.Messages)
        qWarning("%s", qPrintable(message));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrow"));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(kestrow::art::ProgramIcon)));
    // Desktops match the running window to kestrow.desktop by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrow"));
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0)
            return SaveScreenshots(QString::fromLocal8Bit(argv[i + 1]),
                                   i + 2 < argc ? QString::fromLocal8Bit(argv[i + 2]) : QString());
    TMainForm window(MakeDesktopModalSeam());
    window.show();
    // `kestrow design.kst`, as a file manager or the desktop entry starts it.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1 && !arguments.at(1).startsWith(QLatin1Char('-'))) {
        const QString file = arguments.at(1);
        window.RunGuarded([&window, &file] { window.OpenProjectFile(file); });
    }
    return QApplication::exec();
}
