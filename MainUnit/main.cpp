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
#include "site/site_json.h"

namespace {

const char* const DemonstrationSite = R"({
  "layers": [{"top": 8, "gamma": 110, "gamma_sat": 118, "phi": 0, "c": 600, "label": "soft clay"},
             {"top": 16, "gamma": 125, "gamma_sat": 130, "phi": 36, "c": 0, "label": "dense sand"}],
  "water": {"behind": 10},
  "surcharges": [{"kind": "strip", "q": 250, "a": 2, "b": 10, "label": "traffic"},
                 {"kind": "line", "Q": 1.5, "x": 6, "label": "footing"}]
})";

// --screenshot DIR [FILE.kst]: with every dialog answered "cancel", calculates the
// default design (or the one in FILE.kst) and saves each tab, each roll-out, the Site tab as
// placed on the screen and at 800 x 654 and 1280 x 1024, and the manual's window as PNG
// files, then ends; a look at the layout on a headless display.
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
    // The Site tab at the designed size and at 1280 x 1024: with the file's site, or without a
    // file a site from a geotechnical report (three layers, water behind the wall, a traffic
    // strip and a footing line load), calculated.
    if (file.isEmpty()) {
        window.GetDocument().ReplaceSite(SiteFromJsonText(DemonstrationSite));
        window.RefreshInputs();
    }
    window.findChild<QPushButton*>(QStringLiteral("btnTieback1_Calculate"))->click();
    tabs->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("tabSite")));
    // As placed on this screen (a small one shows its scrolling panes), then at both sizes.
    save(QStringLiteral("site_onscreen"));
    for (const QSize size : {QSize(800, 654), QSize(1280, 1024)}) {
        window.showNormal();
        window.resize(size);
        QApplication::processEvents();
        save(QStringLiteral("site_%1x%2").arg(size.width()).arg(size.height()));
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
