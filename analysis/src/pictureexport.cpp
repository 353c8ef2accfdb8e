/*
 * Builds an exported picture from a document and saves it. The picture is the rendered thermal
 * image scaled by a zoom factor, optionally overlaid with visible analysis objects and followed by
 * a colour bar. It is encoded as BMP, JPEG or PNG and written atomically. Helper functions map
 * dialog filter indexes and file extensions to encodings. savePicture runs composePicture,
 * encodePicture and core::writeFileAtomically in that order and stops at the first failure.
 */
#include "thermavist/analysis/pictureexport.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/gauge.h"
#include "thermavist/analysis/palette.h"
#include "thermavist/core/atomicfile.h"
#include "thermavist/core/document.h"
#include "thermavist/core/picturecodec.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace tv::analysis {

std::optional<SaveImageChoice> saveImageChoice(int filterIndex)
{
    // Indexes 1 and 2 give BMP and 3 and 4 give JPEG; the even indexes set the choice's flag. Any
    // other index, 0 included, gives no choice.
    switch (filterIndex) {
    case 1: return SaveImageChoice{PictureEncoding::Bmp, false};
    case 2: return SaveImageChoice{PictureEncoding::Bmp, true};
    case 3: return SaveImageChoice{PictureEncoding::Jpeg, false};
    case 4: return SaveImageChoice{PictureEncoding::Jpeg, true};
    default: return std::nullopt;
    }
}

QString picturePathFor(const QString &path, PictureEncoding encoding)
{
    const QString extension = encoding == PictureEncoding::Bmp    ? QStringLiteral(".bmp")
                              : encoding == PictureEncoding::Jpeg ? QStringLiteral(".jpg")
                                                                  : QStringLiteral(".png");
    // The comparison ignores case, so "shot.JPG" is kept for JPEG while "shot.jpeg" becomes
    // "shot.jpeg.jpg". A path of four characters or fewer always gets the extension appended.
    if (path.size() > 4 && path.right(4).toUpper() == extension.toUpper())
        return path;
    return path + extension;
}

GaugeInput documentGaugeInput(const core::COrvexMfDoc &doc, const QString &programFolder)
{
    GaugeInput gauge;
    // A negative palette number falls back to palette 0's strip.
    gauge.strip = QImage(paletteStripPath(programFolder, std::max(doc.paletteNumber(), 0)));
    gauge.upperTemp10 = doc.displayRange().upperTemp10;
    gauge.lowerTemp10 = doc.displayRange().lowerTemp10;
    gauge.unit = doc.unit();
    gauge.decimalComma = !doc.decimalPoint();
    return gauge;
}

QImage composePicture(const core::COrvexMfDoc &doc, const PictureOptions &options)
{
    const QImage thermal = doc.renderedPicture().toQImage();
    if (thermal.isNull())
        return {};
    // Each side is at least one pixel, so a very small zoom still yields a valid image.
    const int width = std::max(1, qRound(thermal.width() * options.zoom));
    const int height = std::max(1, qRound(thermal.height() * options.zoom));
    // RGB32 is what QPainter draws fastest into, and what the view shows.
    QImage out(width + (options.colourBar ? kExportBarWidth : 0), height, QImage::Format_RGB32);
    // The white fill is the background of the colour bar column.
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(QRect(0, 0, width, height), thermal);
    if (options.objects) {
        painter.setRenderHint(QPainter::Antialiasing);
        for (const auto &object : doc.objects()) {
            const auto *measuring = dynamic_cast<const AnalysisObject *>(object.get());
            if (measuring && measuring->visible())
                measuring->draw(painter, options.zoom);
        }
        // Antialiasing is switched off again so the colour bar and the frame rectangle are drawn
        // without it.
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    if (options.colourBar) {
        DrawColourBar(painter, width, height, documentGaugeInput(doc, options.programFolder));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // The frame encloses the thermal image and the bar together.
        painter.drawRect(0, 0, width + kExportBarWidth - 1, height - 1);
    }
    return out;
}

core::Result<std::vector<std::uint8_t>> encodePicture(const QImage &picture, PictureEncoding encoding)
{
    using R = core::Result<std::vector<std::uint8_t>>;
    if (picture.isNull())
        return R::failure("There is no picture to save.");
    switch (encoding) {
    case PictureEncoding::Bmp: return core::encodeBmp(core::Picture::fromQImage(picture));
    case PictureEncoding::Jpeg: return core::encodeJpeg(core::Picture::fromQImage(picture), 90);
    // PNG leaves the switch and is written by Qt into an in-memory buffer; only BMP and JPEG go
    // through the core codecs.
    case PictureEncoding::Png: break;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(picture))
        return R::failure("PNG encoding failed.");
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

core::Status savePicture(const core::COrvexMfDoc &doc, const QString &path, PictureEncoding encoding,
                         const PictureOptions &options)
{
    const auto bytes = encodePicture(composePicture(doc, options), encoding);
    if (!bytes.ok())
        return core::Status::failure(bytes.error());
    return core::writeFileAtomically(path, bytes.value());
}

} // namespace tv::analysis
