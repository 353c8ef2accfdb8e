/*
 * Computes the figures behind a thermal image's scale: the hottest and coldest pixel inside a
 * model-dependent border, an automatic display range widened around them, and checks on stored or
 * derived ranges. scanExtremes reduces each row with rowExtremes, which uses SSE2 when the build
 * enables it, and then finds the exact column only in the winning rows. ModelType picks the border
 * through statisticsMargin and an optional ScaleLimitRule through scaleLimitRule.
 */
#include "thermavist/core/statistics.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tv::core {

namespace {

struct RowExtremes {
    std::int16_t max;
    std::int16_t min;
};

// Largest and smallest value of row[0 … n − 1], n ≥ 1.
RowExtremes rowExtremes(const std::int16_t *row, std::size_t n)
{
    std::size_t x = 0;
    std::int16_t rmax = row[0], rmin = row[0];
#if defined(__SSE2__)
    // With SSE2, eight values are compared per step, starting from the first eight; the scalar
    // loop then finishes the fewer than eight left, or the whole row when n is under 8.
    if (n >= 8) {
        __m128i vmax = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row));
        __m128i vmin = vmax;
        for (x = 8; x + 8 <= n; x += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + x));
            vmax = _mm_max_epi16(vmax, v);
            vmin = _mm_min_epi16(vmin, v);
        }
        // Lanes are stored to aligned arrays and folded to single values, which the scalar tail
        // then continues from.
        alignas(16) std::int16_t maxLanes[8], minLanes[8];
        _mm_store_si128(reinterpret_cast<__m128i *>(maxLanes), vmax);
        _mm_store_si128(reinterpret_cast<__m128i *>(minLanes), vmin);
        rmax = *std::max_element(maxLanes, maxLanes + 8);
        rmin = *std::min_element(minLanes, minLanes + 8);
    }
#endif
    for (; x < n; ++x) {
        rmax = std::max(rmax, row[x]);
        rmin = std::min(rmin, row[x]);
    }
    return {rmax, rmin};
}

} // namespace

int statisticsMargin(ModelType model)
{
    switch (model) {
    case ModelType::QB202Plus: return 1;
    case ModelType::R2R5:
    case ModelType::RV8:
    case ModelType::R8:
    case ModelType::S3:
    case ModelType::D9: return 0;
    // Models not listed exclude a 4-pixel border.
    default: return 4;
    }
}

ExtremeScan scanExtremes(std::span<const std::int16_t> pixels, int width, int height, int margin)
{
    ExtremeScan out;
    if (width <= 0 || height <= 0 || margin < 0 ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) != pixels.size())
        return out;
    // E.g. a 10 × 8 frame with margin 4 leaves columns 4 and 5 but no rows, so the scan returns
    // with found still false.
    const std::int64_t x0 = margin, x1 = std::int64_t{width} - margin; // columns x0 … x1 − 1
    const std::int64_t y0 = margin, y1 = std::int64_t{height} - margin;
    if (x0 >= x1 || y0 >= y1)
        return out;

    // Row reductions first (they vectorise), then the first column that holds
    // the extreme inside the winning row. A row only wins when its extreme is
    // strictly beyond every earlier row's, so this gives the same pixel as a
    // pixel-by-pixel scan that keeps the earliest of equal values.
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t cx0 = static_cast<std::size_t>(x0), cx1 = static_cast<std::size_t>(x1);
    // Both start values lie outside the int16 range, so the first row always replaces them and
    // bestRow and worstRow are set by the time the loop ends.
    int best = -99999, worst = 99999;
    std::int64_t bestRow = -1, worstRow = -1;
    for (std::int64_t y = y0; y < y1; ++y) {
        const RowExtremes r = rowExtremes(pixels.data() + static_cast<std::size_t>(y) * w + cx0, cx1 - cx0);
        if (r.max > best) {
            best = r.max;
            bestRow = y;
        }
        if (r.min < worst) {
            worst = r.min;
            worstRow = y;
        }
    }
    auto firstIn = [&](std::int64_t y, int value) {
        const std::int16_t *row = pixels.data() + static_cast<std::size_t>(y) * w;
        // The value was taken from this row's columns, so find stops on a real pixel.
        const std::int16_t *hit = std::find(row + cx0, row + cx1, static_cast<std::int16_t>(value));
        return PixelPoint{static_cast<std::int32_t>(hit - row), static_cast<std::int32_t>(y)};
    };
    out.hottest = firstIn(bestRow, best);
    out.coldest = firstIn(worstRow, worst);
    out.maxValue = best;
    out.minValue = worst;
    out.found = true;
    return out;
}

AutoScale automaticScale(int maxAD, int minAD, int displayUpper, int displayLower)
{
    // Widens the range by 10 % of its span at each end and truncates toward zero: max 1000 and min
    // 0 with display 800 and 100 give top 1100 and bottom −100, before clamping to kRangeTop and
    // kRangeBottom.
    const double g = std::max(maxAD, displayUpper);
    const double l = std::min(minAD, displayLower);
    const double t = (g - l) * 0.1;
    AutoScale s;
    s.top = static_cast<int>(std::min<double>(std::trunc(g + t), kRangeTop));
    s.bottom = static_cast<int>(std::max<double>(std::trunc(l - t), kRangeBottom));
    return s;
}

bool isValidStoredRange(int upper, int lower)
{
    // Needs lower strictly below upper, both within kRangeBottom to kRangeTop.
    return upper <= kRangeTop && lower >= kRangeBottom && lower < upper && !(upper == 0 && lower == 0);
}

std::optional<ScaleLimitRule> scaleLimitRule(ModelType model)
{
    switch (model) {
    case ModelType::QB202:
    case ModelType::QB202Plus:
    case ModelType::QB202N: return ScaleLimitRule{1.0, 0.0};
    case ModelType::R2R5:
    case ModelType::R8:
    case ModelType::S3:
    case ModelType::D9: return ScaleLimitRule{0.1, 0.0};
    case ModelType::RV8: return ScaleLimitRule{1.0, 98.0};
    // Models without a rule get no value, so callers must handle the empty case.
    default: return std::nullopt;
    }
}

bool isUsableDerivedRange(double upper, double lower)
{
    // NaN or infinite bounds are rejected before the range checks.
    if (!std::isfinite(upper) || !std::isfinite(lower))
        return false;
    return upper <= kRangeTop && lower >= kRangeBottom && lower < upper;
}

} // namespace tv::core
