#pragma once

#include "thermavist/core/document.h"
#include "thermavist/formats/documentformats.h"

#include <QString>

namespace tv::formats {

// Fills the document from an IMG file's bytes; the capture time is the
// modification time of the file at path. programFolder is the application
// folder (ending with a separator) below which the curve files lie. The
// DeleteRow and EnableAverage settings are read from the document's settings.
core::Status ReadImg(const QString &path, std::span<const std::uint8_t> bytes, core::COrvexMfDoc &document,
                     const QString &programFolder);

// Fills the document from a camera JPEG of any layout (R8, S3, D9, RV9, RV8
// tried in this order) and keeps the byte-exact camera block for saving. An
// RV9 file's companion picture is read from beside path.
core::Status ReadCameraJpeg(const QString &path, std::span<const std::uint8_t> bytes,
                            core::COrvexMfDoc &document, const ObjectFactory &objects = keepAsRecord);

// Writes the document back into the camera JPEG at path (atomically): the
// layout it was read from, else by its ModelType. A path that does not exist
// yet (Save As) gets the document's own file with the frame written into it.
core::Status WriteCameraJpeg(const QString &path, core::COrvexMfDoc &document);

} // namespace tv::formats
