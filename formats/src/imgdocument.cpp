// The IMG reader's adapter to the still-image document.
#include "thermavist/formats/cameradocuments.h"
#include "thermavist/formats/imgreader.h"

#include "thermavist/core/settings.h"

namespace tv::formats {

core::Status ReadImg(const QString &path, std::span<const std::uint8_t> bytes, core::COrvexMfDoc &document,
                     const QString &programFolder)
{
    const core::Settings &settings = document.settings();
    const int deleteRow =
        settings.readInt(core::Store::File, QStringLiteral("Setting"), QStringLiteral("DeleteRow"), 0);
    QString curveName;
    auto read =
        parseImgFile(bytes, path, programFolder, deleteRow, core::readEnableAverage(settings), &curveName);
    if (!read.ok())
        return core::Status::failure(read.error());
    ImgImage &image = read.value();

    // The values are already reduced to 14 bits: a 1.3 directory makes a
    // later IRI save read back unshifted (a zero directory would not read at all).
    document.resetIriDirectory(1, 3);
    document.setHeader(image.header);
    document.setModelType(image.model.type);
    document.setCurveName(curveName);
    if (!document.setPixels(std::move(image.pixels), image.converterKind))
        return core::Status::failure("The IMG image data does not match its size.");
    if (!image.visible.empty()) {
        core::VisiblePicture visible;
        visible.width = kImgVisibleWidth;
        visible.height = kImgVisibleHeight;
        visible.rawPixels = std::move(image.visible);
        document.setVisiblePicture(std::move(visible));
    }
    if (!image.voice.empty()) {
        core::VoiceComment voice;
        std::vector<std::uint8_t> format;
        imgVoiceFormat().encode(format);
        std::copy(format.begin(), format.end(), voice.format.begin());
        voice.samples = imgVoiceSamples(image.voice);
        document.setVoice(std::move(voice));
    }
    return {};
}

} // namespace tv::formats
