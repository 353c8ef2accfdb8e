#pragma once

#include "thermavist/core/frameheader.h"
#include "thermavist/core/result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tv::core {

// Bare AD files: width × height little-endian i16 values, row order, with no
// header. The size alone tells the frame size for the cameras that wrote them.

struct RawSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const RawSize &, const RawSize &) = default;
};

// Largest frame a RAW file may describe (both sides also fit the header's u16).
inline constexpr std::uint64_t kMaxRawPixels = 50'000'000;

// The frame size known for a file size (221184, 153600, 163840, 163200, 38400 bytes).
std::optional<RawSize> knownRawSize(std::uint64_t fileSize);

// True when the user's width and height describe a file of that size exactly:
// both positive, each at most 65535, within kMaxRawPixels and 2 × w × h == size.
bool rawSizeAccepted(std::uint64_t fileSize, RawSize size);

// AD values from the file bytes (must hold exactly 2 × w × h bytes).
Result<std::vector<std::int16_t>> decodeRawPixels(std::span<const std::uint8_t> bytes, RawSize size);

// The header of a RAW frame: zero except the size, a one-entry curve holding 0.
FrameHeader rawFrameHeader(RawSize size);

} // namespace tv::core
