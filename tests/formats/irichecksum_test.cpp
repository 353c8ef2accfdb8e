/*
 * Pins down IriChecksum, a 32-bit register that takes each byte in at the bottom and XORs in a
 * table entry chosen by the byte shifted out at the top, and verifyChecksum, which checks a
 * four-byte little-endian value at the end of a file. The register starts at zero and has no final
 * inversion, so short inputs come out as their raw bytes. It uses the reflected CRC-32 table but
 * gives a different result from standard CRC-32. Cases check a hand-worked value, incremental
 * updates against a one-shot computation, and a reference loop over every length and split.
 */
#include "thermavist/formats/irichecksum.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace tv::formats;

namespace {

// Turns text into raw bytes with no terminator.
std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Appends v low byte first, the order verifyChecksum reads from a trailer.
void appendLE(std::vector<std::uint8_t> &bytes, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace

TEST(IriChecksum, ShortInputsShiftStraightIntoTheRegister)
{
    // table[0] is zero, and while fewer than four bytes are in, the byte shifted out is zero, so
    // "abc" is just 0x616263.
    EXPECT_EQ(IriChecksum::of(bytesOf("abc")), 0x00616263u);
    EXPECT_EQ(IriChecksum::of({}), 0u);
}

TEST(IriChecksum, FifthByteFoldsTheTableIn)
{
    // After "abcd" the register is 0x61626364; the next byte 'e' shifts 0x61 out:
    // (0x62636465) xor T[0x61], and T[0x61] of the reflected table is 0x3AB551CE.
    EXPECT_EQ(IriChecksum::of(bytesOf("abcde")), 0x62636465u ^ 0x3AB551CEu);
}

TEST(IriChecksum, IncrementalEqualsWhole)
{
    const auto data = bytesOf("The quick brown fox jumps over the lazy dog");
    IriChecksum sum;
    // The split comes after 10 bytes; the register must carry over between update calls.
    sum.update(std::span(data).first(10));
    sum.update(std::span(data).subspan(10));
    EXPECT_EQ(sum.value(), IriChecksum::of(data));
    EXPECT_NE(sum.value(), 0x414FA339u); // not the standard CRC-32 of the same text
}

// The register taken a byte at a time, as the file format defines it.
TEST(IriChecksum, EqualsTheBytewiseDefinitionAtEveryLengthAndSplit)
{
    // Builds the standard reflected CRC-32 table bit by bit from the polynomial 0xEDB88320.
    std::uint32_t table[256];
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    std::vector<std::uint8_t> data(300);
    // A linear congruential generator fills 300 bytes the same way on every run; seed >> 16 takes
    // upper bits, and uint32 arithmetic wraps as defined.
    std::uint32_t seed = 12345;
    for (auto &b : data) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    for (std::size_t length = 0; length <= data.size(); ++length) {
        std::uint32_t h = 0;
        for (std::size_t i = 0; i < length; ++i)
            h = ((h << 8) | data[i]) ^ table[h >> 24];
        const auto part = std::span(data).first(length);
        // ASSERT stops at the first failing length instead of reporting up to 301 failures.
        ASSERT_EQ(IriChecksum::of(part), h) << length;
        IriChecksum split;
        // For lengths 0 to 2, length / 3 is 0, so an empty first update is covered too.
        split.update(part.first(length / 3));
        split.update(part.subspan(length / 3));
        ASSERT_EQ(split.value(), h) << length;
    }
}

TEST(VerifyChecksum, AcceptsMatchingOrZeroAndRejectsOthers)
{
    auto file = bytesOf("thermal frame");
    auto good = file;
    appendLE(good, IriChecksum::of(file));
    EXPECT_TRUE(verifyChecksum(good));

    auto zero = file;
    appendLE(zero, 0);
    // A zero trailer is accepted whatever the data.
    EXPECT_TRUE(verifyChecksum(zero));

    auto corrupt = good;
    // Flips one bit in the data while keeping the old trailer.
    corrupt[3] ^= 0x01;
    EXPECT_FALSE(verifyChecksum(corrupt));
    // Three bytes, fewer than a four-byte trailer, are rejected.
    EXPECT_FALSE(verifyChecksum(bytesOf("abc")));
}
