// The design search: every shape of the catalogue tried on the current design, the passing
// ones ranked lightest first.
#pragma once

#include "steel_check.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class tBeamShapes;
class tKestrow;

// Which shapes take part: by family (the letters of the name) and nominal depth.
enum class tShapeFamily { Both, W, HP };

struct tShapeResult;

struct tSearchCriteria {
    double MaxDeflection = std::numeric_limits<double>::infinity(); // in, at the top
    double MaxDepth = std::numeric_limits<double>::infinity();      // in, nominal (W14 is 14)
    tShapeFamily Family = tShapeFamily::Both;
    // Only shapes whose diagonal sqrt(d² + bf²) passes through the drill hole, 12 B inches.
    bool FitsHole = true;
};

// Which checks decide, on the design basis: by default the wall model's own alone.
struct tBasisChecks {
    // Whether the wall model's own checks decide (false when the design basis is the site
    // analysis alone: they are still made and shown, but fail no shape).
    bool KestrowGoverns = true;
    // Further checks of every shape, such as the site analysis's: given the shape's section
    // (d, tw, bf, tf, rT, d/Af, Sx) and Ix, they fill the result's site values and return the
    // tShapeCheck bits the shape fails. None: only the wall model's checks.
    std::function<unsigned(const tSteelCheckInput& section, double ix, tShapeResult& result)>
        ShapeChecks;
    // Where the site analysis gives the design's deflection (its basis is "site" or "both"),
    // the words for it, "deflection at the toe fixity": the deflection criterion then applies to
    // the site's deflection (tShapeResult::SiteDeflection), not the wall model's. Empty: the
    // criterion applies to the wall model's own deflection.
    std::string SiteDeflection;
    // For the reasons given: the site's own deflection limit (in) and why the site analysis
    // has no solution.
    std::optional<double> SiteDeflectionLimit;
    std::string SiteError;
};

// The checks a shape must pass, as bits of tShapeResult::Failed.
enum tShapeCheck : unsigned {
    CheckCalculation = 1,    // the distributions could be built with this shape
    CheckBending = 2,        // bending stress ratio at most 1 (with an allowable stress above 0)
    CheckShear = 4,          // shear stress ratio at most 1
    CheckSectionModulus = 8, // provided Sx at least the required Sx
    CheckDeflection = 16,    // the design's deflection at most the criterion's limit
    CheckSiteAnalysis = 32,  // the site analysis has a solution
    CheckSiteBending = 64,   // the site analysis's bending stress ratio at most 1
    CheckSiteShear = 128,    // the site analysis's shear stress ratio at most 1
    CheckSiteDeflection = 256, // the site analysis's deflection within the site's limit
    CheckFitsHole = 512,      // the section's diagonal at most the hole diameter (when asked)
};

// One shape tried on the design.
struct tShapeResult {
    int Index = -1;          // position in the catalogue
    std::string Name;        // "W14X22"
    double Weight = 0;       // lb/ft, read from the name
    double NominalDepth = 0; // in, read from the name
    double Depth = 0;        // in, d of the catalogue
    double Sx = 0;           // in^3, provided
    double RequiredSx = 0;   // in^3
    double BendingSR = 0;
    double ShearSR = 0;
    double MaxDeflection = 0; // in
    // The site analysis's values, when the search made it (ShapeChecks).
    double SiteBendingSR = 0, SiteShearSR = 0;
    std::optional<double> SiteDeflection; // in, at the fixity the site's check uses
    double Diagonal = 0;      // in, sqrt(d² + bf²) of the section
    unsigned Failed = 0;      // tShapeCheck bits; 0 when the shape passes
    std::string Error;        // why the calculation failed, when it did
    // What excluded the shape: the first check it fails, with its method and value, e.g.
    // "site analysis: deflection at the toe fixity 1.42 in > 1.00 in". Given for the shapes a
    // search result shows failing (NextLighter, Heaviest); empty otherwise.
    std::string Reason;
};

struct tSearchResult {
    std::vector<tShapeResult> Passing;  // lightest first, then the larger Sx
    std::vector<tShapeResult> Heaviest; // when none passes: the heaviest candidates, heaviest first
    int Candidates = 0;                 // shapes of the family and depth asked for
    // The candidate just lighter than the lightest passing shape, which fails (Reason says
    // why); absent when the lightest candidate passes, none passes, or the search stopped at
    // the first passing shape.
    std::optional<tShapeResult> NextLighter;
};

// Why the search passed over the shapes lighter than the lightest passing one: "W18X130: site
// analysis: deflection at the toe fixity 1.42 in > 1.00 in"; empty without NextLighter.
std::string NextLighterText(const tSearchResult& result);

// Family, nominal depth and weight per foot read from a name such as "W14X22" or "HP12X53";
// false when the name does not read so.
bool ReadShapeName(const std::string& name, std::string& family, double& depth, double& weight);

// The failed checks in words: "bending stress ratio > 1, provided Sx < required Sx".
std::string FailedChecksText(const tShapeResult& result);

// Tries the shapes of one catalogue on designs. The catalogue's section values are read once;
// every search leaves the wall it is given as it was and works on a scratch wall of its own.
class tDesignSearch {
public:
    explicit tDesignSearch(const tBeamShapes& catalogue);
    ~tDesignSearch();
    tDesignSearch(const tDesignSearch&) = delete;
    tDesignSearch& operator=(const tDesignSearch&) = delete;

    // Every passing shape, lightest first; when none passes, the `heaviest` heaviest
    // candidates with the checks they fail.
    tSearchResult Search(const tKestrow& wall, const tSearchCriteria& criteria, int heaviest = 3,
                         const tBasisChecks& basis = {}) const;
    // The lightest passing shape only, or none.
    std::optional<tShapeResult> Lightest(const tKestrow& wall, const tSearchCriteria& criteria,
                                         const tBasisChecks& basis = {}) const;

private:
    struct tEntry;
    tSearchResult Run(const tKestrow& wall, const tSearchCriteria& criteria,
                      const tBasisChecks& basis, bool firstOnly, int heaviest) const;

    const tBeamShapes& Catalogue;
    std::vector<tEntry> Entries; // the named shapes, lightest first, then the larger Sx
};

// Copies every input of `from` into `to` exactly as held, Beta above Phi included.
void CopyInputs(const tKestrow& from, tKestrow& to);
