// Calculate: save, compute, fill the Results tab and the diagrams, show the results.
#include <QTabWidget>

#include "ChartsPage.h"
#include "MainUnit/MainUnit.h"
#include "MainUnit/ParametersPage.h"
#include "MainUnit/controls.h"
#include "ResultsPage.h"
#include "SitePage.h"
#include "SiteResultsPage.h"
#include "platform/modal.h"
#include "calculation/calculation.h"
#include "dw_diagram/diagram_settings.h"
#include "dw_diagram/dw_diagram.h"

void TMainForm::btnTieback1_CalculateClick() {
    CommitTypedEntries();
    // A site that breaks a rule with the wall (an H raised above the water in front) stops
    // Calculate with the rule in the Site tab's words, before the save; the tab shows it too.
    if (const QString rule = tabSite->RuleBreak(); !rule.isEmpty()) {
        Seam->Message(this, tMessageIcon::Error, QStringLiteral("Error"),
                      QStringLiteral("The site breaks a rule: ") + rule);
        return;
    }
    // The save's outcome, whatever it is, never stops the calculation; the user may turn the
    // offer off.
    if (OffersSaveBeforeCalculate()) RunGuarded([this] { Save1Click(); });
    // The document makes every result once; the tabs, the charts, the report and the sheet
    // read them. An arithmetic error ends the command here: labels and diagrams keep their
    // previous contents and the wall stays marked as changed.
    Document->Calculate();
    const tKestrow& wall = Document->Wall();
    const tDesignResults& results = *Document->Results();
    tabResults->ShowResults(wall, results, LocaleDecimalSeparator());
    pnSiteResults->SetDesign(SiteWallOf(wall), Document->Site());
    pnSiteResults->ShowSite(results.Site, LocaleDecimalSeparator());
    // The Site tab leads with the design to build of this Calculate.
    pnSiteResults->Panel->ShowDesign(&results.Design, LocaleDecimalSeparator());
    FillDiagram(*ShearDiagram, wall, tDiagramKind::Shear);
    FillDiagram(*MomentDiagram, wall, tDiagramKind::Moment);
    FillDiagram(*SlopeDiagram, wall, tDiagramKind::Slope);
    timerMainTimer(); // the Results tab can be selected at once
    pgcMain->setCurrentWidget(tabResults);
}
