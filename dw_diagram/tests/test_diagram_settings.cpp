// The screen and print settings of the three diagrams, and filling them from a wall.
#include "diagram_settings.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "dw_diagram.h"

#include <gtest/gtest.h>

namespace {

// Checks the screen line widths and point sizes that all three kinds share; the print test expects
// each of them replaced by a larger value (axis 6, curve 8, grids 3, fonts 24 and 20).
void ExpectScreenWidthsAndSizes(const tDiagram2D& d) {
    EXPECT_EQ(d.AxisPen.width(), 2);
    EXPECT_EQ(d.CurvePen.width(), 3);
    EXPECT_EQ(d.XGridPen.width(), 1);
    EXPECT_EQ(d.YGridPen.width(), 1);
    EXPECT_EQ(d.TitleFont.pointSize(), 10);
    EXPECT_EQ(d.LabelFont.pointSize(), 8);
}

// The kinds differ only in the value title. The depth title, the pen colours, the Arial fonts with
// only the title bold, and the white background are the same for all three.
TEST(DiagramSettings, ScreenSettingsOfEachKind) {
    struct {
        tDiagramKind Kind;
        const char* YTitle;
    } const cases[] = {
        {tDiagramKind::Shear, "Shear (kips)"},
        {tDiagramKind::Moment, "Moment (ft-kips)"},
        {tDiagramKind::Slope, "Slope (deg)"},
    };
    for (const auto& c : cases) {
        tDiagram2D d;
        ApplyScreenSettings(d, c.Kind);
        EXPECT_EQ(d.XTitle, "Distance (ft)");
        EXPECT_EQ(d.YTitle, c.YTitle);
        ExpectScreenWidthsAndSizes(d);
        EXPECT_EQ(d.AxisPen.color(), QColor(Qt::black));
        EXPECT_EQ(d.XGridPen.color(), QColor(192, 192, 192));
        EXPECT_EQ(d.YGridPen.color(), QColor(192, 192, 192));
        EXPECT_EQ(d.CurvePen.color(), QColor(79, 129, 189));
        EXPECT_EQ(d.TitleFont.family(), "Arial");
        EXPECT_TRUE(d.TitleFont.bold());
        EXPECT_EQ(d.LabelFont.family(), "Arial");
        EXPECT_FALSE(d.LabelFont.bold());
        EXPECT_EQ(d.Background.color(), QColor(Qt::white));
    }
}

// ApplyPrintSettings runs on top of the screen settings. It enlarges the widths and sizes, but the
// kind's value title, the bold title font and the curve colour set by ApplyScreenSettings stay as
// they were.
TEST(DiagramSettings, PrintSettingsKeepTheKindsTitlesAndColours) {
    tDiagram2D d;
    ApplyScreenSettings(d, tDiagramKind::Moment);
    ApplyPrintSettings(d);
    EXPECT_EQ(d.AxisPen.width(), 6);
    EXPECT_EQ(d.CurvePen.width(), 8);
    EXPECT_EQ(d.XGridPen.width(), 3);
    EXPECT_EQ(d.YGridPen.width(), 3);
    EXPECT_EQ(d.TitleFont.pointSize(), 24);
    EXPECT_EQ(d.LabelFont.pointSize(), 20);
    EXPECT_TRUE(d.TitleFont.bold());
    EXPECT_EQ(d.CurvePen.color(), QColor(79, 129, 189));
    EXPECT_EQ(d.YTitle, "Moment (ft-kips)");
}

// The default design with a one-row catalogue holding Ix = 199 in^4.
class DiagramFromWall : public ::testing::Test {
protected:
    // Every column of the one catalogue row holds 1.0 except the name in column 1 and Ix in column
    // 8. Shapes is declared before Wall, so the wall that was handed &Shapes is destroyed before
    // it.
    void SetUp() override {
        std::vector<tVariant> row(tBeamShape::ColumnCount, tVariant(1.0));
        row[1] = std::string("W8x18");
        row[8] = 199.0;
        Shapes.AddShape(row);
        Wall.SetShapes(&Shapes);
    }
    tBeamShapes Shapes;
    tKestrow Wall{true};
};

// For each kind, FillDiagram must yield exactly the wall's 1001 points. Every hundredth index is
// compared with the wall's own accessor for that kind.
TEST_F(DiagramFromWall, FillDiagramTakesTheWallsPointsInOrder) {
    Wall.Calculate();
    ASSERT_FALSE(Wall.Points().empty());
    struct {
        tDiagramKind Kind;
        // A pointer to the wall's point accessor for the kind, called below as (Wall.*c.Point)(i).
        tDiagramPoint (tKestrow::*Point)(int) const;
    } const cases[] = {
        {tDiagramKind::Shear, &tKestrow::ShearPoint},
        {tDiagramKind::Moment, &tKestrow::MomentPoint},
        {tDiagramKind::Slope, &tKestrow::SlopePoint},
    };
    for (const auto& c : cases) {
        tDiagram2D d;
        // If FillDiagram appended instead of replacing, this point at depth 99 would make the list
        // 1002 long.
        d.AddPoint({99, 99}); // replaced, not kept
        FillDiagram(d, Wall, c.Kind);
        ASSERT_EQ(d.PointList().size(), 1001u);
        for (int i = 0; i <= 1000; i += 100) {
            EXPECT_EQ(d.PointList()[i].X, (Wall.*c.Point)(i).X) << i;
            EXPECT_EQ(d.PointList()[i].Y, (Wall.*c.Point)(i).Y) << i;
        }
    }
}

TEST_F(DiagramFromWall, RenderChartShowsTheCurveOnlyAfterCalculate) {
    // The curve is detected by counting pixels of exactly the screen curve colour; anti-aliased
    // edges in other shades are not counted.
    const QColor curve(79, 129, 189);
    const auto curvePixels = [&](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == curve;
        return n;
    };
    // Before Calculate every point is (0, 0): background only.
    const QImage before = RenderChart(Wall, tDiagramKind::Shear, 300, 400);
    // Even with only the background to draw, RenderChart returns an image of the requested size.
    ASSERT_EQ(before.size(), QSize(300, 400));
    EXPECT_EQ(curvePixels(before), 0);

    Wall.Calculate();
    for (tDiagramKind kind : {tDiagramKind::Shear, tDiagramKind::Moment, tDiagramKind::Slope}) {
        const QImage image = RenderChart(Wall, kind, 300, 400);
        ASSERT_EQ(image.size(), QSize(300, 400));
        // More than 300 pixels in the curve colour means a curve actually crosses the 300 by 400
        // plot.
        EXPECT_GT(curvePixels(image), 300);
    }
    // A zero width yields a null image, not a background-only one.
    EXPECT_TRUE(RenderChart(Wall, tDiagramKind::Slope, 0, 400).isNull());
}

} // namespace
