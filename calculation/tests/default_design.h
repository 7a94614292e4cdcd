// The built-in design's results to six significant digits: the one reference
// that the engine's tests and kestrow-cli's test check the default wall against.
// None of them depends on the chosen shape.
#pragma once

namespace DefaultDesign {

// Earth pressure and embedment.
inline constexpr double Ka = 0.333333, Kp = 3.00000, SurchargePressure = 24.0000;
inline constexpr double ActiveFluidPressure = 38.3333, PassiveFluidPressure = 259.398;
inline constexpr double Pa = 22.8480, H2 = 5.93568, DesignMoment = 184.084, DesignH3 = 4.88994;
inline constexpr double DesignEmbedment = 15.7156, BeamLength = 27.7156;
inline constexpr double DesignCoupleForce = 4.67245;
// The final distribution.
inline constexpr double MaxMoment = -180.949, MaxMomentLocation = 16.8511, H3 = 4.84813;
inline constexpr double EmbedmentDepth = 15.6319, CoupleForce = 4.71275;
// Lagging.
inline constexpr double WoodSoilPressure = 230.000, WoodMaxBM = 1322.50;
inline constexpr double WoodLaggingArea = 4.14815, WoodSectionModulus = 6.51077;
inline constexpr double SteelMaxBM = 0.690000, SteelSectionModulus = 0.276000;

struct tReference {
    const char* Name; // the result's name in kestrow-cli's JSON
    double Value;
};

// Every value above by name.
inline constexpr tReference All[] = {
    {"Ka", Ka},
    {"Kp", Kp},
    {"SurchargePressure", SurchargePressure},
    {"ActiveFluidPressure", ActiveFluidPressure},
    {"PassiveFluidPressure", PassiveFluidPressure},
    {"Pa", Pa},
    {"H2", H2},
    {"DesignMoment", DesignMoment},
    {"DesignH3", DesignH3},
    {"DesignEmbedment", DesignEmbedment},
    {"BeamLength", BeamLength},
    {"DesignCoupleForce", DesignCoupleForce},
    {"MaxMoment", MaxMoment},
    {"MaxMomentLocation", MaxMomentLocation},
    {"H3", H3},
    {"EmbedmentDepth", EmbedmentDepth},
    {"CoupleForce", CoupleForce},
    {"WoodSoilPressure", WoodSoilPressure},
    {"WoodMaxBM", WoodMaxBM},
    {"WoodLaggingArea", WoodLaggingArea},
    {"WoodSectionModulus", WoodSectionModulus},
    {"SteelMaxBM", SteelMaxBM},
    {"SteelSectionModulus", SteelSectionModulus},
};

} // namespace DefaultDesign
