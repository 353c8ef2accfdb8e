/*
 * Applies a 3×3 median filter to a 16-bit AD frame, repeating the edge rows and columns, and
 * caches the last result. MedianDenoise sorts each column of three rows once into low, middle and
 * high values. It then combines three neighbouring columns for each output pixel.
 * DenoiseCache::filtered reruns the filter only when the frame's size or contents differ from the
 * previous call, and returns a view of its own buffer.
 */
#include "thermavist/analysis/denoise.h"

#include <algorithm>
#include <cstring>

namespace tv::analysis {

namespace {

inline int median3(int a, int b, int c)
{
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

} // namespace

void MedianDenoise(std::span<const std::int16_t> ad, int width, int height, std::span<std::int16_t> out)
{
    // Invalid sizes or buffers that are too short leave out untouched.
    if (width <= 0 || height <= 0 || ad.size() < static_cast<std::size_t>(width) * height ||
        out.size() < ad.size())
        return;
    // Each column's three values sorted once per row; the median of the nine
    // is then the median of (largest low, middle middle, smallest high).
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<std::int16_t> lo(w + 2), mid(w + 2), hi(w + 2);
    for (int y = 0; y < height; ++y) {
        const std::int16_t *a = ad.data() + static_cast<std::size_t>(std::max(y - 1, 0)) * w;
        const std::int16_t *b = ad.data() + static_cast<std::size_t>(y) * w;
        const std::int16_t *c = ad.data() + static_cast<std::size_t>(std::min(y + 1, height - 1)) * w;
        for (std::size_t x = 0; x < w; ++x) {
            // Sorts the three values of the column, e.g. 5, 1, 3 gives s0 1, s1 5, t 3, and so lo
            // 1, mid 3, hi 5.
            const std::int16_t s0 = std::min(a[x], b[x]), s1 = std::max(a[x], b[x]);
            const std::int16_t t = std::max(s0, c[x]);
            lo[x + 1] = std::min(s0, c[x]);
            mid[x + 1] = std::min(s1, t);
            hi[x + 1] = std::max(s1, t);
        }
        // The padding copies the first and last columns, which repeats the image edge sideways.
        lo[0] = lo[1], mid[0] = mid[1], hi[0] = hi[1];
        lo[w + 1] = lo[w], mid[w + 1] = mid[w], hi[w + 1] = hi[w];
        std::int16_t *row = out.data() + static_cast<std::size_t>(y) * w;
        for (std::size_t x = 1; x <= w; ++x) {
            const int largestLow = std::max({lo[x - 1], lo[x], lo[x + 1]});
            const int smallestHigh = std::min({hi[x - 1], hi[x], hi[x + 1]});
            const int middle = median3(mid[x - 1], mid[x], mid[x + 1]);
            row[x - 1] = static_cast<std::int16_t>(median3(largestLow, middle, smallestHigh));
        }
    }
}

std::span<const std::int16_t> DenoiseCache::filtered(std::span<const std::int16_t> ad, int width, int height)
{
    // Compares every byte of the frame, so even a cache hit costs a full pass.
    const bool same = width == m_width && height == m_height && ad.size() == m_source.size() &&
                      std::memcmp(ad.data(), m_source.data(), ad.size_bytes()) == 0;
    if (!same) {
        m_source.assign(ad.begin(), ad.end());
        m_filtered.assign(ad.size(), 0);
        m_width = width;
        m_height = height;
        MedianDenoise(ad, width, height, m_filtered);
    }
    // The span points into m_filtered and stays valid only until a later call refills it; if the
    // frame is shorter than width × height, it stays all zero.
    return m_filtered;
}

} // namespace tv::analysis
