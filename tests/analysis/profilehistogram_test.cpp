/*
 * Checks the temperature profile along line objects and the histogram bar chart, both as numbers
 * and as drawn pixels. Ranges are kept in tenths of a degree Celsius. profileRange and profileData
 * turn the document's lines into a scale and curves, profilePoint maps a sample to plot
 * coordinates, and profilePicture draws them. histogramLayout derives the plot size, bar count and
 * bar width from an ObjectHistogram and a widget size. The tooltip, drawn-height and picture
 * functions all read bars through that layout.
 */
#include "thermavist/analysis/histogramplot.h"
#include "thermavist/analysis/profile.h"
#include "thermavist/analysis/vertexobjects.h"

#include "objects_fixture.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::analysis;

namespace {

// Pixels of one colour in a column range.
int countIn(const QImage &image, QRect area, QRgb colour)
{
    // The bounds are inclusive, because QRect::bottom and right return the last row and column.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

} // namespace

TEST(ProfileTest, WithoutLinesTheScaleRunsFromZeroToFifty)
{
    test::ObjectDoc d(8, 6, [](int x, int) { return 10 * x; });
    // With no lines the range is 50.0 to 0.0 °C, stored as tenths 500 and 0.
    EXPECT_EQ(profileRange(*d.doc), (ProfileRange{500, 0}));
    EXPECT_TRUE(profileData(*d.doc).curves.empty());
}

TEST(ProfileTest, TheRangeWidensTheLinesExtremesByATenthAndStaysInCelsius)
{
    test::ObjectDoc d(40, 10, [](int x, int) { return 20 * x; });
    auto line = std::make_unique<LineObject>("L1", std::vector<core::PixelPoint>{{2, 5}, {30, 5}});
    line->setFrameSize(40, 10);
    const LineObject *l1 = line.get();
    d.doc->addObject(std::move(line));
    recomputeAll(*d.doc);
    const double hi = l1->stats()->maxTemp, lo = l1->stats()->minTemp;
    // The span hi − lo is widened by a tenth at each end, then scaled to tenths and truncated
    // toward zero.
    const ProfileRange expected{static_cast<int>(std::trunc((hi + (hi - lo) * 0.1) * 10.0)),
                                static_cast<int>(std::trunc((lo - (hi - lo) * 0.1) * 10.0))};
    EXPECT_EQ(profileRange(*d.doc), expected);
    EXPECT_GT(expected.upper10, expected.lower10);

    // The curve holds every member pixel along the walk at the line's emissivity.
    const ProfileData data = profileData(*d.doc);
    ASSERT_EQ(data.curves.size(), 1u);
    // The line from x 2 to x 30 on one row gives 29 samples, one per pixel including both ends.
    ASSERT_EQ(data.curves[0].samples.size(), 29u);
    EXPECT_EQ(data.curves[0].samples.front().x, 2);
    EXPECT_DOUBLE_EQ(data.curves[0].samples.back().celsius,
                     d.conv().TempAt(30, 5, d.conv().currentEmissivity()));

    d.doc->SetUnit(core::TempUnit::Fahrenheit);
    recomputeAll(*d.doc);
    const ProfileRange fahrenheit = profileRange(*d.doc);
    // After switching to Fahrenheit the range is still in Celsius tenths, equal up to rounding.
    EXPECT_NEAR(fahrenheit.upper10, expected.upper10, 1);
    EXPECT_NEAR(fahrenheit.lower10, expected.lower10, 1);
}

TEST(ProfileTest, CurvePointsLandWhereTheFormulaPutsThem)
{
    // 270 × 245: plot 200 × 200; range 0.0…50.0 °C gives 4 units a degree.
    ProfileData data;
    ProfileCurve curve;
    curve.name = "L1";
    curve.colour = 0xFFFF0000u;
    for (double t : {25.0, 10.0, 40.0, 60.0})
        curve.samples.push_back({0, 0, t});
    data.curves.push_back(curve);
    const QSize size(270, 245);
    // The expected points fit x = 50 × (i + 1) for sample i of 4 and y = 220 − 4 × t, so 25 °C
    // lands at y 120 and 10 °C at y 180.
    EXPECT_EQ(profilePoint(0, 4, 25.0, data.range, size), QPoint(50, 120));
    EXPECT_EQ(profilePoint(1, 4, 10.0, data.range, size), QPoint(100, 180));
    EXPECT_EQ(profilePoint(2, 4, 40.0, data.range, size), QPoint(150, 60));
    // By the formula 60 °C would give y −20, so y 20 is the top edge of the plot.
    EXPECT_EQ(profilePoint(3, 4, 60.0, data.range, size), QPoint(200, 20)); // clamped to the top
    ProfileStyle style;
    style.graph = 0xFF000000u;
    const QImage picture = profilePicture(data, size, style);
    for (QPoint p : {QPoint(50, 120), QPoint(100, 180), QPoint(150, 60), QPoint(200, 20)})
        EXPECT_EQ(picture.pixel(p), qRgb(255, 0, 0)) << p.x() << "," << p.y();
    EXPECT_EQ(picture.pixel(260, 100), qRgb(255, 255, 255)); // right of the plot: background
}

TEST(HistogramPlotTest, BarsFollowTheWidthAndTheRange)
{
    ObjectHistogram h;
    h.Reset(1000, 0);
    HistogramLayout layout = histogramLayout(h, {270, 300});
    // A width of 270 gives a 200-pixel plot and 25 bars of 8 pixels. The range 0 to 1000 gets 100
    // added at each end, so 1200 tenths over 25 bars is 48 per bar.
    EXPECT_EQ(layout.plotWidth, 200);
    EXPECT_EQ(layout.plotHeight, 200);
    EXPECT_EQ(layout.barCount, 25);
    EXPECT_EQ(layout.upper, 1100);
    EXPECT_EQ(layout.lower, -100);
    EXPECT_DOUBLE_EQ(layout.binWidth, 48.0);
    // Bar 2 covers [−100 + 2 × 48, −100 + 3 × 48) = [−4, 44).
    EXPECT_EQ(barWindow(layout, 2), (std::pair{-4, 44}));
    // The counts fit a plot 70 pixels narrower than the widget: 208 pixels hold 26 whole 8-pixel
    // bars, 207 only 25.
    EXPECT_EQ(histogramLayout(h, {278, 300}).barCount, 26); // resizing changes the bar count
    EXPECT_EQ(histogramLayout(h, {277, 300}).barCount, 25);
}

TEST(HistogramPlotTest, AValueAtTheUpperBoundIsCountedButInNoBar)
{
    // A range of 0.5 degrees gets no margin: the bars end at the upper bound.
    ObjectHistogram h;
    h.Reset(5, 0);
    h.Add(5);
    h.Add(2);
    // A sample exactly at the upper bound counts toward the total but lands in no half-open bar
    // window. The bars therefore add up to 1 of the 2 samples.
    EXPECT_EQ(h.count(), 2);
    const HistogramLayout layout = histogramLayout(h, {270, 300});
    double sum = 0.0;
    for (int i = 0; i < layout.barCount; ++i)
        sum += h.Fraction(barWindow(layout, i).first, barWindow(layout, i).second);
    EXPECT_DOUBLE_EQ(sum, 0.5);
}

TEST(HistogramPlotTest, AHalfPercentBarIsDrawnAtTheOnePercentHeight)
{
    ObjectHistogram h;
    h.Reset(1000, 0);
    // Add with a count adds that many samples: 199 at 50.0 °C and one at 10.0 °C make 200, so the
    // lone sample is 0.5 %.
    h.Add(500, 199);
    h.Add(100);                 // 0.5 %
    const QSize size(270, 300); // plot height 200: 1 % is 2 units
    const HistogramLayout layout = histogramLayout(h, size);
    // (100 + 100) / 48 truncates to bar 4; the tall bar below is (500 + 100) / 48, bar 12.
    const int small = static_cast<int>((100 - layout.lower) / layout.binWidth);
    // A non-empty bar below one percent is drawn at one percent.
    EXPECT_DOUBLE_EQ(drawnFraction(h, layout, small), 0.01);
    HistogramStyle style;
    style.graph = 0xFF0000FFu;
    const QImage picture = histogramPicture(h, size, style);
    const QRgb blue = qRgb(0, 0, 255);
    const int baseline = layout.plotHeight + 50;
    // Bars start at x 25, are 8 pixels wide and fill the plot from y 50 down to the baseline. One
    // percent of 200 is 2 rows across the 8 columns.
    EXPECT_EQ(countIn(picture, QRect(25 + 8 * small, 50, 8, baseline - 50), blue), 2 * 8);
    const int big = static_cast<int>((500 - layout.lower) / layout.binWidth);
    EXPECT_EQ(countIn(picture, QRect(25 + 8 * big + 3, 50, 1, baseline - 50), blue), 199); // 99.5 % of 200
    // Zoomed so that the tallest bar fills the plot.
    style.barScale = tallestBar(h, layout);
    // tallestBar returns the largest drawn fraction; used as barScale, it stretches that bar to
    // the full 200 rows.
    EXPECT_DOUBLE_EQ(style.barScale, 0.995);
    const QImage zoomed = histogramPicture(h, size, style);
    EXPECT_EQ(countIn(zoomed, QRect(25 + 8 * big + 3, 50, 1, baseline - 50), blue), 200);
}

TEST(HistogramPlotTest, TooltipsNameTheBarWindowAndItsShare)
{
    ObjectHistogram h;
    h.Reset(1000, 0);
    h.Add(10, 1);     // bar 2: [-4, 44)
    h.Add(500, 1999); // the rest
    const HistogramLayout layout = histogramLayout(h, {270, 300});
    // x 25 + 16 is the first column of bar 2 and + 7 is its last. One sample in 2000, 0.05 %,
    // shows as "<0.1%", and the last argument swaps decimal points for commas.
    EXPECT_EQ(histogramTooltip(h, layout, 25 + 16, false), QString::fromUtf8("[-0.4°C - 4.4°C]\n <0.1%"));
    EXPECT_EQ(histogramTooltip(h, layout, 25 + 16 + 7, true), QString::fromUtf8("[-0,4°C - 4,4°C]\n <0,1%"));
    // Bar 0 spans [−100, −52), shown in degrees as −10.0 to −5.2 with the share padded.
    EXPECT_EQ(histogramTooltip(h, layout, 25, false), QString::fromUtf8("[-10.0°C - -5.2°C]\n   0.0%"));
    const int big = static_cast<int>((500 - layout.lower) / layout.binWidth);
    // 1999 of 2000 is 99.95 %, which rounds to 100.0 in the text.
    EXPECT_EQ(histogramTooltip(h, layout, 25 + 8 * big, false)->section(u'\n', 1),
              QStringLiteral("   100.0%"));
    h.setUnit(core::TempUnit::Fahrenheit);
    EXPECT_TRUE(histogramTooltip(h, layout, 30, false)->contains(QString::fromUtf8("°F")));
    // Columns left of x 25 or past the 25th bar give no tooltip.
    EXPECT_FALSE(histogramTooltip(h, layout, 24, false));
    EXPECT_FALSE(histogramTooltip(h, layout, 25 + 8 * 25, false));
}

TEST(HistogramPlotTest, TheImageHistogramCountsEveryPixel)
{
    test::ObjectDoc d(12, 8, [](int x, int y) { return 100 + x + y; });
    ObjectHistogram h;
    ASSERT_TRUE(buildImageHistogram(*d.doc, h));
    EXPECT_EQ(h.count(), 12 * 8);
    // The upper end is exclusive, so adding 1 covers the top value too.
    EXPECT_DOUBLE_EQ(h.Fraction(h.lower(), h.upper() + 1), 1.0);
    const int maxTenths =
        static_cast<int>(std::trunc(d.conv().CachedTemp(d.doc->statistics().maxAD, 98) * 10.0));
    // The top of the range is the image's hottest pixel in tenths, converted at emissivity 98,
    // plus 100 tenths.
    EXPECT_EQ(h.upper(), maxTenths + 100);
}
