// The graph windows and the scale-limits drag on a 640 × 480 image: the image
// histogram counted once, a full-width line's profile recomputed and drawn,
// and the re-render that follows a dragged scale marker.
#include "bench_iri_image.h"

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/fusion.h"
#include "thermavist/analysis/histogramplot.h"
#include "thermavist/analysis/profile.h"
#include "thermavist/analysis/scalelimits.h"
#include "thermavist/analysis/tempscale.h"
#include "thermavist/analysis/vertexobjects.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tv;

namespace {

// Built once per benchmark, outside the timed loop. The image's header and pixels go in with a
// renderer already installed, and a line object is added before finishLoad. recomputeAll then
// brings the analysis up to date before any benchmark reads statistics or the rendered picture.
struct LargeDocument {
    core::MemorySettings settings;
    // settings is declared first, so it is initialised before doc, which is constructed from it;
    // swapping the two members would hand doc an unconstructed settings object.
    core::COrvexMfDoc doc{settings};
    std::shared_ptr<analysis::ImageRenderState> render =
        std::make_shared<analysis::ImageRenderState>(QString());

    LargeDocument()
    {
        const formats::IriImage image = bench::largeIriImage();
        analysis::InstallRenderer(doc, render);
        doc.setHeader(image.header);
        doc.setPixels(image.pixels);
        // From (0, 240) to (639, 240): every one of the 640 columns on the middle row of the 480.
        auto line =
            std::make_unique<analysis::LineObject>("L1", std::vector<core::PixelPoint>{{0, 240}, {639, 240}});
        line->setFrameSize(640, 480);
        doc.addObject(std::move(line));
        doc.finishLoad();
        // The fusion benchmark reads statistics().maxAD and minAD, and the profile benchmark reads
        // this line's data, so both depend on this recompute having run.
        analysis::recomputeAll(doc);
    }
};

void BM_ImageHistogram640x480(benchmark::State &state)
{
    LargeDocument d;
    analysis::ObjectHistogram histogram;
    for (auto _ : state) {
        // The same histogram object is refilled on every pass.
        analysis::buildImageHistogram(d.doc, histogram);
        benchmark::DoNotOptimize(histogram.count());
    }
}
BENCHMARK(BM_ImageHistogram640x480)->Unit(benchmark::kMillisecond);

// What the profile window does when a line changes: the curves again, then the paint.
void BM_ProfileRedrawFullWidthLine(benchmark::State &state)
{
    LargeDocument d;
    QImage picture(400, 250, QImage::Format_RGB32);
    for (auto _ : state) {
        // The profile data is rebuilt on every pass, as on a line change. The painter lives only
        // for the loop body, so each pass's painting is finished before the next pass starts.
        const analysis::ProfileData data = analysis::profileData(d.doc);
        QPainter painter(&picture);
        analysis::paintProfile(painter, picture.size(), data, {});
        benchmark::DoNotOptimize(picture.bits());
    }
}
BENCHMARK(BM_ProfileRedrawFullWidthLine)->Unit(benchmark::kMillisecond);

void BM_HistogramPaint300x300(benchmark::State &state)
{
    LargeDocument d;
    analysis::ObjectHistogram histogram;
    analysis::buildImageHistogram(d.doc, histogram);
    QImage picture(300, 300, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&picture);
        // The histogram is built once, before the loop, so only the paint is timed.
        analysis::paintHistogram(painter, picture.size(), histogram, {});
        benchmark::DoNotOptimize(picture.bits());
    }
}
BENCHMARK(BM_HistogramPaint300x300)->Unit(benchmark::kMillisecond);

// A scale marker let go: the new window into the document, then the render.
void BM_ScaleMarkerDragRender640x480(benchmark::State &state)
{
    LargeDocument d;
    // The model starts from the document's current display range.
    analysis::ScaleLimitsModel model(d.doc.displayRange(), 0, 0x000000, 0xFFFFFF, d.doc.unit(),
                                     analysis::ScaleLimitsModel::ViewKind::Image);
    analysis::ConverterScale scale(*d.doc.converter());
    double place = 0.6;
    for (auto _ : state) {
        // The marker walks 0.6, 0.61, … until it passes 0.9, then returns to 0.6, so consecutive
        // passes render different ranges.
        place = place > 0.9 ? 0.6 : place + 0.01;
        model.dragMarker(analysis::ScaleLimitsModel::kUpperMarker, place);
        model.release(scale);
        // Only the upper and lower AD limits are copied from the model into the document before
        // the render.
        analysis::DisplayRange &range = d.doc.editDisplayRange();
        range.upperAD = model.range().upperAD;
        range.lowerAD = model.range().lowerAD;
        d.doc.render();
        benchmark::DoNotOptimize(d.doc.renderedPicture().isNull());
    }
}
BENCHMARK(BM_ScaleMarkerDragRender640x480)->Unit(benchmark::kMillisecond);

// Fusion: a 640 × 480 infrared layer blended onto a 768 × 576 visible picture.
void BM_Fuse640x480Onto768x576(benchmark::State &state)
{
    LargeDocument d;
    QImage visible(768, 576, QImage::Format_RGB888);
    visible.fill(QColor(90, 120, 70));
    // Rendered once before the loop, so the fuse timing does not include the infrared render.
    const QImage infrared = d.doc.renderedPicture().toQImage();
    analysis::FusionSettings fusion;
    fusion.imageBlend = true;
    fusion.left = 64;
    fusion.top = 48;
    fusion.blendValue = 128;
    fusion.minPer = 0.2;
    fusion.maxPer = 0.9;
    for (auto _ : state) {
        // The document's hottest and coldest AD values from the statistics pass are passed in with
        // the raw pixels.
        const QImage fused = analysis::fuse(visible, infrared, d.doc.pixels(), 640, 480, fusion,
                                            d.doc.statistics().maxAD, d.doc.statistics().minAD);
        benchmark::DoNotOptimize(fused.constBits());
    }
}
BENCHMARK(BM_Fuse640x480Onto768x576)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Text is drawn: fonts need a GUI application (offscreen is enough).
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
