// Writes the seed corpus of the project file fuzz target: real project files made by the
// encoder, with and without a site block (a valid one, a damaged one, one of each block
// version), so that the fuzzer starts inside the site's reader. With a second folder it also
// writes the site block target's seeds there: blocks alone, among them the regression seeds of
// inputs that once crashed it. Usage: fuzz_project_seeds FOLDER [SITE_FOLDER]
#include "calculation.h"
#include "project_file.h"
#include "site_json.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

void WriteBytes(const std::string& folder, const std::string& name,
                const std::vector<std::uint8_t>& image) {
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
}

void Write(const std::string& folder, const std::string& name, const tProjectRecord& record) {
    WriteBytes(folder, name, EncodeProject(record));
}

// A site block of any version around any text, as a damaged or newer file may hold it.
std::vector<std::uint8_t> Block(std::uint32_t version, const std::string& json) {
    std::vector<std::uint8_t> block(SiteBlockMagic, SiteBlockMagic + sizeof SiteBlockMagic);
    for (std::uint32_t v : {version, std::uint32_t(json.size())})
        for (int i = 0; i < 4; ++i)
            block.push_back(std::uint8_t(v >> (8 * i)));
    block.insert(block.end(), json.begin(), json.end());
    return block;
}

std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a,
                                    const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every kind of value a site holds: layers, water, each load kind, the settings.
const char* const FullSite = R"({"top_layer": {"gamma_sat": 125, "c": 50},
 "layers": [{"top": 9, "gamma": 110, "gamma_sat": 118, "phi": 0, "c": 1800, "label": "stiff clay"},
            {"top": 22, "gamma": 120, "gamma_sat": 130, "phi": 36, "label": "dense sand"}],
 "water": {"behind": 10, "front": 16},
 "surcharges": [{"kind": "strip", "q": 250, "a": 2, "b": 10, "label": "traffic"},
                {"kind": "strip", "q": 100, "a": 0, "b": 0.1},
                {"kind": "line", "Q": 1.5, "x": 6}, {"kind": "point", "P": 20, "x": 0.01}],
 "p_min": 80, "d_min": 12, "efp": {"enabled": false, "E_a": 40, "E_p": 350, "cap": 3000, "m": 2.5},
 "settings": {"F_D": 1.3, "arching": 2, "Lb": 0, "Fy": 36, "deflection_limit": "H/240",
              "deflection_fixity": "zero_shear", "lagging_R": 0.7, "basis": "site"}})";

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: fuzz_project_seeds FOLDER [SITE_FOLDER]\n";
        return 2;
    }
    const std::string folder = argv[1];
    // The built-in design, as a new wall holds it.
    const tProjectRecord defaults = CaptureProject(tKestrow(true), {});
    Write(folder, "empty_texts.kst", defaults);

    tProjectRecord full = defaults;
    full.Input("ShapeIndex") = 71, full.Input("SeismicLoad") = 4.5,
    full.Input("SeismicLocation") = 6, full.Input("SteelPlateLagging") = 0;
    full.Info = {"Zoë", "Café € Co.", "Main Street", "2026-114", "City", "North wall", 46000.5};
    Write(folder, "wood_with_texts.kst", full);

    tProjectRecord odd = full;
    odd.Input("Phi") = 45, odd.Input("Beta") = 40, odd.Input("H") = 50,
    odd.Input("SteelPlateLagging") = 2, odd.Input("ShapeIndex") = -1;
    odd.Info.Client = std::string(300, 'x');
    Write(folder, "out_of_range.kst", odd);

    // With a site: valid, damaged (in the JSON library's eyes and in the reader's), one block
    // of each version, and one newer than any. Named .bin, not .kst: they are the fuzzer's
    // seeds, not project files every build must open and save to the same bytes.
    const tProjectRecord fields = CaptureProject(tKestrow(true), {});
    tProjectRecord withSite = fields;
    withSite.Site = SiteFromJsonText(FullSite);
    Write(folder, "site_v1_full.bin", withSite);
    const std::vector<std::uint8_t> plain = EncodeProject(fields);
    WriteBytes(folder, "site_v1_damaged_json.bin",
               plain + Block(1, R"({"p_min": 1e400, "layers": [{"top": 5}, {"top": 5}]})"));
    WriteBytes(folder, "site_v1_duplicate_key.bin",
               plain + Block(1, R"({"p_min": 5, "p_min": 6})"));
    WriteBytes(folder, "site_v1_nul.bin",
               plain + Block(1, std::string(R"({"p_min":5})") + '\0' + "x"));
    WriteBytes(folder, "site_v2.bin", plain + Block(2, R"({"p_min": 80})"));
    WriteBytes(folder, "site_v99_newer.bin", plain + Block(99, R"({"p_min": 80})"));

    if (argc == 3) {
        const std::string sites = argv[2];
        WriteBytes(sites, "full.bin", Block(1, FullSite));
        // The input that aborted the site block target: a number beyond a double.
        WriteBytes(sites, "regression_number_overflow.bin", Block(1, R"({"p_min": 1e400})"));
        WriteBytes(sites, "regression_duplicate_key.bin",
                   Block(1, R"({"settings": {"Fy": 50, "Fy": 36}})"));
        WriteBytes(sites, "regression_tiny_offset.bin",
                   Block(1, R"({"surcharges": [{"kind": "point", "P": 10, "x": 5e-324}]})"));
    }
    return 0;
}
