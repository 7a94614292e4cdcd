// The pressure diagram of the Site tab: each side on its own scale, the ordinates at the
// breakpoints, and every part at the depth the pointer is at.
#include "SitePressureDiagram.h"

#include "misc.h"
#include "restrained.h"
#include "site_analysis.h"
#include "site_charts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QFont Arial(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString Psf(double value) { return QString::fromStdString(FormatFixed(value, 0)); }
// A depth or a length for a label: at most two decimals, no trailing zeros.
QString Feet(double value) {
    return QString::fromStdString(FormatShortest(std::round(value * 100) / 100 + 0.0));
}

// A step of 1, 2 or 5 times a power of ten giving about `count` divisions of `span`.
double NiceStep(double span, int count) {
    if (!(span > 0)) return 1;
    const double raw = span / std::max(count, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

// The name of a surcharge of the list, as the pressure table names its column.
QString SurchargeName(const tSurcharge& s, std::size_t index) {
    if (!s.Label.empty()) return QString::fromStdString(s.Label);
    const char* kind = s.Kind == tSurchargeKind::Strip ? "strip" : s.Kind == tSurchargeKind::Line ? "line" : "point";
    return QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(index + 1);
}

struct tSample {
    double Z;
    tPressures P;
};

double Driving(const tPressures& p) { return p.Active + p.Water + p.SurchargeSum; }

// The pressures at a depth as drawn: on a wall with supports the apparent pressure of the
// final stage stands in the active's place above the excavation line.
tPressures Drawn(const tSiteProblem& problem, const tRestrainedAnalysis* restrained, double z, tSide side) {
    tPressures p = PressuresAt(problem, z, side);
    if (restrained && (z < problem.Wall.H || (z == problem.Wall.H && side == tSide::Above)))
        p.Active = ApparentPressureAt(*restrained, z);
    return p;
}

// The depths drawn: both sides of every breakpoint and a fine step between; the apparent
// trapezoid's corners among them.
std::vector<tSample> Samples(const tSiteProblem& problem, const tRestrainedAnalysis* restrained, double bottom) {
    std::vector<tSample> samples;
    std::vector<double> ends{0};
    for (const tBreakpoint& b : SiteBreakpoints(problem, bottom)) ends.push_back(b.Depth);
    if (restrained && !restrained->Stages.empty()) {
        ends.push_back(restrained->Stages.back().TrapezoidTop);
        ends.push_back(restrained->Stages.back().TrapezoidBottom);
        std::sort(ends.begin(), ends.end());
    }
    ends.push_back(bottom);
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const int steps = std::max(2, int(std::ceil((ends[i + 1] - ends[i]) / 0.1)));
        for (int k = 0; k <= steps; ++k) {
            const double z = ends[i] + (ends[i + 1] - ends[i]) * k / steps;
            samples.push_back({z, Drawn(problem, restrained, z, k == steps ? tSide::Above : tSide::Below)});
        }
    }
    return samples;
}

// The pixel bands around the plot: depth labels and the soil column on the left, the names of
// the marks on the right, the titles and scales above, the legend below.
constexpr double SoilWidth = 54, DepthWidth = 26;

} // namespace

TSitePressureDiagram::TSitePressureDiagram(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMouseTracking(true);
}

void TSitePressureDiagram::SetDesign(const tSiteWall& wall, const tSite& site) {
    try {
        Problem = PrepareSite(wall, site);
        Bottom = 2 * wall.H;
        Stale = false;
        Restrained.reset();
        if (!site.Supports.empty()) {
            // The apparent pressure does not depend on the beam: the analysis without a shape.
            tSiteAnalysisInput input;
            input.Wall = wall;
            input.Site = site;
            auto a = std::make_shared<tRestrainedAnalysis>(RestrainedAnalysis(input));
            if (a->Error.empty() && a->Stages.size() >= 2) Restrained = std::move(a);
        }
    } catch (const ESiteError&) {
        // The last valid site stays drawn; the tab says in words what is wrong.
        Stale = Problem.has_value();
        update();
        return;
    }
    // The marks across the plot, named with their depths in the band on the right, which is
    // as wide as the longest name.
    const tSiteProblem& problem = *Problem;
    const tSitePressurePalette& colours = SitePressurePalette();
    Marks.clear();
    for (std::size_t k = 1; k < problem.Layers.size(); ++k)
        if (problem.Layers[k].Top > 0 && problem.Layers[k].Top < Bottom)
            Marks.push_back({problem.Layers[k].Top, QStringLiteral("layer top"), colours.Marks, Qt::DashLine});
    if (!problem.Site.Efp.Enabled) {
        if (problem.Site.WaterBehind && *problem.Site.WaterBehind < Bottom)
            Marks.push_back({*problem.Site.WaterBehind, QStringLiteral("water behind"), colours.Water, Qt::DashLine});
        if (problem.Site.WaterFront && *problem.Site.WaterFront < Bottom)
            Marks.push_back({*problem.Site.WaterFront, QStringLiteral("water in front"), colours.Water, Qt::DashLine});
    }
    if (problem.Site.PMin > 0 && problem.DMin > 0 && problem.DMin < Bottom)
        Marks.push_back({problem.DMin, QStringLiteral("d_min"), colours.Surcharge, Qt::DotLine});
    Marks.push_back({problem.Wall.H, QStringLiteral("excavation"), Qt::black, Qt::SolidLine});
    // Each support at its depth with its label ("anchor 2" or "strut 2" without one).
    for (std::size_t i = 0; i < site.Supports.size(); ++i) {
        const tSupport& sp = site.Supports[i];
        const QString name = !sp.Label.empty() ? QString::fromStdString(sp.Label)
                             : QStringLiteral("%1 %2")
                                   .arg(sp.Kind == tSupportKind::Anchor ? QStringLiteral("anchor") : QStringLiteral("strut"))
                                   .arg(i + 1);
        Marks.push_back({sp.Depth, name, QColor(150, 30, 150), Qt::DashDotLine});
    }
    std::stable_sort(Marks.begin(), Marks.end(), [](const tMark& a, const tMark& b) { return a.Depth < b.Depth; });
    const QFontMetricsF sm(Arial(9));
    NameWidth = 40;
    for (const tMark& m : Marks)
        NameWidth = std::max(NameWidth, sm.horizontalAdvance(m.Name + QLatin1Char(' ') + Feet(m.Depth)) + 8);
    update();
}

QRectF TSitePressureDiagram::PlotArea() const {
    const QFontMetricsF m(Arial(10));
    const double top = 6 + 2 * m.height() + 8;
    const double bottom = height() - 3 * QFontMetricsF(Arial(9)).height() - 10;
    return QRectF(QPointF(4 + DepthWidth + SoilWidth, top), QPointF(width() - NameWidth, bottom));
}

std::optional<double> TSitePressureDiagram::DepthAt(double y) const {
    const QRectF plot = PlotArea();
    if (!Problem || y < plot.top() || y > plot.bottom() || plot.height() <= 0) return std::nullopt;
    return (y - plot.top()) / plot.height() * Bottom;
}

double TSitePressureDiagram::YAt(double depth) const {
    const QRectF plot = PlotArea();
    return plot.top() + plot.height() * depth / std::max(Bottom, 1e-9);
}

QString TSitePressureDiagram::TextAtDepth(double z) const {
    if (!Problem) return {};
    const tSiteProblem& problem = *Problem;
    const tPressures p = Drawn(problem, Restrained.get(), z, tSide::Below);
    const tPreparedLayer& layer = problem.Layers[std::size_t(p.Layer)];
    QStringList lines;
    lines << QStringLiteral("Depth %1 ft, %2").arg(QString::fromStdString(FormatFixed(z, 2)),
                                                   QString::fromStdString(layer.Label));
    lines << (Restrained && z < problem.Wall.H ? QStringLiteral("apparent: %1 psf") : QStringLiteral("active: %1 psf"))
                 .arg(Psf(p.Active));
    lines << QStringLiteral("net water: %1 psf").arg(Psf(p.Water));
    lines << QStringLiteral("uniform surcharge (Ka_h x Qs): %1 psf").arg(Psf(p.Uniform));
    for (int i = 0; i < p.SurchargeCount; ++i)
        lines << QStringLiteral("%1: %2 psf")
                     .arg(SurchargeName(problem.Site.Surcharges[std::size_t(i)], std::size_t(i)),
                          Psf(p.Surcharge[std::size_t(i)]));
    lines << (p.SurchargeSum > p.SurchargeRaw + 1e-9
                  ? QStringLiteral("surcharges: %1 psf, raised to p_min %2 psf")
                        .arg(Psf(p.SurchargeRaw), Psf(p.SurchargeSum))
                  : QStringLiteral("surcharges: %1 psf").arg(Psf(p.SurchargeSum)));
    lines << QStringLiteral("driving sum: %1 psf").arg(Psf(Driving(p)));
    lines << QStringLiteral("passive: %1 psf").arg(Psf(p.Passive));
    return lines.join(QLatin1Char('\n'));
}

void TSitePressureDiagram::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<double> z = DepthAt(event->position().y());
    FHoverText = z ? TextAtDepth(*z) : QString();
    if (FHoverText.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), FHoverText, this);
    QWidget::mouseMoveEvent(event);
}

void TSitePressureDiagram::leaveEvent(QEvent* event) {
    FHoverText.clear();
    QWidget::leaveEvent(event);
}

void TSitePressureDiagram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont labelFont = Arial(10), smallFont = Arial(9), titleFont = Arial(10, true);
    const QFontMetricsF lm(labelFont), sm(smallFont), tm(titleFont);
    const tSitePressurePalette& colours = SitePressurePalette();
    if (!Problem) {
        painter.setFont(labelFont);
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::TextWordWrap,
                         QStringLiteral("No pressure diagram: the site breaks a rule (see the status "
                                        "line)."));
        return;
    }
    const tSiteProblem& problem = *Problem;
    const QRectF plot = PlotArea();
    if (plot.width() < 60 || plot.height() < 60) return;
    const std::vector<tSample> samples = Samples(problem, Restrained.get(), Bottom);
    double maxDriving = 1, maxPassive = 1;
    for (const tSample& s : samples) {
        maxDriving = std::max({maxDriving, s.P.Active, s.P.Water, s.P.SurchargeSum, Driving(s.P)});
        maxPassive = std::max(maxPassive, s.P.Passive);
    }
    // Each side on a scale of its own that fills its part of the width: the passive pressure
    // is many times the driving one and would otherwise squeeze it to a few pixels.
    const double wallX = plot.left() + 0.4 * plot.width();
    // Each scale ends at the next fine step above its largest value; its labels at a coarser
    // step that fits the width.
    const auto scaleEnd = [](double max) {
        const double fine = NiceStep(max, 8);
        return std::ceil(max / fine - 1e-9) * fine;
    };
    const double drivingScale = scaleEnd(maxDriving);
    const double drivingStep = NiceStep(drivingScale, plot.right() - wallX > 160 ? 4 : 2);
    const double passiveScale = scaleEnd(maxPassive);
    const double passiveStep = NiceStep(passiveScale, wallX - plot.left() > 120 ? 3 : 2);
    const auto XD = [&](double v) { return wallX + v / drivingScale * (plot.right() - wallX); };
    const auto XP = [&](double v) { return wallX - v / passiveScale * (wallX - plot.left()); };
    const auto Y = [&](double z) { return YAt(z); };

    // The soil column: each layer shaded with its name, the depth scale left of it.
    const double soilLeft = plot.left() - SoilWidth;
    painter.setFont(smallFont);
    for (std::size_t i = 0; i < problem.Layers.size(); ++i) {
        const tPreparedLayer& l = problem.Layers[i];
        if (l.Top >= Bottom) break;
        const QRectF band(soilLeft, Y(l.Top), SoilWidth - 4, Y(std::min(l.Bottom, Bottom)) - Y(l.Top));
        painter.fillRect(band, i % 2 ? QColor(222, 205, 170) : QColor(238, 226, 196));
        painter.setPen(QColor(90, 70, 40));
        QString text = QString::fromStdString(l.Label);
        if (band.height() > 2.2 * sm.height())
            text += QStringLiteral("\nphi %1, c %2").arg(Feet(l.Phi), Feet(l.C));
        if (band.height() > sm.height())
            painter.drawText(band.adjusted(2, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             text);
    }
    painter.setFont(labelFont);
    painter.setPen(Qt::black);
    const double depthStep = NiceStep(Bottom, std::max(2, int(plot.height() / 45)));
    for (double z = 0; z <= Bottom + 1e-9; z += depthStep) {
        painter.drawLine(QPointF(soilLeft - 3, Y(z)), QPointF(soilLeft, Y(z)));
        const double ty = std::clamp(Y(z) + lm.ascent() / 2 - 1, plot.top() + lm.ascent(), plot.bottom());
        painter.drawText(QRectF(4, ty - lm.ascent(), DepthWidth - 5, lm.height()),
                         Qt::AlignRight | Qt::AlignTop, Feet(z));
    }

    // Tension zones: where a cohesive layer's active pressure is held at 0. Named after the
    // ordinates, where a name does not cover one.
    painter.setFont(smallFont);
    std::vector<std::pair<QRectF, QString>> tensionLabels;
    for (const tPreparedLayer& l : problem.Layers) {
        if (problem.Site.Efp.Enabled || !(l.C > 0) || l.Top >= Bottom) continue;
        // Below its top the layer's Rankine pressure Ka_h sigma' - 2 c sqrt(Ka_h) falls short
        // of the least active pressure (m z, or 0): the pressure there is that least one.
        const double z = std::nextafter(l.Top, Bottom);
        const double rankine = l.KaH * SigmaBehind(problem, z) - 2 * l.C * l.SqrtKaH;
        if (rankine >= problem.MinActiveEfp * z) continue;
        double end = std::min(l.Bottom, Bottom);
        for (const tBreakpoint& b : problem.Breaks)
            if (b.Kind == tBreakKind::TensionZone && b.Depth > l.Top && b.Depth < end) end = b.Depth;
        const QRectF zone(QPointF(wallX, Y(l.Top)), QPointF(plot.right(), Y(end)));
        QColor hatch = colours.Tension;
        hatch.setAlpha(110);
        painter.fillRect(zone, QBrush(hatch, Qt::BDiagPattern));
        tensionLabels.push_back({zone, QStringLiteral("tension zone to %1 ft").arg(Feet(end))});
    }

    // Frame, the wall line and the scales of both sides, each labelled above its half.
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    painter.drawRect(plot);
    painter.setFont(labelFont);
    std::vector<QRectF> placed;
    FLabels.clear();
    const auto free = [&placed](const QRectF& r) {
        for (const QRectF& p : placed)
            if (p.intersects(r)) return false;
        return true;
    };
    const double tickY = plot.top() - 4;
    const auto tick = [&](double x, double v, double lo, double hi) {
        painter.setPen(QColor(220, 220, 220));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString text = Psf(v);
        const double w = lm.horizontalAdvance(text);
        const QRectF r(std::clamp(x - w / 2, lo, hi - w), tickY - lm.ascent(), w, lm.height());
        if (!free(r.adjusted(-2, 0, 2, 0))) return;
        placed.push_back(r);
        FLabels.push_back({r, text});
        painter.setPen(Qt::black);
        painter.drawText(QPointF(r.left(), tickY), text);
    };
    for (double v = 0; v <= drivingScale + 1e-9; v += drivingStep) tick(XD(v), v, wallX - 12, width() - 2);
    for (double v = passiveStep; v <= passiveScale + 1e-9; v += passiveStep)
        tick(XP(v), v, plot.left() - 8, wallX);
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    const double titleY = 6 + tm.ascent();
    painter.drawText(QRectF(plot.left() - SoilWidth, titleY - tm.ascent(), wallX - plot.left() + SoilWidth - 4,
                            tm.height()),
                     Qt::AlignRight, QStringLiteral("passive (psf)"));
    painter.drawText(QRectF(wallX + 4, titleY - tm.ascent(), plot.right() - wallX, tm.height()),
                     Qt::AlignLeft, QStringLiteral("driving (psf)"));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(wallX, plot.top()), QPointF(wallX, plot.bottom()));

    // The minimum surcharge: p_min from the top down to d_min.
    if (problem.Site.PMin > 0 && problem.DMin > 0) {
        const double dMin = std::min(problem.DMin, Bottom);
        painter.setPen(QPen(colours.Surcharge, 1, Qt::DotLine));
        painter.drawLine(QPointF(XD(problem.Site.PMin), Y(0)), QPointF(XD(problem.Site.PMin), Y(dMin)));
        painter.drawLine(QPointF(wallX, Y(dMin)), QPointF(plot.right(), Y(dMin)));
    }

    // The curves, the driving sum on top.
    struct tCurve {
        double (*Value)(const tPressures&);
        QColor Colour;
        double Width;
        bool Passive;
    };
    const tCurve curves[] = {
        {[](const tPressures& p) { return p.Active; }, colours.Active, 1.6, false},
        {[](const tPressures& p) { return p.Water; }, colours.Water, 1.6, false},
        {[](const tPressures& p) { return p.SurchargeSum; }, colours.Surcharge, 1.6, false},
        {[](const tPressures& p) { return p.Passive; }, colours.Passive, 1.8, true},
        {&Driving, colours.Driving, 2.2, false},
    };
    for (const tCurve& c : curves) {
        QPainterPath path;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double v = c.Value(samples[i].P);
            const QPointF p(c.Passive ? XP(v) : XD(v), Y(samples[i].Z));
            if (i == 0) path.moveTo(p); else path.lineTo(p);
        }
        painter.setPen(QPen(c.Colour, c.Width));
        painter.drawPath(path);
    }

    // The marks across the plot, named in the band on the right; names that would overlap
    // move down.
    painter.setFont(smallFont);
    double lastName = -1e9;
    for (const tMark& m : Marks) {
        painter.setPen(QPen(m.Colour, 1, m.Style));
        if (m.Name != QStringLiteral("d_min"))
            painter.drawLine(QPointF(soilLeft, Y(m.Depth)), QPointF(plot.right(), Y(m.Depth)));
        const double y = std::max(Y(m.Depth) + sm.ascent() / 2 - 1, lastName + sm.height());
        painter.setPen(m.Colour);
        painter.drawText(QPointF(plot.right() + 4, y), QStringLiteral("%1 %2").arg(m.Name, Feet(m.Depth)));
        lastName = y;
    }

    // The ordinates at the breakpoints, in psf: the driving sum right of its curve, the
    // passive pressure left of its own; both sides of a jump. A label that would collide with
    // one already placed is left out, so crowded breakpoints get every other one.
    std::vector<double> depths{0};
    for (const tBreakpoint& b : SiteBreakpoints(problem, Bottom)) depths.push_back(b.Depth);
    depths.push_back(Bottom);
    const auto ordinate = [&](double x, double y, const QString& text, bool leftOf, bool below) {
        const double w = sm.horizontalAdvance(text);
        double left = leftOf ? x - w - 3 : x + 3;
        left = std::clamp(left, plot.left() + 1, plot.right() - w - 1);
        const double top = below ? y + 1 : y - sm.height() - 1;
        const QRectF r(left, std::clamp(top, plot.top(), plot.bottom() - sm.height()), w, sm.height());
        if (!free(r)) return;
        placed.push_back(r);
        FLabels.push_back({r, text});
        painter.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
    };
    for (double z : depths) {
        const tPressures above = Drawn(problem, Restrained.get(), z, tSide::Above);
        const tPressures below = Drawn(problem, Restrained.get(), z, tSide::Below);
        const bool jump = std::fabs(Driving(above) - Driving(below)) > 0.5;
        painter.setPen(colours.Driving);
        if (z > 0 && (jump || z == Bottom) && Driving(above) > 0.5)
            ordinate(XD(Driving(above)), Y(z), Psf(Driving(above)), false, false);
        if (z < Bottom && Driving(below) > 0.5)
            ordinate(XD(Driving(below)), Y(z), Psf(Driving(below)), false, true);
        if (z < problem.PassiveStart) continue;
        const bool passiveJump = std::fabs(above.Passive - below.Passive) > 0.5;
        painter.setPen(colours.Passive.darker(130));
        if (z > 0 && (passiveJump || z == Bottom) && above.Passive > 0.5)
            ordinate(XP(above.Passive), Y(z), Psf(above.Passive), true, false);
        if (z < Bottom && below.Passive > 0.5)
            ordinate(XP(below.Passive), Y(z), Psf(below.Passive), true, true);
    }
    if (Restrained) {
        // The apparent trapezoid's ordinate p, written at the middle of its plateau.
        const tRestrainedStage& last = Restrained->Stages.back();
        painter.setPen(colours.Active.darker(130));
        ordinate(XD(last.ApparentPressure), Y((last.TrapezoidTop + last.TrapezoidBottom) / 2),
                 QStringLiteral("p = %1 psf").arg(Psf(last.ApparentPressure)), false, true);
    }
    if (problem.Site.PMin > 0 && problem.DMin > 0) {
        painter.setPen(colours.Surcharge.darker(130));
        ordinate(XD(problem.Site.PMin), Y(0) + sm.height() + 2,
                 QStringLiteral("p_min %1").arg(Psf(problem.Site.PMin)), false, true);
    }

    painter.setPen(colours.Tension);
    for (const auto& [zone, text] : tensionLabels) {
        const double w = sm.horizontalAdvance(text);
        const QRectF r(zone.right() - w - 3, zone.bottom() - sm.height() - 1, w, sm.height());
        if (r.top() < zone.top() || r.left() < zone.left() || !free(r)) continue;
        placed.push_back(r);
        FLabels.push_back({r, text});
        painter.fillRect(r, Qt::white);
        painter.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
    }

    // The legend below the plot, wrapped to the width; the widths that carry the pressures.
    painter.setFont(smallFont);
    double lx = 4, ly = plot.bottom() + 6 + sm.ascent();
    const auto legend = [&](const QColor& colour, const QString& name, bool hatch = false) {
        const double w = 18 + sm.horizontalAdvance(name) + 10;
        if (lx + w > width() - 4) {
            lx = 4;
            ly += sm.height();
        }
        if (hatch) {
            QColor c = colour;
            c.setAlpha(110);
            painter.fillRect(QRectF(lx, ly - sm.ascent() + 1, 14, sm.ascent() - 2), QBrush(c, Qt::BDiagPattern));
        } else {
            painter.setPen(QPen(colour, 2));
            painter.drawLine(QPointF(lx, ly - sm.ascent() / 2), QPointF(lx + 14, ly - sm.ascent() / 2));
        }
        painter.setPen(Qt::black);
        painter.drawText(QPointF(lx + 18, ly), name);
        lx += w;
    };
    legend(colours.Active, Restrained ? QStringLiteral("apparent above H") : QStringLiteral("active"));
    legend(colours.Water, QStringLiteral("net water"));
    legend(colours.Surcharge, QStringLiteral("surcharges"));
    legend(colours.Driving, QStringLiteral("driving sum"));
    legend(colours.Passive, QStringLiteral("passive"));
    legend(colours.Tension, QStringLiteral("tension zone"), true);
    const tPressures belowH = PressuresAt(problem, problem.Wall.H, tSide::Below);
    legend(Qt::white, QStringLiteral("over S = %1 ft above H, B = %2 ft below; passive over w = %3 ft")
                          .arg(Feet(problem.Wall.S), Feet(problem.Wall.B), Feet(belowH.PassiveWidth)));

    if (Stale) {
        // Over the top of the plot, on white, so it never mixes with the curves.
        painter.setFont(titleFont);
        const QString note = QStringLiteral("The last valid site: see the status line");
        const QRectF box(plot.left() + 2, plot.top() + 2, tm.horizontalAdvance(note) + 8, tm.height() + 4);
        painter.fillRect(box, Qt::white);
        painter.setPen(QColor(128, 0, 0));
        painter.drawText(box, Qt::AlignCenter, note);
    }
}
