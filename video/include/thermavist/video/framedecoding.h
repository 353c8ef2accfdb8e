#pragma once

// Where the detector values of a frame begin, and what the camera wrote in
// the lines in front of them, for a live frame (a back-end's slot) and for a
// played one (an IRV record) of every family.
//
// The leading lines carry the camera's frame counter (u32) and, where the
// camera has no settings file of its own, its AD-to-curve-index factor (i16,
// the GainConstant of the conversion; 0 when the camera leaves it unsaid):
//   QA103/QB201  AB CD, counter at 2 and factor at 8, big-endian
//   RV8          AB CD (or CD AB), counter at 2, factor at 6, little-endian
//   R8/S3/D9     counter at 0, factor at 4 of the camera data, little-endian
//   RV9          width, height, counter at 4, factor at 8 of the camera data
//   QA104/QA105  counter at 12 of the first image row (the factor is K_F)
// QA101 and QA102 frames carry no leading line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tv::video {

struct DecodedFrame {
    bool accepted = false;                    // false: the frame lacks its marker and is not shown
    std::size_t imageOffset = 0;              // bytes from the frame's start to the first value
    std::optional<std::uint32_t> cameraFrame; // the counter of the leading line
    std::int16_t gainConstant = 0;            // the camera's factor; 0: keep the model's own
    bool invertedData = false;                // QA104/QA105: the inverted-data mark (3C 75)
};

DecodedFrame decodeFrame(std::string_view modelCode, bool live, std::span<const std::uint8_t> frame,
                         int width);

// How a family stores its 16-bit values.
enum class ValueCoding {
    Little,     // little-endian, used as they are
    Big,        // big-endian, used as they are (QA101)
    BigQuarter, // big-endian, shifted right by 2 (QA102)
    BigOffset,  // big-endian, less 8192 (QA103, QB201)
};
// The coding of a family's frames as the document reads them.
ValueCoding frameValueCoding(std::string_view modelCode);

// values.size() values from `data`; values the data does not hold read as
// zero bytes would, adjusted as the coding adjusts every value.
void decodeFrameValues(ValueCoding coding, std::span<const std::uint8_t> data,
                       std::span<std::int16_t> values);

} // namespace tv::video
