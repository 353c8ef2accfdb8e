/*
 * Writes a capture of the current frame under a free numbered name. Models outside the JPEG family
 * are written as IRI documents. JPEG-family models get a camera JPEG: the rendered picture is
 * encoded, at lower quality if it would not fit. It is then either padded to the model's fixed
 * size or, for RV9, followed by the camera block and curve table. encodeCameraJpeg completes it
 * with the header and pixel values, and the file is written atomically.
 */
#include "thermavist/video/videocapture.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/document.h"
#include "thermavist/core/picturecodec.h"
#include "thermavist/formats/camerajpeg.h"
#include "thermavist/formats/documentformats.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tv::video {

namespace {

constexpr int kCaptureQuality = 90;
constexpr int kLowestQuality = 30;

bool isJpegFamily(std::string_view model)
{
    return model == "RV8" || model == "R8" || model == "S3" || model == "D9" || model == "RV9";
}

core::ModelType modelTypeOf(std::string_view model)
{
    if (model == "RV9")
        return core::ModelType::RV9;
    return core::modelTypeFromName(model);
}

// The rendered picture as JPEG, small enough to leave room for the data
// behind it: a picture that would reach into the data is encoded again at a
// lower quality instead of being overwritten.
core::Result<std::vector<std::uint8_t>> pictureJpeg(const core::Picture &picture,
                                                    std::optional<std::size_t> limit)
{
    // Tries qualities 90, 80, down to 30, seven encodings at most; without a limit the first
    // encoding is kept. An encoder error ends the loop at once.
    for (int quality = kCaptureQuality; quality >= kLowestQuality; quality -= 10) {
        core::Result<core::Bytes> jpeg = core::encodeJpeg(picture, quality);
        if (!jpeg)
            return core::Result<std::vector<std::uint8_t>>::failure(jpeg.error());
        if (!limit || jpeg->size() <= *limit)
            return std::vector<std::uint8_t>(jpeg->begin(), jpeg->end());
    }
    return core::Result<std::vector<std::uint8_t>>::failure("The picture does not fit the camera file.");
}

// Expects in.image to be set; writeCaptureTo checks it before calling here.
core::Result<std::vector<std::uint8_t>> cameraJpegBytes(const CaptureInput &in)
{
    using Failure = core::Result<std::vector<std::uint8_t>>;
    core::COrvexMfDoc &doc = *in.image;
    const std::optional<std::size_t> fixed = captureFixedSize(in.modelCode);
    Failure jpeg = pictureJpeg(doc.renderedPicture(), fixed);
    if (!jpeg)
        return jpeg;
    std::vector<std::uint8_t> file = std::move(jpeg).value();
    formats::CameraJpegImage image;
    image.modelType = modelTypeOf(in.modelCode);
    image.header = doc.header();
    image.pixels.assign(doc.pixels().begin(), doc.pixels().end());
    if (fixed) {
        // This only pads with zeros, because pictureJpeg kept the JPEG at or under the fixed size:
        // e.g. a 30000-byte R8 JPEG grows to 40320.
        file.resize(*fixed, 0);
    } else {
        // RV9: the frame's camera data is the header block, one curve table follows it.
        const std::size_t base = file.size();
        // The RV9 data is placed relative to the end of the JPEG, whatever its size.
        image.rv9Base = base;
        image.block.assign(formats::kRv9BlockBytes, 0);
        // Camera data longer than the block is cut off; shorter data leaves zeros behind it.
        std::copy_n(in.cameraData.begin(), std::min(in.cameraData.size(), image.block.size()),
                    image.block.begin());
        // The model letters every RV9 file carries in its block.
        constexpr std::size_t kModelLettersAt = 704;
        std::copy_n("RV9", 3, image.block.begin() + kModelLettersAt);
        file.resize(base + formats::kRv9HeaderOffset + formats::kRv9BlockBytes + formats::kRv9TableBytes, 0);
        std::uint8_t *table = file.data() + base + formats::kRv9HeaderOffset + formats::kRv9BlockBytes;
        // At most kRv9TableBytes / 2 values are stored, little-endian; the values not given stay
        // zero.
        const std::size_t n = std::min(in.cameraTable.size(), formats::kRv9TableBytes / 2);
        for (std::size_t i = 0; i < n; ++i) {
            table[2 * i] = std::uint8_t(in.cameraTable[i]);
            table[2 * i + 1] = std::uint8_t(std::uint16_t(in.cameraTable[i]) >> 8);
        }
    }
    return formats::encodeCameraJpeg(file, image);
}

} // namespace

// RV8 uses plain CAP names; the other JPEG models put their code in front, e.g. D9IRCAP-1.JPG.
QString captureNamePattern(std::string_view model)
{
    if (model == "RV8")
        return QStringLiteral("CAP-%1.JPG");
    if (isJpegFamily(model))
        return QString::fromLatin1(model.data(), qsizetype(model.size())) + QStringLiteral("IRCAP-%1.JPG");
    return QStringLiteral("CAP-%1.IRI");
}

// Counts up from first until no file of that name exists; the loop has no upper bound.
QString firstFreeName(const QString &folder, const QString &pattern, int first)
{
    const QDir dir(folder);
    for (int n = first;; ++n) {
        const QString path = dir.filePath(pattern.arg(n));
        if (!QFileInfo::exists(path))
            return path;
    }
}

QString freeCaptureName(const QString &folder, std::string_view model)
{
    return firstFreeName(folder, captureNamePattern(model), 1);
}

// Uses the same CAP-n.JPG pattern as RV8 captures but starts counting at 0.
QString freeTrackChartName(const QString &folder)
{
    return firstFreeName(folder, QStringLiteral("CAP-%1.JPG"), 0);
}

// Byte size of a JPEG capture for the fixed-size models; RV9 and non-JPEG models get none.
std::optional<std::size_t> captureFixedSize(std::string_view model)
{
    if (model == "RV8")
        return 172672;
    if (model == "R8")
        return 40320;
    if (model == "S3")
        return 71040;
    if (model == "D9")
        return 215348;
    return std::nullopt;
}

core::Result<QString> writeCapture(const CaptureInput &in, const QString &folder)
{
    if (!QDir().mkpath(folder))
        return core::Result<QString>::failure("Cannot create the capture folder " + folder.toStdString() +
                                              ".");
    return writeCaptureTo(in, freeCaptureName(folder, in.modelCode));
}

// Creates the target folder itself, so any path works; failures of the JPEG builder are prefixed
// with the path.
core::Result<QString> writeCaptureTo(const CaptureInput &in, const QString &path)
{
    using Failure = core::Result<QString>;
    if (!in.image || !in.image->hasFrame())
        return Failure::failure("There is no frame to capture yet.");
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Failure::failure("Cannot create the capture folder " + folder.toStdString() + ".");
    if (!isJpegFamily(in.modelCode)) {
        if (const core::Status s = formats::WriteIri(path, *in.image); !s)
            return Failure::failure(s.error());
        return path;
    }
    const core::Result<std::vector<std::uint8_t>> bytes = cameraJpegBytes(in);
    if (!bytes)
        return Failure::failure(path.toStdString() + ": " + bytes.error());
    if (const core::Status s = core::writeFileAtomically(path, *bytes); !s)
        return Failure::failure(s.error());
    return path;
}

} // namespace tv::video
