// The print job, print preview and PDF export of the report.
#include "report.h"

#include "atomic_file.h"
#include "misc.h"
#include "modal.h"
#include "site_pages.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>

namespace {

TPageGeometry GeometryOf(const QPaintDevice& device) {
    // The device's paint area is its printable area (the printer does not
    // print full page; the PDF keeps 5 mm margins), so report (0, 0) is its
    // top-left pixel.
    TPageGeometry g;
    g.PixelWidth = device.width();
    g.PixelHeight = device.height();
    return g;
}

// Draws pages first..last, a new sheet before every page but the first: Kestrow's eight, then
// the site pages as 9 and 10. When a page fails, `stop` gets the chance to discard the job,
// the painter is ended either way, and the error goes on to the caller.
void PaintPages(QPagedPaintDevice& device, int first, int last, const tReportSource& source,
                const std::function<void()>& stop) {
    const TPageGeometry geometry = GeometryOf(device);
    QPainter painter;
    if (!painter.begin(&device))
        throw EReportError(QStringLiteral("The report document cannot be started."));
    try {
        std::optional<tSiteReport> siteReport;
        for (int page = first; page <= last; ++page) {
            if (page != first && !device.newPage())
                throw EReportError(QStringLiteral("A new sheet cannot be started."));
            if (page <= ReportPageCount) {
                BuildReportPage(page, painter, geometry, source);
                continue;
            }
            if (!siteReport) siteReport = MakeSiteReport(source);
            DrawSitePage(page - ReportPageCount, painter, geometry, source, *siteReport);
        }
    } catch (...) {
        if (stop) stop();
        if (painter.isActive()) painter.end();
        throw;
    }
    if (!painter.end())
        throw EReportError(QStringLiteral("The report document cannot be finished."));
}

// The dialog's range, 0..0 meaning all `count` pages.
void ChosenRange(const QPrinter& printer, int count, int& first, int& last) {
    first = printer.fromPage();
    last = printer.toPage();
    if (first == 0 && last == 0) {
        first = 1;
        last = count;
    }
}

} // namespace

void PrintReportPages(QPrinter& printer, int firstPage, int lastPage, const tReportSource& source) {
    CheckReportSource(source, firstPage, lastPage);
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QString::fromUtf8(ReportTitle));
    // Abort where the print engine can; where it cannot (Qt's PDF and CUPS
    // engines), ending the painter ends the document with the pages built so far.
    PaintPages(printer, firstPage, lastPage, source, [&printer] { printer.abort(); });
}

void PrintReport(QWidget* parent, tModalSeam& seam, const tReportSource& source) {
    // Without any printer the print dialog could only offer nothing: say so
    // and point to the PDF, which needs none.
    if (!seam.PrinterAvailable()) {
        seam.Message(parent, tMessageIcon::Information, QStringLiteral("Print"),
                     QStringLiteral("No printer is set up on this computer. Use File > Export "
                                    "PDF... to save the report as a PDF file instead."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    PrintReportOn(printer, parent, seam, source);
}

void PrintReportOn(QPrinter& printer, QWidget* parent, tModalSeam& seam,
                   const tReportSource& source) {
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    // The design basis decides whether the site pages are part of the report.
    const int count = ReportPageCountOf(source);
    if (!seam.PrintDialog(parent, printer, 1, count)) return;
    int first = 1, last = count;
    ChosenRange(printer, count, first, last);
    PrintReportPages(printer, first, last, source);
}

void PreviewReport(QWidget* parent, tModalSeam& seam, const tReportSource& source) {
    const int count = ReportPageCountOf(source);
    CheckReportSource(source, 1, count);
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QString::fromUtf8(ReportTitle));
    // The preview paints from inside its dialog: an error must not unwind
    // through Qt, so it is kept and thrown once the dialog has closed.
    std::exception_ptr failure;
    seam.PrintPreview(parent, printer, [&](QPrinter* target) {
        if (failure) return;
        try {
            PaintPages(*target, 1, count, source, nullptr);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure) std::rethrow_exception(failure);
}

void WriteA4Pdf(const QString& path, const char* title,
                const std::function<void(QPdfWriter&)>& paint) {
    const std::string localPath = QFile::encodeName(path).toStdString();
    // A pipe, a device or a folder is never replaced by the PDF.
    const std::string notAFile = NotARegularFile(localPath);
    if (!notAFile.empty()) throw EReportError(QString::fromStdString(notAFile));
    // The PDF is made in memory and then written whole through the program's one file writer,
    // which sees every write and the final flush fail: a full disk or a file-size limit
    // leaves the old file as it was, not a truncated PDF that reads as written.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setTitle(QString::fromUtf8(title));
        writer.setCreator(QStringLiteral("Kestrow"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
        paint(writer);
    }
    buffer.close();
    const QByteArray& bytes = buffer.data();
    try {
        WriteFileAtomically(localPath,
                            std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const EFileWriteError& e) {
        throw EReportError(QStringLiteral("Cannot write %1").arg(QString::fromStdString(e.what())));
    }
}

void WriteReportPdf(const QString& path, const tReportSource& source, int firstPage, int lastPage) {
    if (lastPage == 0) lastPage = ReportPageCountOf(source);
    CheckReportSource(source, firstPage, lastPage);
    WriteA4Pdf(path, ReportTitle, [&](QPdfWriter& writer) {
        PaintPages(writer, firstPage, lastPage, source, nullptr);
    });
}
