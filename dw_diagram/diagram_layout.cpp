// Diagram layout: bounds, tick steps, snapping, mapping to pixels, tick labels
// with their stagger and number formats, titles, grid, axes and curve.
#include "diagram_layout.h"

#include "misc.h" // IsEqual, ShortestDecimal, RoundDecimal, FormatGeneral15

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Measured for the height of a line of text in each font.
const QString SampleText =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz,.0123456789-+/:;");
// The widest label a scale is meant to hold; its width sets the least tick spacing.
const QString WidestLabel = QStringLiteral("-9.9E-9");

// Gap in pixels between a title band, a label band and the plot.
constexpr int BandGap = 3;
// Length in pixels of a tick mark, drawn outward from the axis.
constexpr int TickLength = 3;

// A coordinate becomes a pixel: nearest integer, halves to even (the default
// rounding mode), kept well inside the int range so a stray value cannot
// overflow the conversion.
int Pixel(double value) {
    const double r = std::nearbyint(value);
    constexpr double limit = 1e9;
    if (!(r > -limit)) return -static_cast<int>(limit);
    if (r > limit) return static_cast<int>(limit);
    return static_cast<int>(r);
}

QString Exponent(int exponent, bool plusSign) {
    QString text =
        exponent < 0 ? QStringLiteral("-") : (plusSign ? QStringLiteral("+") : QString());
    return text + QString::number(std::abs(exponent));
}

// A tick built by repeated addition of the step drifts from the multiple it
// stands for by a few units in the last place, far more than 1e-16 once the
// values pass about 0.5. It still lands on a value (0, or the scale's end) when
// it lies within a billionth of a step of it, so the last tick is not lost and
// a tick next to 0 reads 0.
bool LandsOn(double value, double tick, double step) {
    return IsEqual(value, tick) || std::fabs(value - tick) < 1e-9 * std::fabs(step);
}

} // namespace

tDiagramBounds GetBounds(const std::vector<tDiagramPoint>& points) {
    tDiagramBounds b;
    if (points.empty()) return b;
    b.XMin = b.XMax = points.front().X;
    b.YMin = b.YMax = points.front().Y;
    bool nanX = false, nanY = false;
    for (const tDiagramPoint& p : points) {
        nanX = nanX || std::isnan(p.X);
        nanY = nanY || std::isnan(p.Y);
        if (p.X < b.XMin) b.XMin = p.X;
        if (p.X > b.XMax) b.XMax = p.X;
        if (p.Y < b.YMin) b.YMin = p.Y;
        if (p.Y > b.YMax) b.YMax = p.Y;
    }
    if (nanX) b.XMin = b.XMax = std::nan("");
    if (nanY) b.YMin = b.YMax = std::nan("");
    return b;
}

void WidenBounds(double& smallest, double& largest) {
    if (IsEqual(largest, smallest)) {
        const double v = largest;
        const double a = v * 0.9, b = v * 1.1;
        smallest = a < b ? a : b;
        largest = a < b ? b : a;
    } else {
        const double d = largest - smallest;
        smallest = smallest - 0.1 * d;
        largest = largest + 0.1 * d;
    }
}

int ChooseTickStep(int pixels, int minimumSpacing, double range) {
    if (range < 0 || IsEqual(0, range)) return -1;
    for (std::size_t i = 0; i < TickSteps.size(); ++i)
        if (pixels / (range / TickSteps[i]) >= minimumSpacing) return static_cast<int>(i);
    return -1;
}

std::vector<double> TickSequence(double first, double last, double step) {
    std::vector<double> ticks;
    for (double value = first; value < last || LandsOn(last, value, step); value += step)
        ticks.push_back(value);
    return ticks;
}

QString FormatGeneral(double value, QChar decimalSeparator) {
    QString text = QString::fromStdString(FormatGeneral15(value));
    text.replace(u'.', decimalSeparator);
    return text;
}

QString FormatShortExponent(double value, QChar decimalSeparator) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    tDecimal d;
    if (value == 0) {
        d.Digits = "00";
    } else {
        d = ShortestDecimal(std::fabs(value));
        RoundDecimal(d, 2);
        d.Digits.resize(2, '0');
    }
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    return sign + QChar::fromLatin1(d.Digits[0]) + decimalSeparator +
           QChar::fromLatin1(d.Digits[1]) + u'E' + Exponent(d.Exponent, true);
}

tDiagramLayout ComputeLayout(const std::vector<tDiagramPoint>& points, const tDiagramFrame& frame,
                             const tTextMetrics& metrics) {
    tDiagramLayout L;
    if (frame.Width < 1 || frame.Height < 1) return L;
    L.Content = tDiagramContent::Background;

    // Bands from each outer edge inward: margin, title, gap, labels, gap, plot.
    const int hT = metrics.TextHeight(tDiagramFont::Title, SampleText);
    const int hL = metrics.TextHeight(tDiagramFont::Label, SampleText);
    L.TitleHeight = hT;
    L.LabelHeight = hL;
    L.LabelSpace = metrics.TextWidth(tDiagramFont::Label, WidestLabel) + BandGap;
    L.Left = L.Top = frame.Margin + hT + hL + 2 * BandGap;
    L.PlotWidth = frame.Width - 2 * frame.Margin - hT - hL - 2 * BandGap;
    L.PlotHeight = frame.Height - 2 * frame.Margin - hT - hL - 2 * BandGap;
    if (L.LabelSpace > L.PlotWidth || L.LabelSpace > L.PlotHeight) return L;

    // Depths start at the top of the shoring at the earliest.
    tDiagramBounds b = GetBounds(points);
    WidenBounds(b.XMin, b.XMax);
    WidenBounds(b.YMin, b.YMax);
    if (b.XMin < 0) b.XMin = 0;
    L.Widened = b;

    L.XStepIndex = ChooseTickStep(L.PlotHeight, L.LabelSpace, b.XMax - b.XMin);
    L.YStepIndex = ChooseTickStep(L.PlotWidth, L.LabelSpace, b.YMax - b.YMin);
    if (L.XStepIndex < 0 || L.YStepIndex < 0) return L;
    const double sx = TickSteps[L.XStepIndex];
    const double sy = TickSteps[L.YStepIndex];
    L.XStep = sx;
    L.YStep = sy;

    // Snap to whole steps. The depth scale starts at the step just above the
    // first depth only when that depth lies more than half a step below it, and
    // ends likewise; the value scale always takes the enclosing steps.
    const double c = std::ceil(b.XMin / sx) * sx;
    b.XMin = points.front().X - sx / 2 > c ? c : std::floor(b.XMin / sx) * sx;
    b.YMin = std::floor(b.YMin / sy) * sy;
    const double f = std::floor(b.XMax / sx) * sx;
    b.XMax = f > points.back().X + sx / 2 ? f : std::ceil(b.XMax / sx) * sx;
    b.YMax = std::ceil(b.YMax / sy) * sy;
    L.Scale = b;
    L.Content = tDiagramContent::Full;

    const double xmin = b.XMin, xmax = b.XMax, ymin = b.YMin, ymax = b.YMax;
    const int plotW = L.PlotWidth, plotH = L.PlotHeight, left = L.Left, top = L.Top;
    // Real-valued pixel positions; a text width is added before rounding.
    const auto rowAt = [&](double x) { return (x - xmin) * plotH / (xmax - xmin) + top; };
    const auto colAt = [&](double y) { return (y - ymin) * plotW / (ymax - ymin) + left; };
    const auto row = [&](double x) { return Pixel(rowAt(x)); };
    const auto col = [&](double y) { return Pixel(colAt(y)); };

    L.XTicks = TickSequence(xmin, xmax, sx);
    L.YTicks = TickSequence(ymin, ymax, sy);

    for (double x : L.XTicks)
        L.XGridLines.emplace_back(left, row(x), left + plotW, row(x));
    for (double y : L.YTicks)
        L.YGridLines.emplace_back(col(y), top, col(y), top + plotH);

    L.Curve.reserve(points.size());
    for (const tDiagramPoint& p : points)
        L.Curve.emplace_back(col(p.Y), row(p.X));

    // Titles: the depth title reads upward, centred along the plot's height;
    // the value title is centred over the plot. Halvings drop the fraction.
    {
        const int w = metrics.TextWidth(tDiagramFont::Title, frame.XTitle);
        L.XTitle = {frame.XTitle,
                    QPoint(frame.Margin, w + (plotH - w) / 2 + top),
                    w,
                    metrics.TextHeight(tDiagramFont::Title, frame.XTitle),
                    true,
                    false};
    }
    {
        const int w = metrics.TextWidth(tDiagramFont::Title, frame.YTitle);
        L.YTitle = {frame.YTitle,
                    QPoint((plotW - w) / 2 + left, frame.Margin),
                    w,
                    metrics.TextHeight(tDiagramFont::Title, frame.YTitle),
                    false,
                    false};
    }

    // Tick labels. A label too wide for the room between ticks goes to the
    // other row next time (outer band / just inside the plot); one too wide even
    // for two spacings is written in the short exponent form. The end labels
    // lie inside the scale: the first after its tick, the last before it.
    const auto labels = [&](double first, double last, double step, int pixels, bool depth) {
        std::vector<tDiagramText> result;
        const auto labelWidth = [&](const QString& text) {
            return metrics.TextWidth(tDiagramFont::Label, text);
        };
        const int spacing = Pixel(step / (last - first) * pixels);
        bool stagger = false;
        for (double value = first; value < last || LandsOn(last, value, step); value += step) {
            if (LandsOn(0, value, step)) value = 0;
            const double v = value;
            QString text = FormatGeneral(v, frame.DecimalSeparator);
            int tw = labelWidth(text);
            int room = spacing - 3;
            int room2 = 2 * spacing - 3;
            const bool isFirst = LandsOn(first, v, step);
            if (isFirst || LandsOn(last, v + step, step)) {
                const int next = labelWidth(FormatGeneral(v + step, frame.DecimalSeparator));
                if (next > spacing / 2) {
                    room = spacing / 2;
                    room2 = spacing - 3;
                }
                // The first label lies wholly on its own side of its tick: it meets the next
                // label, centred on its tick, only when the two halves together pass the
                // spacing. Judged by half a spacing it went to the inner row without need and
                // stood alone under the axis line.
                if (isFirst) room = spacing - next / 2 - 3;
            }
            const bool inner = stagger;
            const int shift = inner ? frame.AxisPenWidth / 2 + hL + BandGap : 0;
            if (tw > room) {
                stagger = !stagger;
                if (tw > room2) {
                    text = FormatShortExponent(v, frame.DecimalSeparator);
                    tw = labelWidth(text);
                }
            } else {
                stagger = false;
            }
            const double at = depth ? rowAt(v) : colAt(v);
            int along;
            if (isFirst)
                along = depth ? Pixel(at + tw) : Pixel(at);
            else if (LandsOn(last, v, step))
                along = depth ? Pixel(at) : Pixel(at - tw);
            else
                along = depth ? Pixel(at + tw / 2.0) : Pixel(at - tw / 2.0);
            const int across = frame.Margin + hT + BandGap + shift;
            result.push_back({text, depth ? QPoint(across, along) : QPoint(along, across), tw,
                              metrics.TextHeight(tDiagramFont::Label, text), depth, inner});
        }
        return result;
    };
    L.XLabels = labels(xmin, xmax, sx, plotH, true);
    L.YLabels = labels(ymin, ymax, sy, plotW, false);

    // Axes at depth 0 and value 0, or at the scale's end nearest to 0.
    const double x0 = 0 < xmin ? xmin : (0 > xmax ? xmax : 0);
    const double y0 = 0 < ymin ? ymin : (0 > ymax ? ymax : 0);
    L.AxisAtX0 = QLine(left, row(x0), left + plotW, row(x0));
    L.AxisAtY0 = QLine(col(y0), top, col(y0), top + plotH);
    for (double x : L.XTicks)
        L.XTickMarks.emplace_back(col(y0) - TickLength, row(x), col(y0), row(x));
    for (double y : L.YTicks)
        L.YTickMarks.emplace_back(col(y), row(x0) - TickLength, col(y), row(x0));
    return L;
}
