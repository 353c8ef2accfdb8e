// thermavist-cli end to end: the program is run on generated samples.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using tv::test::cli;
using tv::test::CliRun;

// Fixture whose samples are synthesized once per suite, so every TEST_F below shares one folder
// and each test reads those files rather than making its own.
class CliTest : public ::testing::Test {
protected:
    // Runs once before the first CliTest test; the tests go on to read cabinet.IRI, wall.IRI and
    // pipe.IRI from the folder that synth fills.
    static void SetUpTestSuite()
    {
        // The folder is held by pointer so it lives from suite setup to teardown; deleting it in
        // TearDownTestSuite also removes the folder and the samples in it.
        s_dir = new QTemporaryDir;
        // synth is given only an output folder here, so it writes every sample the tests name, not
        // just one of them.
        const CliRun run = cli({"synth", "-o", s_dir->path()});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        // Resetting to null keeps sample() from handing out paths into a folder that has been
        // removed.
        delete s_dir;
        s_dir = nullptr;
    }
    // Valid only between suite setup and teardown, because s_dir is null at any other time.
    static QString sample(const char *name) { return s_dir->filePath(QLatin1String(name)); }

    static QTemporaryDir *s_dir;
};

QTemporaryDir *CliTest::s_dir = nullptr;

} // namespace

TEST_F(CliTest, InfoJsonDescribesEveryFile)
{
    // The JSON array keeps the order of the arguments, so files[0] is cabinet.IRI.
    const CliRun run = cli({"info", "--json", sample("cabinet.IRI"), sample("wall.IRI"), sample("pipe.IRI")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QJsonParseError error;
    // The parse error is captured so that a failure prints the raw output instead of comparing
    // fields of an empty document.
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    ASSERT_TRUE(doc.isArray());
    const QJsonArray files = doc.array();
    ASSERT_EQ(files.size(), 3);
    const QJsonObject cabinet = files[0].toObject();
    EXPECT_EQ(cabinet["format"].toString(), "IRI");
    EXPECT_EQ(cabinet["model"].toString(), "QB202");
    EXPECT_EQ(cabinet["width"].toInt(), 320);
    EXPECT_EQ(cabinet["height"].toInt(), 240);
    // Emissivity is reported as a percentage and compared exactly, while distance uses a
    // floating-point comparison.
    EXPECT_EQ(cabinet["parameters"].toObject()["emissivity"].toDouble(), 95.0);
    EXPECT_DOUBLE_EQ(cabinet["parameters"].toObject()["distance"].toDouble(), 2.5);
    const QJsonObject max = cabinet["statistics"].toObject()["max"].toObject();
    // The hot terminal of the scene is the hottest pixel, at about 70 degC.
    EXPECT_NEAR(max["x"].toInt(), 225, 3);
    EXPECT_NEAR(max["y"].toInt(), 84, 3);
    EXPECT_GT(max["temperature"].toDouble(), 60.0);
    EXPECT_LT(max["temperature"].toDouble(), 80.0);
    // The three stored objects, then the automatic spots of every opened image.
    const QJsonArray objects = cabinet["objects"].toArray();
    // Index 3 is the first automatic spot, Max, so there are three automatic spots after the three
    // stored objects.
    ASSERT_EQ(objects.size(), 6);
    const QJsonObject s1 = objects[0].toObject();
    EXPECT_EQ(s1["name"].toString(), "S1");
    EXPECT_EQ(s1["type"].toString(), "spot");
    // An exact equality holds because S1 reads the same pixel through the same conversion.
    EXPECT_DOUBLE_EQ(s1["temperature"].toDouble(), max["temperature"].toDouble()); // S1 sits on the terminal
    const QJsonObject r1 = objects[1].toObject();
    EXPECT_EQ(r1["type"].toString(), "rectangle");
    EXPECT_DOUBLE_EQ(r1["max"].toDouble(), max["temperature"].toDouble()); // R1 holds it too
    // The strict min < avg < max shows that R1 covers pixels of different temperatures, not a
    // single uniform patch.
    EXPECT_LT(r1["min"].toDouble(), r1["avg"].toDouble());
    EXPECT_LT(r1["avg"].toDouble(), r1["max"].toDouble());
    EXPECT_EQ(objects[3].toObject()["name"].toString(), "Max");
    EXPECT_DOUBLE_EQ(objects[3].toObject()["temperature"].toDouble(), max["temperature"].toDouble());
    // The voice note checked here is the one that the export test extracts as WAV.
    EXPECT_TRUE(cabinet["hasVoice"].toBool());
    EXPECT_FALSE(cabinet["hasVisible"].toBool());
}

TEST_F(CliTest, TempAgreesWithInfoAndConvertsUnits)
{
    // This status is not checked; if the output is not JSON, max is empty and x and y become "0".
    const CliRun info = cli({"info", "--json", sample("cabinet.IRI")});
    const QJsonObject max =
        QJsonDocument::fromJson(info.out).object()["statistics"].toObject()["max"].toObject();
    const QString x = QString::number(max["x"].toInt()), y = QString::number(max["y"].toInt());

    // The file comes first, then x and y, with options after them.
    const CliRun celsius = cli({"temp", sample("cabinet.IRI"), x, y, "--json"});
    ASSERT_EQ(celsius.status, 0) << celsius.err.toStdString();
    const QJsonObject c = QJsonDocument::fromJson(celsius.out).object();
    EXPECT_DOUBLE_EQ(c["temperature"].toDouble(), max["temperature"].toDouble());
    EXPECT_EQ(c["unit"].toString(), "C");

    const CliRun fahrenheit = cli({"temp", sample("cabinet.IRI"), x, y, "--json", "--unit", "F"});
    const QJsonObject f = QJsonDocument::fromJson(fahrenheit.out).object();
    // Fahrenheit is C × 1.8 + 32; the tolerance allows for rounding in the reported values.
    EXPECT_NEAR(f["temperature"].toDouble(), c["temperature"].toDouble() * 1.8 + 32, 0.011);
    // The raw AD reading of the pixel does not depend on the unit.
    EXPECT_EQ(f["ad"].toInt(), c["ad"].toInt());

    // x = 320 is one past the last column of a 320-wide frame; the result is a temperature of
    // -1.0, and the status is not checked.
    const CliRun outside = cli({"temp", sample("cabinet.IRI"), "320", "0", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(outside.out).object()["temperature"].toDouble(), -1.0);
}

TEST_F(CliTest, LowerEmissivityReadsWarmer)
{
    // The same pixel is read twice, first with the file's stored emissivity and then with 80
    // forced on the command line.
    const CliRun at95 = cli({"temp", sample("pipe.IRI"), "20", "120", "--json"});
    const CliRun at80 = cli({"temp", sample("pipe.IRI"), "20", "120", "--json", "--emissivity", "80"});
    EXPECT_GT(QJsonDocument::fromJson(at80.out).object()["temperature"].toDouble(),
              QJsonDocument::fromJson(at95.out).object()["temperature"].toDouble());
}

TEST_F(CliTest, CorruptFileFailsWithItsNameAndLeavesNoOutput)
{
    // A fresh folder holds the broken copy and the convert target, so the file listing below sees
    // only what these runs left.
    QTemporaryDir out;
    const QString bad = out.filePath("broken.IRI");
    {
        QFile source(sample("wall.IRI"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(source.read(600)); // cut inside the header
    }
    // The good file is listed first, so its report is already on stdout before the broken one
    // fails.
    const CliRun info = cli({"info", sample("wall.IRI"), bad});
    // A single failing file makes the whole run exit with 1, even though the other file was
    // reported.
    EXPECT_EQ(info.status, 1);
    EXPECT_TRUE(info.err.contains("broken.IRI")) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains("wall.IRI")); // the good file is still reported

    const CliRun convert = cli({"convert", bad, "-o", out.filePath("converted.IRI")});
    EXPECT_EQ(convert.status, 1);
    // Hidden files are listed too, so any partial or temporary file left by the failed convert
    // would show up here.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"broken.IRI"});
}

TEST_F(CliTest, ConvertWritesAnIriThatReadsTheSame)
{
    QTemporaryDir out;
    // -o names a folder here, so the copy keeps the input's name, pipe.IRI.
    const CliRun convert = cli({"convert", sample("pipe.IRI"), "-o", out.path()});
    ASSERT_EQ(convert.status, 0) << convert.err.toStdString();
    const CliRun a = cli({"info", "--json", sample("pipe.IRI")});
    const CliRun b = cli({"info", "--json", out.filePath("pipe.IRI")});
    // Only the "file" key may differ between the two reports; every other field, statistics and
    // objects included, must match exactly.
    QJsonObject ja = QJsonDocument::fromJson(a.out).object(), jb = QJsonDocument::fromJson(b.out).object();
    ja.remove("file");
    jb.remove("file");
    EXPECT_EQ(ja, jb);

    // Without --output an IRI would be written over itself: refused.
    const CliRun self = cli({"convert", sample("pipe.IRI")});
    // Without -o the output path would be the input itself, so convert stops with 1 and says why.
    EXPECT_EQ(self.status, 1);
    EXPECT_TRUE(self.err.contains("overwrite"));
}

TEST(Cli, UsageErrorsExitWithTwo)
{
    // A plain TEST with no samples: a missing file argument, the unknown unit K, temp without a y,
    // and an unknown command are all usage errors with exit status 2.
    EXPECT_EQ(cli({"info"}).status, 2);
    EXPECT_EQ(cli({"info", "--unit", "K", "x.IRI"}).status, 2);
    EXPECT_EQ(cli({"temp", "x.IRI", "1"}).status, 2);
    EXPECT_EQ(cli({"frobnicate"}).status, 2);
    // A well-formed command naming a file that does not exist is a run failure (1), not a usage
    // error (2).
    const CliRun missing = cli({"info", "/nonexistent/x.IRI"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("no such file"));
}

TEST_F(CliTest, RenderWritesPicturesOfTheFrameSize)
{
    QTemporaryDir out;
    // The picture format is chosen from the extension of the -o path.
    const CliRun png = cli({"render", sample("wall.IRI"), "-o", out.filePath("wall.png")});
    ASSERT_EQ(png.status, 0) << png.err.toStdString();
    const QImage plain(out.filePath("wall.png"));
    EXPECT_EQ(plain.size(), QSize(320, 240));

    const CliRun bar =
        cli({"render", sample("wall.IRI"), "-o", out.filePath("bar.bmp"), "--colour-bar", "--zoom", "2"});
    ASSERT_EQ(bar.status, 0) << bar.err.toStdString();
    // Zoom 2 doubles 320×240 to 640×480, and the colour bar adds 88 columns unscaled; the export
    // test sees the same 88 at zoom 1.
    EXPECT_EQ(QImage(out.filePath("bar.bmp")).size(), QSize(640 + 88, 480));

    // Without objects the picture is the thermal rendering alone: the two
    // renderings differ only where objects and labels are drawn.
    ASSERT_EQ(cli({"render", sample("wall.IRI"), "-o", out.filePath("bare.png"), "--no-objects"}).status, 0);
    const QImage bare(out.filePath("bare.png"));
    ASSERT_EQ(bare.size(), plain.size());
    // This counts every pixel where the rendering with objects differs from the bare one.
    int differing = 0;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x)
            differing += bare.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(differing, 0);
    // The upper bound is a fifth of the frame, 320 × 240 / 5 = 15360 pixels.
    EXPECT_LT(differing, bare.width() * bare.height() / 5);

    // An unsupported extension fails with 1, and no file is left under that name.
    const CliRun unknown = cli({"render", sample("wall.IRI"), "-o", out.filePath("wall.tga")});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_FALSE(QFile::exists(out.filePath("wall.tga")));
}

TEST_F(CliTest, InfoReportsTheChecksumAndWarnsOfAMismatch)
{
    QTemporaryDir dir;
    QFile source(sample("cabinet.IRI"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray good = source.readAll();
    QByteArray flipped = good;
    // XOR with 0x40 flips one bit of the middle byte, which changes the content but keeps the
    // size.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x40);
    // The file loses its last four bytes, yet it still reads and is reported as "absent".
    const QByteArray none = good.left(good.size() - 4);
    const std::pair<const char *, QByteArray> files[] = {
        {"good.IRI", good}, {"flipped.IRI", flipped}, {"none.IRI", none}};
    for (const auto &[name, bytes] : files) {
        QFile out(dir.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const CliRun json = cli(
        {"info", "--json", dir.filePath("good.IRI"), dir.filePath("flipped.IRI"), dir.filePath("none.IRI")});
    // Status 0 shows that a mismatched or absent checksum is reported but does not fail the run.
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const QJsonArray infos = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(infos.size(), 3);
    EXPECT_EQ(infos[0].toObject()["checksum"].toString(), "ok");
    EXPECT_EQ(infos[1].toObject()["checksum"].toString(), "mismatch");
    EXPECT_EQ(infos[2].toObject()["checksum"].toString(), "absent");

    const CliRun text = cli({"info", dir.filePath("flipped.IRI")});
    ASSERT_EQ(text.status, 0);
    // The text form is matched with its exact spacing.
    EXPECT_TRUE(text.out.contains("warning     the checksum does not match")) << text.out.toStdString();
    EXPECT_FALSE(cli({"info", dir.filePath("good.IRI")}).out.contains("warning"));
}

TEST_F(CliTest, FilesAreReadByTheirContent)
{
    QTemporaryDir dir;
    // The .dat extension says nothing about the format, so IRI must be found from the content.
    ASSERT_TRUE(QFile::copy(sample("wall.IRI"), dir.filePath("wall.dat")));
    const CliRun byContent = cli({"info", "--json", dir.filePath("wall.dat")});
    ASSERT_EQ(byContent.status, 0) << byContent.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(byContent.out).object()["format"].toString(), "IRI");
    // --format accepts the lower-case name iri, while the unknown name tga is a usage error (2).
    const CliRun forced = cli({"temp", dir.filePath("wall.dat"), "5", "5", "--format", "iri", "--json"});
    ASSERT_EQ(forced.status, 0) << forced.err.toStdString();
    EXPECT_EQ(cli({"temp", dir.filePath("wall.dat"), "5", "5", "--format", "tga"}).status, 2);

    // A picture saved under an image's name is refused with the reason.
    const QImage picture(8, 8, QImage::Format_RGB32);
    // "JPG" is passed explicitly so the picture is stored as JPEG despite the .IRI name.
    ASSERT_TRUE(picture.save(dir.filePath("photo.IRI"), "JPG"));
    const CliRun photo = cli({"info", dir.filePath("photo.IRI")});
    EXPECT_EQ(photo.status, 1);
    EXPECT_TRUE(photo.err.contains("photo.IRI: The file holds a JPEG picture, not an IRI image."))
        << photo.err.toStdString();
}
