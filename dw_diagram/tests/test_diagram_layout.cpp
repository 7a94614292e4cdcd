// Diagram layout with fixed text metrics: scales, ticks, labels, titles, lines.
#include "diagram_layout.h"
#include "diagram_test_support.h"
#include "misc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Margin 10, title band 16, label band 13, gaps 3 + 3: the plot starts at 45
// and is 345 px wide (Width 400) and 511 px high (Height 566).
tDiagramFrame Frame(int width = 400, int height = 566) {
    tDiagramFrame f;
    f.Width = width;
    f.Height = height;
    f.Margin = 10;
    f.AxisPenWidth = 2;
    f.XTitle = QStringLiteral("Distance (ft)");
    f.YTitle = QStringLiteral("Shear (kips)");
    return f;
}

std::vector<QString> Texts(const std::vector<tDiagramText>& labels) {
    std::vector<QString> texts;
    for (const tDiagramText& l : labels)
        texts.push_back(l.Text);
    return texts;
}

std::vector<bool> InnerRows(const std::vector<tDiagramText>& labels) {
    std::vector<bool> inner;
    for (const tDiagramText& l : labels)
        inner.push_back(l.Inner);
    return inner;
}

TEST(DiagramLayout, TickStepsAreTheOneTwoFiveSeries) {
    ASSERT_EQ(TickSteps.size(), 34u);
    EXPECT_EQ(TickSteps.front(), 0.00001);
    EXPECT_EQ(TickSteps.back(), 1000000);
    const double mantissas[] = {1, 2, 5};
    for (std::size_t i = 0; i + 1 < TickSteps.size(); ++i)
        EXPECT_DOUBLE_EQ(TickSteps[i], mantissas[i % 3] * std::pow(10.0, int(i / 3) - 5)) << i;
}

TEST(DiagramLayout, ChooseTickStepTakesTheFirstWideEnoughStep) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        int Pixels, Spacing;
        double Range;
        int Expected;
    } const cases[] = {
        {511, 43, 22, 16},   // 2: 511 x 2 / 22 = 46.5 >= 43
        {100, 50, 2, 15},    // exactly the spacing is enough
        {100, 10, 1e-10, 0}, // the smallest step already suffices
        {1000, 10, 1e8, 33}, // only the last step
        {1000, 10, 1.0000001e8, -1},
        {100, 10, 0, -1},
        {100, 10, 1e-17, -1}, // equal to 0 within 1e-16
        {100, 10, -1, -1},
        {100, 10, nan, -1},
        {100, 10, inf, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseTickStep(c.Pixels, c.Spacing, c.Range), c.Expected)
            << c.Pixels << " " << c.Spacing << " " << c.Range;
}

TEST(DiagramLayout, WidenBounds) {
    struct {
        double Smallest, Largest, WideSmallest, WideLargest;
    } const cases[] = {
        {3, 3, 2.7, 3.3}, {-2, -2, -2.2, -1.8}, // the smaller product becomes the smallest
        {0, 0, 0, 0},     {0, 20, -2, 22},      {-5, 5, -6, 6},
    };
    for (const auto& c : cases) {
        double s = c.Smallest, l = c.Largest;
        WidenBounds(s, l);
        EXPECT_DOUBLE_EQ(s, c.WideSmallest) << c.Smallest;
        EXPECT_DOUBLE_EQ(l, c.WideLargest) << c.Largest;
    }
}

// Depths 0 .. 20 over a plot 511 px high with a least tick distance of 43:
// widened to -2 .. 22, clamped to 0, step 2, twelve ticks from 0 to 22.
TEST(DiagramLayout, DepthScaleOfPlotHeight511) {
    const tFixedMetrics metrics;
    const auto L = ComputeLayout(Distribution(20, [](double x) { return x; }), Frame(), metrics);
    ASSERT_EQ(L.Content, tDiagramContent::Full);
    EXPECT_EQ(L.LabelSpace, 43);
    EXPECT_EQ(L.Left, 45);
    EXPECT_EQ(L.Top, 45);
    EXPECT_EQ(L.PlotWidth, 345);
    EXPECT_EQ(L.PlotHeight, 511);

    EXPECT_DOUBLE_EQ(L.Widened.XMin, 0);
    EXPECT_DOUBLE_EQ(L.Widened.XMax, 22);
    EXPECT_EQ(L.XStepIndex, 16);
    EXPECT_EQ(L.XStep, 2);
    EXPECT_EQ(L.Scale.XMin, 0);
    EXPECT_EQ(L.Scale.XMax, 22);
    ASSERT_EQ(L.XTicks.size(), 12u);
    EXPECT_EQ(L.XTicks.front(), 0);
    EXPECT_EQ(L.XTicks.back(), 22);

    // Values -2 .. 22 widened over 345 px: step 5, snapped out to -5 .. 25.
    EXPECT_EQ(L.YStep, 5);
    EXPECT_EQ(L.Scale.YMin, -5);
    EXPECT_EQ(L.Scale.YMax, 25);
    EXPECT_EQ(L.YTicks.size(), 7u);

    // row(2) = 2 x 511 / 22 + 45 = 91.45; col(0) = 5 x 345 / 30 + 45 = 102.5,
    // a half that rounds to the even 102.
    ASSERT_EQ(L.XGridLines.size(), 12u);
    EXPECT_EQ(L.XGridLines[1], QLine(45, 91, 390, 91));
    EXPECT_EQ(L.XGridLines.back(), QLine(45, 556, 390, 556));
    EXPECT_EQ(L.YGridLines.front(), QLine(45, 45, 45, 556));
    EXPECT_EQ(L.AxisAtX0, QLine(45, 45, 390, 45));
    EXPECT_EQ(L.AxisAtY0, QLine(102, 45, 102, 556));
    EXPECT_EQ(L.XTickMarks[1], QLine(99, 91, 102, 91));
    EXPECT_EQ(L.YTickMarks.front(), QLine(45, 42, 45, 45));

    // The curve: col(20) = 25 x 345 / 30 + 45 = 332.5 -> 332; row(20) = 509.5 + ...
    ASSERT_EQ(L.Curve.size(), 1001u);
    EXPECT_EQ(L.Curve.front(), QPoint(102, 45));
    EXPECT_EQ(L.Curve.back(), QPoint(332, 510));

    // Titles: "Distance (ft)" 91 px, read upward from 91 + (511 - 91) / 2 + 45;
    // "Shear (kips)" 84 px, from (345 - 84) / 2 + 45 (the half dropped).
    EXPECT_EQ(L.XTitle.Pos, QPoint(10, 346));
    EXPECT_TRUE(L.XTitle.Rotated);
    EXPECT_EQ(L.YTitle.Pos, QPoint(175, 10));
    EXPECT_FALSE(L.YTitle.Rotated);

    // Depth labels in the band at 10 + 16 + 3: the first below its tick, the
    // middle ones centred, the last above its tick.
    ASSERT_EQ(L.XLabels.size(), 12u);
    EXPECT_EQ(L.XLabels[0].Text, "0");
    EXPECT_EQ(L.XLabels[0].Pos, QPoint(29, 55));
    EXPECT_EQ(L.XLabels[1].Text, "2");
    EXPECT_EQ(L.XLabels[1].Pos, QPoint(29, 96)); // 91.45 + 5
    EXPECT_EQ(L.XLabels[11].Text, "22");
    EXPECT_EQ(L.XLabels[11].Pos, QPoint(29, 556));
    for (const tDiagramText& label : L.XLabels) {
        EXPECT_TRUE(label.Rotated);
        EXPECT_FALSE(label.Inner);
    }
    // Value labels: the first right of its tick, "0" centred on 102.5 - 5 = 97.5
    // (to the even 98), the last left of its tick.
    ASSERT_EQ(L.YLabels.size(), 7u);
    EXPECT_EQ(L.YLabels[0].Text, "-5");
    EXPECT_EQ(L.YLabels[0].Pos, QPoint(45, 29));
    EXPECT_EQ(L.YLabels[1].Text, "0");
    EXPECT_EQ(L.YLabels[1].Pos, QPoint(98, 29));
    EXPECT_EQ(L.YLabels[6].Text, "25");
    EXPECT_EQ(L.YLabels[6].Pos, QPoint(375, 29));
}

TEST(DiagramLayout, SinglePointWidensByATenth) {
    const tFixedMetrics metrics;
    const auto L = ComputeLayout({{3, 5}}, Frame(), metrics);
    ASSERT_EQ(L.Content, tDiagramContent::Full);
    EXPECT_DOUBLE_EQ(L.Widened.XMin, 2.7);
    EXPECT_DOUBLE_EQ(L.Widened.XMax, 3.3);
    EXPECT_DOUBLE_EQ(L.Widened.YMin, 4.5);
    EXPECT_DOUBLE_EQ(L.Widened.YMax, 5.5);
    ASSERT_EQ(L.Curve.size(), 1u);
    const QPoint p = L.Curve.front();
    EXPECT_GE(p.x(), L.Left);
    EXPECT_LE(p.x(), L.Left + L.PlotWidth);
    EXPECT_GE(p.y(), L.Top);
    EXPECT_LE(p.y(), L.Top + L.PlotHeight);
}

TEST(DiagramLayout, AllValuesMinusTwoAreDrawn) {
    const tFixedMetrics metrics;
    const auto L = ComputeLayout(Distribution(20, [](double) { return -2; }), Frame(), metrics);
    ASSERT_EQ(L.Content, tDiagramContent::Full);
    EXPECT_DOUBLE_EQ(L.Widened.YMin, -2.2);
    EXPECT_DOUBLE_EQ(L.Widened.YMax, -1.8);
    EXPECT_LE(L.Scale.YMin, -2.2);
    EXPECT_GE(L.Scale.YMax, -1.8);
    // Value 0 lies right of the scale: the depth axis stands at its right end.
    EXPECT_EQ(L.AxisAtY0, QLine(390, 45, 390, 556));
}

TEST(DiagramLayout, DegradesToBackgroundOrNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto ramp = Distribution(20, [](double x) { return x; });
    auto withNan = ramp;
    withNan[500].Y = nan;
    auto withNanDepth = ramp;
    withNanDepth[500].X = nan;
    struct {
        const char* Name;
        std::vector<tDiagramPoint> Points;
        int Width, Height;
        tDiagramContent Expected;
    } const cases[] = {
        {"no points", {}, 400, 566, tDiagramContent::Background},
        {"all values 0", Distribution(20, [](double) { return 0; }), 400, 566,
         tDiagramContent::Background},
        {"width 0", ramp, 0, 566, tDiagramContent::None},
        {"height 0", ramp, 400, 0, tDiagramContent::None},
        {"negative width", ramp, -5, 566, tDiagramContent::None},
        {"plot 1 px narrower than the label space", ramp, 97, 566, tDiagramContent::Background},
        {"plot exactly the label space wide", ramp, 98, 566, tDiagramContent::Full},
        {"plot 1 px lower than the label space", ramp, 400, 97, tDiagramContent::Background},
        {"plot exactly the label space high", ramp, 400, 98, tDiagramContent::Full},
        {"values beyond the largest step", Distribution(20, [](double x) { return x * 1e8; }), 400,
         566, tDiagramContent::Background},
        {"every depth above the top", {{-10, 1}, {-5, 2}}, 400, 566, tDiagramContent::Background},
        {"a value that is not a number", withNan, 400, 566, tDiagramContent::Background},
        {"a depth that is not a number", withNanDepth, 400, 566, tDiagramContent::Background},
    };
    const tFixedMetrics metrics;
    for (const auto& c : cases) {
        const auto L = ComputeLayout(c.Points, Frame(c.Width, c.Height), metrics);
        EXPECT_EQ(L.Content, c.Expected) << c.Name;
        if (L.Content != tDiagramContent::Full) {
            EXPECT_TRUE(L.Curve.empty()) << c.Name;
            EXPECT_TRUE(L.XLabels.empty()) << c.Name;
        }
    }
}

// -0.4 + 0.1 + 0.1 + 0.1 + 0.1 misses 0 by about 3e-17: that tick is labelled 0
// and the following ones continue from exactly 0.
TEST(DiagramLayout, TickNearZeroIsLabelledZero) {
    const tFixedMetrics metrics;
    const auto L = ComputeLayout(Distribution(20, [](double x) { return -0.25 + 0.03 * x; }),
                                 Frame(), metrics);
    ASSERT_EQ(L.Content, tDiagramContent::Full);
    ASSERT_EQ(L.YStep, 0.1);
    std::size_t nearZero = L.YTicks.size();
    for (std::size_t i = 0; i < L.YTicks.size(); ++i)
        if (L.YTicks[i] != 0 && std::fabs(L.YTicks[i]) < 1e-16) nearZero = i;
    ASSERT_LT(nearZero, L.YTicks.size()) << "no tick lands next to 0";
    ASSERT_EQ(L.YLabels.size(), L.YTicks.size());
    EXPECT_EQ(L.YLabels[nearZero].Text, "0");
    EXPECT_EQ(L.YLabels[nearZero + 1].Text, "0.1");
    EXPECT_EQ(L.YLabels[nearZero + 2].Text, "0.2");
}

// Values 0 .. 900000 over 346 px: step 200000, ticks -200000 .. 1000000 about
// 58 px apart, labels 10 px a character. A label wider than the room sends the
// next one to the inner row; the last but one has only half a spacing of room
// beside the wide last label, so it falls back to the short exponent form.
TEST(DiagramLayout, WideLabelsStaggerAndShorten) {
    struct {
        int CharWidth;
        std::vector<QString> Texts;
    } const cases[] = {
        {10, {"-200000", "0", "200000", "400000", "600000", "8.0E+5", "1000000"}},
        {20, {"-2.0E+5", "0", "2.0E+5", "4.0E+5", "6.0E+5", "8.0E+5", "1.0E+6"}},
    };
    for (const auto& c : cases) {
        tFixedMetrics metrics;
        metrics.LabelCharWidth = c.CharWidth;
        metrics.LabelPad = 0;
        const auto L = ComputeLayout(Distribution(20, [](double x) { return x * 45000; }),
                                     Frame(401), metrics);
        ASSERT_EQ(L.Content, tDiagramContent::Full);
        ASSERT_EQ(L.YStep, 200000);
        EXPECT_EQ(Texts(L.YLabels), c.Texts) << c.CharWidth;
        EXPECT_EQ(InnerRows(L.YLabels),
                  (std::vector<bool>{false, true, false, true, false, true, false}))
            << c.CharWidth;
        // Outer band at 10 + 16 + 3; inner row 2 / 2 + 13 + 3 further in, i.e.
        // 1 px inside the plot's top edge.
        for (const tDiagramText& label : L.YLabels)
            EXPECT_EQ(label.Pos.y(), label.Inner ? 46 : 29) << label.Text.toStdString();
    }
}

// -0.4 plus 0.2 twenty times overshoots 3.6 by 4e-16: the end tick still counts.
TEST(DiagramLayout, TickSequenceKeepsTheEndDespiteDrift) {
    double drifted = -0.4;
    for (int i = 0; i < 20; ++i)
        drifted += 0.2;
    ASSERT_GT(drifted, 3.6);
    ASSERT_FALSE(IsEqual(3.6, drifted)) << "the drift this guards against";
    const auto ticks = TickSequence(-0.4, 3.6, 0.2);
    ASSERT_EQ(ticks.size(), 21u);
    EXPECT_NEAR(ticks.back(), 3.6, 1e-12);
    EXPECT_EQ(TickSequence(0, 0.3, 0.1).size(), 4u);
    EXPECT_EQ(TickSequence(0, 22, 2).size(), 12u);
}

// Whatever the drift of the additions, a scale shows a tick, a grid line and a
// label at each of its ends, the last label ending at the plot's edge, and a
// tick next to 0 reads 0 (not 1.1E-16).
TEST(DiagramLayout, ValueScaleEndsAndZeroSurviveDrift) {
    struct {
        double From, To;
        int Width;
    } const cases[] = {
        {0, 3.23, 1020}, {-1, 1, 800}, {-0.25, 0.35, 400}, {-1.9, 0.7, 600}, {0.013, 0.0031, 500},
    };
    const tFixedMetrics metrics;
    for (const auto& c : cases) {
        const auto L = ComputeLayout(
            Distribution(20, [&](double x) { return c.From + (c.To - c.From) * x / 20; }),
            Frame(c.Width), metrics);
        ASSERT_EQ(L.Content, tDiagramContent::Full) << c.From;
        const auto expected =
            static_cast<std::size_t>(std::nearbyint((L.Scale.YMax - L.Scale.YMin) / L.YStep)) + 1;
        EXPECT_EQ(L.YTicks.size(), expected) << c.From << " .. " << c.To;
        ASSERT_EQ(L.YLabels.size(), expected) << c.From << " .. " << c.To;
        EXPECT_EQ(L.YGridLines.back().x1(), L.Left + L.PlotWidth) << c.From;
        const tDiagramText& last = L.YLabels.back();
        EXPECT_EQ(last.Pos.x() + last.Width, L.Left + L.PlotWidth) << c.From;
        for (const tDiagramText& label : L.YLabels)
            EXPECT_FALSE(label.Text.contains(u'E')) << label.Text.toStdString();
    }
}

TEST(DiagramLayout, DecimalSeparatorReachesTheLabels) {
    tFixedMetrics metrics;
    auto frame = Frame();
    frame.DecimalSeparator = u',';
    const auto L =
        ComputeLayout(Distribution(20, [](double x) { return -0.25 + 0.03 * x; }), frame, metrics);
    ASSERT_EQ(L.Content, tDiagramContent::Full);
    EXPECT_EQ(L.YLabels.front().Text, "-0,4");
}

} // namespace
