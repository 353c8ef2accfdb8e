/*
 * Checks the frame statistics helpers. statisticsMargin gives a border width per model, and
 * scanExtremes finds the hottest and coldest pixels inside that border. automaticScale pads the
 * display range around the extremes. Validity checks cover stored and derived ranges, and
 * scaleLimitRule gives optional per-model limits. scanExtremes is also compared on random frames
 * against a plain nested-loop scan that keeps the first of equal values, and tested on input it
 * must reject.
 */
#include "thermavist/core/statistics.h"

#include "synthetic_frames.h"

#include <gtest/gtest.h>

#include <random>

using namespace tv::core;
using tv::test::flatPixels;
using tv::test::makePixels;

TEST(StatisticsMargin, PerModel)
{
    const struct {
        ModelType model;
        int margin;
    } cases[] = {
        {ModelType::QB201, 4}, {ModelType::QB202, 4}, {ModelType::QB202Plus, 1}, {ModelType::QB202N, 4},
        {ModelType::R2R5, 0},  {ModelType::QA102, 4}, {ModelType::RV8, 0},       {ModelType::QA101, 4},
        {ModelType::QA104, 4}, {ModelType::R8, 0},    {ModelType::S3, 0},        {ModelType::D9, 0},
        {ModelType::RV9, 4},
    };
    // The model is streamed as its integer value so a failing row can be identified.
    for (const auto &c : cases)
        EXPECT_EQ(statisticsMargin(c.model), c.margin) << static_cast<int>(c.model);
}

TEST(ScanExtremes, AllEqualReportsTopLeftOfScannedArea)
{
    const auto pixels = flatPixels(20, 15, 123);
    for (int margin : {0, 1, 4}) {
        // No later equal value replaces the first pixel scanned, so (margin, margin) is reported
        // as both hottest and coldest.
        const ExtremeScan s = scanExtremes(pixels, 20, 15, margin);
        ASSERT_TRUE(s.found);
        EXPECT_EQ(s.hottest, (PixelPoint{margin, margin}));
        EXPECT_EQ(s.coldest, (PixelPoint{margin, margin}));
        EXPECT_EQ(s.maxValue, 123);
        EXPECT_EQ(s.minValue, 123);
    }
}

TEST(ScanExtremes, MarginHidesTheBorder)
{
    // Extremes on the outermost rows and columns, milder ones inside.
    auto pixels = flatPixels(320, 240, 0);
    pixels[0] = 3000;                // (0, 0)
    pixels[239 * 320 + 319] = -3000; // (319, 239)
    // Row 3 is inside the frame but before row 4, so a 4-pixel margin skips this point just as it
    // skips the corner extremes.
    pixels[3 * 320 + 100] = 2500;    // (100, 3): inside the image, outside a 4-pixel margin
    pixels[100 * 320 + 150] = 500;   // (150, 100)
    pixels[200 * 320 + 10] = -400;   // (10, 200)
    // A margin of 4 scans x 4..315 and y 4..235, leaving 500 at (150, 100) and -400 at (10, 200)
    // as the extremes.
    const ExtremeScan qb = scanExtremes(pixels, 320, 240, 4);
    EXPECT_EQ(qb.hottest, (PixelPoint{150, 100}));
    EXPECT_EQ(qb.coldest, (PixelPoint{10, 200}));
    const ExtremeScan rv = scanExtremes(pixels, 320, 240, 0);
    EXPECT_EQ(rv.hottest, (PixelPoint{0, 0}));
    EXPECT_EQ(rv.coldest, (PixelPoint{319, 239}));
}

TEST(ScanExtremes, TiesKeepTheEarliestInRowOrder)
{
    auto pixels = flatPixels(10, 10, 0);
    pixels[5 * 10 + 7] = 50;
    pixels[5 * 10 + 2] = 50; // same row, earlier column
    pixels[8 * 10 + 0] = 50; // later row
    pixels[6 * 10 + 9] = -50;
    pixels[7 * 10 + 1] = -50;
    // Among the 50s, row 5 comes before row 8 and column 2 before column 7, giving (2, 5). Among
    // the -50s, row 6 comes before row 7, giving (9, 6).
    const ExtremeScan s = scanExtremes(pixels, 10, 10, 0);
    EXPECT_EQ(s.hottest, (PixelPoint{2, 5}));
    EXPECT_EQ(s.coldest, (PixelPoint{9, 6}));
}

TEST(ScanExtremes, MatchesPixelByPixelScan)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 50; ++round) {
        const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 30);
        const int margin = static_cast<int>(rng() % 5);
        // Values fall in -10..spread - 11. With spread 1 every pixel is -10, so the first pixel
        // scanned must win.
        const int spread = 1 + static_cast<int>(rng() % 20); // small spread: many ties
        const auto pixels = makePixels(w, h, [&](int, int) { return static_cast<int>(rng() % spread) - 10; });
        // Strict > and < keep the first pixel that reaches each extreme. The starting values lie
        // outside any value this test can produce.
        int best = -99999, worst = 99999;
        PixelPoint hot, cold;
        bool any = false;
        // When 2 * margin is at least w or h these loops never run, so any stays false and
        // scanExtremes must report found as false.
        for (int y = margin; y < h - margin; ++y)
            for (int x = margin; x < w - margin; ++x) {
                const int v = pixels[static_cast<std::size_t>(y * w + x)];
                any = true;
                if (v > best) {
                    best = v;
                    hot = {x, y};
                }
                if (v < worst) {
                    worst = v;
                    cold = {x, y};
                }
            }
        const ExtremeScan s = scanExtremes(pixels, w, h, margin);
        ASSERT_EQ(s.found, any) << w << "x" << h << " m" << margin;
        if (any) {
            EXPECT_EQ(s.hottest, hot);
            EXPECT_EQ(s.coldest, cold);
        }
    }
}

TEST(ScanExtremes, BadInputGivesNothingFound)
{
    const auto pixels = flatPixels(6, 6, 1);
    // Margin 4 on a 6-pixel side would scan from index 4 to index 1, which is empty.
    EXPECT_FALSE(scanExtremes(pixels, 6, 6, 4).found); // margin swallows the frame
    // 36 pixels against the 6 × 5 = 30 the sizes call for.
    EXPECT_FALSE(scanExtremes(pixels, 6, 5, 0).found); // array larger than the frame
    EXPECT_FALSE(scanExtremes(pixels, 0, 6, 0).found);
    EXPECT_FALSE(scanExtremes(pixels, -6, -6, 0).found);
    EXPECT_FALSE(scanExtremes({}, 0, 0, 0).found);
    const ExtremeScan s = scanExtremes(pixels, 6, 6, 4);
    // Even when nothing is found, hottest holds (0, 0).
    EXPECT_EQ(s.hottest, (PixelPoint{0, 0}));
}

TEST(AutomaticScale, HandValues)
{
    // g = 1000, l = 0, t = 100.
    EXPECT_EQ(automaticScale(1000, 0, 800, 100).top, 1100);
    EXPECT_EQ(automaticScale(1000, 0, 800, 100).bottom, -100);
    // The display range widens g and l: g = 1200, l = -200, t = 140.
    EXPECT_EQ(automaticScale(1000, 0, 1200, -200).top, 1340);
    EXPECT_EQ(automaticScale(1000, 0, 1200, -200).bottom, -340);
    // Truncation towards zero: g = 5, l = -6, t = 1.1.
    EXPECT_EQ(automaticScale(5, -6, 5, -6).top, 6);
    EXPECT_EQ(automaticScale(5, -6, 5, -6).bottom, -7);
    // Limits.
    EXPECT_EQ(automaticScale(8000, -8000, 8000, -8000).top, 8192);
    EXPECT_EQ(automaticScale(8000, -8000, 8000, -8000).bottom, -8192);
    // A flat frame gives a collapsed scale.
    EXPECT_EQ(automaticScale(7, 7, 7, 7).top, 7);
    EXPECT_EQ(automaticScale(7, 7, 7, 7).bottom, 7);
}

TEST(StoredRange, Validity)
{
    // A valid range has top strictly above bottom, and both lie within -8192..8192.
    EXPECT_TRUE(isValidStoredRange(8192, -8192));
    EXPECT_TRUE(isValidStoredRange(1, 0));
    EXPECT_TRUE(isValidStoredRange(0, -1));
    EXPECT_FALSE(isValidStoredRange(0, 0));
    EXPECT_FALSE(isValidStoredRange(5, 5));
    EXPECT_FALSE(isValidStoredRange(5, 6));
    EXPECT_FALSE(isValidStoredRange(8193, 0));
    EXPECT_FALSE(isValidStoredRange(0, -8193));
    // Derived ranges are doubles. NaN and a top of 65535.0 are both rejected.
    EXPECT_FALSE(isUsableDerivedRange(65535.0, 0.0));
    EXPECT_FALSE(isUsableDerivedRange(std::nan(""), 0.0));
    EXPECT_TRUE(isUsableDerivedRange(100.5, -3.0));
}

TEST(ScaleLimitRule, ByModel)
{
    // scaleLimitRule returns an optional. Models without a rule give an empty one, and the others
    // carry a factor and an emissivity.
    EXPECT_DOUBLE_EQ(scaleLimitRule(ModelType::QB202)->factor, 1.0);
    EXPECT_DOUBLE_EQ(scaleLimitRule(ModelType::R2R5)->factor, 0.1);
    EXPECT_DOUBLE_EQ(scaleLimitRule(ModelType::D9)->factor, 0.1);
    EXPECT_DOUBLE_EQ(scaleLimitRule(ModelType::RV8)->emissivity, 98.0);
    EXPECT_FALSE(scaleLimitRule(ModelType::QA104).has_value());
    EXPECT_FALSE(scaleLimitRule(ModelType::QB201).has_value());
}
