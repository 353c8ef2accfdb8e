// Pixel correction of a 320 × 256 (and a 640 × 480) live frame with 1 % bad
// pixels, and the calibration that makes the tables: once as computation alone, once with the
// three table files saved (atomic writes with fsync).
#include "thermavist/core/pixelcorrection.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace {

constexpr int kCols = 320;
constexpr int kRows = 256;

struct References {
    int cols = kCols;
    int rows = kRows;
    std::vector<std::int16_t> low, high, scene;
};

// Offsets and responses that vary from pixel to pixel, and one pixel in a
// hundred dead (no response).
References makeReferences(int cols = kCols, int rows = kRows)
{
    const int pixels = cols * rows;
    References r;
    r.cols = cols;
    r.rows = rows;
    r.low.resize(pixels);
    r.high.resize(pixels);
    r.scene.resize(pixels);
    std::uint32_t seed = 2024;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < pixels; ++i) {
        r.low[i] = static_cast<std::int16_t>(1000 + (i % cols) + static_cast<int>(next() % 64));
        r.high[i] = static_cast<std::int16_t>(r.low[i] + 3000 + static_cast<int>(next() % 600));
        r.scene[i] = static_cast<std::int16_t>(r.low[i] + 1500 + static_cast<int>(next() % 200));
    }
    for (int k = 0; k < pixels / 100; ++k) {
        const auto i = next() % static_cast<std::uint32_t>(pixels);
        r.high[i] = r.low[i];
    }
    return r;
}

void calibrated(tv::core::PixelCorrection &pc, const References &r, const QString &folder)
{
    pc.Init(r.cols, r.rows, folder);
    pc.AddLow(r.low, 1);
    pc.AddHigh(r.high, 1);
    pc.FinishLow();
    pc.FinishHigh();
    pc.Calibrate();
}

// Runs `correct` on a fresh copy of the scene each time, as frames come from
// the camera; only the correction is timed.
template <typename Correct> void onFreshFrames(benchmark::State &state, const References &r, Correct correct)
{
    std::vector<std::int16_t> frame = r.scene;
    for (auto _ : state) {
        state.PauseTiming();
        frame = r.scene;
        state.ResumeTiming();
        correct(frame);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.scene.size()));
}

void BM_Correct320x256(benchmark::State &state)
{
    const References r = makeReferences();
    tv::core::PixelCorrection pc;
    calibrated(pc, r, QString());
    onFreshFrames(state, r, [&](std::vector<std::int16_t> &frame) { pc.Correct(frame); });
    state.counters["bad"] = pc.statistics().badCount;
}
BENCHMARK(BM_Correct320x256)->Unit(benchmark::kMicrosecond);

void BM_Correct640x480(benchmark::State &state)
{
    const References r = makeReferences(640, 480);
    tv::core::PixelCorrection pc;
    calibrated(pc, r, QString());
    onFreshFrames(state, r, [&](std::vector<std::int16_t> &frame) { pc.Correct(frame); });
    state.counters["bad"] = pc.statistics().badCount;
}
BENCHMARK(BM_Correct640x480)->Unit(benchmark::kMicrosecond);

// The two steps of Correct on their own (the second through the free function,
// which scans every code rather than the object's list of bad pixels).
void BM_OffsetGain320x256(benchmark::State &state)
{
    const References r = makeReferences();
    tv::core::PixelCorrection pc;
    calibrated(pc, r, QString());
    onFreshFrames(state, r, [&](std::vector<std::int16_t> &frame) {
        tv::core::applyOffsetGain(frame, pc.low(), pc.gain());
    });
}
BENCHMARK(BM_OffsetGain320x256)->Unit(benchmark::kMicrosecond);

void BM_ReplaceBadPixels320x256(benchmark::State &state)
{
    const References r = makeReferences();
    tv::core::PixelCorrection pc;
    calibrated(pc, r, QString());
    onFreshFrames(state, r, [&](std::vector<std::int16_t> &frame) {
        tv::core::replaceBadPixels(frame, pc.badCodes(), kCols, kRows);
    });
}
BENCHMARK(BM_ReplaceBadPixels320x256)->Unit(benchmark::kMicrosecond);

// Gains, codes, statistics and the bad list, nothing saved.
void BM_CalibrateCompute320x256(benchmark::State &state)
{
    const References r = makeReferences();
    tv::core::PixelCorrection pc;
    calibrated(pc, r, QString());
    for (auto _ : state) {
        pc.Calibrate();
        benchmark::DoNotOptimize(pc.gain().data());
    }
    state.counters["bad"] = pc.statistics().badCount;
}
BENCHMARK(BM_CalibrateCompute320x256)->Unit(benchmark::kMillisecond);

// The same with L.dat, K_VC.dat and BadList_VC.raw written into a folder.
void BM_CalibrateAndSave320x256(benchmark::State &state)
{
    const References r = makeReferences();
    QTemporaryDir dir;
    tv::core::PixelCorrection pc;
    calibrated(pc, r, dir.path());
    for (auto _ : state) {
        const tv::core::Status saved = pc.Calibrate();
        if (!saved.ok()) {
            state.SkipWithError(saved.error().c_str());
            break;
        }
    }
}
BENCHMARK(BM_CalibrateAndSave320x256)->Unit(benchmark::kMillisecond);

} // namespace
