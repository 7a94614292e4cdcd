// Benchmarks of the site analysis: a three-layer site with water in front and behind and three
// surcharge curves (the second worked example), the heaviest site within the bounds, and the
// lightest shape of the shipped catalogue on the basis both (site analysis once, then every shape's
// checks).
#include "beam_shapes.h"
#include "calculation.h"
#include "design_search.h"
#include "restrained.h"
#include "site_analysis.h"
#include "site_json.h"
#include "site_pressure.h"

#include "../tests/site_example_designs.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace {

tSiteAnalysisInput ThreeLayers() {
    tSiteAnalysisInput in;
    in.Wall = {14, 8, 2.5, 1, 0, 32, 120, 100, 1.33};
    in.Site = SiteFromJsonText(R"({
        "top_layer": {"gamma_sat": 125, "c": 0},
        "layers": [
            {"top": 9, "gamma": 110, "gamma_sat": 118, "phi": 0, "c": 1800},
            {"top": 22, "gamma": 120, "gamma_sat": 130, "phi": 36, "c": 0}],
        "water": {"behind": 10, "front": 16},
        "surcharges": [
            {"kind": "strip", "q": 250, "a": 2, "b": 10},
            {"kind": "line", "Q": 1.5, "x": 6},
            {"kind": "point", "P": 20, "x": 4}],
        "settings": {"deflection_limit": 2.0}})");
    in.ShapeName = "W24X104";
    in.HasShape = true;
    in.Section = {24.1, 0.500, 12.8, 0.750, 3.378, 2.510, 258};
    in.Ix = 3100;
    return in;
}

// The whole analysis: the site prepared, the forces, the beam, both deflections, the lagging.
void BM_SiteAnalysisThreeLayersWaterThreeSurcharges(benchmark::State& state) {
    const tSiteAnalysisInput in = ThreeLayers();
    for (auto _ : state) {
        const tSiteAnalysis a = SiteAnalysis(in);
        benchmark::DoNotOptimize(a.Forces.MaxMoment);
    }
    state.counters["cells"] = double(SiteAnalysis(in).Forces.Cells.size());
}
BENCHMARK(BM_SiteAnalysisThreeLayersWaterThreeSurcharges)->Unit(benchmark::kMicrosecond);

// The heaviest site within the bounds (../tests/site_example_designs.h): the tallest wall, ten
// cohesive layers, water on both sides, twenty surcharges as close and narrow as the bounds
// allow, and no toe within the search, so the scan runs its whole 200 ft at both factors.
// What Calculate costs at worst on the interface thread.
void BM_SiteAnalysisHeaviestLegalSite(benchmark::State& state) {
    const tSiteAnalysisInput in = SiteExampleWorstLegal();
    for (auto _ : state) {
        const tSiteAnalysis a = SiteAnalysis(in);
        benchmark::DoNotOptimize(a.Forces.Cells.size());
    }
    state.counters["cells"] = double(SiteAnalysis(in).Forces.Cells.size());
}
BENCHMARK(BM_SiteAnalysisHeaviestLegalSite)->Unit(benchmark::kMillisecond);

// The default design's site: one layer, linear loads.
void BM_SiteAnalysisDefaultDesign(benchmark::State& state) {
    tSiteAnalysisInput in;
    in.HasShape = true;
    in.Section = {12.3, 0.430, 12.0, 0.670, 3.306, 1.530, 97.4};
    in.Ix = 597;
    for (auto _ : state) {
        const tSiteAnalysis a = SiteAnalysis(in);
        benchmark::DoNotOptimize(a.Forces.MaxMoment);
    }
}
BENCHMARK(BM_SiteAnalysisDefaultDesign)->Unit(benchmark::kMicrosecond);

// The default design's lightest passing shape on the basis both: the wall model's search with
// the site analysis made once for the design and each shape checked against its forces.
void BM_LightestOnBasisBoth(benchmark::State& state) {
    const auto catalogue = LoadBeamShapes(KESTROW_BIN_DIR "/data.dat");
    const tDesignSearch search(*catalogue);
    tKestrow wall(true);
    wall.SetShapes(catalogue.get());
    const tSite site;
    for (auto _ : state) {
        const tSiteAnalysis a = SiteAnalysis(SiteAnalysisInputOf(wall, site));
        benchmark::DoNotOptimize(search.Lightest(wall, {}, SearchBasis(a, tDesignBasis::Both)));
    }
}
BENCHMARK(BM_LightestOnBasisBoth)->Unit(benchmark::kMicrosecond);

// A restrained wall: 32 ft with three anchors in sand over dense sand, water and a strip load;
// four stages (the cantilever, two restrained stages and the final one by the hinge method).
tSiteAnalysisInput ThreeAnchors() {
    tSiteAnalysisInput in;
    in.Wall = {32, 8, 2.5, 0, 0, 32, 120, 72, 1.33};
    in.Site = SiteFromJsonText(R"({
        "layers": [{"top": 12, "gamma": 125, "gamma_sat": 130, "phi": 36, "c": 0}],
        "water": {"behind": 20, "front": 33},
        "surcharges": [{"kind": "strip", "q": 250, "a": 2, "b": 10}],
        "supports": [{"depth": 7, "kind": "anchor", "inclination": 15},
                     {"depth": 16, "kind": "anchor", "inclination": 20},
                     {"depth": 25, "kind": "anchor", "inclination": 20}]})");
    in.ShapeName = "W24X104";
    in.HasShape = true;
    in.Section = {24.1, 0.500, 12.8, 0.750, 3.378, 2.510, 258};
    in.Ix = 3100;
    in.A = 30.7;
    in.ry = 2.91;
    return in;
}

// The whole restrained analysis with its stages, its steel, its anchors and its lagging.
void BM_RestrainedThreeAnchorsWithStages(benchmark::State& state) {
    const tSiteAnalysisInput in = ThreeAnchors();
    for (auto _ : state) {
        const tRestrainedAnalysis a = RestrainedAnalysis(in);
        benchmark::DoNotOptimize(a.MaxMoment);
    }
}
BENCHMARK(BM_RestrainedThreeAnchorsWithStages)->Unit(benchmark::kMicrosecond);

// What sweep --lightest does for each design of a wall with supports: the site and restrained
// analyses once, then the lightest shape on the restrained checks.
void BM_LightestRestrained(benchmark::State& state) {
    const auto catalogue = LoadBeamShapes(KESTROW_BIN_DIR "/data.dat");
    const tDesignSearch search(*catalogue);
    tKestrow wall(true);
    wall.SetShapes(catalogue.get());
    wall.SetH(25);
    const tSite site = SiteFromJsonText(
        R"({"supports": [{"depth": 8, "kind": "anchor"}, {"depth": 17, "kind": "anchor"}]})");
    for (auto _ : state) {
        const tDesignSiteAnalysis a = AnalyseSite(wall, site);
        benchmark::DoNotOptimize(search.Lightest(wall, {}, SearchBasis(a, tDesignBasis::Both)));
    }
    state.counters["designs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LightestRestrained)->Unit(benchmark::kMicrosecond);

} // namespace
