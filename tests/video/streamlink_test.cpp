// Picture streams: files and dead cameras through FFmpeg, and the loop stream.

#include "thermavist/core/atomicfile.h"
#include "thermavist/video/linkfactory.h"
#include "thermavist/video/looplinks.h"
#include "thermavist/video/streamlink.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

extern "C" {
#include <libavformat/avformat.h>
}

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "link_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace tv::video;
using tv::core::Result;
using tv::core::Status;

namespace {

using namespace tv::test;

// ---- Picture streams ----

QByteArray jpeg(int width, int height, QColor top, QColor bottom)
{
    // The bottom fill takes height - height / 2 rows, so for an odd height the lower half gets the
    // extra row.
    QImage image(width, height, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.fillRect(0, 0, width, height / 2, top);
    painter.fillRect(0, height / 2, width, height - height / 2, bottom);
    // The painter must end before the image is saved, or the painting may not be complete in the
    // saved data.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// An MJPEG AVI whose frames are the given JPEG files, muxed without re-encoding.
Status writeMjpegAvi(const QString &path, const std::vector<QByteArray> &frames, int width, int height)
{
    // The lambda receives the temporary path to write and returns a Status, which writeFileThrough
    // passes back as the result.
    return tv::core::writeFileThrough(path, [&](const QString &temporary) -> Status {
        const QByteArray name = QFile::encodeName(temporary);
        AVFormatContext *muxer = nullptr;
        if (avformat_alloc_output_context2(&muxer, nullptr, "avi", name.constData()) < 0)
            return Status::failure("no AVI muxer");
        AVStream *stream = avformat_new_stream(muxer, nullptr);
        stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
        stream->codecpar->codec_id = AV_CODEC_ID_MJPEG;
        stream->codecpar->width = width;
        stream->codecpar->height = height;
        // With a time base of 1/10, each frame lasts one tick of 100 ms.
        stream->time_base = {1, 10};
        bool ok = avio_open(&muxer->pb, name.constData(), AVIO_FLAG_WRITE) >= 0 &&
                  avformat_write_header(muxer, nullptr) >= 0;
        for (std::size_t i = 0; ok && i < frames.size(); ++i) {
            AVPacket *packet = av_packet_alloc();
            ok = av_new_packet(packet, static_cast<int>(frames[i].size())) >= 0;
            if (ok) {
                std::memcpy(packet->data, frames[i].constData(), static_cast<std::size_t>(frames[i].size()));
                packet->pts = packet->dts = static_cast<std::int64_t>(i);
                packet->duration = 1;
                // Every MJPEG packet is a complete JPEG, so every packet is marked as a key frame.
                packet->flags |= AV_PKT_FLAG_KEY;
                // avformat_write_header may change the stream's time base, so the timestamps are
                // rescaled from 1/10 to whatever the muxer chose.
                av_packet_rescale_ts(packet, {1, 10}, stream->time_base);
                ok = av_interleaved_write_frame(muxer, packet) >= 0;
            }
            av_packet_free(&packet);
        }
        // A failure anywhere above skips the trailer, but the file and the context are still
        // released.
        ok = ok && av_write_trailer(muxer) >= 0;
        avio_closep(&muxer->pb);
        avformat_free_context(muxer);
        return ok ? Status() : Status::failure("writing the AVI failed");
    });
}

QColor rgbAt(const StreamPicture &picture, int x, int y)
{
    // Rows are packed RGB with no padding; in a 64-wide picture, pixel (32,12) starts at
    // (12*64+32)*3 = 2400.
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 3;
    return QColor(picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]);
}

bool near(QColor a, QColor b)
{
    // Each channel may differ by up to 16, which leaves room for JPEG loss and scaling.
    return std::abs(a.red() - b.red()) <= 16 && std::abs(a.green() - b.green()) <= 16 &&
           std::abs(a.blue() - b.blue()) <= 16;
}

struct TwoTone {
    QColor top;
    QColor bottom;
};
const TwoTone kFrames[] = {{Qt::red, Qt::blue}, {Qt::green, Qt::white}, {Qt::black, Qt::yellow}};

class StreamFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        std::vector<QByteArray> frames;
        for (const TwoTone &f : kFrames)
            frames.push_back(jpeg(64, 48, f.top, f.bottom));
        // The AVI holds the three two-tone frames at 64x48, and the JPEG is the first frame on its
        // own.
        m_avi = m_dir.filePath(QStringLiteral("three frames.avi"));
        const Status written = writeMjpegAvi(m_avi, frames, 64, 48);
        ASSERT_TRUE(written.ok()) << written.error();
        m_jpeg = m_dir.filePath(QStringLiteral("still.jpg"));
        ASSERT_TRUE(tv::core::writeFileAtomically(m_jpeg, frames[0]).ok());
    }
    QTemporaryDir m_dir;
    QString m_avi;
    QString m_jpeg;
};

TEST_F(StreamFiles, YieldsEveryPictureInRowOrderThenEndOfStream)
{
    for (const QSize requested : {QSize(), QSize(32, 24), QSize(100, 30)}) {
        FfmpegStreamLink link;
        StreamOptions options;
        options.size = requested;
        const Status opened = link.open(m_avi, options);
        ASSERT_TRUE(opened.ok()) << opened.error();
        // An invalid requested size keeps the native 64x48. Any valid size, even one with another
        // aspect like 100x30, is used exactly.
        const QSize size = requested.isValid() ? requested : QSize(64, 48);
        EXPECT_EQ(link.pictureSize(), size);
        for (const TwoTone &f : kFrames) {
            auto picture = link.readPicture();
            ASSERT_TRUE(picture.ok()) << picture.error();
            ASSERT_FALSE(picture->endOfStream);
            ASSERT_EQ(picture->width, size.width());
            ASSERT_EQ(picture->height, size.height());
            ASSERT_EQ(picture->rgb.size(), static_cast<std::size_t>(size.width() * size.height() * 3));
            // Samples are taken at a quarter and three quarters of the height, away from the
            // colour edge where JPEG blurring mixes the halves.
            EXPECT_TRUE(near(rgbAt(*picture, size.width() / 2, size.height() / 4), f.top))
                << rgbAt(*picture, size.width() / 2, size.height() / 4).name().toStdString();
            EXPECT_TRUE(near(rgbAt(*picture, size.width() / 2, size.height() * 3 / 4), f.bottom))
                << rgbAt(*picture, size.width() / 2, size.height() * 3 / 4).name().toStdString();
        }
        // End of stream is reported again on repeated reads, each time with empty pixels, not as
        // an error.
        for (int again = 0; again < 2; ++again) {
            auto end = link.readPicture();
            ASSERT_TRUE(end.ok()) << end.error();
            EXPECT_TRUE(end->endOfStream);
            EXPECT_TRUE(end->rgb.empty());
        }
        link.close();
        EXPECT_FALSE(link.isOpen());
        // Reading after close is an error, unlike reading past the end.
        EXPECT_FALSE(link.readPicture().ok());
    }
}

TEST_F(StreamFiles, ASingleJpegIsAStreamOfOnePicture)
{
    FfmpegStreamLink link;
    const Status opened = link.open(m_jpeg);
    ASSERT_TRUE(opened.ok()) << opened.error();
    auto picture = link.readPicture();
    ASSERT_TRUE(picture.ok()) << picture.error();
    ASSERT_FALSE(picture->endOfStream);
    // Point (32,12) lies in the top half of the 64x48 picture, which is red in the first frame.
    EXPECT_TRUE(near(rgbAt(*picture, 32, 12), Qt::red));
    auto end = link.readPicture();
    ASSERT_TRUE(end.ok());
    EXPECT_TRUE(end->endOfStream);
}

TEST_F(StreamFiles, MissingBrokenAndTruncatedFilesFailWithAMessageOrEndEarly)
{
    const QString missing = m_dir.filePath(QStringLiteral("no such.avi"));
    FfmpegStreamLink link;
    const Status none = link.open(missing);
    ASSERT_FALSE(none.ok());
    // The message is "stream ", the path, ": opening failed" and the system reason in parentheses.
    EXPECT_EQ(none.error(),
              "stream " + missing.toStdString() + ": opening failed (No such file or directory)");

    const QString junk = m_dir.filePath(QStringLiteral("junk.avi"));
    const auto noise = pattern(5000, 1);
    ASSERT_TRUE(tv::core::writeFileAtomically(junk, noise).ok());
    const Status broken = link.open(junk);
    ASSERT_FALSE(broken.ok());
    EXPECT_TRUE(contains(broken.error(), "junk.avi: ")) << broken.error();

    // Half a file: whatever it still holds comes out, then it ends or fails; it never crashes.
    QFile whole(m_avi);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString half = m_dir.filePath(QStringLiteral("half.avi"));
    ASSERT_TRUE(tv::core::writeFileAtomically(half, bytes.left(bytes.size() / 2)).ok());
    if (link.open(half).ok()) {
        int pictures = 0;
        for (int i = 0; i < 10; ++i) {
            auto picture = link.readPicture();
            if (!picture.ok() || picture->endOfStream)
                break;
            ++pictures;
        }
        // The loop is capped at ten reads, and fewer than three pictures must come out of half the
        // file.
        EXPECT_LT(pictures, 3);
    }
}

// A TCP port on localhost that accepts connections and never says a word.
class SilentServer {
public:
    SilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // Port 0 in the address lets the kernel pick a free port, which getsockname reads back
        // below.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_fd, 4);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length);
        // With listen called, connections complete in the kernel without ever being accepted, so a
        // client connects and then waits for data that never comes.
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_fd); }
    std::uint16_t port() const { return m_port; }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

TEST(FfmpegStreamLink, ADeadCameraFailsWithinTheTimeOut)
{
    std::uint16_t closedPort = 0;
    {
        SilentServer gone; // bound and closed again: nothing listens there now
        closedPort = gone.port();
    }
    StreamOptions options;
    options.timeoutMs = 500;
    const QString refused = QStringLiteral("rtsp://127.0.0.1:%1/PSIA/Streaming/channels/1").arg(closedPort);
    FfmpegStreamLink link;
    auto start = Clock::now();
    const Status closed = link.open(refused, options);
    // A refused connection has to fail well inside three seconds.
    EXPECT_LT(msSince(start), 3000);
    ASSERT_FALSE(closed.ok());
    EXPECT_TRUE(contains(closed.error(), "stream rtsp://127.0.0.1:")) << closed.error();
    EXPECT_TRUE(contains(closed.error(), "opening")) << closed.error();

    SilentServer silent;
    start = Clock::now();
    const Status mute = link.open(
        QStringLiteral("rtsp://127.0.0.1:%1/PSIA/Streaming/channels/1").arg(silent.port()), options);
    const auto elapsed = msSince(start);
    ASSERT_FALSE(mute.ok());
    // The silent server makes the open wait for most of the 500 ms time-out before it fails.
    EXPECT_GE(elapsed, 400) << mute.error();
    EXPECT_LT(elapsed, 3000) << mute.error();
    EXPECT_FALSE(link.isOpen());
}

TEST(FfmpegStreamLink, InterruptEndsABlockedOpenFromAnotherThread)
{
    SilentServer silent;
    StreamOptions options;
    // The 30 s time-out is far beyond the 5 s bound below, so only the interrupt can end the open
    // in time.
    options.timeoutMs = 30000;
    FfmpegStreamLink link;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        link.interrupt();
    });
    const auto start = Clock::now();
    const Status opened = link.open(QStringLiteral("rtsp://127.0.0.1:%1/stream").arg(silent.port()), options);
    const auto elapsed = msSince(start);
    stopper.join();
    ASSERT_FALSE(opened.ok());
    EXPECT_TRUE(contains(opened.error(), "interrupted")) << opened.error();
    EXPECT_LT(elapsed, 5000);
}

class ColourBars final : public StreamPictureSource {
public:
    Result<QSize> open(const QString &url) override
    {
        // Only this exact URL opens; anything else fails with a message naming the URL.
        if (url != QLatin1String("rtsp://192.168.1.64/PSIA/Streaming/channels/1?videoCodecType=MPEG4"))
            return Result<QSize>::failure("no camera at " + url.toStdString());
        left = 2;
        return QSize(2, 1);
    }
    // Two pictures: left pixel 10 * n, right pixel 200.
    Result<bool> nextPicture(std::span<std::uint8_t> rgb) override
    {
        if (left == 0)
            return false;
        // The post-decrement makes the first picture 20 and the second 10, and left reaches 0 for
        // the end of the stream.
        const auto value = static_cast<std::uint8_t>(10 * left--);
        std::fill(rgb.begin(), rgb.begin() + 3, value);
        std::fill(rgb.begin() + 3, rgb.end(), std::uint8_t{200});
        return true;
    }
    int left = 0;
};

TEST(LoopStreamLink, YieldsTheSourcesPicturesScaledToTheRequestedSize)
{
    LoopStreamLink link(std::make_shared<ColourBars>());
    EXPECT_TRUE(contains(link.open(QStringLiteral("rtsp://10.0.0.1/")).error(), "no camera at"));
    StreamOptions options;
    options.size = QSize(4, 2);
    ASSERT_TRUE(
        link.open(QStringLiteral("rtsp://192.168.1.64/PSIA/Streaming/channels/1?videoCodecType=MPEG4"),
                  options)
            .ok());
    EXPECT_EQ(link.pictureSize(), QSize(4, 2));
    // Scaling 2x1 up to 4x2 turns each source pixel into a 2x2 block. The exact byte values
    // require copied pixels with no blending, and both 12-byte rows must match.
    for (int n : {2, 1}) {
        auto picture = link.readPicture();
        ASSERT_TRUE(picture.ok());
        ASSERT_EQ(picture->rgb.size(), 24u);
        const auto v = static_cast<std::uint8_t>(10 * n);
        const std::vector<std::uint8_t> row = {v, v, v, v, v, v, 200, 200, 200, 200, 200, 200};
        EXPECT_TRUE(std::equal(row.begin(), row.end(), picture->rgb.begin()));
        EXPECT_TRUE(std::equal(row.begin(), row.end(), picture->rgb.begin() + 12));
    }
    EXPECT_TRUE(link.readPicture()->endOfStream);
    // After an interrupt, reading fails with "interrupted" rather than reporting the end of the
    // stream.
    link.interrupt();
    EXPECT_TRUE(contains(link.readPicture().error(), "interrupted"));
}

} // namespace
