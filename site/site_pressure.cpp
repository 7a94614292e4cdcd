// Lateral pressures of a layered site on one soldier beam. The active pressure is Rankine's
// with the wall's own sloping-backfill coefficient and the cohesion term, the passive pressure
// Rankine's on level ground in front, the water pressures hydrostatic, and the surcharges the
// rigid-wall forms of the elastic half-space solutions (twice the Boussinesq pressure), as
// shoring manuals give them for strip, line and point loads.
#include "site_pressure.h"

#include "calculation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DegToRad = Pi / 180;
constexpr double Infinity = std::numeric_limits<double>::infinity();
// Upper bound on the default arching factor 0.08 phi in PrepareSite: phi = 40 gives 3.2, which is
// cut to 3.
constexpr double MaxArchingFactor = 3;

// The uniform surcharge is kept apart from the list, so an empty list leaves only Ka_h x Qs. That
// term is constant within a layer and can cross p_min only at a layer top, which is already a
// breakpoint.
bool HasOnlyUniformSurcharge(const tSite& site) { return site.Surcharges.empty(); }

// Straight pieces of the effective vertical stress from `start` down, breaking at each layer
// top and at the water level. Above the water each layer weighs gamma, below it gamma_sat -
// gamma_w.
std::vector<tStressPiece> StressPieces(const std::vector<tPreparedLayer>& layers, double start,
                                       tOptional water) {
    // The piece ends are the start, every layer top below it and the water level if it lies below
    // it. Sorting and removing duplicates merges a water level that sits exactly on a layer top.
    std::vector<double> depths{start};
    for (const tPreparedLayer& l : layers)
        if (l.Top > start) depths.push_back(l.Top);
    if (water && *water > start) depths.push_back(*water);
    std::sort(depths.begin(), depths.end());
    depths.erase(std::unique(depths.begin(), depths.end()), depths.end());

    std::vector<tStressPiece> pieces;
    double sigma = 0;
    for (std::size_t i = 0; i < depths.size(); ++i) {
        const double top = depths[i];
        // The layer just below `top`.
        std::size_t k = 0;
        while (k + 1 < layers.size() && layers[k + 1].Top <= top) ++k;
        // A piece that starts at the water level counts as wet, so the piece from z_wb down
        // already uses gamma_sat - gamma_w.
        const bool wet = water && top >= *water;
        const double weight = wet ? layers[k].GammaSat - GammaWater : layers[k].Gamma;
        // Each piece starts where the previous one ends, so sigma' is continuous. For example,
        // gamma 120 from 0 with water at 10 gives {0, 0, 120} and then {10, 1200, gamma_sat -
        // gamma_w}.
        if (i > 0) {
            const tStressPiece& prev = pieces.back();
            sigma = prev.Sigma0 + prev.Weight * (top - prev.Top);
        }
        pieces.push_back({top, sigma, weight});
    }
    return pieces;
}

// Zero at or above the first piece's top, so the front stress is 0 above H + X. Otherwise the last
// piece whose top is at or above z is extended linearly, and the deepest piece runs on without
// end.
double SigmaOf(const std::vector<tStressPiece>& pieces, double z) {
    if (pieces.empty() || z <= pieces.front().Top) return 0;
    std::size_t k = 0;
    while (k + 1 < pieces.size() && pieces[k + 1].Top <= z) ++k;
    const tStressPiece& p = pieces[k];
    return p.Sigma0 + p.Weight * (z - p.Top);
}

// Where a cohesive layer's Rankine pressure Ka_h sigma' - 2 c sqrt(Ka_h) crosses its minimum
// m z inside the layer (rises through 0 when m = 0): the end of its tension zone, and, where a
// light submerged weight lets m z overtake the Rankine line again, the start of a stretch on
// the minimum. On each straight piece of sigma' the difference is linear in z.
std::vector<double> TensionZoneDepths(const tSiteProblem& p, const tPreparedLayer& layer) {
    std::vector<double> depths;
    // No tension zone without cohesion or with a zero Ka_h; the negated tests also skip NaN
    // values.
    if (!(layer.C > 0) || !(layer.KaH > 0)) return depths;
    const double m = p.MinActiveEfp;
    // For example, c = 200 and Ka_h = 0.25 give sqrt 0.5 and a threshold of 800 psf, reached at
    // 6.67 ft under a weight of 120 from sigma' = 0 at the surface.
    const double threshold = 2 * layer.C / layer.SqrtKaH; // sigma' at which it reaches 0
    for (std::size_t i = 0; i < p.Behind.size(); ++i) {
        const tStressPiece& piece = p.Behind[i];
        // Clips the stress piece to the layer; pieces that do not overlap it are skipped.
        const double lo = std::max(piece.Top, layer.Top);
        const double hi =
            std::min(i + 1 < p.Behind.size() ? p.Behind[i + 1].Top : Infinity, layer.Bottom);
        if (!(lo < hi)) continue;
        double z = Infinity;
        if (m == 0) {
            // A piece with no weight never reaches the threshold, so it has no crossing.
            if (piece.Weight > 0) z = piece.Top + (threshold - piece.Sigma0) / piece.Weight;
        } else {
            // With m > 0 the difference Rankine - m z is linear on the piece. A negative slope (a
            // light submerged weight) gives the depth where m z overtakes the Rankine line rather
            // than the end of the tension zone.
            const double slope = layer.KaH * piece.Weight - m;
            const double atLo = layer.KaH * (piece.Sigma0 + piece.Weight * (lo - piece.Top)) -
                                2 * layer.C * layer.SqrtKaH - m * lo;
            if (slope != 0) z = lo - atLo / slope;
        }
        // Only roots strictly inside the clipped piece count; a root at either end lies on a layer
        // top or a stress break that is already listed.
        if (z > lo && z < hi) depths.push_back(z);
    }
    return depths;
}

void AddBreak(std::vector<tBreakpoint>& breaks, double depth, tBreakKind kind) {
    // Drops depths at or above 0 and non-finite ones, such as a d_min of 0.
    if (std::isfinite(depth) && depth > 0) breaks.push_back({depth, kind});
}

// Sorts by depth and keeps one breakpoint per depth (the first kind listed for it).
void SortBreaks(std::vector<tBreakpoint>& breaks) {
    // The stable sort keeps the insertion order of equal depths, so unique keeps the kind added
    // first. In PrepareSite a water level on a layer top is therefore reported as a layer top.
    std::stable_sort(breaks.begin(), breaks.end(),
                     [](const tBreakpoint& a, const tBreakpoint& b) { return a.Depth < b.Depth; });
    breaks.erase(std::unique(breaks.begin(), breaks.end(),
                             [](const tBreakpoint& a, const tBreakpoint& b) {
                                 return a.Depth == b.Depth;
                             }),
                 breaks.end());
}

// Where the sum of the surcharges crosses p_min inside (0, d_min), between the other
// breakpoints: p_min then takes over or lets go, a kink the analysis must not integrate across.
// The sum is smooth between breakpoints; sixteen samples a piece find its crossings, and
// bisection takes each to the last bit.
void AddMinimumSurchargeCrossings(tSiteProblem& p) {
    // Skipped when there is nothing but the uniform load, or when p_min is not positive (NaN
    // included).
    if (HasOnlyUniformSurcharge(p.Site) || !(p.Site.PMin > 0)) return;
    const auto excess = [&](double z, tSide side) {
        return PressuresAt(p, z, side).SurchargeRaw - p.Site.PMin;
    };
    // The interval from 0 to d_min is split at every existing breakpoint above d_min, so the sum
    // is smooth on each part.
    std::vector<double> ends{0};
    for (const tBreakpoint& b : p.Breaks)
        if (b.Depth < p.DMin) ends.push_back(b.Depth);
    ends.push_back(p.DMin);
    std::vector<tBreakpoint> found;
    constexpr int Samples = 16;
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const double lo = ends[i], hi = ends[i + 1];
        if (!(hi > lo)) continue;
        // The start of each part is read from below and its end from above, so both values belong
        // to the part's interior and not to a jump at its ends.
        double z0 = lo, e0 = excess(lo, tSide::Below);
        for (int k = 1; k <= Samples; ++k) {
            // The last sample is hi itself, not lo plus a rounded step.
            const double z1 = k == Samples ? hi : lo + (hi - lo) * k / Samples;
            const double e1 = excess(z1, k == Samples ? tSide::Above : tSide::Below);
            if ((e0 < 0) != (e1 < 0)) {
                double a = z0, b = z1;
                // The bisection keeps a on the side whose sign matches e0. It stops when the
                // midpoint is no longer strictly between a and b, which means adjacent doubles, or
                // after 200 steps.
                const bool rising = e0 < 0;
                for (int it = 0; it < 200; ++it) {
                    const double mid = a + (b - a) / 2;
                    if (mid <= a || mid >= b) break;
                    ((excess(mid, tSide::Below) < 0) == rising ? a : b) = mid;
                }
                const double root = a + (b - a) / 2;
                if (root > lo && root < hi) found.push_back({root, tBreakKind::MinimumSurcharge});
            }
            z0 = z1;
            e0 = e1;
        }
    }
    // The crossings were collected in a separate list so that p.Breaks, which bounds the loop, is
    // not changed while it is being read; it is re-sorted afterwards.
    p.Breaks.insert(p.Breaks.end(), found.begin(), found.end());
    SortBreaks(p.Breaks);
}

} // namespace

const char* BreakKindText(tBreakKind kind) {
    switch (kind) {
    case tBreakKind::LayerTop: return "layer top";
    case tBreakKind::WaterBehind: return "water behind";
    case tBreakKind::WaterFront: return "water in front";
    case tBreakKind::Excavation: return "excavation line";
    case tBreakKind::PassiveStart: return "passive resistance starts";
    case tBreakKind::SurchargeDepth: return "end of the minimum surcharge";
    case tBreakKind::TensionZone: return "end of the tension zone";
    case tBreakKind::PassiveCap: return "passive pressure reaches its cap";
    case tBreakKind::MinimumSurcharge: return "surcharges cross the minimum";
    }
    // Reached only for a value that is none of the enumerators.
    return "";
}

tSiteProblem PrepareSite(const tSiteWall& wall, const tSite& site) {
    // The site's own rules are checked first, before any coefficient is computed.
    CheckSiteRules(wall, site);
    // When the site's first layer starts at 0, the wall's own soil is not used. Only otherwise
    // does the top layer take the wall's phi, so Beta is checked against that phi here.
    const bool topReplaced = !site.Layers.empty() && site.Layers.front().Top == 0;
    if (!topReplaced && wall.Beta > wall.Phi)
        throw ESiteError("Beta: " + SiteNumberText(wall.Beta) + " is above the top layer's phi " +
                         SiteNumberText(wall.Phi) +
                         " (Beta must be at most each layer's phi): the top layer has no active "
                         "pressure");
    tSiteProblem p;
    p.Wall = wall;
    p.Site = site;
    p.CosBeta = std::cos(wall.Beta * DegToRad);
    // The site's uniform_q, when given, replaces the wall's Qs.
    p.UniformQs = site.UniformQ.value_or(wall.Qs);
    p.NetWaterBelowExcavation =
        site.Settings.WaterBelowExcavation == tWaterBelowExcavation::Net;
    // In the report's mode (Efp enabled) the water levels stay unset and MinActiveEfp stays 0.
    if (!site.Efp.Enabled) {
        p.MinActiveEfp = site.Settings.MinActiveEfp;
        p.WaterBehind = site.WaterBehind;
        p.WaterFront = site.WaterFront;
        // Water behind the wall with no level given in front: the excavation is taken as
        // flooded to the level behind or to its floor, whichever is deeper. Moist weights in
        // front under a water table behind would overstate the passive resistance.
        if (site.WaterBehind && !site.WaterFront) {
            // For example, with H = 20 a water level of 12 behind gives 20 in front, and a level
            // of 25 behind gives 25.
            p.WaterFront = std::max(wall.H, *site.WaterBehind);
            p.WaterFrontAssumed = true;
        }
    }
    p.PassiveStart = wall.H + wall.X;
    p.DMin = site.DMin.value_or(wall.H);

    // A top layer built from the wall's soil is inserted when the site has no layers or its first
    // layer starts below 0. Its gamma_sat defaults to the wall's gamma and its c comes from TopC.
    if (site.Layers.empty() || site.Layers.front().Top > 0) {
        tPreparedLayer top;
        top.Top = 0;
        top.Gamma = wall.Gamma;
        top.GammaSat = site.TopGammaSat.value_or(wall.Gamma);
        top.Phi = wall.Phi;
        top.C = site.TopC;
        top.Label = "top layer";
        p.Layers.push_back(top);
    }
    for (const tSiteLayer& l : site.Layers) {
        tPreparedLayer layer;
        layer.Top = l.Top;
        layer.Gamma = l.Gamma;
        layer.GammaSat = l.GammaSat;
        layer.Phi = l.Phi;
        layer.C = l.C;
        layer.Label = l.Label;
        p.Layers.push_back(layer);
    }
    for (std::size_t i = 0; i < p.Layers.size(); ++i) {
        tPreparedLayer& l = p.Layers[i];
        // Each layer ends at the next one's top; the last one has no bottom.
        l.Bottom = i + 1 < p.Layers.size() ? p.Layers[i + 1].Top : Infinity;
        l.Ka = SlopingBackfillKa(l.Phi, wall.Beta);
        l.KaH = l.Ka * p.CosBeta;
        const double t = std::tan((45 + l.Phi / 2) * DegToRad);
        // For example, phi = 30 gives tan 60 = 1.732 and Kp = 3.
        l.Kp = t * t;
        l.SqrtKaH = std::sqrt(l.KaH);
        l.SqrtKp = std::sqrt(l.Kp);
        // Arching is chosen in this order: the report's m, then a set factor, then the default.
        // The default gives 2.4 for phi = 30, raises 0.8 for phi = 10 to 1, and cuts 3.2 for phi =
        // 40 to 3.
        if (site.Efp.Enabled) {
            l.Arching = site.Efp.M;
        } else if (site.Settings.Arching) {
            l.Arching = *site.Settings.Arching;
        } else {
            l.Arching = std::min(std::max(0.08 * l.Phi, 1.0), MaxArchingFactor);
        }
        // The passive width never exceeds the beam spacing: f 2.4 and B 1.5 give 3.6 ft, kept
        // while S is at least 3.6.
        l.PassiveWidth = std::min(l.Arching * wall.B, wall.S);
    }

    if (!site.Efp.Enabled) {
        p.Behind = StressPieces(p.Layers, 0, p.WaterBehind);
        p.Front = StressPieces(p.Layers, p.PassiveStart, p.WaterFront);
    }

    // Starts at 1 because the first layer's top is 0, which is never a breakpoint.
    for (std::size_t i = 1; i < p.Layers.size(); ++i)
        AddBreak(p.Breaks, p.Layers[i].Top, tBreakKind::LayerTop);
    if (!site.Efp.Enabled) {
        if (p.WaterBehind) AddBreak(p.Breaks, *p.WaterBehind, tBreakKind::WaterBehind);
        if (p.WaterFront) AddBreak(p.Breaks, *p.WaterFront, tBreakKind::WaterFront);
    }
    AddBreak(p.Breaks, wall.H, tBreakKind::Excavation);
    AddBreak(p.Breaks, p.PassiveStart, tBreakKind::PassiveStart);
    AddBreak(p.Breaks, p.DMin, tBreakKind::SurchargeDepth);
    if (site.Efp.Enabled) {
        // The capped passive pressure Ep (z - (H + X)) reaches Cap at Cap / Ep below H + X. For
        // example, Ep 300 and Cap 3000 put the break 10 ft below H + X.
        if (site.Efp.Cap && site.Efp.Ep > 0)
            AddBreak(p.Breaks, p.PassiveStart + *site.Efp.Cap / site.Efp.Ep,
                     tBreakKind::PassiveCap);
    } else {
        for (const tPreparedLayer& l : p.Layers)
            for (double z : TensionZoneDepths(p, l)) AddBreak(p.Breaks, z, tBreakKind::TensionZone);
    }
    // Must be sorted before the crossing search, which splits its intervals at these breaks.
    SortBreaks(p.Breaks);
    AddMinimumSurchargeCrossings(p);
    return p;
}

// At a boundary, Above gives the upper layer and Below the lower one. With tops 0 and 10, z = 10
// gives 0 from above and 1 from below.
int LayerAt(const tSiteProblem& problem, double z, tSide side) {
    int k = 0;
    const int n = int(problem.Layers.size());
    while (k + 1 < n) {
        const double top = problem.Layers[k + 1].Top;
        if (top < z || (top == z && side == tSide::Below))
            ++k;
        else
            break;
    }
    return k;
}

double SigmaBehind(const tSiteProblem& problem, double z) { return SigmaOf(problem.Behind, z); }
double SigmaFront(const tSiteProblem& problem, double z) { return SigmaOf(problem.Front, z); }

double PointLoadWidthIntegral(double x, double z, double w) {
    const double a2 = x * x + z * z;
    // A load directly at the point (x = z = 0) returns 0 instead of dividing by zero.
    if (!(a2 > 0)) return 0;
    const double y = w / 2;
    const double y2 = y * y;
    // The antiderivative of 1 / (a^2 + y^2)^(5/2) in y, odd in y: its value at w/2.
    return y * (2 * y2 + 3 * a2) / (3 * a2 * a2 * std::pow(a2 + y2, 1.5));
}

double PointLoadPerFoot(double P, double x, double z, double w) {
    if (!(z > 0) || !(w > 0)) return 0;
    // Doubled because the integral helper returns only half of the symmetric integral.
    return 3 * P * x * x * z / Pi * 2 * PointLoadWidthIntegral(x, z, w);
}

tStripAngles StripAngles(const tSurcharge& load, double z) {
    const double t1 = std::atan2(load.Offset, z);
    const double t2 = std::atan2(load.Offset + load.Width, z);
    return {t1, t2, t2 - t1};
}

double SurchargePressure(const tSurcharge& load, double z, double width) {
    switch (load.Kind) {
    case tSurchargeKind::Strip: {
        const auto [t1, t2, d] = StripAngles(load, z);
        // The rigid-wall strip pressure 2q/pi (delta - sin delta cos(theta1 + theta2)), in the
        // load's own units.
        return 2 * load.Load / Pi * (d - std::sin(d) * std::cos(t1 + t2));
    }
    case tSurchargeKind::Line: {
        const double x2 = load.Offset * load.Offset;
        const double r2 = x2 + z * z;
        if (!(r2 > 0)) return 0;
        // A line load in kips per ft becomes psf through the factor 1000.
        return 4 * load.Load / Pi * x2 * z / (r2 * r2) * 1000;
    }
    case tSurchargeKind::Point:
        // The load per foot of depth on the width, spread evenly over that width, in psf.
        return PointLoadPerFoot(load.Load, load.Offset, z, width) * 1000 / width;
    }
    return 0;
}

double PointLoadPeak(double P, double x, double z) {
    const double a2 = x * x + z * z;
    if (!(z > 0) || !(a2 > 0)) return 0;
    return 3 * P * x * x * z / (Pi * a2 * a2 * std::sqrt(a2)) * 1000;
}

double SurchargePeak(const tSurcharge& load, double z) {
    if (load.Kind == tSurchargeKind::Point) return PointLoadPeak(load.Load, load.Offset, z);
    // The width argument is ignored for strips and lines, so 1 serves.
    return SurchargePressure(load, z, 1);
}

double SurchargePeakSlope(const tSurcharge& load, double z) {
    switch (load.Kind) {
    case tSurchargeKind::Strip: {
        // theta_i = atan(a_i / z), d theta_i / dz = -a_i / (a_i^2 + z^2).
        const double a1 = load.Offset, a2 = load.Offset + load.Width;
        const double t1 = std::atan2(a1, z), t2 = std::atan2(a2, z);
        const double d1 = -a1 / (a1 * a1 + z * z), d2 = -a2 / (a2 * a2 + z * z);
        const double d = t2 - t1, dd = d2 - d1, s = t1 + t2, ds = d1 + d2;
        // The chain rule applied to the strip formula, using the angle derivatives above.
        return 2 * load.Load / Pi *
               (dd - std::cos(d) * dd * std::cos(s) + std::sin(d) * std::sin(s) * ds);
    }
    case tSurchargeKind::Line: {
        const double x2 = load.Offset * load.Offset, r2 = x2 + z * z;
        if (!(r2 > 0)) return 0;
        // d/dz of x^2 z / r^4 is x^2 (x^2 - 3 z^2) / r^6, which is zero at z = x / sqrt 3: a line
        // load 6 ft behind peaks at 3.46 ft.
        return 4 * load.Load / Pi * x2 * (x2 - 3 * z * z) / (r2 * r2 * r2) * 1000;
    }
    case tSurchargeKind::Point: {
        const double x2 = load.Offset * load.Offset, a2 = x2 + z * z;
        if (!(a2 > 0)) return 0;
        // d/dz of z / a^5 is (a^2 - 5 z^2) / a^7, which is zero at z = x / 2.
        return 3 * load.Load * x2 / Pi * (a2 - 5 * z * z) / (a2 * a2 * a2 * std::sqrt(a2)) * 1000;
    }
    }
    return 0;
}

tLaggingPressure LaggingPressureAt(const tSiteProblem& problem, double z, tSide side, double R) {
    // Active, water, uniform and layer come from PressuresAt; the listed surcharges are recomputed
    // at their peaks.
    const tPressures p = PressuresAt(problem, z, side);
    const tSite& site = problem.Site;
    tLaggingPressure l;
    l.Earth = p.Active;
    // In the report's mode no layer counts as cohesive, so R reduces E_a z.
    l.Cohesive = !site.Efp.Enabled && problem.Layers[p.Layer].C > 0;
    l.EarthOnLagging = l.Cohesive ? p.Active : R * p.Active;
    l.Water = p.Water;
    l.Uniform = p.Uniform;
    double sum = p.Uniform;
    for (const tSurcharge& s : site.Surcharges) sum += SurchargePeak(s, z);
    l.SurchargeRaw = sum;
    // The same p_min window as PressuresAt: 0 is included from below and d_min from above.
    const bool minimumApplies = (z > 0 || (z == 0 && side == tSide::Below)) &&
                                (z < problem.DMin || (z == problem.DMin && side == tSide::Above));
    l.Surcharge = minimumApplies ? std::max(sum, site.PMin) : sum;
    l.Total = l.EarthOnLagging + l.Water + l.Surcharge;
    return l;
}

tPressures PressuresAt(const tSiteProblem& problem, double z, tSide side) {
    const tSiteWall& wall = problem.Wall;
    const tSite& site = problem.Site;
    tPressures r;
    r.Depth = z;
    r.Layer = LayerAt(problem, z, side);
    const tPreparedLayer& layer = problem.Layers[r.Layer];
    // At z = H, the side chosen decides whether the beam's widths below the excavation line apply.
    const bool below = z > wall.H || (z == wall.H && side == tSide::Below);
    const bool passive =
        z > problem.PassiveStart || (z == problem.PassiveStart && side == tSide::Below);
    r.ActiveWidth = below ? wall.B : wall.S;
    r.PassiveWidth = below ? layer.PassiveWidth : 0;

    if (site.Efp.Enabled) {
        // Negative depths give no active pressure.
        r.Active = site.Efp.Ea * std::max(z, 0.0);
        if (passive) {
            r.Passive = site.Efp.Ep * (z - problem.PassiveStart);
            if (site.Efp.Cap) r.Passive = std::min(r.Passive, *site.Efp.Cap);
        }
    } else {
        const double sb = SigmaBehind(problem, z);
        const double rankine = layer.KaH * sb - 2 * layer.C * layer.SqrtKaH;
        // With cohesion and a minimum, m z replaces Rankine wherever it is larger, tension zone
        // included. For example, Ka_h 0.25, c 200 and sigma' 400 at 3.33 ft give -100, so m = 30
        // gives 100. Without a minimum, negative pressure is set to 0.
        if (layer.C > 0 && problem.MinActiveEfp > 0) {
            const double minimum = problem.MinActiveEfp * z;
            r.ActiveAtMinimum = minimum > rankine;
            r.Active = std::max(rankine, minimum);
        } else {
            r.Active = std::max(0.0, rankine);
        }
        const double ub =
            problem.WaterBehind ? GammaWater * std::max(0.0, z - *problem.WaterBehind) : 0;
        const double uf =
            problem.WaterFront ? GammaWater * std::max(0.0, z - *problem.WaterFront) : 0;
        // Net pore pressure u_b - u_f. Below the excavation line it is dropped unless the net
        // setting is chosen.
        r.Water = below && !problem.NetWaterBelowExcavation ? 0 : ub - uf;
        // Rankine passive with the cohesion term, on the front stress measured from H + X.
        if (passive) r.Passive = layer.Kp * SigmaFront(problem, z) + 2 * layer.C * layer.SqrtKp;
    }

    // Uses the layer's Ka_h, so the uniform part jumps at layer tops.
    r.Uniform = layer.KaH * problem.UniformQs;
    r.SurchargeCount = int(site.Surcharges.size());
    double sum = r.Uniform;
    for (int i = 0; i < r.SurchargeCount; ++i) {
        r.Surcharge[i] = SurchargePressure(site.Surcharges[i], z, r.ActiveWidth);
        sum += r.Surcharge[i];
    }
    r.SurchargeRaw = sum;
    const bool minimumApplies = (z > 0 || (z == 0 && side == tSide::Below)) &&
                                (z < problem.DMin || (z == problem.DMin && side == tSide::Above));
    r.SurchargeSum = minimumApplies ? std::max(sum, site.PMin) : sum;

    // psf times ft divided by 1000 gives kips per ft: 500 psf on 8 ft is 4 kips/ft.
    r.DrivingSoilWater = (r.Active + r.Water) * r.ActiveWidth / 1000;
    r.DrivingSurcharge = r.SurchargeSum * r.ActiveWidth / 1000;
    r.Driving = r.DrivingSoilWater + r.DrivingSurcharge;
    // Not divided by a factor of safety.
    r.Resisting = r.Passive * r.PassiveWidth / 1000;
    return r;
}

std::string NonFinitePressure(const tSiteProblem& problem, const tPressures& p) {
    std::string name;
    // Only the first non-finite value is named, in the fixed order of the checks below.
    const auto check = [&](double value, const std::string& what) {
        if (name.empty() && !std::isfinite(value)) name = what;
    };
    check(p.Active, "the active pressure");
    check(p.Water, "the net water pressure");
    check(p.Uniform, "the pressure of the uniform surcharge Qs");
    // Bounded by both the stored count and the site's list.
    for (int i = 0; i < p.SurchargeCount && i < int(problem.Site.Surcharges.size()); ++i) {
        const std::string& label = problem.Site.Surcharges[std::size_t(i)].Label;
        check(p.Surcharge[std::size_t(i)], "the pressure of surcharges[" + std::to_string(i) + "]" +
                                               (label.empty() ? "" : " (\"" + label + "\")"));
    }
    check(p.SurchargeSum, "the sum of the surcharges");
    check(p.Passive, "the passive pressure");
    check(p.Driving, "the driving load");
    check(p.Resisting, "the resisting load");
    if (name.empty()) return {};
    return name + " at " + SiteNumberText(p.Depth) + " ft is not a finite number";
}

std::vector<tBreakpoint> SiteBreakpoints(const tSiteProblem& problem, double zMax) {
    std::vector<tBreakpoint> out;
    // Breaks is already sorted, so the filtered list stays sorted.
    for (const tBreakpoint& b : problem.Breaks)
        if (b.Depth > 0 && b.Depth < zMax) out.push_back(b);
    return out;
}
