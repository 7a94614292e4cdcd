// The design search. Trying a shape by hand means choosing it, calculating and reading the
// checks; the search gives the same numbers faster: the shear and moment of the beam and its
// length do not depend on the shape (only slope and deflection scale with 1/EI), so one
// calculation serves every shape, and each shape then costs its section checks alone.
#include "design_search.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "misc.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>

namespace {

// An Ix (in^4) for which the calculation of an ordinary design can neither divide by zero
// nor overflow, so that the shared distribution holds for the shape exactly.
bool OrdinaryIx(const std::optional<double>& ix) {
    return ix && *ix >= 1e-3 && *ix <= 1e12;
}

// Inputs for which no stiffness in the ordinary range can overflow a slope or a deflection:
// the clamped inputs always qualify, the seismic load and its depth when of physical size.
bool OrdinaryDesign(const tKestrow& wall) {
    return std::fabs(wall.SeismicLoad()) <= 1e6 && std::fabs(wall.SeismicLocation()) <= 1e6;
}

std::optional<double> ColumnOf(const tBeamShape& shape, int column) {
    try {
        return shape.ColumnReal(column);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

const char* const StoppedText =
    "The beam length is zero, negative or not a number: nothing was calculated";

// Calculates; the error text, or empty when the distributions were built.
std::string Calculated(tKestrow& wall) {
    try {
        wall.Calculate();
    } catch (const std::exception& e) {
        return e.what();
    }
    if (wall.Changed()) return StoppedText;
    return {};
}

bool InFamily(const std::string& family, tShapeFamily wanted) {
    switch (wanted) {
    case tShapeFamily::W:
        return family == "W";
    case tShapeFamily::HP:
        return family == "HP";
    case tShapeFamily::Both:
        return true;
    }
    return true;
}

} // namespace

// One named shape of the catalogue with the section values the checks read.
struct tDesignSearch::tEntry {
    int Index;
    std::string Name, Family;
    double Weight, NominalDepth;
    tSteelCheckInput Section; // d, tw, bf, tf, rT, d/Af, Sx; the design's values are set later
    std::optional<double> Ix;
};

bool ReadShapeName(const std::string& name, std::string& family, double& depth, double& weight) {
    std::size_t letters = 0;
    while (letters < name.size() && std::isalpha(static_cast<unsigned char>(name[letters])) &&
           name[letters] != 'X' && name[letters] != 'x')
        ++letters;
    const auto x = name.find_first_of("Xx", letters);
    if (letters == 0 || x == std::string::npos) return false;
    const char* end = name.data() + name.size();
    const auto [d, ed] = std::from_chars(name.data() + letters, name.data() + x, depth);
    const auto [w, ew] = std::from_chars(name.data() + x + 1, end, weight);
    if (ed != std::errc() || d != name.data() + x || ew != std::errc() || w != end) return false;
    family = name.substr(0, letters);
    for (char& c : family)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return std::isfinite(depth) && std::isfinite(weight);
}

std::string FailedChecksText(const tShapeResult& r) {
    static const struct {
        unsigned Bit;
        const char* Text;
    } texts[] = {
        {CheckBending, "bending stress ratio > 1"},
        {CheckShear, "shear stress ratio > 1"},
        {CheckSectionModulus, "provided Sx < required Sx"},
        {CheckDeflection, "deflection over the limit"},
        {CheckSiteAnalysis, "no site analysis"},
        {CheckSiteBending, "site bending stress ratio > 1"},
        {CheckSiteShear, "site shear stress ratio > 1"},
        {CheckSiteDeflection, "site deflection over the limit"},
        {CheckFitsHole, "does not fit the hole"},
    };
    if (r.Failed & CheckCalculation) return "the calculation failed: " + r.Error;
    std::string text;
    for (const auto& t : texts)
        if (r.Failed & t.Bit) text += (text.empty() ? "" : ", ") + std::string(t.Text);
    return text;
}

namespace {

// The first check a shape fails, with its method and value: the wall model's own checks in
// their order, the fit in the hole, then the site analysis's; the deflection criterion last.
std::string FailureReason(const tShapeResult& r, const tSearchCriteria& criteria,
                          const tBasisChecks& basis, double hole) {
    const unsigned f = r.Failed;
    const std::string own = "Kestrow's method: ", site = "site analysis: ";
    const auto ratio = [](const char* words, double value) {
        return std::string(words) + " " + FormatFixed(value, 3) + " > 1.000";
    };
    const auto inches = [](double value) { return FormatFixed(value, 2) + " in"; };
    if (f & CheckCalculation) return own + "the calculation failed: " + r.Error;
    if (f & CheckBending) return own + ratio("bending stress ratio", r.BendingSR);
    if (f & CheckShear) return own + ratio("shear stress ratio", r.ShearSR);
    if (f & CheckSectionModulus)
        return own + "provided section modulus " + FormatFixed(r.Sx, 2) + " in^3 < required " +
               FormatFixed(r.RequiredSx, 2) + " in^3";
    if ((f & CheckDeflection) && basis.SiteDeflection.empty())
        return own + "deflection at the excavation line " + inches(r.MaxDeflection) + " > " +
               inches(criteria.MaxDeflection);
    if (f & CheckFitsHole)
        return "does not fit the hole: diagonal " + FormatFixed(r.Diagonal, 1) + " in > " +
               FormatFixed(hole, 1) + " in";
    if (f & CheckSiteAnalysis)
        return site + (basis.SiteError.empty() ? std::string("no solution") : basis.SiteError);
    if (f & CheckSiteBending) return site + ratio("bending stress ratio", r.SiteBendingSR);
    if (f & CheckSiteShear) return site + ratio("shear stress ratio", r.SiteShearSR);
    const std::string deflection =
        r.SiteDeflection ? inches(std::fabs(*r.SiteDeflection)) : std::string("(none)");
    if ((f & CheckSiteDeflection) && basis.SiteDeflectionLimit)
        return site + basis.SiteDeflection + " " + deflection + " > " +
               inches(*basis.SiteDeflectionLimit);
    if (f & CheckDeflection)
        return site + basis.SiteDeflection + " " + deflection + " > " +
               inches(criteria.MaxDeflection);
    return FailedChecksText(r);
}

} // namespace

std::string NextLighterText(const tSearchResult& result) {
    if (!result.NextLighter) return {};
    return result.NextLighter->Name + ": " + result.NextLighter->Reason;
}

void CopyInputs(const tKestrow& from, tKestrow& to) {
    for (const tInputProperty& p : InputProperties())
        p.Set(to, p.Get(from));
    // Beta is clamped against the Phi held when it is written; a slope above a later lowered
    // friction angle is kept by writing it under the steepest Phi.
    to.SetPhi(37);
    to.SetBeta(from.Beta());
    to.SetPhi(from.Phi());
    to.SetShapeIndex(from.ShapeIndex());
}

tDesignSearch::tDesignSearch(const tBeamShapes& catalogue) : Catalogue(catalogue) {
    for (int i = 0; i < catalogue.ShapeCount(); ++i) {
        const tBeamShape& shape = *catalogue.ShapeAt(i);
        tEntry e{i, {}, {}, 0, 0, {}, {}};
        try {
            e.Name = shape.ColumnText(1);
        } catch (const std::exception&) {
            continue;
        }
        if (!ReadShapeName(e.Name, e.Family, e.NominalDepth, e.Weight)) continue;
        e.Section.d = ColumnOf(shape, 2);
        e.Section.tw = ColumnOf(shape, 3);
        e.Section.bf = ColumnOf(shape, 4);
        e.Section.tf = ColumnOf(shape, 5);
        e.Section.rT = ColumnOf(shape, 6);
        e.Section.dAf = ColumnOf(shape, 7);
        e.Section.Sx = ColumnOf(shape, 9);
        e.Section.A = ColumnOf(shape, 10);
        e.Section.ry = ColumnOf(shape, 11);
        e.Ix = ColumnOf(shape, 8);
        Entries.push_back(std::move(e));
    }
    // Lightest first; of equal weight the larger section modulus, then catalogue order.
    std::stable_sort(Entries.begin(), Entries.end(), [](const tEntry& a, const tEntry& b) {
        if (a.Weight != b.Weight) return a.Weight < b.Weight;
        return a.Section.Sx.value_or(0) > b.Section.Sx.value_or(0);
    });
}

tDesignSearch::~tDesignSearch() = default;

tSearchResult tDesignSearch::Search(const tKestrow& wall, const tSearchCriteria& criteria,
                                    int heaviest, const tBasisChecks& basis) const {
    return Run(wall, criteria, basis, false, heaviest);
}

std::optional<tShapeResult> tDesignSearch::Lightest(const tKestrow& wall,
                                                    const tSearchCriteria& criteria,
                                                    const tBasisChecks& basis) const {
    tSearchResult found = Run(wall, criteria, basis, true, 0);
    if (found.Passing.empty()) return std::nullopt;
    return std::move(found.Passing.front());
}

tSearchResult tDesignSearch::Run(const tKestrow& wall, const tSearchCriteria& criteria,
                                 const tBasisChecks& basis, bool firstOnly, int heaviest) const {
    tKestrow scratch(false);
    scratch.SetShapes(&Catalogue);
    CopyInputs(wall, scratch);

    // One calculation for every shape of ordinary stiffness, with the first such shape.
    std::string sharedError;
    bool shared = false;
    if (OrdinaryDesign(wall)) {
        const auto reference = std::find_if(Entries.begin(), Entries.end(),
                                            [](const tEntry& e) { return OrdinaryIx(e.Ix); });
        if (reference != Entries.end()) {
            scratch.SetShapeIndex(reference->Index);
            sharedError = Calculated(scratch);
            // A calculation stopped by the beam length stops for every shape; an arithmetic
            // failure may depend on the stiffness, so the shapes are then tried one by one.
            shared = sharedError.empty() || sharedError == StoppedText;
        }
    }
    const double length = scratch.BeamLength();
    const double pa = scratch.Pa(), surcharge = scratch.SurchargePressure();
    const double moment = scratch.MaxMoment();
    const double hole = wall.HoleDiameterInches();
    std::optional<double> footShear;
    if (!scratch.Points().empty()) footShear = scratch.Points().back().Shear;

    tSearchResult result;
    std::vector<const tShapeResult*> candidates;
    std::vector<tShapeResult> all;
    all.reserve(Entries.size());
    std::optional<tShapeResult> lastFailed; // the heaviest failing shape before any passes
    for (const tEntry& e : Entries) {
        if (!InFamily(e.Family, criteria.Family) || !(e.NominalDepth <= criteria.MaxDepth))
            continue;
        ++result.Candidates;
        tShapeResult r;
        r.Index = e.Index;
        r.Name = e.Name;
        r.Weight = e.Weight;
        r.NominalDepth = e.NominalDepth;
        r.Depth = e.Section.d.value_or(0);

        tSteelCheckInput in = e.Section;
        in.L = length;
        in.fy = wall.Fy();
        std::string error;
        if (shared && OrdinaryIx(e.Ix)) {
            error = sharedError;
            in.M = moment;
            in.Vfoot = footShear;
            r.MaxDeflection = TopDeflection(pa, surcharge, wall.H(), wall.E(), *e.Ix);
        } else {
            // By hand: choose the shape and calculate.
            scratch.SetShapeIndex(e.Index);
            error = Calculated(scratch);
            in.M = scratch.MaxMoment();
            in.Vfoot.reset();
            if (!scratch.Points().empty()) in.Vfoot = scratch.Points().back().Shear;
            r.MaxDeflection = scratch.MaxDeflection();
        }
        const tSteelCheck check(in);
        r.Sx = check.ProvidedSx();
        r.RequiredSx = check.RequiredSx();
        r.Diagonal = check.BeamDiagonal();
        // The beam must fit its drill hole on every design basis.
        const bool fits = !criteria.FitsHole || r.Diagonal <= hole;
        // The deflection criterion applies to the design's deflection: the wall model's where
        // its method alone decides, the site analysis's otherwise (checked below).
        const bool ownDeflection = basis.SiteDeflection.empty();
        // Looking for the lightest alone, a shape that is too large for its hole, or (where the
        // wall model's checks decide) too small or too flexible, needs no stress check.
        if (firstOnly &&
            (!fits || (basis.KestrowGoverns &&
                       (!error.empty() || !(r.Sx >= r.RequiredSx) ||
                        (ownDeflection && !(r.MaxDeflection <= criteria.MaxDeflection))))))
            continue;
        r.BendingSR = check.AISC_BendingSR();
        r.ShearSR = check.AISC_ShearSR();
        if (!error.empty()) {
            r.Failed |= CheckCalculation;
            r.Error = error;
        }
        if (!(r.BendingSR <= 1) || !(check.AISC_Fbx() > 0)) r.Failed |= CheckBending;
        if (!(r.ShearSR <= 1)) r.Failed |= CheckShear;
        if (!(r.Sx >= r.RequiredSx)) r.Failed |= CheckSectionModulus;
        if (ownDeflection && !(r.MaxDeflection <= criteria.MaxDeflection))
            r.Failed |= CheckDeflection;
        if (!basis.KestrowGoverns) r.Failed = 0;
        if (!fits) r.Failed |= CheckFitsHole;
        if (basis.ShapeChecks)
            r.Failed |= basis.ShapeChecks(e.Section, e.Ix.value_or(0), r);
        if (!ownDeflection && !(r.Failed & CheckSiteAnalysis) &&
            !(r.SiteDeflection ? std::fabs(*r.SiteDeflection) <= criteria.MaxDeflection
                               : std::isinf(criteria.MaxDeflection)))
            r.Failed |= CheckDeflection;

        if (r.Failed == 0) {
            // The full search says why it passed over the shape just lighter; the reasons are
            // put in words only for the shapes shown.
            if (result.Passing.empty() && !firstOnly && lastFailed) {
                lastFailed->Reason = FailureReason(*lastFailed, criteria, basis, hole);
                result.NextLighter = std::move(*lastFailed);
            }
            result.Passing.push_back(std::move(r));
            if (firstOnly) return result;
        } else {
            if (result.Passing.empty() && !firstOnly) lastFailed = r;
            if (heaviest > 0) all.push_back(std::move(r));
        }
    }
    if (result.Passing.empty() && heaviest > 0) {
        // The entries run lightest first: the heaviest are at the end.
        for (auto it = all.rbegin(); it != all.rend() && int(result.Heaviest.size()) < heaviest;
             ++it) {
            it->Reason = FailureReason(*it, criteria, basis, hole);
            result.Heaviest.push_back(std::move(*it));
        }
    }
    return result;
}
