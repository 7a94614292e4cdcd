// How the result pages show a value: the label font, the width of a right-aligned number, the
// fixed-decimal text and the maroon of a failing check, the same on every page.
#pragma once

#include "misc.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace result_style {

inline constexpr int ValueWidth = 73; // pixels, every right-aligned number

inline const QColor Maroon{128, 0, 0};

inline QFont LabelFont(bool bold = false) {
    QFont font("Arial");
    font.setPixelSize(13);
    font.setBold(bold);
    font.setItalic(false);
    return font;
}

inline QString Format(double value, int decimals, char separator) {
    return QString::fromStdString(FormatFixed(value, decimals, separator));
}

} // namespace result_style
