/*
 * Tests the picture filters. Twelve command names map to PictureFilter ids 1 to 12, with None as
 * 0. Convolution filters take a kernel from convolutionKernel and apply it to each channel with
 * the border repeated, an integer division and an offset, limiting results to 0 to 255. Rank
 * filters (median, erode, dilate, contour) and seeded noise and jitter come next, then
 * applyPictureFilter, which dispatches by id with fixed sizes and levels. Expected values are
 * worked by hand on small grey pictures.
 */
#include "thermavist/core/picturefilters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace tv::core;

namespace {

// A grey picture from rows given top to bottom as displayed.
Picture greyPicture(const std::vector<std::vector<int>> &rows)
{
    // Input row y becomes displayed row y, written straight as grey bytes.
    Picture p(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), Picture::Format::Grey8);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            p.scanLine(y)[x] = static_cast<std::uint8_t>(rows[y][x]);
    return p;
}

int at(const Picture &p, int x, int y)
{
    // The tests read a grey picture's value through the green channel.
    return p.pixel(x, y).g;
}

// The same values in all three channels of a 24-bit picture.
Picture asColour(const Picture &grey)
{
    return grey.toBgr24();
}

// Centre 100; the nine values sum to 400 and the eight around the centre to 300.
const std::vector<std::vector<int>> kSample = {
    {10, 20, 90},
    {30, 100, 40},
    {60, 50, 0},
};

Picture convolveWith(PictureFilter f, const Picture &p)
{
    // value() assumes the filter has a kernel, which the rank and random filters do not.
    return convolve(p, convolutionKernel(f).value());
}

} // namespace

TEST(PictureFilterNames, TwelveCommandsInDocumentOrder)
{
    const char *names[] = {"Blur",   "Emboss",    "Gaussian", "Soften", "Sharpen", "Edge",
                           "Median", "Add Noise", "Erode",    "Dilate", "Contour", "Jitter"};
    for (int i = 0; i < kPictureFilterCount; ++i) {
        const auto f = pictureFilterFromName(names[i]);
        ASSERT_TRUE(f) << names[i];
        // Each id is the name's position in the list plus one, and the name maps back exactly.
        EXPECT_EQ(static_cast<int>(*f), i + 1);
        EXPECT_EQ(pictureFilterName(*f), names[i]);
    }
    // Lookup is exact, so lower case or a missing space is refused.
    EXPECT_FALSE(pictureFilterFromName("blur"));
    EXPECT_FALSE(pictureFilterFromName("AddNoise"));
    EXPECT_TRUE(pictureFilterName(PictureFilter::None).empty());
}

TEST(Convolution, CentreValuesMatchHandComputation)
{
    const Picture p = greyPicture(kSample);
    // Window sum 400, neighbours 300, top-right 90, bottom-left 60.
    EXPECT_EQ(at(convolveWith(PictureFilter::Blur, p), 1, 1), 44);     // 400 / 9
    EXPECT_EQ(at(convolveWith(PictureFilter::Soften, p), 1, 1), 68);   // (300 + 800) / 16
    EXPECT_EQ(at(convolveWith(PictureFilter::Sharpen, p), 1, 1), 171); // (1500 − 300) / 7
    EXPECT_EQ(at(convolveWith(PictureFilter::Emboss, p), 1, 1), 97);   // 60 − 90 + 127
    EXPECT_EQ(at(convolveWith(PictureFilter::Edge, p), 1, 1), 0);      // −(800 − 300) + 255 → 0
}

TEST(Convolution, EdgePixelsRepeatTheBorder)
{
    const Picture p = greyPicture(kSample);
    // Top-left window with the border repeated: 10 10 20 / 10 10 20 / 30 30 100 = 240.
    EXPECT_EQ(at(convolveWith(PictureFilter::Blur, p), 0, 0), 26);
    // Bottom-right: 100 40 40 / 50 0 0 / 50 0 0 = 280.
    EXPECT_EQ(at(convolveWith(PictureFilter::Blur, p), 2, 2), 31);
}

TEST(Convolution, GaussianUsesTheFiveByFiveKernelAndDivisor52)
{
    // A single 104 in a zero field reads out each kernel weight as 2 × weight, since 104 / 52 = 2.
    std::vector<std::vector<int>> rows(5, std::vector<int>(5, 0));
    rows[2][2] = 104;
    const Picture g = convolveWith(PictureFilter::Gaussian, greyPicture(rows));
    EXPECT_EQ(at(g, 2, 2), 16); // 104 × 8 / 52
    EXPECT_EQ(at(g, 2, 1), 8);  // 104 × 4 / 52
    EXPECT_EQ(at(g, 1, 1), 6);  // 104 × 3 / 52
    EXPECT_EQ(at(g, 0, 2), 4);  // 104 × 2 / 52
    // Seen from (0, 0) the bright pixel is two steps down and right, where the kernel weight is 0.
    EXPECT_EQ(at(g, 0, 0), 0);
    // The weights add up to the divisor, so a flat picture is unchanged.
    const Picture flat = convolveWith(PictureFilter::Gaussian, greyPicture({{200, 200}, {200, 200}}));
    EXPECT_EQ(at(flat, 1, 1), 200);
}

TEST(Convolution, EmbossAddsOffset127AndKeepsItsOrientation)
{
    std::vector<std::vector<int>> rows(5, std::vector<int>(5, 0));
    rows[2][2] = 100;
    const Picture e = convolveWith(PictureFilter::Emboss, greyPicture(rows));
    EXPECT_EQ(at(e, 0, 0), 127); // flat: no division, just the offset
    // Weight −1 sits top-right: the bright pixel is up-right of (1, 3).
    EXPECT_EQ(at(e, 1, 3), 27);
    // Weight +1 sits bottom-left: the bright pixel is down-left of (3, 1).
    EXPECT_EQ(at(e, 3, 1), 227);
}

TEST(Convolution, EdgeDividesByMinusOneAndAdds255)
{
    std::vector<std::vector<int>> rows(5, std::vector<int>(5, 50));
    rows[2][2] = 60;
    const Picture e = convolveWith(PictureFilter::Edge, greyPicture(rows));
    EXPECT_EQ(at(e, 0, 0), 255); // flat: −0 + 255
    EXPECT_EQ(at(e, 2, 2), 175); // −(8 × 60 − 400) + 255
    EXPECT_EQ(at(e, 1, 1), 255); // −(400 − 410) + 255 = 265, limited
}

TEST(Convolution, ResultsAreLimitedTo0To255)
{
    const Picture p = greyPicture({{0, 0, 0}, {0, 255, 0}, {0, 0, 0}});
    EXPECT_EQ(at(convolveWith(PictureFilter::Sharpen, p), 1, 1), 255); // 3825 / 7
    EXPECT_EQ(at(convolveWith(PictureFilter::Sharpen, p), 0, 0), 0);   // −255 / 7
    const Picture q = greyPicture({{255, 255, 255}, {255, 255, 255}, {0, 0, 0}});
    EXPECT_EQ(at(convolveWith(PictureFilter::Emboss, q), 1, 1), 0);   // 0 − 255 + 127
    EXPECT_EQ(at(convolveWith(PictureFilter::Emboss, q), 1, 0), 127); // top edge repeats: 255 − 255
}

TEST(Convolution, ChannelsAreFilteredIndependently)
{
    Picture p(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            p.setPixel(x, y,
                       {static_cast<std::uint8_t>(kSample[y][x]),
                        static_cast<std::uint8_t>(255 - kSample[y][x]), 9});
    const Bgr c = convolveWith(PictureFilter::Blur, p).pixel(1, 1);
    EXPECT_EQ(c.b, 44);
    // Green holds 255 minus the sample, so its window sums to 9 × 255 − 400 = 1895, and 1895 / 9 =
    // 210; red is a flat 9 and stays 9.
    EXPECT_EQ(c.g, (9 * 255 - 400) / 9);
    EXPECT_EQ(c.r, 9);
}

TEST(Convolution, InvalidKernelLeavesThePicture)
{
    const Picture p = greyPicture(kSample);
    ConvolutionKernel even{4, {}, 1, 0};
    // The even-sized kernel is refused, and convolve returns the picture unchanged rather than
    // failing.
    EXPECT_EQ(convolve(p, even), p);
}

TEST(RankFilters, MedianErodeDilateContour)
{
    const Picture p = greyPicture(kSample);
    // The 3 × 3 median at the centre takes the middle of all nine sample values.
    EXPECT_EQ(at(medianFilter(p), 1, 1), 40); // 0 10 20 30 [40] 50 60 90 100
    // Size 2 covers the pixel, its right and lower neighbours.
    EXPECT_EQ(at(erode(p), 0, 0), 10);
    EXPECT_EQ(at(dilate(p), 0, 0), 100);
    // At (1, 1) the window is 100, 40, 50, 0.
    EXPECT_EQ(at(erode(p), 1, 1), 0);
    // At (2, 0) the missing right column repeats the last one.
    EXPECT_EQ(at(dilate(p), 2, 0), 90); // 90 90 / 40 40
    EXPECT_EQ(at(erode(p), 2, 0), 40);
    // Contour is 255 minus the spread between brightest and darkest in the window, so a flat
    // picture gives 255.
    EXPECT_EQ(at(contour(p), 1, 1), 155); // 255 − (100 − 0)
    EXPECT_EQ(at(contour(greyPicture({{70, 70}, {70, 70}})), 0, 0), 255);
}

TEST(RankFilters, MedianRemovesASinglePeak)
{
    std::vector<std::vector<int>> rows(5, std::vector<int>(5, 50));
    // The lone 255 is off the border, so no window holds it twice; with at most one peak among
    // nine values, the median is 50 in every channel.
    rows[1][3] = 255;
    const Picture m = medianFilter(asColour(greyPicture(rows)));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ((Bgr{50, 50, 50}), m.pixel(x, y));
}

TEST(AddNoise, StaysWithinTheLevelAndIsRepeatable)
{
    std::vector<std::vector<int>> rows(20, std::vector<int>(30, 128));
    const Picture p = asColour(greyPicture(rows));
    // Level 50 and seed 1: the same seed repeats the output exactly, and another seed differs.
    const Picture a = addNoise(p, 50, 1);
    EXPECT_EQ(a, addNoise(p, 50, 1));
    EXPECT_NE(a, addNoise(p, 50, 2));
    EXPECT_TRUE(a.allPixelsGrey()); // one value per pixel for all channels
    int changed = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const int d = at(a, x, y) - 128;
            // Each pixel stays within ±50 of 128.
            EXPECT_LE(std::abs(d), 50);
            changed += d != 0;
        }
    // More than 500 of the 600 pixels must change, so the noise is not mostly zero.
    EXPECT_GT(changed, 500);
    // Level 0 leaves the picture as it was.
    EXPECT_EQ(addNoise(p, 0, 1), p);
    const Picture white = addNoise(asColour(greyPicture({{255, 255}, {255, 255}})), 50, 3);
    EXPECT_LE(at(white, 0, 0), 255); // limited, never wraps
    // Noise on white is limited at 255 and can pull values down to 205 at most.
    EXPECT_GE(at(white, 0, 0), 205);
}

TEST(Jitter, TakesPixelsFromWithinTheRadius)
{
    // Blue holds x and green holds y, so each output pixel names the source it was copied from.
    Picture p(12, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            p.setPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7});
    const Picture j = jitter(p, 2, 5);
    EXPECT_EQ(j, jitter(p, 2, 5));
    EXPECT_NE(j, p);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const Bgr c = j.pixel(x, y);
            // With radius 2 and seed 5 the source is at most 2 pixels away on each axis, and red
            // stays 7.
            EXPECT_LE(std::abs(c.b - x), 2);
            EXPECT_LE(std::abs(c.g - y), 2);
            EXPECT_EQ(c.r, 7);
        }
    // Radius 0 takes every pixel from itself.
    EXPECT_EQ(jitter(p, 0, 5), p);
}

TEST(PictureFilters, NeverChangeSizeOrFormat)
{
    std::vector<std::vector<int>> rows(5, std::vector<int>(7));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            rows[y][x] = (x * 37 + y * 91) % 256;
    // A grey picture, the same picture in colour, and a 1 × 1 grey picture whose windows are all
    // border.
    for (const Picture &p : {greyPicture(rows), asColour(greyPicture(rows)), greyPicture({{5}})}) {
        // The loop starts at 0, so None is checked too.
        for (int f = 0; f <= kPictureFilterCount; ++f) {
            const Picture out = applyPictureFilter(p, static_cast<PictureFilter>(f));
            EXPECT_EQ(out.width(), p.width()) << f;
            EXPECT_EQ(out.height(), p.height()) << f;
            EXPECT_EQ(out.format(), p.format()) << f;
            EXPECT_EQ(out.bytes().size(), p.bytes().size()) << f;
        }
    }
    // A null picture stays null for both a kernel filter and a random one.
    EXPECT_TRUE(applyPictureFilter(Picture(), PictureFilter::Blur).isNull());
    EXPECT_TRUE(applyPictureFilter(Picture(), PictureFilter::Jitter).isNull());
}

TEST(PictureFilters, ApplyByIdMatchesTheNamedFunctions)
{
    const Picture p = asColour(greyPicture(kSample));
    EXPECT_EQ(applyPictureFilter(p, PictureFilter::None), p);
    EXPECT_EQ(applyPictureFilter(p, PictureFilter::Edge), convolveWith(PictureFilter::Edge, p));
    // applyPictureFilter uses median size 3, erode size 2, noise level 50 and jitter radius 2, and
    // passes its last argument as the seed.
    EXPECT_EQ(applyPictureFilter(p, PictureFilter::Median), medianFilter(p, 3));
    EXPECT_EQ(applyPictureFilter(p, PictureFilter::Erode), erode(p, 2));
    EXPECT_EQ(applyPictureFilter(p, PictureFilter::AddNoise, 9), addNoise(p, 50, 9));
    EXPECT_EQ(applyPictureFilter(p, PictureFilter::Jitter, 9), jitter(p, 2, 9));
    // Median has no convolution kernel.
    EXPECT_FALSE(convolutionKernel(PictureFilter::Median));
}
