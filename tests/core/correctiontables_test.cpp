#include "thermavist/core/correctiontables.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

using namespace tv::core;

namespace {

using I32 = std::vector<std::int32_t>;
using I16 = std::vector<std::int16_t>;

I32 parse(std::string_view text, std::size_t capacity, std::int32_t fill = 77)
{
    I32 values(capacity, fill);
    values.resize(parseTableText(text, values));
    return values;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST(CorrectionTables, OneAndMinusOneMakeOneLine)
{
    EXPECT_EQ(encodeTableText(I32{1, -1}), "1 2 3 \n0XFFFF0001\n");
    EXPECT_EQ(parse("1 2 3 \n0XFFFF0001\n", 2), (I32{1, -1}));
}

TEST(CorrectionTables, TextRoundTrip)
{
    const I32 even{0, -32768, 32767, -2, 1234, -4321};
    EXPECT_EQ(encodeTableText(even), "1 2 3 \n0X80000000\n0XFFFE7FFF\n0XEF1F04D2\n");
    EXPECT_EQ(parse(encodeTableText(even), even.size()), even);
    // An odd count leaves the last high half at 0.
    const I32 odd{5, 6, -7};
    EXPECT_EQ(encodeTableText(odd), "1 2 3 \n0X00060005\n0X0000FFF9\n");
    EXPECT_EQ(parse(encodeTableText(odd), 3), odd);
    // Only the low 16 bits of a wider value are kept.
    EXPECT_EQ(parse(encodeTableText(I32{0x12345, -0x12345}), 2), (I32{0x2345, -0x2345}));
    EXPECT_EQ(encodeTableText({}), "1 2 3 \n");
}

TEST(CorrectionTables, LenientLines)
{
    const struct {
        const char *line;
        std::uint32_t word;
    } cases[] = {
        {"0XFFFF0001", 0xFFFF0001u},
        {"0xffff0001", 0xFFFF0001u}, // lower-case prefix and digits
        {"0XaBcDeF01", 0xABCDEF01u},
        {"FFFF0001", 0xFFFF0001u}, // no prefix and not starting with '0'
        {"0012", 0x12u},           // a leading '0' always loses two characters
        {"0", 0u},                 // shorter than the prefix
        {"0X", 0u},
        {"G", 'G'}, // other characters add their codes
        {"1G", 16u + 'G'},
        {" 1", 16u * ' ' + 1u},
        {"0X123456789", 0x23456789u}, // wraps at 32 bits
        {"0X-1", 16u * '-' + 1u},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseTableLine(c.line), c.word) << c.line;
}

TEST(CorrectionTables, TextParsing)
{
    // The first line is the header whatever it holds; empty lines are skipped;
    // Windows line ends; lower-case prefix; sign extension of both halves.
    EXPECT_EQ(parse("junk\n\n0x80007fff\r\n\r\n0X00020001", 8), (I32{32767, -32768, 1, 2}));
    // Stops when full: an odd capacity takes only the low half of the last line.
    I32 three(3, 9);
    EXPECT_EQ(parseTableText("1 2 3 \n0X00020001\n0X00040003\n0X00060005\n", three), 3u);
    EXPECT_EQ(three, (I32{1, 2, 3}));
    // Short text leaves the rest untouched.
    I32 five(5, 9);
    EXPECT_EQ(parseTableText("1 2 3 \n0X00020001\n", five), 2u);
    EXPECT_EQ(five, (I32{1, 2, 9, 9, 9}));
    EXPECT_EQ(parse("0X00020001", 4), I32{}); // a header alone
    EXPECT_EQ(parse("", 4), I32{});
    // "hello": 'h' and 'o' add their codes, "ell" are digits and codes: 0x0069532F.
    EXPECT_EQ(parse("1 2 3 \nhello\n", 2), (I32{0x532F, 0x69}));
}

TEST(CorrectionTables, RawRoundTrip)
{
    const I16 values{1, -1, -32768, 32767, 0, 258};
    const std::vector<std::uint8_t> bytes = encodeRawTable(values);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00,
                                                0x02, 0x01}));
    I16 back(values.size(), 9);
    EXPECT_EQ(decodeRawTable(bytes, back), values.size());
    EXPECT_EQ(back, values);
    I32 wide(values.size(), 9);
    EXPECT_EQ(decodeRawTable(bytes, wide), values.size());
    EXPECT_EQ(wide, (I32{1, -1, -32768, 32767, 0, 258}));
    // Short and odd lengths: whole values only, the rest untouched.
    I16 partial(4, 9);
    EXPECT_EQ(decodeRawTable(std::span(bytes).first(5), partial), 2u);
    EXPECT_EQ(partial, (I16{1, -1, 9, 9}));
    // More bytes than values: the values fill up.
    I16 two(2, 9);
    EXPECT_EQ(decodeRawTable(bytes, two), 2u);
    EXPECT_EQ(two, (I16{1, -1}));
}

TEST(CorrectionTables, ReportText)
{
    const BadPixel pixels[] = {{1, 2, 3}, {319, 255, 27}, {0, 10, 1}};
    EXPECT_EQ(badPixelReportText(pixels), "Total Num: 3\n"
                                          " X Y Type \n"
                                          "-----------------------------\n"
                                          "   1      2       3\n"
                                          " 319    255      27\n"
                                          "   0     10       1\n");
    EXPECT_EQ(badPixelReportText({}), "Total Num: 0\n X Y Type \n-----------------------------\n");
}

TEST(CorrectionTables, FilesRoundTripAndFailuresNameTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath("L.dat");
    const QString raw = dir.filePath("BadList_VC.raw");
    const I32 values{3, -3, 100, 2047, -32768};
    ASSERT_TRUE(saveTableText(text, values).ok());
    I32 back(values.size(), 0);
    const auto read = loadTableText(text, back);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, values.size());
    EXPECT_EQ(back, values);

    const I16 codes{0, 1, 27, 0, 5};
    ASSERT_TRUE(saveRawTable(raw, codes).ok());
    EXPECT_EQ(QFile(raw).size(), 10);
    I16 codesBack(codes.size(), 0);
    ASSERT_TRUE(loadRawTable(raw, codesBack).ok());
    EXPECT_EQ(codesBack, codes);

    // A short file reads what is there.
    writeBytes(raw, QByteArray("\x05\x00\x06", 3));
    I16 shortBack(3, 9);
    const auto shortRead = loadRawTable(raw, shortBack);
    ASSERT_TRUE(shortRead.ok());
    EXPECT_EQ(*shortRead, 1u);
    EXPECT_EQ(shortBack, (I16{5, 9, 9}));

    const QString missing = dir.filePath("K_VC.dat");
    const auto none = loadTableText(missing, back);
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.error().find(missing.toStdString()), std::string::npos) << none.error();
    ASSERT_TRUE(QDir(dir.path()).mkdir("H.dat"));
    const auto folder = loadTableText(dir.filePath("H.dat"), back);
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.error().find("H.dat"), std::string::npos) << folder.error();

    // A failed save leaves nothing behind.
    EXPECT_FALSE(saveTableText(dir.filePath("no/such/L.dat"), values).ok());
}
