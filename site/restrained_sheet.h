// The restrained wall on the calculation sheet: stage by stage, the apparent diagram with its
// numbers, each segment's load and reactions, the moment equations and their roots, the
// supports' forces, the pieces of V and M, the steel with chapter H and each anchor's lengths.
#pragma once

#include "restrained.h"
#include "sheet_line.h"

inline constexpr const char* RestrainedSheetTitle = "Restrained wall";

tSheetSection RestrainedSheetSection(const tSiteAnalysisInput& in, const tRestrainedAnalysis& a);
