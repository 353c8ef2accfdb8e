// The network camera RV9 end to end against its emulator: the table, frames
// with the scene's counts, recording, pictures, faults, a played recording.

#include "thermavist/video/aviwriter.h"
#include "thermavist/video/rv9backend.h"
#include "thermavist/video/rv9emulator.h"

#include <QFile>
#include <QTemporaryDir>

#include "link_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

using namespace tv::video;

namespace {

using namespace tv::test;

// Filled by MemoryRecorder and read by the tests: a copy of every record, and whether stop was
// called.
struct Recorded {
    std::vector<std::vector<std::uint8_t>> records;
    bool stopped = false;
};

// Keeps each record in memory and reports success for start and for every write, so a test can
// check exactly what the back end hands to its recorder.
class MemoryRecorder final : public FrameRecorder {
public:
    explicit MemoryRecorder(Recorded &into) : m_into(into) {}
    int start(const QString &) override { return 0; }
    bool writeRecord(std::span<const std::uint8_t> record) override
    {
        m_into.records.emplace_back(record.begin(), record.end());
        return true;
    }
    void stop() override { m_into.stopped = true; }

private:
    Recorded &m_into;
};

int little16(const std::uint8_t *at)
{
    return at[0] | (at[1] << 8);
}

// Each byte is widened before the shift, so the top byte shifts in as unsigned.
std::uint32_t little32(const std::uint8_t *at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

// Counts of an image (640 x 480 little-endian values) that differ from the scene's frame.
int mismatches(const Rv9CameraEmulator &camera, const std::uint8_t *image, std::int64_t frame)
{
    // Compares every one of the 640 x 480 values, so a result of 0 means the whole image matches.
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            wrong += little16(image + 2 * (y * 640 + x)) != camera.expectedCount(frame, x, y) ? 1 : 0;
    return wrong;
}

// Polls every 2 ms until done holds or ms milliseconds have passed (10 s by default); it returns
// false on timeout so that ASSERT_TRUE ends the test.
bool waitUntil(const std::function<bool()> &done, int ms = 10000)
{
    const auto start = Clock::now();
    while (!done()) {
        if (msSince(start) > ms)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

Rv9Options fastOptions()
{
    // Short limits keep the failing cases quick; the stall test lowers the silence limit further
    // to 400 ms.
    Rv9Options options;
    options.receiveTimeoutMs = 20;
    options.silenceLimitMs = 3000;
    options.openTimeoutMs = 2000;
    options.streamTimeoutMs = 2000;
    return options;
}

EmulatorPace quickPace(double rate)
{
    // Whatever wait is asked for, the emulator sleeps 2 ms, so it runs at test speed.
    return {rate,
            [](std::chrono::microseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }};
}

class Rv9Bench : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_settings = m_dir.filePath(QStringLiteral("RV9-Set.ini"));
        // The ini selects the emulator as link source and gives the camera address that later
        // checks expect in host() and in error texts.
        writeText(m_settings, "[Link]\nSource=Emulator\n[RV9]\nAddress=10.1.2.3\n");
        m_emulator = registerRv9Emulator(m_links, false, quickPace(10), quickPace(25));
    }

    std::unique_ptr<Rv9BackEnd> backEnd(Rv9Options options = fastOptions(), QString source = {})
    {
        // An empty source means the live camera; a file path makes the back end play that file, as
        // in the AVI tests.
        auto device =
            std::make_unique<Rv9BackEnd>(m_links, m_settings, std::move(source), std::move(options));
        // Each recording gets a new MemoryRecorder that writes into the fixture's m_recorded.
        device->setRecorderFactory([this] { return std::make_unique<MemoryRecorder>(m_recorded); });
        // m_errors is guarded because errors() reads it from the test while the handler may be
        // called from the back end's side, for example after an unplug.
        device->setDeviceErrorHandler([this](const QString &why) {
            std::lock_guard lock(m_errorMutex);
            m_errors.push_back(why.toStdString());
        });
        return device;
    }

    std::vector<std::string> errors()
    {
        std::lock_guard lock(m_errorMutex);
        return m_errors;
    }

    QTemporaryDir m_dir;
    QString m_settings;
    LinkFactory m_links;
    Rv9Emulator m_emulator;
    Recorded m_recorded;
    std::mutex m_errorMutex;
    std::vector<std::string> m_errors;
};

TEST_F(Rv9Bench, TableFramesRecordsAndPicturesFromTheCamera)
{
    auto camera = m_emulator.camera;
    auto device = backEnd();
    int tables = 0;
    // Counts the table deliveries and checks each one for 32768 entries.
    device->setTableHandler([&](std::span<const std::int16_t> table) {
        ++tables;
        EXPECT_EQ(table.size(), 32768u);
    });
    ASSERT_TRUE(device->Open()) << device->error();
    EXPECT_EQ(device->SourceType(), 1);
    EXPECT_TRUE(device->IsLive());
    EXPECT_EQ(camera->host(), "10.1.2.3");
    EXPECT_EQ(camera->startRequests(), 1);
    EXPECT_EQ(m_emulator.pictures->url(), "rtsp://10.1.2.3/PSIA/Streaming/channels/1?videoCodecType=MPEG4");
    // The table came before Open returned: 1000 + i / 4.
    EXPECT_EQ(tables, 1);
    ASSERT_EQ(device->table().size(), 32768u);
    EXPECT_EQ(device->table()[0], 1000);
    EXPECT_EQ(device->table()[7], 1001);
    EXPECT_EQ(device->table()[32767], 9191);
    // The raw table bytes are little-endian; entry 4 is 1000 + 4 / 4 = 1001.
    EXPECT_EQ(little16(device->tableBytes().data() + 2 * 4), 1001);

    ASSERT_EQ(device->StartRecord(QStringLiteral("film.irv")), 0);
    ASSERT_EQ(camera->sendFrames(6), 6);
    // Six frames are not yet more than 4313035 bytes: nothing is searched.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(device->framesCut(), 0);
    EXPECT_EQ(device->GetFrame(), nullptr);
    // With the seventh the search runs; the last frame waits for the marker behind it.
    ASSERT_EQ(camera->sendFrames(2), 2);
    ASSERT_TRUE(waitUntil([&] { return device->framesCut() == 6; }));
    // The pause confirms that no further frame is cut late.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(device->framesCut(), 6);
    EXPECT_EQ(device->recordsWritten(), 6);

    // Slots 1 to 4 hold frames 0, 1, 2 and the newest, 5.
    for (std::int64_t k : {0, 1, 2, 5}) {
        SCOPED_TRACE(k);
        // Each GetFrame call takes the next slot in turn.
        const std::uint8_t *slot = device->GetFrame();
        ASSERT_NE(slot, nullptr);
        // A slot begins with width, height and the frame number, and its image starts 1748 bytes
        // in.
        EXPECT_EQ(little16(slot), 640);
        EXPECT_EQ(little16(slot + 2), 480);
        EXPECT_EQ(little32(slot + 4), std::uint32_t(k));
        const std::uint8_t *image = slot + 1748;
        // Hand-computed: background 3000 + 2 * frame + 4 * y; the block, 2000
        // warmer, from x = 2 * frame and y = 160.
        EXPECT_EQ(little16(image), 3000 + 2 * k);
        // At x = 8, y = 8 the value is 3000 + 2k + 4 x 8 = 3032 + 2k.
        EXPECT_EQ(little16(image + 2 * (8 * 640 + 8)), 3032 + 2 * k);
        // At y = 168 the value is 3000 + 2k + 4 x 168 = 672 more; x = 24 is at least 2k for every
        // k up to 5, so the point lies inside the block and adds 2000.
        EXPECT_EQ(little16(image + 2 * (168 * 640 + 24)), 3000 + 2 * k + 672 + 2000);
        EXPECT_EQ(mismatches(*camera, image, k), 0);
    }
    ASSERT_EQ(m_recorded.records.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        const auto &record = m_recorded.records[k];
        // A record is 1024 zero bytes, then the slot's 1748 bytes, then 640 x 480 x 2 = 614400
        // image bytes: 617172 in all, with the first pixel at 2772.
        ASSERT_EQ(record.size(), 617172u);
        EXPECT_EQ(std::count(record.begin(), record.begin() + 1024, 0), 1024);
        EXPECT_EQ(little32(record.data() + 1024 + 4), k);
        EXPECT_EQ(little16(record.data() + 2772), 3000 + 2 * int(k));
    }

    // Pictures: 640 x 480 grey pictures of the scene, the newest one.
    ASSERT_TRUE(waitUntil([&] { return device->picturesReceived() >= 3; }));
    const std::uint8_t *picture = device->GetPicture();
    ASSERT_NE(picture, nullptr);
    const std::int64_t sent = m_emulator.pictures->picturesSent();
    bool matched = false;
    // Pictures keep arriving while this runs, so the one held is compared with the last nine sent,
    // sampling every 7th row and 5th column, with red equal to blue for grey.
    for (std::int64_t n = std::max<std::int64_t>(0, sent - 8); n <= sent && !matched; ++n) {
        matched = true;
        for (int y = 0; y < 480 && matched; y += 7)
            for (int x = 0; x < 640 && matched; x += 5)
                matched = picture[3 * (y * 640 + x)] == m_emulator.pictures->expectedGrey(n, x, y) &&
                          picture[3 * (y * 640 + x) + 2] == picture[3 * (y * 640 + x)];
    }
    EXPECT_TRUE(matched);

    EXPECT_EQ(device->StopRecord(), 0);
    EXPECT_TRUE(m_recorded.stopped);
    // Close sends the camera its stop request and closes the picture stream, whose url() is then
    // empty.
    device->Close();
    EXPECT_FALSE(device->IsOpen());
    EXPECT_EQ(camera->stopRequests(), 1);
    EXPECT_FALSE(camera->streaming());
    EXPECT_TRUE(camera->unknownRequests().empty());
    EXPECT_TRUE(m_emulator.pictures->url().isEmpty()); // the stream was closed
    EXPECT_TRUE(errors().empty());
}

TEST_F(Rv9Bench, DamagedFramesAreSkippedAndTheRestArrive)
{
    auto camera = m_emulator.camera;
    auto device = backEnd();
    ASSERT_TRUE(device->Open()) << device->error();
    ASSERT_EQ(device->StartRecord(QStringLiteral("film.irv")), 0);
    const auto send = [&](int n) { ASSERT_EQ(camera->sendFrames(n), n); };
    send(1); // 0, followed by noise: its end cannot be told
    camera->injectFault(Rv9Fault::Garbage);
    send(2); // 1, 2
    camera->injectFault(Rv9Fault::Truncated);
    send(1); // 3 loses its end
    send(1); // 4
    camera->injectFault(Rv9Fault::Oversized);
    send(2); // 5 behind a datagram too large for the link, 6
    camera->injectFault(Rv9Fault::BadMarker);
    send(1);  // 7 with a damaged marker: 6 is not followed by a marker either
    send(12); // 8 to 19
    // At least ten frames must be cut before the recording stops; frames that come later may still
    // be cut or not.
    ASSERT_TRUE(waitUntil([&] { return device->framesCut() >= 10; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    device->StopRecord();
    std::vector<std::uint32_t> numbers;
    for (const auto &record : m_recorded.records) {
        numbers.push_back(little32(record.data() + 1024 + 4));
        // Every surviving record must carry its own frame's image, not parts of a damaged
        // neighbour.
        EXPECT_EQ(mismatches(*camera, record.data() + 2772, numbers.back()), 0) << numbers.back();
    }
    // The damaged frames 0, 3, 6 and 7 are missing, and 19 has no marker behind it.
    const std::vector<std::uint32_t> expected{1, 2, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    // The count lies between 10 and 15, and the numbers must form the start of the expected list,
    // in order.
    ASSERT_GE(numbers.size(), 10u);
    ASSERT_LE(numbers.size(), expected.size());
    EXPECT_TRUE(std::equal(numbers.begin(), numbers.end(), expected.begin()))
        << ::testing::PrintToString(numbers);
    EXPECT_TRUE(errors().empty());
    device->Close();
}

TEST_F(Rv9Bench, AStallIsWaitedOutAndAnUnplugEndsTheRecordingOnce)
{
    auto camera = m_emulator.camera;
    Rv9Options options = fastOptions();
    options.silenceLimitMs = 400;
    auto device = backEnd(options);
    ASSERT_TRUE(device->Open()) << device->error();
    // Waiting for a first picture ensures the picture stream is up before recording starts.
    ASSERT_TRUE(waitUntil([&] { return device->GetPicture() != nullptr; }));
    ASSERT_EQ(device->StartRecord(QStringLiteral("film.irv")), 0);
    ASSERT_EQ(camera->sendFrames(8), 8);
    ASSERT_TRUE(waitUntil([&] { return device->framesCut() == 6; }));
    camera->setStalled(true);
    // A stalled camera sends nothing.
    EXPECT_EQ(camera->sendFrames(8), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // half the silence limit
    EXPECT_EQ(device->framesCut(), 6);
    EXPECT_TRUE(errors().empty());
    camera->setStalled(false);
    ASSERT_EQ(camera->sendFrames(6), 6);
    // With 14 frames sent in all, 12 get cut; a stall shorter than the silence limit raises no
    // error.
    ASSERT_TRUE(waitUntil([&] { return device->framesCut() == 12; }));
    EXPECT_TRUE(errors().empty());

    // Both links are unplugged, and the test waits until the loss is reported.
    camera->unplug();
    m_emulator.pictures->unplug();
    ASSERT_TRUE(waitUntil([&] { return !errors().empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(450)); // past the silence limit as well
    const auto told = errors();
    // Only one error, even after the silence limit has also passed, and it names the camera and
    // its address.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(tv::test::contains(told[0], "RV9 camera 10.1.2.3")) << told[0];
    // After the unplug the device is closed, the recording is ended with the recorder stopped, the
    // 12 records are kept and no picture is offered.
    EXPECT_FALSE(device->IsOpen());
    EXPECT_FALSE(device->IsRecording());
    EXPECT_TRUE(m_recorded.stopped);
    EXPECT_EQ(m_recorded.records.size(), 12u);
    EXPECT_EQ(device->GetPicture(), nullptr);
    device->Close();
}

TEST_F(Rv9Bench, OpenFailsWithAReasonAndAsksAgainForTheTable)
{
    // A stalled camera never sends its table; the start request is repeated meanwhile.
    auto camera = m_emulator.camera;
    camera->setStalled(true);
    Rv9Options options = fastOptions();
    options.openTimeoutMs = 700;
    auto device = backEnd(options);
    EXPECT_FALSE(device->Open());
    EXPECT_TRUE(tv::test::contains(device->error(), "no temperature table within 700 ms")) << device->error();
    EXPECT_TRUE(tv::test::contains(device->error(), "10.1.2.3")) << device->error();
    // During the failed open the start request went out twice, and a single stop followed.
    EXPECT_EQ(camera->startRequests(), 2);
    EXPECT_EQ(camera->stopRequests(), 1);
    EXPECT_FALSE(device->IsOpen());
    camera->setStalled(false);

    // A camera that refuses the link: the socket set-up message.
    camera->unplug();
    EXPECT_FALSE(device->Open());
    // rfind at position 0 tests that the error begins with kRv9NetworkFailure.
    EXPECT_EQ(device->error().rfind(kRv9NetworkFailure, 0), 0u) << device->error();
    camera->plugIn();

    // With a host name for address, Open fails and the error names the ini file, its section and
    // the key's value.
    writeText(m_settings, "[Link]\nSource=Emulator\n[RV9]\nAddress=camera.local\n");
    auto named = backEnd();
    EXPECT_FALSE(named->Open());
    EXPECT_TRUE(tv::test::contains(named->error(), "RV9-Set.ini, [RV9] Address=camera.local"))
        << named->error();

    // No address at all: the fixed private one.
    writeText(m_settings, "[Link]\nSource=Emulator\n");
    auto fallback = backEnd();
    ASSERT_TRUE(fallback->Open()) << fallback->error();
    // With no address in the ini, the fixed one is used and reported by source().
    EXPECT_EQ(fallback->source(), "192.168.1.64");
    EXPECT_EQ(camera->host(), "192.168.1.64");
    fallback->Close();

    // The factory returns a back end only for the RV9 model and null for any other.
    const BackEndFactory make = rv9BackEndFactory(m_links, m_dir.path() + u'/', fastOptions());
    EXPECT_NE(make(*findCameraModel("RV9"), 0), nullptr);
    EXPECT_EQ(make(*findCameraModel("QA103"), 0), nullptr);
}

// A camera whose datagrams do not end where its table does.
class RepackingCamera final : public UdpPeerSide {
public:
    // Answers only 3-byte datagrams and ignores all others.
    void receiveDatagram(std::span<const std::uint8_t> datagram) override
    {
        if (datagram.size() != 3)
            return;
        // 65536 bytes of 0x11 make the 32768-entry table, so every entry reads 0x1111.
        std::vector<std::uint8_t> stream(65536, 0x11);
        for (std::uint32_t k = 0; k < 8; ++k) {
            // Eight zero frames of 617172 bytes, each beginning with the marker and carrying its
            // number in the byte at 1024 + 4.
            std::vector<std::uint8_t> frame(617172, 0);
            const std::uint8_t marker[] = {0x00, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7F};
            std::copy(std::begin(marker), std::end(marker), frame.begin());
            frame[1024 + 4] = std::uint8_t(k);
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
        // The stream is cut into 50000-byte datagrams regardless of where frames end, so the table
        // ends 65536 - 50000 = 15536 bytes into the second datagram.
        for (std::size_t at = 0; at < stream.size(); at += 50000)
            sendDatagram(view(std::vector<std::uint8_t>(
                stream.begin() + std::ptrdiff_t(at),
                stream.begin() + std::ptrdiff_t(std::min(at + 50000, stream.size())))));
    }
};

TEST_F(Rv9Bench, TheFirstFrameMayShareADatagramWithTheTable)
{
    auto peer = std::make_shared<RepackingCamera>();
    EmulatorLinks links;
    links.udp = [peer](const LinkRequest &) -> std::unique_ptr<UdpLink> {
        return std::make_unique<LoopUdpLink>(peer);
    };
    links.stream = [pictures = m_emulator.pictures](const LinkRequest &) -> std::unique_ptr<StreamLink> {
        return std::make_unique<LoopStreamLink>(pictures);
    };
    m_links.registerEmulator(QStringLiteral("RV9"), links);
    auto device = backEnd();
    ASSERT_TRUE(device->Open()) << device->error();
    EXPECT_EQ(device->table()[0], 0x1111);
    // The search first runs on a datagram that completes frame 6 and brings frame 7's marker.
    ASSERT_TRUE(waitUntil([&] { return device->framesCut() == 7; })) << device->framesCut();
    EXPECT_EQ(little32(device->GetFrame() + 4), 0u); // frame 0 began 15536 bytes into the second datagram
    device->Close();
}

// Opens successfully, reports a non-live source of type 2, and always returns the same 16 bytes of
// 7 as its frame.
class FixedPlayer final : public CameraDevice {
public:
    const std::uint8_t *GetFrame() override { return m_frame.data(); }
    bool Open() override { return true; }
    void Close() override {}
    QString GetModelCode() const override { return QStringLiteral("RV9"); }
    bool IsLive() const override { return false; }
    int SourceType() const override { return 2; }
    std::vector<std::uint8_t> m_frame = std::vector<std::uint8_t>(16, 7);
};

TEST_F(Rv9Bench, ARecordedAviPlaysItsPicturesAndLeavesFramesToThePlayer)
{
    const QString path = m_dir.filePath(QStringLiteral("OXIR-1.avi"));
    // The file only has to exist: the pictures come from the emulated stream, whose url() is this
    // path.
    ASSERT_TRUE(tv::core::writeFileAtomically(path, QByteArray("RIFF")).ok());
    Rv9Options options = fastOptions();
    int waits = 0;
    // wait is called once per picture with 166 ms; 12 pictures mean 12 calls.
    options.wait = [&](int ms) {
        EXPECT_EQ(ms, 166);
        ++waits;
    };
    auto device = backEnd(options, path);
    ASSERT_TRUE(device->Open()) << device->error();
    EXPECT_TRUE(device->playsFile());
    EXPECT_FALSE(device->IsLive());
    EXPECT_EQ(device->SourceType(), 2);
    EXPECT_EQ(m_emulator.pictures->url(), path);
    // Playing a file sends the camera no start request, and there are no frames until a player is
    // set.
    EXPECT_EQ(m_emulator.camera->startRequests(), 0);
    EXPECT_EQ(device->GetFrame(), nullptr);
    // The emulated recording holds 12 pictures; the last one stays.
    ASSERT_TRUE(waitUntil([&] { return device->picturesReceived() == 12; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::uint8_t *picture = device->GetPicture();
    ASSERT_NE(picture, nullptr);
    // The last picture, number 11, stays after the recording ends.
    EXPECT_EQ(picture[3 * (200 * 640 + 40)], m_emulator.pictures->expectedGrey(11, 40, 200));
    EXPECT_EQ(waits, 12);

    auto player = std::make_unique<FixedPlayer>();
    FixedPlayer *raw = player.get();
    // Once a player is set, GetFrame and SetPaused are passed on to it.
    device->setRecordingPlayer(std::move(player));
    EXPECT_EQ(device->GetFrame(), raw->m_frame.data());
    device->SetPaused(true);
    EXPECT_TRUE(raw->IsPaused());
    device->Close();
    EXPECT_TRUE(errors().empty());

    // A missing file makes Open fail, and the file's name appears in the error.
    auto missing = backEnd(fastOptions(), m_dir.filePath(QStringLiteral("gone.avi")));
    EXPECT_FALSE(missing->Open());
    EXPECT_TRUE(tv::test::contains(missing->error(), "gone.avi")) << missing->error();
}

TEST(Rv9BackEnd, ARealAviFilePlaysThroughTheDecoder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OXIR-2.avi"));
    AviWriter writer;
    ASSERT_TRUE(writer.open(path, 640, 480, 6).ok());
    // Bottom-up blue, green, red: the top row (the bitmap's last) is pure red.
    std::vector<std::uint8_t> bitmap(dibRowBytes(640) * 480, 0x40);
    for (int x = 0; x < 640; ++x) {
        std::uint8_t *top = bitmap.data() + dibRowBytes(640) * 479 + 3 * x;
        top[0] = 0;
        top[1] = 0;
        top[2] = 255;
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(writer.writeFrame(bitmap).ok());
    ASSERT_TRUE(writer.finish().ok());

    LinkFactory links; // no emulator: the file is decoded for real
    Rv9Options options = fastOptions();
    // A no-op wait lets the three pictures arrive without delay.
    options.wait = [](int) {};
    Rv9BackEnd device(links, dir.filePath(QStringLiteral("RV9-Set.ini")), path, options);
    ASSERT_TRUE(device.Open()) << device.error();
    ASSERT_TRUE(waitUntil([&] { return device.picturesReceived() == 3; }));
    const std::uint8_t *picture = device.GetPicture();
    ASSERT_NE(picture, nullptr);
    // The decoded picture is top-down RGB, so its first pixel is red with red first, and the
    // centre keeps 0x40.
    EXPECT_EQ(picture[0], 255); // top-left, red first
    EXPECT_EQ(picture[1], 0);
    EXPECT_EQ(picture[2], 0);
    EXPECT_EQ(picture[3 * (240 * 640 + 320)], 0x40);
    device.Close();
}

} // namespace
