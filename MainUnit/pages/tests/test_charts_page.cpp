// Tests of the Charts tab: the panels' thirds, re-rendering at each size, and
// the pictures' behaviour without diagrams or without an image.
#include "ChartsPage.h"

#include "dw_diagram.h"

#include <cmath>

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A diagram with a curve, so its picture is more than a plain background.
std::unique_ptr<tDiagram2D> SineDiagram() {
    auto diagram = std::make_unique<tDiagram2D>();
    for (int i = 0; i <= 100; ++i)
        diagram->AddPoint({0.2 * i, std::sin(0.1 * i)});
    return diagram;
}

TEST(ChartsPage, PanelsTakeThirdsAndChartsFollowTheSize) {
    auto shear = SineDiagram(), moment = SineDiagram(), slope = SineDiagram();
    TChartsPage page;
    page.SetDiagrams(shear.get(), moment.get(), slope.get());
    page.resize(790, 600);
    page.show();

    struct tSize {
        int Width, Height, Third;
    };
    const tSize sizes[] = {{790, 600, 263}, {601, 420, 200}, {1200, 800, 400}};
    for (const tSize& s : sizes) {
        page.resize(s.Width, s.Height);
        // The charts stand above the Print button's strip, all three as high.
        const int charts = page.btnChartsPrint->geometry().top() - 8;
        EXPECT_GT(charts, s.Height - 60) << s.Width;
        EXPECT_EQ(page.pnShear->geometry(), QRect(0, 0, s.Third, charts)) << s.Width;
        EXPECT_EQ(page.pnMoment->geometry(), QRect(s.Third, 0, s.Third, charts)) << s.Width;
        EXPECT_EQ(page.pnSlope->geometry(), QRect(2 * s.Third, 0, s.Width - 2 * s.Third, charts))
            << s.Width;
        const std::pair<QLabel*, QWidget*> pictures[] = {
            {page.imgShear, page.pnShear},
            {page.imgMoment, page.pnMoment},
            {page.imgSlope, page.pnSlope},
        };
        for (const auto& [picture, panel] : pictures) {
            EXPECT_EQ(picture->parentWidget(), panel);
            EXPECT_EQ(picture->size(), panel->size()) << s.Width;
            EXPECT_EQ(picture->pixmap().size(), panel->size()) << s.Width;
        }
        // The Print button lies at the bottom left, under the shear chart,
        // where it hides none of the chart's depth labels.
        const QRect button = page.btnChartsPrint->geometry();
        EXPECT_LT(button.right(), page.pnShear->geometry().right()) << s.Width;
        EXPECT_GT(button.top(), page.pnShear->geometry().bottom()) << s.Width;
        EXPECT_GT(button.bottom(), s.Height - 20) << s.Width;
        EXPECT_EQ(page.childAt(button.center()), page.btnChartsPrint) << s.Width;
    }
    EXPECT_EQ(page.btnChartsPrint->text(), "Print");
}

TEST(ChartsPage, NothingToShowWithoutDiagramOrImage) {
    TChartsPage page;
    page.resize(790, 600);
    page.show(); // no diagrams yet: the pictures stay empty
    EXPECT_TRUE(page.imgShear->pixmap().isNull());

    auto shear = SineDiagram(), moment = SineDiagram(), slope = SineDiagram();
    page.SetDiagrams(shear.get(), moment.get(), slope.get());
    page.LayoutCharts();
    EXPECT_FALSE(page.imgShear->pixmap().isNull());

    // Too narrow for a third of a pixel: no image, and the old one goes.
    page.resize(2, 600);
    EXPECT_TRUE(page.imgShear->pixmap().isNull());
    EXPECT_TRUE(page.imgMoment->pixmap().isNull());
    EXPECT_FALSE(page.imgSlope->pixmap().isNull());
    EXPECT_EQ(page.imgSlope->pixmap().width(), 2);
}

TEST(ChartsPage, DrawsOnlyWhenShownOrResized) {
    auto shear = SineDiagram(), moment = SineDiagram(), slope = SineDiagram();
    TChartsPage page;
    page.SetDiagrams(shear.get(), moment.get(), slope.get());
    page.resize(600, 400); // hidden: laid out when shown
    EXPECT_TRUE(page.imgShear->pixmap().isNull());
    page.show();
    EXPECT_EQ(page.imgShear->pixmap().size(), page.pnShear->size());
    EXPECT_EQ(page.pnShear->width(), 200);
}

} // namespace
