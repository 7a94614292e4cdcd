// Whole kestrow-cli processes: start-up of a command that draws nothing, with and without the
// Qt libraries loaded, and the throughput of sweep and calc --batch. The time of an iteration
// is the CPU time (user and system) of the child process, so that other work on the machine
// does not count.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

const std::string Bin = KESTROW_BIN_DIR;

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec * 1e-6;
}

// Runs the program with its output going to /dev/null; the CPU time it took.
double RunProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double before = ChildrenCpuSeconds();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    return ChildrenCpuSeconds() - before;
}

void RunEach(benchmark::State& state, const std::vector<std::string>& args, double designs) {
    for (auto _ : state)
        state.SetIterationTime(RunProcess(args));
    if (designs > 1)
        state.counters["designs/s"] =
            benchmark::Counter(designs, benchmark::Counter::kIsIterationInvariantRate);
}

// calc --json of the default design: the program that loads no Qt, and the same command in
// the drawing program, which does.
void BM_CalcJsonProcess(benchmark::State& state) {
    RunEach(state, {Bin + "/kestrow-cli", "calc", "--json"}, 1);
}
BENCHMARK(BM_CalcJsonProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor: a process that does nothing.
void BM_EmptyProcess(benchmark::State& state) {
    RunEach(state, {"/bin/true"}, 1);
}
BENCHMARK(BM_EmptyProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CalcJsonProcessWithQtLoaded(benchmark::State& state) {
    RunEach(state, {Bin + "/kestrow-cli-drawing", "calc", "--json"}, 1);
}
BENCHMARK(BM_CalcJsonProcessWithQtLoaded)->UseManualTime()->Unit(benchmark::kMillisecond);

// 20,000 designs: 200 shored heights by 100 friction angles.
void BM_SweepProcess(benchmark::State& state) {
    const std::vector<std::string> args = {
        Bin + "/kestrow-cli", "sweep", "--vary",   "H=5:24.9:0.1", "--vary",
        "Phi=10:34.75:0.25",  "-o",    "/tmp/kestrow-bench-sweep.csv"};
    RunEach(state, args, 200 * 100);
}
BENCHMARK(BM_SweepProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SweepLightestProcess(benchmark::State& state) {
    const std::vector<std::string> args = {Bin + "/kestrow-cli", "sweep",  "--vary",
                                           "H=5:24.9:0.1",       "--vary", "Phi=10:34.75:0.25",
                                           "--lightest",         "-o",     "/tmp/kestrow-bench-sweep.csv"};
    RunEach(state, args, 200 * 100);
}
BENCHMARK(BM_SweepLightestProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BatchProcess(benchmark::State& state) {
    const std::string path = "/tmp/kestrow-bench-batch.jsonl";
    {
        std::ofstream out(path);
        for (int i = 0; i < 20000; ++i)
            out << "{\"H\": " << 5 + (i % 200) * 0.1 << ", \"Phi\": " << 10 + (i / 200) * 0.25
                << "}\n";
    }
    RunEach(state, {Bin + "/kestrow-cli", "calc", "--batch", path}, 20000);
}
BENCHMARK(BM_BatchProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
