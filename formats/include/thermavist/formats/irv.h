#pragma once

// IRV recordings: a 68-byte header, for some models a block holding the
// camera's temperature table, then fixed-size frame records of raw detector
// values. All integers are little-endian.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tv::formats {

inline constexpr std::size_t kIrvHeaderSize = 68;
// Each record of a 'V' recording is followed by the JPEG length (4 bytes) and
// a block of this size holding the visible-light JPEG, zero-filled behind it.
inline constexpr std::size_t kIrvVisibleBlockSize = 102396;
inline constexpr std::size_t kIrvVisibleSize = 4 + kIrvVisibleBlockSize;

struct IrvHeader {
    std::array<char, 6> modelCode{}; // as stored: "QA102", "R-8", "D-9", ...
    std::array<std::uint8_t, 4> extras{};
    std::array<char, 20> startTime{}; // "%Y-%m-%d %H:%M:%S"
    std::array<char, 20> endTime{};
    std::int32_t frameCount = 0; // records written
    std::uint32_t durationMs = 0;
    std::int32_t rate10 = 0; // frames per second × 10, truncated

    std::string_view model() const; // modelCode up to its first NUL
    // QA104/QA105: a visible-light picture follows every record.
    bool hasVisible() const { return extras[0] == 'V'; }
    // QA104/QA105 with a visible channel: 1 frame scan, 2 field scan.
    int visibleScanDivisor() const { return extras[1]; }
    // QA105 in inverted-data mode: values 384…110975 of a record are 16383 - value.
    bool invertedData() const { return extras[2] == 3; }
    // QA101: the curve index written as one decimal digit; nothing otherwise.
    std::optional<int> curveIndex() const;
};

// The header's 68 bytes; parse needs at least that many.
std::array<std::uint8_t, kIrvHeaderSize> encodeIrvHeader(const IrvHeader &header);
std::optional<IrvHeader> parseIrvHeader(std::span<const std::uint8_t> bytes);

// frames / (duration × 0.001) × 10, truncated; 0 for a zero duration or no frames.
std::int32_t irvRate10(std::int64_t frames, std::uint32_t durationMs);

// Where a model's data lies in the file.
struct IrvLayout {
    std::string_view camera;     // the camera model the recording plays as ("R8", "S3", "D9", ...)
    std::size_t tableOffset = 0; // 0: no table block
    std::size_t tableBytes = 0;  // the block as written (R-8: 8192 or 24576, see tableValues)
    std::size_t firstFrame = kIrvHeaderSize;
    std::size_t recordSize = 0;   // the record alone
    std::size_t recordStride = 0; // record plus the visible block of 'V' recordings
    int width = 0;
    int height = 0;
    bool countFromLength = false; // the header's count is not used
};

// The layout of a header's model code and extras; codes not in the table are
// read as QA102.
IrvLayout irvLayoutFor(std::string_view storedModel, const std::array<std::uint8_t, 4> &extras = {});

// The camera model a stored code plays as: "R-8" → "R8", "D-9" → "D9",
// "D-1", "D-2", "D-4" → "S3"; others unchanged.
std::string_view irvCameraModel(std::string_view storedModel);
// The code a recording of a camera model stores: "R8" → "R-8", "D9" → "D-9".
std::string_view irvStoredModel(std::string_view cameraModel);

// Frames a file of `fileSize` bytes holds for its header: the header's count,
// or for the families counted by length, file length / record size. Never
// more than the records that begin inside the file.
std::int64_t irvFrameCount(const IrvHeader &header, const IrvLayout &layout, std::uint64_t fileSize);

// Values of the temperature table in a recording's table block (the bytes
// read from the block's offset, possibly fewer): R-8 4096 or 12288 (12288 when
// anything lies behind the first 4096), S3 and D-9 12288, RV9 32768, 0 otherwise.
std::size_t irvTableValues(std::string_view storedModel, std::span<const std::uint8_t> block);

// Byte offset of frame i.
std::uint64_t irvFrameOffset(const IrvLayout &layout, std::int64_t index);

// "OXIR-%Y-%m-%d %H%M%S.irv" for a local start time given as its parts.
std::string irvFileName(int year, int month, int day, int hour, int minute, int second);

// RV9 recordings: the AVI picture stream with the IRV file appended at the
// next multiple of 4096 (right behind an AVI that already ends on one, which
// is where the reader looks; recordings that put it 4096 further still play).
std::uint64_t irvAppendOffset(std::uint64_t aviSize);
// Where the IRV part of such an AVI begins: the RIFF size at offset 4 plus 8,
// rounded up to a multiple of 4096 (a multiple stays); nothing when the bytes
// are not a RIFF file.
std::optional<std::uint64_t> irvPartOffsetInAvi(std::span<const std::uint8_t> firstBytes);

} // namespace tv::formats
