// libFuzzer target: any bytes after a project file's last field either are no site block
// (the default site), or are refused with EProjectFileError, or hold a site that is written
// again into a block that reads back to the same site.
#include "calculation.h"
#include "project_file.h"
#include "project_site.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tProjectRecord record = CaptureProject(tKestrow(true), {});
    tSite site;
    try {
        site = DecodeSiteBlock(data, size, "fuzz.kst", record);
    } catch (const EProjectFileError&) {
        return 0;
    }
    std::vector<std::uint8_t> block;
    AppendSiteBlock(block, site);
    const tSite again = DecodeSiteBlock(block.data(), block.size(), "again.kst", record);
    std::vector<std::uint8_t> second;
    AppendSiteBlock(second, again);
    if (second != block) std::abort();
    return 0;
}
