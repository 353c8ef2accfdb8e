// The camera JPEG reader's and writer's adapters to the still-image document.
#include "thermavist/formats/adpcm.h"
#include "thermavist/formats/cameradocuments.h"
#include "thermavist/formats/camerajpeg.h"

namespace tv::formats {
namespace {

// Every layout except None, RV9, RV8A and RV8B counts as R8 family.
bool isR8Family(CameraLayout layout)
{
    return layout != CameraLayout::None && layout != CameraLayout::RV9 && layout != CameraLayout::RV8A &&
           layout != CameraLayout::RV8B;
}

} // namespace

core::Status ReadCameraJpeg(const QString &path, std::span<const std::uint8_t> bytes,
                            core::COrvexMfDoc &document, const ObjectFactory &objects)
{
    // A parse failure returns the parser's own message.
    auto read = parseCameraJpegFile(bytes, path);
    if (!read.ok())
        return core::Status::failure(read.error());
    CameraJpegImage &image = read.value();
    document.setHeader(image.header);
    document.setModelType(image.modelType);
    // Header and model type are already set on the document when a size mismatch stops the read
    // here.
    if (!document.setPixels(std::move(image.pixels), image.converterKind))
        return core::Status::failure("The camera image data does not match its size.");
    // The layout is stored as a plain int; WriteCameraJpeg casts it back and range-checks it.
    document.setCameraBlock(static_cast<int>(image.layout), std::move(image.block));
    // Raw visible pixels win over a decoded picture. They always get the fixed camera size, while
    // a decoded picture keeps its own width and height.
    if (!image.visibleRaw.empty()) {
        core::VisiblePicture visible;
        visible.width = kCameraVisibleWidth;
        visible.height = kCameraVisibleHeight;
        visible.rawPixels = std::move(image.visibleRaw);
        document.setVisiblePicture(std::move(visible));
    } else if (!image.visiblePicture.isNull()) {
        core::VisiblePicture visible;
        visible.width = static_cast<std::uint16_t>(image.visiblePicture.width());
        visible.height = static_cast<std::uint16_t>(image.visiblePicture.height());
        visible.picture = std::move(image.visiblePicture);
        document.setVisiblePicture(std::move(visible));
    }
    if (!image.voice.empty()) {
        core::VoiceComment voice;
        std::vector<std::uint8_t> format;
        // The voice format is built from cameraVoiceFormat, and the camera voice data is converted
        // to samples by cameraVoiceSamples.
        cameraVoiceFormat().encode(format);
        std::copy(format.begin(), format.end(), voice.format.begin());
        voice.samples = cameraVoiceSamples(image.voice);
        document.setVoice(std::move(voice));
    }
    for (const ObjectRecord &record : image.objects) {
        // Records for which the factory returns nothing are dropped without an error.
        if (auto object = objects(record, document))
            document.addObject(std::move(object));
    }
    return {};
}

core::Status WriteCameraJpeg(const QString &path, core::COrvexMfDoc &document)
{
    // A document without a frame is refused before any file is written.
    if (!document.hasFrame())
        return core::Status::failure("The image has no frame to save.");
    CameraJpegImage image;
    image.layout = static_cast<CameraLayout>(document.cameraBlockLayout());
    // A stored layout outside 0..RV8B is written as None instead of being cast to an undefined
    // enumerator.
    if (document.cameraBlockLayout() < 0 ||
        document.cameraBlockLayout() > static_cast<int>(CameraLayout::RV8B))
        image.layout = CameraLayout::None;
    image.modelType = document.modelType();
    image.header = document.header();
    image.block = document.cameraBlock();
    const auto pixels = document.pixels();
    image.pixels.assign(pixels.begin(), pixels.end());
    image.rv9Table = image.header.tableIndex;
    // Raw visible pixels are written only for R8-family layouts, and only when exactly
    // kCameraVisibleBytes / 2 entries are present; otherwise no raw visible data goes out.
    if (document.hasPicture() && isR8Family(writeLayoutFor(image)) &&
        document.visiblePicture().rawPixels.size() == kCameraVisibleBytes / 2)
        image.visibleRaw = document.visiblePicture().rawPixels;
    for (const auto &object : document.objects()) {
        const auto bytes = object->record();
        if (bytes.size() < kRecordHeadSize)
            continue;
        // Each object's bytes start with the head written by encodeRecord: type at bytes 0–1 and
        // version at 4–5. The length at 2–3 is not needed because the body runs to the end. Short
        // records and records that fail to decode are skipped.
        const auto type = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
        const auto version = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
        if (auto record = decodeObjectRecord(type, version,
                                             std::span<const std::uint8_t>(bytes).subspan(kRecordHeadSize)))
            image.objects.push_back(std::move(*record));
    }
    return writeCameraJpegFile(path, image, {}, document.path());
}

} // namespace tv::formats
