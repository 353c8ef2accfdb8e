#pragma once

// What the chart window draws from a chart data file: one curve per series
// over the images' capture times. The data file names images by their labels
// only, so the times come beside it from the collection that wrote it.

#include "thermavist/report/chartdata.h"
#include "thermavist/report/imagechart.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace tv::report {

// A checked image of the chart: its label and capture time (invalid when
// the image has none or it cannot be read).
struct ImageTime {
    QString label;
    QDateTime time;
};

// The checked images in list order; a label with line breaks reads as the
// data file writes it.
std::vector<ImageTime> chartTimeline(const ImageChartCollection &collection);

// A capture time as image headers hold it, "yyyy-MM-dd HH:mm:ss" in local time.
QDateTime parseCaptureTime(const QString &text);

enum class TrendUnit { Celsius, Fahrenheit };

// The unit YUnit names: its last letter, whatever code page its degree sign is in.
TrendUnit trendUnitOf(const QByteArray &yUnit);
// "°C" or "°F".
QString trendUnitText(TrendUnit unit);

struct TrendPoint {
    QString label;
    double x = 0.0; // ms since the epoch on a time axis, else the image's place (1-based)
    double value = 0.0;
};

struct TrendSeries {
    QString name;
    std::vector<TrendPoint> points; // ascending x
};

// The ticks of a time axis: its ends (ms since the epoch) and how many ticks
// divide it evenly, ends included.
struct TimeTicks {
    double first = 0.0;
    double last = 1.0;
    int count = 2;
};

// Round ticks around a span of time: the smallest step of 1, 2, 5, 10, 15 or
// 30 seconds, 1, 2, 5, 10, 15, 20 or 30 minutes, 1, 2, 3, 6 or 12 hours, or
// whole days that needs at most `maxTicks` ticks, the ends moved out to whole
// steps of local time. The span is first widened by 3 % on each side so that
// no point sits on the frame.
TimeTicks niceTimeTicks(double first, double last, int maxTicks);

struct TrendChart {
    QString title;
    TrendUnit unit = TrendUnit::Celsius;
    // False when an image of the chart has no capture time: x is then its
    // place in the list.
    bool timeAxis = true;
    // The first and last time lie on different days.
    bool spansDays = false;
    // The time axis' labels: the data file's format, with the date before it
    // when the chart spans days.
    QString timeFormat;
    std::vector<TrendSeries> series;
    // The points' extent, widened where it is a single value; nothing else is padded.
    double xMin = 0.0, xMax = 1.0, yMin = 0.0, yMax = 1.0;
    // The time axis' ticks (for at most 8, or 6 with the date) when timeAxis.
    TimeTicks timeTicks;

    bool empty() const;
};

// Places each series' values on the timeline. A series' values come in list
// order with some images left out, so equal labels are matched in turn; a
// label the timeline lacks gets a place after it, without a time.
TrendChart buildTrendChart(const ChartData &data, const std::vector<ImageTime> &timeline);

// The series' point nearest to (x, y) along x, the nearer in y among points
// of one x; nullptr for a series without points.
const TrendPoint *nearestTrendPoint(const TrendSeries &series, double x, double y);

} // namespace tv::report
