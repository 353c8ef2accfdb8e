#pragma once

// Auto capture: the view saves its frame every so many ticks. Also the names
// of the timed save that auto capture and the temperature alarm share.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string_view>

namespace tv::core {
class Settings;
}

namespace tv::video {

// Section "AutoCapture" of the settings file.
struct AutoCaptureSettings {
    enum Type { ByTime = 0, ByFrames = 1 };
    int type = ByTime; // "Type"
    int time = 10;     // "Time", seconds
    int frame = 30;    // "Frame", timer ticks

    static AutoCaptureSettings read(const core::Settings &settings);
    void write(core::Settings &settings) const;
    friend bool operator==(const AutoCaptureSettings &, const AutoCaptureSettings &) = default;
};

// `FrameRate` of the per-user profile (section "Setting", default 25).
int profileFrameRate(const core::Settings &settings);

// The interval in ticks when auto capture is switched on: "Frame" by frames,
// else frameRate × "Time".
int autoCaptureInterval(const AutoCaptureSettings &settings, int frameRate);

// The dialog's two fields take only the characters "1234567890".
bool isDigitFieldText(const QString &text);

// The per-view switch; the interval is 0 while off.
class AutoCapture {
public:
    bool enabled() const { return m_interval > 0; }
    int interval() const { return m_interval; }
    // "Auto Capture": on with the interval of the settings, or off.
    void toggle(const AutoCaptureSettings &settings, int frameRate);
    // The dialog's OK while on: the new settings take effect at once.
    void settingsChanged(const AutoCaptureSettings &settings, int frameRate);
    // Whether this tick runs the timed save.
    bool due(std::int64_t tick) const { return m_interval > 0 && tick % m_interval == 0; }

private:
    int m_interval = 0;
};

// The JPEG families save a camera JPEG; every other model an IRI file.
bool isTimedJpegFamily(std::string_view modelCode);

// The time part of a timed-save name: "yyyy-MM-dd HH.mm.ss" of the local time.
QString timedSaveStamp(const QDateTime &now);

// The path the next timed save writes in `folder`, never an existing file:
//   JPEG families:  "<stamp>.JPG"; when taken (two saves in one second)
//                   "<stamp> (2).JPG", "<stamp> (3).JPG", … the first free;
//   other models:   "<stamp>-<n>.IRI" with the first free n from 1.
// The folder is not created here.
QString timedSavePath(const QString &folder, std::string_view modelCode, const QDateTime &now);

} // namespace tv::video
