/*
 * Chooses the AD window that maps a 16-bit thermal frame to display colours. AdHistogram counts
 * every AD value into 65536 bins offset by 32768. ComputeAutoRange walks those counts from both
 * ends to find where the bottom and top discard fractions and the median are reached. ChooseRange
 * always refreshes these automatic values, then prefers a window stored in the frame header, then
 * one derived from the header's scale limits for listed models, and otherwise falls back to the
 * automatic one. SetTravelBounds widens the window by a margin into movement bounds and converts
 * all four limits to tenths of a degree.
 */
#include "thermavist/analysis/displayrange.h"

#include "thermavist/analysis/tempscale.h"
#include "thermavist/core/frameheader.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tv::analysis {

namespace {

// One bin per int16 value; adding kBias maps -32768…32767 to 0…65535.
constexpr int kBins = 65536;
constexpr int kBias = 32768;

// trunc(n × fraction), kept within 0…n + 1 so that odd settings cannot overflow.
long long targetCount(long long n, float fraction)
{
    // NaN or infinite fractions count as 0. Example: 10000 pixels at 0.05 gives 500.
    double f = static_cast<double>(fraction);
    if (!std::isfinite(f))
        f = 0.0;
    const double v = std::clamp(static_cast<double>(n) * f, -1.0, static_cast<double>(n) + 1.0);
    return static_cast<long long>(v);
}

float readFraction(const core::Settings &settings, const char *key)
{
    // Read from the File store's Setting section; missing, unparsable or non-finite values give
    // 0.05, and the key spellings must match the stored ones.
    const std::optional<double> v = core::parseNumber(settings.readString(
        core::Store::File, QStringLiteral("Setting"), QString::fromLatin1(key), QStringLiteral("0.05")));
    return v && std::isfinite(static_cast<float>(*v)) ? static_cast<float>(*v) : 0.05f;
}

} // namespace

AdHistogram::AdHistogram() : m_counts(kBins, 0)
{}

namespace {

struct Extent {
    int lo;
    int hi;
};

// Lowest and highest value of a non-empty buffer.
Extent extentOf(const std::int16_t *ad, std::size_t n)
{
    // The caller must pass at least one value, since ad[0] is read unconditionally.
    std::size_t i = 0;
    int lo = ad[0];
    int hi = ad[0];
#if defined(__SSE2__)
    // Two 8-lane accumulators start from the first 16 values, and each loop step takes 16 more;
    // the remainder, or a whole buffer under 16 values, goes through the scalar loop.
    if (n >= 16) {
        __m128i vlo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ad));
        __m128i vhi = vlo;
        __m128i wlo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ad + 8));
        __m128i whi = wlo;
        for (i = 16; i + 16 <= n; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ad + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ad + i + 8));
            vlo = _mm_min_epi16(vlo, a);
            vhi = _mm_max_epi16(vhi, a);
            wlo = _mm_min_epi16(wlo, b);
            whi = _mm_max_epi16(whi, b);
        }
        alignas(16) std::int16_t los[8], his[8];
        _mm_store_si128(reinterpret_cast<__m128i *>(los), _mm_min_epi16(vlo, wlo));
        _mm_store_si128(reinterpret_cast<__m128i *>(his), _mm_max_epi16(vhi, whi));
        for (int k = 0; k < 8; ++k) {
            lo = std::min<int>(lo, los[k]);
            hi = std::max<int>(hi, his[k]);
        }
    }
#endif
    for (; i < n; ++i) {
        lo = std::min<int>(lo, ad[i]);
        hi = std::max<int>(hi, ad[i]);
    }
    return {lo, hi};
}

} // namespace

void AdHistogram::count(std::span<const std::int16_t> ad)
{
    // Only the bins of the previous count can be non-zero.
    if (m_last >= m_first)
        std::memset(m_counts.data() + m_first, 0,
                    static_cast<std::size_t>(m_last - m_first + 1) * sizeof(std::int32_t));
    // An empty frame leaves the histogram empty, marked by m_last below m_first.
    m_first = 0;
    m_last = -1;
    if (ad.empty())
        return;
    const std::size_t n = ad.size();
    const std::int16_t *src = ad.data();
    const auto [lo, hi] = extentOf(src, n);
    // Four interleaved partial counts over the frame's extent: neighbouring
    // pixels often share a value, and one table would stall on every repeat.
    // The first is the (cleared) counter range itself.
    const std::size_t extent = static_cast<std::size_t>(hi - lo + 1);
    // Scratch holds the three other partial tables, each one extent long.
    m_scratch.assign(3 * extent, 0);
    std::int32_t *a = m_counts.data() + kBias;
    // b, c and d are shifted by -lo so that an AD value indexes its table directly, e.g. with lo
    // 1000 the value 1003 lands at offset 3.
    std::uint32_t *b = m_scratch.data() - lo;
    std::uint32_t *c = m_scratch.data() + extent - lo;
    std::uint32_t *d = m_scratch.data() + 2 * extent - lo;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++a[src[i]];
        ++b[src[i + 1]];
        ++c[src[i + 2]];
        ++d[src[i + 3]];
    }
    // Up to three leftover pixels go to the main table.
    for (; i < n; ++i)
        ++a[src[i]];
    std::int32_t *out = m_counts.data() + (lo + kBias);
    const std::uint32_t *sb = m_scratch.data();
    const std::uint32_t *sc = sb + extent;
    const std::uint32_t *sd = sc + extent;
    for (std::size_t k = 0; k < extent; ++k)
        out[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(out[k]) + sb[k] + sc[k] + sd[k]);
    // Records the occupied range, so the next count clears only these bins and the range walk can
    // start there.
    m_first = lo + kBias;
    m_last = hi + kBias;
}

DiscardFractions readDiscardFractions(const core::Settings &settings)
{
    return {readFraction(settings, "cDicardADPerCentBottom"), readFraction(settings, "cDicardADPerCentTop")};
}

AutoRange ComputeAutoRange(std::span<const std::int16_t> ad, DiscardFractions fractions,
                           AdHistogram &histogram)
{
    // Counting first means an empty frame still clears the previous histogram before the empty
    // result is returned.
    histogram.count(ad);
    if (ad.empty())
        return {};
    const long long n = static_cast<long long>(ad.size());
    // half, low and high are pixel counts: 10000 pixels with both fractions at 0.05 give 5000, 500
    // and 500.
    const long long half = static_cast<long long>(static_cast<double>(n) * 0.5);
    const long long low = targetCount(n, fractions.bottom);
    const long long high = targetCount(n, fractions.top);
    const std::span<const std::int32_t> c = histogram.counters();

    // Below the first occupied bin from either end both sums are 0, which no
    // target accepts, so the walk may begin there.
    int i = std::min(histogram.firstBin(), kBins - 1 - histogram.lastBin());
    long long sLow = 0;
    long long sHigh = 0;
    // Bins the walk cannot reach hold the whole frame at the far end.
    int lowBin = -1, medianBin = -1, highBin = -1;
    // Each step adds one bin from the bottom to sLow and its mirror from the top to sHigh; the
    // walk ends once all three bins are found or i reaches the top bin.
    for (; kBins - 1 - i > 0 && (lowBin < 0 || medianBin < 0 || highBin < 0); ++i) {
        sLow += c[static_cast<std::size_t>(i)];
        sHigh += c[static_cast<std::size_t>(kBins - 1 - i)];
        if (lowBin < 0 && sLow >= low && sLow != 0)
            lowBin = i;
        if (medianBin < 0 && sLow >= half && sLow != 0)
            medianBin = i;
        if (highBin < 0 && sHigh >= high && sHigh != 0)
            highBin = kBins - 1 - i;
    }
    if (lowBin < 0)
        lowBin = kBins - 1;
    if (medianBin < 0)
        medianBin = kBins - 1;
    if (highBin < 0)
        highBin = 0;

    // Removing the bias turns bins back into AD values.
    const int lower = lowBin - kBias;
    const int upper = highBin - kBias;
    const int median = medianBin - kBias;
    AutoRange r{upper, lower, median};
    const int width = upper - lower + 1;
    // Narrow means a width of 0 or of 1…141 AD; an inverted window (negative width) is left as it
    // is.
    const bool narrow = width == 0 || (width > 0 && 255.0 / width > static_cast<double>(1.8f));
    if (narrow) {
        // Example: lower 1000, upper 1099, median 1080 gives e 1009 and d 1140, so the window
        // becomes 1009…1140; with median 1050, e is 979, below lower, and the window is kept.
        const int e = static_cast<int>((1.0 - (128.0 - median * static_cast<double>(1.8f))) *
                                       static_cast<double>(0.5555556f));
        const int d = static_cast<int>(lower + 141.6666704195518 - 1.0);
        if (e >= lower) {
            r.lowerAD = e;
            r.upperAD = d;
        }
    }
    return r;
}

void ComputeAutoRange(std::span<const std::int16_t> ad, DiscardFractions fractions, AdHistogram &histogram,
                      DisplayRange &range)
{
    // Only the automatic and median fields change; upperAD and lowerAD are left to ChooseRange.
    const AutoRange r = ComputeAutoRange(ad, fractions, histogram);
    range.autoUpperAD = r.upperAD;
    range.autoLowerAD = r.lowerAD;
    range.medianAD = r.medianAD;
}

namespace {

// AD of an inverse conversion as an integer; kNoAD and anything non-finite
// become a value no valid window accepts.
long long toWindowAD(double ad)
{
    if (!std::isfinite(ad) || std::fabs(ad) > 1e9)
        return 1LL << 40;
    return static_cast<long long>(ad);
}

} // namespace

void ChooseRange(std::span<const std::int16_t> ad, const core::FrameHeader &header, core::ModelType model,
                 const TemperatureScale &scale, DiscardFractions fractions, AdHistogram &histogram,
                 DisplayRange &range)
{
    ComputeAutoRange(ad, fractions, histogram, range);

    // A header window is used as it is when it lies within ±kDisplayADLimit and its lower bound is
    // below its upper bound.
    const int a = header.displayUpper;
    const int b = header.displayLower;
    if ((a != 0 || a != b) && a <= kDisplayADLimit && b >= -kDisplayADLimit && b < a) {
        range.upperAD = a;
        range.lowerAD = b;
        return;
    }

    double upperT = header.scaleLimitUpper;
    double lowerT = header.scaleLimitLower;
    double emissivity = header.emissivity;
    bool derive = true;
    // QB202 models use the header limits unchanged, R2R5, R8, S3 and D9 have them in tenths, RV8
    // uses emissivity 98 instead of the header's, and other models go straight to the automatic
    // window.
    switch (model) {
    case core::ModelType::QB202:
    case core::ModelType::QB202Plus:
    case core::ModelType::QB202N: break;
    case core::ModelType::R2R5:
    case core::ModelType::R8:
    case core::ModelType::S3:
    case core::ModelType::D9:
        upperT *= 0.1;
        lowerT *= 0.1;
        break;
    case core::ModelType::RV8: emissivity = 98.0; break;
    default: derive = false; break;
    }
    if (derive) {
        // The upper limit is searched as an upper bound and the lower limit as a lower bound.
        const long long up = toWindowAD(scale.toAD(upperT, core::InverseDirection::UpperBound, emissivity));
        const long long lo = toWindowAD(scale.toAD(lowerT, core::InverseDirection::LowerBound, emissivity));
        if (IsValidWindow(up, lo)) {
            range.upperAD = static_cast<std::int32_t>(up);
            range.lowerAD = static_cast<std::int32_t>(lo);
            return;
        }
    }
    // Fallback when the model is not listed or the derived window is rejected.
    range.upperAD = range.autoUpperAD;
    range.lowerAD = range.autoLowerAD;
}

RangeTemps SetTravelBounds(DisplayRange &range, int imageMaxAD, int imageMinAD, TemperatureScale &scale,
                           int limit)
{
    // The window is first widened to include the image's own extremes.
    const int g = std::max(imageMaxAD, range.upperAD);
    const int l = std::min(imageMinAD, range.lowerAD);
    // The margin is a tenth of that span: image 900…1100 with window 950…1050 gives 20, so bounds
    // of 1120 and 880 before the ±limit clamp.
    const double t = (static_cast<double>(g) - l) * 0.1;
    range.boundUpperAD = static_cast<std::int32_t>(std::min(std::trunc(g + t), static_cast<double>(limit)));
    range.boundLowerAD = static_cast<std::int32_t>(std::max(std::trunc(l - t), static_cast<double>(-limit)));
    RangeTemps temps;
    // Temperatures are both stored in range and returned.
    temps.upper10 = scale.temp10(range.upperAD);
    temps.lower10 = scale.temp10(range.lowerAD);
    temps.boundUpper10 = scale.temp10(range.boundUpperAD);
    temps.boundLower10 = scale.temp10(range.boundLowerAD);
    range.upperTemp10 = temps.upper10;
    range.lowerTemp10 = temps.lower10;
    range.boundUpperTemp10 = temps.boundUpper10;
    range.boundLowerTemp10 = temps.boundLower10;
    return temps;
}

} // namespace tv::analysis
