#pragma once

// Little helpers shared by the camera JPEG layouts: fixed-offset fields of a
// block, capture time words, and the AD data and object block placement.

#include "thermavist/core/frameheader.h"
#include "thermavist/formats/camerajpeg.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tv::formats::detail {

// Field access inside a block whose size was checked by the caller; reads
// outside the block give 0 and writes outside it are dropped.
std::int32_t i32At(std::span<const std::uint8_t> block, std::size_t offset);
float f32At(std::span<const std::uint8_t> block, std::size_t offset);
void putI32(std::span<std::uint8_t> block, std::size_t offset, std::int32_t value);
void putF32(std::span<std::uint8_t> block, std::size_t offset, float value);

// The header fields the layouts keep at fixed offsets of their blocks.
enum class HeaderField {
    PaletteIndex,
    ScaleLimitUpper,
    ScaleLimitLower,
    RangeIndex,
    Emissivity,
    EmissivityStored,
    Humidity,
    Distance,
    Ambient,
    ReferenceTemp,
    DeviceCode,
    Width,
    Height,
    AgcGain,
    AgcLevel,
    CorrectionF1,
    CorrectionF2,
    Correction1,
    Correction2,
    Extra1,
    Extra2,
    Extra3,
    Extra4,
    Extra5,
    CaptureTime, // the date codings only
    None,        // fixed words
};

// How a field is stored at its offset.
enum class FieldCoding {
    I32,          // a 32-bit word, cast to the field's type
    Ranged,       // a word; outside low … high it reads as value
    Emissivity,   // a word, read through usableEmissivity
    F32,          // a float
    F32Whole,     // a float whose whole part, clamped to low … high (0 when not finite), is the field
    F32Truncated, // a float read truncated; written only when that changes its whole part
    Date,         // six words Y M D h m s; a time that does not parse leaves them
    DateFrom2000, // the same with years below 2000 counted from 2000; a time that does
                  // not parse is written as the current one
    Fixed,        // the word `value`, written only
};

// One row of a layout's field table.
struct BlockField {
    HeaderField field = HeaderField::None;
    std::size_t offset = 0;
    FieldCoding coding = FieldCoding::I32;
    bool written = true;
    std::int32_t low = 0, high = 0, value = 0;
};

constexpr BlockField word(HeaderField field, std::size_t offset, FieldCoding coding = FieldCoding::I32)
{
    return {field, offset, coding};
}
constexpr BlockField ranged(HeaderField field, std::size_t offset, std::int32_t low, std::int32_t high,
                            std::int32_t fallback)
{
    return {field, offset, FieldCoding::Ranged, true, low, high, fallback};
}
constexpr BlockField wholeOf(HeaderField field, std::size_t offset, std::int32_t low, std::int32_t high)
{
    return {field, offset, FieldCoding::F32Whole, true, low, high};
}
constexpr BlockField fixedWord(std::size_t offset, std::int32_t value)
{
    return {HeaderField::None, offset, FieldCoding::Fixed, true, 0, 0, value};
}
constexpr BlockField readOnly(BlockField row)
{
    row.written = false;
    return row;
}

// A table of shared rows followed by a layout's own.
template <std::size_t A, std::size_t B>
constexpr std::array<BlockField, A + B> joinFields(const std::array<BlockField, A> &a,
                                                   const std::array<BlockField, B> &b)
{
    std::array<BlockField, A + B> rows{};
    for (std::size_t i = 0; i < A; ++i)
        rows[i] = a[i];
    for (std::size_t i = 0; i < B; ++i)
        rows[A + i] = b[i];
    return rows;
}

// Fills the header fields of the table from the block.
void readFields(std::span<const std::uint8_t> block, std::span<const BlockField> fields,
                core::FrameHeader &h);
// Writes the table's written fields into the block; stampTime writes the
// current time into DateFrom2000 words.
void writeFields(std::span<std::uint8_t> block, std::span<const BlockField> fields,
                 const core::FrameHeader &h, bool stampTime = false);

// Six consecutive words year, month, day, hour, minute, second.
std::array<std::int32_t, 6> dateWords(std::span<const std::uint8_t> block, std::size_t offset);
// Parses "Y-M-D h:m:s"; nullopt when the text does not hold six numbers.
std::optional<std::array<std::int32_t, 6>> parseCaptureTime(std::string_view text);
std::array<std::int32_t, 6> currentLocalTime();

// width × height when both are positive and the frame fits the limit, else 0.
std::size_t framePixels(std::int32_t width, std::int32_t height, std::size_t maxPixels);

// AD data at offset: nothing is read when it would run past the file.
bool readPixels(std::span<const std::uint8_t> file, std::size_t offset, std::size_t count,
                std::vector<std::int16_t> &out);
void writePixels(std::vector<std::uint8_t> &file, std::size_t offset, std::span<const std::int16_t> pixels);
void writeBytes(std::vector<std::uint8_t> &file, std::size_t offset, std::span<const std::uint8_t> bytes);
// Pads the file with zeros up to size.
void growTo(std::vector<std::uint8_t> &file, std::size_t size);

// The object block at kCameraObjectsOffset, when the file has one.
std::vector<ObjectRecord> readCameraObjects(std::span<const std::uint8_t> file);
// Writes the object block (padding a shorter file); nothing when there are no objects.
void writeCameraObjects(std::vector<std::uint8_t> &file, std::span<const ObjectRecord> objects);

// The stored bytes of a voice recording: at most `length` bytes from offset,
// limited to what the file holds and to what playback decodes.
std::vector<std::uint8_t> voiceBytes(std::span<const std::uint8_t> file, std::size_t offset,
                                     std::int64_t length);

// Layout writers; file is already a copy of the original bytes.
core::Status encodeR8Family(std::vector<std::uint8_t> &file, const CameraJpegImage &image,
                            CameraLayout layout);
core::Status encodeRv9(std::vector<std::uint8_t> &file, const CameraJpegImage &image);
core::Status encodeRv8(std::vector<std::uint8_t> &file, const CameraJpegImage &image, CameraLayout layout,
                       const Rv8WriteOptions &options);

} // namespace tv::formats::detail
