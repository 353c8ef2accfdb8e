/*
 * Reads and writes the fixed-size header of an IRV recording, and maps the header's stored model
 * code to a frame layout: camera name, table block position and size, first-frame offset, record
 * size and image size. parseIrvHeader gives an IrvHeader, and its model() code plus the extras
 * bytes go into irvLayoutFor. irvFrameCount and irvFrameOffset then use that layout to find frames
 * in a file of known size. The remaining helpers derive the frame rate, the R-8 table length, the
 * file name, and where an IRV part starts after an AVI file, rounded to 4096 bytes.
 */
#include "thermavist/formats/irv.h"

#include "thermavist/formats/bytereader.h"
#include "thermavist/formats/bytewriter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace tv::formats {

namespace {

// Returns the bytes before the first NUL, or the whole array when no NUL is present, so a field
// filled to the end still yields N characters.
template <std::size_t N> std::string_view untilNul(const std::array<char, N> &field)
{
    const auto end = std::find(field.begin(), field.end(), '\0');
    return {field.data(), std::size_t(end - field.begin())};
}

// Rows with countFromLength take the frame count from the file size rather than the header. A
// tableBytes of zero means the model has no table block, and visibleCapable lets a 'V' in
// extras[0] widen each record.
struct LayoutRow {
    std::string_view stored;
    std::string_view camera;
    std::size_t tableOffset, tableBytes, firstFrame, recordSize;
    int width, height;
    bool countFromLength;
    bool visibleCapable;
};

constexpr std::size_t H = kIrvHeaderSize;
constexpr LayoutRow kLayouts[] = {
    {"QA102", "QA102", 0, 0, H, 163840, 320, 256, false, false},
    {"QA103", "QA103", 0, 0, H, 154240, 320, 240, false, false},
    {"QB201", "QB201", 0, 0, H, 154240, 320, 240, false, false},
    {"QA101", "QA101", 0, 0, H, 154240, 320, 240, false, false},
    {"QA104", "QA104", 0, 0, H, 154240, 320, 240, false, true},
    {"QA105", "QA105", 0, 0, H, 222976, 384, 288, false, true},
    {"RV8", "RV8", 0, 0, H, 222976, 384, 288, false, false},
    // 8192 bytes (4096 values) for older cameras; the block reserves 24576.
    {"R-8", "R8", 9668, 24576, 45056, 40960, 160, 120, true, false},
    {"S3", "S3", 9668, 24576, 45056, 40960, 160, 120, true, false},
    {"D-1", "S3", 0, 0, 65536, 40960, 160, 120, true, false},
    {"D-2", "S3", 0, 0, 65536, 40960, 160, 120, true, false},
    {"D-4", "S3", 0, 0, 65536, 40960, 160, 120, true, false},
    {"D-9", "D9", 38468, 24576, 65536, 225280, 384, 288, true, false},
    {"RV9", "RV9", 38468, 65536, 106496, 617172, 640, 480, true, false},
};

// Stored codes in the table are unique, so the first match is the only match. An unknown code
// falls back to the first row, so callers always get some layout.
const LayoutRow &rowFor(std::string_view stored)
{
    for (const LayoutRow &row : kLayouts) {
        if (row.stored == stored)
            return row;
    }
    return kLayouts[0];
}

} // namespace

std::string_view IrvHeader::model() const
{
    return untilNul(modelCode);
}

// Only a QA101 header whose first extras byte is a decimal digit has a curve index; for example,
// extras[0] == '3' gives 3.
std::optional<int> IrvHeader::curveIndex() const
{
    if (model() != "QA101" || extras[0] < '0' || extras[0] > '9')
        return std::nullopt;
    return extras[0] - '0';
}

// Fields are written in the same order that parseIrvHeader reads them; the zero u16 matches its
// skip(2). The writer's output is copied into a zeroed array, so a short output is zero-padded and
// a longer one is cut at kIrvHeaderSize.
std::array<std::uint8_t, kIrvHeaderSize> encodeIrvHeader(const IrvHeader &header)
{
    ByteWriter w;
    w.bytes({reinterpret_cast<const std::uint8_t *>(header.modelCode.data()), header.modelCode.size()});
    w.bytes(header.extras);
    w.bytes({reinterpret_cast<const std::uint8_t *>(header.startTime.data()), header.startTime.size()});
    w.bytes({reinterpret_cast<const std::uint8_t *>(header.endTime.data()), header.endTime.size()});
    w.u16le(0);
    w.u32le(std::uint32_t(header.frameCount));
    w.u32le(header.durationMs);
    w.u32le(std::uint32_t(header.rate10));
    w.u32le(0);
    std::array<std::uint8_t, kIrvHeaderSize> bytes{};
    std::copy_n(w.data().begin(), std::min(w.data().size(), bytes.size()), bytes.begin());
    return bytes;
}

// Needs a whole header; the reader is limited to the first kIrvHeaderSize bytes, so any trailing
// data is ignored. One ok() check at the end covers every field read.
std::optional<IrvHeader> parseIrvHeader(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kIrvHeaderSize)
        return std::nullopt;
    ByteReader r(bytes.first(kIrvHeaderSize));
    IrvHeader h;
    const auto copy = [&](auto &field) {
        const auto source = r.bytes(field.size());
        std::copy(source.begin(), source.end(), reinterpret_cast<std::uint8_t *>(field.data()));
    };
    copy(h.modelCode);
    copy(h.extras);
    copy(h.startTime);
    copy(h.endTime);
    r.skip(2);
    h.frameCount = r.i32le();
    h.durationMs = r.u32le();
    h.rate10 = r.i32le();
    if (!r.ok())
        return std::nullopt;
    return h;
}

// Gives frames per second in tenths: 300 frames over 10000 ms is 300 * 10000 / 10000 = 300, which
// is 30.0 fps. Frames are capped at INT32_MAX before the multiply, so the product fits in 64 bits,
// and the quotient is capped again.
std::int32_t irvRate10(std::int64_t frames, std::uint32_t durationMs)
{
    if (durationMs == 0 || frames <= 0)
        return 0;
    // In integers: exact truncation, and no overflow for short, busy recordings.
    const std::int64_t rate = std::min<std::int64_t>(frames, INT32_MAX) * 10000 / std::int64_t(durationMs);
    return std::int32_t(std::min<std::int64_t>(rate, INT32_MAX));
}

IrvLayout irvLayoutFor(std::string_view storedModel, const std::array<std::uint8_t, 4> &extras)
{
    const LayoutRow &row = rowFor(storedModel);
    IrvLayout layout;
    layout.camera = row.camera;
    layout.tableOffset = row.tableOffset;
    layout.tableBytes = row.tableBytes;
    layout.firstFrame = row.firstFrame;
    layout.recordSize = row.recordSize;
    // For example, QA105 with extras[0] == 'V' strides 222976 + kIrvVisibleSize bytes, while RV8
    // never adds the visible size.
    layout.recordStride = row.recordSize + (row.visibleCapable && extras[0] == 'V' ? kIrvVisibleSize : 0);
    layout.width = row.width;
    layout.height = row.height;
    layout.countFromLength = row.countFromLength;
    return layout;
}

// Unknown codes come back unchanged; rowFor instead falls back to the first row. D-1, D-2 and D-4
// all report S3.
std::string_view irvCameraModel(std::string_view storedModel)
{
    for (const LayoutRow &row : kLayouts) {
        if (row.stored == storedModel)
            return row.camera;
    }
    return storedModel;
}

// Only R8 and D9 are mapped back; S3 returns "S3" even when the file was stored as D-1, D-2 or
// D-4.
std::string_view irvStoredModel(std::string_view cameraModel)
{
    if (cameraModel == "R8")
        return "R-8";
    if (cameraModel == "D9")
        return "D-9";
    return cameraModel;
}

// Worked example for S3 (first frame 45056, stride 40960) with a 200000-byte file: byLength = 4
// and afterFirst = 154944, so beginning = 4. Frame 3 starts at 167936, inside the file, though it
// runs past the end.
std::int64_t irvFrameCount(const IrvHeader &header, const IrvLayout &layout, std::uint64_t fileSize)
{
    if (layout.recordStride == 0 || fileSize <= layout.firstFrame)
        return 0;
    const std::uint64_t afterFirst = fileSize - layout.firstFrame;
    if (layout.countFromLength) {
        // The count includes the header area, so its last frame may lie partly
        // past the end; one that would begin at or past the end is not counted.
        const std::uint64_t byLength = fileSize / layout.recordStride;
        const std::uint64_t beginning = (afterFirst + layout.recordStride - 1) / layout.recordStride;
        return std::int64_t(std::min(byLength, beginning));
    }
    // For header-counted layouts, the smaller of the whole records present and the header's count
    // is used; a header count of zero or below gives 0.
    const std::uint64_t whole = afterFirst / layout.recordStride;
    return header.frameCount <= 0
               ? 0
               : std::int64_t(std::min<std::uint64_t>(whole, std::uint64_t(header.frameCount)));
}

// Returns a count of values, not bytes: 12288 values fill the 24576-byte S3 and D-9 block, and
// 32768 fill RV9's 65536 bytes. Models with no table return 0.
std::size_t irvTableValues(std::string_view storedModel, std::span<const std::uint8_t> block)
{
    if (storedModel == "R-8") {
        // Older cameras send 4096 values; the rest of the block is then never written.
        constexpr std::size_t kShort = 4096 * 2;
        const bool longTable = block.size() > kShort && std::any_of(block.begin() + kShort, block.end(),
                                                                    [](std::uint8_t b) { return b != 0; });
        return longTable ? 12288 : 4096;
    }
    if (storedModel == "S3" || storedModel == "D-9")
        return 12288;
    if (storedModel == "RV9")
        return 32768;
    return 0;
}

// The index is not checked against irvFrameCount.
std::uint64_t irvFrameOffset(const IrvLayout &layout, std::int64_t index)
{
    return layout.firstFrame + std::uint64_t(index) * layout.recordStride;
}

std::string irvFileName(int year, int month, int day, int hour, int minute, int second)
{
    char name[64];
    std::snprintf(name, sizeof name, "OXIR-%04d-%02d-%02d %02d%02d%02d.irv", year, month, day, hour, minute,
                  second);
    return name;
}

// Rounds up to a multiple of 4096: 10000 becomes 12288, and 8192 stays 8192.
std::uint64_t irvAppendOffset(std::uint64_t aviSize)
{
    return (aviSize + 4095) / 4096 * 4096;
}

// The RIFF size field excludes the 8-byte tag and size, so the file ends at size + 8. That end is
// rounded up as in irvAppendOffset; for example, size 10000 gives 12288. Fewer than 8 input bytes
// give nullopt.
std::optional<std::uint64_t> irvPartOffsetInAvi(std::span<const std::uint8_t> firstBytes)
{
    ByteReader r(firstBytes);
    const std::uint32_t riff = r.u32le();
    const std::uint32_t size = r.u32le();
    if (!r.ok() || riff != 0x46464952u) // "RIFF"
        return std::nullopt;
    const std::uint64_t end = std::uint64_t(size) + 8;
    return (end + 4095) / 4096 * 4096;
}

} // namespace tv::formats
