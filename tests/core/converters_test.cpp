// Hand-computed values for every converter kind. Curves are linear so that an
// index can be read straight off the value: curve[i] = first + step × i.
#include "thermavist/core/converters.h"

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

// curve[i] = 1000 + step × i with indexOffset 500; k = 1.26 at the neutral parameters.
FrameHeader header(std::string_view model, int step = 1)
{
    FrameHeader h = neutralHeader(model, linearCurve(4096, 1000, step));
    h.ReferenceTemp = static_cast<std::int16_t>(1000 + step * 500 - 1);
    return h;
}

} // namespace

TEST(QB202Plus, PlainFramesFollowTheStandardFormula)
{
    auto p = prepare(header("QB202 Plus"), ConverterKind::QB202Plus);
    EXPECT_NEAR(p.conv->ToTemp(100, 98), 162.6, 1e-9);
}

TEST(QB202Plus, DRuleDistanceFactor)
{
    FrameHeader h = header("QB202 Plus");
    h.distance = 200;
    // Without 'D': ((200-18)×0.01+18) × 70 × 0.001 = 1.3874 → 138.74 + 500 → 638.
    auto plain = prepare(h, ConverterKind::QB202Plus);
    EXPECT_NEAR(plain.conv->ToTemp(100, 98), 163.8, 1e-9);
    // With 'D': 70 × ((200-100)×0.1+18) × 0.001 = 70 × 28 × 0.001 = 1.96 → 196 + 500 → 696.
    h.plusDistanceRule = true;
    auto d = prepare(h, ConverterKind::QB202Plus);
    EXPECT_NEAR(d.conv->scale(), 1.96, 1e-12);
    EXPECT_NEAR(d.conv->ToTemp(100, 98), 169.6, 1e-9);
}

TEST(QB202Plus, Lens1Range3TakesCorrectionsOffTheIndex)
{
    FrameHeader h = header("QB202 Plus", 2); // curve[i] = 1000 + 2i
    h.correction1 = 2550;                    // corr1 = 25.5
    h.lensCode = 1;
    h.rangeIndex = 3;
    // trunc(trunc(126 + 500) - 25.5) = 600 → curve[600] = 2200.
    auto l1 = prepare(h, ConverterKind::QB202Plus);
    EXPECT_NEAR(l1.conv->ToTemp(100, 98), 220.0, 1e-9);
    // Range 0: curve[626] × 0.1 - 25.5 × 0.1 = 225.2 - 2.55.
    h.rangeIndex = 0;
    auto r0 = prepare(h, ConverterKind::QB202Plus);
    EXPECT_NEAR(r0.conv->ToTemp(100, 98), 222.65, 1e-9);
}

TEST(QB202PlusLens2, LogarithmicDistanceCorrection)
{
    // k = 70 × 98 × 18 / 98 × 0.001 = 1.26 → index 626 → T10 = 1626 (curve 1000 + i).
    FrameHeader h = header("QB202 Plus");
    h.lensCode = 2;
    h.distanceExponent = 4;
    h.distance = 50; // log2(50 × 0.02) = 0: no correction at 5 m
    EXPECT_NEAR(prepare(h, ConverterKind::QB202PlusLens2).conv->ToTemp(100, 98), 162.6, 1e-9);
    // 10 m: L = log2(2) / 4 = 0.25. Range 0: 1626 × 1.25 = 2032.5.
    h.distance = 100;
    EXPECT_NEAR(prepare(h, ConverterKind::QB202PlusLens2).conv->ToTemp(100, 98), 203.25, 1e-9);
    // Range 1: 1626 × (1 + 0.25 × (1 + 0.0002 × 1626)) = 1626 × 1.3313 = 2164.6938.
    h.rangeIndex = 1;
    EXPECT_NEAR(prepare(h, ConverterKind::QB202PlusLens2).conv->ToTemp(100, 98), 216.46938, 1e-9);
    // The distance term is fixed: distance only enters through L.
    EXPECT_NEAR(prepare(h, ConverterKind::QB202PlusLens2).conv->scale(), 1.26, 1e-12);
}

TEST(QB202PlusLens2, CorrectionsByRange)
{
    FrameHeader h = header("QB202 Plus", 2); // curve[i] = 1000 + 2i
    h.lensCode = 2;
    h.distance = 50;
    h.distanceExponent = 4;
    h.correction1 = 2550; // trunc(25.5) = 25
    h.rangeIndex = 3;     // index: 626 - 25 = 601 → 2202
    EXPECT_NEAR(prepare(h, ConverterKind::QB202PlusLens2).conv->ToTemp(100, 98), 220.2, 1e-9);
    h.rangeIndex = 2; // value: 2252 - 25 = 2227
    EXPECT_NEAR(prepare(h, ConverterKind::QB202PlusLens2).conv->ToTemp(100, 98), 222.7, 1e-9);
}

TEST(QB202PlusLens2, NoDivisorOrNoDistanceLeavesTheValue)
{
    FrameHeader h = header("QB202 Plus");
    h.lensCode = 2;
    h.distance = 100;
    h.distanceExponent = 0;
    EXPECT_NEAR(prepare(h, ConverterKind::QB202PlusLens2).conv->ToTemp(100, 98), 162.6, 1e-9);
    h.distanceExponent = 4;
    h.distance = 0;
    EXPECT_NEAR(prepare(h, ConverterKind::QB202PlusLens2).conv->ToTemp(100, 98), 162.6, 1e-9);
    h.distance = -20;
    EXPECT_NEAR(prepare(h, ConverterKind::QB202PlusLens2).conv->ToTemp(100, 98), 162.6, 1e-9);
}

TEST(RSeries, Versions3And4TruncateToSixteenBitTenths)
{
    FrameHeader h = header("R4");
    h.rangeIndex = 1;
    h.correction1 = 55; // corr1 0.55: trunc(1626 - 0.55) = 1625
    auto p = prepare(h, ConverterKind::RSeries34);
    EXPECT_NEAR(p.conv->ToTemp(100, 98), 162.5, 1e-9);
    // No emissivity correction for these versions: TempAt converts at the emissivity asked.
    EXPECT_NEAR(p.conv->TempAt(0, 0, 49), p.conv->ToTemp(0, 49), 1e-12);
    // A temperature beyond 16 bits is limited, not wrapped.
    FrameHeader big = neutralHeader("R4", {32767, 32767, 32767});
    big.correction1 = -100000; // corr1 -1000 → 33767 → 32767
    EXPECT_NEAR(prepare(big, ConverterKind::RSeries34).conv->ToTemp(0, 98), 3276.7, 1e-9);
}

TEST(RSeries, EmissivityCorrectGreyBodyBalance)
{
    FrameHeader h = header("R3");
    h.ambient = 250; // Ta = 273 + (250 - 15) / 10 = 296
    auto p = prepare(h, ConverterKind::RSeries5);
    // T10 1000: Tk 373. e 90: ((373^4 - 0.1 × 296^4) / 0.9)^0.25 - 273 = 106.10077988…
    EXPECT_NEAR(p.conv->EmissivityCorrect(1000, 90), 106.1007798859261, 1e-9);
    EXPECT_NEAR(p.conv->EmissivityCorrect(1000, 50), 146.7305806371731, 1e-9);
    for (double e : {98.0, 99.0, 100.0, 0.0})
        EXPECT_NEAR(p.conv->EmissivityCorrect(1000, e), 100.0, 1e-12) << e;
    // Tk = Ta = 296 (T10 230): every emissivity gives Tk - 273 = 23.
    for (double e : {1.0, 10.0, 50.0, 97.0})
        EXPECT_NEAR(p.conv->EmissivityCorrect(230, e), 23.0, 1e-9) << e;
    // R ≤ 0 (a cold target against a warm room) returns the value unchanged.
    EXPECT_NEAR(p.conv->EmissivityCorrect(-2000, 50), -200.0, 1e-12);
    // A negative emissivity is not a grey body: unchanged.
    EXPECT_NEAR(p.conv->EmissivityCorrect(1000, -5), 100.0, 1e-12);
}

TEST(RSeries, Version5TempAtConvertsAt98ThenCorrects)
{
    FrameHeader h = header("R3");
    auto pixels = flatPixels(4, 3, 100); // curve[626] = 1626 at 98 % whatever e is asked
    auto p = prepare(h, ConverterKind::RSeries5, pixels);
    EXPECT_NEAR(p.conv->TempAt(1, 1, 98), 162.6, 1e-9);
    EXPECT_NEAR(p.conv->TempAt(1, 1, 90), p.conv->EmissivityCorrect(1626, 90), 1e-12);
    EXPECT_NEAR(p.conv->TempAt(1, 1, 90, false), 162.6, 1e-9);
    EXPECT_GT(p.conv->TempAt(1, 1, 90), 162.6);
}

TEST(RSeries, Version8UsesTheReflectedTemperature)
{
    FrameHeader h = header("R3");
    h.ambient = 250;
    h.reflected = 0;
    auto p = prepare(h, ConverterKind::RSeries8);
    EXPECT_NEAR(p.conv->EmissivityCorrect(1000, 98), 100.0, 1e-12); // reflected 0 at ≥ 98
    // Reflected 500: |500 - 250 + 15| = 265 ≥ 21 → Ta = 50 + 273 = 323;
    // e 98: ((373^4 - 0.02 × 323^4) / 0.98)^0.25 - 273 = 100.8301777…
    h.reflected = 500;
    auto q = prepare(h, ConverterKind::RSeries8);
    EXPECT_NEAR(q.conv->EmissivityCorrect(1000, 98), 100.83017776512645, 1e-9);
    EXPECT_NEAR(q.conv->EmissivityCorrect(1000, 100), 100.0, 1e-9);
    // Reflected close to the ambient: |240 - 250 + 15| = 5 < 21 → Ta from the ambient (296).
    h.reflected = 240;
    auto r = prepare(h, ConverterKind::RSeries8);
    EXPECT_NEAR(r.conv->EmissivityCorrect(1000, 90), 106.1007798859261, 1e-9);
    // Emissivity 0 would divide by zero: unchanged.
    EXPECT_NEAR(r.conv->EmissivityCorrect(1000, 0), 100.0, 1e-12);
}

TEST(RSeries, CoefficientScalesTheCurveValue)
{
    FrameHeader h = header("R4");
    h.Coefficient = 5; // 1626 × 105 × 0.01 = 1707.3 → 1707
    EXPECT_NEAR(prepare(h, ConverterKind::RSeriesCoefficient).conv->ToTemp(100, 98), 170.7, 1e-9);
    h.Coefficient = -10; // 1626 × 90 × 0.01 = 1463.4 → 1463
    h.correction1 = 500; // minus corr1 5 → 1458
    EXPECT_NEAR(prepare(h, ConverterKind::RSeriesCoefficientNeighbour).conv->ToTemp(100, 98), 145.8, 1e-9);
}

namespace {

// curve[i] = i, indexOffset 500, k 1.26. AD 1000 → 1760 → 176.0 °C; the
// threshold 0.6 × 176 = 105.6 °C → entry 1056 → AD (1056 - 500) / 1.26 = 441.27.
// The background at AD 0 reads 50.0 °C and lies below it.
Prepared hotBlock(ConverterKind kind, int range, int blockW, int blockH, int width = 10, int height = 8)
{
    FrameHeader h = neutralHeader("R3", linearCurve(4096, 0, 1), width, height);
    h.ReferenceTemp = 499;
    h.rangeIndex = static_cast<std::uint16_t>(range);
    auto pixels =
        makePixels(width, height, [&](int x, int y) { return x < blockW && y < blockH ? 1000 : 0; });
    return prepare(h, kind, pixels);
}

} // namespace

TEST(RSeries, NeighbourhoodCorrectBySize)
{
    // 3 × 2 block: s = 6, f = 690, L = log2(690) = 9.43…
    auto r0 = hotBlock(ConverterKind::RSeries67, 0, 3, 2);
    auto *rs = dynamic_cast<RSeriesConverter *>(r0.conv.get());
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->targetSize(1, 1, 441.27), 6);
    EXPECT_EQ(rs->targetSize(0, 0, 441.27), 6);
    EXPECT_NEAR(r0.conv->TempAt(1, 1, 98), 176.0, 1e-9);
    // Range 0: trunc((L × 0.01 + 1) × 1760) = 1925.
    EXPECT_NEAR(r0.conv->NeighbourhoodCorrect(1, 1, 176.0), 192.5, 1e-9);
    EXPECT_NEAR(r0.conv->TempAt(1, 1, 98, true, true), 192.5, 1e-9);
    // Range 1, f ≥ 4: factor L × 0.018 + 1 = 1.16975 → 2058.
    auto r1 = hotBlock(ConverterKind::RSeries67, 1, 3, 2);
    EXPECT_NEAR(r1.conv->NeighbourhoodCorrect(1, 1, 176.0), 205.8, 1e-9);
    // Range 1, 1 ≤ f < 4 (s = 40 × 50 = 2000, f = 2.07): F × 1.3 + 0.985 = 1.00956 → 1776.
    auto mid = hotBlock(ConverterKind::RSeries8, 1, 40, 50, 60, 60);
    EXPECT_NEAR(mid.conv->NeighbourhoodCorrect(10, 10, 176.0), 177.6, 1e-9);
    // Range 1, f < 1 (s = 70 × 60 = 4200): F × 2.93 + 0.975 = 0.97391 → 1714.
    auto big = hotBlock(ConverterKind::RSeriesCoefficientNeighbour, 1, 70, 60, 80, 70);
    EXPECT_NEAR(big.conv->NeighbourhoodCorrect(10, 10, 176.0), 171.4, 1e-9);
}

TEST(RSeries, NeighbourhoodCorrectLeavesOtherCases)
{
    auto r2 = hotBlock(ConverterKind::RSeries67, 2, 3, 2);
    EXPECT_EQ(r2.conv->NeighbourhoodCorrect(1, 1, 176.0), 176.0);
    // The alternative flag uses the range-0 rule in every range.
    r2.conv->setAlternativeNeighbourhood(true);
    EXPECT_NEAR(r2.conv->NeighbourhoodCorrect(1, 1, 176.0), 192.5, 1e-9);
    // R4_80 outside range 0 is left as read.
    auto r4 = hotBlock(ConverterKind::RSeries67, 1, 3, 2);
    r4.header.setModel("R4_80");
    r4.conv->Prepare(r4.header);
    EXPECT_EQ(r4.conv->NeighbourhoodCorrect(1, 1, 176.0), 176.0);
    // Version 5 has no neighbourhood correction.
    auto v5 = hotBlock(ConverterKind::RSeries5, 0, 3, 2);
    EXPECT_EQ(v5.conv->NeighbourhoodCorrect(1, 1, 176.0), 176.0);
    EXPECT_EQ(v5.conv->TempAt(1, 1, 98, true, true), 176.0);
    // Outside the frame or not a number: unchanged.
    auto r0 = hotBlock(ConverterKind::RSeries67, 0, 3, 2);
    EXPECT_EQ(r0.conv->NeighbourhoodCorrect(-5, 1, 176.0), 176.0);
    EXPECT_TRUE(std::isnan(r0.conv->NeighbourhoodCorrect(1, 1, std::nan(""))));
}

TEST(RV8, OwnDistanceRuleAndIndexCorrections)
{
    FrameHeader h = header("RV8");
    h.deviceCode = 10;
    h.distance = 130;       // (130 - 30) × 0.1 + 18 = 28 → k = 70 × 28 × 0.001 = 1.96
    h.correctionF1 = 20.5f; // index steps
    auto p = prepare(h, ConverterKind::RV8);
    EXPECT_NEAR(p.conv->scale(), 1.96, 1e-12);
    // trunc(trunc(196 + 500) - 20.5) = 675 → curve[675] = 1675.
    EXPECT_NEAR(p.conv->ToTemp(100, 98), 167.5, 1e-9);
    // Other device codes use 1.8 m: k 1.26 → trunc(626 - 20.5) = 605.
    h.deviceCode = 0;
    EXPECT_NEAR(prepare(h, ConverterKind::RV8).conv->ToTemp(100, 98), 160.5, 1e-9);
    // correction1/2 are not used by RV8.
    h.correctionF1 = 0.0f;
    h.correction1 = 100000;
    EXPECT_NEAR(prepare(h, ConverterKind::RV8).conv->ToTemp(100, 98), 162.6, 1e-9);
}

TEST(RV8, InversePutsTheCorrectionsBack)
{
    FrameHeader h = header("RV8");
    h.deviceCode = 10;
    h.distance = 130;
    h.correctionF1 = 20.5f;
    auto p = prepare(h, ConverterKind::RV8);
    // 167.5 → target 1675 → index 675 → (675 + 20.5 - 500) / 1.96 = 99.7448…
    EXPECT_NEAR(p.conv->ToAD(167.5, InverseDirection::LowerBound, 98), 195.5 / 1.96, 1e-9);
}

namespace {

// Two sub-curves of `length` entries: the first 1000 + i, the second 3000 + i.
FrameHeader subCurves(std::string_view model, int length)
{
    std::vector<std::int16_t> curve = linearCurve(length, 1000, 1);
    const auto second = linearCurve(length, 3000, 1);
    curve.insert(curve.end(), second.begin(), second.end());
    FrameHeader h = neutralHeader(model, std::move(curve));
    h.tableIndex = 1;
    h.ReferenceTemp = 3499; // offset 500 inside the second sub-curve
    h.distance = 300;       // ignored by the index factor: fixed at 1.8 m
    return h;
}

} // namespace

TEST(R8, SubCurveOf4096Entries)
{
    FrameHeader h = subCurves("R8", 4096);
    h.subCurveLength = 4096;
    h.correctionF1 = 5.5f; // 0.1 °C
    auto p = prepare(h, ConverterKind::R8);
    auto *sc = dynamic_cast<SubCurveConverter *>(p.conv.get());
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->subCurveLength(), 4096u);
    EXPECT_EQ(sc->subCurveBase(), 4096u);
    EXPECT_EQ(p.conv->indexOffset(), 500);
    // k 1.26 → 626 → curve[4096 + 626] = 3626 → trunc(3626 - 5.5) = 3620.
    EXPECT_NEAR(p.conv->ToTemp(100, 98), 362.0, 1e-9);
    // Low clamp: index 1 of the sub-curve, 3001 - 5.5 → 2995; high: 4095 → 7095 - 5.5 → 7089.
    EXPECT_NEAR(p.conv->ToTemp(-1000, 98), 299.5, 1e-9);
    EXPECT_NEAR(p.conv->ToTemp(8000, 98), 708.9, 1e-9);
    EXPECT_NEAR(p.conv->CurveMin(), 300.0, 1e-9);
    EXPECT_NEAR(p.conv->CurveMax(), 709.5, 1e-9);
    // Inverse inside the sub-curve: (0.55 + 362.0) × 10 → 3625 → index 625 → 125 / 1.26.
    EXPECT_NEAR(p.conv->ToAD(362.0, InverseDirection::LowerBound, 98), 125 / 1.26, 1e-9);
}

TEST(R8, TableIndexOutOfRangeIsLimited)
{
    FrameHeader h = subCurves("R8", 4096);
    h.subCurveLength = 4096;
    h.tableIndex = 7;
    EXPECT_NEAR(prepare(h, ConverterKind::R8).conv->ToTemp(100, 98), 362.6, 1e-9);
    h.tableIndex = -3; // the first sub-curve (1000 + i): ReferenceTemp 3499 → offset 2500
    auto p = prepare(h, ConverterKind::R8);
    EXPECT_EQ(dynamic_cast<SubCurveConverter *>(p.conv.get())->subCurveBase(), 0u);
    EXPECT_EQ(p.conv->indexOffset(), 2500);
    EXPECT_NEAR(p.conv->ToTemp(-1000, 98), 224.0, 1e-9); // -1260 + 2500 = 1240 → 2240
}

TEST(R8, DefaultSubCurveIs12288)
{
    FrameHeader h = subCurves("R8", 12288);
    auto p = prepare(h, ConverterKind::R8);
    EXPECT_EQ(dynamic_cast<SubCurveConverter *>(p.conv.get())->subCurveBase(), 12288u);
    EXPECT_NEAR(p.conv->ToTemp(100, 98), 362.6, 1e-9);
    EXPECT_NEAR(p.conv->ToTemp(8191, 98), 1382.0, 1e-9); // 1.26 × 8191 + 500 = 10820.66 → 13820
    EXPECT_NEAR(p.conv->CurveMax(), (3000 + 12287) * 0.1, 1e-9);
}

TEST(S3D9, DistancePolynomial)
{
    FrameHeader h = subCurves("S3", 12288);
    h.deviceCode = 257;
    h.distance = 100; // t = 10.0, outside 3.0…5.0 m
    // (u, v, w, a, b, c) = (0, 0, 0, 10, 1, 0): T10 = 3626, o = (3626 + 2735) × 0.1 = 636.1,
    // o' = o × (o × 0 + 10) + 10 × 1 = 6371 → (6371 - 2735) × 0.1 = 363.6.
    h.distanceCoefficients[0] = {0, 0, 0, 10, 1, 0};
    EXPECT_NEAR(prepare(h, ConverterKind::S3).conv->ToTemp(100, 98), 363.6, 1e-9);
    // v = 0.001 adds o² × 0.001 = 404.623…: o' = 6371 + 404.62321 → 400.062321.
    h.distanceCoefficients[0] = {0, 0.001f, 0, 10, 1, 0};
    const double o = 636.1;
    const double expected = (o * (o * double(0.001f) + 10) + 10 - 2735) * 0.1;
    EXPECT_NEAR(prepare(h, ConverterKind::S3).conv->ToTemp(100, 98), expected, 1e-9);
    // Within 3…5 m, another device code, zero or non-finite coefficients: uncorrected 362.6.
    h.distanceCoefficients[0] = {0, 0, 0, 10, 1, 0};
    h.distance = 40;
    EXPECT_NEAR(prepare(h, ConverterKind::S3).conv->ToTemp(100, 98), 362.6, 1e-9);
    h.distance = 100;
    h.deviceCode = 9;
    EXPECT_NEAR(prepare(h, ConverterKind::S3).conv->ToTemp(100, 98), 362.6, 1e-9);
    h.deviceCode = 3;
    h.distanceCoefficients[0] = {};
    EXPECT_NEAR(prepare(h, ConverterKind::D9).conv->ToTemp(100, 98), 362.6, 1e-9);
    h.distanceCoefficients[0] = {std::numeric_limits<float>::quiet_NaN(), 0, 0, 10, 1, 0};
    EXPECT_NEAR(prepare(h, ConverterKind::D9).conv->ToTemp(100, 98), 362.6, 1e-9);
}

TEST(S3D9, D9WithDeviceCode2AndCorrections)
{
    FrameHeader h = subCurves("D9", 12288);
    h.deviceCode = 2;
    h.distance = 20;
    h.rangeIndex = 1;
    h.correctionF1 = 6.0f;                           // T10 = 3626 - 6 = 3620 → o = 635.5
    h.distanceCoefficients[1] = {0, 0, 0, 10, 0, 2}; // o' = 6355 + 2 = 6357 → 362.2
    EXPECT_NEAR(prepare(h, ConverterKind::D9).conv->ToTemp(100, 98), 362.2, 1e-9);
    // A curve shorter than one sub-curve is used whole.
    FrameHeader shortCurve = header("S3");
    EXPECT_NEAR(prepare(shortCurve, ConverterKind::S3).conv->ToTemp(100, 98), 162.6, 1e-9);
}

TEST(QA102, IndexWithoutOffsetAndCorrectionsInWholeSteps)
{
    FrameHeader h = header("QA102");
    h.correction1 = 5; // corr1 × 100 = 5 index steps
    h.correction2 = 2; // corr2 × 100 = 2 °C
    auto p = prepare(h, ConverterKind::QA102);
    // trunc(5 + trunc(126)) = 131 → 1131 × 0.1 + 2 = 115.1.
    EXPECT_NEAR(p.conv->ToTemp(100, 98), 115.1, 1e-9);
    EXPECT_EQ(p.conv->adRead(), AdRead::Mean3x3);
    // Inverse: (115.1 - 2) × 10 → 1131 → (131 - 5) / 1.26 = 100.
    EXPECT_NEAR(p.conv->ToAD(115.1, InverseDirection::LowerBound, 98), 100.0, 1e-9);
}

TEST(QA104, LiveReferenceMode)
{
    FrameHeader h = header("QA104");
    auto plain = prepare(h, ConverterKind::QA104);
    EXPECT_NEAR(plain.conv->ToTemp(150, 98), 168.9, 1e-9); // 189 + 500 → 1689
    h.liveReference = true;
    h.liveReferenceTemp = 1300; // first entry not below: index 300
    h.liveReferenceAD = 50;
    auto live = prepare(h, ConverterKind::QA104);
    EXPECT_EQ(live.conv->indexOffsetLive(), 300);
    // 1.26 × (150 - 50) + 300 = 426 → 1426.
    EXPECT_NEAR(live.conv->ToTemp(150, 98), 142.6, 1e-9);
    // Inverse: (426 - 300) / 1.26 + 50 = 150.
    EXPECT_NEAR(live.conv->ToAD(142.6, InverseDirection::LowerBound, 98), 150.0, 1e-9);
    // Live mode is QA104's alone.
    EXPECT_NEAR(prepare(h, ConverterKind::StandardSingle).conv->ToTemp(150, 98), 168.9, 1e-9);
}

TEST(Factory, KindsAndPixelReads)
{
    const struct {
        ConverterKind kind;
        AdRead read;
    } cases[] = {
        {ConverterKind::StandardAveraging, AdRead::Mean3x3},
        {ConverterKind::StandardSingle, AdRead::Single},
        {ConverterKind::QB202Plus, AdRead::RejectStrict},
        {ConverterKind::QB202PlusLens2, AdRead::RejectStrict},
        {ConverterKind::RSeries34, AdRead::Single},
        {ConverterKind::RSeries5, AdRead::Single},
        {ConverterKind::RSeries67, AdRead::Single},
        {ConverterKind::RSeries8, AdRead::Single},
        {ConverterKind::RSeriesCoefficient, AdRead::Single},
        {ConverterKind::RV8, AdRead::RejectInclusive},
        {ConverterKind::R8, AdRead::Single},
        {ConverterKind::S3, AdRead::Single},
        {ConverterKind::D9, AdRead::Single},
        {ConverterKind::QA102, AdRead::Mean3x3},
        {ConverterKind::QA104, AdRead::Single},
    };
    for (const auto &c : cases) {
        auto conv = createConverter(c.kind);
        EXPECT_EQ(conv->kind(), c.kind);
        EXPECT_EQ(conv->adRead(), c.read) << converterKindName(c.kind);
    }
    FrameHeader h = header("QB202 Plus");
    h.lensCode = 2;
    EXPECT_EQ(createConverter(h, {}, true)->kind(), ConverterKind::QB202PlusLens2);
    h.setModel("R5x");
    h.rangeIndex = 1;
    EXPECT_EQ(createConverter(h, {1, 4}, true)->kind(), ConverterKind::RSeries34);
    h.setModel("QA101");
    EXPECT_EQ(createConverter(h, {}, false)->kind(), ConverterKind::StandardSingle);
}

// ToAD ∘ ToTemp: the inverse lands on the lowest AD of the same curve step, so
// it never exceeds the AD and lies within one index step below it; two for RV8
// R8 and S3, where a fractional correction truncated with the value can put the
// target between two entries.
TEST(RoundTrip, InverseOfForwardStaysWithinOneCurveStep)
{
    struct Case {
        ConverterKind kind;
        std::string_view model;
        double steps;
    } cases[] = {
        {ConverterKind::StandardSingle, "QB202", 1},
        {ConverterKind::QB202Plus, "QB202 Plus", 1},
        {ConverterKind::RSeries34, "R4", 1},
        {ConverterKind::RSeries5, "R4", 1},
        {ConverterKind::RV8, "RV8", 2},
        {ConverterKind::R8, "R8", 2},
        {ConverterKind::S3, "S3", 2},
        {ConverterKind::QA102, "QA102", 1},
        {ConverterKind::QA104, "QA104", 1},
    };
    for (const Case &c : cases) {
        for (int emissivity : {98, 60}) {
            FrameHeader h = header(c.model, 3); // strictly increasing curve
            h.emissivity = static_cast<std::uint16_t>(emissivity);
            h.correction1 = 300;
            h.correctionF1 = 2.5f;
            h.correction2 = c.kind == ConverterKind::QA102 ? 0 : -100;
            h.liveReference = true;
            h.liveReferenceTemp = 2000;
            h.liveReferenceAD = -40;
            auto p = prepare(h, c.kind);
            const double k = p.conv->scale();
            int checked = 0;
            for (int ad = -2000; ad <= 2000; ad += 7) {
                const double t = p.conv->ToTemp(ad, emissivity);
                if (t <= p.conv->CurveMin() + 0.5 || t >= p.conv->CurveMax() - 0.5)
                    continue; // clamped: no inverse step to land on
                for (InverseDirection direction :
                     {InverseDirection::LowerBound, InverseDirection::UpperBound}) {
                    const double back = p.conv->ToAD(t, direction, emissivity);
                    if (c.kind == ConverterKind::QA102) {
                        // QA102 truncates k × ad toward zero, so negative ADs land above.
                        ASSERT_LT(std::abs(back - ad), c.steps / k + 1e-6) << "QA102 ad " << ad;
                    } else {
                        ASSERT_LE(back, ad + 1e-6) << converterKindName(c.kind) << " ad " << ad;
                        ASSERT_GT(back, ad - c.steps / k - 1e-6) << converterKindName(c.kind) << " ad " << ad;
                    }
                    // The precomputed scale (emissivity 0) is the header's.
                    ASSERT_EQ(back, p.conv->ToAD(t, direction, 0));
                }
                ++checked;
            }
            EXPECT_GT(checked, 100) << converterKindName(c.kind);
        }
    }
}

TEST(RoundTrip, ForwardOfInverseGivesTheSameTemperature)
{
    // The inverse of a curve temperature is where its step starts; the next whole
    // AD lies at most 0.9 index steps (k = 18 × 70 × 70 / 98 × 0.001 = 0.9) further,
    // so it reads the same entry or the next one (one 0.2 °C step of this curve).
    FrameHeader h = header("QB202", 2);
    h.GainConstant = 70;
    auto p = prepare(h, ConverterKind::StandardSingle);
    for (int i = 510; i < 4000; i += 13) {
        const double t = (1000 + 2 * i) * 0.1;
        const double ad = p.conv->ToAD(t, InverseDirection::LowerBound, 98);
        const double forward = p.conv->ToTemp(static_cast<int>(std::ceil(ad - 1e-9)), 98);
        EXPECT_GE(forward, t - 1e-9) << i;
        EXPECT_NEAR(p.conv->ToTemp(static_cast<int>(std::ceil(ad - 1e-9)), 98), t, 0.2 + 1e-9) << i;
    }
}
