#pragma once

// The design every acquisition back-end shares: bytes from the link go into a
// receive buffer of fixed size, complete frames are found by the family's
// markers, copied into a small store of slots and handed to the video
// document one per tick. Families differ only in their layout table.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace tv::video {

// Bytes of a found frame that a slot keeps: `length` bytes from `fromMarker`
// past the marker, placed at `toSlot`.
struct SlotPart {
    std::size_t fromMarker = 0;
    std::size_t length = 0;
    std::size_t toSlot = 0;
};

// A run of an IRV record: `length` bytes from `fromSlot` of the slot, or zero
// bytes when `zeros` is set (a part the recording skips over).
struct RecordPart {
    std::size_t fromSlot = 0;
    std::size_t length = 0;
    bool zeros = false;
};

struct FrameLayout {
    std::string_view family; // the model codes it serves, for messages
    std::size_t step = 1;    // candidates lie at multiples of it
    std::span<const std::uint8_t> marker;
    std::size_t frameLength = 0;             // bytes from the marker a complete frame needs
    std::span<const std::uint8_t> endMarker; // in the frame's last bytes; empty: none
    bool followingMarker = false;            // the marker repeats right after the frame
    std::size_t skipWithoutFollowing = 0;    // how far such a candidate is skipped
    std::array<SlotPart, 2> parts{};
    std::size_t slotSize = 0;
    int slotCount = 5;
    std::size_t advance = 0; // bytes consumed from the marker on
    std::array<RecordPart, 3> record{};
    std::size_t receiveCapacity = 0;
    // The search waits until the buffer holds more than this many bytes (RV9); 0: one frame.
    std::size_t searchAbove = 0;

    std::size_t recordSize() const;
};

// The layout of a model's back-end; nullptr for models cut elsewhere (RV9) or
// unknown ones.
const FrameLayout *frameLayoutFor(std::string_view modelCode);

// Where the next complete frame's marker lies at or after `from` (a multiple of
// the step), or npos. A candidate needs the whole frame in the buffer, its end
// marker where the family has one and, for the families that repeat it, the
// marker again right after the frame; `skipTo` receives where the search can
// resume next time (nothing before it can start a frame).
std::size_t findFrame(const FrameLayout &layout, std::span<const std::uint8_t> buffer, std::size_t from,
                      std::size_t *skipTo = nullptr);

// A byte buffer of fixed capacity; appending past it drops the oldest bytes,
// in whole steps so that marker positions keep their alignment.
class ReceiveBuffer {
public:
    ReceiveBuffer(std::size_t capacity, std::size_t step);

    void append(std::span<const std::uint8_t> bytes);
    void consume(std::size_t count);
    std::span<const std::uint8_t> bytes() const { return {m_bytes.data(), m_fill}; }
    std::size_t size() const { return m_fill; }
    std::size_t capacity() const { return m_bytes.size(); }
    std::uint64_t droppedBytes() const { return m_dropped; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_fill = 0;
    std::size_t m_step = 1;
    std::uint64_t m_dropped = 0;
};

// The slots frames wait in. Slot 0 is what the document shows; frames arrive
// in slots 1 and up and move towards slot 0 one per GetFrame.
class FrameStore {
public:
    FrameStore(std::size_t slotSize, int slotCount);

    // The slot the next frame is copied into: slot 1 while paused, else the one
    // past the newest, the last one being overwritten while the store is full.
    std::span<std::uint8_t> nextSlot(bool paused);
    // When not paused, moves the stored frames one slot towards slot 0; returns
    // slot 0, or nullptr before the first frame arrived.
    const std::uint8_t *GetFrame(bool paused);

    int newest() const { return m_newest; }
    std::size_t slotSize() const { return m_slotSize; }
    std::span<const std::uint8_t> slot(int index) const;

private:
    std::vector<std::uint8_t> m_slots;
    std::size_t m_slotSize = 0;
    int m_slotCount = 0;
    int m_newest = 0;     // the store index of the newest frame
    bool m_shown = false; // slot 0 holds a frame
};

// Cuts every complete frame out of the buffer into the store, dropping the
// bytes consumed; `onFrame` is called with each filled slot (for recording).
// Returns the number of frames cut. The caller holds the back-end's lock.
int handOverFrames(const FrameLayout &layout, ReceiveBuffer &buffer, FrameStore &store, bool paused,
                   const std::function<void(std::span<const std::uint8_t> slot)> &onFrame = {});

// The IRV record of a slot, written into `record` (recordSize() bytes).
void recordOfSlot(const FrameLayout &layout, std::span<const std::uint8_t> slot,
                  std::span<std::uint8_t> record);

} // namespace tv::video
