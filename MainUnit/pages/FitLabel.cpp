// A value label that shrinks its font rather than cut its text.
#include "FitLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

QFont TFitLabel::ShownFont() const {
    QFont font = this->font();
    // A pixel kept clear at each end, so the first digit never touches the edge.
    const double room = contentsRect().width() - 2 * margin() - 2;
    // Pixel-sized fonts (the tab's 13 px Arial) shrink a pixel at a time,
    // point-sized ones half a point; a glyph of 4 px is the floor that ends the loop.
    while (QFontMetricsF(font, this).horizontalAdvance(text()) > room) {
        if (font.pixelSize() > 4) {
            font.setPixelSize(font.pixelSize() - 1);
        } else if (font.pixelSize() <= 0 && font.pointSizeF() > 3) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
        } else {
            break;
        }
    }
    return font;
}

void TFitLabel::paintEvent(QPaintEvent* event) {
    const QFont shown = ShownFont();
    if (shown == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(shown);
    const QRect room = contentsRect().adjusted(margin() + 1, margin(), -margin() - 1, -margin());
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), text(), foregroundRole());
}
