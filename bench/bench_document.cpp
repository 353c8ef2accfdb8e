// The still-image statistics pass: the hottest/coldest scan of a 640 × 480
// frame, alone and as the document runs it (scan, pixel reads, range choice,
// temperatures).

#include "bench_frames.h"

#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/statistics.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tv::core;

using tv::bench::kHeight;
using tv::bench::kWidth;

// Seed 42, lowest -1000 and span 4000 give values from -1000 to 2999 (rng() % 4000 added to
// -1000), and the fixed seed gives the same frame on every run.
std::vector<std::int16_t> noisyFrame()
{
    return tv::bench::noisyPixels(42, -1000, 4000);
}

void BM_ScanExtremes640x480(benchmark::State &state)
{
    const auto pixels = noisyFrame();
    for (auto _ : state) {
        const ExtremeScan scan = scanExtremes(pixels, kWidth, kHeight, 4);
        benchmark::DoNotOptimize(scan);
    }
    // 640 × 480 = 307200 pixels per pass, so the reported rate is pixels per second.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_ScanExtremes640x480)->Unit(benchmark::kMicrosecond);

void BM_DocumentStatistics640x480(benchmark::State &state)
{
    MemorySettings settings;
    COrvexMfDoc doc(settings);
    // Uses a 4096-entry curve; a refused frame skips the benchmark instead of timing an empty
    // document.
    if (!tv::bench::loadBenchFrame(doc, 4096, noisyFrame())) {
        state.SkipWithError("frame not loaded");
        return;
    }
    for (auto _ : state) {
        // Statistics() recomputes on each pass, and reading statistics() back keeps that work from
        // being discarded.
        doc.Statistics();
        benchmark::DoNotOptimize(doc.statistics());
    }
}
BENCHMARK(BM_DocumentStatistics640x480)->Unit(benchmark::kMicrosecond);

} // namespace
