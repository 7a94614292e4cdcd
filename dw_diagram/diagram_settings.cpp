// Screen and print settings of the three diagrams, and filling them from a wall.
#include "diagram_settings.h"

#include "calculation.h"
#include "dw_diagram.h"

#include <QColor>

namespace {

// Pen widths in pixels and font sizes in points of one way of showing a diagram.
struct tDiagramStyle {
    int AxisWidth;
    int CurveWidth;
    int GridWidth;
    int TitlePointSize;
    int LabelPointSize;
};

// Fields run AxisWidth, CurveWidth, GridWidth, TitlePointSize, LabelPointSize, so the screen curve
// is 3 px and the print curve 8 px.
constexpr tDiagramStyle ScreenStyle{2, 3, 1, 10, 8};
constexpr tDiagramStyle PrintStyle{6, 8, 3, 24, 20};

const QColor Silver(192, 192, 192);
const QColor CurveBlue(79, 129, 189);
const char* const FontFace = "Arial";

struct tKindTitles {
    tDiagramKind Kind;
    const char* YTitle;
    // Member function of the wall that yields the point at an index; FillDiagram calls it for each
    // index.
    tDiagramPoint (tKestrow::*Point)(int) const;
};

constexpr tKindTitles Kinds[] = {
    {tDiagramKind::Shear, "Shear (kips)", &tKestrow::ShearPoint},
    {tDiagramKind::Moment, "Moment (ft-kips)", &tKestrow::MomentPoint},
    {tDiagramKind::Slope, "Slope (deg)", &tKestrow::SlopePoint},
};

// Linear search over Kinds; a kind not listed falls back to the shear entry.
const tKindTitles& Of(tDiagramKind kind) {
    for (const tKindTitles& k : Kinds)
        if (k.Kind == kind) return k;
    return Kinds[0];
}

// Sets only widths and point sizes, leaving colours, faces and boldness as they were, so
// ApplyPrintSettings needs ApplyScreenSettings first.
void ApplyStyle(tDiagram2D& diagram, const tDiagramStyle& style) {
    diagram.AxisPen.setWidth(style.AxisWidth);
    diagram.CurvePen.setWidth(style.CurveWidth);
    diagram.XGridPen.setWidth(style.GridWidth);
    diagram.YGridPen.setWidth(style.GridWidth);
    diagram.TitleFont.setPointSize(style.TitlePointSize);
    diagram.LabelFont.setPointSize(style.LabelPointSize);
}

} // namespace

void ApplyScreenSettings(tDiagram2D& diagram, tDiagramKind kind) {
    diagram.AxisPen.setColor(Qt::black);
    diagram.XGridPen.setColor(Silver);
    diagram.YGridPen.setColor(Silver);
    diagram.CurvePen.setColor(CurveBlue);
    // The fonts are replaced whole, so bold and the point sizes must be set after these
    // assignments.
    diagram.TitleFont = QFont(FontFace);
    diagram.TitleFont.setBold(true);
    diagram.LabelFont = QFont(FontFace);
    ApplyStyle(diagram, ScreenStyle);
    diagram.XTitle = QStringLiteral("Distance (ft)");
    diagram.YTitle = QString::fromLatin1(Of(kind).YTitle);
}

void ApplyPrintSettings(tDiagram2D& diagram) {
    ApplyStyle(diagram, PrintStyle);
}

void FillDiagram(tDiagram2D& diagram, const tKestrow& wall, tDiagramKind kind) {
    const auto point = Of(kind).Point;
    // Clearing first keeps points of an earlier fill out; AddPoint re-sorts after each point, one
    // pass each since the wall's points come in depth order.
    diagram.Clear();
    for (int i = 0; i < tKestrow::PointCount; ++i)
        diagram.AddPoint((wall.*point)(i));
}

QImage RenderChart(const tKestrow& wall, tDiagramKind kind, int width, int height,
                   QChar decimalSeparator) {
    tDiagram2D diagram;
    ApplyScreenSettings(diagram, kind);
    diagram.DecimalSeparator = decimalSeparator;
    FillDiagram(diagram, wall, kind);
    diagram.Width = width;
    diagram.Height = height;
    // The image belongs to the local diagram, so it is dereferenced into the result before the
    // diagram is destroyed; null covers a size below 1 or a failed allocation.
    const QImage* image = diagram.Render();
    return image ? *image : QImage();
}

char LocaleDecimalSeparator(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    // A locale point of "," gives ','; one longer than a character, or non-ASCII, gives '.'.
    return point.size() == 1 && point.at(0).unicode() < 128 ? point.at(0).toLatin1() : '.';
}
