// BMP files: BITMAPFILEHEADER (14 bytes) + BITMAPINFOHEADER (40 bytes or one of
// its longer successors), optional palette, then the pixel rows.
#include "thermavist/core/picturecodec.h"

#include <array>
#include <cstring>
#include <string>

namespace tv::core {

namespace {

// Reads and writes uncompressed BMP files for Picture. encodeBmp writes the 14-byte file header
// and a 40-byte info header, adds a 256-entry grey ramp palette for grey pictures, then copies the
// picture's bytes unchanged. decodeBmp checks every header field and size it relies on before
// reading any pixel data. It then converts 1-, 4-, 8-, 24- or 32-bit rows into a Grey8 picture
// when every palette entry is grey, and into a Bgr24 picture otherwise, reversing the row order
// for top-down files. The little-endian helpers below serve both directions.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;

// Reads a little-endian 32-bit value starting at byte at; the caller must already know that at + 3
// lies inside d.
std::uint32_t u32At(std::span<const std::uint8_t> d, std::size_t at)
{
    return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
           static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

std::uint16_t u16At(std::span<const std::uint8_t> d, std::size_t at)
{
    return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

void put16(Bytes &out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes &out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Result<Picture> fail(const char *why)
{
    return Result<Picture>::failure(std::string("cannot decode BMP: ") + why);
}

} // namespace

Result<Bytes> encodeBmp(const Picture &picture)
{
    if (picture.isNull())
        return Result<Bytes>::failure("no picture to encode");
    const bool grey = picture.isGrey();
    // Grey pictures carry a palette so that readers map each byte to a grey. Pixels then start at
    // 14 + 40 + 1024 = 1078 for a grey picture and at 54 for a colour one.
    const std::size_t paletteSize = grey ? 256 * 4 : 0;
    const std::size_t pixelBytes = picture.bytes().size();
    const std::size_t offset = kFileHeaderSize + kInfoHeaderSize + paletteSize;
    const std::size_t fileSize = offset + pixelBytes;
    // The size field holds only 32 bits, so a larger file is refused rather than written with a
    // wrapped size.
    if (fileSize > 0xFFFFFFFFu)
        return Result<Bytes>::failure("picture too large for a BMP file");

    Bytes out;
    out.reserve(fileSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, static_cast<std::uint32_t>(fileSize));
    put32(out, 0); // two reserved words
    put32(out, static_cast<std::uint32_t>(offset));

    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(picture.width()));
    put32(out, static_cast<std::uint32_t>(picture.height())); // positive: bottom-up rows
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(picture.bitsPerPixel()));
    put32(out, kBiRgb);
    put32(out, static_cast<std::uint32_t>(pixelBytes));
    put32(out, 0); // no resolution recorded
    put32(out, 0);
    // Colours used: all 256 palette entries for grey, and 0 for colour, which has no palette.
    put32(out, grey ? 256 : 0);
    put32(out, 0);
    if (grey) {
        for (int i = 0; i < 256; ++i) {
            const auto v = static_cast<std::uint8_t>(i);
            // Each entry is B, G, R, reserved. Entry i is grey level i, so every pixel byte is its
            // own grey value.
            out.insert(out.end(), {v, v, v, 0});
        }
    }
    // Our rows already have the BMP layout (bottom-up, BGR, 4-byte padding).
    out.insert(out.end(), picture.bytes().begin(), picture.bytes().end());
    return out;
}

Result<Picture> decodeBmp(std::span<const std::uint8_t> data, std::size_t maxPixels)
{
    if (data.size() < kFileHeaderSize + kInfoHeaderSize)
        return fail("file too short");
    if (data[0] != 'B' || data[1] != 'M')
        return fail("not a BMP file");
    // Both values are widened to 64 bits so that the sums with header and pixel sizes below cannot
    // wrap.
    const std::uint64_t pixelOffset = u32At(data, 10);
    const std::uint64_t infoSize = u32At(data, 14);
    // An info header of at least 40 bytes that fits inside the data guarantees that the fields
    // read at offsets 18 to 49 exist. The extra fields of longer headers are ignored.
    if (infoSize < kInfoHeaderSize || kFileHeaderSize + infoSize > data.size())
        return fail("unsupported info header");

    const auto width = static_cast<std::int32_t>(u32At(data, 18));
    const auto rawHeight = static_cast<std::int32_t>(u32At(data, 22));
    const std::uint16_t planes = u16At(data, 26);
    const std::uint16_t bits = u16At(data, 28);
    const std::uint32_t compression = u32At(data, 30);
    const std::uint32_t colorsUsed = u32At(data, 46);

    if (planes != 1)
        return fail("bad plane count");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return fail("unsupported bit depth");
    if (compression != kBiRgb)
        return fail("compressed BMP files are not supported");
    // Negative height means top-down rows; INT32_MIN has no positive counterpart.
    if (rawHeight == 0 || rawHeight == INT32_MIN)
        return fail("bad height");
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    if (!Picture::sizeAllowed(width, height, maxPixels))
        return fail("picture size out of range");

    // Palette: directly after the info header, 4 bytes (B, G, R, 0) per entry.
    std::array<Bgr, 256> palette{};
    std::uint32_t paletteCount = 0;
    bool greyPalette = true;
    if (bits <= 8) {
        const std::uint32_t maxColors = 1u << bits;
        // A colorsUsed of 0 means a full palette: 2 entries at 1 bit, 16 at 4 bits, 256 at 8 bits.
        paletteCount = colorsUsed == 0 ? maxColors : colorsUsed;
        if (paletteCount > maxColors)
            return fail("palette too large");
        const std::uint64_t paletteAt = kFileHeaderSize + infoSize;
        const std::uint64_t paletteEnd = paletteAt + 4ull * paletteCount;
        // The palette must lie inside the file and end no later than the point where the pixels
        // begin.
        if (paletteEnd > data.size() || paletteEnd > pixelOffset)
            return fail("palette outside the file");
        for (std::uint32_t i = 0; i < paletteCount; ++i) {
            const std::size_t at = static_cast<std::size_t>(paletteAt) + 4 * i;
            palette[i] = {data[at], data[at + 1], data[at + 2]};
            greyPalette = greyPalette && palette[i].b == palette[i].g && palette[i].g == palette[i].r;
        }
    }

    // File rows are padded to a multiple of 4 bytes. Five pixels at 24 bits are 120 bits, and (120
    // + 31) / 32 × 4 gives 16 bytes; ten pixels at 1 bit give 4 bytes.
    const std::uint64_t srcStride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    if (pixelOffset < kFileHeaderSize + infoSize)
        return fail("pixel data overlaps the header");
    if (pixelOffset + srcStride * static_cast<std::uint64_t>(height) > data.size())
        return fail("pixel data truncated");

    // 24- and 32-bit files always become Bgr24. Palette files become Grey8 only when every entry
    // read has equal B, G and R.
    const bool grey = bits <= 8 && greyPalette;
    Picture picture(width, height, grey ? Picture::Format::Grey8 : Picture::Format::Bgr24);
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const std::uint8_t *src = data.data() + pixelOffset + srcStride * static_cast<std::uint64_t>(fileRow);
        // Bottom-up files store the bottom row first, as we do.
        const int y = topDown ? fileRow : height - 1 - fileRow;
        std::uint8_t *dst = picture.scanLine(y);
        if (bits == 24) {
            // A 24-bit file row is already B, G, R per pixel, so it is copied without its padding.
            std::memcpy(dst, src, 3 * static_cast<std::size_t>(width));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            Bgr c;
            if (bits == 32) {
                c = {src[4 * x], src[4 * x + 1], src[4 * x + 2]};
            } else {
                // The leftmost pixel sits in the high bits of a byte. At 4 bits, x = 2 reads the
                // high nibble of byte 1 (shift 4) and x = 3 reads its low nibble (shift 0).
                const int perByte = 8 / bits;
                const int shift = 8 - bits * (x % perByte + 1);
                const unsigned index = (src[x / perByte] >> shift) & ((1u << bits) - 1);
                // Indices past the palette show black rather than reading beyond it.
                c = index < paletteCount ? palette[index] : Bgr{};
            }
            if (grey) {
                dst[x] = c.g;
            } else {
                dst[3 * x] = c.b;
                dst[3 * x + 1] = c.g;
                dst[3 * x + 2] = c.r;
            }
        }
    }
    return picture;
}

} // namespace tv::core
