// The still-image render path on a 640 × 480 frame: automatic range, AD →
// palette index, composition into bottom-up BGR rows.
#include "thermavist/analysis/denoise.h"
#include "thermavist/analysis/displayrange.h"
#include "thermavist/analysis/mapping.h"
#include "thermavist/analysis/palette.h"
#include "thermavist/analysis/render.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace tv::analysis;

namespace {

constexpr int kW = 640;
constexpr int kH = 480;

// A plausible scene: a warm gradient, a hot pipe, a cold window and sensor noise.
std::vector<std::int16_t> scene()
{
    std::vector<std::int16_t> ad(static_cast<std::size_t>(kW) * kH);
    // uint32 arithmetic wraps modulo 2^32. seed >> 28 keeps the top 4 bits (0 to 15), so
    // subtracting 8 gives noise of -8 to 7.
    std::uint32_t seed = 12345;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The gradient rises from 200 at (0, 0) to about 727 at (639, 479).
            double v = 200.0 + 0.6 * x + 0.3 * y + static_cast<int>(seed >> 28) - 8;
            // The pipe band covers rows 221 to 259, with a bump that peaks at +900 at x = 320. The
            // peak value, about 200 + 192 + 72 + 900 + 7 = 1371, still fits in int16.
            if (std::abs(y - 240) < 20)
                v += 900.0 * std::exp(-((x - 320) * (x - 320)) / 20000.0);
            // The cold window covers x 451 to 599 and y 61 to 199, lowered by 350.
            if (x > 450 && x < 600 && y > 60 && y < 200)
                v -= 350.0;
            ad[static_cast<std::size_t>(y) * kW + x] = static_cast<std::int16_t>(v);
        }
    return ad;
}

ThermalPalette ironLike()
{
    ThermalPalette p;
    for (int i = 0; i < 256; ++i)
        p.entries[i] = {std::uint8_t(i / 2), std::uint8_t(i), std::uint8_t(255 - i / 3), 0};
    return p;
}

struct Frame {
    std::vector<std::int16_t> ad = scene();
    ThermalPalette palette = ironLike();
    AdHistogram histogram;
    DisplayRange range;
    MappingContext context;
    // One palette index per pixel. out has 3 bytes per pixel in rows of 640 × 3 = 1920 bytes.
    std::vector<std::uint8_t> indices = std::vector<std::uint8_t>(ad.size());
    std::vector<std::uint8_t> out = std::vector<std::uint8_t>(static_cast<std::size_t>(kW) * 3 * kH);
    std::vector<IsothermBand> bands;

    void run()
    {
        // The automatic range is computed and then copied into the active limits, because the
        // mapping reads upperAD and lowerAD, not the automatic values.
        ComputeAutoRange(ad, {}, histogram, range);
        range.upperAD = range.autoUpperAD;
        range.lowerAD = range.autoLowerAD;
        MapToIndices(ad, range, MappingInput{}, context, indices);
        RenderInput in;
        in.ad = ad;
        in.indices = indices;
        in.width = kW;
        in.height = kH;
        in.palette = &palette;
        in.isotherms = bands;
        // The row stride of 1920 bytes equals the row width, so the rows of out are packed.
        Render(in, out, static_cast<std::size_t>(kW) * 3);
        benchmark::DoNotOptimize(out.data());
    }
};

IsothermBand band(std::uint32_t colour, int lowerAD, int upperAD)
{
    IsothermBand b;
    b.colour = colour;
    b.lowerAD = lowerAD;
    b.upperAD = upperAD;
    b.valid = true;
    return b;
}

void BM_Pipeline640x480(benchmark::State &state)
{
    Frame f;
    for (auto _ : state)
        f.run();
}
BENCHMARK(BM_Pipeline640x480)->Unit(benchmark::kMicrosecond);

void BM_Pipeline640x480ThreeIsotherms(benchmark::State &state)
{
    Frame f;
    // Three bands at AD 300–350, 500–700 and 900–1200, all inside the scene's range of values.
    f.bands = {band(0x0000ff, 300, 350), band(0x00ff00, 500, 700), band(0xff0000, 900, 1200)};
    for (auto _ : state)
        f.run();
}
BENCHMARK(BM_Pipeline640x480ThreeIsotherms)->Unit(benchmark::kMicrosecond);

void BM_ComputeAutoRange640x480(benchmark::State &state)
{
    Frame f;
    for (auto _ : state) {
        ComputeAutoRange(f.ad, {}, f.histogram, f.range);
        benchmark::DoNotOptimize(f.range.medianAD);
    }
}
BENCHMARK(BM_ComputeAutoRange640x480)->Unit(benchmark::kMicrosecond);

void BM_MapToIndices640x480(benchmark::State &state)
{
    Frame f;
    // A fixed range from 100 to 1200 replaces the automatic range, so only the mapping is timed.
    f.range.upperAD = 1200;
    f.range.lowerAD = 100;
    for (auto _ : state) {
        MapToIndices(f.ad, f.range, MappingInput{}, f.context, f.indices);
        benchmark::DoNotOptimize(f.indices.data());
    }
}
BENCHMARK(BM_MapToIndices640x480)->Unit(benchmark::kMicrosecond);

void BM_Render640x480(benchmark::State &state)
{
    Frame f;
    // One full run first fills indices, so the timed Render composes a real mapping; no isotherms
    // are set.
    f.run();
    RenderInput in;
    in.ad = f.ad;
    in.indices = f.indices;
    in.width = kW;
    in.height = kH;
    in.palette = &f.palette;
    for (auto _ : state) {
        Render(in, f.out, static_cast<std::size_t>(kW) * 3);
        benchmark::DoNotOptimize(f.out.data());
    }
}
BENCHMARK(BM_Render640x480)->Unit(benchmark::kMicrosecond);

// "Denoise": the 3 × 3 median of a whole frame, as made when the frame changes.
void BM_Denoise640x480(benchmark::State &state)
{
    const std::vector<std::int16_t> ad = scene();
    std::vector<std::int16_t> out(ad.size());
    for (auto _ : state) {
        // Reads ad and writes out, so every pass filters the same unchanged frame.
        MedianDenoise(ad, kW, kH, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Denoise640x480)->Unit(benchmark::kMicrosecond);

} // namespace
