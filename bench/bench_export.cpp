// Data exports of a 640 × 480 image: the temperature text table (formatting
// alone and the whole export to a file), worksheet, CSV and float TIFF.

#include "bench_frames.h"

#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/formats/dataexport.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

using namespace tv;

using bench::kHeight;
using bench::kWidth;

// Noisy room-temperature values through a 4096-entry curve.
bool loadFrame(core::COrvexMfDoc &doc)
{
    // Seed 42, lowest 200 and span 400 give values from 200 to 599; in benchHeader, curve entry i
    // holds i, so each value stays inside the 4096 entries.
    return bench::loadBenchFrame(doc, 4096, bench::noisyPixels(42, 200, 400));
}

using Export = core::Status (*)(const core::COrvexMfDoc &, const QString &, const formats::ExportProgress &);

// Every exporter has the Export signature, so one loop serves all of them. Each pass rewrites the
// same file with an empty progress object. The first failing status ends the benchmark and reports
// the exporter's own error text.
void runExport(benchmark::State &state, Export run, const char *name)
{
    core::MemorySettings settings;
    core::COrvexMfDoc doc(settings);
    QTemporaryDir dir;
    if (!loadFrame(doc) || !dir.isValid()) {
        state.SkipWithError("no frame or no folder");
        return;
    }
    // The file lives in the temporary folder and is removed with it when the function returns.
    const QString path = dir.filePath(QString::fromLatin1(name));
    for (auto _ : state) {
        const core::Status status = run(doc, path, {});
        if (!status.ok()) {
            state.SkipWithError(status.error().c_str());
            return;
        }
    }
}

void BM_TemperatureTableText640x480(benchmark::State &state)
{
    core::MemorySettings settings;
    core::COrvexMfDoc doc(settings);
    if (!loadFrame(doc)) {
        state.SkipWithError("frame not loaded");
        return;
    }
    // Temperatures are computed once, outside the loop, so this benchmark times only the text
    // formatting.
    const std::vector<double> temperatures = formats::pixelTemperatures(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::temperatureTableText(kWidth, kHeight, temperatures));
}
BENCHMARK(BM_TemperatureTableText640x480)->Unit(benchmark::kMillisecond);

void BM_ExportTemperatureTable640x480(benchmark::State &state)
{
    runExport(state, formats::exportTemperatureTable, "table.txt");
}
// Real time is reported because time spent waiting on file writes does not count as CPU time.
BENCHMARK(BM_ExportTemperatureTable640x480)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportSpreadsheet640x480(benchmark::State &state)
{
    runExport(state, formats::exportTemperatureSpreadsheet, "table.xlsx");
}
BENCHMARK(BM_ExportSpreadsheet640x480)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportCsv640x480(benchmark::State &state)
{
    runExport(state, formats::exportTemperatureCsv, "table.csv");
}
BENCHMARK(BM_ExportCsv640x480)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportTiff640x480(benchmark::State &state)
{
    runExport(state, formats::exportTemperatureTiff, "table.tif");
}
BENCHMARK(BM_ExportTiff640x480)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
