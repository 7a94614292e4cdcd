// Number formats of the tick labels: general and short exponent.
#include "diagram_layout.h"

#include <gtest/gtest.h>

namespace {

struct tFormatCase {
    double Value;
    char Separator;
    const char* Expected;
};

TEST(TickFormat, GeneralIsShortestDecimalWithFifteenDigits) {
    const tFormatCase cases[] = {
        {0, '.', "0"},
        {-0.0, '.', "0"},
        {2, '.', "2"},
        {0.5, '.', "0.5"},
        {12.25, '.', "12.25"},
        {-1.5, '.', "-1.5"},
        {1000000, '.', "1000000"},
        {0.1 + 0.2, '.', "0.3"},        // 0.30000000000000004
        {0.9999999999999999, '.', "1"}, // a tick built by repeated addition
        {999999999999999, '.', "999999999999999"},
        {0.0001, '.', "0.0001"}, // smallest fixed-point magnitude
        {0.5, ',', "0,5"},
        {-12.25, ',', "-12,25"},
        // Scientific: below 0.0001 or more than 15 integer digits.
        {0.00001, '.', "1E-5"},
        {0.00005, '.', "5E-5"},
        {-0.00002, '.', "-2E-5"},
        {0.000015, ',', "1,5E-5"},
        {1e15, '.', "1E15"},
        {123456789012345678.0, '.', "1.23456789012346E17"},
        {-2.7755575615628914e-17, '.', "-2.77555756156289E-17"},
    };
    for (const tFormatCase& c : cases)
        EXPECT_EQ(FormatGeneral(c.Value, QChar::fromLatin1(c.Separator)).toStdString(), c.Expected)
            << c.Value;
}

TEST(TickFormat, ShortExponentHasTwoSignificantDigits) {
    const tFormatCase cases[] = {
        {15, '.', "1.5E+1"},        {0.5, '.', "5.0E-1"},    {-2500, '.', "-2.5E+3"},
        {0, '.', "0.0E+0"},         {0.0002, '.', "2.0E-4"}, {1000000, '.', "1.0E+6"},
        {99.6, '.', "1.0E+2"},  // the carry raises the exponent
        {0.125, '.', "1.3E-1"}, // halves away from zero
        {-0.00125, '.', "-1.3E-3"}, {1.5, ',', "1,5E+0"},
    };
    for (const tFormatCase& c : cases)
        EXPECT_EQ(FormatShortExponent(c.Value, QChar::fromLatin1(c.Separator)).toStdString(),
                  c.Expected)
            << c.Value;
}

} // namespace
