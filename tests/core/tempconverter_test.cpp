// The standard formula and the behaviour every converter shares: clamping,
// the cache, pixel reads, the inverse conversion and bad input.
#include "thermavist/core/converters.h"
#include "thermavist/core/units.h"

#include "prepared_converter.h"
#include "synthetic_frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tv::core;
using tv::test::flatPixels;
using tv::test::linearCurve;
using tv::test::makePixels;
using tv::test::neutralHeader;
using tv::test::prepare;
using tv::test::Prepared;

namespace {

// curve[i] = 1000 + i; ReferenceTemp 1499 puts indexOffset at 500 (first entry above it).
FrameHeader standardHeader()
{
    // The linear curve holds tenths of a degree: entry i is 1000 + i, so entry 1626 reads as 162.6
    // °C.
    FrameHeader h = neutralHeader("QB202", linearCurve(4096, 1000, 1));
    h.ReferenceTemp = 1499;
    return h;
}

} // namespace

TEST(StandardFormula, NeutralParametersGiveK126AndCurve626)
{
    // k = 18 × 70 × 98 / 98 × 0.001 = 1.26; AD 100 → 126 + 500 = 626 → curve[626] = 1626.
    auto p = prepare(standardHeader(), ConverterKind::StandardSingle);
    // indexOffset is the curve index that AD 0 maps to. Every AD is scaled by k and then shifted
    // by it.
    EXPECT_EQ(p.conv->indexOffset(), 500);
    EXPECT_DOUBLE_EQ(p.conv->scale(), 1.26);
    EXPECT_NEAR(p.conv->ToTemp(100, 98), 162.6, 1e-9);
}

// No index ever reads curve[0]. Any index below 1, including negative ones, is raised to 1.
TEST(StandardFormula, IndexBelowOneReadsEntryOneNeverEntryZero)
{
    auto p = prepare(standardHeader(), ConverterKind::StandardSingle);
    // 1.26 × -1000 + 500 = -760 → 1 → curve[1] = 1001; -397: 1.26 × -397 + 500 = -0.22 → 1.
    EXPECT_NEAR(p.conv->ToTemp(-1000, 98), 100.1, 1e-9);
    EXPECT_NEAR(p.conv->ToTemp(-397, 98), 100.1, 1e-9);
    // 1.26 × -396 + 500 = 1.04 → 1 as well; -395: 2.3 → 2.
    EXPECT_NEAR(p.conv->ToTemp(-395, 98), 100.2, 1e-9);
}

TEST(StandardFormula, IndexAtOrPastTheEndReadsTheLastEntry)
{
    auto p = prepare(standardHeader(), ConverterKind::StandardSingle);
    // 1.26 × 8191 + 500 = 10820 → 4095 → 1000 + 4095.
    EXPECT_NEAR(p.conv->ToTemp(8191, 98), 509.5, 1e-9);
    // Even INT_MAX, scaled by 1.26, clamps to the last entry rather than wrapping to a bad index.
    EXPECT_NEAR(p.conv->ToTemp(std::numeric_limits<int>::max(), 98), 509.5, 1e-9);
}

TEST(StandardFormula, DistanceHumidityEmissivityAndCorrections)
{
    struct Case {
        int distance, humidity, correction1, correction2;
        double e, expected;
    } cases[] = {
        // (118-18)×0.01+18 = 19; 19 × 70 × 0.001 = 1.33 → 133 + 500 → 1633.
        {118, 70, 0, 0, 98, 163.3},
        // (20-70)×0.02+70 = 69; 18 × 69 × 0.001 = 1.242 → 124.2 + 500 → 624 → 1624.
        {18, 20, 0, 0, 98, 162.4},
        // e 49: 18 × 70 × 98 / 49 × 0.001 = 2.52 → 252 + 500 → 1752.
        {18, 70, 0, 0, 49, 175.2},
        // corrections 1500 and -500 (0.001 °C) → corr 15 and -5 (0.1 °C) → minus 1.0 °C.
        {18, 70, 1500, -500, 98, 161.6},
        // e 0 and e above 100 are read as 98.
        {18, 70, 0, 0, 0, 162.6},
        {18, 70, 0, 0, 150, 162.6},
        {18, 70, 0, 0, -3, 162.6},
    };
    // Each case starts from a fresh standard header and changes only distance, humidity and the
    // two corrections. Emissivity is passed to ToTemp, not stored in the header.
    for (const Case &c : cases) {
        FrameHeader h = standardHeader();
        h.distance = static_cast<std::int16_t>(c.distance);
        h.humidity = static_cast<std::int16_t>(c.humidity);
        h.correction1 = c.correction1;
        h.correction2 = c.correction2;
        auto p = prepare(h, ConverterKind::StandardSingle);
        EXPECT_NEAR(p.conv->ToTemp(100, c.e), c.expected, 1e-9)
            << c.distance << " " << c.humidity << " " << c.e;
    }
}

TEST(StandardFormula, NaNEmissivityReadsAs98)
{
    auto p = prepare(standardHeader(), ConverterKind::StandardSingle);
    // A NaN emissivity is handled like the out-of-range ones above and read as 98.
    EXPECT_NEAR(p.conv->ToTemp(100, std::nan("")), 162.6, 1e-9);
}

TEST(StandardFormula, IndexOffsetIsFirstEntryAboveReference)
{
    FrameHeader h = standardHeader();
    h.ReferenceTemp = 1500; // strictly below: 1501 at index 501
    auto p = prepare(h, ConverterKind::StandardSingle);
    EXPECT_EQ(p.conv->indexOffset(), 501);
    h.ReferenceTemp = 9000; // above every entry: stays 0
    auto q = prepare(h, ConverterKind::StandardSingle);
    // ReferenceTemp 9000 is above every entry, so no entry is above it and the offset keeps its
    // starting value of 0.
    EXPECT_EQ(q.conv->indexOffset(), 0);
}

TEST(StandardFormula, GainConstantZeroReadsTheOffsetEntryEverywhere)
{
    FrameHeader h = standardHeader();
    h.GainConstant = 0;
    auto p = prepare(h, ConverterKind::StandardSingle);
    // With k = 0 every AD lands on index 500, whose entry is 1500, so any AD reads 150.0 °C.
    EXPECT_NEAR(p.conv->ToTemp(-8000, 98), 150.0, 1e-9);
    EXPECT_NEAR(p.conv->ToTemp(8000, 98), 150.0, 1e-9);
    // With a scale of zero the inverse cannot turn an index back into an AD, so it returns the
    // kNoAD marker.
    EXPECT_EQ(p.conv->ToAD(150.0, InverseDirection::LowerBound, 98), TempConverter::kNoAD);
}

TEST(StandardFormula, EmptyAndOneEntryCurves)
{
    FrameHeader empty = neutralHeader("QB202", {});
    empty.correction1 = 2000; // corr1 20 → every temperature reads -2.0
    auto e = prepare(empty, ConverterKind::StandardSingle);
    EXPECT_NEAR(e.conv->ToTemp(100, 98), -2.0, 1e-9);
    // With no entries the curve limits fall back to 0.0.
    EXPECT_EQ(e.conv->CurveMax(), 0.0);
    EXPECT_EQ(e.conv->CurveMin(), 0.0);
    EXPECT_EQ(e.conv->ToAD(10.0, InverseDirection::LowerBound, 98), TempConverter::kNoAD);
    EXPECT_EQ(e.conv->ToAD(10.0, InverseDirection::UpperBound, 98), TempConverter::kNoAD);

    auto one = prepare(neutralHeader("QB202", {700}), ConverterKind::StandardSingle);
    // Below-one indexes rise to 1 and too-high ones fall to the last entry. With one entry both
    // land on entry 0, so every AD reads 70.0.
    EXPECT_NEAR(one.conv->ToTemp(-8000, 98), 70.0, 1e-9);
    EXPECT_NEAR(one.conv->ToTemp(8000, 98), 70.0, 1e-9);
}

TEST(StandardFormula, CurveCountBeyondStoredEntriesIsLimited)
{
    FrameHeader h = neutralHeader("QB202", linearCurve(10, 1000, 1));
    // curveCount claims 4096 entries but only 10 are stored. Reads and CurveMax stop at entry 9,
    // which is 1009.
    h.curveCount = 4096;
    auto p = prepare(h, ConverterKind::StandardSingle);
    EXPECT_NEAR(p.conv->ToTemp(8000, 98), 100.9, 1e-9); // curve[9]
    EXPECT_NEAR(p.conv->CurveMax(), 100.9, 1e-9);
}

TEST(Cache, StoresTruncatedTenthsAtTheCurrentEmissivity)
{
    FrameHeader h = standardHeader();
    h.correction1 = 50; // corr1 0.5 → minus 0.05 °C: 162.55 computed, 1625 cached
    auto p = prepare(h, ConverterKind::StandardSingle);
    // CacheLookup returns 0 for an empty slot.
    EXPECT_EQ(p.conv->CacheLookup(100), 0);
    EXPECT_NEAR(p.conv->CachedTemp(100, 98), 162.55, 1e-9);
    EXPECT_EQ(p.conv->CacheLookup(100), 1625);
    // The first call returns the exact 162.55. Later calls return the cached 1625 tenths, so the
    // two can differ by up to 0.1 °C.
    EXPECT_NEAR(p.conv->CachedTemp(100, 98), 162.5, 1e-9); // served from the cache
    EXPECT_EQ(p.conv->CachedTemp10(100, 98), 1625);
}

TEST(Cache, OtherEmissivityLeavesTheCacheUntouched)
{
    auto p = prepare(standardHeader(), ConverterKind::StandardSingle);
    // 49 is not the header's emissivity of 98, so the value is computed and not stored.
    EXPECT_NEAR(p.conv->CachedTemp(100, 49), 175.2, 1e-9);
    EXPECT_EQ(p.conv->CacheLookup(100), 0);
    p.conv->CachedTemp(100, 98);
    EXPECT_EQ(p.conv->CacheLookup(100), 1626);
    EXPECT_NEAR(p.conv->CachedTemp(100, 49), 175.2, 1e-9); // not the cached 98 % value
    EXPECT_EQ(p.conv->CacheLookup(100), 1626);
}

TEST(Cache, ZeroDegreesIsNeverCached)
{
    // curve[i] = i - 626, so AD 100 reads curve[626] = 0.
    FrameHeader h = neutralHeader("QB202", linearCurve(4096, -626, 1));
    h.ReferenceTemp = -127; // first entry above: index 500
    auto p = prepare(h, ConverterKind::StandardSingle);
    // 0 marks an empty slot, so a result of exactly 0 °C is never stored and is recomputed on each
    // call.
    EXPECT_EQ(p.conv->CachedTemp(100, 98), 0.0);
    EXPECT_EQ(p.conv->CacheLookup(100), 0);
    EXPECT_EQ(p.conv->CachedTemp10(100, 98), 0);
}

TEST(Cache, AdValuesBeyondTheRangeShareTheEndSlots)
{
    auto p = prepare(standardHeader(), ConverterKind::StandardSingle);
    // AD values beyond ±8192 share the end slots. AD 9000 fills slot 8192 with 5095 (curve[4095]),
    // and AD 20000 reads that same slot.
    p.conv->CachedTemp(9000, 98);
    EXPECT_EQ(p.conv->CacheLookup(8192), 5095);
    EXPECT_EQ(p.conv->CacheLookup(20000), 5095);
    p.conv->CachedTemp(-9000, 98);
    // AD -9000 is clamped to slot -8192, which holds curve[1] = 1001 because no index reads entry
    // 0.
    EXPECT_EQ(p.conv->CacheLookup(-8192), 1001);
}

TEST(Cache, PrepareClearsIt)
{
    auto p = prepare(standardHeader(), ConverterKind::StandardSingle);
    p.conv->CachedTemp(100, 98);
    p.header.distance = 118;
    // Prepare with a changed header empties the cache. The next read then uses distance 118 and
    // gives 163.3 instead of a stale 162.6.
    p.conv->Prepare(p.header);
    EXPECT_EQ(p.conv->CacheLookup(100), 0);
    EXPECT_NEAR(p.conv->CachedTemp(100, 98), 163.3, 1e-9);
}

TEST(Cache, CachedTempManyMatchesCachedTemp)
{
    auto p = prepare(standardHeader(), ConverterKind::StandardSingle);
    // A second converter gives reference values from CachedTemp one AD at a time, without sharing
    // p's cache.
    auto q = prepare(standardHeader(), ConverterKind::StandardSingle);
    std::vector<std::int16_t> ads;
    // The step of 37 runs past ±8192 at both ends, so the clamped end slots are exercised too.
    for (int ad = -8300; ad <= 8300; ad += 37)
        ads.push_back(static_cast<std::int16_t>(ad));
    ads.insert(ads.end(), ads.begin(), ads.end()); // second pass hits the cache
    std::vector<double> out(ads.size());
    p.conv->CachedTempMany(ads, 98, out);
    for (std::size_t i = 0; i < ads.size(); ++i)
        EXPECT_EQ(out[i], q.conv->CachedTemp(ads[i], 98)) << ads[i];
}

TEST(PixelReads, MeanOfThreeByThreeInsideTheFrame)
{
    // 4 × 3:  10  20  30  40 /  50  60  70  80 /  90 100 110 121
    auto pixels = makePixels(4, 3, [](int x, int y) { return 10 + 10 * x + 40 * y + (x == 3 && y == 2); });
    // The standard header describes a 4 × 3 frame. Averaging takes the mean of the 3 × 3 block
    // clipped to the frame, so a corner uses 4 pixels and an inner pixel uses 9.
    auto p = prepare(standardHeader(), ConverterKind::StandardAveraging, pixels);
    EXPECT_EQ(p.conv->AdAt(0, 0), 35); // (10+20+50+60)/4
    EXPECT_EQ(p.conv->AdAt(1, 1), 60); // 540/9
    EXPECT_EQ(p.conv->AdAt(3, 2), 95); // (70+80+110+121)/4 = 95.25
    EXPECT_EQ(p.conv->AdAt(4, 0), 0);  // outside
    auto s = prepare(standardHeader(), ConverterKind::StandardSingle, pixels);
    // The single-pixel kind reads the pixel itself, with no mean.
    EXPECT_EQ(s.conv->AdAt(3, 2), 121);
}

TEST(PixelReads, MeanTruncatesTowardZero)
{
    // (-10 × 3 - 11) / 4 = -41 / 4 = -10 (toward zero).
    auto pixels = makePixels(2, 2, [](int x, int y) { return x == 1 && y == 1 ? -11 : -10; });
    FrameHeader h = standardHeader();
    // The header size must match the pixel count, or the frame is not used.
    h.width = 2;
    h.height = 2;
    auto p = prepare(h, ConverterKind::StandardAveraging, pixels);
    EXPECT_EQ(p.conv->AdAt(0, 0), -10);
}

TEST(PixelReads, OutlierRejectingMeansStrictAndInclusive)
{
    // Centre 100, limit |100| × 0.1 = 10: 95 is taken by both, 90 only by the
    // inclusive mean, the 120s by neither. Strict (100+95)/2 = 97; inclusive (100+95+90)/3 = 95.
    auto pixels = makePixels(3, 3, [](int x, int y) {
        if (x == 1 && y == 1)
            return 100;
        if (x == 0 && y == 0)
            return 95;
        if (x == 2 && y == 0)
            return 90;
        return 120;
    });
    FrameHeader h = standardHeader();
    h.width = 3;
    h.height = 3;
    auto strict = prepare(h, ConverterKind::QB202Plus, pixels);
    EXPECT_EQ(strict.conv->adRead(), AdRead::RejectStrict);
    // Strict keeps neighbours less than 10 from the centre: 100 and 95 give 195 / 2, truncated to
    // 97.
    EXPECT_EQ(strict.conv->AdAt(1, 1), 97);
    auto inclusive = prepare(h, ConverterKind::RV8, pixels);
    EXPECT_EQ(inclusive.conv->adRead(), AdRead::RejectInclusive);
    EXPECT_EQ(inclusive.conv->AdAt(1, 1), 95);
}

TEST(PixelReads, TempAtIsMinusOneOutsideTheFrame)
{
    auto p = prepare(standardHeader(), ConverterKind::StandardAveraging);
    const int far = std::numeric_limits<int>::max();
    // far and -far - 1 reach INT_MAX and INT_MIN. Each of these points must be found outside the 4
    // × 3 frame and return -1.0.
    const int cases[][2] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {far, 0}, {0, -far - 1}, {-far - 1, far}};
    for (const auto &c : cases)
        EXPECT_EQ(p.conv->TempAt(c[0], c[1], 98), -1.0) << c[0] << "," << c[1];
    // When no pixels are given the frame reads as zeros, so the last pixel converts like AD 0.
    EXPECT_NEAR(p.conv->TempAt(3, 2, 98), p.conv->ToTemp(0, 98), 1e-12);
}

TEST(PixelReads, MismatchedOrEmptyFrameReadsAsOutside)
{
    FrameHeader h = standardHeader();
    // 5 pixels against the 12 a 4 × 3 frame needs, so no frame is kept.
    auto short_ = prepare(h, ConverterKind::StandardSingle, std::vector<std::int16_t>(5, 1));
    EXPECT_FALSE(short_.conv->hasFrame());
    EXPECT_EQ(short_.conv->TempAt(0, 0, 98), -1.0);
    EXPECT_EQ(short_.conv->AdAt(0, 0), 0);

    h.width = 0;
    auto empty = prepare(h, ConverterKind::StandardAveraging, std::vector<std::int16_t>{});
    EXPECT_EQ(empty.conv->TempAt(0, 0, 98), -1.0);
    std::vector<double> map;
    // Nothing in map is checked. The call only has to complete with a zero-width frame.
    empty.conv->TempMap(98, map);

    h.width = 65535;
    h.height = 65535; // the pixels do not match: nothing is read
    // 65535 × 65535 pixels would be needed and 16 are given, so the frame is dropped and even a
    // point inside the declared size reads -1.0.
    auto huge = prepare(h, ConverterKind::StandardAveraging, std::vector<std::int16_t>(16, 3));
    EXPECT_EQ(huge.conv->TempAt(65534, 65534, 98), -1.0);
}

TEST(PixelReads, TempMapMatchesTempAt)
{
    auto pixels = makePixels(7, 5, [](int x, int y) { return x * 131 - y * 977 + (x * y) % 5; });
    FrameHeader h = standardHeader();
    h.width = 7;
    h.height = 5;
    // These kinds cover averaging, single-pixel reads, strict outlier rejection and others. The
    // map and TempAt must agree pixel for pixel, in row-major order.
    for (ConverterKind kind : {ConverterKind::StandardAveraging, ConverterKind::StandardSingle,
                               ConverterKind::QB202Plus, ConverterKind::RSeries5, ConverterKind::QA102}) {
        auto p = prepare(h, kind, pixels);
        std::vector<double> map(35);
        p.conv->TempMap(49, map);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(map[y * 7 + x], p.conv->TempAt(x, y, 49)) << converterKindName(kind);
    }
}

TEST(NonFiniteCorrections, ReadAsZero)
{
    FrameHeader h = standardHeader();
    // The R8 kind takes its corrections from the float fields. NaN and infinity count as 0, so the
    // reading matches the uncorrected 162.6.
    h.setModel("R8");
    h.correctionF1 = std::numeric_limits<float>::quiet_NaN();
    h.correctionF2 = std::numeric_limits<float>::infinity();
    auto p = prepare(h, ConverterKind::R8);
    EXPECT_EQ(p.conv->corr1(), 0.0);
    EXPECT_EQ(p.conv->corr2(), 0.0);
    EXPECT_NEAR(p.conv->ToTemp(100, 98), 162.6, 1e-9);
    auto q = prepare(h, ConverterKind::RV8);
    EXPECT_NEAR(q.conv->ToTemp(100, 98), 162.6, 1e-9);
}

TEST(Inverse, FindsTheCurveIndexInBothDirections)
{
    // 162.6 °C → target 1626 → index 626 → (626 - 500) / 1.26 = 100.
    auto p = prepare(standardHeader(), ConverterKind::StandardSingle);
    // Target 1626 appears once in the curve, so the lower and upper bounds give the same index.
    EXPECT_NEAR(p.conv->ToAD(162.6, InverseDirection::LowerBound, 98), 100.0, 1e-9);
    EXPECT_NEAR(p.conv->ToAD(162.6, InverseDirection::UpperBound, 98), 100.0, 1e-9);
    // Emissivity 0 uses the prepared scale; with the header at 49 % that is 2.52.
    p.header.emissivity = 49;
    p.conv->Prepare(p.header);
    // The index stays 626 and the prepared scale is 2.52, so (626 - 500) / 2.52 = 50.
    EXPECT_NEAR(p.conv->ToAD(162.6, InverseDirection::LowerBound, 0), 50.0, 1e-9);
}

TEST(Inverse, FlatStretchDirectionsPickFirstAndLast)
{
    // curve 0..9 = 10 20 30 30 30 40 …: direction 1 takes index 2, direction 2 index 4.
    FrameHeader h = neutralHeader("QB202", {10, 20, 30, 30, 30, 40, 50, 60, 70, 80});
    h.GainConstant = 98; // k 1.26, indexOffset 0 (ReferenceTemp 0 < 10)
    auto p = prepare(h, ConverterKind::StandardSingle);
    // 3.0 °C is target 30. Its first index, 2, minus offset 0, divided by 1.26 gives the AD.
    EXPECT_NEAR(p.conv->ToAD(3.0, InverseDirection::LowerBound, 98), 2 / 1.26, 1e-9);
    EXPECT_NEAR(p.conv->ToAD(3.0, InverseDirection::UpperBound, 98), 4 / 1.26, 1e-9);
    // 3.5 °C: direction 1 → first ≥ 35 is index 5; direction 2 → last ≤ 35 is 4.
    EXPECT_NEAR(p.conv->ToAD(3.5, InverseDirection::LowerBound, 98), 5 / 1.26, 1e-9);
    EXPECT_NEAR(p.conv->ToAD(3.5, InverseDirection::UpperBound, 98), 4 / 1.26, 1e-9);
}

TEST(Inverse, AboveAndBelowTheCurve)
{
    auto p = prepare(standardHeader(), ConverterKind::StandardSingle); // agcGain 64, agcLevel 32
    // Above the last entry (509.5 °C): direction 2 saturates at (255 - 32) × 64 / 64 = 223.
    EXPECT_EQ(p.conv->ToAD(600.0, InverseDirection::UpperBound, 98), 223.0);
    EXPECT_EQ(p.conv->ToAD(600.0, InverseDirection::LowerBound, 98), TempConverter::kNoAD);
    // Below the first entry (100.0 °C): direction 1 saturates at -64 × 32 / 64 = -32.
    EXPECT_EQ(p.conv->ToAD(50.0, InverseDirection::LowerBound, 98), -32.0);
    EXPECT_EQ(p.conv->ToAD(50.0, InverseDirection::UpperBound, 98), TempConverter::kNoAD);
    // Integer division as the camera words are integers: (255 - 32) × 64 / 100 = 142.
    p.header.agcGain = 100;
    p.conv->Prepare(p.header);
    EXPECT_EQ(p.conv->ToAD(600.0, InverseDirection::UpperBound, 98), 142.0);
    EXPECT_EQ(p.conv->ToAD(50.0, InverseDirection::LowerBound, 98), -20.0); // -2048 / 100
}

TEST(Inverse, BadInputGivesTheMarker)
{
    auto p = prepare(standardHeader(), ConverterKind::StandardSingle);
    // Only LowerBound and UpperBound are accepted. Any other cast value gives the marker.
    EXPECT_EQ(p.conv->ToAD(162.6, static_cast<InverseDirection>(0), 98), TempConverter::kNoAD);
    EXPECT_EQ(p.conv->ToAD(162.6, static_cast<InverseDirection>(3), 98), TempConverter::kNoAD);
    // A temperature that is not finite cannot be searched for in the curve, so NaN and infinity
    // give kNoAD.
    EXPECT_EQ(p.conv->ToAD(std::nan(""), InverseDirection::LowerBound, 98), TempConverter::kNoAD);
    EXPECT_EQ(p.conv->ToAD(std::numeric_limits<double>::infinity(), InverseDirection::UpperBound, 98),
              TempConverter::kNoAD);
    p.header.agcGain = 0; // saturation would divide by zero
    p.conv->Prepare(p.header);
    EXPECT_EQ(p.conv->ToAD(600.0, InverseDirection::UpperBound, 98), TempConverter::kNoAD);
    EXPECT_EQ(p.conv->ToAD(50.0, InverseDirection::LowerBound, 98), TempConverter::kNoAD);
}

TEST(Unprepared, EveryOperationIsDefined)
{
    // Without Prepare: temperatures read 0.0, pixel reads -1.0, inverses kNoAD and cache slots 0.
    auto conv = createConverter(ConverterKind::StandardAveraging);
    EXPECT_EQ(conv->ToTemp(100, 98), 0.0);
    EXPECT_EQ(conv->TempAt(0, 0, 98), -1.0);
    EXPECT_EQ(conv->ToAD(10, InverseDirection::LowerBound, 98), TempConverter::kNoAD);
    EXPECT_EQ(conv->Ambient(), 0.0);
    EXPECT_EQ(conv->CurveMax(), 0.0);
    EXPECT_EQ(conv->CacheLookup(0), 0);
}

TEST(Converter, AmbientAndCurveLimits)
{
    auto p = prepare(standardHeader(), ConverterKind::StandardSingle);
    EXPECT_NEAR(p.conv->Ambient(), 25.0, 1e-12);
    // The limits are the first and last entries, 1000 and 5095 tenths.
    EXPECT_NEAR(p.conv->CurveMin(), 100.0, 1e-12);
    EXPECT_NEAR(p.conv->CurveMax(), 509.5, 1e-12);
}

TEST(Converter, UnitIsCelsiusOrFahrenheit)
{
    auto conv = createConverter(ConverterKind::StandardSingle);
    EXPECT_EQ(conv->unit(), TempUnit::Celsius);
    conv->setUnit(TempUnit::Fahrenheit);
    EXPECT_EQ(conv->unit(), TempUnit::Fahrenheit);
    // 7 is not a known unit code, so unitFromInt gives Celsius.
    conv->setUnit(unitFromInt(7));
    EXPECT_EQ(conv->unit(), TempUnit::Celsius);
}

TEST(Units, FahrenheitForDisplayOnly)
{
    // F = C × 9 / 5 + 32, so 100 becomes 212 and -40 is the same on both scales. Celsius passes
    // through unchanged.
    EXPECT_DOUBLE_EQ(toDisplayUnit(100.0, TempUnit::Fahrenheit), 212.0);
    EXPECT_DOUBLE_EQ(toDisplayUnit(-40.0, TempUnit::Fahrenheit), -40.0);
    EXPECT_DOUBLE_EQ(toDisplayUnit(36.6, TempUnit::Celsius), 36.6);
    EXPECT_NEAR(fromDisplayUnit(toDisplayUnit(37.5, TempUnit::Fahrenheit), TempUnit::Fahrenheit), 37.5,
                1e-12);
    EXPECT_EQ(unitFromInt(1), TempUnit::Fahrenheit);
    EXPECT_EQ(unitFromInt(2), TempUnit::Celsius);
    EXPECT_EQ(unitFromInt(-1), TempUnit::Celsius);
}
