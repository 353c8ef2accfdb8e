#pragma once

// "Save Image as..." and the render command: the thermal picture as drawn in
// the view, optionally with the 88-pixel colour bar, encoded as BMP, JPEG or PNG.

#include "thermavist/analysis/gauge.h"
#include "thermavist/core/result.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis {

enum class PictureEncoding { Bmp, Jpeg, Png };

// What one entry of the "Save Image as..." filter list asks for.
struct SaveImageChoice {
    PictureEncoding encoding = PictureEncoding::Bmp;
    bool colourBar = false;
};
// The filter entries 1…4: BMP without, BMP with, JPEG without, JPEG with the
// colour bar ("palette"); nothing for other indices.
std::optional<SaveImageChoice> saveImageChoice(int filterIndex);

// ".bmp" or ".jpg" is appended unless the path's last four characters,
// upper-cased, already are ".BMP" or ".JPG" (".png" likewise for PNG).
QString picturePathFor(const QString &path, PictureEncoding encoding);

struct PictureOptions {
    float zoom = 1.0f;
    bool objects = true;    // analysis objects with the "Max"/"Min" markers
    bool colourBar = false; // the 88-pixel strip at the right
    QString programFolder;  // where Resource/Palette%d.bmp lives; ends with '/'
};

// The scale of the document's palette and display range, in its unit.
GaugeInput documentGaugeInput(const core::COrvexMfDoc &doc, const QString &programFolder);

// The rendered picture scaled by the zoom, with the visible objects drawn on
// it; with the colour bar the canvas is 88 pixels wider and framed in black.
// Null when the document has no rendered picture.
QImage composePicture(const core::COrvexMfDoc &doc, const PictureOptions &options);

// The picture in the encoding's file format (JPEG at quality 90).
core::Result<std::vector<std::uint8_t>> encodePicture(const QImage &picture, PictureEncoding encoding);

// Composes, encodes and writes the picture; the target is replaced whole or
// left as it was. `path` is used as given (see picturePathFor).
core::Status savePicture(const core::COrvexMfDoc &doc, const QString &path, PictureEncoding encoding,
                         const PictureOptions &options);

} // namespace tv::analysis
