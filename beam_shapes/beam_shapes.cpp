// The steel shape catalogue: column values, their text form, and the loading
// of the table beam_shapes from an SQLite file.
#include "beam_shapes.h"

#include "misc.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace {

// Turns a column value into the text the catalogue shows: an empty value gives an empty string, a
// null value throws, integers and strings pass through, and doubles are formatted with `separator`
// as their decimal mark.
std::string TextForm(const tVariant& value, char separator) {
    if (std::holds_alternative<tEmpty>(value)) return {};
    if (std::holds_alternative<tNull>(value))
        throw std::runtime_error("Could not convert variant of type (Null) into type (String)");
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) return FormatGeneral15(*d, separator);
    return std::get<std::string>(value);
}

// Reads a decimal number written with `separator` as its decimal mark; blanks
// around it are allowed, nothing else (no thousands marks, no "inf" or "nan").
double ParseReal(const std::string& text, char separator) {
    // Every rejection goes through this one throw, so every bad input gets the same message. The
    // double return type lets the callers write `return fail();`.
    auto fail = [&]() -> double {
        throw EConvertError("'" + text + "' is not a valid floating point value");
    };
    // Only spaces and tabs are trimmed. A string that is blank or empty has no first non-blank
    // character and is rejected.
    std::size_t first = text.find_first_not_of(" \t");
    std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return fail();
    std::string number = text.substr(first, last - first + 1);
    // One leading '+' is dropped because std::from_chars does not accept a sign of '+'. A second
    // '+' ("++5") is caught below.
    if (number[0] == '+') number.erase(0, 1);
    // The local mark becomes '.' for from_chars, and a literal '.' is refused. With ',' as the
    // separator, " 3,5 " becomes "3.5" and reads as 3.5, while "3.5" is rejected. Letters other
    // than e and E are refused, so "inf" and "nan" fail here.
    for (char& c : number) {
        if (c == separator) {
            c = '.';
        } else if (c == '.' || !(std::isdigit(static_cast<unsigned char>(c)) || c == '-' ||
                                 c == '+' || c == 'e' || c == 'E')) {
            return fail();
        }
    }
    if (number.empty() || number[0] == '+') return fail();
    double value = 0;
    const char* end = number.data() + number.size();
    // The whole string must be consumed, so "1-2" or "5e" fails even though every character passed
    // the filter.
    auto [ptr, ec] = std::from_chars(number.data(), end, value);
    if (ec != std::errc() || ptr != end) return fail();
    return value;
}

// These deleters let unique_ptr close the database and finalize the statement on every exit,
// including the throws.
struct tDatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct tStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

} // namespace

tVariant tBeamShape::ColumnValue(int column) const {
    // An index outside the columns gives a null value instead of throwing. ColumnText then throws
    // on that null.
    if (column < 0 || column >= ColumnCount) return tNull{};
    return Columns[column];
}

void tBeamShape::SetColumnValue(int column, tVariant value) {
    if (column < 0 || column >= ColumnCount)
        throw std::out_of_range("Column " + std::to_string(column) + " is not a catalogue column");
    Columns[column] = std::move(value);
    // Readings is kept in step with Columns, so a column is parsed once when it is set and not on
    // every read.
    Readings[column] = Read(Columns[column]);
}

std::string tBeamShape::ColumnText(int column) const {
    return TextForm(ColumnValue(column), DecimalSeparator);
}

// A reading holds either the number or the error text to throw later, together with the separator
// it was parsed under. An empty value reads as 0.0.
tBeamShape::tReading tBeamShape::Read(const tVariant& value) const {
    tReading reading;
    reading.Separator = DecimalSeparator;
    if (std::holds_alternative<tEmpty>(value)) {
        reading.Value = 0.0;
    } else if (std::holds_alternative<tNull>(value)) {
        reading.Value = std::string("Could not convert variant of type (Null) into type (Double)");
    } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
        reading.Value = static_cast<double>(*i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        reading.Value = *d;
    } else {
        try {
            reading.Value = ParseReal(std::get<std::string>(value), DecimalSeparator);
        } catch (const EConvertError& e) {
            reading.Value = std::string(e.what());
        }
    }
    return reading;
}

double tBeamShape::ColumnReal(int column) const {
    if (column < 0 || column >= ColumnCount)
        throw EConvertError("Could not convert variant of type (Null) into type (Double)");
    // The cached reading is reused only while DecimalSeparator is the one it was parsed with. If
    // the separator has changed, the raw value is read again under the current one.
    const tReading reading =
        Readings[column].Separator == DecimalSeparator ? Readings[column] : Read(Columns[column]);
    if (const auto* number = std::get_if<double>(&reading.Value)) return *number;
    throw EConvertError(std::get<std::string>(reading.Value));
}

tBeamShapes::tBeamShapes(char decimalSeparator) : Separator(decimalSeparator) {}

tBeamShapes::~tBeamShapes() = default;

void tBeamShapes::AddShape(const std::vector<tVariant>& values) {
    auto shape = std::make_unique<tBeamShape>();
    shape->DecimalSeparator = Separator;
    // Values beyond ColumnCount are ignored. When there are fewer values, the later columns are
    // left untouched.
    const int count =
        static_cast<int>(std::min<std::size_t>(values.size(), tBeamShape::ColumnCount));
    for (int column = 0; column < count; ++column) {
        // Column 0 is stored exactly as given, in any type and null included. Every other column
        // that holds a value is stored as text.
        if (column == 0) {
            shape->SetColumnValue(0, values[0]);
            continue;
        }
        if (std::holds_alternative<tEmpty>(values[column])) continue;
        // This runtime_error is caught by LoadBeamShapes, which adds the catalogue path and row
        // number to it.
        if (std::holds_alternative<tNull>(values[column]))
            throw std::runtime_error("Column " + std::to_string(column) +
                                     " holds a null value, which cannot be turned into text");
        std::string text = TextForm(values[column], Separator);
        // Commas in the text become the separator, so with '.' as the separator the text "1,5" is
        // stored as "1.5" and reads as 1.5.
        for (char& c : text)
            if (c == ',') c = Separator;
        shape->SetColumnValue(column, std::move(text));
    }
    Shapes.push_back(std::move(shape));
}

int tBeamShapes::ShapeCount() const {
    return static_cast<int>(Shapes.size());
}

const tBeamShape* tBeamShapes::ShapeAt(int index) const {
    if (index < 0 || index >= ShapeCount()) return nullptr;
    return Shapes[static_cast<std::size_t>(index)].get();
}

std::unique_ptr<tBeamShapes> LoadBeamShapes(const std::string& path, char decimalSeparator) {
    const std::string where = "Steel shape catalogue \"" + path + "\": ";
    // Asked before SQLite opens it: opening a named pipe would wait forever for a writer.
    const std::string notAFile = NotARegularFile(path);
    if (!notAFile.empty()) throw std::runtime_error(where + notAFile);
    sqlite3* rawDb = nullptr;
    // Read-only and without SQLITE_OPEN_CREATE: a missing file stays missing.
    const int openResult = sqlite3_open_v2(path.c_str(), &rawDb, SQLITE_OPEN_READONLY, nullptr);
    // The handle is owned before the result is checked, because SQLite can hand back a handle even
    // when opening fails. That handle supplies the error message, and sqlite3_errstr is used only
    // when there is no handle.
    std::unique_ptr<sqlite3, tDatabaseCloser> db(rawDb);
    if (openResult != SQLITE_OK)
        throw std::runtime_error(where +
                                 (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(openResult)));

    sqlite3_stmt* rawStatement = nullptr;
    const int prepareResult =
        sqlite3_prepare_v2(db.get(), "select * from beam_shapes", -1, &rawStatement, nullptr);
    std::unique_ptr<sqlite3_stmt, tStatementFinalizer> statement(rawStatement);
    if (prepareResult != SQLITE_OK) throw std::runtime_error(where + sqlite3_errmsg(db.get()));

    auto shapes = std::make_unique<tBeamShapes>(decimalSeparator);
    const int columns = sqlite3_column_count(statement.get());
    std::vector<tVariant> values;
    // Rows are counted from 1 only so that error messages can name them.
    for (int row = 1;; ++row) {
        const int stepResult = sqlite3_step(statement.get());
        if (stepResult == SQLITE_DONE) break;
        if (stepResult != SQLITE_ROW) throw std::runtime_error(where + sqlite3_errmsg(db.get()));
        values.clear();
        // Columns past ColumnCount are not read, which matches the cap in AddShape.
        for (int column = 0; column < columns && column < tBeamShape::ColumnCount; ++column) {
            sqlite3_stmt* s = statement.get();
            switch (sqlite3_column_type(s, column)) {
            case SQLITE_INTEGER:
                values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(s, column)));
                break;
            case SQLITE_FLOAT:
                values.emplace_back(sqlite3_column_double(s, column));
                break;
            case SQLITE_NULL:
                values.emplace_back(tNull{});
                break;
            default: { // text, or a blob taken byte for byte
                // For a zero-length value SQLite returns a null pointer, which gives an empty
                // string here.
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
                const int size = sqlite3_column_bytes(s, column);
                values.emplace_back(bytes ? std::string(bytes, static_cast<std::size_t>(size))
                                          : std::string());
            }
            }
        }
        try {
            shapes->AddShape(values);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(where + "row " + std::to_string(row) + ": " + error.what());
        }
    }
    // A shape is chosen by its name (case aside) as well as by its position: a name that
    // stood for two shapes would let a search recommend one that the name cannot select.
    std::unordered_map<std::string, int> rowOfName;
    // Duplicate names are checked by case-blind keys on the text of column 1. For example, "W8x10"
    // in row 3 and "w8X10" in row 7 throw naming rows 3 and 7.
    for (int i = 0; i < shapes->ShapeCount(); ++i) {
        const std::string name = shapes->ShapeAt(i)->ColumnText(1);
        const auto [at, added] = rowOfName.emplace(ShapeNameKey(name), i + 1);
        if (!added)
            throw std::runtime_error(where + "the shape name \"" + name +
                                     "\" is used twice (rows " + std::to_string(at->second) +
                                     " and " + std::to_string(i + 1) +
                                     "); each name must stand for one shape");
    }
    return shapes;
}

// Each byte is uppercased with std::toupper, so in the default C locale only ASCII letters change.
std::string ShapeNameKey(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}
