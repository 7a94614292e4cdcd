// Build tool: turns data/beam_shapes.csv into the SQLite catalogue data.dat.
// Usage: kestrow_make_catalogue SOURCE.csv OUTPUT.dat
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The table's columns in their fixed order: id, name, then the ten section
// properties (in, in, in, in, in, 1/in, in^4, in^3, in^2, in) stored as REAL.
const char* const Header = "id,name,d,tw,bf,tf,rT,d/Af,Ix,Sx,A,ry";
// The statement has no "if not exists", so it fails on a file that already holds the table. main
// removes any leftover temporary before Build, so it always runs against a new file. "d/Af" is
// quoted because a slash cannot appear in a bare SQL identifier.
const char* const CreateTable = "create table beam_shapes (id integer primary key, name text not "
                                "null, d real not null, tw real not null, bf real not null, tf "
                                "real not null, rT real not null, \"d/Af\" real not null, Ix real "
                                "not null, Sx real not null, A real not null, ry real not null)";
// Matches the twelve names in Header and the twelve placeholders of the insert. Field 0 is bound
// as an integer, field 1 as text, and fields 2 to 11 as doubles.
constexpr int ColumnCount = 12;

// Lets unique_ptr close the connection on every way out of Build, the throws included. The file is
// therefore closed before main renames or removes it.
struct tDatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
// Build declares the statement after the connection, so the statement is destroyed first and
// finalized while its connection is still open.
struct tStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ','))
        fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

// The whole text must be consumed: "3.83x" stops before the end and fails. from_chars skips no
// whitespace, so " 3.83" fails too. The empty check runs first in the condition, so an empty field
// fails by that test alone.
template <typename T> T ParseNumber(const std::string& text, const std::string& where) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw std::runtime_error(where + ": '" + text + "' is not a number");
    return value;
}

// Accepts SQLITE_DONE as well as SQLITE_OK, so one helper serves exec and prepare (OK) and
// stepping an insert (DONE). Any other code, such as a constraint failure, throws with the
// connection's message.
void Check(sqlite3* db, int result, const char* what) {
    if (result != SQLITE_OK && result != SQLITE_DONE)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Only a CR at the end of a line is stripped, so CRLF sources pass. Any other difference in the
// header line, even a space, is refused before the database is opened.
void Build(const std::string& source, const std::string& output) {
    std::ifstream in(source);
    if (!in) throw std::runtime_error("cannot open " + source);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != Header)
        throw std::runtime_error(source + ": the header must read \"" + std::string(Header) + "\"");

    sqlite3* rawDb = nullptr;
    const int opened = sqlite3_open_v2(output.c_str(), &rawDb,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle is wrapped before the result is checked because SQLite can return a connection
    // even when the open fails. It must still be closed, and it supplies the error message; with
    // no handle, the message comes from the code alone.
    std::unique_ptr<sqlite3, tDatabaseCloser> db(rawDb);
    if (opened != SQLITE_OK)
        throw std::runtime_error("cannot create " + output + ": " +
                                 (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(opened)));
    Check(db.get(), sqlite3_exec(db.get(), CreateTable, nullptr, nullptr, nullptr), "create table");
    // Every insert runs inside one transaction that is committed only at the end. A throw part-way
    // leaves the rows uncommitted when the connection closes.
    Check(db.get(), sqlite3_exec(db.get(), "begin", nullptr, nullptr, nullptr), "begin");

    sqlite3_stmt* rawInsert = nullptr;
    Check(db.get(),
          sqlite3_prepare_v2(db.get(), "insert into beam_shapes values (?,?,?,?,?,?,?,?,?,?,?,?)", -1,
                             &rawInsert, nullptr),
          "prepare");
    std::unique_ptr<sqlite3_stmt, tStatementFinalizer> insert(rawInsert);

    for (int lineNumber = 2; std::getline(in, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::string where = source + ":" + std::to_string(lineNumber);
        const std::vector<std::string> fields = SplitFields(line);
        if (fields.size() != ColumnCount)
            throw std::runtime_error(where + ": expected " + std::to_string(ColumnCount) +
                                     " fields, found " + std::to_string(fields.size()));
        if (fields[1].empty()) throw std::runtime_error(where + ": the shape has no name");
        // Reset lets the statement that ran for the previous row run again. All twelve parameters
        // are bound anew on every row, so no value carries over.
        sqlite3_reset(insert.get());
        sqlite3_bind_int64(insert.get(), 1, ParseNumber<long long>(fields[0], where));
        // SQLITE_TRANSIENT has SQLite take its own copy of the name.
        sqlite3_bind_text(insert.get(), 2, fields[1].c_str(), -1, SQLITE_TRANSIENT);
        // SQL parameters are 1-based, so field `column` binds parameter column + 1: field 2, d,
        // goes to the third ?.
        for (int column = 2; column < ColumnCount; ++column)
            sqlite3_bind_double(insert.get(), column + 1,
                                ParseNumber<double>(fields[column], where));
        // A duplicate id surfaces here, from the step, as "UNIQUE constraint failed" prefixed with
        // file:line.
        Check(db.get(), sqlite3_step(insert.get()), where.c_str());
    }
    Check(db.get(), sqlite3_exec(db.get(), "commit", nullptr, nullptr, nullptr), "commit");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kestrow_make_catalogue SOURCE.csv OUTPUT.dat\n";
        // Exit status 2 is for wrong usage; 1 (below) is for a failed build.
        return 2;
    }
    const std::string output = argv[2];
    // Built beside the target and moved over it at the end, so an interrupted
    // or failed build never leaves a half-filled catalogue behind.
    const std::string temporary = output + ".part";
    std::error_code ignored;
    // Clears a temporary left by an earlier run. The error code absorbs the usual case of there
    // being none.
    std::filesystem::remove(temporary, ignored);
    try {
        Build(argv[1], temporary);
        // Runs only after Build has returned, when its connection is closed. rename replaces an
        // existing output, and a failing rename throws filesystem_error, which the catch below
        // handles.
        std::filesystem::rename(temporary, output);
    } catch (const std::exception& error) {
        std::filesystem::remove(temporary, ignored);
        std::cerr << "kestrow_make_catalogue: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
