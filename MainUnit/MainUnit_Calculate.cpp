// Calculate: save, compute, fill the Results tab and the diagrams, show the results.
#include <QTabWidget>

#include "ChartsPage.h"
#include "MainUnit/MainUnit.h"
#include "MainUnit/ParametersPage.h"
#include "MainUnit/controls.h"
#include "ResultsPage.h"
#include "calculation/calculation.h"
#include "dw_diagram/diagram_settings.h"
#include "dw_diagram/dw_diagram.h"

void TMainForm::btnTieback1_CalculateClick() {
    CommitTypedEntries();
    // The save's outcome, whatever it is, never stops the calculation.
    RunGuarded([this] { Save1Click(); });
    // An arithmetic error ends the command here: labels and diagrams keep
    // their previous contents and the wall stays marked as changed.
    Document->Calculate();
    const tKestrow& wall = Document->Wall();
    tabResults->ShowResults(wall, LocaleDecimalSeparator());
    FillDiagram(*ShearDiagram, wall, tDiagramKind::Shear);
    FillDiagram(*MomentDiagram, wall, tDiagramKind::Moment);
    FillDiagram(*SlopeDiagram, wall, tDiagramKind::Slope);
    timerMainTimer(); // the Results tab can be selected at once
    pgcMain->setCurrentWidget(tabResults);
}
