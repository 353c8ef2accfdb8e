// Statistics of analysis objects on a 640 × 480 frame: a full-frame rectangle,
// a 20-vertex polygon and a three-part combined area over most of the frame.

#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/complexobject.h"
#include "thermavist/analysis/vertexobjects.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

using namespace tv;
using namespace tv::analysis;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A loaded document with a noisy frame and the averaging standard converter.
struct Frame {
    core::MemorySettings settings;
    core::COrvexMfDoc doc{settings};

    Frame()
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
        h.CalibrationCurve.resize(8192);
        for (std::size_t i = 0; i < h.CalibrationCurve.size(); ++i)
            h.CalibrationCurve[i] = static_cast<std::int16_t>(i);
        h.curveCount = 8192;
        doc.setHeader(h);
        std::mt19937 rng(7);
        std::vector<std::int16_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
        for (auto &v : pixels)
            v = static_cast<std::int16_t>(static_cast<int>(rng() % 4000) - 1000);
        ok = doc.setPixels(std::move(pixels)) && doc.finishLoad();
    }
    bool ok = false;
};

template <typename Object> void run(benchmark::State &state, Object &object)
{
    Frame frame;
    if (!frame.ok) {
        state.SkipWithError("frame not loaded");
        return;
    }
    object.setFrameSize(kWidth, kHeight);
    const FrameContext context = frameContextOf(frame.doc);
    for (auto _ : state) {
        object.recompute(context);
        benchmark::DoNotOptimize(object.stats());
    }
    if (object.stats())
        state.counters["pixels"] = static_cast<double>(object.stats()->count);
}

void BM_RectangleFullFrame(benchmark::State &state)
{
    RectangleObject r("R1", {0, 0, kWidth - 1, kHeight - 1});
    run(state, r);
}
BENCHMARK(BM_RectangleFullFrame)->Unit(benchmark::kMicrosecond);

void BM_Polygon20Vertices(benchmark::State &state)
{
    std::vector<core::PixelPoint> v;
    for (int i = 0; i < 20; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 20.0;
        const double r = i % 2 ? 230.0 : 200.0; // a slightly starred outline
        v.push_back(
            {static_cast<int>(320 + r * 1.35 * std::cos(a)), static_cast<int>(240 + r * std::sin(a))});
    }
    PolygonObject p("P1", v);
    run(state, p);
}
BENCHMARK(BM_Polygon20Vertices)->Unit(benchmark::kMicrosecond);

void BM_ComplexThreeParts(benchmark::State &state)
{
    ComplexObject x("X1");
    std::unique_ptr<AnalysisObject> a = std::make_unique<RectangleObject>("R1", ImageBox{10, 10, 630, 470});
    std::unique_ptr<AnalysisObject> b = std::make_unique<CircleObject>("C1", ImageBox{200, 120, 440, 360});
    std::unique_ptr<AnalysisObject> c =
        std::make_unique<PolygonObject>("P1", std::vector<core::PixelPoint>{{0, 0}, {639, 0}, {320, 200}});
    x.AddPart(a, kMerge);
    x.AddPart(b, kSubtract);
    x.AddPart(c, kMerge);
    run(state, x);
}
BENCHMARK(BM_ComplexThreeParts)->Unit(benchmark::kMicrosecond);

} // namespace
