/*
 * Implements table-driven access to the fixed-offset header blocks of the camera JPEG layouts:
 * readFields decodes each BlockField row's word into a FrameHeader member and writeFields encodes
 * the members back, with withField mapping each HeaderField to its member. Raw word access goes
 * through i32At and putI32. The file also places AD pixel data and the object block in the file
 * bytes, padding with zeros when a write lands past the end, and cuts out the stored voice
 * recording bytes.
 */
#include "camerablock.h"

#include "thermavist/formats/adpcm.h"
#include "thermavist/formats/bytereader.h"
#include "thermavist/formats/bytewriter.h"

#include <QDateTime>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

namespace tv::formats::detail {

namespace {

// Marks an object block at kCameraObjectsOffset; the fourth byte is a zero.
constexpr std::uint8_t kObjectMagic[4] = {'o', 'b', 'j', 0};

// Calls fn with the header member behind a numeric field.
template <typename Header, typename Fn> void withField(Header &h, HeaderField field, Fn &&fn)
{
    // CaptureTime and None have no member, so fn is not called: setField changes nothing and
    // fieldValue returns T{} for them. The date codings handle captureTime themselves.
    switch (field) {
    case HeaderField::PaletteIndex: fn(h.paletteIndex); break;
    case HeaderField::ScaleLimitUpper: fn(h.scaleLimitUpper); break;
    case HeaderField::ScaleLimitLower: fn(h.scaleLimitLower); break;
    case HeaderField::RangeIndex: fn(h.rangeIndex); break;
    case HeaderField::Emissivity: fn(h.emissivity); break;
    case HeaderField::EmissivityStored: fn(h.emissivityStored); break;
    case HeaderField::Humidity: fn(h.humidity); break;
    case HeaderField::Distance: fn(h.distance); break;
    case HeaderField::Ambient: fn(h.ambient); break;
    case HeaderField::ReferenceTemp: fn(h.ReferenceTemp); break;
    case HeaderField::DeviceCode: fn(h.deviceCode); break;
    case HeaderField::Width: fn(h.width); break;
    case HeaderField::Height: fn(h.height); break;
    case HeaderField::AgcGain: fn(h.agcGain); break;
    case HeaderField::AgcLevel: fn(h.agcLevel); break;
    case HeaderField::CorrectionF1: fn(h.correctionF1); break;
    case HeaderField::CorrectionF2: fn(h.correctionF2); break;
    case HeaderField::Correction1: fn(h.correction1); break;
    case HeaderField::Correction2: fn(h.correction2); break;
    case HeaderField::Extra1: fn(h.extra1); break;
    case HeaderField::Extra2: fn(h.extra2); break;
    case HeaderField::Extra3: fn(h.extra3); break;
    case HeaderField::Extra4: fn(h.extra4); break;
    case HeaderField::Extra5: fn(h.extra5); break;
    case HeaderField::CaptureTime:
    case HeaderField::None: break;
    }
}

template <typename T> void setField(core::FrameHeader &h, HeaderField field, T value)
{
    withField(h, field, [value](auto &member) {
        // Converts to the member's own type, so a float stored into an integer member truncates
        // toward zero, for example 3.9 becomes 3.
        member = static_cast<std::remove_reference_t<decltype(member)>>(value);
    });
}

template <typename T> T fieldValue(const core::FrameHeader &h, HeaderField field)
{
    T value{};
    withField(h, field, [&value](const auto &member) { value = static_cast<T>(member); });
    return value;
}

void setCaptureTime(core::FrameHeader &h, int yearDigits, const std::array<std::int32_t, 6> &t)
{
    char text[64];
    // The year is zero-padded to at least yearDigits characters; every other part is two digits.
    std::snprintf(text, sizeof text, "%0*d-%02d-%02d %02d:%02d:%02d", yearDigits, t[0], t[1], t[2], t[3],
                  t[4], t[5]);
    core::setFixedText(h.captureTime, text);
}

void putDateWords(std::span<std::uint8_t> block, std::size_t offset, const std::array<std::int32_t, 6> &t)
{
    for (std::size_t i = 0; i < 6; ++i)
        putI32(block, offset + 4 * i, t[i]);
}

} // namespace

std::int32_t i32At(std::span<const std::uint8_t> block, std::size_t offset)
{
    ByteReader r(block);
    // When the seek or the read leaves the reader failed, the result is 0.
    if (!r.seek(offset))
        return 0;
    const std::int32_t v = r.i32le();
    return r.ok() ? v : 0;
}

float f32At(std::span<const std::uint8_t> block, std::size_t offset)
{
    // A word outside the block reads as the bits of 0.0f.
    return std::bit_cast<float>(i32At(block, offset));
}

void putI32(std::span<std::uint8_t> block, std::size_t offset, std::int32_t value)
{
    // Tested as two conditions so offset + 4 cannot overflow. Example: offset 10 in a 12-byte
    // block leaves 2 bytes, so nothing is written.
    if (offset > block.size() || block.size() - offset < 4)
        return;
    const auto u = static_cast<std::uint32_t>(value);
    // Least significant byte first, matching the little-endian reads.
    for (int i = 0; i < 4; ++i)
        block[offset + std::size_t(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

void putF32(std::span<std::uint8_t> block, std::size_t offset, float value)
{
    putI32(block, offset, std::bit_cast<std::int32_t>(value));
}

void readFields(std::span<const std::uint8_t> block, std::span<const BlockField> fields, core::FrameHeader &h)
{
    for (const BlockField &f : fields) {
        switch (f.coding) {
        case FieldCoding::I32: setField(h, f.field, i32At(block, f.offset)); break;
        case FieldCoding::Ranged: {
            const std::int32_t v = i32At(block, f.offset);
            // Example: low 0, high 3, fallback 1 and a stored 7 give 1; a stored 2 gives 2.
            setField(h, f.field, v >= f.low && v <= f.high ? v : f.value);
            break;
        }
        case FieldCoding::Emissivity:
            // The stored word passes through core::usableEmissivity before reaching the member.
            setField(h, f.field, core::usableEmissivity(i32At(block, f.offset)));
            break;
        case FieldCoding::F32: setField(h, f.field, f32At(block, f.offset)); break;
        case FieldCoding::F32Whole: {
            const float v = f32At(block, f.offset);
            const float low = static_cast<float>(f.low), high = static_cast<float>(f.high);
            // Clamping before the cast keeps the conversion in range; NaN or infinity gives 0.
            // Example: 42.7 with range 0 to 40 gives 40; 12.9 gives 12.
            setField(h, f.field, std::isfinite(v) ? static_cast<std::int32_t>(std::clamp(v, low, high)) : 0);
            break;
        }
        // The truncated value stays a float until setField converts it to the member's type.
        case FieldCoding::F32Truncated: setField(h, f.field, std::trunc(f32At(block, f.offset))); break;
        case FieldCoding::Date: setCaptureTime(h, 4, dateWords(block, f.offset)); break;
        case FieldCoding::DateFrom2000: {
            auto t = dateWords(block, f.offset);
            // A stored year below 2000 is offset by 2000 before the text is built.
            if (t[0] < 2000)
                t[0] += 2000;
            setCaptureTime(h, 2, t);
            break;
        }
        case FieldCoding::Fixed: break;
        }
    }
}

void writeFields(std::span<std::uint8_t> block, std::span<const BlockField> fields,
                 const core::FrameHeader &h, bool stampTime)
{
    for (const BlockField &f : fields) {
        // Read-only rows are skipped, so the block keeps its original bytes there.
        if (!f.written)
            continue;
        switch (f.coding) {
        case FieldCoding::I32:
        case FieldCoding::Ranged:
        // These three write the member's integer value as is, with no range check or emissivity
        // conversion on the way out.
        case FieldCoding::Emissivity: putI32(block, f.offset, fieldValue<std::int32_t>(h, f.field)); break;
        case FieldCoding::F32: putF32(block, f.offset, fieldValue<float>(h, f.field)); break;
        case FieldCoding::F32Whole:
            // The whole number is stored as a float; any fraction the block held is lost.
            putF32(block, f.offset, static_cast<float>(fieldValue<std::int32_t>(h, f.field)));
            break;
        case FieldCoding::F32Truncated: {
            // Unchanged whole parts keep the stored fraction.
            const float v = fieldValue<float>(h, f.field);
            // Example: a stored 36.6 with a member of 36 is left as 36.6; a member of 37 writes
            // 37.0.
            if (std::trunc(f32At(block, f.offset)) != v)
                putF32(block, f.offset, v);
            break;
        }
        case FieldCoding::Date:
            // A time that does not parse leaves the block's existing words.
            if (const auto t = parseCaptureTime(core::fixedText(h.captureTime)))
                putDateWords(block, f.offset, *t);
            break;
        case FieldCoding::DateFrom2000: {
            auto t = parseCaptureTime(core::fixedText(h.captureTime));
            // The year is written as parsed or as the full current year, not counted from 2000.
            if (!t || stampTime)
                t = currentLocalTime();
            putDateWords(block, f.offset, *t);
            break;
        }
        // A fixed row writes its constant whatever the header holds.
        case FieldCoding::Fixed: putI32(block, f.offset, f.value); break;
        }
    }
}

std::array<std::int32_t, 6> dateWords(std::span<const std::uint8_t> block, std::size_t offset)
{
    std::array<std::int32_t, 6> words{};
    for (std::size_t i = 0; i < 6; ++i)
        words[i] = i32At(block, offset + 4 * i);
    return words;
}

std::optional<std::array<std::int32_t, 6>> parseCaptureTime(std::string_view text)
{
    const std::string copy(text);
    std::array<int, 6> v{};
    // The copy gives sscanf a NUL-terminated string; all six numbers must convert, and any text
    // after the sixth is ignored.
    if (std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6)
        return std::nullopt;
    return std::array<std::int32_t, 6>{v[0], v[1], v[2], v[3], v[4], v[5]};
}

std::array<std::int32_t, 6> currentLocalTime()
{
    // Uses the local time zone.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

std::size_t framePixels(std::int32_t width, std::int32_t height, std::size_t maxPixels)
{
    // Each side is capped at 0xFFFF so the product cannot overflow. Example: 640 × 480 gives
    // 307200 if that is within maxPixels, otherwise 0.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return 0;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    return n <= maxPixels ? n : 0;
}

bool readPixels(std::span<const std::uint8_t> file, std::size_t offset, std::size_t count,
                std::vector<std::int16_t> &out)
{
    // Divides the remaining bytes instead of multiplying count by 2, so a huge count cannot
    // overflow; a trailing odd byte is ignored.
    if (offset > file.size() || (file.size() - offset) / 2 < count)
        return false;
    ByteReader r(file);
    // The check above keeps this seek in range.
    r.seek(offset);
    out.resize(count);
    return r.i16leArray(out);
}

void growTo(std::vector<std::uint8_t> &file, std::size_t size)
{
    if (file.size() < size)
        file.resize(size, 0);
}

void writeBytes(std::vector<std::uint8_t> &file, std::size_t offset, std::span<const std::uint8_t> bytes)
{
    // Bytes landing past the end grow the file with zeros first; bytes inside it are overwritten.
    growTo(file, offset + bytes.size());
    std::copy(bytes.begin(), bytes.end(), file.begin() + std::ptrdiff_t(offset));
}

void writePixels(std::vector<std::uint8_t> &file, std::size_t offset, std::span<const std::int16_t> pixels)
{
    // Encoding through ByteWriter stores the pixels little-endian on any host.
    ByteWriter w;
    w.i16leArray(pixels);
    writeBytes(file, offset, w.data());
}

std::vector<ObjectRecord> readCameraObjects(std::span<const std::uint8_t> file)
{
    // Needs the four magic bytes plus a 32-bit count.
    if (file.size() < kCameraObjectsOffset + 8 ||
        std::memcmp(file.data() + kCameraObjectsOffset, kObjectMagic, 4) != 0)
        return {};
    const std::int32_t count = i32At(file, kCameraObjectsOffset + 4);
    if (count <= 0)
        return {};
    // The records are those of IRI object blocks, which count in 16 bits;
    // readObjectBlock stops at the end of the data anyway.
    const auto records = file.subspan(kCameraObjectsOffset + 8);
    std::vector<std::uint8_t> block;
    block.reserve(records.size() + 2);
    // A count above 65535 is clamped to 65535 before it is stored as the two-byte little-endian
    // prefix.
    const auto n = static_cast<std::uint16_t>(std::min<std::int32_t>(count, 0xFFFF));
    block.push_back(static_cast<std::uint8_t>(n & 0xFF));
    block.push_back(static_cast<std::uint8_t>(n >> 8));
    block.insert(block.end(), records.begin(), records.end());
    return readObjectBlock(block);
}

void writeCameraObjects(std::vector<std::uint8_t> &file, std::span<const ObjectRecord> objects)
{
    if (objects.empty())
        return;
    const auto block = writeObjectBlock(objects); // u16 count, then the records
    // Recovers the stored count from the block's first two bytes, low byte first.
    const std::uint16_t count = static_cast<std::uint16_t>(block[0] | (block[1] << 8));
    ByteWriter w;
    w.bytes(kObjectMagic);
    w.i32le(count);
    // The camera form is the magic, a 32-bit count and the records without their two-byte prefix.
    w.bytes(std::span(block).subspan(2));
    growTo(file, kCameraObjectsOffset);
    // Overwrites from the fixed offset; bytes beyond the new block keep their old contents.
    writeBytes(file, kCameraObjectsOffset, w.data());
}

std::vector<std::uint8_t> voiceBytes(std::span<const std::uint8_t> file, std::size_t offset,
                                     std::int64_t length)
{
    // Nothing for a non-positive length or an offset at or past the end.
    if (length <= 0 || offset >= file.size())
        return {};
    // Two samples per byte; playback never decodes more than this.
    constexpr std::size_t kMaxBytes = kCameraVoiceMaxSamples / 2;
    // Example: length 5000 at offset 100 in a 3000-byte file gives min(5000, 2900) = 2900 bytes,
    // then at most kMaxBytes.
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::min<std::int64_t>(length, 1LL << 40)),
                                          file.size() - offset);
    n = std::min(n, kMaxBytes);
    return {file.begin() + std::ptrdiff_t(offset), file.begin() + std::ptrdiff_t(offset + n)};
}

} // namespace tv::formats::detail
