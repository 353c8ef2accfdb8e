/*
 * Blends the thermal picture into the visible-light photo and keeps the blend's placement and
 * strength in a settings section named after the camera model. readFusionSettings and
 * writeFusionSettings move those values to and from the file store. fusionLayerRect places the
 * infrared layer at left/top, scaled by the zoom in tenths. fuse converts both images to RGB888,
 * builds per-byte weight tables and per-axis nearest-neighbour lookups, and then blends a photo
 * pixel only where the frame's AD value lies strictly between the limits derived from MaxPer and
 * MinPer. Any turn other than zero goes through an inverse fixed-point mapping. fusedVisible
 * applies all of this to a document.
 */
#include "thermavist/analysis/fusion.h"

#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/visiblepicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tv::analysis {

namespace {

constexpr core::Store kStore = core::Store::File;

// trunc(), saturated so that no value overflows the cast.
int truncated(double value)
{
    // NaN becomes 0, and the clamp keeps the cast defined: for example 3e9 yields 2147483647.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// cos and sin of a turn by whole degrees; exact for the quarter turns so that
// they map pixel centres onto pixel centres.
struct Turn {
    // none is true only for a zero turn, which lets fuse take the plain unrotated loop.
    double cos = 1.0;
    double sin = 0.0;
    bool none = true;
};

Turn turnOf(int degrees)
{
    // Brings any angle into 0..359, for example -90 gives ((-90 % 360) + 360) % 360 = 270.
    const int d = ((degrees % 360) + 360) % 360;
    switch (d) {
    case 0: return {};
    case 90: return {0.0, 1.0, false};
    case 180: return {-1.0, 0.0, false};
    case 270: return {0.0, -1.0, false};
    default: break;
    }
    // Other angles use the library functions, so 45 degrees gives about 0.7071 for both cos and
    // sin.
    const double radians = d * (3.14159265358979323846 / 180.0);
    return {std::cos(radians), std::sin(radians), false};
}

} // namespace

QString fusionSection(const QString &modelName)
{
    const QString name = modelName.trimmed();
    // A blank or whitespace-only model name falls back to the shared ImageFusion section.
    return name.isEmpty() ? QStringLiteral("ImageFusion") : name;
}

QString fusionSection(const core::COrvexMfDoc &doc)
{
    const std::string_view model = doc.header().model();
    return fusionSection(QString::fromLatin1(model.data(), static_cast<qsizetype>(model.size())));
}

int fusionZoomTenths(double zoom)
{
    // NaN means 10 tenths, a zoom of 1.0; otherwise 1.26 gives round(12.6) = 13 tenths, which is
    // then clamped to the allowed tenths.
    if (std::isnan(zoom))
        return 10;
    return std::clamp(truncated(std::round(zoom * 10.0)), kFusionZoomMinTenths, kFusionZoomMaxTenths);
}

FusionSettings readFusionSettings(const core::Settings &settings, const QString &section)
{
    FusionSettings f;
    f.imageBlend = settings.readInt(kStore, section, QStringLiteral("ImageBlend"), 0) != 0;
    f.left = settings.readInt(kStore, section, QStringLiteral("left"), 0);
    f.top = settings.readInt(kStore, section, QStringLiteral("top"), 0);
    f.right = settings.readInt(kStore, section, QStringLiteral("right"), 0);
    f.bottom = settings.readInt(kStore, section, QStringLiteral("bottom"), 0);
    // BlendValue defaults to 100 and is held to 0..255, the weight that fuse applies to the
    // infrared colour.
    f.blendValue = std::clamp(settings.readInt(kStore, section, QStringLiteral("BlendValue"), 100), 0, 255);
    f.angle = settings.readInt(kStore, section, QStringLiteral("Angle"), 0);
    // The zoom is stored as text and passes through fusionZoomTenths, so a stored 1.26 is read
    // back as 1.3 and always lies within the zoom limits.
    f.zoom = fusionZoomTenths(core::leadingNumber(
                 settings.readString(kStore, section, QStringLiteral("zoom"), QStringLiteral("1.0")))) /
             10.0;
    f.maxPer = core::leadingNumber(
        settings.readString(kStore, section, QStringLiteral("MaxPer"), QStringLiteral("1")));
    f.minPer = core::leadingNumber(
        settings.readString(kStore, section, QStringLiteral("MinPer"), QStringLiteral("0")));
    // An inverted pair resets both limits to the full 0..1 range.
    if (f.minPer > f.maxPer) {
        f.maxPer = 1.0;
        f.minPer = 0.0;
    }
    return f;
}

void writeFusionSettings(core::Settings &settings, const QString &section, const FusionSettings &fusion)
{
    settings.writeInt(kStore, section, QStringLiteral("ImageBlend"), fusion.imageBlend ? 1 : 0);
    settings.writeInt(kStore, section, QStringLiteral("left"), fusion.left);
    settings.writeInt(kStore, section, QStringLiteral("top"), fusion.top);
    settings.writeInt(kStore, section, QStringLiteral("right"), fusion.right);
    settings.writeInt(kStore, section, QStringLiteral("bottom"), fusion.bottom);
    settings.writeInt(kStore, section, QStringLiteral("BlendValue"), fusion.blendValue);
    settings.writeInt(kStore, section, QStringLiteral("Angle"), fusion.angle);
    // The zoom is written with one decimal and the two percentages with two decimals.
    settings.writeString(kStore, section, QStringLiteral("zoom"), core::formatFixedText(fusion.zoom, 1));
    settings.writeString(kStore, section, QStringLiteral("MaxPer"), core::formatFixedText(fusion.maxPer, 2));
    settings.writeString(kStore, section, QStringLiteral("MinPer"), core::formatFixedText(fusion.minPer, 2));
}

QRect fusionLayerRect(const FusionSettings &fusion, int frameWidth, int frameHeight)
{
    const int tenths = fusionZoomTenths(fusion.zoom);
    const auto scaled = [tenths](int size) {
        // Negative sizes count as zero and the product is taken in long long; for example a width
        // of 320 at 15 tenths gives 480.
        return static_cast<int>(static_cast<long long>(std::max(size, 0)) * tenths / 10);
    };
    return {fusion.left, fusion.top, scaled(frameWidth), scaled(frameHeight)};
}

void placeFusionLayer(FusionSettings &fusion, int frameWidth, int frameHeight)
{
    const QRect layer = fusionLayerRect(fusion, frameWidth, frameHeight);
    // right and bottom are exclusive edges, equal to left or top plus the scaled size.
    fusion.right = layer.left() + layer.width();
    fusion.bottom = layer.top() + layer.height();
}

FusionLimits fusionLimits(int frameMaxAD, int frameMinAD, double maxPer, double minPer)
{
    // The frame's range is widened by 10 AD on each side before the fractions are applied. For
    // example, max 1000 and min 500 give 1010 and 490 with a span of 520, so the defaults 1 and 0
    // give limits that let every frame value blend.
    const double upper = static_cast<double>(frameMaxAD) + 10.0;
    const double lower = static_cast<double>(frameMinAD) - 10.0;
    const double span = upper - lower;
    return {truncated(span * maxPer + lower), truncated(span * minPer + lower)};
}

QImage fuse(const QImage &visible, const QImage &infrared, std::span<const std::int16_t> ad, int adWidth,
            int adHeight, const FusionSettings &fusion, int frameMaxAD, int frameMinAD)
{
    QImage out = visible.convertToFormat(QImage::Format_RGB888);
    // Mismatched or empty input returns the photo unblended in RGB888; the infrared picture must
    // be exactly the size of the AD frame.
    if (out.isNull() || adWidth <= 0 || adHeight <= 0 ||
        ad.size() < static_cast<std::size_t>(adWidth) * static_cast<std::size_t>(adHeight) ||
        infrared.width() != adWidth || infrared.height() != adHeight)
        return out;
    const QRect placed = fusionLayerRect(fusion, adWidth, adHeight);
    // Only the part of the layer that lies inside the photo is visited.
    const QRect area = placed.intersected(out.rect());
    if (area.isEmpty())
        return out;

    const QImage layer = infrared.convertToFormat(QImage::Format_RGB888);
    const FusionLimits limits = fusionLimits(frameMaxAD, frameMinAD, fusion.maxPer, fusion.minPer);
    const int weight = std::clamp(fusion.blendValue, 0, 255);
    std::array<std::uint8_t, 256> kept{};
    std::array<std::uint8_t, 256> added{};
    for (int v = 0; v < 256; ++v) {
        // Each channel becomes dst*(255-w)/255 + src*w/255, and because each term rounds down the
        // sum never exceeds 255. For example, w=100, dst 200 and src 50 give 121 + 19 = 140.
        kept[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v * (255 - weight) / 255);
        added[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v * weight / 255);
    }

    // Nearest neighbour: layer column x shows frame column trunc(x / zoom).
    const int tenths = fusionZoomTenths(fusion.zoom);
    std::vector<int> frameX(static_cast<std::size_t>(placed.width()));
    std::vector<int> frameY(static_cast<std::size_t>(placed.height()));
    for (std::size_t x = 0; x < frameX.size(); ++x)
        frameX[x] = static_cast<int>(x * 10 / static_cast<std::size_t>(tenths));
    for (std::size_t y = 0; y < frameY.size(); ++y)
        frameY[y] = static_cast<int>(y * 10 / static_cast<std::size_t>(tenths));

    uchar *const outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    const uchar *const layerBits = layer.constBits();
    const qsizetype layerStride = layer.bytesPerLine();
    const std::int16_t *const adBits = ad.data();
    const int lower = limits.lower;
    const int upper = limits.upper;
    const auto blend = [&](uchar *dst, int fx, int fy) {
        // A value on or outside either limit leaves the photo pixel as it was.
        const int value = adBits[static_cast<std::ptrdiff_t>(fy) * adWidth + fx];
        if (value <= lower || value >= upper)
            return;
        // The infrared picture has the frame's size, so the same fx and fy index its pixels.
        const uchar *src = layerBits + fy * layerStride + 3 * fx;
        dst[0] = static_cast<uchar>(kept[dst[0]] + added[src[0]]);
        dst[1] = static_cast<uchar>(kept[dst[1]] + added[src[1]]);
        dst[2] = static_cast<uchar>(kept[dst[2]] + added[src[2]]);
    };

    const Turn turn = turnOf(fusion.angle);
    if (turn.none) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            // Lookups are relative to the placed layer, because area may cut off its top or left
            // part.
            const int fy = frameY[static_cast<std::size_t>(y - placed.top())];
            uchar *dst = outBits + y * outStride + 3 * area.left();
            const int *fx = frameX.data() + (area.left() - placed.left());
            for (int x = area.left(); x <= area.right(); ++x, dst += 3, ++fx)
                blend(dst, *fx, fy);
        }
        return out;
    }

    // The turn maps each layer pixel's centre back into the unturned layer
    // and takes the pixel it lands in; centres landing outside stay empty.
    // Along a row the source moves by (cos, −sin) per pixel, stepped in
    // 32.32 fixed point: even the widest layer drifts by less than a
    // ten-thousandth of a pixel, and the quarter turns step exactly.
    constexpr double kOne = 4294967296.0;
    // Converts to 32.32 fixed point: the integer pixel sits in the high 32 bits and the fraction
    // in the low 32 bits.
    const auto fixed = [](double value) { return static_cast<std::int64_t>(std::floor(value * kOne)); };
    const double cx = placed.width() / 2.0;
    const double cy = placed.height() / 2.0;
    // The layer size is in the same fixed point, so the bounds test below compares like with like.
    const auto width = static_cast<std::uint64_t>(placed.width()) << 32;
    const auto height = static_cast<std::uint64_t>(placed.height()) << 32;
    const std::int64_t stepX = fixed(turn.cos);
    const std::int64_t stepY = fixed(-turn.sin);
    // Offset of the first visited pixel's centre from the layer's centre.
    const double dx0 = (area.left() - placed.left()) + 0.5 - cx;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const double dy = (y - placed.top()) + 0.5 - cy;
        // Turns the centre offset back by the angle. At 90 degrees this gives sx = cx + dy and sy
        // = cy - dx, and each step along the row then moves sy by -1 pixel.
        std::int64_t sx = fixed(cx + dx0 * turn.cos + dy * turn.sin);
        std::int64_t sy = fixed(cy - dx0 * turn.sin + dy * turn.cos);
        uchar *dst = outBits + y * outStride + 3 * area.left();
        for (int x = area.left(); x <= area.right(); ++x, dst += 3, sx += stepX, sy += stepY) {
            // Negative positions wrap to huge unsigned ones, so one test covers both sides.
            if (static_cast<std::uint64_t>(sx) >= width || static_cast<std::uint64_t>(sy) >= height)
                continue;
            // The integer part picks the unzoomed layer pixel, and frameX and frameY then apply
            // the zoom as in the unrotated loop.
            blend(dst, frameX[static_cast<std::size_t>(sx >> 32)],
                  frameY[static_cast<std::size_t>(sy >> 32)]);
        }
    }
    return out;
}

QImage visibleImage(const core::COrvexMfDoc &doc)
{
    if (!doc.hasPicture())
        return {};
    // Empty when the document has no visible picture.
    return core::visibleAsPicture(doc.visiblePicture()).toQImage();
}

QImage fusedVisible(const core::COrvexMfDoc &doc, const FusionSettings &fusion)
{
    const QImage visible = visibleImage(doc);
    // When blending is off or there is no photo, the photo is returned in its original format,
    // without the RGB888 conversion.
    if (visible.isNull() || !fusion.imageBlend)
        return visible;
    return fuse(visible, doc.renderedPicture().toQImage(), doc.pixels(), doc.width(), doc.height(), fusion,
                doc.statistics().maxAD, doc.statistics().minAD);
}

} // namespace tv::analysis
