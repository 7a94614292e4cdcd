// The report page model: positioned text labels drawn in report millimetres on any paint device.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QImage;
class QPainter;

// The paper and the device: millimetres for the paper, device pixels for the
// printable area. Report position (0, 0) is the printable area's top-left pixel.
struct TPageGeometry {
    float PageWidth = 210;  // mm
    float PageHeight = 297; // mm
    float PageMargin = 5;   // mm on each side
    std::int32_t PixelWidth = 0;
    std::int32_t PixelHeight = 0;
};

// Report millimetres to device pixels: PageWidth - 2 margins span PixelWidth,
// PageHeight - 2 margins span PixelHeight; single precision, halves to even.
QPoint ReportToPixels(float x, float y, const TPageGeometry& geometry);

// Draws the whole image stretched into `rect` (device pixels), aspect ratio not kept.
void StretchDrawBitmap(QPainter& painter, const QRect& rect, const QImage& image);

class TPAbstract {
public:
    virtual ~TPAbstract() = default;
    virtual void Draw(QPainter& painter, const TPageGeometry& geometry) const = 0;
};

enum : std::uint8_t {
    LabelAlignLeft = 0,   // text begins at X
    LabelAlignRight = 1,  // text ends at X
    LabelAlignCenter = 2, // text centred on X
};

// One line of text; Y is the top of the text. The font size is in points on the
// device, so a label measures the same on a 600 dpi page as on a 96 dpi image.
class TPLabel : public TPAbstract {
public:
    TPLabel();

    void SetText(const QString& text) { FText = text; }
    void SetX(float x) { FX = x; }
    void SetY(float y) { FY = y; }
    void SetAlign(std::uint8_t align) { FAlign = align; }
    std::uint8_t GetAlign() const { return FAlign; }

    const QString& Text() const { return FText; }
    float X() const { return FX; }
    float Y() const { return FY; }

    QFont Font; // "Arial", 10 pt, regular
    QColor FontColor = Qt::black;
    QBrush Brush{Qt::NoBrush}; // background behind the glyphs; clear by default

    void Draw(QPainter& painter, const TPageGeometry& geometry) const override;

private:
    QString FText;
    float FX = 0;
    float FY = 0;
    std::uint8_t FAlign = LabelAlignLeft;
};

// An ordered list of items, owned; drawn first added first, so later items
// paint over earlier ones.
class TPage {
public:
    int Count() const { return static_cast<int>(Items.size()); }
    void Add(std::unique_ptr<TPAbstract> item) { Items.push_back(std::move(item)); }
    const TPAbstract* Item(int index) const {
        return Items.at(static_cast<std::size_t>(index)).get();
    }
    void Draw(QPainter& painter, const TPageGeometry& geometry) const;

private:
    std::vector<std::unique_ptr<TPAbstract>> Items;
};
