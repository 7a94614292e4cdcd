// The Site tab's commands that need the whole design: the pressure table.
#include "MainUnit/MainUnit.h"
#include "MainUnit/PressureTableDialog.h"
#include "SitePage.h"
#include "platform/modal.h"

void TMainForm::ShowPressureTable() {
    // A site that breaks a rule has no pressures: the tab says why in words.
    if (const QString rule = tabSite->RuleBreak(); !rule.isEmpty()) {
        Seam->Message(this, tMessageIcon::Error, QStringLiteral("Kestrow"),
                      QStringLiteral("No pressures: the site breaks a rule: ") + rule);
        return;
    }
    TPressureTableRequest request(SitePressureTable(Document->Wall(), Document->Site()), *Seam,
                                  UserFolder);
    Seam->RunDialog(this, request);
}
