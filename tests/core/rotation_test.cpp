/*
 * Checks the quarter-turn and mirror helpers on flat row-major pixel arrays and on Picture
 * objects. It covers hand-worked 3 × 2 results, agreement between the point maps and the array
 * maps, round trips back to the source, unchanged output when the size does not match the array,
 * and saturation of far-off points. The array tests draw their frames from randomArray, so each
 * seed gives the same data on every run.
 */
#include "thermavist/core/rotation.h"

#include "synthetic_frames.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace tv::core;

namespace {

// Each value is rng() % 16384 minus 8192, so it lies in -8192..8191. Seeding the Mersenne Twister
// with seed makes the frame the same on every run.
std::vector<std::int16_t> randomArray(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    return tv::test::makePixels(w, h, [&](int, int) { return static_cast<int>(rng() % 16384) - 8192; });
}

} // namespace

TEST(Rotation, HandComputedTurns)
{
    // a b c       CW:  d a      CCW: c f
    // d e f            e b           b e
    //                  f c           a d
    const std::vector<std::int16_t> src = {1, 2, 3, 4, 5, 6};
    // Turning a 3 wide, 2 high array clockwise gives a 2 wide, 3 high array. Its first row is the
    // old first column read bottom to top: 4 then 1.
    EXPECT_EQ(rotatedCW<std::int16_t>(src, 3, 2), (std::vector<std::int16_t>{4, 1, 5, 2, 6, 3}));
    EXPECT_EQ(rotatedCCW<std::int16_t>(src, 3, 2), (std::vector<std::int16_t>{3, 6, 2, 5, 1, 4}));
    auto h = src;
    mirrorHorizontal<std::int16_t>(h, 3, 2);
    EXPECT_EQ(h, (std::vector<std::int16_t>{3, 2, 1, 6, 5, 4}));
    auto v = src;
    mirrorVertical<std::int16_t>(v, 3, 2);
    EXPECT_EQ(v, (std::vector<std::int16_t>{4, 5, 6, 1, 2, 3}));
}

TEST(Rotation, PointMapsAgreeWithArrayMaps)
{
    const int w = 7, h = 5;
    const auto src = randomArray(w, h, 1);
    const auto cw = rotatedCW<std::int16_t>(src, w, h);
    const auto ccw = rotatedCCW<std::int16_t>(src, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::int16_t value = src[static_cast<std::size_t>(y * w + x)];
            // After a turn the width is h, so destination indexes are built as a.y * h + a.x, not
            // with w.
            const PixelPoint a = rotatePointCW({x, y}, w, h); // new width is h
            EXPECT_EQ(cw[static_cast<std::size_t>(a.y * h + a.x)], value);
            const PixelPoint b = rotatePointCCW({x, y}, w, h);
            EXPECT_EQ(ccw[static_cast<std::size_t>(b.y * h + b.x)], value);
        }
}

TEST(Rotation, RoundTripsRestoreTheArray)
{
    // The sizes take in a single column, a square and a full 640 × 480 frame. Seeding with w * h
    // gives each size its own data.
    for (auto [w, h] : {std::pair{7, 5}, std::pair{1, 9}, std::pair{4, 4}, std::pair{640, 480}}) {
        const auto src = randomArray(w, h, static_cast<unsigned>(w * h));
        auto four = src;
        int cw = w, ch = h;
        for (int i = 0; i < 4; ++i) {
            four = rotatedCW<std::int16_t>(four, cw, ch);
            // Every clockwise turn swaps the dimensions, so the next call gets them swapped too.
            // After four turns cw and ch are w and h again.
            std::swap(cw, ch);
        }
        EXPECT_EQ(four, src);
        // The counter-clockwise call gets h, w because the clockwise result is h wide.
        EXPECT_EQ(rotatedCCW<std::int16_t>(rotatedCW<std::int16_t>(src, w, h), h, w), src);
        auto m = src;
        mirrorHorizontal<std::int16_t>(m, w, h);
        mirrorHorizontal<std::int16_t>(m, w, h);
        EXPECT_EQ(m, src);
        mirrorVertical<std::int16_t>(m, w, h);
        mirrorVertical<std::int16_t>(m, w, h);
        EXPECT_EQ(m, src);
    }
}

TEST(Rotation, MismatchedSizesChangeNothing)
{
    const std::vector<std::int16_t> src = {1, 2, 3, 4, 5};
    // 5 elements are not 3 × 2 = 6, so the result equals the input.
    EXPECT_EQ(rotatedCW<std::int16_t>(src, 3, 2), src);
    EXPECT_EQ(rotatedCCW<std::int16_t>(src, 0, 0), src);
    auto m = src;
    mirrorHorizontal<std::int16_t>(m, 2, 2);
    // Negative sizes, like zero sizes, leave the array as it was.
    mirrorVertical<std::int16_t>(m, -1, -5);
    EXPECT_EQ(m, src);
}

TEST(Rotation, FarAwayPointsSaturate)
{
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Clockwise, the new x is 10 - 1 - y, which for y = INT32_MIN overflows 32 bits and is
    // expected to saturate to INT32_MAX. The new y is the old x, 5.
    EXPECT_EQ(rotatePointCW({5, lo}, 10, 10), (PixelPoint{hi, 5}));
    EXPECT_EQ(rotatePointCCW({lo, 3}, 10, 10), (PixelPoint{3, hi}));
    EXPECT_EQ(mirrorPoint({lo, 0}, MirrorAxis::Horizontal, 10, 10).x, hi);
    // 10 - 1 - INT32_MAX fits in 32 bits, so no saturation happens. The 64-bit cast only keeps the
    // expected value from overflowing while it is computed.
    EXPECT_EQ(mirrorPoint({0, hi}, MirrorAxis::Vertical, 10, 10).y, 10 - 1 - static_cast<std::int64_t>(hi));
}

TEST(Rotation, PicturesTurnLikeArrays)
{
    // The first channel is 10 * y + x (0, 1, 2, 10, 11, 12), so every pixel is distinct and a
    // misplaced one shows.
    Picture p(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            p.setPixel(x, y, Bgr{static_cast<std::uint8_t>(10 * y + x), 0, 0});
    const Picture cw = rotatedCW(p);
    ASSERT_EQ(cw.width(), 2);
    ASSERT_EQ(cw.height(), 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const PixelPoint q = rotatePointCW({x, y}, 3, 2);
            EXPECT_EQ(cw.pixel(q.x, q.y), p.pixel(x, y));
            const PixelPoint r = rotatePointCCW({x, y}, 3, 2);
            EXPECT_EQ(rotatedCCW(p).pixel(r.x, r.y), p.pixel(x, y));
        }
    EXPECT_EQ(rotatedCCW(rotatedCW(p)), p);
    EXPECT_EQ(mirrored(mirrored(p, MirrorAxis::Vertical), MirrorAxis::Vertical), p);
    // A horizontal mirror swaps columns, so (0, 1) receives what was at (2, 1) in a 3-wide
    // picture.
    EXPECT_EQ(mirrored(p, MirrorAxis::Horizontal).pixel(0, 1), p.pixel(2, 1));
    // A default-constructed Picture is null, and turning it gives a null picture again.
    EXPECT_TRUE(rotatedCW(Picture{}).isNull());
}
