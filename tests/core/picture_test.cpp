/*
 * Tests the Picture buffer. Rows are stored bottom-up in blue, green, red byte order, each padded
 * to a multiple of four bytes, while pixel and setPixel take display coordinates with y = 0 at the
 * top. It also covers size limits, building from raw DIB bytes, grey conversion and round trips
 * through QImage.
 */
#include "thermavist/core/picture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

using namespace tv::core;

TEST(Picture, RowsAreStoredBottomUpBlueGreenRedAndPadded)
{
    Picture p(3, 2); // 9 bytes of pixels per row, stride 12
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.stride(), 12u);
    EXPECT_EQ(p.bytes().size(), 24u);
    p.setPixel(0, 0, {1, 2, 3}); // top-left as displayed
    p.setPixel(2, 1, {7, 8, 9}); // bottom-right
    const auto b = p.bytes();
    // The top row is the last stored row.
    EXPECT_EQ(b[12], 1);
    EXPECT_EQ(b[13], 2);
    EXPECT_EQ(b[14], 3);
    // Pixel (2, 1) is on the bottom displayed row, which is stored first, so its bytes start at 2
    // × 3 = 6.
    EXPECT_EQ(b[6], 7);
    EXPECT_EQ(b[7], 8);
    EXPECT_EQ(b[8], 9);
    EXPECT_EQ((Bgr{7, 8, 9}), p.pixel(2, 1));
}

TEST(Picture, StrideRoundsUpToFourBytes)
{
    const struct {
        int width;
        Picture::Format format;
        std::size_t stride;
    } cases[] = {
        {1, Picture::Format::Bgr24, 4},      {4, Picture::Format::Bgr24, 12}, {5, Picture::Format::Bgr24, 16},
        {1, Picture::Format::Grey8, 4},      {4, Picture::Format::Grey8, 4},  {7, Picture::Format::Grey8, 8},
        {640, Picture::Format::Bgr24, 1920},
    };
    // Stride is width times bytes per pixel, rounded up to four: 5 × 3 = 15 becomes 16, 7 grey
    // bytes become 8, and 640 × 3 = 1920 is already aligned.
    for (const auto &c : cases)
        EXPECT_EQ(Picture::strideFor(c.width, c.format), c.stride) << c.width;
}

TEST(Picture, RefusesSizesOutOfRange)
{
    EXPECT_TRUE(Picture(0, 5).isNull());
    EXPECT_TRUE(Picture(5, -1).isNull());
    EXPECT_TRUE(Picture(kMaxPictureDimension + 1, 1).isNull());
    EXPECT_FALSE(Picture::sizeAllowed(20000, 20000)); // 400 M pixels
    EXPECT_TRUE(Picture::sizeAllowed(kMaxPictureDimension, 1));
}

TEST(Picture, FromDibChecksTheBytesPresentAndClearsPadding)
{
    std::vector<std::uint8_t> bytes(16 * 2, 0xAB); // 5×2 grey: stride 8
    // Height 5 needs 5 × 8 = 40 bytes but only 32 are given, so fromDib returns a null picture.
    EXPECT_TRUE(Picture::fromDib(5, 5, Picture::Format::Grey8, bytes).isNull());
    // Exactly two stored rows of 8 bytes; the 0xAB fill also lands in the padding, which fromDib
    // must zero.
    const Picture p = Picture::fromDib(5, 2, Picture::Format::Grey8, {bytes.data(), 16});
    ASSERT_FALSE(p.isNull());
    // (4, 1) is the bottom displayed row, the first stored one, so this is byte 4.
    EXPECT_EQ(p.pixel(4, 1).g, 0xAB);
    EXPECT_EQ(p.bytes()[5], 0); // padding
    EXPECT_EQ(p.bytes()[15], 0);
}

TEST(Picture, GreyConversionsUseRoundedLuma)
{
    Picture p(2, 1);
    p.setPixel(0, 0, {0, 0, 255});  // pure red
    p.setPixel(1, 0, {77, 77, 77}); // grey stays exact
    // One red pixel is enough for allPixelsGrey to report false.
    EXPECT_FALSE(p.allPixelsGrey());
    const Picture grey = p.toGrey8();
    ASSERT_TRUE(grey.isGrey());
    EXPECT_EQ(grey.pixel(0, 0).g, 76); // 0.299 × 255 = 76.2
    EXPECT_EQ(grey.pixel(1, 0).g, 77);
    const Picture back = grey.toBgr24();
    EXPECT_EQ(back.format(), Picture::Format::Bgr24);
    // Converting back copies the grey value into all three channels.
    EXPECT_EQ((Bgr{76, 76, 76}), back.pixel(0, 0));
    EXPECT_TRUE(back.allPixelsGrey());
}

TEST(Picture, QImageRoundTripKeepsOrientationAndColours)
{
    Picture p(3, 2);
    p.setPixel(0, 0, {10, 20, 30});
    p.setPixel(2, 1, {200, 100, 50});
    const QImage image = p.toQImage();
    ASSERT_EQ(image.width(), 3);
    // QImage pixels are RGB, so Bgr {10, 20, 30} reads back as red 30, green 20, blue 10, and y
    // keeps its top-down meaning.
    EXPECT_EQ(image.pixel(0, 0), qRgb(30, 20, 10));
    EXPECT_EQ(image.pixel(2, 1), qRgb(50, 100, 200));
    EXPECT_EQ(Picture::fromQImage(image), p);

    Picture g(5, 3, Picture::Format::Grey8);
    g.setPixel(4, 2, {9, 9, 9});
    const QImage greyImage = g.toQImage();
    EXPECT_EQ(greyImage.format(), QImage::Format_Grayscale8);
    // A Grey8 picture maps to Format_Grayscale8 and comes back unchanged.
    EXPECT_EQ(Picture::fromQImage(greyImage), g);
}

TEST(Picture, FromQImageConvertsOtherFormats)
{
    QImage argb(2, 2, QImage::Format_ARGB32);
    argb.fill(qRgba(1, 2, 3, 255));
    const Picture p = Picture::fromQImage(argb);
    ASSERT_FALSE(p.isNull());
    // An ARGB32 image becomes 24-bit, whose pixels have no alpha; a null QImage gives a null
    // picture.
    EXPECT_EQ((Bgr{3, 2, 1}), p.pixel(1, 1));
    EXPECT_TRUE(Picture::fromQImage(QImage()).isNull());
}
