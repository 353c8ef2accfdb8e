#include "thermavist/analysis/displayrange.h"

#include "thermavist/analysis/tempscale.h"
#include "thermavist/core/frameheader.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tv::analysis {

namespace {

constexpr int kBins = 65536;
constexpr int kBias = 32768;

// trunc(n × fraction), kept within 0…n + 1 so that odd settings cannot overflow.
long long targetCount(long long n, float fraction)
{
    double f = static_cast<double>(fraction);
    if (!std::isfinite(f))
        f = 0.0;
    const double v = std::clamp(static_cast<double>(n) * f, -1.0, static_cast<double>(n) + 1.0);
    return static_cast<long long>(v);
}

float readFraction(const core::Settings &settings, const char *key)
{
    const std::optional<double> v = core::parseNumber(settings.readString(
        core::Store::File, QStringLiteral("Setting"), QString::fromLatin1(key), QStringLiteral("0.05")));
    return v && std::isfinite(static_cast<float>(*v)) ? static_cast<float>(*v) : 0.05f;
}

} // namespace

AdHistogram::AdHistogram() : m_counts(kBins, 0)
{}

void AdHistogram::count(std::span<const std::int16_t> ad)
{
    std::memset(m_counts.data(), 0, m_counts.size() * sizeof(std::int32_t));
    m_first = 0;
    m_last = -1;
    if (ad.empty())
        return;
    int lo = ad[0];
    int hi = ad[0];
    for (const std::int16_t v : ad) {
        lo = std::min<int>(lo, v);
        hi = std::max<int>(hi, v);
    }
    // Two interleaved partial counts over the frame's extent: neighbouring
    // pixels often share a value, and one table would stall on every repeat.
    const std::size_t extent = static_cast<std::size_t>(hi - lo + 1);
    m_scratch.assign(2 * extent, 0);
    std::uint32_t *a = m_scratch.data() - lo;
    std::uint32_t *b = m_scratch.data() + extent - lo;
    const std::size_t n = ad.size();
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        ++a[ad[i]];
        ++b[ad[i + 1]];
    }
    if (i < n)
        ++a[ad[i]];
    for (std::size_t k = 0; k < extent; ++k)
        m_counts[static_cast<std::size_t>(lo + kBias) + k] =
            static_cast<std::int32_t>(m_scratch[k] + m_scratch[extent + k]);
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
    histogram.count(ad);
    if (ad.empty())
        return {};
    const long long n = static_cast<long long>(ad.size());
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

    const int lower = lowBin - kBias;
    const int upper = highBin - kBias;
    const int median = medianBin - kBias;
    AutoRange r{upper, lower, median};
    const int width = upper - lower + 1;
    const bool narrow = width == 0 || (width > 0 && 255.0 / width > static_cast<double>(1.8f));
    if (narrow) {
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
        const long long up = toWindowAD(scale.toAD(upperT, core::InverseDirection::UpperBound, emissivity));
        const long long lo = toWindowAD(scale.toAD(lowerT, core::InverseDirection::LowerBound, emissivity));
        if (IsValidWindow(up, lo)) {
            range.upperAD = static_cast<std::int32_t>(up);
            range.lowerAD = static_cast<std::int32_t>(lo);
            return;
        }
    }
    range.upperAD = range.autoUpperAD;
    range.lowerAD = range.autoLowerAD;
}

RangeTemps SetTravelBounds(DisplayRange &range, int imageMaxAD, int imageMinAD, TemperatureScale &scale,
                           int limit)
{
    const int g = std::max(imageMaxAD, range.upperAD);
    const int l = std::min(imageMinAD, range.lowerAD);
    const double t = (static_cast<double>(g) - l) * 0.1;
    range.boundUpperAD = static_cast<std::int32_t>(std::min(std::trunc(g + t), static_cast<double>(limit)));
    range.boundLowerAD = static_cast<std::int32_t>(std::max(std::trunc(l - t), static_cast<double>(-limit)));
    RangeTemps temps;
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
