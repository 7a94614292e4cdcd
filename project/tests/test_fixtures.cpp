// Every project file committed to the repository loads, saves and loads again
// to the same bytes: a change of the codec that would silently rewrite an
// existing file shows here.
#include "calculation.h"
#include "project_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The .kst files under the source folder, build folders left out.
std::vector<fs::path> CommittedProjectFiles() {
    std::vector<fs::path> files;
    const fs::path root(KESTROW_SOURCE_DIR);
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name == "build" || name.starts_with("."))) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".kst") files.push_back(it->path());
    }
    return files;
}

} // namespace

TEST(ProjectFixtures, LoadSaveLoadGivesTheSameBytes) {
    const std::vector<fs::path> files = CommittedProjectFiles();
    ASSERT_FALSE(files.empty()) << "no .kst under " << KESTROW_SOURCE_DIR;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.string());
        const std::vector<std::uint8_t> original = Bytes(path);
        tProjectRecord loaded;
        ASSERT_TRUE(ReadProjectFile(path.string(), loaded));
        // The record as read writes back to the file's own bytes.
        const std::vector<std::uint8_t> saved = EncodeProject(loaded);
        EXPECT_EQ(saved, original);
        const tProjectRecord again = DecodeProject(saved.data(), saved.size(), path.string());
        EXPECT_EQ(again, loaded);

        // Through the wall model, as the program opens and saves it: the first
        // save may clamp, the second must not change a byte.
        tKestrow wall(true);
        ApplyProject(loaded, wall);
        const std::vector<std::uint8_t> first = EncodeProject(CaptureProject(wall, loaded.Info));
        tKestrow reopened(true);
        ApplyProject(DecodeProject(first.data(), first.size(), path.string()), reopened);
        EXPECT_EQ(EncodeProject(CaptureProject(reopened, loaded.Info)), first);
    }
}
