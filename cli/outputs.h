#pragma once

#include "options.h"

#include "thermavist/analysis/pictureexport.h"
#include "thermavist/core/result.h"

#include <QImage>

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace tv::cli {

// Where the output `name` of `file` goes: beside the file, or into the
// --output folder, or --output itself when the command writes one output in
// all (`pathRule` then completes that path, e.g. appends an extension).
// Never the input file itself: an output must not replace the image it came from.
core::Result<QString> outputTarget(const std::string &file, const Options &options, const QString &name,
                                   bool oneOutputInAll,
                                   const std::function<QString(const QString &)> &pathRule = {});

// The picture encoding named by a format ("bmp", "jpg", "png").
std::optional<analysis::PictureEncoding> pictureEncodingOf(const QString &format);

// Encodes and writes a picture, the encoding by the path's extension
// (.bmp, .jpg/.jpeg, .png); the file is replaced whole or not at all.
core::Status writePictureFile(const QImage &picture, const QString &path);

// The file name without its folder and last extension.
QString baseName(const std::string &file);

} // namespace tv::cli
