#include "thermavist/analysis/mapping.h"

#include "thermavist/analysis/displayrange.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tv::analysis {

using core::ModelType;

std::optional<WindowOverride> MappingContext::takeNextRange()
{
    std::optional<WindowOverride> next = m_next;
    m_next.reset();
    return next;
}

float AdaptiveFactor(ModelType model, int maxAD, int minAD)
{
    const int r = maxAD - minAD;
    float f = 0.0f;
    if (r > 70) {
        f = (model == ModelType::D9 ? 200.0f : 255.0f) / static_cast<float>(r);
    } else {
        // A window of no width has no factor of its own: the clamp below gives 1.
        f = r > 0 ? 230.0f / static_cast<float>(r) : -1.0f;
        const float cap = r <= 20 ? 1.0f : (r <= 30 ? 2.0f : 3.0f);
        if (!(f >= 0.0f && f <= cap))
            f = cap;
    }
    return std::max(f * 128.0f, 16.0f);
}

int IntegerMean(std::span<const std::int16_t> ad)
{
    if (ad.empty())
        return 0;
    long long sum = 0;
    for (const std::int16_t v : ad)
        sum += v;
    return static_cast<int>(sum / static_cast<long long>(ad.size()));
}

LinearMap ChooseMapping(std::span<const std::int16_t> ad, const DisplayRange &range,
                        const MappingInput &input, MappingContext &context)
{
    int max = range.upperAD;
    int min = range.lowerAD;
    if (const std::optional<WindowOverride> next = context.takeNextRange()) {
        max = next->upperAD;
        min = next->lowerAD;
    }
    const int diff = max - min;
    // An inverted window one level wide would divide by zero; it is mapped as
    // if one level wide.
    const float levels = diff + 1 == 0 ? 1.0f : static_cast<float>(diff + 1);

    LinearMap m;
    m.gain = 255.0f / levels;
    m.offset = -255.0f * static_cast<float>(min) / levels;

    const bool enhance = context.contrastEnhancement();
    if (enhance && (input.model == ModelType::S3 || input.model == ModelType::D9)) {
        m.gain = AdaptiveFactor(input.model, max, min) / 128.0f;
        m.offset = 62.0f - m.gain * static_cast<float>(IntegerMean(ad));
    } else if (input.modelName == "QB202" && diff > 0) {
        // The pair depends on the first window seen and is then kept.
        if (context.qbLow() == 0.0f && context.qbHigh() == 0.0f) {
            const float k = static_cast<float>(input.gainWord) / 128.0f;
            const float c = static_cast<float>(input.offsetWord);
            const float lo =
                static_cast<float>(diff + 1) * (static_cast<float>(min) * k + c) / static_cast<float>(diff);
            const float hi = lo + static_cast<float>(diff + 1) * k;
            context.setQbPair(lo, hi);
        }
        const float lo = context.qbLow();
        const float hi = context.qbHigh();
        m.gain = (hi - lo) / levels;
        m.offset = (static_cast<float>(max) * lo - static_cast<float>(min) * hi) / levels;
    }

    if (!enhance) {
        if (diff <= 0) {
            m.gain = 256.0f;
        } else if (input.model == ModelType::RV8) {
            m.gain = static_cast<float>(m.gain * 0.9);
        } else if (input.model == ModelType::R8 || input.model == ModelType::S3 ||
                   input.model == ModelType::D9) {
            m.gain = 255.0f / static_cast<float>(diff);
            m.offset = -255.0f * static_cast<float>(min) / static_cast<float>(diff);
        }
    }
    return m;
}

void ApplyMapping(std::span<const std::int16_t> ad, LinearMap map, std::span<std::uint8_t> indices)
{
    assert(indices.size() >= ad.size());
    // A map that is not finite has no meaning; it maps everything to 0.
    const bool finite = std::isfinite(map.gain) && std::isfinite(map.offset);
    const float gain = finite ? map.gain : 0.0f;
    const float offset = finite ? map.offset : 0.0f;
    const std::size_t n = std::min(ad.size(), indices.size());
    const std::int16_t *src = ad.data();
    std::uint8_t *dst = indices.data();
    // trunc(v) < 0 exactly when v < 0 after truncation toward zero, so
    // clamping before the conversion gives the same index and never converts
    // an out-of-range float. v cannot be NaN: gain and offset are finite.
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 g = _mm_set1_ps(gain);
    const __m128 o = _mm_set1_ps(offset);
    const __m128 top = _mm_set1_ps(255.0f);
    // offset + AD × gain in single precision, the same two roundings as below.
    // Only the upper clamp is needed before the conversion: whatever is below
    // 0 converts to a negative integer (or INT_MIN), which the unsigned
    // saturation of the final pack turns into 0.
    const auto map4 = [&](__m128i ad32) {
        const __m128 v = _mm_add_ps(o, _mm_mul_ps(_mm_cvtepi32_ps(ad32), g));
        return _mm_cvttps_epi32(_mm_min_ps(v, top));
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i + 8));
        // Sign extension: each value in the upper half of its lane, shifted down.
        const __m128i a0 = map4(_mm_srai_epi32(_mm_unpacklo_epi16(a, a), 16));
        const __m128i a1 = map4(_mm_srai_epi32(_mm_unpackhi_epi16(a, a), 16));
        const __m128i b0 = map4(_mm_srai_epi32(_mm_unpacklo_epi16(b, b), 16));
        const __m128i b1 = map4(_mm_srai_epi32(_mm_unpackhi_epi16(b, b), 16));
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(a0, a1), _mm_packs_epi32(b0, b1));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), packed);
    }
#endif
    for (; i < n; ++i) {
        float v = offset + static_cast<float>(src[i]) * gain;
        v = v < 0.0f ? 0.0f : v;
        v = v > 255.0f ? 255.0f : v;
        dst[i] = static_cast<std::uint8_t>(static_cast<int>(v));
    }
}

void MapToIndices(std::span<const std::int16_t> ad, const DisplayRange &range, const MappingInput &input,
                  MappingContext &context, std::span<std::uint8_t> indices)
{
    ApplyMapping(ad, ChooseMapping(ad, range, input, context), indices);
}

} // namespace tv::analysis
