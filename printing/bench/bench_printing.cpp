// The eight-page report of the default design written as a 600 dpi PDF, and the calculation
// sheet of the default design as plain text and as PDF.
#include "beam_shapes.h"
#include "calculation.h"
#include "diagram_settings.h"
#include "dw_diagram.h"
#include "project/project_file.h"
#include "report.h"
#include "sheet_print.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ReportPdf(benchmark::State& state) {
    const QString bin = QStringLiteral(KESTROW_BIN_DIR);
    const auto shapes = LoadBeamShapes((bin + "/data.dat").toStdString());
    tKestrow wall(true);
    wall.SetShapes(shapes.get());
    wall.SetSteelPlateLagging(state.range(0) != 0);
    wall.Calculate();
    tReportSource source = MakeReportSource(wall, tProjectInfo{});
    source.PictureFolder = bin;
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    for (auto _ : state)
        WriteReportPdf(path, source);
    state.SetLabel(state.range(0) ? "steel plate lagging" : "wood lagging");
}
BENCHMARK(BM_ReportPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The sheet from a calculated wall: building its lines and writing them, as text or as PDF.
void BM_CalculationSheet(benchmark::State& state) {
    const QString bin = QStringLiteral(KESTROW_BIN_DIR);
    const auto shapes = LoadBeamShapes((bin + "/data.dat").toStdString());
    tKestrow wall(true);
    wall.SetShapes(shapes.get());
    wall.Calculate();
    const tReportSource source = MakeReportSource(wall, tProjectInfo{});
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    const bool pdf = state.range(0) != 0;
    for (auto _ : state) {
        const tSheet sheet = BuildCalculationSheet(wall);
        if (pdf)
            WriteSheetPdf(path, sheet, source);
        else
            benchmark::DoNotOptimize(SheetText(sheet));
    }
    state.SetLabel(pdf ? "PDF" : "text");
}
BENCHMARK(BM_CalculationSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // fonts and the PDF writer need it
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
