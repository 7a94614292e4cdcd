// Printing from the main window: the Print buttons, print preview and PDF export.
#include "MainUnit/MainUnit.h"

void TMainForm::btnTieback1_PrintClick() {
    PrintReport();
}

// Placeholder until the report lands.
void TMainForm::PrintReport() {}
void TMainForm::PrintPreview1Click() {}
void TMainForm::ExportPdf1Click() {}
void TMainForm::BuildReportPage(int, QPainter&, const TPageGeometry&) {}
