// thermavist-cli live: an emulated camera through its back-end, recorded and
// read back as a film.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

using tv::test::cli;
using tv::test::CliRun;

// Drives the live command against emulated cameras and checks what it prints and writes. With
// --json the command prints lines as it runs, and the last line is a JSON summary that each test
// parses. Recordings it writes are read back with irv info. The tests cover recording every third
// frame, camera and device errors, alarm and auto-capture saves that must not overwrite each
// other, a stop on SIGTERM that leaves a complete film and data file, and refusal of bad objects.
TEST(CliLive, EmulatedCamerasStreamAndRecordEveryKthFrame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *camera : {"R8", "Radiometex V9", "QA106"}) {
        SCOPED_TRACE(camera);
        // Each camera records to its own path in the shared folder.
        const QString film = dir.filePath(camera);
        const CliRun run = cli({"live", "--camera", camera, "--emulate", "--frames", "12", "--record",
                                "--record-every", "3", "--film", film, "--json"});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        const QJsonObject summary = QJsonDocument::fromJson(lines.last()).object();
        EXPECT_GE(summary["frames"].toInt(), 12);
        const QString recording = summary["recording"].toString();
        ASSERT_TRUE(QFile::exists(recording)) << recording.toStdString();

        const CliRun info = cli({"irv", "info", "--json", recording});
        ASSERT_EQ(info.status, 0) << info.err.toStdString();
        const QJsonObject irv = QJsonDocument::fromJson(info.out).object();
        EXPECT_EQ(irv["model"].toString(), summary["model"].toString());
        // Frames 3, 6, 9, 12 at least; the camera may have sent one more in time.
        EXPECT_GE(irv["frames"].toInt(), 4);
        // With --record-every 3 at most one in three of the frames seen is recorded; for example,
        // 13 frames allow at most 4.
        EXPECT_LE(irv["frames"].toInt(), summary["frames"].toInt() / 3);
    }
}

TEST(CliLive, RefusesUnknownCamerasAndSaysWhyADeviceDoesNotOpen)
{
    const CliRun unknown = cli({"live", "--camera", "XYZ", "--emulate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("'XYZ' is not a camera")) << unknown.err.toStdString();
    // --emulate and --device together are a usage error. Opening a real device that fails gives
    // status 1, and the message is accepted with one or two spaces.
    const CliRun both = cli({"live", "--camera", "R8", "--emulate", "--device"});
    EXPECT_EQ(both.status, 2);
    const CliRun device = cli({"live", "--camera", "R8", "--device", "--frames", "2"});
    EXPECT_EQ(device.status, 1);
    EXPECT_TRUE(device.err.contains("Can not open  device!") || device.err.contains("Can not open device!"))
        << device.err.toStdString();
}

TEST(CliLive, AlarmsAndAutoCaptureSaveUnderNamesThatNeverOverwrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An R8 saves camera JPEGs named by the second: the alarm and auto capture
    // both save every second, so two saves share a second all the time.
    const CliRun run = cli({"live", "--camera", "R8", "--emulate", "--seconds", "3.5", "--alarm-max", "-100",
                            "--alarm-interval", "1", "--alarm-save", "--auto-capture", "1", "--capture-dir",
                            dir.path(), "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject summary = QJsonDocument::fromJson(run.out.trimmed().split('\n').last()).object();
    const QJsonArray alarms = summary["alarms"].toArray();
    const QJsonArray autoCaptures = summary["autoCaptures"].toArray();
    // Whole seconds of the clock: at most one action per second started.
    ASSERT_GE(alarms.size(), 2);
    EXPECT_LE(alarms.size(), 5);
    ASSERT_GE(autoCaptures.size(), 2);
    QSet<QString> written;
    for (const QJsonValue &alarm : alarms) {
        // With --alarm-max -100 every frame is above the limit, so each alarm is a high crossing.
        EXPECT_EQ(alarm["crossing"].toString(), "high");
        written.insert(alarm["saved"].toString());
    }
    for (const QJsonValue &capture : autoCaptures)
        written.insert(capture.toString());
    // The set drops repeated paths, so equal sizes mean no two saves shared a file name.
    EXPECT_EQ(written.size(), alarms.size() + autoCaptures.size()); // every save its own file
    for (const QString &path : written)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    // The number of JPG files on disk must match the distinct saved paths, so no save replaced
    // another.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.JPG"}, QDir::Files).size(), written.size());
}

TEST(CliLive, SigtermEndsWithTheFilmAndTheDataFileComplete)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = dir.filePath("objects.csv");
    // Uses QProcess directly rather than cli() because the test must signal a process that is
    // still running.
    QProcess live;
    live.start(QStringLiteral(TV_APP_DIR "thermavist-cli"),
               {"live", "--camera", "QA103", "--emulate", "--seconds", "120", "--record", "--film",
                dir.path(), "--object", "box:10,10,60,40", "--object", "spot:20,20", "--record-data", data,
                "--json"});
    ASSERT_TRUE(live.waitForStarted());
    // Two per-second lines: frames arrive and at least one row set is due.
    QByteArray out;
    // Reads until two lines have arrived or the process exits, waiting up to 5 seconds for each
    // chunk.
    while (out.count('\n') < 2 && live.state() == QProcess::Running) {
        live.waitForReadyRead(5000);
        out += live.readAllStandardOutput();
    }
    ASSERT_EQ(live.state(), QProcess::Running) << live.readAllStandardError().toStdString();
    live.terminate(); // SIGTERM
    // Allows up to 60 seconds for the command to finish the film and the data file after the
    // signal.
    ASSERT_TRUE(live.waitForFinished(60000));
    out += live.readAllStandardOutput();
    ASSERT_EQ(live.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(live.exitCode(), 0) << live.readAllStandardError().toStdString();
    const QJsonObject summary = QJsonDocument::fromJson(out.trimmed().split('\n').last()).object();
    EXPECT_EQ(summary["stoppedBy"].toString(), "SIGTERM");
    const int rows = summary["dataRows"].toInt();
    ASSERT_GE(rows, 2);

    QFile csv(data);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray text = csv.readAll();
    ASSERT_TRUE(text.endsWith("\r\n"));
    // Rows end in CRLF. Chopping the final pair and splitting on newline leaves a trailing
    // carriage return on each line, so the header is compared with that carriage return.
    const QList<QByteArray> lines = text.chopped(2).split('\n');
    // Expects the header plus one line per row counted in the summary.
    ASSERT_EQ(lines.size(), rows + 1);
    EXPECT_EQ(lines[0], "Frame,Object,Type,Value1,Value2,Value3,Value4\r");
    EXPECT_TRUE(lines[1].contains(",R1,Rect,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(",S1,Point,0,,")) << lines[2].toStdString();
    for (const QByteArray &line : lines.mid(1))
        EXPECT_EQ(line.count(','), 6) << line.toStdString();

    const CliRun info = cli({"irv", "info", "--json", summary["recording"].toString()});
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_GE(QJsonDocument::fromJson(info.out).object()["frames"].toInt(), 1);
}

TEST(CliLive, RefusesObjectsOutsideTheFrameAndDataWithoutObjects)
{
    // A spot beyond the frame and a box with three numbers are usage errors with their own
    // messages.
    const CliRun outside = cli({"live", "--camera", "QA103", "--emulate", "--object", "spot:5000,10"});
    EXPECT_EQ(outside.status, 2);
    EXPECT_TRUE(outside.err.contains("lies outside")) << outside.err.toStdString();
    const CliRun malformed = cli({"live", "--camera", "QA103", "--emulate", "--object", "box:1,2,3"});
    EXPECT_EQ(malformed.status, 2);
    EXPECT_TRUE(malformed.err.contains("box takes 4 numbers")) << malformed.err.toStdString();
    // --record-data without any --object is a usage error.
    const CliRun noObjects = cli({"live", "--camera", "QA103", "--emulate", "--record-data", "x.csv"});
    EXPECT_EQ(noObjects.status, 2);
}

} // namespace
