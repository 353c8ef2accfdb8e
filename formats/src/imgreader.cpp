/*
 * Decodes IMG thermal images into an ImgImage: model, frame header, AD pixels, and an optional
 * visible picture and voice recording. parseImg works on bytes already in memory. It identifies
 * the model from the first eight bytes, fills the header from big-endian words at fixed offsets,
 * chooses a curve, and then reads the pixels in the byte order and bit depth of that model.
 * parseImgFile adds the file's modification time as the capture time and loads the chosen curve
 * file; readImgFile only reads the file and delegates. The voice helpers describe the recording as
 * 8-bit mono PCM at 8000 Hz.
 */
#include "thermavist/formats/imgreader.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/curvefile.h"
#include "thermavist/formats/bytereader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>

namespace tv::formats {
namespace {

using core::ModelType;
using Failure = core::Result<ImgImage>;

// Correction words outside plus or minus ten million are stored as zero.
constexpr std::int32_t kCorrectionLimit = 10'000'000;

// Big-endian header word at a byte offset (offsets from 8 on).
std::int16_t word(std::span<const std::uint8_t> header, std::size_t offset)
{
    ByteReader r(header);
    r.seek(offset);
    return r.i16be();
}

std::int32_t correction(std::span<const std::uint8_t> header, std::size_t offset)
{
    ByteReader r(header);
    r.seek(offset);
    const std::int32_t value = r.i32be();
    // For example, 12,000,000 becomes 0, while -5 is kept.
    return value < -kCorrectionLimit || value > kCorrectionLimit ? 0 : value;
}

// Only these files carry an ambient temperature at offset 258; for the others the header keeps the
// ambient value it already had.
bool usesAmbient(const ImgModel &model, int revision)
{
    return model.sVariant || model.type == ModelType::QB202Plus ||
           (model.type == ModelType::QB202 && revision > 2);
}

void fillHeader(core::FrameHeader &h, std::span<const std::uint8_t> head, const ImgModel &model)
{
    h.setModel(model.name);
    h.lensCode = model.lensCode;
    // The width is stored unsigned here; parseImg reinterprets it as signed, so a word with its
    // high bit set is rejected as a non-positive width.
    h.width = static_cast<std::uint16_t>(word(head, 10));
    h.agcGain = word(head, 24);
    h.agcLevel = word(head, 26);
    h.paletteIndex = static_cast<std::uint16_t>(word(head, 44));
    h.rangeIndex = static_cast<std::uint16_t>(word(head, 60));
    h.emissivityStored = word(head, 106);
    h.emissivity = static_cast<std::uint16_t>(h.emissivityStored);
    h.humidity = word(head, 108);
    h.distance = word(head, 110);
    h.ReferenceTemp = word(head, 112);
    // Only four ranges have gain words; a larger index must not read past them.
    const std::size_t gainOffset = 192 + 2 * std::size_t(h.rangeIndex);
    // For example, range 3 reads offset 198; range 24 would need offset 240, and since 242 is
    // greater than 240 the gain becomes 0.
    h.GainConstant = gainOffset + 2 <= 240 ? word(head, gainOffset) : 0;
    h.correction1 = correction(head, 240);
    h.correction2 = correction(head, 244);
    h.scaleLimitUpper = word(head, 248);
    h.scaleLimitLower = word(head, 250);
    // Offset 8 holds the revision, the same word parseImg passes to chooseImgCurve.
    if (usesAmbient(model, word(head, 8)))
        h.ambient = word(head, 258);
    h.distanceExponent = word(head, 266);
    h.plusDistanceRule = model.plusDistanceRule;
    core::setFixedText(h.remark, "    ");
    // The count is set before any curve is loaded; parseImgFile fills the entries afterwards.
    h.curveCount = static_cast<std::uint16_t>(core::kImgCurveEntries);
}

} // namespace

core::Result<ImgImage> parseImg(std::span<const std::uint8_t> file, const ImgReadOptions &options)
{
    if (file.size() < kImgHeaderSize)
        return Failure::failure("The IMG header is incomplete.");
    const auto head = file.first(kImgHeaderSize);
    ImgImage image;
    // The model must be known first, because fillHeader and the row rules below depend on it.
    image.model = identifyImgModel(head.first<8>());
    const ImgModel &model = image.model;
    core::FrameHeader &h = image.header;
    fillHeader(h, head, model);
    core::setFixedText(h.captureTime, options.captureTime);

    const int revision = word(head, 8);
    const int storedRows = word(head, 12);
    const int subRange = word(head, 256);
    image.curve = chooseImgCurve(model, revision, h.rangeIndex, subRange, h.lensCode);

    // For example, 240 stored rows with deleteRow 2 give 238; a tenRowsLess model subtracts
    // kImgExtraRows and ignores deleteRow.
    const int height = storedRows - (model.tenRowsLess ? kImgExtraRows : options.deleteRow);
    const int width = static_cast<std::int16_t>(h.width);
    if (width <= 0 || height <= 0 || height > 0xFFFF)
        return Failure::failure("The IMG header gives no usable frame size.");
    h.height = static_cast<std::uint16_t>(height);

    const bool plus = model.type == ModelType::QB202Plus;
    const bool skipRows = plus && image.curve.telephoto;
    const std::size_t pixelCount = std::size_t(width) * std::size_t(height);
    // Telephoto QB202 Plus files store the extra rows before the frame, so they are counted here
    // and the length check below covers them.
    const std::size_t storedCount = pixelCount + (skipRows ? std::size_t(width) * kImgExtraRows : 0);
    ByteReader in(file);
    in.seek(kImgHeaderSize);
    // Halving the remaining bytes compares word counts and avoids doubling storedCount.
    if (in.remaining() / 2 < storedCount)
        return Failure::failure("The IMG file ends inside its AD data.");

    image.pixels.resize(pixelCount);
    if (plus) {
        if (skipRows)
            in.skip(std::size_t(width) * kImgExtraRows * 2);
        // QB202 Plus pixels are little-endian and are kept exactly as stored.
        in.i16leArray(image.pixels);
        // Without the extra rows the camera's last row is not valid.
        if (!skipRows && height >= 2)
            std::copy_n(image.pixels.end() - 2 * width, width, image.pixels.end() - width);
        image.converterKind =
            h.lensCode == 2 ? core::ConverterKind::QB202PlusLens2 : core::ConverterKind::QB202Plus;
    } else {
        for (auto &v : image.pixels) {
            const std::int16_t raw = in.i16be();
            // Other models store big-endian words, shifted right by two unless the model is
            // unshifted; e.g. raw 0x4000 becomes 0x1000.
            v = model.unshifted ? raw : static_cast<std::int16_t>(raw >> 2);
        }
        image.converterKind = options.enableAverage ? core::ConverterKind::StandardAveraging
                                                    : core::ConverterKind::StandardSingle;
    }

    if (model.hasVisible) {
        const std::size_t count = std::size_t(kImgVisibleWidth) * kImgVisibleHeight;
        // The visible picture is read only when all its words are present; otherwise it is left
        // empty, which the document adapter treats as no picture.
        if (in.remaining() / 2 >= count) {
            image.visible.resize(count);
            for (auto &v : image.visible)
                v = in.u16le();
        }
    }
    // A nonzero word at offset 14 marks a recording, which runs from the fixed voice offset to the
    // end of the file.
    if (word(head, 14) != 0 && file.size() > kImgVoiceOffset)
        image.voice.assign(file.begin() + std::ptrdiff_t(kImgVoiceOffset), file.end());
    return image;
}

core::Result<ImgImage> readImgFile(const QString &path, const QString &programFolder, int deleteRow,
                                   bool enableAverage, QString *curveName)
{
    auto bytes = core::readWholeFile(path);
    if (!bytes.ok())
        return Failure::failure(bytes.error());
    return parseImgFile(bytes.value(), path, programFolder, deleteRow, enableAverage, curveName);
}

core::Result<ImgImage> parseImgFile(std::span<const std::uint8_t> bytes, const QString &path,
                                    const QString &programFolder, int deleteRow, bool enableAverage,
                                    QString *curveName)
{
    ImgReadOptions options;
    options.deleteRow = deleteRow;
    options.enableAverage = enableAverage;
    // The capture time comes from the file system's modification time, not from the file contents.
    const QDateTime modified = QFileInfo(path).lastModified();
    options.captureTime = modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    auto image = parseImg(bytes, options);
    if (!image.ok())
        return image;
    ImgImage &img = image.value();
    const QString curvePath = imgCurvePath(img.curve, programFolder, img.header.rangeIndex);
    QString name;
    // With no curve file, a zero-filled curve of kImgCurveEntries entries is installed and the
    // reported name stays empty.
    if (curvePath.isEmpty()) {
        img.header.curveCount = static_cast<std::uint16_t>(core::kImgCurveEntries);
        img.header.CalibrationCurve.assign(core::kImgCurveEntries, 0);
    } else {
        name = core::loadCurveFile(img.header, curvePath, core::kImgCurveEntries);
    }
    // The name is reported only when the caller passes somewhere to put it.
    if (curveName)
        *curveName = name;
    return image;
}

WaveFormat imgVoiceFormat()
{
    return WaveFormat::pcm(1, 8000, 8);
}

std::vector<std::uint8_t> imgVoiceSamples(std::span<const std::uint8_t> recording)
{
    std::vector<std::uint8_t> samples(recording.begin(), recording.end());
    // Subtracting 128 wraps modulo 256, which flips the top bit: 0 becomes 128, 128 becomes 0, and
    // 200 becomes 72; this matches the 8-bit PCM of imgVoiceFormat, which centres silence on 128.
    for (auto &s : samples)
        s = static_cast<std::uint8_t>(s - 128);
    return samples;
}

} // namespace tv::formats
