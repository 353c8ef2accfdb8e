/*
 * Stores isotherm colour bands as one block and reads it back: a four-byte tag, a 16-bit version,
 * a 16-bit count, then one little-endian record per band holding the colour, the upper temperature
 * and the lower temperature. The encoder caps the count at kMaxIsothermRecords, and the decoder
 * refuses a wrong tag, a wrong version, an excess count or a truncated block. Colours are kept to
 * 24 bits in both directions.
 */
#include "thermavist/formats/isothermrecord.h"

#include <algorithm>

namespace tv::formats {

namespace {

constexpr std::uint8_t kTag[4] = {'I', 'S', 'O', 'T'};
constexpr std::uint16_t kVersion = 1;

// Low byte first, matching get16.
void put16(std::vector<std::uint8_t> &out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    for (int s = 0; s < 32; s += 8)
        out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The caller must make sure bytes at through at + 3 exist; DecodeIsothermBlock checks the total
// length before any call.
std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at)
{
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}

std::uint16_t get16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

} // namespace

std::vector<std::uint8_t> EncodeIsothermBlock(std::span<const IsothermBand> bands)
{
    // Bands past kMaxIsothermRecords are silently dropped.
    const std::size_t n = std::min(bands.size(), kMaxIsothermRecords);
    std::vector<std::uint8_t> out(std::begin(kTag), std::end(kTag));
    out.reserve(kIsothermBlockHeader + n * kIsothermRecordSize);
    put16(out, kVersion);
    put16(out, static_cast<std::uint16_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        put32(out, bands[i].colour & 0xffffffu);
        // Negative temperatures are written as two's-complement words and come back negative
        // through the int32 cast in the decoder.
        put32(out, static_cast<std::uint32_t>(bands[i].upperTemp10));
        put32(out, static_cast<std::uint32_t>(bands[i].lowerTemp10));
    }
    return out;
}

std::optional<std::vector<IsothermBand>> DecodeIsothermBlock(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kIsothermBlockHeader || !std::equal(std::begin(kTag), std::end(kTag), bytes.begin()))
        return std::nullopt;
    if (get16(bytes, 4) != kVersion)
        return std::nullopt;
    const std::size_t n = get16(bytes, 6);
    // The subtraction cannot wrap, because the size was already checked to cover the header. Bytes
    // after the last record are ignored.
    if (n > kMaxIsothermRecords || bytes.size() - kIsothermBlockHeader < n * kIsothermRecordSize)
        return std::nullopt;
    std::vector<IsothermBand> bands(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kIsothermBlockHeader + i * kIsothermRecordSize;
        bands[i].colour = get32(bytes, at) & 0xffffffu;
        bands[i].upperTemp10 = static_cast<std::int32_t>(get32(bytes, at + 4));
        bands[i].lowerTemp10 = static_cast<std::int32_t>(get32(bytes, at + 8));
    }
    return bands;
}

} // namespace tv::formats
