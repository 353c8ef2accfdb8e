// thermavist-cli profile and histogram, end to end on the bundled samples.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>

using tv::test::cli;
using tv::test::CliRun;

namespace {

// Runs thermavist-cli through cli() on the sample images and checks the graph commands end to end:
// profile, histogram, picture output, mosaic, dewpoint with render, and fuse. Each test parses the
// command's --json output with json() and checks it against another command instead of fixed
// temperatures, such as temp for single pixels or info for a written file. Status 0 means success,
// 1 a failure on well-formed arguments such as an unknown object or picture type, and 2 a usage
// error. kSamples ends in a slash so that sample file names can be appended directly.
const QString kSamples = QStringLiteral(TV_SOURCE_DIR "/data/samples/");

// Parses a run's standard output as one JSON object. Output that is not a JSON object gives an
// empty object, so later lookups read as zero or empty and the expectations fail instead of
// crashing.
QJsonObject json(const CliRun &run)
{
    return QJsonDocument::fromJson(run.out).object();
}

} // namespace

TEST(CliGraphsTest, TheProfileListsTheLinesPixelsAsTheReadoutReadsThem)
{
    const CliRun run = cli({"profile", "--json", kSamples + "pipe.IRI"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject profile = json(run);
    const QJsonArray lines = profile["lines"].toArray();
    ASSERT_EQ(lines.size(), 1);
    const QJsonObject l1 = lines[0].toObject();
    EXPECT_EQ(l1["name"].toString(), "L1");
    const QJsonArray points = l1["points"].toArray();
    ASSERT_GT(points.size(), 100);
    // The range widens the line's extremes by a tenth of their span.
    const double max = l1["max"].toDouble(), min = l1["min"].toDouble();
    // upper10 and lower10 are the bounds times ten, truncated toward zero. For example, max 50.0
    // and min 20.0 have a span of 30, so the bounds are 53.0 and 17.0, giving 530 and 170. The
    // tolerance of 1 absorbs rounding.
    EXPECT_NEAR(profile["upper10"].toInt(), std::trunc((max + (max - min) * 0.1) * 10.0), 1.0);
    EXPECT_NEAR(profile["lower10"].toInt(), std::trunc((min - (max - min) * 0.1) * 10.0), 1.0);
    // Checks the first, middle and last point of the line. Each point's x and y are read again
    // with temp, and the two temperatures must be exactly equal.
    for (const int i : {0, static_cast<int>(points.size() / 2), static_cast<int>(points.size() - 1)}) {
        const QJsonObject p = points[i].toObject();
        const CliRun temp = cli({"temp", "--json", kSamples + "pipe.IRI", QString::number(p["x"].toInt()),
                                 QString::number(p["y"].toInt())});
        EXPECT_DOUBLE_EQ(p["temperature"].toDouble(), json(temp)["temperature"].toDouble()) << i;
    }

    // --object selects the line by name, and --unit F converts the listed temperatures.
    const CliRun fahrenheit =
        cli({"profile", "--json", "--unit", "F", "--object", "L1", kSamples + "pipe.IRI"});
    ASSERT_EQ(fahrenheit.status, 0);
    EXPECT_NEAR(json(fahrenheit)["upper10"].toInt(), profile["upper10"].toInt(), 1); // the range stays in °C
    // The Fahrenheit max must equal max * 1.8 + 32 within 0.06; for example, 40.0 °C gives 104.0
    // °F.
    EXPECT_NEAR(json(fahrenheit)["lines"].toArray()[0].toObject()["max"].toDouble(), max * 1.8 + 32.0, 0.06);

    // Naming an object that is neither a line nor a polygon line is a run failure with status 1,
    // not a usage error.
    const CliRun missing = cli({"profile", "--object", "C1", kSamples + "pipe.IRI"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("no line or polygon line named 'C1'"));
    // profile takes a single image, so two files are a usage error.
    EXPECT_EQ(cli({"profile", kSamples + "pipe.IRI", kSamples + "wall.IRI"}).status, 2);
}

TEST(CliGraphsTest, TheHistogramCountsEveryPixelAndItsBarsShareThem)
{
    const CliRun run = cli({"histogram", "--json", "--bars", "5", kSamples + "cabinet.IRI"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject histogram = json(run);
    // With no object, every pixel of the 320 by 240 cabinet sample is counted: 76800.
    EXPECT_EQ(histogram["count"].toInteger(), 320 * 240);
    const QJsonArray bins = histogram["bins"].toArray();
    // There is one bin per integer from lower to upper inclusive; for example, lower 20 and upper
    // 45 give 26 bins.
    EXPECT_EQ(bins.size(), histogram["upper"].toInt() - histogram["lower"].toInt() + 1);
    qint64 sum = 0;
    for (const QJsonValue &bin : bins)
        sum += bin.toInteger();
    // The bins partition the pixels, so their counts add up to the total.
    EXPECT_EQ(sum, histogram["count"].toInteger());
    const QJsonArray bars = histogram["bars"].toArray();
    ASSERT_EQ(bars.size(), 5);
    double shares = 0.0;
    for (const QJsonValue &bar : bars)
        shares += bar.toObject()["fraction"].toDouble();
    EXPECT_NEAR(shares, 1.0, 1e-9);
    // Adjacent bars share a boundary: the first bar's upper value is the second bar's lower value.
    EXPECT_EQ(bars[1].toObject()["lower"].toInt(), bars[0].toObject()["upper"].toInt());

    const CliRun object = cli({"histogram", "--json", "--object", "R1", kSamples + "cabinet.IRI"});
    ASSERT_EQ(object.status, 0) << object.err.toStdString();
    EXPECT_EQ(json(object)["object"].toString(), "R1");
    // With --object R1 only the pixels inside R1 are counted, so the count must lie between 1000
    // and the full frame.
    EXPECT_GT(json(object)["count"].toInteger(), 1000);
    EXPECT_LT(json(object)["count"].toInteger(), 320 * 240);
    EXPECT_EQ(cli({"histogram", "--object", "S1", kSamples + "cabinet.IRI"}).status,
              1); // a spot has no pixels
}

TEST(CliGraphsTest, PicturesHaveTheReportSizesAndABadNameWritesNothing)
{
    QTemporaryDir out;
    ASSERT_EQ(cli({"profile", kSamples + "pipe.IRI", "--picture", out.filePath("profile.png")}).status, 0);
    // The profile picture is 400 by 250 and the histogram picture is 300 by 300.
    EXPECT_EQ(QImage(out.filePath("profile.png")).size(), QSize(400, 250));
    ASSERT_EQ(cli({"histogram", kSamples + "pipe.IRI", "--picture", out.filePath("histogram.jpg")}).status,
              0);
    EXPECT_EQ(QImage(out.filePath("histogram.jpg")).size(), QSize(300, 300));
    // An unsupported extension fails with status 1, the message lists the accepted ones, and no
    // file is created.
    const CliRun bad = cli({"histogram", kSamples + "pipe.IRI", "--picture", out.filePath("histogram.gif")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains(".png, .jpg or .bmp"));
    EXPECT_FALSE(QFileInfo::exists(out.filePath("histogram.gif")));
}

TEST(CliGraphsTest, AMosaicIsAThermalImageOfBothPlacements)
{
    QTemporaryDir out;
    // --offset places the second image relative to the first. With -o as a folder, the command
    // reports the file it wrote, and that file's name ends in -1.IRI.
    const CliRun run = cli({"mosaic", kSamples + "wall.IRI", kSamples + "pipe.IRI", "--offset", "300,-20",
                            "--json", "-o", out.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString file = json(run)["file"].toString();
    EXPECT_TRUE(QFileInfo(file).fileName().endsWith("-1.IRI"));
    const QJsonObject info = json(cli({"info", "--json", file}));
    // The canvas spans both placements: with the second image 300 to the right and 20 above, the
    // result is 620 by 260.
    EXPECT_EQ(info["width"].toInt(), 620);
    EXPECT_EQ(info["height"].toInt(), 260);
    // A pipe pixel only the second image covers reads as in the pipe image.
    const CliRun joined = cli({"temp", "--json", file, "500", "20"});
    const CliRun pipe =
        cli({"temp", "--json", kSamples + "pipe.IRI", "200", "20"}); // the pipe stands at (300, 0)
    // Pipe pixel (200, 20) lands at (300 + 200, 0 + 20) = (500, 20) in the mosaic and must read
    // exactly the same temperature there.
    EXPECT_DOUBLE_EQ(json(joined)["temperature"].toDouble(), json(pipe)["temperature"].toDouble());
    // A mosaic needs --offset, and each part of the offset must be a number.
    EXPECT_EQ(cli({"mosaic", kSamples + "wall.IRI", kSamples + "pipe.IRI"}).status, 2); // no offset
    EXPECT_EQ(cli({"mosaic", kSamples + "wall.IRI", kSamples + "pipe.IRI", "--offset", "1,x"}).status, 2);
}

TEST(CliGraphsTest, DewPointCountsThePixelsAtRiskAndRenderPaintsThem)
{
    const CliRun run =
        cli({"dewpoint", kSamples + "cabinet.IRI", "--humidity", "90", "--air", "30", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject dew = json(run);
    EXPECT_NEAR(dew["dewPoint"].toDouble(), 28.2, 0.05); // Magnus at 90 % and 30 °C
    const qint64 atRisk = dew["atRisk"].toInteger();
    // Some pixels of the cabinet, but not all of them, must be at risk at 90 % humidity and 30 °C
    // air.
    EXPECT_GT(atRisk, 0);
    EXPECT_LT(atRisk, 320 * 240);
    QTemporaryDir out;
    ASSERT_EQ(
        cli({"render", kSamples + "cabinet.IRI", "--no-objects", "-o", out.filePath("plain.png")}).status, 0);
    ASSERT_EQ(cli({"render", kSamples + "cabinet.IRI", "--no-objects", "--dewpoint", "90,30", "-o",
                   out.filePath("dew.png")})
                  .status,
              0);
    // Compares a plain render with one marked for 90 % and 30 °C. A pixel counts only if it is
    // pure red in the marked image and was not already pure red in the plain one.
    const QImage plain(out.filePath("plain.png")), marked(out.filePath("dew.png"));
    qint64 changedToRed = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            changedToRed += marked.pixel(x, y) == qRgb(255, 0, 0) && plain.pixel(x, y) != qRgb(255, 0, 0);
    // Pixels that were already pure red cannot be counted, so the count may fall short of atRisk,
    // but never above it.
    EXPECT_LE(changedToRed, atRisk);
    EXPECT_GT(changedToRed, atRisk * 9 / 10); // all but pixels already red
    // Zero humidity is rejected, and dewpoint without --humidity and --air is a usage error.
    EXPECT_EQ(cli({"dewpoint", kSamples + "cabinet.IRI", "--humidity", "0", "--air", "30"}).status, 2);
    EXPECT_EQ(cli({"dewpoint", kSamples + "cabinet.IRI"}).status, 2);
}

TEST(CliGraphsTest, FuseBlendsOnlyImagesWithAVisiblePicture)
{
    QTemporaryDir out;
    const QString fused = out.filePath("fused.png");
    // Fuses the thermal image over its visible picture with --blend 255.
    ASSERT_EQ(cli({"fuse", kSamples + "cabinet-iri-1.1.IRI", "--blend", "255", "-o", fused}).status, 0);
    const CliRun extract =
        cli({"extract", "--format", "bmp", "-o", out.path(), kSamples + "cabinet-iri-1.1.IRI"});
    ASSERT_EQ(extract.status, 0) << extract.err.toStdString();
    QDir folder(out.path());
    const QStringList visible = folder.entryList({"*.bmp"});
    ASSERT_EQ(visible.size(), 1);
    // The fused output takes the size of the visible picture that extract writes as the only BMP.
    EXPECT_EQ(QImage(fused).size(), QImage(folder.filePath(visible[0])).size());
    // pipe.IRI has no visible picture, so fuse fails with status 1 and writes no file.
    const CliRun none = cli({"fuse", kSamples + "pipe.IRI", "-o", out.filePath("none.png")});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains("no visible picture"));
    EXPECT_FALSE(QFileInfo::exists(out.filePath("none.png")));
}
