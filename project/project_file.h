// The binary project file (.kst): the wall's inputs and the project
// information, little-endian, texts as a 32-bit byte count and Windows-1252 bytes.
#pragma once

#include "site.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class tKestrow;

// The seven project information values. Texts are held as UTF-8; the date is
// days since 30 December 1899 00:00, the fraction being the time of day.
struct tProjectInfo {
    std::string DesignedBy, Organization, Project, JobNum, Client, WallLocation;
    double Date = 0;
    bool operator==(const tProjectInfo&) const = default;
};

// Everything a project file holds, in file order.
struct tProjectRecord {
    double Phi = 0, Gamma = 0, Qs = 0, FSp = 0, PW_B = 0, Beta = 0, X = 0, H = 0, S = 0, B = 0;
    std::int32_t ShapeIndex = 0;
    double SeismicLoad = 0, SeismicLocation = 0;
    std::int32_t LaggingDesign = 1; // 0 wood, anything else steel plate
    double LaggingFb = 0, LaggingFv = 0, LaggingCd = 0, LaggingCfy = 0, LaggingCp = 0;
    tProjectInfo Info;
    // After the last field: the site, as one tagged, versioned block (below). The default
    // site writes no block, so a design without a site keeps the file's original form.
    tSite Site;
    bool operator==(const tProjectRecord&) const = default;
};

// The site block after field 26: the magic word, a 32-bit version, a 32-bit byte count, then
// the site's JSON in UTF-8, read by the same validator as a --site file. Bytes after the last
// field that do not start with the magic word are ignored, as they always were.
inline constexpr char SiteBlockMagic[8] = {'K', 'S', 'T', 'S', 'I', 'T', 'E', '\x1A'};
inline constexpr std::uint32_t SiteBlockVersion = 1;
// The largest JSON a valid site can have (10 layers and 20 loads with 64-byte labels, every
// label character escaped) is well below this; a longer count is a damaged block.
inline constexpr std::uint32_t MaxSiteBlockLength = 65536;

// A file that ends early or cannot be read after it was opened. The message
// names the file and the field that was missing.
class EProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A site block of a version newer than this program reads: the file is refused rather than
// opened and saved again without its site.
class EProjectFileVersionError : public EProjectFileError {
public:
    using EProjectFileError::EProjectFileError;
};

// The wall's inputs and the project information as a record.
tProjectRecord CaptureProject(const tKestrow& wall, const tProjectInfo& info);
// Passes the record's inputs to the wall's setters in file order, so each value
// is clamped as it arrives (Beta against the Phi just applied). The site is not the wall's:
// the caller takes record.Site.
void ApplyProject(const tProjectRecord& record, tKestrow& wall);
// What the site reads of the wall the record makes, its values clamped as the setters do.
tSiteWall SiteWallOfRecord(const tProjectRecord& record);

// Throws EProjectFileError only for a text longer than a 32-bit count can hold.
std::vector<std::uint8_t> EncodeProject(const tProjectRecord& record);
// Decodes a whole file image; throws EProjectFileError (naming `fileName`) when
// it ends before the last field, or when its site block is damaged (cut short, not the
// site's JSON, or breaking a rule with the wall it is stored with);
// EProjectFileVersionError when the block is of a newer version. Other bytes after the last
// field are ignored.
tProjectRecord DecodeProject(const std::uint8_t* data, std::size_t size,
                             const std::string& fileName);

// Returns false when the file cannot be opened (missing, unreadable, or not a
// regular file); throws EProjectFileError when it is incomplete or a read
// fails. `record` is written only on success.
bool ReadProjectFile(const std::string& path, tProjectRecord& record);
// Writes a temporary file beside `path` and replaces `path` only once all of it
// is written and flushed; a replaced file keeps its permissions. Returns false
// when the file cannot be created (no such folder, the folder is not writable,
// a read-only file); throws EProjectFileError, leaving it as it is, when `path`
// names a folder, a pipe, a device or a socket, and when writing fails later
// (the old file stays). A link is followed: the file it points to is replaced.
bool WriteProjectFile(const std::string& path, const tProjectRecord& record);
// The same safe writing for any other output (a table, a drawing's data): `bytes` go to a
// unique temporary file beside `path`, renamed over it when complete, with the same results.
bool WriteFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Windows-1252 <-> UTF-8. A character without a byte in 1252 becomes '?'.
std::string Utf8ToCp1252(const std::string& text);
std::string Cp1252ToUtf8(const std::string& bytes);

// Dates: days since 30 December 1899 <-> civil date. DateFromCivil throws
// std::invalid_argument for a day that does not exist; CivilFromDate takes the
// whole part of `date` as the day and throws std::out_of_range outside the
// years 1 to 9999 (NaN and infinities included).
double DateFromCivil(int year, int month, int day);
void CivilFromDate(double date, int& year, int& month, int& day);
