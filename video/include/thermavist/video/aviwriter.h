#pragma once

// AVI files with one video stream of 24-bit pictures, written through FFmpeg:
// converted recordings and the picture stream of network-camera recordings.
// The file is written under a temporary name beside the target and moved into
// place by finish(), so a cancelled or failed file never appears.

#include "thermavist/core/result.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tv::video {

// The compressions offered: uncompressed 24-bit is the default and keeps every
// colour exactly; the others where this FFmpeg has their encoder.
enum class AviCodec { Uncompressed, Ffv1, Mjpeg, Mpeg4 };

// The codecs this machine's FFmpeg can encode, Uncompressed first.
std::vector<AviCodec> availableAviCodecs();
// "rawvideo", "ffv1", "mjpeg", "mpeg4".
std::string_view aviCodecName(AviCodec codec);
std::optional<AviCodec> aviCodecFromName(std::string_view name);

class AviWriter {
public:
    AviWriter();
    ~AviWriter(); // abandons an unfinished file
    AviWriter(const AviWriter &) = delete;
    AviWriter &operator=(const AviWriter &) = delete;

    // Starts the file: one video stream of width × height at framesPerSecond.
    core::Status open(const QString &path, int width, int height, int framesPerSecond,
                      AviCodec codec = AviCodec::Uncompressed);
    // One picture as a device-independent bitmap: rows bottom-up, blue, green,
    // red, each row padded to a multiple of 4 bytes; written as a key frame.
    core::Status writeFrame(std::span<const std::uint8_t> bottomUpBgr);
    // Completes the file and moves it to its name.
    core::Status finish();
    // Drops the file; the target is left as it was.
    void abandon();

    bool isOpen() const;
    std::int64_t framesWritten() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Bytes of one row of a 24-bit bitmap: ((width × 24 + 31) / 32) × 4.
inline std::size_t dibRowBytes(int width)
{
    return std::size_t((width * 24 + 31) / 32) * 4;
}

} // namespace tv::video
