#pragma once

// The temperature alarm of a video document: its settings (section "Alarm" of
// the settings file), the switch, and the test after every rendered frame.
// The test only decides; the window plays the sound and runs the timed save
// from what it returns, so nothing here touches audio or files.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace tv::core {
class Settings;
}

namespace tv::video {

// Limits in tenths of a degree; the interval in seconds.
struct AlarmSettings {
    bool highEnabled = false; // "AlarmMax"
    bool lowEnabled = false;  // "AlarmMin"
    int highLimit10 = 1000;   // "AlarmValueMax"
    int lowLimit10 = 0;       // "AlarmValueMin"
    int saveInterval = 6;     // "AlarmSaveInterval"
    bool saveEnabled = false; // "AlarmSaveEnabled"

    static AlarmSettings read(const core::Settings &settings);
    // All six keys, as decimal text.
    void write(core::Settings &settings) const;
    friend bool operator==(const AlarmSettings &, const AlarmSettings &) = default;
};

// The alarm sound: "Alarm.wav" in the application folder (given with its
// trailing separator).
QString alarmSoundPath(const QString &appFolder);

enum class AlarmCrossing { None, High, Low };

// Which limit a frame crosses: strictly above the high limit, else strictly
// below the low one; the high test wins when both are crossed.
AlarmCrossing alarmCrossing(const AlarmSettings &settings, double maxTemp, double minTemp);

// What the window does after a frame.
struct AlarmOutcome {
    AlarmCrossing crossing = AlarmCrossing::None;
    bool act = false;       // an action is due (false inside the interval)
    bool playSound = false; // the sound file exists; a missing one plays nothing
    QString soundPath;
    bool save = false; // run the timed save
};

class TemperatureAlarm {
public:
    // The clock gives the current local time; QDateTime::currentDateTime by default.
    using Clock = std::function<QDateTime()>;
    TemperatureAlarm(AlarmSettings settings, QString appFolder, Clock clock = {});

    // "Enabled &Alarm": off when the document opens.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    void toggle() { m_enabled = !m_enabled; }

    const AlarmSettings &settings() const { return m_settings; }
    // The dialog's OK: the document's copy and the settings file together.
    void applySettings(const AlarmSettings &settings, core::Settings &store);

    // The test after a rendered frame (temperatures in degrees).
    AlarmOutcome afterFrame(double maxTemp, double minTemp);
    // Seconds of the last action; 0 until the first.
    std::int64_t lastAction() const { return m_lastAction; }

private:
    AlarmSettings m_settings;
    QString m_appFolder;
    Clock m_clock;
    bool m_enabled = false;
    std::int64_t m_lastAction = 0;
};

// --- The settings dialog's fields -------------------------------------------

// A limit in tenths as its field shows it: "%.1f", with a comma when asked.
QString alarmLimitText(int tenths, bool decimalComma);
// A limit field read back: the number (a comma is the decimal point) times ten,
// truncated; nullopt when the text is not a number or does not fit.
std::optional<int> alarmLimitFromText(const QString &text);
// The interval field: only a positive integer is taken; otherwise the old
// interval stays.
std::optional<int> alarmIntervalFromText(const QString &text);
// The interval the dialog stores: the field's when it is valid, else `previous`.
int alarmIntervalOrPrevious(const QString &text, int previous);

} // namespace tv::video
