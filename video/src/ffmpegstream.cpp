/*
 * Opens a file or network stream with FFmpeg, decodes its video stream, and converts each picture
 * to packed RGB24 at a size fixed at open. open sets up the format context with an interrupt
 * callback, picks the best video stream and starts its decoder. readPicture calls decodeNext to
 * feed packets until a picture comes out, then convert scales it into m_rgb. Each blocking library
 * call is preceded by arm, and interruptCallback ends the call once the deadline passes. After the
 * end of the stream, readPicture keeps returning an ended picture. close frees everything and runs
 * from open, from each failure in open, and from the destructor.
 */
#include "thermavist/video/streamlink.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <limits>

namespace tv::video {

namespace {

// A picture larger than this on either side is a broken stream, not a camera.
constexpr int kMaxSide = 16384;
// A live stream may carry a few broken packets; this many in a row is a broken stream.
constexpr int kMaxRejectedPackets = 100;

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The decoders of JPEG-like streams report full-range formats that swscale
// only accepts as the plain format plus a range flag.
AVPixelFormat plainFormat(AVPixelFormat format, bool &fullRange)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: fullRange = true; return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: fullRange = true; return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: fullRange = true; return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: fullRange = true; return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: fullRange = true; return AV_PIX_FMT_YUV411P;
    default: return format;
    }
}

} // namespace

FfmpegStreamLink::~FfmpegStreamLink()
{
    close();
}

int FfmpegStreamLink::interruptCallback(void *self)
{
    const auto *link = static_cast<const FfmpegStreamLink *>(self);
    // A nonzero return tells FFmpeg to abandon the blocking call in progress.
    return link->m_interrupted || nowNs() > link->m_deadline ? 1 : 0;
}

void FfmpegStreamLink::arm()
{
    // A timeout of 5000 ms sets the deadline 5e9 ns ahead. A negative timeout counts as 0, so the
    // deadline has already passed on the next check.
    m_deadline = nowNs() + std::int64_t{std::max(m_options.timeoutMs, 0)} * 1'000'000;
}

std::string FfmpegStreamLink::failure(const std::string &reason) const
{
    return "stream " + m_url.toStdString() + ": " + reason;
}

std::string FfmpegStreamLink::libraryFailure(const char *what, int code) const
{
    // Interruption and the deadline are checked before the code, so a cancelled or timed-out call
    // says so instead of giving FFmpeg's generic error text.
    if (m_interrupted)
        return failure(std::string(what) + " was interrupted");
    if (nowNs() > m_deadline)
        return failure(std::string(what) + " timed out after " + std::to_string(m_options.timeoutMs) + " ms");
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return failure(std::string(what) + " failed (" + text + ")");
}

core::Status FfmpegStreamLink::open(const QString &url, const StreamOptions &options)
{
    close();
    m_url = url;
    m_options = options;
    m_interrupted = false;
    // Each failure frees whatever has been allocated so far.
    auto fail = [this](std::string message) {
        close();
        return core::Status::failure(std::move(message));
    };
    // An invalid size means the stream's own size is kept. A valid size must be non-empty and at
    // most kMaxSide on each side.
    if (options.size.isValid() &&
        (options.size.width() > kMaxSide || options.size.height() > kMaxSide || options.size.isEmpty()))
        return fail(failure("a picture size of " + std::to_string(options.size.width()) + " x " +
                            std::to_string(options.size.height()) + " cannot be made"));

    const bool rtsp = url.startsWith(QLatin1String("rtsp://"), Qt::CaseInsensitive);
    // A path goes to the system in its local form; a URL is passed on as it is.
    const QByteArray location = url.contains(QLatin1String("://")) ? url.toUtf8() : QFile::encodeName(url);

    m_format = avformat_alloc_context();
    if (!m_format)
        return fail(failure("out of memory"));
    m_format->interrupt_callback.callback = &FfmpegStreamLink::interruptCallback;
    m_format->interrupt_callback.opaque = this;
    AVDictionary *dictionary = nullptr;
    if (rtsp) {
        av_dict_set(&dictionary, "rtsp_transport", options.rtspOverTcp ? "tcp" : "udp", 0);
        // The socket's own I/O time-out, in microseconds.
        av_dict_set_int(&dictionary, "timeout", std::int64_t{std::max(options.timeoutMs, 1)} * 1000, 0);
    }
    // The whole open shares one deadline.
    arm();
    int rc = avformat_open_input(&m_format, location.constData(), nullptr, &dictionary);
    av_dict_free(&dictionary);
    if (rc < 0) {
        m_format = nullptr; // freed by the failed open
        return fail(libraryFailure("opening", rc));
    }
    if ((rc = avformat_find_stream_info(m_format, nullptr)) < 0)
        return fail(libraryFailure("reading the stream's description", rc));

    const AVCodec *decoder = nullptr;
    m_streamIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (m_streamIndex < 0 || !decoder)
        return fail(failure(m_streamIndex == AVERROR_DECODER_NOT_FOUND ? "no decoder for its pictures"
                                                                       : "it holds no pictures"));
    const AVCodecParameters *parameters = m_format->streams[m_streamIndex]->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMaxSide ||
        parameters->height > kMaxSide)
        return fail(failure("its pictures have no usable size (" + std::to_string(parameters->width) + " x " +
                            std::to_string(parameters->height) + ")"));

    AVCodecContext *codec = avcodec_alloc_context3(decoder);
    if (!codec)
        return fail(failure("out of memory"));
    // The context is freed here because it reaches m_codec only on success. A null m_codec is what
    // marks the link as not open.
    if ((rc = avcodec_parameters_to_context(codec, parameters)) < 0 ||
        (rc = avcodec_open2(codec, decoder, nullptr)) < 0) {
        avcodec_free_context(&codec);
        return fail(libraryFailure("starting the decoder", rc));
    }
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_frame || !m_packet) {
        avcodec_free_context(&codec);
        return fail(failure("out of memory"));
    }
    // The RGB buffer holds three bytes per pixel, so 640 × 480 gives 921600 bytes.
    m_size = options.size.isValid() ? options.size : QSize(parameters->width, parameters->height);
    m_rgb.assign(static_cast<std::size_t>(m_size.width()) * static_cast<std::size_t>(m_size.height()) * 3, 0);
    m_codec = codec;
    return {};
}

void FfmpegStreamLink::close()
{
    avcodec_free_context(&m_codec);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    if (m_format) {
        // Closing an RTSP session sends its teardown; give that its own time.
        arm();
        avformat_close_input(&m_format);
    }
    m_streamIndex = -1;
    m_size = {};
    m_rgb.clear();
    // The shrink releases the buffer's memory, not just its contents.
    m_rgb.shrink_to_fit();
    m_draining = false;
    m_ended = false;
}

core::Result<bool> FfmpegStreamLink::decodeNext()
{
    using R = core::Result<bool>;
    // This counts invalid packets in a row, and an accepted packet resets it.
    int rejected = 0;
    for (;;) {
        // A finished picture is taken first. EAGAIN means the decoder needs more input.
        int rc = avcodec_receive_frame(m_codec, m_frame);
        if (rc == 0)
            return true;
        if (rc == AVERROR_EOF)
            return false;
        if (rc != AVERROR(EAGAIN))
            return R::failure(libraryFailure("decoding", rc));
        // Once the decoder has been flushed, EAGAIN means no pictures are left.
        if (m_draining)
            return false;
        if (m_interrupted)
            return R::failure(failure("reading was interrupted"));
        arm();
        rc = av_read_frame(m_format, m_packet);
        if (rc == AVERROR_EOF) {
            // Flush: the decoder still holds the pictures of the last packets.
            m_draining = true;
            avcodec_send_packet(m_codec, nullptr);
            continue;
        }
        if (rc < 0)
            return R::failure(libraryFailure("reading", rc));
        // Packets of other streams are dropped unread.
        if (m_packet->stream_index == m_streamIndex) {
            rc = avcodec_send_packet(m_codec, m_packet);
            // Up to 100 invalid packets in a row are skipped, and the 101st fails the read.
            if (rc == AVERROR_INVALIDDATA && ++rejected <= kMaxRejectedPackets)
                rc = 0;
            else if (rc == 0)
                rejected = 0;
        }
        av_packet_unref(m_packet);
        if (rc < 0)
            return R::failure(libraryFailure("decoding", rc));
    }
}

core::Status FfmpegStreamLink::convert()
{
    if (m_frame->width <= 0 || m_frame->height <= 0 || m_frame->width > kMaxSide ||
        m_frame->height > kMaxSide || m_frame->format < 0)
        return core::Status::failure(failure("the decoder returned a picture without a usable size"));
    bool fullRange = m_frame->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat source = plainFormat(static_cast<AVPixelFormat>(m_frame->format), fullRange);
    // A picture whose size changed mid-stream is scaled to the size fixed at open.
    m_scaler =
        sws_getCachedContext(m_scaler, m_frame->width, m_frame->height, source, m_size.width(),
                             m_size.height(), AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler)
        return core::Status::failure(failure(
            std::string("pictures in ") + (av_get_pix_fmt_name(source) ? av_get_pix_fmt_name(source) : "?") +
            " cannot be converted to RGB"));
    int *inverse = nullptr;
    int *table = nullptr;
    int sourceRange = 0;
    int targetRange = 0;
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    // The details are set again with the range taken from the frame and a full-range target, so
    // the RGB values span 0..255.
    if (sws_getColorspaceDetails(m_scaler, &inverse, &sourceRange, &table, &targetRange, &brightness,
                                 &contrast, &saturation) >= 0)
        sws_setColorspaceDetails(m_scaler, inverse, fullRange ? 1 : 0, table, 1, brightness, contrast,
                                 saturation);
    std::uint8_t *target[4] = {m_rgb.data(), nullptr, nullptr, nullptr};
    const int targetStride[4] = {m_size.width() * 3, 0, 0, 0};
    const int rows =
        sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, m_frame->height, target, targetStride);
    // The frame's buffers are released before the next receive.
    av_frame_unref(m_frame);
    if (rows != m_size.height())
        return core::Status::failure(failure("converting a picture to RGB failed"));
    return {};
}

core::Result<StreamPicture> FfmpegStreamLink::readPicture()
{
    using R = core::Result<StreamPicture>;
    if (!m_codec)
        return R::failure(failure("not open"));
    if (m_ended)
        return StreamPicture{true, m_size.width(), m_size.height(), {}};
    auto next = decodeNext();
    if (!next)
        return R::failure(next.error());
    if (!*next) {
        m_ended = true;
        return StreamPicture{true, m_size.width(), m_size.height(), {}};
    }
    if (auto converted = convert(); !converted)
        return R::failure(converted.error());
    return StreamPicture{false, m_size.width(), m_size.height(), m_rgb};
}

LinkAvailability ffmpegAvailability()
{
    // The version is packed as major << 16 | minor << 8 | micro.
    const unsigned v = avformat_version();
    const QString version =
        QStringLiteral("FFmpeg (libavformat %1.%2.%3)").arg(v >> 16).arg((v >> 8) & 0xFF).arg(v & 0xFF);
    const bool demuxer = av_find_input_format("rtsp") != nullptr;
    const bool decoder = avcodec_find_decoder(AV_CODEC_ID_MPEG4) != nullptr;
    // Availability depends only on the rtsp demuxer. The MPEG-4 decoder is just reported as
    // present or missing.
    if (!demuxer)
        return {false, version + QStringLiteral(" has no rtsp demuxer")};
    return {true, version + QStringLiteral(": rtsp demuxer, MPEG-4 decoder %1")
                                .arg(decoder ? QStringLiteral("present") : QStringLiteral("missing"))};
}

} // namespace tv::video
