// The page model and the design notes: coordinate mapping, alignments, drawing order, line widths.
#include "design_philosophy.h"
#include "printing.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TPageGeometry Geometry(int w, int h) {
    TPageGeometry g;
    g.PixelWidth = w;
    g.PixelHeight = h;
    return g;
}

// The leftmost and rightmost columns holding a dark pixel, or (-1, -1).
std::pair<int, int> InkColumns(const QImage& image) {
    int left = -1, right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (left < 0) left = x;
                right = x;
                break;
            }
    return {left, right};
}

} // namespace

TEST(PageModel, ReportToPixelsScalesEachDirectionAndRoundsHalvesToEven) {
    struct Case {
        int w, h;
        float x, y;
        int px, py;
    } cases[] = {
        {4800, 6814, 100, 35, 2400, 831}, // 35 * 23.7422 = 830.98
        {4800, 6814, 190, 267, 4560, 6339},
        {4800, 6814, 0, 0, 0, 0},
        {200, 287, 2.5f, 3.5f, 2, 4}, // exact halves go to the even neighbour
        {200, 287, 0.5f, 1.5f, 0, 2},
        {4960, 7016, 200, 287, 4960, 7016}, // the far corner of the printable area
    };
    for (const Case& c : cases) {
        const QPoint p = ReportToPixels(c.x, c.y, Geometry(c.w, c.h));
        EXPECT_EQ(p, QPoint(c.px, c.py)) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
}

TEST(PageModel, NewLabelDefaults) {
    TPLabel label;
    EXPECT_EQ(label.Text(), QString());
    EXPECT_EQ(label.X(), 0.0f);
    EXPECT_EQ(label.Y(), 0.0f);
    EXPECT_EQ(label.GetAlign(), LabelAlignLeft);
    EXPECT_EQ(label.Font.family(), "Arial");
    EXPECT_EQ(label.Font.pointSize(), 10);
    EXPECT_FALSE(label.Font.bold());
    EXPECT_EQ(label.FontColor, QColor(Qt::black));
    EXPECT_EQ(label.Brush.style(), Qt::NoBrush);
}

// Text hangs on X by its alignment, measured on the device it is drawn on.
TEST(PageModel, AlignmentsPlaceTheTextAgainstX) {
    const TPageGeometry g = Geometry(1600, 2296); // 8 px per mm across
    QImage image(g.PixelWidth, 300, QImage::Format_RGB32);
    image.setDotsPerMeterX(7874); // 200 dpi, so 10 pt is about 28 px
    image.setDotsPerMeterY(7874);
    const QString text = QStringLiteral("Page 1 of 8");

    struct Case {
        std::uint8_t align;
        float x;
    } cases[] = {{LabelAlignLeft, 20}, {LabelAlignRight, 190}, {LabelAlignCenter, 100}};
    for (const Case& c : cases) {
        image.fill(Qt::white);
        TPLabel label;
        label.SetText(text);
        label.SetX(c.x);
        label.SetY(5);
        label.SetAlign(c.align);
        int width = 0;
        {
            QPainter painter(&image);
            label.Draw(painter, g);
            width = painter.fontMetrics().horizontalAdvance(text);
        }
        const int anchor = ReportToPixels(c.x, 5, g).x();
        const auto [left, right] = InkColumns(image);
        ASSERT_GE(left, 0) << "nothing drawn for alignment " << int(c.align);
        // Glyph ink sits within a few pixels of the advance box.
        if (c.align == LabelAlignLeft) {
            EXPECT_NEAR(left, anchor, 3);
        } else if (c.align == LabelAlignRight) {
            EXPECT_NEAR(right, anchor, 3);
            EXPECT_LT(right, anchor);
        } else {
            EXPECT_NEAR(left, anchor - width / 2, 3);
            EXPECT_NEAR((left + right) / 2.0, anchor, 3);
        }
    }
}

// Y is the top of the text: no ink above it, ink just below it.
TEST(PageModel, LabelTopIsAtY) {
    const TPageGeometry g = Geometry(800, 1148); // 4 px per mm
    QImage image(g.PixelWidth, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    TPLabel label;
    label.SetText("HEADER");
    label.SetX(10);
    label.SetY(20); // pixel row 80
    {
        QPainter painter(&image);
        label.Draw(painter, g);
    }
    int top = -1;
    for (int y = 0; y < image.height() && top < 0; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = y;
                break;
            }
    EXPECT_GE(top, 80);
    EXPECT_LE(top, 80 + 6);
}

// Items are drawn in the order added: a later label covers an earlier one.
TEST(PageModel, PageDrawsItemsInOrderAndOwnsThem) {
    const TPageGeometry g = Geometry(800, 1148);
    QImage image(g.PixelWidth, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    TPage page;
    EXPECT_EQ(page.Count(), 0);
    for (QColor color : {QColor(Qt::red), QColor(Qt::blue)}) {
        auto label = std::make_unique<TPLabel>();
        label->SetText(QString(10, QChar(0x2588))); // full blocks: solid ink
        label->SetX(10);
        label->SetY(10);
        label->FontColor = color;
        page.Add(std::move(label));
    }
    EXPECT_EQ(page.Count(), 2);
    {
        QPainter painter(&image);
        page.Draw(painter, g);
    }
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c == QColor(Qt::red);
            blue += c == QColor(Qt::blue);
        }
    EXPECT_GT(blue, 0);
    EXPECT_EQ(red, 0);
}

TEST(PageModel, StretchDrawFillsTheRectangle) {
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    QImage target(100, 50, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        StretchDrawBitmap(painter, QRect(10, 10, 80, 30), source);
    }
    EXPECT_EQ(target.pixelColor(15, 20), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(85, 35), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(95, 45), QColor(Qt::white));
}

// Every notes line is set, and fits between x = 20 mm and the report's right
// edge (200 mm) at 12 pt Arial; DesignNotesText keeps every word.
TEST(PageModel, DesignNotesLinesFitThePrintedLine) {
    QFont font("Arial");
    font.setPointSize(12);
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(23622); // 600 dpi
    device.setDotsPerMeterY(23622);
    const QFontMetricsF metrics(font, &device);
    const double limitMm = 175; // 20 mm to 195 mm, leaving a little air
    std::string allWords;
    auto check = [&](const char* const* lines, std::size_t count, const char* name) {
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_NE(lines[i], nullptr) << name << " entry " << i;
            const double mm = metrics.horizontalAdvance(QString::fromUtf8(lines[i])) / 600 * 25.4;
            EXPECT_LE(mm, limitMm) << name << " entry " << i << ": " << lines[i];
            const std::string s = lines[i];
            EXPECT_TRUE(s.empty() || (s.front() != ' ' && s.back() != ' ')) << name << i;
        }
    };
    check(DesignNotesLines.data(), DesignNotesLines.size(), "DesignNotesLines");
    check(WaterNotesLines.data(), WaterNotesLines.size(), "WaterNotesLines");
    check(LaggingNotesLines.data(), LaggingNotesLines.size(), "LaggingNotesLines");
    check(ReferenceLines.data(), ReferenceLines.size(), "ReferenceLines");

    // The paragraph breaks of the printed notes.
    for (std::size_t i : {6u, 14u, 19u, 26u, 33u})
        EXPECT_STREQ(DesignNotesLines[i], "") << i;
    EXPECT_STRNE(DesignNotesLines[41], "");
    EXPECT_NE(std::string(DesignNotesLines[5]).find("Tarnvel"), std::string::npos);
    EXPECT_STREQ(ReferenceLines[1], "2) AISC Steel Construction Manual, 13th ed.2005");

    const std::string text = DesignNotesText();
    EXPECT_NE(text.find("Ka = 0.33. Traffic"), std::string::npos); // lines joined by a space
    EXPECT_NE(text.find("design program.\n\nA soldier pile"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - std::string(ReferenceLines[2]).size()), ReferenceLines[2]);
}
