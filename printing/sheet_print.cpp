// The calculation sheet's pages: rich text layout between the report header and the footer.
#include "sheet_print.h"

#include "modal.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

namespace {

// Millimetres from the top of the printable area: the body below the header, the footer
// where the report pages carry "Page n of m".
constexpr float BodyTop = 32;
constexpr float BodyBottom = 262;
constexpr float FooterY = 267;
// The body's left and right edges, inside those of the report's text.
constexpr float BodyLeft = 10;
constexpr float BodyRight = 190;

std::unique_ptr<TPLabel> FooterLabel(const QString& text, float x, std::uint8_t align) {
    auto label = std::make_unique<TPLabel>();
    label->SetText(text);
    label->SetX(x);
    label->SetY(FooterY);
    label->SetAlign(align);
    return label;
}

} // namespace

int PaintSheet(QPagedPaintDevice& device, const tSheet& sheet, const tReportSource& source) {
    if (source.Wall == nullptr) throw EReportError(QStringLiteral("There is no design to report."));
    TPageGeometry geometry;
    geometry.PixelWidth = device.width();
    geometry.PixelHeight = device.height();
    const QPoint top = ReportToPixels(BodyLeft, BodyTop, geometry);
    const QPoint bottom = ReportToPixels(BodyRight, BodyBottom, geometry);
    const double width = bottom.x() - top.x(), height = bottom.y() - top.y();

    // Laid out on the device itself, so points become the device's pixels.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    document.setDocumentMargin(0);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(
        QStringLiteral("h1 { font-size: 14pt; } h2 { font-size: 10pt; margin-top: 8px; } "
                       "th { text-align: left; border-bottom: 1px solid #888888; } "
                       "p { margin-top: 2px; margin-bottom: 2px; }"));
    tSheetHeading heading;
    document.setHtml(QStringLiteral("<h1>Calculation Sheet</h1>") +
                     QString::fromStdString(SheetHtml(sheet, heading, true)));
    document.setPageSize(QSizeF(width, height));
    const int pages = document.pageCount();

    QPainter painter;
    if (!painter.begin(&device))
        throw EReportError(QStringLiteral("The sheet document cannot be started."));
    try {
        for (int n = 0; n < pages; ++n) {
            if (n != 0 && !device.newPage())
                throw EReportError(QStringLiteral("A new sheet cannot be started."));
            DrawReportPageHeader(painter, geometry, source);
            painter.save();
            painter.translate(top.x(), top.y() - n * height);
            document.drawContents(&painter, QRectF(0, n * height, width, height));
            painter.restore();
            TPage footer;
            footer.Add(FooterLabel(QStringLiteral("Sheet %1 of %2").arg(n + 1).arg(pages), 190,
                                   LabelAlignRight));
            footer.Add(FooterLabel(QStringLiteral("Kestrow"), 20, LabelAlignLeft));
            footer.Draw(painter, geometry);
        }
    } catch (...) {
        if (painter.isActive()) painter.end();
        throw;
    }
    if (!painter.end())
        throw EReportError(QStringLiteral("The sheet document cannot be finished."));
    return pages;
}

void WriteSheetPdf(const QString& path, const tSheet& sheet, const tReportSource& source) {
    WriteA4Pdf(path, SheetTitle, [&](QPdfWriter& writer) { PaintSheet(writer, sheet, source); });
}

void PrintSheetOn(QPrinter& printer, QWidget* parent, tModalSeam& seam, const tSheet& sheet,
                  const tReportSource& source) {
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QString::fromUtf8(SheetTitle));
    if (!seam.PrintDialog(parent, printer, 1, 1)) return;
    PaintSheet(printer, sheet, source);
}
