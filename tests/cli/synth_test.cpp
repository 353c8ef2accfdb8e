// thermavist-cli synth: the cabinet scene written in every format and camera
// layout reads back with the scene's model, size, extras and temperatures.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using tv::test::cli;
using tv::test::CliRun;

// The cabinet's loose terminal: a Gaussian of 38 K on the breaker (33.84 °C)
// at (225, 84), so 71.84 °C at its centre and about 70.8 °C as the mean of the
// 3 × 3 pixels that averaging cameras read. The coolest wall, at the top of the
// scanned area, is near 22 °C; single-pixel readers see its noise too.
constexpr int kHotX = 225, kHotY = 84;
// The band 70.3 to 72.3 °C holds both the 71.84 °C centre pixel and the 70.8 °C mean of 3 × 3
// pixels, so one tolerance serves single-pixel and averaging cameras.
constexpr double kHot = 71.3, kHotTolerance = 1.0;
// The band 21.5 to 22.3 °C leaves room for the wall noise that single-pixel readers see.
constexpr double kCool = 21.9, kCoolTolerance = 0.4;

// There is one row per kind the synthesizer writes. kind is the --format name, file is the name
// written for the cabinet scene, format and model are what info reports, and the flags say which
// extras read back.
struct Kind {
    const char *kind;
    const char *file;
    const char *format;
    const char *model;
    bool voice;
    bool visible;
    bool objects;    // the three stored objects come back
    bool calibrated; // temperatures come from a curve
};

// Lets gtest print a failing parameter as its kind name rather than as raw bytes.
void PrintTo(const Kind &k, std::ostream *os)
{
    *os << k.kind;
}

// The flags decide which branches the tests take. Kinds without stored objects must report Max
// first, and the single uncalibrated kind, raw, skips every temperature check.
const Kind kKinds[] = {
    {"iri", "cabinet.IRI", "IRI", "QB202", true, false, true, true},
    {"iri-0.1", "cabinet-iri-0.1.IRI", "IRI", "QB202", true, true, true, true},
    {"iri-0.2", "cabinet-iri-0.2.IRI", "IRI", "QB202", true, true, true, true},
    {"iri-1.0", "cabinet-iri-1.0.IRI", "IRI", "QB202", true, true, false, true},
    {"iri-1.1", "cabinet-iri-1.1.IRI", "IRI", "QB202", true, true, true, true},
    {"iri-1.2", "cabinet-iri-1.2.IRI", "IRI", "QB202", true, true, true, true},
    {"iri-2.0", "cabinet-iri-2.0.IRI", "IRI", "QB202", true, true, true, true},
    {"img-qb201", "cabinet-img-qb201.IMG", "IMG", "QB201", true, false, false, true},
    {"img-qb202", "cabinet-img-qb202.IMG", "IMG", "QB202", true, false, false, true},
    {"img-qb202n", "cabinet-img-qb202n.IMG", "IMG", "QB202-N", false, false, false, true},
    {"img-qb202plus", "cabinet-img-qb202plus.IMG", "IMG", "QB202 Plus", false, true, false, true},
    {"jpg-r8-1", "cabinet-jpg-r8-1.JPG", "JPG", "R8", false, true, true, true},
    {"jpg-r8-2", "cabinet-jpg-r8-2.JPG", "JPG", "R8", false, true, true, true},
    {"jpg-r8-3", "cabinet-jpg-r8-3.JPG", "JPG", "R8", false, true, true, true},
    {"jpg-s3", "cabinet-jpg-s3.JPG", "JPG", "S3", false, true, true, true},
    {"jpg-d9-1", "cabinet-jpg-d9-1.JPG", "JPG", "D9", false, true, true, true},
    {"jpg-d9-2", "cabinet-jpg-d9-2.JPG", "JPG", "D9", false, true, true, true},
    {"jpg-rv9", "cabinet-jpg-rv9-IRI.JPG", "JPG", "RV9", true, true, true, true},
    {"jpg-rv8-a", "cabinet-jpg-rv8-a.JPG", "JPG", "RV8", true, false, true, true},
    {"jpg-rv8-b", "cabinet-jpg-rv8-b.JPG", "JPG", "RV8", true, false, true, true},
    {"raw", "cabinet-raw.RAW", "RAW", "", false, false, false, false},
};

class SynthKinds : public ::testing::TestWithParam<Kind> {
protected:
    static void SetUpTestSuite()
    {
        // All kinds come from one synthesis run into a directory shared by every parameter. The
        // pointer keeps the directory alive across tests, and deleting it at suite end removes the
        // files.
        s_dir = new QTemporaryDir;
        const CliRun run = cli({"synth", "cabinet", "--format", "all", "-o", s_dir->path()});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QTemporaryDir *s_dir;
};

QTemporaryDir *SynthKinds::s_dir = nullptr;

TEST_P(SynthKinds, ReadsBackAsTheScene)
{
    const Kind &k = GetParam();
    const QString path = s_dir->filePath(QLatin1String(k.file));
    ASSERT_TRUE(QFile::exists(path)) << k.file;
    const CliRun run = cli({"info", "--json", path});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject info = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(info["format"].toString(), QLatin1String(k.format));
    EXPECT_EQ(info["model"].toString(), QLatin1String(k.model));
    EXPECT_EQ(info["width"].toInt(), 320);
    EXPECT_EQ(info["height"].toInt(), 240);
    EXPECT_EQ(info["hasVoice"].toBool(), k.voice);
    EXPECT_EQ(info["hasVisible"].toBool(), k.visible);

    // The hottest pixel is the loose terminal, at its temperature.
    const QJsonObject stats = info["statistics"].toObject();
    const QJsonObject max = stats["max"].toObject();
    // The hottest pixel may lie up to two pixels from the Gaussian's centre in either direction.
    EXPECT_NEAR(max["x"].toInt(), kHotX, 2);
    EXPECT_NEAR(max["y"].toInt(), kHotY, 2);
    if (k.calibrated) {
        EXPECT_NEAR(max["temperature"].toDouble(), kHot, kHotTolerance);
        EXPECT_NEAR(stats["min"].toObject()["temperature"].toDouble(), kCool, kCoolTolerance);
        // Compared exactly, since the synthesizer stores an emissivity of 95.
        EXPECT_EQ(info["parameters"].toObject()["emissivity"].toDouble(), 95.0);
    }

    const QJsonArray objects = info["objects"].toArray();
    // Kinds without stored objects still report at least three objects; Max comes first in their
    // list.
    ASSERT_GE(objects.size(), 3);
    if (k.objects) {
        EXPECT_EQ(objects[0].toObject()["name"].toString(), "S1");
        EXPECT_EQ(objects[0].toObject()["type"].toString(), "spot");
        EXPECT_EQ(objects[1].toObject()["name"].toString(), "R1");
        EXPECT_EQ(objects[2].toObject()["name"].toString(), "R2");
        if (k.calibrated) { // R1 holds the terminal
            // R1 covers the terminal, so its maximum must agree with the frame's maximum within
            // 0.5 °C.
            EXPECT_NEAR(objects[1].toObject()["max"].toDouble(), max["temperature"].toDouble(), 0.5);
        }
    } else {
        EXPECT_EQ(objects[0].toObject()["name"].toString(), "Max");
    }
}

// The chime the synthesizer records: one second at 8000 samples per second,
// 880 Hz then 660 Hz, each half fading with exp(-4 t).
double chime(int i)
{
    // For example, i = 4400 gives t = 0.55 and fmod 0.05, so the 660 Hz half sounds at exp(-0.2) ≈
    // 0.82 of the 9000 amplitude.
    const double t = i / 8000.0;
    return 9000.0 * std::exp(-4.0 * std::fmod(t, 0.5)) *
           std::sin(2 * std::numbers::pi * (t < 0.5 ? 880.0 : 660.0) * t);
}

// The samples of a WAV file's data chunk, 8-bit ones centred on 0.
std::vector<double> wavSamples(const QByteArray &wav)
{
    std::vector<double> samples;
    int bits = 0;
    // Walks the RIFF chunks that follow the 12-byte RIFF/WAVE header. Each chunk is a 4-byte id, a
    // little-endian 32-bit length, and then its data.
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const qsizetype length = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        const char *data = wav.constData() + at + 8;
        if (id == "fmt ")
            bits = qFromLittleEndian<quint16>(data + 14);
        if (id == "data") {
            // Stops at the chunk's stated length or at the end of the buffer, whichever comes
            // first, so a truncated file yields fewer samples. 8-bit WAV samples are unsigned,
            // hence the subtraction of 128; 16-bit samples are signed little-endian.
            for (qsizetype i = 0; i + bits / 8 <= length && at + 8 + i + bits / 8 <= wav.size();
                 i += bits / 8)
                samples.push_back(bits == 8 ? double(quint8(data[i])) - 128
                                            : qFromLittleEndian<qint16>(data + i));
        }
        // A chunk of odd length is followed by a pad byte. For example, a 13-byte chunk moves at
        // forward by 8 + 13 + 1 = 22.
        at += 8 + length + (length & 1);
    }
    return samples;
}

TEST_P(SynthKinds, VoiceAndPictureComeBack)
{
    const Kind &k = GetParam();
    QTemporaryDir out;
    const CliRun run =
        cli({"extract", s_dir->filePath(QLatin1String(k.file)), "--format", "bmp", "-o", out.path()});
    // Drops only the last extension, so cabinet-iri-0.1.IRI gives cabinet-iri-0.1.
    const QString base = out.filePath(QString::fromLatin1(k.file).section('.', 0, -2));
    // Whether each companion file exists must match the kind's flags exactly. The extract's status
    // is not checked; its error text is shown only when the check fails.
    ASSERT_EQ(QFile::exists(base + "-voice.wav"), k.voice) << run.err.toStdString();
    ASSERT_EQ(QFile::exists(base + "-visible.bmp"), k.visible) << run.err.toStdString();
    if (k.voice) {
        // The recording follows the chime closely, whatever its coding.
        QFile wav(base + "-voice.wav");
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
        const std::vector<double> samples = wavSamples(wav.readAll());
        // One second of the chime is 8000 samples.
        ASSERT_GE(samples.size(), 8000u);
        double product = 0, own = 0, reference = 0;
        for (int i = 0; i < 8000; ++i) {
            product += samples[std::size_t(i)] * chime(i);
            own += samples[std::size_t(i)] * samples[std::size_t(i)];
            reference += chime(i) * chime(i);
        }
        // This is the normalized correlation over the first second. The ratio ignores gain and
        // sample width, so quiet 8-bit and loud 16-bit codings pass alike, while a shifted or
        // wrong tone falls below 0.95.
        EXPECT_GT(product / std::sqrt(own * reference), 0.95);
    }
    if (k.visible) {
        // A warm-tinted daylight stand-in: the hot terminal light, the wall dark.
        const QImage picture(base + "-visible.bmp");
        ASSERT_EQ(picture.size(), QSize(320, 240));
        const QColor hot = picture.pixelColor(kHotX, kHotY), wall = picture.pixelColor(10, 10);
        // QColor lightness runs from 0 to 255, so the hot pixel must be clearly brighter than the
        // wall at (10, 10). Red ≥ green ≥ blue is the warm tint.
        EXPECT_GT(hot.lightness(), wall.lightness() + 80);
        EXPECT_GE(hot.red(), hot.green());
        EXPECT_GE(hot.green(), hot.blue());
    }
}

INSTANTIATE_TEST_SUITE_P(Cabinet, SynthKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind> &param) {
                             // gtest names allow only letters, digits and underscores, so iri-0.1
                             // becomes iri_0_1.
                             std::string name = param.param.kind;
                             for (char &c : name) {
                                 if (c == '-' || c == '.')
                                     c = '_';
                             }
                             return name;
                         });

TEST(Synth, ListNamesEveryKind)
{
    const CliRun run = cli({"synth", "--format", "list"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The trailing space keeps a short name such as iri from matching only as the start of
    // iri-0.1.
    for (const Kind &k : kKinds)
        EXPECT_TRUE(run.out.contains(QByteArray(k.kind) + ' ')) << k.kind;
}

TEST(Synth, DefaultWritesTheThreeIriSamples)
{
    QTemporaryDir dir;
    // With no scene and no format given, synth writes three scenes in the default IRI kind.
    // entryList sorts the names.
    const CliRun run = cli({"synth", "-o", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"cabinet.IRI", "pipe.IRI", "wall.IRI"}));
}

// The samples kept in the repository are what the generator makes.
TEST(Synth, CommittedSamplesAreCurrent)
{
    QTemporaryDir dir;
    // Regenerates exactly the set of files kept under data/samples. The names must match, so a new
    // committed sample also needs its scene and format added here, and the generator must produce
    // the same bytes on every run.
    ASSERT_EQ(cli({"synth", "-o", dir.path()}).status, 0);
    ASSERT_EQ(
        cli({"synth", "cabinet", "--format", "iri-1.1,img-qb202,img-qb202plus,raw", "-o", dir.path()}).status,
        0);
    ASSERT_EQ(cli({"synth", "wall", "--format", "iri-1.0,img-qb202n", "-o", dir.path()}).status, 0);
    const QDir samples(QStringLiteral(TV_SOURCE_DIR "/data/samples"));
    const QStringList kept = samples.entryList({"*.IRI", "*.IMG", "*.JPG", "*.RAW"}, QDir::Files, QDir::Name);
    EXPECT_EQ(kept, QDir(dir.path()).entryList(QDir::Files, QDir::Name));
    for (const QString &name : kept) {
        QFile a(samples.filePath(name)), b(dir.filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(a.readAll() == b.readAll()) << name.toStdString();
    }
}

TEST(Synth, Rv9WritesItsCompanionPicture)
{
    QTemporaryDir dir;
    // Two scenes are requested, but only the cabinet also gets a VIS picture, so three files
    // appear.
    ASSERT_EQ(cli({"synth", "cabinet", "wall", "--format", "jpg-rv9", "-o", dir.path()}).status, 0);
    // Only the cabinet carries a visible picture.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"cabinet-Jpg-rv9-VIS.JPG", "cabinet-jpg-rv9-IRI.JPG", "wall-jpg-rv9-IRI.JPG"}));
}

TEST(Synth, UnknownFormatWritesNothing)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("samples");
    // A trailing empty item and an uppercase name are rejected just like an unknown one. Any bad
    // item in the list fails with status 2 before the output folder is created.
    for (const char *format : {"nonsense", "iri,nonsense", "iri,", "IRI"}) {
        const CliRun run = cli({"synth", "--format", format, "-o", out});
        EXPECT_EQ(run.status, 2) << format;
        EXPECT_FALSE(QFile::exists(out)) << format;
    }
    // Nothing at all may be left, not even an empty folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(Synth, EveryKindOfTheOtherScenesOpens)
{
    QTemporaryDir dir;
    ASSERT_EQ(cli({"synth", "wall", "pipe", "--format", "all", "-o", dir.path()}).status, 0);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    // Each of the 21 kinds gives one file per scene. The jpg-rv9 companion is written only for the
    // cabinet, so wall and pipe together give 2 × 21 files.
    ASSERT_EQ(files.size(), 2 * int(std::size(kKinds)));
    QStringList paths;
    for (const QString &f : files)
        paths << dir.filePath(f);
    // A single info call with many paths prints a JSON array with one object per file.
    const CliRun run = cli(QStringList{"info", "--json"} + paths);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonArray infos = QJsonDocument::fromJson(run.out).array();
    ASSERT_EQ(infos.size(), files.size());
    for (const auto &value : infos) {
        const QJsonObject info = value.toObject();
        const QJsonObject max = info["statistics"].toObject()["max"].toObject();
        // RAW carries no calibration curve, so its temperatures are not checked.
        if (info["format"].toString() == "RAW")
            continue;
        // The pipe's hot end (72 °C) and the wall's warmest part (about 19.5 °C).
        const double expected = info["file"].toString().contains("pipe") ? 71.0 : 19.5;
        EXPECT_NEAR(max["temperature"].toDouble(), expected, 1.5) << info["file"].toString().toStdString();
    }
}

} // namespace
