// The calculation sheet's line model: one quantity with its formula, the formula with this
// design's numbers put in, and the result; and the number format the sheet writes.
//
// The lines of a section are written beside the code that evaluates the quantity (the earth
// pressure, the distributions, the steel checks, the lagging), from the same intermediate
// values, so the sheet cannot say one thing while the engine computes another. Putting the
// sections together into a whole sheet and writing it out is done above the engine
// (sheet/calc_sheet.h).
#pragma once

#include <string>
#include <vector>

class tKestrow;

// A number put into a formula, named by the input or result it comes from: an input property
// ("Phi", "H"), a catalogue column of the shape ("d", "Sx"), or the key of a line earlier on
// the sheet ("Ka", "LoadAtEnd(1)").
struct tSheetValue {
    std::string Name;
    double Value = 0;
};

// Six significant digits, or `decimals` places when `decimals` >= 0.
inline constexpr int SignificantDigits = -1;

// What a line's pattern is. An expression evaluates, with the line's values put in, to the
// line's result (EvaluateSheetPattern); the other forms do not, and say so.
enum class tSheetForm {
    Expression,
    Words,      // a rule or a list in words around the numbers ("Sw = {0}", "PA21 = ...")
    Comparison, // a test whose result is its verdict or branch ("{0} ≤ 70: 1.0")
    Root,       // an equation the result solves ("the depth where ... = ...")
};

struct tSheetLine {
    std::string Quantity; // "Active earth pressure coefficient"
    std::string Symbol;   // "Ka"
    std::string Key;      // the name other lines and the tests know it by; empty for a note
    std::string Formula;  // as the engine evaluates it
    std::string Pattern;  // the formula with {0}, {1}, ... where Values go
    std::vector<tSheetValue> Values;
    bool HasResult = true;
    double Result = 0;
    int Decimals = SignificantDigits; // the Results tab's decimals where it shows the quantity
    std::string Unit;
    std::string Text; // a result in words (a size, a branch, a verdict), shown after the number
    tSheetForm Form = tSheetForm::Expression;
};

// A table of texts within a section (a site's layers, the forces of each piece), written just
// before the line whose index is Before, or after the lines when Before is not below their
// count.
struct tSheetTable {
    std::string Title;
    std::vector<std::string> Columns;
    std::vector<std::vector<std::string>> Rows;
    std::size_t Before = 0;
};

struct tSheetSection {
    std::string Title;
    std::vector<tSheetLine> Lines;
    std::vector<std::string> Notes; // plain words after the lines
    std::vector<tSheetTable> Tables = {};
};

// The sections built beside the engine code they describe.
tSheetSection EarthPressureSheetSection(const tKestrow& wall);
tSheetSection EmbedmentSheetSection(const tKestrow& wall);
// The reported H3, e and F1, F2 from the maximum moment, closing the embedment section.
std::vector<tSheetLine> ReportedEmbedmentSheetLines(const tKestrow& wall);
tSheetSection BeamModelSheetSection(const tKestrow& wall);
tSheetSection MaximaSheetSection(const tKestrow& wall);
tSheetSection SteelChecksSheetSection(const tKestrow& wall);
tSheetSection LaggingSheetSection(const tKestrow& wall);
// The published simplified method beside the wall model, after its verdicts.
tSheetSection CrossCheckSheetSection(const tKestrow& wall);

// A line with a number for a result; set Text for words beside it, HasResult false for none.
tSheetLine SheetLine(std::string quantity, std::string symbol, std::string key, double result,
                     std::string unit, std::string formula, std::string pattern = {},
                     std::vector<tSheetValue> values = {}, int decimals = SignificantDigits);

// A number as the sheet writes it: `decimals` places with FormatFixed, or six significant
// digits (SignificantDigits).
std::string FormatSheetNumber(double value, int decimals = SignificantDigits);
// The pattern with every {i} replaced by the i-th value in six significant digits.
std::string SubstitutedFormula(const tSheetLine& line);
// The result as written: the number with its unit, then the words, if any.
std::string SheetResultText(const tSheetLine& line);

// The value of a formula in the sheet's notation: numbers; + and − (or -), x and /; the
// powers ², ³, ⁴, ⁵ and ^; √; |a|; min, max and round; cos and tan² of an angle, in degrees
// where a number of it is marked °; parentheses. Throws std::invalid_argument, naming the
// place, for anything else.
double EvaluateSheetFormula(const std::string& formula);
// The line's pattern with its values put in at full precision.
double EvaluateSheetPattern(const tSheetLine& line);
