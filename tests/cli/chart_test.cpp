// thermavist-cli chart, end to end on synthesized samples.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using tv::test::cli;
using tv::test::CliRun;

namespace {

// The fixture synthesizes the cabinet and wall samples once per suite into a static temporary
// folder that all tests share, and gives each test its own output folder.
class CliChartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The folder is created with new and deleted in TearDownTestSuite. A failed ASSERT ends
        // only this setup, and the tests then find no samples.
        s_samples = new QTemporaryDir;
        const CliRun run = cli({"synth", "cabinet", "wall", "-o", s_samples->path()});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_samples;
        s_samples = nullptr;
    }
    static QString sample(const char *name) { return s_samples->filePath(QLatin1String(name)); }

    QString path(const char *name) const { return out.filePath(QLatin1String(name)); }
    QByteArray read(const char *name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Lists every file, hidden ones included, sorted by name, so a test can prove nothing else was
    // written.
    QStringList written() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // The temperature info reports for a spot of an image, °C.
    static double spotTemperature(const QString &image, const QString &name)
    {
        // Takes the temperature from the objects array of info --json. If no spot has the name, it
        // records a failure and returns 0.0.
        const CliRun info = cli({"info", "--json", image});
        for (const QJsonValue object : QJsonDocument::fromJson(info.out).object()["objects"].toArray())
            if (object["name"].toString() == name)
                return object["temperature"].toDouble();
        ADD_FAILURE() << "no spot " << name.toStdString();
        return 0.0;
    }

    QTemporaryDir out;
    static QTemporaryDir *s_samples;
};

QTemporaryDir *CliChartTest::s_samples = nullptr;

} // namespace

TEST_F(CliChartTest, TextTableHasOneRowPerImageAndTheSpotsValues)
{
    // "table" is given without a suffix; the summary and the folder listing show that table.txt is
    // written.
    const CliRun run = cli({"chart", sample("cabinet.IRI"), sample("wall.IRI"), "--objects", "Max,Min",
                            "--export", path("table"), "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject summary = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(summary["images"].toInt(), 2);
    // Each series is named "Data" followed by the object name.
    EXPECT_EQ(summary["series"].toArray(), (QJsonArray{"DataMax", "DataMin"}));
    EXPECT_EQ(summary["written"].toString(), path("table.txt"));
    EXPECT_EQ(written(), QStringList{"table.txt"});

    const QList<QByteArray> lines = read("table.txt").split('\n');
    // Splitting on '\n' gives the header, two image rows and the empty piece after the final
    // newline. The '\r' left at the end of each line shows that lines end in CRLF.
    ASSERT_EQ(lines.size(), 4);
    // The header is 29 spaces and then each series name right-aligned in 12 characters: "
    // DataMax" is 5 spaces plus 7 letters.
    EXPECT_EQ(lines[0], QByteArray(29, ' ') + "     DataMax     DataMin\r");
    EXPECT_TRUE(lines[3].isEmpty());
    const char *images[] = {"cabinet.IRI", "wall.IRI"};
    for (int i = 0; i < 2; ++i) {
        const QByteArray &line = lines[i + 1];
        // A row is the file name left-justified to 28 characters, one 12-character cell per series
        // and the '\r': 28 + 24 + 1 = 53.
        ASSERT_EQ(line.size(), 28 + 2 * 12 + 1) << line.toStdString();
        EXPECT_EQ(line.left(28), QByteArray(images[i]).leftJustified(28));
        EXPECT_TRUE(line.endsWith('\r'));
        for (int s = 0; s < 2; ++s) {
            const QByteArray cell = line.mid(28 + 12 * s, 12);
            EXPECT_EQ(cell.count('.'), 1) << cell.toStdString();
            // Each cell has exactly one '.', and 0.051 allows for rounding to one decimal (±0.05)
            // plus floating-point slack.
            EXPECT_NEAR(cell.trimmed().toDouble(), spotTemperature(sample(images[i]), s == 0 ? "Max" : "Min"),
                        0.051)
                << cell.toStdString();
        }
    }

    const CliRun comma = cli({"chart", sample("cabinet.IRI"), sample("wall.IRI"), "--objects", "Max,Min",
                              "--decimal-comma", "--export", path("comma.TXT")});
    ASSERT_EQ(comma.status, 0) << comma.err.toStdString();
    EXPECT_TRUE(comma.out.contains("Save file  to [" + path("comma.TXT").toUtf8() + "]."));
    // The expected file is the text table with every '.' turned into ','. The two file names are
    // then restored, because their dots were replaced too.
    QByteArray expected = read("table.txt");
    expected.replace('.', ',');
    expected.replace("cabinet,IRI", "cabinet.IRI").replace("wall,IRI", "wall.IRI");
    EXPECT_EQ(read("comma.TXT"), expected);
}

TEST_F(CliChartTest, SavedDatabaseOpensToTheSameExport)
{
    const QStringList images = {sample("cabinet.IRI"), sample("wall.IRI")};
    // A direct export for the reopened database to be compared with.
    ASSERT_EQ(cli(QStringList{"chart"} + images + QStringList{"--export", path("direct.txt")}).status, 0);
    const CliRun save =
        cli(QStringList{"chart"} + images + QStringList{"--save", path("chart.IRD"), "--json"});
    ASSERT_EQ(save.status, 0) << save.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(save.out).object()["written"].toString(), path("chart.IRD"));

    const CliRun open =
        cli({"chart", "--open", path("chart.IRD"), "--export", path("reopened.txt"), "--json"});
    ASSERT_EQ(open.status, 0) << open.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(open.out).object()["images"].toInt(), 2);
    EXPECT_FALSE(read("direct.txt").isEmpty());
    EXPECT_EQ(read("reopened.txt"), read("direct.txt"));

    const CliRun sheet = cli({"chart", "--open", path("chart.IRD"), "--export", path("chart.xlsx")});
    ASSERT_EQ(sheet.status, 0) << sheet.err.toStdString();
    // An .xlsx file is a ZIP container, and a ZIP container begins with "PK".
    EXPECT_TRUE(read("chart.xlsx").startsWith("PK"));
}

TEST_F(CliChartTest, DamagedInputWritesNothing)
{
    QFile bad(path("bad.IRD"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // 300 bytes of 0x01 form the damaged database.
    bad.write(QByteArray(300, '\1'));
    bad.close();
    const CliRun damaged = cli({"chart", "--open", path("bad.IRD"), "--export", path("x.txt")});
    EXPECT_EQ(damaged.status, 1);
    // Status 1 is used for input errors, and the message names the failing file.
    EXPECT_TRUE(damaged.err.contains(path("bad.IRD").toUtf8())) << damaged.err.toStdString();

    const CliRun missing = cli({"chart", sample("cabinet.IRI"), path("none.IRI"), "--export", path("x.txt")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("none.IRI")) << missing.err.toStdString();

    const CliRun unknown =
        cli({"chart", sample("cabinet.IRI"), "--objects", "Nope", "--save", path("x.IRD")});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains("Nope"));

    // Status 2 here: images without any output option, then an output option without images.
    EXPECT_EQ(cli({"chart", sample("cabinet.IRI")}).status, 2);
    EXPECT_EQ(cli({"chart", "--export", path("x.txt")}).status, 2);
    // Only the damaged input is in the folder, so none of the failing runs wrote a file.
    EXPECT_EQ(written(), QStringList{"bad.IRD"});
}

TEST_F(CliChartTest, PictureDrawsOneCurvePerSeries)
{
    // The samples share one capture time; a copy of the wall half an hour
    // later gives each curve a slope across the chart (its checksum then no
    // longer matches, which a reader only reports).
    QTemporaryDir later;
    QFile wall(sample("wall.IRI"));
    ASSERT_TRUE(wall.open(QIODevice::ReadOnly));
    QByteArray bytes = wall.readAll();
    // The capture-time text occurs exactly once, so the replacement shifts only that time, by 30
    // minutes.
    ASSERT_EQ(bytes.count("2026-11-17 09:41:26"), 1);
    bytes.replace("2026-11-17 09:41:26", "2026-11-17 10:11:26");
    QFile copy(later.filePath("wall.IRI"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    copy.close();

    const CliRun run = cli({"chart", sample("cabinet.IRI"), copy.fileName(), "--objects", "Max,Min",
                            "--picture", path("trend.png"), "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject summary = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(summary["picture"].toString(), path("trend.png"));
    EXPECT_TRUE(summary["written"].isNull());
    EXPECT_EQ(written(), QStringList{"trend.png"});

    QImage picture;
    ASSERT_TRUE(picture.load(path("trend.png"), "PNG"));
    EXPECT_EQ(picture.size(), QSize(800, 545));
    // The chart window's first three series colours: DataMax, DataMin, and one
    // that no series of this chart has. A curve crosses most columns of the
    // picture; a legend marker only a few.
    const auto columns = [&](QRgb colour) {
        int count = 0;
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y) {
                const QRgb p = picture.pixel(x, y);
                if (std::abs(qRed(p) - qRed(colour)) <= 24 && std::abs(qGreen(p) - qGreen(colour)) <= 24 &&
                    std::abs(qBlue(p) - qBlue(colour)) <= 24) {
                    ++count;
                    break;
                }
            }
        return count;
    };
    // More than half of the 800 columns, which a curve reaches and a legend marker does not.
    EXPECT_GT(columns(0x1f77b4), picture.width() / 2);
    EXPECT_GT(columns(0xd62728), picture.width() / 2);
    // No column holds the third series colour, so no extra series was drawn.
    EXPECT_EQ(columns(0x2ca02c), 0);

    const CliRun jpeg = cli({"chart", sample("cabinet.IRI"), "--picture", path("trend.jpg")});
    ASSERT_EQ(jpeg.status, 0) << jpeg.err.toStdString();
    EXPECT_TRUE(jpeg.out.contains("Save file  to [" + path("trend.jpg").toUtf8() + "]."));
    // A JPEG file starts with the bytes FF D8.
    EXPECT_TRUE(read("trend.jpg").startsWith("\xFF\xD8"));

    EXPECT_EQ(cli({"chart", sample("cabinet.IRI"), "--picture", path("trend.bmp")}).status, 2);
    // Both accepted pictures are there, and nothing was written for the refused .bmp.
    EXPECT_EQ(written(), (QStringList{"trend.jpg", "trend.png"}));
}
