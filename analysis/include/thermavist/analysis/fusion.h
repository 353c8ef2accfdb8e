#pragma once

// Image fusion: the rendered infrared picture laid over the visible-light
// picture where the frame's AD values lie inside a chosen band.

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <span>

namespace tv::core {
class COrvexMfDoc;
class Settings;
} // namespace tv::core

namespace tv::analysis {

// Zoom of the infrared layer, in tenths so that its steps stay exact.
inline constexpr int kFusionZoomMinTenths = 1;   // 0.1
inline constexpr int kFusionZoomMaxTenths = 100; // 10.0

struct FusionSettings {
    bool imageBlend = false;
    // The layer's rectangle on the visible picture; right and bottom are one
    // past the last column and row (left + scaled width, top + scaled height).
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int blendValue = 100; // weight of the infrared colour, 0…255
    int angle = 0;        // degrees; positive turns the layer clockwise on screen
    double zoom = 1.0;
    // The AD band that blends, as fractions of the frame's widened AD span.
    double maxPer = 1.0;
    double minPer = 0.0;

    friend bool operator==(const FusionSettings &, const FusionSettings &) = default;
};

// The settings-file section of a document's fusion settings: one per camera
// model, named by the header's model string without surrounding blanks
// ("ImageFusion" when the header names none).
QString fusionSection(const core::COrvexMfDoc &doc);
QString fusionSection(const QString &modelName);

// Reads the section (Store::File). Zoom is rounded to tenths and kept within
// 0.1…10, BlendValue within 0…255; a MinPer above MaxPer gives 1 and 0.
FusionSettings readFusionSettings(const core::Settings &settings, const QString &section);
// Writes every key of the section.
void writeFusionSettings(core::Settings &settings, const QString &section, const FusionSettings &fusion);

// The zoom in tenths, rounded and clamped to kFusionZoomMinTenths…kFusionZoomMaxTenths.
int fusionZoomTenths(double zoom);

// The layer's rectangle on the visible picture for a frame of the given size:
// at (left, top), trunc(frame size × zoom) large.
QRect fusionLayerRect(const FusionSettings &fusion, int frameWidth, int frameHeight);
// Sets right and bottom from the layer's rectangle.
void placeFusionLayer(FusionSettings &fusion, int frameWidth, int frameHeight);

// The AD band: pixels strictly between lower and upper blend.
struct FusionLimits {
    int upper = 0;
    int lower = 0;
};
// U = max + 10, L = min − 10; each limit is trunc((U − L) × fraction + L).
FusionLimits fusionLimits(int frameMaxAD, int frameMinAD, double maxPer, double minPer);

// One channel of a blended pixel: v × (255 − b) / 255 + i × b / 255, each
// product divided on its own.
constexpr int blendChannel(int visible, int infrared, int blendValue)
{
    return visible * (255 - blendValue) / 255 + infrared * blendValue / 255;
}

// The visible picture with the infrared layer blended in, as RGB888 the size
// of `visible`. The layer is `infrared` (adWidth × adHeight, like `ad`) scaled
// by nearest neighbour, then turned about its centre by nearest neighbour;
// pixels the turn leaves uncovered never blend. A layer that does not match
// `ad` leaves the visible picture as it is. imageBlend is not looked at.
QImage fuse(const QImage &visible, const QImage &infrared, std::span<const std::int16_t> ad, int adWidth,
            int adHeight, const FusionSettings &fusion, int frameMaxAD, int frameMinAD);

// The document's visible picture as an image; null when it has none.
QImage visibleImage(const core::COrvexMfDoc &doc);
// The visible picture as shown: fused with the rendered picture when
// imageBlend is on, else as it is. Null when the document has no visible picture.
QImage fusedVisible(const core::COrvexMfDoc &doc, const FusionSettings &fusion);

} // namespace tv::analysis
