// The USB back-end of every family against its emulator: open (with the
// table handshake of the r8_usb cameras), the scene's known pixels through
// the store and a recording, commands, acknowledgements, and every fault.

#include "thermavist/video/emulatorscene.h"
#include "thermavist/video/modelsettings.h"
#include "thermavist/video/usbbackends.h"
#include "thermavist/video/usbemulators.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "link_testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace tv::video;
using namespace std::chrono_literals;

// Points where the scene is exact, over the whole height (a frame cut short
// and filled up from the next one shows in its lower half).
std::vector<std::pair<int, int>> samplePoints(int width, int height)
{
    // Every coordinate is rounded down to a multiple of 8, where the scene test below shows the
    // counts carry no noise. For 160 x 120 the rows are 0, 48, 56 and 112 and the columns are 0,
    // 80 and 152, which gives twelve points taken row by row. Row 48 lies inside the block's rows
    // 40 to 69.
    std::vector<std::pair<int, int>> points;
    for (int y : {0, height / 3 / 8 * 8 + 8, height / 2 / 8 * 8, height - 8})
        for (int x : {0, width / 2 / 8 * 8, width - 8})
            points.emplace_back(x, y);
    return points;
}

// Where a family's records keep the frame number and the image.
struct RecordLayout {
    // Byte offset of the 32-bit little-endian frame number within one record.
    std::size_t frameAt = 0;
    // Byte offset of the first 16-bit little-endian pixel, which is followed by the image row by
    // row.
    std::size_t imageAt = 0;
};

RecordLayout recordLayoutOf(const QString &model)
{
    if (model == u"R8" || model == u"S3")
        return {1024, 2560};
    if (model == u"D9")
        return {1024, 4096};
    if (model == u"RV8")
        return {2, 768};
    if (model == u"QA104")
        return {12, 640};
    // Any code not matched above, unknown ones included, gets this layout.
    return {12, 768}; // QA105
}

std::uint32_t little32(const std::uint8_t *at)
{
    // Assembles four bytes with the least significant byte first, reading each byte on its own, so
    // the record needs no alignment.
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

int little16(const std::uint8_t *at)
{
    // The bytes are promoted to int, so the result lies in 0 to 65535 and never goes negative.
    return at[0] | at[1] << 8;
}

struct Record {
    std::int64_t frame = 0;
    // One count per sample point, in the order samplePoints gives them.
    std::vector<int> samples;
};

// Keeps each record's frame number and the counts at the sample points.
struct Recorded {
    // Guards records and recordBytes, which the recorder fills from the back-end's side while the
    // test reads them through count() and copy().
    std::mutex mutex;
    std::vector<Record> records;
    // Size of the most recently written record; every record of a run is expected to have this
    // size.
    std::size_t recordBytes = 0;
    bool started = false;
    bool stopped = false;

    std::size_t count()
    {
        std::lock_guard lock(mutex);
        return records.size();
    }
    // Returns a snapshot, so that checks on it run without holding the lock while the recorder
    // goes on appending.
    std::vector<Record> copy()
    {
        std::lock_guard lock(mutex);
        return records;
    }
};

// Stands in for a file recorder: it decodes each record as it arrives and keeps only the frame
// number and the sample counts, in the shared Recorded.
class MemoryRecorder final : public FrameRecorder {
public:
    MemoryRecorder(Recorded &into, RecordLayout layout, int width, int height)
        : m_into(into), m_layout(layout), m_width(width), m_points(samplePoints(width, height))
    {}
    // The name passed in is ignored. Returning 0 is what the tests expect StartRecord to pass
    // back.
    int start(const QString &) override
    {
        m_into.started = true;
        return 0;
    }
    bool writeRecord(std::span<const std::uint8_t> record) override
    {
        Record r;
        r.frame = little32(record.data() + m_layout.frameAt);
        for (const auto &[x, y] : m_points)
            r.samples.push_back(
                little16(record.data() + m_layout.imageAt + 2 * std::size_t(y * m_width + x)));
        // Only the shared writes are locked; the decoding above runs without the lock.
        std::lock_guard lock(m_into.mutex);
        m_into.recordBytes = record.size();
        m_into.records.push_back(std::move(r));
        return true;
    }
    void stop() override { m_into.stopped = true; }

private:
    Recorded &m_into;
    RecordLayout m_layout;
    int m_width = 0;
    std::vector<std::pair<int, int>> m_points;
};

// Polls every millisecond and checks done before the clock, so a condition that is already true
// returns true at once. The result is false only after more than timeoutMs have passed with done
// still false.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000)
{
    const auto start = tv::test::Clock::now();
    while (!done()) {
        if (tv::test::msSince(start) > timeoutMs)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// The device-error handler can be called from the back-end's side, so the reasons are appended and
// counted under the mutex.
struct DeviceErrors {
    std::mutex mutex;
    std::vector<QString> reasons;
    std::size_t count()
    {
        std::lock_guard lock(mutex);
        return reasons.size();
    }
};

class UsbBackEnds : public ::testing::Test {
protected:
    // Passed to the emulators when they are registered. The closing test takes three times this
    // value as its upper bound.
    static constexpr int kReadTimeoutMs = 400;

    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before any back-end is built if the temporary
        // directory could not be made.
        ASSERT_TRUE(m_dir.isValid());
        m_app = m_dir.path() + u'/';
        for (const char *code : {"RV8", "R8", "S3", "D9", "QA104", "QA105"}) {
            // findCameraModel is dereferenced unchecked, so each code in this list must be a known
            // model.
            const QString path = modelSettingsPath(m_app, *findCameraModel(code));
            QDir().mkpath(QFileInfo(path).absolutePath());
            // Each model gets a settings file whose [Link] section sets Source=Emulator, under the
            // temporary application path that make() passes on.
            tv::test::writeText(path, "[Link]\nSource=Emulator\n");
        }
        // No pacing: the camera sends as fast as the back-end reads.
        m_emulators = registerUsbEmulators(m_links, UsbEmulatorPace{25.0, [](std::chrono::microseconds) {}},
                                           kReadTimeoutMs, 1);
    }

    // Builds a back-end for a model on the shared links. Device errors go into m_errors, and every
    // recording goes into m_recorded through a MemoryRecorder with that model's layout.
    std::unique_ptr<UsbBackEnd> make(const QString &model, UsbBackEnd::Options options = {})
    {
        const CameraModel *m = findCameraModel(model.toStdString());
        // A QA105 left on the default link index 0 is moved to link 1, where its emulator is
        // found. The test with link 2 shows that other links do not reach it.
        if (model == u"QA105" && options.linkIndex == 0)
            options.linkIndex = 1;
        auto backEnd = std::make_unique<UsbBackEnd>(*m, m_links, modelSettingsPath(m_app, *m), options);
        backEnd->setDeviceErrorHandler([this](const QString &why) {
            std::lock_guard lock(m_errors.mutex);
            m_errors.reasons.push_back(why);
        });
        const RecordLayout layout = recordLayoutOf(model);
        // Each StartRecord gets a fresh recorder, but all of them write into the one m_recorded.
        // Tests therefore clear its records between runs.
        backEnd->setRecorderFactory([this, layout, m] {
            return std::make_unique<MemoryRecorder>(m_recorded, layout, m->width, m->height);
        });
        return backEnd;
    }

    // Every recorded frame shows the scene exactly at the sample points.
    void expectSceneInRecords(const UsbCameraEmulator &camera, const std::vector<Record> &records)
    {
        const auto points = samplePoints(camera.width(), camera.height());
        // Each record is checked against the camera's expected count for that record's own frame
        // number. Dropped frames therefore do not break this check; only wrong pixels do. An
        // ASSERT here returns from this helper, not from the test.
        for (const Record &r : records) {
            for (std::size_t i = 0; i < points.size(); ++i)
                ASSERT_EQ(r.samples[i], camera.expectedCount(r.frame, points[i].first, points[i].second))
                    << camera.modelCode() << " frame " << r.frame << " point " << i;
        }
    }

    // Adds up the gaps between consecutive frame numbers. The frames 5, 6, 8 and 9 give 0 + 1 + 0
    // = 1. A repeated frame such as 5, 5 would subtract 1.
    static std::int64_t missingFrames(const std::vector<Record> &records)
    {
        std::int64_t missing = 0;
        for (std::size_t i = 1; i < records.size(); ++i)
            missing += records[i].frame - records[i - 1].frame - 1;
        return missing;
    }

    QTemporaryDir m_dir;
    // Ends with a slash, because the settings paths are built from it.
    QString m_app;
    LinkFactory m_links;
    UsbEmulators m_emulators;
    Recorded m_recorded;
    DeviceErrors m_errors;
};

// Each expected count below reads as 3000, plus 2 per frame, plus 4 per row, plus 2000 inside the
// block, plus an offset of 150 that calibrate() removes. At frame 0 and (8, 48) that is 3000 + 192
// + 2000 + 150 = 5342.
TEST(EmulatorScene, CountsAreTheHandComputedSceneWithNoiseOnlyOffTheGrid)
{
    // 160 x 120: the block is 20 wide, rows 40 to 69, 2 px further right each frame.
    EmulatorScene scene(160, 120);
    EXPECT_EQ(scene.offset(), EmulatorScene::kUncalibratedOffset);
    // With no blur, the block's edges are sharp, so each pixel is either fully inside or fully
    // outside it.
    scene.setBlur(0);
    struct Case {
        std::int64_t frame;
        int x, y, count;
    };
    const Case cases[] = {
        {0, 0, 0, 3000 + 150},                   // background, top row
        {0, 8, 48, 3000 + 4 * 48 + 2000 + 150},  // inside the block
        {0, 24, 48, 3000 + 4 * 48 + 150},        // right of it
        {10, 16, 48, 3000 + 20 + 4 * 48 + 150},  // it moved on to x 20
        {10, 24, 48, 3000 + 20 + 4 * 48 + 2150}, //
        {80, 0, 40, 3000 + 160 + 160 + 2150},    // x 160 wraps to 0
        {256, 0, 0, 3150},                       // the warming repeats
    };
    for (const Case &c : cases)
        EXPECT_EQ(scene.count(c.frame, c.x, c.y), c.count) << c.frame << " " << c.x << " " << c.y;
    // Blur 4 at the block's left edge: 5 of the 9 taps are inside.
    scene.setBlur(4);
    // With integer division, 2000 x 5 / 9 is 1111, so the count is 3000 + 192 + 1111 + 150 = 4453.
    EXPECT_EQ(scene.count(0, 0, 48), 3000 + 192 + 2000 * 5 / 9 + 150);
    // One focus step in this direction lowers the blur from 4 to 3.
    scene.focusStep(1);
    EXPECT_EQ(scene.blur(), 3);
    // Calibrating drops the offset of 150, so the top-left pixel at frame 0 reads the bare 3000.
    scene.calibrate();
    EXPECT_EQ(scene.count(0, 0, 0), 3000);
    // Off the grid: within 2 of the exact value, and not the same in every frame.
    bool varies = false;
    // (3, 5) is off the multiples of 8. Each frame's deviation from exactCount must stay within 2,
    // and at least one frame must differ from frame 0's deviation.
    for (std::int64_t f = 0; f < 8; ++f) {
        const int n = scene.count(f, 3, 5) - scene.exactCount(f, 3, 5);
        EXPECT_LE(std::abs(n), 2);
        varies = varies || n != scene.count(0, 3, 5) - scene.exactCount(0, 3, 5);
    }
    EXPECT_TRUE(varies);
}

// Per model, the case gives the record size, the number of temperature table values (non-zero only
// for R8, S3 and D9), and where the image starts in a frame slot. The slot and record offsets
// differ for D9 (3072 against 4096).
TEST_F(UsbBackEnds, EveryFamilyStreamsTheSceneIntoTheStoreAndTheRecording)
{
    struct Case {
        const char *model;
        std::size_t recordBytes;
        std::size_t tableValues;
        std::size_t slotImageAt;
    };
    const Case cases[] = {
        {"RV8", 222976, 0, 768},     {"R8", 40960, 61440, 2560}, {"S3", 40960, 61440, 2560},
        {"D9", 225280, 61440, 3072}, {"QA104", 154240, 0, 640},  {"QA105", 222976, 0, 768},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        const QString model = QString::fromLatin1(c.model);
        auto camera = m_emulators[model];
        // The previous case's back-end is closed by now, so no recorder writes while the records
        // are cleared.
        m_recorded.records.clear();
        std::vector<std::uint16_t> handed;
        auto backEnd = make(model);
        // The handler copies the table it is handed during Open, so the size check below also
        // covers models that send no table.
        backEnd->setTableHandler(
            [&](std::span<const std::uint16_t> t) { handed.assign(t.begin(), t.end()); });
        ASSERT_TRUE(backEnd->Open()) << backEnd->error();
        EXPECT_TRUE(backEnd->IsOpen());

        // The table the r8_usb cameras send, value for value.
        ASSERT_EQ(backEnd->temperatureTable().size(), c.tableValues);
        ASSERT_EQ(handed.size(), c.tableValues);
        // Checks every 997th of up to 61440 values against the emulator's formula.
        for (std::size_t i = 0; i < handed.size(); i += 997)
            ASSERT_EQ(handed[i], UsbCameraEmulator::tableValue(i)) << i;

        // GetFrame gives null until a first frame has been cut, so the test polls it.
        ASSERT_TRUE(waitFor([&] { return backEnd->GetFrame() != nullptr; }));
        const std::uint8_t *slot = backEnd->GetFrame();
        // In the slot, the frame number sits at byte 2 for RV8, at byte 12 for the QA models and
        // at byte 0 for the others. This differs from the record layout, which puts it at 1024 for
        // R8. The pixel checked is (8, 0), at 2 x 8 bytes into the image.
        const std::int64_t shown = little32(slot + (model == u"RV8" ? 2 : model.startsWith(u"QA") ? 12 : 0));
        EXPECT_EQ(little16(slot + c.slotImageAt + 2 * 8), camera->expectedCount(shown, 8, 0));
        if (model == u"RV8") {
            // In the RV8 slot, the two leading bytes must be AB and CD.
            EXPECT_TRUE(slot[0] == 0xAB && slot[1] == 0xCD);
        }

        ASSERT_EQ(backEnd->StartRecord(QStringLiteral("memory")), 0);
        // Six records give five gaps over which missingFrames can show a loss.
        ASSERT_TRUE(waitFor([&] { return m_recorded.count() >= 6; }));
        EXPECT_EQ(backEnd->StopRecord(), 0);
        EXPECT_TRUE(m_recorded.stopped);
        const auto records = m_recorded.copy();
        // For R8, 40960 is 2560 bytes before the image plus 160 x 120 x 2 image bytes.
        EXPECT_EQ(m_recorded.recordBytes, c.recordBytes);
        EXPECT_EQ(missingFrames(records), 0);
        expectSceneInRecords(*camera, records);
        // The moving block: frames differ where it passes.
        EXPECT_NE(records.front().frame, records.back().frame);

        backEnd->Close();
        EXPECT_FALSE(backEnd->IsOpen());
        // Closing must also stop the emulator's stream, not only the back-end.
        EXPECT_FALSE(camera->streaming());
        // The emulator logs every block it received. Each model has its own emulator, so the first
        // and last entries belong to this case's open and close.
        const auto commands = camera->commands();
        ASSERT_GE(commands.size(), 2u);
        EXPECT_EQ(commands.front(), QByteArray::fromHex("0810"));
        EXPECT_EQ(commands.back(), QByteArray::fromHex("09290102"));
        // With no fault injected, not a single byte may be skipped.
        EXPECT_EQ(backEnd->skippedBytes(), 0u);
        EXPECT_EQ(m_errors.count(), 0u);
    }
}

TEST_F(UsbBackEnds, TheAlternateTableModeKeepsTheFirst20480ValuesOfTheFullTable)
{
    // The camera sends five blocks either way; the smaller table must not be written past.
    UsbBackEnd::Options options;
    options.alternateTableMode = true;
    auto backEnd = make(QStringLiteral("R8"), options);
    ASSERT_TRUE(backEnd->Open()) << backEnd->error();
    const auto table = backEnd->temperatureTable();
    // 20480 is a third of the full table of 61440 values.
    ASSERT_EQ(table.size(), 20480u);
    EXPECT_EQ(table[0], UsbCameraEmulator::tableValue(0));
    // Both ends of the kept range match the full table's values, so the smaller table is neither
    // shifted nor cut short.
    EXPECT_EQ(table[20479], UsbCameraEmulator::tableValue(20479));
    // The stream after the table is read in step: frames arrive.
    ASSERT_TRUE(waitFor([&] { return backEnd->framesCut() >= 2; }));
}

TEST_F(UsbBackEnds, OpenFailsNamingTheCameraWhenItIsAbsentOrDoesNotAnswer)
{
    // Unplugged before the back-end is even built, so Open finds no device.
    m_emulators[QStringLiteral("D9")]->unplug();
    auto absent = make(QStringLiteral("D9"));
    EXPECT_FALSE(absent->Open());
    // The error names the model and the link kind; the next check names the cause.
    EXPECT_TRUE(tv::test::contains(absent->error(), "D9 camera (USB r8_usb)")) << absent->error();
    EXPECT_TRUE(tv::test::contains(absent->error(), "no camera attached")) << absent->error();

    // A QA105 on link 1 is not on link 2.
    UsbBackEnd::Options other;
    other.linkIndex = 2;
    auto wrongLink = make(QStringLiteral("QA105"), other);
    EXPECT_FALSE(wrongLink->Open());
    EXPECT_TRUE(tv::test::contains(wrongLink->error(), "Ezusb-2")) << wrongLink->error();

    // The factory of openCamera with the DriveID rule: link 2 fails, link 1 answers.
    BackEndFactory factory = usbBackEndFactory(m_links, m_app);
    const CameraModel &qa105 = *findCameraModel("QA105");
    std::unique_ptr<CameraDevice> opened;
    // The callback keeps the first device that opens, so opened still holds it for the IsOpen
    // check. A device that fails to open is dropped there.
    const auto driveId = openUsbLinkByDriveId("QA105", 1, [&](int linkIndex) {
        auto device = factory(qa105, linkIndex);
        if (!device || !device->Open())
            return false;
        opened = std::move(device);
        return true;
    });
    ASSERT_TRUE(driveId.has_value());
    // With link 2 failing and link 1 answering, the DriveID handed back is 0.
    EXPECT_EQ(*driveId, 0);
    EXPECT_TRUE(opened->IsOpen());
    // QA102 has no USB back-end, so the factory returns null instead of a device.
    EXPECT_EQ(factory(*findCameraModel("QA102"), 0), nullptr);
}

TEST_F(UsbBackEnds, CommandsGoOutAsTheirBlocksAndChangeWhatTheCameraSends)
{
    auto camera = m_emulators[QStringLiteral("R8")];
    auto backEnd = make(QStringLiteral("R8"));
    ASSERT_TRUE(backEnd->Open()) << backEnd->error();
    // Indexed by command code; slot 0 is unused because the codes start at 1. Codes 5 and 6 send
    // the same block, and it is the one FocusStop sends further down.
    const char *expected[] = {"",         "09290004", "09290003", "092900050100",
                              "09290001", "09290108", "09290108", "092900050000"};
    for (int code = 1; code <= 7; ++code) {
        // The sent counter is read before queueing. Waiting for it to rise ensures that the
        // emulator's log already holds this block when it is compared.
        const auto sent = backEnd->commandsSent();
        ASSERT_TRUE(backEnd->queueCommand(code));
        ASSERT_TRUE(waitFor([&] { return backEnd->commandsSent() > sent; }));
        EXPECT_EQ(camera->commands().back(), QByteArray::fromHex(expected[code])) << code;
    }
    // Codes end at 7, so 8 is refused.
    EXPECT_FALSE(backEnd->queueCommand(8));
    EXPECT_FALSE(backEnd->queueBlock(kCalibrateBlock)); // R8 has no short blocks

    // Calibration (code 4 above) removed the offset: later frames show the bare scene.
    EXPECT_EQ(camera->offset(), 0);
    // Records from earlier tests are not involved here, but the shared store is cleared so that
    // back() is a frame from after calibration.
    m_recorded.records.clear();
    ASSERT_EQ(backEnd->StartRecord(QStringLiteral("memory")), 0);
    ASSERT_TRUE(waitFor([&] { return m_recorded.count() >= 3; }));
    backEnd->StopRecord();
    const Record last = m_recorded.copy().back();
    // A fresh 160 x 120 scene, calibrated and set to the camera's current blur, gives the
    // noise-free count that (0, 0) must show.
    EmulatorScene calibrated(160, 120);
    calibrated.calibrate();
    calibrated.setBlur(camera->blur());
    EXPECT_EQ(last.samples[0], calibrated.exactCount(last.frame, 0, 0));

    // The focus motor runs until stopped: the first direction sharpens the edges.
    camera->setBlur(6);
    ASSERT_TRUE(backEnd->FocusFirstDirection());
    ASSERT_TRUE(waitFor([&] { return camera->blur() == 0; }));
    ASSERT_TRUE(backEnd->FocusStop());
    // The motor only stops when told, so each stop is confirmed by its block arriving last at the
    // emulator.
    ASSERT_TRUE(waitFor([&] { return camera->commands().back() == QByteArray::fromHex("09290108"); }));
    ASSERT_TRUE(backEnd->FocusSecondDirection());
    ASSERT_TRUE(waitFor([&] { return camera->blur() >= 3; }));
    ASSERT_TRUE(backEnd->FocusStop());
    ASSERT_TRUE(waitFor([&] { return camera->commands().back() == QByteArray::fromHex("09290108"); }));
}

TEST_F(UsbBackEnds, InjectedFaultsLoseExactlyTheFramesTheyBreakAndNothingCorruptIsKept)
{
    struct Case {
        const char *model;
        UsbFault fault;
        // The number of frames the fault costs, or -1 where the loss depends on where the search
        // finds the next marker and is only bounded.
        std::int64_t lost;
    };
    // QA frames need the next frame's marker right behind them: noise or a
    // broken marker also costs the frame before.
    const Case cases[] = {
        {"R8", UsbFault::Garbage, 0},
        {"R8", UsbFault::Truncated, 1},
        {"R8", UsbFault::BadMarker, 1},
        {"D9", UsbFault::Garbage, 0},
        {"D9", UsbFault::Truncated, 1},
        {"D9", UsbFault::BadMarker, 1},
        {"RV8", UsbFault::Garbage, 0},
        {"RV8", UsbFault::Truncated, 1},
        {"RV8", UsbFault::BadMarker, 1},
        {"QA104", UsbFault::Garbage, 1},
        {"QA104", UsbFault::Truncated, 1},
        {"QA104", UsbFault::BadMarker, 2},
        {"QA105", UsbFault::Truncated, 1},
        {"QA105", UsbFault::BadMarker, 2},
        // Off the steps: frames are lost until the search follows the markers.
        {"R8", UsbFault::UnalignedGarbage, -1},
        {"D9", UsbFault::UnalignedGarbage, -1},
        {"RV8", UsbFault::UnalignedGarbage, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " fault " + std::to_string(int(c.fault)));
        const QString model = QString::fromLatin1(c.model);
        auto camera = m_emulators[model];
        m_recorded.records.clear();
        auto backEnd = make(model);
        ASSERT_TRUE(backEnd->Open()) << backEnd->error();
        ASSERT_EQ(backEnd->StartRecord(QStringLiteral("memory")), 0);
        // Two records made before the fault show that the stream already runs cleanly.
        ASSERT_TRUE(waitFor([&] { return m_recorded.count() >= 2; }));
        camera->injectFault(c.fault);
        // Waiting for a record eight frames past the fault shows that the stream recovered, and
        // the gaps around the fault are then complete.
        const std::int64_t faulty = camera->frameNumber();
        ASSERT_TRUE(waitFor([&] {
            const auto r = m_recorded.copy();
            return !r.empty() && r.back().frame >= faulty + 8;
        }));
        backEnd->StopRecord();
        const auto records = m_recorded.copy();
        if (c.lost >= 0) {
            EXPECT_EQ(missingFrames(records), c.lost);
            EXPECT_EQ(backEnd->realignments(), 0);
        } else {
            // Between 1 and 5 frames are lost, with exactly one realignment, which is absent from
            // every aligned fault.
            EXPECT_GE(missingFrames(records), 1);
            EXPECT_LE(missingFrames(records), 5);
            EXPECT_EQ(backEnd->realignments(), 1);
        }
        expectSceneInRecords(*camera, records);
        // Every fault in the list makes the back-end skip some bytes.
        EXPECT_GT(backEnd->skippedBytes(), 0u);
        // Only the RV8 truncation is counted as a truncated frame.
        if (c.fault == UsbFault::Truncated && model == u"RV8") {
            EXPECT_EQ(backEnd->truncatedFrames(), 1);
        }
        backEnd->Close();
        // A broken frame is not a device error: the view hears nothing.
        EXPECT_EQ(m_errors.count(), 0u);
    }
}

TEST_F(UsbBackEnds, TheEmulatorSendsAtItsFrameRateOnAnInjectedClock)
{
    // The wait moves the clock on: 25 frames a second are 40 ms apart on it.
    std::atomic<std::int64_t> clockUs = 0;
    UsbEmulatorPace pace;
    pace.framesPerSecond = 25.0;
    pace.now = [&] {
        return std::chrono::steady_clock::time_point(std::chrono::microseconds(clockUs.load()));
    };
    // Instead of sleeping, the wait moves the clock on by what was asked, so frames go out at once
    // while the clock shows their due time.
    pace.wait = [&](std::chrono::microseconds wait) { clockUs += wait.count(); };
    LinkFactory links;
    UsbEmulators emulators = registerUsbEmulators(links, pace, kReadTimeoutMs, 1);
    const CameraModel &r8 = *findCameraModel("R8");
    // Built without make(), so this back-end has no error handler and no recorder; only frames are
    // counted.
    UsbBackEnd backEnd(r8, links, modelSettingsPath(m_app, r8), {});
    ASSERT_TRUE(backEnd.Open()) << backEnd.error();
    ASSERT_TRUE(waitFor([&] { return backEnd.framesCut() >= 10; }));
    backEnd.Close();
    // Frame n leaves at n x 40 ms; the last one begun set the clock.
    const std::int64_t begun = emulators[QStringLiteral("R8")]->frameNumber();
    // If 12 frames were begun, the last one is frame 11, so the clock shows 11 x 40000 = 440000
    // microseconds.
    EXPECT_EQ(clockUs.load(), (begun - 1) * 40000);
}

TEST_F(UsbBackEnds, AStalledCameraGivesNoFramesThenResumesOrTimesOut)
{
    auto camera = m_emulators[QStringLiteral("RV8")];
    auto backEnd = make(QStringLiteral("RV8"));
    ASSERT_TRUE(backEnd->Open()) << backEnd->error();
    ASSERT_TRUE(waitFor([&] { return backEnd->framesCut() >= 2; }));
    camera->setStalled(true);
    std::this_thread::sleep_for(60ms); // the frame in flight completes
    const auto before = backEnd->framesCut();
    // 60 + 150 ms is 210 ms, below the 400 ms read time-out. The stall must therefore give no
    // frames and no error yet.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(backEnd->framesCut(), before);
    EXPECT_EQ(m_errors.count(), 0u);
    camera->setStalled(false);
    ASSERT_TRUE(waitFor([&] { return backEnd->framesCut() >= before + 2; }));

    // Longer than the driver's time-out: the read fails and the view is told once.
    camera->setStalled(true);
    // This time the stall lasts past the read time-out. The wait allows 3000 ms for the single
    // error to arrive.
    ASSERT_TRUE(waitFor([&] { return m_errors.count() == 1; }, 3000));
    EXPECT_FALSE(backEnd->IsOpen());
    // The reason names the model and the link (Ezusb-0) as well as the cause.
    EXPECT_TRUE(tv::test::contains(m_errors.reasons[0].toStdString(), "RV8 camera (USB Ezusb-0)"));
    EXPECT_TRUE(tv::test::contains(m_errors.reasons[0].toStdString(), "no answer"))
        << m_errors.reasons[0].toStdString();
    // A Close after the failure must not report the error again.
    backEnd->Close();
    EXPECT_EQ(m_errors.count(), 1u);
}

TEST_F(UsbBackEnds, ClosingWhileTheCameraIsStalledIsNoDeviceError)
{
    auto camera = m_emulators[QStringLiteral("D9")];
    auto backEnd = make(QStringLiteral("D9"));
    ASSERT_TRUE(backEnd->Open()) << backEnd->error();
    ASSERT_TRUE(waitFor([&] { return backEnd->framesCut() >= 1; }));
    camera->setStalled(true);
    std::this_thread::sleep_for(20ms);
    const auto start = tv::test::Clock::now();
    backEnd->Close();
    // The blocked read ends with the driver's time-out at the latest.
    EXPECT_LT(tv::test::msSince(start), 3 * kReadTimeoutMs);
    EXPECT_EQ(m_errors.count(), 0u);
    EXPECT_FALSE(backEnd->IsOpen());
}

TEST_F(UsbBackEnds, UnpluggingMidRecordingEndsTheRecordingAndTellsTheViewOnce)
{
    for (const char *code : {"R8", "QA105"}) {
        SCOPED_TRACE(code);
        const QString model = QString::fromLatin1(code);
        m_recorded.records.clear();
        // The store and the errors are shared with the previous model, and the check on the
        // stopped flag must see this run's stop.
        m_recorded.stopped = false;
        m_errors.reasons.clear();
        auto camera = m_emulators[model];
        auto backEnd = make(model);
        ASSERT_TRUE(backEnd->Open()) << backEnd->error();
        ASSERT_EQ(backEnd->StartRecord(QStringLiteral("memory")), 0);
        ASSERT_TRUE(waitFor([&] { return m_recorded.count() >= 2; }));
        camera->unplug();
        ASSERT_TRUE(waitFor([&] { return m_errors.count() == 1; }));
        EXPECT_TRUE(m_recorded.stopped);
        EXPECT_FALSE(backEnd->IsRecording());
        EXPECT_FALSE(backEnd->IsOpen());
        EXPECT_TRUE(tv::test::contains(m_errors.reasons[0].toStdString(), "disconnected"));
        // The frames recorded before the unplug still match the scene exactly.
        expectSceneInRecords(*camera, m_recorded.copy());
        // Commands are refused once the thread is gone; closing is harmless.
        EXPECT_FALSE(backEnd->calibrate());
        backEnd->Close();
        EXPECT_EQ(m_errors.count(), 1u);
        camera->plugIn();
        // Plugged in again, the same back-end opens anew.
        ASSERT_TRUE(backEnd->Open()) << backEnd->error();
        ASSERT_TRUE(waitFor([&] { return backEnd->framesCut() >= 1; }));
        backEnd->Close();
    }
}

TEST_F(UsbBackEnds, QA104OpensCalibratesAndWaitsForTheAnswersOfItsCommands)
{
    auto camera = m_emulators[QStringLiteral("QA104")];
    UsbBackEnd::Options options;
    options.diagnostics = true;
    // Diagnostics are switched on and pointed into the temporary directory, so that the log file
    // can be read back at the end.
    options.diagnosticFolder = m_dir.path() + QStringLiteral("/state");
    auto backEnd = make(QStringLiteral("QA104"), options);
    ASSERT_TRUE(backEnd->Open()) << backEnd->error();
    EXPECT_EQ(backEnd->acquisitionMode(), 0);

    int paused = 0;
    // The pauses the start asks for are added up instead of slept: 50 ms in all. The acquisition
    // mode goes from 0 to 2.
    ASSERT_TRUE(startQA104Acquisition(*backEnd, [&](int ms) { paused += ms; }).ok());
    EXPECT_EQ(paused, 50);
    EXPECT_EQ(backEnd->acquisitionMode(), 2);
    ASSERT_TRUE(finishQA104Calibration(*backEnd, 3000));
    // The last block the emulator received is the first 7 bytes of the calibration block.
    EXPECT_EQ(camera->commands().back(),
              QByteArray(reinterpret_cast<const char *>(kCalibrateBlock.data()), 7));
    EXPECT_EQ(camera->offset(), 0);

    // No "D00" yet: its answer does not come.
    EXPECT_FALSE(backEnd->waitForAcknowledgement(80, 2));
    // Only after the continue block does an answer of type 2 arrive within 3000 ms.
    ASSERT_TRUE(backEnd->queueBlock(kContinueBlock));
    EXPECT_TRUE(backEnd->waitForAcknowledgement(3000, 2));
    // A focus block is answered with type 0; the earlier answers do not count for it.
    ASSERT_TRUE(backEnd->FocusFirstDirection());
    EXPECT_TRUE(backEnd->waitForAcknowledgement(3000, 0));
    ASSERT_TRUE(backEnd->FocusStop());
    EXPECT_TRUE(backEnd->waitForAcknowledgement(3000, 0));
    EXPECT_FALSE(backEnd->waitForAcknowledgement(10, 5)); // no such answer type

    // The inverted-data mode is noted once and kept.
    EXPECT_FALSE(backEnd->invertedDataMode());
    camera->setInvertedData(true);
    ASSERT_TRUE(waitFor([&] { return backEnd->invertedDataMode(); }));
    camera->setInvertedData(false);
    std::this_thread::sleep_for(30ms);
    EXPECT_TRUE(backEnd->invertedDataMode());

    // Each marker seen while waiting is one line: its number and the bytes 32 to 37.
    QFile log(backEnd->diagnosticFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << backEnd->diagnosticFile().toStdString();
    const QList<QByteArray> lines = log.readAll().split('\n');
    // Splitting on the newline leaves an empty last entry, which the loop skips. At least four
    // real lines are required.
    ASSERT_GE(lines.size(), 5);
    bool sawCalibrated = false;
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        ASSERT_EQ(fields.size(), 7) << line.toStdString();
        bool number = false;
        // The first field is a positive number and the next four are fixed bytes. At least one
        // line must carry 41 as its last field.
        EXPECT_GT(fields[0].toLongLong(&number), 0);
        EXPECT_TRUE(number);
        EXPECT_EQ(fields[1], "FF");
        EXPECT_EQ(fields[2], "7F");
        EXPECT_EQ(fields[3], "01");
        EXPECT_EQ(fields[4], "04");
        sawCalibrated = sawCalibrated || fields[6] == "41";
    }
    EXPECT_TRUE(sawCalibrated);
    backEnd->Close();
}

TEST_F(UsbBackEnds, DiagnosticsAreOffByDefault)
{
    auto backEnd = make(QStringLiteral("QA105"));
    ASSERT_TRUE(backEnd->Open()) << backEnd->error();
    // Without the diagnostics option, no log file is named.
    EXPECT_TRUE(backEnd->diagnosticFile().isEmpty());
    ASSERT_TRUE(backEnd->calibrate());
    // On QA105, calibrate() is answered with type 1, and the emulator's offset drops to 0.
    EXPECT_TRUE(backEnd->waitForAcknowledgement(3000, 1));
    EXPECT_EQ(m_emulators[QStringLiteral("QA105")]->offset(), 0);
    EXPECT_FALSE(backEnd->queueCommand(4)); // the QA cameras take blocks, not codes
    backEnd->Close();
}

} // namespace
