#pragma once

// Dew-point identification: surfaces colder than the dew point of the room
// air (less a 1 °C margin) risk condensation; they are painted in an alarm
// colour, and a live camera may sound an alarm and capture a frame.

#include "thermavist/core/settings.h"
#include "thermavist/core/units.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tv::core {
class Picture;
class TempConverter;
struct FrameHeader;
} // namespace tv::core

namespace tv::analysis {

// The dew point of air at `airTemp` with the relative humidity in percent
// (Magnus formula); temperatures in °F when `fahrenheit`, else °C. -1 when the
// humidity lies outside 1…100 %.
double DewPoint(double airTemp, double humidityPercent, bool fahrenheit);

// One document's dew-point options. The stored fields live in the profile
// under "DewPoint" (key names in brackets).
struct DewPointSettings {
    static constexpr int kMaxAtmosphereTemp10 = 600;

    bool enabled = false;          // set in the dialog only, never stored
    int humidity = 70;             // [Hum] percent
    int atmosphereTemp10 = 240;    // [AtmosphereTemp] air temperature, 0.1 °C, 0…600
    std::int16_t thresholdAD = 0;  // derived: pixels at or below are at risk
    bool alarmColour = false;      // [AlarmColor] paint the pixels at risk
    std::uint32_t colourValue = 1; // [ColorValue] COLORREF, red in the low byte
    bool alarmSound = false;       // [AlarmSound]
    QString soundFile;             // [SoundFile] a wave file
    bool autoCapture = false;      // [Capture]
    bool changed = true;           // the threshold must be derived again

    friend bool operator==(const DewPointSettings &, const DewPointSettings &) = default;
};

// Missing keys give the defaults above; the air temperature is clamped into 0…600.
DewPointSettings readDewPointSettings(const core::Settings &settings);
void writeDewPointSettings(core::Settings &settings, const DewPointSettings &dew);

// The AD of the warmest temperature at risk: the inverse conversion (upward
// bound) of the dew point less 1 °C at the converter's current emissivity.
// Nothing when the option is off, the humidity gives no dew point or no AD
// fits. The converter must be prepared.
std::optional<int> dewPointThresholdAD(core::TempConverter &converter, const DewPointSettings &dew);
// The same, stored in thresholdAD when found; clears `changed` either way.
std::optional<int> updateDewPointThreshold(core::TempConverter &converter, DewPointSettings &dew);

// The air temperature typed in the dialog, in the display unit, as stored:
// °C × 10, truncated, clamped into 0…600.
int atmosphereTemp10FromEntry(double typed, core::TempUnit unit);

// Paints every pixel whose AD (width × height, top row first, as the
// converter holds them) is at or below the threshold in the COLORREF colour.
// The picture has the frame's size; grey pictures get the colour's luma.
void markDewRisk(core::Picture &picture, std::span<const std::int16_t> ad, int thresholdAD,
                 std::uint32_t colourRef);
// How many AD values are at or below the threshold.
std::size_t countDewRisk(std::span<const std::int16_t> ad, int thresholdAD);

// What a live camera does about the dew point, frame by frame. The alarm
// fires on the first frame whose coldest pixel is below the threshold, then
// again only once more than kQuietFrames frames have passed since it last
// fired, so that a wall in view does not capture every frame: frames 0, 126,
// 252, … of a steady alarm.
class DewPointAlarm {
public:
    static constexpr long long kQuietFrames = 125;

    struct Action {
        bool playSound = false;
        bool capture = false;
        bool any() const { return playSound || capture; }
        friend bool operator==(const Action &, const Action &) = default;
    };

    DewPointAlarm() = default;
    explicit DewPointAlarm(const DewPointSettings &dew) { setOptions(dew); }

    // Takes alarmSound and autoCapture; the timing goes on.
    void setOptions(const DewPointSettings &dew);
    // One call per frame.
    Action onFrame(int frameMinAD, int thresholdAD);
    // The next alarm counts as the first again (a new live session).
    void reset();

private:
    bool m_sound = false;
    bool m_capture = false;
    long long m_frame = 0;
    std::optional<long long> m_lastFired;
};

// A still image keeps the humidity (percent) and the air temperature
// (ambient, 0.1 °C) in its header: the dialog starts from them and OK writes
// them back (the converter must then be prepared again).
void takeFromImage(DewPointSettings &dew, const core::FrameHeader &header);
void giveToImage(const DewPointSettings &dew, core::FrameHeader &header);

} // namespace tv::analysis
