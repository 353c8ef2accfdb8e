/*
 * Writes BGR24 bottom-up DIB pictures into an AVI file with FFmpeg, as raw video or through an
 * FFV1, MJPEG or MPEG-4 encoder. open builds a State and writes the header into a hidden temporary
 * file beside the target. writeFrame appends one picture, and finish flushes the encoder, writes
 * the index, syncs the file and renames it onto the target. A failure at any step drops the State,
 * whose destructor frees the FFmpeg objects and deletes the temporary file, so the target is
 * replaced only by a finished file. Calls go open, writeFrame any number of times, then finish.
 */
#include "thermavist/video/aviwriter.h"

#include <QFile>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::video {

namespace {

// Larger pictures are no recording of ours; the limit keeps the sizes in int.
constexpr int kMaxSide = 16384;

// Adds FFmpeg's text for the code in brackets, as in "the encoder failed (…)".
std::string libraryError(const std::string &what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return what + " (" + text + ")";
}

AVCodecID codecIdOf(AviCodec codec)
{
    switch (codec) {
    case AviCodec::Uncompressed: return AV_CODEC_ID_RAWVIDEO;
    case AviCodec::Ffv1: return AV_CODEC_ID_FFV1;
    case AviCodec::Mjpeg: return AV_CODEC_ID_MJPEG;
    case AviCodec::Mpeg4: return AV_CODEC_ID_MPEG4;
    }
    return AV_CODEC_ID_NONE;
}

// A lossless 32-bit layout where the encoder has one (FFV1), else the encoder's own first choice.
AVPixelFormat encoderFormat(const AVCodec *codec)
{
    if (!codec->pix_fmts)
        return AV_PIX_FMT_YUV420P;
    for (const AVPixelFormat *f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
        if (*f == AV_PIX_FMT_BGR0)
            return *f;
    }
    return codec->pix_fmts[0];
}

} // namespace

// Owns every FFmpeg object of one open file. Destroying it also deletes the temporary file unless
// finish has renamed it.
struct AviWriter::State {
    QString target;
    QByteArray temp; // the file being written, beside the target
    AVFormatContext *format = nullptr;
    AVStream *stream = nullptr;
    AVCodecContext *encoder = nullptr; // null for uncompressed frames
    SwsContext *scale = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    int width = 0;
    int height = 0;
    std::size_t frameBytes = 0;
    std::int64_t written = 0;
    bool headerWritten = false;

    ~State()
    {
        // The FFmpeg free functions used here accept null pointers, so a partly built State is
        // freed the same way.
        sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&encoder);
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
        // temp is cleared only once the rename has succeeded or mkstemp has failed.
        if (!temp.isEmpty())
            ::unlink(temp.constData());
    }

    core::Status fail(const std::string &reason) const
    {
        return core::Status::failure("Cannot write " + target.toStdString() + ": " + reason);
    }

    // Hands every packet the encoder has ready to the file.
    core::Status drain()
    {
        // EAGAIN means the encoder needs more input; EOF means it has been drained after the
        // closing null frame.
        for (;;) {
            const int r = avcodec_receive_packet(encoder, packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return {};
            if (r < 0)
                return fail(libraryError("the encoder failed", r));
            // Packet times move from the encoder's time base to the stream's.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Every packet is marked as a key frame, in keeping with gop_size 0.
            packet->flags |= AV_PKT_FLAG_KEY;
            const int w = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (w < 0)
                return fail(libraryError("the file could not be written", w));
        }
    }
};

std::vector<AviCodec> availableAviCodecs()
{
    // Raw video needs no encoder, so it is always offered.
    std::vector<AviCodec> codecs{AviCodec::Uncompressed};
    for (AviCodec c : {AviCodec::Ffv1, AviCodec::Mjpeg, AviCodec::Mpeg4}) {
        if (avcodec_find_encoder(codecIdOf(c)))
            codecs.push_back(c);
    }
    return codecs;
}

std::string_view aviCodecName(AviCodec codec)
{
    switch (codec) {
    case AviCodec::Uncompressed: return "rawvideo";
    case AviCodec::Ffv1: return "ffv1";
    case AviCodec::Mjpeg: return "mjpeg";
    case AviCodec::Mpeg4: return "mpeg4";
    }
    return "rawvideo";
}

std::optional<AviCodec> aviCodecFromName(std::string_view name)
{
    for (AviCodec c : {AviCodec::Uncompressed, AviCodec::Ffv1, AviCodec::Mjpeg, AviCodec::Mpeg4}) {
        if (aviCodecName(c) == name)
            return c;
    }
    return std::nullopt;
}

AviWriter::AviWriter() = default;

AviWriter::~AviWriter()
{
    abandon();
}

bool AviWriter::isOpen() const
{
    return m_state != nullptr;
}

std::int64_t AviWriter::framesWritten() const
{
    return m_state ? m_state->written : 0;
}

void AviWriter::abandon()
{
    m_state.reset();
}

core::Status AviWriter::open(const QString &path, int width, int height, int framesPerSecond, AviCodec codec)
{
    // Any file already open is dropped first, and its temporary file is deleted.
    abandon();
    auto s = std::make_unique<State>();
    s->target = path;
    // Sizes and rate are checked before any file is created.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return s->fail("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels cannot be written");
    if (framesPerSecond <= 0 || framesPerSecond > 1000)
        return s->fail("the frame rate " + std::to_string(framesPerSecond) + " is outside 1…1000");
    s->width = width;
    s->height = height;
    // writeFrame accepts only a picture of exactly this many bytes: dibRowBytes of the width times
    // the height.
    s->frameBytes = dibRowBytes(width) * std::size_t(height);

    const QFileInfo info(path);
    // The temporary name is a hidden file in the target's folder, so the final rename stays on one
    // file system. mkstemp fills in the X's and creates the file.
    s->temp =
        QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(s->temp.data());
    if (fd < 0) {
        const std::string reason = std::strerror(errno);
        s->temp.clear();
        return s->fail(reason);
    }
    ::close(fd);

    int r = avformat_alloc_output_context2(&s->format, nullptr, "avi", s->temp.constData());
    if (r < 0 || !s->format)
        return s->fail(libraryError("this FFmpeg cannot write AVI", r));
    s->stream = avformat_new_stream(s->format, nullptr);
    if (!s->stream)
        return s->fail("no stream could be made");
    // A time base of 1/fps lets pts count frames.
    s->stream->time_base = AVRational{1, framesPerSecond};
    s->stream->avg_frame_rate = AVRational{framesPerSecond, 1};
    AVCodecParameters *par = s->stream->codecpar;

    if (codec == AviCodec::Uncompressed) {
        // The pictures go in as they are: bottom-up 24-bit rows, exactly a DIB.
        par->codec_type = AVMEDIA_TYPE_VIDEO;
        par->codec_id = AV_CODEC_ID_RAWVIDEO;
        par->codec_tag = 0;
        par->format = AV_PIX_FMT_BGR24;
        par->bits_per_coded_sample = 24;
        par->width = width;
        par->height = height;
        // Without this mark the muxer describes the rows as top-down (a negative height).
        static constexpr char kBottomUp[] = "BottomUp";
        par->extradata =
            static_cast<std::uint8_t *>(av_mallocz(sizeof kBottomUp + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!par->extradata)
            return s->fail("out of memory");
        std::memcpy(par->extradata, kBottomUp, sizeof kBottomUp);
        par->extradata_size = int(sizeof kBottomUp);
    } else {
        const AVCodec *found = avcodec_find_encoder(codecIdOf(codec));
        if (!found)
            return s->fail("this FFmpeg has no " + std::string(aviCodecName(codec)) + " encoder");
        s->encoder = avcodec_alloc_context3(found);
        if (!s->encoder)
            return s->fail("no encoder could be made");
        AVCodecContext *e = s->encoder;
        e->width = width;
        e->height = height;
        e->time_base = s->stream->time_base;
        e->framerate = s->stream->avg_frame_rate;
        e->pix_fmt = encoderFormat(found);
        e->gop_size = 0; // every frame a key frame, as each picture stands alone
        e->max_b_frames = 0;
        if (codec == AviCodec::Mjpeg || codec == AviCodec::Mpeg4) {
            e->flags |= AV_CODEC_FLAG_QSCALE;
            // A fixed quantiser of 2 for the lossy codecs.
            e->global_quality = FF_QP2LAMBDA * 2;
        }
        if (s->format->oformat->flags & AVFMT_GLOBALHEADER)
            e->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        r = avcodec_open2(e, found, nullptr);
        if (r < 0)
            return s->fail(
                libraryError("the " + std::string(aviCodecName(codec)) + " encoder did not start", r));
        r = avcodec_parameters_from_context(par, e);
        if (r < 0)
            return s->fail(libraryError("the stream could not be described", r));
        s->frame = av_frame_alloc();
        if (!s->frame)
            return s->fail("out of memory");
        s->frame->format = e->pix_fmt;
        s->frame->width = width;
        s->frame->height = height;
        r = av_frame_get_buffer(s->frame, 0);
        if (r < 0)
            return s->fail(libraryError("out of memory", r));
        const bool fullRange = e->pix_fmt == AV_PIX_FMT_YUVJ420P || e->pix_fmt == AV_PIX_FMT_YUVJ422P ||
                               e->pix_fmt == AV_PIX_FMT_YUVJ444P;
        // swscale takes the full-range formats as their plain layout plus a range flag.
        const AVPixelFormat scaled = e->pix_fmt == AV_PIX_FMT_YUVJ420P   ? AV_PIX_FMT_YUV420P
                                     : e->pix_fmt == AV_PIX_FMT_YUVJ422P ? AV_PIX_FMT_YUV422P
                                     : e->pix_fmt == AV_PIX_FMT_YUVJ444P ? AV_PIX_FMT_YUV444P
                                                                         : e->pix_fmt;
        s->scale = sws_getContext(width, height, AV_PIX_FMT_BGR24, width, height, scaled, SWS_BICUBIC,
                                  nullptr, nullptr, nullptr);
        if (!s->scale)
            return s->fail("no conversion to the encoder's pixel format");
        if (fullRange) {
            // The J formats are full range; tell swscale so colours keep their levels.
            int *inv = nullptr, *table = nullptr, srcRange = 0, dstRange = 0, brightness = 0, contrast = 0,
                saturation = 0;
            if (sws_getColorspaceDetails(s->scale, &inv, &srcRange, &table, &dstRange, &brightness, &contrast,
                                         &saturation) >= 0)
                sws_setColorspaceDetails(s->scale, inv, srcRange, table, 1, brightness, contrast, saturation);
        }
    }
    s->packet = av_packet_alloc();
    if (!s->packet)
        return s->fail("out of memory");

    // The temporary file is opened for output only after the stream is fully described.
    r = avio_open(&s->format->pb, s->temp.constData(), AVIO_FLAG_WRITE);
    if (r < 0)
        return s->fail(libraryError("the file could not be created", r));
    r = avformat_write_header(s->format, nullptr);
    if (r < 0)
        return s->fail(libraryError("the AVI header could not be written", r));
    s->headerWritten = true;
    m_state = std::move(s);
    return {};
}

core::Status AviWriter::writeFrame(std::span<const std::uint8_t> bottomUpBgr)
{
    if (!m_state)
        return core::Status::failure("no AVI file is open");
    State &s = *m_state;
    // A wrong size drops the whole file, not just this picture. The message is built first because
    // s refers into the State that abandon destroys.
    if (bottomUpBgr.size() != s.frameBytes) {
        const auto status = s.fail("a picture of " + std::to_string(bottomUpBgr.size()) + " bytes, not " +
                                   std::to_string(s.frameBytes));
        abandon();
        return status;
    }
    core::Status status;
    if (!s.encoder) {
        // The muxer only reads the packet; the picture is never copied.
        av_packet_unref(s.packet);
        // The packet borrows the caller's buffer and is cleared right after writing, so it never
        // owns that memory.
        s.packet->data = const_cast<std::uint8_t *>(bottomUpBgr.data());
        s.packet->size = int(bottomUpBgr.size());
        s.packet->stream_index = s.stream->index;
        // pts counts frames, each lasting one unit of the 1/fps time base.
        s.packet->pts = s.packet->dts = s.written;
        s.packet->duration = 1;
        s.packet->flags = AV_PKT_FLAG_KEY;
        const int w = av_write_frame(s.format, s.packet);
        s.packet->data = nullptr;
        s.packet->size = 0;
        if (w < 0)
            status = s.fail(libraryError("the file could not be written", w));
    } else {
        int r = av_frame_make_writable(s.frame);
        if (r >= 0) {
            // Bottom-up rows: start at the last row and step backwards.
            const int stride = int(dibRowBytes(s.width));
            // Starting at the last row with a negative stride makes swscale read the rows
            // top-down.
            const std::uint8_t *source[1] = {bottomUpBgr.data() +
                                             std::size_t(stride) * std::size_t(s.height - 1)};
            const int sourceStride[1] = {-stride};
            sws_scale(s.scale, source, sourceStride, 0, s.height, s.frame->data, s.frame->linesize);
            s.frame->pts = s.written;
            s.frame->pict_type = AV_PICTURE_TYPE_I;
            r = avcodec_send_frame(s.encoder, s.frame);
        }
        status = r < 0 ? s.fail(libraryError("the encoder refused the picture", r)) : s.drain();
    }
    // On any failure the file is dropped and the temporary file deleted.
    if (!status.ok()) {
        abandon();
        return status;
    }
    // The count rises only for pictures written successfully; it also serves as the next pts.
    ++s.written;
    return {};
}

core::Status AviWriter::finish()
{
    if (!m_state)
        return core::Status::failure("no AVI file is open");
    State &s = *m_state;
    core::Status status;
    if (s.encoder) {
        // A null frame puts the encoder into draining, and drain writes out what it still holds.
        const int r = avcodec_send_frame(s.encoder, nullptr);
        status = r < 0 ? s.fail(libraryError("the encoder could not finish", r)) : s.drain();
    }
    if (status.ok()) {
        if (const int r = av_write_trailer(s.format); r < 0)
            status = s.fail(libraryError("the AVI index could not be written", r));
    }
    if (status.ok()) {
        if (const int r = avio_closep(&s.format->pb); r < 0)
            status = s.fail(libraryError("the file could not be completed", r));
    }
    if (status.ok()) {
        // Durable before it takes the target's name.
        const int fd = ::open(s.temp.constData(), O_RDWR | O_CLOEXEC);
        // umask can only be read by setting it, so it is put back at once. The file gets 0666 less
        // the umask, because mkstemp created it for the owner alone.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (fd < 0 || ::fchmod(fd, 0666 & ~mask) != 0 || ::fsync(fd) != 0)
            status = s.fail(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
    }
    // On one file system, rename replaces the target in one step.
    if (status.ok() && ::rename(s.temp.constData(), QFile::encodeName(s.target).constData()) != 0)
        status = s.fail(std::strerror(errno));
    if (status.ok())
        s.temp.clear(); // it is the target now
    // State is released on success and failure alike; after a failure its destructor deletes the
    // temporary file.
    m_state.reset();
    return status;
}

} // namespace tv::video
