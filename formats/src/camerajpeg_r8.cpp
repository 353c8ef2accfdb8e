// R8, S3 and D9 camera JPEGs: one header block at a fixed offset, the AD data
// behind it (or at a fixed place for D9), an optional raw visible picture.
#include "camerablock.h"

#include "thermavist/formats/bytewriter.h"

#include <algorithm>
#include <string_view>

namespace tv::formats {
namespace {

using namespace detail;
using Failure = core::Result<CameraJpegImage>;

// One row of kVariants. The letters, versions, device and marker fields decide whether a file has
// this layout, and the sizes and offsets locate its parts. blockOffset and a non-zero adOffset
// count from the start of the file, while remarkOffset and curveOffset count from the start of the
// block.
struct Variant {
    CameraLayout layout;
    char letters[2];
    std::string_view versions; // accepted characters after the letters, the first one is written; empty: any
    std::int32_t device;       // D9: the device word tells the variant and is written; 0: any
    std::int32_t marker;       // R8v1: the marker word tells the variant (as does the file's length); 0: none
    std::size_t minLength;     // the file must be longer than this
    std::size_t blockOffset;
    std::size_t blockSize;
    std::size_t curveEntries;
    std::size_t remarkOffset;
    std::size_t curveOffset;
    std::size_t adOffset; // 0: right behind the block
};

// In every variant the curve ends exactly at the end of its block.
constexpr Variant kVariants[] = {
    {CameraLayout::R8v1, {'R', '8'}, " ", 0, 33, 71588, 40320, 14736, 4096, 5520, 6544, 0},
    {CameraLayout::R8v2, {'R', '8'}, " ", 0, 0, 71588, 40320, 31268, 12288, 5668, 6692, 0},
    {CameraLayout::R8v3, {'R', '8'}, "13", 0, 0, 71588, 40320, 31748, 12288, 6148, 7172, 0},
    {CameraLayout::S3, {'S', '3'}, "", 0, 0, 106836, 71040, 35796, 12288, 10196, 11220, 0},
    {CameraLayout::D9v1, {'D', '9'}, "", 9, 0, 251304, 215348, 35956, 12288, 10356, 11380, 1332648},
    {CameraLayout::D9v2, {'D', '9'}, "", 10, 0, 251304, 215348, 37328, 12288, 11728, 12752, 1334020},
};

// These offsets, and kGainIndexAt and kGainTable below, count from the start of the header block
// and are the same for every variant. kMarkedFileLength is a whole-file length.
constexpr std::size_t kLettersAt = 484;
constexpr std::size_t kVersionAt = 486;
constexpr std::size_t kDeviceAt = 488;
constexpr std::size_t kWidthAt = 492;
constexpr std::size_t kHeightAt = 496;
constexpr std::size_t kMarkerAt = 608;
constexpr std::size_t kMarkedFileLength = 492816; // what variant-1 cameras write
constexpr std::size_t kGainIndexAt = 80;
constexpr std::size_t kGainTable = 732;
constexpr std::size_t kRemarkBytes = 1024;
constexpr std::size_t kMaxPixels = 1u << 22;

using F = HeaderField;
// readFields and writeFields move these words between the block and FrameHeader. The gain index
// word at kGainIndexAt and the marker word are not among them.
constexpr BlockField kFields[] = {
    word(F::PaletteIndex, 64),
    word(F::ScaleLimitUpper, 68),
    word(F::ScaleLimitLower, 72),
    word(F::RangeIndex, 76),
    word(F::Emissivity, 84),
    word(F::EmissivityStored, 152),
    word(F::Humidity, 156),
    word(F::Distance, 160),
    word(F::Ambient, 164),
    word(F::CaptureTime, 380, FieldCoding::Date),
    word(F::DeviceCode, kDeviceAt),
    word(F::Width, kWidthAt),
    word(F::Height, kHeightAt),
    word(F::ReferenceTemp, 504),
    word(F::CorrectionF1, 708, FieldCoding::F32),
    word(F::CorrectionF2, 712, FieldCoding::F32),
    word(F::AgcGain, 720),
    word(F::AgcLevel, 724),
};

// Returns the row for layout. A layout with no row gets kVariants[1], the R8v2 row.
const Variant &variantOf(CameraLayout layout)
{
    for (const Variant &v : kVariants) {
        if (v.layout == layout)
            return v;
    }
    return kVariants[1];
}

// Rows without a fixed place put the AD data at the block's end: for R8v1 that is 71588 + 14736 =
// 86324. The D9 rows give absolute offsets beyond their blocks.
std::size_t adOffsetOf(const Variant &v)
{
    return v.adOffset != 0 ? v.adOffset : v.blockOffset + v.blockSize;
}

// The size test comes before subspan so the block always lies inside the file. A D9 file with
// device word 9 matches only D9v1, and one with 10 matches only D9v2. R8v1 also needs marker word
// 33 or a file of exactly kMarkedFileLength bytes.
bool recognised(const Variant &v, std::span<const std::uint8_t> file)
{
    if (file.size() <= v.minLength || file.size() < v.blockOffset + v.blockSize)
        return false;
    const auto block = file.subspan(v.blockOffset, v.blockSize);
    if (block[kLettersAt] != std::uint8_t(v.letters[0]) ||
        block[kLettersAt + 1] != std::uint8_t(v.letters[1]))
        return false;
    if (!v.versions.empty() &&
        v.versions.find(static_cast<char>(block[kVersionAt])) == std::string_view::npos)
        return false;
    if (v.device != 0 && i32At(block, kDeviceAt) != v.device)
        return false;
    return v.marker == 0 || i32At(block, kMarkerAt) == v.marker || file.size() == kMarkedFileLength;
}

// The index word picks one 32-bit gain constant from the table at kGainTable. Index 3, for
// example, gives 732 + 12 = 744, which is valid when 748 bytes fit in the block. A negative index,
// or an entry past the block, yields 0. A real entry can never be 0, because the table starts at
// 732. The 64-bit arithmetic keeps a huge index from wrapping.
std::size_t gainOffset(std::span<const std::uint8_t> block)
{
    const std::int64_t g = i32At(block, kGainIndexAt);
    const std::int64_t offset = std::int64_t(kGainTable) + 4 * g;
    return g >= 0 && offset + 4 <= std::int64_t(block.size()) ? std::size_t(offset) : 0;
}

// Returns false when the gain index, the frame size or the AD data is unusable, so the caller can
// try the next row.
bool readVariant(const Variant &v, std::span<const std::uint8_t> file, CameraJpegImage &image)
{
    const auto block = file.subspan(v.blockOffset, v.blockSize);
    const std::size_t gain = gainOffset(block);
    const std::size_t count = framePixels(i32At(block, kWidthAt), i32At(block, kHeightAt), kMaxPixels);
    if (gain == 0 || count == 0 || !readPixels(file, adOffsetOf(v), count, image.pixels))
        return false;
    image.layout = v.layout;
    // The raw block is kept so encodeR8Family can write back the words that FrameHeader does not
    // hold.
    image.block.assign(block.begin(), block.end());
    core::FrameHeader &h = image.header;
    readFields(block, kFields, h);
    const char name[3] = {v.letters[0], v.letters[1], 0};
    h.setModel(name);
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

    // When a raw visible picture is present, it directly follows the AD data. For example, 76800
    // pixels in R8v1 would put it at 86324 + 153600 = 239924. The first test keeps the unsigned
    // subtraction from wrapping.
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

// Rows are tried in table order, and the first one that is recognised and reads cleanly wins. R8v1
// must come before R8v2, since both accept the same letters and version and only R8v1 asks for the
// marker proof. Each try starts from a fresh image.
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

// Builds the header block for layout and writes it, the AD data and a full-size raw visible
// picture into file. Every check runs before the first write, so a failure leaves file as it was.
core::Status encodeR8Family(std::vector<std::uint8_t> &file, const CameraJpegImage &image,
                            CameraLayout layout)
{
    const Variant &v = variantOf(layout);
    const core::FrameHeader &h = image.header;
    std::vector<std::uint8_t> block = image.block;
    // The kept block is reused only when its size equals this row's block size. Every row's size
    // differs, so a reused block came from a file of the same layout.
    const bool fresh = block.size() != v.blockSize;
    if (fresh) {
        // No copy from a file of this layout: start from an empty block.
        block.assign(v.blockSize, 0);
        block[kLettersAt] = std::uint8_t(v.letters[0]);
        block[kLettersAt + 1] = std::uint8_t(v.letters[1]);
        // R8v3 writes '1', its first accepted character. Layouts that accept any version get a
        // space.
        block[kVersionAt] = v.versions.empty() ? ' ' : v.versions[0];
    }
    writeFields(block, kFields, h);
    // Device and marker are forced after writeFields so that recognised picks this same row when
    // the file is read back.
    if (v.device != 0)
        putI32(block, kDeviceAt, v.device);
    // The gain goes to the entry named by the block's own index word. A fresh block holds index 0,
    // which is offset 732. When gainOffset rejects the index, no gain is written.
    if (const std::size_t gain = gainOffset(block))
        putI32(block, gain, h.GainConstant);
    if (v.marker != 0)
        putI32(block, kMarkerAt, v.marker);

    // The header keeps 119 characters of the 1024-byte remark; an unchanged
    // remark keeps all of the stored text.
    const auto stored = std::span(block).subspan(v.remarkOffset, kRemarkBytes);
    const auto end = std::find(stored.begin(), stored.end(), std::uint8_t(0));
    std::string storedText(stored.begin(), end);
    core::FrameHeader probe;
    core::setFixedText(probe.remark, storedText);
    // The stored text goes through the same fixed-size field as the header's remark, so the two
    // compare equal when the remark was left alone. Zero-filling before the copy clears any longer
    // old text and leaves the new text zero-terminated.
    if (core::fixedText(probe.remark) != core::fixedText(h.remark)) {
        std::fill(stored.begin(), stored.end(), 0);
        const auto text = core::fixedText(h.remark);
        std::copy(text.begin(), text.end(), stored.begin());
    }
    // Only entries the header can supply are written, and never more than the row holds, so the
    // curve stays inside the block. Later entries keep the kept block's values, or zeros.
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
    // Only a picture of exactly kCameraVisibleBytes bytes is written, directly behind the AD data,
    // where readVariant looks for it.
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
