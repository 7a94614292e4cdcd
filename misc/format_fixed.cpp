// FormatFixed: fixed-point text of a result, rounded on its decimal digits; and
// the shortest decimal forms it starts from.
#include "misc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

constexpr int SignificantDigits = 7;

// Keeps the first `keep` digits, rounding the rest off with halves away from
// zero. Returns the kept digits (at least "0") and updates `exponent` when a
// carry adds a leading digit (99.7 -> 100).
std::string RoundDigits(const std::string& digits, int keep, int& exponent) {
    if (keep < 0) return "0"; // the first dropped digit is a leading zero: rounds to 0
    const bool roundUp = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
    std::string kept = digits.substr(0, std::min<std::size_t>(keep, digits.size()));
    kept.append(keep - kept.size(), '0');
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            kept.insert(kept.begin(), '1');
            ++exponent;
        }
    }
    if (kept.empty() || kept.find_first_not_of('0') == std::string::npos) return "0";
    return kept;
}

// Scientific form for integer parts of more than 7 digits: the 7 significant
// digits with trailing zeros dropped, 'E', the exponent's sign and its digits
// without leading zeros (123456789 -> "1.234568E+8").
std::string Scientific(bool negative, const std::string& digits, int exponent, char separator) {
    std::string mantissa = digits.substr(0, SignificantDigits);
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    std::string text = negative ? "-" : "";
    text += mantissa[0];
    if (mantissa.size() > 1) {
        text += separator;
        text += mantissa.substr(1);
    }
    text += exponent < 0 ? "E-" : "E+";
    text += std::to_string(std::abs(exponent));
    return text;
}

} // namespace

tDecimal ShortestDecimal(double magnitude) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    // 64 characters always hold a double in scientific form.
    (void)ec;
    const std::string text(buffer, end);
    const auto e = text.find('e');
    tDecimal decimal;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') decimal.Digits += text[i];
    decimal.Exponent = std::stoi(text.substr(e + 1));
    return decimal;
}

void RoundDecimal(tDecimal& decimal, std::size_t keep) {
    if (decimal.Digits.size() <= keep) return;
    const bool up = decimal.Digits[keep] >= '5';
    decimal.Digits.resize(keep);
    if (!up) return;
    std::size_t i = keep;
    while (i > 0) {
        --i;
        if (decimal.Digits[i] != '9') {
            ++decimal.Digits[i];
            return;
        }
        decimal.Digits[i] = '0';
    }
    decimal.Digits.insert(decimal.Digits.begin(), '1');
    decimal.Digits.resize(keep);
    ++decimal.Exponent;
}

std::string FormatGeneral15(double value, char decimalSeparator) {
    if (value == 0) return "0";
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    tDecimal d = ShortestDecimal(std::fabs(value));
    RoundDecimal(d, 15);
    while (d.Digits.size() > 1 && d.Digits.back() == '0')
        d.Digits.pop_back();
    std::string text = value < 0 ? "-" : "";
    const std::string& digits = d.Digits;
    if (d.Exponent < -4 || d.Exponent >= 15) {
        text += digits[0];
        if (digits.size() > 1) text += decimalSeparator + digits.substr(1);
        return text + 'E' + std::to_string(d.Exponent);
    }
    if (d.Exponent < 0)
        return text + '0' + decimalSeparator + std::string(-d.Exponent - 1, '0') + digits;
    const std::size_t whole = static_cast<std::size_t>(d.Exponent) + 1;
    if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
    return text + digits.substr(0, whole) + decimalSeparator + digits.substr(whole);
}

std::string FormatShortest(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec; // 64 characters hold any double
    return std::string(buffer, end);
}

std::string FormatFixed(double value, int decimals, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    decimals = std::max(decimals, 0);

    std::string digits = "0";
    int exponent = 0; // power of ten of digits[0]
    if (value != 0) {
        const tDecimal decimal = ShortestDecimal(std::fabs(value));
        exponent = decimal.Exponent;
        // Keep down to 10^-decimals, or 7 significant digits, whichever is fewer.
        const int keep = std::min(exponent + decimals + 1, SignificantDigits);
        const int lastPower = exponent - keep + 1;
        digits = RoundDigits(decimal.Digits, keep, exponent);
        if (digits == "0")
            exponent = 0;
        else
            exponent = lastPower + static_cast<int>(digits.size()) - 1;
    }
    const bool negative = value < 0 && digits != "0";
    if (exponent >= SignificantDigits)
        return Scientific(negative, digits, exponent, decimalSeparator);

    // Write the kept digits as an integer count of 10^-decimals units.
    const int lastPower = exponent - static_cast<int>(digits.size()) + 1;
    std::string units = digits;
    if (digits == "0")
        units = std::string(1, '0');
    else
        units.append(lastPower + decimals, '0'); // lastPower >= -decimals here
    if (static_cast<int>(units.size()) <= decimals)
        units.insert(0, decimals + 1 - units.size(), '0');
    std::string text = negative ? "-" : "";
    text += units.substr(0, units.size() - decimals);
    if (decimals > 0) {
        text += decimalSeparator;
        text += units.substr(units.size() - decimals);
    }
    return text;
}
