/*
 * Lays out a trend chart from loaded chart data. Each series value is placed by its image label
 * onto the image timeline, then given an x position that is either its capture time or a running
 * index. buildTrendChart also chooses the axis ranges and the time format, and for a time axis it
 * takes evenly spaced ticks from niceTimeTicks, aligned to the local clock. chartTimeline builds
 * that timeline from the checked images of a collection, and nearestTrendPoint picks the point
 * closest to a pointer position.
 */
#include "thermavist/report/charttrend.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv::report {

namespace {

// The label as a key of the data file reads back.
QString fileLabel(const QString &label)
{
    QString key = label;
    // CR and LF each become a space before trimming, so "Scan 1\r\n" and "Scan 1" give the same
    // key.
    key.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return key.trimmed();
}

// A flat extent is widened so that an axis can show it.
void widen(double &low, double &high, double by)
{
    // For example, low = high = 20 with by = 1 gives 19.5 to 20.5; an extent already at least by
    // wide is left alone.
    if (high - low < by) {
        const double middle = (low + high) / 2.0;
        low = middle - by / 2.0;
        high = middle + by / 2.0;
    }
}

} // namespace

bool TrendChart::empty() const
{
    return std::all_of(series.begin(), series.end(), [](const TrendSeries &s) { return s.points.empty(); });
}

QDateTime parseCaptureTime(const QString &text)
{
    // Text in any other layout gives an invalid QDateTime, which later switches the chart to an
    // index axis.
    return QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::vector<ImageTime> chartTimeline(const ImageChartCollection &collection)
{
    std::vector<ImageTime> timeline;
    for (const ChartImage *image : collection.checkedImages())
        timeline.push_back({fileLabel(image->label), parseCaptureTime(image->captureTime)});
    return timeline;
}

TrendUnit trendUnitOf(const QByteArray &yUnit)
{
    const QByteArray unit = yUnit.trimmed();
    // Only a last character of F or f selects Fahrenheit; an empty unit reads as Celsius.
    return !unit.isEmpty() && (unit.back() == 'F' || unit.back() == 'f') ? TrendUnit::Fahrenheit
                                                                         : TrendUnit::Celsius;
}

QString trendUnitText(TrendUnit unit)
{
    return unit == TrendUnit::Fahrenheit ? QStringLiteral("\u00B0F") : QStringLiteral("\u00B0C");
}

TrendChart buildTrendChart(const ChartData &data, const std::vector<ImageTime> &timeline)
{
    TrendChart chart;
    chart.title = data.title;
    chart.unit = trendUnitOf(data.yUnit);

    // Timeline labels are normalised the same way as series labels, so both sides compare the same
    // keys.
    std::vector<ImageTime> places;
    for (const ImageTime &image : timeline)
        places.push_back({fileLabel(image.label), image.time});
    // Where each label occurs among the places, in order.
    QHash<QString, std::vector<std::size_t>> at;
    for (std::size_t i = 0; i < places.size(); ++i)
        at[places[i].label].push_back(i);

    struct Placed {
        std::size_t place;
        double value;
    };
    std::vector<std::vector<Placed>> placed(data.series.size());
    for (std::size_t s = 0; s < data.series.size(); ++s) {
        QHash<QString, std::size_t> used; // occurrences of a label taken so far
        for (const auto &[label, value] : data.series[s].values) {
            const QString key = fileLabel(label);
            // Repeated labels are matched in order: with a timeline A, B, A, the first two A
            // values take places 0 and 2.
            std::vector<std::size_t> &occurrences = at[key];
            std::size_t &taken = used[key];
            // When a label occurs more often in a series than in the timeline, the extra value
            // gets a new place with no time, such as a third A getting place 3. That missing time
            // forces the index axis below.
            if (taken == occurrences.size()) {
                occurrences.push_back(places.size());
                places.push_back({key, QDateTime()});
            }
            placed[s].push_back({occurrences[taken++], value});
        }
    }

    bool anyPoint = false;
    // The time axis is used only when there is at least one point and every placed point has a
    // valid capture time.
    chart.timeAxis = true;
    for (const auto &points : placed)
        for (const Placed &p : points) {
            anyPoint = true;
            if (!places[p.place].time.isValid())
                chart.timeAxis = false;
        }
    chart.timeAxis = chart.timeAxis && anyPoint;

    const auto xOf = [&](std::size_t place) {
        // Index positions start at 1, so place 0 sits at x = 1.
        return chart.timeAxis ? double(places[place].time.toMSecsSinceEpoch()) : double(place + 1);
    };
    double xMin = std::numeric_limits<double>::max(), xMax = std::numeric_limits<double>::lowest();
    double yMin = xMin, yMax = xMax;
    for (std::size_t s = 0; s < data.series.size(); ++s) {
        TrendSeries series{data.series[s].name, {}};
        for (const Placed &p : placed[s]) {
            series.points.push_back({places[p.place].label, xOf(p.place), p.value});
            xMin = std::min(xMin, series.points.back().x);
            xMax = std::max(xMax, series.points.back().x);
            yMin = std::min(yMin, p.value);
            yMax = std::max(yMax, p.value);
        }
        // The list order need not be the order of capture.
        std::stable_sort(series.points.begin(), series.points.end(),
                         [](const TrendPoint &a, const TrendPoint &b) { return a.x < b.x; });
        chart.series.push_back(std::move(series));
    }

    QString format = data.dateTimeFormat.trimmed();
    if (format.isEmpty())
        format = QStringLiteral("hh:mm:ss");
    // With no points the extents still hold their sentinel values, so only the format is set and
    // the range fields are left untouched.
    if (!anyPoint) {
        chart.timeFormat = format;
        return chart;
    }
    if (chart.timeAxis) {
        const QDate first = QDateTime::fromMSecsSinceEpoch(qint64(xMin)).date();
        const QDate last = QDateTime::fromMSecsSinceEpoch(qint64(xMax)).date();
        chart.spansDays = first != last;
        // A range that crosses into another day gets a date prefix, unless the format already
        // shows the day.
        if (chart.spansDays && !format.contains(QLatin1Char('d')))
            format = QStringLiteral("yyyy-MM-dd ") + format;
    }
    chart.timeFormat = format;
    // A single time is widened to one minute (60,000 ms), a single index to two places, and flat
    // values to one degree.
    widen(xMin, xMax, chart.timeAxis ? 60'000.0 : 2.0);
    widen(yMin, yMax, 1.0);
    chart.xMin = xMin;
    chart.xMax = xMax;
    if (chart.timeAxis)
        chart.timeTicks = niceTimeTicks(xMin, xMax, chart.spansDays ? 6 : 8);
    chart.yMin = yMin;
    chart.yMax = yMax;
    return chart;
}

TimeTicks niceTimeTicks(double first, double last, int maxTicks)
{
    constexpr double second = 1000.0, minute = 60 * second, hour = 60 * minute, day = 24 * hour;
    static constexpr double kSteps[] = {1 * second,  2 * second,  5 * second,  10 * second, 15 * second,
                                        30 * second, 1 * minute,  2 * minute,  5 * minute,  10 * minute,
                                        15 * minute, 20 * minute, 30 * minute, 1 * hour,    2 * hour,
                                        3 * hour,    6 * hour,    12 * hour,   day};
    maxTicks = std::max(maxTicks, 2);
    if (last < first)
        std::swap(first, last);
    // Each end is padded by 3% of the span, and by at least half a second.
    const double margin = std::max((last - first) * 0.03, 0.5 * second);
    first -= margin;
    last += margin;
    // Whole steps of the clock on the wall, not of the epoch.
    const double offset = double(QDateTime::fromMSecsSinceEpoch(qint64(first)).offsetFromUtc()) * second;
    const auto fit = [&](double step) {
        TimeTicks ticks;
        // Ticks are aligned in local time and then shifted back to epoch milliseconds; the offset
        // is taken at the first instant only.
        ticks.first = std::floor((first + offset) / step) * step - offset;
        ticks.last = std::ceil((last + offset) / step) * step - offset;
        ticks.count = int(std::lround((ticks.last - ticks.first) / step)) + 1;
        return ticks;
    };
    // For example, a 10-minute span with at most 8 ticks and zero offset pads to -18 s through 618
    // s. One-minute steps would need 13 ticks, while two-minute steps run from -2 to 12 minutes in
    // 8 ticks and are chosen.
    for (const double step : kSteps)
        if (const TimeTicks ticks = fit(step); ticks.count <= maxTicks)
            return ticks;
    // Beyond the largest step in the table, the step becomes a whole number of days.
    const double days = std::ceil((last - first) / day / double(maxTicks - 2));
    return fit(days * day);
}

const TrendPoint *nearestTrendPoint(const TrendSeries &series, double x, double y)
{
    const TrendPoint *best = nullptr;
    double bestX = 0.0, bestY = 0.0;
    for (const TrendPoint &point : series.points) {
        const double dx = std::abs(point.x - x), dy = std::abs(point.value - y);
        // The point nearest in x wins, and y only breaks ties; on a full tie the earlier point
        // stays, and an empty series gives null.
        if (!best || dx < bestX || (dx == bestX && dy < bestY)) {
            best = &point;
            bestX = dx;
            bestY = dy;
        }
    }
    return best;
}

} // namespace tv::report
