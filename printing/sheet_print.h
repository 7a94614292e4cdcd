// The calculation sheet on paper: A4 pages laid out by Qt's rich text from the sheet's HTML,
// each with the report's header (logo, project information) and "Sheet n of m" below.
#pragma once

#include "calc_sheet.h"
#include "report.h"

#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QTextDocument;
class QPrinter;
class QWidget;
class tModalSeam;

inline constexpr const char* SheetTitle = "Kestrow calculation sheet";

// The sheet's body as rich text laid out on `device`, `width` device pixels wide, as one long
// page (SheetPageSlices cuts it into pages).
void LayOutSheet(QTextDocument& document, const tSheet& sheet, QPaintDevice& device,
                 double width);

// One page of the sheet's body: the band [Top, Bottom) of the laid-out document, below the band
// [HeaderTop, HeaderBottom) of the table header that repeats on it (empty when the page does not
// start inside a table).
struct tSheetPageSlice {
    double Top = 0, Bottom = 0;
    double HeaderTop = 0, HeaderBottom = 0;
};

// The pages of a document laid out without page breaks, `pageHeight` tall each: a page ends
// only between lines of text or between table rows, never inside a row; a heading or a table's
// title stays with what follows it; a table that goes on over a page break repeats its header
// row at the top of the next page. Only a single row taller than a page is cut.
std::vector<tSheetPageSlice> SheetPageSlices(const QTextDocument& document, double pageHeight);

// Paints every page of the sheet on a device whose paint area is the printable area; returns
// the number of pages. Throws EReportError (no wall, a logo that cannot be read, a document
// that cannot be started).
int PaintSheet(QPagedPaintDevice& device, const tSheet& sheet, const tReportSource& source);

// An A4 portrait PDF with 5 mm margins, titled "Kestrow calculation sheet", written through a
// temporary file: on error nothing is left at `path` but what was there before.
void WriteSheetPdf(const QString& path, const tSheet& sheet, const tReportSource& source);

// The print dialog through the seam, then the sheet on the printer; nothing on cancel.
void PrintSheetOn(QPrinter& printer, QWidget* parent, tModalSeam& seam, const tSheet& sheet,
                  const tReportSource& source);
