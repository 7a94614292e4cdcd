// Printing from the main window: the Print buttons, print preview and PDF export.
#include "MainUnit/MainUnit.h"

#include "modal.h"
#include "report.h"

#include <QLocale>

namespace {

// The report reads the design, the diagrams, the project information and the
// logo as the window shows them; the pictures come from the program's folder.
tReportSource WindowReportSource(const TMainForm& form) {
    tReportSource source;
    source.Wall = form.GetWall();
    source.Shear = form.GetShearDiagram();
    source.Moment = form.GetMomentDiagram();
    source.Slope = form.GetSlopeDiagram();
    source.Organization = form.GetOrganization();
    source.DesignedBy = form.GetDesignedBy();
    source.Date = form.GetProjectDate();
    source.Client = form.GetClient();
    source.Project = form.GetProject();
    source.JobNum = form.GetJobNum();
    source.WallLocation = form.GetWallLocation();
    source.LogoVisible = form.IsLogoThumbVisible();
    source.LogoFileName = form.GetLogoFileName();
    source.Locale = QLocale();
    return source;
}

} // namespace

void TMainForm::btnTieback1_PrintClick() {
    PrintReport();
}

void TMainForm::PrintReport() {
    ::PrintReport(this, GetModalSeam(), WindowReportSource(*this));
}

void TMainForm::PrintPreview1Click() {
    PreviewReport(this, GetModalSeam(), WindowReportSource(*this));
}

void TMainForm::ExportPdf1Click() {
    tFileDialogOptions options;
    options.Title = QStringLiteral("Export PDF");
    options.Directory = GetUserFolder();
    options.Filter = QStringLiteral("PDF files (*.pdf)");
    options.DefaultSuffix = QStringLiteral("pdf");
    options.ConfirmOverwrite = true;
    const QString fileName = GetModalSeam().SaveFileName(this, options);
    if (fileName.isEmpty()) return;
    WriteReportPdf(fileName, WindowReportSource(*this));
}
