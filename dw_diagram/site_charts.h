// The four charts of a site analysis side by side on one depth scale: the net pressure on one
// beam, the shear, the moment and the deflected shape for both fixities, with the excavation
// line, the zero-shear depth Y and the toe marked across all four. One drawing serves the
// window and the report page: it draws into any QPainter, in a rectangle of any size, with
// pens and fonts scaled to that rectangle.
#pragma once

#include "site_analysis.h"
#include "site_pressure.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <string>
#include <vector>

class QPainter;

// The curves of one analysis, sampled for drawing: the net load with both sides of every jump.
struct tSiteChartData {
    struct tPoint {
        double Depth = 0; // ft from the top of the shoring
        double Value = 0;
    };
    std::vector<tPoint> NetLoad;             // kips/ft at FS 1
    std::vector<tPoint> Shear, Moment;       // kips, ft-kips at FS 1
    std::vector<tPoint> DeflectionToe;       // in, fixed at the toe
    std::vector<tPoint> DeflectionZeroShear; // in, fixed at H + Y, down to its fixity
    double H = 0;                            // ft, the excavation line
    double Bottom = 0;                       // ft, the toe at FS 1: the foot of the scale
    double ZeroShear = 0;                    // ft from the top, H + Y; 0 when absent
    bool HasDeflection = false;              // false without a shape
    // ft from the top: where a load jumps or kinks (layer tops, water levels, the excavation
    // line, ...) between the top and the foot; the net load has both sides of each.
    std::vector<double> Breakpoints;
    // A restrained wall's supports standing in the stage drawn, marked across every chart
    // with their names; and why the deflection panel is empty where it is not for want of a
    // shape ("not computed for a restrained wall").
    struct tSupportMark {
        double Depth = 0; // ft from the top
        std::string Name;
    };
    std::vector<tSupportMark> Supports;
    std::string NoDeflection;
    bool Empty() const { return Shear.empty(); }
};

// The samples of an analysis; empty when it has no toe at FS 1.
tSiteChartData SiteChartData(const tSiteAnalysis& a, int count = 241);

// The four chart titles, left to right.
inline constexpr const char* SiteChartTitles[4] = {"Net pressure (kips/ft)", "Shear (kips)",
                                                   "Moment (ft-kips)", "Deflection (in)"};

// Draws the four charts into `rect` (device pixels of the painter). `scale` multiplies the line
// widths and the font sizes, which are otherwise taken from the height of `rect`. With
// `labelNetLoad` the net pressure's ordinates (kips/ft) are written at its top, its foot and on
// both sides of every jump, as the report's load diagram shows them.
void DrawSiteCharts(QPainter& painter, const QRectF& rect, const tSiteChartData& data,
                    double scale = 1, bool labelNetLoad = false);

// The name of the mark at the foot of a cohesive layer's tension zone, where its active
// pressure leaves 0.
inline constexpr const char* TensionZoneEndName = "end of the tension zone";

// The pressures of a site on one beam down to a depth, psf, for the pressure diagram: each part
// with both sides of every breakpoint, and the depths to mark (layer tops, water levels, the
// excavation line, the end of each tension zone).
struct tSitePressureData {
    using tPoint = tSiteChartData::tPoint;
    std::vector<tPoint> Active, Water, Surcharge, Passive;
    struct tMark {
        double Depth = 0;
        QString Name;
    };
    std::vector<tMark> Marks;
    double H = 0, Bottom = 0;
};
tSitePressureData SitePressureData(const tSiteProblem& problem, double bottom, int count = 200);

// The colours of the pressure parts and the depth marks, one set for the screen and the paper.
struct tSitePressurePalette {
    QColor Active, Water, Surcharge, Driving, Passive, Marks, Tension;
};
const tSitePressurePalette& SitePressurePalette();

// The pressure diagram: the four parts as curves on one depth scale, each with its ordinates
// (psf) written at every breakpoint, a legend below.
void DrawSitePressures(QPainter& painter, const QRectF& rect, const tSitePressureData& data,
                       double scale = 1);
