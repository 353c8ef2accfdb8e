// Full-frame conversion of a 640 × 480 frame: the cached map every render and
// statistics pass makes, the 3×3-mean pixel temperatures, and Prepare.
#include "thermavist/core/converters.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// 640 × 480 gives 307200 pixels, which is the size of the pixel buffer and of each output map
// below.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Keeps the header next to its converter, so BM_Prepare can run Prepare again on the same header.
struct Frame {
    tv::core::FrameHeader header;
    std::unique_ptr<tv::core::TempConverter> conv;
};

// Fills a header and a 4096-entry curve, builds a synthetic pixel frame, creates the converter of
// the given kind, hands it the pixels and then runs Prepare with the header.
Frame makeFrame(tv::core::ConverterKind kind)
{
    Frame f;
    auto &h = f.header;
    h.setModel("QB202");
    h.width = kWidth;
    h.height = kHeight;
    h.distance = 50;
    h.humidity = 60;
    h.emissivity = 95;
    h.GainConstant = 98;
    h.ReferenceTemp = 250;
    h.curveCount = 4096;
    h.CalibrationCurve.resize(4096);
    // Integer arithmetic makes a rising curve. Entry 0 is -200, entry 1 is -199 (since 3/2 is 1),
    // entry 2 is -197, and entry 4095 is -200 + 6142 = 5942.
    for (int i = 0; i < 4096; ++i)
        h.CalibrationCurve[i] = static_cast<std::int16_t>(-200 + i * 3 / 2);
    std::vector<std::int16_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    // A smooth scene with noise: a few thousand distinct AD values, as real frames have.
    std::uint32_t seed = 12345;
    // Each pixel is 3x + 2y - 1200 plus 0..15 of noise. Pixel (0,0) falls in -1200..-1185 and
    // pixel (639,479) in 1675..1690, both well inside int16.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The fixed seed gives the same frame on every run, and seed >> 28 keeps the top 4
            // bits as noise from 0 to 15.
            seed = seed * 1664525u + 1013904223u;
            pixels[static_cast<std::size_t>(y) * kWidth + x] =
                static_cast<std::int16_t>((x * 3 + y * 2) - 1200 + static_cast<int>(seed >> 28));
        }
    }
    f.conv = tv::core::createConverter(kind);
    f.conv->setPixels(std::move(pixels));
    f.conv->Prepare(h);
    return f;
}

// Converts all 307200 pixels in one batch call. The 95 passed here is the same value the header
// carries as emissivity.
void BM_CachedTempFullFrame(benchmark::State &state)
{
    Frame f = makeFrame(tv::core::ConverterKind::StandardSingle);
    // The output is allocated once outside the timed loop, so allocation is not measured.
    std::vector<double> out(f.conv->pixels().size());
    for (auto _ : state) {
        f.conv->CachedTempMany(f.conv->pixels(), 95, out);
        // Keeps the compiler from discarding the writes to out as unused.
        benchmark::DoNotOptimize(out.data());
    }
    // With 307200 items per iteration, the reported rate is pixels per second.
    state.SetItemsProcessed(state.iterations() * std::int64_t(out.size()));
}
BENCHMARK(BM_CachedTempFullFrame)->Unit(benchmark::kMillisecond);

// The same through the virtual CachedTemp, one call per pixel.
void BM_CachedTempFullFramePerPixel(benchmark::State &state)
{
    Frame f = makeFrame(tv::core::ConverterKind::StandardSingle);
    tv::core::TempConverter &conv = *f.conv;
    std::vector<double> out(conv.pixels().size());
    for (auto _ : state) {
        const auto &px = conv.pixels();
        for (std::size_t i = 0; i < px.size(); ++i)
            out[i] = conv.CachedTemp(px[i], 95);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(out.size()));
}
BENCHMARK(BM_CachedTempFullFramePerPixel)->Unit(benchmark::kMillisecond);

// Builds the whole map with TempMap on the averaging converter, the batch counterpart of the
// per-pixel loop below.
void BM_TempAtMean3x3FullFrame(benchmark::State &state)
{
    Frame f = makeFrame(tv::core::ConverterKind::StandardAveraging);
    std::vector<double> out(f.conv->pixels().size());
    for (auto _ : state) {
        f.conv->TempMap(95, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(out.size()));
}
BENCHMARK(BM_TempAtMean3x3FullFrame)->Unit(benchmark::kMillisecond);

// The same through the virtual TempAt, one call per pixel.
void BM_TempAtMean3x3FullFramePerPixel(benchmark::State &state)
{
    Frame f = makeFrame(tv::core::ConverterKind::StandardAveraging);
    const tv::core::TempConverter &conv = *f.conv;
    std::vector<double> out(conv.pixels().size());
    for (auto _ : state) {
        // Row-major order, y * kWidth + x, matches the layout of TempMap's output, so both
        // benchmarks fill the same cells.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                out[static_cast<std::size_t>(y) * kWidth + x] = conv.TempAt(x, y, 95);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(out.size()));
}
BENCHMARK(BM_TempAtMean3x3FullFramePerPixel)->Unit(benchmark::kMillisecond);

// Times Prepare alone on an unchanged header. No item count is set, so the result is the time per
// call in microseconds, and scale() is kept live so the call's effect is not dropped.
void BM_Prepare(benchmark::State &state)
{
    Frame f = makeFrame(tv::core::ConverterKind::StandardAveraging);
    for (auto _ : state) {
        f.conv->Prepare(f.header);
        benchmark::DoNotOptimize(f.conv->scale());
    }
}
BENCHMARK(BM_Prepare)->Unit(benchmark::kMicrosecond);

} // namespace
