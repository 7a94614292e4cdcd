// "Find Lightest..." in the Steel Shape roll-out: the design search on the inputs as they
// stand, no Calculate needed; the shape chosen is set as if picked from the list.
#include "MainUnit/MainUnit.h"
#include "MainUnit/ParametersPage.h"

#include "beam_shapes/beam_shapes.h"
#include "calculation/calculation.h"
#include "calculation/design_search.h"
#include "platform/modal.h"

#include <QComboBox>

void TMainForm::btnSteelShape_FindLightestClick() {
    if (!BeamShapes || BeamShapes->ShapeCount() == 0) {
        Seam->Message(this, tMessageIcon::Information, QStringLiteral("Find Lightest"),
                      QStringLiteral("There is no steel shape catalogue to search."));
        return;
    }
    const tDesignSearch search(*BeamShapes);
    const int chosen = Seam->FindLightest(this, [&](const tSearchCriteria& criteria) {
        return search.Search(Document->Wall(), criteria);
    });
    if (chosen >= 0) Parameters->cbSteelShape_SBSize->setCurrentIndex(chosen);
}
