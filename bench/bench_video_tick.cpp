// The document part of one live tick at 640 × 480: the newest frame, its
// values into the converter, pixel correction, statistics, the live mapping,
// the composed picture and five measuring objects recomputed.

#include "bench_frames.h"

#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/vertexobjects.h"
#include "thermavist/core/settings.h"
#include "thermavist/video/acquisition.h"
#include "thermavist/video/cameramodels.h"
#include "thermavist/video/emulatorscene.h"
#include "thermavist/video/rv9backend.h"
#include "thermavist/video/videodocument.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tv;

// A camera of the network family fed by hand.
class HandFedCamera final : public video::AcquisitionBackEnd {
public:
    HandFedCamera() : video::AcquisitionBackEnd(*video::findCameraModel("RV9"), video::rv9FrameLayout())
    {
        m_open = true;
    }
    bool Open() override { return true; }
    void Close() override {}
};

// Frames of the emulated scene on the network camera's wire, each with the
// marker of the next one behind it.
std::vector<std::uint8_t> wireFrames(int count)
{
    constexpr std::size_t kFrame = video::Rv9BackEnd::kFrameBytes;
    constexpr std::uint8_t kMarker[] = {0x00, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7F};
    std::vector<std::uint8_t> bytes(kFrame * std::size_t(count + 1), 0);
    video::EmulatorScene scene(640, 480);
    std::vector<std::uint16_t> counts(640 * 480);
    for (int f = 0; f <= count; ++f) {
        std::uint8_t *frame = bytes.data() + kFrame * std::size_t(f);
        std::copy(std::begin(kMarker), std::end(kMarker), frame);
        scene.fill(f, counts);
        std::uint8_t *image = frame + 2772;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            image[2 * i] = std::uint8_t(counts[i]);
            image[2 * i + 1] = std::uint8_t(counts[i] >> 8);
        }
    }
    return bytes;
}

void BM_LiveTick640x480(benchmark::State &state)
{
    core::MemorySettings settings;
    video::VideoEnvironment environment;
    environment.settings = &settings;
    environment.appFolder = QStringLiteral(TV_APP_DIR);
    video::CameraSetup setup =
        video::setUpCameraModel(*video::findCameraModel("RV9"), environment.appFolder, settings);
    // A rising table, as the camera sends it.
    for (std::size_t i = 0; i < setup.header.CalibrationCurve.size(); ++i)
        setup.header.CalibrationCurve[i] = std::int16_t(1000 + i / 4);
    setup.header.GainConstant = 20;
    auto camera = std::make_unique<HandFedCamera>();
    HandFedCamera *feed = camera.get();
    video::CVideoDocument document(environment, std::move(camera), std::move(setup));
    document.setPaused(false);
    document.setAutoAdjust(state.range(0) != 0);
    document.pixelCorrection().Init(640, 480, {});
    document.setPixelCorrection(true);

    // The network camera's search waits for more than 4 MB: eight frames are cut
    // at once, and every tick below decodes the newest of them again.
    const std::vector<std::uint8_t> wire = wireFrames(8);
    feed->deliver(wire);
    if (document.tick() != video::CVideoDocument::TickOutcome::Rendered) {
        state.SkipWithError("no frame");
        return;
    }
    core::COrvexMfDoc &image = document.image();
    image.addObject(std::make_unique<analysis::SpotObject>("S1", core::PixelPoint{320, 240}));
    image.addObject(std::make_unique<analysis::RectangleObject>("R1", analysis::ImageBox{20, 20, 300, 220}));
    image.addObject(
        std::make_unique<analysis::RectangleObject>("R2", analysis::ImageBox{340, 260, 620, 460}));
    image.addObject(std::make_unique<analysis::CircleObject>("C1", analysis::ImageBox{200, 120, 440, 360}));
    image.addObject(
        std::make_unique<analysis::LineObject>("L1", std::vector<core::PixelPoint>{{0, 240}, {639, 240}}));
    for (auto _ : state) {
        if (document.tick() != video::CVideoDocument::TickOutcome::Rendered)
            state.SkipWithError("no frame");
        document.recomputeObjects();
        benchmark::DoNotOptimize(image.renderedPicture().bytes().data());
    }
}
BENCHMARK(BM_LiveTick640x480)->Arg(0)->Arg(1)->ArgName("autoAdjust")->Unit(benchmark::kMicrosecond);

} // namespace
