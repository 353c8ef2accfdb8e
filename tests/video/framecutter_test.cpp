// The shared back-end design: finding frames by their markers, the receive
// buffer, the frame store and the records written from its slots.

#include "thermavist/video/framecutter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace tv::video;

const std::vector<std::uint8_t> kStart = {0x00, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7F};
const std::vector<std::uint8_t> kEnd = {0x7F, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00, 0x00};
const std::vector<std::uint8_t> kLine = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};

void put(std::vector<std::uint8_t> &bytes, std::size_t at, const std::vector<std::uint8_t> &what)
{
    if (bytes.size() < at + what.size())
        bytes.resize(at + what.size());
    std::copy(what.begin(), what.end(), bytes.begin() + std::ptrdiff_t(at));
}

// An R8 frame on the link: markers, a header block of `header` bytes and an
// image of `image` bytes, as the camera sends them.
std::vector<std::uint8_t> r8Frame(std::uint8_t header, std::uint8_t image, bool goodEnd = true)
{
    std::vector<std::uint8_t> frame(40960, 0x55);
    put(frame, 0, kStart);
    std::fill(frame.begin() + 512, frame.begin() + 512 + 1536, header);
    std::fill(frame.begin() + 2048, frame.begin() + 2048 + 38400, image);
    put(frame, 40960 - 10, goodEnd ? kEnd : kStart);
    return frame;
}

std::vector<std::uint8_t> join(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> all;
    for (const auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(FrameLayouts, SlotsAndRecordsHaveTheFamiliesSizes)
{
    struct Row {
        const char *model;
        std::size_t slot, record, capacity;
        int slots;
    };
    for (const Row &row : {Row{"QA102", 163840, 163840, 1638400, 5}, Row{"QB201", 154240, 154240, 1542400, 5},
                           Row{"QA101", 154240, 154240, 1542400, 5}, Row{"QA104", 154240, 154240, 1 << 20, 4},
                           Row{"QA105", 222976, 222976, 1 << 20, 4}, Row{"RV8", 222976, 222976, 1 << 20, 5},
                           Row{"R8", 40960, 40960, 409600, 5}, Row{"S3", 40960, 40960, 409600, 5},
                           Row{"D9", 224256, 225280, 2 << 20, 5}}) {
        SCOPED_TRACE(row.model);
        const FrameLayout *layout = frameLayoutFor(row.model);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->slotSize, row.slot);
        EXPECT_EQ(layout->recordSize(), row.record);
        EXPECT_EQ(layout->receiveCapacity, row.capacity);
        EXPECT_EQ(layout->slotCount, row.slots);
        // Consuming a frame keeps later candidates on the family's step.
        EXPECT_EQ(layout->advance % layout->step, 0u);
    }
    EXPECT_EQ(frameLayoutFor("RV9"), nullptr);
    EXPECT_EQ(frameLayoutFor("QB202"), nullptr);
}

TEST(FrameCutter, OneAndAHalfR8FramesGiveOneFrameAndKeepTheRest)
{
    const FrameLayout &r8 = *frameLayoutFor("R8");
    ReceiveBuffer buffer(r8.receiveCapacity, r8.step);
    FrameStore store(r8.slotSize, r8.slotCount);
    const auto frame = r8Frame(0x11, 0x22);
    buffer.append(frame);
    buffer.append(std::span(frame).first(20480));
    EXPECT_EQ(handOverFrames(r8, buffer, store, false), 1);
    EXPECT_EQ(buffer.size(), 20480u);

    const std::uint8_t *shown = store.GetFrame(false);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown[0], 0x11);
    EXPECT_EQ(shown[1535], 0x11);
    EXPECT_EQ(shown[2560], 0x22);
    EXPECT_EQ(shown[2560 + 38399], 0x22);

    // The second half arrives: the kept half and it make the second frame.
    buffer.append(std::span(frame).subspan(20480));
    EXPECT_EQ(handOverFrames(r8, buffer, store, false), 1);
    EXPECT_EQ(buffer.size(), 0u);
}

TEST(FrameCutter, WrongEndMarkersAndMisplacedMarkersAreSkipped)
{
    const FrameLayout &r8 = *frameLayoutFor("R8");
    // A frame with a broken end, 100 bytes of noise (a marker off the step),
    // then a good frame on the next multiple of the step.
    std::vector<std::uint8_t> stream = r8Frame(1, 1, false);
    std::vector<std::uint8_t> noise(512, 0x33);
    put(noise, 100, kStart);
    stream = join({stream, noise, r8Frame(2, 3)});
    std::size_t resume = 0;
    EXPECT_EQ(findFrame(r8, stream, 0, &resume), 40960u + 512u);
    ReceiveBuffer buffer(r8.receiveCapacity, r8.step);
    FrameStore store(r8.slotSize, r8.slotCount);
    buffer.append(stream);
    EXPECT_EQ(handOverFrames(r8, buffer, store, false), 1);
    EXPECT_EQ(store.GetFrame(false)[0], 2);
}

TEST(FrameCutter, QA104NeedsTheMarkerAgainAfterTheFrame)
{
    const FrameLayout &qa104 = *frameLayoutFor("QA104");
    std::vector<std::uint8_t> stream(3 * 154240 + 4000, 0x44);
    // A lone marker without a frame behind it, a second one 300 bytes later
    // (inside the 640 bytes skipped), then two records back to back.
    put(stream, 0, kStart);
    put(stream, 300, kStart);
    const std::size_t first = 1000;
    put(stream, first, kStart);
    put(stream, first + 154240, kStart);
    put(stream, first + 2 * 154240, kStart);
    std::size_t resume = 0;
    EXPECT_EQ(findFrame(qa104, stream, 0, &resume), first);
    EXPECT_EQ(findFrame(qa104, stream, first + 1, &resume), first + 154240);
    // The last record's follow-up marker is missing.
    EXPECT_EQ(findFrame(qa104, stream, first + 154241, &resume), std::size_t(-1));
}

TEST(FrameCutter, QA102FramesOnLinesOverlapByTheirAdvance)
{
    const FrameLayout &qa102 = *frameLayoutFor("QA102");
    // Room for the first frame and most of the second.
    std::vector<std::uint8_t> stream(640 * 3 + 158080 + 100000, 0);
    put(stream, 640 * 3, kLine);
    stream[640 * 4] = 0x77; // the first image byte after the marker line
    put(stream, 640 * 3 + 158080, kLine);
    EXPECT_EQ(findFrame(qa102, stream, 0), 640u * 3);
    EXPECT_EQ(findFrame(qa102, stream, 640 * 4), std::size_t(-1)); // the second is not complete
    ReceiveBuffer buffer(qa102.receiveCapacity, qa102.step);
    FrameStore store(qa102.slotSize, qa102.slotCount);
    buffer.append(stream);
    EXPECT_EQ(handOverFrames(qa102, buffer, store, false), 1);
    EXPECT_EQ(store.GetFrame(false)[0], 0x77);
    // What is left starts at the second marker line.
    EXPECT_EQ(buffer.size(), stream.size() - 640 * 3 - 158080);
    EXPECT_EQ(buffer.bytes()[0], 0xFF);
}

TEST(FrameStore, PausedFramesGoToSlotOneWhileSlotZeroStaysFrozen)
{
    FrameStore store(4, 5);
    EXPECT_EQ(store.GetFrame(false), nullptr);
    const auto deliver = [&](std::uint8_t value, bool paused) {
        std::span<std::uint8_t> slot = store.nextSlot(paused);
        std::fill(slot.begin(), slot.end(), value);
    };
    deliver(1, false);
    EXPECT_EQ(store.GetFrame(false)[0], 1);
    deliver(2, true);
    deliver(3, true);
    EXPECT_EQ(store.newest(), 1);
    EXPECT_EQ(store.GetFrame(true)[0], 1);
    EXPECT_EQ(store.slot(1)[0], 3);
    // Resumed: the newest paused frame comes next.
    EXPECT_EQ(store.GetFrame(false)[0], 3);
    // Frames queue up to the last slot, which is overwritten while full.
    for (std::uint8_t v = 10; v < 16; ++v)
        deliver(v, false);
    EXPECT_EQ(store.newest(), 4);
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i)
        shown.push_back(store.GetFrame(false)[0]);
    EXPECT_EQ(shown, (std::vector<int>{10, 11, 12, 15, 15}));
}

TEST(ReceiveBuffer, OverflowDropsTheOldestBytesInWholeSteps)
{
    ReceiveBuffer buffer(2048, 512);
    std::vector<std::uint8_t> a(1500, 1), b(1000, 2);
    buffer.append(a);
    buffer.append(b);
    // 452 bytes too many: one whole step of 512 goes.
    EXPECT_EQ(buffer.size(), 1500u + 1000u - 512u);
    EXPECT_EQ(buffer.droppedBytes(), 452u);
    EXPECT_EQ(buffer.bytes()[0], 1);
    EXPECT_EQ(buffer.bytes()[1500 - 512], 2);
}

TEST(FrameRecords, R8AndD9RecordsSkipTheirFirstKilobyte)
{
    for (const char *model : {"R8", "D9"}) {
        SCOPED_TRACE(model);
        const FrameLayout &layout = *frameLayoutFor(model);
        std::vector<std::uint8_t> slot(layout.slotSize);
        for (std::size_t i = 0; i < slot.size(); ++i)
            slot[i] = std::uint8_t(i % 251 + 1);
        std::vector<std::uint8_t> record(layout.recordSize(), 0xEE);
        recordOfSlot(layout, slot, record);
        const std::size_t header = layout.parts[0].length;
        const std::size_t imageAt = layout.parts[1].toSlot;
        EXPECT_EQ(std::count(record.begin(), record.begin() + 1024, 0), 1024);
        EXPECT_EQ(std::memcmp(record.data() + 1024, slot.data(), header), 0);
        EXPECT_EQ(std::memcmp(record.data() + 1024 + header, slot.data() + imageAt, layout.parts[1].length),
                  0);
    }
}

} // namespace
