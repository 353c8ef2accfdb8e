/*
 * Checks the raw-frame helpers. knownRawSize maps a byte count to one of a fixed set of frame
 * sizes, and rawSizeAccepted allows a requested size only when two bytes per pixel fill the file
 * exactly. decodeRawPixels reads little-endian signed 16-bit values, and rawFrameHeader builds a
 * header that carries only the size.
 */
#include "thermavist/core/rawfile.h"

#include <gtest/gtest.h>

using namespace tv::core;

TEST(RawFile, KnownSizes)
{
    const struct {
        std::uint64_t bytes;
        RawSize size;
    } cases[] = {
        {221184, {384, 288}}, {153600, {320, 240}}, {163840, {320, 256}},
        {163200, {320, 255}}, {38400, {120, 160}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(knownRawSize(c.bytes).has_value()) << c.bytes;
        EXPECT_EQ(*knownRawSize(c.bytes), c.size);
        // Two bytes per pixel, e.g. 384 × 288 × 2 = 221184.
        EXPECT_EQ(2ull * static_cast<std::uint64_t>(c.size.width * c.size.height), c.bytes);
    }
    EXPECT_FALSE(knownRawSize(0).has_value());
    // 38400 plus two bytes matches no entry.
    EXPECT_FALSE(knownRawSize(38402).has_value());
}

TEST(RawFile, AskedSizeAcceptedOnlyWhenItFillsTheFile)
{
    EXPECT_TRUE(rawSizeAccepted(140, {10, 7}));
    // Width and height may be swapped; only their product is compared with the file.
    EXPECT_TRUE(rawSizeAccepted(140, {7, 10}));
    EXPECT_FALSE(rawSizeAccepted(140, {10, 8}));
    EXPECT_FALSE(rawSizeAccepted(141, {10, 7}));
    EXPECT_FALSE(rawSizeAccepted(0, {0, 0}));
    EXPECT_FALSE(rawSizeAccepted(0, {0, 5}));
    EXPECT_FALSE(rawSizeAccepted(140, {-10, -7}));
    // Sides beyond the header's 16 bits, and sizes whose product would wrap.
    EXPECT_FALSE(rawSizeAccepted(2ull * 65536 * 2, {65536, 2}));
    EXPECT_FALSE(rawSizeAccepted(2ull * 65535 * 65535, {65535, 65535})); // past kMaxRawPixels
    // 65535 is the largest side accepted.
    EXPECT_TRUE(rawSizeAccepted(2ull * 65535 * 2, {65535, 2}));
}

TEST(RawFile, DecodesLittleEndianSignedValues)
{
    const std::vector<std::uint8_t> bytes = {0x01, 0x00, 0xff, 0xff, 0x00, 0x80, 0xff, 0x1f};
    // Bytes pair low-first, so 0x00, 0x80 reads as -32768.
    const auto pixels = decodeRawPixels(bytes, {2, 2});
    ASSERT_TRUE(pixels.ok());
    EXPECT_EQ(pixels.value(), (std::vector<std::int16_t>{1, -1, -32768, 8191}));
    // Three pixels need 6 bytes, not the 8 given.
    EXPECT_FALSE(decodeRawPixels(bytes, {3, 1}).ok());
    EXPECT_FALSE(decodeRawPixels({}, {0, 0}).ok());
}

TEST(RawFile, HeaderIsZeroWithOneCurveEntry)
{
    // Only width and height come from the argument; every other field is zero, with a single curve
    // entry of 0.
    const FrameHeader h = rawFrameHeader({120, 160});
    EXPECT_EQ(h.width, 120);
    EXPECT_EQ(h.height, 160);
    EXPECT_EQ(h.curveCount, 1);
    EXPECT_EQ(h.CalibrationCurve, std::vector<std::int16_t>{0});
    EXPECT_EQ(h.emissivity, 0);
    EXPECT_EQ(h.GainConstant, 0);
    EXPECT_EQ(h.model(), "");
}
