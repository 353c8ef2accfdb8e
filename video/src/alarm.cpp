/*
 * Keeps the temperature alarm settings in the "Alarm" section of the settings file, tells whether
 * a frame's maximum or minimum temperature crosses the limits, and limits how often a crossing
 * leads to action. Limits are held as integer tenths of a degree. TemperatureAlarm::afterFrame
 * combines alarmCrossing with a repeat interval in seconds, read from a clock that can be swapped
 * in. The text helpers turn limits and intervals into field text and back.
 */
#include "thermavist/video/alarm.h"

#include "thermavist/core/numbers.h"
#include "thermavist/core/settings.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace tv::video {

namespace {

const QString kSection = QStringLiteral("Alarm");
constexpr auto kFile = core::Store::File;

} // namespace

AlarmSettings AlarmSettings::read(const core::Settings &settings)
{
    // Defaults: both alarms off, high limit 1000 tenths (100.0), low limit 0, save interval 6
    // seconds, saving off.
    AlarmSettings s;
    s.highEnabled = settings.readInt(kFile, kSection, QStringLiteral("AlarmMax"), 0) != 0;
    s.lowEnabled = settings.readInt(kFile, kSection, QStringLiteral("AlarmMin"), 0) != 0;
    s.highLimit10 = settings.readInt(kFile, kSection, QStringLiteral("AlarmValueMax"), 1000);
    s.lowLimit10 = settings.readInt(kFile, kSection, QStringLiteral("AlarmValueMin"), 0);
    s.saveInterval = settings.readInt(kFile, kSection, QStringLiteral("AlarmSaveInterval"), 6);
    s.saveEnabled = settings.readInt(kFile, kSection, QStringLiteral("AlarmSaveEnabled"), 0) != 0;
    return s;
}

void AlarmSettings::write(core::Settings &settings) const
{
    settings.writeInt(kFile, kSection, QStringLiteral("AlarmMax"), highEnabled ? 1 : 0);
    settings.writeInt(kFile, kSection, QStringLiteral("AlarmMin"), lowEnabled ? 1 : 0);
    settings.writeInt(kFile, kSection, QStringLiteral("AlarmValueMax"), highLimit10);
    settings.writeInt(kFile, kSection, QStringLiteral("AlarmValueMin"), lowLimit10);
    settings.writeInt(kFile, kSection, QStringLiteral("AlarmSaveInterval"), saveInterval);
    settings.writeInt(kFile, kSection, QStringLiteral("AlarmSaveEnabled"), saveEnabled ? 1 : 0);
}

QString alarmSoundPath(const QString &appFolder)
{
    // The folder is joined with no separator added, so appFolder must already end in one.
    return appFolder + QStringLiteral("Alarm.wav");
}

AlarmCrossing alarmCrossing(const AlarmSettings &settings, double maxTemp, double minTemp)
{
    // The limits are compared as degrees: 1001 tenths is 100.1, not 100.
    if (settings.highEnabled && maxTemp > settings.highLimit10 / 10.0)
        return AlarmCrossing::High;
    // High is tested first, so when both limits are crossed only High is reported.
    if (settings.lowEnabled && minTemp < settings.lowLimit10 / 10.0)
        return AlarmCrossing::Low;
    return AlarmCrossing::None;
}

TemperatureAlarm::TemperatureAlarm(AlarmSettings settings, QString appFolder, Clock clock)
    : m_settings(settings), m_appFolder(std::move(appFolder)), m_clock(std::move(clock))
{
    // An empty clock falls back to the current local time.
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
}

void TemperatureAlarm::applySettings(const AlarmSettings &settings, core::Settings &store)
{
    // The settings take effect in memory and are written to the store in the same call.
    m_settings = settings;
    m_settings.write(store);
}

AlarmOutcome TemperatureAlarm::afterFrame(double maxTemp, double minTemp)
{
    AlarmOutcome outcome;
    if (!m_enabled)
        return outcome;
    outcome.crossing = alarmCrossing(m_settings, maxTemp, minTemp);
    if (outcome.crossing == AlarmCrossing::None)
        return outcome;
    // The interval counts whole seconds. With saveInterval 6 and crossings at 100 s and 103 s, the
    // second reports its crossing with act false; a crossing at 106 s acts again.
    const std::int64_t now = m_clock().toSecsSinceEpoch();
    if (now - m_lastAction < m_settings.saveInterval)
        return outcome;
    m_lastAction = now;
    outcome.act = true;
    outcome.soundPath = alarmSoundPath(m_appFolder);
    // The sound plays only if the wav file exists as a regular file.
    outcome.playSound = QFileInfo(outcome.soundPath).isFile();
    outcome.save = m_settings.saveEnabled;
    return outcome;
}

QString alarmLimitText(int tenths, bool decimalComma)
{
    // For example, 1005 tenths is formatted with one decimal as 100.5 before the decimal-comma
    // choice is applied.
    return core::withDecimalComma(core::formatFixedText(tenths / 10.0, 1), decimalComma);
}

std::optional<int> alarmLimitFromText(const QString &text)
{
    const std::optional<double> value = core::parseNumber(text);
    if (!value)
        return std::nullopt;
    // Truncates toward zero: "12.37" gives 123 tenths and "-0.05" gives 0.
    const double tenths = std::trunc(*value * 10.0);
    // Values outside int range are refused rather than wrapped.
    if (tenths > std::numeric_limits<int>::max() || tenths < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(tenths);
}

std::optional<int> alarmIntervalFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Only ASCII digits are allowed after trimming, so signs, inner spaces and decimal points are
    // refused.
    for (const QChar c : trimmed)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const int value = trimmed.toInt(&ok); // digits only, so no locale is involved
    // Zero is refused, and so is a digit string too long for int (toInt then fails).
    if (!ok || value <= 0)
        return std::nullopt;
    return value;
}

int alarmIntervalOrPrevious(const QString &text, int previous)
{
    // Unusable text keeps the previous interval.
    return alarmIntervalFromText(text).value_or(previous);
}

} // namespace tv::video
