// The site block: magic word, version, length, the site's JSON.
#include "project_site.h"

#include "site_json.h"

#include <cstring>

namespace {

// Little-endian, the same byte order tReader uses for the fields before the block.
void PutUnsigned(std::vector<std::uint8_t>& image, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) image.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The caller has checked that four bytes are present.
std::uint32_t GetUnsigned(const std::uint8_t* data) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{data[i]} << (8 * i);
    return value;
}

[[noreturn]] void Damaged(const std::string& fileName, const std::string& what) {
    throw EProjectFileError("The project file \"" + fileName + "\" is damaged: its site block " +
                            what + ".");
}

// Sixteen bytes: the eight-byte magic word, the version and the length.
constexpr std::size_t HeaderSize = sizeof SiteBlockMagic + 8;

} // namespace

void AppendSiteBlock(std::vector<std::uint8_t>& image, const tSite& site) {
    // The default site writes nothing, and DecodeSiteBlock returns the default site for bytes
    // without the magic word, so such a record encodes and decodes unchanged.
    if (site.IsDefault()) return;
    const std::string json = SiteToJsonText(site);
    image.insert(image.end(), SiteBlockMagic, SiteBlockMagic + sizeof SiteBlockMagic);
    // The lowest version that knows every key written: a site that uses nothing newer stays
    // readable by the programs that read version 1, byte for byte as they wrote it.
    PutUnsigned(image, static_cast<std::uint32_t>(SiteJsonVersion(site)));
    PutUnsigned(image, static_cast<std::uint32_t>(json.size()));
    image.insert(image.end(), json.begin(), json.end());
}

tSite DecodeSiteBlock(const std::uint8_t* data, std::size_t size, const std::string& fileName,
                      const tProjectRecord& record) {
    // Fewer than eight bytes, or a first eight that do not match, are no block at all: the default
    // site is returned, not an error.
    if (size < sizeof SiteBlockMagic ||
        std::memcmp(data, SiteBlockMagic, sizeof SiteBlockMagic) != 0)
        return {};
    if (size < HeaderSize) Damaged(fileName, "ends before its version and length");
    const std::uint32_t version = GetUnsigned(data + sizeof SiteBlockMagic);
    const std::uint32_t length = GetUnsigned(data + sizeof SiteBlockMagic + 4);
    // Tested before version 0 and the length, so a newer block is refused with the version error
    // even when its length is out of range.
    if (version > SiteBlockVersion)
        throw EProjectFileVersionError(
            "The project file \"" + fileName + "\" holds a site of version " +
            std::to_string(version) + ", newer than this program reads (version " +
            std::to_string(SiteBlockVersion) +
            "). It is not opened, so that saving it cannot drop the site.");
    if (version == 0) Damaged(fileName, "has version 0");
    if (length > MaxSiteBlockLength)
        Damaged(fileName, "claims " + std::to_string(length) + " bytes, more than a site can have");
    // size is at least HeaderSize here, so the subtraction cannot wrap. Bytes after the JSON are
    // not examined.
    if (length > size - HeaderSize)
        Damaged(fileName, "claims " + std::to_string(length) + " bytes but only " +
                              std::to_string(size - HeaderSize) + " are left");
    const std::string json(reinterpret_cast<const char*>(data + HeaderSize), length);
    tSite site;
    try {
        site = SiteFromJsonText(json);
        // The site is checked against the wall made from the record's inputs, clamped as the
        // setters clamp, so the inputs must already be filled when this runs.
        CheckSiteRules(SiteWallOfRecord(record), site);
    } catch (const ESiteError& e) {
        Damaged(fileName, std::string("is not a valid site: ") + e.what());
    } catch (const std::exception& e) {
        // Whatever else the reader meets is a damaged block as well, never an abort.
        Damaged(fileName, std::string("cannot be read: ") + e.what());
    }
    return site;
}
