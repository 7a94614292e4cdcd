// Benchmarks of the wall model: one Calculate on the built-in design, and reading every result
// after it.
#include "beam_shapes.h"
#include "calculation.h"
#include "design_search.h"
#include "crosscheck.h"

#include <benchmark/benchmark.h>

namespace {

struct tBenchWall {
    tBenchWall() {
        Shapes.AddShape({std::int64_t(1), std::string("W14X22"), 13.7, 0.23, 5.0, 0.335, 1.25, 8.18,
                         199.0, 29.0});
        Wall.SetShapes(&Shapes);
    }
    tBeamShapes Shapes;
    tKestrow Wall{true};
};

// Every earth-pressure result, the maxima and the reported couple, read once.
double ScalarResultsSum(const tKestrow& w) {
    return w.Ka() + w.Kp() + w.SurchargePressure() + w.ActiveFluidPressure() +
           w.PassiveFluidPressure() + w.Pa() + w.H2() + w.DesignMoment() + w.DesignH3() +
           w.DesignEmbedment() + w.BeamLength() + w.DesignCoupleForce() + w.MaxMoment() +
           w.MaxMomentLocation() + w.MaxDeflection() + w.MaxDeflectionLocation() + w.H3() +
           w.EmbedmentDepth() + w.CoupleForce();
}

void BM_Calculate(benchmark::State& state) {
    tBenchWall bench;
    for (auto _ : state) {
        bench.Wall.Calculate();
        benchmark::DoNotOptimize(bench.Wall.Points().data());
    }
}
BENCHMARK(BM_Calculate);

// Earth pressure, embedment, maxima, the reported couple and the 4 x 1001 diagram points.
void BM_ReadPressureAndDistributionResults(benchmark::State& state) {
    tBenchWall bench;
    tKestrow& w = bench.Wall;
    w.Calculate();
    for (auto _ : state) {
        double sum = ScalarResultsSum(w);
        for (int i = 0; i < tKestrow::PointCount; ++i)
            sum +=
                w.ShearPoint(i).Y + w.MomentPoint(i).Y + w.SlopePoint(i).Y + w.DeflectionPoint(i).Y;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadPressureAndDistributionResults);

// The scalar results alone, without the diagram points.
void BM_ReadPressureAndMaxima(benchmark::State& state) {
    tBenchWall bench;
    tKestrow& w = bench.Wall;
    w.Calculate();
    for (auto _ : state) {
        double sum = ScalarResultsSum(w);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadPressureAndMaxima);

// Steel beam checks, their intermediates and the lagging design.
void BM_ReadSteelAndLaggingResults(benchmark::State& state) {
    tBenchWall bench;
    tKestrow& w = bench.Wall;
    w.Calculate();
    for (auto _ : state) {
        double sum = w.RequiredSx() + w.ProvidedSx() + w.AISC_fbx() + w.AISC_Fbx() +
                     w.AISC_BendingSR() + w.AISC_fv() + w.AISC_Fv() + w.AISC_ShearSR() +
                     w.AISC_Lc() + w.AISC_Lu() + w.AISC_kc() + w.AISC_Qs() + w.AISC_FbInelastic() +
                     w.AISC_FbElastic() + w.AISC_FbFlangeArea() + w.AISC_FbNoncompact() +
                     w.WoodSoilPressure() + w.WoodMaxBM() + w.WoodLaggingArea() +
                     w.WoodSectionModulus() + w.SteelMaxBM() + w.SteelSectionModulus();
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(w.WoodLaggingSize());
        benchmark::DoNotOptimize(w.SteelLaggingSize());
    }
}
BENCHMARK(BM_ReadSteelAndLaggingResults);

// The design search over the shipped catalogue: every shape tried on the default design, and
// the lightest passing shape alone.
void BM_DesignSearchWholeCatalogue(benchmark::State& state) {
    const auto catalogue = LoadBeamShapes(KESTROW_BIN_DIR "/data.dat");
    const tDesignSearch search(*catalogue);
    tKestrow wall(true);
    wall.SetShapes(catalogue.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(search.Search(wall, {}).Passing.size());
    state.counters["shapes"] = catalogue->ShapeCount();
}
BENCHMARK(BM_DesignSearchWholeCatalogue)->Unit(benchmark::kMillisecond);

void BM_DesignSearchLightest(benchmark::State& state) {
    const auto catalogue = LoadBeamShapes(KESTROW_BIN_DIR "/data.dat");
    const tDesignSearch search(*catalogue);
    tKestrow wall(true);
    wall.SetShapes(catalogue.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(search.Lightest(wall, {}));
}
BENCHMARK(BM_DesignSearchLightest);

// The simplified-method cross-check of the built-in design: three roots (two by bisection),
// read once per Calculate beside the results above.
void BM_CrossCheck(benchmark::State& state) {
    tBenchWall bench;
    bench.Wall.Calculate();
    for (auto _ : state) {
        const tCrossCheck check = CrossCheckOf(bench.Wall);
        benchmark::DoNotOptimize(check.MaxMoment);
    }
}
BENCHMARK(BM_CrossCheck);

} // namespace
