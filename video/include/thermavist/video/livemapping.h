#pragma once

// The AD → palette index step of a live video: a linear gain and offset per
// frame, from the gauge's two slider positions or, while "Auto Adjust" is on,
// from the display range with the model's rules and a trimmed mean over the
// last 30 frames. Single precision and truncation toward zero throughout, so
// the picture matches the camera's own display level for level.

#include "thermavist/analysis/mapping.h"
#include "thermavist/core/modeltype.h"
#include "thermavist/core/statistics.h"

#include <array>
#include <cstdint>
#include <span>

namespace tv::core {
class Settings;
}

namespace tv::video {

struct LiveMappingSettings {
    int runMode = 0; // 1: a fixed gain of KValue / 64 around the median
    int kValue = 48;
};
// RunMode and KValue of the settings file (section "Setting").
LiveMappingSettings readLiveMappingSettings(const core::Settings &settings);

class LiveMapping {
public:
    static constexpr int kRingSize = 30;

    explicit LiveMapping(LiveMappingSettings settings = {}) : m_settings(settings) {}

    bool autoAdjust() const { return m_autoAdjust; }
    void setAutoAdjust(bool on) { m_autoAdjust = on; }
    // Fractions of the range control's travel (0 bottom, 1 top).
    float sliderUpper() const { return m_sliderUpper; }
    float sliderLower() const { return m_sliderLower; }
    void setSliders(float upper, float lower)
    {
        m_sliderUpper = upper;
        m_sliderLower = lower;
    }

    // This frame's gain and offset; records the window it used and, with
    // "Auto Adjust" on, feeds the smoothing ring.
    analysis::LinearMap choose(std::span<const std::int16_t> ad, const core::DisplayRange &range,
                               core::ModelType model);
    // choose, then one index per pixel.
    void map(std::span<const std::int16_t> ad, const core::DisplayRange &range, core::ModelType model,
             std::span<std::uint8_t> indices);

    // The window of the last mapping, for the colour scale.
    int windowUpperAD() const { return m_windowUpper; }
    int windowLowerAD() const { return m_windowLower; }
    int ringCount() const { return m_ringCount; }

private:
    analysis::LinearMap smooth(analysis::LinearMap frame);

    LiveMappingSettings m_settings;
    bool m_autoAdjust = false;
    float m_sliderUpper = 1.0f;
    float m_sliderLower = 0.0f;
    std::array<float, kRingSize> m_gains{};
    std::array<float, kRingSize> m_offsets{};
    int m_ringIndex = 0;
    int m_ringCount = 0;
    int m_windowUpper = 0;
    int m_windowLower = 0;
};

} // namespace tv::video
