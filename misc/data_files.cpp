/*
 * Finds the files shipped with the program by looking relative to the running executable.
 * ProgramFolder reads the /proc/self/exe link, ProgramDataFolders turns that folder into a search
 * list, and FindProgramDataFile returns the first regular file found in that list.
 */
#include "data_files.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string ProgramFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

std::vector<std::string> ProgramDataFolders(const std::string& programFolder) {
    if (programFolder.empty()) return {};
    const fs::path bin(programFolder);
    // For example, "/opt/k/bin" gives "/opt/k/bin" and then "/opt/k/share/kestrow".
    return {bin.string(), (bin.parent_path() / "share" / "kestrow").string()};
}

std::string FindProgramDataFile(const std::string& name, const std::string& programFolder) {
    std::error_code ec;
    for (const std::string& folder : ProgramDataFolders(programFolder)) {
        const fs::path candidate = fs::path(folder) / name;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}
