/*
 * Builders for chart images and their measured objects, plus a ready two-image collection that the
 * report tests share. Every built object is flagged measured. Spots carry one value, and areas
 * carry an average with a maximum and a minimum.
 */
#pragma once

// Small image-chart collections for the report tests.

#include "thermavist/report/imagechart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv::test {

inline report::ChartImage chartImage(const char *label, const char *path, const char *time = "")
{
    report::ChartImage image;
    image.label = QString::fromUtf8(label);
    image.path = QString::fromUtf8(path);
    image.captureTime = QString::fromUtf8(time);
    return image;
}

inline report::ChartObject spotValue(const char *name, float value)
{
    report::ChartObject object;
    object.name = name;
    // Kind 1 is the spot kind that objects collected from images report.
    object.kind = 1;
    object.measured = true;
    object.value = value;
    return object;
}

inline report::ChartObject areaValues(const char *name, float average, float maximum, float minimum,
                                      int kind = 2)
{
    report::ChartObject object;
    object.name = name;
    // The default of 2 is the kind that rectangle areas collected from images report.
    object.kind = kind;
    object.measured = true;
    object.value = average;
    object.maximum = maximum;
    object.minimum = minimum;
    return object;
}

// Two images, a spot S1 and a rectangle R1 in each.
inline report::ImageChartCollection twoImageChart()
{
    report::ImageChartCollection chart;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(chart
                    .addImage(chartImage("a.IRI", "/data/a.IRI", "2024-03-01 10:00:00"),
                              {spotValue("S1", 21.3f), areaValues("R1", 30.04f, 45.96f, -3.26f)})
                    .ok());
    EXPECT_TRUE(chart
                    .addImage(chartImage("b.IRI", "/data/b.IRI", "2024-03-01 10:05:00"),
                              {spotValue("S1", 22.71f), areaValues("R1", 31.5f, 48.0f, -1.04f)})
                    .ok());
    return chart;
}

} // namespace tv::test
