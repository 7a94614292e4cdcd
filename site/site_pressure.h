// The pressures of a site on one soldier beam: the active earth pressure of each layer, the
// net water pressure, the surcharges and the passive resistance in front, with the widths that
// carry them, at any depth z (ft from the top of the shoring; the excavation line is z = H).
//
// A site and its wall are prepared once (coefficients, effective-stress offsets, widths and
// the depths where a part changes its form); PressuresAt then costs a few operations plus one
// evaluation of each surcharge. Between two neighbouring breakpoints every part but the
// surcharges is linear (or constant) in z, so an analysis can integrate those in closed form;
// the surcharge parts are smooth there.
#pragma once

#include "site.h"

#include <array>
#include <vector>

// Which limit to take at a breakpoint: from above (z approached from shallower depths) or
// from below. Between breakpoints both give the same.
enum class tSide { Above, Below };

// One soil as the pressures use it, from Top down to Bottom (infinity for the last).
struct tPreparedLayer {
    double Top = 0, Bottom = 0;   // ft
    double Gamma = 0, GammaSat = 0; // pcf
    double Phi = 0, C = 0;          // degrees, psf
    double Ka = 0;    // the wall's sloping-backfill coefficient with this phi and Beta
    double KaH = 0;   // Ka x cos(Beta), horizontal
    double Kp = 0;    // tan^2(45 + phi/2), level ground in front
    double SqrtKaH = 0, SqrtKp = 0;
    double Arching = 0;      // f: min(max(0.08 phi, 1), 3), or the set number
    double PassiveWidth = 0; // ft, w = min(f x B, S); min(m x B, S) in the report's mode
    std::string Label;       // "top layer" or the layer's own label
};

// A straight piece of an effective vertical stress: Sigma0 at Top, growing by Weight per ft.
struct tStressPiece {
    double Top = 0, Sigma0 = 0, Weight = 0; // ft, psf, pcf
};

enum class tBreakKind {
    LayerTop,      // a layer boundary
    WaterBehind,   // z_wb
    WaterFront,    // z_wf
    Excavation,    // H
    PassiveStart,  // H + X
    SurchargeDepth, // d_min, where p_min stops
    TensionZone,   // where a cohesive layer's Rankine pressure crosses its minimum m z
    PassiveCap,    // where the report's passive pressure reaches its cap
    MinimumSurcharge, // where the sum of the surcharges crosses p_min
};
struct tBreakpoint {
    double Depth = 0; // ft
    tBreakKind Kind = tBreakKind::LayerTop;
};
const char* BreakKindText(tBreakKind kind); // "layer top", "water behind", ...

// A wall and its site, prepared for the pressures.
struct tSiteProblem {
    tSiteWall Wall;
    tSite Site;
    std::vector<tPreparedLayer> Layers; // from the top layer down; the first Top is 0
    std::vector<tStressPiece> Behind;   // sigma'_vb from z = 0
    std::vector<tStressPiece> Front;    // sigma'_vf from z = H + X (0 above)
    double PassiveStart = 0;            // ft, H + X
    double DMin = 0;                    // ft, d_min or H
    double CosBeta = 1;
    double UniformQs = 0;               // psf, the site's uniform_q, or the wall's Qs
    double MinActiveEfp = 0;            // pcf, m of the cohesive layers' minimum (0 in the report's mode)
    // The water levels the pressures use: behind as given; in front as given, or max(H, behind)
    // when only the water behind is given (WaterFrontAssumed). None in the report's mode.
    tOptional WaterBehind, WaterFront;
    bool WaterFrontAssumed = false;
    bool NetWaterBelowExcavation = true; // false: no net water pressure below H
    std::vector<tBreakpoint> Breaks;    // every breakpoint, sorted by depth, depths > 0
};

// Prepares a wall and its site. Throws ESiteError naming the rule when the site breaks one
// (CheckSiteRules): a layer out of order, water in front above the excavation line, a Beta
// above a layer's phi (that layer has no active pressure), ...
tSiteProblem PrepareSite(const tSiteWall& wall, const tSite& site);

// The pressures at one depth. psf, except the widths (ft) and the loads (kips per ft of depth
// on one beam).
struct tPressures {
    double Depth = 0;
    int Layer = 0;          // index into tSiteProblem::Layers
    double Active = 0;      // sigma_a (E_a z in the report's mode)
    bool ActiveAtMinimum = false; // the cohesive layer's minimum m z governs sigma_a here
    double Water = 0;       // net water pressure u_b - u_f (0 in the report's mode)
    double Uniform = 0;     // Ka_h x Qs of the layer at this depth
    // Each surcharge of the site's list, in its order; a point load as its load per foot of
    // depth divided by the width that carries it.
    std::array<double, MaxSurcharges> Surcharge{};
    int SurchargeCount = 0;
    double SurchargeRaw = 0; // the uniform one plus the list, before p_min
    double SurchargeSum = 0; // raised to p_min over 0 < z <= d_min
    double Passive = 0;      // sigma_p in front (0 above H + X)
    double ActiveWidth = 0;  // ft: S above the excavation line, B below; active, water, surcharges
    double PassiveWidth = 0; // ft: w below the excavation line, 0 above
    // kips per ft of depth on one beam: (active + water) x width and surcharges x width, their
    // sum, and the passive resistance (not divided by FS).
    double DrivingSoilWater = 0, DrivingSurcharge = 0, Driving = 0, Resisting = 0;
};
tPressures PressuresAt(const tSiteProblem& problem, double z, tSide side = tSide::Below);

// Empty when every value of `p` is a finite number; else the first that is not, in words with
// its depth: "the pressure of surcharges[2] (\"crane\") at 0.25 ft is not a finite number".
std::string NonFinitePressure(const tSiteProblem& problem, const tPressures& p);

// The breakpoints strictly between 0 and zMax, sorted; between two of them (and 0 and zMax)
// every part but the surcharges is linear in z.
std::vector<tBreakpoint> SiteBreakpoints(const tSiteProblem& problem, double zMax);

// The layer at depth z on the given side of a boundary.
int LayerAt(const tSiteProblem& problem, double z, tSide side = tSide::Below);
// Effective vertical stresses behind and in front, psf.
double SigmaBehind(const tSiteProblem& problem, double z);
double SigmaFront(const tSiteProblem& problem, double z);
// The lateral pressure of one surcharge of the list at depth z, psf; a point load per foot of
// depth over `width` (the width that carries it). Uniform loads are not in the list.
double SurchargePressure(const tSurcharge& load, double z, double width);
// The angles of a strip load at depth z, radians: theta1 = atan(a / z) to its near edge a ft
// behind the wall, theta2 = atan((a + b) / z) to its far edge, delta = theta2 - theta1.
struct tStripAngles {
    double Theta1 = 0, Theta2 = 0, Delta = 0;
};
tStripAngles StripAngles(const tSurcharge& load, double z);
// The integral over -w/2..w/2 of 1 / (a^2 + y^2)^(5/2) dy, halved (1/ft^4), a^2 = x^2 + z^2:
// y (2 y^2 + 3 a^2) / (3 a^4 (a^2 + y^2)^1.5) at y = w/2. A point load P at x ft behind the wall
// puts 3 P x^2 z / pi x 2 x this on the width w per ft of depth.
double PointLoadWidthIntegral(double x, double z, double w);
// The pressure of a point load P (kips) x ft behind the wall at depth z directly opposite it
// (y = 0), psf: the peak that the lagging there carries.
double PointLoadPeak(double P, double x, double z);
// The derivative in z of one surcharge's pressure, psf per ft, with a point load at its peak.
double SurchargePeakSlope(const tSurcharge& load, double z);
// The pressure of one surcharge on the lagging, psf: strips and lines as on the beam, a point
// load at its peak opposite the load.
double SurchargePeak(const tSurcharge& load, double z);

// The pressure on the lagging at depth z (psf): R x the active pressure of a layer without
// cohesion (R x E_a z in the report's mode), the active pressure of a layer with cohesion, the
// net water pressure and the surcharges (point loads at their peak), the sum at least p_min
// over the top d_min. R reduces the cohesionless earth pressure only: soil arching between the
// beams relieves the lagging of the earth's own thrust, not of water or of loads at the top.
struct tLaggingPressure {
    double Earth = 0;      // psf, the active pressure
    bool Cohesive = false; // the layer has c > 0 (not reduced)
    double EarthOnLagging = 0; // R x Earth, or Earth in a cohesive layer
    double Water = 0;
    double Uniform = 0;      // Ka_h x the uniform surcharge
    double SurchargeRaw = 0; // the uniform one plus the list, point loads at their peak
    double Surcharge = 0;    // raised to p_min over 0 < z <= d_min
    double Total = 0;
};
tLaggingPressure LaggingPressureAt(const tSiteProblem& problem, double z, tSide side, double R);

// The load per foot of depth (kips/ft) of a point load P (kips) at x ft behind a beam on a
// width w centred on it, at depth z: the rigid-wall pressure integrated over -w/2..w/2.
double PointLoadPerFoot(double P, double x, double z, double w);
