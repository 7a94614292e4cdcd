// The restrained wall: a soldier beam held by ground anchors or struts, analysed stage by stage
// as it is dug. Above the excavation line the earth pressure is the apparent pressure trapezoid
// (FHWA GEC-4, Ground Anchors and Anchored Systems, 1999, section 5; the Trenching and Shoring
// Manual, 2025, chapter 8); below it the pressures are the site analysis's. One support is
// taken by free-earth support about it; two or more by the hinge method. The first stage is
// the cantilever of the site analysis dug to the first support's level plus the
// overexcavation. Forces at FS 1 with their extrema at the roots where they peak; the beam by
// the ninth edition's chapters E, F and H; each anchor's loads, tendon and lengths; the
// lagging under the apparent pressure.
//
// Units: ft, kips, ksf for the statics (kips per ft of depth on one beam), psf for pressures,
// ksi for stresses; depths from the top of the shoring; loads positive towards the excavation.
#pragma once

#include "beam_check.h"
#include "design_checks.h"
#include "lagging_check.h"
#include "site.h"
#include "site_analysis.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The methods a stage is analysed by, as every surface names them.
inline constexpr const char* CantileverStageMethod = "cantilever site analysis";
inline constexpr const char* FreeEarthMethod = "free-earth support about the support";
inline constexpr const char* HingeMethod = "hinge method";

// One stretch of the beam between two depths on which the shear and the moment at FS 1 are
// the integrated loads from the top plus a straight line: V = Vc(z) + Alpha,
// M = Mc(z) + Alpha z + Beta (Vc, Mc the shear and moment of the loads alone from the top).
struct tRestrainedPiece {
    double Top = 0, Bottom = 0; // ft
    double Alpha = 0;           // kips
    double Beta = 0;            // ft-kips
    // The largest |M| and |V| in the piece and their depths.
    double MaxMoment = 0, MaxMomentDepth = 0;
    double MaxShear = 0, MaxShearDepth = 0;
};

// A span of the beam between supports (or the top, or the toe at D0(1)) for the combined
// axial and bending check of chapter H.
struct tRestrainedSpan {
    double Top = 0, Bottom = 0; // ft
    double N = 0;               // kips, axial compression in the span
    double MaxMoment = 0;       // ft-kips, largest |M| in it
    double Cm = 1;              // 0.85 between two supports, 1.0 for the top span and the toe's
};

// One segment of the hinge method: from Top to Bottom, resting on Upper and Bottom.
struct tHingeSegment {
    double Top = 0, Upper = 0, Bottom = 0; // ft
    double Load = 0;                       // kips, the driving load on it
    double UpperReaction = 0, LowerReaction = 0; // kips
};

struct tRestrainedStage {
    int Number = 1;              // 1 the cantilever, n + 1 the final stage
    double Height = 0;           // ft
    int Supports = 0;            // how many stand in it
    const char* Method = CantileverStageMethod;
    bool Fallback = false;       // one support taken by the hinge method
    std::optional<double> R;     // kips, the hinge method's reaction at the excavation line
    bool RIgnored = false;       // R <= 0: the embedded part takes no load from above
    bool NoEmbedmentNeeded = false; // the soil at the excavation line resists at once
    std::optional<double> D0, D0_FS1, Embedment; // ft below the stage's excavation line
    double MaxMoment = 0, MaxMomentDepth = 0, MaxShear = 0, MaxShearDepth = 0;
    std::vector<double> SupportForces; // kips on one beam, horizontal
    double Axial = 0;            // kips, the sum of the supports' vertical components

    // The apparent pressure of a restrained stage.
    double Pa = 0;               // lb per ft of wall, the active thrust over the height
    double PT = 0;               // lb per ft, the apparent load
    bool ClayMinimum = false;    // P_T raised to the clay coefficient's
    double ApparentPressure = 0; // psf, p of the trapezoid
    double TrapezoidTop = 0, TrapezoidBottom = 0; // ft, where p starts and ends
    // The free-earth balance about the support at D0(FS) and at D0(1), ft-kips (0 at the root).
    std::vector<tHingeSegment> Segments;
    std::vector<tRestrainedPiece> Pieces;
    std::vector<tRestrainedSpan> Spans;
};

struct tRestrainedSupport {
    tSupport Support;
    double Force = 0;       // kips on one beam, horizontal, the largest over the stages
    int GoverningStage = 0; // the first stage with that force
    double Vertical = 0;    // kips, Force tan(inclination)
    double DesignLoad = 0;  // kips, Force / cos(inclination); a strut's its Force
    std::optional<double> TestLoad;
    std::optional<int> Strands;
    std::optional<double> FreeLength, BondLength, TotalLength; // ft
    bool Carries = true;    // false: the force is not positive
};

// The beam's checks with the restrained forces: bending, shear and the combined check.
struct tRestrainedShapeCheck {
    tBeamCheck Beam;
    double fa = 0, Fa = 0;          // ksi, of the span that governs the interaction
    double InteractionRatio = 0;
    int InteractionStage = 0;       // the stage and span of the largest ratio
    int InteractionSpan = 0;
    bool BendingOk = false, ShearOk = false;
};

struct tRestrainedAnalysis {
    double H = 0, FS = 0, FD = 0, Fy = 0, E = 0, Lb = 0;
    std::vector<tRestrainedStage> Stages; // from the cantilever to the final stage
    std::vector<tRestrainedSupport> Supports;

    double ApparentPressure = 0; // psf, the final stage's p
    std::optional<double> D0, D0_FS1;      // ft, the final stage's
    std::optional<double> Embedment, BeamLength, OrderLength; // ft
    double MaxMoment = 0, MaxMomentDepth = 0, MaxShear = 0, MaxShearDepth = 0;
    double AxialLoad = 0;

    // The shape: absent without one (or without A and ry: Error says so).
    std::string ShapeName;
    double Sx = 0, Ix = 0, A = 0, ry = 0;
    std::optional<tRestrainedShapeCheck> Shape;

    // The cantilever stage's site analysis: its deflection is the one checked.
    std::optional<tSiteAnalysis> Cantilever;
    std::optional<double> DeflectionLimit; // in
    std::optional<double> Deflection;      // in, stage 1's at the site's fixity
    bool DeflectionOk = true;

    double LaggingPressure = 0, LaggingPressureDepth = 0; // psf (R inside), ft
    tLaggingCheck Lagging;

    std::string Error; // why there is no solution; empty when there is one
    std::vector<std::string> Notes;
};

// The restrained analysis of a design whose site has supports. Throws ESiteError when the
// site breaks a rule with its wall (a support at or below H - 1 ft).
tRestrainedAnalysis RestrainedAnalysis(const tSiteAnalysisInput& in);
// The same forces checked with another shape (A in^2, ry in; Ix in^4).
tRestrainedShapeCheck CheckRestrainedShape(const tRestrainedAnalysis& analysis,
                                           const tBeamSection& section, double Ix, double A,
                                           double ry);

// The restrained analysis's checks, method "restrained": bending by the interaction ratio,
// shear, deflection (stage 1's, when a limit is set) and lagging; with no solution one failing
// check "restrained_analysis" carrying the error.
std::vector<tDesignCheck> RestrainedChecks(const tRestrainedAnalysis& analysis);

// The analysis of a design, or why there is none, shared by every surface.
struct tDesignRestrainedAnalysis {
    std::optional<tRestrainedAnalysis> Analysis;
    std::string Error; // "No restrained analysis: " and the rule broken
};
tDesignRestrainedAnalysis AnalyseRestrained(const tSiteAnalysisInput& input);

// The values a reader sees, in the order shown: the command line's keys of
// "restrained_analysis" with their units, decimals and captions. LaggingOK, a verdict, and the
// supports' and stages' tables are not among them.
struct tRestrainedField {
    const char* Name;
    const char* Unit;
    int Decimals;
    const char* Caption;
    std::optional<double> (*Get)(const tRestrainedAnalysis&); // absent where there is no value
};
const std::vector<tRestrainedField>& RestrainedFields();
// "restrained_analysis" as the command line writes it: the fields, LaggingOK, "supports" and
// "stages" (a strut's test load, strands and lengths null; a stage's R null but for the hinge
// method).
nlohmann::ordered_json RestrainedToJson(const tRestrainedAnalysis& analysis);
// The apparent pressure of the final stage at depth z, psf (0 below H).
double ApparentPressureAt(const tRestrainedAnalysis& analysis, double z);

struct tBasisChecks;
// What decides a design search on a wall with supports: the restrained analysis's bending
// (interaction) and shear, and stage 1's deflection where a limit is set; Kestrow's own checks
// do not. Without an analysis every shape fails. `analysis` is shared with the search.
tBasisChecks RestrainedSearchBasis(std::shared_ptr<const tRestrainedAnalysis> analysis);

// The notice beside Kestrow's own method when the wall has supports.
inline constexpr const char* CantileverOnlyNotice =
    "Kestrow's method applies to cantilever walls only: with supports it does not govern.";

// The strands of a tendon: 0.6 in seven-wire strand, Aps 0.217 in^2, fpu 270 ksi; design load
// at most 0.6 fpu Aps n, test load at most 0.8 fpu Aps n.
int StrandsFor(double designLoad, double testLoad);
