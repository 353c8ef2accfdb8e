#pragma once

#include "thermavist/core/modeltype.h"
#include "thermavist/core/statistics.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tv::core {
struct FrameHeader;
class Settings;
} // namespace tv::core

namespace tv::analysis {

class TemperatureScale;

inline constexpr int kDisplayADLimit = 8192;

// The document's display range: the AD window spread over the palette, the
// travel of the range control and the last automatic computation.
using DisplayRange = core::DisplayRange;

// -8192 <= lower < upper <= 8192.
inline bool IsValidWindow(long long upper, long long lower)
{
    return lower >= -kDisplayADLimit && lower < upper && upper <= kDisplayADLimit;
}

// The 65 536 counters of the automatic range (counter k counts AD k - 32768),
// owned by a document so that no frame allocates them again.
class AdHistogram {
public:
    AdHistogram();
    // Clears and counts every value.
    void count(std::span<const std::int16_t> ad);
    std::span<const std::int32_t> counters() const { return m_counts; }
    // Lowest and highest bins counted by the last count (0 and -1 when empty).
    int firstBin() const { return m_first; }
    int lastBin() const { return m_last; }

private:
    std::vector<std::int32_t> m_counts;
    std::vector<std::uint32_t> m_scratch;
    int m_first = 0;
    int m_last = -1;
};

// The shares of pixels left below and above the automatic window.
struct DiscardFractions {
    float bottom = 0.05f;
    float top = 0.05f;
};
// "cDicardADPerCentBottom" / "cDicardADPerCentTop" of section "Setting" in the
// settings file; text that is not a real number reads as the default 0.05.
DiscardFractions readDiscardFractions(const core::Settings &settings);

struct AutoRange {
    int upperAD = 0;
    int lowerAD = 0;
    int medianAD = 0;
};

// The automatic window of the displayed AD buffer: pb of the pixels below it,
// pt above it, with the narrow-window rule. An empty buffer gives all zeros.
AutoRange ComputeAutoRange(std::span<const std::int16_t> ad, DiscardFractions fractions,
                           AdHistogram &histogram);
// The same, stored into autoUpperAD, autoLowerAD and medianAD.
void ComputeAutoRange(std::span<const std::int16_t> ad, DiscardFractions fractions, AdHistogram &histogram,
                      DisplayRange &range);

// The window when an image is opened or re-analysed: the stored AD window of
// the header when usable, else the stored temperatures through the inverse
// conversion by model type, else the automatic window.
void ChooseRange(std::span<const std::int16_t> ad, const core::FrameHeader &header, core::ModelType model,
                 const TemperatureScale &scale, DiscardFractions fractions, AdHistogram &histogram,
                 DisplayRange &range);

// Temperatures × 10 of the window and of the travel.
struct RangeTemps {
    int upper10 = 0;
    int lower10 = 0;
    int boundUpper10 = 0;
    int boundLower10 = 0;
};

// The range control's travel around the window and the image extent (10 %
// margin, within ±limit), and the temperatures for the gauge (all four
// temperature fields of the range are set).
RangeTemps SetTravelBounds(DisplayRange &range, int imageMaxAD, int imageMinAD, TemperatureScale &scale,
                           int limit = kDisplayADLimit);

} // namespace tv::analysis
