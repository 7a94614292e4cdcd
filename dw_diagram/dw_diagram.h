// tDiagram2D: one distribution along the beam drawn as a curve with grid, axes,
// ticks, labels and titles into an off-screen image of any size.
#pragma once

#include "calculation.h" // tDiagramPoint
#include "diagram_layout.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPen>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

// Measures with a diagram's title and label fonts at the resolution of the
// image they are drawn on.
class tFontTextMetrics : public tTextMetrics {
public:
    tFontTextMetrics(const QFont& title, const QFont& label, const QPaintDevice* device);
    int TextWidth(tDiagramFont font, const QString& text) const override;
    int TextHeight(tDiagramFont font, const QString& text) const override;

private:
    const QFontMetrics& Of(tDiagramFont font) const {
        return font == tDiagramFont::Title ? Title : Label;
    }
    QFontMetrics Title;
    QFontMetrics Label;
};

// The diagram lies on its side: X (depth, ft) runs down the image from its
// smallest value at the top, Y (the value) across it from left to right.
// Needs a QGuiApplication for its fonts.
class tDiagram2D {
public:
    tDiagram2D();
    virtual ~tDiagram2D();
    tDiagram2D(const tDiagram2D&) = delete;
    tDiagram2D& operator=(const tDiagram2D&) = delete;

    // The points, always sorted by X ascending; equal X keep their arrival order.
    const std::vector<tDiagramPoint>& PointList() const { return FPointList; }
    // The image of the last Render, or nullptr; owned by the diagram.
    const QImage* Image() const { return FImage.get(); }

    int Width = 0;      // pixels of the next image
    int Height = 0;     // pixels of the next image
    int Margin = 10;    // blank border around the drawing, pixels
    int LabelSpace = 0; // least pixel distance between ticks, set by every Render
    QBrush Background{Qt::white};
    QPen YGridPen; // vertical grid lines at the value ticks
    QPen XGridPen; // horizontal grid lines at the depth ticks
    QPen AxisPen;  // axis lines and tick marks
    QPen CurvePen; // the curve
    QFont TitleFont;
    QFont LabelFont;
    QString XTitle;                // depth title, read upward along the left edge
    QString YTitle;                // value title, across the top
    QChar DecimalSeparator = u'.'; // of the tick labels; the window sets the user's

    void Clear() { FPointList.clear(); }
    // Appends a copy of the point and sorts.
    void AddPoint(const tDiagramPoint& point);

    // Draws a new image of Width x Height and returns it; nullptr when a size is
    // below 1 (or the image cannot be allocated). The image stays owned by the
    // diagram until the next Render: a caller that keeps the picture copies it.
    const QImage* Render();

    // The layout a Render would draw with these text measurements.
    tDiagramLayout Layout(const tTextMetrics& metrics) const;

private:
    void SortPoints();
    void Draw(QPainter& painter, const tDiagramLayout& layout) const;

    std::vector<tDiagramPoint> FPointList;
    std::unique_ptr<QImage> FImage;
};

// Draws text with the painter's font, pen and background mode, its top-left
// corner at (x, y) before turning, turned by angle tenths of a degree counter-
// clockwise about that corner: at 900 it runs upward from the point with the
// glyphs standing to the right of it.
void DrawRotatedText(QPainter& painter, int x, int y, const QString& text, int angle);
