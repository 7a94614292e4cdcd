// The calculation sheet's line model: making a line, the number format, the substituted
// formula and the result as written.
#include "sheet_line.h"

#include "misc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

tSheetLine SheetLine(std::string quantity, std::string symbol, std::string key, double result,
                     std::string unit, std::string formula, std::string pattern,
                     std::vector<tSheetValue> values, int decimals) {
    tSheetLine line;
    line.Quantity = std::move(quantity);
    line.Symbol = std::move(symbol);
    line.Key = std::move(key);
    line.Result = result;
    line.Unit = std::move(unit);
    line.Formula = std::move(formula);
    line.Pattern = std::move(pattern);
    line.Values = std::move(values);
    line.Decimals = decimals;
    return line;
}

std::string FormatSheetNumber(double value, int decimals) {
    if (decimals >= 0) return FormatFixed(value, decimals);
    if (!std::isfinite(value)) return FormatFixed(value, 0);
    if (value == 0) return "0";
    const int exponent = int(std::floor(std::log10(std::fabs(value))));
    const int places = std::clamp(5 - exponent, 0, 15);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::string result = text;
    // A value that rounds to zero carries no sign.
    if (result[0] == '-' && result.find_first_not_of("-0.") == std::string::npos)
        result.erase(0, 1);
    return result;
}

std::string SubstitutedFormula(const tSheetLine& line) {
    std::string out;
    const std::string& p = line.Pattern;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '{') {
            const std::size_t close = p.find('}', i);
            const std::size_t index = std::stoul(p.substr(i + 1, close - i - 1));
            const double v = line.Values.at(index).Value;
            const std::string number = FormatSheetNumber(v);
            out += v < 0 ? "(" + number + ")" : number;
            i = close;
        } else {
            out += p[i];
        }
    }
    return out;
}

std::string SheetResultText(const tSheetLine& line) {
    std::string out;
    if (line.HasResult) {
        out = FormatSheetNumber(line.Result, line.Decimals);
        if (!line.Unit.empty()) out += " " + line.Unit;
    }
    if (!line.Text.empty()) out += (out.empty() ? "" : "  ") + line.Text;
    return out;
}
