// The table of shown results.
#include "results.h"

#include "calculation.h"
#include "misc.h"

#include <algorithm>

namespace {

using K = tKestrow;
using G = tResultGroup;

// Builds the table in group order: geotechnical, structural, wood lagging, steel lagging, then
// details. Each entry fills the fields positionally as name, caption, context, unit, decimals,
// group and the number getter; a text result puts nullptr for the getter and its member in the
// text slot. Check and mark follow only where a result feeds a design check. Both lagging moduli
// name the check "lagging", so the wood entry, which comes first, is the one ResultOfCheck finds.
std::vector<tResultProperty> MakeResultProperties() {
    return {
        {"ActiveFluidPressure", "Equivalent Active Fluid Pressure", "", "psf/ft", 1,
         G::Geotechnical, &K::ActiveFluidPressure},
        {"PassiveFluidPressure", "Equivalent Passive Fluid Pressure", "", "psf/ft", 1,
         G::Geotechnical, &K::PassiveFluidPressure},
        {"Pa", "Active Earth Pressure Thrust, Pa", "", "kips", 2, G::Geotechnical, &K::Pa},
        {"H2", "Resiting Height, H2", "", "ft", 2, G::Geotechnical, &K::H2},
        {"H3", "Moment Couple Height, H3", "", "ft", 2, G::Geotechnical, &K::H3},
        {"EmbedmentDepth", "Embedment Depth, e", "", "ft", 1, G::Geotechnical, &K::EmbedmentDepth},
        {"CoupleForce", "Balancing Couple Force, F1, F2", "", "kips", 2, G::Geotechnical,
         &K::CoupleForce},

        {"RequiredSx", "Required Section Modulus, Sx", "", "in^3", 2, G::Structural,
         &K::RequiredSx},
        {"ProvidedSx", "Provided Section Modulus, Sx", "", "in^3", 2, G::Structural, &K::ProvidedSx,
         nullptr, "section_modulus", tResultMark::BelowRequired},
        {"MaxMoment", "Maximum Moment", "", "ft-kips", 2, G::Structural, &K::MaxMoment},
        {"MaxMomentLocation", "Maximum Moment, depth", "", "ft", 2, G::Structural,
         &K::MaxMomentLocation},
        {"MaxDeflection", "Maximum Deflection", "", "in", 2, G::Structural, &K::MaxDeflection},
        {"MaxDeflectionLocation", "Maximum Deflection, depth", "", "ft", 2, G::Structural,
         &K::MaxDeflectionLocation},
        {"AISC_fbx", "fbx", "X-axis bending", "ksi", 2, G::Structural, &K::AISC_fbx},
        {"AISC_Fbx", "Fbx", "X-axis bending", "ksi", 2, G::Structural, &K::AISC_Fbx},
        {"AISC_BendingSR", "S.R.", "X-axis bending", "", 3, G::Structural, &K::AISC_BendingSR,
         nullptr, "bending", tResultMark::RatioAtLeastOne},
        {"AISC_fv", "fv", "Gross shear", "ksi", 2, G::Structural, &K::AISC_fv},
        {"AISC_Fv", "Fv", "Gross shear", "ksi", 2, G::Structural, &K::AISC_Fv},
        {"AISC_ShearSR", "S.R.", "Gross shear", "", 3, G::Structural, &K::AISC_ShearSR, nullptr,
         "shear", tResultMark::RatioAtLeastOne},
        {"BeamDiagonal", "diagonal", "Beam in the drill hole", "in", 1, G::Structural,
         &K::BeamDiagonal, nullptr, "fits_hole"},
        {"HoleDiameterInches", "hole, 12 B", "Beam in the drill hole", "in", 1, G::Structural,
         &K::HoleDiameterInches},

        {"WoodSoilPressure", "Soil Pressure", "", "psf", 0, G::WoodLagging, &K::WoodSoilPressure},
        {"WoodMaxBM", "Maximum Bending Moment", "", "lb-ft/ft", 0, G::WoodLagging, &K::WoodMaxBM},
        {"WoodLaggingArea", "Lagging Area Required", "", "in^2", 2, G::WoodLagging,
         &K::WoodLaggingArea},
        {"WoodSectionModulus", "Section Modulus of Lagging", "", "in^3", 2, G::WoodLagging,
         &K::WoodSectionModulus, nullptr, "lagging"},
        {"WoodLaggingSize", "Lagging Size", "", "", 0, G::WoodLagging, nullptr,
         &K::WoodLaggingSize},

        {"SteelMaxBM", "Maximum Bending Moment", "", "k-ft", 2, G::SteelLagging, &K::SteelMaxBM},
        {"SteelSectionModulus", "Section Modulus, Sx", "", "in^3", 2, G::SteelLagging,
         &K::SteelSectionModulus, nullptr, "lagging"},
        {"SteelLaggingSize", "Lagging Size", "", "", 0, G::SteelLagging, nullptr,
         &K::SteelLaggingSize},

        // The steps between the inputs and the shown results, for scripts.
        {"Ka", "Active earth pressure coefficient", "", "", 6, G::Details, &K::Ka},
        {"Kp", "Passive earth pressure coefficient", "", "", 6, G::Details, &K::Kp},
        {"SurchargePressure", "Surcharge pressure", "", "psf", 2, G::Details,
         &K::SurchargePressure},
        {"DesignMoment", "Design overturning moment", "", "ft-kips", 2, G::Details,
         &K::DesignMoment},
        {"DesignH3", "Design couple height", "", "ft", 2, G::Details, &K::DesignH3},
        {"DesignEmbedment", "Design embedment", "", "ft", 2, G::Details, &K::DesignEmbedment},
        {"BeamLength", "Beam length", "", "ft", 2, G::Details, &K::BeamLength},
        {"DesignCoupleForce", "Design couple force", "", "kips", 2, G::Details,
         &K::DesignCoupleForce},
        {"AISC_Lc", "Compact-section length limit, Lc", "", "ft", 0, G::Details, &K::AISC_Lc},
        {"AISC_Lu", "Unbraced length limit, Lu", "", "ft", 0, G::Details, &K::AISC_Lu},
        {"AISC_kc", "Flange buckling coefficient, kc", "", "", 4, G::Details, &K::AISC_kc},
        {"AISC_Qs", "Flange slenderness factor, Qs", "", "", 4, G::Details, &K::AISC_Qs},
        {"AISC_FbInelastic", "Fb, inelastic lateral-torsional", "", "ksi", 2, G::Details,
         &K::AISC_FbInelastic},
        {"AISC_FbElastic", "Fb, elastic lateral-torsional", "", "ksi", 2, G::Details,
         &K::AISC_FbElastic},
        {"AISC_FbFlangeArea", "Fb, compression flange area", "", "ksi", 2, G::Details,
         &K::AISC_FbFlangeArea},
        {"AISC_FbNoncompact", "Fb, noncompact", "", "ksi", 2, G::Details, &K::AISC_FbNoncompact},
    };
}

} // namespace

// The function-local static is built once, on the first call, and lives until the program ends.
// The pointers that FindResultProperty and ResultOfCheck hand out point into this vector, so they
// stay valid for the whole run.
const std::vector<tResultProperty>& ResultProperties() {
    static const std::vector<tResultProperty> properties = MakeResultProperties();
    return properties;
}

// A linear scan that compares each entry's char-pointer Name with the std::string. It returns the
// first match, so a duplicated name would hide every later entry with that name.
const tResultProperty* FindResultProperty(const std::string& name) {
    const std::vector<tResultProperty>& all = ResultProperties();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const tResultProperty& p) { return p.Name == name; });
    return found == all.end() ? nullptr : &*found;
}

// The views look up each Result and Depth name here with FindResultProperty, so they must match a
// Name in the property table. A heading line leaves Result null. Sub marks the results that sit
// under the heading before them. The drill-hole heading and its two results set OnReport to false,
// so the report leaves them out. The Details group has no lines here, and ShownResultGroups leaves
// it out as well.
const std::vector<tResultLine>& ResultLines() {
    static const std::vector<tResultLine> lines = {
        {G::Geotechnical, nullptr, "ActiveFluidPressure"},
        {G::Geotechnical, nullptr, "PassiveFluidPressure"},
        {G::Geotechnical, nullptr, "Pa"},
        {G::Geotechnical, nullptr, "H2"},
        {G::Geotechnical, nullptr, "H3"},
        {G::Geotechnical, nullptr, "EmbedmentDepth"},
        {G::Geotechnical, nullptr, "CoupleForce"},

        {G::Structural, nullptr, "RequiredSx"},
        {G::Structural, nullptr, "ProvidedSx"},
        {G::Structural, nullptr, "MaxMoment", false, true, "ft-kips at", "MaxMomentLocation"},
        {G::Structural, nullptr, "MaxDeflection", false, true, "in. at", "MaxDeflectionLocation"},
        {G::Structural, "AISC Code Check for X-Axis Bending:"},
        {G::Structural, nullptr, "AISC_fbx", true},
        {G::Structural, nullptr, "AISC_Fbx", true},
        {G::Structural, nullptr, "AISC_BendingSR", true},
        {G::Structural, "AISC Code Check for Gross Shear:"},
        {G::Structural, nullptr, "AISC_fv", true},
        {G::Structural, nullptr, "AISC_Fv", true},
        {G::Structural, nullptr, "AISC_ShearSR", true},
        {G::Structural, "Beam in the Drill Hole:", nullptr, false, false},
        {G::Structural, nullptr, "BeamDiagonal", true, false},
        {G::Structural, nullptr, "HoleDiameterInches", true, false},

        {G::WoodLagging, nullptr, "WoodSoilPressure"},
        {G::WoodLagging, nullptr, "WoodMaxBM"},
        {G::WoodLagging, nullptr, "WoodLaggingArea"},
        {G::WoodLagging, nullptr, "WoodSectionModulus"},
        {G::WoodLagging, nullptr, "WoodLaggingSize"},

        {G::SteelLagging, nullptr, "SteelMaxBM"},
        {G::SteelLagging, nullptr, "SteelSectionModulus"},
        {G::SteelLagging, nullptr, "SteelLaggingSize"},
    };
    return lines;
}

// The two lagging groups share one title. Details breaks out of the switch to the shared fallback,
// and so does any value that is not a listed enumerator, so every group gets a title.
const char* ResultGroupTitle(tResultGroup group) {
    switch (group) {
    case G::Geotechnical:
        return "Geotechnical Analysis";
    case G::Structural:
        return "Structural Design";
    case G::WoodLagging:
    case G::SteelLagging:
        return "Lagging Design";
    case G::Details:
        break;
    }
    return "Analysis details";
}

// Check is tested for null before the comparison because comparing a std::string with a null char
// pointer is not allowed. For "lagging" this returns WoodSectionModulus, which sits ahead of
// SteelSectionModulus. Both are in^3 with 2 decimals, so either entry formats the value the same
// way.
const tResultProperty* ResultOfCheck(const std::string& check) {
    for (const tResultProperty& p : ResultProperties())
        if (p.Check != nullptr && p.Check == check) return &p;
    return nullptr;
}

// Uses a strict comparison: required 10.0 against provided 10.0 is not marked, while required
// 10.01 against provided 10.0 is marked.
bool ProvidedSxBelowRequired(double requiredSx, double providedSx) {
    return requiredSx > providedSx;
}

// A ratio is marked when IsEqual judges it equal to 1 or when it is above 1. For example, 1.2 is
// marked and 0.95 is not.
bool StressRatioMarked(double ratio) {
    return IsEqual(1, ratio) || ratio > 1;
}

// For BelowRequired, value is the provided modulus and it is checked against requiredSx. None, and
// any value outside the enum, fall through to "not marked".
bool ResultMarked(tResultMark mark, double value, double requiredSx) {
    switch (mark) {
    case tResultMark::BelowRequired:
        return ProvidedSxBelowRequired(requiredSx, value);
    case tResultMark::RatioAtLeastOne:
        return StressRatioMarked(value);
    case tResultMark::None:
        break;
    }
    return false;
}
