/*
 * Settings and helpers for automatic capture: reading and writing the AutoCapture section, turning
 * the settings into a tick interval, switching capture on and off, and naming timed saves. The
 * interval counts ticks, either a frame count as given or seconds times the frame rate. An
 * AutoCapture runs while its interval is above zero. Timed saves are JPG files for a few model
 * families and numbered IRI files for all others.
 */
#include "thermavist/video/autocapture.h"

#include "thermavist/core/settings.h"

#include <QDir>
#include <QFileInfo>

namespace tv::video {

namespace {

const QString kSection = QStringLiteral("AutoCapture");
constexpr auto kFile = core::Store::File;

bool taken(const QString &path)
{
    // A dangling link or a folder of that name counts as taken as well.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

} // namespace

AutoCaptureSettings AutoCaptureSettings::read(const core::Settings &settings)
{
    // Defaults: by time, 10 seconds, 30 frames. write stores 1 for ByFrames and 0 for anything
    // else, and autoCaptureInterval treats every type other than ByFrames as time.
    AutoCaptureSettings s;
    s.type = settings.readInt(kFile, kSection, QStringLiteral("Type"), ByTime);
    s.time = settings.readInt(kFile, kSection, QStringLiteral("Time"), 10);
    s.frame = settings.readInt(kFile, kSection, QStringLiteral("Frame"), 30);
    return s;
}

void AutoCaptureSettings::write(core::Settings &settings) const
{
    settings.writeInt(kFile, kSection, QStringLiteral("Type"), type == ByFrames ? 1 : 0);
    settings.writeInt(kFile, kSection, QStringLiteral("Time"), time);
    settings.writeInt(kFile, kSection, QStringLiteral("Frame"), frame);
}

int profileFrameRate(const core::Settings &settings)
{
    return settings.readInt(core::Store::Profile, QStringLiteral("Setting"), QStringLiteral("FrameRate"), 25);
}

int autoCaptureInterval(const AutoCaptureSettings &settings, int frameRate)
{
    // Example: 25 frames per second by time 10 gives 250 ticks. A result of zero or below, or
    // above INT_MAX, gives 0.
    const long long ticks = settings.type == AutoCaptureSettings::ByFrames
                                ? settings.frame
                                : static_cast<long long>(frameRate) * settings.time;
    // A negative or overflowing product means no capture rather than a wrong one.
    if (ticks <= 0 || ticks > 0x7fffffff)
        return 0;
    return static_cast<int>(ticks);
}

// Empty text counts as digits only.
bool isDigitFieldText(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void AutoCapture::toggle(const AutoCaptureSettings &settings, int frameRate)
{
    // A running capture stops. A stopped one starts with the computed interval, which may be 0 and
    // then leaves it stopped.
    m_interval = m_interval > 0 ? 0 : autoCaptureInterval(settings, frameRate);
}

void AutoCapture::settingsChanged(const AutoCaptureSettings &settings, int frameRate)
{
    // Only a running capture takes the new interval; a stopped one stays stopped.
    if (m_interval > 0)
        m_interval = autoCaptureInterval(settings, frameRate);
}

bool isTimedJpegFamily(std::string_view modelCode)
{
    return modelCode == "RV8" || modelCode == "R8" || modelCode == "S3" || modelCode == "D9" ||
           modelCode == "RV9";
}

QString timedSaveStamp(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
}

QString timedSavePath(const QString &folder, std::string_view modelCode, const QDateTime &now)
{
    const QDir dir(folder);
    const QString stamp = timedSaveStamp(now);
    // JPG families get "<stamp>.JPG", then "<stamp> (2).JPG" and so on.
    if (isTimedJpegFamily(modelCode)) {
        QString path = dir.filePath(stamp + QStringLiteral(".JPG"));
        for (int n = 2; taken(path); ++n)
            path = dir.filePath(stamp + QStringLiteral(" (%1).JPG").arg(n));
        return path;
    }
    QString path;
    // Other families always carry a number, starting at "<stamp>-1.IRI" and counting up until the
    // name is free.
    for (int n = 1;; ++n) {
        path = dir.filePath(stamp + QStringLiteral("-%1.IRI").arg(n));
        if (!taken(path))
            return path;
    }
}

} // namespace tv::video
