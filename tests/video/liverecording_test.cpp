// A camera recorded through its back-end plays back frame for frame: the
// emulated camera, the real back-end, the IRV writer and the file player.

#include "thermavist/video/emulatorscene.h"
#include "thermavist/video/irvplayer.h"
#include "thermavist/video/irvrecorder.h"
#include "thermavist/video/modelsettings.h"
#include "thermavist/video/usbbackends.h"
#include "thermavist/video/usbemulators.h"

#include "link_testing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

namespace {

using namespace tv::video;

// Reads four bytes as a little-endian unsigned value. For example, 01 02 00 00 gives 0x0201, which
// is 513.
std::uint32_t little32(const std::uint8_t *at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

TEST(LiveRecording, EmulatedCamerasRecordedThroughTheirBackEndPlayBack)
{
    struct Case {
        const char *model;
        std::size_t frameAt; // the frame number in a record
        std::size_t imageAt; // the image in a record
    };
    // Each model puts the frame number and the image at its own offsets within a record. R8 uses
    // 1024 and 2560, and D9 uses 1024 and 4096.
    for (const Case &c : {Case{"R8", 1024, 2560}, Case{"D9", 1024, 4096}}) {
        SCOPED_TRACE(c.model);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString app = dir.path() + u'/';
        const CameraModel &model = *findCameraModel(c.model);
        const QString settings = modelSettingsPath(app, model);
        QDir().mkpath(QFileInfo(settings).absolutePath());
        // Source=Emulator makes the back-end's LinkFactory hand out the emulator registered just
        // below instead of a real device.
        tv::test::writeText(settings, "[Link]\nSource=Emulator\n");
        LinkFactory links;
        UsbEmulators emulators =
            registerUsbEmulators(links, UsbEmulatorPace{25.0, [](std::chrono::microseconds) {}});

        UsbBackEnd backEnd(model, links, settings, {});
        backEnd.setRecorderFactory(irvRecorderFactory(c.model, {}, [](IrvWriter &writer) {
            // The probe reports no free-space figure to the writer.
            writer.setFreeSpaceProbe([](const QString &) { return std::optional<std::uint64_t>(); });
        }));
        ASSERT_TRUE(backEnd.Open()) << backEnd.error();
        const QString film = dir.filePath("film.irv");
        // Records every second frame, which is why the frame numbers checked below step by 2.
        backEnd.SetRecordEvery(2);
        ASSERT_EQ(backEnd.StartRecord(film), 0);
        // Polls every 5 ms for up to 10 s until at least 6 records are written. The ASSERT after
        // Close fails if the deadline passes first.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (backEnd.recordsWritten() < 6 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(backEnd.StopRecord(), 0);
        // Reads the count after StopRecord, so the player must find exactly that many frames.
        const std::int64_t written = backEnd.recordsWritten();
        backEnd.Close();
        ASSERT_GE(written, 6);

        IrvPlayer player(film);
        ASSERT_TRUE(player.Open()) << player.error();
        EXPECT_EQ(player.GetModelCode(), c.model);
        EXPECT_EQ(player.frameCount(), written);
        EmulatorScene scene(model.width, model.height);
        std::uint32_t previous = 0;
        for (std::int64_t i = 0; i < player.frameCount(); ++i) {
            const std::uint8_t *record = player.GetFrame();
            ASSERT_NE(record, nullptr);
            const std::uint32_t frame = little32(record + c.frameAt);
            // Every second frame of the camera was kept.
            if (i > 0) {
                EXPECT_EQ(frame, previous + 2) << i;
            }
            previous = frame;
            for (const auto &[x, y] : {std::pair{0, 0}, std::pair{model.width - 8, model.height - 8}}) {
                // Pixels are 16-bit little-endian in row-major order. For R8 at x = 0, y = 0, the
                // pixel sits at record byte 2560. The second sample is 8 pixels in from the
                // bottom-right corner.
                const std::uint8_t *at = record + c.imageAt + 2 * (std::size_t(y) * model.width + x);
                // Reads the pixel as signed 16-bit. It must equal the scene's exact value for that
                // frame number and position.
                EXPECT_EQ(std::int16_t(at[0] | at[1] << 8), scene.exactCount(frame, x, y)) << i << " " << x;
            }
        }
    }
}

} // namespace
