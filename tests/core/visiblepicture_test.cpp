/*
 * Checks the RGB565-to-Bgr widening and its exact inverse over every 16-bit value, and the
 * building of a Picture from a VisiblePicture. The Picture comes from the raw row-major pixels, or
 * from an already decoded picture when one is set.
 */
#include "thermavist/core/visiblepicture.h"

#include <gtest/gtest.h>

using namespace tv::core;

TEST(VisiblePicture, Rgb565WidensToFullScaleAndRoundTripsEveryValue)
{
    EXPECT_EQ(rgb565ToBgr(0xFFFF), (Bgr{255, 255, 255}));
    EXPECT_EQ(rgb565ToBgr(0xF800), (Bgr{0, 0, 255}));
    EXPECT_EQ(rgb565ToBgr(0x07E0), (Bgr{0, 255, 0}));
    EXPECT_EQ(rgb565ToBgr(0x001F), (Bgr{255, 0, 0}));
    // 0x0821 sets the lowest bit of each field. One 5-bit step of red or blue widens to 8, and one
    // 6-bit step of green widens to 4.
    EXPECT_EQ(rgb565ToBgr(0x0821), (Bgr{8, 4, 8})); // the lowest step of each channel
    // All 65536 codes are tried, so widening must keep every bit for bgrToRgb565 to give the code
    // back.
    for (unsigned v = 0; v <= 0xFFFF; ++v)
        ASSERT_EQ(bgrToRgb565(rgb565ToBgr(static_cast<std::uint16_t>(v))), v);
}

TEST(VisiblePicture, RawPixelsBecomeAPictureTopRowFirst)
{
    VisiblePicture visible;
    visible.width = 2;
    visible.height = 2;
    // The codes are read row-major, top row first: red and green on row 0, blue and white on row
    // 1.
    visible.rawPixels = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    const Picture picture = visibleAsPicture(visible);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(0, 0), (Bgr{0, 0, 255}));
    EXPECT_EQ(picture.pixel(1, 0), (Bgr{0, 255, 0}));
    EXPECT_EQ(picture.pixel(0, 1), (Bgr{255, 0, 0}));
    EXPECT_EQ(picture.pixel(1, 1), (Bgr{255, 255, 255}));

    visible.rawPixels.pop_back();
    // Three codes for a 2 × 2 size do not match, so the result is a null picture.
    EXPECT_TRUE(visibleAsPicture(visible).isNull()) << "a size that does not match its pixels";
    visible.picture = Picture(3, 1);
    // A picture that is already set is used in place of the mismatched raw pixels.
    EXPECT_EQ(visibleAsPicture(visible).width(), 3) << "a decoded picture wins";
}
