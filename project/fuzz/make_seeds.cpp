// Writes the seed corpus of the project file fuzz target: real project files
// made by the encoder. Usage: fuzz_project_seeds FOLDER
#include "calculation.h"
#include "project_file.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

void Write(const std::string& folder, const std::string& name, const tProjectRecord& record) {
    const std::vector<std::uint8_t> image = EncodeProject(record);
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_project_seeds FOLDER\n";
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
    return 0;
}
