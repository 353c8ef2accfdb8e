/*
 * Times the picture codec and filters on one synthetic 640 × 480 picture. It measures JPEG
 * encoding at kCompactJpegQuality, decoding of that JPEG, and each of four filters chosen through
 * the benchmark argument. Every benchmark builds its picture before the timed loop.
 */
#include "thermavist/core/picturecodec.h"
#include "thermavist/core/picturefilters.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// A rendered-looking 640 × 480 picture: smooth bands with some texture.
tv::core::Picture samplePicture()
{
    tv::core::Picture p(640, 480);
    // Every channel fits in a byte: x / 3 is at most 213, (x × y) % 251 at most 250, and y / 2 at
    // most 239.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            p.setPixel(x, y,
                       {static_cast<std::uint8_t>(x / 3), static_cast<std::uint8_t>((x * y) % 251),
                        static_cast<std::uint8_t>(y / 2)});
    return p;
}

} // namespace

// Encoding a visible-light picture at the compact-JPEG quality.
static void BM_JpegEncode640x480(benchmark::State &state)
{
    const auto picture = samplePicture();
    for (auto _ : state) {
        auto jpeg = tv::core::encodeJpeg(picture, tv::core::kCompactJpegQuality);
        benchmark::DoNotOptimize(jpeg);
    }
    // One picture per pass, so the rate is pictures per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JpegEncode640x480)->Unit(benchmark::kMillisecond);

static void BM_JpegDecode640x480(benchmark::State &state)
{
    // Encoded once; value() assumes the encode succeeds, and only decoding is timed.
    const auto jpeg = tv::core::encodeJpeg(samplePicture(), tv::core::kCompactJpegQuality).value();
    for (auto _ : state) {
        auto picture = tv::core::decodeJpeg(jpeg);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_JpegDecode640x480)->Unit(benchmark::kMillisecond);

// The active filter runs after every re-render of a still image.
static void BM_Filter640x480(benchmark::State &state)
{
    const auto picture = samplePicture();
    // The benchmark argument is the filter's enum value cast back; each Arg below registers one
    // filter.
    const auto filter = static_cast<tv::core::PictureFilter>(state.range(0));
    for (auto _ : state) {
        auto out = tv::core::applyPictureFilter(picture, filter);
        benchmark::DoNotOptimize(out);
    }
    // The label is the filter's name, so each row of the results shows which filter it measured.
    state.SetLabel(std::string(tv::core::pictureFilterName(filter)));
}
BENCHMARK(BM_Filter640x480)
    ->Arg(static_cast<int>(tv::core::PictureFilter::Blur))
    ->Arg(static_cast<int>(tv::core::PictureFilter::Gaussian))
    ->Arg(static_cast<int>(tv::core::PictureFilter::Median))
    ->Arg(static_cast<int>(tv::core::PictureFilter::Jitter))
    ->Unit(benchmark::kMillisecond);
