#pragma once

// "Image Mosaic": two thermal images of one scene joined into one. The
// master image stands at (0, 0), the second at its offset; the result covers
// both. Where they overlap the master's pixels are kept (it is the image the
// user chose to trust). Pixels neither covers take the coldest AD value of
// the two, so that a gap never reads as a hot spot. The second image's AD
// values are carried over in the master's calibration: a level the master
// reads at the same temperature keeps its value, any other becomes the
// master's AD for that temperature.

#include "thermavist/core/result.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <memory>

class QDateTime;

namespace tv::core {
class COrvexMfDoc;
} // namespace tv::core

namespace tv::analysis {

// The joined frame as a new image with the master's header and calibration
// (no objects, no visible picture, no voice). Null when either image has no frame.
std::unique_ptr<core::COrvexMfDoc> buildMosaic(core::COrvexMfDoc &master, core::COrvexMfDoc &second,
                                               QPoint offset);

// The two rendered pictures placed the same way (master on top), for the JPG result.
QImage mosaicPicture(const core::COrvexMfDoc &master, const core::COrvexMfDoc &second, QPoint offset);

enum class MosaicStyle { Jpg, Iri };

// Saves into `folder` as "<time>.JPG" or "<time>-<n>.IRI" (time as
// "%Y-%m-%d %H.%M.%S"; n counts up from 1 past files already there, and a
// JPG name already taken gets "-<n>" too, so nothing is overwritten). The
// written path, or the reason.
core::Result<QString> saveMosaic(core::COrvexMfDoc &master, core::COrvexMfDoc &second, QPoint offset,
                                 MosaicStyle style, const QString &folder, const QDateTime &now);

} // namespace tv::analysis
