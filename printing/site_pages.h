// The two site pages that may follow the eight report pages: the site with its pressure
// diagram, then the results of the site analysis, its verdicts and its four charts.
#pragma once

#include "report.h"
#include "site_analysis.h"

#include <memory>
#include <string>

inline constexpr int SitePageCount = 2;

// The analysis the site pages show, made once for a report from its wall and site.
struct tSiteReport {
    tSiteAnalysisInput Input;
    tSiteAnalysis Analysis;
    std::string Error; // the rule a site breaks; the analysis is then empty
};
tSiteReport MakeSiteReport(const tReportSource& source);

// Draws site page `page` (1 or 2) with the report's header and "Site page n of 2" below;
// returns its labels. Throws EReportError.
std::unique_ptr<TPage> DrawSitePage(int page, QPainter& painter, const TPageGeometry& geometry,
                                    const tReportSource& source, const tSiteReport& report);
