// RV9 camera JPEGs: the radiometric data follows the JPEG's first end-of-image
// marker: AD data, a 1748-byte header block, the curve tables, the voice.
#include "camerablock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tv::formats {
namespace {

using namespace detail;
using Failure = core::Result<CameraJpegImage>;

constexpr std::size_t kHeaderAt = 614400; // from base: room for 640 × 480 AD values
constexpr std::size_t kBlockSize = 1748;
constexpr std::size_t kTableBytes = 65536;
constexpr std::size_t kCurveEntries = 32768;
constexpr std::size_t kVoiceAt = 681684;
constexpr std::size_t kGainTable = 1280;
constexpr std::int32_t kMaxTable = (kBlockSize - kGainTable) / 4 - 1;
constexpr std::int64_t kVoiceBytesPerSecond = 16000;

std::optional<std::size_t> baseOf(std::span<const std::uint8_t> file)
{
    for (std::size_t i = 0; i + 1 < file.size(); ++i) {
        if (file[i] == 0xFF && file[i + 1] == 0xD9)
            return i + 2;
    }
    return std::nullopt;
}

// The header's table word picks the gain constant and the curve table; a
// word whose table the file does not hold falls back to the first table.
std::int32_t tableOf(std::span<const std::uint8_t> file, std::size_t base,
                     std::span<const std::uint8_t> block)
{
    const std::int32_t t = i32At(block, 148);
    if (t < 0 || t > kMaxTable)
        return 0;
    const std::size_t end = base + kHeaderAt + kBlockSize + kTableBytes * (std::size_t(t) + 1);
    return end <= file.size() ? t : 0;
}

} // namespace

core::Result<CameraJpegImage> parseRv9Jpeg(std::span<const std::uint8_t> file)
{
    const auto base = baseOf(file);
    if (!base || file.size() < *base + kHeaderAt + kBlockSize + kTableBytes)
        return Failure::failure("Not an RV9 camera file.");
    const auto block = file.subspan(*base + kHeaderAt, kBlockSize);
    if (block[704] != 'R' || block[705] != 'V' || block[706] != '9')
        return Failure::failure("Not an RV9 camera file.");
    const std::size_t count = framePixels(i32At(block, 712), i32At(block, 716), kHeaderAt / 2);
    CameraJpegImage image;
    if (count == 0 || !readPixels(file, *base, count, image.pixels))
        return Failure::failure("The RV9 frame size is not usable.");
    image.layout = CameraLayout::RV9;
    image.modelType = core::ModelType::RV9;
    image.rv9Base = *base;
    image.rv9Table = tableOf(file, *base, block);
    image.block.assign(block.begin(), block.end());

    core::FrameHeader &h = image.header;
    h.setModel("RV9");
    h.paletteIndex = static_cast<std::uint16_t>(i32At(block, 132));
    h.scaleLimitUpper = static_cast<std::int16_t>(i32At(block, 136));
    h.scaleLimitLower = static_cast<std::int16_t>(i32At(block, 140));
    h.rangeIndex = static_cast<std::uint16_t>(i32At(block, 144));
    h.emissivity = static_cast<std::uint16_t>(i32At(block, 152));
    const auto t = dateWords(block, 284);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t[0], t[1], t[2], t[3], t[4], t[5]);
    core::setFixedText(h.captureTime, text);
    h.ReferenceTemp = static_cast<std::int16_t>(i32At(block, 320));
    h.emissivityStored = static_cast<std::int16_t>(i32At(block, 432));
    h.humidity = static_cast<std::int16_t>(i32At(block, 436));
    h.distance = static_cast<std::int16_t>(i32At(block, 440));
    h.ambient = static_cast<std::int16_t>(i32At(block, 444));
    h.deviceCode = static_cast<std::int16_t>(i32At(block, 708));
    h.width = static_cast<std::uint16_t>(i32At(block, 712));
    h.height = static_cast<std::uint16_t>(i32At(block, 716));
    h.correctionF1 = std::trunc(f32At(block, 1160));
    h.correctionF2 = std::trunc(f32At(block, 1164));
    h.correction1 = static_cast<std::int32_t>(
        std::isfinite(h.correctionF1) ? std::clamp(h.correctionF1, -2e9f, 2e9f) : 0);
    h.correction2 = static_cast<std::int32_t>(
        std::isfinite(h.correctionF2) ? std::clamp(h.correctionF2, -2e9f, 2e9f) : 0);
    h.agcGain = static_cast<std::int16_t>(i32At(block, 1172));
    h.agcLevel = static_cast<std::int16_t>(i32At(block, 1176));
    h.GainConstant = static_cast<std::int16_t>(i32At(block, kGainTable + 4 * std::size_t(image.rv9Table)));
    h.tableIndex = image.rv9Table;

    const std::size_t curveAt = *base + kHeaderAt + kBlockSize + kTableBytes * std::size_t(image.rv9Table);
    h.curveCount = static_cast<std::uint16_t>(kCurveEntries);
    h.CalibrationCurve.resize(kCurveEntries);
    readPixels(file, curveAt, kCurveEntries, h.CalibrationCurve);

    image.voice = voiceBytes(file, *base + kVoiceAt, std::int64_t(i32At(block, 720)) * kVoiceBytesPerSecond);
    image.objects = readCameraObjects(file);
    return image;
}

namespace detail {

core::Status encodeRv9(std::vector<std::uint8_t> &file, const CameraJpegImage &image)
{
    const core::FrameHeader &h = image.header;
    // The data sits behind the target's own picture.
    const auto base = image.rv9Base != 0 ? std::optional<std::size_t>(image.rv9Base) : baseOf(file);
    if (image.block.size() != kBlockSize || !base)
        return core::Status::failure("RV9 files can only be written back over the file they came from.");
    if (image.pixels.empty() || image.pixels.size() != std::size_t(h.width) * h.height ||
        image.pixels.size() > kHeaderAt / 2)
        return core::Status::failure("The frame does not match its header.");
    std::vector<std::uint8_t> block = image.block;
    putI32(block, 132, h.paletteIndex);
    putI32(block, 136, h.scaleLimitUpper);
    putI32(block, 140, h.scaleLimitLower);
    putI32(block, 144, h.rangeIndex);
    putI32(block, 152, h.emissivity);
    if (const auto t = parseCaptureTime(core::fixedText(h.captureTime))) {
        for (std::size_t i = 0; i < 6; ++i)
            putI32(block, 284 + 4 * i, (*t)[i]);
    }
    putI32(block, 320, h.ReferenceTemp);
    putI32(block, 432, h.emissivityStored);
    putI32(block, 436, h.humidity);
    putI32(block, 440, h.distance);
    putI32(block, 444, h.ambient);
    putI32(block, 708, h.deviceCode);
    putI32(block, 712, h.width);
    putI32(block, 716, h.height);
    // The header holds the corrections truncated; unchanged ones keep their fraction.
    if (std::trunc(f32At(block, 1160)) != h.correctionF1)
        putF32(block, 1160, h.correctionF1);
    if (std::trunc(f32At(block, 1164)) != h.correctionF2)
        putF32(block, 1164, h.correctionF2);
    putI32(block, 1172, h.agcGain);
    putI32(block, 1176, h.agcLevel);
    const std::int32_t t = h.tableIndex >= 0 && h.tableIndex <= kMaxTable ? h.tableIndex : image.rv9Table;
    putI32(block, kGainTable + 4 * std::size_t(t), h.GainConstant);
    writeBytes(file, *base + kHeaderAt, block);
    writePixels(file, *base, image.pixels);
    return {};
}

} // namespace detail
} // namespace tv::formats
