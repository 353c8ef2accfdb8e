/*
 * Checks the WAV writer. WaveFormat::pcm derives byte rate and block alignment from channels, rate
 * and bit depth. buildWav lays a 44-byte RIFF, fmt and data header before the samples and pads odd
 * data to even length. writeTemporaryWav puts the same bytes into a new temporary file. The header
 * is checked by ByteReader seeks to fixed offsets.
 */
#include "thermavist/formats/bytereader.h"
#include "thermavist/formats/wav.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

using namespace tv::formats;

namespace {

// Returns the four-character chunk tag that starts at offset.
std::string tagAt(const std::vector<std::uint8_t> &bytes, std::size_t offset)
{
    return std::string(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + 4));
}

} // namespace

TEST(Wav, HeaderCountsMatchTheData)
{
    const auto format = WaveFormat::pcm(1, 8000, 16);
    // One channel at 8000 Hz with 16-bit samples: 2 bytes per frame, so 8000 × 2 = 16000 bytes per
    // second.
    EXPECT_EQ(format.byteRate, 16000u);
    EXPECT_EQ(format.blockAlign, 2);
    const std::vector<std::uint8_t> data(1000, 0x11);
    const auto wav = buildWav(format, data);
    ASSERT_EQ(wav.size(), 44u + 1000u);
    ByteReader r(wav);
    EXPECT_EQ(tagAt(wav, 0), "RIFF");
    r.seek(4);
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the 1000 data
    // bytes.
    EXPECT_EQ(r.u32le(), 1000u + 36u);
    EXPECT_EQ(tagAt(wav, 8), "WAVE");
    EXPECT_EQ(tagAt(wav, 12), "fmt ");
    r.seek(16);
    EXPECT_EQ(r.u32le(), 16u);
    // The 16-byte fmt body from offset 20 must decode back to the format that was written.
    EXPECT_EQ(WaveFormat::decode(std::span(wav).subspan(20, 16)), format);
    EXPECT_EQ(tagAt(wav, 36), "data");
    r.seek(40);
    EXPECT_EQ(r.u32le(), 1000u);
}

TEST(Wav, OddDataGetsThePadByte)
{
    const std::vector<std::uint8_t> data(3, 0x80);
    // Three 8-bit samples give odd data, so one pad byte brings the file to 48 bytes.
    const auto wav = buildWav(WaveFormat::pcm(1, 8000, 8), data);
    ASSERT_EQ(wav.size(), 44u + 4u);
    ByteReader r(wav);
    r.seek(4);
    EXPECT_EQ(r.u32le(), 4u + 36u); // RIFF length includes the pad
    r.seek(40);
    EXPECT_EQ(r.u32le(), 3u); // data length does not
}

TEST(Wav, TemporaryFileHasPrefixAndContent)
{
    const std::vector<std::uint8_t> data{1, 2, 3, 4};
    const auto path = writeTemporaryWav(WaveFormat::pcm(1, 8000, 16), data);
    ASSERT_TRUE(path.ok()) << path.error();
    const QString file = path.value();
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("OX")));
    // 44 header bytes plus 4 data bytes.
    EXPECT_EQ(QFileInfo(file).size(), 48);
    // The temporary file stays on disk for its caller, so the test removes it itself.
    QFile::remove(file);
}
