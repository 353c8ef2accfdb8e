#include "thermavist/formats/adpcm.h"

#include "camera_files.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tv::formats;

// Worked by hand from the step and index tables:
// 0x7: step 7, diff 0 + 7 + 3 + 1 = 11 -> 11, index 8
// 0x0: step 16, diff 2 -> 13, index 7
// 0x8: step 14, diff 1, negative -> 12, index 6
// 0xF: step 13, diff 1 + 13 + 6 + 3 = 23, negative -> -11, index 14
TEST(Adpcm, FirstSamplesByHand)
{
    const std::vector<std::uint8_t> codes{0x70, 0x8F};
    EXPECT_EQ(decodeImaAdpcm(codes), (std::vector<std::int16_t>{11, 13, 12, -11}));
}

TEST(Adpcm, PredictorAndIndexClamp)
{
    const std::vector<std::uint8_t> up(2000, 0x77);
    const auto high = decodeImaAdpcm(up);
    EXPECT_EQ(high.back(), 32767);
    const std::vector<std::uint8_t> down(2000, 0xFF);
    EXPECT_EQ(decodeImaAdpcm(down).back(), -32768);
    // After the clamp at index 88 a small code still moves by the largest step / 8.
    std::vector<std::uint8_t> mixed(200, 0xFF);
    mixed.push_back(0x00);
    const auto samples = decodeImaAdpcm(mixed);
    EXPECT_EQ(samples[samples.size() - 2], -32768 + 32767 / 8);
}

TEST(Adpcm, StopsAtTheSampleLimit)
{
    const std::vector<std::uint8_t> codes(300000, 0x12);
    EXPECT_EQ(decodeImaAdpcm(codes).size(), kCameraVoiceMaxSamples);
    EXPECT_EQ(decodeImaAdpcm(codes, 3).size(), 3u);
}

TEST(Adpcm, WavDescribesTheDecodedSamples)
{
    const std::vector<std::uint8_t> codes(1000, 0x31);
    const auto samples = cameraVoiceSamples(codes);
    ASSERT_EQ(samples.size(), 4000u);
    const auto wav = buildWav(cameraVoiceFormat(), samples);
    ASSERT_EQ(wav.size(), 44u + 4000u);
    EXPECT_EQ(tv::test::getLe32(wav, 4), 4036);
    EXPECT_EQ(tv::test::getLe32(wav, 40), 4000);
    EXPECT_EQ(tv::test::getLe32(wav, 24), 8000);
    EXPECT_EQ(tv::test::getLe32(wav, 28), 16000);
    EXPECT_EQ(wav[32], 2);
    EXPECT_EQ(wav[34], 16);
}

TEST(Adpcm, EncodedSamplesDecodeCloseToTheOriginal)
{
    // A 440 Hz tone at 8 kHz: after the step size has adapted, the decoder
    // follows within a fraction of the amplitude.
    std::vector<std::int16_t> tone(801);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] =
            static_cast<std::int16_t>(8000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * double(i) / 8000.0));
    const std::vector<std::uint8_t> codes = encodeImaAdpcm(tone);
    ASSERT_EQ(codes.size(), 401u);
    EXPECT_EQ(codes.back() & 0x0F, 0) << "the unused low nibble of an odd count";
    const std::vector<std::int16_t> decoded = decodeImaAdpcm(codes);
    ASSERT_EQ(decoded.size(), 802u);
    for (std::size_t i = 100; i < tone.size(); ++i)
        EXPECT_NEAR(decoded[i], tone[i], 800) << i;
    // Silence stays silent.
    const std::vector<std::int16_t> silence(64, 0);
    for (const std::int16_t s : decodeImaAdpcm(encodeImaAdpcm(silence)))
        EXPECT_LE(std::abs(s), 8);
}
