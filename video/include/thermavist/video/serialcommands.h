#pragma once

// What the control pages send to serial-controlled cameras: the framed text
// commands, the fixed short blocks, and the command sequences built on them.
// The camera never answers anything the program waits for, so every sequence
// is a list of commands with fixed pauses in between.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tv::video {

// 0x06, the text length (4 bytes, big-endian), the text, the XOR of the text
// bytes, 0x08. Empty for a text too long for the length field.
std::vector<std::uint8_t> commandBlock(std::string_view text);

// The 7-byte blocks of the short-block cameras, exactly as they go on the wire.
using ShortBlock = std::array<std::uint8_t, 7>;
inline constexpr ShortBlock kFocusOneWayBlock = {0xFF, 0xFF, 0x04, 0x46, 0x30, 0x32, 0x40};   // "F02"
inline constexpr ShortBlock kFocusOtherWayBlock = {0xFF, 0xFF, 0x04, 0x46, 0x30, 0x31, 0x43}; // "F01"
// The check byte of "K00" is not the XOR of the others; the camera expects it so.
inline constexpr ShortBlock kFocusStopBlock = {0xFF, 0xFF, 0x04, 0x4B, 0x30, 0x30, 0x42}; // "K00"
inline constexpr ShortBlock kCalibrateBlock = {0xFF, 0xFF, 0x04, 0x4B, 0x30, 0x31, 0x4E}; // "K01"
inline constexpr ShortBlock kContinueBlock = {0xFF, 0xFF, 0x04, 0x44, 0x30, 0x30, 0x40};  // "D00"

// Where a sequence sends its commands (the serial port, a USB command channel,
// a recorder in tests).
class CommandSink {
public:
    virtual ~CommandSink() = default;
    virtual void sendBlock(std::span<const std::uint8_t> block) = 0;
    // Sends the command block of text.
    void sendCommand(std::string_view text);
};

// The waits between the commands of a sequence.
class Pause {
public:
    virtual ~Pause() = default;
    virtual void pause(int milliseconds) = 0;
};

// Keeps the caller's event loop running for the pause, as the control pages
// do while a sequence runs.
class EventLoopPause : public Pause {
public:
    void pause(int milliseconds) override;
};

// Loads a measuring range's curve into the conversion and recomputes.
class CurveReloader {
public:
    virtual ~CurveReloader() = default;
    // curveIndex is range - 1; path the curve file in the application folder.
    virtual void reloadCurve(int curveIndex, const QString &path) = 0;
};

// The QA102 control page's keys: F3 and F4 send on the first key-down and on
// release; the special button sends once per click.
class Qa102Keys {
public:
    // The text for a key-down of qtKey (Qt::Key_F3 or Qt::Key_F4); nothing for
    // other keys and for repeats while the key is held.
    std::optional<std::string_view> keyDown(int qtKey, bool autoRepeat = false);
    // The text for a release; nothing for auto-repeat releases and for a key
    // this page never saw pressed.
    std::optional<std::string_view> keyUp(int qtKey, bool autoRepeat = false);
    // The releases of the keys still held, for when the page loses the keyboard:
    // their real release goes to another window and the camera would keep going.
    std::vector<std::string_view> releaseAll();
    static std::string_view specialButtonText() { return "021,2048"; }

private:
    bool m_f3Held = false;
    bool m_f4Held = false;
};

// 3 from 100 degrees on, 2 from 40, else 1.
int measuringRangeFor(double temperature);

// "030,0", "030,1" or "030,3" for ranges 1 to 3; empty for others.
std::string_view rangeCommandText(int range);

// The video document's range command: "074,0", the range command, "072,0",
// 100 ms apart. A range outside 1 to 3 sends nothing and gives false.
bool sendRangeCommands(int range, CommandSink &sink, Pause &pause);

// "The system switched to measuring range N.", in the interface language.
QString rangeSwitchedMessage(int range);

// The QA102 page's automatic measuring range: switches the camera and the
// curve when the entered temperature needs another range.
class MeasuringRangeSwitch {
public:
    // programFolder ends with '/'; currentRange is the range the camera is in.
    explicit MeasuringRangeSwitch(QString programFolder, int currentRange = 1);

    int currentRange() const { return m_range; }
    // The next apply switches even when the range stays the same.
    void forceNextSwitch() { m_forced = true; }
    bool forcePending() const { return m_forced; }

    // Runs the switch for temperature; the message for the user when it
    // switched, nothing when the range was already right.
    std::optional<QString> apply(double temperature, CommandSink &sink, Pause &pause, CurveReloader &curves);
    // The same for a range (1 to 3; others do nothing).
    std::optional<QString> switchTo(int range, CommandSink &sink, Pause &pause, CurveReloader &curves);

private:
    QString m_programFolder;
    int m_range = 1;
    bool m_forced = false;
};

// The device-control dialog's focus buttons.
enum class FocusDirection { OneWay, OtherWay };
// Pressing: "F02" (one way) or "F01" (the other), then 10 ms.
void focusPress(FocusDirection direction, CommandSink &sink, Pause &pause);
// Releasing: "K00", then 50 ms.
void focusRelease(CommandSink &sink, Pause &pause);

} // namespace tv::video
