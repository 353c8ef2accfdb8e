// Serial camera control: command blocks and sequences, and the port driven
// through pseudo-terminal pairs (the test holds the master, the port the slave).

#include "thermavist/core/settings.h"
#include "thermavist/video/serialcommands.h"
#include "thermavist/video/serialctrl.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace tv::video;

// The port delivers its signals through the event loop of a QCoreApplication.
class QtEnvironment : public ::testing::Environment {
public:
    // Creates the application only when none exists yet, so a process that already has one keeps
    // it; m_app then stays empty and TearDown has nothing to destroy.
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(s_argc, s_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    // argc and argv live in static storage because QCoreApplication keeps referring to them for
    // its whole lifetime, so they must outlive m_app.
    static inline int s_argc = 1;
    static inline char s_name[] = "video_tests";
    static inline char *s_argv[] = {s_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

// Registering at namespace scope adds the environment before the tests run, and Google Test takes
// ownership of the object; the pointer itself is never read.
[[maybe_unused]] ::testing::Environment *const g_qt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Runs the event loop until done() holds or the time is up.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    // done() is checked before the deadline, so a condition that already holds returns true even
    // with a zero time-out.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Events are processed for at most 10 ms per turn, and the short sleep keeps the loop from
        // spinning when no events are pending.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ::usleep(1000);
    }
    return true;
}

// Keeps the event loop running for a while, to see that nothing more comes.
void settle(int ms)
{
    // The predicate never holds, so this always runs the full ms and the false result is
    // discarded.
    waitUntil([] { return false; }, ms);
}

// Two upper-case hex digits per byte, separated by single spaces, with no trailing space; for
// {0x06, 0x2E} it gives "06 2E", and empty input gives "".
std::string hex(std::span<const std::uint8_t> bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        // The high nibble comes first, then the low nibble, so 0x2C becomes '2' then 'C'.
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    // Each char is converted to an unsigned byte, so text such as "K" becomes {0x4B}.
    return {text.begin(), text.end()};
}

// A pseudo-terminal pair: the test reads and writes the master descriptor, and the port under test
// opens the slave by its path.
class Pty {
public:
    Pty()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        // On any failure the constructor returns with the descriptors still -1, so ok() is false
        // and the fixture's SetUp reports errno.
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        m_path = QString::fromLocal8Bit(::ptsname(m_master));
        // Held open so that the line never hangs up between the port's opens.
        m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY);
        // Raw mode on the slave turns off echo and the translation of CR, LF and control
        // characters; without it the byte-exact comparisons in the tests would see altered data.
        termios raw{};
        ::tcgetattr(m_slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slave, TCSANOW, &raw);
    }
    ~Pty()
    {
        closeMaster();
        if (m_slave >= 0)
            ::close(m_slave);
    }
    bool ok() const { return m_master >= 0 && m_slave >= 0; }
    QString path() const { return m_path; }

    // Setting the descriptor to -1 makes a second call, and the destructor, skip the close. The
    // vanished-device test relies on closing the master to make the port's reads fail.
    void closeMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }
    bool write(std::span<const std::uint8_t> bytes)
    {
        // Only a write that takes every byte in one call counts as success; a partial write
        // returns false.
        return ::write(m_master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // What arrives at the master within timeoutMs; stops early at count bytes.
    std::vector<std::uint8_t> read(std::size_t count, int timeoutMs = 3000)
    {
        std::vector<std::uint8_t> got;
        const QDeadlineTimer deadline(timeoutMs);
        // Polling in 10 ms steps lets the deadline be checked between reads. Each read takes up to
        // 256 bytes, so the result can exceed count when more has already arrived.
        while (got.size() < count && !deadline.hasExpired()) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            std::uint8_t buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            // An error or end of file ends the read early with whatever was collected so far.
            if (n <= 0)
                break;
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};

int openFileCount()
{
    // Counts the entries in /proc/self/fd. Tests compare the count before and after an operation
    // to show that a refused or failed open leaves no descriptor behind.
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// Records what a sequence does, in order.
class Recorder : public CommandSink, public Pause, public CurveReloader {
public:
    void sendBlock(std::span<const std::uint8_t> block) override { log.push_back("send " + hex(block)); }
    void pause(int ms) override { log.push_back("pause " + std::to_string(ms)); }
    void reloadCurve(int curveIndex, const QString &path) override
    {
        log.push_back("curve " + std::to_string(curveIndex) + ' ' + path.toStdString());
    }
    // Gives the log line that sendBlock would record for the framed form of a command text, so the
    // expected sequences can be written from texts.
    static std::string command(std::string_view text) { return "send " + hex(commandBlock(text)); }

    std::vector<std::string> log;
};

TEST(SerialCommands, CommandBlocksAreFramedAndChecked)
{
    struct Case {
        std::string text;
        std::string block;
    };
    const std::string many(256, 'A');
    // The cases bear out the layout: 06, a four-byte big-endian length, the text, the XOR of the
    // text bytes, then 08. For "030,1" the XOR 30^33^30^2C^31 gives 2E.
    const std::vector<Case> cases = {
        {"030,1", "06 00 00 00 05 30 33 30 2C 31 2E 08"},
        {"", "06 00 00 00 00 00 08"},
        {"K", "06 00 00 00 01 4B 4B 08"},
        {"021,2048", "06 00 00 00 08 30 32 31 2C 32 30 34 38 11 08"},
        // An even number of equal bytes cancels out; the length needs its second byte.
        {many, "06 00 00 01 00 " + hex(bytesOf(many)) + " 00 08"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hex(commandBlock(c.text)), c.block) << c.text;
}

TEST(SerialCommands, ShortBlocksAreTheCamerasBytes)
{
    struct Case {
        const char *text;
        const ShortBlock &block;
        const char *bytes;
    };
    const Case cases[] = {
        {"F02", kFocusOneWayBlock, "FF FF 04 46 30 32 40"},
        {"F01", kFocusOtherWayBlock, "FF FF 04 46 30 31 43"},
        {"K00", kFocusStopBlock, "FF FF 04 4B 30 30 42"},
        {"K01", kCalibrateBlock, "FF FF 04 4B 30 31 4E"},
        {"D00", kContinueBlock, "FF FF 04 44 30 30 40"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(hex(c.block), c.bytes) << c.text;
        // Bytes 3 to 5 of every short block are the command text itself, after FF FF 04.
        EXPECT_EQ(std::string(c.block.begin() + 3, c.block.begin() + 6), c.text);
        // The check covers bytes 2 to 5, the 04 and the three text bytes; for F02 this is
        // 04^46^30^32 = 40.
        const std::uint8_t check = c.block[2] ^ c.block[3] ^ c.block[4] ^ c.block[5];
        // Only "K00" carries a check byte that is not the XOR.
        EXPECT_EQ(check == c.block[6], std::string_view(c.text) != "K00") << c.text;
    }
}

TEST(SerialCommands, Qa102KeysSendOnFirstPressAndOnRelease)
{
    struct Event {
        bool down;
        int key;
        bool autoRepeat;
        const char *sent; // nullptr: nothing
    };
    // Only the first real press of F3 or F4 sends its press text, and only the first real release
    // after that sends its release text. Auto-repeat events and F5 send nothing.
    const std::vector<Event> events = {
        {true, Qt::Key_F3, false, "021,32"}, {true, Qt::Key_F3, false, nullptr}, // held: repeated downs
        {true, Qt::Key_F3, true, nullptr},   {false, Qt::Key_F3, true, nullptr}, // auto-repeat pair
        {true, Qt::Key_F3, false, nullptr},  {false, Qt::Key_F3, false, "051,32"},
        {false, Qt::Key_F3, false, nullptr}, // released twice
        {true, Qt::Key_F4, false, "021,4"},  {true, Qt::Key_F4, false, nullptr},
        {false, Qt::Key_F4, false, "051,4"}, {true, Qt::Key_F5, false, nullptr},
        {false, Qt::Key_F5, false, nullptr}, {false, Qt::Key_F4, false, nullptr},
    };
    Qa102Keys keys;
    int i = 0;
    for (const Event &e : events) {
        const auto sent = e.down ? keys.keyDown(e.key, e.autoRepeat) : keys.keyUp(e.key, e.autoRepeat);
        // ASSERT stops at the first mismatch, so later events never run against a key state that
        // has already gone wrong; i names the failing event.
        ASSERT_EQ(sent.has_value(), e.sent != nullptr) << "event " << i;
        if (sent) {
            EXPECT_EQ(*sent, e.sent) << "event " << i;
        }
        ++i;
    }
    EXPECT_EQ(Qa102Keys::specialButtonText(), "021,2048");

    // Losing the keyboard with both keys held releases both, once.
    ASSERT_TRUE(keys.keyDown(Qt::Key_F3));
    ASSERT_TRUE(keys.keyDown(Qt::Key_F4));
    // releaseAll returns the release texts in the order F3, F4 and clears the held state, so a
    // second call is empty and F3 can be pressed again.
    EXPECT_EQ(keys.releaseAll(), (std::vector<std::string_view>{"051,32", "051,4"}));
    EXPECT_TRUE(keys.releaseAll().empty());
    EXPECT_EQ(keys.keyDown(Qt::Key_F3), "021,32");
}

TEST(SerialCommands, MeasuringRangeFollowsTheTemperature)
{
    // The boundaries are below 40 for range 1, 40 up to 100 for range 2, and 100 and above for
    // range 3; NaN falls back to range 1.
    const std::pair<double, int> cases[] = {{-20.0, 1}, {39.9, 1},   {40.0, 2},        {99.9, 2},
                                            {100.0, 3}, {1200.0, 3}, {std::nan(""), 1}};
    for (const auto &[temperature, range] : cases)
        EXPECT_EQ(measuringRangeFor(temperature), range) << temperature;
    EXPECT_EQ(rangeCommandText(1), "030,0");
    EXPECT_EQ(rangeCommandText(2), "030,1");
    EXPECT_EQ(rangeCommandText(3), "030,3");
    // Ranges outside 1 to 3 have no command text, so the result is empty.
    EXPECT_TRUE(rangeCommandText(0).empty());
    EXPECT_TRUE(rangeCommandText(4).empty());
}

TEST(SerialCommands, RangeSwitchSendsPausesAndReloadsOnlyOnChange)
{
    Recorder r;
    MeasuringRangeSwitch range(QStringLiteral("/opt/tv/"), 1);
    // The same recorder serves as command sink, pause and curve reloader, so one log shows all
    // three kinds of step in their true order.
    const std::optional<QString> message = range.apply(40.0, r, r, r);
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, QStringLiteral("The system switched to measuring range 2."));
    // A switch sends 074,0, the range command and 072,0, with 100 ms pauses between them, then
    // reloads curve range-1 from the base path plus QA102/irCur<range>.dat.
    EXPECT_EQ(r.log, (std::vector<std::string>{
                         Recorder::command("074,0"), "pause 100", Recorder::command("030,1"), "pause 100",
                         Recorder::command("072,0"), "curve 1 /opt/tv/QA102/irCur2.dat"}));
    EXPECT_EQ(range.currentRange(), 2);

    r.log.clear();
    // 99.9 still maps to range 2, so apply returns no message and sends nothing.
    EXPECT_FALSE(range.apply(99.9, r, r, r));
    EXPECT_TRUE(r.log.empty());

    // A forced switch runs for the same range, once.
    range.forceNextSwitch();
    // 60.0 maps to the current range 2, but the pending force runs the whole six-step sequence and
    // then clears the flag.
    ASSERT_TRUE(range.apply(60.0, r, r, r));
    EXPECT_EQ(r.log.size(), 6u);
    EXPECT_FALSE(range.forcePending());
    r.log.clear();
    EXPECT_FALSE(range.apply(60.0, r, r, r));
    EXPECT_TRUE(r.log.empty());

    ASSERT_TRUE(range.apply(100.0, r, r, r));
    // Index 2 holds the range command and index 5 the curve reload in every six-step switch log.
    EXPECT_EQ(r.log[2], Recorder::command("030,3"));
    EXPECT_EQ(r.log[5], "curve 2 /opt/tv/QA102/irCur3.dat");
    r.log.clear();
    ASSERT_TRUE(range.apply(12.0, r, r, r));
    EXPECT_EQ(r.log[2], Recorder::command("030,0"));
    EXPECT_EQ(r.log[5], "curve 0 /opt/tv/QA102/irCur1.dat");

    // A range the camera does not have changes nothing, not even the forced flag.
    r.log.clear();
    // The flag is set again here so the check below shows that a refused range leaves it pending.
    range.forceNextSwitch();
    EXPECT_FALSE(range.switchTo(4, r, r, r));
    EXPECT_FALSE(sendRangeCommands(0, r, r));
    EXPECT_TRUE(r.log.empty());
    EXPECT_TRUE(range.forcePending());
    EXPECT_EQ(range.currentRange(), 1);
}

TEST(SerialCommands, VideoRangeCommandAndFocusSequences)
{
    Recorder r;
    // sendRangeCommands gives the same three commands and pauses as a switch, but without the
    // curve reload.
    ASSERT_TRUE(sendRangeCommands(3, r, r));
    // A focus press sends the F02 or F01 short block followed by a 10 ms pause. A release sends
    // the K00 stop block followed by 50 ms.
    focusPress(FocusDirection::OneWay, r, r);
    focusRelease(r, r);
    focusPress(FocusDirection::OtherWay, r, r);
    focusRelease(r, r);
    EXPECT_EQ(r.log, (std::vector<std::string>{
                         Recorder::command("074,0"), "pause 100", Recorder::command("030,3"), "pause 100",
                         Recorder::command("072,0"), "send FF FF 04 46 30 32 40", "pause 10",
                         "send FF FF 04 4B 30 30 42", "pause 50", "send FF FF 04 46 30 31 43", "pause 10",
                         "send FF FF 04 4B 30 30 42", "pause 50"}));
}

TEST(SerialCommands, EventLoopPauseKeepsEventsFlowing)
{
    EventLoopPause pause;
    bool delivered = false;
    QTimer::singleShot(5, [&] { delivered = true; });
    QElapsedTimer clock;
    clock.start();
    // The 5 ms timer fires during the 40 ms pause, which shows the pause runs the event loop
    // rather than blocking the thread.
    pause.pause(40);
    EXPECT_GE(clock.elapsed(), 40);
    EXPECT_TRUE(delivered);
}

TEST(SerialSettings, SettingsTextParsesOrNamesTheBadField)
{
    EXPECT_EQ(commSettingsText(19200, 'N', 8, 1), QStringLiteral("baud=19200 parity=N data=8 stop=1"));
    // Lower-case parity is accepted and stored in upper case, as the 'E' check below shows.
    const auto good = buildCommSettings(commSettingsText(9600, 'e', 7, 2));
    ASSERT_TRUE(good) << good.error();
    EXPECT_EQ(good->baud, 9600);
    EXPECT_EQ(good->parity, 'E');
    EXPECT_EQ(good->dataBits, 7);
    EXPECT_EQ(good->stopBits, 2);

    // Each bad text must produce an error that names the offending field. A text with fields
    // missing gives an error containing "expected", and a non-numeric baud gives one naming
    // "baud".
    const std::pair<QString, const char *> bad[] = {
        {commSettingsText(0, 'N', 8, 1), "baud"},
        {commSettingsText(19200, 'X', 8, 1), "parity"},
        {commSettingsText(19200, 'N', 9, 1), "data"},
        {commSettingsText(19200, 'N', 4, 1), "data"},
        {commSettingsText(19200, 'N', 8, 3), "stop"},
        {QStringLiteral("baud=19200 parity=N"), "expected"},
        {QStringLiteral("baud=fast parity=N data=8 stop=1"), "baud"},
    };
    for (const auto &[text, field] : bad) {
        const auto result = buildCommSettings(text);
        ASSERT_FALSE(result) << text.toStdString();
        EXPECT_NE(result.error().find(field), std::string::npos) << result.error();
    }
}

TEST(SerialSettings, PortMapComesFromTheSettingsFile)
{
    tv::core::MemorySettings settings;
    // Empty settings give exactly the default map.
    EXPECT_EQ(serialPortPathsFrom(settings), defaultSerialPortPaths());
    // The keys count from 1, so SerialPort2 sets the second entry. Its value is trimmed of
    // surrounding spaces, and the entries not set keep their defaults.
    settings.writeString(tv::core::Store::File, QStringLiteral("Setting"), QStringLiteral("SerialPort2"),
                         QStringLiteral(" /dev/ttyS0 "));
    settings.writeString(tv::core::Store::File, QStringLiteral("Setting"), QStringLiteral("SerialPort4"),
                         QStringLiteral("/dev/serial/by-id/camera"));
    EXPECT_EQ(serialPortPathsFrom(settings),
              (QStringList{"/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyUSB2", "/dev/serial/by-id/camera"}));
    EXPECT_EQ(serialWriteTimeoutMs(12, 19200), 1006);
    EXPECT_EQ(serialWriteTimeoutMs(512, 50), 113640);
    // A huge block is capped at 600000 ms, and a zero baud rate still yields a finite time-out,
    // 12000 ms for one byte.
    EXPECT_EQ(serialWriteTimeoutMs(std::size_t(1) << 40, 1), 600000);
    EXPECT_EQ(serialWriteTimeoutMs(1, 0), 12000);
    // Stored selections outside 1 to 4 fall back to port 1.
    const std::pair<int, int> selections[] = {{0, 1}, {1, 1}, {4, 4}, {5, 1}, {-3, 1}};
    for (const auto &[stored, port] : selections)
        EXPECT_EQ(serialPortSelection(stored), port) << stored;
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_pty.ok()) << "no pseudo-terminal: " << std::strerror(errno); }

    // Opens the pty's slave and starts the worker; failures are collected.
    void open(CSerialCtrl &ctrl, int bufferSize = kCameraWriteBuffer)
    {
        // Using ctrl as the context object ties the connection to the port's lifetime. Failures
        // are kept as "title|text" so one join can print them all.
        QObject::connect(
            &ctrl, &CSerialCtrl::failureReported, &ctrl,
            [this](const QString &title, const QString &text) { m_failures << title + '|' + text; });
        // ASSERT inside a helper ends only the helper; the calling test goes on even when the open
        // failed.
        ASSERT_TRUE(ctrl.OpenPath(m_pty.path(), kCameraBaud, 'N', 8, 1, kCameraEvents, bufferSize))
            << ctrl.openError().toStdString();
    }

    Pty m_pty;
    QStringList m_failures;
};

TEST_F(SerialPortTest, PortsOutsideOneToFourAreRefusedUntouched)
{
    CSerialCtrl ctrl;
    // Every port of the map names the pty: opening any of them would show.
    ctrl.setPortPaths({m_pty.path(), m_pty.path(), m_pty.path(), m_pty.path()});
    // Every path names the pty, so any attempt to open a refused port would raise this count.
    const int files = openFileCount();
    for (const int port : {0, 5, -1, 99}) {
        EXPECT_FALSE(ctrl.Open(port)) << port;
        EXPECT_FALSE(ctrl.isOpen());
        EXPECT_TRUE(ctrl.openError().contains(QString::number(port))) << ctrl.openError().toStdString();
    }
    EXPECT_EQ(openFileCount(), files);
    // Buffer sizes of zero, negative values and anything above 1 MiB are refused before any open,
    // and the error names the rejected size.
    for (const int bufferSize : {0, -1, (1 << 20) + 1}) {
        EXPECT_FALSE(ctrl.OpenPath(m_pty.path(), kCameraBaud, 'N', 8, 1, kCameraEvents, bufferSize));
        EXPECT_TRUE(ctrl.openError().contains(QString::number(bufferSize))) << ctrl.openError().toStdString();
    }
    EXPECT_EQ(openFileCount(), files);
    EXPECT_FALSE(ctrl.WriteText("030,1"));
    EXPECT_FALSE(ctrl.StartMonitoring());
}

TEST_F(SerialPortTest, NumberedPortGoesThroughTheMap)
{
    CSerialCtrl ctrl;
    // Only three paths are given, and the second is empty; Open(3) takes the third entry, which
    // counts from 1.
    ctrl.setPortPaths({QStringLiteral("/dev/ttyUSB0"), QString(), m_pty.path()});
    EXPECT_EQ(ctrl.portPaths()[1], "/dev/ttyUSB1"); // an empty entry keeps its default
    QSignalSpy received(&ctrl, &CSerialCtrl::byteReceived);
    ASSERT_TRUE(ctrl.Open(3)) << ctrl.openError().toStdString();
    EXPECT_EQ(ctrl.port(), 3);
    ASSERT_TRUE(ctrl.StartMonitoring());
    settle(50);
    ASSERT_TRUE(m_pty.write(bytesOf("x")));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0][0].value<quint8>(), 'x');
    // The second signal argument is the port number the control was opened with.
    EXPECT_EQ(received[0][1].toInt(), 3);
}

TEST_F(SerialPortTest, WritesArriveByteExact)
{
    CSerialCtrl ctrl;
    open(ctrl);
    // A port opened by path rather than by number reports port 0.
    EXPECT_EQ(ctrl.port(), 0);
    QSignalSpy written(&ctrl, &CSerialCtrl::blockWritten);
    ASSERT_TRUE(ctrl.StartMonitoring());
    // WriteText sends the text as it is, while SerialCommandSink below wraps it in the framed
    // command block.
    ASSERT_TRUE(ctrl.WriteText("030,1"));
    EXPECT_EQ(hex(m_pty.read(5)), "30 33 30 2C 31");

    SerialCommandSink sink(ctrl);
    sink.sendCommand("030,1");
    EXPECT_EQ(hex(m_pty.read(12)), "06 00 00 00 05 30 33 30 2C 31 2E 08");
    // Raw bytes: nothing of the line discipline touches CR, LF, XON or NUL.
    const std::vector<std::uint8_t> raw = {0x00, 0x0A, 0x0D, 0x11, 0x13, 0x03, 0xFF, 0x7F};
    // Reading one byte more than was sent, with a short time-out, shows that nothing extra such as
    // an added CR arrives.
    ASSERT_TRUE(ctrl.Write(raw));
    EXPECT_EQ(m_pty.read(raw.size() + 1, 300), raw);
    ASSERT_TRUE(waitUntil([&] { return written.size() == 3; }));
    // The first argument of blockWritten is the byte count; the second block was the 12-byte
    // framed command.
    EXPECT_EQ(written[1][0].toInt(), 12);
    settle(100);
    EXPECT_TRUE(m_failures.isEmpty()) << m_failures.join('\n').toStdString(); // no modem lines: quiet
}

TEST_F(SerialPortTest, OnePendingBlockCutToTheBuffer)
{
    CSerialCtrl ctrl;
    open(ctrl, 4);
    // Before monitoring starts nothing goes out; the newer block replaces the older.
    ASSERT_TRUE(ctrl.WriteText("first"));
    ASSERT_TRUE(ctrl.WriteText("second"));
    EXPECT_TRUE(m_pty.read(1, 200).empty());
    ASSERT_TRUE(ctrl.StartMonitoring());
    // Asking for 10 bytes within 500 ms shows that no remainder of either block follows.
    EXPECT_EQ(m_pty.read(10, 500), bytesOf("seco"));
}

TEST_F(SerialPortTest, ReceivedBytesArriveInOrder)
{
    CSerialCtrl ctrl;
    open(ctrl);
    std::vector<std::uint8_t> received;
    QObject::connect(&ctrl, &CSerialCtrl::byteReceived, &ctrl, [&](quint8 byte, int port) {
        received.push_back(byte);
        EXPECT_EQ(port, 0);
    });
    ASSERT_TRUE(ctrl.StartMonitoring());
    settle(50);
    std::vector<std::uint8_t> sent;
    // 768 bytes of (i * 7) mod 256, so the values repeat in a pattern that any reordering or loss
    // would break across several reads.
    for (int i = 0; i < 3 * 256; ++i)
        sent.push_back(static_cast<std::uint8_t>(i * 7));
    ASSERT_TRUE(m_pty.write(sent));
    ASSERT_TRUE(waitUntil([&] { return received.size() >= sent.size(); }));
    // Waiting again after all bytes have arrived catches duplicates, which the equality below
    // would then reject.
    settle(50);
    EXPECT_EQ(received, sent);
}

TEST_F(SerialPortTest, ConfigurationFailureIsReportedAndThePortStaysOpen)
{
    struct Case {
        char parity;
        quint32 mask;
        const char *label;
    };
    // Parity 'X' fails the BuildCommDCB() step, and the extra 0x10000 mask bit fails the
    // SetCommMask() step; the open itself still succeeds in both cases.
    const Case cases[] = {{'X', kCameraEvents, "BuildCommDCB()"},
                          {'N', 0x10000 | kCameraEvents, "SetCommMask()"}};
    for (const Case &c : cases) {
        CSerialCtrl ctrl;
        QSignalSpy failures(&ctrl, &CSerialCtrl::failureReported);
        ASSERT_TRUE(ctrl.OpenPath(m_pty.path(), kCameraBaud, c.parity, 8, 1, c.mask));
        // The failure arrives through the event loop after OpenPath returns, so the test has to
        // wait for it.
        ASSERT_TRUE(waitUntil([&] { return failures.size() == 1; })) << c.label;
        EXPECT_EQ(failures[0][0].toString(), "Application Error");
        const QString text = failures[0][1].toString();
        EXPECT_TRUE(text.startsWith(QStringLiteral("WARNING:  %1 Failed with the following error: \n")
                                        .arg(QLatin1StringView(c.label))))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("\nPort: 0\n"))) << text.toStdString();
        ASSERT_TRUE(ctrl.StartMonitoring());
        ASSERT_TRUE(ctrl.WriteText("K"));
        EXPECT_EQ(m_pty.read(1), bytesOf("K")) << c.label;
    }
}

TEST_F(SerialPortTest, StuckWriteIsReportedAndThePortRecovers)
{
    // The master reads nothing, so the line fills up; the fast rate keeps the
    // worker's time-out short.
    constexpr int kBlock = 65536;
    CSerialCtrl ctrl;
    QSignalSpy written(&ctrl, &CSerialCtrl::blockWritten);
    QSignalSpy failures(&ctrl, &CSerialCtrl::failureReported);
    // The high baud rate keeps the worker's write time-out short, and the large buffer lets one
    // block outrun what the pty holds.
    ASSERT_TRUE(ctrl.OpenPath(m_pty.path(), 4000000, 'N', 8, 1, kCameraEvents, kBlock));
    ASSERT_TRUE(ctrl.StartMonitoring());
    const std::vector<std::uint8_t> block(kBlock, 0x55);
    // The loop runs at most eight rounds and stops as soon as a failure appears, because the
    // master never reads and the line eventually stalls.
    for (int round = 0; round < 8 && failures.isEmpty(); ++round) {
        const qsizetype before = written.size();
        ASSERT_TRUE(ctrl.Write(block));
        ASSERT_TRUE(waitUntil([&] { return written.size() > before || !failures.isEmpty(); }, 10000));
    }
    ASSERT_EQ(failures.size(), 1);
    const QString text = failures[0][1].toString();
    EXPECT_EQ(text, "WARNING:  GetOverlappedResults() in WriteFile() Failed with the following error: \n"
                    "Operation timed out\nPort: 0\n");

    // The count is never reached, so this drains for the full 300 ms and discards the result,
    // freeing the line for the next write.
    m_pty.read(std::size_t(1) << 30, 300); // what did get through
    ASSERT_TRUE(ctrl.WriteText("K"));
    EXPECT_EQ(m_pty.read(2, 500), bytesOf("K"));
    // The recovered write adds no second failure report.
    EXPECT_EQ(failures.size(), 1);
}

TEST_F(SerialPortTest, MissingDeviceFailsToOpenWithTheReason)
{
    CSerialCtrl ctrl;
    QSignalSpy failures(&ctrl, &CSerialCtrl::failureReported);
    const int files = openFileCount();
    // The open fails at once with the reason in openError; no failureReported signal follows and
    // no descriptor is left open.
    EXPECT_FALSE(ctrl.OpenPath(QStringLiteral("/dev/thermavist-no-such-port")));
    EXPECT_FALSE(ctrl.openError().isEmpty());
    EXPECT_FALSE(ctrl.isOpen());
    settle(50);
    EXPECT_EQ(failures.size(), 0);
    EXPECT_EQ(openFileCount(), files);
}

TEST_F(SerialPortTest, VanishedDeviceIsReportedOnceAndCloseStillWorks)
{
    auto ctrl = std::make_unique<CSerialCtrl>();
    ctrl->setPortPaths({m_pty.path()});
    QSignalSpy failures(ctrl.get(), &CSerialCtrl::failureReported);
    ASSERT_TRUE(ctrl->Open(1)) << ctrl->openError().toStdString();
    ASSERT_TRUE(ctrl->StartMonitoring());
    ASSERT_TRUE(ctrl->WriteText("074,0"));
    EXPECT_EQ(m_pty.read(5), bytesOf("074,0"));

    // With the master gone, reads on the slave fail and the worker reports the failure through the
    // event loop.
    m_pty.closeMaster();
    ASSERT_TRUE(waitUntil([&] { return failures.size() >= 1; }));
    // The long settle shows that the ongoing read errors are reported only once.
    settle(500);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0][0].toString(), "Application Error");
    const QString text = failures[0][1].toString();
    EXPECT_TRUE(text.startsWith("WARNING:  ReadFile() Failed with the following error: \n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\nPort: 1\n")) << text.toStdString();
    // After the failure the port counts as closed, so writes are refused. Two Close calls and the
    // destruction must still run without trouble.
    EXPECT_FALSE(ctrl->isOpen());
    EXPECT_FALSE(ctrl->WriteText("072,0"));
    settle(100);
    EXPECT_EQ(failures.size(), 1);
    ctrl->Close();
    ctrl->Close();
    ctrl.reset();
}

TEST_F(SerialPortTest, ReopenAndDestroyWhileBusy)
{
    Pty other;
    ASSERT_TRUE(other.ok());
    auto ctrl = std::make_unique<CSerialCtrl>();
    open(*ctrl);
    ASSERT_TRUE(ctrl->StartMonitoring());
    // A second Open closes the first port and takes the new one.
    ASSERT_TRUE(ctrl->OpenPath(other.path()));
    ASSERT_TRUE(ctrl->StartMonitoring());
    ASSERT_TRUE(ctrl->WriteText("072,0"));
    EXPECT_EQ(other.read(5), bytesOf("072,0"));
    EXPECT_TRUE(m_pty.read(1, 100).empty());
    // Destroyed with a block queued and bytes coming in: the block still goes out.
    ASSERT_TRUE(other.write(bytesOf("answer")));
    // The control is destroyed with this block still queued and the answer bytes unread, yet the
    // destructor still sends the block out.
    ASSERT_TRUE(ctrl->WriteText("074,0"));
    ctrl.reset();
    EXPECT_EQ(other.read(5), bytesOf("074,0"));
}

} // namespace
