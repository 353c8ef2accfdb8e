// The IEEE 1394 back-ends end to end against their emulators: the scene's
// counts at known pixels, recording, commands, every injected fault.

#include "thermavist/video/emulators1394.h"
#include "thermavist/video/ieee1394backends.h"

#include <QDir>
#include <QTemporaryDir>

#include "link_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace tv::video;

namespace {

using namespace tv::test;

// Owned by the fixture and written by the MemoryRecorder, which holds only a reference to it, so
// it must outlive every back-end the fixture makes.
struct Recorded {
    std::vector<std::vector<std::uint8_t>> records;
    bool started = false;
    bool stopped = false;
};

class MemoryRecorder final : public FrameRecorder {
public:
    explicit MemoryRecorder(Recorded &into) : m_into(into) {}
    // Returning 0 means success; StartRecord passes this code through, and the tests expect 0.
    int start(const QString &) override
    {
        m_into.started = true;
        return 0;
    }
    // Each record is copied, so the checks still hold after the back-end has reused its slot.
    bool writeRecord(std::span<const std::uint8_t> record) override
    {
        m_into.records.emplace_back(record.begin(), record.end());
        return true;
    }
    void stop() override { m_into.stopped = true; }

private:
    Recorded &m_into;
};

// Reads two bytes most significant first: 0x0C, 0x4E gives 3150.
int bigEndian(const std::uint8_t *at)
{
    return (at[0] << 8) | at[1];
}

// The detector count of pixel (x, y) of a slot, undoing what the camera does to it.
int slotCount(std::string_view model, const std::uint8_t *slot, int x, int y)
{
    // QA102 stores the count shifted left by 2, and QA101 stores it unchanged. The other families
    // put the image 642 bytes into the slot with 8192 added, so 3150 is stored as 11342. Every
    // layout has rows of 320 two-byte pixels.
    if (model == "QA102")
        return bigEndian(slot + 2 * (y * 320 + x)) >> 2;
    if (model == "QA101")
        return bigEndian(slot + 2 * (y * 320 + x));
    return bigEndian(slot + 642 + 2 * (y * 320 + x)) - 8192;
}

// Every pixel the slot carries against the emulator's scene.
int mismatches(const Ieee1394CameraEmulator &camera, std::string_view model, const std::uint8_t *slot,
               std::int64_t frame)
{
    // Compares every pixel against the emulator's own formula, so any misplaced byte or mixed
    // frame shows as a non-zero count.
    int wrong = 0;
    for (int y = 0; y < camera.height(); ++y)
        for (int x = 0; x < camera.width(); ++x) {
            // The QA103 and QB201 frame ends before the image's last pixel.
            if ((model == "QA103" || model == "QB201") && y == camera.height() - 1 && x == camera.width() - 1)
                continue;
            wrong += slotCount(model, slot, x, y) != camera.expectedCount(frame, x, y) ? 1 : 0;
        }
    return wrong;
}

class Ieee1394Bench : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_settings = m_dir.filePath(QStringLiteral("camera-Set.ini"));
        // The Source=Emulator key makes the back-end use the links registered below instead of
        // hardware.
        writeText(m_settings, "[Link]\nSource=Emulator\n");
        // The false argument, unlike true with a pace in the running-camera test, leaves sending
        // to the tests' own sendFrames calls.
        m_emulators = registerIeee1394Emulators(m_links, false);
    }

    std::unique_ptr<Ieee1394BackEnd> backEnd(const char *model)
    {
        auto device = std::make_unique<Ieee1394BackEnd>(*findCameraModel(model), m_links, m_settings);
        // The lambdas capture the fixture, which outlives every device it makes; the errors are
        // collected so a test can count them.
        device->setRecorderFactory([this] { return std::make_unique<MemoryRecorder>(m_recorded); });
        device->setDeviceErrorHandler([this](const QString &why) { m_errors.push_back(why.toStdString()); });
        return device;
    }

    QTemporaryDir m_dir;
    QString m_settings;
    LinkFactory m_links;
    Ieee1394Emulators m_emulators;
    Recorded m_recorded;
    std::vector<std::string> m_errors;
};

TEST_F(Ieee1394Bench, EveryFamilyShowsAndRecordsTheScene)
{
    struct Row {
        const char *model;
        std::size_t slot;
        int offset; // QA101 is calibrated by its start-up
    };
    for (const Row &row : {Row{"QA102", 163840, 150}, Row{"QA103", 154240, 150}, Row{"QB201", 154240, 150},
                           Row{"QA101", 154240, 0}}) {
        SCOPED_TRACE(row.model);
        // The recordings are reset for each row so the indexes below start at that model's first
        // record.
        m_recorded = {};
        auto camera = m_emulators[row.model];
        auto device = backEnd(row.model);
        ASSERT_TRUE(device->Open()) << device->error();
        EXPECT_TRUE(device->IsOpen());
        EXPECT_EQ(device->SourceType(), 0);
        // The isochronous buffer is sized from the model: 257 * 8 packets for QA102 and 242 * 8
        // for the others.
        EXPECT_EQ(camera->isoParameters().bufferPackets,
                  row.model == std::string("QA102") ? 257u * 8 : 242u * 8);
        if (row.model == std::string("QA101")) {
            // Until its start-up the QA101 shows the flat shutter.
            ASSERT_EQ(camera->sendFrames(1), 1);
            const std::uint8_t *flat = device->GetFrame();
            ASSERT_NE(flat, nullptr);
            // The flat shutter reads 3150 at any pixel, whatever the scene would show there.
            EXPECT_EQ(slotCount(row.model, flat, 40, 100), 3150);
            std::vector<int> pauses;
            ASSERT_TRUE(sendQA101StartUp(*device, [&](int ms) { pauses.push_back(ms); }).ok());
            EXPECT_EQ(pauses, std::vector<int>{50});
            EXPECT_EQ(camera->commands(), (std::vector<std::uint32_t>{4, 2}));
        }
        const std::int64_t first = camera->frameNumber();
        ASSERT_EQ(device->StartRecord(QStringLiteral("film.irv")), 0);
        ASSERT_EQ(camera->sendFrames(3), 3);
        // Each received frame is written at once, so three frames sent means three records.
        EXPECT_EQ(device->recordsWritten(), 3);
        for (std::int64_t k = first; k < first + 3; ++k) {
            const std::uint8_t *slot = device->GetFrame();
            ASSERT_NE(slot, nullptr);
            // Hand-computed: the background is 3000 + 2 * frame + 4 * y; the
            // block (2000 warmer) starts at x = 2 * frame from a third of the height down.
            EXPECT_EQ(slotCount(row.model, slot, 0, 0), 3000 + 2 * k + row.offset);
            // Pixel (8, 8) is background only: 3000 + 2k + 4 * 8.
            EXPECT_EQ(slotCount(row.model, slot, 8, 8), 3032 + 2 * k + row.offset);
            // Row 88 adds 4 * 88 = 352, and x = 24 lies inside the block, which starts at x = 2k
            // for these early frames, so 2000 more.
            EXPECT_EQ(slotCount(row.model, slot, 24, 88), 3000 + 2 * k + 352 + 2000 + row.offset);
            EXPECT_EQ(mismatches(*camera, row.model, slot, k), 0);
            const auto &record = m_recorded.records[std::size_t(k - first)];
            ASSERT_EQ(record.size(), row.slot);
            // The record is the slot byte for byte.
            EXPECT_TRUE(std::equal(record.begin(), record.end(), slot));
        }
        if (row.model == std::string("QA103") || row.model == std::string("QB201")) {
            // All three frames have been taken, so this call again returns the newest, frame first
            // + 2, whose first bytes are 0xAB 0xCD and whose bytes 4 and 5 carry the frame
            // number's low half.
            const std::uint8_t *slot = device->GetFrame();
            EXPECT_EQ(slot[0], 0xAB);
            EXPECT_EQ(slot[1], 0xCD);
            EXPECT_EQ(bigEndian(slot + 4), first + 2); // the frame number's low half
        }
        EXPECT_EQ(device->StopRecord(), 0);
        EXPECT_TRUE(m_recorded.stopped);
        device->Close();
        EXPECT_FALSE(device->IsOpen());
        // After Close the emulator has no receiver, so nothing it sends is counted.
        EXPECT_EQ(camera->sendFrames(1), 0); // nothing receives any more
        EXPECT_TRUE(m_errors.empty());
    }
}

// Pixels of row y whose count lies on the block's blurred edges.
int edgePixels(const std::uint8_t *slot, std::int64_t frame, int y, int offset)
{
    // A pixel on an edge lies strictly between the background and the full 2000 rise, so pixels
    // with a rise of 100 or less, or 1900 or more, are not counted.
    const int background = 3000 + 2 * int(frame) + 4 * y + offset;
    int edge = 0;
    for (int x = 0; x < 320; ++x) {
        const int rise = slotCount("QA103", slot, x, y) - background;
        edge += rise > 100 && rise < 1900 ? 1 : 0;
    }
    return edge;
}

TEST_F(Ieee1394Bench, CommandsCalibrateFocusAndSwitchTheRange)
{
    auto camera = m_emulators["QA103"];
    auto device = backEnd("QA103");
    // Commands are refused before Open, with an error that says so.
    EXPECT_TRUE(tv::test::contains(device->sendCommand(4).error(), "not open"));
    ASSERT_TRUE(device->Open());
    ASSERT_EQ(camera->sendFrames(1), 1);
    const std::uint8_t *slot = device->GetFrame();
    // Uncalibrated, the picture carries 150 extra counts: 3000 + 150 at frame 0.
    EXPECT_EQ(slotCount("QA103", slot, 0, 0), 3150);
    // Blur 4: four pixels rise on each side of both edges.
    EXPECT_EQ(edgePixels(slot, 0, 90, 150), 16);

    ASSERT_TRUE(device->sendCommand(Ieee1394BackEnd::Calibrate).ok());
    ASSERT_EQ(camera->sendFrames(1), 1);
    slot = device->GetFrame();
    // After Calibrate the extra 150 is gone: frame 1 reads 3000 + 2.
    EXPECT_EQ(slotCount("QA103", slot, 0, 0), 3002);

    // Two steps in the first direction take the blur from 4 to 2, so 2 pixels per side on 4 sides
    // give 8. Three steps in the second direction take it from 2 to 5, so 20.
    EXPECT_TRUE(device->FocusFirstDirection());
    EXPECT_TRUE(device->FocusFirstDirection());
    // The command log at the end has no entry for FocusStop: 6, 6 are the first-direction steps
    // and 7, 7, 7 the second-direction ones.
    EXPECT_TRUE(device->FocusStop());
    ASSERT_EQ(camera->sendFrames(1), 1);
    EXPECT_EQ(edgePixels(device->GetFrame(), 2, 90, 0), 8);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(device->FocusSecondDirection());
    ASSERT_EQ(camera->sendFrames(1), 1);
    EXPECT_EQ(edgePixels(device->GetFrame(), 3, 90, 0), 20);

    // The range halves the contrast around 3000: the block rises by 1000.
    ASSERT_TRUE(device->sendCommand(Ieee1394BackEnd::Range).ok());
    ASSERT_EQ(camera->sendFrames(1), 1);
    // Frame 4: the background is 3000 + 8 + 352, the block starts at x = 8 and covers x = 32, and
    // halving around 3000 gives 3000 + 2360 / 2 = 4180.
    EXPECT_EQ(slotCount("QA103", device->GetFrame(), 32, 88), 3000 + (8 + 352 + 2000) / 2);

    // An unknown command is refused with the model and the number, and it does not reach the
    // camera's log.
    const auto refused = device->sendCommand(5);
    EXPECT_TRUE(tv::test::contains(refused.error(), "QA103")) << refused.error();
    EXPECT_TRUE(tv::test::contains(refused.error(), "no command 5")) << refused.error();
    EXPECT_EQ(camera->commands(), (std::vector<std::uint32_t>{4, 6, 6, 7, 7, 7, 3}));
}

TEST_F(Ieee1394Bench, FaultsLoseOnlyTheDamagedFramesAndNeverMixTwo)
{
    for (const char *model : {"QA102", "QA101"}) {
        SCOPED_TRACE(model);
        auto camera = m_emulators[model];
        auto device = backEnd(model);
        ASSERT_TRUE(device->Open());
        if (model == std::string("QA101")) {
            ASSERT_TRUE(sendQA101StartUp(*device, [](int) {}).ok());
        }
        // Which frames arrive, told by their background at pixel (0, 0).
        std::vector<std::int64_t> shown;
        const auto sendAndLook = [&] {
            // A frame counts as shown only if framesCut grows. Its number is recovered from pixel
            // (0, 0), whose background rises by 2 per frame.
            const std::int64_t cut = device->framesCut();
            const std::int64_t frame = camera->frameNumber();
            ASSERT_EQ(camera->sendFrames(1), 1);
            if (device->framesCut() == cut)
                return;
            const std::uint8_t *slot = device->GetFrame();
            EXPECT_EQ(mismatches(*camera, model, slot, frame), 0);
            shown.push_back((slotCount(model, slot, 0, 0) - camera->expectedCount(0, 0, 0)) / 2);
        };
        sendAndLook(); // 0
        camera->injectFault(Ieee1394Fault::Garbage);
        // The noise and the stray packet are thrown away, but the frame behind them still arrives
        // intact.
        sendAndLook(); // 1, behind a line of noise and a packet of 333 bytes
        camera->injectFault(Ieee1394Fault::Truncated);
        // The truncated frame 2 is never handed over, and frame 3 behind it is not mixed with its
        // remains.
        sendAndLook(); // 2 stops halfway
        sendAndLook(); // 3
        camera->injectFault(Ieee1394Fault::BadMarker);
        // The bad marker costs frame 4 only.
        sendAndLook(); // 4
        sendAndLook(); // 5
        camera->setStalled(true);
        // While stalled, nothing is sent and framesCut stays at the 4 frames shown so far (0, 1, 3
        // and 5).
        EXPECT_EQ(camera->sendFrames(3), 0);
        EXPECT_EQ(device->framesCut(), 4);
        camera->setStalled(false);
        sendAndLook(); // 6
        EXPECT_EQ(shown, (std::vector<std::int64_t>{0, 1, 3, 5, 6}));
        // The single dropped packet is the 333-byte one; the single truncated frame is frame 2.
        EXPECT_EQ(device->droppedPackets(), 1);
        EXPECT_EQ(device->truncatedFrames(), 1);
        EXPECT_TRUE(m_errors.empty());
        device->Close();
    }
}

TEST_F(Ieee1394Bench, UnpluggingMidRecordingEndsTheRecordingAndTellsOnce)
{
    auto camera = m_emulators["QB201"];
    auto device = backEnd("QB201");
    ASSERT_TRUE(device->Open());
    ASSERT_EQ(device->StartRecord(QStringLiteral("film.irv")), 0);
    ASSERT_EQ(camera->sendFrames(2), 2);
    // Unplugging closes the device and stops the recording; the error handler is called exactly
    // once, naming the model.
    camera->unplug();
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_TRUE(tv::test::contains(m_errors[0], "QB201")) << m_errors[0];
    EXPECT_TRUE(tv::test::contains(m_errors[0], "disconnected")) << m_errors[0];
    EXPECT_FALSE(device->IsOpen());
    EXPECT_FALSE(device->IsRecording());
    EXPECT_TRUE(m_recorded.stopped);
    // The two records written before the unplug are kept.
    EXPECT_EQ(m_recorded.records.size(), 2u);
    EXPECT_EQ(camera->sendFrames(1), 0);
    EXPECT_FALSE(device->sendCommand(4).ok());
    device->Close();
    // Still unplugged: the next open fails and says why.
    EXPECT_FALSE(device->Open());
    EXPECT_TRUE(tv::test::contains(device->error(), "QB201")) << device->error();
    EXPECT_TRUE(tv::test::contains(device->error(), "no camera node")) << device->error();
    camera->plugIn();
    ASSERT_TRUE(device->Open()) << device->error();
    EXPECT_EQ(camera->sendFrames(1), 1);
    // The 3 counts the two frames from before the unplug as well, so framesCut survives a close
    // and reopen. No second error is reported.
    EXPECT_EQ(device->framesCut(), 3);
    EXPECT_EQ(m_errors.size(), 1u);
}

TEST(Ieee1394BackEnd, ARunningCameraPacesItsFramesAndPauseFreezesThePicture)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("QA102-Set.ini"));
    writeText(settings, "[Link]\nSource=Emulator\n");
    LinkFactory links;
    EmulatorPace pace;
    pace.framesPerSecond = 25;
    // A 25 fps pace is requested, but each wait becomes a 2 ms sleep, so frames arrive quickly and
    // the test stays short.
    pace.wait = [](std::chrono::microseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    auto emulators = registerIeee1394Emulators(links, true, pace);
    Ieee1394BackEnd device(*findCameraModel("QA102"), links, settings);
    ASSERT_TRUE(device.Open()) << device.error();
    const auto start = Clock::now();
    // Waits up to 10 s for three frames, so a slow machine only delays the test.
    while (device.framesCut() < 3 && msSince(start) < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GE(device.framesCut(), 3);
    const std::uint8_t *slot = device.GetFrame();
    ASSERT_NE(slot, nullptr);
    // A background of the scene: 3150 plus twice some frame number.
    const int background = slotCount("QA102", slot, 0, 0);
    // Pixel (0, 0) is 3150 plus twice the frame number, so the difference is even. Below 512 means
    // fewer than 256 frames have been sent.
    EXPECT_EQ((background - 3150) % 2, 0);
    EXPECT_LT(background - 3150, 512);
    device.SetPaused(true);
    // While paused, GetFrame keeps returning the frozen frame even as more frames are cut.
    const int frozen = slotCount("QA102", device.GetFrame(), 0, 0);
    const std::int64_t cut = device.framesCut();
    while (device.framesCut() < cut + 3 && msSince(start) < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(slotCount("QA102", device.GetFrame(), 0, 0), frozen);
    device.SetPaused(false);
    // On resume the newest paused frame is shown, which differs from the frozen one.
    EXPECT_NE(slotCount("QA102", device.GetFrame(), 0, 0), frozen);
    device.Close();
    const std::int64_t sent = emulators["QA102"]->frameNumber();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Closing stops reception, and with it the emulator's sending: its frame number no longer
    // moves.
    EXPECT_EQ(emulators["QA102"]->frameNumber(), sent); // reception stopped, so did the camera
}

TEST(Ieee1394BackEnd, TheFactoryServesTheFourModelsAndBadSettingsAreNamed)
{
    QTemporaryDir dir;
    const QString app = dir.path() + u'/';
    LinkFactory links;
    // The factory makes back-ends only for the four IEEE 1394 models and returns null for R8 and
    // RV9.
    const BackEndFactory make = ieee1394BackEndFactory(links, app);
    for (const char *model : {"QA102", "QA103", "QB201", "QA101"})
        EXPECT_NE(make(*findCameraModel(model), 0), nullptr) << model;
    EXPECT_EQ(make(*findCameraModel("R8"), 0), nullptr);
    EXPECT_EQ(make(*findCameraModel("RV9"), 0), nullptr);

    // The emulator is asked for but none is registered.
    ASSERT_TRUE(QDir(app).mkpath(QStringLiteral("QA103")));
    // The back-end reads its settings from <app>/<model>/<model>-Set.ini.
    const QString settings = app + QStringLiteral("QA103/QA103-Set.ini");
    writeText(settings, "[Link]\nSource=Emulator\n");
    auto device = make(*findCameraModel("QA103"), 0);
    // Source=Emulator with no emulator registered makes Open fail with an error that says so.
    EXPECT_FALSE(device->Open());
    const std::string why = static_cast<Ieee1394BackEnd &>(*device).error();
    EXPECT_TRUE(tv::test::contains(why, "no emulator is registered")) << why;

    // A Channel=64 setting is rejected, and the error names both the settings file and the
    // offending key.
    writeText(settings, "[Link]\nSource=Emulator\n[IEEE1394]\nChannel=64\n");
    registerIeee1394Emulators(links, false);
    EXPECT_FALSE(device->Open());
    const std::string channel = static_cast<Ieee1394BackEnd &>(*device).error();
    EXPECT_TRUE(tv::test::contains(channel, "QA103-Set.ini")) << channel;
    EXPECT_TRUE(tv::test::contains(channel, "Channel=64")) << channel;
}

} // namespace
