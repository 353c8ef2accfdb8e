#pragma once

#include "thermavist/core/modeltype.h"
#include "thermavist/core/rotation.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tv::core {

// AD limits of display ranges and of the automatic scale.
inline constexpr int kRangeTop = 8192;
inline constexpr int kRangeBottom = -8192;

// The AD window spread over the palette and the travel of the range control.
// upper/lower are what the picture shows; boundUpper/boundLower are the
// automatic scale of the statistics step; auto and median are filled by the
// renderer's automatic range when it runs.
struct DisplayRange {
    int upperAD = 0;
    int lowerAD = 0;
    int upperTemp10 = 0; // 0.1 °C
    int lowerTemp10 = 0;
    int boundUpperAD = 0;
    int boundLowerAD = 0;
    int boundUpperTemp10 = 0;
    int boundLowerTemp10 = 0;
    int autoUpperAD = 0;
    int autoLowerAD = 0;
    int medianAD = 0;
};

// Border left out of the hottest/coldest search: 1 for QB202 Plus; 0 for
// R2–R5, RV8, R8, S3 and D9; 4 for all others.
int statisticsMargin(ModelType model);

// Result of the hottest/coldest scan. `found` is false when the scanned area
// is empty (frame smaller than twice the margin) or the array does not match
// width × height; the positions are then (0, 0).
struct ExtremeScan {
    PixelPoint hottest;
    PixelPoint coldest;
    int maxValue = 0;
    int minValue = 0;
    bool found = false;
};

// Scans rows margin … height − margin − 1 and columns margin … width − margin − 1
// in row order; the hottest is the first pixel greater than every earlier one,
// the coldest the first smaller than every earlier one (ties keep the earlier).
ExtremeScan scanExtremes(std::span<const std::int16_t> pixels, int width, int height, int margin);

// The automatic scale: g = max(maxAD, upper), l = min(minAD, lower),
// t = (g − l) × 0.1; top = trunc(g + t) ≤ 8192, bottom = trunc(l − t) ≥ −8192.
struct AutoScale {
    int top = 0;
    int bottom = 0;
};
AutoScale automaticScale(int maxAD, int minAD, int displayUpper, int displayLower);

// A usable stored range: upper ≤ 8192, lower ≥ −8192, lower < upper, not both zero.
bool isValidStoredRange(int upper, int lower);

// How the stored scale limits of a header are read back to temperatures when
// its stored AD window is unusable: the scale of the limits (1 = whole °C,
// 0.1 = tenths) and the emissivity handed to ToAD (0 = the frame's own).
// nullopt when the model keeps no usable limits.
struct ScaleLimitRule {
    double factor = 1.0;
    double emissivity = 0.0;
};
std::optional<ScaleLimitRule> scaleLimitRule(ModelType model);

// True when an inverse conversion gave a window that can be shown.
bool isUsableDerivedRange(double upper, double lower);

} // namespace tv::core
