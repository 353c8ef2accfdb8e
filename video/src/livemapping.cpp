/*
 * Turns raw AD frames into palette indices through a linear map, choosing gain and offset per
 * frame from either the automatic display range or the user's slider window. Settings read from
 * the file can select run mode 1, which uses a fixed gain. In automatic mode the chosen map is
 * then averaged over recent frames by smooth, whose ring of past values persists across calls.
 */
#include "thermavist/video/livemapping.h"

#include "thermavist/core/settings.h"

#include <algorithm>
#include <cmath>

namespace tv::video {

using core::ModelType;

// Missing keys default to RunMode 0 and KValue 48.
LiveMappingSettings readLiveMappingSettings(const core::Settings &settings)
{
    const QString section = QStringLiteral("Setting");
    LiveMappingSettings s;
    s.runMode = settings.readInt(core::Store::File, section, QStringLiteral("RunMode"), 0);
    s.kValue = settings.readInt(core::Store::File, section, QStringLiteral("KValue"), 48);
    return s;
}

analysis::LinearMap LiveMapping::choose(std::span<const std::int16_t> ad, const core::DisplayRange &range,
                                        ModelType model)
{
    // In manual mode the sliders act as fractions of the bound range: with bounds 0..1000 and an
    // upper slider of 0.75, max is 750. The window chosen either way is kept in m_windowUpper and
    // m_windowLower.
    int max = 0;
    int min = 0;
    if (m_autoAdjust) {
        max = range.upperAD;
        min = range.lowerAD;
    } else {
        const float span = float(range.boundUpperAD - range.boundLowerAD);
        max = int(std::trunc(span * m_sliderUpper + float(range.boundLowerAD)));
        min = int(std::trunc(span * m_sliderLower + float(range.boundLowerAD)));
    }
    m_windowUpper = max;
    m_windowLower = min;

    // The window maps to about 30..220. For max 1000 and min 500, d is 501, gain is about 0.379
    // and offset about -159.7, so gain*max+offset comes to about 219.6 and gain*min+offset to
    // about 29.9. The +1 keeps d positive when max equals min.
    const float d = float(max - min + 1);
    analysis::LinearMap m;
    m.gain = 190.0f / d;
    m.offset = float(30 * max - 220 * min) / d;
    const float median = float(range.medianAD);
    // Manual mode never smooths. In run mode 1 it keeps the window's gain but shifts the offset so
    // that the median lands at 80.
    if (!m_autoAdjust) {
        if (m_settings.runMode == 1)
            m.offset = 80.0f - median * m.gain;
        return m;
    }
    if (model == ModelType::S3) {
        // For S3 the gain is the adaptive factor times 1/128, and the offset places the frame's
        // integer mean at 62.
        m.gain = analysis::AdaptiveFactor(ModelType::S3, max, min) * 0.0078125f;
        m.offset = 62.0f - float(analysis::IntegerMean(ad)) * m.gain;
    }
    // Run mode 1 overrides everything above with a gain of KValue/64 (0.75 for the default 48),
    // centres the median at 80 and skips smoothing.
    if (m_settings.runMode == 1) {
        m.gain = float(m_settings.kValue) * 0.015625f;
        m.offset = 80.0f - median * m.gain;
        return m;
    }
    // S3 and R8 keep their gain and only have the offset clamped to ±6000. Other models cap the
    // gain at 1.8 and re-centre the median at 128.
    if (model == ModelType::S3 || model == ModelType::R8) {
        m.offset = std::clamp(m.offset, -6000.0f, 6000.0f);
    } else if (m.gain > 1.8f) {
        m.gain = 1.8f;
        m.offset = 128.0f - median * 1.8f;
    }
    return smooth(m);
}

// Writes this frame's map into the ring, overwriting the oldest entry. Until the ring has been
// filled once, the frame is returned unchanged. After that, each component is the ring's sum minus
// its smallest and largest entries, times 1/28.
analysis::LinearMap LiveMapping::smooth(analysis::LinearMap frame)
{
    m_gains[std::size_t(m_ringIndex)] = frame.gain;
    m_offsets[std::size_t(m_ringIndex)] = frame.offset;
    m_ringIndex = (m_ringIndex + 1) % kRingSize;
    m_ringCount = std::min(m_ringCount + 1, kRingSize);
    if (m_ringCount < kRingSize)
        return frame;
    const auto trimmedMean = [](const std::array<float, kRingSize> &ring) {
        float sum = 0.0f;
        for (const float v : ring)
            sum += v;
        const auto [lo, hi] = std::minmax_element(ring.begin(), ring.end());
        return (sum - *lo - *hi) * 0.035714287f;
    };
    return {trimmedMean(m_gains), trimmedMean(m_offsets)};
}

void LiveMapping::map(std::span<const std::int16_t> ad, const core::DisplayRange &range, ModelType model,
                      std::span<std::uint8_t> indices)
{
    analysis::ApplyMapping(ad, choose(ad, range, model), indices);
}

} // namespace tv::video
