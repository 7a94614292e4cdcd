// The lagging sizes offered for a required section modulus (in^3).
#pragma once

#include <string>

// One of the three pressure-treated 12-inch timber boards.
std::string WoodLaggingSizeFor(double sectionModulus);
// One of the two steel plates.
std::string SteelLaggingSizeFor(double sectionModulus);

// in^3: the timber lagging's required section modulus, 12 Mw / (Fb Cd Cfy), for a moment Mw
// in lb-ft per ft. Raises the EMathError of the operation that fails (a zero divisor, an
// overflow); the wall model's WoodSectionModulus reads such a failure as 0.
double WoodSectionModulusOf(double maxBM, double fb, double cd, double cfy);
