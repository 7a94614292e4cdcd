// The design to build as the Results tab and the report's site page write it: one row per value
// with its caption, its text and the method it comes from, so that both say the same.
#pragma once

#include "design_to_build.h"
#include "misc.h"

#include <optional>
#include <string>
#include <vector>

struct tDesignRow {
    // "Shape", "Embedment", "BeamLength", "OrderLength", "Lagging", "Deflection"; a support's
    // "Anchor" or "Strut"
    const char* Name;
    std::string Caption; // "Embedment D"
    std::string Value;   // "21.60 ft", "4 in nominal timber", "0.91 in, fixed at the toe"
    std::string Method;  // "site analysis" or "Kestrow's method"; empty for the shape
};

// The basis in words, as a reader of the design to build needs it.
inline std::string DesignBasisWords(tDesignBasis basis) {
    switch (basis) {
    case tDesignBasis::Both:
        return "both methods, Kestrow's and the site analysis: the larger embedment, beam "
               "length and lagging of the two, the site analysis's deflection";
    case tDesignBasis::Site:
        return "the site analysis";
    case tDesignBasis::Kestrow:
        return "Kestrow's method";
    }
    return "";
}

// An input as typed: at most three decimals, no trailing zeros ("8", "2.5").
inline std::string DesignInputText(double v, char separator = '.') {
    std::string text = FormatFixed(v, 3, separator);
    if (text.find(separator) != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == separator) text.pop_back();
    }
    return text;
}

// Lengths in ft with two decimals (the length to order whole), the deflection in inches with
// two; "none" where the governing method has no value.
inline std::vector<tDesignRow> DesignToBuildRows(const tDesignToBuild& d, char separator = '.') {
    const auto number = [separator](const std::optional<double>& v, int decimals,
                                    const char* unit) {
        return v ? FormatFixed(*v, decimals, separator) + unit : std::string("none");
    };
    const std::string shape = d.Shape.empty() ? std::string("none") : d.Shape;
    return {
        {"Shape", "Shape",
         shape + ", Fy " + DesignInputText(d.Fy, separator) + " ksi, S " +
             DesignInputText(d.S, separator) + " ft, B " + DesignInputText(d.B, separator) + " ft",
         ""},
        {"Embedment", "Embedment D", number(d.Embedment, 2, " ft"),
         DesignMethodWords(d.Source.Embedment)},
        {"BeamLength", "Beam length", number(d.BeamLength, 2, " ft"),
         DesignMethodWords(d.Source.BeamLength)},
        {"OrderLength", "Length to order", number(d.OrderLength, 0, " ft"),
         DesignMethodWords(d.Source.BeamLength)},
        {"Lagging", "Lagging", d.LaggingText.empty() ? std::string("none") : d.LaggingText,
         DesignMethodWords(d.Source.LaggingSize)},
        {"Deflection", "Deflection at the top",
         d.Deflection ? FormatFixed(*d.Deflection, 2, separator) + " in, fixed at " +
                            DeflectionFixityWords(d.DeflectionFixity)
                      : std::string("none"),
         DesignMethodWords(d.Source.Deflection)},
    };
}

// A restrained wall's supports as the design to build lists them after the beam and lagging:
// an anchor's design load, test load and total length, a strut's force (kips on one beam);
// "carries no load" where the analysis finds none.
inline std::vector<tDesignRow> DesignSupportRows(const tDesignToBuild& d, char separator = '.') {
    std::vector<tDesignRow> rows;
    for (std::size_t i = 0; i < d.Supports.size(); ++i) {
        const tDesignToBuild::tSupportToBuild& s = d.Supports[i];
        const bool anchor = s.Kind == "anchor";
        std::string caption = (anchor ? "Anchor " : "Strut ") +
                              (s.Label.empty() ? std::to_string(i + 1) : s.Label) + " at " +
                              DesignInputText(s.Depth, separator) + " ft";
        const auto kips = [separator](double v) { return FormatFixed(v, 2, separator) + " kips"; };
        std::string value;
        if (!anchor)
            value = "force " + kips(s.Force);
        else if (!s.TestLoad || !s.TotalLength)
            value = "carries no load";
        else
            value = "design " + FormatFixed(s.DesignLoad, 2, separator) + ", test " +
                    kips(*s.TestLoad) + ", total " + FormatFixed(*s.TotalLength, 2, separator) +
                    " ft";
        rows.push_back({anchor ? "Anchor" : "Strut", std::move(caption), std::move(value),
                        "restrained analysis"});
    }
    return rows;
}
