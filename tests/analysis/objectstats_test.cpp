#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/deltatwo.h"
#include "thermavist/analysis/objectstats.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/vertexobjects.h"

#include "objects_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tv;
using namespace tv::analysis;

TEST(AreaStatsTest, FirstPixelInMemberOrderWinsATie)
{
    // Two hottest pixels (5,2) and (2,4), two coldest (6,1) and (1,3).
    test::ObjectDoc d(10, 8, [](int x, int y) {
        if ((x == 5 && y == 2) || (x == 2 && y == 4))
            return 900;
        if ((x == 6 && y == 1) || (x == 1 && y == 3))
            return -300;
        return 100;
    });
    RectangleObject r("R1", {0, 0, 9, 7});
    r.recompute(d.frame());
    ASSERT_TRUE(r.stats());
    EXPECT_EQ(r.stats()->maxX, 5);
    EXPECT_EQ(r.stats()->maxY, 2);
    EXPECT_EQ(r.stats()->minX, 6);
    EXPECT_EQ(r.stats()->minY, 1);
    // Same pixels walked as a line from the bottom: the later tie wins by order.
    LineObject line("L1", {{2, 4}, {5, 4}, {5, 2}});
    line.recompute(d.frame());
    EXPECT_EQ(line.stats()->maxX, 2);
    EXPECT_EQ(line.stats()->maxY, 4);
}

TEST(AreaStatsTest, SingleLevelImageHasEqualValuesAndNoCorrection)
{
    test::ObjectDoc d(6, 6, [](int, int) { return 250; });
    RectangleObject r("R1", {1, 1, 4, 4});
    r.recompute(d.frame());
    const AreaStats &s = *r.stats();
    EXPECT_EQ(s.avgAD, 250);
    EXPECT_FLOAT_EQ(s.avgTemp, s.maxTemp);
    EXPECT_FLOAT_EQ(s.minTemp, s.maxTemp);
    EXPECT_FLOAT_EQ(s.stdDev, 0.0f);
    EXPECT_EQ(s.maxX, 1);
    EXPECT_EQ(s.minY, 1);
}

TEST(AreaStatsTest, AverageIsTruncatedMeanAndStdDevByHand)
{
    // Row of 4 pixels with AD 0, 10, 20, 31: sum 61, avgAD 15.
    test::ObjectDoc d(4, 1, [](int x, int) { return x == 3 ? 31 : x * 10; });
    RectangleObject r("R1", {0, 0, 3, 0});
    r.recompute(d.frame());
    const AreaStats &s = *r.stats();
    EXPECT_EQ(s.avgAD, 15);
    auto &c = d.conv();
    const double e = c.currentEmissivity();
    EXPECT_FLOAT_EQ(s.avgTemp, static_cast<float>(c.CachedTemp(15, e)));
    double sq = 0;
    for (int ad : {0, 10, 20, 31}) {
        const double t = static_cast<float>(c.CachedTemp(ad, e)) - s.avgTemp;
        sq += t * t;
    }
    EXPECT_NEAR(s.stdDev, std::sqrt(sq / 4), 1e-4);
    EXPECT_FLOAT_EQ(s.maxTemp, d.temp(3, 0));
    EXPECT_FLOAT_EQ(s.minTemp, d.temp(0, 0));
}

TEST(AreaStatsTest, FahrenheitAndOwnEmissivity)
{
    test::ObjectDoc d(5, 5, [](int x, int y) { return 40 * x + 3 * y; });
    RectangleObject r("R1", {0, 0, 4, 4});
    r.recompute(d.frame());
    const float celsius = r.stats()->maxTemp;
    d.conv().setUnit(tv::core::TempUnit::Fahrenheit);
    r.recompute(d.frame());
    EXPECT_NEAR(r.stats()->maxTemp, celsius * 1.8f + 32.0f, 1e-3);
    d.conv().setUnit(tv::core::TempUnit::Celsius);
    r.setEmissivity(60);
    r.recompute(d.frame());
    EXPECT_FLOAT_EQ(r.stats()->maxTemp, static_cast<float>(d.conv().TempAt(4, 4, 60)));
    EXPECT_NE(r.stats()->maxTemp, celsius);
}

TEST(AreaStatsTest, HistogramIsFedDuringStatistics)
{
    test::ObjectDoc d(4, 4, [](int x, int) { return x * 20; });
    RectangleObject r("R1", {0, 0, 3, 3});
    r.recompute(d.frame());
    auto &h = r.histogram();
    h.Reset(static_cast<int>(std::trunc(r.stats()->maxTemp * 10)),
            static_cast<int>(std::trunc(r.stats()->minTemp * 10)));
    r.recompute(d.frame());
    EXPECT_EQ(h.count(), 16);
    r.recompute(d.frame()); // cleared first, not doubled
    EXPECT_EQ(h.count(), 16);
}

TEST(AreaStatsTest, MidpointCorrectionWhenAverageFallsOutside)
{
    // With the averaging converter the extremes are read as 3x3 means while the
    // average converts the members' own mean AD, so a bright strip on a dark
    // frame averages above its own "maximum". Frame 5 x 3, members (1..3, 1) at
    // AD 300, everything else 0. The first member wins the tie for both
    // extremes; its 3x3 mean is (300 + 300) / 9 = 66 (integer division).
    // k = 1.26, AD 0 at index 601, curve[i] = -400 + i (0.1 degC):
    //   max = min = curve[trunc(1.26 * 66) + 601] = curve[684] = 28.4 degC,
    //   avg of AD 300 = curve[378 + 601] = curve[979] = 57.9 degC > max,
    // so the average becomes (max + min) / 2 = 28.4 degC.
    core::MemorySettings settings;
    settings.writeString(core::Store::File, "Setting", "EnableAverage", "1");
    core::COrvexMfDoc doc(settings);
    auto header = test::neutralHeader("QB202", test::linearCurve(8192, -400, 1), 5, 3);
    header.ReferenceTemp = 200;
    doc.setHeader(header);
    doc.setPixels(test::makePixels(5, 3, [](int x, int y) { return y == 1 && x >= 1 && x <= 3 ? 300 : 0; }));
    ASSERT_EQ(doc.converter()->kind(), core::ConverterKind::StandardAveraging);
    doc.finishLoad();
    RectangleObject r("R1", {1, 1, 3, 1});
    r.recompute(frameContextOf(doc));
    ASSERT_TRUE(r.stats());
    EXPECT_EQ(r.stats()->avgAD, 300);
    EXPECT_NEAR(r.stats()->maxTemp, 28.4f, 1e-4);
    EXPECT_NEAR(r.stats()->minTemp, 28.4f, 1e-4);
    EXPECT_NEAR(r.stats()->avgTemp, 28.4f, 1e-4);

    // Inside the extremes the average stays as converted.
    test::ObjectDoc d(2, 1, [](int x, int) { return x == 0 ? -100 : 100; });
    RectangleObject inside("R2", {0, 0, 1, 0});
    inside.recompute(d.frame());
    EXPECT_EQ(inside.stats()->avgAD, 0);
    EXPECT_NEAR(inside.stats()->avgTemp, 20.1f, 1e-4); // curve[601], between 7.5 and 32.7
}

TEST(AreaStatsTest, D9TakesStoredMaximumAtStoredPosition)
{
    test::ObjectDoc d(
        6, 4, [](int x, int y) { return x + 10 * y; }, "D9");
    FrameContext frame = d.frame();
    frame.storedMaxPos = {5, 3};
    frame.storedMaxTemp = 123.5f;
    RectangleObject r("R1", {0, 0, 5, 3});
    r.recompute(frame);
    EXPECT_FLOAT_EQ(r.stats()->maxTemp, 123.5f);
    r.setEmissivity(50); // another emissivity: converted value
    r.recompute(frame);
    EXPECT_NE(r.stats()->maxTemp, 123.5f);
    // S3: only lines take it.
    frame.model = core::ModelType::S3;
    r.setEmissivity(0);
    r.recompute(frame);
    EXPECT_NE(r.stats()->maxTemp, 123.5f);
    LineObject line("L1", {{0, 3}, {5, 3}});
    line.recompute(frame);
    EXPECT_FLOAT_EQ(line.stats()->maxTemp, 123.5f);
    SpotObject spot("S1", {5, 3});
    spot.recompute(frame);
    EXPECT_FLOAT_EQ(spot.temperature(), 123.5f);
}

TEST(SpotTest, R8OutOfCurveTexts)
{
    // A correction of -1 °C lifts the curve's top entry above the curve's own
    // limit; +1 °C pushes the bottom entry below it.
    auto hotDoc = [](int correction) {
        return test::ObjectDoc(
            4, 1, [](int x, int) { return x == 0 ? -8000 : (x == 3 ? 8000 : 0); }, "R8", false,
            [correction](core::FrameHeader &h) { h.correctionF1 = static_cast<float>(correction); });
    };
    test::ObjectDoc up = hotDoc(-10), down = hotDoc(10);
    FrameContext f = up.frame();
    f.rangeMarks = true;
    SpotObject hot("S1", {3, 0}), mid("S2", {1, 0}), cold("S3", {0, 0});
    hot.recompute(f);
    mid.recompute(f);
    EXPECT_EQ(hot.outOfRangeText(), "++++");
    EXPECT_TRUE(mid.outOfRangeText().empty());
    hot.setShowTemp(true);
    EXPECT_EQ(hot.labelText(), QStringLiteral("S1=++++"));
    FrameContext g = down.frame();
    g.rangeMarks = true;
    cold.recompute(g);
    EXPECT_EQ(cold.outOfRangeText(), "----");
    g.rangeMarks = false;
    cold.recompute(g);
    EXPECT_TRUE(cold.outOfRangeText().empty());
}

TEST(DeltaTwoTest, DeltaAndRatioByHand)
{
    const DeltaValues a = deltaValues(50.0f, 30.0f, 20.0f);
    EXPECT_FLOAT_EQ(a.delta, 20.0f);
    EXPECT_EQ(a.ratio, 666); // 20 / 30 × 1000 truncated
    const DeltaValues floor = deltaValues(20.0f, 20.0625f, 20.0f);
    EXPECT_EQ(floor.ratio, 625); // 0.0625 / 0.1 (the denominator's floor)
    const DeltaValues capped = deltaValues(30.0f, 10.0f, 25.0f);
    EXPECT_EQ(capped.ratio, 1000);
}

TEST(DeltaTwoTest, RecomputesFromThePoints)
{
    test::ObjectDoc d(8, 8, [](int x, int) { return x * 100; });
    DeltaTwoObject dt("D1", {1, 1}, {6, 1});
    dt.recompute(d.frame());
    EXPECT_FLOAT_EQ(dt.tempA(), d.temp(1, 1));
    EXPECT_FLOAT_EQ(dt.tempB(), d.temp(6, 1));
    const DeltaValues expected = deltaValues(dt.tempA(), dt.tempB(), static_cast<float>(d.conv().Ambient()));
    EXPECT_FLOAT_EQ(dt.delta(), expected.delta);
    EXPECT_EQ(dt.ratio(), expected.ratio);
}

TEST(CircleTest, OnePixelWideCircleMeasuresItsCentreLine)
{
    test::ObjectDoc d(10, 10, [](int x, int y) { return x * 10 + y; });
    CircleObject c("C1", {4, 1, 4, 6});
    c.recompute(d.frame());
    ASSERT_TRUE(c.stats());
    EXPECT_EQ(c.stats()->count, 6u);
    EXPECT_EQ(c.stats()->maxX, 4);
    EXPECT_EQ(c.stats()->maxY, 6);
    EXPECT_EQ(c.stats()->minY, 1);
}

TEST(LineTest, RepeatedVertexCountsTwice)
{
    test::ObjectDoc d(6, 6, [](int x, int y) { return x + y; });
    LineObject line("L1", {{0, 0}, {2, 0}, {2, 2}});
    line.recompute(d.frame());
    EXPECT_EQ(line.stats()->count, 6u);
    EXPECT_EQ(line.stats()->avgAD, (0 + 1 + 2 + 2 + 3 + 4) / 6);
}

TEST(LabelPlacementTest, AboveBelowAndPulledLeft)
{
    // Above: left edge, 18 x s above the top (s = 2: 36 units).
    EXPECT_EQ(labelOrigin(QRect(QPoint(40, 100), QPoint(80, 140)), 4, 12, 2.0f, 640.0), QPointF(40, 64));
    // Top 19 units from the image's top: at the bottom edge instead.
    EXPECT_EQ(labelOrigin(QRect(QPoint(40, 19), QPoint(80, 60)), 4, 12, 1.0f, 640.0), QPointF(40, 60));
    // 10 characters at 12 units, s = 1: estimated 60 wide; from 600 it would end at
    // 660 > 640, so it starts 30 further left.
    EXPECT_EQ(labelOrigin(QRect(QPoint(600, 100), QPoint(630, 120)), 10, 12, 1.0f, 640.0), QPointF(570, 82));
    // Exactly at the edge stays.
    EXPECT_EQ(labelOrigin(QRect(QPoint(580, 100), QPoint(630, 120)), 10, 12, 1.0f, 640.0), QPointF(580, 82));
}
