/*
 * Drives one serial port from a dedicated thread. CSerialCtrl owns a QThread and a SerialWorker
 * living in it, and the worker owns the QSerialPort. Open blocks until the worker has opened and
 * configured the device; StartMonitoring then connects reading and starts polling modem lines,
 * line-error counters and the input queue, and the worker reports through signals forwarded by
 * queued connections. Write puts a block into the shared SerialWriteSlot under its mutex and
 * queues sendPending; blocks written before StartMonitoring wait in the slot. Close detaches the
 * worker from the slot, shuts the port down in the worker thread and joins the thread.
 */
#include "thermavist/video/serialctrl.h"

#include "thermavist/core/settings.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#ifdef __linux__
#include <linux/serial.h>
#endif

namespace tv::video {

namespace {

// Title carried by every failureReported signal.
constexpr const char *kFailureTitle = "Application Error";
// How often the modem lines are looked at: Qt SerialPort has no signal for them.
constexpr int kLinePollMs = 20;
// The line discipline's input buffer; "nearly full" is 80 % of it.
constexpr int kInputQueueNearlyFull = 4096 * 8 / 10;
// Reads that fail this often in a row with the device still there are given up.
constexpr int kReadFailuresBeforeGivingUp = 100;
// Commands are a few bytes; a megabyte is room for any block a tool sends.
constexpr int kMaxWriteBuffer = 1 << 20;
// No block waits longer than this for the line, however slow.
constexpr long long kMaxWriteWaitMs = 10 * 60 * 1000;

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Checks without waiting (zero timeout). A poll error other than EINTR counts as hung up, and
// EINTR counts as still there.
bool hungUp(int fd)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0)
        return errno != EINTR;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// TIOCMGET succeeds only on devices with modem control lines; on a pseudo-terminal it fails.
bool hasModemLines(int fd)
{
    int lines = 0;
    return ::ioctl(fd, TIOCMGET, &lines) == 0;
}

// Any letter not listed, 'N' included, maps to NoParity.
QSerialPort::Parity toQtParity(char parity)
{
    switch (parity) {
    case 'E': return QSerialPort::EvenParity;
    case 'O': return QSerialPort::OddParity;
    case 'M': return QSerialPort::MarkParity;
    case 'S': return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

// Reads "key=value" where value is a decimal integer.
bool readIntField(const QString &field, QLatin1StringView key, int &value)
{
    // Example: "baud=9600" with key "baud" sets 9600. "baudrate=9600" fails because the required
    // prefix is "baud=". The key match is case-sensitive.
    if (!field.startsWith(QString(key) + u'='))
        return false;
    bool ok = false;
    value = field.mid(key.size() + 1).toInt(&ok);
    return ok;
}

} // namespace

// Example: 9600, 'N', 8, 1 gives "baud=9600 parity=N data=8 stop=1", the form buildCommSettings
// parses back.
QString commSettingsText(int baud, char parity, int dataBits, int stopBits)
{
    return QStringLiteral("baud=%1 parity=%2 data=%3 stop=%4")
        .arg(baud)
        .arg(QLatin1Char(parity))
        .arg(dataBits)
        .arg(stopBits);
}

// Fields must come in this fixed order. Only parity is case-insensitive, through the upper-casing:
// "parity=e" gives 'E'. "PARITY=" is 7 characters, so the size check of 8 allows exactly one
// letter. Baud must be positive, data bits 5 to 8, stop bits 1 or 2.
core::Result<CommSettings> buildCommSettings(const QString &text)
{
    using R = core::Result<CommSettings>;
    const QStringList fields = text.split(u' ', Qt::SkipEmptyParts);
    if (fields.size() != 4)
        return R::failure("expected \"baud=B parity=P data=D stop=S\", got \"" + text.toStdString() + '"');
    CommSettings settings;
    if (!readIntField(fields[0], QLatin1StringView("baud"), settings.baud) || settings.baud <= 0)
        return R::failure("bad baud rate in \"" + text.toStdString() + '"');
    const QString parity = fields[1].toUpper();
    if (!parity.startsWith(QLatin1StringView("PARITY=")) || parity.size() != 8 ||
        !QStringLiteral("NEOMS").contains(parity.back()))
        return R::failure("parity must be N, E, O, M or S in \"" + text.toStdString() + '"');
    settings.parity = parity.back().toLatin1();
    if (!readIntField(fields[2], QLatin1StringView("data"), settings.dataBits) || settings.dataBits < 5 ||
        settings.dataBits > 8)
        return R::failure("data bits must be 5 to 8 in \"" + text.toStdString() + '"');
    if (!readIntField(fields[3], QLatin1StringView("stop"), settings.stopBits) ||
        (settings.stopBits != 1 && settings.stopBits != 2))
        return R::failure("stop bits must be 1 or 2 in \"" + text.toStdString() + '"');
    return settings;
}

QStringList defaultSerialPortPaths()
{
    return {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1"), QStringLiteral("/dev/ttyUSB2"),
            QStringLiteral("/dev/ttyUSB3")};
}

// Keys are the prefix followed by 1 to 4; a missing or blank value keeps that slot's default path.
QStringList serialPortPathsFrom(const core::Settings &settings)
{
    QStringList paths = defaultSerialPortPaths();
    for (int i = 0; i < paths.size(); ++i) {
        const QString key = QLatin1StringView(kSerialPortKeyPrefix) + QString::number(i + 1);
        const QString value =
            settings.readString(core::Store::File, QLatin1StringView(kSerialPortSection), key, QString())
                .trimmed();
        if (!value.isEmpty())
            paths[i] = value;
    }
    return paths;
}

// Example: 100 bytes at 9600 baud gives 100*11*1000/9600 = 114 ms on the line, so the wait is 1114
// ms. Length is capped at 2^24 and baud raised to at least 1 to keep the product in range; the
// result never exceeds kMaxWriteWaitMs.
int serialWriteTimeoutMs(std::size_t length, int baud)
{
    // 11 bits a byte covers parity and two stop bits.
    const auto lineMs =
        static_cast<long long>(std::min<std::size_t>(length, 1 << 24)) * 11 * 1000 / std::max(baud, 1);
    return static_cast<int>(std::min<long long>(1000 + lineMs, kMaxWriteWaitMs));
}

// Any stored value outside 1 to 4 selects port 1.
int serialPortSelection(int stored)
{
    return stored < 1 || stored > 4 ? 1 : stored;
}

// The one pending block, filled by Write on the caller's thread and taken by
// the worker.
struct SerialWriteSlot {
    // Guards buffer, pending and worker; usable is atomic and is also read without the lock.
    QMutex mutex;
    std::vector<std::uint8_t> buffer; // sized at open
    std::size_t pending = 0;          // bytes of buffer still to send
    // Null whenever no worker accepts blocks. Write checks it under the lock, so once Close clears
    // it no further sendPending is queued.
    SerialWorker *worker = nullptr;
    std::atomic<bool> usable = false; // open and the device still there
};

// Lives in the port thread and does all I/O there. Every handler returns early once the device is
// lost.
class SerialWorker : public QObject {
    Q_OBJECT

public:
    // Keeps only a reference to the slot; CSerialCtrl owns the slot and deletes the worker in
    // Close, so the slot outlives it.
    SerialWorker(SerialWriteSlot &slot, int portNumber, quint32 eventMask)
        : m_slot(slot), m_portNumber(portNumber), m_mask(eventMask)
    {}

    // Everything below runs in the worker's thread.
    bool open(const QString &path, const QString &settingsText, QString &error);
    // Takes effect only after a successful open, and a second call does nothing.
    void startMonitoring();
    void sendPending();
    void shutdown();

signals:
    // Emitted once per received byte, and only when kEventRxChar is in the mask.
    void byteReceived(quint8 byte, int port);
    void ctsChanged(int port);
    void ringDetected(int port);
    void lineError(int port);
    void receiveBufferNearlyFull(int port);
    void failureReported(const QString &title, const QString &text);
    void blockWritten(int length, int port);

private:
    void configure(const QString &settingsText);
    bool applySettings(const CommSettings &settings);
    void readBytes();
    void handleError(QSerialPort::SerialPortError error);
    void readFailed();
    void pollLines();
    void report(const char *label, const QString &text);
    void deviceLost(const char *label);
    // Native descriptor of m_port; valid only while the port object exists.
    int fd() const { return static_cast<int>(m_port->handle()); }

    SerialWriteSlot &m_slot;
    int m_portNumber = 0;
    quint32 m_mask = 0;
    std::unique_ptr<QSerialPort> m_port;
    std::unique_ptr<QTimer> m_pollTimer;
    // The slot's block copied out under the lock, so the slow write runs unlocked while Write may
    // refill the slot.
    std::vector<std::uint8_t> m_outgoing;
    bool m_monitoring = false;
    // Set once by deviceLost and never reset in this object.
    bool m_lost = false;
    // Errors Qt raises meanwhile are reported by the step itself.
    bool m_quiet = false;
    // True during sendPending's write and wait, so handleError leaves write and timeout errors to
    // that code.
    bool m_writing = false;
    // Consecutive failed reads; any successful read resets it.
    int m_readFailures = 0;
    bool m_modemLines = false;
    // Pin state at the last poll, compared against the next poll to detect changes.
    QSerialPort::PinoutSignals m_lines;
    bool m_counters = false;
    // Sum of the driver's error counters at the last poll.
    int m_lineErrorCount = 0;
    // Whether the last poll found the input queue nearly full, so the signal fires once per
    // crossing.
    bool m_queueNearlyFull = false;
};

// The error from a failed open is returned rather than reported, hence the quiet flag. Problems
// found by configure are reported but still leave the port open and usable. Input and output are
// cleared after configuring so bytes buffered before the settings took effect are dropped; usable
// becomes true only at the end.
bool SerialWorker::open(const QString &path, const QString &settingsText, QString &error)
{
    m_port = std::make_unique<QSerialPort>();
    m_port->setPortName(path);
    connect(m_port.get(), &QSerialPort::errorOccurred, this, &SerialWorker::handleError);
    m_quiet = true;
    const bool opened = m_port->open(QIODevice::ReadWrite);
    m_quiet = false;
    if (!opened) {
        error = m_port->errorString();
        m_port.reset();
        return false;
    }
    configure(settingsText);
    m_quiet = true;
    m_port->clear(QSerialPort::AllDirections);
    m_port->clearError();
    m_quiet = false;
    m_slot.usable = true;
    return true;
}

void SerialWorker::configure(const QString &settingsText)
{
    // "SetCommTimeouts()": nothing to set, the waits of the worker are bounded.
    if ((m_mask & ~kKnownEvents) != 0) {
        // Mask bits outside kKnownEvents stop configuration here, and the port stays open with its
        // current settings.
        report("SetCommMask()", systemText(EINVAL));
        return;
    }
    termios state{};
    // Fails when the descriptor's terminal attributes cannot be read, reporting errno under this
    // label.
    if (::tcgetattr(fd(), &state) != 0) {
        report("GetCommState()", systemText(errno));
        return;
    }
    const core::Result<CommSettings> settings = buildCommSettings(settingsText);
    if (!settings) {
        report("BuildCommDCB()", QString::fromStdString(settings.error()));
        return;
    }
    // The error text is captured before clearError, because clearing resets it.
    m_quiet = true;
    const bool applied = applySettings(*settings);
    const QString why = m_port->errorString();
    m_port->clearError();
    m_quiet = false;
    if (!applied)
        report("SetCommState()", why);
}

// Stops at the first setter that fails, leaving the later ones unapplied. RTS is raised only when
// modem lines exist, since setting it would fail on a device without them.
bool SerialWorker::applySettings(const CommSettings &settings)
{
    if (!m_port->setBaudRate(settings.baud) ||
        !m_port->setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits)) ||
        !m_port->setParity(toQtParity(settings.parity)) ||
        !m_port->setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) ||
        !m_port->setFlowControl(QSerialPort::NoFlowControl))
        return false;
    // A pseudo-terminal has no modem lines; there is no RTS to raise.
    m_modemLines = hasModemLines(fd());
    return !m_modemLines || m_port->setRequestToSend(true);
}

// Discards input that arrived between open and now. readyRead is connected only here, so no byte
// is delivered before monitoring starts. The poll timer is created only when some poll has work to
// do. The final sendPending sends a block written before monitoring began.
void SerialWorker::startMonitoring()
{
    if (m_monitoring || !m_port || !m_port->isOpen())
        return;
    m_monitoring = true;
    m_quiet = true;
    m_port->clear(QSerialPort::AllDirections);
    m_port->clearError();
    m_quiet = false;
    connect(m_port.get(), &QSerialPort::readyRead, this, &SerialWorker::readBytes);

    m_modemLines = hasModemLines(fd());
    if (m_modemLines)
        m_lines = m_port->pinoutSignals();
#ifdef __linux__
    // Takes the current counter sum as the baseline, so errors counted before monitoring are not
    // reported at the first poll.
    serial_icounter_struct counts{};
    m_counters = ::ioctl(fd(), TIOCGICOUNT, &counts) == 0;
    m_lineErrorCount = counts.frame + counts.overrun + counts.parity + counts.brk + counts.buf_overrun;
#endif
    if (m_modemLines || m_counters || (m_mask & kEventRx80Full) != 0) {
        m_pollTimer = std::make_unique<QTimer>();
        connect(m_pollTimer.get(), &QTimer::timeout, this, &SerialWorker::pollLines);
        m_pollTimer->start(kLinePollMs);
    }
    sendPending();
}

// Zeroing pending under the lock means an extra queued call, or one racing a later Write, finds
// nothing and returns. The wait loop can end through m_lost, because errors raised during
// waitForBytesWritten reach handleError, which can call deviceLost; in that case deviceLost has
// already reported. blockWritten is emitted only once every byte has left Qt's buffer.
void SerialWorker::sendPending()
{
    if (!m_monitoring || m_lost || !m_port || !m_port->isOpen())
        return;
    {
        QMutexLocker lock(&m_slot.mutex);
        m_outgoing.assign(m_slot.buffer.begin(),
                          m_slot.buffer.begin() + static_cast<std::ptrdiff_t>(m_slot.pending));
        m_slot.pending = 0;
    }
    if (m_outgoing.empty())
        return;
    const auto size = static_cast<qint64>(m_outgoing.size());
    // Only one block is ever on its way: whatever of an earlier one is left goes.
    m_quiet = true;
    // Clears Qt's output buffer, so leftovers of an earlier block are dropped before the new block
    // is written.
    m_port->clear(QSerialPort::Output);
    m_port->clearError();
    m_quiet = false;
    m_writing = true;
    const qint64 written = m_port->write(reinterpret_cast<const char *>(m_outgoing.data()), size);
    const char *failed = nullptr;
    QString why;
    if (written != size) {
        failed = "WriteFile()";
        why = m_port->errorString();
    } else {
        const int timeoutMs = serialWriteTimeoutMs(static_cast<std::size_t>(size), m_port->baudRate());
        while (!m_lost && m_port->bytesToWrite() > 0) {
            if (!m_port->waitForBytesWritten(timeoutMs)) {
                failed = "GetOverlappedResults() in WriteFile()";
                why = m_port->errorString();
                break;
            }
        }
    }
    m_writing = false;
    if (m_lost)
        return;
    if (failed) {
        // Output is cleared after a failure so the unsent rest is not sent ahead of the next
        // block.
        m_quiet = true;
        m_port->clearError();
        m_port->clear(QSerialPort::Output);
        m_quiet = false;
        if (hungUp(fd()))
            deviceLost(failed);
        else
            report(failed, why);
        return;
    }
    emit blockWritten(static_cast<int>(size), m_portNumber);
}

// A successful read resets the failure count even when kEventRxChar is off; in that case the bytes
// are read and dropped.
void SerialWorker::readBytes()
{
    if (m_lost)
        return;
    const QByteArray bytes = m_port->readAll();
    if (bytes.isEmpty())
        return;
    m_readFailures = 0;
    if ((m_mask & kEventRxChar) == 0)
        return;
    for (const char byte : bytes)
        emit byteReceived(static_cast<quint8>(byte), m_portNumber);
}

// Read and resource errors go to readFailed. Write and timeout errors during sendPending return
// before clearError, because that path clears them itself. NotOpenError is ignored, and anything
// else is reported as "WaitCommEvent()". The closing clearError is quiet so it triggers nothing
// here.
void SerialWorker::handleError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || m_quiet || m_lost || !m_port)
        return;
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError: readFailed(); break;
    case QSerialPort::WriteError:
    case QSerialPort::TimeoutError:
        if (m_writing)
            return; // the write reports it with its own label
        report("GetOverlappedResults() in WriteFile()", m_port->errorString());
        break;
    case QSerialPort::NotOpenError: break;
    default: report("WaitCommEvent()", m_port->errorString()); break;
    }
    m_quiet = true;
    m_port->clearError();
    m_quiet = false;
}

// The first failure of a run is reported; later ones stay silent until the count reaches
// kReadFailuresBeforeGivingUp. Example: the 1st failure reports with the counter becoming 1, the
// 2nd to 99th are silent, and the 100th calls deviceLost with no label, so no further report is
// made.
void SerialWorker::readFailed()
{
    // Qt's text for a read that hit the end of a hung-up line is a stale errno.
    if (hungUp(fd())) {
        deviceLost("ReadFile()");
        return;
    }
    if (m_readFailures++ == 0)
        report("ReadFile()", m_port->errorString());
    else if (m_readFailures >= kReadFailuresBeforeGivingUp)
        deviceLost(nullptr);
}

// Quiet for the whole poll, because pinoutSignals may raise errors that this code handles itself.
// On such an error, modem-line polling stops for good and the counter and queue checks are skipped
// for that tick. CTS fires on either edge, the ring indicator only on its rising edge (changed &
// lines).
void SerialWorker::pollLines()
{
    if (m_lost || !m_port || !m_port->isOpen())
        return;
    m_quiet = true;
    if (m_modemLines) {
        const QSerialPort::PinoutSignals lines = m_port->pinoutSignals();
        if (m_port->error() != QSerialPort::NoError) {
            const QString why = m_port->errorString();
            m_port->clearError();
            m_quiet = false;
            if (hungUp(fd()))
                deviceLost("ReadFile()");
            else
                report("WaitCommEvent()", why);
            m_modemLines = false;
            return;
        }
        const QSerialPort::PinoutSignals changed = lines ^ m_lines;
        m_lines = lines;
        if ((changed & QSerialPort::ClearToSendSignal) && (m_mask & kEventCts))
            emit ctsChanged(m_portNumber);
        if ((changed & lines & QSerialPort::RingIndicatorSignal) && (m_mask & kEventRing))
            emit ringDetected(m_portNumber);
    }
#ifdef __linux__
    if (m_counters) {
        serial_icounter_struct counts{};
        if (::ioctl(fd(), TIOCGICOUNT, &counts) == 0) {
            const int errors =
                counts.frame + counts.overrun + counts.parity + counts.brk + counts.buf_overrun;
            // Any change of the error-counter sum, whether up or down, emits lineError once.
            if (errors != m_lineErrorCount && (m_mask & kEventError))
                emit lineError(m_portNumber);
            m_lineErrorCount = errors;
        } else {
            m_counters = false;
        }
    }
#endif
    if (m_mask & kEventRx80Full) {
        int queued = 0;
        if (::ioctl(fd(), FIONREAD, &queued) == 0) {
            // With the 4096-byte figure the threshold is 3276 bytes. The signal fires when the
            // queue reaches it and can fire again only after the queue has dropped below it.
            const bool nearlyFull = queued >= kInputQueueNearlyFull;
            if (nearlyFull && !m_queueNearlyFull)
                emit receiveBufferNearlyFull(m_portNumber);
            m_queueNearlyFull = nearlyFull;
        }
    }
    m_quiet = false;
}

// The port number in the text is the 1-based slot number given at open, or 0 for an unlisted path.
void SerialWorker::report(const char *label, const QString &text)
{
    emit failureReported(QLatin1StringView(kFailureTitle),
                         QStringLiteral("WARNING:  %1 Failed with the following error: \n%2\nPort: %3\n")
                             .arg(QLatin1StringView(label), text, QString::number(m_portNumber)));
}

// Runs at most once. Clearing usable makes Write refuse and isOpen return false right away. A null
// label skips the report. Closing the port is queued to the worker's own loop instead of done
// here.
void SerialWorker::deviceLost(const char *label)
{
    if (m_lost)
        return;
    m_lost = true;
    m_slot.usable = false;
    if (label)
        report(label, systemText(EIO) + QStringLiteral(" (the device hung up)"));
    if (m_pollTimer)
        m_pollTimer->stop();
    // Qt may be in the middle of a read or a wait on this port: close it once
    // that has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_port)
                m_port->close();
        },
        Qt::QueuedConnection);
}

// Runs in the worker thread through Close's blocking call; m_quiet stays set so close-time errors
// go unreported.
void SerialWorker::shutdown()
{
    m_monitoring = false;
    m_pollTimer.reset();
    if (m_port) {
        m_quiet = true;
        m_port->close();
        m_port.reset();
    }
    m_slot.usable = false;
}

// One slot is allocated here and kept across every later Open and Close.
CSerialCtrl::CSerialCtrl(QObject *parent) : QObject(parent), m_slot(std::make_unique<SerialWriteSlot>())
{}

CSerialCtrl::~CSerialCtrl()
{
    // Close joins the worker thread, so no worker call is still running after destruction.
    Close();
}

// Starts from the defaults. Entries past the fourth are ignored, and blank entries keep the
// default.
void CSerialCtrl::setPortPaths(const QStringList &paths)
{
    m_portPaths = defaultSerialPortPaths();
    for (int i = 0; i < std::min(paths.size(), m_portPaths.size()); ++i)
        if (!paths[i].trimmed().isEmpty())
            m_portPaths[i] = paths[i].trimmed();
}

// port is 1-based: port 1 opens m_portPaths[0].
bool CSerialCtrl::Open(int port, int baud, char parity, int dataBits, int stopBits, quint32 eventMask,
                       int bufferSize)
{
    if (port < 1 || port > m_portPaths.size()) {
        m_openError = tr("Port %1 is not one of 1 to %2").arg(port).arg(m_portPaths.size());
        return false;
    }
    return openDevice(m_portPaths[port - 1], port, commSettingsText(baud, parity, dataBits, stopBits),
                      eventMask, bufferSize);
}

bool CSerialCtrl::OpenPath(const QString &path, int baud, char parity, int dataBits, int stopBits,
                           quint32 eventMask, int bufferSize)
{
    // A path not in the list gives indexOf -1, so port number 0.
    const int port = static_cast<int>(m_portPaths.indexOf(path)) + 1;
    return openDevice(path, port, commSettingsText(baud, parity, dataBits, stopBits), eventMask, bufferSize);
}

// Must be called from a thread other than the worker's, because the blocking invoke waits on that
// thread. The thread is started before the invoke, so its event loop can run open. m_worker is set
// before open so that Close can tear down after a failure. The slot's worker is set only after
// success, so Write refuses until then.
bool CSerialCtrl::openDevice(const QString &path, int port, const QString &settingsText, quint32 eventMask,
                             int bufferSize)
{
    Close();
    m_openError.clear();
    // Buffer size must be 1 to kMaxWriteBuffer bytes.
    if (bufferSize < 1 || bufferSize > kMaxWriteBuffer) {
        m_openError =
            tr("A write buffer of %1 bytes is not between 1 and %2").arg(bufferSize).arg(kMaxWriteBuffer);
        return false;
    }
    {
        QMutexLocker lock(&m_slot->mutex);
        m_slot->buffer.assign(static_cast<std::size_t>(bufferSize), 0);
        m_slot->pending = 0;
    }
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("serial port %1").arg(path));
    auto *worker = new SerialWorker(*m_slot, port, eventMask);
    worker->moveToThread(m_thread.get());
    connect(worker, &SerialWorker::byteReceived, this, &CSerialCtrl::byteReceived, Qt::QueuedConnection);
    connect(worker, &SerialWorker::ctsChanged, this, &CSerialCtrl::ctsChanged, Qt::QueuedConnection);
    connect(worker, &SerialWorker::ringDetected, this, &CSerialCtrl::ringDetected, Qt::QueuedConnection);
    connect(worker, &SerialWorker::lineError, this, &CSerialCtrl::lineError, Qt::QueuedConnection);
    connect(worker, &SerialWorker::receiveBufferNearlyFull, this, &CSerialCtrl::receiveBufferNearlyFull,
            Qt::QueuedConnection);
    connect(worker, &SerialWorker::failureReported, this, &CSerialCtrl::failureReported,
            Qt::QueuedConnection);
    connect(worker, &SerialWorker::blockWritten, this, &CSerialCtrl::blockWritten, Qt::QueuedConnection);
    m_thread->start();
    m_worker = worker;

    bool opened = false;
    QString error;
    QMetaObject::invokeMethod(
        worker, [&] { opened = worker->open(path, settingsText, error); }, Qt::BlockingQueuedConnection);
    if (!opened) {
        Close();
        m_openError = error.isEmpty() ? tr("The port cannot be opened") : error;
        return false;
    }
    {
        QMutexLocker lock(&m_slot->mutex);
        m_slot->worker = worker;
    }
    m_port = port;
    m_path = path;
    return true;
}

// Returns true as soon as the call is queued, before monitoring has actually started.
bool CSerialCtrl::StartMonitoring()
{
    if (!m_worker || !m_slot->usable)
        return false;
    QMetaObject::invokeMethod(m_worker, &SerialWorker::startMonitoring, Qt::QueuedConnection);
    return true;
}

// A later Write made before the worker takes the slot replaces the earlier block, so only the
// latest one is sent. A length of 0 returns true with nothing sent.
bool CSerialCtrl::Write(const std::uint8_t *bytes, std::size_t length)
{
    QMutexLocker lock(&m_slot->mutex);
    if (!m_slot->worker || !m_slot->usable)
        return false;
    if (length == 0)
        return true;
    // A block longer than the buffer given to Open is cut to it.
    const std::size_t count = std::min(length, m_slot->buffer.size());
    std::memcpy(m_slot->buffer.data(), bytes, count);
    m_slot->pending = count;
    QMetaObject::invokeMethod(m_slot->worker, &SerialWorker::sendPending, Qt::QueuedConnection);
    return true;
}

bool CSerialCtrl::WriteText(std::string_view text)
{
    return Write(reinterpret_cast<const std::uint8_t *>(text.data()), text.size());
}

// The slot's worker is cleared first so no new sendPending can be queued. After the blocking
// shutdown, the thread is stopped and joined before the worker is deleted from this thread.
void CSerialCtrl::Close()
{
    if (!m_thread)
        return;
    {
        QMutexLocker lock(&m_slot->mutex);
        m_slot->worker = nullptr;
    }
    // Blocks queued before are sent first: the shutdown waits behind them.
    QMetaObject::invokeMethod(m_worker, &SerialWorker::shutdown, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    m_worker = nullptr;
    m_thread.reset();
    m_port = 0;
    m_path.clear();
}

// Turns false as soon as the device is lost, even before Close runs.
bool CSerialCtrl::isOpen() const
{
    return m_worker && m_slot->usable;
}

} // namespace tv::video

#include "serialctrl.moc"
