// The site's pressures on one beam, drawn to scale beside the inputs: the driving parts
// (active, net water, surcharges and their sum) to the right of the wall line on a psf scale
// of their own, the passive pressure to the left on its own scale; the ordinates at the
// breakpoints, the layer tops, the water levels, the excavation line, the tension zones and
// the depth of the minimum surcharge marked. Hovering shows every part at the depth pointed
// at.
#pragma once

#include "site.h"
#include "site_pressure.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

struct tRestrainedAnalysis;

class TSitePressureDiagram : public QWidget {
    Q_OBJECT
public:
    explicit TSitePressureDiagram(QWidget* parent = nullptr);
    // Shows a wall and its site. A site that breaks a rule with its wall leaves the last valid
    // one drawn, with a note that it is the last valid one.
    void SetDesign(const tSiteWall& wall, const tSite& site);
    // The depth drawn at a height of the widget, or nothing above and below the plot.
    std::optional<double> DepthAt(double y) const;
    double YAt(double depth) const;
    // What hovering at a depth shows: the depth, the layer, and every part of the pressure.
    QString TextAtDepth(double depth) const;
    // The text last shown by hovering, empty when the pointer is off the plot.
    const QString& HoverText() const { return FHoverText; }
    bool ShowsLastValidSite() const { return Stale; }
    // The numbers written at the last paint (the scales' ticks, the ordinates in psf, the
    // tension zones' names), each with where it stands.
    struct tLabel {
        QRectF Rect;
        QString Text;
    };
    const std::vector<tLabel>& Labels() const { return FLabels; }
    QSize minimumSizeHint() const override { return {240, 260}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The plot's frame in the widget, from its size.
    QRectF PlotArea() const;
    std::optional<tSiteProblem> Problem; // the last valid site with its wall
    // A wall with supports: its final stage's apparent pressure replaces the active above H
    // (none when the restrained analysis has no solution: the active is drawn then).
    std::shared_ptr<const tRestrainedAnalysis> Restrained;
    struct tMark {
        double Depth;
        QString Name;
        QColor Colour;
        Qt::PenStyle Style;
    };
    std::vector<tMark> Marks; // layer tops, water levels, d_min and the excavation line
    double NameWidth = 40;    // px, the band on the right that names the marks
    double Bottom = 0;                   // ft, the foot of the depth scale
    bool Stale = false;                  // the site shown is not the one set last
    QString FHoverText;
    std::vector<tLabel> FLabels;
};
