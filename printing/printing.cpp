// The report page model: coordinate mapping, labels and pages.
#include "printing.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>

QPoint ReportToPixels(float x, float y, const TPageGeometry& geometry) {
    // Single precision throughout, as the page positions are; lrintf rounds
    // halves to even in the default rounding mode.
    const float fx =
        static_cast<float>(geometry.PixelWidth) / (geometry.PageWidth - 2.0f * geometry.PageMargin);
    const float fy = static_cast<float>(geometry.PixelHeight) /
                     (geometry.PageHeight - 2.0f * geometry.PageMargin);
    const float px = x * fx;
    const float py = y * fy;
    return {static_cast<int>(std::lrintf(px)), static_cast<int>(std::lrintf(py))};
}

void StretchDrawBitmap(QPainter& painter, const QRect& rect, const QImage& image) {
    if (image.isNull() || rect.isEmpty()) return;
    painter.drawImage(rect, image, image.rect());
}

TPLabel::TPLabel() : Font(QStringLiteral("Arial")) {
    Font.setPointSize(10);
    Font.setBold(false);
}

void TPLabel::Draw(QPainter& painter, const TPageGeometry& geometry) const {
    painter.setFont(Font);
    painter.setPen(FontColor);
    painter.setBrush(Brush);
    // Measured on the painter's device, so the width is in device pixels.
    const QFontMetrics metrics = painter.fontMetrics();
    QPoint p = ReportToPixels(FX, FY, geometry);
    const int width = metrics.horizontalAdvance(FText);
    if (FAlign == LabelAlignRight) {
        p.rx() -= width;
    } else if (FAlign == LabelAlignCenter) {
        p.rx() -= width / 2;
    }
    if (Brush.style() != Qt::NoBrush) {
        painter.fillRect(QRect(p, QSize(width, metrics.height())), Brush);
    }
    // Y is the top of the text; QPainter places text on its baseline.
    painter.drawText(QPoint(p.x(), p.y() + metrics.ascent()), FText);
}

void TPage::Draw(QPainter& painter, const TPageGeometry& geometry) const {
    for (const auto& item : Items)
        item->Draw(painter, geometry);
}
