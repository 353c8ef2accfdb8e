// The back-end state every family shares: frames through the store, every
// Nth frame recorded, one device-error notice.

#include "thermavist/video/acquisition.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace tv::video;

// Stands in for a camera family with no real link: Open always succeeds, and linkFailed reaches
// the protected reportDeviceError so the test can drive the device-error path. The constructor
// dereferences the R8 model and layout lookups, so both must exist.
class TestBackEnd final : public AcquisitionBackEnd {
public:
    TestBackEnd() : AcquisitionBackEnd(*findCameraModel("R8"), *frameLayoutFor("R8")) {}
    bool Open() override { return m_open = true; }
    void Close() override { m_open = false; }
    void linkFailed(const QString &why) { reportDeviceError(why); }
};

// Owned by the test rather than by a recorder, so what a recorder saw can still be checked after
// the back end has dropped it. A failAfter of -1 never equals a record count, so such a recorder
// never refuses.
struct Recorded {
    std::vector<std::uint8_t> firstImageBytes; // one byte of each record's image
    bool started = false, stopped = false;
    int failAfter = -1;
};

class MemoryRecorder final : public FrameRecorder {
public:
    explicit MemoryRecorder(Recorded &into) : m_into(into) {}
    int start(const QString &) override
    {
        m_into.started = true;
        return 0;
    }
    bool writeRecord(std::span<const std::uint8_t> record) override
    {
        // Refuses once the number of stored records reaches failAfter: with failAfter 1, the first
        // record is kept and the second is refused.
        if (m_into.failAfter == int(m_into.firstImageBytes.size()))
            return false;
        // Keeps the byte at offset 2560 of each record; the expectations below require it to hold
        // the image value of the frame it came from.
        m_into.firstImageBytes.push_back(record[1024 + 1536]);
        return true;
    }
    void stop() override { m_into.stopped = true; }

private:
    Recorded &m_into;
};

// Builds a 40960-byte R8 frame: ten marker bytes at each end, bytes 2048 to 40447 set to `image`,
// and zeros everywhere else.
std::vector<std::uint8_t> r8Frame(std::uint8_t image)
{
    std::vector<std::uint8_t> frame(40960, 0);
    const std::uint8_t start[] = {0x00, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7F};
    const std::uint8_t end[] = {0x7F, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00, 0x00};
    std::copy(std::begin(start), std::end(start), frame.begin());
    std::copy(std::begin(end), std::end(end), frame.end() - 10);
    std::fill(frame.begin() + 2048, frame.begin() + 2048 + 38400, image);
    return frame;
}

TEST(AcquisitionBackEnd, RecordsEveryNthFrameAndStopsWhenTheRecorderGivesUp)
{
    TestBackEnd device;
    ASSERT_TRUE(device.Open());
    EXPECT_EQ(device.GetModelCode(), "R8");
    EXPECT_EQ(device.SourceType(), 1);
    // With no recorder factory set, StartRecord returns 1 and nothing is recorded.
    EXPECT_EQ(device.StartRecord("no recorder.irv"), 1);

    Recorded recorded;
    device.setRecorderFactory([&] { return std::make_unique<MemoryRecorder>(recorded); });
    device.SetRecordEvery(2);
    ASSERT_EQ(device.StartRecord("film.irv"), 0);
    EXPECT_TRUE(device.IsRecording());
    for (std::uint8_t n = 1; n <= 6; ++n)
        EXPECT_EQ(device.deliver(r8Frame(n)), 1);
    // With an interval of 2, frames 1 to 6 leave only the 2nd, 4th and 6th in the recorder.
    EXPECT_EQ(recorded.firstImageBytes, (std::vector<std::uint8_t>{2, 4, 6}));
    EXPECT_EQ(device.StopRecord(), 0);
    EXPECT_TRUE(recorded.stopped);
    EXPECT_FALSE(device.IsRecording());

    // A recorder that ends by itself (a full disk) ends the recording.
    Recorded full;
    // The second writeRecord fails, which ends the recording by itself, so the later StopRecord
    // finds nothing running and returns -1.
    full.failAfter = 1;
    device.setRecorderFactory([&] { return std::make_unique<MemoryRecorder>(full); });
    device.SetRecordEvery(1);
    ASSERT_EQ(device.StartRecord("film2.irv"), 0);
    for (std::uint8_t n = 1; n <= 3; ++n)
        device.deliver(r8Frame(n));
    EXPECT_EQ(full.firstImageBytes.size(), 1u);
    EXPECT_FALSE(device.IsRecording());
    EXPECT_EQ(device.StopRecord(), -1);
}

TEST(AcquisitionBackEnd, PausedPictureStaysAndTheDeviceErrorComesOnce)
{
    TestBackEnd device;
    device.Open();
    EXPECT_EQ(device.GetFrame(), nullptr);
    device.deliver(r8Frame(7));
    ASSERT_NE(device.GetFrame(), nullptr);
    // Offset 2560 falls inside the image fill (2048 to 40447), so it reads the 7 that was
    // delivered.
    EXPECT_EQ(device.GetFrame()[2560], 7);
    device.SetPaused(true);
    device.deliver(r8Frame(8));
    // While paused, frame 8 is taken in but not shown; unpausing shows it without another deliver.
    EXPECT_EQ(device.GetFrame()[2560], 7);
    device.SetPaused(false);
    EXPECT_EQ(device.GetFrame()[2560], 8);

    std::vector<QString> errors;
    device.setDeviceErrorHandler([&](const QString &why) { errors.push_back(why); });
    device.linkFailed("the camera was disconnected");
    device.linkFailed("again");
    // Only the first device error reaches the handler, and it leaves the device closed.
    EXPECT_EQ(errors, std::vector<QString>{"the camera was disconnected"});
    EXPECT_FALSE(device.IsOpen());
}

} // namespace
