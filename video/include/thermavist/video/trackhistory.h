#pragma once

// The track view without its window: the last N values of every analysis
// object, the chart's limits, and when the next update is due.

#include "thermavist/video/objectreading.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tv::core {
class Settings;
}

namespace tv::video {

// A temperature as a track sample: tenths of a degree, trunc(t × 10 + 0.5).
// Halves go up for positive values; the truncation is towards zero, so
// -0.05 gives 0, -0.14 gives 0 and -0.15 gives -1.
int trackSampleValue(double temperature);

// What CTrackViewSet edits: the limits in degrees, the two colours (RGB,
// 0x00RRGGBB) and whether the limits stay where they were set.
struct TrackViewSettings {
    double upper = 100.0;
    double lower = 0.0;
    std::uint32_t background = 0x000000;
    std::uint32_t curve = 0x00ff00;
    bool fixedRange = false;
};

// The dialog's number fields: "%.1f", with a comma when asked; read back
// with a comma taken as the decimal point (nullopt when not a number).
QString trackLimitText(double degrees, bool decimalComma);
std::optional<double> trackLimitFromText(const QString &text);

// `UpdateTrackRate` of the per-user profile (section "Setting", default 120 ms).
int updateTrackRate(const core::Settings &settings);

// The axis labels from the upper to the lower limit, `count` evenly spaced
// (at least two), each "%.1f" with the decimal comma when asked.
std::vector<QString> trackAxisLabels(double upper, double lower, int count, bool decimalComma);

class TrackHistory {
public:
    static constexpr int kDefaultLength = 300;

    struct Curve {
        std::string object;
        std::deque<int> samples; // oldest first, always `length()` long
        int recorded = 0;        // the newest samples that are readings, not the starting zeros
    };

    explicit TrackHistory(int length = kDefaultLength, int updateRateMs = 120);

    int length() const { return m_length; }
    // At least the update rate has passed since the last update (the first is due at once).
    bool due(std::int64_t nowMs) const;
    // One update: histories of vanished objects are dropped, every current
    // object gets its new sample (a new object starts from N zeros), and
    // unless the range is fixed the limits follow the frame's extremes.
    void update(const std::vector<ObjectReading> &objects, int frameMaxTemp10, int frameMinTemp10,
                std::int64_t nowMs);

    const std::vector<Curve> &curves() const { return m_curves; }
    const Curve *curve(const std::string &object) const;
    TrackViewSettings &settings() { return m_settings; }
    const TrackViewSettings &settings() const { return m_settings; }

private:
    int m_length;
    int m_rateMs;
    std::optional<std::int64_t> m_lastUpdate;
    std::vector<Curve> m_curves; // in the document's list order
    TrackViewSettings m_settings;
};

} // namespace tv::video
