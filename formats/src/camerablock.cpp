#include "camerablock.h"

#include "thermavist/formats/adpcm.h"
#include "thermavist/formats/bytereader.h"
#include "thermavist/formats/bytewriter.h"

#include <QDateTime>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

namespace tv::formats::detail {

namespace {
constexpr std::uint8_t kObjectMagic[4] = {'o', 'b', 'j', 0};
}

std::int32_t i32At(std::span<const std::uint8_t> block, std::size_t offset)
{
    ByteReader r(block);
    if (!r.seek(offset))
        return 0;
    const std::int32_t v = r.i32le();
    return r.ok() ? v : 0;
}

float f32At(std::span<const std::uint8_t> block, std::size_t offset)
{
    return std::bit_cast<float>(i32At(block, offset));
}

void putI32(std::span<std::uint8_t> block, std::size_t offset, std::int32_t value)
{
    if (offset > block.size() || block.size() - offset < 4)
        return;
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        block[offset + std::size_t(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

void putF32(std::span<std::uint8_t> block, std::size_t offset, float value)
{
    putI32(block, offset, std::bit_cast<std::int32_t>(value));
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
    if (std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6)
        return std::nullopt;
    return std::array<std::int32_t, 6>{v[0], v[1], v[2], v[3], v[4], v[5]};
}

std::array<std::int32_t, 6> currentLocalTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

std::size_t framePixels(std::int32_t width, std::int32_t height, std::size_t maxPixels)
{
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return 0;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    return n <= maxPixels ? n : 0;
}

bool readPixels(std::span<const std::uint8_t> file, std::size_t offset, std::size_t count,
                std::vector<std::int16_t> &out)
{
    if (offset > file.size() || (file.size() - offset) / 2 < count)
        return false;
    ByteReader r(file);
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
    growTo(file, offset + bytes.size());
    std::copy(bytes.begin(), bytes.end(), file.begin() + std::ptrdiff_t(offset));
}

void writePixels(std::vector<std::uint8_t> &file, std::size_t offset, std::span<const std::int16_t> pixels)
{
    ByteWriter w;
    w.i16leArray(pixels);
    writeBytes(file, offset, w.data());
}

std::vector<ObjectRecord> readCameraObjects(std::span<const std::uint8_t> file)
{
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
    const std::uint16_t count = static_cast<std::uint16_t>(block[0] | (block[1] << 8));
    ByteWriter w;
    w.bytes(kObjectMagic);
    w.i32le(count);
    w.bytes(std::span(block).subspan(2));
    growTo(file, kCameraObjectsOffset);
    writeBytes(file, kCameraObjectsOffset, w.data());
}

std::vector<std::uint8_t> voiceBytes(std::span<const std::uint8_t> file, std::size_t offset,
                                     std::int64_t length)
{
    if (length <= 0 || offset >= file.size())
        return {};
    // Two samples per byte; playback never decodes more than this.
    constexpr std::size_t kMaxBytes = kCameraVoiceMaxSamples / 2;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::min<std::int64_t>(length, 1LL << 40)),
                                          file.size() - offset);
    n = std::min(n, kMaxBytes);
    return {file.begin() + std::ptrdiff_t(offset), file.begin() + std::ptrdiff_t(offset + n)};
}

} // namespace tv::formats::detail
