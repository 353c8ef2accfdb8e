/*
 * Frames command text into blocks for a serial device and builds the command sequences that switch
 * the measuring range, press and release focus, and map F3/F4 key presses. commandBlock does the
 * framing, and CommandSink::sendCommand passes each framed block to sendBlock. Multi-step
 * sequences wait between blocks through a Pause, which EventLoopPause implements.
 * MeasuringRangeSwitch remembers the current range, so repeated temperatures within one range send
 * nothing, and it reloads the matching curve file after each switch.
 */
#include "thermavist/video/serialcommands.h"

#include "thermavist/core/curvefile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <limits>
#include <utility>

namespace tv::video {

namespace {

constexpr int kRangeCommandPauseMs = 100;
constexpr int kFocusPressPauseMs = 10;
constexpr int kFocusReleasePauseMs = 50;

} // namespace

// Block layout: one start byte, the text length as four big-endian bytes, the text, the XOR of all
// text bytes, and one end byte. Example: "021,4" (5 bytes) gives 06 00 00 00 05, the five text
// bytes, their XOR, then 08, 12 bytes in all. Text too long for a 32-bit length gives an empty
// vector.
std::vector<std::uint8_t> commandBlock(std::string_view text)
{
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        return {};
    const auto length = static_cast<std::uint32_t>(text.size());
    std::vector<std::uint8_t> block;
    block.reserve(text.size() + 7);
    block.push_back(0x06);
    for (int shift = 24; shift >= 0; shift -= 8)
        block.push_back(static_cast<std::uint8_t>(length >> shift));
    std::uint8_t check = 0;
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        block.push_back(byte);
        check ^= byte;
    }
    block.push_back(check);
    block.push_back(0x08);
    return block;
}

// An empty block, which comes only from over-long text, is dropped instead of being sent.
void CommandSink::sendCommand(std::string_view text)
{
    const std::vector<std::uint8_t> block = commandBlock(text);
    if (!block.empty())
        sendBlock(block);
}

// With a QCoreApplication the wait runs a nested event loop, so queued events of this thread are
// handled during the pause and may re-enter callers. Without one the thread simply sleeps. Zero or
// negative waits return at once.
void EventLoopPause::pause(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// One text per physical press: auto-repeats, presses of a key already held and keys other than F3
// and F4 all give nothing.
std::optional<std::string_view> Qa102Keys::keyDown(int qtKey, bool autoRepeat)
{
    bool *held = qtKey == Qt::Key_F3 ? &m_f3Held : qtKey == Qt::Key_F4 ? &m_f4Held : nullptr;
    if (!held || autoRepeat || *held)
        return std::nullopt;
    *held = true;
    return qtKey == Qt::Key_F3 ? std::string_view("021,32") : std::string_view("021,4");
}

// A release counts only for a key marked held, so a stray release sends nothing.
std::optional<std::string_view> Qa102Keys::keyUp(int qtKey, bool autoRepeat)
{
    bool *held = qtKey == Qt::Key_F3 ? &m_f3Held : qtKey == Qt::Key_F4 ? &m_f4Held : nullptr;
    if (!held || autoRepeat || !*held)
        return std::nullopt;
    *held = false;
    return qtKey == Qt::Key_F3 ? std::string_view("051,32") : std::string_view("051,4");
}

// Collects, in F3 then F4 order, whatever keyUp yields for each key.
std::vector<std::string_view> Qa102Keys::releaseAll()
{
    std::vector<std::string_view> texts;
    if (const auto f3 = keyUp(Qt::Key_F3))
        texts.push_back(*f3);
    if (const auto f4 = keyUp(Qt::Key_F4))
        texts.push_back(*f4);
    return texts;
}

// Example: 39.9 gives 1, 40.0 gives 2, and 100.0 gives 3.
int measuringRangeFor(double temperature)
{
    if (temperature >= 100.0)
        return 3;
    if (temperature >= 40.0)
        return 2;
    return 1;
}

// Ranges other than 1, 2 and 3 give an empty view, which sendRangeCommands treats as unknown.
std::string_view rangeCommandText(int range)
{
    switch (range) {
    case 1: return "030,0";
    case 2: return "030,1";
    case 3: return "030,3";
    default: return {};
    }
}

// For an unknown range it returns false with nothing sent. Otherwise the range text is sent
// between two fixed commands, with kRangeCommandPauseMs after each of the first two.
bool sendRangeCommands(int range, CommandSink &sink, Pause &pause)
{
    const std::string_view command = rangeCommandText(range);
    if (command.empty())
        return false;
    sink.sendCommand("074,0");
    pause.pause(kRangeCommandPauseMs);
    sink.sendCommand(command);
    pause.pause(kRangeCommandPauseMs);
    sink.sendCommand("072,0");
    return true;
}

QString rangeSwitchedMessage(int range)
{
    return QCoreApplication::translate("SerialCommands", "The system switched to measuring range %1.")
        .arg(range);
}

MeasuringRangeSwitch::MeasuringRangeSwitch(QString programFolder, int currentRange)
    : m_programFolder(std::move(programFolder)), m_range(currentRange)
{}

std::optional<QString> MeasuringRangeSwitch::apply(double temperature, CommandSink &sink, Pause &pause,
                                                   CurveReloader &curves)
{
    return switchTo(measuringRangeFor(temperature), sink, pause, curves);
}

// Nothing is sent when the range is already current and m_forced is not set, or when the range is
// unknown; both cases return no message. The curve index is the range minus one, so range 2
// reloads curve 1. m_forced is cleared only after a switch has gone out.
std::optional<QString> MeasuringRangeSwitch::switchTo(int range, CommandSink &sink, Pause &pause,
                                                      CurveReloader &curves)
{
    if (range == m_range && !m_forced)
        return std::nullopt;
    if (!sendRangeCommands(range, sink, pause))
        return std::nullopt;
    m_range = range;
    curves.reloadCurve(range - 1, core::defaultCurvePath(m_programFolder, range - 1, true));
    m_forced = false;
    return rangeSwitchedMessage(range);
}

// The pause after each block spaces it from whatever the caller sends next.
void focusPress(FocusDirection direction, CommandSink &sink, Pause &pause)
{
    sink.sendBlock(direction == FocusDirection::OneWay ? kFocusOneWayBlock : kFocusOtherWayBlock);
    pause.pause(kFocusPressPauseMs);
}

void focusRelease(CommandSink &sink, Pause &pause)
{
    sink.sendBlock(kFocusStopBlock);
    pause.pause(kFocusReleasePauseMs);
}

} // namespace tv::video
