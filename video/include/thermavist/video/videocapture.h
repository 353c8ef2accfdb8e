#pragma once

// "Capture": the current frame of a video as a still image in the capture
// folder. The JPEG families get a camera JPEG (the rendered picture, padded
// to the family's fixed size, the radiometric data behind it) that any viewer
// shows and the program reopens with its temperatures; the others an IRI file.

#include "thermavist/core/result.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::video {

// The numbered form of a model's captures ("CAP-%d.JPG", "R8IRCAP-%d.JPG", …, "CAP-%d.IRI").
QString captureNamePattern(std::string_view modelCode);
// The first path in `folder` of `pattern` ("CAP-%1.JPG") with n from `first` upward that does not exist.
QString firstFreeName(const QString &folder, const QString &pattern, int first);
// The first free name of the form in the folder, counting from 1.
QString freeCaptureName(const QString &folder, std::string_view modelCode);
// The track view's saved chart: the first free "CAP-<n>.JPG", counting from 0.
QString freeTrackChartName(const QString &folder);
// The size the picture of a camera JPEG capture is padded to; none for RV9
// (whose data follows the picture) and for the IRI families.
std::optional<std::size_t> captureFixedSize(std::string_view modelCode);

struct CaptureInput {
    std::string_view modelCode;
    core::COrvexMfDoc *image = nullptr;        // header, frame, rendered picture, objects
    std::span<const std::int16_t> cameraTable; // RV9: the table the file carries
    std::span<const std::uint8_t> cameraData;  // RV9: the frame's 1748 bytes of camera data
};

// Writes the capture under the first free name of the folder (created when
// missing); the path written, or why nothing was. Nothing half-written stays.
core::Result<QString> writeCapture(const CaptureInput &input, const QString &folder);
// The same under a name chosen by the caller (the timed save's); its folder is
// created when missing.
core::Result<QString> writeCaptureTo(const CaptureInput &input, const QString &path);

} // namespace tv::video
