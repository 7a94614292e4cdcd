// The statics of a cantilever soldier beam on its site, by free-earth support: the net load on
// one beam integrated piece by piece into shear and moment, the toe where the moments about it
// balance with the passive resistance divided by a factor of safety, the largest moment and
// shear at FS 1 taken at the roots where they peak, and the deflection by moment area for a
// beam fixed at a stated depth. Nothing here depends on the shape: a design search computes
// these once and each shape only divides by its Sx and EI.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The loads on one beam at one depth, kips per ft of depth: what drives the wall towards the
// excavation (active, water, surcharges) and the passive resistance, before any factor.
struct tNetLoad {
    double Driving = 0;
    double Resisting = 0;
};

// What the analysis integrates. Between two breakpoints every load must be a smooth function of
// depth; where SurchargeScale is 0 it must be linear there as well.
struct tSiteLoadModel {
    double H = 12; // ft, shored height: the excavation line
    double X = 0;  // ft below the excavation line where the passive resistance starts
    // Depths (ft from the top) where a load jumps or kinks, in any order; 0 and the depths
    // below the deepest one need not be given.
    std::vector<double> Breakpoints;
    // ft: the smallest horizontal distance that shapes a surcharge's curve (its offset from
    // the wall, a strip's near and far edges); 0 when the loads are linear between breakpoints.
    double SurchargeScale = 0;
    // The loads at a depth strictly between two breakpoints.
    std::function<tNetLoad(double z)> Load;
};

// One stretch of the beam on which the loads are one polynomial of depth: the load as a
// polynomial in t = (2 z - Top - Bottom) / (Bottom - Top) on [-1, 1], its shear and moment from
// the top of the stretch, and the shear and moment accumulated above it, driving and resisting
// apart, so that V = Vd - Vr / FS and M = Md - Mr / FS serve every factor of safety.
struct tLoadCell {
    static constexpr int MaxTerms = 14;
    using tPoly = std::array<double, MaxTerms>;
    double Top = 0, Bottom = 0; // ft from the top of the shoring
    int Terms = 0;              // of the load polynomials; the shear has one more, the moment two
    tPoly LoadD{}, LoadR{};     // kips/ft
    tPoly ShearD{}, ShearR{};   // kips, from Top
    tPoly MomentD{}, MomentR{}; // ft-kips, from Top, without the shear above Top
    double Vd0 = 0, Vr0 = 0;    // kips above Top
    double Md0 = 0, Mr0 = 0;    // ft-kips at Top
};

// The forces of one piece of the beam (between two breakpoints, down to the toe) in the moment
// balance about the toe at depth H + D0, for the calculation sheet.
struct tPieceForce {
    double Top = 0, Bottom = 0; // ft from the top of the shoring
    double Driving = 0;         // kips on one beam
    double DrivingArm = 0;      // ft above the toe (0 without a force)
    double Resisting = 0;       // kips, the passive resistance before the factor of safety
    double ResistingArm = 0;    // ft above the toe
};

struct tSiteForces {
    // Depths below the excavation line, as the method names them.
    std::optional<double> D0;             // ft, moments about the toe balanced at FS
    std::optional<double> D0_FS1;         // ft, the same at FS 1
    std::optional<double> Embedment;      // ft, D = F_D x D0
    std::optional<double> BeamLength;     // ft, H + D
    std::optional<double> OrderLength;    // ft, the beam length rounded up to a whole foot
    std::optional<double> ZeroShearDepth; // ft, Y, the first zero of the shear below H + X
    // Forces at FS 1 down to H + D0_FS1, as magnitudes; depths from the top of the shoring.
    std::optional<double> MaxMoment, MaxMomentDepth; // ft-kips, ft
    std::optional<double> MaxShear, MaxShearDepth;   // kips, ft
    // The moment-area integrals of the top deflection, the integral of M(s) s ds from the top
    // to the fixity, in ft^3 kips: the deflection in inches is 1728 x this / (E Ix), E in ksi
    // and Ix in in^4; positive towards the excavation.
    std::optional<double> TopDeflectionAreaZeroShear; // fixed at H + Y
    std::optional<double> TopDeflectionAreaToe;       // fixed at H + D0_FS1

    double FS = 1;  // the factor of safety on the passive resistance that gave D0
    double FD = 1.2; // the embedment factor
    double H = 0, X = 0;
    // The pieces of the moment balance at D0, from the top down; empty without D0.
    std::vector<tPieceForce> Pieces;
    double DrivingMomentAtToe = 0;   // ft-kips, about H + D0
    double ResistingMomentAtToe = 0; // ft-kips, before the factor of safety

    // The integrated loads, for the shear, moment and deflection along the beam.
    std::vector<tLoadCell> Cells;

    std::string Error; // why a value above is absent; empty when all are there
};

// An analysis that cannot go on, in words: the loads need more cells than the ceiling below,
// or a load is not a finite number. SiteForces turns it into its Error; a load model may throw
// it to name the quantity that failed.
class ESiteAnalysisStop : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most integration cells one analysis builds. A surcharge's cells start at 0.35 times its
// scale and grow by at least 1.35 a cell, so with the site's bounds (scale at least 0.01 ft,
// depths at most a few hundred ft) its curve needs about 45 cells, and each of the at most
// a few hundred breakpoints adds two: a site within its bounds stays far below this, and only
// loads more concentrated than the bounds allow (a model built directly) can reach it.
constexpr int MaxLoadCells = 4096;

// The n-point Gauss-Legendre rule on [-1, 1]: its nodes and weights, as the integration uses
// them (SurchargeGaussNodes for the surcharges' cells).
void GaussLegendreRule(int n, std::vector<double>& nodes, std::vector<double>& weights);
constexpr int SurchargeGaussNodes = 12;

// How far below X the toe is sought, ft.
constexpr double ToeSearchLimit = 200;
// The step of the scan for the toe, ft.
constexpr double ToeScanStep = 0.05;

// The first root d of f(base + d) on (from, from + limit] after f was positive, scanning in steps and
// bisecting the first step where the sign changes to the last bit; none within the limit gives
// no value.
template <class F>
std::optional<double> FirstRootAfterPositive(F f, double base, double from, double limit) {
    bool positive = f(base + from) > 0;
    double lo = from;
    for (long k = 1;; ++k) {
        const double d = from + ToeScanStep * k;
        if (d > from + limit + 1e-9) return std::nullopt;
        const double v = f(base + d);
        if (!std::isfinite(v)) return std::nullopt;
        if (positive && v <= 0) {
            if (v == 0) return d;
            double a = lo, b = d;
            for (int i = 0; i < 200; ++i) {
                const double mid = a + (b - a) / 2;
                if (mid <= a || mid >= b) break;
                (f(base + mid) > 0 ? a : b) = mid;
            }
            return a + (b - a) / 2;
        }
        if (v > 0) positive = true;
        lo = d;
    }
}

// The analysis of the loads at the factor of safety FS with the embedment factor FD.
tSiteForces SiteForces(const tSiteLoadModel& model, double FS, double FD);

// The integrated loads of a model from the top down to at least zmax (cells cut at every
// breakpoint), without the toe search: for an analysis that balances the loads its own way.
// Every root of f on [a, b] (f continuous), found by sign changes on steps of at most `step`
// (at least 8 steps) and bisection to the last bit.
template <class F>
void SignChangeRoots(F f, double a, double b, double step, std::vector<double>& out) {
    const int n = std::max(8, int(std::ceil((b - a) / step)));
    double za = a, fa = f(a);
    for (int i = 1; i <= n; ++i) {
        const double zb = i == n ? b : a + (b - a) * i / n, fb = f(zb);
        if (fb == 0) {
            out.push_back(zb);
        } else if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0)) {
            double lo = za, hi = zb;
            const bool rising = fa < 0;
            for (int k = 0; k < 200; ++k) {
                const double mid = lo + (hi - lo) / 2;
                if (mid <= lo || mid >= hi) break;
                ((f(mid) < 0) == rising ? lo : hi) = mid;
            }
            out.push_back(lo + (hi - lo) / 2);
        }
        za = zb;
        fa = fb;
    }
}

// A cell's polynomial of `terms` coefficients at t (Horner's rule), and the cell's own
// coordinate t of the depth z: -1 at its top, 1 at its bottom.
double CellPolynomialAt(const tLoadCell::tPoly& p, int terms, double t);
double CellCoordinate(const tLoadCell& c, double z);
std::vector<tLoadCell> LoadCells(const tSiteLoadModel& model, double zmax);

// Shear (kips) and moment (ft-kips) at depth z from the top of the shoring, signed positive
// towards the excavation, with the passive resistance divided by fs.
struct tShearMoment {
    double V = 0, M = 0;
};
tShearMoment ShearMomentAt(const tSiteForces& forces, double z, double fs);
// The net load (kips/ft) at depth z (strictly inside a piece) with the passive resistance
// divided by fs.
double NetLoadAt(const tSiteForces& forces, double z, double fs);
// The moment-area integral of M(s, 1) (s - z) ds from z to the fixity zf, ft^3 kips: the
// deflection at z of the beam fixed at zf, times E Ix / 1728.
double DeflectionAreaAt(const tSiteForces& forces, double z, double zf);

// Samples for the charts and the sheet: `count` equally spaced depths from the top to the toe
// at FS 1, with shear and moment at FS 1 and the deflections (in) of both fixities for a beam of
// stiffness E Ix (ksi x in^4); the zero-shear fixity's deflection is 0 below its fixity.
struct tBeamSample {
    double Depth = 0;                // ft from the top of the shoring
    double NetLoad = 0;              // kips/ft at FS 1
    double Shear = 0, Moment = 0;    // kips, ft-kips
    double DeflectionZeroShear = 0;  // in
    double DeflectionToe = 0;        // in
};
std::vector<tBeamSample> SampleBeam(const tSiteForces& forces, double EIx, int count = 201);
