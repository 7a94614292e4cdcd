// The manual's generated parts, written from the engine's own tables, so the manual cannot
// disagree with the program about a unit, a range or a default.
#include "make_manual.h"

#include "calculation.h"
#include "design_checks.h"
#include "misc.h"
#include "results.h"
#include "site.h"

#include <cctype>
#include <sstream>

namespace {

// The shortest number text, with the minus sign as a reader expects it.
std::string Number(double value) {
    // std::to_chars without a format gives the shortest text that reads back to the same double,
    // for example 30 gives "30" and 0.5 gives "0.5".
    return FormatShortest(value);
}

// Line breaks become spaces, each run of spaces shrinks to one, and one trailing colon is dropped,
// so "Soil Friction \nAngle, phi:" becomes "Soil Friction Angle, phi".
std::string OneLine(const char* caption) {
    std::string text = caption;
    for (char& c : text)
        if (c == '\n') c = ' ';
    // "Allowable Lagging  Bending" from a line break after a space: one space.
    std::string out;
    for (char c : text)
        if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    if (!out.empty() && out.back() == ':') out.pop_back();
    return out;
}

// Builds one row per wall input, in the order InputProperties holds them, with the default written
// as a number.
std::vector<tManualRow> WallInputRows() {
    std::vector<tManualRow> rows;
    for (const tInputProperty& p : InputProperties())
        rows.push_back({p.Name, OneLine(p.Caption), p.Unit, ManualRangeText(p),
                        Number(p.Default), p.Meaning});
    return rows;
}

// Site captions and defaults are used as stored, since DefaultText is already text.
std::vector<tManualRow> SiteInputRows() {
    std::vector<tManualRow> rows;
    for (const tSiteInputProperty& p : SiteInputProperties())
        rows.push_back({p.Name, p.Caption, p.Unit, SiteRangeText(p), p.DefaultText, p.Meaning});
    return rows;
}

// The input tables of the manual, one line each: a table of another part of the design joins
// by a line here with the function that turns its rows into manual rows.
const tManualTable InputTables[] = {
    {"wall-inputs", "The wall", WallInputRows},
    {"site-inputs", "The site", SiteInputRows},
};

} // namespace

// When MaxInput is set, another input holds the upper bound and its name is lowercased, so Min 0
// with MaxInput "Phi" gives "0 to phi". The lower bound is always numeric.
std::string ManualRangeText(const tInputProperty& p) {
    if (!p.Bounded()) return "any value";
    std::string max = Number(p.Max);
    if (p.MaxInput) {
        max = p.MaxInput;
        for (char& c : max)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return Number(p.Min) + " to " + max;
}

std::string SiteRangeText(const tSiteInputProperty& p) {
    using K = tSiteValueKind;
    // The bounds are built before the switch for every kind. With ZeroAllowed, Min 0.01 and Max
    // 200, the result is "0, or 0.01 to 200". With MinExclusive, Min 0 and Max 100, it is "above
    // 0, up to 100".
    const std::string bounds =
        (p.ZeroAllowed ? "0, or " : "") +
        (p.MinExclusive ? "above " + Number(p.Min) + ", up to " + Number(p.Max)
                        : Number(p.Min) + " to " + Number(p.Max));
    switch (p.Kind) {
    case K::Number:
        return bounds;
    case K::Optional:
        if (p.Choices && std::string(p.Choices) == "H/n") return bounds + ", H/n or none";
        // The "l/n" case drops the bounds prefix entirely, giving, for example, "l/n with n from
        // 10 to 10000, or none". Any other optional value appends its Choices, such as "0.5 to 5,
        // or auto", or appends "none" when Choices is null.
        if (p.Choices && std::string(p.Choices) == "l/n")
            return "l/n with n from " + Number(p.Min) + " to " + Number(p.Max) + ", or none";
        return bounds + ", or " + (p.Choices ? p.Choices : "none");
    case K::Follows:
        // Appends the name of the wall input that the value follows, for example "70 to 160, or
        // Gamma".
        return bounds + ", or " + p.FollowsWall;
    case K::Choice: {
        // Choices must be non-null here. Each '|' becomes ", ", so "strip|line|point" becomes
        // "strip, line, point", and the numeric bounds are not used.
        std::string out;
        for (const char* c = p.Choices; *c; ++c)
            out += *c == '|' ? std::string(", ") : std::string(1, *c);
        return out;
    }
    case K::Switch:
        return "true or false";
    case K::Text:
        return "at most " + std::to_string(MaxLabelLength) + " characters";
    }
    // Reached only for a Kind value outside the listed cases.
    return bounds;
}

// Only &, <, > and the double quote are escaped. The result is therefore fit for element text and
// double-quoted attributes.
std::string HtmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Each row gets the id "input-" plus its name, and its unit, range and default cells carry
// classes. The manual tests look rows up by that id and those cells.
std::string InputTablesHtml() {
    std::ostringstream html;
    for (const tManualTable& table : InputTables) {
        html << "<h3 id=\"" << table.Id << "\">" << HtmlEscaped(table.Title) << "</h3>\n"
             << "<table class=\"inputs\">\n<tr><th>Input</th><th>Name</th><th>Unit</th>"
                "<th>Range</th><th>Default</th><th>Meaning</th></tr>\n";
        for (const tManualRow& row : table.Rows())
            html << "<tr id=\"input-" << HtmlEscaped(row.Name) << "\"><td>"
                 << HtmlEscaped(row.Caption) << "</td><td><code>" << HtmlEscaped(row.Name)
                 << "</code></td><td class=\"unit\">" << HtmlEscaped(row.Unit)
                 << "</td><td class=\"range\">" << HtmlEscaped(row.Range)
                 << "</td><td class=\"default\">" << HtmlEscaped(row.Default) << "</td><td>"
                 << HtmlEscaped(row.Meaning) << "</td></tr>\n";
        html << "</table>\n";
    }
    return html.str();
}

// The groups array is indexed by r.Group, so Group must lie from 0 to 4. A heading is written
// whenever Group changes, so each group gets a single heading only if ResultProperties keeps its
// groups contiguous.
std::string ResultTableHtml() {
    static const char* const groups[] = {"Geotechnical Analysis", "Structural Design",
                                         "Lagging Design (wood)", "Lagging Design (steel plate)",
                                         "Intermediate values (kestrow-cli and the sheet)"};
    std::ostringstream html;
    html << "<table class=\"results\">\n<tr><th>Result</th><th>Name</th><th>Unit</th>"
            "<th>Decimals</th><th>Design check</th></tr>\n";
    int group = -1;
    for (const tResultProperty& r : ResultProperties()) {
        if (static_cast<int>(r.Group) != group) {
            group = static_cast<int>(r.Group);
            html << "<tr><th colspan=\"5\" class=\"group\">" << groups[group] << "</th></tr>\n";
        }
        std::string caption = r.Caption;
        // Context is dereferenced, so it must be non-null; an empty Context adds nothing.
        if (*r.Context) caption += std::string(" (") + r.Context + ")";
        html << "<tr id=\"result-" << r.Name << "\"><td>" << HtmlEscaped(caption)
             << "</td><td><code>" << r.Name << "</code></td><td>" << HtmlEscaped(r.Unit)
             << "</td><td>" << (r.Text ? std::string("text") : std::to_string(r.Decimals))
             << "</td><td>" << (r.Check ? r.Check : "") << "</td></tr>\n";
    }
    html << "</table>\n";
    return html.str();
}

// After each replacement, the search resumes past the inserted text, so a marker inside the
// replacement is not expanded again. The version is replaced last, so "@VERSION@" inside a
// generated table is filled in too.
std::string FilledManual(std::string templateText, const std::string& version) {
    const auto replace = [&](const std::string& marker, const std::string& by) {
        for (std::size_t at = templateText.find(marker); at != std::string::npos;
             at = templateText.find(marker, at + by.size()))
            templateText.replace(at, marker.size(), by);
    };
    replace("<!-- @INPUT_TABLES@ -->", InputTablesHtml());
    replace("<!-- @RESULT_TABLE@ -->", ResultTableHtml());
    replace("@VERSION@", version);
    return templateText;
}

