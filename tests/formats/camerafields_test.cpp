// Every header field a camera layout stores survives a write and a read with
// a value different from the one in the file, both when the writer updates the
// block it read and when it starts from an empty one.

#include "thermavist/formats/camerajpeg.h"

#include "camera_files.h"

#include <gtest/gtest.h>

#include <bit>

using namespace tv::formats;
using tv::core::FrameHeader;
using tv::test::Bytes;

namespace {

// Drives the camera JPEG codec through parseCameraJpeg and encodeCameraJpeg, and records a failure
// and returns an empty image when either one fails. changeCommonFields gives the header a full set
// of new values, writeAndRead encodes them over the original file bytes and parses the result, and
// expectCommonFields compares the two headers. A parameterised suite repeats this for each
// R8-family variant with the layout and device code the writer is expected to produce. Separate
// tests cover RV9, whose corrections are whole numbers and whose curve is left as it is, and both
// RV8 layouts, including words that are read back as defaults when their value is unusable.
CameraJpegImage parseOk(const Bytes &file)
{
    auto image = parseCameraJpeg(file);
    EXPECT_TRUE(image.ok()) << image.error();
    return image.ok() ? image.value() : CameraJpegImage{};
}

CameraJpegImage writeAndRead(const Bytes &file, const CameraJpegImage &image, const Rv8WriteOptions &rv8 = {})
{
    // The writer starts from the original file bytes and the edited image, and rv8 defaults to
    // empty options.
    const auto written = encodeCameraJpeg(file, image, rv8);
    EXPECT_TRUE(written.ok()) << written.error();
    return written.ok() ? parseOk(written.value()) : CameraJpegImage{};
}

// New values for the fields every layout stores; none equals the file's.
void changeCommonFields(CameraJpegImage &image)
{
    FrameHeader &h = image.header;
    h.paletteIndex = 9;
    h.scaleLimitUpper = 1234;
    h.scaleLimitLower = -321;
    h.rangeIndex = 2;
    h.emissivity = 88;
    h.emissivityStored = 87;
    h.humidity = 41;
    h.distance = 33;
    h.ambient = 199;
    h.ReferenceTemp = 275;
    h.deviceCode = 3;
    h.agcGain = 21;
    h.agcLevel = 43;
    h.GainConstant = 66;
    h.correctionF1 = 3.25f;
    h.correctionF2 = -4.5f;
    tv::core::setFixedText(h.captureTime, "2019-11-12 13:14:15");
    // The 8 by 6 frame in the file becomes 4 by 3, so the width, the height and the pixel count
    // change together.
    h.width = 4;
    h.height = 3;
    image.pixels = tv::test::rampPixels(4, 3, -50);
    // Entry i becomes 500 plus i modulo 3000, so the values stay between 500 and 3499 and repeat
    // every 3000 entries, well within int16.
    for (std::size_t i = 0; i < h.CalibrationCurve.size(); ++i)
        h.CalibrationCurve[i] = static_cast<std::int16_t>(500 + int(i % 3000));
}

// deviceCode, the correction floats and the curve are left to the callers, because each layout
// stores them differently.
void expectCommonFields(const CameraJpegImage &again, const CameraJpegImage &image)
{
    const FrameHeader &h = again.header;
    const FrameHeader &want = image.header;
    EXPECT_EQ(h.paletteIndex, want.paletteIndex);
    EXPECT_EQ(h.scaleLimitUpper, want.scaleLimitUpper);
    EXPECT_EQ(h.scaleLimitLower, want.scaleLimitLower);
    EXPECT_EQ(h.rangeIndex, want.rangeIndex);
    EXPECT_EQ(h.emissivity, want.emissivity);
    EXPECT_EQ(h.emissivityStored, want.emissivityStored);
    EXPECT_EQ(h.humidity, want.humidity);
    EXPECT_EQ(h.distance, want.distance);
    EXPECT_EQ(h.ambient, want.ambient);
    EXPECT_EQ(h.ReferenceTemp, want.ReferenceTemp);
    EXPECT_EQ(h.agcGain, want.agcGain);
    EXPECT_EQ(h.agcLevel, want.agcLevel);
    EXPECT_EQ(h.GainConstant, want.GainConstant);
    EXPECT_EQ(tv::core::fixedText(h.captureTime), tv::core::fixedText(want.captureTime));
    EXPECT_EQ(h.width, want.width);
    EXPECT_EQ(h.height, want.height);
    EXPECT_EQ(again.pixels, image.pixels);
}

// Each case pairs a file variant with the layout it parses as and the device code that comes back
// after a write.
struct R8Case {
    int variant;
    CameraLayout layout;
    std::int16_t deviceCode; // what a written file says, whatever the header held
};

// GoogleTest calls this to name the parameter in failure messages, and it prints only the variant.
void PrintTo(const R8Case &c, std::ostream *os)
{
    *os << "variant " << c.variant;
}

class R8FamilyFields : public testing::TestWithParam<R8Case> {};

} // namespace

TEST_P(R8FamilyFields, EveryFieldRoundTrips)
{
    const R8Case c = GetParam();
    tv::test::R8FileParts parts;
    parts.variant = c.variant;
    const Bytes file = tv::test::r8FamilyFile(parts);
    // The first pass updates the block parsed from the file. The second clears the block so the
    // writer has to build one from nothing, and both must give the same fields.
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "empty block" : "block of the file");
        CameraJpegImage image = parseOk(file);
        changeCommonFields(image);
        tv::core::setFixedText(image.header.remark, "Boiler room");
        if (fresh)
            image.block.clear();
        const CameraJpegImage again = writeAndRead(file, image);
        EXPECT_EQ(again.layout, c.layout);
        expectCommonFields(again, image);
        EXPECT_EQ(again.header.deviceCode, c.deviceCode);
        EXPECT_FLOAT_EQ(again.header.correctionF1, 3.25f);
        EXPECT_FLOAT_EQ(again.header.correctionF2, -4.5f);
        EXPECT_EQ(tv::core::fixedText(again.header.remark), "Boiler room");
        EXPECT_EQ(again.header.CalibrationCurve, image.header.CalibrationCurve);
    }
}

// Variants 1 to 3 are R8 layouts, 4 is S3, and 5 and 6 are the D9 layouts. The D9 layouts report
// device codes 9 and 10 where the others report 3.
INSTANTIATE_TEST_SUITE_P(Variants, R8FamilyFields,
                         testing::Values(R8Case{1, CameraLayout::R8v1, 3}, R8Case{2, CameraLayout::R8v2, 3},
                                         R8Case{3, CameraLayout::R8v3, 3}, R8Case{4, CameraLayout::S3, 3},
                                         R8Case{5, CameraLayout::D9v1, 9},
                                         R8Case{6, CameraLayout::D9v2, 10}));

TEST(Rv9Fields, EveryFieldRoundTrips)
{
    const Bytes file = tv::test::rv9File({});
    CameraJpegImage image = parseOk(file);
    changeCommonFields(image);
    // The block keeps whole corrections only.
    image.header.correctionF1 = 7.0f;
    image.header.correctionF2 = -3.0f;
    // The writer updates the original RV9 bytes, and the corrections come back both as floats and
    // as the integer words checked below.
    const CameraJpegImage again = writeAndRead(file, image);
    EXPECT_EQ(again.layout, CameraLayout::RV9);
    expectCommonFields(again, image);
    EXPECT_EQ(again.header.deviceCode, 3);
    EXPECT_FLOAT_EQ(again.header.correctionF1, 7.0f);
    EXPECT_FLOAT_EQ(again.header.correctionF2, -3.0f);
    EXPECT_EQ(again.header.correction1, 7);
    EXPECT_EQ(again.header.correction2, -3);
    // The curve tables are the camera's; the writer leaves them.
    EXPECT_EQ(again.header.CalibrationCurve, parseOk(file).header.CalibrationCurve);
}

TEST(Rv8Fields, EveryFieldRoundTripsInBothLayouts)
{
    for (const bool layoutB : {false, true}) {
        SCOPED_TRACE(layoutB ? "layout B" : "layout A");
        tv::test::Rv8FileParts parts;
        parts.layoutB = layoutB;
        // The layout B file is in Fahrenheit, so this run also checks that the written values come
        // back unchanged after the conversion.
        parts.fahrenheit = layoutB; // written back in Celsius
        const Bytes file = tv::test::rv8File(parts);
        CameraJpegImage image = parseOk(file);
        changeCommonFields(image);
        FrameHeader &h = image.header;
        h.extra1 = 777;
        h.extra2 = 6;
        // extra3 holds the bit pattern of the float 0.25 as an int32 and must round-trip bit for
        // bit.
        h.extra3 = std::bit_cast<std::int32_t>(0.25f);
        h.extra4 = 900;
        h.extra5 = 321;
        // The first twelve range entries become 1000·i − 4321, which runs from -4321 up to 6679 at
        // i = 11.
        for (std::size_t i = 0; i < 12; ++i)
            h.rangeData[i] = static_cast<std::int16_t>(1000 * int(i) - 4321);
        const CameraJpegImage again = writeAndRead(file, image);
        EXPECT_EQ(again.layout, image.layout);
        expectCommonFields(again, image);
        const FrameHeader &back = again.header;
        EXPECT_EQ(back.model(), "RV8");
        EXPECT_EQ(back.deviceCode, 3);
        EXPECT_FLOAT_EQ(back.correctionF1, 3.25f);
        EXPECT_FLOAT_EQ(back.correctionF2, -4.5f);
        // The integer corrections are the floats truncated toward zero: 3.25 gives 3 and -4.5
        // gives -4.
        EXPECT_EQ(back.correction1, 3);
        EXPECT_EQ(back.correction2, -4);
        EXPECT_EQ(back.extra1, 777);
        EXPECT_EQ(back.extra2, 6);
        EXPECT_EQ(back.extra3, h.extra3);
        EXPECT_EQ(back.extra4, 900);
        EXPECT_EQ(back.extra5, 321);
        EXPECT_EQ(back.rangeData, h.rangeData);
        EXPECT_EQ(back.CalibrationCurve, h.CalibrationCurve);
    }
}

// Out-of-range values are written and come back as fixed defaults: emissivity 0 reads as 98,
// extra2 8 as 1, extra4 1001 as 100, and extra5 0 as 100.
TEST(Rv8Fields, UnusableWordsReadAsTheirDefaults)
{
    tv::test::Rv8FileParts parts;
    const Bytes file = tv::test::rv8File(parts);
    CameraJpegImage image = parseOk(file);
    image.header.emissivity = 0;
    image.header.extra2 = 8;
    image.header.extra4 = 1001;
    image.header.extra5 = 0;
    const CameraJpegImage again = writeAndRead(file, image);
    EXPECT_EQ(again.header.emissivity, 98);
    EXPECT_EQ(again.header.extra2, 1);
    EXPECT_EQ(again.header.extra4, 100);
    EXPECT_EQ(again.header.extra5, 100);
}
