/*
 * Turns headerless RAW frame files into pixels: a frame is width × height little-endian 16-bit
 * signed values, so its byte count fixes its size. knownRawSize maps byte counts to frame sizes,
 * rawSizeAccepted checks a size against a byte count, decodeRawPixels converts the bytes, and
 * rawFrameHeader builds a matching header.
 */
#include "thermavist/core/rawfile.h"

namespace tv::core {

std::optional<RawSize> knownRawSize(std::uint64_t fileSize)
{
    switch (fileSize) {
    // Each byte count is width × height × 2, e.g. 384 × 288 × 2 = 221184.
    case 221184: return RawSize{384, 288};
    case 153600: return RawSize{320, 240};
    case 163840: return RawSize{320, 256};
    case 163200: return RawSize{320, 255};
    case 38400: return RawSize{120, 160};
    default: return std::nullopt;
    }
}

bool rawSizeAccepted(std::uint64_t fileSize, RawSize size)
{
    if (size.width <= 0 || size.height <= 0 || size.width > 65535 || size.height > 65535)
        return false;
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height);
    return pixels <= kMaxRawPixels && 2 * pixels == fileSize;
}

Result<std::vector<std::int16_t>> decodeRawPixels(std::span<const std::uint8_t> bytes, RawSize size)
{
    if (!rawSizeAccepted(bytes.size(), size))
        return Result<std::vector<std::int16_t>>::failure("The RAW data does not match the frame size.");
    std::vector<std::int16_t> pixels(bytes.size() / 2);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto lo = static_cast<std::uint16_t>(bytes[2 * i]);
        const auto hi = static_cast<std::uint16_t>(bytes[2 * i + 1]);
        // The low byte comes first and the 16 bits are reinterpreted as signed, so bytes FF FF
        // decode as −1.
        pixels[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
    return pixels;
}

FrameHeader rawFrameHeader(RawSize size)
{
    FrameHeader h;
    h.width = static_cast<std::uint16_t>(size.width);
    h.height = static_cast<std::uint16_t>(size.height);
    h.CalibrationCurve.assign(1, 0);
    h.curveCount = 1;
    return h;
}

} // namespace tv::core
