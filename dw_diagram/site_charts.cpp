// The four charts of a site analysis, drawn with QPainter on one depth scale.
#include "site_charts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

// Returns an empty result when the forces have no D0_FS1 depth or no load cells, or when fewer
// than two samples are asked for. Otherwise depths are measured from the top, so the toe lies at H
// + D0_FS1 and the zero-shear depth, when known, at H plus its offset.
tSiteChartData SiteChartData(const tSiteAnalysis& a, int count) {
    tSiteChartData d;
    const tSiteForces& f = a.Forces;
    if (!f.D0_FS1 || f.Cells.empty() || count < 2) return d;
    d.H = a.H;
    d.Bottom = a.H + *f.D0_FS1;
    // A ZeroShear of 0 stands for none; every later use tests it with > 0.
    d.ZeroShear = f.ZeroShearDepth ? a.H + *f.ZeroShearDepth : 0;
    d.HasDeflection = a.Shape.has_value() && a.Ix > 0 && a.E > 0;
    // Without a shape, Ix or E the deflections are never read, so a stiffness of 1 only keeps the
    // sampling well defined.
    const std::vector<tBeamSample> samples =
        SampleBeam(f, d.HasDeflection ? a.E * a.Ix : 1, count);
    for (const tBeamSample& s : samples) {
        d.Shear.push_back({s.Depth, s.Shear});
        d.Moment.push_back({s.Depth, s.Moment});
        if (!d.HasDeflection) continue;
        d.DeflectionToe.push_back({s.Depth, s.DeflectionToe});
        // The zero-shear deflection is fixed at H + Y, so it is kept only for samples above that
        // depth.
        if (d.ZeroShear > 0 && s.Depth < d.ZeroShear)
            d.DeflectionZeroShear.push_back({s.Depth, s.DeflectionZeroShear});
    }
    // Closes the zero-shear curve with a point at its fixing depth, where its deflection is 0 by
    // definition.
    if (d.HasDeflection && d.ZeroShear > 0) d.DeflectionZeroShear.push_back({d.ZeroShear, 0});
    // The pieces of the moment balance run from breakpoint to breakpoint.
    for (const tPieceForce& piece : f.Pieces)
        if (piece.Top > 0 && piece.Top < d.Bottom) d.Breakpoints.push_back(piece.Top);

    // The net load jumps at breakpoints: both sides of every cell boundary, and the samples
    // between them.
    std::vector<double> depths;
    for (const tBeamSample& s : samples)
        depths.push_back(s.Depth);
    std::vector<double> bounds;
    for (const tLoadCell& c : f.Cells)
        if (c.Top > 0 && c.Top < d.Bottom) bounds.push_back(c.Top);
    // Merges the cell tops into the sample depths; both lists are expected in ascending order.
    // With samples at 0, 5 and 10 and a cell top at 5, the depth 5 gets two points (the load just
    // above it, then the load at it) and the sample at 5 is then skipped.
    std::size_t b = 0;
    for (double z : depths) {
        while (b < bounds.size() && bounds[b] <= z) {
            const double zb = bounds[b++];
            // For a positive depth, nextafter toward 0 gives the largest double below it, so this
            // reads the cell that ends at the boundary.
            d.NetLoad.push_back({zb, NetLoadAt(f, std::nextafter(zb, 0.0), 1)});
            d.NetLoad.push_back({zb, NetLoadAt(f, zb, 1)});
        }
        // A boundary that fell exactly on this sample already gave both of its sides.
        if (!d.NetLoad.empty() && d.NetLoad.back().Depth == z) continue;
        // The foot is the end of the last cell used, not the start of the next one.
        d.NetLoad.push_back({z, NetLoadAt(f, z == d.Bottom ? std::nextafter(z, 0.0) : z, 1)});
    }
    return d;
}

namespace {

// A step of the 1-2-5 series that gives about `ticks` divisions of `range`.
double NiceStep(double range, int ticks) {
    // A zero, negative or NaN range gets a step of 1. For range 18 and 4 ticks: raw 4.5, decade 1,
    // and the first of 1, 2, 5, 10 not below 4.5 is 5.
    if (!(range > 0)) return 1;
    const double raw = range / ticks;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * decade >= raw) return m * decade;
    // Reached only when rounding keeps 10 * decade just under raw.
    return 10 * decade;
}

QString TickText(double v, double step) {
    // Values left a hair off zero by adding up steps print as 0 rather than in exponent form;
    // other values get up to six significant digits.
    if (std::fabs(v) < step * 1e-9) v = 0;
    return QString::number(v, 'g', 6);
}

// Min and Max are whole multiples of Step.
struct tRange {
    double Min = 0, Max = 0, Step = 1;
};

// From zero to the values, widened a little and snapped to whole steps.
tRange ValueRange(const std::vector<tSiteChartData::tPoint>& a,
                  const std::vector<tSiteChartData::tPoint>& b = {}) {
    // Starting both ends at 0 keeps zero inside every range, so the zero line always falls within
    // the panel.
    double lo = 0, hi = 0;
    for (const auto* list : {&a, &b})
        for (const auto& p : *list) {
            lo = std::min(lo, p.Value);
            hi = std::max(hi, p.Value);
        }
    // All-zero data would give a zero span and a division by zero in the column mapping.
    if (hi - lo <= 0) hi = 1;
    tRange r;
    r.Step = NiceStep(hi - lo, 4);
    // The 1e-9 nudges push an end that is already a whole step out by one more step. Values 0 to
    // 18: step 5, Min = floor(-1e-9) * 5 = -5, Max = ceil(3.6) * 5 = 20; a top value of exactly 20
    // would give 25.
    r.Min = std::floor(lo / r.Step - 1e-9) * r.Step;
    r.Max = std::ceil(hi / r.Step + 1e-9) * r.Step;
    return r;
}

// Shared by both drawings: the main curve and first legend, the zero-shear deflection, the grid,
// and the marks' lines and names.
const QColor CurveColour(79, 129, 189);
const QColor SecondColour(192, 80, 77);
const QColor GridColour(210, 210, 210);
const QColor MarkColour(120, 80, 40);

// Writes a curve's value at each of its breakpoints beside the curve: at the top, at the foot,
// and at every depth where it has two points (both sides of a breakpoint), the value above the
// depth line over it and the value below under it (one value where both read the same). With
// `only`, the two-point depths not in it are passed over. Values that round to zero are not
// written, and a label that would cover one already written (by this curve or another) is left
// out. The labels stay between xMin and xMax on a light ground; `leftOfCurve` sets them to the
// left of their point.
void LabelBreakpoints(QPainter& painter, const std::vector<tSiteChartData::tPoint>& points,
                      const std::function<double(double)>& col,
                      const std::function<double(double)>& row,
                      const std::function<QString(double)>& text, bool leftOfCurve, double xMin,
                      double xMax, const QColor& colour, const QFontMetricsF& fm, double u,
                      std::vector<QRectF>& placed, const std::vector<double>* only = nullptr) {
    enum class tPlace { Centred, Above, Below };
    // Places one label. The first label placed wins, so the order of calls sets which labels
    // survive a collision.
    const auto put = [&](const tSiteChartData::tPoint& p, tPlace place) {
        const QString t = text(p.Value);
        if (t.isEmpty()) return;
        const double w = fm.horizontalAdvance(t), x = col(p.Value), y = row(p.Depth);
        // The clamp's upper end never drops below xMin, which keeps std::clamp valid when the
        // label is wider than the span.
        double tx = leftOfCurve ? x - 3 * u - w : x + 3 * u;
        tx = std::clamp(tx, xMin, std::max(xMin, xMax - w));
        // Above sits the glyphs' descent one unit over the line; Below hangs their ascent one unit
        // under it; Centred sets the text about halfway across the line.
        const double baseline = place == tPlace::Above   ? y - u - fm.descent()
                                : place == tPlace::Below ? y + u + fm.ascent()
                                                         : y + fm.ascent() / 2 - u;
        // The box covers ascent plus descent from the top of the glyphs, the same area that is
        // then filled and tested against later labels.
        const QRectF box(tx, baseline - fm.ascent(), w, fm.height());
        for (const QRectF& other : placed)
            if (other.intersects(box)) return;
        placed.push_back(box);
        // A mostly opaque white ground keeps the text readable over the grid and the curves.
        painter.fillRect(box, QColor(255, 255, 255, 210));
        painter.setPen(colour);
        painter.drawText(QPointF(tx, baseline), t);
    };
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Two points in a row at the same depth mark a breakpoint; the pair is handled together
        // and the index skips its second point.
        if (i + 1 < n && points[i + 1].Depth == points[i].Depth) {
            const double z = points[i].Depth;
            // With a filter, a depth counts as listed when it is within 1e-9 of an entry.
            if (only && std::none_of(only->begin(), only->end(),
                                     [z](double b) { return std::fabs(b - z) < 1e-9; })) {
                ++i;
                continue;
            }
            // Compares the written texts, so sides that differ only below the shown precision get
            // a single centred label.
            if (text(points[i].Value) == text(points[i + 1].Value)) {
                put(points[i], tPlace::Centred);
            } else {
                put(points[i], tPlace::Above);
                put(points[i + 1], tPlace::Below);
            }
            ++i;
        } else if (i == 0 || i + 1 == n) {
            put(points[i], i == 0 ? tPlace::Below : tPlace::Above);
        }
    }
}

} // namespace

// A function-local static, built on the first call; DrawSitePressures takes its curve colours from
// it.
const tSitePressurePalette& SitePressurePalette() {
    static const tSitePressurePalette palette{
        CurveColour,          QColor(75, 172, 198), QColor(247, 150, 70), QColor(Qt::black),
        QColor(155, 187, 89), MarkColour,           QColor(192, 80, 77)};
    return palette;
}

// Everything is bracketed by save and restore, and each early return restores first, so the
// caller's painter state comes back unchanged.
void DrawSiteCharts(QPainter& painter, const QRectF& rect, const tSiteChartData& data, double scale,
                    bool labelNetLoad) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect, Qt::white);
    // A 480-pixel-high rectangle at scale 1 gives u = 1; at 960 pixels u = 2, so labels are 18 px
    // and titles 20 px. Below 240 pixels u stays at 0.5 times the scale.
    const double u = std::max(0.5, rect.height() / 480.0) * scale; // one unit of line and type
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(std::max(6, int(std::lround(9 * u))));
    QFont titleFont = labelFont;
    titleFont.setPixelSize(std::max(7, int(std::lround(10 * u))));
    titleFont.setBold(true);
    const QFontMetricsF lm(labelFont, painter.device());
    const QFontMetricsF tm(titleFont, painter.device());

    if (data.Empty()) {
        painter.setFont(titleFont);
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("No site analysis to draw"));
        painter.restore();
        return;
    }

    // Bands: the depth title and labels on the left, the marks' names on the right, the panel
    // titles and value labels above, the legend below.
    const double gap = 16 * u;
    // Room for the rotated depth title and for depth labels up to three digits wide.
    const double left = rect.left() + tm.height() + 4 * u + lm.horizontalAdvance(QStringLiteral("000")) + 4 * u;
    const double right = rect.right() - lm.horizontalAdvance(QStringLiteral("excavation")) - 6 * u;
    // Two title lines and a label line above the plot: the panel titles and the value labels.
    const double top = rect.top() + 2 * tm.height() + lm.height() + 8 * u;
    const double bottom = rect.bottom() - lm.height() - 8 * u;
    // Four panels of equal width with three gaps between them.
    const double panelWidth = (right - left - 3 * gap) / 4;
    // Too small to draw anything readable: only the white fill is left.
    if (panelWidth < 20 * u || bottom - top < 40 * u) {
        painter.restore();
        return;
    }
    const double depthMax = data.Bottom;
    // Depth 0 maps to top and the toe depth (Bottom) to bottom.
    const auto row = [&](double depth) { return top + depth / depthMax * (bottom - top); };

    // The depth scale, its grid across every panel.
    const double depthStep = NiceStep(depthMax, 8);
    QPen grid(GridColour, std::max(1.0, 0.8 * u));
    painter.setFont(labelFont);
    // The 1e-9 lets a tick that lands on the toe survive the rounding of repeated additions. A toe
    // at 37.5 gives step 5 and ticks 0 to 35.
    for (double z = 0; z <= depthMax + 1e-9; z += depthStep) {
        const double y = row(z);
        painter.setPen(grid);
        for (int k = 0; k < 4; ++k) {
            const double x0 = left + k * (panelWidth + gap);
            painter.drawLine(QPointF(x0, y), QPointF(x0 + panelWidth, y));
        }
        painter.setPen(Qt::black);
        const QString text = TickText(z, depthStep);
        // The first label below its tick, clear of the value labels above the plot.
        const double ty = z == 0 ? y + lm.ascent() : y + lm.ascent() / 2 - u;
        painter.drawText(QPointF(left - 4 * u - lm.horizontalAdvance(text), ty), text);
    }
    painter.save();
    painter.setFont(titleFont);
    // After turning by -90 degrees the text runs upward, centred on the plot's height, with its
    // baseline one ascent in from the left edge.
    painter.translate(rect.left() + tm.ascent(), (top + bottom) / 2 +
                                                      tm.horizontalAdvance(QStringLiteral("Depth (ft)")) / 2);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), QStringLiteral("Depth (ft)"));
    painter.restore();

    const std::vector<tSiteChartData::tPoint>* curves[4] = {&data.NetLoad, &data.Shear,
                                                            &data.Moment, &data.DeflectionToe};
    for (int k = 0; k < 4; ++k) {
        const double x0 = left + k * (panelWidth + gap), x1 = x0 + panelWidth;
        const bool deflection = k == 3;
        // Both deflected shapes share one range, so they are drawn to the same scale.
        const tRange r = deflection ? ValueRange(data.DeflectionToe, data.DeflectionZeroShear)
                                    : ValueRange(*curves[k]);
        // Maps r.Min to the panel's left edge and r.Max to its right.
        const auto col = [&](double v) { return x0 + (v - r.Min) / (r.Max - r.Min) * panelWidth; };

        // Title and value labels above.
        painter.setFont(titleFont);
        painter.setPen(Qt::black);
        const QString title = QString::fromUtf8(SiteChartTitles[k]);
        painter.drawText(QPointF((x0 + x1) / 2 - tm.horizontalAdvance(title) / 2,
                                 rect.top() + tm.ascent() + 2 * u),
                         title);
        painter.setFont(labelFont);
        // lround absorbs rounding in the quotient of two whole multiples of the step.
        const int ticks = int(std::lround((r.Max - r.Min) / r.Step));
        double lastRight = -std::numeric_limits<double>::infinity();
        for (int i = 0; i <= ticks; ++i) {
            const double v = r.Min + i * r.Step;
            const double x = col(v);
            painter.setPen(grid);
            painter.drawLine(QPointF(x, top), QPointF(x, bottom));
            // Every label that fits: every other one when crowded, and none that would touch
            // the one before it.
            const QString text = TickText(v, r.Step);
            const double w = lm.horizontalAdvance(text);
            // Crowded when a label plus a small gap is wider than the space between ticks; then
            // odd ticks are dropped, but the last one is kept.
            const bool crowded = (panelWidth / std::max(1, ticks)) < w + 4 * u;
            if (crowded && i % 2 != 0 && i != ticks) continue;
            // Inside the panel's own width, so neighbouring panels' labels never meet.
            const double tx = std::clamp(x - w / 2, x0, x1 - w);
            // Drops a label that would come within 3u of the right end of the last one drawn.
            if (tx < lastRight + 3 * u) continue;
            lastRight = tx + w;
            painter.setPen(Qt::black);
            painter.drawText(QPointF(tx, top - 4 * u), text);
        }
        // Frame and the zero line.
        painter.setPen(QPen(Qt::black, std::max(1.0, u)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(x0, top), QPointF(x1, bottom)));
        // Zero is always inside the range, so this line stays within the frame.
        painter.drawLine(QPointF(col(0), top), QPointF(col(0), bottom));

        // An empty list draws nothing; the path starts at the first point and joins the rest in
        // order.
        const auto draw = [&](const std::vector<tSiteChartData::tPoint>& points, QPen pen) {
            if (points.empty()) return;
            QPainterPath path;
            path.moveTo(col(points.front().Value), row(points.front().Depth));
            for (const auto& p : points)
                path.lineTo(col(p.Value), row(p.Depth));
            painter.setPen(pen);
            painter.drawPath(path);
        };
        QPen curve(CurveColour, 2 * u);
        curve.setJoinStyle(Qt::RoundJoin);
        // Without a deflection there is no curve; the panel shows the reason given in the data, or
        // a default text.
        if (deflection && !data.HasDeflection) {
            painter.setPen(Qt::black);
            painter.drawText(QRectF(x0, top, panelWidth, bottom - top), Qt::AlignCenter | Qt::TextWordWrap,
                             data.NoDeflection.empty() ? QStringLiteral("no shape")
                                                       : QString::fromStdString(data.NoDeflection));
        } else {
            draw(*curves[k], curve);
        }
        // The zero-shear shape is dashed in the second colour over the toe-fixed curve.
        if (deflection) {
            QPen second(SecondColour, 2 * u, Qt::DashLine);
            draw(data.DeflectionZeroShear, second);
        }
        // Only the net load is labelled, and only at the moment-balance breakpoints plus its top
        // and foot.
        if (k == 0 && labelNetLoad) {
            std::vector<QRectF> placed;
            painter.setFont(labelFont);
            LabelBreakpoints(
                painter, data.NetLoad, col, row,
                [](double v) {
                    // Values that would print as 0.00 are left out.
                    return std::fabs(v) < 0.005 ? QString() : QString::number(v, 'f', 2);
                },
                false, x0 + u, x1 - u, CurveColour.darker(150), lm, u, placed, &data.Breakpoints);
        }
    }

    // The excavation line, Y and the toe across all panels, named in the right band.
    struct tMark {
        double Depth;
        QString Name;
        Qt::PenStyle Style;
    };
    std::vector<tMark> marks{{data.H, QStringLiteral("excavation"), Qt::SolidLine}};
    if (data.ZeroShear > 0) marks.push_back({data.ZeroShear, QStringLiteral("Y"), Qt::DashLine});
    marks.push_back({data.Bottom, QStringLiteral("toe"), Qt::DashDotLine});
    for (const tSiteChartData::tSupportMark& s : data.Supports)
        marks.push_back({s.Depth, QString::fromStdString(s.Name), Qt::DashDotDotLine});
    // A stable sort keeps marks at equal depths in the order they were added.
    std::stable_sort(marks.begin(), marks.end(), [](const tMark& a, const tMark& b) { return a.Depth < b.Depth; });
    painter.setFont(labelFont);
    double lastLabel = -std::numeric_limits<double>::infinity();
    for (const tMark& m : marks) {
        const double y = row(m.Depth);
        painter.setPen(QPen(MarkColour, 1.5 * u, m.Style));
        painter.drawLine(QPointF(left, y), QPointF(right, y));
        painter.setPen(MarkColour);
        // Names that would overlap move down.
        const double ly = std::max(y + lm.ascent() / 2 - u, lastLabel + lm.height());
        painter.drawText(QPointF(right + 4 * u, ly), m.Name);
        lastLabel = ly;
    }

    // The legend of the deflected shapes.
    painter.setFont(labelFont);
    const double ly = rect.bottom() - 3 * u;
    double x = left + 3 * (panelWidth + gap);
    const auto legend = [&](const QPen& pen, const QString& text) {
        painter.setPen(pen);
        painter.drawLine(QPointF(x, ly - lm.ascent() / 2), QPointF(x + 14 * u, ly - lm.ascent() / 2));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x + 17 * u, ly), text);
        // Steps past the sample line, the text and a gap, ready for the next entry.
        x += 17 * u + lm.horizontalAdvance(text) + 8 * u;
    };
    // The legend is drawn only when there are deflected shapes, starting at the left of the plot.
    if (data.HasDeflection) {
        x = left;
        legend(QPen(CurveColour, 2 * u), QStringLiteral("deflection, fixed at the toe"));
        if (!data.DeflectionZeroShear.empty())
            legend(QPen(SecondColour, 2 * u, Qt::DashLine),
                   QStringLiteral("deflection, fixed at the zero-shear depth H + Y"));
    }
    painter.restore();
}

// H and Bottom are set even when the result is otherwise empty.
tSitePressureData SitePressureData(const tSiteProblem& problem, double bottom, int count) {
    tSitePressureData d;
    d.H = problem.Wall.H;
    d.Bottom = bottom;
    if (!(bottom > 0) || count < 2) return d;
    const std::vector<tBreakpoint> breaks = SiteBreakpoints(problem, bottom);
    // Appends all four pressures at one depth and side, so the four lists always have the same
    // length and matching depths.
    const auto add = [&d, &problem](double z, tSide side) {
        const tPressures p = PressuresAt(problem, z, side);
        d.Active.push_back({z, p.Active});
        d.Water.push_back({z, p.Water});
        d.Surcharge.push_back({z, p.SurchargeSum});
        d.Passive.push_back({z, p.Passive});
    };
    std::size_t b = 0;
    for (int i = 0; i < count; ++i) {
        // Evenly spaced depths from 0 to bottom: count 5 and bottom 20 give 0, 5, 10, 15 and 20.
        const double z = bottom * i / (count - 1);
        // Each breakpoint at or above this sample gives two points, the values just above it and
        // just below, so the curves jump there.
        while (b < breaks.size() && breaks[b].Depth <= z) {
            add(breaks[b].Depth, tSide::Above);
            add(breaks[b].Depth, tSide::Below);
            ++b;
        }
        if (!d.Active.empty() && d.Active.back().Depth == z) continue;
        // The sample at the foot reads the side above it.
        add(z, i == count - 1 ? tSide::Above : tSide::Below);
    }
    // Starts at the second layer: each listed layer's top is a boundary, and only those above the
    // bottom are shown.
    for (std::size_t k = 1; k < problem.Layers.size(); ++k)
        if (problem.Layers[k].Top < bottom)
            d.Marks.push_back({problem.Layers[k].Top, QString::fromStdString(problem.Layers[k].Label)});
    if (problem.WaterBehind && *problem.WaterBehind < bottom)
        d.Marks.push_back({*problem.WaterBehind, QStringLiteral("water behind")});
    if (problem.WaterFront && *problem.WaterFront < bottom)
        d.Marks.push_back({*problem.WaterFront, problem.WaterFrontAssumed
                                                    ? QStringLiteral("water in front (assumed)")
                                                    : QStringLiteral("water in front")});
    d.Marks.push_back({d.H, QStringLiteral("excavation")});
    for (const tBreakpoint& b : breaks)
        if (b.Kind == tBreakKind::TensionZone)
            d.Marks.push_back({b.Depth, QString::fromUtf8(TensionZoneEndName)});
    // Marks at equal depths may come out in any order, since std::sort is not stable.
    std::sort(d.Marks.begin(), d.Marks.end(),
              [](const auto& a, const auto& b) { return a.Depth < b.Depth; });
    return d;
}

// Uses the same unit, fonts and save/restore bracket as DrawSiteCharts.
void DrawSitePressures(QPainter& painter, const QRectF& rect, const tSitePressureData& data,
                       double scale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect, Qt::white);
    const double u = std::max(0.5, rect.height() / 480.0) * scale;
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(std::max(6, int(std::lround(9 * u))));
    QFont titleFont = labelFont;
    titleFont.setPixelSize(std::max(7, int(std::lround(10 * u))));
    titleFont.setBold(true);
    const QFontMetricsF lm(labelFont, painter.device());
    const QFontMetricsF tm(titleFont, painter.device());
    // An empty active list leaves only the white fill; the curve drawing below reads front() of
    // every list.
    if (data.Active.empty()) {
        painter.restore();
        return;
    }
    // The right band is as wide as the longest mark name, or "excavation" if that is longer.
    double nameWidth = lm.horizontalAdvance(QStringLiteral("excavation"));
    for (const auto& m : data.Marks)
        nameWidth = std::max(nameWidth, lm.horizontalAdvance(m.Name));
    const double left = rect.left() + tm.height() + 8 * u + lm.horizontalAdvance(QStringLiteral("000"));
    const double right = rect.right() - nameWidth - 6 * u;
    const double top = rect.top() + tm.height() + lm.height() + 8 * u;
    const double bottom = rect.bottom() - 2 * lm.height() - 8 * u;
    if (right - left < 40 * u || bottom - top < 40 * u) {
        painter.restore();
        return;
    }
    const auto row = [&](double z) { return top + z / data.Bottom * (bottom - top); };
    // The passive pressure grows far beyond the driving ones: it is drawn to the left of the
    // zero line, the driving parts to the right.
    std::vector<tSiteChartData::tPoint> passive;
    for (const auto& p : data.Passive)
        passive.push_back({p.Depth, -p.Value});
    // All four curves go into one range, so they share a single value scale.
    std::vector<tSiteChartData::tPoint> all = data.Active;
    using tList = const std::vector<tSiteChartData::tPoint>*;
    for (tList list : {tList(&data.Water), tList(&data.Surcharge), tList(&passive)})
        all.insert(all.end(), list->begin(), list->end());
    const tRange r = ValueRange(all);
    const auto col = [&](double v) { return left + (v - r.Min) / (r.Max - r.Min) * (right - left); };

    QPen grid(GridColour, std::max(1.0, 0.8 * u));
    painter.setFont(labelFont);
    const double depthStep = NiceStep(data.Bottom, 8);
    for (double z = 0; z <= data.Bottom + 1e-9; z += depthStep) {
        painter.setPen(grid);
        painter.drawLine(QPointF(left, row(z)), QPointF(right, row(z)));
        painter.setPen(Qt::black);
        const QString text = TickText(z, depthStep);
        const double ty = z == 0 ? row(z) + lm.ascent() : row(z) + lm.ascent() / 2 - u;
        painter.drawText(QPointF(left - 4 * u - lm.horizontalAdvance(text), ty), text);
    }
    const int ticks = int(std::lround((r.Max - r.Min) / r.Step));
    for (int i = 0; i <= ticks; ++i) {
        const double v = r.Min + i * r.Step, x = col(v);
        painter.setPen(grid);
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        // Passive values sit left of zero as negatives, but their ticks read as positive
        // pressures.
        const QString text = TickText(std::fabs(v), r.Step);
        const double w = lm.horizontalAdvance(text);
        // Crowded labels are thinned to even ticks plus the last one.
        if ((right - left) / std::max(1, ticks) < w + 4 * u && i % 2 != 0 && i != ticks) continue;
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x - w / 2, top - 4 * u), text);
    }
    painter.setFont(titleFont);
    const QString title = QStringLiteral("Pressure (psf): passive to the left, driving to the right");
    painter.drawText(QPointF((left + right) / 2 - tm.horizontalAdvance(title) / 2,
                             rect.top() + tm.ascent() + 2 * u),
                     title);
    painter.save();
    painter.translate(rect.left() + tm.ascent(),
                      (top + bottom) / 2 + tm.horizontalAdvance(QStringLiteral("Depth (ft)")) / 2);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), QStringLiteral("Depth (ft)"));
    painter.restore();
    painter.setPen(QPen(Qt::black, std::max(1.0, u)));
    painter.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    painter.drawLine(QPointF(col(0), top), QPointF(col(0), bottom));

    struct tCurve {
        const std::vector<tSiteChartData::tPoint>* Points;
        QColor Colour;
        QString Name;
    };
    const tSitePressurePalette& colours = SitePressurePalette();
    const tCurve curves[] = {{&data.Active, colours.Active, QStringLiteral("active")},
                             {&data.Water, colours.Water, QStringLiteral("net water")},
                             {&data.Surcharge, colours.Surcharge, QStringLiteral("surcharges")},
                             {&passive, colours.Passive, QStringLiteral("passive")}};
    double lx = left;
    const double ly = rect.bottom() - 3 * u;
    painter.setFont(labelFont);
    for (const tCurve& c : curves) {
        QPainterPath path;
        path.moveTo(col(c.Points->front().Value), row(c.Points->front().Depth));
        for (const auto& p : *c.Points)
            path.lineTo(col(p.Value), row(p.Depth));
        painter.setPen(QPen(c.Colour, 2 * u));
        painter.drawPath(path);
        // The legend sample reuses the pen the curve was just drawn with.
        painter.drawLine(QPointF(lx, ly - lm.ascent() / 2), QPointF(lx + 14 * u, ly - lm.ascent() / 2));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(lx + 17 * u, ly), c.Name);
        lx += 17 * u + lm.horizontalAdvance(c.Name) + 10 * u;
    }
    // The ordinates at every breakpoint, psf, beside their curves: the driving parts to the
    // right of theirs, the passive pressure to the left of its own.
    std::vector<QRectF> placed;
    // One shared placed list, so labels of earlier curves win over later ones; the passive labels
    // go to the left of their curve.
    for (const tCurve& c : curves)
        LabelBreakpoints(
            painter, *c.Points, col, row,
            [](double v) {
                // Shown as whole psf without sign; values that round to 0 are not written.
                const long psf = std::lround(std::fabs(v));
                return psf == 0 ? QString() : QString::number(psf);
            },
            c.Points == &passive, left + u, right - u, c.Colour.darker(150), lm, u, placed);
    double lastLabel = -std::numeric_limits<double>::infinity();
    for (const auto& m : data.Marks) {
        const double y = row(m.Depth);
        // The line style follows the mark's name: solid for the excavation, dotted for the end of
        // the tension zone, dashed for the others.
        painter.setPen(QPen(MarkColour, 1.5 * u,
                            m.Name == QStringLiteral("excavation")            ? Qt::SolidLine
                            : m.Name == QString::fromUtf8(TensionZoneEndName) ? Qt::DotLine
                                                                              : Qt::DashLine));
        painter.drawLine(QPointF(left, y), QPointF(right, y));
        painter.setPen(MarkColour);
        // Names that would overlap the one above move down by one line height.
        const double ty = std::max(y + lm.ascent() / 2 - u, lastLabel + lm.height());
        painter.drawText(QPointF(right + 4 * u, ty), m.Name);
        lastLabel = ty;
    }
    painter.restore();
}
