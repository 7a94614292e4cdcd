// The lagging sizes offered for a required section modulus (in^3).
#pragma once

#include <string>

// One of the three pressure-treated 12-inch timber boards.
std::string WoodLaggingSizeFor(double sectionModulus);
// One of the two steel plates.
std::string SteelLaggingSizeFor(double sectionModulus);
