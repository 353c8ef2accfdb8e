/*
 * Tests three things: that curve text becomes 16-bit entries read field by field, that curve file
 * paths and names are built from a folder, an index and a flag, and that loadCurveFile fills a
 * FrameHeader. A missing file still leaves a usable all-zero curve of 4096 entries.
 */
#include "thermavist/core/curvefile.h"
#include "thermavist/core/tempconverter.h"

#include "synthetic_frames.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>

using namespace tv::core;

namespace {

std::vector<std::int16_t> parse(std::string_view text, std::size_t capacity = 16)
{
    // The -1 fill would show up in results if the returned count were wrong; resizing to that
    // count keeps only the entries parseCurveText wrote.
    std::vector<std::int16_t> curve(capacity, -1);
    curve.resize(parseCurveText(text, curve));
    return curve;
}

} // namespace

TEST(CurveFile, CommaRules)
{
    using V = std::vector<std::int16_t>;
    EXPECT_EQ(parse("100,200,300"), (V{100, 200})); // text after the last comma is ignored
    EXPECT_EQ(parse("#100,200,300,"), V{});         // comment line
    EXPECT_EQ(parse("100,200,300,"), (V{100, 200, 300}));
    EXPECT_EQ(parse(",100,200,"), V{});             // a comma at the start ends the line
    EXPECT_EQ(parse("100,,200,\n7,"), (V{100, 7})); // so does an empty field
    EXPECT_EQ(parse("\n\n5,\r\n-6,\r\n\r\n"), (V{5, -6}));
    EXPECT_EQ(parse("  12 , -8,x,+4,"), (V{12, -8, 0, 4})); // read as atoi does
    EXPECT_EQ(parse("40000,-40000,"), (V{32767, -32768}));  // limited to 16 bits
    EXPECT_EQ(parse(" #1,\n2,"), (V{0, 2}));                // '#' counts only as the first character
    EXPECT_EQ(parse(""), V{});
}

TEST(CurveFile, StopsWhenTheCurveIsFull)
{
    std::vector<std::int16_t> curve(3, 0);
    // With capacity 3, the first line gives 1 and 2 and the second gives 3, then parsing stops, so
    // 4, 5 and 6 are never stored.
    EXPECT_EQ(parseCurveText("1,2,\n3,4,5,\n6,", curve), 3u);
    EXPECT_EQ(curve, (std::vector<std::int16_t>{1, 2, 3}));
    std::vector<std::int16_t> none;
    // An empty span takes nothing and the count is 0.
    EXPECT_EQ(parseCurveText("1,2,", none), 0u);
}

TEST(CurveFile, DefaultPaths)
{
    // The index is zero-based while the file name counts from 1, so index 3 gives irCur4.dat;
    // passing true inserts the QA102 subfolder.
    EXPECT_EQ(defaultCurvePath("/opt/tv/", 0, false), "/opt/tv/irCur1.dat");
    EXPECT_EQ(defaultCurvePath("/opt/tv/", 3, false), "/opt/tv/irCur4.dat");
    EXPECT_EQ(defaultCurvePath("/opt/tv/", 1, true), "/opt/tv/QA102/irCur2.dat");
    EXPECT_EQ(curveNameFromPath("/opt/tv/QA102/irCur2.dat"), "irCur2.dat");
    EXPECT_EQ(curveNameFromPath("irCur2.dat"), "irCur2.dat");
}

TEST(CurveFile, LoadsAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/";
    const auto curve = tv::test::linearCurve(4096, -200, 1);
    {
        // encodeName turns the QString path into the file-system encoding that std::ofstream
        // needs; binary mode keeps the line ends exactly as curveText produced them.
        std::ofstream out(QFile::encodeName(defaultCurvePath(folder, 2, false)).toStdString(),
                          std::ios::binary);
        out << tv::test::curveText(curve);
    }
    FrameHeader h;
    // Only the file name is returned, irCur3.dat for index 2, while the count and all 4096 entries
    // go into the header.
    EXPECT_EQ(loadCurveFile(h, defaultCurvePath(folder, 2, false)), "irCur3.dat");
    EXPECT_EQ(h.curveCount, 4096);
    EXPECT_EQ(h.CalibrationCurve, curve);
}

TEST(CurveFile, MissingFileLeavesAZeroCurve)
{
    FrameHeader h = tv::test::neutralHeader("QB202", {5, 6, 7});
    h.correction1 = 1500;
    h.correction2 = 500; // corr 15 + 5 → every temperature -2.0
    // A missing file still returns its name and leaves the header with a full-length curve, so the
    // converter below can run.
    EXPECT_EQ(loadCurveFile(h, "/nonexistent/folder/irCur1.dat"), "irCur1.dat");
    EXPECT_EQ(h.curveCount, 4096);
    ASSERT_EQ(h.CalibrationCurve.size(), 4096u);
    EXPECT_EQ(std::count(h.CalibrationCurve.begin(), h.CalibrationCurve.end(), 0), 4096);
    // With every curve entry 0 the result no longer depends on the AD: ToTemp on AD 100 and TempAt
    // on a pixel holding 10 give the same value.
    auto conv = createConverter(ConverterKind::StandardSingle);
    conv->setPixels(tv::test::flatPixels(h.width, h.height, 10));
    conv->Prepare(h);
    EXPECT_NEAR(conv->ToTemp(100, 98), -2.0, 1e-9);
    EXPECT_NEAR(conv->TempAt(0, 0, 98), -2.0, 1e-9);
}
