// tDiagram2D: the point list, and Render drawing the computed layout with Qt.
#include "dw_diagram.h"

#include <QFontMetrics>
#include <QPainter>

#include <utility>

namespace {

// Solid, black, 1 pixel; round ends and joins keep a wide curve smooth.
QPen DefaultPen() {
    return QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawText(QPainter& painter, const tDiagramText& text) {
    DrawRotatedText(painter, text.Pos.x(), text.Pos.y(), text.Text, text.Rotated ? 900 : 0);
}

} // namespace

tFontTextMetrics::tFontTextMetrics(const QFont& title, const QFont& label,
                                   const QPaintDevice* device)
    : Title(title, device), Label(label, device) {}

int tFontTextMetrics::TextWidth(tDiagramFont font, const QString& text) const {
    return Of(font).horizontalAdvance(text);
}

// The line height of the font, whatever the text, as a text cell is tall.
int tFontTextMetrics::TextHeight(tDiagramFont font, const QString&) const {
    return Of(font).height();
}

tDiagram2D::tDiagram2D()
    : YGridPen(DefaultPen()), XGridPen(DefaultPen()), AxisPen(DefaultPen()),
      CurvePen(DefaultPen()) {}

tDiagram2D::~tDiagram2D() = default;

void tDiagram2D::AddPoint(const tDiagramPoint& point) {
    FPointList.push_back(point);
    SortPoints();
}

// Exchange sort: whole passes over neighbouring pairs, swapping only when the
// first lies strictly deeper, until a pass swaps nothing. Stable, and a single
// pass when the points arrive in depth order, as they do from the wall model.
void tDiagram2D::SortPoints() {
    if (FPointList.size() < 2) return;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 0; i + 1 < FPointList.size(); ++i) {
            if (FPointList[i].X > FPointList[i + 1].X) {
                std::swap(FPointList[i], FPointList[i + 1]);
                exchanged = true;
            }
        }
    }
}

tDiagramLayout tDiagram2D::Layout(const tTextMetrics& metrics) const {
    tDiagramFrame frame;
    frame.Width = Width;
    frame.Height = Height;
    frame.Margin = Margin;
    frame.AxisPenWidth = AxisPen.width();
    frame.XTitle = XTitle;
    frame.YTitle = YTitle;
    frame.DecimalSeparator = DecimalSeparator;
    return ComputeLayout(FPointList, frame, metrics);
}

const QImage* tDiagram2D::Render() {
    FImage.reset();
    if (Width < 1 || Height < 1) return nullptr;
    auto image = std::make_unique<QImage>(Width, Height, QImage::Format_RGB32);
    if (image->isNull()) return nullptr; // too large to allocate
    image->fill(Background.color());
    {
        const tFontTextMetrics metrics(TitleFont, LabelFont, image.get());
        const tDiagramLayout layout = Layout(metrics);
        LabelSpace = layout.LabelSpace;
        if (layout.Content == tDiagramContent::Full) {
            QPainter painter(image.get());
            Draw(painter, layout);
        }
    }
    FImage = std::move(image);
    return FImage.get();
}

void tDiagram2D::Draw(QPainter& painter, const tDiagramLayout& layout) const {
    painter.setPen(XGridPen);
    for (const QLine& line : layout.XGridLines)
        painter.drawLine(line);
    painter.setPen(YGridPen);
    for (const QLine& line : layout.YGridLines)
        painter.drawLine(line);

    painter.setPen(CurvePen);
    painter.drawPolyline(layout.Curve.data(), static_cast<int>(layout.Curve.size()));

    // Texts are opaque: each cell is filled with the background first, so an
    // inner-row label hides the grid and the curve behind it.
    painter.setPen(QPen(Qt::black));
    painter.setBackground(Background);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setFont(TitleFont);
    DrawText(painter, layout.XTitle);
    DrawText(painter, layout.YTitle);
    painter.setFont(LabelFont);
    for (const tDiagramText& label : layout.XLabels)
        DrawText(painter, label);
    for (const tDiagramText& label : layout.YLabels)
        DrawText(painter, label);
    painter.setBackgroundMode(Qt::TransparentMode);

    painter.setPen(AxisPen);
    painter.drawLine(layout.AxisAtX0);
    painter.drawLine(layout.AxisAtY0);
    for (const QLine& line : layout.XTickMarks)
        painter.drawLine(line);
    for (const QLine& line : layout.YTickMarks)
        painter.drawLine(line);
}

void DrawRotatedText(QPainter& painter, int x, int y, const QString& text, int angle) {
    // The text's top-left corner sits at (x, y); drawText wants the baseline.
    const int ascent = painter.fontMetrics().ascent();
    painter.save();
    painter.translate(x, y);
    painter.rotate(-angle / 10.0); // Qt turns clockwise for positive angles (y down)
    painter.drawText(QPoint(0, ascent), text);
    painter.restore();
}
