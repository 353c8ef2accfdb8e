// The image view's own work: painting a 640 x 480 image at 200 % with 20
// labelled objects, and what one pointer move costs (picking, the readout
// and its tooltip text).

#include "bench_frames.h"
#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/pictureexport.h"
#include "thermavist/analysis/viewinteraction.h"
#include "thermavist/core/document.h"
#include "thermavist/core/memorytuning.h"
#include "thermavist/core/programfolder.h"
#include "thermavist/core/settings.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

namespace {

using namespace tv;

// A 640 x 480 image at 200 % with 20 objects drawn through the view's tools.
struct ViewScene {
    // Must be declared before doc, because members are constructed in declaration order and doc is
    // built from settings.
    core::MemorySettings settings;
    core::COrvexMfDoc doc{settings};
    // The shared render state is installed into doc by the constructor below.
    std::shared_ptr<analysis::ImageRenderState> render =
        std::make_shared<analysis::ImageRenderState>(core::programFolder());
    std::unique_ptr<analysis::ViewInteraction> view;

    ViewScene()
    {
        core::keepLargeBuffersInHeap();
        analysis::InstallRenderer(doc, render);
        analysis::installAnalysis(doc);
        // The frame is loaded and analysed at zoom 1, and the view is created only after the zoom
        // is set to 2.0.
        bench::loadBenchFrame(doc, 4096, bench::noisyPixels(7, 1000, 2000));
        analysis::recomputeAll(doc);
        doc.setZoom(2.0f);
        view = std::make_unique<analysis::ViewInteraction>(doc);
        // 1280 × 960 is the 640 × 480 image at 200 %.
        const QRect client(0, 0, 1280, 960);
        using M = analysis::ToolMode;
        const M tools[] = {M::AddRectangle, M::AddCircle, M::AddLine, M::AddDeltaTwo};
        // Sixteen drags in two rows of eight, at y 60 and y 460 with x from 40 in steps of 70,
        // cycling through the four tools. For example, i = 9 starts at (110, 460) with AddCircle
        // and is released at (170, 580).
        for (int i = 0; i < 16; ++i) {
            const QPoint from(40 + 70 * (i % 8), 60 + 400 * (i / 8));
            view->setMode(tools[i % 4]);
            view->press(from, false);
            view->move(from + QPoint(60, 120));
            view->release(from + QPoint(60, 120), client);
        }
        // Four spots placed by a press alone at y 850 and x 100, 350, 600 and 850 bring the object
        // count to 20.
        for (int i = 0; i < 4; ++i) {
            view->setMode(M::AddSpot);
            view->press(QPoint(100 + 250 * i, 850), false);
        }
    }
};

void BM_PaintView640x480At200Percent20Objects(benchmark::State &state)
{
    ViewScene scene;
    analysis::PictureOptions options;
    options.zoom = 2.0f;
    options.programFolder = core::programFolder();
    QImage surface(1280 + 100, 960, QImage::Format_RGB32);
    for (auto _ : state) {
        // Both composing and drawing happen inside the loop, so each iteration times the full
        // picture plus the blit.
        const QImage picture = analysis::composePicture(scene.doc, options);
        QPainter painter(&surface);
        painter.drawImage(0, 0, picture);
        benchmark::DoNotOptimize(surface.bits());
    }
}
BENCHMARK(BM_PaintView640x480At200Percent20Objects)->Unit(benchmark::kMillisecond);

void BM_PointerMove(benchmark::State &state)
{
    ViewScene scene;
    int step = 0;
    for (auto _ : state) {
        // The strides of 37 and 53 scatter the pointer over 20..1259 × 20..939, inside the 1280 ×
        // 960 client. Step 1, for example, is (57, 73).
        const QPoint at(20 + (step * 37) % 1240, 20 + (step * 53) % 920);
        ++step;
        scene.view->move(at);
        benchmark::DoNotOptimize(scene.view->readout(at));
        benchmark::DoNotOptimize(scene.view->tooltip(at));
    }
}
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Labels need fonts; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before RunSpecifiedBenchmarks, because the scenes paint
    // text while the benchmarks run.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
