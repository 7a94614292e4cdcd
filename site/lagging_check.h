// The lagging of the site analysis: a simple span between two beams under the largest
// pressure over the shored height, reduced by soil arching, sized from the thinnest timber
// board or steel plate that carries it.
#pragma once

#include <optional>
#include <string>

struct tLaggingInput {
    double Pressure = 0;  // psf, the design pressure p
    double Span = 8;      // ft, the beam spacing S
    double R = 0.6;       // arching reduction of the pressure
    bool SteelPlate = false;
    double Fb = 1250;     // psi, timber bending (LaggingFb)
    double Fv = 135;      // psi, timber horizontal shear (LaggingFv)
    double Cd = 1.3;      // load duration factor (LaggingCd)
    double Cfy = 1.5;     // flat use factor (LaggingCfy)
};

struct tLaggingCheck {
    double Moment = 0;  // lb-ft per ft of wall height, R p l^2 / 8
    double Shear = 0;   // lb per ft of wall height, R p l / 2
    double AllowableBending = 0; // psi: Fb Cd Cfy for timber, 0.75 x 36 ksi for plate
    double AllowableShear = 0;   // psi: Fv Cd for timber; 0 for plate (not checked)
    // The chosen size: nominal timber thickness or plate thickness, in; absent when none fits.
    std::optional<double> Size;
    double Thickness = 0; // in, dressed timber or plate, of the chosen size or the largest one
    // The pressure that the chosen size, or the largest when none fits, carries, psf.
    double Carries = 0;
    bool Ok = false;
    // "0.875 in steel plate", "4 in nominal timber (3.5 in dressed)", or why none fits.
    std::string Text;
};

tLaggingCheck CheckLagging(const tLaggingInput& in);
