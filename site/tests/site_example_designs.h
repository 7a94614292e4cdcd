// The two worked designs of the site analysis as analysis inputs: the default design on W12X72
// with the default site and steel plate lagging, and sand over stiff clay over dense sand with
// water behind and in front and a strip, a line and a point load, on W24X104 (here with steel
// plate lagging; the worked example's timber is set where a test needs it).
#pragma once

#include "site_analysis.h"
#include "site_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <optional>
#include <string>

inline tSiteAnalysisInput SiteExampleDefault() {
    tSiteAnalysisInput in;
    in.ShapeName = "W12X72";
    in.HasShape = true;
    in.Section = {12.3, 0.430, 12.0, 0.670, 3.306, 1.530, 97.4};
    in.Ix = 597;
    in.SteelPlateLagging = true;
    return in;
}

inline tSiteAnalysisInput SiteExampleLayered() {
    tSiteAnalysisInput in;
    in.Wall = {14, 8, 2.5, 1, 0, 32, 120, 100, 1.33};
    in.Site = SiteFromJsonText(R"({
        "top_layer": {"gamma_sat": 125, "c": 0},
        "layers": [
            {"top": 9, "gamma": 110, "gamma_sat": 118, "phi": 0, "c": 1800, "label": "stiff clay"},
            {"top": 22, "gamma": 120, "gamma_sat": 130, "phi": 36, "c": 0, "label": "dense sand"}],
        "water": {"behind": 10, "front": 16},
        "surcharges": [
            {"kind": "strip", "q": 250, "a": 2, "b": 10, "label": "traffic"},
            {"kind": "line", "Q": 1.5, "x": 6, "label": "wall footing"},
            {"kind": "point", "P": 20, "x": 4, "label": "crane outrigger"}],
        "settings": {"deflection_limit": 2.0, "deflection_fixity": "zero_shear"}})");
    in.ShapeName = "W24X104";
    in.HasShape = true;
    in.Section = {24.1, 0.500, 12.8, 0.750, 3.378, 2.510, 258};
    in.Ix = 3100;
    in.SteelPlateLagging = false;
    return in;
}

// The heaviest work a site within its bounds can ask of the analysis: the tallest wall, ten
// cohesive layers (each with a tension zone), water on both sides, and twenty surcharges as
// close to the wall and as narrow as the bounds allow, with the largest minimum surcharge down
// to the deepest d_min. The loads are too large for any toe within the search, so the scan
// runs the whole 200 ft at both factors of safety.
inline tSiteAnalysisInput SiteExampleWorstLegal() {
    tSiteAnalysisInput in;
    in.Wall = {32, 10, 3, 5, 0, 30, 115, 500, 1.33};
    std::string json = R"({"top_layer": {"c": 300}, "layers": [)";
    for (int i = 0; i < MaxSiteLayers; ++i)
        json += std::string(i ? "," : "") + R"({"top": )" + std::to_string(3 + 7 * i) +
                R"(, "phi": )" + std::to_string(10 + 3 * i) + R"(, "c": )" +
                std::to_string(200 + 150 * i) + "}";
    json += R"(], "water": {"behind": 1, "front": 40}, "p_min": 1000, "d_min": 200,
               "surcharges": [)";
    for (int i = 0; i < MaxSurcharges; ++i) {
        const char* loads[] = {R"({"kind": "point", "P": 10000, "x": 0.01})",
                               R"({"kind": "line", "Q": 1000, "x": 0.01})",
                               R"({"kind": "strip", "q": 20000, "a": 0.01, "b": 0.1})",
                               R"({"kind": "strip", "q": 20000, "a": 0, "b": 0.1})"};
        json += std::string(i ? "," : "") + loads[i % 4];
    }
    in.Site = SiteFromJsonText(json + "]}");
    in.ShapeName = "W24X104";
    in.HasShape = true;
    in.Section = {24.1, 0.500, 12.8, 0.750, 3.378, 2.510, 258};
    in.Ix = 3100;
    return in;
}

// True when `actual` rounds to `expected` at six significant digits (0 to 1e-12).
inline ::testing::AssertionResult SameTo6(std::optional<double> actual, double expected) {
    if (!actual) return ::testing::AssertionFailure() << "no value, expected " << expected;
    if (expected == 0) {
        if (std::fabs(*actual) < 1e-12) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << *actual << " is not 0";
    }
    const double magnitude = std::floor(std::log10(std::fabs(expected)));
    const double tolerance = 0.5 * std::pow(10.0, magnitude - 5) * 1.0001;
    if (std::fabs(*actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(10) << *actual << " differs from "
                                         << expected << " at 6 significant digits";
}
