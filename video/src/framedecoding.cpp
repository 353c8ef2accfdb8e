/*
 * Reads the per-frame header fields of each model from a live slot or a stored record: the
 * camera's frame counter, its gain constant and where the image starts. Record offsets sit 1024
 * higher where recording puts zero bytes in front. decodeFrameValues then converts the image's raw
 * 16-bit samples to signed values with the byte order and scaling that frameValueCoding picks for
 * the model.
 */
#include "thermavist/video/framedecoding.h"

#include <algorithm>

namespace tv::video {

namespace {

// nullopt when the four bytes do not all lie inside the span.
std::optional<std::uint32_t> little32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    if (at + 4 > bytes.size())
        return std::nullopt;
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

std::optional<std::uint32_t> big32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    if (at + 4 > bytes.size())
        return std::nullopt;
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
}

// A read past the end gives 0 rather than an error.
std::int16_t little16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return at + 2 <= bytes.size() ? std::int16_t(std::uint16_t(bytes[at] | bytes[at + 1] << 8)) : 0;
}

std::int16_t big16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return at + 2 <= bytes.size() ? std::int16_t(std::uint16_t(bytes[at] << 8 | bytes[at + 1])) : 0;
}

bool markerAt(std::span<const std::uint8_t> bytes, std::size_t at, std::uint8_t first, std::uint8_t second)
{
    return at + 2 <= bytes.size() && bytes[at] == first && bytes[at + 1] == second;
}

} // namespace

DecodedFrame decodeFrame(std::string_view model, bool live, std::span<const std::uint8_t> frame, int width)
{
    DecodedFrame d;
    if (model == "QB201" || model == "QA103") {
        // The marker may sit at 0 or 2; 1 stands for neither, and the frame is then returned not
        // accepted.
        const std::size_t at = markerAt(frame, 0, 0xAB, 0xCD) ? 0 : markerAt(frame, 2, 0xAB, 0xCD) ? 2 : 1;
        if (at == 1)
            return d;
        d.cameraFrame = big32(frame, at + 2);
        d.gainConstant = big16(frame, at + 8);
        d.imageOffset = 642;
    } else if (model == "RV8") {
        // The marker is accepted in either byte order.
        if (!markerAt(frame, 0, 0xAB, 0xCD) && !markerAt(frame, 0, 0xCD, 0xAB))
            return d;
        d.cameraFrame = little32(frame, 2);
        d.gainConstant = little16(frame, 6);
        d.imageOffset = 768;
    } else if (model == "R8" || model == "S3") {
        // Live slots and records both keep 1024 bytes that are not camera data
        // in front of the 1536 that are; the image follows at 2560.
        d.cameraFrame = little32(frame, live ? 0 : 1024);
        d.gainConstant = little16(frame, live ? 4 : 1028);
        d.imageOffset = 2560;
    } else if (model == "D9") {
        // Records carry 1024 zero bytes in front, so each record offset is 1024 above the live
        // one.
        d.cameraFrame = little32(frame, live ? 0 : 1024);
        d.gainConstant = little16(frame, live ? 4 : 1028);
        d.imageOffset = live ? 3072 : 4096;
    } else if (model == "RV9") {
        d.cameraFrame = little32(frame, live ? 4 : 1028);
        d.gainConstant = little16(frame, live ? 8 : 1032);
        d.imageOffset = live ? 1748 : 2772;
    } else if (model == "QA104" || model == "QA105") {
        d.cameraFrame = little32(frame, 12);
        d.invertedData = markerAt(frame, 10, 0x3C, 0x75);
        // The image starts after one row of 16-bit values: width 320 gives 640; a negative width
        // counts as 0.
        d.imageOffset = 2 * std::size_t(width > 0 ? width : 0);
    }
    // Models not named above, QA101 and QA102 among them, are accepted with DecodedFrame's
    // defaults.
    d.accepted = true;
    return d;
}

ValueCoding frameValueCoding(std::string_view model)
{
    if (model == "QA101")
        return ValueCoding::Big;
    if (model == "QA102")
        return ValueCoding::BigQuarter;
    if (model == "QA103" || model == "QB201")
        return ValueCoding::BigOffset;
    return ValueCoding::Little;
}

void decodeFrameValues(ValueCoding coding, std::span<const std::uint8_t> data, std::span<std::int16_t> values)
{
    // A trailing odd byte is ignored; values beyond the data are filled at the end.
    const std::size_t whole = std::min(values.size(), data.size() / 2);
    const std::uint8_t *p = data.data();
    std::int16_t *out = values.data();
    const auto be = [p](std::size_t i) {
        return std::int16_t(std::uint16_t((p[2 * i] << 8) | p[2 * i + 1]));
    };
    switch (coding) {
    case ValueCoding::Little:
        for (std::size_t i = 0; i < whole; ++i)
            out[i] = std::int16_t(std::uint16_t(p[2 * i] | (p[2 * i + 1] << 8)));
        break;
    case ValueCoding::Big:
        for (std::size_t i = 0; i < whole; ++i)
            out[i] = be(i);
        break;
    case ValueCoding::BigQuarter:
        for (std::size_t i = 0; i < whole; ++i)
            out[i] = std::int16_t(be(i) >> 2);
        break;
    case ValueCoding::BigOffset:
        for (std::size_t i = 0; i < whole; ++i)
            out[i] = std::int16_t(be(i) - 8192);
        break;
    }
    // Values with no data get what all-zero bytes would decode to under the same coding.
    const std::int16_t missing = coding == ValueCoding::BigOffset ? -8192 : 0;
    std::fill(out + whole, out + values.size(), missing);
}

} // namespace tv::video
