// The kestrow program: one main window on the real dialogs.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <cstring>

#include "MainUnit/MainUnit.h"
#include "MainUnit/controls.h"
#include "platform/modal.h"

namespace {

// --screenshot DIR: saves every tab and every roll-out of the window as PNG
// files and ends; a check of the layout on a headless display.
void SaveScreenshots(TMainForm& window, const QString& folder) {
    QDir().mkpath(folder);
    auto save = [&](const QString& name) {
        QApplication::processEvents();
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    };
    for (int tab = 0; tab < window.pgcMain->count(); ++tab) {
        window.pgcMain->setTabEnabled(tab, true);
        window.pgcMain->setCurrentIndex(tab);
        save(QStringLiteral("tab%1_%2").arg(tab).arg(window.pgcMain->widget(tab)->objectName()));
    }
    window.pgcMain->setCurrentWidget(window.tabParameters);
    for (TRollout* rollout : window.tabParameters->findChildren<TRollout*>()) {
        rollout->Expand();
        save(QStringLiteral("rollout_") + rollout->objectName());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrow"));
    TMainForm window(MakeDesktopModalSeam());
    window.show();
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0) {
            SaveScreenshots(window, QString::fromLocal8Bit(argv[i + 1]));
            return 0;
        }
    return QApplication::exec();
}
