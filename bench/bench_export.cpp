// Data exports of a 640 × 480 image: the temperature text table (formatting
// alone and the whole export to a file), worksheet, CSV and float TIFF.

#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/formats/dataexport.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <random>

namespace {

using namespace tv;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A QB202 frame of noisy room-temperature values with a 4096-entry curve.
bool loadFrame(core::COrvexMfDoc &doc)
{
    core::FrameHeader h;
    h.setModel("QB202");
    h.width = kWidth;
    h.height = kHeight;
    h.distance = 18;
    h.humidity = 70;
    h.emissivity = 98;
    h.emissivityStored = 98;
    h.GainConstant = 98;
    h.CalibrationCurve.resize(4096);
    for (std::size_t i = 0; i < h.CalibrationCurve.size(); ++i)
        h.CalibrationCurve[i] = static_cast<std::int16_t>(i);
    h.curveCount = 4096;
    doc.setHeader(h);
    std::mt19937 rng(42);
    std::vector<std::int16_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (auto &v : pixels)
        v = static_cast<std::int16_t>(200 + static_cast<int>(rng() % 400));
    return doc.setPixels(std::move(pixels)) && doc.finishLoad();
}

using Export = core::Status (*)(const core::COrvexMfDoc &, const std::string &,
                                const formats::ExportProgress &);

void runExport(benchmark::State &state, Export run, const char *name)
{
    core::MemorySettings settings;
    core::COrvexMfDoc doc(settings);
    QTemporaryDir dir;
    if (!loadFrame(doc) || !dir.isValid()) {
        state.SkipWithError("no frame or no folder");
        return;
    }
    const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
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
    const std::vector<double> temperatures = formats::pixelTemperatures(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::temperatureTableText(kWidth, kHeight, temperatures));
}
BENCHMARK(BM_TemperatureTableText640x480)->Unit(benchmark::kMillisecond);

void BM_ExportTemperatureTable640x480(benchmark::State &state)
{
    runExport(state, formats::exportTemperatureTable, "table.txt");
}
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
