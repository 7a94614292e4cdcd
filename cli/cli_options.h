// The command line of kestrow-cli: the commands, their options and the usage text.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

// A wrong command line or a file that cannot be used: one line on stderr, exit 2.
class ECliError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One --set NAME=VALUE, checked against the input property table.
struct tOverride {
    std::string Name;
    double Value = 0;
};

enum class tCliCommand { Help, Calc, Save, Chart, Report, Sheet, Inputs, Design, Sweep, Site, Pressures };

// One --vary NAME=FROM:TO:STEP or NAME=V1,V2,...: the values in order. A range is held as
// its start, step and count and never spelt out, so a sweep too large to run is refused on
// its count alone.
struct tVary {
    std::string Name;
    std::vector<double> List; // NAME=V1,V2,...
    double From = 0, Step = 0;
    std::size_t Count = 0;    // NAME=FROM:TO:STEP: the number of values of the range
    std::size_t Size() const { return List.empty() ? Count : List.size(); }
    double ValueAt(std::size_t i) const {
        return List.empty() ? From + double(i) * Step : List[i];
    }
    std::vector<double> Values() const; // every value, for a short list
};

// The most designs a sweep calculates.
constexpr double MaxSweepDesigns = 1e8;

struct tCliOptions {
    tCliCommand Command = tCliCommand::Help;
    std::string File;   // project file read by calc/chart/report, written by save
    std::string Output; // -o: the picture, the PDF, or the sheet's text or HTML
    std::string
        Catalogue; // --catalogue; empty: data.dat in the working folder, else beside the program
    std::string Shape; // --shape; empty: the shape index as held
    bool Json = false;
    bool Points = false;
    std::vector<tOverride> Overrides; // in the order given
    std::string Kind;                 // chart: shear, moment or slope
    int Width = 0, Height = 0;        // chart: --size WxH, pixels
    int FirstPage = 1, LastPage = 0;  // report: --pages A-B; 0: to the report's last page
    // design and sweep --lightest: the search criteria (infinite when not given)
    double MaxDeflection = HUGE_VAL; // --max-deflection, in
    double MaxDepth = HUGE_VAL;      // --max-depth, in (nominal)
    std::string Family;              // --family W or HP; empty: both
    bool FitsHole = true;            // false with --no-fits-hole
    int Top = 0;                     // design --top N; 0: every passing shape
    std::vector<tVary> Varies;       // sweep --vary, the first one varying slowest
    bool Lightest = false;           // sweep --lightest
    std::string Batch;               // calc --batch FILE.jsonl, "-" for standard input
    std::string SiteFile;            // --site FILE.json: replaces the site of the project file
    std::string Basis;               // design, sweep --basis kestrow|site|both; empty: the site's
};

// Parses the arguments after the program name. Throws ECliError with a message
// fit for one line on stderr.
tCliOptions ParseArguments(const std::vector<std::string>& args);

// Parses a number written in C locale form ("12", "-0.5", "1e3", "nan", "inf").
// Throws ECliError naming `what` when the whole text is not one.
double ParseNumber(const std::string& text, const std::string& what);

// Refuses a value that no input takes, as --set, --vary and a batch line do alike: an
// infinity or a NaN (the calculation could only fail on it), and a ShapeIndex that is not a
// whole 32-bit number. `text` is the value as the user wrote it.
void CheckInputValue(const std::string& name, double value, const std::string& text);

std::string UsageText();
