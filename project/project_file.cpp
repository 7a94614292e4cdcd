// The project file image: the field table, little-endian encoding and
// decoding, Windows-1252 texts, and reading and writing files safely.
#include "project_file.h"

#include "atomic_file.h"
#include "misc.h"
#include "project_site.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <variant>

namespace {

// Collects the file image in Bytes. Each call appends one field at the end, so the file's field
// order is simply the order of the calls, and EncodeProject takes Bytes when all are made.
class tWriter {
public:
    // Appends the low `bytes` bytes of value, least significant first: 0x01020304 with 4 bytes
    // gives 04 03 02 01, the order tReader::Unsigned puts back together.
    void Unsigned(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            Bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // The double's IEEE bit pattern goes out unchanged, so NaN, infinities and negative zero
    // survive a round trip.
    void Real(double value) { Unsigned(std::bit_cast<std::uint64_t>(value), 8); }
    // A negative value goes out in two's complement: -1 writes FF FF FF FF.
    void Integer(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }
    // Converts before measuring, so the limit and the count apply to the Windows-1252 bytes. Each
    // character is one byte, and one with no byte still counts once, as '?'.
    void Text(const std::string& utf8, const char* name) {
        const std::string bytes = Utf8ToCp1252(utf8);
        // A file that could not be opened again is never written.
        if (bytes.size() > MaxProjectTextBytes)
            throw EProjectFileError(std::string("The text \"") + name + "\" has " +
                                    std::to_string(bytes.size()) + " characters, more than the " +
                                    std::to_string(MaxProjectTextBytes) +
                                    " a project file holds");
        // The count comes before the bytes; an empty text writes only 00 00 00 00.
        Integer(static_cast<std::int32_t>(bytes.size()));
        Bytes.insert(Bytes.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::uint8_t> Bytes;
};

// Reads fields in order from a borrowed buffer and advances Position past each. Every read checks
// the bytes left before taking any, so Position never passes Size and Size - Position cannot wrap.
class tReader {
public:
    tReader(const std::uint8_t* data, std::size_t size, const std::string& fileName)
        : Data(data), Size(size), FileName(fileName) {}

    double Real(const char* name) { return std::bit_cast<double>(Unsigned(8, name)); }
    // Keeps the low 32 bits and reads them as signed, mirroring tWriter::Integer: FF FF FF FF
    // reads as -1.
    std::int32_t Integer(const char* name) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4, name)));
    }
    // A count of 0 or less is an empty text with nothing more to read.
    std::string Text(const char* name) {
        const std::int32_t count = Integer(name);
        if (count <= 0) return {};
        const auto n = static_cast<std::size_t>(count);
        // Checked before the bytes left, so a huge claim is reported against the text limit rather
        // than as a shortfall.
        if (n > MaxProjectTextBytes)
            Fail(std::string("the text \"") + name + "\" claims " + std::to_string(count) +
                 " characters, more than the " + std::to_string(MaxProjectTextBytes) +
                 " a project text may hold");
        if (n > Size - Position)
            Fail(std::string("the text \"") + name + "\" claims " + std::to_string(count) +
                 " bytes but only " + std::to_string(Size - Position) + " are left");
        // Copies only after both checks pass, then converts to UTF-8, which may take up to three
        // bytes for each character read.
        std::string bytes(reinterpret_cast<const char*>(Data + Position), n);
        Position += n;
        return Cp1252ToUtf8(bytes);
    }
    std::size_t Consumed() const { return Position; }

private:
    // When fewer than `bytes` remain it throws before touching Data, naming the field and the
    // offset where the file stopped, and Position does not move.
    std::uint64_t Unsigned(int bytes, const char* name) {
        if (static_cast<std::size_t>(bytes) > Size - Position)
            Fail(std::string("it ends before the field \"") + name + "\" (byte " +
                 std::to_string(Position) + ")");
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t{Data[Position + i]} << (8 * i);
        Position += static_cast<std::size_t>(bytes);
        return value;
    }
    // Every reader failure becomes an EProjectFileError that names the file; being [[noreturn]],
    // it lets callers go on past a check without an else.
    [[noreturn]] void Fail(const std::string& what) const {
        throw EProjectFileError("The project file \"" + FileName + "\" is damaged: " + what + ".");
    }

    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Position = 0;
    // Held by reference, so the string given to the constructor must outlive the reader, as
    // DecodeProject's fileName parameter does.
    const std::string& FileName;
};

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves undefined
// map to the C1 control with the same number, so every byte stays one character.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF are the same byte in Windows-1252. The others are
// searched in HighControls (U+20AC becomes 0x80), and any code point not found becomes '?'.
char ByteFor(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// Writes one code point of at most three UTF-8 bytes, which covers every value Cp1252ToUtf8
// passes, all below U+10000. For example, U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Closes a POSIX file descriptor on every path.
class tFileDescriptor {
public:
    explicit tFileDescriptor(int fd) : Fd(fd) {}
    // Fd is -1 after Close, so the descriptor is never closed twice.
    ~tFileDescriptor() {
        if (Fd >= 0) ::close(Fd);
    }
    tFileDescriptor(const tFileDescriptor&) = delete;
    tFileDescriptor& operator=(const tFileDescriptor&) = delete;
    int Get() const { return Fd; }
    // Closes now and reports the result, since a failed close can mean lost data.
    int Close() {
        const int result = ::close(Fd);
        Fd = -1;
        return result;
    }

private:
    int Fd;
};

std::string SystemError(int error) {
    return std::strerror(error);
}

// Day 0 of the file's dates: DateFromCivil(1899, 12, 30) is 0, and 1 January 1900 is 2.
constexpr std::chrono::sys_days DateOrigin =
    std::chrono::sys_days(std::chrono::year(1899) / std::chrono::December / 30);

// The project information, in file order. The captions differ where each
// place has always written them: the report's header is narrow ("Wall Loc.").
const std::array<tProjectInfoField, 7> InfoFields = {{
    {"DesignedBy", "Designed By", "Designed By", "eInfo_DesignedBy", "Designed By", "Designed by",
     &tProjectInfo::DesignedBy},
    {"Organization", "Organization", "Organization", "eInfo_Organization", "Organization",
     "Organization", &tProjectInfo::Organization},
    {"Date", "Date", "project date", "dpInfo_Date", "Date", "Date", nullptr},
    {"Project", "Project", "Project", "eInfo_Project", "Project", "Project",
     &tProjectInfo::Project},
    {"JobNum", "Job #", "Job #", "eInfo_JobNum", "Job #", "Job No.", &tProjectInfo::JobNum},
    {"Client", "Client", "Client", "eInfo_Client", "Client", "Client", &tProjectInfo::Client},
    {"WallLocation", "Wall Location", "Wall Location", "eInfo_WallLocation", "Wall Loc.",
     "Wall location", &tProjectInfo::WallLocation},
}};

// The inputs with a fixed field, in file order.
template <typename tVisit> void ForEachFixedField(tVisit&& visit) {
    // Counts only the properties that have a file field, so the index given to visit is the
    // field's position in the file and in record.Inputs.
    std::size_t index = 0;
    for (const tInputProperty& p : InputProperties())
        if (p.File.Type != tFileFieldType::None) visit(index++, p.File);
}

// A whole number for a 32-bit field; a record is built from the wall model or a
// file, so anything else is a fault of the caller.
std::int32_t WholeInteger(double value, const char* name) {
    // The negated range test is also true for NaN, so NaN throws as well. 2.5 fails the trunc test
    // and throws, while 3.0 becomes 3.
    if (!(value >= std::numeric_limits<std::int32_t>::min() &&
          value <= std::numeric_limits<std::int32_t>::max()) ||
        value != std::trunc(value))
        throw EProjectFileError(std::string("The field \"") + name +
                                "\" holds no 32-bit whole number");
    return static_cast<std::int32_t>(value);
}

} // namespace

const std::array<tProjectInfoField, 7>& ProjectInfoFields() {
    return InfoFields;
}

// A linear search over the seven fields by exact key; returns nullptr when none matches.
const tProjectInfoField* FindProjectInfoField(std::string_view key) {
    for (const tProjectInfoField& field : InfoFields)
        if (key == field.Key) return &field;
    return nullptr;
}

// Every other input starts at 0 through Inputs{}, but the lagging starts at 1, which is steel
// plate.
tProjectRecord::tProjectRecord() {
    Input("SteelPlateLagging") = 1;
}

// Scans every fixed field and keeps the last one whose property has this name. If none does, found
// stays at Inputs.size(), and that is the signal to throw.
double& tProjectRecord::Input(std::string_view name) {
    std::size_t found = Inputs.size();
    ForEachFixedField([&](std::size_t index, const tProjectFileField&) {
        if (InputProperties()[index].Name == name) found = index;
    });
    if (found == Inputs.size())
        throw std::out_of_range("No project file field holds the input " + std::string(name));
    return Inputs[found];
}

double tProjectRecord::Input(std::string_view name) const {
    // Reuses the non-const lookup, which only reads, and returns the value by copy.
    return const_cast<tProjectRecord&>(*this).Input(name);
}

// Writes the fixed fields first, in table order; whole-number fields go through WholeInteger,
// which throws for a fraction or NaN. Then come the seven information values, then the site block,
// which AppendSiteBlock leaves out for the default site.
std::vector<std::uint8_t> EncodeProject(const tProjectRecord& record) {
    tWriter writer;
    ForEachFixedField([&](std::size_t index, const tProjectFileField& field) {
        const double value = record.Inputs[index];
        if (field.Type == tFileFieldType::Integer32)
            writer.Integer(WholeInteger(value, field.Name));
        else
            writer.Real(value);
    });
    for (const tProjectInfoField& field : InfoFields) {
        if (field.IsDate())
            writer.Real(record.Info.Date);
        else
            writer.Text(record.Info.*field.Text, field.FieldName);
    }
    AppendSiteBlock(writer.Bytes, record.Site);
    return std::move(writer.Bytes);
}

// Reads in exactly the order EncodeProject writes. The inputs and information are complete before
// the site block is decoded, because the site's rules are checked against the wall those inputs
// make.
tProjectRecord DecodeProject(const std::uint8_t* data, std::size_t size,
                             const std::string& fileName) {
    tReader reader(data, size, fileName);
    tProjectRecord record;
    ForEachFixedField([&](std::size_t index, const tProjectFileField& field) {
        record.Inputs[index] = field.Type == tFileFieldType::Integer32
                                   ? static_cast<double>(reader.Integer(field.Name))
                                   : reader.Real(field.Name);
    });
    for (const tProjectInfoField& field : InfoFields) {
        if (field.IsDate())
            record.Info.Date = reader.Real(field.FieldName);
        else
            record.Info.*field.Text = reader.Text(field.FieldName);
    }
    // Everything after the last information field, possibly nothing, goes to DecodeSiteBlock. That
    // yields the default site when those bytes do not start with the magic word.
    const std::size_t end = reader.Consumed();
    record.Site = DecodeSiteBlock(data + end, size - end, fileName, record);
    return record;
}

bool ReadProjectFile(const std::string& path, tProjectRecord& record) {
    // Opened without blocking: opening a named pipe for reading would otherwise wait for a
    // writer that never comes, before the check below could refuse it.
    tFileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // A missing or unreadable file gives false rather than an exception.
    if (file.Get() < 0) return false;
    struct stat status {};
    // Folders, devices and pipes are not project files (and /dev/zero never ends).
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    const auto tooLarge = [&](std::uint64_t size) {
        return EProjectFileError("The project file \"" + path + "\" is " + std::to_string(size) +
                                 " bytes long, larger than any design can be (at most " +
                                 std::to_string(MaxProjectFileBytes) +
                                 " bytes): it was not opened.");
    };
    // Refused from the size fstat reports, before any byte is read.
    if (static_cast<std::uint64_t>(status.st_size) > MaxProjectFileBytes)
        throw tooLarge(static_cast<std::uint64_t>(status.st_size));

    std::vector<std::uint8_t> image;
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A read interrupted by a signal is tried again rather than reported.
            if (errno == EINTR) continue;
            throw EProjectFileError("The project file \"" + path +
                                    "\" could not be read: " + SystemError(errno) + ".");
        }
        image.insert(image.end(), buffer, buffer + n);
        // A file that grows while it is read is held to the same bound.
        if (image.size() > MaxProjectFileBytes) throw tooLarge(image.size());
    }
    // record is assigned only once decoding has succeeded, so any exception leaves the caller's
    // record as it was.
    record = DecodeProject(image.data(), image.size(), path);
    return true;
}

bool WriteProjectFile(const std::string& path, const tProjectRecord& record) {
    return WriteFileSafely(path, EncodeProject(record));
}

// Maps WriteFileAtomically's failures onto this file's results. A file that cannot be created
// gives false, and a path naming no regular file throws "Cannot save". A failed write, or any kind
// not listed, falls through to "Error while saving".
bool WriteFileSafely(const std::string& path, const std::vector<std::uint8_t>& image) {
    try {
        WriteFileAtomically(
            path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
    } catch (const EFileWriteError& e) {
        switch (e.Kind) {
        case EFileWriteError::tKind::CannotCreate:
            return false;
        case EFileWriteError::tKind::NotAFile:
            throw EProjectFileError(std::string("Cannot save: ") + e.what());
        case EFileWriteError::tKind::WriteFailed:
            break;
        }
        throw EProjectFileError(std::string("Error while saving ") + e.what());
    }
    return true;
}

// Decodes one UTF-8 sequence at a time and writes one byte per character. C3 A9 gives 0xE9, E2 82
// AC gives 0x80 through ByteFor, and a valid character with no Windows-1252 byte, such as U+1F600,
// gives a single '?'.
std::string Utf8ToCp1252(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = s[i];
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1, c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07;
        }
        // A length of 0 marks a lead byte that starts no sequence: 0x80..0xC1 (continuation bytes
        // and overlong two-byte leads) and 0xF5..0xFF. A sequence cut off by the end of the text
        // is invalid too.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= size;
        for (int k = 1; valid && k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        // Reject overlong forms, surrogates and code points beyond U+10FFFF.
        if (valid && ((length == 3 && c < 0x800) || (length == 4 && c < 0x10000) ||
                      (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
            valid = false;
        // Each invalid byte becomes one '?' and decoding resumes at the very next byte, so E2 82
        // cut off at the end gives two '?'.
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        out += ByteFor(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Every byte becomes exactly one character, and Utf8ToCp1252 gives that byte back, so any text
// read from a file converts back to the same bytes.
std::string Cp1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : byte);
    }
    return out;
}

// A month or day out of range fails ok() and throws, including a negative one that the unsigned
// cast turns large. Otherwise the result is a whole number of days from DateOrigin, negative
// before it.
double DateFromCivil(int year, int month, int day) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year),
                              std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok())
        throw std::invalid_argument(std::to_string(year) + "-" + std::to_string(month) + "-" +
                                    std::to_string(day) + " is not a valid date");
    return static_cast<double>((sys_days(date) - DateOrigin).count());
}

void CivilFromDate(double date, int& year, int& month, int& day) {
    using namespace std::chrono;
    // The whole part counts days, the fraction is the time of day even for
    // dates before the origin (-1.25 is 29 December 1899, 06:00), so truncate.
    // Only years 1 to 9999 are dates; anything else, NaN included, is refused.
    constexpr double First = -693593, Last = 2958465; // 0001-01-01, 9999-12-31
    // The bounds are exclusive one day outside the range. So any time of day on 9999-12-31 is
    // accepted (2958465.9), and -693593.5 still truncates to 0001-01-01. NaN fails both
    // comparisons and is refused.
    if (!(date > First - 1 && date < Last + 1))
        throw std::out_of_range("The value " + std::to_string(date) + " is not a valid date");
    const year_month_day civil{DateOrigin + days(static_cast<long>(std::trunc(date)))};
    year = static_cast<int>(civil.year());
    month = static_cast<int>(static_cast<unsigned>(civil.month()));
    day = static_cast<int>(static_cast<unsigned>(civil.day()));
}
