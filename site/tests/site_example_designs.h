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
