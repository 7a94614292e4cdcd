// The design to build: each value taken from the method that governs it on the site's design
// basis, and the results of one Calculate made in one place.
#include "design_to_build.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "misc.h"
#include "restrained.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* KestrowMethod = "kestrow";
constexpr const char* SiteMethod = "site";
constexpr const char* RestrainedMethod = "restrained";

// A value of Kestrow's method, absent when its calculation failed or the value is not a length.
std::optional<double> KestrowLength(bool calculated, double value) {
    if (!calculated || !std::isfinite(value) || !(value > 0)) return std::nullopt;
    return value;
}

// The governing one of two methods' values: the larger on "both" (a tie gives the site's), the
// basis's own method otherwise. On "both" a value one method lacks leaves the design without
// it, named after the method that lacks it.
struct tGoverning {
    std::optional<double> Value;
    std::string Source;
};
tGoverning Governing(tDesignBasis basis, const std::optional<double>& kestrow,
                     const std::optional<double>& site) {
    switch (basis) {
    case tDesignBasis::Site:
        return {site, SiteMethod};
    case tDesignBasis::Kestrow:
        return {kestrow, KestrowMethod};
    case tDesignBasis::Both:
        break;
    }
    if (!site) return {std::nullopt, SiteMethod};
    if (!kestrow) return {std::nullopt, KestrowMethod};
    if (*kestrow > *site) return {kestrow, KestrowMethod};
    return {site, SiteMethod};
}

const tDesignCheck* FindCheck(const std::vector<tDesignCheck>& checks, const char* name,
                              const char* method) {
    for (const tDesignCheck& c : checks)
        if (c.Name == name && c.Method == method) return &c;
    return nullptr;
}

// Kestrow's lagging in inches: the nominal thickness of its timber ("3x12 ..." is 3 in) or the
// plate's thickness ("5/8 inch Steel Plate", "1.0 inch Steel Plate"). Absent when its lagging
// check fails: the required section modulus exceeds the largest size's, so none carries it.
struct tKestrowLagging {
    std::optional<double> Size;
    std::string Text;
};
tKestrowLagging KestrowLagging(const tKestrow& wall, const std::vector<tDesignCheck>& checks,
                               bool calculated) {
    if (!calculated) return {std::nullopt, "no lagging: the calculation failed"};
    const tDesignCheck* check = FindCheck(checks, "lagging", KestrowMethod);
    if (check && !check->Ok) return {std::nullopt, check->Text};
    const bool steel = wall.SteelPlateLagging();
    std::string name;
    try {
        name = steel ? wall.SteelLaggingSize() : wall.WoodLaggingSize();
    } catch (const std::exception& e) {
        return {std::nullopt, std::string("no lagging: ") + e.what()};
    }
    if (steel) {
        const double inches = name.rfind("5/8", 0) == 0 ? 0.625 : std::strtod(name.c_str(), nullptr);
        if (!(inches > 0)) return {std::nullopt, "no lagging: " + name};
        return {inches, FormatShortest(inches) + " in steel plate"};
    }
    const double nominal = std::strtod(name.c_str(), nullptr); // "3x12 ..." reads 3
    if (!(nominal > 0)) return {std::nullopt, "no lagging: " + name};
    return {nominal, FormatShortest(nominal) + " in nominal timber (" + name.substr(0, 4) + ")"};
}

const char* FixityName(tDeflectionFixity fixity) {
    return fixity == tDeflectionFixity::ZeroShear ? "zero_shear" : "toe";
}

} // namespace

const char* DesignMethodWords(const std::string& source) {
    if (source == RestrainedMethod) return "restrained analysis";
    return source == SiteMethod ? "site analysis" : "Kestrow's method";
}

const char* DeflectionFixityWords(const std::string& fixity) {
    if (fixity == "zero_shear") return "the zero-shear depth";
    if (fixity == "excavation_line") return "the excavation line";
    return "the toe";
}

tDesignToBuild DesignToBuild(const tKestrow& wall, const tDesignSiteAnalysis& site,
                             const std::vector<tDesignCheck>& checks, tDesignBasis basis) {
    tDesignToBuild d;
    d.Basis = basis;
    // Kestrow's own checks are among the checks only when its calculation succeeded.
    const bool calculated = FindCheck(checks, "bending", KestrowMethod) != nullptr;
    const tSiteAnalysis* a = site.Analysis ? &*site.Analysis : nullptr;

    if (const tBeamShape* shape = wall.Shape()) {
        try {
            d.Shape = shape->ColumnText(1);
        } catch (const std::exception&) {
            d.Shape.clear();
        }
    }
    // Kestrow checks its beam as a 50 ksi steel; the site analysis with the site's Fy.
    d.Fy = basis != tDesignBasis::Kestrow && a ? a->Fy : 50;
    d.S = wall.S();
    d.B = wall.B();

    const tGoverning embedment =
        Governing(basis, KestrowLength(calculated, wall.DesignEmbedment()),
                  a ? a->Forces.Embedment : std::nullopt);
    d.Embedment = embedment.Value;
    d.Source.Embedment = embedment.Source;
    const tGoverning length = Governing(basis, KestrowLength(calculated, wall.BeamLength()),
                                        a ? a->Forces.BeamLength : std::nullopt);
    d.BeamLength = length.Value;
    d.Source.BeamLength = length.Source;
    if (d.BeamLength) d.OrderLength = std::ceil(*d.BeamLength);

    // The lagging: both methods size the same kind.
    d.LaggingKind = wall.SteelPlateLagging() ? "steel plate" : "timber";
    const tKestrowLagging own = KestrowLagging(wall, checks, calculated);
    const std::optional<double> siteSize = a ? a->Lagging.Size : std::nullopt;
    const std::string siteText = a ? a->Lagging.Text : site.Error;
    const tGoverning lagging = Governing(basis, own.Size, siteSize);
    d.LaggingSize = lagging.Value;
    d.Source.LaggingSize = lagging.Source;
    d.LaggingText = lagging.Source == SiteMethod ? siteText : own.Text;

    // The deflection at the top: the site analysis's at the fixity it states wherever it is
    // part of the basis; Kestrow's closed form, fixed at the excavation line, on its own.
    if (basis == tDesignBasis::Kestrow) {
        if (calculated) {
            const double y = wall.MaxDeflection();
            if (std::isfinite(y)) d.Deflection = y;
        }
        d.DeflectionFixity = "excavation_line";
        d.Source.Deflection = KestrowMethod;
    } else {
        if (a && a->Shape) d.Deflection = a->Shape->Deflection;
        if (a) d.DeflectionFixity = FixityName(a->Fixity);
        d.Source.Deflection = SiteMethod;
    }

    // A wall with supports is built to its restrained analysis, whatever the basis.
    if (site.HasSupports) {
        const tRestrainedAnalysis* r =
            site.Restrained && site.Restrained->Error.empty() ? site.Restrained.get() : nullptr;
        d.Fy = r ? r->Fy : d.Fy;
        d.Embedment = r ? r->Embedment : std::nullopt;
        d.BeamLength = r ? r->BeamLength : std::nullopt;
        d.OrderLength = r ? r->OrderLength : std::nullopt;
        d.LaggingSize = r ? r->Lagging.Size : std::nullopt;
        d.LaggingText = r ? r->Lagging.Text
                          : site.Restrained ? site.Restrained->Error : site.RestrainedError;
        d.Deflection = r ? r->Deflection : std::nullopt;
        if (r && r->Cantilever) d.DeflectionFixity = FixityName(r->Cantilever->Fixity);
        d.Source = {RestrainedMethod, RestrainedMethod, RestrainedMethod, RestrainedMethod};
        if (r)
            for (const tRestrainedSupport& s : r->Supports) {
                tDesignToBuild::tSupportToBuild b;
                b.Depth = s.Support.Depth;
                b.Kind = s.Support.Kind == tSupportKind::Anchor ? "anchor" : "strut";
                b.Inclination = s.Support.Kind == tSupportKind::Anchor ? s.Support.Inclination : 0;
                b.Label = s.Support.Label;
                b.Force = s.Force;
                b.DesignLoad = s.DesignLoad;
                b.TestLoad = s.TestLoad;
                b.Strands = s.Strands;
                b.FreeLength = s.FreeLength;
                b.BondLength = s.BondLength;
                b.TotalLength = s.TotalLength;
                d.Supports.push_back(b);
            }
    }

    d.ChecksOk = BasisOk(checks);
    d.Verdict = BasisSummary(checks, basis);
    return d;
}

tDesignResults DesignResultsOf(const tKestrow& calculatedWall, const std::string& calcError,
                               const tSite& site) {
    tDesignResults r;
    r.CalcError = calcError;
    r.Basis = site.Settings.Basis;
    // The simplified method reads the inputs alone: it is made even when the calculation failed.
    r.CrossCheck = CrossCheckOf(calculatedWall);
    r.Site = AnalyseSite(calculatedWall, site);
    r.Checks = DesignChecksOnBasis(calculatedWall, calcError, r.Site, r.Basis);
    r.Design = DesignToBuild(calculatedWall, r.Site, r.Checks, r.Basis);
    // Without an analysis the site's settings still say which steel and fixity it would use.
    if (r.Basis != tDesignBasis::Kestrow && !r.Site.Analysis) {
        r.Design.Fy = site.Settings.Fy;
        r.Design.DeflectionFixity = FixityName(site.Settings.DeflectionFixity);
    }
    return r;
}
