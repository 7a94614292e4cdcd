// FormatFixed: rounding on decimal digits, padding, signs, separators, non-finite values.
#include "misc.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct tCase {
    double Value;
    int Decimals;
    char Separator;
    const char* Expected;
};

constexpr double Inf = std::numeric_limits<double>::infinity();

const tCase Cases[] = {
    // Halves away from zero on the shortest decimal form, not on the binary value.
    {2.346, 2, '.', "2.35"},
    {1.005, 2, '.', "1.01"},
    {7.25, 1, '.', "7.3"},
    {-7.25, 1, '.', "-7.3"},
    {0.125, 2, '.', "0.13"},
    {243.5, 0, '.', "244"},
    {0.04999, 1, '.', "0.0"},
    {0.05, 1, '.', "0.1"},
    // A carry adds a digit; padding to exactly d decimals.
    {99.7, 0, '.', "100"},
    {0.9996, 3, '.', "1.000"},
    {30, 1, '.', "30.0"},
    {0.5, 3, '.', "0.500"},
    {0, 2, '.', "0.00"},
    {12, 0, '.', "12"},
    // Seven significant digits win over the decimals.
    {123456.789, 2, '.', "123456.80"},
    {1234567.89, 2, '.', "1234568.00"},
    {0.000123456789, 12, '.', "0.000123456800"},
    // No minus sign on a value that rounds to zero.
    {-0.001, 2, '.', "0.00"},
    {-0.0, 1, '.', "0.0"},
    {-1e-300, 0, '.', "0"},
    {-0.005, 2, '.', "-0.01"},
    // Typical results of the default wall.
    {-180.94912345, 2, '.', "-180.95"},
    {15.631878, 1, '.', "15.6"},
    // The decimal separator is a parameter.
    {2.346, 2, ',', "2,35"},
    {-1.5, 0, ',', "-2"},
    // Integer parts of more than 7 digits: scientific form with 7 significant digits.
    {12345678.9, 2, '.', "1.234568E+7"},
    {-123456789, 0, ',', "-1,234568E+8"},
    {9999999.5, 0, '.', "1E+7"},
    {9999999.4, 1, '.', "9999999.0"},
    {1e300, 2, '.', "1E+300"},
    // Non-finite values.
    {std::numeric_limits<double>::quiet_NaN(), 2, '.', "NAN"},
    {Inf, 2, '.', "INF"},
    {-Inf, 0, '.', "-INF"},
    // A negative count of decimals writes none.
    {2.5, -1, '.', "3"},
};

TEST(FormatFixed, TableOfCases) {
    for (const tCase& c : Cases)
        EXPECT_EQ(FormatFixed(c.Value, c.Decimals, c.Separator), c.Expected)
            << "value " << c.Value << ", decimals " << c.Decimals;
}

} // namespace
