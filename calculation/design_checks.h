// The design checks of a calculated wall, each with its verdict in words: the beam's bending
// and shear stress ratios, its section modulus, and the lagging against its largest size.
#pragma once

#include <string>
#include <vector>

class tKestrow;

struct tDesignCheck {
    std::string Name; // "bending", "shear", "section_modulus", "lagging"
    // bending, shear: the stress ratio; section_modulus: the provided Sx (in^3); lagging: the
    // required section modulus of the chosen lagging kind (in^3 per ft of height)
    double Value = 0;
    // 1, 1, the required Sx, the capacity of the largest size of the chosen lagging kind
    double Limit = 0;
    bool Ok = true;
    // What failed, with its numbers in the Results tab's decimals; empty when Ok. The site
    // analysis's checks always say what they found ("site analysis: ... <= 1.000").
    std::string Text;
    // Which method made the check: "kestrow" (these four) or "site" (the site analysis).
    std::string Method = "kestrow";
    // False for the checks of the method that the design basis leaves out: shown, but neither
    // failing the design nor in its summary.
    bool Governing = true;
};

// The four checks, in the order bending, shear, section_modulus, lagging.
std::vector<tDesignCheck> DesignChecks(const tKestrow& wall);
// True when every governing check passes.
bool ChecksOk(const std::vector<tDesignCheck>& checks);
// "Design checks: all OK", or "Design checks: NOT OK: " and the failing governing checks'
// texts joined by "; ".
std::string ChecksSummary(const std::vector<tDesignCheck>& checks);
