#pragma once

#include "thermavist/analysis/displayrange.h"
#include "thermavist/core/modeltype.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tv::analysis {

// index = clamp(trunc(offset + AD × gain), 0, 255).
struct LinearMap {
    float gain = 0.0f;
    float offset = 0.0f;
};

// An AD window that replaces the display range for one mapping only.
struct WindowOverride {
    int upperAD = 0;
    int lowerAD = 0;
};

// Per-document state of the AD → index mapping: the contrast-enhancement
// switch, the QB202 pair computed once from the header words, and the one-shot
// window the live pipeline may hand to the next mapping.
class MappingContext {
public:
    bool contrastEnhancement() const { return m_contrastEnhancement; }
    void setContrastEnhancement(bool on) { m_contrastEnhancement = on; }

    // The next mapping uses this window instead of the display range, once.
    void setNextRange(int upperAD, int lowerAD) { m_next = WindowOverride{upperAD, lowerAD}; }
    bool hasNextRange() const { return m_next.has_value(); }
    std::optional<WindowOverride> takeNextRange();

    // The QB202 pair (0, 0 until the first mapping computes it).
    float qbLow() const { return m_qbLow; }
    float qbHigh() const { return m_qbHigh; }
    void setQbPair(float low, float high)
    {
        m_qbLow = low;
        m_qbHigh = high;
    }

private:
    bool m_contrastEnhancement = false;
    std::optional<WindowOverride> m_next;
    float m_qbLow = 0.0f;
    float m_qbHigh = 0.0f;
};

// The frame facts the model rules look at.
struct MappingInput {
    core::ModelType model = core::ModelType::QB202;
    std::string_view modelName;  // the QB202 rule needs the exact string "QB202"
    std::int16_t gainWord = 0;   // header display gain (agcGain)
    std::int16_t offsetWord = 0; // header display level (agcLevel)
};

// The adaptive factor of S3 (255 / r above 70 levels) and D9 (200 / r), × 128,
// at least 16; r = max - min.
float AdaptiveFactor(core::ModelType model, int maxAD, int minAD);

// Integer mean of the values (sum / N, truncated toward zero); 0 when empty.
int IntegerMean(std::span<const std::int16_t> ad);

// Gain and offset of the model rules for this frame. Consumes the context's
// one-shot window and may fill its QB202 pair.
LinearMap ChooseMapping(std::span<const std::int16_t> ad, const DisplayRange &range,
                        const MappingInput &input, MappingContext &context);

// indices[i] from ad[i]; both spans the same length.
void ApplyMapping(std::span<const std::int16_t> ad, LinearMap map, std::span<std::uint8_t> indices);

// ChooseMapping then ApplyMapping.
void MapToIndices(std::span<const std::int16_t> ad, const DisplayRange &range, const MappingInput &input,
                  MappingContext &context, std::span<std::uint8_t> indices);

} // namespace tv::analysis
