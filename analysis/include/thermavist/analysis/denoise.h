#pragma once

// "Denoise": the AD buffer the display shows while the switch is on. A 3 × 3
// median on the AD counts removes single-pixel spikes and keeps edges (a
// step between two flat regions survives unchanged); pixels at the border
// take their missing neighbours from the nearest row or column inside.

#include <cstdint>
#include <span>
#include <vector>

namespace tv::analysis {

// The 3 × 3 median of every pixel; `out` must hold width × height values.
void MedianDenoise(std::span<const std::int16_t> ad, int width, int height, std::span<std::int16_t> out);

// The filtered buffer of the frame last asked for, made again only when the
// frame's values or size change.
class DenoiseCache {
public:
    std::span<const std::int16_t> filtered(std::span<const std::int16_t> ad, int width, int height);

private:
    std::vector<std::int16_t> m_source; // what the filtered buffer was made from
    std::vector<std::int16_t> m_filtered;
    int m_width = 0;
    int m_height = 0;
};

} // namespace tv::analysis
