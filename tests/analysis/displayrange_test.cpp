/*
 * Tests how the display window is chosen. ComputeAutoRange fills a histogram and cuts a fraction
 * of pixels from each end, moving a narrow window toward the median. ChooseRange prefers a stored
 * AD window, then stored temperature limits converted through a scale that depends on the model
 * type, and otherwise falls back to the automatic window. SetTravelBounds widens the window by a
 * margin, clamped to ±8192. The discard fractions come from settings, with defaults for missing or
 * unreadable values.
 */
#include "linearscale.h"
#include "thermavist/analysis/displayrange.h"
#include "thermavist/core/frameheader.h"
#include "thermavist/core/settings.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace tv::analysis;
using tv::core::ModelType;

namespace {

std::vector<std::int16_t> sequence(int first, int count)
{
    std::vector<std::int16_t> v(static_cast<std::size_t>(count));
    // This produces count consecutive values starting at first, so each AD occurs exactly once.
    std::iota(v.begin(), v.end(), static_cast<std::int16_t>(first));
    return v;
}

} // namespace

TEST(AutoRange, AllEqualFrameGivesOneLevelWindow)
{
    AdHistogram h;
    const std::vector<std::int16_t> ad(100, 50);
    const AutoRange r = ComputeAutoRange(ad, {}, h);
    // Narrow, but e = trunc((1 - (128 - 90)) * 0.5555556) = -20 lies below 50.
    EXPECT_EQ(r.upperAD, 50);
    EXPECT_EQ(r.lowerAD, 50);
    // Every pixel falls in one histogram bin, so lower, median and upper are all the same value.
    EXPECT_EQ(r.medianAD, 50);
}

TEST(AutoRange, WideWindowCutsFivePercentEachSide)
{
    AdHistogram h;
    const AutoRange r = ComputeAutoRange(sequence(0, 1000), {}, h);
    // 5 % of 1000 pixels is 50, which puts the cut at 0…49 at the bottom and 950…999 at the top.
    EXPECT_EQ(r.lowerAD, 49); // 50 pixels at or below
    EXPECT_EQ(r.medianAD, 499);
    EXPECT_EQ(r.upperAD, 950); // 50 pixels at or above
}

TEST(AutoRange, NarrowWindowKeptWhenShiftWouldFallBelowLower)
{
    AdHistogram h;
    const AutoRange r = ComputeAutoRange(sequence(0, 100), {}, h);
    // e = trunc((1 - (128 - 49 × 1.8)) × 0.5555556) = -21 < lower.
    EXPECT_EQ(r.lowerAD, 4);
    EXPECT_EQ(r.upperAD, 95);
    EXPECT_EQ(r.medianAD, 49);
}

TEST(AutoRange, NarrowWindowMovesToMedian)
{
    std::vector<std::int16_t> ad(10, 0);
    // Ten zeros and ninety 100s: the bottom five pixels are all zero, so lower is 0 before the
    // shift.
    ad.resize(100, 100);
    AdHistogram h;
    const AutoRange r = ComputeAutoRange(ad, {}, h);
    // lower 0, upper 100, median 100; e = trunc(52.999995 × 0.5555556) = 29,
    // d = trunc(0 + 141.66667 - 1) = 140.
    EXPECT_EQ(r.medianAD, 100);
    EXPECT_EQ(r.lowerAD, 29);
    EXPECT_EQ(r.upperAD, 140);
}

TEST(AutoRange, FractionsComeFromSettings)
{
    tv::core::MemorySettings s;
    // With no key, the bottom fraction defaults to 0.05.
    EXPECT_FLOAT_EQ(readDiscardFractions(s).bottom, 0.05f);
    s.writeString(tv::core::Store::File, "Setting", "cDicardADPerCentBottom", "0.2");
    // An unparsable value falls back to the default 0.05, as f.top shows.
    s.writeString(tv::core::Store::File, "Setting", "cDicardADPerCentTop", "junk");
    const DiscardFractions f = readDiscardFractions(s);
    EXPECT_FLOAT_EQ(f.bottom, 0.2f);
    EXPECT_FLOAT_EQ(f.top, 0.05f);

    AdHistogram h;
    const AutoRange r = ComputeAutoRange(sequence(0, 1000), f, h);
    // A bottom fraction of 0.2 cuts 200 pixels, 0…199.
    EXPECT_EQ(r.lowerAD, 199);
    EXPECT_EQ(r.upperAD, 950);
}

TEST(AutoRange, ExtremeValuesAndOddInputsStayDefined)
{
    AdHistogram h;
    // An empty frame gives an upper bound of 0.
    EXPECT_EQ(ComputeAutoRange({}, {}, h).upperAD, 0);
    const std::vector<std::int16_t> top(10, 32767);
    const AutoRange r = ComputeAutoRange(top, {}, h);
    EXPECT_EQ(r.lowerAD, 32767);
    EXPECT_EQ(r.upperAD, 32767);
    const std::vector<std::int16_t> bottom(10, -32768);
    EXPECT_EQ(ComputeAutoRange(bottom, {}, h).upperAD, -32768);
    // Fractions far outside 0…1 do not overflow anything.
    ComputeAutoRange(sequence(-50, 100), {1e30f, -1e30f}, h);
    ComputeAutoRange(sequence(-50, 100), {std::numeric_limits<float>::quiet_NaN(), 2.0f}, h);
}

TEST(AutoRange, HistogramCountsEveryPixel)
{
    AdHistogram h;
    const std::vector<std::int16_t> ad{-3, 5, 5, -3, 5, 8000};
    h.count(ad);
    // Counters are indexed by AD + 32768, so -3 lands at 32765.
    EXPECT_EQ(h.counters()[32768 - 3], 2);
    EXPECT_EQ(h.counters()[32768 + 5], 3);
    EXPECT_EQ(h.counters()[32768 + 8000], 1);
    EXPECT_EQ(std::accumulate(h.counters().begin(), h.counters().end(), 0LL), 6);
    h.count(std::vector<std::int16_t>{1});
    EXPECT_EQ(h.counters()[32768 + 5], 0); // cleared before each use
}

class ChooseRangeTest : public ::testing::Test {
protected:
    // The fixture frame holds AD 0…999, and LinearScale records each conversion call made on it.
    std::vector<std::int16_t> ad = sequence(0, 1000);
    tv::core::FrameHeader header;
    test::LinearScale scale;
    AdHistogram h;
    DisplayRange range;

    void SetUp() override { header.emissivity = 95; }
};

TEST_F(ChooseRangeTest, StoredWindowWins)
{
    header.displayUpper = 600;
    header.displayLower = 100;
    // A stored window with upper above lower is used as given, without asking the scale.
    ChooseRange(ad, header, ModelType::QB202, scale, {}, h, range);
    EXPECT_EQ(range.upperAD, 600);
    EXPECT_EQ(range.lowerAD, 100);
    EXPECT_EQ(range.autoUpperAD, 950); // the automatic window is still computed
    EXPECT_TRUE(scale.calls.empty());
}

TEST_F(ChooseRangeTest, StoredTemperaturesByModelType)
{
    header.displayUpper = 100; // inverted: not usable
    header.displayLower = 600;

    header.scaleLimitUpper = 30; // whole degrees for the QB202 family
    header.scaleLimitLower = 20;
    ChooseRange(ad, header, ModelType::QB202Plus, scale, {}, h, range);
    // With this scale, 30 whole degrees become 300 while 455 tenths below stay 455.
    EXPECT_EQ(range.upperAD, 300);
    EXPECT_EQ(range.lowerAD, 200);
    ASSERT_EQ(scale.calls.size(), 2u);
    // The upper limit is converted first, with direction 2, and the lower second, with direction
    // 1.
    EXPECT_EQ(scale.calls[0].direction, 2);
    EXPECT_EQ(scale.calls[1].direction, 1);
    EXPECT_DOUBLE_EQ(scale.calls[0].emissivity, 95.0);

    header.scaleLimitUpper = 455; // tenths for R8, S3, D9, R2–R5
    header.scaleLimitLower = 123;
    ChooseRange(ad, header, ModelType::S3, scale, {}, h, range);
    EXPECT_EQ(range.upperAD, 455);
    EXPECT_EQ(range.lowerAD, 123);

    scale.calls.clear();
    header.scaleLimitUpper = 40;
    header.scaleLimitLower = 20;
    ChooseRange(ad, header, ModelType::RV8, scale, {}, h, range);
    EXPECT_EQ(range.upperAD, 400);
    // For RV8 the conversion uses emissivity 98 rather than the header's 95.
    EXPECT_DOUBLE_EQ(scale.calls[0].emissivity, 98.0);

    // For QA102 the stored temperatures are not used and the automatic 49…950 applies.
    ChooseRange(ad, header, ModelType::QA102, scale, {}, h, range);
    EXPECT_EQ(range.upperAD, 950);
    EXPECT_EQ(range.lowerAD, 49);
}

TEST_F(ChooseRangeTest, UnusableDerivedWindowFallsBackToAutomatic)
{
    header.scaleLimitUpper = 30;
    header.scaleLimitLower = 20;
    // The upper limit of 25 °C has no AD in this scale, so the derived window is refused.
    scale.noAdAbove = 25.0; // the upper bound has no AD
    ChooseRange(ad, header, ModelType::QB202, scale, {}, h, range);
    EXPECT_EQ(range.upperAD, 950);
    EXPECT_EQ(range.lowerAD, 49);

    scale.noAdAbove = 1e9;
    header.scaleLimitUpper = 900; // 9000 is beyond 8192
    ChooseRange(ad, header, ModelType::QB202, scale, {}, h, range);
    EXPECT_EQ(range.upperAD, 950);
}

TEST(TravelBounds, TenPercentMarginWithinLimits)
{
    test::LinearScale scale;
    DisplayRange r;
    r.upperAD = 300;
    r.lowerAD = 200;
    const RangeTemps t = SetTravelBounds(r, 350, 150, scale);
    // The margin is 10 % of the span of the wider limits, max(300, 350) - min(200, 150) = 200,
    // giving 350 + 20 and 150 - 20.
    EXPECT_EQ(r.boundUpperAD, 370);
    EXPECT_EQ(r.boundLowerAD, 130);
    // The returned temperatures come from the same scale, so 370 AD reads as 370 tenths.
    EXPECT_EQ(t.boundUpper10, 370);
    EXPECT_EQ(r.upperTemp10, 300);
    EXPECT_EQ(r.lowerTemp10, 200);

    r.upperAD = 8000;
    r.lowerAD = -8000;
    SetTravelBounds(r, 0, 0, scale);
    // 8000 + 1600 and -8000 - 1600 are clamped to ±8192.
    EXPECT_EQ(r.boundUpperAD, 8192);
    EXPECT_EQ(r.boundLowerAD, -8192);

    // The window reaches beyond the image: g and l follow the window; t = 10.5.
    r.upperAD = 305;
    r.lowerAD = 200;
    SetTravelBounds(r, 250, 210, scale);
    // 305 + 10.5 = 315.5 and 200 - 10.5 = 189.5 both drop their half.
    EXPECT_EQ(r.boundUpperAD, 315);
    EXPECT_EQ(r.boundLowerAD, 189);
}
