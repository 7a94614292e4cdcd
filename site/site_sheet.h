// The site analysis on the calculation sheet: the site as tables, the pressures at every
// breakpoint with their formulas and numbers, the forces of each piece about the toe, the toe,
// the largest forces, both deflections by pieces, the beam and lagging checks and the verdicts,
// written from the same values the analysis computed so that a checker can follow every number
// with a calculator.
#pragma once

#include "sheet_line.h"
#include "site_analysis.h"
#include "site_pressure.h"

#include <string>
#include <vector>

// Six significant digits without trailing zeros: the inputs of a sheet's tables and the depths
// that name its lines.
std::string SheetShortNumber(double v);

inline constexpr const char* SiteSheetTitle = "Site analysis";

// The section of a design's site analysis; `in` is what the analysis was made from.
tSheetSection SiteAnalysisSheetSection(const tSiteAnalysisInput& in, const tSiteAnalysis& a);

// One load's resultant over one piece of the beam (between two breakpoints) and its moment
// about a reference depth: the trapezoid of a straight load (earth and water, the uniform
// surcharge, p_min, the passive resistance before any factor), the closed forms of a strip and
// a line load, the Gauss-Legendre rule on the integration cells for a point load.
struct tLoadResultant {
    double Top = 0, Bottom = 0; // ft
    std::string Load;           // "earth and water", "p_min", a surcharge's name, ...
    double Force = 0;           // kips on one beam
    double Moment = 0;          // ft-kips about the reference depth
    bool Resisting = false;     // the passive resistance
    const char* How = "";       // "trapezoid", "closed form", "Gauss-Legendre"
};
// Every load of every piece from the top down to `end`, moments about `reference`.
std::vector<tLoadResultant> LoadResultants(const tSiteProblem& problem, const tSiteForces& forces,
                                           double end, double reference);
