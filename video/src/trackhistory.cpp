/*
 * Keeps a fixed-length rolling history of each tracked object's temperature, plus helpers that
 * format, parse and label the track chart's limits. Samples are stored as integer tenths of a
 * degree. Each update rebuilds the curve list in the order of the given objects: it carries curves
 * forward by object name and drops curves whose object is absent. While the range is not fixed, it
 * also moves the chart limits to the frame's extremes. due spaces updates by the rate given at
 * construction, in milliseconds of the caller's clock.
 */
#include "thermavist/video/trackhistory.h"

#include "thermavist/core/numbers.h"
#include "thermavist/core/settings.h"

#include <algorithm>
#include <cmath>

namespace tv::video {

int trackSampleValue(double temperature)
{
    // Rounds to tenths by adding a half and truncating. 23.46 gives 234.6 + 0.5 = 235.1, so 235.
    // Truncation goes toward zero, so -1.26 gives -12.6 + 0.5 = -12.1, so -12.
    return static_cast<int>(std::trunc(temperature * 10.0 + 0.5));
}

QString trackLimitText(double degrees, bool decimalComma)
{
    return core::withDecimalComma(core::formatFixedText(degrees, 1), decimalComma);
}

std::optional<double> trackLimitFromText(const QString &text)
{
    return core::parseNumber(text);
}

int updateTrackRate(const core::Settings &settings)
{
    return settings.readInt(core::Store::Profile, QStringLiteral("Setting"),
                            QStringLiteral("UpdateTrackRate"), 120);
}

std::vector<QString> trackAxisLabels(double upper, double lower, int count, bool decimalComma)
{
    // At least two labels, so the divisor count - 1 is never zero.
    count = std::max(count, 2);
    std::vector<QString> labels;
    labels.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // Evenly spaced from upper down to lower. Upper 40, lower 20 and count 5 give 40, 35, 30,
        // 25, 20.
        const double value = upper + (lower - upper) * i / (count - 1);
        labels.push_back(trackLimitText(value, decimalComma));
    }
    return labels;
}

// The length is clamped to at least 1, so pop_front in update always has a sample to remove.
TrackHistory::TrackHistory(int length, int updateRateMs)
    : m_length(std::max(length, 1)), m_rateMs(updateRateMs)
{}

bool TrackHistory::due(std::int64_t nowMs) const
{
    // The first call is due because nothing has been recorded yet. After that, a call is due once
    // at least m_rateMs have passed.
    return !m_lastUpdate || nowMs - *m_lastUpdate >= m_rateMs;
}

const TrackHistory::Curve *TrackHistory::curve(const std::string &object) const
{
    const auto it =
        std::find_if(m_curves.begin(), m_curves.end(), [&](const Curve &c) { return c.object == object; });
    // The pointer goes into m_curves and is only valid until the next update replaces that vector.
    return it == m_curves.end() ? nullptr : &*it;
}

void TrackHistory::update(const std::vector<ObjectReading> &objects, int frameMaxTemp10, int frameMinTemp10,
                          std::int64_t nowMs)
{
    m_lastUpdate = nowMs;
    std::vector<Curve> next;
    next.reserve(objects.size());
    for (const ObjectReading &object : objects) {
        auto it = std::find_if(m_curves.begin(), m_curves.end(),
                               [&](const Curve &c) { return c.object == object.name; });
        Curve curve;
        if (it != m_curves.end()) {
            curve = std::move(*it);
            m_curves.erase(it);
        } else {
            curve.object = object.name;
            // A new curve is pre-filled with zeros so that it holds m_length samples from the
            // start. recorded tells how many of them are real.
            curve.samples.assign(std::size_t(m_length), 0);
        }
        // Dropping the oldest sample and appending the newest keeps the length at m_length.
        curve.samples.pop_front();
        curve.samples.push_back(trackSampleValue(object.trackTemperature()));
        // recorded saturates at m_length.
        curve.recorded = std::min(curve.recorded + 1, m_length);
        next.push_back(std::move(curve));
    }
    // What is left in m_curves belongs to objects that no longer exist.
    m_curves = std::move(next);
    if (!m_settings.fixedRange) {
        // The frame extremes arrive in tenths, so 365 becomes 36.5 degrees.
        m_settings.upper = frameMaxTemp10 / 10.0;
        m_settings.lower = frameMinTemp10 / 10.0;
    }
}

} // namespace tv::video
