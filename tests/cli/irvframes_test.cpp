// Recordings in the command line: irv avi, and single frames read as images
// by export, info and render.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstring>

namespace {

using tv::test::cli;
using tv::test::CliRun;

// Builds a QA104 recording byte by byte and checks how the command line handles it: irv avi
// converts it to a video that is read back with libavformat, export writes the raw values of one
// frame or of every frame, and info and render process a chosen frame. Before each test, CliIrv
// writes a three-frame recording into a fresh temporary folder and keeps its bytes in m_bytes, so
// expected output can be sliced straight from them. A record is the 640-byte prefix plus 320 × 240
// two-byte values: 640 + 153600 = 154240 bytes.
constexpr int kWidth = 320, kHeight = 240;
constexpr int kPrefix = 640; // QA104: one row of camera data before the values
constexpr int kRecord = 154240;

// Writes v little-endian into the four bytes starting at `at`, which must already exist; for
// example, 1000 becomes E8 03 00 00.
void put32(QByteArray &b, int at, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((std::uint32_t(v) >> (8 * i)) & 0xff);
}

// A QA104 recording of `frames` records, written field by field.
QByteArray qa104Recording(int frames)
{
    // The header is zero-filled. The model name goes at 0, the two timestamp strings at 10 and 30,
    // and three 32-bit fields at 52, 56 and 60.
    QByteArray file(68, '\0');
    std::memcpy(file.data(), "QA104", 5);
    std::memcpy(file.data() + 10, "2026-03-04 05:06:07", 19);
    std::memcpy(file.data() + 30, "2026-03-04 05:06:08", 19);
    put32(file, 52, frames);
    put32(file, 56, 1000);
    put32(file, 60, frames * 10);
    for (int f = 0; f < frames; ++f) {
        // Filling the record with 0x5a leaves the prefix row as nonzero filler, so an export that
        // included it would not match the value slices.
        QByteArray record(kRecord, '\x5a');
        for (int i = 0; i < kWidth * kHeight; ++i) {
            // Each value rises by 4 per column, 1 per row and 300 per frame. For example, frame 1
            // at x 10, y 2 gives 7000 + 40 + 2 + 300 = 7342, stored low byte first. Frame 0's
            // largest value, at x 319 and y 239, is 8515.
            const int v = 7000 + (i % kWidth) * 4 + (i / kWidth) + 300 * f;
            record[kPrefix + 2 * i] = char(v & 0xff);
            record[kPrefix + 2 * i + 1] = char(v >> 8);
        }
        file += record;
    }
    return file;
}

class CliIrv : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recording's base name is reused for the outputs, so the film is expected beside it
        // under the same name with .avi.
        m_irv = m_dir.filePath(QStringLiteral("OXIR-2026-03-04 050607.irv"));
        m_bytes = qa104Recording(3);
        QFile f(m_irv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(m_bytes);
    }
    QTemporaryDir m_dir;
    QString m_irv;
    QByteArray m_bytes;
};

TEST_F(CliIrv, AviHasEveryFrameAtTheRecordingsSize)
{
    const CliRun run = cli({"irv", "avi", m_irv, "--palette", "3"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString avi = m_dir.filePath(QStringLiteral("OXIR-2026-03-04 050607.avi"));
    EXPECT_TRUE(run.out.contains("(3 frames)")) << run.out.toStdString();

    AVFormatContext *format = nullptr;
    ASSERT_EQ(avformat_open_input(&format, QFile::encodeName(avi).constData(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    ASSERT_EQ(format->nb_streams, 1u);
    const AVCodecParameters *par = format->streams[0]->codecpar;
    EXPECT_EQ(par->width, kWidth);
    EXPECT_EQ(par->height, kHeight);
    EXPECT_EQ(par->codec_id, AV_CODEC_ID_RAWVIDEO);
    EXPECT_EQ(format->streams[0]->time_base.den, 15);
    int packets = 0;
    AVPacket *packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        packets += 1;
        // Each packet is one uncompressed frame at 3 bytes per pixel, 320 × 3 × 240 = 230400
        // bytes, and every packet must be a key frame.
        EXPECT_EQ(packet->size, kWidth * 3 * kHeight);
        EXPECT_TRUE(packet->flags & AV_PKT_FLAG_KEY);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    // There must be one packet per recorded frame.
    EXPECT_EQ(packets, 3);

    // A folder as --output, another codec; bad options are usage errors.
    const QString folder = m_dir.filePath(QStringLiteral("films"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // When -o names a folder, the film keeps the recording's base name inside that folder.
    const CliRun ffv1 = cli({"irv", "avi", m_irv, "-o", folder, "--codec", "ffv1"});
    EXPECT_EQ(ffv1.status, 0) << ffv1.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/OXIR-2026-03-04 050607.avi")));
    // An unknown codec and palette 10 are usage errors. A missing input fails with status 1 and
    // creates no film.
    EXPECT_EQ(cli({"irv", "avi", m_irv, "--codec", "h264"}).status, 2);
    EXPECT_EQ(cli({"irv", "avi", m_irv, "--palette", "10"}).status, 2);
    const CliRun missing = cli({"irv", "avi", m_dir.filePath(QStringLiteral("none.irv"))});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("none.irv")) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("none.avi"))));
}

TEST_F(CliIrv, RawExportOfOneFrameAndOfAll)
{
    const QString out = m_dir.filePath(QStringLiteral("two.raw"));
    const CliRun run = cli({"export", "--format", "raw", m_irv, "--frame", "2", "-o", out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QFile raw(out);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Frame 2's values, the row of camera data skipped.
    const QByteArray expected = m_bytes.mid(68 + 2 * kRecord + kPrefix, 2 * kWidth * kHeight);
    EXPECT_TRUE(raw.readAll() == expected);

    const QString folder = m_dir.filePath(QStringLiteral("frames"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // --frame all writes one file per frame into the folder, named with -f and a four-digit index.
    const CliRun all = cli({"export", "--format", "raw", m_irv, "--frame", "all", "-o", folder});
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[0], QStringLiteral("OXIR-2026-03-04 050607-f0000.raw"));
    QFile first(QDir(folder).filePath(names[0]));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_TRUE(first.readAll() == m_bytes.mid(68 + kPrefix, 2 * kWidth * kHeight));

    // Several formats together with all frames are refused as a usage error.
    EXPECT_EQ(cli({"export", "--format", "raw,csv", m_irv, "--frame", "all", "-o", folder}).status, 2);
    // Frames are numbered from 0, so index 3 of a three-frame recording fails with status 1. A
    // negative index is a usage error.
    const CliRun past = cli({"export", "--format", "raw", m_irv, "--frame", "3", "-o", out});
    EXPECT_EQ(past.status, 1);
    EXPECT_TRUE(past.err.contains("holds 3 frames")) << past.err.toStdString();
    EXPECT_EQ(cli({"export", "--format", "raw", m_irv, "--frame", "-1"}).status, 2);
}

TEST_F(CliIrv, InfoAndRenderOfAFrame)
{
    const CliRun run = cli({"info", "--json", "--frame", "0", m_irv});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject info = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(info["format"].toString(), "IRV");
    EXPECT_EQ(info["model"].toString(), "QA104");
    EXPECT_EQ(info["width"].toInt(), kWidth);
    EXPECT_EQ(info["height"].toInt(), kHeight);
    EXPECT_EQ(info["frame"].toInt(), 0);
    EXPECT_EQ(info["frames"].toInt(), 3);
    const QJsonObject max = info["statistics"].toObject()["max"].toObject();
    // The hottest pixel the statistics find holds the value recorded there.
    EXPECT_EQ(max["ad"].toInt(), 7000 + max["x"].toInt() * 4 + max["y"].toInt());
    // Values grow with x, so the hottest pixel must lie in the rightmost columns.
    EXPECT_GT(max["x"].toInt(), 300);

    const QString png = m_dir.filePath(QStringLiteral("frame1.png"));
    const CliRun render = cli({"render", "--frame", "1", m_irv, "-o", png});
    ASSERT_EQ(render.status, 0) << render.err.toStdString();
    EXPECT_GT(QFileInfo(png).size(), 0);
}

} // namespace
