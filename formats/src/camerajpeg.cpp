/*
 * Front end for radiometric camera JPEGs. Parsing tries each layout parser in turn; encoding picks
 * the layout to write, runs that layout's writer over a copy of the original bytes and then writes
 * the object block. The file functions add whole-file reading and atomic writing around these. For
 * RV9 files the visible-light picture comes from a sibling file whose name is derived from the
 * infrared file's name.
 */
#include "thermavist/formats/camerajpeg.h"

#include "camerablock.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/picturecodec.h"

#include <QFileInfo>

namespace tv::formats {

using core::ModelType;

core::Result<CameraJpegImage> parseCameraJpeg(std::span<const std::uint8_t> file)
{
    // The first parser that succeeds wins, so the list order decides; individual parser errors are
    // dropped in favour of one message.
    for (const auto parse : {parseR8FamilyJpeg, parseRv9Jpeg, parseRv8Jpeg}) {
        auto image = parse(file);
        if (image.ok())
            return image;
    }
    return core::Result<CameraJpegImage>::failure("The file holds no radiometric camera data.");
}

CameraLayout writeLayoutFor(const CameraJpegImage &image)
{
    // The layout the file was read in decides: an RV8-layout file of an R8
    // camera must not get an R8 block written at another place.
    if (image.layout != CameraLayout::None)
        return image.layout;
    // Only images without a read layout fall back on the model; any other model gets RV8A.
    switch (image.modelType) {
    case ModelType::R8: return CameraLayout::R8v2;
    case ModelType::S3: return CameraLayout::S3;
    case ModelType::D9: return CameraLayout::D9v1;
    case ModelType::RV9: return CameraLayout::RV9;
    default: return CameraLayout::RV8A;
    }
}

core::Result<std::vector<std::uint8_t>> encodeCameraJpeg(std::span<const std::uint8_t> original,
                                                         const CameraJpegImage &image,
                                                         const Rv8WriteOptions &rv8)
{
    using Out = core::Result<std::vector<std::uint8_t>>;
    // Layout writers patch their blocks into this copy, so bytes they do not touch stay as in the
    // original; a new file starts empty.
    std::vector<std::uint8_t> file(original.begin(), original.end());
    const CameraLayout layout = writeLayoutFor(image);
    core::Status status;
    switch (layout) {
    case CameraLayout::RV9: status = detail::encodeRv9(file, image); break;
    case CameraLayout::RV8A:
    case CameraLayout::RV8B: status = detail::encodeRv8(file, image, layout, rv8); break;
    default: status = detail::encodeR8Family(file, image, layout); break;
    }
    if (!status.ok())
        return Out::failure(status.error());
    // Runs after every layout; with no objects the file keeps whatever object block the copy held.
    detail::writeCameraObjects(file, image.objects);
    return file;
}

QString rv9VisiblePath(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so the name is the whole path and the prefix is empty.
    const qsizetype slash = path.lastIndexOf(u'/');
    QString name = path.mid(slash + 1);
    // Only the file name changes: every "IRI" becomes "VIS" and every lowercase j becomes J.
    name.replace(QLatin1String("IRI"), QLatin1String("VIS"));
    name.replace(u'j', u'J');
    return path.left(slash + 1) + name;
}

core::Result<CameraJpegImage> readCameraJpegFile(const QString &path)
{
    auto bytes = core::readWholeFile(path);
    if (!bytes.ok())
        return core::Result<CameraJpegImage>::failure(bytes.error());
    return parseCameraJpegFile(bytes.value(), path);
}

bool looksLikeJpeg(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

core::Result<CameraJpegImage> parseCameraJpegFile(std::span<const std::uint8_t> bytes, const QString &path)
{
    auto image = parseCameraJpeg(bytes);
    // Failures and non-RV9 images are returned exactly as parsed.
    if (!image.ok() || image->layout != CameraLayout::RV9)
        return image;
    const QString visiblePath = rv9VisiblePath(path);
    // An unchanged name would read the infrared file as its own visible picture, so it is skipped.
    if (visiblePath != path) {
        // A missing or undecodable visible file is ignored and the image still succeeds, without a
        // visible picture.
        if (auto visible = core::readWholeFile(visiblePath); visible.ok()) {
            if (auto picture = core::decodeJpeg(visible.value()); picture.ok())
                image.value().visiblePicture = picture.value().toBgr24();
        }
    }
    return image;
}

core::Status writeCameraJpegFile(const QString &path, const CameraJpegImage &image,
                                 const Rv8WriteOptions &rv8, const QString &source)
{
    std::vector<std::uint8_t> original;
    // An existing target is its own base; otherwise a non-empty source supplies the bytes the
    // layout writer keeps. With neither file present, encoding starts from no bytes.
    const QString base = QFileInfo::exists(path) || source.isEmpty() ? path : source;
    if (QFileInfo::exists(base)) {
        auto bytes = core::readWholeFile(base);
        if (!bytes.ok())
            return core::Status::failure(bytes.error());
        original = std::move(bytes.value());
    }
    const auto encoded = encodeCameraJpeg(original, image, rv8);
    if (!encoded.ok())
        return core::Status::failure(encoded.error());
    // The encoded bytes are written through the temporary-file-and-rename path.
    return core::writeFileAtomically(path, encoded.value());
}

} // namespace tv::formats
