// The site analysis on the calculation sheet: the site as tables, the pressures at every
// breakpoint with their formulas and numbers, the forces of each piece about the toe, the toe,
// the largest forces, both deflections by pieces, the beam and lagging checks and the verdicts,
// written from the same values the analysis computed so that a checker can follow every number
// with a calculator.
#pragma once

#include "sheet_line.h"
#include "site_analysis.h"

inline constexpr const char* SiteSheetTitle = "Site analysis";

// The section of a design's site analysis; `in` is what the analysis was made from.
tSheetSection SiteAnalysisSheetSection(const tSiteAnalysisInput& in, const tSiteAnalysis& a);

// The integral of M(s, 1) s ds over [top, bottom] (ft^3 kips), the part of one piece of the
// beam in the moment-area deflection at the top.
double MomentAreaOfPiece(const tSiteForces& forces, double top, double bottom);
