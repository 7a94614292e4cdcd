// Layout of one diagram: scales, ticks, labels, titles, lines and curve points in
// pixels, worked out from the points and the text measurements without drawing.
#pragma once

#include "calculation.h" // tDiagramPoint

#include <QChar>
#include <QLine>
#include <QPoint>
#include <QString>

#include <array>
#include <vector>

// The tick steps a scale may use: the 1-2-5 series from 0.00001 to 1000000.
inline constexpr std::array<double, 34> TickSteps = {
    0.00001, 0.00002, 0.00005, 0.0001, 0.0002, 0.0005, 0.001,  0.002,  0.005,  0.01,   0.02, 0.05,
    0.1,     0.2,     0.5,     1,      2,      5,      10,     20,     50,     100,    200,  500,
    1000,    2000,    5000,    10000,  20000,  50000,  100000, 200000, 500000, 1000000};

// The two fonts of a diagram.
enum class tDiagramFont { Title, Label };

// Measures texts in pixels of the target image; Render measures with the real
// fonts, tests with fixed numbers.
class tTextMetrics {
public:
    virtual ~tTextMetrics() = default;
    virtual int TextWidth(tDiagramFont font, const QString& text) const = 0;
    virtual int TextHeight(tDiagramFont font, const QString& text) const = 0;
};

// The settings of a diagram that decide its layout.
struct tDiagramFrame {
    int Width = 0;
    int Height = 0;
    int Margin = 10;
    int AxisPenWidth = 1;
    QString XTitle;
    QString YTitle;
    QChar DecimalSeparator = u'.';
};

// X is the depth (down the image), Y the value (across the image).
struct tDiagramBounds {
    double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};

// One text as drawn: Pos is its top-left corner before any turn; a rotated text
// is turned a quarter turn counter-clockwise about Pos, so it runs upward from
// Pos and its glyphs stand to the right of it. Width and Height are its cell,
// which is filled with the background before the glyphs are drawn.
struct tDiagramText {
    QString Text;
    QPoint Pos;
    int Width = 0;
    int Height = 0;
    bool Rotated = false;
    bool Inner = false; // a staggered label in the row just inside the plot
};

enum class tDiagramContent {
    None,       // no image: a size below 1
    Background, // the image holds only its background
    Full        // grid, curve, titles, labels and axes
};

struct tDiagramLayout {
    tDiagramContent Content = tDiagramContent::None;

    // Text measurements and the plot rectangle, pixels.
    int TitleHeight = 0;
    int LabelHeight = 0;
    int LabelSpace = 0; // least distance between neighbouring ticks
    int Left = 0, Top = 0, PlotWidth = 0, PlotHeight = 0;

    // The point bounds after widening and the clamp at depth 0, then the step
    // indices into TickSteps (-1: none fits) and the bounds snapped to steps.
    tDiagramBounds Widened;
    int XStepIndex = -1, YStepIndex = -1;
    double XStep = 0, YStep = 0;
    tDiagramBounds Scale;

    std::vector<double> XTicks, YTicks;
    std::vector<QLine> XGridLines, YGridLines; // horizontal at depths, vertical at values
    std::vector<QPoint> Curve;
    tDiagramText XTitle, YTitle;
    std::vector<tDiagramText> XLabels, YLabels;
    QLine AxisAtX0; // horizontal, at depth 0 clamped into the scale
    QLine AxisAtY0; // vertical, at value 0 clamped into the scale
    std::vector<QLine> XTickMarks, YTickMarks;
};

// The smallest and largest X and Y of the points; all 0 without points. A NaN
// coordinate makes that pair NaN, so the diagram degrades to its background.
tDiagramBounds GetBounds(const std::vector<tDiagramPoint>& points);

// Widens an empty range to 0.9 v .. 1.1 v (0 stays 0), any other by a tenth of
// its length at each end.
void WidenBounds(double& smallest, double& largest);

// The index of the first tick step whose ticks land at least minimumSpacing
// pixels apart over `pixels`; -1 for an empty or negative range or when no step
// is large enough.
int ChooseTickStep(int pixels, int minimumSpacing, double range);

// first, first + step, ... by repeated addition while below last or equal to it
// (within a billionth of a step, the drift of the additions).
std::vector<double> TickSequence(double first, double last, double step);

// Shortest decimal text with at most 15 significant digits; scientific below
// 0.0001 in magnitude or beyond 15 integer digits (1E-5, 1.5E20).
QString FormatGeneral(double value, QChar decimalSeparator = u'.');
// Two significant digits in exponent form: 1.5E+1, 5.0E-1, -2.5E+3.
QString FormatShortExponent(double value, QChar decimalSeparator = u'.');

// The whole layout of one render.
tDiagramLayout ComputeLayout(const std::vector<tDiagramPoint>& points, const tDiagramFrame& frame,
                             const tTextMetrics& metrics);
