#pragma once

#include "thermavist/core/modeltype.h"

#include <optional>

namespace tv::analysis {

// The fixed factors of the "Zoom" submenu: commands 33036…33042 give
// 0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 5.0; anything else gives none.
std::optional<float> ZoomCommandFactor(int command);

inline constexpr int kCustomZoomMinPercent = 50;
inline constexpr int kCustomZoomMaxPercent = 1000;
// "Custom": a whole percentage 50…1000 gives percent × 0.01; others are refused.
std::optional<float> CustomZoomFactor(int percent);

// False when the new factor is within 0.001 of the current one (nothing to do).
bool ZoomDiffers(float current, float next);

// The stepping table of Zoom In / Zoom Out in per cent.
inline constexpr int kZoomSteps[] = {33, 50, 100, 150, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
// The next larger table entry, none at 1000 % or when the result is refused.
std::optional<float> ZoomInStep(float current);
// The next smaller table entry, never 33 % (so it stops at 50 %).
std::optional<float> ZoomOutStep(float current);
// The stepping operation accepts 0.333…10 only.
bool ZoomStepAllowed(float factor);

struct ScrollExtent {
    int width = 0;
    int height = 0;
};
// (trunc(width × zoom) + 100, trunc(height × zoom)).
ScrollExtent ZoomScrollExtent(int width, int height, float zoom);

// "Actual Size": 2.0 for R2–R5, R8, S3 and D9, 1.0 for the others.
float ActualSizeZoom(core::ModelType model);

} // namespace tv::analysis
