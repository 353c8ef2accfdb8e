// thermavist-cli serial: sends one command to a serial-controlled camera and
// shows what comes back, through the same port class the video window uses.
#include "commands.h"

#include "thermavist/video/serialcommands.h"
#include "thermavist/video/serialctrl.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tv::cli {

namespace {

// Printed to stdout for -h/--help, and appended to stderr after any parse error, where the exit
// status is 2.
constexpr const char *kSerialUsage =
    R"(Usage: thermavist-cli serial --port DEVICE (--send TEXT | --block HEX) [--baud N] [--listen MS]

  --port DEVICE   a device path (/dev/ttyUSB0) or a port number 1-4
                  (ports 1-4 are /dev/ttyUSB0 to /dev/ttyUSB3)
  --send TEXT     send TEXT as a framed command block ("030,1")
  --block HEX     send these bytes as they are ("FF FF 04 4B 30 31 4E")
  --baud N        baud rate (default 19200); 8 data bits, no parity, 1 stop bit
  --listen MS     then wait MS milliseconds and show the bytes that came back
)";

// One hour in milliseconds (3600 × 1000 = 3,600,000), the upper bound that the --listen check and
// its error message use.
constexpr int kMaxListenMs = 3600 * 1000;

// Filled by parseArgs. block holds the exact bytes to write, whether framed by commandBlock from
// --send or taken raw from --block. listenMs of 0 means no listening and no "received" line.
struct SerialArgs {
    std::string device;
    std::vector<std::uint8_t> block;
    int baud = video::kCameraBaud;
    int listenMs = 0;
    bool help = false;
};

// Accepts only text that is a whole decimal int: empty text, a leading '+' or space, and overflow
// all fail. "12a" also fails because end stops short of the text's end, though out may already
// hold 12, so callers must not use out after a false return.
bool parseInt(const std::string &text, int &out)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Pairs of hex digits; spaces between bytes are allowed.
std::optional<std::vector<std::uint8_t>> parseHex(const std::string &text)
{
    std::vector<std::uint8_t> bytes;
    // high holds the first digit of a byte whose second digit has not come yet, or -1 when no pair
    // is open.
    int high = -1;
    for (const char c : text) {
        // A blank is allowed only between pairs, so "F F" is rejected: every byte must be two
        // adjacent digits.
        if (c == ' ' || c == '\t') {
            if (high >= 0)
                return std::nullopt;
            continue;
        }
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        if (high < 0) {
            high = digit;
        } else {
            // The first digit is the high nibble, e.g. "4B" gives 4 * 16 + 11 = 75.
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    // An odd digit count such as "FFF" fails, and so does text with no digits at all (empty or
    // only blanks), so a returned block is never empty.
    if (high >= 0 || bytes.empty())
        return std::nullopt;
    return bytes;
}

// Upper-case digit pairs joined by single spaces, e.g. {0xFF, 0x04} gives "FF 04", the same form
// --block accepts.
std::string hex(const std::vector<std::uint8_t> &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Returns an empty string on success, otherwise the error text. Arguments are read left to right:
// a later --port, --baud or --listen replaces an earlier one, while --send and --block together
// may appear only once. An unknown argument is an error even after -h.
std::string parseArgs(const std::vector<std::string> &args, SerialArgs &out)
{
    bool haveMessage = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        std::string v;
        // Takes the next argument as this option's value by advancing i, so a value such as "-h"
        // is never read as an option. It fails when the option is last.
        const auto value = [&] {
            if (i + 1 >= args.size())
                return false;
            v = args[++i];
            return true;
        };
        if (arg == "-h" || arg == "--help") {
            out.help = true;
        } else if (arg == "--port") {
            if (!value() || v.empty())
                return "--port needs a device path or a port number 1-4";
            out.device = v;
        } else if (arg == "--send" || arg == "--block") {
            // Set before the value is checked, so a second --send or --block is refused even if
            // the first had no value.
            if (haveMessage)
                return "give one of --send and --block, once";
            haveMessage = true;
            if (!value())
                return arg + " needs a value";
            if (arg == "--send") {
                if (v.empty())
                    return "--send needs a command text";
                out.block = video::commandBlock(v);
            } else {
                const auto bytes = parseHex(v);
                if (!bytes)
                    return "--block takes bytes as pairs of hex digits, e.g. \"FF FF 04 4B 30 31 4E\"";
                out.block = *bytes;
            }
        } else if (arg == "--baud") {
            // parseInt writes into out.baud directly; a partly parsed value does not matter
            // because the error is returned at once.
            if (!value() || !parseInt(v, out.baud) || out.baud <= 0 || out.baud > 4000000)
                return "--baud takes a rate from 1 to 4000000";
        } else if (arg == "--listen") {
            if (!value() || !parseInt(v, out.listenMs) || out.listenMs < 0 || out.listenMs > kMaxListenMs)
                return "--listen takes milliseconds from 0 to 3600000";
        } else {
            return "unknown argument \"" + arg + '"';
        }
    }
    // Help skips the checks for a port and a message, so "serial -h" alone succeeds.
    if (out.help)
        return {};
    if (out.device.empty())
        return "--port DEVICE is required";
    if (!haveMessage)
        return "give --send TEXT or --block HEX";
    return {};
}

// Runs the event loop until done() or the time is up; false on time-out.
template <typename Done> bool runUntil(Done done, int timeoutMs)
{
    // The timer's expiry is an event too: it wakes the wait below.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(timeoutMs);
    // done() is tested before each wait, so a condition that already holds returns without
    // waiting. The loop ends when the single-shot timer has fired and is no longer active.
    while (!done() && timer.isActive())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    // Re-evaluated so that a condition met by the last batch of events counts even when the timer
    // ran out in the same pass.
    return done();
}

} // namespace

// Exit status is 2 for usage errors, 1 for open, write or reported failures, and 0 otherwise. The
// steps run in a fixed order: parse, resolve the port, connect the signals, open, flush events to
// catch setup failures, start monitoring, write, wait for blockWritten, optionally listen, close,
// flush again, then print.
int runSerial(const std::vector<std::string> &args)
{
    SerialArgs options;
    if (const std::string error = parseArgs(args, options); !error.empty()) {
        std::fprintf(stderr, "thermavist-cli serial: %s\n%s", error.c_str(), kSerialUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(kSerialUsage, stdout);
        return 0;
    }

    video::CSerialCtrl ctrl;
    int port = 0;
    // Text that parses as a number is a port number, anything else a device path. The range check
    // must come before portPaths()[port - 1] is indexed; e.g. port 2 uses index 1.
    const bool numbered = parseInt(options.device, port);
    if (numbered && (port < 1 || port > 4)) {
        std::fprintf(stderr, "thermavist-cli serial: --port %s: ports are numbered 1 to 4\n",
                     options.device.c_str());
        return 2;
    }
    // Used only in messages, e.g. "port 2 (" plus portPaths()[1] plus ")" for a number, or the
    // path as given.
    const std::string device =
        numbered ? "port " + options.device + " (" + ctrl.portPaths()[port - 1].toStdString() + ')'
                 : options.device;

    QStringList failures;
    std::vector<std::uint8_t> received;
    bool written = false;
    QObject::connect(&ctrl, &video::CSerialCtrl::failureReported, &ctrl,
                     [&](const QString &, const QString &text) { failures << text.simplified(); });
    QObject::connect(&ctrl, &video::CSerialCtrl::byteReceived, &ctrl,
                     [&](quint8 byte, int) { received.push_back(byte); });
    QObject::connect(&ctrl, &video::CSerialCtrl::blockWritten, &ctrl, [&](int, int) { written = true; });
    // Prints every collected failure and returns 1 if there was any, otherwise 0; the result
    // serves directly as the exit status.
    const auto reportFailures = [&] {
        for (const QString &failure : failures)
            std::fprintf(stderr, "thermavist-cli serial: %s: %s\n", device.c_str(),
                         failure.toLocal8Bit().constData());
        return failures.isEmpty() ? 0 : 1;
    };

    // The write buffer is at least as large as the block, so a block longer than
    // kCameraWriteBuffer still fits in one write.
    const int bufferSize = std::max(video::kCameraWriteBuffer, static_cast<int>(options.block.size()));
    const bool opened = numbered ? ctrl.Open(port, options.baud, 'N', 8, 1, video::kCameraEvents, bufferSize)
                                 : ctrl.OpenPath(QString::fromStdString(options.device), options.baud, 'N', 8,
                                                 1, video::kCameraEvents, bufferSize);
    if (!opened) {
        std::fprintf(stderr, "thermavist-cli serial: cannot open %s: %s\n", device.c_str(),
                     ctrl.openError().toLocal8Bit().constData());
        return 1;
    }
    // A port whose settings did not take is not used: the camera would get garbage.
    QCoreApplication::processEvents();
    if (reportFailures() != 0)
        return 1;

    ctrl.StartMonitoring();
    // A false return is reported as the device being gone, with no wait for blockWritten.
    if (!ctrl.Write(options.block)) {
        std::fprintf(stderr, "thermavist-cli serial: %s: the device is gone\n", device.c_str());
        return 1;
    }
    // The worker gives up within its own time-out and says so; this is the
    // last resort should it not.
    const int waitMs = video::serialWriteTimeoutMs(options.block.size(), options.baud) + 2000;
    // Ends on whichever comes first, the block written or a failure; false only when neither
    // arrives within waitMs.
    if (!runUntil([&] { return written || !failures.isEmpty(); }, waitMs)) {
        std::fprintf(stderr, "thermavist-cli serial: %s: the block was not sent within %d ms\n",
                     device.c_str(), waitMs);
        return 1;
    }
    // A failure came before blockWritten, so reportFailures prints it and returns 1.
    if (!written)
        return reportFailures();
    std::printf("sent %zu bytes: %s\n", options.block.size(), hex(options.block).c_str());

    // Listening ends early on the first failure; the return value is ignored because running out
    // of time is the normal end.
    if (options.listenMs > 0)
        runUntil([&] { return !failures.isEmpty(); }, options.listenMs);
    ctrl.Close();
    // Bytes the worker read just before it stopped are still on their way.
    QCoreApplication::processEvents();
    // Without --listen, any bytes that came back are collected but not printed.
    if (options.listenMs > 0) {
        if (received.empty())
            std::printf("received nothing\n");
        else
            std::printf("received %zu bytes: %s\n", received.size(), hex(received).c_str());
    }
    std::fflush(stdout);
    // Failures reported while listening still make the exit status 1, even after "sent" was
    // printed.
    return reportFailures();
}

} // namespace tv::cli
