// The design to build: the one answer a designer orders and a checker signs, composed from
// Kestrow's own method and the site analysis on the site's design basis, each value with the
// method that governs it. And the results of one Calculate, made once and read by every place
// that shows them (the window's tabs, the report, the sheet, kestrow-cli).
#pragma once

#include "crosscheck.h"
#include "design_checks.h"
#include "site.h"
#include "site_analysis.h"

#include <optional>
#include <string>
#include <vector>

class tKestrow;

struct tDesignToBuild {
    tDesignBasis Basis = tDesignBasis::Both;

    // What an order needs of the beam.
    std::string Shape; // empty without a shape
    double Fy = 0;     // ksi: the site's Fy where the site analysis is part of the basis, else 50
    double S = 0, B = 0; // ft: beam spacing and drill hole diameter

    // The embedment and the beam: on "both" the larger of the two methods', on "site" the
    // site analysis's, on "kestrow" Kestrow's. Absent when the governing method has none.
    std::optional<double> Embedment;  // ft below the excavation line
    std::optional<double> BeamLength; // ft
    std::optional<double> OrderLength; // ft, BeamLength rounded up to a whole foot

    // The lagging of the chosen kind ("timber" or "steel plate"): its thickness (nominal timber
    // or plate, in), the larger of the two methods' on "both"; absent when a governing method
    // finds no size that carries its pressure (the design is NOT OK then).
    std::string LaggingKind;
    std::optional<double> LaggingSize; // in
    std::string LaggingText;           // "4 in nominal timber", "0.875 in steel plate", or why none

    // The deflection at the top of the beam: the site analysis's at its stated fixity ("toe" or
    // "zero_shear"); on "kestrow" Kestrow's, fixity "excavation_line". Absent when none.
    std::optional<double> Deflection; // in
    std::string DeflectionFixity;

    // The verdict on the basis: BasisOk and BasisSummary of the design's checks.
    bool ChecksOk = false;
    std::string Verdict;

    // The method each value comes from: "kestrow" or "site" (a tie gives "site"); with
    // supports "restrained" (the restrained analysis; the deflection its cantilever stage's).
    struct tSource {
        std::string Embedment, BeamLength, LaggingSize, Deflection;
    } Source;

    // A restrained wall's supports, from the top down: each one's force on one beam and, for
    // an anchor, its design and test loads, strands and lengths (absent for a strut, or for a
    // support that carries no load in this design).
    struct tSupportToBuild {
        double Depth = 0;       // ft from the top
        std::string Kind;       // "anchor" or "strut"
        double Inclination = 0; // deg below horizontal
        std::string Label;
        double Force = 0;       // kips, horizontal
        double DesignLoad = 0;  // kips along the tendon (a strut's force)
        std::optional<double> TestLoad;
        std::optional<int> Strands;
        std::optional<double> FreeLength, BondLength, TotalLength; // ft
    };
    std::vector<tSupportToBuild> Supports;
};

// The results of one Calculate. Wall is calculated before this is made (its results are read
// through it); CalcError is the text of a failed calculation, empty when it succeeded.
struct tDesignResults {
    std::string CalcError;
    std::optional<tCrossCheck> CrossCheck; // always made: it reads the inputs alone
    tDesignSiteAnalysis Site;
    tDesignBasis Basis = tDesignBasis::Both;
    std::vector<tDesignCheck> Checks; // Kestrow's and the site's on the basis
    tDesignToBuild Design;            // meaningful only when CalcError is empty
};

// The words every place shows the design to build with: a method ("site analysis",
// "Kestrow's method") for a Source value, and where the beam is fixed for a DeflectionFixity
// ("the toe", "the zero-shear depth", "the excavation line").
const char* DesignMethodWords(const std::string& source);
const char* DeflectionFixityWords(const std::string& fixity);

// The design to build of a calculated wall and its site analysis on a basis.
tDesignToBuild DesignToBuild(const tKestrow& wall, const tDesignSiteAnalysis& site,
                             const std::vector<tDesignCheck>& checks, tDesignBasis basis);

// Every result of a Calculate that the wall model does not hold itself: the cross-check, the
// site analysis (once), the checks on the basis and the design to build.
tDesignResults DesignResultsOf(const tKestrow& calculatedWall, const std::string& calcError,
                               const tSite& site);
