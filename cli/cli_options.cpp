// Parsing of the kestrow-cli command line into tCliOptions.
#include "cli_options.h"

#include "calculation.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace {

// One row per command: the name matched against the first argument, the options it accepts (any
// other is refused, naming the command) and whether a file name must be given; in the table below
// only save requires one.
struct tCommandInfo {
    const char* Name;
    tCliCommand Command;
    // Looked up after an "--option=value" argument is cut at its '=', so "--set=NAME=1" is checked
    // as "--set".
    std::set<std::string> Options; // the options the command accepts
    bool FileRequired;
};

// Searched from the first row to the last by ParseArguments. An option is accepted only by the
// commands that list it: "--points" with chart, or "--batch" with anything but calc, is a usage
// error.
const tCommandInfo Commands[] = {
    {"calc",
     tCliCommand::Calc,
     {"--json", "--points", "--catalogue", "--shape", "--set", "--batch", "--site"},
     false},
    {"save", tCliCommand::Save, {"--catalogue", "--shape", "--set", "--site"}, true},
    {"chart",
     tCliCommand::Chart,
     {"--kind", "--size", "-o", "--catalogue", "--shape", "--set", "--site"},
     false},
    {"report",
     tCliCommand::Report,
     {"-o", "--pages", "--site-pages", "--catalogue", "--shape", "--set", "--site"},
     false},
    {"sheet", tCliCommand::Sheet, {"-o", "--catalogue", "--shape", "--set", "--site"}, false},
    {"inputs", tCliCommand::Inputs, {"--json"}, false},
    {"design",
     tCliCommand::Design,
     {"--json", "--catalogue", "--shape", "--set", "--max-deflection", "--max-depth", "--family",
      "--no-fits-hole", "--top", "--site", "--basis"},
     false},
    {"sweep",
     tCliCommand::Sweep,
     {"-o", "--vary", "--lightest", "--catalogue", "--shape", "--set", "--max-deflection",
      "--max-depth", "--family", "--no-fits-hole", "--site", "--basis"},
     false},
    {"site", tCliCommand::Site, {"--json", "--site", "--set"}, false},
    {"pressures", tCliCommand::Pressures, {"-o", "--catalogue", "--shape", "--set", "--site"}, false},
};

// The options that are bare flags; every other option needs a value, either joined as
// "--option=value" or taken from the next argument.
bool TakesValue(const std::string& option) {
    return option != "--json" && option != "--points" && option != "--lightest" &&
           option != "--no-fits-hole" &&
           option != "--site-pages";
}

// Every input name in InputProperties order, joined by ", ", for the error messages of --set and
// --vary.
std::string KnownInputNames() {
    std::string names;
    for (const tInputProperty& p : InputProperties())
        names += (names.empty() ? "" : ", ") + std::string(p.Name);
    return names;
}

// Cuts the text at its first '='. "=5" and "NAME" without '=' are refused, and "NAME=1=2" leaves
// "1=2", which ParseNumber refuses. The name must be a known input; the value must pass
// ParseNumber and CheckInputValue.
tOverride ParseOverride(const std::string& text) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        throw ECliError("--set expects NAME=VALUE, got '" + text + "'");
    tOverride o{text.substr(0, eq), 0};
    if (!FindInputProperty(o.Name))
        throw ECliError("unknown input '" + o.Name + "' (inputs: " + KnownInputNames() + ")");
    o.Value = ParseNumber(text.substr(eq + 1), o.Name);
    CheckInputValue(o.Name, o.Value, text.substr(eq + 1));
    return o;
}

// Reads a decimal int that must fill the whole text and be above 0: "12px" fails the end check,
// "0" and "-3" fail the sign check, and a leading '+' or a number beyond int fails from_chars.
int ParsePositive(const std::string& text, const std::string& what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0)
        throw ECliError(what + ": '" + text + "' is not a positive whole number");
    return value;
}

// Cuts at the first 'x' or 'X': "800x600" gives Width 800 and Height 600, while "800x" or "x600"
// leaves an empty side, which ParsePositive refuses.
void ParseSize(const std::string& text, tCliOptions& o) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) throw ECliError("--size expects WxH in pixels, got '" + text + "'");
    o.Width = ParsePositive(text.substr(0, x), "--size width");
    o.Height = ParsePositive(text.substr(x + 1), "--size height");
    // A diagram image is held whole in memory: 16384 pixels a side is plenty.
    if (o.Width > 16384 || o.Height > 16384)
        throw ECliError("--size " + text + " is too large (at most 16384 pixels a side)");
}

// "3" gives pages 3 to 3 and "2-5" gives 2 to 5. "5-2" and any page above 11 are refused; "-5"
// leaves an empty first page, which ParsePositive refuses.
void ParsePages(const std::string& text, tCliOptions& o) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        o.FirstPage = o.LastPage = ParsePositive(text, "--pages");
    } else {
        o.FirstPage = ParsePositive(text.substr(0, dash), "--pages");
        o.LastPage = ParsePositive(text.substr(dash + 1), "--pages");
    }
    if (o.FirstPage > o.LastPage || o.LastPage > 11)
        throw ECliError("--pages expects A-B with 1 <= A <= B <= 11, got '" + text + "'");
}

// NAME=FROM:TO:STEP (both ends included, within a rounding of the step) or NAME=V1,V2,...
tVary ParseVary(const std::string& text) {
    // As in ParseOverride, the text is cut at the first '=' and the name must be a known input.
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        throw ECliError("--vary expects NAME=FROM:TO:STEP or NAME=V1,V2,..., got '" + text + "'");
    tVary v{text.substr(0, eq), {}};
    if (!FindInputProperty(v.Name))
        throw ECliError("unknown input '" + v.Name + "' (inputs: " + KnownInputNames() + ")");
    const std::string values = text.substr(eq + 1);
    const std::string what = "--vary " + v.Name;
    // Range form: the values are cut at every ':', and exactly three finite parts are needed, with
    // a positive step and TO at least FROM.
    if (values.find(':') != std::string::npos) {
        std::vector<double> parts;
        std::size_t start = 0;
        for (std::size_t colon; (colon = values.find(':', start)) != std::string::npos;
             start = colon + 1)
            parts.push_back(ParseNumber(values.substr(start, colon - start), what));
        parts.push_back(ParseNumber(values.substr(start), what));
        // Written as !(step > 0), so a step that parsed as NaN is refused too.
        if (parts.size() != 3 || !std::isfinite(parts[0]) || !std::isfinite(parts[1]) ||
            !(parts[2] > 0) || !std::isfinite(parts[2]) || parts[1] < parts[0])
            throw ECliError(what +
                            " expects FROM:TO:STEP with FROM <= TO and a positive step, got '" +
                            values + "'");
        // Every value of the range is FROM + i STEP: whole numbers for a whole start and step.
        CheckInputValue(v.Name, parts[0], values);
        CheckInputValue(v.Name, parts[2], values);
        // The number of values, TO included. "0:1:0.25" gives floor(4 + 1e-9) + 1 = 5; "0:1:0.3"
        // gives floor(3.33) + 1 = 4 (0, 0.3, 0.6, 0.9). The 1e-9 keeps a quotient such as
        // 3.9999999999 from losing its last value.
        const double count = std::floor((parts[1] - parts[0]) / parts[2] + 1e-9) + 1;
        // Written as a negated <=, so a count that overflowed to infinity is refused as well:
        // "-1e308:1e308:1" has infinite width.
        if (!(count <= MaxSweepDesigns)) throw ECliError(what + " has too many values");
        v.From = parts[0];
        v.Step = parts[2];
        v.Count = std::size_t(count);
    } else {
        std::size_t start = 0;
        const auto add = [&](const std::string& item) {
            const double value = ParseNumber(item, what);
            CheckInputValue(v.Name, value, item);
            v.List.push_back(value);
        };
        for (std::size_t comma; (comma = values.find(',', start)) != std::string::npos;
             start = comma + 1)
            add(values.substr(start, comma - start));
        add(values.substr(start));
    }
    return v;
}

// !(value >= 0) refuses negatives and NaN. "inf" is accepted and gives HUGE_VAL, which the sweep
// check in ParseArguments treats the same as an unset limit.
double ParseLimit(const std::string& text, const std::string& what) {
    const double value = ParseNumber(text, what);
    if (!(value >= 0)) throw ECliError(what + ": '" + text + "' is not a limit of 0 or more");
    return value;
}

// Called only for an option the command accepts, with "" for a flag. A repeated single-valued
// option keeps its last value; --set and --vary collect their values in order, and the design
// applies the overrides in that order.
void ApplyOption(const std::string& option, const std::string& value, tCliOptions& o) {
    if (option == "--json")
        o.Json = true;
    else if (option == "--points")
        o.Points = true;
    else if (option == "--catalogue")
        o.Catalogue = value;
    else if (option == "--shape")
        o.Shape = value;
    else if (option == "--set")
        o.Overrides.push_back(ParseOverride(value));
    else if (option == "-o")
        o.Output = value;
    else if (option == "--kind") {
        // Matched exactly, case included: "Shear" is refused.
        if (value != "shear" && value != "moment" && value != "slope")
            throw ECliError("--kind expects shear, moment or slope, got '" + value + "'");
        o.Kind = value;
    } else if (option == "--size")
        ParseSize(value, o);
    else if (option == "--pages")
        ParsePages(value, o);
    else if (option == "--max-deflection")
        o.MaxDeflection = ParseLimit(value, option);
    else if (option == "--max-depth")
        o.MaxDepth = ParseLimit(value, option);
    else if (option == "--family") {
        // Only the two families, spelt exactly.
        if (value != "W" && value != "HP")
            throw ECliError("--family expects W or HP, got '" + value + "'");
        o.Family = value;
    } else if (option == "--top")
        o.Top = ParsePositive(value, option);
    else if (option == "--vary")
        o.Varies.push_back(ParseVary(value));
    else if (option == "--lightest")
        o.Lightest = true;
    else if (option == "--no-fits-hole")
        o.FitsHole = false;
    else if (option == "--site-pages")
        ; // accepted as before: the design basis decides whether the site pages follow
    else if (option == "--batch")
        o.Batch = value;
    else if (option == "--site")
        o.SiteFile = value;
    else if (option == "--basis") {
        // The value is kept as text; this is the only check on it here.
        if (value != "kestrow" && value != "site" && value != "both")
            throw ECliError("--basis expects kestrow, site or both, got '" + value + "'");
        o.Basis = value;
    }
}

} // namespace

// Builds the whole list through Size and ValueAt. ParseArguments counts the designs with Size
// alone, so an oversized sweep is refused before any list is built.
std::vector<double> tVary::Values() const {
    std::vector<double> values;
    for (std::size_t i = 0; i < Size(); ++i)
        values.push_back(ValueAt(i));
    return values;
}

// Every input must be finite, since ParseNumber accepts "inf" and "nan". ShapeIndex must also be
// whole and fit an int: "2.5" is refused, and so is "3e9", which is above 2147483647.
void CheckInputValue(const std::string& name, double value, const std::string& text) {
    if (!std::isfinite(value))
        throw ECliError(name + ": '" + text + "' is not a finite number");
    // The shape index is a 32-bit integer in the model and the project file.
    if (name == "ShapeIndex" &&
        (value != std::trunc(value) || value < std::numeric_limits<int>::min() ||
         value > std::numeric_limits<int>::max()))
        throw ECliError("ShapeIndex must be a whole number, got '" + text + "'");
}

// One leading '+' is skipped because from_chars does not accept it. The whole text must be read,
// so "", "12 " and "1,5" are refused, "1e3" gives 1000, and a number out of double's range is
// refused through the error code.
double ParseNumber(const std::string& text, const std::string& what) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc() || end != last)
        throw ECliError(what + ": '" + text + "' is not a number");
    return value;
}

// Reads the command, then each argument in turn; the checks that involve several options run only
// after all of them are read, so the order of options on the line does not matter to those checks.
tCliOptions ParseArguments(const std::vector<std::string>& args) {
    tCliOptions o;
    if (args.empty()) throw ECliError("no command given (try 'kestrow-cli --help')");
    const std::string& name = args[0];
    // Help before a command returns options with nothing set, the same result as --help after the
    // command.
    if (name == "--help" || name == "-h" || name == "help") return o;
    const tCommandInfo* command = nullptr;
    // There is no break, but the names in the table are distinct, so at most one row matches.
    for (const tCommandInfo& c : Commands)
        if (name == c.Name) command = &c;
    if (!command) throw ECliError("unknown command '" + name + "' (try 'kestrow-cli --help')");
    o.Command = command->Command;

    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string arg = args[i];
        // --help after the command discards what was parsed so far, but an argument before it that
        // fails to parse has already thrown.
        if (arg == "--help" || arg == "-h") return tCliOptions{};
        // Anything not starting with '-', and a lone "-", is taken as the file; a second one is an
        // error.
        if (arg.size() < 2 || arg[0] != '-') {
            if (!o.File.empty())
                throw ECliError("more than one file given: '" + o.File + "' and '" + arg + "'");
            o.File = arg;
            continue;
        }
        std::optional<std::string> value;
        // Only long options are split at '=': "-o=x" stays whole and is refused as unknown.
        // "--shape=" gives an empty value.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
        }
        if (!command->Options.contains(arg))
            throw ECliError("'" + arg + "' is not an option of '" + name + "'");
        // A value-taking option without '=' takes the next argument as it is, so "-o -" works and
        // "--size --json" reads "--json" as the size.
        if (TakesValue(arg) && !value) {
            if (i + 1 >= args.size()) throw ECliError(arg + " needs a value");
            value = args[++i];
        } else if (!TakesValue(arg) && value) {
            throw ECliError(arg + " takes no value");
        }
        ApplyOption(arg, value.value_or(""), o);
    }

    if (command->FileRequired && o.File.empty())
        throw ECliError(std::string(name) + " needs the name of the project file to write");
    // Width stays 0 only when --size was never given, since ParsePositive never returns 0.
    if (o.Command == tCliCommand::Chart && (o.Kind.empty() || o.Width == 0 || o.Output.empty()))
        throw ECliError("chart needs --kind, --size and -o");
    if (o.Command == tCliCommand::Inputs && !o.File.empty())
        throw ECliError("inputs reads no file, got '" + o.File + "'");
    if (o.Command == tCliCommand::Report && o.Output.empty())
        throw ECliError("report needs -o OUT.pdf");
    if (o.Command == tCliCommand::Sheet && o.Output.empty())
        throw ECliError("sheet needs -o OUT.pdf, OUT.html or OUT.txt");
    if (o.Command == tCliCommand::Sweep && (o.Varies.empty() || o.Output.empty()))
        throw ECliError("sweep needs at least one --vary and -o OUT.csv");
    // Counted before any design is made: the product of the counts, never the lists.
    double designs = 1;
    // Repeated names are found by comparing each --vary with the ones before it. The count is a
    // product of doubles, so it cannot wrap: three varies of 1000 values give 1e9, above the limit
    // the message names.
    for (std::size_t k = 0; k < o.Varies.size(); ++k) {
        for (std::size_t j = 0; j < k; ++j)
            if (o.Varies[j].Name == o.Varies[k].Name)
                throw ECliError("--vary " + o.Varies[k].Name +
                                " is given twice: vary each input once");
        designs *= double(o.Varies[k].Size());
    }
    if (designs > MaxSweepDesigns)
        throw ECliError("the sweep has more than 100,000,000 designs");
    // A sweep either fixes one shape or searches for the lightest, never both.
    if (o.Command == tCliCommand::Sweep && o.Lightest && !o.Shape.empty())
        throw ECliError("sweep takes --shape or --lightest, not both");
    // Depth and deflection limits count as given when they differ from HUGE_VAL, so "--max-depth
    // inf" passes this check.
    if (o.Command == tCliCommand::Sweep && !o.Lightest &&
        (o.Family.size() || o.MaxDepth != HUGE_VAL || o.MaxDeflection != HUGE_VAL ||
         !o.FitsHole))
        throw ECliError("the search criteria of sweep need --lightest");
    if (o.Command == tCliCommand::Pressures && o.Output.empty())
        throw ECliError("pressures needs -o OUT.csv");
    // "-o -" is standard output for the outputs that are text (the pressures and the sweep's
    // CSV, the text sheet); a picture or a PDF is written to a file only.
    if (o.Output == "-" && (o.Command == tCliCommand::Chart || o.Command == tCliCommand::Report))
        throw ECliError(
            std::string("-o -: a ") +
            (o.Command == tCliCommand::Chart ? "chart is a picture" : "report is a PDF") +
            ", written to a file only; give its file name");
    // calc --batch reads its designs from the batch lines, so a project file or --points on the
    // same command line is refused.
    if (!o.Batch.empty() && (o.Points || !o.File.empty()))
        throw ECliError("calc --batch takes no FILE and no --points");
    return o;
}

namespace {

// The input names as a sentence, wrapped at 80 columns after `lead`.
std::string WrappedInputNames(const std::string& lead) {
    // Greedy wrapping: the lead opens the first line and each name, followed by a comma or the
    // closing period, goes on the current line unless the line would pass 80 columns.
    std::string text, line = lead;
    const auto& properties = InputProperties();
    for (std::size_t i = 0; i < properties.size(); ++i) {
        std::string word = properties[i].Name;
        if (word == "SteelPlateLagging") word += " (0 wood, else steel plate)";
        word += i + 1 < properties.size() ? "," : ".";
        // The 1 is the space that joins the word to the line; a word that would pass 80 columns
        // starts a new line, even a word longer than 80 by itself.
        if (line.size() + 1 + word.size() > 80) {
            text += line + '\n';
            line = word;
        } else {
            // The line is empty only when `lead` is empty, and then no leading space is added.
            line += (line.empty() ? "" : " ") + word;
        }
    }
    return text + line + '\n';
}

} // namespace

// Two raw strings with the wrapped input names between them: the first ends with "clamped" and a
// newline, so the names start on the next line after "as in the program:".
std::string UsageText() {
    return R"(Usage:
  kestrow-cli calc [FILE.kst] [--json] [--points] [--catalogue PATH] [--shape NAME]
                   [--set NAME=VALUE]...
  kestrow-cli save OUT.kst [--catalogue PATH] [--shape NAME] [--set NAME=VALUE]...
  kestrow-cli chart [FILE.kst] --kind shear|moment|slope --size WxH -o OUT.png
                    [--catalogue PATH] [--shape NAME] [--set NAME=VALUE]...
  kestrow-cli report [FILE.kst] -o OUT.pdf [--pages A-B] [--site-pages]
                     [--catalogue PATH] [--shape NAME] [--set NAME=VALUE]...
  kestrow-cli sheet [FILE.kst] -o OUT.pdf|OUT.html|OUT.txt [--catalogue PATH]
                    [--shape NAME] [--set NAME=VALUE]...
  kestrow-cli inputs [--json]
  kestrow-cli design [FILE.kst] [--set NAME=VALUE]... [--max-deflection IN]
                     [--max-depth IN] [--family W|HP] [--no-fits-hole] [--top N]
                     [--basis kestrow|site|both] [--json]
  kestrow-cli sweep [FILE.kst] --vary NAME=FROM:TO:STEP|NAME=V1,V2,...
                    [--vary ...]... [--shape NAME | --lightest [criteria]]
                    [--basis kestrow|site|both] -o OUT.csv
  kestrow-cli calc --batch FILE.jsonl|- [--catalogue PATH] [--shape NAME] [--set ...]
  kestrow-cli site [FILE.kst] [--site FILE.json] [--set NAME=VALUE]... [--json]
  kestrow-cli pressures [FILE.kst] -o OUT.csv [--site FILE.json] [--set NAME=VALUE]...
  kestrow-cli --help

The design is read from FILE.kst, or starts from the defaults. The steel shape
catalogue is PATH, else data.dat in the working folder, else beside the program,
else in its installed data folder (../share/kestrow). --shape picks a shape by
its catalogue name (W14X22); each --set passes VALUE to the setter of the input
NAME, in the order given, so values are clamped
)" + WrappedInputNames("as in the program:") +
           R"(Every command that takes a design also takes --site FILE.json: the site (layers,
groundwater, surcharge loads, settings) as JSON, replacing the site of FILE.kst.
A site that breaks a rule with its wall is refused, naming the rule.

calc    calculates and prints the inputs, the shape and every result: a table,
        or one JSON object with --json; --points adds the 1001 samples
        (depth ft, shear kips, moment ft-kips, slope deg, deflection in).
save    writes a project file of the defaults with the overrides.
chart   draws one diagram as the Charts tab does, into a PNG.
report  writes the printed report (pages A to B, default all) into a PDF:
        the eight pages, and when the site's design basis is not kestrow the
        two site pages 9 and 10 (the design to build, the method, the site and
        its pressures; the site analysis's results and charts); a wall with
        supports has three, 9 to 11, whatever the basis (the restrained
        analysis: the design to build, the supports and the apparent pressure;
        the final stage and the stage envelope; the anchor schedule).
        --site-pages is accepted and changes nothing.
sheet   writes the calculation sheet, every result with its formula and this
        design's numbers, as PDF, HTML or plain UTF-8 text by OUT's extension.
inputs  lists every input with its caption, unit, default and range (min and
        max; "-" where any value is taken): a table, or JSON with --json.
design  tries every shape of the catalogue and lists the passing ones, lightest
        first (bending and shear stress ratios at most 1, provided Sx at least
        the required Sx, the section's diagonal sqrt(d^2 + bf^2) at most the
        drill hole's 12 B inches unless --no-fits-hole, and the limits given);
        exit 1 when none passes. The checks are those of the site's design
        basis (both: Kestrow's own and the site analysis's, with the site's
        deflection limit), or of --basis; --max-deflection limits Kestrow's
        own deflection.
sweep   calculates every combination of the --vary values into a CSV file,
        one row per design, with the given shape or the lightest passing one.
calc --batch  reads one JSON object of input overrides per line ("shape" picks
        a shape by name, "site" gives the line's site as JSON) and writes one
        calc --json result per line.
site    prints the design's site as JSON, every key with its value (null for
        none and for values that follow the wall).
pressures  writes the site's pressure diagram into a CSV file: a row on each
        side of every breakpoint and rows between them, down to the toe at FS 1
        of the site analysis (twice H where it has none); depth,
        active, net water, each surcharge, their sum, passive (psf), the widths
        (ft), and the driving and resisting loads on one beam (kips per ft).
-o -    writes the pressures, the sweep's table and the sheet (as text) to
        standard output; a chart or a report is written to a file only.

calc also gives each design check its verdict (bending, shear, section_modulus,
lagging, fits_hole: OK or NOT OK) and one summary line; with --json as "checks" and
"checks_ok".

Exit status: 0 done, 1 the calculation failed (results printed as they stand),
2 a wrong command line, a file that cannot be used or a site that is refused.
)";
}
