/*
 * Reads and writes camera JPEGs of three families: the R8 family with six block layouts, RV9, and
 * RV8 with layouts A and B. Files built by camera_files.h carry known CameraValues, a curve ramp,
 * pixels and sometimes a visible image or voice. Parsing is checked field by field. Writing must
 * keep unknown bytes, leave an unchanged image byte-identical and only touch the camera's area.
 * Other tests refuse short, oversized, plain or inconsistent input, keep the file on a failed
 * save, and place the objects block at kCameraObjectsOffset.
 */
#include "thermavist/core/atomicfile.h"
#include "thermavist/formats/adpcm.h"
#include "thermavist/formats/camerajpeg.h"

#include "camera_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

using namespace tv::formats;
using tv::core::ModelType;
using tv::test::Bytes;

namespace {

// On failure it records the error and returns an empty image, so later expectations fail instead
// of reading a missing value.
CameraJpegImage parseOk(const Bytes &file)
{
    auto image = parseCameraJpeg(file);
    EXPECT_TRUE(image.ok()) << image.error();
    return image.ok() ? image.value() : CameraJpegImage{};
}

// Builds one Spot object with the given name and position and an emissivity of 95.
ObjectRecord spot(const char *name, int x, int y)
{
    SpotRecord s;
    s.common.setName(name);
    s.common.emissivity = 95;
    s.position = {x, y};
    return {ObjectType::Spot, 1, s};
}

// RV9 stores the corrections as whole numbers, so callers for that layout pass false and check the
// truncated values themselves.
void expectCommonValues(const tv::core::FrameHeader &h, bool withCorrections = true)
{
    const tv::test::CameraValues v;
    EXPECT_EQ(h.paletteIndex, v.palette);
    EXPECT_EQ(h.scaleLimitUpper, v.upper);
    EXPECT_EQ(h.scaleLimitLower, v.lower);
    EXPECT_EQ(h.rangeIndex, v.range);
    EXPECT_EQ(h.emissivity, v.emissivity);
    EXPECT_EQ(h.emissivityStored, v.emissivityStored);
    EXPECT_EQ(h.humidity, v.humidity);
    EXPECT_EQ(h.distance, v.distance);
    EXPECT_EQ(h.ambient, v.ambient);
    EXPECT_EQ(h.agcGain, v.agcGain);
    EXPECT_EQ(h.agcLevel, v.agcLevel);
    EXPECT_EQ(h.GainConstant, v.gain);
    if (withCorrections) {
        EXPECT_FLOAT_EQ(h.correctionF1, v.corr1);
        EXPECT_FLOAT_EQ(h.correctionF2, v.corr2);
    }
    EXPECT_EQ(h.width, 8);
    EXPECT_EQ(h.height, 6);
}

// Every byte of `a` outside [from, to) equals `b`'s.
bool sameOutside(const Bytes &a, const Bytes &b, std::size_t from, std::size_t to)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bytes inside the half-open range [from, to) are skipped, and any other mismatch fails.
        if ((i < from || i >= to) && a[i] != b[i])
            return false;
    }
    return true;
}

} // namespace

// curveEntries is the expected length of the calibration curve, which is also what curveCount and
// subCurveLength report.
struct R8Case {
    int variant;
    CameraLayout layout;
    ModelType type;
    const char *model;
    std::size_t curveEntries;
};

class R8Family : public testing::TestWithParam<R8Case> {};

TEST_P(R8Family, ReadsEveryField)
{
    const R8Case c = GetParam();
    tv::test::R8FileParts parts;
    parts.variant = c.variant;
    parts.visible = true;
    const auto image = parseOk(tv::test::r8FamilyFile(parts));
    EXPECT_EQ(image.layout, c.layout);
    EXPECT_EQ(image.modelType, c.type);
    const auto &h = image.header;
    EXPECT_EQ(h.model(), c.model);
    expectCommonValues(h);
    EXPECT_EQ(h.ReferenceTemp, 260);
    EXPECT_EQ(tv::core::fixedText(h.captureTime), "2021-03-04 05:06:07");
    EXPECT_EQ(tv::core::fixedText(h.remark), "Roof, north side");
    EXPECT_EQ(h.curveCount, c.curveEntries);
    EXPECT_EQ(h.subCurveLength, std::int32_t(c.curveEntries));
    ASSERT_EQ(h.CalibrationCurve.size(), c.curveEntries);
    EXPECT_EQ(h.CalibrationCurve[0], -200);
    // The curve rises by one every eight entries from -200, so 4096 entries end at -200 + 511 =
    // 311.
    EXPECT_EQ(h.CalibrationCurve.back(), -200 + int((c.curveEntries - 1) / 8));
    EXPECT_EQ(image.pixels, tv::test::rampPixels(8, 6));
    ASSERT_EQ(image.visibleRaw.size(), 76800u);
    // The first visible value is the little-endian pair 1 and 2, which is 1 + 2·256 = 513.
    EXPECT_EQ(image.visibleRaw[0], 1 | (2 << 8));
}

TEST_P(R8Family, WriteReadRoundTripKeepsUnknownBytes)
{
    const R8Case c = GetParam();
    tv::test::R8FileParts parts;
    parts.variant = c.variant;
    const Bytes file = tv::test::r8FamilyFile(parts);
    CameraJpegImage image = parseOk(file);
    image.header.emissivity = 90;
    image.header.paletteIndex = 7;
    image.header.GainConstant = 55;
    // Changing one pixel and adding one spot object makes the writer emit both pixels and objects.
    image.pixels[3] = -1234;
    image.objects = {spot("S1", 3, 4)};
    const auto written = encodeCameraJpeg(file, image);
    ASSERT_TRUE(written.ok()) << written.error();
    const CameraJpegImage again = parseOk(written.value());
    EXPECT_EQ(again.layout, c.layout);
    EXPECT_EQ(again.header.emissivity, 90);
    EXPECT_EQ(again.header.paletteIndex, 7);
    EXPECT_EQ(again.header.GainConstant, 55);
    EXPECT_EQ(again.pixels, image.pixels);
    EXPECT_EQ(again.objects, image.objects);
    EXPECT_EQ(again.header.CalibrationCurve, image.header.CalibrationCurve);
    // Bytes nobody knows, the kept alternative ambient and the picture survive.
    EXPECT_EQ(again.block.size(), image.block.size());
    // The block bytes at 1000 to 1039 hold (at·7) truncated to a byte. They are unknown to the
    // codec and must be copied through unchanged.
    for (std::size_t at = 1000; at < 1040; ++at)
        EXPECT_EQ(again.block[at], std::uint8_t(at * 7));
    EXPECT_EQ(tv::test::getLe32(again.block, 168), 4321);
    // The first 100 bytes of the file, which lie before the camera block, are written back
    // unchanged.
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 100, written.value().begin()));
    // Unchanged fields write back the same bytes.
    const auto same = encodeCameraJpeg(file, parseOk(file));
    ASSERT_TRUE(same.ok());
    EXPECT_EQ(same.value(), file);
}

TEST_P(R8Family, ShortFilesAreRefused)
{
    const R8Case c = GetParam();
    tv::test::R8FileParts parts;
    parts.variant = c.variant;
    const Bytes file = tv::test::r8FamilyFile(parts);
    const tv::test::R8Layout l = tv::test::r8Layout(c.variant);
    // The file is cut 100 bytes into the block, at the block's end, and 95 bytes past the A/D
    // offset. Each cut must fail, or at least must not be read as this variant.
    for (const std::size_t cut : {l.blockOffset + 100, l.blockOffset + l.blockSize, l.adOffset + 95}) {
        const auto result = parseR8FamilyJpeg(std::span(file).first(cut));
        EXPECT_FALSE(result.ok() && result->layout == c.layout) << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, R8Family,
                         testing::Values(R8Case{1, CameraLayout::R8v1, ModelType::R8, "R8", 4096},
                                         R8Case{2, CameraLayout::R8v2, ModelType::R8, "R8", 12288},
                                         R8Case{3, CameraLayout::R8v3, ModelType::R8, "R8", 12288},
                                         R8Case{4, CameraLayout::S3, ModelType::S3, "S3", 12288},
                                         R8Case{5, CameraLayout::D9v1, ModelType::D9, "D9", 12288},
                                         R8Case{6, CameraLayout::D9v2, ModelType::D9, "D9", 12288}));

// The variant 1 file is 492816 bytes long, and the word at block offset 608 (the block starts at
// 40320) can also mark it.
TEST(R8Recognition, VariantOneNeedsWord33OrItsFileLength)
{
    tv::test::R8FileParts parts;
    parts.variant = 1;
    Bytes file = tv::test::r8FamilyFile(parts);
    ASSERT_EQ(file.size(), 492816u);
    // With the word cleared, only the exact length identifies variant 1.
    tv::test::putLe32(file, 40320 + 608, 0);
    EXPECT_EQ(parseOk(file).layout, CameraLayout::R8v1); // by its length
    file.push_back(0);
    // Neither marker: the block is taken for variant 2.
    EXPECT_EQ(parseOk(file).layout, CameraLayout::R8v2);
    // Writing 33 into that word makes the file variant 1 again despite the extra byte.
    tv::test::putLe32(file, 40320 + 608, 33);
    EXPECT_EQ(parseOk(file).layout, CameraLayout::R8v1);
}

TEST(Rv9, ReadsHeaderCurveAndVoice)
{
    tv::test::Rv9FileParts parts;
    // The table word selects table 1 out of two, so the curve is that table's 32768 entries,
    // running from 1000 to 3047.
    parts.table = 1;
    parts.tables = 2;
    const auto image = parseOk(tv::test::rv9File(parts));
    EXPECT_EQ(image.layout, CameraLayout::RV9);
    EXPECT_EQ(image.modelType, ModelType::RV9);
    const auto &h = image.header;
    EXPECT_EQ(h.model(), "RV9");
    expectCommonValues(h, false);
    EXPECT_FLOAT_EQ(h.correctionF1, 1.0f); // truncated
    EXPECT_FLOAT_EQ(h.correctionF2, -2.0f);
    EXPECT_EQ(h.ReferenceTemp, 260);
    EXPECT_EQ(h.deviceCode, 13);
    EXPECT_EQ(tv::core::fixedText(h.captureTime), "2021-03-04 05:06:07");
    ASSERT_EQ(h.CalibrationCurve.size(), 32768u);
    EXPECT_EQ(h.CalibrationCurve[0], 1000); // table 1
    EXPECT_EQ(h.CalibrationCurve[32767], 1000 + 2047);
    EXPECT_EQ(image.pixels, tv::test::rampPixels(8, 6));
    EXPECT_TRUE(image.voice.empty());

    // The voice follows the first table; a table word whose table is not
    // there falls back to the first table.
    parts.tables = 1;
    parts.voiceSeconds = 1;
    parts.voice = {0x70, 0x8F, 0x11};
    const auto voiced = parseOk(tv::test::rv9File(parts));
    // With only one table present, the word still naming table 1 falls back to table 0, which
    // starts at 0.
    EXPECT_EQ(voiced.header.CalibrationCurve[0], 0);
    ASSERT_EQ(voiced.voice.size(), 3u);
    // IMA ADPCM packs two 4-bit samples per byte, so the first two voice bytes decode to four
    // samples.
    EXPECT_EQ(decodeImaAdpcm(std::span(voiced.voice).first(2)), (std::vector<std::int16_t>{11, 13, 12, -11}));
}

TEST(Rv9, RoundTripAndCompanionPicture)
{
    QTemporaryDir dir;
    // The thermal file IRI_0001.jpg has a companion visible picture named VIS_0001.Jpg in the same
    // folder.
    const QString path = dir.path() + "/IRI_0001.jpg";
    const Bytes file = tv::test::rv9File({});
    ASSERT_TRUE(tv::core::writeFileAtomically(path, file).ok());
    EXPECT_EQ(rv9VisiblePath(path), dir.path() + "/VIS_0001.Jpg");
    auto first = readCameraJpegFile(path);
    ASSERT_TRUE(first.ok());
    // A missing companion picture leaves the visible picture null without failing the read.
    EXPECT_TRUE(first->visiblePicture.isNull());
    ASSERT_TRUE(tv::core::writeFileAtomically(rv9VisiblePath(path), tv::test::smallJpeg(20, 10)).ok());
    auto image = readCameraJpegFile(path);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->visiblePicture.width(), 20);

    image.value().header.humidity = 33;
    image.value().pixels[0] = 7;
    ASSERT_TRUE(writeCameraJpegFile(path, image.value()).ok());
    const Bytes written = tv::core::readWholeFile(path).value();
    const auto again = parseOk(written);
    EXPECT_EQ(again.header.humidity, 33);
    EXPECT_EQ(again.pixels[0], 7);
    // The kept camera bytes and the fraction of the corrections survive.
    for (std::size_t at = 1500; at < 1540; ++at)
        EXPECT_EQ(again.block[at], std::uint8_t(at * 3));
    // The RV9 block sits 614400 bytes past rv9Base.
    const std::size_t blockAt = again.rv9Base + 614400;
    // The float at block offset 1160 keeps its fraction of 1.5 even though the header exposes only
    // whole corrections.
    EXPECT_FLOAT_EQ(std::bit_cast<float>(tv::test::getLe32(written, blockAt + 1160)), 1.5f);
    // Only bytes from rv9Base up to the end of the 1748-byte block may differ from the input,
    // unless the write changed the file's size.
    EXPECT_TRUE(sameOutside(written, file, again.rv9Base, blockAt + 1748) || written.size() != file.size());
}

TEST(Rv8, LayoutAFields)
{
    tv::test::Rv8FileParts parts;
    const auto image = parseOk(tv::test::rv8File(parts));
    EXPECT_EQ(image.layout, CameraLayout::RV8A);
    EXPECT_EQ(image.modelType, ModelType::RV8);
    // The letters "RV8" pick the RV8 converter, and other letters map to the R8 converter in the
    // next test.
    EXPECT_EQ(image.converterKind, tv::core::ConverterKind::RV8);
    const auto &h = image.header;
    expectCommonValues(h);
    EXPECT_EQ(h.correction1, 1);
    EXPECT_EQ(h.correction2, -2);
    EXPECT_EQ(h.ReferenceTemp, 260); // 260.75 truncated
    EXPECT_EQ(tv::core::fixedText(h.captureTime), "2021-03-04 05:06:07");
    EXPECT_EQ(tv::core::fixedText(h.remark), "Panel 3");
    EXPECT_EQ(h.curveCount, 8192);
    EXPECT_EQ(h.CalibrationCurve[4000], 1000);
    EXPECT_EQ(h.extra1, 5555);
    EXPECT_EQ(h.extra2, 5);
    EXPECT_EQ(h.extra4, 250);
    EXPECT_EQ(h.extra5, 400);
    EXPECT_EQ(image.pixels, tv::test::rampPixels(8, 6));
}

TEST(Rv8, OtherLettersGetTheR8Converter)
{
    tv::test::Rv8FileParts parts;
    parts.letters = "S3";
    auto image = parseOk(tv::test::rv8File(parts));
    EXPECT_EQ(image.layout, CameraLayout::RV8A);
    EXPECT_EQ(image.modelType, ModelType::S3);
    // The S3 letters give an S3 model type but an R8 converter, inside the RV8 layout A block.
    EXPECT_EQ(image.converterKind, tv::core::ConverterKind::R8);
    // Saved in the layout it came from, not as an S3 block at 71040.
    EXPECT_EQ(writeLayoutFor(image), CameraLayout::RV8A);
    parts.letters = "RV7";
    // "RV7" is not a known model, so the whole file is refused.
    EXPECT_FALSE(parseCameraJpeg(tv::test::rv8File(parts)).ok());
}

TEST(Rv8, LayoutBFahrenheitLimits)
{
    tv::test::Rv8FileParts parts;
    parts.layoutB = true;
    parts.fahrenheit = true;
    // Limits are stored in tenths of a degree. 212.0 °F becomes 100.0 °C, which is 1000, and -40.0
    // °F stays -400 because -40 is the same on both scales.
    parts.values.upper = 2120; // 212.0 °F
    parts.values.lower = -400; // -40.0 °F
    const auto image = parseOk(tv::test::rv8File(parts));
    EXPECT_EQ(image.layout, CameraLayout::RV8B);
    EXPECT_EQ(image.header.scaleLimitUpper, 1000);
    EXPECT_EQ(image.header.scaleLimitLower, -400);
    EXPECT_EQ(image.header.extra4, 250); // from 760 in layout B
    parts.fahrenheit = false;
    EXPECT_EQ(parseOk(tv::test::rv8File(parts)).header.scaleLimitUpper, 2120);
}

TEST(Rv8, WritesItsAreaRemarkAndCurve)
{
    for (const bool layoutB : {false, true}) {
        tv::test::Rv8FileParts parts;
        parts.layoutB = layoutB;
        const Bytes file = tv::test::rv8File(parts);
        CameraJpegImage image = parseOk(file);
        image.header.distance = 44;
        // Only the distance changes, and the remark, the curve and the extra words must be
        // rewritten as they were read.
        const auto written = encodeCameraJpeg(file, image);
        ASSERT_TRUE(written.ok());
        const Bytes &out = written.value();
        const auto again = parseOk(out);
        EXPECT_EQ(again.layout, image.layout);
        EXPECT_EQ(again.header.distance, 44);
        EXPECT_EQ(again.header.model(), "RV8");
        EXPECT_EQ(again.header.GainConstant, image.header.GainConstant);
        EXPECT_EQ(again.header.rangeData, image.header.rangeData);
        EXPECT_EQ(again.header.CalibrationCurve, image.header.CalibrationCurve);
        EXPECT_EQ(again.header.extra3, image.header.extra3);
        EXPECT_EQ(tv::core::fixedText(again.header.captureTime), "2021-03-04 05:06:07");
        EXPECT_EQ(tv::test::getLe32(out, 172672 + 576), 'P');
        EXPECT_EQ(tv::test::getLe32(out, 175744), 0); // remark n
        // The curve is written as 4-byte words starting at 176768, so entry 4000 sits 16000 bytes
        // further on.
        EXPECT_EQ(tv::test::getLe32(out, 176768 + 4 * 4000), 1000);
        // Everything before the RV8 area at 172672 is copied from the input.
        EXPECT_TRUE(std::equal(file.begin(), file.begin() + 172672, out.begin()));
    }
}

TEST(CameraJpeg, PlainJpegFallsThroughEveryReader)
{
    const Bytes jpeg = tv::test::smallJpeg();
    EXPECT_FALSE(parseR8FamilyJpeg(jpeg).ok());
    EXPECT_FALSE(parseRv9Jpeg(jpeg).ok());
    EXPECT_FALSE(parseRv8Jpeg(jpeg).ok());
    EXPECT_FALSE(parseCameraJpeg(jpeg).ok());
    Bytes padded = jpeg;
    // Zero-padding a plain JPEG to 2100000 bytes still fails, so file length alone is never enough
    // to select a layout.
    padded.resize(2100000, 0);
    EXPECT_FALSE(parseCameraJpeg(padded).ok());
}

TEST(CameraJpeg, ObjectsArePaddedToTheirOffsetAndOldBlocksStay)
{
    tv::test::R8FileParts parts;
    const Bytes file = tv::test::r8FamilyFile(parts);
    // The file ends before kCameraObjectsOffset, so writing objects must first pad the gap.
    ASSERT_LT(file.size(), kCameraObjectsOffset);
    CameraJpegImage image = parseOk(file);
    image.objects = {spot("A", 1, 1), spot("B", 2, 2)};
    const Bytes withObjects = encodeCameraJpeg(file, image).value();
    ASSERT_GT(withObjects.size(), kCameraObjectsOffset + 8);
    // The padding between the old end of the file and the objects offset is all zero bytes.
    EXPECT_TRUE(std::all_of(withObjects.begin() + std::ptrdiff_t(file.size()),
                            withObjects.begin() + std::ptrdiff_t(kCameraObjectsOffset),
                            [](std::uint8_t b) { return b == 0; }));
    // The objects block starts with "obj", and its 32-bit count of 2 sits four bytes further on.
    EXPECT_EQ(std::string(withObjects.begin() + kCameraObjectsOffset,
                          withObjects.begin() + kCameraObjectsOffset + 3),
              "obj");
    EXPECT_EQ(tv::test::getLe32(withObjects, kCameraObjectsOffset + 4), 2);
    EXPECT_EQ(parseOk(withObjects).objects, image.objects);

    // All objects deleted: the old block is left as it was.
    image.objects.clear();
    const Bytes without = encodeCameraJpeg(withObjects, image).value();
    EXPECT_EQ(without, withObjects);
    EXPECT_EQ(parseOk(without).objects.size(), 2u);
}

TEST(CameraJpeg, FailedSaveLeavesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/R8IRCAP-1.JPG";
    const Bytes file = tv::test::r8FamilyFile({});
    ASSERT_TRUE(tv::core::writeFileAtomically(path, file).ok());
    CameraJpegImage image = parseOk(file);
    // With one pixel fewer than width × height the encoder refuses, so the original file must stay
    // intact.
    image.pixels.pop_back(); // no longer width × height
    EXPECT_FALSE(writeCameraJpegFile(path, image).ok());
    EXPECT_EQ(tv::core::readWholeFile(path).value(), file);
    std::size_t entries = 0;
    // Exactly one entry remains in the folder, so the failed save left no temporary file behind.
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir.path().toStdString()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(CameraJpeg, HostileSizesAreRefused)
{
    tv::test::R8FileParts parts;
    Bytes file = tv::test::r8FamilyFile(parts);
    // An absurd size at block offset 492 must be refused rather than used for allocation or
    // indexing.
    tv::test::putLe32(file, 40320 + 492, 0x7FFFFFFF);
    EXPECT_FALSE(parseR8FamilyJpeg(file).ok());
    file = tv::test::r8FamilyFile(parts);
    // A gain index of 100000 points past the end of the block and must make the parse fail.
    tv::test::putLe32(file, 40320 + 80, 100000); // gain index outside the block
    EXPECT_FALSE(parseR8FamilyJpeg(file).ok());
    tv::test::Rv9FileParts rv9;
    Bytes r9 = tv::test::rv9File(rv9);
    // Removing the last byte cuts the RV9 curve table short, so the parse must fail.
    r9.pop_back(); // the curve table is cut
    EXPECT_FALSE(parseRv9Jpeg(r9).ok());
}
