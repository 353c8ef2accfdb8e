#include "thermavist/formats/irichecksum.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace tv::formats;

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

void appendLE(std::vector<std::uint8_t> &bytes, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace

TEST(IriChecksum, ShortInputsShiftStraightIntoTheRegister)
{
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
    sum.update(std::span(data).first(10));
    sum.update(std::span(data).subspan(10));
    EXPECT_EQ(sum.value(), IriChecksum::of(data));
    EXPECT_NE(sum.value(), 0x414FA339u); // not the standard CRC-32 of the same text
}

TEST(VerifyChecksum, AcceptsMatchingOrZeroAndRejectsOthers)
{
    auto file = bytesOf("thermal frame");
    auto good = file;
    appendLE(good, IriChecksum::of(file));
    EXPECT_TRUE(verifyChecksum(good));

    auto zero = file;
    appendLE(zero, 0);
    EXPECT_TRUE(verifyChecksum(zero));

    auto corrupt = good;
    corrupt[3] ^= 0x01;
    EXPECT_FALSE(verifyChecksum(corrupt));
    EXPECT_FALSE(verifyChecksum(bytesOf("abc")));
}
