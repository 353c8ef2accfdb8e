#pragma once

// One serial port that takes camera control commands. A worker thread owns the
// port; writes are fire-and-forget (one pending block), and everything the
// port reports reaches the owner as queued signals.
//
// Steps of opening and of the worker, and which Qt SerialPort failure each
// reported label stands for:
//   "SetCommTimeouts()"   never reported: the port has no time-outs of its own,
//                         the worker bounds its write waits itself
//   "SetCommMask()"       the event mask holds bits no port knows
//   "GetCommState()"      the line settings cannot be read (tcgetattr)
//   "BuildCommDCB()"      the settings text does not parse
//   "SetCommState()"      setting baud, data bits, parity, stop bits, flow
//                         control or RTS fails
//   "WriteFile()"         QSerialPort::write refuses the block
//   "GetOverlappedResults() in WriteFile()"
//                         the block is not transferred in time, or an
//                         asynchronous WriteError
//   "ReadFile()"          ReadError or ResourceError while receiving, the
//                         device hanging up (pty master closed, adapter pulled)
//   "GetOverlappedResults() in ReadFile()"
//                         never reported: reads complete in the event loop
//   "WaitCommEvent()"     the modem lines of a device that had them can no
//                         longer be read, other errors outside a read or write
// A device that disappears is reported once; the port is then closed and
// further writes are refused.
//
// Port numbers 1 to 4 name device paths through a port map, which the
// application fills from the settings file: section "Setting", keys
// "SerialPort1" to "SerialPort4" (default /dev/ttyUSB0 to /dev/ttyUSB3).

#include "thermavist/core/result.h"
#include "thermavist/video/serialcommands.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class QThread;

namespace tv::core {
class Settings;
}

namespace tv::video {

// Event-mask bits of Open.
inline constexpr quint32 kEventRxChar = 0x0001;
inline constexpr quint32 kEventCts = 0x0008;
inline constexpr quint32 kEventError = 0x0080;
inline constexpr quint32 kEventRing = 0x0100;
inline constexpr quint32 kEventRx80Full = 0x0400;
// Every bit a port's event mask can hold; others fail "SetCommMask()".
inline constexpr quint32 kKnownEvents = 0x1FFF;

// What the video window opens the port with.
inline constexpr int kCameraBaud = 19200;
inline constexpr quint32 kCameraEvents = kEventRxChar | kEventCts;
inline constexpr int kCameraWriteBuffer = 512;

struct CommSettings {
    int baud = kCameraBaud;
    char parity = 'N'; // N, E, O, M or S
    int dataBits = 8;  // 5 to 8
    int stopBits = 1;  // 1 or 2
};

// "baud=%d parity=%c data=%d stop=%d".
QString commSettingsText(int baud, char parity, int dataBits, int stopBits);
// Parses that text; the failure says which field is wrong.
core::Result<CommSettings> buildCommSettings(const QString &text);

// The settings section and key prefix of the port map ("SerialPort1" ...).
inline constexpr const char *kSerialPortSection = "Setting";
inline constexpr const char *kSerialPortKeyPrefix = "SerialPort";
// /dev/ttyUSB0 to /dev/ttyUSB3.
QStringList defaultSerialPortPaths();
// The port map from the settings file, defaults for keys not there or empty.
QStringList serialPortPathsFrom(const core::Settings &settings);
// How long the worker waits for a block to go out: the time it needs on the
// line plus a second, at most ten minutes.
int serialWriteTimeoutMs(std::size_t length, int baud);
// A stored port selection: 0 or above 4 selects port 1.
int serialPortSelection(int stored);

class SerialWorker;
struct SerialWriteSlot;

class CSerialCtrl : public QObject {
    Q_OBJECT

public:
    explicit CSerialCtrl(QObject *parent = nullptr);
    ~CSerialCtrl() override;

    // The device paths of ports 1 to 4; missing entries keep their default.
    void setPortPaths(const QStringList &paths);
    QStringList portPaths() const { return m_portPaths; }

    // Opens port 1 to 4 through the port map; 0 and 5 or more are refused
    // before anything is touched. Needs a QCoreApplication.
    bool Open(int port, int baud = kCameraBaud, char parity = 'N', int dataBits = 8, int stopBits = 1,
              quint32 eventMask = kCameraEvents, int bufferSize = kCameraWriteBuffer);
    // The same for any device path; the port number is the one the path has
    // in the port map, else 0.
    bool OpenPath(const QString &path, int baud = kCameraBaud, char parity = 'N', int dataBits = 8,
                  int stopBits = 1, quint32 eventMask = kCameraEvents, int bufferSize = kCameraWriteBuffer);
    // Why the last Open or OpenPath failed.
    QString openError() const { return m_openError; }

    // Starts receiving, polling the lines and writing; a block written before
    // is sent then. False when no port is open.
    bool StartMonitoring();

    // Queues the block and returns at once; a block not yet sent is replaced.
    // False when no port is open or the device went away.
    bool Write(const std::uint8_t *bytes, std::size_t length);
    bool Write(std::span<const std::uint8_t> bytes) { return Write(bytes.data(), bytes.size()); }
    bool WriteText(std::string_view text);

    // Stops the worker and closes the port. A block queued while monitoring is
    // sent first; one queued before StartMonitoring is dropped.
    void Close();
    bool isOpen() const;
    // 1 to 4, or 0 for a path outside the port map.
    int port() const { return m_port; }
    QString devicePath() const { return m_path; }

signals:
    void byteReceived(quint8 byte, int port);
    void ctsChanged(int port);
    void ringDetected(int port);
    void lineError(int port);
    void receiveBufferNearlyFull(int port);
    void failureReported(const QString &title, const QString &text);
    // A block went out completely.
    void blockWritten(int length, int port);

private:
    bool openDevice(const QString &path, int port, const QString &settingsText, quint32 eventMask,
                    int bufferSize);

    QStringList m_portPaths = defaultSerialPortPaths();
    int m_port = 0;
    QString m_path;
    QString m_openError;
    std::unique_ptr<SerialWriteSlot> m_slot;
    std::unique_ptr<QThread> m_thread;
    SerialWorker *m_worker = nullptr; // lives in m_thread, deleted by Close
};

// Sends the control pages' commands through a serial port.
class SerialCommandSink : public CommandSink {
public:
    explicit SerialCommandSink(CSerialCtrl &ctrl) : m_ctrl(ctrl) {}
    void sendBlock(std::span<const std::uint8_t> block) override { m_ctrl.Write(block); }

private:
    CSerialCtrl &m_ctrl;
};

} // namespace tv::video
