// The "Find Lightest..." dialog: search criteria, the passing shapes lightest first, and "Use".
// The window's own dialog, shown through the modal seam as a tWindowDialog.
#pragma once

#include "calculation/design_search.h"
#include "platform/modal.h"

#include <QString>
#include <functional>

// The design search behind the dialog: the result for given criteria.
using tShapeSearch = std::function<tSearchResult(const tSearchCriteria&)>;
// What the search decides on, for the dialog to say: the design basis's name ("both", "site",
// "kestrow"; empty: not told) and, when the site analysis could not be made, why.
struct tSearchBasisText {
    QString Basis;
    QString SiteError;
    // A wall with supports: the restrained analysis decides, whatever the basis.
    bool Restrained = false;
};

// The desktop dialog. Returns the catalogue index of the shape chosen with "Use", or -1.
int RunFindLightestDialog(QWidget* parent, const tShapeSearch& search,
                          const tSearchBasisText& basis = {});

// One showing of the dialog, as the seam receives it: its answer is the catalogue index of the
// shape chosen with "Use", or -1.
class TFindLightestRequest : public tWindowDialog {
public:
    TFindLightestRequest(tShapeSearch search, tSearchBasisText basis)
        : Search(std::move(search)), Basis(std::move(basis)) {}
    int Exec(QWidget* parent) override { return RunFindLightestDialog(parent, Search, Basis); }

    const tShapeSearch Search;
    const tSearchBasisText Basis;
};
