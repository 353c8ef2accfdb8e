// IMG samples of the QB201 and QB202 cameras: a 512-byte big-endian header,
// the AD data, then a visible picture (QB202 Plus '+') or an 8-bit voice.

#include "synth_formats.h"
#include "synth_media.h"

#include "thermavist/core/curvefile.h"
#include "thermavist/formats/imgreader.h"

#include <array>

namespace tv::cli {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putBe16(Bytes &b, std::size_t at, int v)
{
    const auto u = static_cast<std::uint16_t>(v);
    b[at] = static_cast<std::uint8_t>(u >> 8);
    b[at + 1] = static_cast<std::uint8_t>(u & 0xFF);
}

std::array<std::uint8_t, 8> identification(ImgVariant variant)
{
    switch (variant) {
    case ImgVariant::QB201: return {'2', '0', '1', 0, ' ', ' ', ' ', ' '};
    case ImgVariant::QB202N: return {'2', '0', '2', 0, ' ', 'N', ' ', ' '};
    case ImgVariant::QB202Plus: return {'2', '0', '2', '+', ' ', ' ', ' ', ' '};
    case ImgVariant::QB202: break;
    }
    return {'2', '0', '2', 0, ' ', ' ', ' ', ' '};
}

// The voice starts at a fixed offset, right behind a 320 × 240 frame: only
// files whose data ends there can carry one without overwriting it.
bool voiceFits(ImgVariant variant, const Scene &scene)
{
    return (variant == ImgVariant::QB201 || variant == ImgVariant::QB202) &&
           formats::kImgHeaderSize + 2 * scene.pixels.size() == formats::kImgVoiceOffset;
}

Bytes encode(const Scene &scene, ImgVariant variant, const std::vector<std::int16_t> &counts)
{
    const core::FrameHeader &h = scene.header;
    const bool plus = variant == ImgVariant::QB202Plus;
    const bool notes = carriesNotes(scene);
    const int extraRows = variant == ImgVariant::QB202N ? formats::kImgExtraRows : 0;
    Bytes b(formats::kImgHeaderSize, 0);
    const auto id = identification(variant);
    std::copy(id.begin(), id.end(), b.begin());
    putBe16(b, 8, 1); // header revision
    putBe16(b, 10, h.width);
    putBe16(b, 12, h.height + extraRows);
    putBe16(b, 14, notes && voiceFits(variant, scene) ? 1 : 0);
    putBe16(b, 24, h.agcGain);
    putBe16(b, 26, h.agcLevel);
    putBe16(b, 44, h.paletteIndex);
    putBe16(b, 60, h.rangeIndex);
    putBe16(b, 106, h.emissivityStored);
    putBe16(b, 108, h.humidity);
    putBe16(b, 110, h.distance);
    putBe16(b, 112, h.ReferenceTemp);
    for (std::size_t r = 0; r < 4; ++r)
        putBe16(b, 192 + 2 * r, h.GainConstant);
    putBe16(b, 258, h.ambient);
    putBe16(b, 266, 1);
    const auto put = [&](std::int16_t v) {
        // QB202 Plus values are little-endian as they are; the others big-endian with two more bits.
        const auto u = static_cast<std::uint16_t>(plus ? v : v * 4);
        b.push_back(static_cast<std::uint8_t>(plus ? u & 0xFF : u >> 8));
        b.push_back(static_cast<std::uint8_t>(plus ? u >> 8 : u & 0xFF));
    };
    for (const std::int16_t v : counts)
        put(v);
    // The rows a QB202-N stores beyond the picture: the last row again.
    for (int row = 0; row < extraRows; ++row) {
        for (std::size_t x = 0; x < h.width; ++x)
            put(counts[counts.size() - h.width + x]);
    }
    if (plus && notes) {
        for (const std::uint16_t p : visibleRaw(scene)) {
            b.push_back(static_cast<std::uint8_t>(p & 0xFF));
            b.push_back(static_cast<std::uint8_t>(p >> 8));
        }
    }
    if (notes && voiceFits(variant, scene)) {
        const Bytes voice = chimeImgVoice();
        b.insert(b.end(), voice.begin(), voice.end());
    }
    return b;
}

} // namespace

core::Result<std::vector<std::uint8_t>> synthImg(const Scene &scene, ImgVariant variant,
                                                 const QString &programFolder)
{
    using R = core::Result<std::vector<std::uint8_t>>;
    // The header the reader fills from such a file, with the curve it loads.
    const std::vector<std::int16_t> zeros(scene.pixels.size(), 0);
    auto probe = formats::parseImg(encode(scene, variant, zeros), formats::ImgReadOptions{});
    if (!probe.ok())
        return R::failure(probe.error());
    core::FrameHeader header = probe.value().header;
    const QString curve = formats::imgCurvePath(probe.value().curve, programFolder, header.rangeIndex);
    if (curve.isEmpty())
        return R::failure("the IMG reader chooses no curve for this camera");
    core::loadCurveFile(header, curve, core::kImgCurveEntries);
    if (header.CalibrationCurve.front() == header.CalibrationCurve.back())
        return R::failure("the calibration curve " + curve.toStdString() + " could not be read");
    const auto counts = countsFor(scene, header, probe.value().converterKind, {});
    return encode(scene, variant, counts);
}

} // namespace tv::cli
