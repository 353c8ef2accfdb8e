/*
 * Tests the IMG reader on synthetic files that test::imgFile builds from ImgFileParts. Only the
 * fields each test changes differ from the defaults. Model identification reads eight id bytes.
 * Curve choice combines the model with revision, range, sub-range and lens code to give no curve,
 * the default irCur file or a path under the data folder. Parsing tests cover header fields, value
 * scaling, dropped or copied rows, the visible picture, voice bytes and their WAV wrapping, and
 * rejection of short or empty files. The last test reads real curve files from the source tree's
 * data folder.
 */
#include "thermavist/core/curvefile.h"
#include "thermavist/formats/imgreader.h"

#include "camera_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

using namespace tv::formats;
using tv::core::ModelType;
using tv::test::imgFile;
using tv::test::ImgFileParts;

namespace {

// Copies eight characters by index rather than stopping at a zero, so an embedded "\0" such as in
// "202\0S   " becomes a zero id byte.
std::array<std::uint8_t, 8> id(const char (&text)[9])
{
    std::array<std::uint8_t, 8> a{};
    for (std::size_t i = 0; i < 8; ++i)
        a[i] = static_cast<std::uint8_t>(text[i]);
    return a;
}

// On a parse error this records the message and returns an empty image, so the caller's checks
// fail instead of reading a missing value.
ImgImage parse(const ImgFileParts &parts, ImgReadOptions options = {})
{
    auto image = parseImg(imgFile(parts), options);
    EXPECT_TRUE(image.ok()) << image.error();
    return image.ok() ? image.value() : ImgImage{};
}

std::string writeTemp(const QTemporaryDir &dir, const std::string &name,
                      const std::vector<std::uint8_t> &bytes)
{
    const std::string path = dir.path().toStdString() + "/" + name;
    // The temporary stream is destroyed at the end of this statement, so the file is complete
    // before the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

const QString kDataFolder = QStringLiteral(TV_SOURCE_DIR "/data/");

} // namespace

struct IdentCase {
    std::array<std::uint8_t, 8> id;
    const char *name;
    ModelType type;
    bool visible;
    bool tenRowsLess;
};

TEST(ImgModel, SevenRulesInOrder)
{
    const std::array<std::uint8_t, 8> zeroFourth{'2', '0', '2', 0, ' ', 'N', ' ', ' '};
    // With '2', '0', '2' at bytes 1, 3 and 5, an 'N' at byte 7 gives QB202-N with ten rows fewer.
    // A '+' at byte 3 gives a Plus model with a visible picture, and a '-' gives one without.
    // Unmatched ids keep type QB202 but get the name "UNKNOW DEVICE".
    const IdentCase cases[] = {
        {id("x2x0x2xN"), "QB202-N", ModelType::QB202N, false, true},
        {id("x2x0x2xx"), "QB202", ModelType::QB202, false, false},
        {zeroFourth, "QB202-N", ModelType::QB202N, false, true},
        {{'2', '0', '2', 0, ' ', ' ', ' ', ' '}, "QB202", ModelType::QB202, false, false},
        {id("x2x0x1xx"), "QB201", ModelType::QB201, false, false},
        {id("202+    "), "QB202 Plus", ModelType::QB202Plus, true, false},
        {id("202+ N D"), "QB202 Plus", ModelType::QB202Plus, true, true},
        {id("202-    "), "QB202 Plus", ModelType::QB202Plus, false, false},
        {id("201?????"), "QB201", ModelType::QB201, false, false},
        {id("ABCDEFGH"), "UNKNOW DEVICE", ModelType::QB202, false, false},
    };
    for (const auto &c : cases) {
        const ImgModel m = identifyImgModel(c.id);
        EXPECT_EQ(m.name, c.name);
        EXPECT_EQ(m.type, c.type) << c.name;
        EXPECT_EQ(m.hasVisible, c.visible) << c.name;
        EXPECT_EQ(m.tenRowsLess, c.tenRowsLess) << c.name;
    }
    // The distance rule is set only for '+' ids with 'D' at byte 7. A lowercase 'd' there gives
    // lens code 1 instead.
    EXPECT_TRUE(identifyImgModel(id("202+   D")).plusDistanceRule);
    EXPECT_FALSE(identifyImgModel(id("202-   D")).plusDistanceRule);
    EXPECT_EQ(identifyImgModel(id("202+   d")).lensCode, 1);
    const std::array<std::uint8_t, 8> tele{'2', '0', '2', '+', 0, 0, 0, 0x96};
    EXPECT_EQ(identifyImgModel(tele).lensCode, 2);
    EXPECT_TRUE(identifyImgModel(id("202-S   ")).sVariant);
}

struct CurveCase {
    const char *id;
    int revision, range, sub;
    // The empty string means no curve, and "default" means the irCur file chosen by range.
    const char *expected; // "" none, "default" the irCur file
    bool telephoto;
};

TEST(ImgCurve, TableOfChoices)
{
    const CurveCase cases[] = {
        {"202\0S   ", 1, 0, 0, "QB202S/202_D1(-20 to 125).dat", false},
        {"202\0S  d", 1, 1, 0, "QB202S/202_D2(0 to 500).dat", false},
        {"202\0S   ", 1, 2, 1, "QB202S/202_D3_long(0 to 155).dat", false},
        {"202\0S   ", 1, 2, 0, "QB202S/202_D4_high(300 to 1500).dat", false},
        {"202\0S  d", 1, 2, 0, "QB202S/202_D3_100mm.dat", true},
        {"202\0S   ", 1, 3, 1, "QB202S/202_D4_long(0 to 500).dat", false},
        {"202+S  d", 1, 3, 1, "QB202S/202_D4_100mm.dat", true},
        {"202\0S   ", 1, 0, 1, "", false},
        {"202\0    ", 3, 2, 1, "QB202/202_D3_long(0 to 155).dat", false},
        {"202\0   d", 3, 3, 0, "QB202/202_D4_high(300 to 1500).dat", false},
        {"202-    ", 0, 1, 0, "QB202/202_D2(0 to 500).dat", false},
        {"202\0    ", 2, 1, 0, "default", false},
        {"201 S   ", 1, 0, 0, "QB201S/201_384_D1_350(-20 to 120).dat", false},
        {"201 S   ", 1, 1, 0, "QB201S/201_384_D2_350(0 to 400).dat", false},
        {"201 S   ", 1, 2, 0, "", false},
        {"201 S  d", 1, 2, 0, "QB201S/201_D3_100mm.dat", false},
        {"201 S   ", 1, 3, 0, "", false},
        {"201     ", 1, 0, 0, "QB201/irCur1.dat", false},
        {"201     ", 1, 1, 0, "", false},
        {"ABCDEFGH", 1, 2, 0, "default", false},
        {"x2x0x2xN", 1, 3, 0, "default", false},
    };
    for (const auto &c : cases) {
        std::array<std::uint8_t, 8> bytes{};
        for (std::size_t i = 0; i < 8; ++i)
            bytes[i] = static_cast<std::uint8_t>(c.id[i]);
        const ImgModel model = identifyImgModel(bytes);
        const ImgCurveChoice choice = chooseImgCurve(model, c.revision, c.range, c.sub, model.lensCode);
        const std::string expected = c.expected;
        if (expected.empty()) {
            EXPECT_EQ(choice.kind, ImgCurveChoice::Kind::None) << c.id;
        } else if (expected == "default") {
            EXPECT_EQ(choice.kind, ImgCurveChoice::Kind::Default) << c.id;
            // The default file is irCur followed by range + 1. For example, range 2 with folder
            // "/p/" gives "/p/irCur3.dat".
            EXPECT_EQ(imgCurvePath(choice, "/p/", c.range).toStdString(),
                      "/p/irCur" + std::to_string(c.range + 1) + ".dat");
        } else {
            EXPECT_EQ(choice.relativePath, expected);
            EXPECT_EQ(choice.telephoto, c.telephoto) << expected;
        }
    }
}

TEST(ImgReader, FieldsOfTheHeader)
{
    ImgFileParts parts;
    parts.id = id("202\0S   ");
    parts.range = 2;
    parts.correction1 = 10'000'000;
    // Ten million is kept as the first correction. One past minus ten million comes back as 0 in
    // the second.
    parts.correction2 = -10'000'001;
    ImgReadOptions options;
    options.captureTime = "2020-01-02 03:04:05";
    const ImgImage img = parse(parts, options);
    const auto &h = img.header;
    EXPECT_EQ(h.model(), "QB202");
    EXPECT_EQ(h.width, 6);
    EXPECT_EQ(h.height, 5);
    EXPECT_EQ(h.agcGain, 11);
    EXPECT_EQ(h.agcLevel, 22);
    EXPECT_EQ(h.paletteIndex, 3);
    EXPECT_EQ(h.rangeIndex, 2);
    EXPECT_EQ(h.emissivityStored, tv::test::kImgEmissivity);
    EXPECT_EQ(h.emissivity, tv::test::kImgEmissivity);
    EXPECT_EQ(h.humidity, tv::test::kImgHumidity);
    EXPECT_EQ(h.distance, tv::test::kImgDistance);
    EXPECT_EQ(h.ReferenceTemp, tv::test::kImgReference);
    // The header holds the stored gain plus 2.
    EXPECT_EQ(h.GainConstant, tv::test::kImgGain + 2);
    EXPECT_EQ(h.correction1, 10'000'000);
    EXPECT_EQ(h.correction2, 0);
    EXPECT_EQ(h.scaleLimitUpper, 1200);
    EXPECT_EQ(h.scaleLimitLower, -100);
    EXPECT_EQ(h.ambient, tv::test::kImgAmbient); // S model
    EXPECT_EQ(h.distanceExponent, 4);
    EXPECT_EQ(tv::core::fixedText(h.remark), "    ");
    EXPECT_EQ(tv::core::fixedText(h.captureTime), "2020-01-02 03:04:05");
    EXPECT_EQ(h.curveCount, 4096);
    EXPECT_EQ(img.converterKind, tv::core::ConverterKind::StandardAveraging);
}

TEST(ImgReader, AmbientOnlyWhereTheModelHasIt)
{
    ImgFileParts parts;
    // The default QB202 at revision 1 has no ambient value. Revision 3 and a '-' Plus id at
    // revision 1 both keep it.
    EXPECT_EQ(parse(parts).header.ambient, 0); // QB202 revision 1
    parts.revision = 3;
    EXPECT_EQ(parse(parts).header.ambient, tv::test::kImgAmbient);
    parts.id = id("202-    ");
    parts.revision = 1;
    EXPECT_EQ(parse(parts).header.ambient, tv::test::kImgAmbient);
}

TEST(ImgReader, BigEndianValuesLoseTwoBits)
{
    ImgFileParts parts;
    parts.width = 2;
    parts.storedRows = 2;
    parts.stored = {400, -400, 7, -1};
    // Big-endian values are shifted right by two, so 400 -> 100 and 7 -> 1. The shift keeps the
    // sign, so -1 stays -1. The id with "P-" keeps the full values.
    EXPECT_EQ(parse(parts).pixels, (std::vector<std::int16_t>{100, -100, 1, -1}));
    parts.id = id("202\0 P- ");
    EXPECT_EQ(parse(parts).pixels, (std::vector<std::int16_t>{400, -400, 7, -1}));
}

TEST(ImgReader, Qb202NDropsTenRows)
{
    ImgFileParts parts;
    parts.id = id("Q2B0Q2-N");
    parts.storedRows = 14;
    ImgReadOptions options;
    options.deleteRow = 3; // not applied to QB202-N files
    // Fourteen stored rows minus ten leaves 4 rows of 6, which is 24 pixels. deleteRow is ignored,
    // and the first value 100 is still quartered to 25.
    const ImgImage img = parse(parts, options);
    EXPECT_EQ(img.header.model(), "QB202-N");
    EXPECT_EQ(img.model.type, ModelType::QB202N);
    EXPECT_EQ(img.header.height, 4);
    EXPECT_EQ(img.pixels.size(), 24u);
    EXPECT_EQ(img.pixels.front(), 100 >> 2);
}

TEST(ImgReader, DeleteRowDropsBottomRows)
{
    ImgFileParts parts;
    parts.storedRows = 5;
    ImgReadOptions options;
    options.deleteRow = 2;
    options.enableAverage = false;
    // With averaging off, the single-sample converter is chosen. Deleting as many rows as are
    // stored leaves none, so parsing fails.
    const ImgImage img = parse(parts, options);
    EXPECT_EQ(img.header.height, 3);
    EXPECT_EQ(img.pixels.size(), 18u);
    EXPECT_EQ(img.converterKind, tv::core::ConverterKind::StandardSingle);
    options.deleteRow = 5;
    EXPECT_FALSE(parseImg(imgFile(parts), options).ok());
}

TEST(ImgReader, PlusWithoutTelephotoCopiesTheLastRow)
{
    ImgFileParts parts;
    parts.id = id("202-    ");
    parts.width = 3;
    parts.storedRows = 3;
    parts.littleEndian = true;
    parts.stored = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const ImgImage img = parse(parts);
    // The third row (7, 8, 9) is replaced by a copy of the second row. Little-endian values are
    // not shifted.
    EXPECT_EQ(img.pixels, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 4, 5, 6}));
    EXPECT_EQ(img.converterKind, tv::core::ConverterKind::QB202Plus);
}

TEST(ImgReader, PlusWithTelephotoSkipsTenLeadingRows)
{
    ImgFileParts parts;
    parts.id = {'2', '0', '2', '-', 'S', ' ', ' ', 0x96};
    parts.range = 3;
    parts.subRange = 1;
    parts.width = 2;
    parts.storedRows = 3;
    parts.littleEndian = true;
    // The stored samples count up from 0 by position, across 13 rows of width 2.
    parts.stored = tv::test::rampPixels(2, 13, 0);
    const ImgImage img = parse(parts);
    ASSERT_TRUE(img.curve.telephoto);
    EXPECT_EQ(img.header.height, 3);
    // Ten leading rows are skipped, so the kept rows start at position 20. The header reports the
    // 3 rows that are kept.
    EXPECT_EQ(img.pixels, (std::vector<std::int16_t>{20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(img.converterKind, tv::core::ConverterKind::QB202PlusLens2);
    // One sample short of the ten skipped rows plus the kept rows makes the file fail to parse.
    parts.stored.pop_back();
    EXPECT_FALSE(parseImg(imgFile(parts), {}).ok());
}

TEST(ImgReader, VisiblePictureOfPlusFiles)
{
    ImgFileParts parts;
    parts.id = id("202+    ");
    parts.width = 4;
    parts.storedRows = 2;
    parts.littleEndian = true;
    // Each picture pixel is written as a little-endian 16-bit index, so pixel 1000 must read as
    // 1000.
    for (int i = 0; i < 320 * 240; ++i) {
        parts.tail.push_back(std::uint8_t(i & 0xFF));
        parts.tail.push_back(std::uint8_t(i >> 8));
    }
    const ImgImage img = parse(parts);
    ASSERT_EQ(img.visible.size(), 320u * 240u);
    EXPECT_EQ(img.visible[1000], 1000);
    // A '+' file cut inside its picture keeps its frame and loses the picture.
    parts.tail.resize(1000);
    EXPECT_TRUE(parse(parts).visible.empty());
    // '-' files have no picture.
    parts.id = id("202-    ");
    // 153600 bytes is 320 * 240 * 2, a full picture's worth. A '-' id still reads no picture from
    // it.
    parts.tail.resize(153600, 1);
    EXPECT_TRUE(parse(parts).visible.empty());
}

TEST(ImgReader, VoiceIsEveryByteFromItsOffset)
{
    ImgFileParts parts;
    parts.voiceFlag = 1;
    // Padding places the ten tail bytes exactly at the voice offset.
    parts.padTo = kImgVoiceOffset;
    for (int i = 0; i < 10; ++i)
        parts.tail.push_back(std::uint8_t(120 + i));
    const ImgImage img = parse(parts);
    ASSERT_EQ(img.voice.size(), 10u);
    EXPECT_EQ(img.voice.back(), 129);
    // Samples are bytes minus 128, wrapped to eight bits. So 129 -> 1 and 120 -> 248.
    const auto samples = imgVoiceSamples(img.voice);
    EXPECT_EQ(samples.back(), 1);
    EXPECT_EQ(samples.front(), 248); // 120 - 128 modulo 256
    // Without the flag the trailing bytes are not a recording.
    parts.voiceFlag = 0;
    EXPECT_TRUE(parse(parts).voice.empty());
}

TEST(ImgReader, ShortFilesFail)
{
    ImgFileParts parts;
    const auto bytes = imgFile(parts);
    // 511 bytes is too short for a header. A file one byte short of its pixel data also fails.
    EXPECT_FALSE(parseImg(std::span(bytes).first(511), {}).ok());
    EXPECT_FALSE(parseImg(std::span(bytes).first(bytes.size() - 1), {}).ok());
    EXPECT_TRUE(parseImg(bytes, {}).ok());
    parts.width = 0;
    // A zero width is refused.
    EXPECT_FALSE(parseImg(imgFile(parts), {}).ok());
}

TEST(ImgReader, VoiceWavLengths)
{
    const std::size_t fileLength = kImgVoiceOffset + 1001;
    // The 1001 recorded bytes are all 0x80, which the sample conversion maps to 0, as checked at
    // byte 44.
    const std::vector<std::uint8_t> recording(fileLength - kImgVoiceOffset, 0x80);
    const auto wav = buildWav(imgVoiceFormat(), imgVoiceSamples(recording));
    const auto le32 = [&](std::size_t at) { return tv::test::getLe32(wav, at); };
    // Odd data lengths get RIFF's pad byte, which the RIFF length counts.
    EXPECT_EQ(le32(4), std::int32_t(fileLength - 154076 + 1));
    EXPECT_EQ(le32(40), std::int32_t(fileLength - 154112));
    // Sample rate and byte rate are both 8000, with one-byte blocks of 8 bits, which is 8-bit
    // mono.
    EXPECT_EQ(le32(24), 8000);
    EXPECT_EQ(le32(28), 8000);
    EXPECT_EQ(wav[32], 1);
    EXPECT_EQ(wav[34], 8);
    EXPECT_EQ(wav[44], 0);
}

TEST(ImgFile, Qb201RangeZeroLoadsItsCurveFile)
{
    QTemporaryDir dir;
    ImgFileParts parts;
    parts.id = id("201     ");
    const std::string path = writeTemp(dir, "a.img", imgFile(parts));
    QString curveName;
    // A QB201 at range 0 reads QB201/irCur1.dat and reports its file name.
    auto img = readImgFile(QString::fromStdString(path), kDataFolder, 0, true, &curveName);
    ASSERT_TRUE(img.ok()) << img.error();
    EXPECT_EQ(curveName, "irCur1.dat");
    tv::core::FrameHeader expected;
    tv::core::loadCurveFile(expected, kDataFolder + "QB201/irCur1.dat");
    EXPECT_EQ(img->header.CalibrationCurve, expected.CalibrationCurve);
    // A non-zero entry makes sure the match above is not just two zero curves.
    EXPECT_NE(img->header.CalibrationCurve[100], 0);
    // The capture time comes from the file's modification time.
    EXPECT_EQ(tv::core::fixedText(img->header.captureTime).size(), 19u);

    // Range 1 of a QB201 names no file: the curve stays zero.
    parts.range = 1;
    const std::string other = writeTemp(dir, "b.img", imgFile(parts));
    // A choice with no file still parses. It gives an empty name and 4096 zero curve entries.
    auto none = readImgFile(QString::fromStdString(other), kDataFolder, 0, true, &curveName);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(curveName.isEmpty());
    EXPECT_EQ(none->header.CalibrationCurve, std::vector<std::int16_t>(4096, 0));
}
