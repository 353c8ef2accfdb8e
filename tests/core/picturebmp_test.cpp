/*
 * Tests the BMP codec. encodeBmp writes a 14-byte file header, a 40-byte info header and the
 * Picture's stored bottom-up rows, with a 256-entry grey ramp palette for Grey8. decodeBmp reads
 * 24- and 32-bit files, 1-, 4- and 8-bit palette files and top-down files back into a Picture.
 * Failures cover every truncated prefix, corrupted header fields, palettes that do not fit and a
 * caller's pixel limit, and each must carry a message. The helpers build or patch files byte by
 * byte at the fixed header offsets.
 */
#include "thermavist/core/picturecodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace tv::core;

namespace {

// Seeded random picture; for Grey8 the first random byte is written straight into the row, so the
// stored grey value is known however setPixel treats a colour on a grey picture.
Picture randomPicture(int w, int h, Picture::Format format, unsigned seed)
{
    Picture p(w, h, format);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto v = static_cast<std::uint8_t>(rng());
            p.setPixel(x, y, {v, static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())});
            if (format == Picture::Format::Grey8)
                p.scanLine(y)[x] = v;
        }
    return p;
}

std::uint32_t u32(const Bytes &b, std::size_t at)
{
    // Little-endian read; the top byte is widened to unsigned first so shifting it by 24 cannot
    // overflow a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void put32(Bytes &b, std::size_t at, std::uint32_t v)
{
    // Little-endian write of the four bytes, lowest first.
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A hand-made BMP with a palette; rows given top-down, one index byte each.
Bytes paletteBmp(int bits, const std::vector<Bgr> &palette,
                 const std::vector<std::vector<std::uint8_t>> &rows)
{
    const auto w = static_cast<std::uint32_t>(rows[0].size());
    // A row holds w × bits bits rounded up to a whole 32-bit word: 9 one-bit pixels need (9 + 31)
    // / 32 × 4 = 4 bytes.
    const std::size_t stride = (w * bits + 31) / 32 * 4;
    // Pixels follow the 54 header bytes and four bytes (blue, green, red, unused) per palette
    // entry.
    const std::size_t offset = 54 + 4 * palette.size();
    Bytes b(offset + stride * rows.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    // File size at 2, pixel offset at 10, info size 40 at 14, then width, a positive and so
    // bottom-up height, one plane at 26, bit depth at 28 and colours used at 46; compression at 30
    // stays 0.
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, static_cast<std::uint32_t>(offset));
    put32(b, 14, 40);
    put32(b, 18, w);
    put32(b, 22, static_cast<std::uint32_t>(rows.size()));
    b[26] = 1;
    b[28] = static_cast<std::uint8_t>(bits);
    put32(b, 46, static_cast<std::uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        b[54 + 4 * i] = palette[i].b;
        b[55 + 4 * i] = palette[i].g;
        b[56 + 4 * i] = palette[i].r;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Top-down input row r becomes stored row rows.size() − 1 − r.
        std::uint8_t *dst = b.data() + offset + stride * (rows.size() - 1 - r);
        for (std::size_t x = 0; x < w; ++x) {
            const int perByte = 8 / bits;
            // Packs from the most significant bit: at 4 bits x = 0 shifts by 4 and x = 1 by 0; at
            // 8 bits each index fills its byte.
            dst[x / perByte] |= rows[r][x] << (8 - bits * (x % perByte + 1));
        }
    }
    return b;
}

} // namespace

TEST(Bmp, TwentyFourBitRoundTripWithOddWidth)
{
    const Picture p = randomPicture(5, 3, Picture::Format::Bgr24, 1);
    const auto bmp = encodeBmp(p);
    ASSERT_TRUE(bmp);
    // 14 + 40 header bytes, then 3 rows of 15 pixel bytes padded to 16.
    ASSERT_EQ(bmp->size(), 54u + 48u);
    // File size 54 + 48 = 102, with pixels starting right after the two headers.
    EXPECT_EQ(u32(*bmp, 2), 102u);
    EXPECT_EQ(u32(*bmp, 10), 54u);
    EXPECT_EQ(u32(*bmp, 22), 3u); // positive height: bottom-up
    EXPECT_EQ((*bmp)[28], 24);
    // The encoded pixel block matches the Picture's own stored rows byte for byte, padding
    // included.
    EXPECT_EQ(0, std::memcmp(bmp->data() + 54, p.bytes().data(), 48));
    const auto back = decodeBmp(*bmp);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, p);
}

TEST(Bmp, GreyRoundTripWithOddWidthStaysGrey)
{
    const Picture p = randomPicture(7, 3, Picture::Format::Grey8, 2);
    const auto bmp = encodeBmp(p);
    ASSERT_TRUE(bmp);
    // 256 palette entries × 4 bytes = 1024, then 3 rows of 7 grey bytes padded to 8.
    ASSERT_EQ(bmp->size(), 54u + 1024u + 24u);
    EXPECT_EQ((*bmp)[28], 8);
    // Entry 200 holds 200 in blue, green and red and 0 in the fourth byte.
    EXPECT_EQ(u32(*bmp, 54 + 4 * 200), 0x00C8C8C8u); // grey ramp palette
    const auto back = decodeBmp(*bmp);
    ASSERT_TRUE(back) << back.error();
    EXPECT_TRUE(back->isGrey());
    EXPECT_EQ(*back, p);
}

TEST(Bmp, TopDownFilesDecodeTheRightWayUp)
{
    const Picture p = randomPicture(3, 4, Picture::Format::Bgr24, 3);
    Bytes bmp = encodeBmp(p).value();
    const std::size_t stride = p.stride();
    Bytes flipped = bmp;
    for (std::size_t r = 0; r < 4; ++r)
        std::memcpy(flipped.data() + 54 + r * stride, bmp.data() + 54 + (3 - r) * stride, stride);
    put32(flipped, 22, static_cast<std::uint32_t>(-4));
    const auto back = decodeBmp(flipped);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, p);
}

TEST(Bmp, ColourPaletteBecomesTwentyFourBit)
{
    // Row 0 is indices 0 1 2 and row 1 is 2 1 7; the palette is not all grey, so the result is
    // 24-bit.
    const auto bmp = paletteBmp(8, {{0, 0, 255}, {255, 0, 0}, {9, 9, 9}}, {{0, 1, 2}, {2, 1, 7}});
    const auto p = decodeBmp(bmp);
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(p->format(), Picture::Format::Bgr24);
    EXPECT_EQ((Bgr{0, 0, 255}), p->pixel(0, 0));
    EXPECT_EQ((Bgr{255, 0, 0}), p->pixel(1, 0));
    EXPECT_EQ((Bgr{9, 9, 9}), p->pixel(0, 1));
    EXPECT_EQ((Bgr{0, 0, 0}), p->pixel(2, 1)); // index past the palette
}

TEST(Bmp, FourAndOneBitGreyPalettesBecomeGrey)
{
    // All three palette entries are grey, so 4-bit input decodes to Grey8, each pixel taking its
    // entry's value.
    const auto four = decodeBmp(paletteBmp(4, {{0, 0, 0}, {60, 60, 60}, {255, 255, 255}}, {{1, 2, 0}}));
    ASSERT_TRUE(four) << four.error();
    EXPECT_TRUE(four->isGrey());
    EXPECT_EQ(four->pixel(0, 0).g, 60);
    EXPECT_EQ(four->pixel(1, 0).g, 255);
    EXPECT_EQ(four->pixel(2, 0).g, 0);

    // Nine 1-bit pixels spill into a second byte, which checks the bit order across a byte
    // boundary.
    const auto one = decodeBmp(paletteBmp(1, {{0, 0, 0}, {255, 255, 255}}, {{1, 0, 0, 1, 1, 0, 1, 0, 1}}));
    ASSERT_TRUE(one) << one.error();
    ASSERT_EQ(one->width(), 9);
    const int expected[] = {255, 0, 0, 255, 255, 0, 255, 0, 255};
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(one->pixel(x, 0).g, expected[x]) << x;
}

TEST(Bmp, ThirtyTwoBitIgnoresTheFourthByte)
{
    // Hand-built 2 × 1 file at 32 bits: 8 pixel bytes, already a multiple of four.
    Bytes b(54 + 8, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, 2);
    put32(b, 22, 1);
    b[26] = 1;
    b[28] = 32;
    const std::uint8_t pixels[] = {1, 2, 3, 99, 4, 5, 6, 99};
    std::memcpy(b.data() + 54, pixels, 8);
    const auto p = decodeBmp(b);
    ASSERT_TRUE(p) << p.error();
    // The second pixel's first three bytes are blue, green and red; its 99 is dropped.
    EXPECT_EQ((Bgr{4, 5, 6}), p->pixel(1, 0));
}

TEST(Bmp, EveryTruncationFailsCleanly)
{
    const Bytes bmp = encodeBmp(randomPicture(5, 3, Picture::Format::Grey8, 4)).value();
    // Every prefix, including the empty one, must be refused.
    for (std::size_t n = 0; n < bmp.size(); ++n)
        EXPECT_FALSE(decodeBmp({bmp.data(), n})) << n;
}

TEST(Bmp, HostileHeadersFail)
{
    const Bytes good = encodeBmp(randomPicture(4, 4, Picture::Format::Bgr24, 5)).value();
    ASSERT_TRUE(decodeBmp(good));
    const struct {
        const char *what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"magic", 0, 0x4D41},
        {"pixel offset past end", 10, 0x7FFFFFF0},
        {"pixel offset in header", 10, 20},
        {"info size huge", 14, 0xFFFFFF00},
        {"info size short", 14, 12},
        {"width zero", 18, 0},
        {"width negative", 18, 0xFFFFFFFF},
        {"width huge", 18, 0x7FFFFFFF},
        {"height zero", 22, 0},
        {"height INT_MIN", 22, 0x80000000},
        {"height huge", 22, 0x00100000},
        {"planes", 26, 2},
        {"bits 16", 28, 16},
        {"rle", 30, 1},
    };
    for (const auto &c : cases) {
        Bytes b = good;
        // Planes and bit count are 16-bit fields, so both bytes are written; the magic case
        // changes only the second letter.
        if (c.at == 26 || c.at == 28) {
            b[c.at] = static_cast<std::uint8_t>(c.value);
            b[c.at + 1] = 0;
        } else if (c.at == 0) {
            b[0] = 'B';
            b[1] = 'A';
        } else {
            put32(b, c.at, c.value);
        }
        const auto r = decodeBmp(b);
        EXPECT_FALSE(r) << c.what;
        // Each refusal must explain itself with a non-empty error string.
        if (!r) {
            EXPECT_FALSE(r.error().empty());
        }
    }
}

TEST(Bmp, OversizedPaletteFails)
{
    Bytes b = paletteBmp(4, {{0, 0, 0}, {1, 1, 1}}, {{1, 0}});
    put32(b, 46, 17); // more colours than 4 bits can index
    EXPECT_FALSE(decodeBmp(b));
    put32(b, 46, 2);
    put32(b, 10, 54 + 4); // pixels would overlap the palette
    EXPECT_FALSE(decodeBmp(b));
}

TEST(Bmp, PixelLimitIsHonoured)
{
    // 20 × 20 = 400 pixels: a limit equal to the count is allowed, and one less is refused.
    const Bytes bmp = encodeBmp(Picture(20, 20)).value();
    EXPECT_TRUE(decodeBmp(bmp, 400));
    EXPECT_FALSE(decodeBmp(bmp, 399));
}

TEST(Bmp, NullPictureDoesNotEncode)
{
    // A null picture has nothing to encode, so no bytes come back.
    EXPECT_FALSE(encodeBmp(Picture()));
}
