// The chart window's trend: series from the chart data file placed on the
// images' capture times.

#include "chart_fixture.h"

#include "thermavist/report/chartdata.h"
#include "thermavist/report/chartdatabase.h"
#include "thermavist/report/charttrend.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tv;
using namespace tv::report;
using tv::test::areaValues;
using tv::test::chartImage;
using tv::test::spotValue;

namespace {

// The trend as the window builds it: the data file's bytes read back.
TrendChart trendOf(const ImageChartCollection &chart, bool decimalPoint = true)
{
    // The chart is written to its data file's bytes and parsed back, so the trend sees only what
    // the file holds. That is one decimal place, as the expected values below show: 22.71 reads
    // back as 22.7. With decimalPoint false the file is written with decimal commas.
    const auto data = parseChartData(chartDataBytes(chart, decimalPoint));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value. A failed parse is reported, and data.value() is still read after it.
    EXPECT_TRUE(data.ok()) << data.error();
    // chartTimeline gives the images' labels and capture times, and buildTrendChart places each
    // parsed series value on them.
    return buildTrendChart(data.value(), chartTimeline(chart));
}

double at(const char *time)
{
    // Trend x values are compared exactly against this, so they must be milliseconds since the
    // epoch, read in the same local-time way as these strings.
    return double(QDateTime::fromString(QLatin1String(time), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                      .toMSecsSinceEpoch());
}

} // namespace

TEST(ChartTrendTest, SeriesFollowTheCaptureTimesInOrderOfTime)
{
    // Listed newest first: the curve still runs forwards in time.
    ImageChartCollection chart;
    // This image is added first but was captured later; the trend must still put it second.
    ASSERT_TRUE(chart
                    .addImage(chartImage("late.IRI", "/d/late.IRI", "2024-03-01 10:05:00"),
                              {spotValue("S1", 22.71f), areaValues("R1", 31.5f, 48.0f, -1.04f)})
                    .ok());
    ASSERT_TRUE(chart
                    .addImage(chartImage("early.IRI", "/d/early.IRI", "2024-03-01 10:00:00"),
                              {spotValue("S1", 21.3f), areaValues("R1", 30.04f, 45.96f, -3.26f)})
                    .ok());
    // Written with a decimal comma, read back the same.
    const TrendChart trend = trendOf(chart, false);
    // Both captures fall on one date, so the axis is a time axis without the date, and its labels
    // show only hh:mm:ss.
    EXPECT_TRUE(trend.timeAxis);
    EXPECT_FALSE(trend.spansDays);
    EXPECT_EQ(trend.timeFormat, QStringLiteral("hh:mm:ss"));
    EXPECT_EQ(trend.unit, TrendUnit::Celsius);
    // A spot gives one series and an area gives three, always ordered Avg, Min, Max. For the late
    // image, areaValues's 31.5, 48.0 and -1.04 come back as Avg 31.5, Max 48.0 and Min -1.0.
    ASSERT_EQ(trend.series.size(), 4u);
    const char *names[] = {"DataS1", "DataR1-Avg", "DataR1-Min", "DataR1-Max"};
    // These are the inputs at one decimal: 30.04 → 30.0, 45.96 → 46.0, -3.26 → -3.3. Reading the
    // comma-written file must give the same numbers.
    const double early[] = {21.3, 30.0, -3.3, 46.0}, late[] = {22.7, 31.5, -1.0, 48.0};
    for (std::size_t s = 0; s < 4; ++s) {
        const TrendSeries &series = trend.series[s];
        EXPECT_EQ(series.name, QLatin1String(names[s]));
        ASSERT_EQ(series.points.size(), 2u);
        EXPECT_EQ(series.points[0].label, QStringLiteral("early.IRI"));
        EXPECT_EQ(series.points[0].x, at("2024-03-01 10:00:00"));
        EXPECT_DOUBLE_EQ(series.points[0].value, early[s]);
        EXPECT_EQ(series.points[1].label, QStringLiteral("late.IRI"));
        EXPECT_EQ(series.points[1].x, at("2024-03-01 10:05:00"));
        EXPECT_DOUBLE_EQ(series.points[1].value, late[s]);
    }
    EXPECT_EQ(trend.xMin, at("2024-03-01 10:00:00"));
    EXPECT_EQ(trend.xMax, at("2024-03-01 10:05:00"));
    // yMin and yMax span all series: -3.3 is the early R1 minimum and 48.0 the late R1 maximum,
    // with no padding when the values differ.
    EXPECT_DOUBLE_EQ(trend.yMin, -3.3);
    EXPECT_DOUBLE_EQ(trend.yMax, 48.0);
}

TEST(ChartTrendTest, EqualLabelsAreMatchedInTurnAndMissingValuesLeaveGaps)
{
    // Two files of one name in different folders; the middle image lacks S1.
    ImageChartCollection chart;
    // The label "a.IRI" belongs to two images in different folders. The trend must give the first
    // a.IRI value the first a.IRI capture time, and the second value the second time.
    ASSERT_TRUE(
        chart.addImage(chartImage("a.IRI", "/one/a.IRI", "2024-03-01 10:00:00"), {spotValue("S1", 1.0f)})
            .ok());
    ASSERT_TRUE(
        chart.addImage(chartImage("b.IRI", "/b.IRI", "2024-03-01 10:05:00"), {spotValue("S2", 2.0f)}).ok());
    ASSERT_TRUE(
        chart.addImage(chartImage("a.IRI", "/two/a.IRI", "2024-03-01 10:10:00"), {spotValue("S1", 3.0f)})
            .ok());
    const TrendChart trend = trendOf(chart);
    // Each series skips images that have no value for it. S1 keeps the 10:00 and 10:10 points, and
    // S2 gets the single 10:05 point; nothing is filled in at the gap.
    ASSERT_EQ(trend.series.size(), 2u);
    const TrendSeries &s1 = trend.series[0];
    ASSERT_EQ(s1.points.size(), 2u);
    EXPECT_EQ(s1.points[0].x, at("2024-03-01 10:00:00"));
    EXPECT_EQ(s1.points[0].value, 1.0);
    EXPECT_EQ(s1.points[1].x, at("2024-03-01 10:10:00"));
    EXPECT_EQ(s1.points[1].value, 3.0);
    ASSERT_EQ(trend.series[1].points.size(), 1u);
    EXPECT_EQ(trend.series[1].points[0].x, at("2024-03-01 10:05:00"));
}

TEST(ChartTrendTest, AnImageWithoutCaptureTimeMakesTheAxisTheImagesPlaces)
{
    ImageChartCollection chart;
    ASSERT_TRUE(
        chart.addImage(chartImage("a.IRI", "/a.IRI", "2024-03-01 10:00:00"), {spotValue("S1", 5.0f)}).ok());
    // The empty capture time on this one image is enough to drop the time axis for the whole
    // chart.
    ASSERT_TRUE(chart.addImage(chartImage("b.IRI", "/b.IRI", ""), {spotValue("S1", 5.0f)}).ok());
    ASSERT_TRUE(
        chart.addImage(chartImage("c.IRI", "/c.IRI", "2024-03-01 10:09:00"), {spotValue("S1", 7.0f)}).ok());
    const TrendChart trend = trendOf(chart);
    EXPECT_FALSE(trend.timeAxis);
    ASSERT_EQ(trend.series.size(), 1u);
    ASSERT_EQ(trend.series[0].points.size(), 3u);
    // Without times, x is the image's 1-based place in the list: 1, 2 and 3 here.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(trend.series[0].points[i].x, double(i + 1));
    EXPECT_EQ(trend.xMin, 1.0);
    EXPECT_EQ(trend.xMax, 3.0);

    // A data file alone (no timeline): the places come from the labels.
    ChartData data;
    // A series DataS1 with two labelled values. With an empty timeline, the labels "x" and "y" get
    // places 1 and 2.
    data.series.push_back(
        {QStringLiteral("DataS1"), {{QStringLiteral("x"), 1.0}, {QStringLiteral("y"), 1.0}}});
    const TrendChart alone = buildTrendChart(data, {});
    EXPECT_FALSE(alone.timeAxis);
    ASSERT_EQ(alone.series[0].points.size(), 2u);
    EXPECT_EQ(alone.series[0].points[1].x, 2.0);
    // A flat curve still gets a temperature extent to draw in.
    EXPECT_DOUBLE_EQ(alone.yMin, 0.5);
    EXPECT_DOUBLE_EQ(alone.yMax, 1.5);
}

TEST(ChartTrendTest, ImagesOfSeveralDaysShowTheDate)
{
    ImageChartCollection chart;
    // These captures are only two minutes apart but fall on two dates. spansDays follows the date
    // and not the span, and it adds the date to the label format.
    ASSERT_TRUE(
        chart.addImage(chartImage("a.IRI", "/a.IRI", "2024-03-01 23:59:00"), {spotValue("S1", 5.0f)}).ok());
    ASSERT_TRUE(
        chart.addImage(chartImage("b.IRI", "/b.IRI", "2024-03-02 00:01:00"), {spotValue("S1", 6.0f)}).ok());
    const TrendChart trend = trendOf(chart);
    EXPECT_TRUE(trend.timeAxis);
    EXPECT_TRUE(trend.spansDays);
    EXPECT_EQ(trend.timeFormat, QStringLiteral("yyyy-MM-dd hh:mm:ss"));

    // One image: the time axis is widened around it.
    ImageChartCollection one;
    ASSERT_TRUE(
        one.addImage(chartImage("a.IRI", "/a.IRI", "2024-03-01 12:00:00"), {spotValue("S1", 5.0f)}).ok());
    const TrendChart single = trendOf(one);
    EXPECT_FALSE(single.spansDays);
    // A lone point has no x span, so the axis is opened to 60,000 ms (one minute), centred on the
    // capture time: 30 s on each side.
    EXPECT_EQ(single.xMax - single.xMin, 60'000.0);
    EXPECT_EQ((single.xMax + single.xMin) / 2, at("2024-03-01 12:00:00"));
}

TEST(ChartTrendTest, UnitIsTheLastLetterOfYUnit)
{
    // trendUnitOf goes by the last letter of the y-unit bytes. An 'F' gives Fahrenheit, also when
    // followed by a space in UTF-8 text, and empty bytes fall back to Celsius.
    EXPECT_EQ(trendUnitOf(QByteArray(kChartDegreeCelsius)), TrendUnit::Celsius);
    EXPECT_EQ(trendUnitOf(QByteArray("\xA1\xE3"
                                     "F")),
              TrendUnit::Fahrenheit);
    EXPECT_EQ(trendUnitOf(QStringLiteral("\u00B0F ").toUtf8()), TrendUnit::Fahrenheit);
    EXPECT_EQ(trendUnitOf(QByteArray()), TrendUnit::Celsius);
    EXPECT_EQ(trendUnitText(TrendUnit::Fahrenheit), QStringLiteral("\u00B0F"));
}

TEST(ChartTrendTest, NearestPointIsFoundAlongTheTimeAxis)
{
    // Points b and c share x = 10. At x 4, a (at 0) is nearer than 10, and at x 6 the pair at 10
    // is nearer. The y argument then chooses within the pair: 0 is nearer b's 2, and 7 is nearer
    // c's 8.
    TrendSeries series{QStringLiteral("DataS1"), {{"a", 0.0, 1.0}, {"b", 10.0, 2.0}, {"c", 10.0, 8.0}}};
    EXPECT_EQ(nearestTrendPoint(series, 4.0, 0.0)->label, QStringLiteral("a"));
    EXPECT_EQ(nearestTrendPoint(series, 6.0, 0.0)->label, QStringLiteral("b"));
    EXPECT_EQ(nearestTrendPoint(series, 9.0, 7.0)->label, QStringLiteral("c"));
    // An empty series has no nearest point, so the caller gets nullptr and must check for it.
    EXPECT_EQ(nearestTrendPoint(TrendSeries{}, 0.0, 0.0), nullptr);
}

TEST(ChartTrendTest, DatabaseNameGetsItsExtension)
{
    // .IRD is added unless the name already ends with it, in any letter case. Another extension
    // such as .txt is kept, and .IRD goes after it.
    EXPECT_EQ(chartDatabasePath(QStringLiteral("/d/survey")), QStringLiteral("/d/survey.IRD"));
    EXPECT_EQ(chartDatabasePath(QStringLiteral("/d/survey.ird")), QStringLiteral("/d/survey.ird"));
    EXPECT_EQ(chartDatabasePath(QStringLiteral("/d/survey.txt")), QStringLiteral("/d/survey.txt.IRD"));
}

TEST(ChartTrendTest, TimeTicksFallOnWholeSteps)
{
    // 140 minutes in at most 8 ticks: 20-minute steps would need 10 once
    // the margins are added, so half hours.
    TimeTicks ticks = niceTimeTicks(at("2024-03-01 09:00:00"), at("2024-03-01 11:20:00"), 8);
    // From 08:30 to 11:30 is 180 minutes: six half-hour steps, so seven ticks.
    EXPECT_EQ(ticks.first, at("2024-03-01 08:30:00"));
    EXPECT_EQ(ticks.last, at("2024-03-01 11:30:00"));
    EXPECT_EQ(ticks.count, 7);

    ticks = niceTimeTicks(at("2024-03-01 10:00:00"), at("2024-03-01 10:00:50"), 8);
    // Fifty seconds get 10-second steps. From 09:59:50 to 10:01:00 is 70 s: seven steps and eight
    // ticks, exactly the limit.
    EXPECT_EQ(ticks.first, at("2024-03-01 09:59:50"));
    EXPECT_EQ(ticks.last, at("2024-03-01 10:01:00"));
    EXPECT_EQ(ticks.count, 8);

    // Beyond half a day per tick: whole days.
    const double start = at("2024-03-01 00:00:00"), end = at("2024-03-20 00:00:00");
    // Nineteen days in at most six ticks: each step would exceed half a day, so the step must be a
    // whole number of days.
    ticks = niceTimeTicks(start, end, 6);
    EXPECT_LE(ticks.count, 6);
    EXPECT_LE(ticks.first, start);
    EXPECT_GE(ticks.last, end);
    const double step = (ticks.last - ticks.first) / (ticks.count - 1);
    // The step is rebuilt from first, last and count, and 86,400,000 ms is one day.
    EXPECT_EQ(std::fmod(step, 86'400'000.0), 0.0);

    // The trend carries them for its time axis.
    ImageChartCollection chart;
    ASSERT_TRUE(
        chart.addImage(chartImage("a.IRI", "/a.IRI", "2024-03-01 09:00:00"), {spotValue("S1", 5.0f)}).ok());
    ASSERT_TRUE(
        chart.addImage(chartImage("b.IRI", "/b.IRI", "2024-03-01 11:20:00"), {spotValue("S1", 6.0f)}).ok());
    // The trend covers the same 09:00 to 11:20 range as the first case and gets the same seven
    // ticks.
    EXPECT_EQ(trendOf(chart).timeTicks.count, 7);
}
