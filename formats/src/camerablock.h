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
