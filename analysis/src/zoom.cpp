/*
 * Converts between zoom factors, percents, menu commands and preset steps, and sizes the
 * scrollable area of a zoomed image. Steps compare integer percents against kZoomSteps, and each
 * stepped result must also fall within ZoomStepAllowed's 0.333 to 10 range.
 */
#include "thermavist/analysis/zoom.h"

#include <cmath>

namespace tv::analysis {

// Each command in the seven-value range picks the factor at the same position, so the first gives
// 0.5 and the last 5.0.
std::optional<float> ZoomCommandFactor(int command)
{
    static constexpr float kFactors[] = {0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f};
    if (command < 33036 || command > 33042)
        return std::nullopt;
    return kFactors[command - 33036];
}

std::optional<float> CustomZoomFactor(int percent)
{
    if (percent < kCustomZoomMinPercent || percent > kCustomZoomMaxPercent)
        return std::nullopt;
    return static_cast<float>(percent * 0.01);
}

// Factors closer than 0.001 count as equal; a NaN difference counts as different.
bool ZoomDiffers(float current, float next)
{
    return !(std::fabs(next - current) < 0.001f);
}

bool ZoomStepAllowed(float factor)
{
    return factor >= 0.333f && factor <= 10.0f;
}

namespace {

// Truncates: 1.5 gives 150 and 0.999 gives 99; non-finite zoom gives 0.
int percentOf(float zoom)
{
    const double p = static_cast<double>(zoom) * 100.0;
    if (!std::isfinite(p))
        return 0;
    return static_cast<int>(std::fmax(std::fmin(p, 1e6), -1e6));
}

std::optional<float> stepResult(int percent)
{
    const float f = static_cast<float>(percent * 0.01);
    if (!ZoomStepAllowed(f))
        return std::nullopt;
    return f;
}

} // namespace

std::optional<float> ZoomInStep(float current)
{
    const int p = percentOf(current);
    for (const int step : kZoomSteps)
        if (step > p)
            return stepResult(step);
    return std::nullopt;
}

// The first preset is never returned, so zooming out stops one step above it.
std::optional<float> ZoomOutStep(float current)
{
    const int p = percentOf(current);
    int found = -1;
    for (int i = 0; i < static_cast<int>(std::size(kZoomSteps)); ++i)
        if (kZoomSteps[i] < p)
            found = i;
    if (found <= 0)
        return std::nullopt;
    return stepResult(kZoomSteps[found]);
}

ScrollExtent ZoomScrollExtent(int width, int height, float zoom)
{
    // Only the width gets 100 extra units.
    return {static_cast<int>(width * zoom) + 100, static_cast<int>(height * zoom)};
}

float ActualSizeZoom(core::ModelType model)
{
    switch (model) {
    case core::ModelType::R2R5:
    case core::ModelType::R8:
    case core::ModelType::S3:
    case core::ModelType::D9: return 2.0f;
    default: return 1.0f;
    }
}

} // namespace tv::analysis
