// Benchmarks of the diagram: filling 1001 points in depth order, and rendering
// at the size of a chart on screen and of the quarter-size print image.
#include "diagram_settings.h"
#include "dw_diagram.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A shear-like distribution over a 28 ft beam: a parabola down to the
// excavation, then the couple forces' steps.
std::vector<tDiagramPoint> ShearLike() {
    std::vector<tDiagramPoint> points;
    for (int i = 0; i <= 1000; ++i) {
        const double x = 28.0 / 1000 * i;
        const double y = x < 17 ? -0.19 * x * x + 0.011 * x * x * x : (x < 21 ? 12 : 17);
        points.push_back({x, y});
    }
    return points;
}

void BM_FillInDepthOrder(benchmark::State& state) {
    const auto points = ShearLike();
    tDiagram2D diagram;
    for (auto _ : state) {
        diagram.Clear();
        for (const tDiagramPoint& p : points)
            diagram.AddPoint(p);
        benchmark::DoNotOptimize(diagram.PointList().data());
    }
}
BENCHMARK(BM_FillInDepthOrder)->Unit(benchmark::kMicrosecond);

void BM_Render(benchmark::State& state) {
    tDiagram2D diagram;
    ApplyScreenSettings(diagram, tDiagramKind::Shear);
    if (state.range(2)) ApplyPrintSettings(diagram);
    for (const tDiagramPoint& p : ShearLike())
        diagram.AddPoint(p);
    diagram.Width = static_cast<int>(state.range(0));
    diagram.Height = static_cast<int>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(diagram.Render());
}
// Width, height, print settings.
BENCHMARK(BM_Render)->Args({400, 560, 0})->Args({1020, 1370, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
