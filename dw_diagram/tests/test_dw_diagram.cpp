// tDiagram2D: defaults, the sorted point list, and rendered images by their pixels.
#include "diagram_settings.h"
#include "diagram_test_support.h"
#include "dw_diagram.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Stops at the first pixel that differs; an image with no pixels counts as uniform.
bool Uniform(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour) return false;
    return true;
}

// Only exact colour matches are counted, so blended anti-aliased pixels are left out of the
// totals.
int CountColour(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// The bounding box of every pixel that is not white.
QRect Ink(const QImage& image) {
    // A default QRect is null, and uniting it with a pixel's rect gives that rect, so the box
    // grows from the first non-white pixel. On an all-white image it stays null.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) box |= QRect(x, y, 1, 1);
    return box;
}

// A fresh diagram has no image until Render, a margin of 10, black solid pens 1 px wide and '.' as
// the decimal separator.
TEST(Diagram2D, ConstructionDefaults) {
    const tDiagram2D d;
    EXPECT_TRUE(d.PointList().empty());
    EXPECT_EQ(d.Image(), nullptr);
    EXPECT_EQ(d.Width, 0);
    EXPECT_EQ(d.Height, 0);
    EXPECT_EQ(d.Margin, 10);
    EXPECT_EQ(d.Background.color(), QColor(Qt::white));
    EXPECT_EQ(d.Background.style(), Qt::SolidPattern);
    for (const QPen* pen : {&d.YGridPen, &d.XGridPen, &d.AxisPen, &d.CurvePen}) {
        EXPECT_EQ(pen->color(), QColor(Qt::black));
        EXPECT_EQ(pen->width(), 1);
        EXPECT_EQ(pen->style(), Qt::SolidLine);
    }
    EXPECT_TRUE(d.XTitle.isEmpty());
    EXPECT_TRUE(d.YTitle.isEmpty());
    EXPECT_EQ(d.DecimalSeparator, u'.');
}

// AddPoint keeps the list ordered by depth and places a new point after any of equal depth. For
// example, {4, 2} stays before {4, 3} and {3, 4} before {3, 6}.
TEST(Diagram2D, PointsStaySortedByDepthAndStable) {
    tDiagram2D d;
    // Descending depths, and two pairs of equal depths told apart by their values.
    const tDiagramPoint added[] = {{5, 1}, {4, 2}, {4, 3}, {3, 4}, {1, 5}, {3, 6}, {0, 7}};
    for (const tDiagramPoint& p : added)
        d.AddPoint(p);
    const tDiagramPoint expected[] = {{0, 7}, {1, 5}, {3, 4}, {3, 6}, {4, 2}, {4, 3}, {5, 1}};
    ASSERT_EQ(d.PointList().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(d.PointList()[i].X, expected[i].X) << i;
        EXPECT_EQ(d.PointList()[i].Y, expected[i].Y) << i;
    }
    d.Clear();
    EXPECT_TRUE(d.PointList().empty());
}

// A successful render comes first, so the null Image() results below also show that the earlier
// image was released.
TEST(Diagram2D, SizeBelowOneGivesNoImage) {
    tDiagram2D d;
    ApplyScreenSettings(d, tDiagramKind::Shear);
    for (const tDiagramPoint& p : Distribution(20, [](double x) { return x; }))
        d.AddPoint(p);
    d.Width = 300;
    d.Height = 400;
    ASSERT_NE(d.Render(), nullptr);
    const QSize sizes[] = {{0, 400}, {300, 0}, {-1, 400}};
    for (const QSize& size : sizes) {
        d.Width = size.width();
        d.Height = size.height();
        EXPECT_EQ(d.Render(), nullptr);
        EXPECT_EQ(d.Image(), nullptr) << "the previous image is freed";
    }
}

// Each case leaves the layout at Background, where Render only fills the image. It must still have
// the requested size, contain nothing but white, and be the pointer Image() then returns.
TEST(Diagram2D, BackgroundOnlyImagesAreUniformlyWhite) {
    struct {
        const char* Name;
        std::vector<tDiagramPoint> Points;
        int Width, Height;
    } const cases[] = {
        {"no points", {}, 300, 400},
        {"all values 0", Distribution(20, [](double) { return 0; }), 300, 400},
        {"too narrow for the plot", Distribution(20, [](double x) { return x; }), 60, 400},
        {"too low for the plot", Distribution(20, [](double x) { return x; }), 300, 60},
    };
    for (const auto& c : cases) {
        tDiagram2D d;
        ApplyScreenSettings(d, tDiagramKind::Moment);
        for (const tDiagramPoint& p : c.Points)
            d.AddPoint(p);
        d.Width = c.Width;
        d.Height = c.Height;
        const QImage* image = d.Render();
        ASSERT_NE(image, nullptr) << c.Name;
        EXPECT_EQ(image->size(), QSize(c.Width, c.Height)) << c.Name;
        EXPECT_TRUE(Uniform(*image, Qt::white)) << c.Name;
        EXPECT_EQ(d.Image(), image);
    }
}

// A sine of amplitude 3 over depths 0..20 gives the curve, the grid and the labels enough length
// for each colour count to pass 500.
TEST(Diagram2D, RenderDrawsCurveGridAndTextWithinTheImage) {
    tDiagram2D d;
    ApplyScreenSettings(d, tDiagramKind::Shear);
    for (const tDiagramPoint& p : Distribution(20, [](double x) { return 3 * std::sin(x / 4); }))
        d.AddPoint(p);
    d.Width = 400;
    d.Height = 560;
    const QImage* image = d.Render();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(400, 560));
    EXPECT_GT(d.LabelSpace, 3) << "measured by the render";
    EXPECT_GT(CountColour(*image, QColor(79, 129, 189)), 500) << "the curve";
    EXPECT_GT(CountColour(*image, QColor(192, 192, 192)), 500) << "the grid";
    EXPECT_GT(CountColour(*image, QColor(Qt::black)), 500) << "axes and texts";
    // Nothing reaches into the margin beyond the half width of a line end.
    EXPECT_TRUE(QRect(8, 8, 384, 544).contains(Ink(*image)))
        << Ink(*image).x() << " " << Ink(*image).right();
}

// A label in the inner row, centred on its tick, hides the grid line that runs
// through its cell: texts are drawn opaque.
TEST(Diagram2D, InnerRowLabelHidesTheGridBehindIt) {
    // This is the ramp to 900000 whose labels stagger in the layout test. Widths from 200 to 600
    // in steps of 10 are tried until one puts a middle label into the inner row.
    const QColor silver(192, 192, 192);
    const auto points = Distribution(20, [](double x) { return x * 45000; });
    bool found = false;
    for (int width = 200; width <= 600 && !found; width += 10) {
        tDiagram2D d;
        ApplyScreenSettings(d, tDiagramKind::Moment);
        for (const tDiagramPoint& p : points)
            d.AddPoint(p);
        d.Width = width;
        d.Height = 400;
        const QImage* image = d.Render();
        ASSERT_NE(image, nullptr);
        // The layout is recomputed with metrics of the same fonts measured on the rendered image,
        // so its label cells match what was drawn.
        const auto layout = d.Layout(tFontTextMetrics(d.TitleFont, d.LabelFont, image));
        ASSERT_EQ(layout.Content, tDiagramContent::Full);
        for (std::size_t i = 1; i + 1 < layout.YLabels.size(); ++i) {
            const tDiagramText& label = layout.YLabels[i];
            const int gridX = layout.YGridLines[i].x1();
            // The first and last labels are skipped, and so is a label on the axis at value 0,
            // where the line is drawn with the black axis pen rather than silver.
            if (!label.Inner || gridX == layout.AxisAtY0.x1()) continue;
            found = true;
            int silverInCell = 0, silverBelow = 0;
            // At most 2 silver pixels may show inside the label's cell. One label height further
            // down, starting 2 px below the cell, more than half the pixels must be silver, which
            // proves the grid line exists there.
            for (int y = label.Pos.y(); y < label.Pos.y() + label.Height; ++y)
                silverInCell += image->pixelColor(gridX, y) == silver;
            for (int y = label.Pos.y() + label.Height + 2; y < label.Pos.y() + 2 * label.Height;
                 ++y)
                silverBelow += image->pixelColor(gridX, y) == silver;
            EXPECT_LE(silverInCell, 2)
                << "width " << width << " label " << label.Text.toStdString();
            EXPECT_GT(silverBelow, label.Height / 2) << "the grid line itself is there";
        }
    }
    EXPECT_TRUE(found) << "no width puts a middle label in the inner row";
}

// A quarter turn counter-clockwise about the top-left corner: the text runs
// upward from the point with its glyphs to the right of it.
TEST(Diagram2D, DrawRotatedTextTurnsAboutTheTopLeftCorner) {
    // The angle is in tenths of a degree, so 900 is the quarter turn and 0 leaves the text
    // horizontal.
    struct {
        int Angle;
        bool Upward;
    } const cases[] = {{0, false}, {900, true}};
    for (const auto& c : cases) {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(20);
        int width = 0, height = 0;
        {
            QPainter painter(&image);
            painter.setFont(font);
            width = painter.fontMetrics().horizontalAdvance(QStringLiteral("WWWW"));
            height = painter.fontMetrics().height();
            DrawRotatedText(painter, 100, 100, QStringLiteral("WWWW"), c.Angle);
        }
        // When turned, the cell spans from y = 100 - width up to 100 and extends one text height
        // to the right of x = 100.
        const QRect cell =
            c.Upward ? QRect(100, 100 - width, height, width) : QRect(100, 100, width, height);
        const QRect ink = Ink(image);
        ASSERT_FALSE(ink.isEmpty()) << c.Angle;
        // One pixel of slack on each side absorbs anti-aliasing at the glyph edges.
        EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(ink)) << c.Angle;
        // The glyphs fill most of the run's length.
        if (c.Upward)
            EXPECT_GT(ink.height(), width * 3 / 4);
        else
            EXPECT_GT(ink.width(), width * 3 / 4);
    }
}

} // namespace

// The moment chart of the built-in design at the Charts tab's size: its first value label lies
// after its tick and clears the next one, so no label stands alone in the inner row under the
// axis line.
TEST(Diagram2D, TheFirstValueLabelStaysInTheOuterBandWhenItClearsTheNext) {
    // A parabola that is 0 at depths 0 and 27.7 and reaches -181 at 13.85, where x(27.7 - x)
    // equals 13.85 squared. It is drawn on a 266 by 520 image.
    tDiagram2D d;
    ApplyScreenSettings(d, tDiagramKind::Moment);
    for (const tDiagramPoint& p :
         Distribution(27.7, [](double x) { return -181 * x * (27.7 - x) / (13.85 * 13.85); }))
        d.AddPoint(p);
    d.Width = 266;
    d.Height = 520;
    const QImage* image = d.Render();
    ASSERT_NE(image, nullptr);
    const auto layout = d.Layout(tFontTextMetrics(d.TitleFont, d.LabelFont, image));
    ASSERT_EQ(layout.Content, tDiagramContent::Full);
    ASSERT_GE(layout.YLabels.size(), 3u);
    // The second label is -150, which puts the first label at a tick before it. That first label
    // must stay in the outer band, as must every other label.
    EXPECT_EQ(layout.YLabels[1].Text, QStringLiteral("-150"));
    for (const tDiagramText& label : layout.YLabels)
        EXPECT_FALSE(label.Inner) << label.Text.toStdString();
}
