// Verdicts of the design checks: each compares one result with its limit.
#include "design_checks.h"

#include "calculation.h"
#include "lagging.h"
#include "misc.h"

#include <cmath>
#include <limits>

namespace {

// The timber inputs that must be positive numbers for a board to be sized at all: an
// allowable stress or a factor of 0 or less (or one that is not a number) makes the
// required section modulus meaningless, and a failed division would read as 0 and pass.
struct tTimberInput {
    const char* Words;
    const char* Unit;
    double (tKestrow::*Get)() const;
};
const tTimberInput TimberInputs[] = {
    {"allowable lagging bending stress Fb", " psi", &tKestrow::LaggingFb},
    {"allowable horizontal shear stress Fv", " psi", &tKestrow::LaggingFv},
    {"lagging size factor Cd", "", &tKestrow::LaggingCd},
    {"lagging flat use factor Cfy", "", &tKestrow::LaggingCfy},
    {"allowable compression stress Cp", " psi", &tKestrow::LaggingCp},
};

// Why the chosen lagging cannot be sized, empty when it can; `need` is then its required
// section modulus (in^3 per ft of height).
std::string LaggingNeed(const tKestrow& wall, bool steel, double& need) {
    need = std::numeric_limits<double>::quiet_NaN();
    if (!steel)
        for (const tTimberInput& input : TimberInputs) {
            const double value = (wall.*input.Get)();
            if (std::isnan(value))
                return std::string("lagging not sized: the ") + input.Words + " is not a number";
            if (!(value > 0) || std::isinf(value))
                return std::string("lagging not sized: the ") + input.Words + " is " +
                       FormatShortest(value) + input.Unit + ", not a positive number";
        }
    try {
        need = steel ? wall.SteelSectionModulus()
                     : WoodSectionModulusOf(wall.WoodMaxBM(), wall.LaggingFb(), wall.LaggingCd(),
                                            wall.LaggingCfy());
    } catch (const EMathError& e) {
        need = std::numeric_limits<double>::quiet_NaN();
        return std::string("lagging not sized: its required section modulus failed to compute (") +
               e.what() + ")";
    }
    return {};
}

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
    double need = 0;
    const std::string failure = LaggingNeed(wall, steel, need);
    const double capacity = steel ? wall.SteelLaggingCapacity() : wall.WoodLaggingCapacity();
    tDesignCheck lagging{"lagging", need, capacity, failure.empty() && need <= capacity, failure};
    if (!lagging.Ok && failure.empty())
        lagging.Text = std::string("lagging exceeds the largest size, ") +
                       (steel ? "1.0 inch plate" : "4x12") + ": required " + FormatFixed(need, 2) +
                       " in^3, provided " + FormatFixed(capacity, 2) + " in^3";
    checks.push_back(lagging);
    return checks;
}

bool ChecksOk(const std::vector<tDesignCheck>& checks) {
    for (const tDesignCheck& check : checks)
        if (check.Governing && !check.Ok) return false;
    return true;
}

std::string ChecksSummary(const std::vector<tDesignCheck>& checks) {
    if (ChecksOk(checks)) return "Design checks: all OK";
    std::string summary = "Design checks: NOT OK";
    const char* separator = ": ";
    for (const tDesignCheck& check : checks) {
        if (check.Ok || !check.Governing) continue;
        summary += separator + check.Text;
        separator = "; ";
    }
    return summary;
}
