// The calculation sheet's line model: making a line, the number format, the substituted
// formula and the result as written.
#include "sheet_line.h"

#include "misc.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>

// Every text and the value list are taken by value and moved into the line, so callers can pass
// temporaries without a second copy. HasResult and Text keep tSheetLine's own defaults; the
// lagging lines set those two afterwards.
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

// With decimals of zero or more, the value gets that many fixed places. A negative decimals asks
// for about six significant digits: places = 5 − floor(log10|v|), clamped to 0..15. For example,
// 0.0123 has exponent −2 and gets 7 places ("0.0123000"), and 1234567 has exponent 6, clamps to 0
// and prints "1234567". Zero and non-finite values return early because log10 would give −inf or
// NaN there.
std::string FormatSheetNumber(double value, int decimals) {
    if (decimals >= 0) return FormatFixed(value, decimals);
    if (!std::isfinite(value)) return FormatFixed(value, 0);
    if (value == 0) return "0";
    const int exponent = int(std::floor(std::log10(std::fabs(value))));
    const int places = std::clamp(5 - exponent, 0, 15);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    // For example, −1e−20 clamps to 15 places and prints "-0.000000000000000", so the sign is
    // dropped.
    std::string result = text;
    // A value that rounds to zero carries no sign.
    if (result[0] == '-' && result.find_first_not_of("-0.") == std::string::npos)
        result.erase(0, 1);
    return result;
}

// Replaces each {i} with Values[i] in the default number format and copies all other bytes as they
// are. UTF-8 symbols such as "−" pass through untouched because none of their bytes equal '{'. A
// negative value is wrapped in parentheses, so "{1} − {2}" with 10 and −3 reads "10 − (-3)". An
// index past the values makes at() throw std::out_of_range.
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

// Writes the number, then the unit if there is one, then two spaces and Text. A line with
// HasResult false, such as a lagging size, shows its Text alone.
std::string SheetResultText(const tSheetLine& line) {
    std::string out;
    if (line.HasResult) {
        out = FormatSheetNumber(line.Result, line.Decimals);
        if (!line.Unit.empty()) out += " " + line.Unit;
    }
    if (!line.Text.empty()) out += (out.empty() ? "" : "  ") + line.Text;
    return out;
}

// --- The formula notation, read back: a recursive descent over the UTF-8 text.

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180;

// A recursive descent reader, loosest binding first: Sum, Product, Signed, Power, then Primary. It
// keeps a reference to the text, so it must not outlive the string it was given.
class tFormulaReader {
public:
    tFormulaReader(const std::string& text, const std::vector<tSheetValue>* values)
        : Text(text), Values(values) {}

    // Parses one sum and then demands the end of the text, so "2 x 3 )" throws
    // std::invalid_argument instead of returning 6.
    double Whole() {
        const double value = Sum();
        Space();
        if (At < Text.size()) Fail("unexpected text");
        return value;
    }

private:
    const std::string& Text;
    const std::vector<tSheetValue>* Values; // for {i}; null when the text has numbers only
    std::size_t At = 0;
    bool Degrees = false; // a ° seen in the argument of the trigonometric function being read

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::invalid_argument(what + " at \"" + Text.substr(At) + "\" in \"" + Text + "\"");
    }
    void Space() {
        while (At < Text.size() && Text[At] == ' ')
            ++At;
    }
    // True, past it, when `token` comes next.
    bool Take(std::string_view token) {
        Space();
        if (Text.compare(At, token.size(), token) != 0) return false;
        At += token.size();
        return true;
    }
    // A word operator ("x", "min") only as a whole word.
    bool TakeWord(std::string_view word) {
        Space();
        if (Text.compare(At, word.size(), word) != 0) return false;
        const std::size_t end = At + word.size();
        if (end < Text.size() && std::isalpha(static_cast<unsigned char>(Text[end]))) return false;
        At = end;
        return true;
    }
    void Expect(std::string_view token) {
        if (!Take(token)) Fail("expected \"" + std::string(token) + "\"");
    }

    // Evaluates left to right, taking either the Unicode minus or the ASCII hyphen: "10 − 2 − 3"
    // gives 5.
    double Sum() {
        double value = Product();
        for (;;) {
            if (Take("+"))
                value += Product();
            else if (Take("−") || Take("-"))
                value -= Product();
            else
                return value;
        }
    }
    // Evaluates left to right: "6 / 2 x 3" gives 9. The letter x counts as multiplication only as
    // a whole word.
    double Product() {
        double value = Signed();
        for (;;) {
            if (TakeWord("x"))
                value *= Signed();
            else if (Take("/"))
                value /= Signed();
            else
                return value;
        }
    }
    // A unary minus binds looser than a power: "-2²" reads as −(2²), which is −4.
    double Signed() {
        if (Take("−") || Take("-")) return -Signed();
        return Power();
    }
    // Superscripts and ^ chain from left to right. Because the exponent after ^ is a single
    // Primary, "2^3²" gives pow(2,3) = 8, which is then squared to 64.
    double Power() {
        double value = Primary();
        for (;;) {
            if (Take("²"))
                value = value * value;
            else if (Take("³"))
                value = value * value * value;
            else if (Take("⁴"))
                value = value * value * value * value;
            else if (Take("⁵"))
                value = value * value * value * value * value;
            else if (Take("^"))
                value = std::pow(value, Primary());
            else
                return value;
        }
    }
    // Folds a comma-separated list with combine: "max(1, 5, 3)" gives 5.
    double Arguments(double (*combine)(double, double)) {
        Expect("(");
        double value = Sum();
        while (Take(","))
            value = combine(value, Sum());
        Expect(")");
        return value;
    }
    // Saves and clears the outer Degrees flag so that a ° inside this argument converts only this
    // angle. If any number in the argument is marked °, the whole argument is converted:
    // "cos(60°)" gives 0.5, and "tan²(45°)" gives 1.
    double Angle() {
        const bool outer = Degrees;
        Degrees = false;
        Expect("(");
        const double value = Sum();
        Expect(")");
        const double radians = Degrees ? value * DegreesToRadians : value;
        Degrees = outer;
        return radians;
    }
    // √ takes a whole Power, so "√4²" gives √16, which is 4. "tan²" is matched as a plain token
    // because ² follows the word directly. When Values is null, "{" is not accepted and the text
    // fails with "expected a number". Literals are only digits and dots, with no sign or exponent;
    // a sign is handled by Signed.
    double Primary() {
        Space();
        if (Take("(")) {
            const double value = Sum();
            Expect(")");
            return value;
        }
        if (Take("|")) {
            const double value = Sum();
            Expect("|");
            return std::fabs(value);
        }
        if (Take("√")) return std::sqrt(Power());
        if (TakeWord("min"))
            return Arguments([](double a, double b) { return std::min(a, b); });
        if (TakeWord("max"))
            return Arguments([](double a, double b) { return std::max(a, b); });
        if (TakeWord("round")) {
            Expect("(");
            const double value = Sum();
            Expect(")");
            // nearbyint follows the current rounding mode; with the default mode, round(2.5) gives
            // 2.
            return std::nearbyint(value); // halves to even, as the steel check rounds
        }
        if (TakeWord("cos")) return std::cos(Angle());
        if (Take("tan²")) {
            const double t = std::tan(Angle());
            return t * t;
        }
        if (Values && Take("{")) {
            const std::size_t close = Text.find('}', At);
            if (close == std::string::npos) Fail("an unclosed value");
            const std::size_t index = std::stoul(Text.substr(At, close - At));
            if (index >= Values->size()) Fail("no such value");
            At = close + 1;
            return Degreed((*Values)[index].Value);
        }
        const std::size_t start = At;
        while (At < Text.size() &&
               (std::isdigit(static_cast<unsigned char>(Text[At])) || Text[At] == '.'))
            ++At;
        if (At == start) Fail("expected a number");
        return Degreed(std::stod(Text.substr(start, At - start)));
    }
    // A number marked ° makes the angle it is part of one in degrees.
    double Degreed(double value) {
        if (Take("°")) Degrees = true;
        return value;
    }
};

} // namespace

// Accepts numbers only; any {i} placeholder fails with "expected a number".
double EvaluateSheetFormula(const std::string& formula) {
    return tFormulaReader(formula, nullptr).Whole();
}

// Substitutes the unrounded Values, not the printed digits, so the result can differ slightly from
// evaluating the substituted formula text.
double EvaluateSheetPattern(const tSheetLine& line) {
    return tFormulaReader(line.Pattern, &line.Values).Whole();
}
