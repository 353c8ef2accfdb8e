// RV9 camera JPEGs: the radiometric data follows the JPEG's first end-of-image
// marker: AD data, a 1748-byte header block, the curve tables, the voice.
#include "camerablock.h"

namespace tv::formats {
namespace {

using namespace detail;
using Failure = core::Result<CameraJpegImage>;

// Offsets up to kVoiceAt count from base, the byte after the JPEG's end-of-image marker.
// kTableWordAt and the offsets after it count from the start of the block.
constexpr std::size_t kHeaderAt = kRv9HeaderOffset; // from base: room for 640 × 480 AD values
constexpr std::size_t kBlockSize = kRv9BlockBytes;
constexpr std::size_t kTableBytes = kRv9TableBytes;
constexpr std::size_t kCurveEntries = 32768;
constexpr std::size_t kVoiceAt = 681684;
constexpr std::size_t kGainTable = 1280;
// This is the highest table index whose gain word still lies inside the block, with one word per
// table from kGainTable.
constexpr std::int32_t kMaxTable = (kBlockSize - kGainTable) / 4 - 1;
constexpr std::int64_t kVoiceBytesPerSecond = 16000;
constexpr std::size_t kTableWordAt = 148;
constexpr std::size_t kWidthAt = 712;
constexpr std::size_t kHeightAt = 716;
constexpr std::size_t kVoiceSecondsAt = 720;

using F = HeaderField;
constexpr BlockField kFields[] = {
    word(F::PaletteIndex, 132),
    word(F::ScaleLimitUpper, 136),
    word(F::ScaleLimitLower, 140),
    word(F::RangeIndex, 144),
    word(F::Emissivity, 152),
    word(F::CaptureTime, 284, FieldCoding::Date),
    word(F::ReferenceTemp, 320),
    word(F::EmissivityStored, 432),
    word(F::Humidity, 436),
    word(F::Distance, 440),
    word(F::Ambient, 444),
    word(F::DeviceCode, 708),
    word(F::Width, kWidthAt),
    word(F::Height, kHeightAt),
    word(F::CorrectionF1, 1160, FieldCoding::F32Truncated),
    word(F::CorrectionF2, 1164, FieldCoding::F32Truncated),
    readOnly(wholeOf(F::Correction1, 1160, -2000000000, 2000000000)),
    readOnly(wholeOf(F::Correction2, 1164, -2000000000, 2000000000)),
    word(F::AgcGain, 1172),
    word(F::AgcLevel, 1176),
};

// Returns the offset just past the first FF D9 byte pair in the file. A file without such a pair
// is not treated as RV9.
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
    const std::int32_t t = i32At(block, kTableWordAt);
    if (t < 0 || t > kMaxTable)
        return 0;
    // The chosen table must end inside the file: t = 2 needs three whole tables behind the block.
    const std::size_t end = base + kHeaderAt + kBlockSize + kTableBytes * (std::size_t(t) + 1);
    return end <= file.size() ? t : 0;
}

} // namespace

core::Result<CameraJpegImage> parseRv9Jpeg(std::span<const std::uint8_t> file)
{
    const auto base = baseOf(file);
    // The file must hold the block and at least table 0, which is the table tableOf falls back to.
    if (!base || file.size() < *base + kHeaderAt + kBlockSize + kTableBytes)
        return Failure::failure("Not an RV9 camera file.");
    const auto block = file.subspan(*base + kHeaderAt, kBlockSize);
    if (block[704] != 'R' || block[705] != 'V' || block[706] != '9')
        return Failure::failure("Not an RV9 camera file.");
    // The AD data may fill the space from base up to the header block, which is at most kHeaderAt
    // / 2 values.
    const std::size_t count = framePixels(i32At(block, kWidthAt), i32At(block, kHeightAt), kHeaderAt / 2);
    CameraJpegImage image;
    if (count == 0 || !readPixels(file, *base, count, image.pixels))
        return Failure::failure("The RV9 frame size is not usable.");
    image.layout = CameraLayout::RV9;
    image.modelType = core::ModelType::RV9;
    // The base and table are kept so encodeRv9 can write back to the same places.
    image.rv9Base = *base;
    image.rv9Table = tableOf(file, *base, block);
    image.block.assign(block.begin(), block.end());

    core::FrameHeader &h = image.header;
    h.setModel("RV9");
    readFields(block, kFields, h);
    h.GainConstant = static_cast<std::int16_t>(i32At(block, kGainTable + 4 * std::size_t(image.rv9Table)));
    h.tableIndex = image.rv9Table;

    // The chosen curve table is read as 16-bit values through the same helper as the AD data.
    const std::size_t curveAt = *base + kHeaderAt + kBlockSize + kTableBytes * std::size_t(image.rv9Table);
    h.curveCount = static_cast<std::uint16_t>(kCurveEntries);
    h.CalibrationCurve.resize(kCurveEntries);
    readPixels(file, curveAt, kCurveEntries, h.CalibrationCurve);

    image.voice = voiceBytes(file, *base + kVoiceAt,
                             std::int64_t(i32At(block, kVoiceSecondsAt)) * kVoiceBytesPerSecond);
    image.objects = readCameraObjects(file);
    return image;
}

namespace detail {

// Writes only the block and the AD data, leaving the curve tables and voice in file as they are,
// so file must be the RV9 file the image came from. Base comes from the image; file is scanned for
// it only when the image has none.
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
    writeFields(block, kFields, h);
    // A header table index outside 0..kMaxTable falls back to the table the file was read with.
    const std::int32_t t = h.tableIndex >= 0 && h.tableIndex <= kMaxTable ? h.tableIndex : image.rv9Table;
    putI32(block, kGainTable + 4 * std::size_t(t), h.GainConstant);
    writeBytes(file, *base + kHeaderAt, block);
    writePixels(file, *base, image.pixels);
    return {};
}

} // namespace detail
} // namespace tv::formats
