// Benchmarks of the project file: encoding and decoding the image, and saving
// and loading a file on disk.
#include "project_file.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

namespace {

// Builds one record with a full set of inputs and info fields, so every benchmark below encodes,
// decodes, saves or loads the same content.
tProjectRecord Typical() {
    tProjectRecord r;
    r.Input("Phi") = 30;
    r.Input("Gamma") = 115;
    r.Input("Qs") = 72;
    r.Input("FSp") = 1.33;
    r.Input("PW_B") = 2.5;
    r.Input("H") = 12;
    r.Input("S") = 8;
    r.Input("B") = 2;
    r.Input("ShapeIndex") = 71;
    r.Input("SteelPlateLagging") = 1;
    r.Input("LaggingFb") = 1250;
    r.Input("LaggingFv") = 135;
    r.Input("LaggingCd") = 1.3;
    r.Input("LaggingCfy") = 1.5;
    r.Input("LaggingCp") = 560;
    r.Info = {"J. Engineer", "Shoring Café Ltd.", "Main Street garage",
              "2026-114",    "City Works",        "North wall, station 12+40",
              46000};
    return r;
}

void BM_EncodeProject(benchmark::State& state) {
    const tProjectRecord r = Typical();
    // The record is built once before the loop, so only EncodeProject is timed; DoNotOptimize
    // keeps the unused result from being dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeProject(r));
}
BENCHMARK(BM_EncodeProject);

void BM_DecodeProject(benchmark::State& state) {
    // Encoding once before the loop means the timed loop decodes the same bytes on each iteration.
    const std::vector<std::uint8_t> image = EncodeProject(Typical());
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeProject(image.data(), image.size(), "bench.kst"));
}
BENCHMARK(BM_DecodeProject);

// The process id in the name keeps two runs at once from writing the same file in the temp
// directory.
std::string BenchPath() {
    return (std::filesystem::temp_directory_path() /
            ("kestrow_bench_project_" + std::to_string(::getpid()) + ".kst"))
        .string();
}

// Saving includes the fsync that makes the file durable, so it is bound by the disk.
void BM_SaveProjectFile(benchmark::State& state) {
    const tProjectRecord r = Typical();
    const std::string path = BenchPath();
    // Every iteration rewrites the same path; a failed write marks the run with an error.
    for (auto _ : state)
        if (!WriteProjectFile(path, r)) state.SkipWithError("cannot create the file");
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveProjectFile)->Unit(benchmark::kMicrosecond);

void BM_LoadProjectFile(benchmark::State& state) {
    const std::string path = BenchPath();
    // The file is written once before timing, so the loop measures reads only; if it cannot be
    // written the benchmark reports the error and returns before the loop.
    if (!WriteProjectFile(path, Typical())) {
        state.SkipWithError("cannot create the file");
        return;
    }
    // One record is reused, so every read fills the same object.
    tProjectRecord r;
    for (auto _ : state) {
        if (!ReadProjectFile(path, r)) state.SkipWithError("cannot open the file");
        benchmark::DoNotOptimize(r);
    }
    // Removing the file afterwards leaves no temp file behind.
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadProjectFile)->Unit(benchmark::kMicrosecond);

} // namespace
