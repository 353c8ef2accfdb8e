/*
 * Tests the JPEG codec and the compact JPEG path. encodeJpeg writes a colour or a one-component
 * grey file at a quality clamped into range. decodeJpeg returns a Bgr24 or Grey8 Picture and
 * refuses, with a message, empty, corrupt, truncated, zero-sized or over-limit input and files
 * with too many scans. compactJpeg uses quality 85, falls back to 80 when 85 exceeds
 * kCompactJpegLimit, and can still fail; compactJpegFromBmp starts from BMP bytes and keeps grey
 * as grey. Lossy results are compared within a per-channel tolerance.
 */
#include "thermavist/core/picturecodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include <jpeglib.h>

using namespace tv::core;

namespace {

// Smooth colour gradients: what JPEG is good at, so errors stay small.
Picture gradient(int w, int h)
{
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y,
                       {static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h),
                        static_cast<std::uint8_t>((x + y) * 255 / (w + h))});
    return p;
}

Picture noise(int w, int h, Picture::Format format, unsigned seed)
{
    Picture p(w, h, format);
    std::mt19937 rng(seed);
    // Random bytes across the whole buffer, padding included.
    for (auto &b : p.bytes())
        b = static_cast<std::uint8_t>(rng());
    return p;
}

int maxDifference(const Picture &a, const Picture &b)
{
    // Largest absolute difference in any channel at any pixel; both pictures must be the same
    // size.
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Bgr p = a.pixel(x, y);
            const Bgr q = b.pixel(x, y);
            worst = std::max({worst, std::abs(p.b - q.b), std::abs(p.g - q.g), std::abs(p.r - q.r)});
        }
    return worst;
}

} // namespace

TEST(Jpeg, ColourRoundTripStaysClose)
{
    const Picture p = gradient(67, 45); // odd sizes exercise partial MCUs and padding
    const auto jpeg = encodeJpeg(p, 95);
    ASSERT_TRUE(jpeg) << jpeg.error();
    // 0xFF 0xD8 is the JPEG start-of-image marker.
    EXPECT_EQ((*jpeg)[0], 0xFF);
    EXPECT_EQ((*jpeg)[1], 0xD8);
    const auto back = decodeJpeg(*jpeg);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->format(), Picture::Format::Bgr24);
    EXPECT_EQ(back->width(), 67);
    EXPECT_EQ(back->height(), 45);
    // At quality 95 no channel of a smooth gradient may move by more than 12.
    EXPECT_LE(maxDifference(p, *back), 12);
}

TEST(Jpeg, KeepsTheTopRowOnTop)
{
    Picture p(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            p.setPixel(x, y, y < 8 ? Bgr{0, 0, 255} : Bgr{255, 0, 0});
    const auto back = decodeJpeg(encodeJpeg(p, 90).value());
    ASSERT_TRUE(back);
    // A pixel in row 2 must still read red, so rows were not flipped.
    EXPECT_GT(back->pixel(4, 2).r, 200);
    EXPECT_LT(back->pixel(4, 2).b, 50);
    EXPECT_GT(back->pixel(4, 13).b, 200);
}

TEST(Jpeg, GreyStaysGrey)
{
    Picture p(33, 17, Picture::Format::Grey8);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 33; ++x)
            p.scanLine(y)[x] = static_cast<std::uint8_t>(x * 7 + y);
    const auto jpeg = encodeJpeg(p, 90);
    ASSERT_TRUE(jpeg);
    const auto back = decodeJpeg(*jpeg);
    ASSERT_TRUE(back) << back.error();
    EXPECT_TRUE(back->isGrey());
    // The decoded picture must be Grey8, not grey values in 24 bits, and within 8 of the input.
    EXPECT_LE(maxDifference(p, *back), 8);
    // A one-component file is smaller than the same picture in colour.
    EXPECT_LT(jpeg->size(), encodeJpeg(p.toBgr24(), 90)->size());
}

TEST(Jpeg, QualityControlsSize)
{
    // Noise compresses badly, so quality changes the size a lot: quality 95 must give more than
    // twice the bytes of quality 20.
    const Picture p = noise(64, 64, Picture::Format::Bgr24, 7);
    const auto high = encodeJpeg(p, 95);
    const auto low = encodeJpeg(p, 20);
    ASSERT_TRUE(high && low);
    EXPECT_GT(high->size(), 2 * low->size());
    // Out-of-range qualities are clamped, not refused.
    EXPECT_EQ(encodeJpeg(p, 500)->size(), encodeJpeg(p, 100)->size());
    EXPECT_TRUE(encodeJpeg(p, -3));
}

TEST(Jpeg, CorruptAndTruncatedDataFailCleanly)
{
    const Bytes good = encodeJpeg(gradient(40, 40), 80).value();
    EXPECT_FALSE(decodeJpeg({}));
    const Bytes garbage(300, 0x5A);
    EXPECT_FALSE(decodeJpeg(garbage));
    for (std::size_t n :
         {std::size_t{2}, std::size_t{20}, std::size_t{150}, good.size() / 2, good.size() - 2}) {
        const auto r = decodeJpeg({good.data(), n});
        EXPECT_FALSE(r) << n;
        if (!r) {
            EXPECT_FALSE(r.error().empty());
        }
    }
}

TEST(Jpeg, ZeroSizedFrameFails)
{
    Bytes jpeg = encodeJpeg(gradient(8, 8), 80).value();
    // Find the SOF0 marker and zero the height and width.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = jpeg[i + 6] = jpeg[i + 7] = jpeg[i + 8] = 0;
            break;
        }
    EXPECT_FALSE(decodeJpeg(jpeg));
}

TEST(Jpeg, PixelLimitIsCheckedBeforeDecoding)
{
    const Bytes jpeg = encodeJpeg(gradient(20, 20), 80).value();
    // 20 × 20 = 400 pixels: allowed at a limit of 400 and refused at 399.
    EXPECT_TRUE(decodeJpeg(jpeg, 400));
    EXPECT_FALSE(decodeJpeg(jpeg, 399));
}

TEST(Jpeg, NullPictureDoesNotEncode)
{
    EXPECT_FALSE(encodeJpeg(Picture(), 80));
}

TEST(CompactJpeg, SmallPictureFitsAtQuality85)
{
    const Picture p = gradient(320, 240);
    const auto jpeg = compactJpeg(p);
    ASSERT_TRUE(jpeg) << jpeg.error();
    EXPECT_LE(jpeg->size(), kCompactJpegLimit);
    // When quality 85 fits, the result is byte for byte the quality 85 encoding.
    EXPECT_EQ(*jpeg, encodeJpeg(p, 85).value());
    const auto back = decodeJpeg(*jpeg);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format(), Picture::Format::Bgr24);
    EXPECT_EQ(back->width(), 320);
}

TEST(CompactJpeg, FallsBackToQuality80)
{
    // Noise grows the file in proportion to its height; find a height where
    // quality 85 is over the limit and quality 80 is not.
    const Picture tall = noise(256, 640, Picture::Format::Grey8, 11);
    int found = 0;
    for (int h = 400; h <= 640 && found == 0; h += 4) {
        // fromDib reads only the first 256 × h bytes of the taller picture, since a 256-wide grey
        // row needs no padding.
        const Picture p = Picture::fromDib(256, h, Picture::Format::Grey8, tall.bytes());
        if (encodeJpeg(p, 85)->size() > kCompactJpegLimit && encodeJpeg(p, 80)->size() <= kCompactJpegLimit)
            found = h;
    }
    // The search must find a height from 400 to 640, in steps of 4, that falls between the two
    // limits.
    ASSERT_NE(found, 0);
    const Picture p = Picture::fromDib(256, found, Picture::Format::Grey8, tall.bytes());
    const auto jpeg = compactJpeg(p);
    ASSERT_TRUE(jpeg) << jpeg.error();
    // The fallback output equals the quality 80 encoding exactly.
    EXPECT_EQ(*jpeg, encodeJpeg(p, 80).value());
}

TEST(CompactJpeg, NoisyHugePictureFails)
{
    // 1000 × 800 pixels of colour noise does not fit, and the failure carries a message.
    const auto jpeg = compactJpeg(noise(1000, 800, Picture::Format::Bgr24, 12));
    EXPECT_FALSE(jpeg);
    EXPECT_FALSE(jpeg.error().empty());
}

TEST(CompactJpeg, GreyBmpGivesGreyJpeg)
{
    Picture p(100, 60, Picture::Format::Grey8);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            p.scanLine(y)[x] = static_cast<std::uint8_t>(x + y);
    // compactJpegFromBmp takes encoded BMP bytes; a grey BMP must yield a grey, one-component
    // JPEG.
    const auto jpeg = compactJpegFromBmp(encodeBmp(p).value());
    ASSERT_TRUE(jpeg) << jpeg.error();
    EXPECT_LE(jpeg->size(), kCompactJpegLimit);
    const auto back = decodeJpeg(*jpeg);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isGrey());
    // ...and decodes back to a 24-bit bitmap on request.
    EXPECT_EQ(back->toBgr24().bitsPerPixel(), 24);
}

TEST(CompactJpeg, ColourBmpGivesColourJpeg)
{
    const auto jpeg = compactJpegFromBmp(encodeBmp(gradient(64, 48)).value());
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(decodeJpeg(*jpeg)->format(), Picture::Format::Bgr24);
}

TEST(CompactJpeg, BadBmpGivesNoPicture)
{
    const Bytes bad(100, 0x42);
    // Bytes that are not a BMP, and a null picture, both give an error instead of a JPEG.
    EXPECT_FALSE(compactJpegFromBmp(bad));
    EXPECT_FALSE(compactJpeg(Picture()));
}

namespace {

// A grey progressive JPEG written with libjpeg directly, with `refinements`
// successive-approximation scans per AC coefficient.
Bytes progressiveGreyJpeg(int refinements)
{
    // One DC scan, then for each of the 63 AC coefficients a first scan at point transform
    // refinements − 1 and one refinement scan per lower bit: 1 + 63 × refinements scans, so 127
    // for 2 and 631 for 10.
    std::vector<jpeg_scan_info> scans;
    scans.push_back({1, {0}, 0, 0, 0, 0});
    for (int k = 1; k < 64; ++k) {
        scans.push_back({1, {0}, k, k, 0, refinements - 1});
        for (int al = refinements - 2; al >= 0; --al)
            scans.push_back({1, {0}, k, k, al + 1, al});
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output with malloc and reports its address and size here, hence
    // std::free below.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    // The scan script is set after jpeg_set_defaults, which would reset it, and its
    // successive-approximation scans make the file progressive.
    cinfo.scan_info = scans.data();
    cinfo.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&cinfo, TRUE);
    std::uint8_t row[8] = {0, 30, 60, 90, 120, 150, 180, 210};
    // All eight rows are the same ramp, so pixel (7, 3) should come back near 210.
    while (cinfo.next_scanline < 8) {
        JSAMPROW r = row;
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

} // namespace

TEST(Jpeg, ProgressiveFilesDecodeUpToTheScanLimit)
{
    const auto few = decodeJpeg(progressiveGreyJpeg(2)); // 127 scans
    ASSERT_TRUE(few) << few.error();
    EXPECT_TRUE(few->isGrey());
    EXPECT_NEAR(few->pixel(7, 3).g, 210, 8);
    const auto many = decodeJpeg(progressiveGreyJpeg(10)); // 631 scans
    // 631 scans are past the decoder's limit while 127 are within it, and the error must mention
    // scans.
    ASSERT_FALSE(many);
    EXPECT_NE(many.error().find("scans"), std::string::npos) << many.error();
}
