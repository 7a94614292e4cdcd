// The binary project file (.kst): the wall's inputs and the project
// information, little-endian, texts as a 32-bit byte count and Windows-1252 bytes.
#pragma once

#include "calculation.h"
#include "site.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The seven project information values. Texts are held as UTF-8; the date is
// days since 30 December 1899 00:00, the fraction being the time of day.
struct tProjectInfo {
    std::string DesignedBy, Organization, Project, JobNum, Client, WallLocation;
    double Date = 0;
    bool operator==(const tProjectInfo&) const = default;
};

// The longest project text, in characters (one byte each in the file). The window's editors
// take no more, and a file claiming more is refused on opening with the field's name.
constexpr std::size_t MaxProjectTextBytes = 64 * 1024;
// The largest project file that is read: far beyond any design (every text at its longest,
// the site block included), so a file larger than this is no project and is refused before
// it is read, whatever it holds.
constexpr std::size_t MaxProjectFileBytes = 1024 * 1024;

// The one description of each project information value, in file order (the
// date between the second and the third text): what the window, the report,
// the calculation sheet, kestrow-cli and the file's messages call it.
struct tProjectInfoField {
    const char* Key;           // "DesignedBy": kestrow-cli's JSON key
    const char* Caption;       // "Designed By": kestrow-cli's caption; the window adds a colon
    const char* FieldName;     // "Designed By", "project date": a damaged-file message's name
    const char* Control;       // "eInfo_DesignedBy": the Parameters tab's editor
    const char* ReportCaption; // "Wall Loc.": the report page header
    const char* SheetCaption;  // "Designed by": the calculation sheet's heading
    std::string tProjectInfo::*Text; // the text, or nullptr for the date
    bool IsDate() const { return Text == nullptr; }
};
const std::array<tProjectInfoField, 7>& ProjectInfoFields();
const tProjectInfoField* FindProjectInfoField(std::string_view key);

// Everything a project file holds, in file order: the values of the inputs
// with a fixed field (the wall model's input table, in its order; the shape
// position and the lagging design hold whole numbers), then the project
// information.
struct tProjectRecord {
    tProjectRecord();
    std::array<double, ProjectFileInputCount> Inputs{};
    tProjectInfo Info;

    // After the last field: the site, as one tagged, versioned block (below). The default
    // site writes no block, so a design without a site keeps the file's original form.
    tSite Site;

    // The value of the input with this property name ("Phi", "ShapeIndex",
    // "SteelPlateLagging": 0 wood, anything else steel plate); throws
    // std::out_of_range for a name without a fixed field.
    double& Input(std::string_view name);
    double Input(std::string_view name) const;
    bool operator==(const tProjectRecord&) const = default;
};

// The site block after field 26: the magic word, a 32-bit version, a 32-bit byte count, then
// the site's JSON in UTF-8, read by the same validator as a --site file. Bytes after the last
// field that do not start with the magic word are ignored, as they always were.
inline constexpr char SiteBlockMagic[8] = {'K', 'S', 'T', 'S', 'I', 'T', 'E', '\x1A'};
// The newest version this program reads; a block is written with the lowest version that knows
// all of its keys (SiteJsonVersion): 1, 2 with the site analysis's later keys, 3 with a
// restrained wall's supports.
inline constexpr std::uint32_t SiteBlockVersion = 3;
// The largest JSON a valid site can have (10 layers and 20 loads with 64-byte labels, every
// label character escaped) is well below this; a longer count is a damaged block.
inline constexpr std::uint32_t MaxSiteBlockLength = 65536;
// Every field at its largest (six texts of MaxProjectTextBytes) and the largest site block
// come to under half of the bound on the whole file.
static_assert(176 + 6 * (4 + MaxProjectTextBytes) + sizeof SiteBlockMagic + 8 +
                  MaxSiteBlockLength <
              MaxProjectFileBytes / 2);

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

// After ApplyProject: what the setters' bounds changed, one ClampNotice each, in file order.
std::vector<std::string> ClampedOnApply(const tProjectRecord& record, const tKestrow& wall);

// Throws EProjectFileError only for a text longer than MaxProjectTextBytes.
std::vector<std::uint8_t> EncodeProject(const tProjectRecord& record);
// Decodes a whole file image; throws EProjectFileError (naming `fileName`) when
// it ends before the last field, or when its site block is damaged (cut short, not the
// site's JSON, or breaking a rule with the wall it is stored with);
// EProjectFileVersionError when the block is of a newer version. Other bytes after the last
// field are ignored.
tProjectRecord DecodeProject(const std::uint8_t* data, std::size_t size,
                             const std::string& fileName);

// Returns false when the file cannot be opened (missing, unreadable, or not a
// regular file; a named pipe is refused without waiting on it); throws
// EProjectFileError when it is incomplete, a read fails, it is larger than
// MaxProjectFileBytes or a text claims more than MaxProjectTextBytes. `record`
// is written only on success.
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
