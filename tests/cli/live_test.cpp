// thermavist-cli live: an emulated camera through its back-end, recorded and
// read back as a film.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using tv::test::cli;
using tv::test::CliRun;

TEST(CliLive, EmulatedCamerasStreamAndRecordEveryKthFrame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *camera : {"R8", "Radiometex V9", "QA106"}) {
        SCOPED_TRACE(camera);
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
        EXPECT_LE(irv["frames"].toInt(), summary["frames"].toInt() / 3);
    }
}

TEST(CliLive, RefusesUnknownCamerasAndSaysWhyADeviceDoesNotOpen)
{
    const CliRun unknown = cli({"live", "--camera", "XYZ", "--emulate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("'XYZ' is not a camera")) << unknown.err.toStdString();
    const CliRun both = cli({"live", "--camera", "R8", "--emulate", "--device"});
    EXPECT_EQ(both.status, 2);
    const CliRun device = cli({"live", "--camera", "R8", "--device", "--frames", "2"});
    EXPECT_EQ(device.status, 1);
    EXPECT_TRUE(device.err.contains("Can not open  device!") || device.err.contains("Can not open device!"))
        << device.err.toStdString();
}

} // namespace
