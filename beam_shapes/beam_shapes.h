// The steel shape catalogue: one row of twelve column values per shape, read once
// from the SQLite table beam_shapes. Columns: id, name, d, tw, bf, tf, rT, d/Af, Ix, Sx, A, ry;
// a catalogue of an earlier build has no A and ry, which then read as empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// A column value as the database delivers it: empty (never set), SQL NULL,
// an integer, a real or a text.
struct tEmpty {
    bool operator==(const tEmpty&) const = default;
};
struct tNull {
    bool operator==(const tNull&) const = default;
};
using tVariant = std::variant<tEmpty, tNull, std::int64_t, double, std::string>;

class tBeamShape {
public:
    static constexpr int ColumnCount = 12;

    tBeamShape() = default;
    virtual ~tBeamShape() = default;

    // A copy of column `column` (0..11); a null value for any other number.
    tVariant ColumnValue(int column) const;
    // Throws std::out_of_range for a column outside 0..11.
    void SetColumnValue(int column, tVariant value);

    // Column `column` as text: an empty value gives "", a number its general
    // form (up to 15 significant digits, the catalogue's decimal separator); a
    // null cannot be turned into text and throws std::runtime_error.
    std::string ColumnText(int column) const;
    // Column `column` as a real, parsed with the catalogue's decimal separator.
    // An empty value reads as 0; a null, or a text that is not a number, throws
    // EConvertError.
    double ColumnReal(int column) const;

    char DecimalSeparator = '.';

private:
    // Each column read as a real once, when it is set, with the separator then in force: the
    // number, or why it is none. A column is read again only if the separator has changed.
    struct tReading {
        std::variant<double, std::string> Value; // the real, or the conversion's message
        char Separator = 0;                      // 0 until read
    };
    tReading Read(const tVariant& value) const;

    tVariant Columns[ColumnCount];
    tReading Readings[ColumnCount];
};

class tBeamShapes {
public:
    // `decimalSeparator` is the user's locale setting: every "," in a column's
    // text is replaced by it, and reals are read with it.
    explicit tBeamShapes(char decimalSeparator = '.');
    virtual ~tBeamShapes();

    // Appends a shape made from one row's values in column order: column 0 kept
    // as delivered, columns 1.. turned into text. Values beyond the twelfth are
    // ignored; missing ones stay empty. A null in columns 1..11 throws
    // std::runtime_error (a null cannot be turned into text).
    void AddShape(const std::vector<tVariant>& values);
    int ShapeCount() const;
    // The shape at a 0-based index; nullptr when the index is outside the list.
    const tBeamShape* ShapeAt(int index) const;
    char DecimalSeparator() const { return Separator; }

private:
    char Separator;
    std::vector<std::unique_ptr<tBeamShape>> Shapes;
};

// Reads every row of "select * from beam_shapes" from the SQLite file `path`,
// opened read-only (the file is never created). Throws std::runtime_error with
// SQLite's message (or a clear one) when the file cannot be opened, is not a
// regular file (a named pipe is refused without waiting on it), the table is
// missing, a value cannot be turned into text, or two shapes share a name
// (compared as ShapeNameKey).
std::unique_ptr<tBeamShapes> LoadBeamShapes(const std::string& path, char decimalSeparator = '.');

// The form in which shape names are compared: upper case (ASCII), so "w14x22" picks W14X22.
std::string ShapeNameKey(const std::string& name);
