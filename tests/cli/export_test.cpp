// thermavist-cli export and extract, end to end on a synthesized sample.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using tv::test::cli;
using tv::test::CliRun;

namespace {

// Samples are synthesized once per suite, while out is a new folder for each test, so written()
// only lists what that test produced.
class CliExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_samples = new QTemporaryDir;
        // Only the cabinet sample is synthesized here.
        const CliRun run = cli({"synth", "cabinet", "-o", s_samples->path()});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_samples;
        s_samples = nullptr;
    }
    static QString cabinet() { return s_samples->filePath(QStringLiteral("cabinet.IRI")); }

    QByteArray read(const QString &name) const
    {
        QFile file(out.filePath(name));
        // An unreadable file gives an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Sorted by name and including hidden files, so a leftover partial file would show up.
    QStringList written() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // The hottest pixel as info reports it, in the unit given.
    static QJsonObject hottest(const QString &unit)
    {
        // The unit is passed so the hottest pixel can be compared in either unit.
        const CliRun info = cli({"info", "--json", "--unit", unit, cabinet()});
        return QJsonDocument::fromJson(info.out).object()["statistics"].toObject()["max"].toObject();
    }

    QTemporaryDir out;
    static QTemporaryDir *s_samples;
};

QTemporaryDir *CliExportTest::s_samples = nullptr;

} // namespace

TEST_F(CliExportTest, EveryKindIsWrittenWithItsName)
{
    // Ten formats in one run, all written into the out folder.
    const CliRun run = cli({"export", "--format", "raw,adtext,table,xlsx,csv,tiff,bmp,bmp-bar,jpg,jpg-bar",
                            cabinet(), "-o", out.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Picture kinds get "-picture" and "-bar" suffixes, adtext gets "-ad.txt", and table gets
    // plain ".txt".
    EXPECT_EQ(written(), (QStringList{"cabinet-ad.txt", "cabinet-picture-bar.bmp", "cabinet-picture-bar.jpg",
                                      "cabinet-picture.bmp", "cabinet-picture.jpg", "cabinet.csv",
                                      "cabinet.raw", "cabinet.tif", "cabinet.txt", "cabinet.xlsx"}));
    // One line of output per written file.
    EXPECT_EQ(run.out.count('\n'), 10);

    // 320 × 240 pixels × 2 bytes = 153600 bytes.
    EXPECT_EQ(read("cabinet.raw").size(), 153600);
    // One CRLF-terminated line per pixel.
    EXPECT_EQ(read("cabinet-ad.txt").count("\r\n"), 320 * 240);
    EXPECT_EQ(QImage(out.filePath("cabinet-picture.bmp")).size(), QSize(320, 240));
    // The bar adds 88 columns to the 320-pixel width.
    EXPECT_EQ(QImage(out.filePath("cabinet-picture-bar.jpg")).size(), QSize(320 + 88, 240));
    // xlsx is a ZIP container starting with "PK", and the TIFF is in little-endian "II*" form.
    EXPECT_TRUE(read("cabinet.xlsx").startsWith("PK"));
    EXPECT_TRUE(read("cabinet.tif").startsWith("II*"));
}

TEST_F(CliExportTest, TableAndCsvAgreeWithInfoInBothUnits)
{
    // Both units are checked, so the exported values must follow --unit.
    for (const QString &unit : {QStringLiteral("C"), QStringLiteral("F")}) {
        const CliRun run =
            cli({"export", "--format", "table,csv", "--unit", unit, cabinet(), "-o", out.path()});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonObject max = hottest(unit);
        const int x = max["x"].toInt(), y = max["y"].toInt();
        const QList<QByteArray> table = read("cabinet.txt").split('\n');
        // 242 pieces: a header line, 240 rows, and an empty piece after the final newline.
        ASSERT_EQ(table.size(), 242); // header, 240 rows, nothing after the last line end
        // Row y + 1 skips the header; after a 4-character lead each column is 6 characters wide,
        // so x = 10 is read at offset 64.
        const QByteArray cell = table[y + 1].mid(4 + 6 * x, 6);
        // The tolerance of 0.051 allows for a value rounded to one decimal.
        EXPECT_NEAR(cell.trimmed().toDouble(), max["temperature"].toDouble(), 0.051) << unit.toStdString();
        // The CSV has no header, so row y is line y and holds 320 comma-separated fields.
        const QList<QByteArray> csvRow = read("cabinet.csv").split('\n')[y].split(',');
        ASSERT_EQ(csvRow.size(), 320);
        EXPECT_NEAR(csvRow[x].toDouble(), max["temperature"].toDouble(), 0.0051) << unit.toStdString();
    }
}

TEST_F(CliExportTest, OutputPathsFollowTheNamingRules)
{
    // A path without an extension gets one: a becomes a.jpg and t becomes t.txt.
    ASSERT_EQ(cli({"export", "--format", "jpg-bar", cabinet(), "-o", out.filePath("a")}).status, 0);
    ASSERT_EQ(cli({"export", "--format", "table", cabinet(), "-o", out.filePath("t")}).status, 0);
    ASSERT_EQ(cli({"export", "--format", "table", cabinet(), "-o", out.filePath("u.txt")}).status, 0);
    // An existing extension is kept as given, even in upper case.
    ASSERT_EQ(cli({"export", "--format", "bmp", cabinet(), "-o", out.filePath("p.BMP")}).status, 0);
    EXPECT_EQ(written(), (QStringList{"a.jpg", "p.BMP", "t.txt", "u.txt"}));
    // 408 is 320 plus the 88-column bar.
    EXPECT_EQ(QImage(out.filePath("a.jpg")).size(), QSize(408, 240));
}

TEST_F(CliExportTest, FailuresLeaveNoOutput)
{
    const QString broken = out.filePath("broken.IRI");
    {
        QFile source(cabinet());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Only the first 2000 bytes of the sample are kept.
        file.write(source.read(2000));
    }
    const CliRun run = cli({"export", "--format", "raw,table,xlsx,tiff,jpg-bar", broken, "-o", out.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("broken.IRI")) << run.err.toStdString();
    // None of the five requested formats leaves even a partial file.
    EXPECT_EQ(written(), QStringList{"broken.IRI"});

    // An export never replaces the image it reads.
    const QByteArray before = read("broken.IRI");
    // Using the input as the output fails with 1, and the input bytes stay the same.
    EXPECT_EQ(cli({"export", "--format", "raw", broken, "-o", broken}).status, 1);
    EXPECT_EQ(read("broken.IRI"), before);

    // An unknown format or a missing --format is a usage error (2).
    EXPECT_EQ(cli({"export", "--format", "png", cabinet()}).status, 2);
    EXPECT_EQ(cli({"export", cabinet()}).status, 2);
    // A missing target path with two formats is a run failure (1), and nothing is written.
    EXPECT_EQ(cli({"export", "--format", "raw,csv", cabinet(), "-o", out.filePath("not-a-folder")}).status,
              1);
    EXPECT_EQ(written(), QStringList{"broken.IRI"});
}

TEST_F(CliExportTest, ExtractWritesTheVoiceNoteAsWav)
{
    const CliRun run = cli({"extract", cabinet(), "-o", out.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(written(), QStringList{"cabinet-voice.wav"});
    const QByteArray wav = read("cabinet-voice.wav");
    // At least the 44-byte header must be present before offsets 8 to 15 are read.
    ASSERT_GE(wav.size(), 44);
    EXPECT_TRUE(wav.startsWith("RIFF"));
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    // One second of 16-bit mono at 8 kHz.
    EXPECT_EQ(wav.size(), 44 + 16000);
}

TEST_F(CliExportTest, ObjectPixelsExportByName)
{
    // Three object formats, all taken from the rectangle R1.
    const CliRun run = cli({"export", "--format", "object-ad,object-temp,object-ad-xlsx", "--object", "R1",
                            cabinet(), "-o", out.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(written(), (QStringList{"cabinet-R1-ad.txt", "cabinet-R1-ad.xlsx", "cabinet-R1-temp.txt"}));
    // One line per member pixel in both text files; the hot terminal lies inside R1.
    const QList<QByteArray> ad = read("cabinet-R1-ad.txt").split('\n');
    const QList<QByteArray> temp = read("cabinet-R1-temp.txt").split('\n');
    // R1 covers more than 100 pixels, and both files have the same number of lines.
    EXPECT_GT(ad.size(), 100);
    EXPECT_EQ(ad.size(), temp.size());
    // Starts far below any reading, so the first real line always replaces it.
    double warmest = -1000;
    for (const QByteArray &line : temp)
        if (!line.isEmpty())
            warmest = std::max(warmest, line.trimmed().toDouble());
    EXPECT_NEAR(warmest, hottest("C")["temperature"].toDouble(), 0.051);

    // A path of one letter gets ".txt"; a spot has no member pixels; the name is required.
    ASSERT_EQ(cli({"export", "--format", "object-temp", "--object", "R1", cabinet(), "-o", out.filePath("m")})
                  .status,
              0);
    EXPECT_TRUE(QFile::exists(out.filePath("m.txt")));
    const CliRun spot =
        cli({"export", "--format", "object-ad", "--object", "S1", cabinet(), "-o", out.path()});
    EXPECT_EQ(spot.status, 1);
    EXPECT_TRUE(spot.err.contains("'S1'")) << spot.err.toStdString();
    // Object formats without --object are a usage error (2).
    EXPECT_EQ(cli({"export", "--format", "object-ad", cabinet()}).status, 2);
}
