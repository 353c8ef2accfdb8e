// Camera JPEG samples of every layout: a grey picture of the scene that any
// viewer shows, with the radiometric blocks at the layout's fixed offsets.

#include "synth_formats.h"
#include "synth_media.h"

#include "thermavist/core/picturecodec.h"

#include <algorithm>

namespace tv::cli {
namespace {

using formats::CameraJpegImage;
using formats::CameraLayout;
using Bytes = std::vector<std::uint8_t>;

struct LayoutFacts {
    const char *model;
    core::ModelType type;
    std::size_t curveEntries;
    std::size_t pictureRoom; // the picture must end before the first block
};

LayoutFacts factsOf(CameraLayout layout)
{
    using core::ModelType;
    switch (layout) {
    case CameraLayout::R8v1: return {"R8", ModelType::R8, 4096, 40320};
    case CameraLayout::R8v2:
    case CameraLayout::R8v3: return {"R8", ModelType::R8, 12288, 40320};
    case CameraLayout::S3: return {"S3", ModelType::S3, 12288, 71040};
    case CameraLayout::D9v1:
    case CameraLayout::D9v2: return {"D9", ModelType::D9, 12288, 215348};
    case CameraLayout::RV9: return {"RV9", ModelType::RV9, 32768, 600000};
    default: return {"RV8", ModelType::RV8, 8192, 172672};
    }
}

// RV8 layout: where the block, the remark and the voice lie.
constexpr std::size_t kRv8BlockAt = 172672;
constexpr std::size_t kRv8RemarkAt = 175744;
constexpr std::size_t kRv8VoiceAt = 1045196;
// RV9 layout, from the end of the picture.
constexpr std::size_t kRv9BlockAt = 614400;
constexpr std::size_t kRv9BlockSize = 1748;
constexpr std::size_t kRv9CurveAt = kRv9BlockAt + kRv9BlockSize;
constexpr std::size_t kRv9VoiceAt = 681684;
// Voice bytes per second of recording the headers count.
constexpr std::size_t kVoiceBytesPerSecond = 16000;

void putLe32(Bytes &b, std::size_t at, std::int32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4, 0);
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

void putBytes(Bytes &b, std::size_t at, std::span<const std::uint8_t> bytes)
{
    if (b.size() < at + bytes.size())
        b.resize(at + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), b.begin() + std::ptrdiff_t(at));
}

core::Result<Bytes> pictureFor(const Scene &scene, std::size_t room)
{
    for (const int quality : {85, 70, 50, 30}) {
        auto jpeg = thermalJpeg(scene, quality);
        if (!jpeg.ok() || jpeg.value().size() < room)
            return jpeg;
    }
    return core::Result<Bytes>::failure("the picture does not fit in front of the camera block");
}

core::FrameHeader cameraHeader(const Scene &scene, const LayoutFacts &facts)
{
    core::FrameHeader h = scene.header;
    h.setModel(facts.model);
    h.deviceCode = 0;
    // A finer curve over the same temperatures needs a larger gain for the same counts.
    h.CalibrationCurve = stretchedCurve(scene.header.CalibrationCurve, facts.curveEntries);
    h.curveCount = static_cast<std::uint16_t>(facts.curveEntries);
    h.GainConstant = static_cast<std::int16_t>(scene.header.GainConstant * std::int64_t(facts.curveEntries) /
                                               std::int64_t(scene.header.CalibrationCurve.size()));
    h.correctionF1 = h.correctionF2 = 0.0f;
    return h;
}

// An RV9 file before its fields are written: the picture, then room for the
// AD data, the header block with the letters and voice length, one curve
// table and the voice.
core::Result<Bytes> rv9Skeleton(const Bytes &picture, const core::FrameHeader &h, bool voice,
                                CameraJpegImage &image)
{
    // The data starts after the first end-of-image marker: the picture's own.
    for (std::size_t i = 0; i + 1 < picture.size(); ++i) {
        if (picture[i] == 0xFF && picture[i + 1] == 0xD9 && i + 2 != picture.size())
            return core::Result<Bytes>::failure("the picture holds an early end-of-image marker");
    }
    const std::size_t base = picture.size();
    Bytes file = picture;
    file.resize(base + kRv9CurveAt, 0);
    Bytes block(kRv9BlockSize, 0);
    block[704] = 'R';
    block[705] = 'V';
    block[706] = '9';
    putLe32(block, 720, voice ? 1 : 0);
    for (const std::int16_t v : h.CalibrationCurve) {
        file.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xFF));
        file.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
    }
    if (voice)
        putBytes(file, base + kRv9VoiceAt, chimeAdpcm(kVoiceBytesPerSecond));
    image.block = std::move(block);
    image.rv9Base = base;
    return file;
}

} // namespace

core::Result<std::vector<SynthFile>> synthCameraJpeg(const Scene &scene, CameraLayout layout,
                                                     const std::string &fileName)
{
    using R = core::Result<std::vector<SynthFile>>;
    const LayoutFacts facts = factsOf(layout);
    const bool notes = carriesNotes(scene);
    const bool rv8 = layout == CameraLayout::RV8A || layout == CameraLayout::RV8B;
    const bool rv9 = layout == CameraLayout::RV9;
    auto picture = pictureFor(scene, facts.pictureRoom);
    if (!picture.ok())
        return R::failure(picture.error());

    CameraJpegImage image;
    image.layout = layout;
    image.modelType = facts.type;
    image.header = cameraHeader(scene, facts);
    image.pixels.assign(scene.pixels.size(), 0);
    Bytes original = picture.value();
    if (rv9) {
        auto skeleton = rv9Skeleton(picture.value(), image.header, notes, image);
        if (!skeleton.ok())
            return R::failure(skeleton.error());
        original = std::move(skeleton.value());
    }

    // The header and converter the reader makes of such a file give the counts.
    auto first = formats::encodeCameraJpeg(original, image);
    if (!first.ok())
        return R::failure(first.error());
    auto probe = formats::parseCameraJpeg(first.value());
    if (!probe.ok() || probe.value().layout != layout)
        return R::failure("the camera file is not read back in its layout");
    image.pixels = countsFor(scene, probe.value().header, probe.value().converterKind, {});
    image.objects = scene.objects;
    if (notes && !rv8 && !rv9)
        image.visibleRaw = visibleRaw(scene);
    auto bytes = formats::encodeCameraJpeg(original, image);
    if (!bytes.ok())
        return R::failure(bytes.error());
    Bytes file = std::move(bytes.value());
    if (rv8) {
        // The writer leaves the remark empty and has no voice: both are added here.
        const std::string remark(core::fixedText(scene.header.remark));
        putLe32(file, kRv8RemarkAt, std::int32_t(remark.size()));
        for (std::size_t i = 0; i < remark.size(); ++i)
            putLe32(file, kRv8RemarkAt + 4 + 4 * i, static_cast<unsigned char>(remark[i]));
        if (notes) {
            putLe32(file, kRv8BlockAt + 492, 1);
            putBytes(file, kRv8VoiceAt, chimeAdpcm(kVoiceBytesPerSecond));
        }
    }

    const auto check = formats::parseCameraJpeg(file);
    if (!check.ok() || check.value().layout != layout || check.value().pixels != image.pixels)
        return R::failure("the camera file does not read back as written");
    std::vector<SynthFile> files{{fileName, std::move(file)}};
    if (rv9 && notes) {
        auto visible = core::encodeJpeg(visiblePicture(scene), 85);
        if (!visible.ok())
            return R::failure(visible.error());
        files.push_back({formats::rv9VisiblePath(QString::fromStdString(fileName)).toStdString(),
                         std::move(visible.value())});
    }
    return files;
}

} // namespace tv::cli
