#pragma once

// The real picture stream on FFmpeg: the network camera's RTSP stream or a
// file, decoded and converted to 24-bit RGB into a buffer sized at open.
// Every blocking call is bounded by the options' time-out through FFmpeg's
// interrupt callback, so a dead camera never hangs the caller.

#include "thermavist/video/links.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace tv::video {

class FfmpegStreamLink final : public StreamLink {
public:
    FfmpegStreamLink() = default;
    ~FfmpegStreamLink() override;
    FfmpegStreamLink(const FfmpegStreamLink &) = delete;
    FfmpegStreamLink &operator=(const FfmpegStreamLink &) = delete;

    core::Status open(const QString &url, const StreamOptions &options = {}) override;
    void close() override;
    bool isOpen() const override { return m_codec != nullptr; }
    QSize pictureSize() const override { return m_size; }
    core::Result<StreamPicture> readPicture() override;
    void interrupt() override { m_interrupted = true; }

private:
    static int interruptCallback(void *self);
    void arm();
    std::string failure(const std::string &reason) const;
    std::string libraryFailure(const char *what, int code) const;
    // True with a picture in m_frame, false at the end of the stream.
    core::Result<bool> decodeNext();
    core::Status convert();

    AVFormatContext *m_format = nullptr;
    AVCodecContext *m_codec = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    SwsContext *m_scaler = nullptr;
    int m_streamIndex = -1;
    QString m_url;
    StreamOptions m_options;
    QSize m_size;
    std::vector<std::uint8_t> m_rgb;
    bool m_draining = false;
    bool m_ended = false;
    std::atomic<bool> m_interrupted = false;
    // steady_clock nanoseconds after which the blocking call gives up.
    std::atomic<std::int64_t> m_deadline = 0;
};

// FFmpeg's version and whether the rtsp demuxer and the camera's decoder are built in.
LinkAvailability ffmpegAvailability();

} // namespace tv::video
