/*
 * Tests how AD values become 8-bit display indices. ChooseMapping picks a LinearMap gain and
 * offset from the window, model type, model name and a MappingContext, and ApplyMapping and
 * MapToIndices apply it. The context keeps state between calls: contrast enhancement, a one-shot
 * next range and the QB202 pair. Several tests therefore reuse one context on purpose.
 */
#include "thermavist/analysis/displayrange.h"
#include "thermavist/analysis/mapping.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tv::analysis;
using tv::core::ModelType;

namespace {

// Builds a display window from its upper and lower AD bounds; other fields keep their defaults.
DisplayRange window(int upper, int lower)
{
    DisplayRange r;
    r.upperAD = upper;
    r.lowerAD = lower;
    return r;
}

// Maps a whole frame in one call; the output is sized to the input, so MapToIndices writes one
// byte per AD value.
std::vector<std::uint8_t> map(const std::vector<std::int16_t> &ad, const DisplayRange &r, MappingInput in,
                              MappingContext &ctx)
{
    std::vector<std::uint8_t> out(ad.size());
    MapToIndices(ad, r, in, ctx, out);
    return out;
}

// An empty name is passed where a test relies only on the model type.
MappingInput model(ModelType t, std::string_view name = {})
{
    MappingInput in;
    in.model = t;
    in.modelName = name;
    return in;
}

} // namespace

TEST(Mapping, GenericGainAndOffset)
{
    MappingContext ctx;
    const std::vector<std::int16_t> ad{-5, 0, 1, 100, 254, 255, 300};
    // Window 254..0 holds 255 levels, so gain is 1 and offset 0: in-range values pass unchanged,
    // -5 clamps to 0 and 300 to 255.
    EXPECT_EQ(map(ad, window(254, 0), model(ModelType::QB201), ctx),
              (std::vector<std::uint8_t>{0, 0, 1, 100, 254, 255, 255}));

    // gain 255/511, offset 255 × 100 / 511.
    const LinearMap m = ChooseMapping(ad, window(410, -100), model(ModelType::QA102), ctx);
    // Window 410..-100 holds 511 levels; the offset equals gain × 100, which lifts AD -100 to
    // index 0.
    EXPECT_FLOAT_EQ(m.gain, 255.0f / 511.0f);
    EXPECT_FLOAT_EQ(m.offset, 25500.0f / 511.0f);
}

TEST(Mapping, AllEqualFrameUsesGain256)
{
    MappingContext ctx;
    // With gain 256 and offset -12750, AD 50 gives 12800 − 12750 = 50, AD 49 gives −206 and clamps
    // to 0, and AD 51 gives 306 and clamps to 255.
    const std::vector<std::int16_t> ad{49, 50, 50, 51};
    // offset = -255 × 50; AD 50 gives 50, neighbours saturate.
    EXPECT_EQ(map(ad, window(50, 50), model(ModelType::QB201), ctx),
              (std::vector<std::uint8_t>{0, 50, 50, 255}));
}

TEST(Mapping, R8OneLevelWindowUsesGain256)
{
    MappingContext ctx;
    // An empty frame with a one-level window under the R8 name must still give gain 256 and a
    // finite offset.
    const LinearMap m = ChooseMapping({}, window(7, 7), model(ModelType::R8, "R8"), ctx);
    EXPECT_FLOAT_EQ(m.gain, 256.0f);
    EXPECT_TRUE(std::isfinite(m.offset));
}

TEST(Mapping, ModelOverridesWithEnhancementOff)
{
    MappingContext ctx;
    LinearMap m = ChooseMapping({}, window(200, 100), model(ModelType::RV8, "RV8"), ctx);
    // RV8 with enhancement off scales the usual 255/101 gain by 0.9, while the offset stays the
    // unscaled −255 × 100 / 101.
    EXPECT_FLOAT_EQ(m.gain, 255.0f / 101.0f * 0.9f);
    EXPECT_FLOAT_EQ(m.offset, -25500.0f / 101.0f);

    // Unnamed R8, S3 and D9 use 255/100 and −255, so AD 100 maps to 0 and AD 200 to 255.
    for (ModelType t : {ModelType::R8, ModelType::S3, ModelType::D9}) {
        m = ChooseMapping({}, window(200, 100), model(t), ctx);
        EXPECT_FLOAT_EQ(m.gain, 2.55f);
        EXPECT_FLOAT_EQ(m.offset, -255.0f);
    }
}

TEST(Mapping, AdaptiveFactorTable)
{
    // The factor is 128 times a multiplier taken from upper minus lower, so 300 and 100 act as
    // width 200. Small widths cap the multiplier at whole steps, width 0 gives 1, and very wide
    // windows are raised to 16. D9 gives 256 at width 100 where S3 does not.
    EXPECT_FLOAT_EQ(AdaptiveFactor(ModelType::S3, 100, 0), 255.0f / 100.0f * 128.0f);
    EXPECT_FLOAT_EQ(AdaptiveFactor(ModelType::D9, 100, 0), 256.0f);
    EXPECT_FLOAT_EQ(AdaptiveFactor(ModelType::S3, 10, 0), 128.0f);  // 23 capped to 1
    EXPECT_FLOAT_EQ(AdaptiveFactor(ModelType::S3, 25, 0), 256.0f);  // 9.2 capped to 2
    EXPECT_FLOAT_EQ(AdaptiveFactor(ModelType::S3, 70, 0), 384.0f);  // 3.29 capped to 3
    EXPECT_FLOAT_EQ(AdaptiveFactor(ModelType::D9, 0, 0), 128.0f);   // no width: 1
    EXPECT_FLOAT_EQ(AdaptiveFactor(ModelType::S3, 5000, 0), 16.0f); // raised to 16
    EXPECT_FLOAT_EQ(AdaptiveFactor(ModelType::S3, 300, 100), 255.0f / 200.0f * 128.0f);
}

TEST(Mapping, S3EnhancementCentresOnMean)
{
    MappingContext ctx;
    ctx.setContrastEnhancement(true);
    const std::vector<std::int16_t> ad{100, 101, 103, 104}; // mean 102
    const LinearMap m = ChooseMapping(ad, window(200, 100), model(ModelType::S3), ctx);
    EXPECT_FLOAT_EQ(m.gain, 2.55f);
    // The offset places the frame mean at index 62: 2.55 × 102 + offset = 62.
    EXPECT_FLOAT_EQ(m.offset, 62.0f - 2.55f * 102.0f);
    // D9 at the same window: factor 200 / 100.
    const LinearMap d = ChooseMapping(ad, window(200, 100), model(ModelType::D9), ctx);
    EXPECT_FLOAT_EQ(d.gain, 2.0f);
    // The switch also skips the model overrides of other models.
    const LinearMap r = ChooseMapping(ad, window(200, 100), model(ModelType::RV8), ctx);
    EXPECT_FLOAT_EQ(r.gain, 255.0f / 101.0f);
}

TEST(Mapping, IntegerMeanTruncatesTowardZero)
{
    // −7/2 = −3.5 truncates to −3 and 7/2 = 3.5 to 3; an empty frame yields 0.
    EXPECT_EQ(IntegerMean(std::vector<std::int16_t>{-3, -4}), -3);
    EXPECT_EQ(IntegerMean(std::vector<std::int16_t>{3, 4}), 3);
    EXPECT_EQ(IntegerMean({}), 0);
}

TEST(Mapping, QB202PairFromHeaderWordsIsKept)
{
    MappingContext ctx;
    MappingInput in = model(ModelType::QB202, "QB202");
    in.gainWord = 256; // k = 2
    in.offsetWord = 10;
    LinearMap m = ChooseMapping({}, window(200, 100), in, ctx);
    // lo = 101 × 210 / 100 = 212.1, hi = lo + 202.
    EXPECT_FLOAT_EQ(ctx.qbLow(), 212.1f);
    EXPECT_FLOAT_EQ(ctx.qbHigh(), 414.1f);
    EXPECT_NEAR(m.gain, 2.0f, 1e-5);
    EXPECT_NEAR(m.offset, 10.0f, 1e-3);

    // A later window reuses the pair.
    in.gainWord = 0;
    // With gainWord 0 the stored pair 212.1 is kept. The window 301..100 holds 202 levels, so the
    // gain is the pair span 202 over 202, which is 1.
    m = ChooseMapping({}, window(301, 100), in, ctx);
    EXPECT_FLOAT_EQ(ctx.qbLow(), 212.1f);
    EXPECT_NEAR(m.gain, 202.0f / 202.0f, 1e-5);

    // Only the exact model string takes this rule.
    MappingContext other;
    // The QB202Plus type named "QB202 Plus" leaves this fresh context's pair at zero.
    ChooseMapping({}, window(200, 100), model(ModelType::QB202Plus, "QB202 Plus"), other);
    EXPECT_EQ(other.qbLow(), 0.0f);
}

TEST(Mapping, NextRangeOverridesOnce)
{
    MappingContext ctx;
    // setNextRange replaces only the next window. The first call maps 10 through 254..0 to 10 and
    // clears the flag. The second uses 1000..900, where 10 lies below the window and maps to 0.
    ctx.setNextRange(254, 0);
    const std::vector<std::int16_t> ad{10};
    EXPECT_EQ(map(ad, window(1000, 900), model(ModelType::QB201), ctx)[0], 10);
    EXPECT_FALSE(ctx.hasNextRange());
    EXPECT_EQ(map(ad, window(1000, 900), model(ModelType::QB201), ctx)[0], 0);
}

TEST(Mapping, InvertedWindowsStayDefined)
{
    MappingContext ctx;
    const std::vector<std::int16_t> ad{-32768, 0, 32767};
    // A lower bound above the upper bound gives inverted windows; gain and offset must stay finite
    // and mapping must still complete.
    for (int lower : {1, 2, 500}) {
        const LinearMap m = ChooseMapping(ad, window(0, lower), model(ModelType::QB202, "QB202"), ctx);
        EXPECT_TRUE(std::isfinite(m.gain) && std::isfinite(m.offset));
        map(ad, window(0, lower), model(ModelType::R8), ctx);
    }
    std::vector<std::uint8_t> out(3, 7);
    // Infinite gain must still yield index 0 for every value, including AD 0, where 0 × infinity
    // is not a number.
    ApplyMapping(ad, {std::numeric_limits<float>::infinity(), 0.0f}, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST(Mapping, TruncationTowardZeroAtTheEdges)
{
    std::vector<std::uint8_t> out(4);
    // v = -0.5 truncates to 0; 254.9 to 254; 255.0 to 255.
    ApplyMapping(std::vector<std::int16_t>{-1, 0, 1, 2}, {0.5f, 0.0f}, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0, 0, 0, 1}));
    // 0.1 × 2549 = 254.9 truncates to 254, and 0.1 × 2551 = 255.1 clamps to 255.
    ApplyMapping(std::vector<std::int16_t>{2549, 2550, 2551, -10}, {0.1f, 0.0f}, out);
    EXPECT_EQ(out[0], 254);
    EXPECT_EQ(out[2], 255);
}
