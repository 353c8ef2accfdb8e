// RV8-layout camera JPEGs: a header block, layout word, remark and curve at
// fixed offsets behind the picture (also used by some R8, S3 and D9 cameras).
#include "camerablock.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace tv::formats {
namespace {

using namespace detail;
using core::ModelType;
using Failure = core::Result<CameraJpegImage>;

constexpr std::size_t kBlockAt = 172672;
constexpr std::size_t kAreaSize = 3072; // what the writer owns from kBlockAt
constexpr std::size_t kBlockSizeA = 764;
constexpr std::size_t kBlockSizeB = 792;
constexpr std::size_t kLayoutWordAt = 175740;
constexpr std::size_t kRemarkAt = 175744;
constexpr std::size_t kRemarkBytes = 1024;
constexpr std::size_t kCurveAt = 176768;
constexpr std::size_t kCurveEntries = 8192;
constexpr std::size_t kAdAt = 209536;
constexpr std::size_t kVoiceAt = 1045196;
constexpr std::int64_t kVoiceBytesPerSecond = 16000;
constexpr std::int32_t kLayoutB = 5;
// Per range: the gain constant, then six camera words.
constexpr std::size_t kRangeTable = 620;
constexpr std::size_t kRangeEntryWords = 7;

std::size_t rangeEntry(int range)
{
    return kRangeTable + 4 * kRangeEntryWords * std::size_t(range);
}

int inRangeOr(std::int32_t value, int low, int high, int fallback)
{
    return value >= low && value <= high ? value : fallback;
}

std::int16_t fahrenheitToCelsius10(std::int32_t f10)
{
    const double c = (double(f10) - 320.0) * 5.0 / 9.0;
    return static_cast<std::int16_t>(std::clamp(std::lround(c), -32768L, 32767L));
}

} // namespace

core::Result<CameraJpegImage> parseRv8Jpeg(std::span<const std::uint8_t> file)
{
    if (file.size() < kAdAt)
        return Failure::failure("Not an RV8-layout camera file.");
    const bool layoutB = i32At(file, kLayoutWordAt) == kLayoutB;
    const auto block = file.subspan(kBlockAt, layoutB ? kBlockSizeB : kBlockSizeA);
    std::string letters;
    for (std::size_t at : {464u, 468u, 472u}) {
        const auto c = static_cast<char>(i32At(block, at) & 0xFF);
        if (c == 0)
            break;
        letters.push_back(c);
    }
    ModelType type;
    if (letters == "RV8")
        type = ModelType::RV8;
    else if (letters == "R8")
        type = ModelType::R8;
    else if (letters == "S3")
        type = ModelType::S3;
    else if (letters == "D9")
        type = ModelType::D9;
    else
        return Failure::failure("Not an RV8-layout camera file.");

    CameraJpegImage image;
    const std::size_t count = framePixels(i32At(block, 484), i32At(block, 488), (kVoiceAt - kAdAt) / 2);
    if (count == 0 || !readPixels(file, kAdAt, count, image.pixels))
        return Failure::failure("The RV8 frame size is not usable.");
    image.layout = layoutB ? CameraLayout::RV8B : CameraLayout::RV8A;
    image.modelType = type;
    image.converterKind = type == ModelType::RV8 ? core::ConverterKind::RV8 : core::ConverterKind::R8;
    image.block.assign(block.begin(), block.end());

    core::FrameHeader &h = image.header;
    h.setModel(letters);
    h.paletteIndex = static_cast<std::uint16_t>(i32At(block, 88));
    const std::int32_t upper = i32At(block, 92);
    const std::int32_t lower = i32At(block, 96);
    const bool fahrenheit = layoutB && i32At(block, 248) == 1;
    h.scaleLimitUpper = fahrenheit ? fahrenheitToCelsius10(upper) : static_cast<std::int16_t>(upper);
    h.scaleLimitLower = fahrenheit ? fahrenheitToCelsius10(lower) : static_cast<std::int16_t>(lower);
    const std::int32_t range = i32At(block, 100);
    h.rangeIndex = static_cast<std::uint16_t>(range);
    h.emissivityStored = static_cast<std::int16_t>(i32At(block, 168));
    h.humidity = static_cast<std::int16_t>(i32At(block, 172));
    h.distance = static_cast<std::int16_t>(i32At(block, 176));
    const float reference = f32At(block, 180);
    h.ReferenceTemp = std::isfinite(reference)
                          ? static_cast<std::int16_t>(std::clamp(reference, -32768.0f, 32767.0f))
                          : std::int16_t(0);
    h.extra1 = i32At(block, 184);
    h.emissivity = core::usableEmissivity(i32At(block, 244));
    auto t = dateWords(block, 276);
    if (t[0] < 2000)
        t[0] += 2000;
    char text[80];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d:%02d", t[0], t[1], t[2], t[3], t[4], t[5]);
    core::setFixedText(h.captureTime, text);
    h.deviceCode = static_cast<std::int16_t>(i32At(block, 480));
    h.width = static_cast<std::uint16_t>(i32At(block, 484));
    h.height = static_cast<std::uint16_t>(i32At(block, 488));
    const bool alternativeAmbient = h.deviceCode == 8 && i32At(block, 564) == 1;
    h.ambient = static_cast<std::int16_t>(i32At(block, alternativeAmbient ? 560 : 496));
    h.correctionF1 = f32At(block, 596);
    h.correctionF2 = f32At(block, 600);
    const auto truncated = [](float f) {
        return std::isfinite(f) ? static_cast<std::int32_t>(std::clamp(f, -2e9f, 2e9f)) : 0;
    };
    h.correction1 = truncated(h.correctionF1);
    h.correction2 = truncated(h.correctionF2);
    h.extra2 = inRangeOr(i32At(block, 604), 1, 7, 1);
    h.agcGain = static_cast<std::int16_t>(i32At(block, 608));
    h.agcLevel = static_cast<std::int16_t>(i32At(block, 612));
    h.extra3 = i32At(block, 616); // an f32 kept by its bits
    h.extra4 = inRangeOr(i32At(block, layoutB ? 760 : 732), 1, 1000, 100);
    h.extra5 = static_cast<std::int16_t>(inRangeOr(i32At(block, layoutB ? 768 : 740), 1, 1000, 100));
    if (range >= 0 && range <= 3) {
        const std::size_t entry = rangeEntry(range);
        h.GainConstant = static_cast<std::int16_t>(i32At(block, entry));
        // Six 32-bit camera words kept as low/high halves.
        for (std::size_t i = 0; i < 6; ++i) {
            const auto w = static_cast<std::uint32_t>(i32At(block, entry + 4 * (i + 1)));
            h.rangeData[2 * i] = static_cast<std::int16_t>(w & 0xFFFF);
            h.rangeData[2 * i + 1] = static_cast<std::int16_t>(w >> 16);
        }
    }

    const std::int32_t n = std::clamp(i32At(file, kRemarkAt), 0, std::int32_t(kRemarkBytes / 4 - 1));
    std::string remark;
    for (std::int32_t i = 0; i < n; ++i) {
        const auto c = static_cast<char>(file[kRemarkAt + 4 + 4 * std::size_t(i)]);
        if (c == 0)
            break;
        remark.push_back(c);
    }
    core::setFixedText(h.remark, remark);
    h.curveCount = static_cast<std::uint16_t>(kCurveEntries);
    h.CalibrationCurve.resize(kCurveEntries);
    for (std::size_t i = 0; i < kCurveEntries; ++i)
        h.CalibrationCurve[i] = static_cast<std::int16_t>(i32At(file, kCurveAt + 4 * i) & 0xFFFF);

    image.voice = voiceBytes(file, kVoiceAt, std::int64_t(i32At(block, 492)) * kVoiceBytesPerSecond);
    image.objects = readCameraObjects(file);
    return image;
}

namespace detail {

core::Status encodeRv8(std::vector<std::uint8_t> &file, const CameraJpegImage &image, CameraLayout layout,
                       const Rv8WriteOptions &options)
{
    const core::FrameHeader &h = image.header;
    if (image.pixels.empty() || image.pixels.size() != std::size_t(h.width) * h.height ||
        image.pixels.size() > (kVoiceAt - kAdAt) / 2)
        return core::Status::failure("The frame does not fit an RV8 camera file.");
    const bool layoutB = layout == CameraLayout::RV8B;
    std::vector<std::uint8_t> area(kAreaSize, 0);
    putI32(area, 88, h.paletteIndex);
    putI32(area, 92, h.scaleLimitUpper);
    putI32(area, 96, h.scaleLimitLower);
    putI32(area, 100, h.rangeIndex);
    putI32(area, 168, h.emissivityStored);
    putI32(area, 172, h.humidity);
    putI32(area, 176, h.distance);
    putF32(area, 180, float(h.ReferenceTemp));
    putI32(area, 184, h.extra1);
    putI32(area, 244, h.emissivity);
    auto time = parseCaptureTime(core::fixedText(h.captureTime));
    if (!time || options.newCaptureTime)
        time = currentLocalTime();
    for (std::size_t i = 0; i < 6; ++i)
        putI32(area, 276 + 4 * i, (*time)[i]);
    putI32(area, 464, 'R');
    putI32(area, 468, 'V');
    putI32(area, 472, '8');
    putI32(area, 480, h.deviceCode);
    putI32(area, 484, h.width);
    putI32(area, 488, h.height);
    putI32(area, 496, h.ambient);
    if (options.pcLetters) {
        putI32(area, 576, 'P');
        putI32(area, 580, 'C');
        putI32(area, 584, '8');
    }
    putF32(area, 596, h.correctionF1);
    putF32(area, 600, h.correctionF2);
    putI32(area, 604, h.extra2);
    putI32(area, 608, h.agcGain);
    putI32(area, 612, h.agcLevel);
    putI32(area, 616, h.extra3);
    putI32(area, layoutB ? 760 : 732, h.extra4);
    putI32(area, layoutB ? 768 : 740, h.extra5);
    if (h.rangeIndex <= 3) {
        const std::size_t entry = rangeEntry(h.rangeIndex);
        putI32(area, entry, h.GainConstant);
        for (std::size_t i = 0; i < 6; ++i) {
            const auto w = std::uint32_t(std::uint16_t(h.rangeData[2 * i])) |
                           (std::uint32_t(std::uint16_t(h.rangeData[2 * i + 1])) << 16);
            putI32(area, entry + 4 * (i + 1), static_cast<std::int32_t>(w));
        }
    }
    if (layoutB)
        putI32(area, kLayoutWordAt - kBlockAt, kLayoutB);

    std::vector<std::uint8_t> curve(kCurveEntries * 4, 0);
    const std::size_t entries = std::min(h.usableCurveCount(), kCurveEntries);
    for (std::size_t i = 0; i < entries; ++i)
        putI32(curve, 4 * i, h.CalibrationCurve[i]);

    writeBytes(file, kBlockAt, area);
    writeBytes(file, kRemarkAt, std::vector<std::uint8_t>(kRemarkBytes, 0));
    writeBytes(file, kCurveAt, curve);
    writePixels(file, kAdAt, image.pixels);
    return {};
}

} // namespace detail
} // namespace tv::formats
