// Statistics of analysis objects on a 640 × 480 frame: a full-frame rectangle,
// a 20-vertex polygon and a three-part combined area over most of the frame.

#include "bench_frames.h"

#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/complexobject.h"
#include "thermavist/analysis/vertexobjects.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace tv;
using namespace tv::analysis;

using bench::kHeight;
using bench::kWidth;

// A loaded document with a noisy frame and the averaging standard converter.
struct Frame {
    // settings is declared first, so it is initialised before doc, which is constructed from it.
    core::MemorySettings settings;
    core::COrvexMfDoc doc{settings};

    // An 8192-entry curve, seed 7, and values from -1000 to 2999. ok keeps its false default until
    // the load result is assigned.
    Frame() { ok = bench::loadBenchFrame(doc, 8192, bench::noisyPixels(7, -1000, 4000)); }
    bool ok = false;
};

// Each benchmark loads its own frame and sizes the object to 640 × 480. The frame context is taken
// once, outside the loop. After the loop, the object's pixel count is reported when it has
// statistics.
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
    // Corners (0, 0) and (639, 479) cover the whole frame.
    RectangleObject r("R1", {0, 0, kWidth - 1, kHeight - 1});
    run(state, r);
}
BENCHMARK(BM_RectangleFullFrame)->Unit(benchmark::kMicrosecond);

void BM_Polygon20Vertices(benchmark::State &state)
{
    std::vector<core::PixelPoint> v;
    for (int i = 0; i < 20; ++i) {
        // Vertices are 18° apart; even ones are at radius 200 and odd ones at 230, with x
        // stretched by 1.35. For example, i = 0 gives (590, 240) and i = 5 gives (320, 470).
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
    // The rectangle is merged, the circle is subtracted, and the triangle along the top edge is
    // merged, in that order.
    x.AddPart(a, kMerge);
    x.AddPart(b, kSubtract);
    x.AddPart(c, kMerge);
    run(state, x);
}
BENCHMARK(BM_ComplexThreeParts)->Unit(benchmark::kMicrosecond);

} // namespace
