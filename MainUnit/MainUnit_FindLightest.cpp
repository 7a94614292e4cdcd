// "Find Lightest..." in the Steel Shape roll-out: the design search on the inputs as they
// stand, no Calculate needed; the shape chosen is set as if picked from the list. The search
// decides on the site's design basis, the site analysis with the site's deflection limit.
#include "MainUnit/MainUnit.h"
#include "SitePage.h"
#include "MainUnit/FindLightestDialog.h"
#include "MainUnit/ParametersPage.h"

#include "beam_shapes/beam_shapes.h"
#include "calculation/calculation.h"
#include "calculation/design_search.h"
#include "platform/modal.h"
#include "site/restrained.h"
#include "site/site_analysis.h"

#include <QComboBox>

void TMainForm::btnSteelShape_FindLightestClick() {
    if (!BeamShapes || BeamShapes->ShapeCount() == 0) {
        Seam->Message(this, tMessageIcon::Information, QStringLiteral("Find Lightest"),
                      QStringLiteral("There is no steel shape catalogue to search."));
        return;
    }
    const tDesignSearch search(*BeamShapes);
    // The forces on the site do not depend on the shape: one analysis serves every shape.
    const tKestrow& wall = Document->Wall();
    const tDesignBasis basis = Document->Site().Settings.Basis;
    const tDesignSiteAnalysis site = AnalyseSite(wall, Document->Site());
    const tBasisChecks checks = SearchBasis(site, basis);
    tSearchBasisText text;
    text.Basis = QString::fromLatin1(BasisName(basis));
    text.Restrained = site.HasSupports;
    if (site.HasSupports) {
        // The restrained analysis decides whatever the basis; why there is none, in words.
        if (!site.Restrained)
            text.SiteError = tabSite->RuleBreak().isEmpty()
                                 ? QString::fromStdString(site.RestrainedError)
                                 : QStringLiteral("No restrained analysis: ") + tabSite->RuleBreak();
        else if (!site.Restrained->Error.empty())
            text.SiteError = QStringLiteral("restrained analysis: ") +
                             QString::fromStdString(site.Restrained->Error);
    } else if (basis != tDesignBasis::Kestrow) {
        // A broken site rule in the Site tab's words, never the site file's paths.
        if (!site.Analysis)
            text.SiteError = tabSite->RuleBreak().isEmpty()
                                 ? QString::fromStdString(site.Error)
                                 : QStringLiteral("No site analysis: ") + tabSite->RuleBreak();
        else if (!site.Analysis->Error.empty())
            text.SiteError = QStringLiteral("site analysis: ") +
                             QString::fromStdString(site.Analysis->Error);
    }
    TFindLightestRequest request(
        [&](const tSearchCriteria& criteria) { return search.Search(wall, criteria, 3, checks); },
        text);
    const int chosen = Seam->RunDialog(this, request);
    if (chosen >= 0) Parameters->cbSteelShape_SBSize->setCurrentIndex(chosen);
}
