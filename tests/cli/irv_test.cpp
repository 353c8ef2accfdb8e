// thermavist-cli synth writes IRV recordings of every model code, and irv info
// reads them back.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using tv::test::cli;
using tv::test::CliRun;

namespace {

// Checks that synth with --format irv-all writes one IRV recording per kind in kRecordings plus an
// RV9 film, and that irv info reads each one back with the expected model, size, layout and frame
// count. IrvSynth generates all files once per suite into a shared temporary folder. Every test
// reads from that folder through file(), and the folder is deleted after the last test. Further
// tests check that synth output is byte for byte repeatable, that the film wraps the RV9 recording
// at an aligned offset, and that cut or malformed files are reported.
struct Recording {
    const char *kind;
    const char *model;       // plays as
    const char *headerModel; // stored
    int width, height;
    // recordSize is the byte count of one frame record and firstFrame is the offset of the first
    // record. A file of n frames is therefore firstFrame + n * stride bytes.
    qint64 recordSize, firstFrame;
    // visible adds a 102400-byte picture to each frame's stride. inverted is compared with the
    // invertedData flag that irv info reports.
    bool visible, inverted;
    int curveIndex; // -1: none
    int tableValues;
};

// One row per synth kind. The D kinds store D-1, D-2 or D-4 in the header but play as S3.
const Recording kRecordings[] = {
    {"irv-qa102", "QA102", "QA102", 320, 256, 163840, 68, false, false, -1, 0},
    {"irv-qa103", "QA103", "QA103", 320, 240, 154240, 68, false, false, -1, 0},
    {"irv-qb201", "QB201", "QB201", 320, 240, 154240, 68, false, false, -1, 0},
    {"irv-qa101", "QA101", "QA101", 320, 240, 154240, 68, false, false, 1, 0},
    {"irv-qa104", "QA104", "QA104", 320, 240, 154240, 68, false, false, -1, 0},
    {"irv-qa104-v", "QA104", "QA104", 320, 240, 154240, 68, true, false, -1, 0},
    {"irv-qa105", "QA105", "QA105", 384, 288, 222976, 68, false, false, -1, 0},
    {"irv-qa105-inv", "QA105", "QA105", 384, 288, 222976, 68, false, true, -1, 0},
    {"irv-rv8", "RV8", "RV8", 384, 288, 222976, 68, false, false, -1, 0},
    {"irv-r8", "R8", "R-8", 160, 120, 40960, 45056, false, false, -1, 12288},
    {"irv-r8-4096", "R8", "R-8", 160, 120, 40960, 45056, false, false, -1, 4096},
    {"irv-s3", "S3", "S3", 160, 120, 40960, 45056, false, false, -1, 12288},
    {"irv-d1", "S3", "D-1", 160, 120, 40960, 65536, false, false, -1, 0},
    {"irv-d2", "S3", "D-2", 160, 120, 40960, 65536, false, false, -1, 0},
    {"irv-d4", "S3", "D-4", 160, 120, 40960, 65536, false, false, -1, 0},
    {"irv-d9", "D9", "D-9", 384, 288, 225280, 65536, false, false, -1, 12288},
    {"irv-rv9", "RV9", "RV9", 640, 480, 617172, 106496, false, false, -1, 32768},
};

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
// void. A failing run is recorded and yields an empty object.
QJsonObject infoOf(const QString &path)
{
    const CliRun run = cli({"irv", "info", "--json", path});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).object();
}

class IrvSynth : public ::testing::Test {
protected:
    // Runs once before the suite's first test. s_dir is heap-allocated so that the folder outlives
    // each test and is removed only in TearDownTestSuite.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const CliRun run = cli({"synth", "pipe", "--format", "irv-all", "-o", s_dir->path()});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    // Builds pipe-<kind>.<extension> in the shared folder; for example, irv-r8 gives
    // pipe-irv-r8.irv.
    static QString file(const char *kind, const char *extension = "irv")
    {
        return s_dir->filePath(
            QStringLiteral("pipe-%1.%2").arg(QLatin1String(kind), QLatin1String(extension)));
    }
    static QTemporaryDir *s_dir;
};

QTemporaryDir *IrvSynth::s_dir = nullptr;

} // namespace

TEST_F(IrvSynth, EveryKindReadsBackWithItsModelSizeAndFrames)
{
    // 16 recordings and the RV9 film.
    EXPECT_EQ(QDir(s_dir->path()).entryList(QDir::Files).size(), qsizetype(std::size(kRecordings)) + 1);
    for (const Recording &r : kRecordings) {
        SCOPED_TRACE(r.kind);
        const QString path = file(r.kind);
        const QJsonObject info = infoOf(path);
        EXPECT_EQ(info["model"].toString(), QLatin1String(r.model));
        EXPECT_EQ(info["headerModel"].toString(), QLatin1String(r.headerModel));
        EXPECT_EQ(info["width"].toInt(), r.width);
        EXPECT_EQ(info["height"].toInt(), r.height);
        // Every kind holds 8 frames at 25 per second, so the duration is 8 × 40 ms = 320 ms.
        EXPECT_EQ(info["frames"].toInt(), 8);
        EXPECT_EQ(info["truncated"].toInt(), 0);
        EXPECT_EQ(info["durationMs"].toInt(), 320);
        EXPECT_DOUBLE_EQ(info["rate"].toDouble(), 25.0);
        EXPECT_EQ(info["start"].toString(), QLatin1String("2026-11-17 09:41:26"));
        EXPECT_EQ(info["recordSize"].toInteger(), r.recordSize);
        EXPECT_EQ(info["firstFrame"].toInteger(), r.firstFrame);
        EXPECT_EQ(info["visible"].toBool(), r.visible);
        EXPECT_EQ(info["invertedData"].toBool(), r.inverted);
        // A null curveIndex is mapped to -1 so that it matches the table's "none".
        EXPECT_EQ(info["curveIndex"].isNull() ? -1 : info["curveIndex"].toInt(), r.curveIndex);
        EXPECT_EQ(info["tableValues"].toInt(), r.tableValues);
        // For irv-qa104-v the stride is 154240 + 102400 = 256640 bytes, so the file is 68 + 8 ×
        // 256640 = 2053188 bytes.
        const qint64 stride = r.recordSize + (r.visible ? 102400 : 0);
        EXPECT_EQ(QFileInfo(path).size(), r.firstFrame + 8 * stride);
    }
}

TEST_F(IrvSynth, SameScenesMakeTheSameBytes)
{
    QTemporaryDir again;
    // Regenerating two kinds into a fresh folder must reproduce byte-identical files.
    ASSERT_EQ(cli({"synth", "pipe", "--format", "irv-qa105-inv,irv-r8", "-o", again.path()}).status, 0);
    for (const char *kind : {"irv-qa105-inv", "irv-r8"}) {
        QFile a(file(kind)), b(again.filePath(QStringLiteral("pipe-%1.irv").arg(QLatin1String(kind))));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_TRUE(a.readAll() == b.readAll()) << kind;
    }
}

TEST_F(IrvSynth, Rv9FilmCarriesTheRecording)
{
    const QJsonObject irv = infoOf(file("irv-rv9"));
    const QJsonObject avi = infoOf(file("irv-rv9", "avi"));
    EXPECT_EQ(avi["model"].toString(), QLatin1String("RV9"));
    EXPECT_EQ(avi["frames"].toInt(), 8);
    EXPECT_EQ(avi["tableValues"].toInt(), 32768);
    // The recording embedded in the film starts at a positive multiple of 4096. The film's size
    // equals that offset plus the standalone recording's size.
    const qint64 offset = avi["irvOffset"].toInteger();
    EXPECT_GT(offset, 0);
    EXPECT_EQ(offset % 4096, 0);
    EXPECT_EQ(QFileInfo(file("irv-rv9", "avi")).size(), offset + QFileInfo(file("irv-rv9")).size());
    EXPECT_EQ(avi["start"], irv["start"]);
}

TEST_F(IrvSynth, CutRecordingsAndBadFilesAreReported)
{
    QTemporaryDir dir;
    // Half of the fourth QA102 frame is gone: 3 frames remain of 8.
    QFile source(file("irv-qa102"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Takes the 68-byte header, three whole 163840-byte records and 80000 bytes of the fourth
    // record: 68 + 491520 + 80000 = 571588 bytes.
    const QByteArray bytes = source.read(68 + 3 * 163840 + 80000);
    const QString cut = dir.filePath(QStringLiteral("cut.irv"));
    {
        // The inner scope closes the file, so its bytes are flushed before irv info reads it.
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const QJsonObject info = infoOf(cut);
    EXPECT_EQ(info["frames"].toInt(), 3);
    EXPECT_EQ(info["truncated"].toInt(), 5);
    const CliRun text = cli({"irv", "info", cut});
    EXPECT_TRUE(text.out.contains("5 frames the header counts are missing")) << text.out.toStdString();

    const QString tiny = dir.filePath(QStringLiteral("tiny.irv"));
    {
        QFile out(tiny);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("QA102", 5);
    }
    // Several paths give a JSON array. The unreadable 5-byte file sets status 1 and is named on
    // stderr.
    const CliRun bad = cli({"irv", "info", "--json", tiny, cut});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains("tiny.irv")) << bad.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(bad.out).array().size(), 1); // the good one is still told
    const CliRun noPart = cli({"irv", "info", dir.filePath(QStringLiteral("missing.avi"))});
    EXPECT_EQ(noPart.status, 1);
    EXPECT_TRUE(noPart.err.contains("missing.avi"));
    // A missing path, an unknown subcommand and an unknown option are each usage errors.
    EXPECT_EQ(cli({"irv", "info"}).status, 2);
    EXPECT_EQ(cli({"irv", "frobnicate"}).status, 2);
    EXPECT_EQ(cli({"irv", "info", "--bogus", cut}).status, 2);
}
