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
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A band of the document drawn with its edges drawn in by a pixel: the line or row on the other
// side of a cut touches the band, and the layout would draw it whole (clipped to nothing on
// paper, but there in the PDF's text).
void DrawBand(QPainter& painter, QTextDocument& document, double top, double bottom,
              double width) {
    document.drawContents(&painter, QRectF(0, top + 0.5, width, bottom - top - 1.5));
}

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

// Where a page may end: at the top of a line or of a table row. Inside a table, the page after
// it repeats the table's header band.
struct tPageBreak {
    double Y;
    double HeaderTop = 0, HeaderBottom = 0;
};

// The top of every row's text: the least top of the blocks of its cells.
std::vector<double> RowTops(const QAbstractTextDocumentLayout& layout, QTextTable& table) {
    std::vector<double> tops(static_cast<std::size_t>(table.rows()),
                             std::numeric_limits<double>::infinity());
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (!cell.isValid() || cell.row() != r) continue;
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
                if (it.currentBlock().isValid())
                    tops[std::size_t(r)] = std::min(
                        tops[std::size_t(r)], layout.blockBoundingRect(it.currentBlock()).top());
        }
    return tops;
}

std::vector<tPageBreak> PageBreaks(const QTextDocument& document) {
    const QAbstractTextDocumentLayout& layout = *document.documentLayout();
    std::vector<tPageBreak> breaks;
    // A heading, or the paragraph just above a table (its title), is not left alone at the foot
    // of a page: no break between it and what follows.
    bool keepWithNext = false;
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            if (!keepWithNext) breaks.push_back({layout.frameBoundingRect(frame).top()});
            keepWithNext = false;
            auto* table = qobject_cast<QTextTable*>(frame);
            if (table == nullptr) continue;
            const std::vector<double> tops = RowTops(layout, *table);
            const int headers = std::clamp(table->format().headerRowCount(), 0, table->rows());
            tPageBreak inside{0};
            if (headers > 0 && headers < table->rows()) {
                inside.HeaderTop = layout.frameBoundingRect(frame).top();
                inside.HeaderBottom = tops[std::size_t(headers)];
            }
            // The header rows and the first row below them go together.
            for (int r = std::max(headers + 1, 1); r < table->rows(); ++r) {
                inside.Y = tops[std::size_t(r)];
                if (std::isfinite(inside.Y)) breaks.push_back(inside);
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextLayout* lines = block.layout();
        if (lines == nullptr) continue;
        for (int i = 0; i < lines->lineCount(); ++i)
            if (i > 0 || !keepWithNext)
                breaks.push_back({lines->position().y() + lines->lineAt(i).y()});
        QTextFrame::iterator next = it;
        ++next;
        keepWithNext = block.blockFormat().headingLevel() > 0 ||
                       (!next.atEnd() && next.currentFrame() != nullptr &&
                        !block.text().trimmed().isEmpty());
    }
    std::sort(breaks.begin(), breaks.end(),
              [](const tPageBreak& a, const tPageBreak& b) { return a.Y < b.Y; });
    return breaks;
}

} // namespace

std::vector<tSheetPageSlice> SheetPageSlices(const QTextDocument& document, double pageHeight) {
    // The size first: it lays the whole document out.
    const double end = document.documentLayout()->documentSize().height();
    const std::vector<tPageBreak> breaks = PageBreaks(document);
    std::vector<tSheetPageSlice> pages;
    tSheetPageSlice page;
    for (;;) {
        // A header band that would leave less than half the page is not repeated.
        if (page.HeaderBottom - page.HeaderTop > pageHeight / 2)
            page.HeaderTop = page.HeaderBottom = 0;
        const double limit = page.Top + pageHeight - (page.HeaderBottom - page.HeaderTop);
        if (end <= limit) {
            page.Bottom = end;
            pages.push_back(page);
            return pages;
        }
        // The last break that fits; without one, a row taller than a page is cut.
        tPageBreak chosen{limit};
        for (const tPageBreak& b : breaks)
            if (b.Y > page.Top + 0.5 && b.Y <= limit) chosen = b;
        page.Bottom = chosen.Y;
        pages.push_back(page);
        page = {chosen.Y, 0, chosen.HeaderTop, chosen.HeaderBottom};
    }
}

void LayOutSheet(QTextDocument& document, const tSheet& sheet, QPaintDevice& device,
                 double width) {
    // Laid out on the device itself, so points become the device's pixels.
    document.documentLayout()->setPaintDevice(&device);
    document.setDocumentMargin(0);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    document.setDefaultFont(font);
    // Lines break between words only, never inside a symbol or a number.
    QTextOption wrap = document.defaultTextOption();
    wrap.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(wrap);
    document.setDefaultStyleSheet(
        QStringLiteral("h1 { font-size: 14pt; } h2 { font-size: 10pt; margin-top: 8px; } "
                       "th { text-align: left; border-bottom: 1px solid #888888; } "
                       "p { margin-top: 2px; margin-bottom: 2px; }"));
    tSheetHeading heading;
    document.setHtml(QStringLiteral("<h1>Calculation Sheet</h1>") +
                     QString::fromStdString(SheetHtml(sheet, heading, true)));
    // A slash or a hyphen inside a word ("h/tw", "ft-kips", "Lagging-pressure") would let the
    // line break there: a word joiner after it keeps the word whole.
    // All of them in one edit: the document is laid out again once at its end, not after
    // each joiner (which took most of the sheet's time).
    const QChar joiner(0x2060);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (qsizetype i = text.size() - 2; i > 0; --i) {
            if ((text[i] != QLatin1Char('/') && text[i] != QLatin1Char('-')) ||
                text[i - 1].isSpace() || text[i + 1].isSpace())
                continue;
            cursor.setPosition(block.position() + int(i) + 1);
            cursor.insertText(QString(joiner));
        }
    }
    cursor.endEditBlock();
    // Laid out as one long page; SheetPageSlices cuts it between lines and rows.
    document.setTextWidth(width);
}

int PaintSheet(QPagedPaintDevice& device, const tSheet& sheet, const tReportSource& source) {
    if (source.Wall == nullptr) throw EReportError(QStringLiteral("There is no design to report."));
    TPageGeometry geometry;
    geometry.PixelWidth = device.width();
    geometry.PixelHeight = device.height();
    const QPoint top = ReportToPixels(BodyLeft, BodyTop, geometry);
    const QPoint bottom = ReportToPixels(BodyRight, BodyBottom, geometry);
    const double width = bottom.x() - top.x(), height = bottom.y() - top.y();

    QTextDocument document;
    LayOutSheet(document, sheet, device, width);
    const std::vector<tSheetPageSlice> slices = SheetPageSlices(document, height);
    const int pages = int(slices.size());

    QPainter painter;
    if (!painter.begin(&device))
        throw EReportError(QStringLiteral("The sheet document cannot be started."));
    try {
        for (int n = 0; n < pages; ++n) {
            if (n != 0 && !device.newPage())
                throw EReportError(QStringLiteral("A new sheet cannot be started."));
            DrawReportPageHeader(painter, geometry, source);
            const tSheetPageSlice& slice = slices[std::size_t(n)];
            const double header = slice.HeaderBottom - slice.HeaderTop;
            if (header > 0) {
                painter.save();
                painter.translate(top.x(), top.y() - slice.HeaderTop);
                DrawBand(painter, document, slice.HeaderTop, slice.HeaderBottom, width);
                painter.restore();
            }
            painter.save();
            painter.translate(top.x(), top.y() + header - slice.Top);
            DrawBand(painter, document, slice.Top, slice.Bottom, width);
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
