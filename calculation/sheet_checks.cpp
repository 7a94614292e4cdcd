// The design checks of the calculation sheet: bending and shear stress ratios below 1, the
// provided section modulus at least the required one, and the lagging within the largest size.
#include "sheet_checks.h"

#include "calculation.h"
#include "misc.h"

double SheetWoodLaggingCapacity() {
    return 22.97; // 4x12 board
}

double SheetSteelLaggingCapacity() {
    return 2.0; // 1.0 inch plate
}

std::vector<tSheetCheck> SheetDesignChecks(const tKestrow& wall) {
    // A ratio fails at 1 or more, as the Results tab marks it.
    const auto ratioPasses = [](double ratio) { return !(IsEqual(1, ratio) || ratio > 1); };
    std::vector<tSheetCheck> checks;
    const double bending = wall.AISC_BendingSR(), shear = wall.AISC_ShearSR();
    checks.push_back(
        {"Bending", "S.R. < 1", "AISC_BendingSR", "", bending, 1, ratioPasses(bending)});
    checks.push_back({"Shear", "S.R. < 1", "AISC_ShearSR", "", shear, 1, ratioPasses(shear)});
    const double required = wall.RequiredSx(), provided = wall.ProvidedSx();
    checks.push_back({"Section modulus", "provided Sx ≥ required Sx", "RequiredSx", "ProvidedSx",
                      required, provided, !(required > provided)});
    if (wall.SteelPlateLagging()) {
        const double sp = wall.SteelSectionModulus();
        checks.push_back({"Lagging", "required Sx ≤ largest plate", "SteelSectionModulus",
                          "SteelLaggingCapacity", sp, SheetSteelLaggingCapacity(),
                          !(sp > SheetSteelLaggingCapacity())});
    } else {
        const double sw = wall.WoodSectionModulus();
        checks.push_back({"Lagging", "required S ≤ largest board", "WoodSectionModulus",
                          "WoodLaggingCapacity", sw, SheetWoodLaggingCapacity(),
                          !(sw > SheetWoodLaggingCapacity())});
    }
    return checks;
}
