// The site analysis of one design: pressures (site_pressure.h) into forces (site_forces.h),
// then the shape, the lagging and the verdicts.
#include "site_analysis.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "design_checks.h"
#include "design_search.h"
#include "misc.h"
#include "restrained.h"
#include "site_pressure.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <limits>

// The offsets that shape the surcharges' curves: the nearest singularity of a curve lies that
// far from the top of the shoring. 0 when no curve is there.
double SurchargeScale(const tSite& site) {
    // Starts at infinity so the first positive edge replaces it. If no loaded surcharge has an
    // edge beyond 0 it stays infinite and comes back as 0. Example: a strip at a = 3 with b = 4
    // gives edges 3 and 7, and a line load at x = 5 gives 5, so the scale is 3.
    double scale = std::numeric_limits<double>::infinity();
    for (const tSurcharge& s : site.Surcharges) {
        // A surcharge with no load adds no curve, so its edges do not count.
        if (s.Load == 0) continue;
        // A strip gives both of its edges, a and a + b. A line or point load gives only its
        // offset, since the 0.0 put in its place is dropped by d > 0, as is any edge at the wall
        // face.
        for (double d : {s.Offset, s.Kind == tSurchargeKind::Strip ? s.Offset + s.Width : 0.0})
            if (d > 0) scale = std::min(scale, d);
    }
    return std::isfinite(scale) ? scale : 0;
}

namespace {

// Formats a value with three decimals, as the check texts show ratios and inches.
std::string Fixed3(double v) {
    return FormatFixed(v, 3);
}

// Every site check is tagged with the method "site", and its text starts with "site analysis: " so
// it reads apart from Kestrow's checks in the same list.
tDesignCheck SiteCheck(const char* name, double value, double limit, bool ok, std::string text) {
    tDesignCheck c;
    c.Name = name;
    c.Value = value;
    c.Limit = limit;
    c.Ok = ok;
    c.Text = "site analysis: " + std::move(text);
    c.Method = "site";
    return c;
}

// A ratio passes at exactly 1 and has a limit of 1. Example: 0.85 gives "bending stress ratio
// 0.850 <= 1.000". A NaN ratio fails, since NaN <= 1 is false.
tDesignCheck RatioCheck(const char* name, const char* words, double ratio) {
    const bool ok = ratio <= 1;
    return SiteCheck(name, ratio, 1, ok,
                     std::string(words) + " " + Fixed3(ratio) + (ok ? " <= " : " > ") + Fixed3(1));
}

} // namespace

// Empty unless the front water level was taken rather than given, so a caller can append the note
// without testing the flag.
std::string WaterFrontNote(const tSiteAnalysis& a) {
    if (!a.WaterFrontAssumed) return {};
    return "Water behind the wall and no level given in front: the water in front is taken at "
           "max(H, z_wb) = " + FormatShortest(a.WaterFront) +
           " ft (a site stored with this combination gives new numbers).";
}

// With no shape the lagging spans the full spacing S. With a shape, bf and tw are inches turned
// into feet. Example: S = 8, bf = 12, tw = 0.5 gives 8 - 1 + 11.5 / 24 = 7.479 ft.
double LaggingSpan(double S, bool hasShape, double bf, double tw) {
    if (!hasShape) return S;
    return S - bf / 12 + (bf - tw) / 2 / 12;
}

// Finds the largest lagging pressure over 0..H by testing both ends of each piece between
// breakpoints. Where surcharges exist it also tests the inner points where the summed slope turns
// from rising to falling.
tLaggingMaximum LargestLaggingPressure(const tSiteProblem& problem, double R) {
    const double H = problem.Wall.H;
    tLaggingMaximum best;
    // Starting at minus infinity lets the first finite pressure win. A NaN total never passes the
    // strict comparison in consider, so it is never kept.
    best.Pressure = -std::numeric_limits<double>::infinity();
    const auto consider = [&](double z, tSide side) {
        const double v = LaggingPressureAt(problem, z, side, R).Total;
        // The comparison is strict, so among equal pressures the shallowest one tested is kept.
        if (v > best.Pressure) best = {v, z, side};
    };
    // The ends run 0, then each breakpoint SiteBreakpoints gives for H, then H.
    std::vector<double> ends{0};
    for (const tBreakpoint& b : SiteBreakpoints(problem, H)) ends.push_back(b.Depth);
    ends.push_back(H);
    const std::vector<tSurcharge>& loads = problem.Site.Surcharges;
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const double a = ends[i], b = ends[i + 1];
        // Skips a piece of zero or negative length, such as a breakpoint that repeats 0, H or the
        // one before it.
        if (!(b > a)) continue;
        // Each end is read from inside its piece: the top from below and the bottom from above. A
        // jump at a breakpoint then counts on both sides.
        consider(a, tSide::Below);
        consider(b, tSide::Above);
        if (loads.empty()) continue; // straight between breakpoints: the ends hold its maximum
        // The straight part's slope from its ends (exact for a line), the curves' exactly.
        const auto straight = [&](double z, tSide side) {
            // The parts of the pressure with no surcharge curve: earth on the lagging, water and
            // the uniform load. Within a piece these are taken as a straight line.
            const tLaggingPressure l = LaggingPressureAt(problem, z, side, R);
            return l.EarthOnLagging + l.Water + l.Uniform;
        };
        // The straight part's slope is its rise over the piece. Example: 100 psf at a = 2 and 160
        // psf at b = 6 give 15 psf per ft.
        const double lineSlope = (straight(b, tSide::Above) - straight(a, tSide::Below)) / (b - a);
        const auto slope = [&](double z) {
            double v = lineSlope;
            // Each surcharge adds its own exact slope at z to the straight slope.
            for (const tSurcharge& load : loads) v += SurchargePeakSlope(load, z);
            return v;
        };
        // The sum of the surcharges' maxima is at a root of the slope.
        for (const double z : SlopeMaxima(slope, a, b))
            if (z > a && z < b) consider(z, tSide::Below);
    }
    // No piece of positive length, or no finite total, leaves minus infinity here. Such a result
    // is reported as 0 psf at the top.
    if (!std::isfinite(best.Pressure)) best = {0, 0, tSide::Below};
    return best;
}

// Copies into one input what the analysis reads of the wall: the site values, E, the lagging's
// values, the seismic load and the shape's catalogue row. The analysis then needs nothing more
// from the wall.
tSiteAnalysisInput SiteAnalysisInputOf(const tKestrow& wall, const tSite& site) {
    tSiteAnalysisInput in;
    in.Wall = SiteWallOf(wall);
    in.Site = site;
    in.E = wall.E();
    in.SteelPlateLagging = wall.SteelPlateLagging();
    in.LaggingFb = wall.LaggingFb();
    in.LaggingFv = wall.LaggingFv();
    in.LaggingCd = wall.LaggingCd();
    in.LaggingCfy = wall.LaggingCfy();
    in.SeismicLoad = wall.SeismicLoad();
    // Only a wall with a shape fills the section. Without one, HasShape keeps its default.
    if (const tBeamShape* shape = wall.Shape()) {
        try {
            in.ShapeName = shape->ColumnText(1);
            // The section is read from catalogue columns 2 to 7 and 9, in the order of
            // tBeamSection's fields. Ix, A and ry come from columns 8, 10 and 11.
            in.Section = {shape->ColumnReal(2), shape->ColumnReal(3), shape->ColumnReal(4),
                          shape->ColumnReal(5), shape->ColumnReal(6), shape->ColumnReal(7),
                          shape->ColumnReal(9)};
            in.Ix = shape->ColumnReal(8);
            in.A = shape->ColumnReal(10);
            in.ry = shape->ColumnReal(11);
            in.HasShape = true;
        } catch (const std::exception&) {
            in.HasShape = false; // a catalogue text that is not a number: no shape to check
        }
    }
    return in;
}

// Checks the beam with the maximum moment and shear, using 0 for either when absent. Each top
// deflection is its deflection area scaled by 1728 / (E Ix).
tSiteShapeCheck CheckSiteShape(const tSiteAnalysis& a, const tBeamSection& section, double Ix) {
    tSiteShapeCheck c;
    const tSiteForces& f = a.Forces;
    c.Beam = CheckBeam(section, a.Fy, a.Lb, f.MaxMoment.value_or(0), f.MaxShear.value_or(0));
    const double scale = 1728 / (a.E * Ix);
    if (f.TopDeflectionAreaZeroShear) c.DeflectionZeroShear = scale * *f.TopDeflectionAreaZeroShear;
    if (f.TopDeflectionAreaToe) c.DeflectionToe = scale * *f.TopDeflectionAreaToe;
    // Reports the deflection of the fixity the settings chose. It is absent when the forces give
    // no area for that fixity.
    c.Deflection =
        a.Fixity == tDeflectionFixity::ZeroShear ? c.DeflectionZeroShear : c.DeflectionToe;
    // Without both forces the stress ratios come from zeros, so bending and shear are marked
    // failed rather than passed.
    const bool solved = f.MaxMoment && f.MaxShear;
    c.BendingOk = solved && c.Beam.BendingSR <= 1;
    c.ShearOk = solved && c.Beam.ShearSR <= 1;
    if (a.DeflectionLimit)
        c.DeflectionOk = c.Deflection && std::fabs(*c.Deflection) <= *a.DeflectionLimit;
    return c;
}

namespace {
// Atomic, so analyses run at the same time count without losing an increment.
std::atomic<unsigned long> AnalysesMade{0};
} // namespace

unsigned long SiteAnalysesMade() {
    return AnalysesMade.load();
}

tSiteAnalysis SiteAnalysis(const tSiteAnalysisInput& in) {
    // Counted before PrepareSite, so an analysis it refuses by throwing still counts. The
    // exception leaves this function.
    ++AnalysesMade;
    const tSiteProblem problem = PrepareSite(in.Wall, in.Site);
    const tSiteSettings& settings = in.Site.Settings;
    tSiteAnalysis a;
    a.H = in.Wall.H;
    // The factor of safety on passive resistance is the site's own when set, otherwise the wall's
    // FSp.
    a.FS = settings.FSPassive.value_or(in.Wall.FSp);
    a.WaterFrontAssumed = problem.WaterFrontAssumed;
    if (problem.WaterFront) a.WaterFront = *problem.WaterFront;
    a.FD = settings.FD;
    a.Fy = settings.Fy;
    // An unset unbraced length follows the wall's H.
    a.Lb = settings.Lb.value_or(in.Wall.H);
    a.E = in.E;
    // Turns the limit into inches. Example: H/240 with H = 12 ft gives 12 x 12 / 240 = 0.6 in.
    if (settings.DeflectionLimit) a.DeflectionLimit = settings.DeflectionLimit->Inches(a.H);
    a.Fixity = settings.DeflectionFixity;
    if (in.SeismicLoad != 0)
        a.Note = "The site analysis covers earth pressure, water and surcharges only: the "
                 "seismic load is not part of it.";

    tSiteLoadModel model;
    model.H = in.Wall.H;
    model.X = in.Wall.X;
    // Unlike the lagging, which uses breakpoints for H, the forces are given every breakpoint at
    // any depth, since the pile goes on below the excavation.
    for (const tBreakpoint& b : SiteBreakpoints(problem, std::numeric_limits<double>::infinity()))
        model.Breakpoints.push_back(b.Depth);
    model.SurchargeScale = SurchargeScale(in.Site);
    // Captures problem by reference, which is valid because SiteForces uses it only before this
    // function returns.
    model.Load = [&problem](double z) {
        const tPressures p = PressuresAt(problem, z, tSide::Below);
        // A pressure that is not finite ends the force solution with a message that names it,
        // instead of spreading NaN through the cells.
        if (!std::isfinite(p.Driving) || !std::isfinite(p.Resisting)) {
            std::string what = NonFinitePressure(problem, p);
            what[0] = char(std::toupper(static_cast<unsigned char>(what[0])));
            throw ESiteAnalysisStop(what + ".");
        }
        return tNetLoad{p.Driving, p.Resisting};
    };
    // The forces are solved at the passive factor FS, with the embedment factor FD applied to D0.
    a.Forces = SiteForces(model, a.FS, a.FD);
    // Releases the spare capacity of the cells, since the analysis keeps them.
    a.Forces.Cells.shrink_to_fit();
    a.Error = a.Forces.Error;

    if (in.HasShape) {
        a.ShapeName = in.ShapeName;
        a.Ix = in.Ix;
        a.Sx = in.Section.Sx;
        // Without a maximum moment no shape check is made, and a.Shape stays empty.
        if (a.Forces.MaxMoment) a.Shape = CheckSiteShape(a, in.Section, in.Ix);
    }

    // A stopped analysis (loads too concentrated, a value not finite) has no cells: nothing of
    // it is shown, the lagging neither.
    const auto stop = [&a](const std::string& error) {
        // Keeps only FS, FD, H and X of the forces and the error. The shape check, the lagging and
        // the cells are cleared, so no table shows part of a stopped analysis.
        a.Error = error;
        tSiteForces stopped;
        stopped.FS = a.Forces.FS;
        stopped.FD = a.Forces.FD;
        stopped.H = a.Forces.H;
        stopped.X = a.Forces.X;
        stopped.Error = error;
        a.Forces = stopped;
        a.Shape.reset();
        a.LaggingPressure = 0;
        a.LaggingPressureDepth = 0;
        a.Lagging = {};
        a.Lagging.Text = "not checked: the site analysis stopped";
    };
    // The analysis stops only when the forces have no cells at all. A force error that still left
    // cells is kept, and the lagging is checked as usual.
    if (a.Forces.Cells.empty() && !a.Error.empty()) {
        stop(a.Error);
        return a;
    }

    a.LaggingR = settings.LaggingR;
    // The lagging is checked at the largest pressure over 0..H with the reduction R.
    const tLaggingMaximum largest = LargestLaggingPressure(problem, a.LaggingR);
    a.LaggingPressure = largest.Pressure;
    a.LaggingPressureDepth = largest.Depth;
    a.LaggingPressureSide = largest.Side;
    // Without a shape, bf and tw are not read and the span is S.
    a.LaggingSpan = LaggingSpan(in.Wall.S, in.HasShape, in.Section.bf, in.Section.tw);
    tLaggingInput lagging;
    lagging.Pressure = a.LaggingPressure;
    lagging.Span = a.LaggingSpan;
    lagging.DeflectionN = settings.LaggingDeflectionN;
    lagging.SteelPlate = in.SteelPlateLagging;
    lagging.Fb = in.LaggingFb;
    lagging.Fv = in.LaggingFv;
    lagging.Cd = in.LaggingCd;
    lagging.Cfy = in.LaggingCfy;
    a.Lagging = CheckLagging(lagging);

    // What every reader shows is a finite number or absent: a value that is not stops the
    // analysis with its name rather than reach a table as "nan" or "inf".
    for (const tSiteAnalysisField& field : SiteAnalysisFields()) {
        // An absent value is accepted, and so is a finite one.
        const std::optional<double> v = field.Get(a);
        if (!v || std::isfinite(*v)) continue;
        std::string caption = field.Caption;
        // Example: the caption "Maximum moment at FS 1" gives "...no finite value of the maximum
        // moment at FS 1 (MaxMoment)."
        caption[0] = char(std::tolower(static_cast<unsigned char>(caption[0])));
        stop("The site analysis found no finite value of the " + caption + " (" + field.Name +
             ").");
        // Only the first such field in SiteAnalysisFields' order is reported. Stop has already
        // cleared the forces, so later fields would read the cleared values.
        break;
    }
    return a;
}

// An error, or no shape, gives one failing "site_analysis" check. Otherwise it gives bending,
// shear and, where a limit is set, deflection. The lagging check is added in every case.
std::vector<tDesignCheck> SiteChecks(const tSiteAnalysis& a) {
    std::vector<tDesignCheck> checks;
    if (!a.Error.empty()) {
        checks.push_back(SiteCheck("site_analysis", 0, 0, false, a.Error));
    } else if (!a.Shape) {
        checks.push_back(SiteCheck("site_analysis", 0, 0, false, "no shape to check"));
    } else {
        const tSiteShapeCheck& s = *a.Shape;
        checks.push_back(RatioCheck("site_bending", "bending stress ratio", s.Beam.BendingSR));
        checks.push_back(RatioCheck("site_shear", "shear stress ratio", s.Beam.ShearSR));
        if (a.DeflectionLimit) {
            // An absent deflection becomes NaN in the check's value, and its DeflectionOk is
            // false.
            const double y = s.Deflection.value_or(std::numeric_limits<double>::quiet_NaN());
            const char* fixity =
                a.Fixity == tDeflectionFixity::ZeroShear ? "zero-shear fixity" : "toe fixity";
            checks.push_back(SiteCheck("site_deflection", y, *a.DeflectionLimit, s.DeflectionOk,
                                       std::string("deflection (") + fixity + ") " +
                                           Fixed3(std::fabs(y)) + " in" +
                                           (s.DeflectionOk ? " <= " : " > ") +
                                           Fixed3(*a.DeflectionLimit) + " in"));
        }
    }
    const tLaggingCheck& l = a.Lagging;
    // The lagging check's value is the design pressure and its limit is what the lagging carries.
    checks.push_back(SiteCheck("site_lagging", a.LaggingPressure, l.Carries, l.Ok,
                               std::string("lagging ") + (l.Ok ? "" : "NOT OK, ") + l.Text));
    return checks;
}

// Kestrow's checks govern unless the basis is Site, and the site's govern unless it is Kestrow. On
// Both every check governs.
std::vector<tDesignCheck> ChecksOnBasis(std::vector<tDesignCheck> kestrow,
                                        const std::vector<tDesignCheck>& site,
                                        tDesignBasis basis) {
    // The beam's fit in its drill hole is geometry, not a method: it decides on every basis.
    for (tDesignCheck& c : kestrow)
        c.Governing = basis != tDesignBasis::Site || c.Name == "fits_hole";
    for (tDesignCheck c : site) {
        // Each site check is taken by value, so its Governing flag is set on a copy appended to
        // the list.
        c.Governing = basis != tDesignBasis::Kestrow;
        kestrow.push_back(std::move(c));
    }
    return kestrow;
}

bool BasisOk(const std::vector<tDesignCheck>& checks) {
    return ChecksOk(checks);
}

// Both, and any value the switch does not name, read as "both".
const char* BasisName(tDesignBasis basis) {
    switch (basis) {
    case tDesignBasis::Site:
        return "site";
    case tDesignBasis::Kestrow:
        return "kestrow";
    case tDesignBasis::Both:
        break;
    }
    return "both";
}

// Relies on the summary starting with "Design checks". The basis is inserted after those words and
// the rest of the summary is kept unchanged.
std::string BasisSummary(const std::vector<tDesignCheck>& checks, tDesignBasis basis) {
    const std::string summary = ChecksSummary(checks);
    // With supports the restrained analysis decides, whatever the basis.
    if (std::any_of(checks.begin(), checks.end(),
                    [](const tDesignCheck& c) { return c.Method == "restrained"; }))
        return "Design checks (basis: restrained analysis)" +
               summary.substr(std::string("Design checks").size());
    // Both adds no basis to the heading.
    if (basis == tDesignBasis::Both) return summary;
    // "Design checks" names the basis it used.
    const char* which =
        basis == tDesignBasis::Site ? " (basis: site analysis)" : " (basis: Kestrow's method)";
    return "Design checks" + std::string(which) + summary.substr(std::string("Design checks").size());
}

std::string SiteDeflectionWords(tDeflectionFixity fixity) {
    return fixity == tDeflectionFixity::ZeroShear ? "deflection at the zero-shear fixity"
                                                  : "deflection at the toe fixity";
}

// Kestrow's basis needs nothing of the site analysis, so only KestrowGoverns is set. The site's
// deflection words, limit and error are filled in only for Site and Both.
tBasisChecks SearchBasis(const tSiteAnalysis& analysis, tDesignBasis basis) {
    tBasisChecks checks;
    checks.KestrowGoverns = basis != tDesignBasis::Site;
    if (basis == tDesignBasis::Kestrow) return checks;
    checks.SiteDeflection = SiteDeflectionWords(analysis.Fixity);
    checks.SiteDeflectionLimit = analysis.DeflectionLimit;
    checks.SiteError = analysis.Error;
    // Captures the analysis by reference, so the analysis must outlive the returned checks. The
    // lambda returns a bit mask of the failed site checks, with 0 meaning the shape passes.
    checks.ShapeChecks = [&analysis](const tSteelCheckInput& s, double ix, tShapeResult& r) {
        // With an error or no maximum moment, every shape fails on the analysis alone.
        if (!analysis.Error.empty() || !analysis.Forces.MaxMoment) return unsigned(CheckSiteAnalysis);
        // An unset section value of the candidate is taken as 0.
        const tBeamSection section{s.d.value_or(0),  s.tw.value_or(0), s.bf.value_or(0),
                                   s.tf.value_or(0), s.rT.value_or(0), s.dAf.value_or(0),
                                   s.Sx.value_or(0)};
        const tSiteShapeCheck c = CheckSiteShape(analysis, section, ix);
        r.SiteBendingSR = c.Beam.BendingSR;
        r.SiteShearSR = c.Beam.ShearSR;
        r.SiteDeflection = c.Deflection;
        unsigned failed = 0;
        if (!c.BendingOk) failed |= CheckSiteBending;
        if (!c.ShearOk) failed |= CheckSiteShear;
        if (!c.DeflectionOk) failed |= CheckSiteDeflection;
        return failed;
    };
    return checks;
}

// A failure of the site analysis is kept as its message in Rule and Error. It does not stop the
// restrained analysis, which runs whenever supports exist.
tDesignSiteAnalysis AnalyseSite(const tSiteAnalysisInput& input) {
    tDesignSiteAnalysis r;
    try {
        r.Analysis = SiteAnalysis(input);
    } catch (const std::exception& e) {
        r.Rule = e.what();
        r.Error = "No site analysis: " + r.Rule;
    }
    if (!input.Site.Supports.empty()) {
        r.HasSupports = true;
        tDesignRestrainedAnalysis restrained = AnalyseRestrained(input);
        if (restrained.Analysis)
            r.Restrained = std::make_shared<const tRestrainedAnalysis>(std::move(*restrained.Analysis));
        r.RestrainedError = restrained.Error;
    }
    return r;
}

// Also catches what SiteAnalysisInputOf or the restrained analysis throws. The same rule then
// explains both missing analyses.
tDesignSiteAnalysis AnalyseSite(const tKestrow& wall, const tSite& site) {
    try {
        return AnalyseSite(SiteAnalysisInputOf(wall, site));
    } catch (const std::exception& e) {
        tDesignSiteAnalysis r;
        r.Rule = e.what();
        r.Error = "No site analysis: " + r.Rule;
        r.HasSupports = !site.Supports.empty();
        if (r.HasSupports) r.RestrainedError = "No restrained analysis: " + r.Rule;
        return r;
    }
}

std::vector<tDesignCheck> DesignChecksOnBasis(const tKestrow& wall, const std::string& error,
                                              const tDesignSiteAnalysis& site,
                                              tDesignBasis basis) {
    std::vector<tDesignCheck> kestrow;
    // Kestrow's checks are made only when the wall has no error. The site's or the restrained
    // checks follow in either case.
    if (error.empty()) kestrow = DesignChecks(wall);
    if (site.HasSupports) {
        // Kestrow's method is a cantilever method: shown, not governing, whatever the basis.
        for (tDesignCheck& c : kestrow)
            c.Governing = c.Name == "fits_hole";
        std::vector<tDesignCheck> restrained;
        if (site.Restrained) {
            restrained = RestrainedChecks(*site.Restrained);
        } else {
            // With no restrained analysis, one failing check carries the reason, so the list still
            // shows why.
            tDesignCheck none;
            none.Name = "restrained_analysis";
            none.Ok = false;
            none.Text = "restrained analysis: " + site.RestrainedError;
            none.Method = "restrained";
            restrained.push_back(none);
        }
        for (tDesignCheck& c : restrained)
            kestrow.push_back(std::move(c));
        return kestrow;
    }
    std::vector<tDesignCheck> siteChecks;
    if (site.Analysis) {
        siteChecks = SiteChecks(*site.Analysis);
    } else {
        // With no site analysis, one failing check carries its error, and it then governs on the
        // chosen basis.
        tDesignCheck none;
        none.Name = "site_analysis";
        none.Ok = false;
        none.Text = "site analysis: " + site.Error;
        none.Method = "site";
        siteChecks.push_back(none);
    }
    return ChecksOnBasis(std::move(kestrow), siteChecks, basis);
}

tBasisChecks SearchBasis(const tDesignSiteAnalysis& site, tDesignBasis basis) {
    // Supports hand the search to the restrained analysis whatever the basis, as in
    // DesignChecksOnBasis.
    if (site.HasSupports) return RestrainedSearchBasis(site.Restrained);
    if (site.Analysis) return SearchBasis(*site.Analysis, basis);
    tBasisChecks checks;
    checks.KestrowGoverns = basis != tDesignBasis::Site;
    if (basis != tDesignBasis::Kestrow) {
        // With no site analysis, each shape fails on the analysis, so on a site basis no shape can
        // pass.
        checks.ShapeChecks = [](const tSteelCheckInput&, double, tShapeResult&) {
            return unsigned(CheckSiteAnalysis);
        };
        // No fixity without an analysis: the words are still needed to say the criterion
        // applies to the site's deflection.
        checks.SiteDeflection = "deflection";
        checks.SiteError = site.Rule;
    }
    return checks;
}

// Built once. The order of the rows is the order the analysis is checked in for values that are
// not finite.
const std::vector<tSiteAnalysisField>& SiteAnalysisFields() {
    using A = const tSiteAnalysis&;
    using O = std::optional<double>;
    // A value of the shape's checks, absent without a shape or without the forces.
    static const auto beam = [](A a, double tBeamCheck::*member) {
        // The member pointer selects one field of the beam check. A row built with it is absent
        // while there is no shape check.
        return a.Shape ? O(a.Shape->Beam.*member) : O();
    };
    static const std::vector<tSiteAnalysisField> fields = {
        {"D0", "ft", 2, "Toe depth below the excavation line at FS, D0",
         [](A a) { return a.Forces.D0; }},
        {"D0_FS1", "ft", 2, "Toe depth at FS 1", [](A a) { return a.Forces.D0_FS1; }},
        {"Embedment", "ft", 2, "Embedment, D = F_D x D0", [](A a) { return a.Forces.Embedment; }},
        {"BeamLength", "ft", 2, "Beam length, H + D", [](A a) { return a.Forces.BeamLength; }},
        {"OrderLength", "ft", 0, "Length to order", [](A a) { return a.Forces.OrderLength; }},
        {"ZeroShearDepth", "ft", 2, "Depth of zero shear below the excavation line, Y",
         [](A a) { return a.Forces.ZeroShearDepth; }},
        {"MaxMoment", "ft-kips", 2, "Maximum moment at FS 1",
         [](A a) { return a.Forces.MaxMoment; }},
        {"MaxMomentDepth", "ft", 2, "Depth of the maximum moment from the top",
         [](A a) { return a.Forces.MaxMomentDepth; }},
        {"MaxShear", "kips", 2, "Maximum shear at FS 1", [](A a) { return a.Forces.MaxShear; }},
        {"MaxShearDepth", "ft", 2, "Depth of the maximum shear from the top",
         [](A a) { return a.Forces.MaxShearDepth; }},
        {"DeflectionZeroShearFixity", "in", 3, "Top deflection, fixed at the zero-shear depth",
         [](A a) { return a.Shape ? a.Shape->DeflectionZeroShear : O(); }},
        {"DeflectionToeFixity", "in", 3, "Top deflection, fixed at the toe",
         [](A a) { return a.Shape ? a.Shape->DeflectionToe : O(); }},
        {"fb", "ksi", 2, "Bending stress, fb = Mmax / Sx", [](A a) { return beam(a, &tBeamCheck::fb); }},
        {"Fb", "ksi", 2, "Allowable bending stress, Fb", [](A a) { return beam(a, &tBeamCheck::Fb); }},
        {"RequiredSx", "in^3", 2, "Required section modulus, Mmax / Fb",
         [](A a) { return beam(a, &tBeamCheck::RequiredSx); }},
        {"BendingSR", "", 3, "Bending stress ratio, fb / Fb",
         [](A a) { return beam(a, &tBeamCheck::BendingSR); }},
        {"fv", "ksi", 2, "Shear stress, fv = Vmax / (d tw)", [](A a) { return beam(a, &tBeamCheck::fv); }},
        {"Fv", "ksi", 2, "Allowable shear stress, Fv", [](A a) { return beam(a, &tBeamCheck::Fv); }},
        {"ShearSR", "", 3, "Shear stress ratio, fv / Fv",
         [](A a) { return beam(a, &tBeamCheck::ShearSR); }},
        {"LaggingPressure", "psf", 1, "Lagging design pressure",
         [](A a) { return O(a.LaggingPressure); }},
        {"LaggingSize", "in", 3, "Lagging size (nominal timber or plate thickness)",
         [](A a) { return a.Lagging.Size; }},
    };
    return fields;
}

// Walks [a, b] in at least 64 steps of at most 0.05 ft, e.g. 0..10 ft gives 200 steps and 0..2 ft
// gives 64. A step where the slope goes from positive to zero or below holds a maximum, which
// bisection then narrows.
std::vector<double> SlopeMaxima(const std::function<double(double)>& slope, double a, double b) {
    std::vector<double> roots;
    // The step count n is the larger of 64 and the span over 0.05 ft.
    const int n = std::max(64, int(std::ceil((b - a) / 0.05)));
    double za = a, sa = slope(a);
    for (int k = 1; k <= n; ++k) {
        // The last step ends exactly at b, free of the rounding of a + (b - a) k / n.
        const double zb = k == n ? b : a + (b - a) * k / n, sb = slope(zb);
        // A step with an end slope that is not finite is skipped, and so is a turn from falling to
        // rising.
        if (std::isfinite(sa) && std::isfinite(sb) && sa > 0 && sb <= 0) {
            double lo = za, hi = zb;
            for (int it = 0; it < 200; ++it) {
                const double mid = lo + (hi - lo) / 2;
                // Bisection ends when the midpoint can no longer fall strictly between lo and hi
                // in double precision, or after 200 halvings.
                if (mid <= lo || mid >= hi) break;
                (slope(mid) > 0 ? lo : hi) = mid;
            }
            roots.push_back(lo + (hi - lo) / 2);
        }
        za = zb;
        sa = sb;
    }
    return roots;
}
