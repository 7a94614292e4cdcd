// The lagging of the site analysis: a simple span between two beams under the largest lagging
// pressure over the shored height (soil arching already in it), sized from the thinnest timber
// board or steel plate that carries it; a plate's deflection is reported, and checked when a
// limit is set.
#pragma once

#include <optional>
#include <string>

struct tLaggingInput {
    double Pressure = 0;  // psf, the design pressure p (arching reduction included)
    double Span = 8;      // ft, the design span l
    bool SteelPlate = false;
    double Fb = 1250;     // psi, timber bending (LaggingFb)
    double Fv = 135;      // psi, timber horizontal shear (LaggingFv)
    double Cd = 1.3;      // load duration factor (LaggingCd)
    double Cfy = 1.5;     // flat use factor (LaggingCfy)
    std::optional<double> DeflectionN; // a plate's limit l/n; none: reported without a verdict
};

// E of the steel plate, psi.
constexpr double LaggingPlateE = 29e6;

struct tLaggingCheck {
    double Moment = 0;  // lb-ft per ft of wall height, p l^2 / 8
    double Shear = 0;   // lb per ft of wall height, p l / 2
    double AllowableBending = 0; // psi: Fb Cd Cfy for timber, 0.75 x 36 ksi for plate
    double AllowableShear = 0;   // psi: Fv Cd for timber; 0 for plate (not checked)
    // The chosen size: nominal timber thickness or plate thickness, in; absent when none fits.
    std::optional<double> Size;
    double Thickness = 0; // in, dressed timber or plate, of the chosen size or the largest one
    // The pressure that the chosen size, or the largest when none fits, carries, psf.
    double Carries = 0;
    // A plate's mid-span deflection 5 w l^4 / (384 E I) under p on a 12 in strip of the
    // thickness above, in; and the limit l/n in inches when one is set.
    std::optional<double> Deflection;
    std::optional<double> DeflectionLimit;
    bool Ok = false;
    // "0.875 in steel plate", "4 in nominal timber (3.5 in dressed)", or why none fits.
    std::string Text;
};

tLaggingCheck CheckLagging(const tLaggingInput& in);
// The mid-span deflection (in) of a 12 in strip of plate t in thick under p psf on l ft.
double PlateDeflection(double p, double l, double t);
