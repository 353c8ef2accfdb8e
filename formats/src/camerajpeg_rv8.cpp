// RV8-layout camera JPEGs: a header block, layout word, remark and curve at
// fixed offsets behind the picture (also used by some R8, S3 and D9 cameras).
#include "camerablock.h"

#include <algorithm>
#include <cmath>

namespace tv::formats {
namespace {

using namespace detail;
using core::ModelType;
using Failure = core::Result<CameraJpegImage>;

// These are absolute file offsets. The writer's 3072-byte area from kBlockAt ends at 175744, just
// past the layout word at 175740, which is exactly where the remark starts. The remark's 1024
// bytes end at the curve, and 8192 four-byte curve words end at kAdAt, 209536.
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
// This layout word value marks layout B; any other value reads as layout A.
constexpr std::int32_t kLayoutB = 5;
// Per range: the gain constant, then six camera words.
constexpr std::size_t kRangeTable = 620;
// One range entry is seven 32-bit words, 28 bytes: the gain, then the six camera words.
constexpr std::size_t kRangeEntryWords = 7;
constexpr std::size_t kUpperAt = 92;
constexpr std::size_t kLowerAt = 96;
constexpr std::size_t kRangeAt = 100;
constexpr std::size_t kFahrenheitAt = 248; // layout B: 1 when the limits are in 0.1 °F
// Each letter takes its own 32-bit word, and the reader uses only its low byte.
constexpr std::size_t kLettersAt[] = {464, 468, 472};
constexpr std::size_t kDeviceAt = 480;
constexpr std::size_t kWidthAt = 484;
constexpr std::size_t kHeightAt = 488;
constexpr std::size_t kVoiceSecondsAt = 492;
constexpr std::size_t kAmbientAt = 496;
// Device 8 may keep the ambient temperature in another word.
constexpr std::size_t kAlternativeAmbientAt = 560;
constexpr std::size_t kAlternativeAmbientFlagAt = 564;

using F = HeaderField;
// Offsets from kBlockAt; the writer starts from an empty area, so words that
// are not written read back as zero.
constexpr auto kSharedFields = std::to_array<BlockField>({
    word(F::PaletteIndex, 88),
    word(F::ScaleLimitUpper, kUpperAt),
    word(F::ScaleLimitLower, kLowerAt),
    word(F::RangeIndex, kRangeAt),
    word(F::EmissivityStored, 168),
    word(F::Humidity, 172),
    word(F::Distance, 176),
    wholeOf(F::ReferenceTemp, 180, -32768, 32767),
    word(F::Extra1, 184),
    word(F::Emissivity, 244, FieldCoding::Emissivity),
    word(F::CaptureTime, 276, FieldCoding::DateFrom2000),
    fixedWord(kLettersAt[0], 'R'),
    fixedWord(kLettersAt[1], 'V'),
    fixedWord(kLettersAt[2], '8'),
    word(F::DeviceCode, kDeviceAt),
    word(F::Width, kWidthAt),
    word(F::Height, kHeightAt),
    word(F::Ambient, kAmbientAt),
    word(F::CorrectionF1, 596, FieldCoding::F32),
    word(F::CorrectionF2, 600, FieldCoding::F32),
    readOnly(wholeOf(F::Correction1, 596, -2000000000, 2000000000)),
    readOnly(wholeOf(F::Correction2, 600, -2000000000, 2000000000)),
    ranged(F::Extra2, 604, 1, 7, 1),
    word(F::AgcGain, 608),
    word(F::AgcLevel, 612),
    word(F::Extra3, 616), // an f32 kept by its bits
});
// Layout A and B differ in where the last two words are and in the layout word.
constexpr auto kLayoutAWords = std::to_array<BlockField>({
    ranged(F::Extra4, 732, 1, 1000, 100),
    ranged(F::Extra5, 740, 1, 1000, 100),
});
// Layout B also writes its layout word, 3068 bytes into the area. That is outside the 792-byte
// block but inside the writer's area.
constexpr auto kLayoutBWords = std::to_array<BlockField>({
    ranged(F::Extra4, 760, 1, 1000, 100),
    ranged(F::Extra5, 768, 1, 1000, 100),
    fixedWord(kLayoutWordAt - kBlockAt, kLayoutB),
});
constexpr auto kLayoutAFields = joinFields(kSharedFields, kLayoutAWords);
constexpr auto kLayoutBFields = joinFields(kSharedFields, kLayoutBWords);
// These extra letters are written only when Rv8WriteOptions asks for them.
constexpr auto kPcLetters =
    std::to_array<BlockField>({fixedWord(576, 'P'), fixedWord(580, 'C'), fixedWord(584, '8')});

std::span<const BlockField> fieldsOf(bool layoutB)
{
    if (layoutB)
        return kLayoutBFields;
    return kLayoutAFields;
}

// Returns the block offset of a range entry: range 2 gives 620 + 28 × 2 = 676.
std::size_t rangeEntry(int range)
{
    return kRangeTable + 4 * kRangeEntryWords * std::size_t(range);
}

// Converts tenths of °F to tenths of °C, rounded to the nearest value and clamped to 16 bits. For
// example, 986 (98.6 °F) gives (986 - 320) × 5 / 9 = 370.
std::int16_t fahrenheitToCelsius10(std::int32_t f10)
{
    const double c = (double(f10) - 320.0) * 5.0 / 9.0;
    return static_cast<std::int16_t>(std::clamp(std::lround(c), -32768L, 32767L));
}

} // namespace

// A file shorter than kAdAt cannot hold the block, remark and curve. The layout word is read from
// the file and decides the block size before anything inside the block is used.
core::Result<CameraJpegImage> parseRv8Jpeg(std::span<const std::uint8_t> file)
{
    if (file.size() < kAdAt)
        return Failure::failure("Not an RV8-layout camera file.");
    const bool layoutB = i32At(file, kLayoutWordAt) == kLayoutB;
    const auto block = file.subspan(kBlockAt, layoutB ? kBlockSizeB : kBlockSizeA);
    std::string letters;
    // Letters stop at the first zero, so a file whose third letter word is zero reads as two
    // letters, such as R8.
    for (const std::size_t at : kLettersAt) {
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
    // The frame may fill the space from kAdAt up to the voice, which is at most 417830 pixels.
    const std::size_t count =
        framePixels(i32At(block, kWidthAt), i32At(block, kHeightAt), (kVoiceAt - kAdAt) / 2);
    if (count == 0 || !readPixels(file, kAdAt, count, image.pixels))
        return Failure::failure("The RV8 frame size is not usable.");
    image.layout = layoutB ? CameraLayout::RV8B : CameraLayout::RV8A;
    image.modelType = type;
    // Only RV8 itself gets the RV8 converter. R8, S3 and D9 files in this layout use the R8 one.
    image.converterKind = type == ModelType::RV8 ? core::ConverterKind::RV8 : core::ConverterKind::R8;
    image.block.assign(block.begin(), block.end());

    core::FrameHeader &h = image.header;
    h.setModel(letters);
    readFields(block, fieldsOf(layoutB), h);
    // Layout B with the Fahrenheit flag stores the limits in 0.1 °F. The converted values replace
    // what readFields stored.
    if (layoutB && i32At(block, kFahrenheitAt) == 1) {
        h.scaleLimitUpper = fahrenheitToCelsius10(i32At(block, kUpperAt));
        h.scaleLimitLower = fahrenheitToCelsius10(i32At(block, kLowerAt));
    }
    if (h.deviceCode == 8 && i32At(block, kAlternativeAmbientFlagAt) == 1)
        h.ambient = static_cast<std::int16_t>(i32At(block, kAlternativeAmbientAt));
    // The stored word, not the 16-bit range index, picks the table entry.
    const std::int32_t range = i32At(block, kRangeAt);
    // A range outside 0 to 3 leaves GainConstant and rangeData as they were after readFields.
    if (range >= 0 && range <= 3) {
        const std::size_t entry = rangeEntry(range);
        h.GainConstant = static_cast<std::int16_t>(i32At(block, entry));
        // Six 32-bit camera words kept as low/high halves.
        for (std::size_t i = 0; i < 6; ++i) {
            const auto w = static_cast<std::uint32_t>(i32At(block, entry + 4 * (i + 1)));
            // The low half comes first, matching the order encodeRv8 uses to rebuild the word.
            h.rangeData[2 * i] = static_cast<std::int16_t>(w & 0xFFFF);
            h.rangeData[2 * i + 1] = static_cast<std::int16_t>(w >> 16);
        }
    }

    // The remark begins with a count word, clamped to 0..255, followed by one character per 32-bit
    // word in its low byte. 255 characters end exactly at 175744 + 4 + 1020 = kCurveAt. Reading
    // also stops at the first zero character.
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
    // Curve entries are 32-bit words, of which only the low 16 bits are kept.
    for (std::size_t i = 0; i < kCurveEntries; ++i)
        h.CalibrationCurve[i] = static_cast<std::int16_t>(i32At(file, kCurveAt + 4 * i) & 0xFFFF);

    // The voice length is the block's seconds word times 16000 bytes, starting at kVoiceAt.
    image.voice =
        voiceBytes(file, kVoiceAt, std::int64_t(i32At(block, kVoiceSecondsAt)) * kVoiceBytesPerSecond);
    image.objects = readCameraObjects(file);
    return image;
}

namespace detail {

// Writes the area, a zeroed remark, the curve and the AD data at their absolute offsets. The voice
// region is not written. The frame check runs before any write.
core::Status encodeRv8(std::vector<std::uint8_t> &file, const CameraJpegImage &image, CameraLayout layout,
                       const Rv8WriteOptions &options)
{
    const core::FrameHeader &h = image.header;
    if (image.pixels.empty() || image.pixels.size() != std::size_t(h.width) * h.height ||
        image.pixels.size() > (kVoiceAt - kAdAt) / 2)
        return core::Status::failure("The frame does not fit an RV8 camera file.");
    const bool layoutB = layout == CameraLayout::RV8B;
    std::vector<std::uint8_t> area(kAreaSize, 0);
    writeFields(area, fieldsOf(layoutB), h, options.newCaptureTime);
    if (options.pcLetters)
        writeFields(area, kPcLetters, h);
    // The range entry uses the packing the reader unpacks: the gain word, then each low/high pair
    // joined back into one 32-bit word.
    if (h.rangeIndex <= 3) {
        const std::size_t entry = rangeEntry(h.rangeIndex);
        putI32(area, entry, h.GainConstant);
        for (std::size_t i = 0; i < 6; ++i) {
            const auto w = std::uint32_t(std::uint16_t(h.rangeData[2 * i])) |
                           (std::uint32_t(std::uint16_t(h.rangeData[2 * i + 1])) << 16);
            putI32(area, entry + 4 * (i + 1), static_cast<std::int32_t>(w));
        }
    }

    // Each curve entry becomes a 32-bit word holding the sign-extended 16-bit value. Entries the
    // header cannot supply stay zero.
    std::vector<std::uint8_t> curve(kCurveEntries * 4, 0);
    const std::size_t entries = std::min(h.usableCurveCount(), kCurveEntries);
    for (std::size_t i = 0; i < entries; ++i)
        putI32(curve, 4 * i, h.CalibrationCurve[i]);

    writeBytes(file, kBlockAt, area);
    // The remark's count word is written as 0, so a file read back has an empty remark.
    writeBytes(file, kRemarkAt, std::vector<std::uint8_t>(kRemarkBytes, 0));
    writeBytes(file, kCurveAt, curve);
    writePixels(file, kAdAt, image.pixels);
    return {};
}

} // namespace detail
} // namespace tv::formats
