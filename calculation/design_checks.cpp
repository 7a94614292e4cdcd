// Verdicts of the design checks: each compares one result with its limit.
#include "design_checks.h"

#include "calculation.h"
#include "misc.h"

namespace {

// A stress ratio passes up to 1 inclusive; a NaN never passes.
tDesignCheck RatioCheck(const char* name, const char* words, double ratio) {
    tDesignCheck check{name, ratio, 1, ratio <= 1, {}};
    if (!check.Ok)
        check.Text = std::string(words) + " " + FormatFixed(ratio, 3) + " > " + FormatFixed(1, 3);
    return check;
}

} // namespace

std::vector<tDesignCheck> DesignChecks(const tKestrow& wall) {
    std::vector<tDesignCheck> checks;
    checks.push_back(RatioCheck("bending", "bending stress ratio", wall.AISC_BendingSR()));
    checks.push_back(RatioCheck("shear", "shear stress ratio", wall.AISC_ShearSR()));

    const double provided = wall.ProvidedSx(), required = wall.RequiredSx();
    tDesignCheck modulus{"section_modulus", provided, required, provided >= required, {}};
    if (!modulus.Ok)
        modulus.Text = "provided section modulus " + FormatFixed(provided, 2) +
                       " in^3 < required " + FormatFixed(required, 2) + " in^3";
    checks.push_back(modulus);

    // The lagging sizes stop at their largest one: beyond its capacity no size is enough.
    const bool steel = wall.SteelPlateLagging();
    const double need = steel ? wall.SteelSectionModulus() : wall.WoodSectionModulus();
    const double capacity = steel ? wall.SteelLaggingCapacity() : wall.WoodLaggingCapacity();
    tDesignCheck lagging{"lagging", need, capacity, need <= capacity, {}};
    if (!lagging.Ok)
        lagging.Text = std::string("lagging exceeds the largest size, ") +
                       (steel ? "1.0 inch plate" : "4x12") + ": required " + FormatFixed(need, 2) +
                       " in^3, provided " + FormatFixed(capacity, 2) + " in^3";
    checks.push_back(lagging);

    // The beam is lowered into the drilled hole: the diagonal of its section must pass through
    // the hole's diameter, or the shape cannot be built however strong it is.
    const double diagonal = wall.BeamDiagonal(), hole = wall.HoleDiameterInches();
    tDesignCheck fits{"fits_hole", diagonal, hole, diagonal <= hole, {}};
    if (!fits.Ok)
        fits.Text = "fits hole: " + FormatFixed(diagonal, 1) + " in > " + FormatFixed(hole, 1) +
                    " in";
    checks.push_back(fits);
    return checks;
}

bool ChecksOk(const std::vector<tDesignCheck>& checks) {
    for (const tDesignCheck& check : checks)
        if (!check.Ok) return false;
    return true;
}

std::string ChecksSummary(const std::vector<tDesignCheck>& checks) {
    if (ChecksOk(checks)) return "Design checks: all OK";
    std::string summary = "Design checks: NOT OK";
    const char* separator = ": ";
    for (const tDesignCheck& check : checks) {
        if (check.Ok) continue;
        summary += separator + check.Text;
        separator = "; ";
    }
    return summary;
}
