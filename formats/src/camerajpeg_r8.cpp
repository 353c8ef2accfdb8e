// R8, S3 and D9 camera JPEGs: one header block at a fixed offset, the AD data
// behind it (or at a fixed place for D9), an optional raw visible picture.
#include "camerablock.h"

#include "thermavist/formats/bytewriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tv::formats {
namespace {

using namespace detail;
using Failure = core::Result<CameraJpegImage>;

struct Variant {
    CameraLayout layout;
    char letters[2];
    std::size_t minLength; // the file must be longer than this
    std::size_t blockOffset;
    std::size_t blockSize;
    std::size_t curveEntries;
    std::size_t remarkOffset;
    std::size_t curveOffset;
    std::size_t adOffset; // 0: right behind the block
};

// In every variant the curve ends exactly at the end of its block.
constexpr Variant kVariants[] = {
    {CameraLayout::R8v1, {'R', '8'}, 71588, 40320, 14736, 4096, 5520, 6544, 0},
    {CameraLayout::R8v2, {'R', '8'}, 71588, 40320, 31268, 12288, 5668, 6692, 0},
    {CameraLayout::R8v3, {'R', '8'}, 71588, 40320, 31748, 12288, 6148, 7172, 0},
    {CameraLayout::S3, {'S', '3'}, 106836, 71040, 35796, 12288, 10196, 11220, 0},
    {CameraLayout::D9v1, {'D', '9'}, 251304, 215348, 35956, 12288, 10356, 11380, 1332648},
    {CameraLayout::D9v2, {'D', '9'}, 251304, 215348, 37328, 12288, 11728, 12752, 1334020},
};

constexpr std::size_t kRemarkBytes = 1024;
constexpr std::size_t kGainTable = 732;
constexpr std::size_t kMaxPixels = 1u << 22;

const Variant &variantOf(CameraLayout layout)
{
    for (const Variant &v : kVariants) {
        if (v.layout == layout)
            return v;
    }
    return kVariants[1];
}

std::size_t adOffsetOf(const Variant &v)
{
    return v.adOffset != 0 ? v.adOffset : v.blockOffset + v.blockSize;
}

bool recognised(const Variant &v, std::span<const std::uint8_t> file)
{
    if (file.size() <= v.minLength || file.size() < v.blockOffset + v.blockSize)
        return false;
    const auto block = file.subspan(v.blockOffset, v.blockSize);
    if (block[484] != std::uint8_t(v.letters[0]) || block[485] != std::uint8_t(v.letters[1]))
        return false;
    switch (v.layout) {
    case CameraLayout::R8v1: return block[486] == ' ' && (i32At(block, 608) == 33 || file.size() == 492816);
    case CameraLayout::R8v2: return block[486] == ' ';
    case CameraLayout::R8v3: return block[486] == '1' || block[486] == '3';
    case CameraLayout::D9v1: return i32At(block, 488) == 9;
    case CameraLayout::D9v2: return i32At(block, 488) == 10;
    default: return true;
    }
}

std::size_t gainOffset(std::span<const std::uint8_t> block)
{
    const std::int64_t g = i32At(block, 80);
    const std::int64_t offset = std::int64_t(kGainTable) + 4 * g;
    return g >= 0 && offset + 4 <= std::int64_t(block.size()) ? std::size_t(offset) : 0;
}

void formatTime(core::FrameHeader &h, const std::array<std::int32_t, 6> &t)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t[0], t[1], t[2], t[3], t[4], t[5]);
    core::setFixedText(h.captureTime, text);
}

bool readVariant(const Variant &v, std::span<const std::uint8_t> file, CameraJpegImage &image)
{
    const auto block = file.subspan(v.blockOffset, v.blockSize);
    const std::size_t gain = gainOffset(block);
    const std::size_t count = framePixels(i32At(block, 492), i32At(block, 496), kMaxPixels);
    if (gain == 0 || count == 0 || !readPixels(file, adOffsetOf(v), count, image.pixels))
        return false;
    image.layout = v.layout;
    image.block.assign(block.begin(), block.end());
    core::FrameHeader &h = image.header;
    h.paletteIndex = static_cast<std::uint16_t>(i32At(block, 64));
    h.scaleLimitUpper = static_cast<std::int16_t>(i32At(block, 68));
    h.scaleLimitLower = static_cast<std::int16_t>(i32At(block, 72));
    h.rangeIndex = static_cast<std::uint16_t>(i32At(block, 76));
    h.emissivity = static_cast<std::uint16_t>(i32At(block, 84));
    h.emissivityStored = static_cast<std::int16_t>(i32At(block, 152));
    h.humidity = static_cast<std::int16_t>(i32At(block, 156));
    h.distance = static_cast<std::int16_t>(i32At(block, 160));
    h.ambient = static_cast<std::int16_t>(i32At(block, 164));
    formatTime(h, dateWords(block, 380));
    const char name[3] = {v.letters[0], v.letters[1], 0};
    h.setModel(name);
    h.deviceCode = static_cast<std::int16_t>(i32At(block, 488));
    h.width = static_cast<std::uint16_t>(i32At(block, 492));
    h.height = static_cast<std::uint16_t>(i32At(block, 496));
    h.ReferenceTemp = static_cast<std::int16_t>(i32At(block, 504));
    h.correctionF1 = f32At(block, 708);
    h.correctionF2 = f32At(block, 712);
    h.agcGain = static_cast<std::int16_t>(i32At(block, 720));
    h.agcLevel = static_cast<std::int16_t>(i32At(block, 724));
    h.GainConstant = static_cast<std::int16_t>(i32At(block, gain));
    const auto remark = block.subspan(v.remarkOffset, kRemarkBytes);
    const auto end = std::find(remark.begin(), remark.end(), std::uint8_t(0));
    core::setFixedText(h.remark, std::string(remark.begin(), end));
    h.curveCount = static_cast<std::uint16_t>(v.curveEntries);
    h.CalibrationCurve.resize(v.curveEntries);
    for (std::size_t i = 0; i < v.curveEntries; ++i)
        h.CalibrationCurve[i] =
            static_cast<std::int16_t>(block[v.curveOffset + 2 * i] | (block[v.curveOffset + 2 * i + 1] << 8));
    h.tableIndex = 0;
    h.subCurveLength = static_cast<std::int32_t>(v.curveEntries);
    image.modelType = core::modelTypeFromName(name);

    const std::size_t visible = adOffsetOf(v) + 2 * count;
    if (visible <= file.size() && file.size() - visible >= kCameraVisibleBytes) {
        const auto bytes = file.subspan(visible, kCameraVisibleBytes);
        // Files padded for the object block hold zeros where no picture was taken.
        if (std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; })) {
            image.visibleRaw.resize(kCameraVisibleBytes / 2);
            for (std::size_t i = 0; i < image.visibleRaw.size(); ++i)
                image.visibleRaw[i] = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        }
    }
    image.objects = readCameraObjects(file);
    return true;
}

} // namespace

core::Result<CameraJpegImage> parseR8FamilyJpeg(std::span<const std::uint8_t> file)
{
    for (const Variant &v : kVariants) {
        if (!recognised(v, file))
            continue;
        CameraJpegImage image;
        if (readVariant(v, file, image))
            return image;
    }
    return Failure::failure("Not an R8, S3 or D9 camera file.");
}

namespace detail {

core::Status encodeR8Family(std::vector<std::uint8_t> &file, const CameraJpegImage &image,
                            CameraLayout layout)
{
    const Variant &v = variantOf(layout);
    const core::FrameHeader &h = image.header;
    std::vector<std::uint8_t> block = image.block;
    const bool fresh = block.size() != v.blockSize;
    if (fresh) {
        // No copy from a file of this layout: start from an empty block.
        block.assign(v.blockSize, 0);
        block[484] = std::uint8_t(v.letters[0]);
        block[485] = std::uint8_t(v.letters[1]);
        block[486] = layout == CameraLayout::R8v3 ? '1' : ' ';
    }
    putI32(block, 64, h.paletteIndex);
    putI32(block, 68, h.scaleLimitUpper);
    putI32(block, 72, h.scaleLimitLower);
    putI32(block, 76, h.rangeIndex);
    putI32(block, 84, h.emissivity);
    putI32(block, 152, h.emissivityStored);
    putI32(block, 156, h.humidity);
    putI32(block, 160, h.distance);
    putI32(block, 164, h.ambient);
    if (const auto t = parseCaptureTime(core::fixedText(h.captureTime))) {
        for (std::size_t i = 0; i < 6; ++i)
            putI32(block, 380 + 4 * i, (*t)[i]);
    }
    putI32(block, 488, layout == CameraLayout::D9v1 ? 9 : (layout == CameraLayout::D9v2 ? 10 : h.deviceCode));
    putI32(block, 492, h.width);
    putI32(block, 496, h.height);
    putI32(block, 504, h.ReferenceTemp);
    putF32(block, 708, h.correctionF1);
    putF32(block, 712, h.correctionF2);
    putI32(block, 720, h.agcGain);
    putI32(block, 724, h.agcLevel);
    if (const std::size_t gain = gainOffset(block))
        putI32(block, gain, h.GainConstant);
    if (layout == CameraLayout::R8v1)
        putI32(block, 608, 33);

    // The header keeps 119 characters of the 1024-byte remark; an unchanged
    // remark keeps all of the stored text.
    const auto stored = std::span(block).subspan(v.remarkOffset, kRemarkBytes);
    const auto end = std::find(stored.begin(), stored.end(), std::uint8_t(0));
    std::string storedText(stored.begin(), end);
    core::FrameHeader probe;
    core::setFixedText(probe.remark, storedText);
    if (core::fixedText(probe.remark) != core::fixedText(h.remark)) {
        std::fill(stored.begin(), stored.end(), 0);
        const auto text = core::fixedText(h.remark);
        std::copy(text.begin(), text.end(), stored.begin());
    }
    const std::size_t entries = std::min(h.usableCurveCount(), v.curveEntries);
    for (std::size_t i = 0; i < entries; ++i) {
        const auto u = static_cast<std::uint16_t>(h.CalibrationCurve[i]);
        block[v.curveOffset + 2 * i] = static_cast<std::uint8_t>(u & 0xFF);
        block[v.curveOffset + 2 * i + 1] = static_cast<std::uint8_t>(u >> 8);
    }

    if (image.pixels.size() != std::size_t(h.width) * h.height || image.pixels.empty())
        return core::Status::failure("The frame does not match its header.");
    const std::size_t adOffset = adOffsetOf(v);
    // A frame must not run into the object block.
    if (adOffset + 2 * image.pixels.size() > kCameraObjectsOffset)
        return core::Status::failure("The frame is too large for this camera file.");
    writeBytes(file, v.blockOffset, block);
    writePixels(file, adOffset, image.pixels);
    if (image.visibleRaw.size() == kCameraVisibleBytes / 2) {
        ByteWriter w;
        for (const std::uint16_t p : image.visibleRaw)
            w.u16le(p);
        writeBytes(file, adOffset + 2 * image.pixels.size(), w.data());
    }
    return {};
}

} // namespace detail
} // namespace tv::formats
