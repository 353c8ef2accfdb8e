#pragma once

// IRV recordings as AVI films: every frame's detector values spread over the
// video palette by the frame's own window and written as a 24-bit picture.

#include "thermavist/video/aviwriter.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv::core {
class Settings;
}

namespace tv::video {

inline constexpr int kIrvAviFramesPerSecond = 15;
inline constexpr std::size_t kIrvHistogramBins = 65536;

// Palette colours by index (0 the coldest), each blue, green, red.
using VideoColours = std::array<std::array<std::uint8_t, 3>, 256>;

struct IrvFrameSize {
    int width = 0;
    int height = 0;
};

// The picture size of a camera model's recordings ("R8", "S3", "D9" as played).
IrvFrameSize irvAviFrameSize(std::string_view cameraModel);
// Bytes of per-frame camera data in front of the values of a record.
std::size_t irvFramePrefixBytes(std::string_view cameraModel, int width);

// The width × height detector values of one record as the conversion takes
// them: prefix skipped, byte order and adjustment by model. Bytes past the
// record's end read as zeros.
void irvFrameValues(std::string_view cameraModel, std::span<const std::uint8_t> record, int width, int height,
                    std::span<std::int16_t> values);
std::vector<std::int16_t> irvFrameValues(std::string_view cameraModel, std::span<const std::uint8_t> record,
                                         int width, int height);

struct IrvWindow {
    int lower = 0;
    int upper = 0;
    friend bool operator==(const IrvWindow &, const IrvWindow &) = default;
};

// The frame's display window: the 5 % bounds of its histogram, and for a
// narrow window the rule around the median. `histogram` is scratch of
// kIrvHistogramBins counters.
IrvWindow irvFrameWindow(std::span<const std::int16_t> values, std::span<std::int32_t> histogram);
IrvWindow irvFrameWindow(std::span<const std::int16_t> values);

// The palette index of a value in a window, 0…255.
int irvPaletteIndex(int value, IrvWindow window);

// The frame as a bottom-up 24-bit picture (rows of dibRowBytes(width)).
void irvFramePicture(std::span<const std::int16_t> values, int width, int height, IrvWindow window,
                     const VideoColours &colours, std::span<std::uint8_t> picture);

// The AVI beside a recording: its path without the last four characters, plus ".avi".
QString irvAviPath(const QString &irvPath);

// VideoPalette (per-user profile, "Setting", default 2): the palette number 1…9.
int readVideoPalette(const core::Settings &settings);

// Told frame i (1-based) of n after each frame written; false cancels.
using IrvAviProgress = std::function<bool(std::int64_t frame, std::int64_t count)>;

struct IrvAviResult {
    enum class Outcome { Written, NotOpened, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    std::string error; // NotOpened, Failed: the file and the reason
    QString aviPath;
    std::int64_t frames = 0;
    QString message; // Written: "Save file  to [path]."
};

// Converts a recording (or a network-camera AVI's recording) into `aviPath`.
// Nothing is left at `aviPath` unless every frame was written.
IrvAviResult convertIrvToAvi(const QString &irvPath, const QString &aviPath, const VideoColours &colours,
                             AviCodec codec = AviCodec::Uncompressed, const IrvAviProgress &progress = {});

} // namespace tv::video
