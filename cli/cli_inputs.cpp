// kestrow-cli inputs: the input table as text or JSON.
#include "cli_inputs.h"

#include "calculation.h"
#include "cli_output.h"
#include "misc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

namespace {

// The caption on one line and without the colon the Parameters tab puts after it.
std::string OneLineCaption(const tInputProperty& p) {
    std::string caption;
    for (const char* c = p.Caption; *c; ++c) {
        if (*c == '\n') continue; // the line break follows a space already
        caption += *c;
    }
    if (!caption.empty() && caption.back() == ':') caption.pop_back();
    return caption;
}

// A bound for the table: the number, the input that bounds it, or "-".
std::string BoundText(double bound, const char* input) {
    if (input) return input;
    return std::isinf(bound) ? "-" : FormatShortest(bound);
}

tJson BoundJson(double bound) {
    return std::isinf(bound) ? tJson() : tJson(bound);
}

} // namespace

int RunInputs(const tCliOptions& options, std::ostream& out, std::ostream&) {
    if (options.Json) {
        tJson inputs = tJson::array();
        for (const tInputProperty& p : InputProperties())
            inputs.push_back({
                {"name", p.Name},
                {"caption", OneLineCaption(p)},
                {"unit", p.Unit},
                {"default", p.Default},
                {"min", BoundJson(p.Min)},
                {"max", BoundJson(p.Max)},
                {"max_input", p.MaxInput ? tJson(p.MaxInput) : tJson()},
                {"decimals", p.Decimals},
                {"meaning", p.Meaning},
            });
        out << tJson{{"inputs", inputs}}.dump(2) << '\n';
        return 0;
    }
    // The unit column is as wide as its longest unit ("kips (on one beam)").
    int unitWidth = 8;
    for (const tInputProperty& p : InputProperties())
        unitWidth = std::max(unitWidth, static_cast<int>(std::strlen(p.Unit)));
    char line[256];
    std::snprintf(line, sizeof line, "%-18s %-*s %8s %8s %8s  %s\n", "Name", unitWidth, "Unit",
                  "Default", "Min", "Max", "Caption");
    out << line;
    for (const tInputProperty& p : InputProperties()) {
        std::snprintf(line, sizeof line, "%-18s %-*s %8s %8s %8s  %s\n", p.Name, unitWidth, p.Unit,
                      FormatShortest(p.Default).c_str(), BoundText(p.Min, nullptr).c_str(),
                      BoundText(p.Max, p.MaxInput).c_str(), OneLineCaption(p).c_str());
        out << line;
    }
    return 0;
}
