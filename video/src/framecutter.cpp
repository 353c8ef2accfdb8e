/*
 * Cuts camera frames out of a received byte stream for several camera families. Each FrameLayout
 * tells findFrame which marker to look for, on which byte step and how long a frame is.
 * handOverFrames repeats that search on a ReceiveBuffer, copies each frame's parts into the next
 * FrameStore slot and consumes the frame's advance from the buffer. FrameStore keeps slot 0 for
 * the frame on show and queues newer frames behind it. recordOfSlot later turns a slot into the
 * record layout built from the layout's record parts.
 */
#include "thermavist/video/framecutter.h"

#include <algorithm>
#include <cstring>

namespace tv::video {

namespace {

constexpr std::uint8_t kLineMarker[] = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
constexpr std::uint8_t kStartMarker[] = {0x00, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7F};
constexpr std::uint8_t kEndMarker[] = {0x7F, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00, 0x00};

constexpr std::size_t kMiB = 1024 * 1024;

// A frame copied whole into its slot and recorded as it is.
constexpr FrameLayout wholeRecord(std::string_view family, std::size_t record, std::size_t skip)
{
    FrameLayout l;
    l.family = family;
    l.step = 1;
    l.marker = kStartMarker;
    l.frameLength = record;
    // A frame counts only when another start marker follows it; when none follows, findFrame moves
    // skipWithoutFollowing bytes on instead of one.
    l.followingMarker = true;
    l.skipWithoutFollowing = skip;
    l.parts = {SlotPart{0, record, 0}, SlotPart{}};
    l.slotSize = record;
    // Four slots, and slot, record and frame are the same bytes, so recordSize() equals
    // frameLength.
    l.slotCount = 4;
    l.advance = record;
    l.record = {RecordPart{0, record, false}, RecordPart{}, RecordPart{}};
    l.receiveCapacity = kMiB;
    return l;
}

// The 1394 families: a marker line of 640 bytes, then the image.
constexpr FrameLayout ieee1394(std::string_view family, std::size_t image, std::size_t advance,
                               std::size_t capacity)
{
    FrameLayout l;
    l.family = family;
    l.step = 640;
    l.marker = kLineMarker;
    // The marker line plus the image, e.g. QA102: 640 + 163840 = 164480 bytes, 257 lines of 640.
    l.frameLength = 640 + image;
    l.parts = {SlotPart{640, image, 0}, SlotPart{}};
    l.slotSize = image;
    // advance may be shorter than frameLength: for QA102 handOverFrames consumes at + 158080
    // bytes, so the frame's last 6400 bytes stay in the buffer and are searched again.
    l.advance = advance;
    l.record = {RecordPart{0, image, false}, RecordPart{}, RecordPart{}};
    l.receiveCapacity = capacity;
    return l;
}

// The r8_usb families: start and end markers, a header block and the image.
constexpr FrameLayout r8usb(std::string_view family, std::size_t frame, std::size_t headerBytes,
                            std::size_t imageFrom, std::size_t imageTo, std::size_t advance,
                            std::size_t capacity)
{
    FrameLayout l;
    l.family = family;
    l.step = 512;
    l.marker = kStartMarker;
    l.frameLength = frame;
    // findFrame also requires this marker in the last bytes of frameLength.
    l.endMarker = kEndMarker;
    l.receiveCapacity = capacity;
    l.advance = advance;
    // The image is what is left of one advance after 1024 marker bytes and the header: R8 40960 -
    // 1024 - 1536 = 38400, D9 225280 - 1024 - 3072 = 221184.
    const std::size_t imageBytes = advance - 1024 - headerBytes;
    l.parts = {SlotPart{512, headerBytes, 0}, SlotPart{imageFrom, imageBytes, imageTo}};
    // The header goes to slot 0 and the image to imageTo, so an R8 slot is 2560 + 38400 = 40960
    // bytes and no part writes its bytes 1536 to 2559.
    l.slotSize = imageTo + imageBytes;
    // A record is 1024 zero bytes, then header and image with no gap: R8 1024 + 1536 + 38400 =
    // 40960 bytes, D9 225280.
    l.record = {RecordPart{0, 1024, true}, RecordPart{0, headerBytes, false},
                RecordPart{imageTo, imageBytes, false}};
    return l;
}

constexpr FrameLayout rv8()
{
    FrameLayout l;
    l.family = "RV8";
    l.step = 1024;
    l.marker = kLineMarker;
    l.frameLength = 2048 + 221184;
    // The 768 header bytes after the first marker line go to slot 0, the 221184 image bytes from
    // 2048 follow them at 768.
    l.parts = {SlotPart{1024, 768, 0}, SlotPart{2048, 221184, 768}};
    // The record keeps 1024 bytes behind the image, which stay zero.
    l.slotSize = 222976;
    // Equal to frameLength here: 2048 + 221184 = 223232.
    l.advance = 223232;
    l.record = {RecordPart{0, 222976, false}, RecordPart{}, RecordPart{}};
    l.receiveCapacity = kMiB;
    return l;
}

// Several model codes can share one layout; frameLayoutFor maps each code to it.
const FrameLayout kQA102 = ieee1394("QA102", 163840, 158080, 1638400);
const FrameLayout kQA103 = ieee1394("QA103, QB201, QA101", 154240, 147840, 1542400);
const FrameLayout kQA104 = wholeRecord("QA104", 154240, 640);
const FrameLayout kQA105 = wholeRecord("QA105", 222976, 768);
const FrameLayout kRV8 = rv8();
const FrameLayout kR8 = r8usb("R8, S3", 40960, 1536, 2048, 2560, 40960, 409600);
const FrameLayout kD9 = r8usb("D9", 229376, 3072, 3584, 3072, 225280, 2 * kMiB);

// The length is checked first, so a pattern that would run past the buffer's end never matches.
bool matches(std::span<const std::uint8_t> buffer, std::size_t at, std::span<const std::uint8_t> pattern)
{
    return at + pattern.size() <= buffer.size() &&
           std::memcmp(buffer.data() + at, pattern.data(), pattern.size()) == 0;
}

} // namespace

// Sums all three parts, zero parts included; unused parts have length 0. R8: 1024 + 1536 + 38400 =
// 40960.
std::size_t FrameLayout::recordSize() const
{
    std::size_t size = 0;
    for (const RecordPart &part : record)
        size += part.length;
    return size;
}

// Unlisted codes give nullptr; the layouts returned are static and live for the whole program.
const FrameLayout *frameLayoutFor(std::string_view modelCode)
{
    if (modelCode == "QA102")
        return &kQA102;
    if (modelCode == "QA103" || modelCode == "QB201" || modelCode == "QA101")
        return &kQA103;
    if (modelCode == "QA104")
        return &kQA104;
    if (modelCode == "QA105")
        return &kQA105;
    if (modelCode == "RV8")
        return &kRV8;
    if (modelCode == "R8" || modelCode == "S3")
        return &kR8;
    if (modelCode == "D9")
        return &kD9;
    return nullptr;
}

// Returns the first step-aligned offset at or after from where a whole frame matches, or
// size_t(-1). skipTo gets the match, or on failure the first offset not yet fully checked, so
// every byte before it can be dropped.
std::size_t findFrame(const FrameLayout &layout, std::span<const std::uint8_t> buffer, std::size_t from,
                      std::size_t *skipTo)
{
    const std::size_t step = std::max<std::size_t>(layout.step, 1);
    // With a following marker, a candidate is judged only once the next frame's marker is in the
    // buffer too.
    const std::size_t need = layout.frameLength + (layout.followingMarker ? layout.marker.size() : 0);
    // Rounds from up to the next step: from 1 with step 640 gives 640.
    std::size_t p = (from + step - 1) / step * step;
    for (; p + need <= buffer.size(); p += step) {
        if (!matches(buffer, p, layout.marker))
            continue;
        if (!layout.endMarker.empty() &&
            !matches(buffer, p + layout.frameLength - layout.endMarker.size(), layout.endMarker))
            continue;
        if (layout.followingMarker && !matches(buffer, p + layout.frameLength, layout.marker)) {
            // The loop adds one more step.
            p += std::max(layout.skipWithoutFollowing, step) - step;
            continue;
        }
        if (skipTo)
            *skipTo = p;
        return p;
    }
    if (skipTo)
        *skipTo = std::min(p, buffer.size() / step * step);
    return std::size_t(-1);
}

ReceiveBuffer::ReceiveBuffer(std::size_t capacity, std::size_t step)
    : m_bytes(capacity), m_step(std::max<std::size_t>(step, 1))
{}

void ReceiveBuffer::append(std::span<const std::uint8_t> bytes)
{
    // Input longer than the whole buffer keeps only its newest bytes, rounded down to whole steps.
    if (bytes.size() > m_bytes.size())
        bytes = bytes.last(m_bytes.size() / m_step * m_step);
    if (m_fill + bytes.size() > m_bytes.size()) {
        const std::size_t over = m_fill + bytes.size() - m_bytes.size();
        // The oldest bytes go in whole steps, so the buffer still starts on a step boundary and
        // markers stay aligned.
        consume(std::min(m_fill, (over + m_step - 1) / m_step * m_step));
        m_dropped += std::min(m_fill, over);
        if (m_fill + bytes.size() > m_bytes.size()) {
            // Only when a step does not divide the capacity: the rest makes room.
            m_dropped += m_fill;
            m_fill = 0;
        }
    }
    std::memcpy(m_bytes.data() + m_fill, bytes.data(), bytes.size());
    m_fill += bytes.size();
}

void ReceiveBuffer::consume(std::size_t count)
{
    // Counts beyond the fill are clamped; the rest moves to the front, so bytes() always starts at
    // offset 0.
    count = std::min(count, m_fill);
    std::memmove(m_bytes.data(), m_bytes.data() + count, m_fill - count);
    m_fill -= count;
}

// At least two slots: slot 0 is shown and slot 1 takes frames while paused.
FrameStore::FrameStore(std::size_t slotSize, int slotCount)
    : m_slots(slotSize * std::size_t(std::max(slotCount, 2))), m_slotSize(slotSize),
      m_slotCount(std::max(slotCount, 2))
{}

std::span<std::uint8_t> FrameStore::nextSlot(bool paused)
{
    // While paused only slot 1 changes; frames that waited behind it are stale.
    m_newest = paused ? 1 : std::min(m_newest + 1, m_slotCount - 1);
    return {m_slots.data() + std::size_t(m_newest) * m_slotSize, m_slotSize};
}

const std::uint8_t *FrameStore::GetFrame(bool paused)
{
    // Each unpaused call moves the queue down one slot, so the oldest waiting frame lands in slot
    // 0; paused or with nothing waiting, slot 0 stays as it is.
    if (!paused && m_newest > 0) {
        std::memmove(m_slots.data(), m_slots.data() + m_slotSize, std::size_t(m_newest) * m_slotSize);
        --m_newest;
        m_shown = true;
    }
    // nullptr until a first frame has been moved into slot 0.
    return m_shown ? m_slots.data() : nullptr;
}

std::span<const std::uint8_t> FrameStore::slot(int index) const
{
    if (index < 0 || index >= m_slotCount)
        return {};
    return {m_slots.data() + std::size_t(index) * m_slotSize, m_slotSize};
}

int handOverFrames(const FrameLayout &layout, ReceiveBuffer &buffer, FrameStore &store, bool paused,
                   const std::function<void(std::span<const std::uint8_t> slot)> &onFrame)
{
    int cut = 0;
    // With searchAbove set, nothing is cut until the buffer holds more than that many bytes.
    if (layout.searchAbove > 0 && buffer.size() <= layout.searchAbove)
        return 0;
    // As long as a complete frame can still be there.
    while (buffer.size() >= layout.frameLength) {
        std::size_t resume = 0;
        const std::size_t at = findFrame(layout, buffer.bytes(), 0, &resume);
        if (at == std::size_t(-1)) {
            // Nothing before `resume` can start a frame; keep the step alignment.
            buffer.consume(resume);
            break;
        }
        // Slot bytes that no part covers are not written here.
        const std::span<std::uint8_t> slot = store.nextSlot(paused);
        const std::uint8_t *frame = buffer.bytes().data() + at;
        for (const SlotPart &part : layout.parts) {
            if (part.length > 0)
                std::memcpy(slot.data() + part.toSlot, frame + part.fromMarker, part.length);
        }
        if (onFrame)
            onFrame(slot);
        // Consumption is counted from the found frame, so the next search starts from 0 again.
        buffer.consume(at + layout.advance);
        ++cut;
    }
    return cut;
}

void recordOfSlot(const FrameLayout &layout, std::span<const std::uint8_t> slot,
                  std::span<std::uint8_t> record)
{
    // Parts go one after another into record; one that would overrun it is skipped without
    // advancing, and one that reads past the slot's end is written as zeros.
    std::size_t at = 0;
    for (const RecordPart &part : layout.record) {
        if (part.length == 0 || at + part.length > record.size())
            continue;
        if (part.zeros || part.fromSlot + part.length > slot.size())
            std::memset(record.data() + at, 0, part.length);
        else
            std::memcpy(record.data() + at, slot.data() + part.fromSlot, part.length);
        at += part.length;
    }
}

} // namespace tv::video
