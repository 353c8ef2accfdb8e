// The still-image statistics pass: the hottest/coldest scan of a 640 × 480
// frame, alone and as the document runs it (scan, pixel reads, range choice,
// temperatures).

#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/statistics.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace tv::core;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::vector<std::int16_t> noisyFrame()
{
    std::mt19937 rng(42);
    std::vector<std::int16_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (auto &v : pixels)
        v = static_cast<std::int16_t>(static_cast<int>(rng() % 4000) - 1000);
    return pixels;
}

void BM_ScanExtremes640x480(benchmark::State &state)
{
    const auto pixels = noisyFrame();
    for (auto _ : state) {
        const ExtremeScan scan = scanExtremes(pixels, kWidth, kHeight, 4);
        benchmark::DoNotOptimize(scan);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_ScanExtremes640x480)->Unit(benchmark::kMicrosecond);

void BM_DocumentStatistics640x480(benchmark::State &state)
{
    MemorySettings settings;
    COrvexMfDoc doc(settings);
    FrameHeader h;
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
    if (!doc.setPixels(noisyFrame()) || !doc.finishLoad()) {
        state.SkipWithError("frame not loaded");
        return;
    }
    for (auto _ : state) {
        doc.Statistics();
        benchmark::DoNotOptimize(doc.statistics());
    }
}
BENCHMARK(BM_DocumentStatistics640x480)->Unit(benchmark::kMicrosecond);

} // namespace
