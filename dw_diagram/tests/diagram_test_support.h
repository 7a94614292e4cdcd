// Shared test helpers: fixed text metrics and point lists.
#pragma once

#include "diagram_layout.h"

#include <functional>
#include <vector>

// Every title character 7 px wide, every label character LabelCharWidth px plus
// LabelPad; "-9.9E-9" is 40 px wide, so the least tick distance is 43 px.
class tFixedMetrics : public tTextMetrics {
public:
    int TitleCharWidth = 7;
    int LabelCharWidth = 5;
    int LabelPad = 5;
    int TitleHeight = 16;
    int LabelHeight = 13;

    int TextWidth(tDiagramFont font, const QString& text) const override {
        if (font == tDiagramFont::Title) return TitleCharWidth * static_cast<int>(text.size());
        if (text == QStringLiteral("-9.9E-9")) return 40;
        return LabelCharWidth * static_cast<int>(text.size()) + LabelPad;
    }
    int TextHeight(tDiagramFont font, const QString&) const override {
        return font == tDiagramFont::Title ? TitleHeight : LabelHeight;
    }
};

// 1001 points at depths 0 .. maxDepth, as the wall model hands them out.
inline std::vector<tDiagramPoint> Distribution(double maxDepth,
                                               const std::function<double(double)>& value) {
    std::vector<tDiagramPoint> points;
    for (int i = 0; i <= 1000; ++i) {
        const double x = maxDepth / 1000 * i;
        points.push_back({x, value(x)});
    }
    return points;
}
