// libFuzzer target: any byte string given to the project file decoder either
// decodes or raises EProjectFileError, and what it decodes survives a re-encode.
#include "project_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tProjectRecord record;
    try {
        record = DecodeProject(data, size, "fuzz.kst");
    } catch (const EProjectFileError&) {
        return 0;
    }
    // Every byte of a text is one character and back, and a non-positive count
    // becomes 0, so the image written again is never longer than the input and
    // reads back to the same bytes.
    // The site block is written again from the site it holds, in the writer's own JSON,
    // so only the fields are held to that size.
    tProjectRecord fields = record;
    fields.Site = {};
    if (EncodeProject(fields).size() > size) std::abort();
    const std::vector<std::uint8_t> image = EncodeProject(record);
    const tProjectRecord again = DecodeProject(image.data(), image.size(), "again.kst");
    if (EncodeProject(again) != image) std::abort();
    int year = 0, month = 0, day = 0;
    try {
        CivilFromDate(record.Info.Date, year, month, day);
        if (month < 1 || month > 12 || day < 1 || day > 31) std::abort();
    } catch (const std::out_of_range&) {
    }
    return 0;
}
