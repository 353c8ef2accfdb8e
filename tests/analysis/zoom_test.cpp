/*
 * Checks the free zoom helpers: command-id lookup, custom percentages, the tolerance for comparing
 * factors, walking a table of fixed steps, the allowed stepping range, the scroll extent of a
 * scaled image and each model's actual-size factor. All of them are called with plain values, with
 * no document or view. Each optional result is empty when a step or value is refused.
 */
#include "thermavist/analysis/zoom.h"

#include <gtest/gtest.h>

using namespace tv::analysis;
using tv::core::ModelType;

TEST(Zoom, CommandFactors)
{
    // Ids 33036 to 33042 map to factors; 33035 and 33043, one on each side, give none.
    EXPECT_FLOAT_EQ(*ZoomCommandFactor(33036), 0.5f);
    EXPECT_FLOAT_EQ(*ZoomCommandFactor(33039), 2.0f);
    EXPECT_FLOAT_EQ(*ZoomCommandFactor(33042), 5.0f);
    EXPECT_FALSE(ZoomCommandFactor(33043));
    EXPECT_FALSE(ZoomCommandFactor(33035));
}

TEST(Zoom, CustomPercentages)
{
    // Percentages from 50 to 1000 inclusive are accepted and divided by 100; 49 and 1001 are
    // refused.
    EXPECT_FALSE(CustomZoomFactor(49));
    EXPECT_FALSE(CustomZoomFactor(1001));
    EXPECT_FLOAT_EQ(*CustomZoomFactor(50), 0.5f);
    EXPECT_FLOAT_EQ(*CustomZoomFactor(1000), 10.0f);
    EXPECT_FLOAT_EQ(*CustomZoomFactor(125), 1.25f);
}

TEST(Zoom, Tolerance)
{
    // A difference of 0.0005 counts as equal and one of 0.002 as different.
    EXPECT_FALSE(ZoomDiffers(1.0f, 1.0005f));
    EXPECT_TRUE(ZoomDiffers(1.0f, 1.002f));
    EXPECT_TRUE(ZoomDiffers(1.0f, 0.5f));
}

TEST(Zoom, TableWalk)
{
    // ZoomInStep goes to the next table entry above the factor, so 1.25, which lies between
    // entries, steps to 1.5 just as 1.0 does.
    EXPECT_FLOAT_EQ(*ZoomInStep(1.0f), 1.5f);
    EXPECT_FLOAT_EQ(*ZoomInStep(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(*ZoomInStep(1.25f), 1.5f);
    EXPECT_FLOAT_EQ(*ZoomInStep(9.0f), 10.0f);
    EXPECT_FALSE(ZoomInStep(10.0f)); // none at 1000 %

    // ZoomOutStep goes to the next entry below, so 1.25 drops to 1.0.
    EXPECT_FLOAT_EQ(*ZoomOutStep(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(*ZoomOutStep(1.25f), 1.0f);
    EXPECT_FLOAT_EQ(*ZoomOutStep(10.0f), 9.0f);
    EXPECT_FALSE(ZoomOutStep(0.5f)); // would be 33 %: stops at 50 %
    EXPECT_FALSE(ZoomOutStep(0.4f));
}

TEST(Zoom, StepRefusesOutsideRange)
{
    // Stepping factors from 0.333 to 10.0 inclusive are allowed.
    EXPECT_FALSE(ZoomStepAllowed(0.33f));
    EXPECT_TRUE(ZoomStepAllowed(0.333f));
    EXPECT_TRUE(ZoomStepAllowed(10.0f));
    EXPECT_FALSE(ZoomStepAllowed(10.01f));
    // Zooming in from a factor below the table never jumps past 33 %.
    EXPECT_FALSE(ZoomInStep(0.1f)); // 33 % = 0.33 is below 0.333
}

TEST(Zoom, ScrollExtentAndActualSize)
{
    // The expected width is the scaled width plus 100 and the height is the scaled height, both
    // truncated. So 320 × 1.5 = 480 gives 580, 333 × 0.5 = 166.5 gives 266, and 111 × 0.5 = 55.5
    // gives 55.
    const ScrollExtent e = ZoomScrollExtent(320, 240, 1.5f);
    EXPECT_EQ(e.width, 580);
    EXPECT_EQ(e.height, 360);
    const ScrollExtent t = ZoomScrollExtent(333, 111, 0.5f);
    EXPECT_EQ(t.width, 266);
    EXPECT_EQ(t.height, 55);
    // These four models show actual size at 200 %, the next four at 100 %.
    for (ModelType m : {ModelType::R2R5, ModelType::R8, ModelType::S3, ModelType::D9})
        EXPECT_FLOAT_EQ(ActualSizeZoom(m), 2.0f);
    for (ModelType m : {ModelType::QB202, ModelType::RV8, ModelType::QA104, ModelType::RV9})
        EXPECT_FLOAT_EQ(ActualSizeZoom(m), 1.0f);
}
