// The design checks the calculation sheet closes with, and the capacities of the largest
// lagging sizes it compares the required section moduli against.
#pragma once

#include <string>
#include <vector>

class tKestrow;

// in^3: the section modulus of the largest timber board and of the thicker steel plate.
double SheetWoodLaggingCapacity();
double SheetSteelLaggingCapacity();

// One check: what is compared, the demand against the capacity, and whether it passes.
struct tSheetCheck {
    std::string Name;                   // "Bending", "Shear", ...
    std::string Compare;                // "S.R. < 1", "Provided Sx >= Required Sx"
    std::string DemandKey, CapacityKey; // sheet keys of the two numbers compared
    double Demand = 0, Capacity = 0;
    bool Passes = false;
};

std::vector<tSheetCheck> SheetDesignChecks(const tKestrow& wall);
