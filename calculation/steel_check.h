// Allowable-stress checks of a soldier beam's section: bending about the strong axis with
// flange slenderness and lateral-torsional buckling, and gross shear, for a steel of 50 ksi.
#pragma once

#include <optional>

// What the checks read. A section value is absent when no shape is chosen or its catalogue
// text does not read as a number; a check that needs an absent value fails and gives 0.
struct tSteelCheckInput {
    std::optional<double> d;     // in, depth of the section
    std::optional<double> tw;    // in, web thickness
    std::optional<double> bf;    // in, flange width
    std::optional<double> tf;    // in, flange thickness
    std::optional<double> rT;    // in, radius of gyration of flange plus a third of the web
    std::optional<double> dAf;   // 1/in, depth over compression flange area
    std::optional<double> Sx;    // in^3, elastic section modulus
    std::optional<double> A;     // in^2, area (a catalogue of an earlier build has none)
    std::optional<double> ry;    // in, radius of gyration about the weak axis
    double L = 0;                // ft, beam length (top of shoring to foot)
    double M = 0;                // ft-kips, most negative moment; 0 without a distribution
    std::optional<double> Vfoot; // kips, shear at the foot; absent without a distribution
    double fy = 30;              // ksi, the wall's allowable bending stress
};

// Every operation is computed afresh from the input and the operations it builds on; each
// gives 0 when its own computation fails, and an operation that uses it goes on with that 0.
class tSteelCheck {
public:
    explicit tSteelCheck(const tSteelCheckInput& input) : In(input) {}

    double RequiredSx() const; // in^3
    double ProvidedSx() const; // in^3
    double AISC_fbx() const;   // ksi, actual bending stress
    double AISC_Fbx() const;   // ksi, allowable bending stress
    double AISC_BendingSR() const;
    double AISC_fv() const; // ksi, actual gross shear stress
    double AISC_Fv() const; // ksi, allowable shear stress
    double AISC_ShearSR() const;
    // in, the diagonal of the section's bounding rectangle, sqrt(d² + bf²): the smallest hole
    // diameter the beam can be set in.
    double BeamDiagonal() const;

    double AISC_Lc() const; // ft, whole feet
    double AISC_Lu() const; // ft, whole feet
    double AISC_kc() const;
    double AISC_Qs() const;
    double AISC_FbInelastic() const;  // ksi
    double AISC_FbElastic() const;    // ksi
    double AISC_FbFlangeArea() const; // ksi
    double AISC_FbNoncompact() const; // ksi

private:
    tSteelCheckInput In;
};

// To the nearest whole number, a value exactly halfway to the even one (2.5 gives 2). Throws
// EInvalidOp when the value is not finite or has no 64-bit integer.
double RoundHalfEven(double value);
