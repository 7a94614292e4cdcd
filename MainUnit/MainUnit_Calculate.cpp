// Calculate: save, compute, fill the Results tab and the diagrams, show the results.
#include <QTabWidget>

#include "ChartsPage.h"
#include "MainUnit/MainUnit.h"
#include "MainUnit/controls.h"
#include "ResultsPage.h"
#include "SiteResultsPage.h"
#include "calculation/calculation.h"
#include "dw_diagram/diagram_settings.h"
#include "dw_diagram/dw_diagram.h"

void TMainForm::btnTieback1_CalculateClick() {
    CommitTypedEntries();
    // The save's outcome, whatever it is, never stops the calculation.
    RunGuarded([this] { Save1Click(); });
    // An arithmetic error ends the command here: labels and diagrams keep
    // their previous contents and the wall stays marked as changed.
    Wall->Calculate();
    tabResults->ShowResults(*Wall, LocaleDecimalSeparator());
    tabSite->ShowSite(SiteAnalysisInputOf(*Wall, Site), LocaleDecimalSeparator());
    FillDiagram(*ShearDiagram, *Wall, tDiagramKind::Shear);
    FillDiagram(*MomentDiagram, *Wall, tDiagramKind::Moment);
    FillDiagram(*SlopeDiagram, *Wall, tDiagramKind::Slope);
    timerMainTimer(); // the Results tab can be selected at once
    pgcMain->setCurrentWidget(tabResults);
}
