// Printing from the main window: the Print buttons, print preview and PDF export.
#include "MainUnit/MainUnit.h"
#include "MainUnit/ParametersPage.h"

#include "calculation/calculation.h"
#include "modal.h"
#include "report.h"
#include "sheet_print.h"

#include <QLocale>
#include <QPrinter>
#include <exception>

namespace {

// The report reads the design, the project information and the logo as the
// window shows them and draws its own diagrams; the pictures come from the
// program's folder.
tReportSource WindowReportSource(const TMainForm& form) {
    tReportSource source;
    source.Wall = form.GetWall();
    const tProjectInfo& info = form.GetProjectInfo();
    const auto text = [](const std::string& utf8) { return QString::fromStdString(utf8); };
    source.Organization = text(info.Organization);
    source.DesignedBy = text(info.DesignedBy);
    source.Date = CalendarDateOf(info.Date);
    source.Client = text(info.Client);
    source.Project = text(info.Project);
    source.JobNum = text(info.JobNum);
    source.WallLocation = text(info.WallLocation);
    source.LogoVisible = form.IsLogoThumbVisible();
    source.LogoFileName = form.GetLogoFileName();
    source.Locale = QLocale();
    source.Site = &form.GetSite();
    // The results of the design's Calculate: the report makes no analysis of its own.
    source.Results = form.GetDocument().Results();
    return source;
}

// The Export PDF dialog of the report and of the calculation sheet.
tFileDialogOptions PdfDialogOptions(const QString& folder) {
    tFileDialogOptions options;
    options.Title = QStringLiteral("Export PDF");
    options.Directory = folder;
    options.Filter = QStringLiteral("PDF files (*.pdf)");
    options.DefaultSuffix = QStringLiteral("pdf");
    options.ConfirmOverwrite = true;
    return options;
}

} // namespace

// The window keeps the print commands disabled while the wall is marked as
// changed, but typed text is committed only now: a report must never show
// the new inputs beside the results of the old ones.
bool TMainForm::ResultsBelongToInputs() {
    CommitTypedEntries();
    if (!Document->Wall().Changed()) return true;
    GetModalSeam().Message(
        this, tMessageIcon::Warning, QStringLiteral("Kestrow"),
        QStringLiteral("The inputs changed after the last Calculate. Press Calculate first."));
    return false;
}

void TMainForm::btnTieback1_PrintClick() {
    if (!ResultsBelongToInputs()) return;
    PrintReport();
}

void TMainForm::PrintReport() {
    ::PrintReport(this, GetModalSeam(), WindowReportSource(*this));
}

void TMainForm::PrintPreview1Click() {
    if (!ResultsBelongToInputs()) return;
    PreviewReport(this, GetModalSeam(), WindowReportSource(*this));
}

void TMainForm::ExportPdf1Click() {
    if (!ResultsBelongToInputs()) return;
    const QString fileName = GetModalSeam().SaveFileName(this, PdfDialogOptions(GetUserFolder()));
    if (fileName.isEmpty()) return;
    WriteReportPdf(fileName, WindowReportSource(*this));
}

void TMainForm::CalculationSheet1Click() {
    if (!ResultsBelongToInputs()) return;
    // The sheet reads the results of the design's Calculate; it makes no analysis of its own.
    const tDesignResults* results = Document->Results();
    if (results == nullptr) return;
    const tSheet sheet = BuildCalculationSheet(*GetWall(), GetSite(), *results);
    const tReportSource source = WindowReportSource(*this);
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QString::fromUtf8(SheetTitle));
    // The preview paints and runs its buttons from inside its dialog: an error must not unwind
    // through Qt, so the first one is kept and thrown once the dialog has closed.
    std::exception_ptr failure;
    const auto guarded = [&failure](const std::function<void()>& work) {
        if (failure) return;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    };
    const std::vector<tPreviewButton> buttons = {
        {QStringLiteral("Print..."), QStringLiteral("btnSheet_Print"),
         [&] {
             guarded([&] {
                 QPrinter paper(QPrinter::HighResolution);
                 PrintSheetOn(paper, this, GetModalSeam(), sheet, source);
             });
         }},
        {QStringLiteral("Export PDF..."), QStringLiteral("btnSheet_ExportPdf"),
         [&] {
             guarded([&] {
                 const QString fileName =
                     GetModalSeam().SaveFileName(this, PdfDialogOptions(GetUserFolder()));
                 if (!fileName.isEmpty()) WriteSheetPdf(fileName, sheet, source);
             });
         }},
    };
    GetModalSeam().PrintPreviewWithButtons(
        this, printer,
        [&](QPrinter* target) { guarded([&] { PaintSheet(*target, sheet, source); }); }, buttons);
    if (failure) std::rethrow_exception(failure);
}
