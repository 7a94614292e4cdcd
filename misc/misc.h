// Small helpers shared by the engine, the window, the report and the command-line tool.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// Two reals count as equal when they differ by less than 1e-16 (strictly).
bool IsEqual(double a, double b);

// The number format of every result on screen, in the report and in the CLI table:
// rounded on the value's decimal digits to `decimals` places or to 7 significant
// digits, whichever keeps fewer, halves away from zero; written with exactly
// `decimals` places, no thousands separator, no minus sign on a value that rounds
// to zero. Integer parts of more than 7 digits are written in scientific notation:
// 7 significant digits without trailing zeros, 'E', sign and exponent
// (123456789 -> "1.234568E+8"). NaN is "NAN", infinities "INF" and "-INF".
std::string FormatFixed(double value, int decimals, char decimalSeparator = '.');

// The shortest decimal form of a finite, non-zero magnitude that reads back as
// the same double: its digits without leading zeros, and the power of ten of
// the first digit (value = 0.d1d2d3... x 10^(exponent + 1)).
struct tDecimal {
    std::string Digits;
    int Exponent = 0;
};
tDecimal ShortestDecimal(double magnitude);
// Rounds to `keep` significant digits, halves away from zero; a carry out of
// the first digit (9.96 -> 10) raises the exponent.
void RoundDecimal(tDecimal& decimal, std::size_t keep);

// General number format with at most 15 significant digits, rounded on the
// shortest decimal form (halves away from zero), no trailing zeros: fixed
// notation, scientific below 0.0001 in magnitude or from 15 integer digits on
// (1E-5, 1.5E20, 1.23456789012346E17). 0 (also -0) is "0", NaN "NAN",
// infinities "INF" and "-INF". The tick labels of the diagrams and the text of
// the catalogue's numbers.
std::string FormatGeneral15(double value, char decimalSeparator = '.');

// The shortest text that reads back as the same double, in C locale form
// ("1.33", "29000", "20.5", "1e+300", "nan", "inf"): the inputs kestrow-cli prints and the
// numbers the engine's messages quote.
std::string FormatShortest(double value);

// Arithmetic failures raised by the engine. The texts read like the messages a
// desktop program shows for these faults.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Each also takes a fuller text, so that the engine can lead with the cause of
// the failure in the designer's terms and keep the arithmetic text below it.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
    explicit EZeroDivide(const std::string& message) : EMathError(message) {}
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
    explicit EInvalidOp(const std::string& message) : EMathError(message) {}
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
    explicit EOverflow(const std::string& message) : EMathError(message) {}
};

// A design the method cannot solve, such as a backfill slope steeper than the
// soil friction angle. The text says what to change.
class EDesignError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that does not read as a number.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why nothing may be written at `path`: empty when it names a regular file (or
// a link to one) or nothing yet, otherwise one sentence naming what is there,
// e.g. "\"/tmp/out.pdf\" is a named pipe, not a regular file: it was left as it is."
// Every writer asks before it writes, so a pipe, a device, a folder or a socket
// is never replaced by a file.
std::string NotARegularFile(const std::string& path);
