// The two worked designs of the site analysis as analysis inputs: the default design on W12X72
// with the default site and steel plate lagging, and sand over stiff clay over dense sand with
// water behind and in front and a strip, a line and a point load, on W24X104 (here with steel
// plate lagging; the worked example's timber is set where a test needs it).
#pragma once

#include "site_analysis.h"
#include "site_json.h"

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
