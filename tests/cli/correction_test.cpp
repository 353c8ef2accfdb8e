// thermavist-cli correction end to end: tables calibrated from generated
// reference frames, applied to frames, and reported.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace {

using tv::test::cli;
using tv::test::CliRun;

// The synthetic frames are 8 × 6 = 48 pixels.
constexpr int kW = 8;
constexpr int kH = 6;
constexpr int kN = kW * kH;
// kDead is index 19, the pixel at (3, 2); it is never strong, so its reference difference is 0.
constexpr int kDead = 2 * kW + 3; // (3, 2), off the border

int index(int x, int y)
{
    // Row-major order: index(3, 2) = 2 × 8 + 3 = 19.
    return y * kW + x;
}

// Pixels whose response is 1.25 times the mean: gain 2048 / 1.25 = 1638.
bool strong(int i)
{
    // The indices are 0 and 47, two corners, plus 18 and 11, which are the left and upper
    // neighbours of the dead pixel.
    return i == index(0, 0) || i == index(7, 5) || i == index(2, 2) || i == index(3, 1);
}

// The reference difference: 1000, 1250 for the strong pixels and 0 for the
// dead one, so that the mean is exactly 1000.
int difference(int i)
{
    // Worked check of the mean: 43 pixels × 1000 + 4 × 1250 + 0 = 48000, and 48000 / 48 = 1000.
    return i == kDead ? 0 : strong(i) ? 1250 : 1000;
}

int lowMean(int i)
{
    // Offsets run from 101 to 148, so their mean is (101 + 148) / 2 = 124.5, as the JSON test
    // expects.
    return 101 + i;
}

// Writes one 16-bit little-endian value per pixel; going through qint16 stores negatives in two's
// complement, so -300 becomes 0xFED4, written as D4 then FE.
QByteArray rawFrame(const std::function<int(int)> &value)
{
    QByteArray bytes;
    for (int i = 0; i < kN; ++i) {
        const auto v = static_cast<quint16>(static_cast<qint16>(value(i)));
        bytes.append(static_cast<char>(v & 0xFF));
        bytes.append(static_cast<char>(v >> 8));
    }
    return bytes;
}

std::vector<int> decodeFrame(const QByteArray &bytes)
{
    std::vector<int> values;
    // Reverses rawFrame by reading byte pairs back as signed 16-bit values; a lone trailing byte
    // is dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        values.push_back(static_cast<qint16>(
            static_cast<quint16>(static_cast<quint8>(bytes[i]) | (static_cast<quint8>(bytes[i + 1]) << 8))));
    return values;
}

// Table text written by hand: "1 2 3 " and one "0X%08X" line per pair.
QByteArray tableText(const std::function<int(int)> &value)
{
    // Every table starts with this fixed first line, trailing space included.
    QByteArray text = "1 2 3 \n";
    for (int i = 0; i < kN; i += 2) {
        // Pixel i goes in the low half and i + 1 in the high half; for lowMean, pixels 0 and 1
        // (101 and 102) give "0X00660065". This relies on kN being even.
        const quint32 word =
            (static_cast<quint32>(static_cast<quint16>(value(i + 1))) << 16) | static_cast<quint16>(value(i));
        text += "0X" + QByteArray::number(word, 16).toUpper().rightJustified(8, '0') + "\n";
    }
    return text;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An unreadable file gives an empty array, so a comparison fails instead of the test stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a new temporary folder holding the four reference frames written in SetUp.
class CorrectionCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The two low frames are lowMean ∓ 1, so their per-pixel mean is exactly lowMean.
        write("L1.raw", rawFrame([](int i) { return lowMean(i) - 1; }));
        write("L2.raw", rawFrame([](int i) { return lowMean(i) + 1; }));
        // The two high frames are ∓ 2 around lowMean + difference, so the difference of the means
        // is exactly difference(i).
        write("H1.raw", rawFrame([](int i) { return lowMean(i) + difference(i) - 2; }));
        write("H2.raw", rawFrame([](int i) { return lowMean(i) + difference(i) + 2; }));
    }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    CliRun calibrate(const QString &folder, const QStringList &extra = {}) const
    {
        // Passes two low and two high frames for an 8×6 size; any extra options go after -o.
        return cli(QStringList{"correction", "calibrate", "--size", "8x6", "--low", file("L1.raw"), "--low",
                               file("L2.raw"), "--high", file("H1.raw"), "--high", file("H2.raw"), "-o",
                               folder} +
                   extra);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CorrectionCli, CalibrateWritesTheTables)
{
    // The nested folder camera/one does not exist yet, so calibrate has to create it.
    const QString cam = file("camera/one");
    const CliRun run = calibrate(cam);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("from 2 low and 2 high frames")) << run.out.toStdString();
    // min 0 comes from the dead pixel and max 1250 from the strong ones.
    EXPECT_TRUE(run.out.contains("difference  min 0  max 1250  mean 1000.00")) << run.out.toStdString();
    // Only the zero-difference pixel counts as bad; the strong pixels are not counted.
    EXPECT_TRUE(run.out.contains("bad pixels  1")) << run.out.toStdString();

    // Offsets are the means of the two low frames.
    EXPECT_EQ(readAll(cam + "/L.dat"), tableText(lowMean));
    // Gains: 1638 for the strong pixels, 2048 for the dead one and the rest.
    EXPECT_EQ(readAll(cam + "/K_VC.dat"), tableText([](int i) { return strong(i) ? 1638 : 2048; }));
    // The dead pixel has four good neighbours: code 25.
    EXPECT_EQ(readAll(cam + "/BadList_VC.raw"), rawFrame([](int i) { return i == kDead ? 25 : 0; }));

    // Text references give the same tables.
    write("L.dat", tableText(lowMean));
    // One text table of offsets replaces the two raw low frames, and the high frames stay the
    // same.
    const QString fromText = file("fromtext");
    const CliRun text = cli({"correction", "calibrate", "--size", "8x6", "--low", file("L.dat"), "--high",
                             file("H1.raw"), "--high", file("H2.raw"), "-o", fromText});
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    // Each of the three tables must be byte-identical to the one calibrated from raw frames.
    for (const char *name : {"L.dat", "K_VC.dat", "BadList_VC.raw"})
        EXPECT_EQ(readAll(fromText + "/" + name), readAll(cam + "/" + name)) << name;
}

TEST_F(CorrectionCli, CalibrateJson)
{
    const CliRun run = calibrate(file("cam"), {"--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(json["width"].toInt(), 8);
    EXPECT_EQ(json["height"].toInt(), 6);
    EXPECT_EQ(json["lowFrames"].toInt(), 2);
    EXPECT_EQ(json["highFrames"].toInt(), 2);
    EXPECT_EQ(json["badPixels"].toInt(), 1);
    // The low mean is 124.5 and the high mean is 124.5 + 1000 = 1124.5.
    EXPECT_DOUBLE_EQ(json["low"].toObject()["mean"].toDouble(), 124.5);
    EXPECT_EQ(json["low"].toObject()["min"].toInt(), 101);
    EXPECT_EQ(json["low"].toObject()["max"].toInt(), 148);
    EXPECT_DOUBLE_EQ(json["high"].toObject()["mean"].toDouble(), 1124.5);
    EXPECT_DOUBLE_EQ(json["difference"].toObject()["mean"].toDouble(), 1000.0);
    const QJsonArray bad = json["bad"].toArray();
    ASSERT_EQ(bad.size(), 1);
    // (3, 2) is kDead; the code matches the one in BadList_VC.raw.
    EXPECT_EQ(bad[0].toObject(), (QJsonObject{{"x", 3}, {"y", 2}, {"code", 25}}));
}

TEST_F(CorrectionCli, ApplyCorrectsFrames)
{
    const QString cam = file("cam");
    // Every apply below needs the tables written into cam first.
    ASSERT_EQ(calibrate(cam).status, 0);
    // A scene 500 above the offsets: gain 1.0 keeps 500, 1638/2048 gives 399;
    // the dead pixel takes (399 + 399 + 500 + 500) >> 2 of its corrected neighbours.
    write("scene.raw", rawFrame([](int i) { return lowMean(i) + 500; }));
    const CliRun one =
        cli({"correction", "apply", cam, "--size", "8x6", file("scene.raw"), "-o", file("out.raw")});
    ASSERT_EQ(one.status, 0) << one.err.toStdString();
    const std::vector<int> corrected = decodeFrame(readAll(file("out.raw")));
    // 96 bytes decode to 48 pixels.
    ASSERT_EQ(corrected.size(), static_cast<std::size_t>(kN));
    for (int i = 0; i < kN; ++i) {
        // Dead pixel: its neighbours (2,2) and (3,1) are strong at 399, and (4,2) and (3,3) are
        // 500, so 1798 >> 2 = 449.
        const int expected = i == kDead ? 449 : strong(i) ? 399 : 500;
        EXPECT_EQ(corrected[i], expected) << "pixel " << i;
    }

    // Several frames go into a folder under their own names; below the offsets
    // -300 * 1638 / 2048 = -239.9 truncates to -239 and (-1078) >> 2 is -270.
    write("cold.raw", rawFrame([](int i) { return lowMean(i) - 300; }));
    // With two frames, -o names a folder, and each corrected frame keeps its input's name.
    const CliRun many = cli({"correction", "apply", cam, "--size", "8x6", file("scene.raw"), file("cold.raw"),
                             "-o", file("corrected"), "--json"});
    ASSERT_EQ(many.status, 0) << many.err.toStdString();
    // scene.raw must come out the same whether it is applied alone or in a batch.
    EXPECT_EQ(readAll(file("corrected/scene.raw")), readAll(file("out.raw")));
    const std::vector<int> cold = decodeFrame(readAll(file("corrected/cold.raw")));
    ASSERT_EQ(cold.size(), static_cast<std::size_t>(kN));
    // Pixel 1 has gain 2048, so its -300 passes through unchanged.
    EXPECT_EQ(cold[1], -300);
    EXPECT_EQ(cold[index(2, 2)], -239);
    // The shift rounds down: -1078 / 4 = -269.5 gives -270.
    EXPECT_EQ(cold[kDead], -270);
    const QJsonArray frames = QJsonDocument::fromJson(many.out).object()["frames"].toArray();
    ASSERT_EQ(frames.size(), 2);
    // Frame reports follow argument order, and each one carries its output path.
    EXPECT_EQ(frames[1].toObject()["output"].toString(), file("corrected/cold.raw"));
}

TEST_F(CorrectionCli, WrongFramesAreRefusedByName)
{
    const QString cam = file("cam");
    ASSERT_EQ(calibrate(cam).status, 0);
    // The short frame is 94 bytes, one pixel short of the 96 that 8×6 needs.
    write("short.raw", rawFrame([](int) { return 1; }).left(2 * kN - 2));
    write("scene.raw", rawFrame([](int i) { return lowMean(i) + 500; }));
    const CliRun run = cli({"correction", "apply", cam, "--size", "8x6", file("short.raw"), file("scene.raw"),
                            "-o", file("out")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("short.raw")) << run.err.toStdString();
    // The bad frame gets no output, yet the frame after it is still corrected, and the run exits
    // with 1.
    EXPECT_FALSE(QFile::exists(file("out/short.raw")));
    EXPECT_TRUE(QFile::exists(file("out/scene.raw"))); // the good frame is still done

    // A reference of the wrong size stops calibrate before anything is written.
    const CliRun bad = cli({"correction", "calibrate", "--size", "8x6", "--low", file("short.raw"), "--high",
                            file("H1.raw"), "-o", file("never")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains("short.raw")) << bad.err.toStdString();
    // QFileInfo::exists shows that not even the output folder was created.
    EXPECT_FALSE(QFileInfo::exists(file("never")));

    // Tables of another frame size, and a folder without tables.
    const CliRun size =
        cli({"correction", "apply", cam, "--size", "4x6", file("scene.raw"), "-o", file("x.raw")});
    EXPECT_EQ(size.status, 1);
    EXPECT_TRUE(size.err.contains("BadList_VC.raw")) << size.err.toStdString();
    const CliRun none =
        cli({"correction", "apply", m_dir.path(), "--size", "8x6", file("scene.raw"), "-o", file("x.raw")});
    EXPECT_EQ(none.status, 1);
    EXPECT_FALSE(QFile::exists(file("x.raw")));

    // The output never replaces the input.
    const QByteArray before = readAll(file("scene.raw"));
    const CliRun self =
        cli({"correction", "apply", cam, "--size", "8x6", file("scene.raw"), "-o", m_dir.path()});
    EXPECT_EQ(self.status, 1);
    EXPECT_EQ(readAll(file("scene.raw")), before);
}

TEST_F(CorrectionCli, ReportListsBadPixels)
{
    const QString cam = file("cam");
    ASSERT_EQ(calibrate(cam).status, 0);
    const CliRun run = cli({"correction", "report", cam, "--size", "8x6", "-o", file("bad.txt")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The report is the exact text: a count line, a header, a rule, then one padded x, y, code
    // line per bad pixel.
    EXPECT_EQ(readAll(file("bad.txt")), "Total Num: 1\n"
                                        " X Y Type \n"
                                        "-----------------------------\n"
                                        "   3      2      25\n");
    const CliRun printed = cli({"correction", "report", cam, "--size", "8x6"});
    ASSERT_EQ(printed.status, 0);
    // Without -o the same text goes to stdout byte for byte.
    EXPECT_EQ(printed.out, readAll(file("bad.txt")));
    const CliRun json = cli({"correction", "report", cam, "--size", "8x6", "--json"});
    ASSERT_EQ(json.status, 0);
    const QJsonObject report = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(report["badPixels"].toInt(), 1);
    EXPECT_EQ(report["bad"].toArray()[0].toObject()["code"].toInt(), 25);
}

TEST(CorrectionCliUsage, ExitStatus)
{
    // Usage errors exit with 2; only the well-formed report on a missing folder is a run failure
    // with 1.
    const struct {
        QStringList args;
        int status;
    } cases[] = {
        {{"correction", "--help"}, 0},
        {{"correction"}, 2},
        {{"correction", "frobnicate", "--size", "8x6"}, 2},
        {{"correction", "report", "somewhere"}, 2}, // no --size
        {{"correction", "report", "somewhere", "--size", "8x0"}, 2},
        {{"correction", "report", "somewhere", "--size", "8*6"}, 2},
        {{"correction", "report", "somewhere", "--size", "8x6", "--bogus"}, 2},
        {{"correction", "calibrate", "--size", "8x6", "--low", "a.raw", "-o", "x"}, 2}, // no --high
        {{"correction", "apply", "somewhere", "--size", "8x6", "-o", "x"}, 2},          // no frames
        {{"correction", "report", "no-such-folder", "--size", "8x6"}, 1},
    };
    // A failing case prints its arguments and stderr.
    for (const auto &c : cases) {
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString() << "\n" << run.err.toStdString();
    }
    const CliRun help = cli({"correction", "--help"});
    // Help output must describe calibrate with the --size WxH form.
    EXPECT_TRUE(help.out.contains("calibrate --size WxH"));
}
