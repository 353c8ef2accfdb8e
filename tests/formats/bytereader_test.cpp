/*
 * Tests ByteReader, a forward cursor over a byte span that decodes little- and big-endian
 * integers, floats, fixed-width text fields and arrays, and can seek. A read that would pass the
 * end returns zero and latches a failure that ok() reports, and every later read then fails too.
 */
#include "thermavist/formats/bytereader.h"

#include <gtest/gtest.h>

#include <array>

using tv::formats::ByteReader;

TEST(ByteReader, ReadsBothByteOrders)
{
    // Bytes 0x34 0x12 read little-endian give 0x1234, and 0x12 0x34 give the same value
    // big-endian. The closing 0xff 0xfe read as a signed big-endian word is 0xfffe, which is -2.
    const std::array<std::uint8_t, 10> data{0x34, 0x12, 0x12, 0x34, 0x78, 0x56, 0x34, 0x12, 0xff, 0xfe};
    ByteReader r(data);
    EXPECT_EQ(r.u16le(), 0x1234);
    EXPECT_EQ(r.u16be(), 0x1234);
    EXPECT_EQ(r.u32le(), 0x12345678u);
    EXPECT_EQ(r.i16be(), -2);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(ByteReader, ReadPastEndYieldsZeroAndLatchesFailure)
{
    const std::array<std::uint8_t, 3> data{1, 2, 3};
    ByteReader r(data);
    EXPECT_EQ(r.u16le(), 0x0201);
    EXPECT_EQ(r.u16le(), 0); // one byte left: not enough
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.u8(), 0); // stays failed even though a byte remains
    EXPECT_FALSE(r.ok());
}

TEST(ByteReader, FloatAndSignedValues)
{
    const std::array<std::uint8_t, 8> data{0x00, 0x00, 0xc0, 0x3f, 0x00, 0xe0, 0xff, 0xff};
    ByteReader r(data);
    EXPECT_FLOAT_EQ(r.f32le(), 1.5f);
    // The last four bytes 00 e0 ff ff read little-endian form 0xffffe000, which is -8192 in two's
    // complement.
    EXPECT_EQ(r.i32le(), -8192);
}

TEST(ByteReader, TextStopsAtNulAndSkipsTheWholeField)
{
    const std::array<std::uint8_t, 6> data{'Q', 'B', 0, 'x', 'y', 7};
    ByteReader r(data);
    // A text field consumes its full width of five bytes even though the NUL ends the string after
    // "QB", so the next u8 reads the 7 at index 5.
    EXPECT_EQ(r.text(5), "QB");
    EXPECT_EQ(r.u8(), 7);
    ByteReader full(std::span<const std::uint8_t>(data).first(2));
    EXPECT_EQ(full.text(2), "QB"); // no NUL: the whole field
    // Nothing is left after the two-byte field, so this read fails and returns an empty string.
    EXPECT_EQ(full.text(1), "");
    EXPECT_FALSE(full.ok());
}

TEST(ByteReader, SeekBeyondEndFails)
{
    const std::array<std::uint8_t, 4> data{};
    ByteReader r(data);
    // Seeking exactly to the size is allowed, and a zero-length read there is empty but still
    // succeeds.
    EXPECT_TRUE(r.seek(4));
    EXPECT_TRUE(r.bytes(0).empty());
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(r.seek(5));
    EXPECT_FALSE(r.ok());
}

TEST(ByteReader, ArrayOfLittleEndianValues)
{
    const std::array<std::uint8_t, 7> data{0x01, 0x00, 0xff, 0xff, 0x00, 0x80, 0x55};
    ByteReader r(data);
    std::array<std::int16_t, 3> values{};
    EXPECT_TRUE(r.i16leArray(values));
    EXPECT_EQ(values, (std::array<std::int16_t, 3>{1, -1, -32768}));
    std::array<std::int16_t, 1> more{7};
    // One int16 needs two bytes and only one remains, so the call fails and leaves the destination
    // as it was.
    EXPECT_FALSE(r.i16leArray(more)); // one byte left
    EXPECT_EQ(more[0], 7);
    EXPECT_FALSE(r.ok());
}
