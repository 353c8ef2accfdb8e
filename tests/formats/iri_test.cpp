/*
 * Exercises the IRI thermal image format end to end: the frame header's byte layout,
 * encodeIri/parseIri round trips with optional visible, voice, object and isotherm blocks,
 * conversions of legacy versions, damaged or truncated input, the checksum trailer, and writing to
 * and reading from disk. The helpers build a fully populated FrameHeader and a ramp of pixels.
 * encodeOk and parseOk record a failure but still return an empty result, so each case keeps
 * running. Headers are compared by their serialized bytes. Many cases patch raw bytes: a prefix
 * whose first byte gives its length, a 64-byte directory from byte 4, the frame header at offset
 * 68 and a four-byte checksum at the end.
 */
#include "thermavist/core/picture.h"
#include "thermavist/formats/bytewriter.h"
#include "thermavist/formats/frameheaderio.h"
#include "thermavist/formats/iri.h"
#include "thermavist/formats/irichecksum.h"

#include "iri_files.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

using namespace tv::formats;
using tv::core::FrameHeader;

namespace {

// Gives every FrameHeader field a distinct non-zero value, many of them negative, so a field that
// the writer or reader drops, swaps or mangles in sign changes the serialized bytes. curveCount
// always equals the number of CalibrationCurve entries pushed, and the header is then 484 bytes
// plus two per entry.
FrameHeader sampleHeader(std::string_view model, int width, int height, std::size_t curveEntries = 32)
{
    FrameHeader h;
    h.deviceCode = 7;
    h.headerKind = -3;
    h.width = static_cast<std::uint16_t>(width);
    h.height = static_cast<std::uint16_t>(height);
    h.agcGain = 120;
    h.agcLevel = -40;
    h.rangeIndex = 1;
    h.emissivityStored = 95;
    h.humidity = 60;
    h.distance = 25;
    h.ReferenceTemp = 200;
    h.paletteIndex = 3;
    h.maxAD = 900;
    h.minAD = -800;
    h.GainConstant = 16;
    h.correction1 = -1500;
    h.correction2 = 250;
    tv::core::setFixedText(h.captureTime, "2026-03-04 05:06:07");
    tv::core::setFixedText(h.deviceText, "dev");
    h.setModel(model);
    // After the leading 1, these bytes come back from the reader as the hex text checked in
    // ReadsBackEveryField.
    h.identifierRaw = {1, 0x12, 0x34, 0x56, 0x78, char(0x9A), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    tv::core::setFixedText(h.remark, "boiler room");
    h.ambient = 215;
    h.extra0 = 11;
    h.extra1 = 1;
    h.extra2 = -2;
    h.extra3 = 3;
    h.extra4 = 400000;
    // After the cast, rangeData[i] is 3i - 7, so entry 0 is -7 and entry 3 is 2, which mixes signs
    // across the array.
    for (std::size_t i = 0; i < h.rangeData.size(); ++i)
        h.rangeData[i] = static_cast<std::int16_t>(i * 3 - 7);
    h.displayUpper = 700;
    h.displayLower = -600;
    h.Coefficient = 4;
    h.extra5 = 55;
    h.reflected = 180;
    h.curveCount = static_cast<std::uint16_t>(curveEntries);
    for (std::size_t i = 0; i < curveEntries; ++i)
        h.CalibrationCurve.push_back(static_cast<std::int16_t>(-200 + 10 * int(i)));
    h.scaleLimitUpper = 1234;
    h.scaleLimitLower = -321;
    h.extra6 = 66;
    return h;
}

std::vector<std::int16_t> ramp(int width, int height)
{
    // Widening to size_t before multiplying keeps large frame sizes from overflowing int.
    std::vector<std::int16_t> pixels(std::size_t(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::int16_t>(int(i * 37 % 4000) - 2000);
    return pixels;
}

IriImage sampleImage(std::string_view model = "QB202", int width = 8, int height = 6)
{
    IriImage image;
    // This directory reads back as version 1.3 in the default-remark case.
    image.directory = IriDirectory::fresh13();
    image.header = sampleHeader(model, width, height);
    image.pixels = ramp(width, height);
    return image;
}

// Reports the encoder's error text as a non-fatal failure and returns an empty vector, so later
// comparisons also fail instead of reading an errored result.
std::vector<std::uint8_t> encodeOk(const IriImage &image)
{
    auto bytes = encodeIri(image);
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes.ok() ? bytes.value() : std::vector<std::uint8_t>{};
}

// Same pattern for parsing: a failure is reported and a default IriImage is returned, so the case
// still runs to its end.
IriImage parseOk(std::span<const std::uint8_t> bytes)
{
    auto image = parseIri(bytes);
    EXPECT_TRUE(image.ok()) << image.error();
    return image.ok() ? image.value() : IriImage{};
}

// Only what WriteFrameHeader emits is compared, so derived fields such as emissivity are not
// covered here. A failing ASSERT_TRUE leaves this helper only, not the calling case.
void expectSameHeader(const FrameHeader &a, const FrameHeader &b)
{
    ByteWriter wa, wb;
    ASSERT_TRUE(WriteFrameHeader(wa, a));
    ASSERT_TRUE(WriteFrameHeader(wb, b));
    EXPECT_EQ(wa.data(), wb.data());
}

} // namespace

TEST(IriFrameHeader, LayoutHasTheStoredLengthAndOffsets)
{
    // Ten curve entries make the header 484 + 2 × 10 = 504 bytes, and the first two bytes store
    // that total little-endian.
    const FrameHeader h = sampleHeader("QB202", 8, 6, 10);
    ByteWriter w;
    ASSERT_TRUE(WriteFrameHeader(w, h));
    const auto &b = w.data();
    ASSERT_EQ(b.size(), 484u + 20u);
    EXPECT_EQ(b[0] | (b[1] << 8), 504);
    EXPECT_EQ(b[6], 8);                                              // width at 6
    EXPECT_EQ(std::string(b.begin() + 75, b.begin() + 80), "QB202"); // model at 75
    EXPECT_EQ(b[224], 10);                                           // curve count at 224
    EXPECT_EQ(b[276] | (b[277] << 8), 700);                          // display upper at 276
    // The first curve entry is -200 + 10 × 0.
    EXPECT_EQ(std::int16_t(b[478] | (b[479] << 8)), -200);           // first curve entry at 478
    // The curve ends at 478 + 20 = 498, and scaleLimitUpper follows it directly.
    EXPECT_EQ(b[478 + 20] | (b[479 + 20] << 8), 1234);               // scale limit upper after the curve
}

TEST(IriFrameHeader, ReadsBackEveryFieldAndShowsTheIdentifierInHex)
{
    const FrameHeader h = sampleHeader("R8", 4, 4);
    ByteWriter w;
    ASSERT_TRUE(WriteFrameHeader(w, h));
    ByteReader r(w.data());
    FrameHeader back;
    // ReadFrameHeader returns the number of bytes it consumed, which must equal everything that
    // was written.
    EXPECT_EQ(ReadFrameHeader(r, back), w.size());
    expectSameHeader(h, back);
    EXPECT_EQ(tv::core::fixedText(back.identifierText), "123456789A");
}

TEST(IriFrameHeader, ShortInputFails)
{
    ByteWriter w;
    ASSERT_TRUE(WriteFrameHeader(w, sampleHeader("QB202", 4, 4)));
    // The cuts are one byte, one hundred bytes and one byte short of the whole header, and each
    // must make ReadFrameHeader return 0.
    for (const std::size_t cut : {std::size_t(1), std::size_t(100), w.size() - 1}) {
        ByteReader r(std::span(w.data()).first(cut));
        FrameHeader back;
        EXPECT_EQ(ReadFrameHeader(r, back), 0u) << cut;
    }
}

TEST(Iri, RoundTripWithEveryOptionalBlock)
{
    IriImage image = sampleImage("QB202 Plus");
    IriVisible visible;
    visible.width = 4;
    visible.height = 3;
    visible.thirdWord = 9;
    // 24 raw bytes for a 4 by 3 picture, two per pixel; i * 11 wraps at 256, so the values vary.
    for (int i = 0; i < 24; ++i)
        visible.raw.push_back(static_cast<std::uint8_t>(i * 11));
    image.visible = visible;
    image.voice = IriVoice{WaveFormat::pcm(1, 8000, 16), std::vector<std::uint8_t>(5000, 0x42)};
    SpotRecord spot;
    spot.common.setName("S1");
    spot.position = {3, 2};
    image.objects.push_back({ObjectType::Spot, 1, spot});

    const auto bytes = encodeOk(image);
    // The checksum the encoder writes must verify on its own bytes.
    EXPECT_TRUE(verifyChecksum(bytes));
    const IriImage back = parseOk(bytes);
    expectSameHeader(back.header, image.header);
    EXPECT_EQ(back.pixels, image.pixels);
    ASSERT_TRUE(back.visible);
    EXPECT_EQ(back.visible->raw, visible.raw);
    EXPECT_EQ(back.visible->width, 4);
    EXPECT_EQ(back.visible->thirdWord, 9);
    ASSERT_TRUE(back.voice);
    EXPECT_EQ(back.voice->samples, image.voice->samples);
    EXPECT_EQ(back.voice->format, image.voice->format);
    EXPECT_EQ(back.objects, image.objects);
    // The directory's voice length counts 16 bytes more than the 5000 samples.
    EXPECT_EQ(back.directory.voiceLength, 16u + 5000u);
    // Writing what was read gives the same bytes.
    EXPECT_EQ(encodeOk(back), bytes);
}

TEST(Iri, CompressedVisiblePictureOfQa104)
{
    IriImage image = sampleImage("QA104");
    // Green is 10 × y, so row 12 carries 120; red and blue vary by column and stay constant.
    tv::core::Picture picture(32, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, {std::uint8_t(x * 8), std::uint8_t(y * 10), 128});
    IriVisible visible;
    visible.kind = 1;
    visible.picture = picture;
    image.visible = visible;
    const IriImage back = parseOk(encodeOk(image));
    ASSERT_TRUE(back.visible);
    ASSERT_TRUE(back.visible->compressed());
    EXPECT_EQ(back.visible->kind, 1);
    EXPECT_EQ(back.visible->picture.width(), 32);
    EXPECT_EQ(back.visible->picture.height(), 24);
    // The tolerance of ±12 lets the compressed picture come back only approximately.
    EXPECT_NEAR(back.visible->picture.pixel(16, 12).g, 120, 12);
}

TEST(Iri, PrefixLengthLimits)
{
    auto bytes = encodeOk(sampleImage());
    // The first byte is the prefix length. 68 = 4 + the 64-byte directory and reaches exactly
    // where the header begins; 69 goes one byte further and is rejected.
    bytes[0] = 69;
    EXPECT_FALSE(parseIri(bytes).ok());
    bytes[0] = 68;
    EXPECT_TRUE(parseIri(bytes).ok());
}

TEST(Iri, ShortPrefixZeroFillsTheDirectory)
{
    // A prefix of 16 bytes holds version and header offset only; the rest reads as zero.
    auto full = encodeOk(sampleImage());
    // Keeps the file's byte positions unchanged: prefix length 16, then the original bytes 4..15,
    // then the rest, so every stored offset still points to the same place.
    std::vector<std::uint8_t> bytes{16, 0, 0, 0};
    bytes.insert(bytes.end(), full.begin() + 4, full.begin() + 16);
    bytes.insert(bytes.end(), full.begin() + 16, full.end()); // header still at offset 68
    const IriImage back = parseOk(bytes);
    // versionMinor lies inside the 16-byte prefix and reads as 3. objectsOffset lies beyond it and
    // reads as 0, although its bytes are still in the file.
    EXPECT_EQ(back.directory.versionMinor, 3);
    EXPECT_EQ(back.directory.objectsOffset, 0u);
}

TEST(Iri, DirectoryWithoutHeaderOrVersionFails)
{
    auto bytes = encodeOk(sampleImage());
    auto noVersion = bytes;
    // Zeroes the low bytes of the 16-bit major and minor version words; version 1.3 fits in those
    // low bytes.
    noVersion[4] = noVersion[6] = 0;
    EXPECT_FALSE(parseIri(noVersion).ok());
    auto noHeader = bytes;
    // The header offset of 68 fits in this low byte alone, so zeroing it makes the offset zero.
    noHeader[12] = 0;
    EXPECT_FALSE(parseIri(noHeader).ok());
}

TEST(Iri, EveryTruncationOfHeaderOrDataFails)
{
    const auto bytes = encodeOk(sampleImage());
    // Steps of 7 cut inside the prefix, the directory, the header and the pixels while keeping the
    // number of cases small; cut 0 is empty input.
    const std::size_t dataEnd = bytes.size() - 4; // before the checksum
    for (std::size_t cut = 0; cut < dataEnd; cut += 7)
        EXPECT_FALSE(parseIri(std::span(bytes).first(cut)).ok()) << cut;
}

TEST(Iri, LegacyVersionsShiftOldDetectorValues)
{
    // For version 1.1, 1.0 or 0.1 with the plain model, each value comes back divided by four: 400
    // becomes 100, -4 becomes -1 and 1 becomes 0. Version 1.2, or the Plus model string, leaves
    // the values as stored.
    const std::vector<std::int16_t> stored{400, -400, 4, -4, 0, 1};
    const struct {
        std::uint16_t major, minor;
        std::string_view model;
        std::vector<std::int16_t> expected;
    } cases[] = {
        {1, 1, "QB202", {100, -100, 1, -1, 0, 0}},      {1, 0, "QB202", {100, -100, 1, -1, 0, 0}},
        {0, 1, "QB202", {100, -100, 1, -1, 0, 0}},      {1, 2, "QB202", {400, -400, 4, -4, 0, 1}},
        {1, 1, "QB202 Plus", {400, -400, 4, -4, 0, 1}},
    };
    for (const auto &c : cases) {
        // A 3 by 2 legacy file; every case expects the same header values, so only the pixels
        // depend on version and model.
        const auto file = tv::test::legacyIriFile(c.major, c.minor, c.model, 3, 2, stored);
        const IriImage image = parseOk(file);
        EXPECT_EQ(image.pixels, c.expected) << c.major << "." << c.minor << " " << c.model;
        EXPECT_EQ(image.header.curveCount, 4096);
        EXPECT_EQ(image.header.CalibrationCurve[8], -298);
        EXPECT_EQ(image.header.correction1, 1000) << "filler of 1.0 dropped";
        EXPECT_EQ(image.header.scaleLimitUpper, 777);
        EXPECT_EQ(tv::core::fixedText(image.header.identifierText), "ID-42");
        // Unlike a current-version file, which gains a default remark, this one keeps an empty
        // remark.
        EXPECT_EQ(tv::core::fixedText(image.header.remark), ""); // no default remark for old layouts
    }
}

TEST(Iri, OldPlusFileIsRaisedToVersion12)
{
    const std::vector<std::int16_t> stored(6, 5);
    // Six pixels of value 5; the check is the version reported, not the pixels.
    const IriImage image = parseOk(tv::test::legacyIriFile(1, 1, "QB202 Plus", 3, 2, stored));
    EXPECT_EQ(image.directory.versionMajor, 1);
    EXPECT_EQ(image.directory.versionMinor, 2);
}

TEST(Iri, VariableHeaderValuesAreNotShifted)
{
    IriImage image = sampleImage();
    // A current-version file keeps ±400 as stored, unlike the legacy files that are divided by
    // four.
    image.pixels.assign(image.pixels.size(), 400);
    image.pixels[1] = -400;
    const IriImage back = parseOk(encodeOk(image));
    EXPECT_EQ(back.pixels[0], 400);
    EXPECT_EQ(back.pixels[1], -400);
}

TEST(Iri, R2FramesOf160RowsAreCroppedTo120)
{
    IriImage image = sampleImage("R2xx", 4, 160);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<std::int16_t>(i / 4); // the stored row number
    const IriImage back = parseOk(encodeOk(image));
    EXPECT_EQ(back.header.height, 120);
    ASSERT_EQ(back.pixels.size(), 480u);
    // The rows kept are 18 through 137: 137 - 18 + 1 = 120, so 18 rows are dropped at the top and
    // 22 at the bottom.
    EXPECT_EQ(back.pixels.front(), 18);
    EXPECT_EQ(back.pixels.back(), 137);
}

TEST(Iri, DefaultRemarkNamesVersionAndCoefficient)
{
    IriImage image = sampleImage();
    // After a round trip, an empty remark comes back as text naming the directory version and the
    // coefficient.
    image.header.remark = {};
    image.header.Coefficient = 0;
    const IriImage back = parseOk(encodeOk(image));
    EXPECT_EQ(tv::core::fixedText(back.header.remark), "Orvex IRI Image File Version:1.3 Coefficient:0");
}

TEST(Iri, ConversionEmissivity)
{
    const struct {
        std::string_view model;
        std::uint16_t major, minor;
        std::int16_t stored;
        std::uint16_t expected;
    } cases[] = {
        {"QB202", 1, 3, 95, 95}, {"QB202", 1, 3, 0, 98}, {"QB202", 1, 3, 120, 98},
        {"R3", 1, 5, 80, 98},    {"R3", 1, 4, 80, 80},   {"R5", 0, 7, 80, 80},
    };
    for (const auto &c : cases) {
        IriImage image = sampleImage(c.model);
        image.directory.versionMajor = c.major;
        image.directory.versionMinor = c.minor;
        image.header.emissivityStored = c.stored;
        const IriImage back = parseOk(encodeOk(image));
        // Checks emissivity, the value derived on reading, not emissivityStored.
        EXPECT_EQ(back.header.emissivity, c.expected) << c.model << " " << c.minor << " " << c.stored;
    }
}

TEST(Iri, OldVersionIsWrittenSoThatItReadsBackTheSame)
{
    const std::vector<std::int16_t> stored{400, -400, 8, 12, 16, 20};
    // The reader has already divided these legacy pixels by four, so 400 arrives as 100.
    const IriImage old = parseOk(tv::test::legacyIriFile(1, 1, "RV8", 3, 2, stored));
    const IriImage back = parseOk(encodeOk(old));
    EXPECT_EQ(back.pixels, old.pixels); // already shifted once, not again
    // Writing as 2.1 puts the file outside the legacy versions, so the next read does not divide
    // again.
    EXPECT_EQ(back.directory.versionMajor, 2);
    EXPECT_EQ(back.directory.versionMinor, 1);
    EXPECT_EQ(back.header.CalibrationCurve, old.header.CalibrationCurve);
    // A second round trip changes nothing at all.
    EXPECT_EQ(encodeOk(parseOk(encodeOk(back))), encodeOk(back));
}

TEST(Iri, BrokenOptionalBlocksAreDroppedNotFatal)
{
    IriImage image = sampleImage("QB202");
    image.voice = IriVoice{WaveFormat::pcm(1, 8000, 16), std::vector<std::uint8_t>(100, 1)};
    IriVisible visible;
    visible.width = 2;
    visible.height = 2;
    visible.raw.assign(8, 3);
    image.visible = visible;
    auto bytes = encodeOk(image);
    // Decodes the 64 directory bytes that follow the 4-byte prefix.
    IriDirectory d = IriDirectory::decode(std::span(bytes).subspan(4, 64));
    // Voice length beyond the end of the file, visible length not matching the picture.
    d.voiceLength = 1u << 30;
    // Makes the visible length one byte short of the 8 raw bytes for 2 by 2 pixels.
    d.visibleLength -= 1;
    ByteWriter w;
    d.encode(w);
    // Writes the altered directory back over bytes 4 onward. The checksum trailer no longer
    // matches, yet parsing must still succeed.
    std::copy(w.data().begin(), w.data().end(), bytes.begin() + 4);
    const IriImage back = parseOk(bytes);
    EXPECT_FALSE(back.voice);
    EXPECT_FALSE(back.visible); // a QB202 picture of the wrong size is dropped
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(Iri, ObjectBlockIsNotReadFromVersion10)
{
    const std::vector<std::int16_t> stored(6, 0);
    auto file = tv::test::legacyIriFile(1, 0, "QB202", 3, 2, stored);
    // Strips the four-byte trailer so that the object block is appended straight after the data.
    file.resize(file.size() - 4);
    const std::size_t objects = file.size();
    SpotRecord spot;
    const auto block = writeObjectBlock(std::vector<ObjectRecord>{{ObjectType::Spot, 1, spot}});
    file.insert(file.end(), block.begin(), block.end());
    // Stores the block's offset little-endian in the low two bytes of the directory word at byte
    // 32, which is file bytes 36 and 37. A 1.0 file must still report no objects.
    file[4 + 32] = static_cast<std::uint8_t>(objects);
    file[4 + 33] = static_cast<std::uint8_t>(objects >> 8);
    EXPECT_TRUE(parseOk(file).objects.empty());
}

TEST(IriFile, AtomicWriteReplacesWholeAndFailureKeepsTheOriginal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/frame.IRI");
    ASSERT_TRUE(writeIriFile(path, sampleImage()).ok());
    auto first = readIriFile(path);
    ASSERT_TRUE(first.ok()) << first.error();
    const auto before = QFileInfo(path).size();

    IriImage broken = sampleImage();
    // With one pixel fewer than width × height the image cannot be encoded, and the failed write
    // must leave the earlier file at its old size.
    broken.pixels.pop_back(); // cannot be encoded
    EXPECT_FALSE(writeIriFile(path, broken).ok());
    EXPECT_EQ(QFileInfo(path).size(), before);

    // A folder that does not exist: failure, no stray files.
    EXPECT_FALSE(writeIriFile(dir.path() + "/missing/x.IRI", sampleImage()).ok());
    // Only frame.IRI may remain; neither failed write may leave an extra file in the folder.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir.path().toStdString()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(IriFile, WrittenChecksumCoversTheFileOnDisk)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/c.IRI");
    ASSERT_TRUE(writeIriFile(path, sampleImage()).ok());
    std::ifstream in(path.toStdString(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    EXPECT_TRUE(verifyChecksum(bytes));
    // The file on disk matches encodeIri's output byte for byte.
    EXPECT_EQ(bytes, encodeOk(sampleImage()));
}

// The fuzz seeds are written by an independent script (fuzz/make_iri_seeds.py);
// every one of them must read.
TEST(IriFile, IndependentlyWrittenFilesOfEveryLayoutRead)
{
    // TV_SOURCE_DIR comes from the build. directory_iterator throws if the folder is missing,
    // which fails the case.
    const std::filesystem::path folder = std::filesystem::path(TV_SOURCE_DIR) / "fuzz/corpus/fuzz_iri";
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        auto image = readIriFile(QString::fromStdString(entry.path().string()));
        ASSERT_TRUE(image.ok()) << entry.path() << ": " << image.error();
        EXPECT_GT(image.value().pixels.size(), 0u);
        if (entry.path().filename() == "v13_all_blocks") {
            EXPECT_TRUE(image.value().visible);
            EXPECT_TRUE(image.value().voice);
            EXPECT_EQ(image.value().objects.size(), 1u);
        }
        if (entry.path().filename() == "v13_r2_crop") {
            EXPECT_EQ(image.value().header.height, 120);
        }
        ++files;
    }
    // At least eight files are required, so an empty corpus cannot pass without checking anything.
    EXPECT_GE(files, 8);
}

TEST(Iri, IsothermBandsTravelInTheReservedDirectoryWords)
{
    IriImage image = sampleImage();
    image.isotherms = {{0x0000FF, 350, 300, 0, 0, false}, {0x00FF00, -50, -120, 0, 0, false}};
    const auto bytes = encodeOk(image);
    const IriImage back = parseOk(bytes);
    ASSERT_EQ(back.isotherms.size(), 2u);
    EXPECT_EQ(back.isotherms[0].colour, 0x0000FFu);
    EXPECT_EQ(back.isotherms[1].upperTemp10, -50);
    EXPECT_EQ(back.isotherms[1].lowerTemp10, -120);
    // Re-encoding what was read gives identical bytes, so both bands come back in the same order
    // and place.
    EXPECT_EQ(encodeOk(back), bytes);

    // Without bands the words are zero again, so no stale block is pointed at.
    IriImage none = back;
    none.isotherms.clear();
    const auto plain = encodeOk(none);
    // All 24 bytes of reserved2 must be zero once the bands are gone.
    EXPECT_EQ(IriDirectory::decode(std::span(plain).subspan(4, 64)).reserved2,
              (std::array<std::uint8_t, 24>{}));
    EXPECT_TRUE(parseOk(plain).isotherms.empty());

    // A block offset past the end of the file is ignored, not read.
    auto broken = bytes;
    // Sets the top byte of the little-endian 32-bit word at directory byte 40 to 0x7F, which makes
    // it at least 0x7F000000, far beyond this small file.
    broken[4 + 40 + 3] = 0x7F;
    EXPECT_TRUE(parseOk(broken).isotherms.empty());
}

// Reading never requires the checksum; it only says whether the file changed.
TEST(IriFile, ChecksumStateOfGoodFlippedAndChecksumlessFiles)
{
    using tv::core::ChecksumState;
    IriImage image = sampleImage();
    // The 300-byte voice block comes last before the trailer, so size - 100 lands inside the
    // samples.
    image.voice = IriVoice{WaveFormat::pcm(1, 8000, 16), std::vector<std::uint8_t>(300, 0x42)};
    const auto good = encodeOk(image);
    EXPECT_EQ(parseOk(good).checksum, ChecksumState::Ok);

    auto flipped = good;
    flipped[good.size() - 100] ^= 0x10; // inside the voice samples
    EXPECT_EQ(parseOk(flipped).checksum, ChecksumState::Mismatch);
    auto trailer = good;
    // A flipped trailer bit counts as a mismatch, not as an absent checksum.
    trailer.back() ^= 0x01;
    EXPECT_EQ(parseOk(trailer).checksum, ChecksumState::Mismatch);

    auto zero = good; // as cameras write it
    // An all-zero trailer counts as Absent rather than Mismatch.
    std::fill(zero.end() - 4, zero.end(), 0);
    EXPECT_EQ(parseOk(zero).checksum, ChecksumState::Absent);
    // Without the trailer the voice block ends the file: nothing to compare.
    const std::vector<std::uint8_t> none(good.begin(), good.end() - 4);
    EXPECT_EQ(parseOk(none).checksum, ChecksumState::Absent);
    // All 300 samples come back, although the file's last four bytes are now samples rather than a
    // trailer.
    EXPECT_EQ(parseOk(none).voice->samples, image.voice->samples);
}

TEST(IriFile, RecognisedByItsDirectory)
{
    const auto good = encodeOk(sampleImage());
    EXPECT_TRUE(looksLikeIri(good));
    // 80 bytes cover the prefix, the directory and the header offset of 68.
    EXPECT_TRUE(looksLikeIri(std::span(good).first(80)));
    EXPECT_FALSE(looksLikeIri(std::span(good).first(20))); // the header offset lies past the end
    auto zeroVersion = good;
    // Zeroes the major and minor version words.
    std::fill(zeroVersion.begin() + 4, zeroVersion.begin() + 8, 0);
    EXPECT_FALSE(looksLikeIri(zeroVersion));
    // The first bytes of a JPEG/JFIF file.
    const std::vector<std::uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
    EXPECT_FALSE(looksLikeIri(jpeg));
    EXPECT_FALSE(looksLikeIri({}));
}
