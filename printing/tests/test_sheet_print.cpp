// The calculation sheet on paper: read back from the PDF, page by page, and from its layout.
#include "sheet_print.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "pdf_reader.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using kestrow_testing::PdfPageText;
using kestrow_testing::PdfPages;

std::string Numbered(const char* word, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%03d", word, n);
    return text;
}

// A section of many lines whose quantities wrap over two lines in their column, and a table of
// texts of many rows whose first cell wraps: both run over several pages.
tSheet LongSheet(int lines, int rows) {
    tSheetSection section{"Long section", {}, {}};
    for (int n = 0; n < lines; ++n)
        section.Lines.push_back(SheetLine(Numbered("alpha", n) +
                                              " quantity with words enough to need a second "
                                              "line in its column " +
                                              Numbered("omega", n),
                                          "S", "", n, "ft", "input"));
    tSheetTable table{"Long table", {"Colhead One", "Colhead Two"}, {}, std::size_t(lines)};
    for (int n = 0; n < rows; ++n)
        table.Rows.push_back({Numbered("kappa", n) + " a cell of many words that wrap in its "
                                                     "column of half the width of the page, "
                                                     "over and over again, to the end " +
                                  Numbered("zeta", n),
                              "1.0"});
    section.Tables.push_back(table);
    return tSheet{{section}};
}

// Every line and every row of a long sheet is whole on one page, and every page a table runs
// on opens with its header row.
TEST(SheetPdf, NoRowIsSplitAndHeadersRepeat) {
    tKestrow wall(true);
    tReportSource source;
    source.Wall = &wall;
    source.Project = "Harbour St. garage";
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    const int lines = 150, rows = 120;
    WriteSheetPdf(path, LongSheet(lines, rows), source);
    const int pages = PdfPages(path);
    ASSERT_GE(pages, 4);
    std::vector<QString> texts;
    for (int page = 1; page <= pages; ++page)
        texts.push_back(PdfPageText(path, page));
    const auto pageOf = [&](const std::string& word) {
        int found = -1;
        for (int page = 0; page < pages; ++page)
            if (texts[std::size_t(page)].contains(QString::fromStdString(word))) {
                EXPECT_EQ(found, -1) << word << " on two pages";
                found = page;
            }
        EXPECT_NE(found, -1) << word;
        return found;
    };
    for (int n = 0; n < lines; ++n) {
        const int page = pageOf(Numbered("alpha", n));
        EXPECT_EQ(pageOf(Numbered("omega", n)), page) << n;
        if (page >= 0) {
            EXPECT_TRUE(texts[std::size_t(page)].contains("With this design's numbers")) << page;
        }
    }
    for (int n = 0; n < rows; ++n) {
        const int page = pageOf(Numbered("kappa", n));
        EXPECT_EQ(pageOf(Numbered("zeta", n)), page) << n;
        if (page >= 0) {
            EXPECT_TRUE(texts[std::size_t(page)].contains("Colhead One")) << page;
        }
    }
    for (int page = 0; page < pages; ++page) {
        EXPECT_TRUE(texts[std::size_t(page)].contains("Harbour St. garage"));
        EXPECT_TRUE(texts[std::size_t(page)].contains(
            QStringLiteral("Sheet %1 of %2").arg(page + 1).arg(pages)));
    }
}

// The slices of a laid-out sheet: they cover it from top to bottom without overlap, each fits its
// page with the header band it repeats.
TEST(SheetPdf, SlicesCoverTheDocumentAndFitTheirPages) {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(23622); // 600 dpi
    device.setDotsPerMeterY(23622);
    QTextDocument document;
    LayOutSheet(document, LongSheet(100, 80), device, 4252);
    const double height = 5433, end = document.documentLayout()->documentSize().height();
    const std::vector<tSheetPageSlice> slices = SheetPageSlices(document, height);
    ASSERT_GE(slices.size(), 3u);
    double at = 0;
    int repeated = 0;
    for (const tSheetPageSlice& s : slices) {
        EXPECT_EQ(s.Top, at);
        EXPECT_GT(s.Bottom, s.Top);
        EXPECT_LE(s.Bottom - s.Top + (s.HeaderBottom - s.HeaderTop), height);
        repeated += s.HeaderBottom > s.HeaderTop;
        at = s.Bottom;
    }
    EXPECT_EQ(at, end);
    EXPECT_EQ(repeated, int(slices.size()) - 1);
}

// The default design's sheet at its printed width: a line of a formula, a substitution or a
// note ends at a space, never inside a symbol, a number or a word.
TEST(SheetPdf, LinesBreakOnlyAtSpaces) {
    const auto shapes = LoadBeamShapes(KESTROW_BIN_DIR "/data.dat");
    tKestrow wall(true);
    wall.SetShapes(shapes.get());
    wall.Calculate();
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(23622);
    device.setDotsPerMeterY(23622);
    QTextDocument document;
    LayOutSheet(document, BuildCalculationSheet(wall), device, 4252);
    document.documentLayout()->documentSize(); // lays it all out
    int broken = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            ++broken;
            const QTextLine line = layout->lineAt(i);
            const int end = line.textStart() + line.textLength();
            ASSERT_GT(end, 0);
            EXPECT_TRUE(text[end - 1] == QLatin1Char(' ') ||
                        (end < text.size() && text[end] == QLatin1Char(' ')))
                << text.left(end).toStdString() << " | " << text.mid(end).toStdString();
        }
    }
    EXPECT_GT(broken, 20); // the long formulas do wrap
}

} // namespace
