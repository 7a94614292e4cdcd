// A second opinion on a design: the published simplified method for cantilever soldier piles
// (free-earth support, full passive wedge over an arching width, toe at depth D0 where the
// moments about the toe balance), computed from the same inputs as the wall model and shown
// beside its results. It never feeds back into the wall model's own results.
#pragma once

#include <optional>
#include <string>
#include <vector>

class tKestrow;

// What the simplified method reads, in the wall model's units. Filled from a wall by
// CrossCheckInputOf; every field may also be given directly (a published example, a factor
// of safety below the wall's lower bound).
struct tCrossCheckInput {
    double Phi = 30;        // degrees, soil friction angle
    double Gamma = 115;     // pcf, soil unit weight
    double Ka = 0;          // the wall's sloping-backfill active coefficient (along the slope)
    double Beta = 0;        // degrees, backfill slope; Ka x cos(Beta) is the horizontal part
    double Qs = 72;         // psf, uniform surcharge
    double FS = 1.33;       // factor of safety on the passive resistance
    double X = 0;           // ft, depth below the excavation with no passive resistance
    double H = 12;          // ft, shored height
    double S = 8;           // ft, beam spacing
    double B = 2;           // ft, drill hole diameter
    double Fy = 30;         // ksi, allowable bending stress for the required section modulus
    double Sx = 0;          // in^3 of the chosen shape; 0 without one
    double Fbx = 0;         // ksi, the shape's allowable bending stress; 0 without one
    double SeismicLoad = 0; // kips; the method has no place for it
};

// One force of the moment balance about the toe at depth D0, with the texts that describe it
// on a calculation sheet.
struct tCrossCheckForce {
    const char* Name;       // "PAs", "PA1", "PA21", "PA22", "Pp"
    const char* Formula;    // how the force is found, e.g. "s x H x S"
    const char* ArmFormula; // its arm above the toe, e.g. "H/2 + D0"
    bool Resisting;         // passive resistance; the others drive the wall over
    double Force;           // kips on one beam
    double Arm;             // ft above the toe
    double Moment;          // ft-kips about the toe, Force x Arm
};

struct tCrossCheck {
    // Always given, unless the active coefficient is missing (then Error says so).
    double KaH = 0;              // Ka x cos(Beta)
    double Kp = 0;               // tan^2(45 + Phi/2), level ground in front of the wall
    double ArchingFactor = 0;    // f = 0.08 Phi, at most 3
    double PassiveWidth = 0;     // ft, w = f x B, at most S
    double LateralSurcharge = 0; // psf, the larger of Ka_h x Qs and 72
    double ActivePressure = 0;   // ksf, gamma Ka_h H at the excavation line

    // Roots of the method; absent when they do not exist, and Error says why.
    std::optional<double> D0;             // ft below the excavation, moments balanced at FS
    std::optional<double> Embedment;      // ft, D = 1.2 D0
    std::optional<double> D0_FS1;         // ft, the same balance at FS 1
    std::optional<double> ZeroShearDepth; // ft below the excavation, Y, at FS 1
    std::optional<double> MaxMoment;      // ft-kips, at Y, a positive magnitude
    std::optional<double> MaxShear;       // kips at the toe D0_FS1, a positive magnitude
    std::optional<double> RequiredSx;     // in^3, MaxMoment at Fy
    std::optional<double> StressRatio;    // MaxMoment x 12 / Sx over Fbx; absent without a shape

    // The forces of the balance at D0, driving first, then the passive resistance; empty
    // without D0.
    std::vector<tCrossCheckForce> Forces;

    std::string Error; // why a value above is absent; empty when all are there
    std::string Note;  // what the method leaves out of this design; empty when nothing

    // The coefficients exist unless the method could not start (Kp is never 0 otherwise).
    bool HasCoefficients() const { return Kp > 0; }
};

// The values a reader sees, in the order shown: the command line's keys and the captions,
// units and decimals of every place that prints them.
struct tCrossCheckField {
    const char* Name;    // "Ka", "Kp", "ArchingFactor", ..., "StressRatio"
    const char* Unit;    // "ft", "psf", "ft-kips", "kips", "in^3" or ""
    int Decimals;        // as printed
    const char* Caption; // what it is, in words
    std::optional<double> (*Get)(const tCrossCheck&); // absent when the method has no value
};
const std::vector<tCrossCheckField>& CrossCheckFields();

// The simplified method against the wall model's own results: the ratios a reviewer reads
// first. Absent where the wall model's value is 0 (the moment before a calculation) or the
// method has no root.
struct tCrossCheckRatios {
    std::optional<double> Embedment; // D over the wall model's embedment depth e
    std::optional<double> Moment;    // MaxMoment over the magnitude of the wall model's moment
};
tCrossCheckRatios CrossCheckRatiosOf(const tCrossCheck& check, const tKestrow& wall);

// A simplified-method moment more than 10 % above the wall model's is worth a word: the two
// methods agree closely on ordinary walls, so a larger gap says this design leaves the range
// where the wall model has been compared.
inline constexpr double CrossCheckMomentMargin = 1.10;
bool CrossCheckMomentHigh(const std::optional<double>& momentRatio);

tCrossCheckInput CrossCheckInputOf(const tKestrow& wall);
tCrossCheck CrossCheck(const tCrossCheckInput& in);
inline tCrossCheck CrossCheckOf(const tKestrow& wall) {
    return CrossCheck(CrossCheckInputOf(wall));
}
