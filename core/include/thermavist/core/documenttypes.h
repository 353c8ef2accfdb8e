#pragma once

#include "thermavist/core/picture.h"
#include "thermavist/core/rotation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tv::core {

// Size of the IRI block directory the document keeps a copy of.
inline constexpr std::size_t kIriDirectorySize = 64;

// An AD window: upper and lower bound.
struct AdWindow {
    int upper = 0;
    int lower = 0;
    friend bool operator==(const AdWindow &, const AdWindow &) = default;
};

// The visible-light picture kept as read: raw 16-bit camera pixels (row
// order, top row first) or a decoded picture (QA104 files).
struct VisiblePicture {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t thirdWord = 0;
    std::vector<std::uint16_t> rawPixels;
    Picture picture;
    std::uint8_t kind = 0; // kind byte of the compressed form (1 or 2)
};

// A voice comment: the 16-byte PCM format record and the sample bytes.
struct VoiceComment {
    std::array<std::uint8_t, 16> format{};
    std::vector<std::uint8_t> samples;
};

// Hottest and coldest pixel of the frame and their values.
struct FrameStatistics {
    PixelPoint hottest;
    PixelPoint coldest;
    int maxAD = 0;
    int minAD = 0;
    int maxTemp10 = 0; // 0.1 °C at the frame's emissivity
    int minTemp10 = 0;
};

// One band of an isotherm list; the AD bounds and the valid flag are derived
// by the renderer before each render.
struct IsothermBand {
    std::uint32_t colour = 0;     // COLORREF, red in the low byte
    std::int32_t upperTemp10 = 0; // °C × 10
    std::int32_t lowerTemp10 = 0;
    std::int32_t upperAD = 0;
    std::int32_t lowerAD = 0;
    bool valid = false;
    friend bool operator==(const IsothermBand &, const IsothermBand &) = default;
};

// The trailing checksum of the file a document was read from. Reading never
// requires it to match (old files and cameras write none or a wrong one);
// the user is warned of a mismatch.
enum class ChecksumState {
    Absent,   // the format or the file carries none
    Ok,       // it matches the bytes before it
    Mismatch, // the file has changed since it was written
};

// What changed, for the views of a document.
enum class DocumentChange {
    Resized,  // frame size changed: size the views again
    Rendered, // a new picture: repaint
    Values,   // statistics, unit or objects changed: refresh texts
    Title,    // path or title changed
};

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void documentChanged(DocumentChange change) = 0;
};

} // namespace tv::core
