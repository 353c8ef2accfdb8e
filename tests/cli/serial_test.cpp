// thermavist-cli serial against a pseudo-terminal pair: the tool opens the
// slave, the test reads and answers on the master.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using tv::test::cli;
using tv::test::CliRun;

class SerialPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The posix_openpt, grantpt, unlockpt and ptsname calls are the standard sequence for a
        // usable pseudo-terminal. The slave's path is what the tool receives as --port.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(::grantpt(m_master), 0);
        ASSERT_EQ(::unlockpt(m_master), 0);
        m_path = QString::fromLocal8Bit(::ptsname(m_master));
        // Held open so that the line stays up after the tool closes its end.
        m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY);
        ASSERT_GE(m_slave, 0);
        // cfmakeraw turns off echo and character translation on the line, so what the test reads
        // on the master is only what the tool wrote, byte for byte.
        termios raw{};
        ::tcgetattr(m_slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slave, TCSANOW, &raw);
    }
    void TearDown() override
    {
        // SetUp can stop at a failed assertion while a descriptor is still -1, so each descriptor
        // is closed only if it was opened.
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
    }

    // What arrives at the master within timeoutMs; stops early at count bytes.
    QByteArray readMaster(qsizetype count, int timeoutMs)
    {
        // Polls in 10 ms slices so the deadline is checked even when nothing arrives. A read that
        // returns zero or an error ends the wait early. One read takes up to 256 bytes, so the
        // result can be longer than count.
        QByteArray got;
        const QDeadlineTimer deadline(timeoutMs);
        while (got.size() < count && !deadline.hasExpired()) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, n);
        }
        return got;
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};

TEST_F(SerialPty, SendAndBlockArriveByteExact)
{
    struct Case {
        QStringList args;
        QByteArray wire;
    };
    // Lowercase hex with a space between pairs is accepted and is echoed in uppercase with single
    // spaces. A --baud value does not change the bytes sent.
    const Case cases[] = {
        {{"--send", "030,1"}, "06 00 00 00 05 30 33 30 2C 31 2E 08"},
        {{"--block", "FF FF 04 4B 30 31 4E"}, "FF FF 04 4B 30 31 4E"},
        {{"--block", "ffff04443030 40", "--baud", "9600"}, "FF FF 04 44 30 30 40"},
    };
    for (const Case &c : cases) {
        const CliRun run = cli(QStringList{"serial", "--port", m_path} + c.args);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QByteArray wire = QByteArray::fromHex(c.wire);
        // Asking for one byte more than expected makes the read wait the full 500 ms, so any extra
        // byte the tool sent appears in the comparison.
        EXPECT_EQ(readMaster(wire.size() + 1, 500).toHex(' ').toUpper(), c.wire);
        // The report repeats the spaced uppercase hex that went on the wire, with the byte count
        // in front. For example, the third case reports 7 bytes.
        EXPECT_EQ(run.out, "sent " + QByteArray::number(wire.size()) + " bytes: " + c.wire + '\n');
    }
}

TEST_F(SerialPty, ListenShowsTheAnswer)
{
    // The tool runs as its own process here rather than through cli() because it must still be
    // running while the test answers on the master.
    QProcess process;
    process.start(QStringLiteral(TV_APP_DIR "thermavist-cli"),
                  {"serial", "--port", m_path, "--send", "074,0", "--listen", "3000"});
    ASSERT_TRUE(process.waitForStarted());
    // The answer is written only after the whole command has arrived, so the tool is already
    // inside its --listen window when the reply lands.
    const QByteArray command = readMaster(12, 30000);
    ASSERT_EQ(command.toHex(' ').toUpper(), "06 00 00 00 05 30 37 34 2C 30 2F 08");
    const QByteArray answer("\x06\x00\x0D\xFF", 4);
    ASSERT_EQ(::write(m_master, answer.constData(), answer.size()), answer.size());
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The output reports the bytes sent and then the bytes received, in that order.
    EXPECT_EQ(process.readAllStandardOutput(),
              "sent 12 bytes: 06 00 00 00 05 30 37 34 2C 30 2F 08\nreceived 4 bytes: 06 00 0D FF\n");
}

TEST_F(SerialPty, BadArgumentsAndMissingDevices)
{
    struct Case {
        QStringList args;
        int status;
        const char *message;
    };
    const QString path = m_path;
    // Argument errors exit with 2 and device errors with 1. Every case must fail without printing
    // anything on standard output; a bare number as the port gets its own message.
    const Case cases[] = {
        {{"--send", "030,1"}, 2, "--port DEVICE is required"},
        {{"--port", path}, 2, "--send TEXT or --block HEX"},
        {{"--port", path, "--block", "FF F"}, 2, "pairs of hex digits"},
        {{"--port", path, "--block", "F F"}, 2, "pairs of hex digits"},
        {{"--port", path, "--block", "GG"}, 2, "pairs of hex digits"},
        {{"--port", path, "--send", "1", "--block", "FF"}, 2, "once"},
        {{"--port", path, "--send", "1", "--baud", "0"}, 2, "--baud"},
        {{"--port", path, "--send", "1", "--listen", "-5"}, 2, "--listen"},
        {{"--port", "5", "--send", "1"}, 2, "numbered 1 to 4"},
        {{"--port", path, "--send", "1", "--parity", "E"}, 2, "unknown argument"},
        {{"--port", "/dev/thermavist-no-such-port", "--send", "1"},
         1,
         "cannot open /dev/thermavist-no-such-port: No such file or directory"},
        {{"--port", "/dev/null", "--send", "1"}, 1, "cannot open /dev/null"},
    };
    for (const Case &c : cases) {
        const CliRun run = cli(QStringList{"serial"} + c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString() << '\n' << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    // None of the failing runs may have put a byte on the line, including those that named the
    // real port.
    EXPECT_TRUE(readMaster(1, 100).isEmpty());

    // --help is not an error: it exits with 0 and prints its usage on standard output.
    const CliRun help = cli({"serial", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: thermavist-cli serial --port DEVICE"));
}

} // namespace
