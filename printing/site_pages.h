// The two site pages that follow the eight report pages when the site analysis is part of the
// design basis: the design to build, the method and the site with its pressure diagram, then
// the results of the site analysis, its verdicts and its four charts.
#pragma once

#include "design_to_build.h"
#include "report.h"
#include "site_analysis.h"

#include <memory>
#include <string>

inline constexpr int SitePageCount = 2;
// A wall with supports: the design to build with the site, the supports and the apparent
// pressure; the final stage's results with the stage envelope; the anchor schedule.
inline constexpr int RestrainedSitePageCount = 3;

// What the site pages show: the design's results as its Calculate made them (the report makes
// no analysis of its own) and the values the analysis read.
struct tSiteReport {
    tSiteAnalysisInput Input;
    const tDesignResults* Results = nullptr;
    std::string Error; // the rule a site breaks; there is no analysis then
    // The site analysis of the results; an empty one when there is none.
    const tSiteAnalysis& Analysis() const;
    // The wall has supports: the restrained pages are shown.
    bool Restrained() const;
    int PageCount() const { return Restrained() ? RestrainedSitePageCount : SitePageCount; }
};
// Throws EReportError when the source has no wall or no results.
tSiteReport MakeSiteReport(const tReportSource& source);

// Draws site page `page` (1 or 2; 1 to 3 with supports) with the report's header and
// "Site page n of 2" (or "of 3") below;
// returns its labels. Throws EReportError.
std::unique_ptr<TPage> DrawSitePage(int page, QPainter& painter, const TPageGeometry& geometry,
                                    const tReportSource& source, const tSiteReport& report);
