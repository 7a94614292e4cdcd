// The Help menu: the manual (F1) in its own window, and About with the version, the build, the
// Qt version, the licence and the catalogue in use.
#include "MainUnit/MainUnit.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "MainUnit/ManualWindow.h"
#include "platform/modal.h"

#ifndef KESTROW_VERSION
// These defaults apply only when the build has not defined the name already; AboutText inserts
// whichever text results, unchanged.
#define KESTROW_VERSION "2.2"
#endif
#ifndef KESTROW_BUILD
#define KESTROW_BUILD "unknown build"
#endif
#ifndef KESTROW_LICENCE
#define KESTROW_LICENCE "see the distribution"
#endif

void TMainForm::BuildHelpMenu() {
    miHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    miHelp->setObjectName(QStringLiteral("miHelp"));
    Manual1 = miHelp->addAction(QStringLiteral("Kestrow &Manual"));
    Manual1->setObjectName(QStringLiteral("Manual1"));
    Manual1->setShortcut(QKeySequence(Qt::Key_F1));
    Manual1->setShortcutContext(Qt::ApplicationShortcut);
    // Each Help command runs through RunGuarded, so an error escaping it becomes the general error
    // report and the commands are brought back in step afterwards.
    connect(Manual1, &QAction::triggered, this, [this] { RunGuarded([this] { Manual1Click(); }); });
    About1 = miHelp->addAction(QStringLiteral("&About Kestrow"));
    About1->setObjectName(QStringLiteral("About1"));
    connect(About1, &QAction::triggered, this, [this] { RunGuarded([this] { About1Click(); }); });
}

void TMainForm::Manual1Click() {
    // The manual window is made on the first request only, then reused. When the file is not found
    // nothing is made, so the next F1 searches again.
    if (!ManualWindow) {
        const QString file = ManualFile();
        if (file.isEmpty()) {
            Seam->Message(this, tMessageIcon::Warning, QStringLiteral("Kestrow Manual"),
                          QStringLiteral("The manual kestrow-manual.html is neither beside the "
                                         "program nor in its data folder."));
            return;
        }
        ManualWindow = new TManualWindow(file, *Seam, this);
    }
    // Showing, raising and activating together bring back a window that was closed, hidden or
    // covered, and give it the focus.
    ManualWindow->show();
    ManualWindow->raise();
    ManualWindow->activateWindow();
}

QString TMainForm::AboutText() const {
    const QString catalogue = CatalogueFileInUse.isEmpty()
                                  ? QStringLiteral("none (the catalogue could not be read)")
                                  : CatalogueFileInUse;
    // The multi-argument arg fills %1 to %6 in order. qVersion gives the Qt the program runs with,
    // and QT_VERSION_STR gives the Qt it was compiled against.
    return QStringLiteral("Kestrow %1\n"
                          "Cantilever soldier-beam-and-lagging shoring wall design\n\n"
                          "Build: %2\n"
                          "Qt version: %3 (built with %4)\n"
                          "Licence: %5\n"
                          "Steel shape catalogue: %6")
        .arg(QStringLiteral(KESTROW_VERSION), QStringLiteral(KESTROW_BUILD),
             QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR),
             QStringLiteral(KESTROW_LICENCE), catalogue);
}

void TMainForm::About1Click() {
    Seam->Message(this, tMessageIcon::Information, QStringLiteral("About Kestrow"), AboutText());
}
