/*
 * Computes the dew point from air temperature and humidity, turns it into an AD threshold through
 * a TempConverter, and marks or counts pixels at or below that threshold. Settings are read from
 * and written to the profile section DewPoint, and can be copied to and from a frame header.
 * readDewPointSettings and takeFromImage set changed; updateDewPointThreshold recomputes
 * thresholdAD and clears it. DewPointAlarm turns each frame's minimum into sound or capture
 * actions, with a quiet period after each firing.
 */
#include "thermavist/analysis/dewpoint.h"

#include "thermavist/core/frameheader.h"
#include "thermavist/core/picture.h"
#include "thermavist/core/tempconverter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv::analysis {

namespace {

const QString kSection = QStringLiteral("DewPoint");

// Single-precision Magnus constants: the thresholds depend on their exact values.
constexpr float kMagnusA = 17.27f;
constexpr float kMagnusB = 237.7f;

// Clamps tenths of a degree into 0…kMaxAtmosphereTemp10.
int clampAtmosphere(long long temp10)
{
    return static_cast<int>(std::clamp<long long>(temp10, 0, DewPointSettings::kMaxAtmosphereTemp10));
}

// Saturates rather than wraps when narrowing to 16 bits.
std::int16_t toInt16(int value)
{
    return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

} // namespace

double DewPoint(double airTemp, double humidityPercent, bool fahrenheit)
{
    const double t = fahrenheit ? core::fahrenheitToCelsius(airTemp) : airTemp;
    const double rh = humidityPercent * 0.01;
    // Humidity outside 1…100 % gives the -1 sentinel instead of a dew point.
    if (rh > 1.0 || rh < 0.01)
        return -1.0;
    const double a = kMagnusA, b = kMagnusB;
    // Magnus formula in °C: e.g. 24 °C at 70 % gives gamma ≈ 1.227 and a dew point ≈ 18.2 °C.
    const double gamma = std::log(rh) + a * t / (b + t);
    const double td = b * gamma / (a - gamma);
    return fahrenheit ? core::celsiusToFahrenheit(td) : td;
}

DewPointSettings readDewPointSettings(const core::Settings &settings)
{
    const auto integer = [&](const char *key, const char *fallback) {
        return core::parseProfileInt(settings.readString(
            core::Store::Profile, kSection, QString::fromLatin1(key), QString::fromLatin1(fallback)));
    };
    DewPointSettings dew;
    dew.humidity = integer("Hum", "70");
    dew.atmosphereTemp10 = clampAtmosphere(integer("AtmosphereTemp", "240"));
    // Flags are true for any non-zero stored integer.
    dew.alarmColour = integer("AlarmColor", "0") != 0;
    // parseProfileInt keeps all 32 bits, so a "%u" value reads back unchanged.
    dew.colourValue = static_cast<std::uint32_t>(integer("ColorValue", "1"));
    dew.alarmSound = integer("AlarmSound", "0") != 0;
    dew.soundFile =
        settings.readString(core::Store::Profile, kSection, QStringLiteral("SoundFile"), QString());
    dew.autoCapture = integer("Capture", "0") != 0;
    // Marks the freshly read values as needing a threshold update.
    dew.changed = true;
    return dew;
}

void writeDewPointSettings(core::Settings &settings, const DewPointSettings &dew)
{
    const auto put = [&](const char *key, const QString &value) {
        settings.writeString(core::Store::Profile, kSection, QString::fromLatin1(key), value);
    };
    put("Hum", QString::number(dew.humidity));
    put("AtmosphereTemp", QString::number(dew.atmosphereTemp10));
    // Booleans are written as 0 or 1, matching the non-zero test on reading.
    put("AlarmColor", QString::number(int(dew.alarmColour)));
    put("ColorValue", QString::number(dew.colourValue));
    put("AlarmSound", QString::number(int(dew.alarmSound)));
    put("SoundFile", dew.soundFile);
    put("Capture", QString::number(int(dew.autoCapture)));
}

std::optional<int> dewPointThresholdAD(core::TempConverter &converter, const DewPointSettings &dew)
{
    if (!dew.enabled)
        return std::nullopt;
    // Stored tenths become °C; with the defaults of 240 and 70 the dew point is ≈ 18.2 °C and the
    // searched temperature ≈ 17.2 °C.
    const double td = DewPoint(dew.atmosphereTemp10 * 0.1, dew.humidity, false);
    if (td == -1.0 || !std::isfinite(td))
        return std::nullopt;
    // A 1 °C margin below the dew point, searched as an upper limit: the
    // pixels at risk are those at or below it.
    const double ad =
        converter.ToAD(td - 1.0, core::InverseDirection::UpperBound, converter.currentEmissivity());
    if (ad == core::TempConverter::kNoAD || !std::isfinite(ad))
        return std::nullopt;
    // Truncates toward zero and rejects any AD outside the 16-bit range of the frame samples.
    const double whole = std::trunc(ad);
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<int> updateDewPointThreshold(core::TempConverter &converter, DewPointSettings &dew)
{
    const std::optional<int> threshold = dewPointThresholdAD(converter, dew);
    // A failed computation keeps the previous thresholdAD but still clears changed.
    if (threshold)
        dew.thresholdAD = static_cast<std::int16_t>(*threshold);
    dew.changed = false;
    return threshold;
}

int atmosphereTemp10FromEntry(double typed, core::TempUnit unit)
{
    // Entries become °C tenths, truncated, e.g. a value converting to 24.37 °C gives 243; NaN
    // becomes 0, and the result is clamped like stored values.
    const double temp10 = std::trunc(core::fromDisplayUnit(typed, unit) * 10.0);
    if (std::isnan(temp10))
        return 0;
    return static_cast<int>(std::clamp(temp10, 0.0, double(DewPointSettings::kMaxAtmosphereTemp10)));
}

void markDewRisk(core::Picture &picture, std::span<const std::int16_t> ad, int thresholdAD,
                 std::uint32_t colourRef)
{
    // The colour value's bits 16–23 become blue and its low byte red, i.e. it is laid out as
    // 0x00BBGGRR.
    const core::Bgr colour{static_cast<std::uint8_t>(colourRef >> 16),
                           static_cast<std::uint8_t>(colourRef >> 8), static_cast<std::uint8_t>(colourRef)};
    // Grey pictures get the colour's luma instead.
    const std::uint8_t grey = core::lumaOf(colour);
    const auto width = static_cast<std::size_t>(picture.width());
    const bool bgr = !picture.isGrey();
    // The AD rows run top down, the stored picture rows bottom up: scanLine
    // takes display rows and finds the stored one.
    for (int y = 0; y < picture.height(); ++y) {
        const std::size_t first = static_cast<std::size_t>(y) * width;
        // A picture taller than the AD data stops at the last row the data covers; a short final
        // row is only partly marked.
        if (first >= ad.size())
            break;
        const std::size_t count = std::min(width, ad.size() - first);
        std::uint8_t *row = picture.scanLine(y);
        for (std::size_t x = 0; x < count; ++x) {
            // Uses the same at-or-below test as countDewRisk, so the count matches the marked
            // pixels.
            if (ad[first + x] > thresholdAD)
                continue;
            if (bgr) {
                row[3 * x] = colour.b;
                row[3 * x + 1] = colour.g;
                row[3 * x + 2] = colour.r;
            } else {
                row[x] = grey;
            }
        }
    }
}

std::size_t countDewRisk(std::span<const std::int16_t> ad, int thresholdAD)
{
    return static_cast<std::size_t>(
        std::count_if(ad.begin(), ad.end(), [thresholdAD](std::int16_t v) { return v <= thresholdAD; }));
}

void DewPointAlarm::setOptions(const DewPointSettings &dew)
{
    m_sound = dew.alarmSound;
    m_capture = dew.autoCapture;
}

DewPointAlarm::Action DewPointAlarm::onFrame(int frameMinAD, int thresholdAD)
{
    // Every call advances the counter, including frames that do not alarm, so the quiet period is
    // measured in frames.
    const long long frame = m_frame++;
    // Fires only when the minimum is strictly below the threshold.
    if (frameMinAD >= thresholdAD)
        return {};
    // After firing at frame f, frames up to f + kQuietFrames stay silent; f + kQuietFrames + 1 is
    // the first that can fire again.
    if (m_lastFired && frame - *m_lastFired <= kQuietFrames)
        return {};
    m_lastFired = frame;
    // Returns the options given to setOptions; even with both off, the firing starts a quiet
    // period.
    return {m_sound, m_capture};
}

void DewPointAlarm::reset()
{
    // After reset, the next frame below threshold fires at once.
    m_frame = 0;
    m_lastFired.reset();
}

void takeFromImage(DewPointSettings &dew, const core::FrameHeader &header)
{
    dew.humidity = header.humidity;
    // The header's ambient is taken as tenths of a degree and clamped to the stored range.
    dew.atmosphereTemp10 = clampAtmosphere(header.ambient);
    dew.changed = true;
}

void giveToImage(const DewPointSettings &dew, core::FrameHeader &header)
{
    // Values beyond the 16-bit range saturate instead of wrapping.
    header.humidity = toInt16(dew.humidity);
    header.ambient = toInt16(dew.atmosphereTemp10);
}

} // namespace tv::analysis
