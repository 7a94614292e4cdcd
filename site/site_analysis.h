// The site analysis of a design: the forces on one beam of the wall on its site (site_forces.h)
// from the site's pressures, the beam checked by Chapter F, its deflection by moment area for
// both fixities, the lagging, and the verdicts. Everything a results page, a chart, a sheet or
// the command line shows is in tSiteAnalysis; SampleBeam (site_forces.h) gives the curves.
#pragma once

#include "beam_check.h"
#include "design_checks.h"
#include "lagging_check.h"
#include "site.h"
#include "site_forces.h"
#include "site_pressure.h"

#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class tKestrow;

// What the analysis reads: the wall's values, its site, its shape and its lagging. Filled from
// a design by SiteAnalysisInputOf, or directly by a test.
struct tSiteAnalysisInput {
    tSiteWall Wall; // H, S, B, X, Beta, top soil, Qs and FSp (the factor of safety)
    tSite Site;
    std::string ShapeName; // empty without a shape
    bool HasShape = false;
    tBeamSection Section;  // of the chosen shape
    double Ix = 0;         // in^4
    double A = 0, ry = 0;  // in^2, in; 0 where the catalogue does not carry them
    double E = 29000;      // ksi
    bool SteelPlateLagging = false;
    double LaggingFb = 1250, LaggingFv = 135, LaggingCd = 1.3, LaggingCfy = 1.5;
    double SeismicLoad = 0; // kips; not part of the analysis
};
tSiteAnalysisInput SiteAnalysisInputOf(const tKestrow& wall, const tSite& site);

// One shape against the forces: its stresses and deflections.
struct tSiteShapeCheck {
    tBeamCheck Beam;
    std::optional<double> DeflectionZeroShear; // in, fixed at H + Y, towards the excavation
    std::optional<double> DeflectionToe;       // in, fixed at H + D0_FS1
    std::optional<double> Deflection;          // in, of the fixity the site's check uses
    bool BendingOk = false, ShearOk = false;
    bool DeflectionOk = true; // true when no limit is set
    bool Ok() const { return BendingOk && ShearOk && DeflectionOk; }
};

struct tSiteAnalysis {
    // The values it used.
    double H = 0, FS = 0, FD = 0; // ft, -, -
    double Fy = 0, Lb = 0, E = 0; // ksi, ft (0: braced), ksi
    std::optional<double> DeflectionLimit; // in; none: the deflections get no verdict
    tDeflectionFixity Fixity = tDeflectionFixity::Toe;

    tSiteForces Forces;
    // The beam: absent without a shape or without the forces.
    std::string ShapeName;
    double Ix = 0, Sx = 0;
    std::optional<tSiteShapeCheck> Shape;

    // The lagging: the largest lagging pressure over the shored height (LaggingPressureAt: R on
    // the cohesionless earth pressure only, point loads at their peak) and its depth, on the
    // span l = S - bf + (bf - tw)/2 (the clear span plus half the flange's projection at each
    // end; S without a shape).
    double LaggingPressure = 0;      // psf
    double LaggingPressureDepth = 0; // ft from the top
    tSide LaggingPressureSide = tSide::Below;
    double LaggingR = 0.6;
    double LaggingSpan = 0;          // ft
    tLaggingCheck Lagging;

    // Water behind the wall and no level given in front: the front level max(H, behind) was
    // assumed (WaterFront).
    bool WaterFrontAssumed = false;
    double WaterFront = 0; // ft, the assumed level

    std::string Error; // why the forces have no solution; empty when they have one
    std::string Note;  // what the analysis leaves out (a seismic load); empty when nothing
};

// ft: the smallest horizontal distance that shapes a surcharge's curve (tSiteLoadModel).
double SurchargeScale(const tSite& site);
// The note that says the front water level was assumed; empty when it was given or no water.
std::string WaterFrontNote(const tSiteAnalysis& analysis);
// The lagging's design span, ft: S - bf + (bf - tw)/2 with bf and tw in inches, or S without
// a shape.
double LaggingSpan(double S, bool hasShape, double bf, double tw);
// The largest lagging pressure over 0 <= z <= H: its value (psf), depth and side. Between two
// breakpoints the pressure is a straight line plus the surcharges' smooth curves; its maxima
// are the ends and the roots of its exact derivative, bisected to the last bit.
struct tLaggingMaximum {
    double Pressure = 0, Depth = 0;
    tSide Side = tSide::Below;
};
tLaggingMaximum LargestLaggingPressure(const tSiteProblem& problem, double R);

// The depths in [a, b] where `slope` changes sign from + to -, the local maxima of the pressure
// it is the slope of: a scan in steps of at most 0.05 ft (at least 64 steps), then bisection to
// the last bit. Where the slope is not a finite number no maximum is taken.
std::vector<double> SlopeMaxima(const std::function<double(double)>& slope, double a, double b);

// Prepares the site with its wall (ESiteError when the site breaks a rule) and analyses it.
tSiteAnalysis SiteAnalysis(const tSiteAnalysisInput& in);
// How many site analyses this process has made (SiteAnalysis calls, including those that
// threw): a reader that should only read the results of a Calculate can be shown to make none.
unsigned long SiteAnalysesMade();
// The same forces and lagging checked with another shape, for a design search.
tSiteShapeCheck CheckSiteShape(const tSiteAnalysis& analysis, const tBeamSection& section,
                               double Ix);

// The site's checks, method "site": bending, shear, deflection (when a limit is set) and
// lagging; with no solution, one failing check "site_analysis" carrying the error.
std::vector<tDesignCheck> SiteChecks(const tSiteAnalysis& analysis);

// Kestrow's own checks and the site's on a design basis: every entry with its method, those of
// the method that does not govern marked so. On the basis both every failing check of either
// method fails the design.
std::vector<tDesignCheck> ChecksOnBasis(std::vector<tDesignCheck> kestrow,
                                        const std::vector<tDesignCheck>& site,
                                        tDesignBasis basis);
// The one summary line of the verdicts on a basis: "Design checks: all OK", or
// "Design checks: NOT OK: " and the governing failing checks' texts joined by "; ", with the
// basis named unless it is both.
std::string BasisSummary(const std::vector<tDesignCheck>& checks, tDesignBasis basis);
// True when every governing check passes.
bool BasisOk(const std::vector<tDesignCheck>& checks);

const char* BasisName(tDesignBasis basis); // "both", "site", "kestrow"

struct tBasisChecks;
// "deflection at the toe fixity" or "deflection at the zero-shear fixity".
std::string SiteDeflectionWords(tDeflectionFixity fixity);
// What decides a design search on a basis: the site analysis's bending, shear and deflection
// (with the site's limit) for every shape when the basis is site or both, the wall model's own
// checks when it is kestrow or both. `analysis` must outlive the search.
tBasisChecks SearchBasis(const tSiteAnalysis& analysis, tDesignBasis basis);

// The site analysis of a design, or why there is none (a site that breaks a rule with its
// wall; empty Error when Analysis is there). Made once and shared by every place that shows
// the design's verdicts, so that they all judge the same analysis.
struct tRestrainedAnalysis;
struct tDesignSiteAnalysis {
    std::optional<tSiteAnalysis> Analysis;
    std::string Error; // "No site analysis: " and the rule broken
    std::string Rule;  // the rule broken alone
    // A wall with supports: the restrained analysis (restrained.h), whose checks are then the
    // verdicts and decide the search, or why there is none ("No restrained analysis: ...").
    bool HasSupports = false;
    std::shared_ptr<const tRestrainedAnalysis> Restrained;
    std::string RestrainedError;
};
tDesignSiteAnalysis AnalyseSite(const tKestrow& wall, const tSite& site);
tDesignSiteAnalysis AnalyseSite(const tSiteAnalysisInput& input);
// The design's checks, Kestrow's own (none when its calculation failed, `error` being its
// text) and the site analysis's, on the design basis. With supports, Kestrow's own are shown
// and do not govern (the beam's fit in its hole still does) whatever the basis, and the
// restrained analysis's checks take the site analysis's place. Without an analysis the site's checks
// are one failing "site_analysis" carrying the error.
std::vector<tDesignCheck> DesignChecksOnBasis(const tKestrow& wall, const std::string& error,
                                              const tDesignSiteAnalysis& site, tDesignBasis basis);
// The search's checks on a basis; with no site analysis at all, every shape fails the site's.
// `site` must outlive the search.
tBasisChecks SearchBasis(const tDesignSiteAnalysis& site, tDesignBasis basis);

// The values a reader sees, in the order shown: the command line's keys (the object
// "site_analysis") with the units, decimals and captions of every place that prints them.
// LaggingOK, a verdict, is not among them.
struct tSiteAnalysisField {
    const char* Name;    // "D0", "D0_FS1", ..., "LaggingSize"
    const char* Unit;    // "ft", "ft-kips", "kips", "in", "ksi", "in^3", "psf" or ""
    int Decimals;        // as printed
    const char* Caption; // what it is, in words
    std::optional<double> (*Get)(const tSiteAnalysis&); // absent when there is no value
};
const std::vector<tSiteAnalysisField>& SiteAnalysisFields();
