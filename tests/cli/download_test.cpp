// thermavist-cli download against the camera emulator: the samples an empty
// camera folder gets, the copies, the overwrite choice, the range check.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using tv::test::cli;
using tv::test::CliRun;

QJsonObject json(const CliRun &run)
{
    // Output is trimmed before parsing; text that is not a JSON object gives an empty object, so
    // its fields read as 0.
    return QJsonDocument::fromJson(run.out.trimmed()).object();
}

TEST(CliDownload, CopiesTheEmulatedMemoryAndSkipsWhatIsThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString memory = dir.filePath("camera"), target = dir.filePath("out");
    // --count only reports how many files the emulated memory holds; the empty folder is filled
    // with samples first.
    const CliRun count = cli({"download", "--camera", "rseries", "--emulate", memory, "--count"});
    ASSERT_EQ(count.status, 0) << count.err.toStdString();
    EXPECT_GE(count.out.trimmed().toInt(), 2); // the samples filled the empty folder

    const CliRun first =
        cli({"download", "--camera", "rseries", "--emulate", memory, "-o", target, "--json"});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    const QJsonObject copied = json(first);
    // Into an empty target every file is copied, so copied equals count.
    EXPECT_EQ(copied["copied"].toInt(), copied["count"].toInt());
    const QJsonArray files = copied["files"].toArray();
    ASSERT_FALSE(files.isEmpty());
    EXPECT_TRUE(files[0].toString().endsWith("IMAGE001.IRI"));
    // What arrived is what the camera holds, byte for byte.
    QFile source(QDir(memory).filePath(QDir(memory).entryList(QDir::Files, QDir::Name).first()));
    QFile arrived(files[0].toString());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly) && arrived.open(QIODevice::ReadOnly));
    EXPECT_EQ(source.readAll(), arrived.readAll());

    // A second run into the same target copies nothing and skips every file already there.
    const CliRun again =
        cli({"download", "--camera", "rseries", "--emulate", memory, "-o", target, "--json"});
    ASSERT_EQ(again.status, 0);
    EXPECT_EQ(json(again)["copied"].toInt(), 0);
    EXPECT_EQ(json(again)["skipped"].toInt(), copied["count"].toInt());
    const CliRun overwrite = cli({"download", "--camera", "rseries", "--emulate", memory, "-o", target,
                                  "--overwrite", "all", "--range", "2-2", "--sync-time", "--json"});
    ASSERT_EQ(overwrite.status, 0);
    EXPECT_EQ(json(overwrite)["copied"].toInt(), 1);
    EXPECT_TRUE(json(overwrite)["clockSet"].toBool());

    const CliRun backwards =
        cli({"download", "--camera", "rseries", "--emulate", memory, "-o", target, "--range", "3-2"});
    EXPECT_EQ(backwards.status, 2);
    EXPECT_TRUE(backwards.err.contains("File range error!")) << backwards.err.toStdString();
}

TEST(CliDownload, R8FlowCamerasNameTheFilesAfterTheirOwnNumbersAndAFaultyFileFails)
{
    QTemporaryDir dir;
    const CliRun r8 = cli(
        {"download", "--camera", "v9", "--emulate", dir.filePath("v9"), "-o", dir.filePath("out"), "--json"});
    ASSERT_EQ(r8.status, 0) << r8.err.toStdString();
    EXPECT_TRUE(json(r8)["files"].toArray()[0].toString().endsWith("IR000001.jpg"));
    EXPECT_TRUE(json(r8)["message"].toString().startsWith("3 file(s) was read from Radiometex V9."));

    // An R-series file with the byte-sum trailer served wrong: three attempts, then string 224 and 205.
    const QString memory = dir.filePath("faulty");
    // This count run is only there to fill the emulated folder with samples.
    ASSERT_EQ(cli({"download", "--camera", "rseries", "--emulate", memory, "--count"}).status, 0);
    const QStringList names = QDir(memory).entryList(QDir::Files, QDir::Name);
    // The second file by name is renamed to 2-corrupt.IRI.
    ASSERT_TRUE(QFile::rename(QDir(memory).filePath(names[1]), QDir(memory).filePath("2-corrupt.IRI")));
    const CliRun faulty =
        cli({"download", "--camera", "rseries", "--emulate", memory, "-o", dir.filePath("f"), "--json"});
    // The first file is still copied, but the run exits with 1 and writes no IMAGE002.IRI.
    EXPECT_EQ(faulty.status, 1);
    EXPECT_EQ(json(faulty)["copied"].toInt(), 1);
    EXPECT_TRUE(json(faulty)["message"].toString().contains("The No:2 file checksum error"))
        << faulty.out.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("f/IMAGE002.IRI")));
}

} // namespace
