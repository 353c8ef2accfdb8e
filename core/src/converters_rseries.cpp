// R2–R5 frames: 16-bit temperatures, emissivity applied after the lookup by a
// grey-body radiance balance, and the small-target correction.
#include "thermavist/core/converters.h"

#include "numeric.h"

#include <cmath>

namespace tv::core {

namespace {

// Emissivity, in percent, at which kinds with emissivity correction do the curve lookup.
// EmissivityCorrect then rebalances that result to the emissivity the caller asked for.
constexpr double kCalibrationEmissivity = 98.0;

// Saturates instead of letting the cast wrap. For example, truncInt(40000.7) gives 32767 and
// truncInt(-40000.2) gives -32768.
std::int16_t toI16(double v)
{
    const int t = truncInt(v);
    return static_cast<std::int16_t>(t > 32767 ? 32767 : (t < -32768 ? -32768 : t));
}

double pow4(double v)
{
    return v * v * v * v;
}

} // namespace

// Sets the base class's plain TempAt flag only for RSeries34, the one kind without emissivity
// correction. The plain ToTemp flag is off for every R-series kind.
RSeriesConverter::RSeriesConverter(ConverterKind kind) : TempConverter(kind, AdRead::Single)
{
    m_plainToTemp = false;
    m_plainTempAt = kind == ConverterKind::RSeries34;
}

bool RSeriesConverter::hasEmissivityCorrection() const
{
    return m_kind != ConverterKind::RSeries34;
}

// Only these three kinds get the small-target correction in TempAt.
bool RSeriesConverter::hasNeighbourhoodCorrection() const
{
    return m_kind == ConverterKind::RSeries67 || m_kind == ConverterKind::RSeries8 ||
           m_kind == ConverterKind::RSeriesCoefficientNeighbour;
}

// Multiplies the AD by the emissivity factor, adds the curve's index offset, clamps the result
// into the curve and reads tenths. Coefficient kinds then scale by (Coefficient + 100) percent and
// truncate: a curve value of 250 with Coefficient 4 gives trunc(250 × 1.04) = 260. Both
// corrections are subtracted before the 16-bit clamp.
double RSeriesConverter::ToTemp(int ad, double emissivityPercent) const
{
    // Without a header there is no curve to read, so 0 is returned.
    if (m_header == nullptr)
        return 0.0;
    const double k = factorFor(usableE(emissivityPercent));
    const int value = curveAt(clampIndex(k * ad + m_indexOffset, m_curveSize));
    double t10 = value;
    if (m_kind == ConverterKind::RSeriesCoefficient || m_kind == ConverterKind::RSeriesCoefficientNeighbour)
        t10 = std::trunc(value * (m_header->Coefficient + 100) * 0.01);
    // The camera keeps temperatures as 16-bit tenths.
    return toI16(t10 - (m_corr1 + m_corr2)) * 0.1;
}

// The order matters. The lookup is done at the calibration emissivity, then the neighbourhood
// correction is applied, then the emissivity balance. The neighbourhood threshold is therefore
// derived from the calibration-emissivity temperature, not from the rebalanced one.
double RSeriesConverter::TempAt(int x, int y, double emissivityPercent, bool correctEmissivity,
                                bool correctNeighbourhood) const
{
    if (!inside(x, y))
        return kOutside;
    // RSeries34 puts the requested emissivity straight into the lookup factor.
    if (!hasEmissivityCorrection())
        return ToTemp(AdAt(x, y), emissivityPercent);
    double t = ToTemp(AdAt(x, y), kCalibrationEmissivity);
    if (correctNeighbourhood && hasNeighbourhoodCorrection())
        t = NeighbourhoodCorrect(x, y, t);
    if (correctEmissivity)
        return EmissivityCorrect(tenths(t), emissivityPercent);
    return t;
}

// Solves T⁴ = (Tk⁴ − (1 − ε)·Ta⁴) / ε in kelvin. Example: temp10 500, e 90, ambient 250 gives ta =
// 273 + 235/10 = 296 and tk = 323. Then r = 10884540241 − 0.1 × 7676563456, and the fourth root of
// r / 0.9, minus 273, is about 52.6.
double RSeriesConverter::EmissivityCorrect(int temp10, double emissivityPercent) const
{
    const double e = emissivityPercent;
    const double uncorrected = temp10 * 0.1;
    if (m_header == nullptr || !hasEmissivityCorrection())
        return uncorrected;
    const int ambient = m_header->ambient;
    int ta = 0;
    if (m_kind == ConverterKind::RSeries8) {
        const int reflected = m_header->reflected;
        if ((e >= 98 || e == 0) && reflected == 0)
            return uncorrected;
        // Without an emissivity there is no balance to solve, and above 100 % none
        // that means anything.
        if (!(e > 0) || e > 100)
            return uncorrected;
        // The reflected value replaces the ambient one only when it lies far from ambient − 15.
        // For example, with ambient 250, reflected 240 gives |5| < 21, so ta = 296; reflected 400
        // gives ta = 40 + 273 = 313.
        ta = std::abs(reflected - ambient + 15) < 21 ? (ambient - 15) / 10 + 273 : reflected / 10 + 273;
    } else {
        // At the calibration emissivity or above, the looked-up value already stands.
        if (e >= 98 || e == 0)
            return uncorrected;
        // e == 0 has returned already, so this catches negative and NaN emissivities.
        if (!(e > 0))
            return uncorrected;
        ta = 273 + (ambient - 15) / 10;
    }
    const double eps = e * 0.01;
    // Only whole degrees enter the balance: temp10 509 becomes 50, so tk = 323.
    const double tk = 273 + truncInt(temp10 * 0.1);
    const double r = pow4(tk) - (1 - eps) * pow4(ta);
    // When the reflected term outweighs the object term, the fourth root has no meaning, so the
    // reading is returned unchanged.
    if (r <= 0)
        return uncorrected;
    return std::pow(r / eps, 0.25) - 273;
}

// Counts the unbroken run of pixels above the threshold along the pixel's row and along its
// column. The pixel itself is counted once either way. Runs of 3 across and 2 down give 6.
int RSeriesConverter::targetSize(int x, int y, double thresholdAD) const
{
    if (!inside(x, y))
        return 1;
    const std::int16_t *p = m_pixels.data();
    const std::size_t w = static_cast<std::size_t>(m_width);
    auto above = [&](int xx, int yy) { return p[static_cast<std::size_t>(yy) * w + xx] > thresholdAD; };
    int across = 1;
    for (int xx = x - 1; xx >= 0 && above(xx, y); --xx)
        ++across;
    for (int xx = x + 1; xx < m_width && above(xx, y); ++xx)
        ++across;
    int down = 1;
    for (int yy = y - 1; yy >= 0 && above(x, yy); --yy)
        ++down;
    for (int yy = y + 1; yy < m_height && above(x, yy); ++yy)
        ++down;
    return across * down;
}

// Raises the tenths by roughly log2(4140 / size) percent. A single-pixel target gives f = 4140 and
// l ≈ 12.02, so c = 500 becomes trunc(560.1) = 560, which is 56.0. A size of 4140 gives l = 0 and
// leaves the value as it was. Larger sizes make l negative.
double RSeriesConverter::NeighbourhoodCorrect(int x, int y, double temperature) const
{
    if (m_header == nullptr || !hasNeighbourhoodCorrection() || !inside(x, y) || !std::isfinite(temperature))
        return temperature;
    // The threshold is the AD at 60 % of the reading, taken from the lower side of the inverse.
    const double threshold = ToAD(0.6 * temperature, InverseDirection::LowerBound, 0.0);
    const int s = targetSize(x, y, threshold);
    const double f = 4140.0 / s;
    const double l = std::log2(f);
    const int c = tenths(temperature);
    int result = 0;
    if (m_alternative) {
        result = truncInt((l * 0.01 + 1) * c);
    } else if (m_header->model() == "R4_80" && m_header->rangeIndex != 0) {
        return temperature;
    } else if (m_header->rangeIndex == 0) {
        result = truncInt((l * 0.01 + 1) * c);
    } else if (m_header->rangeIndex == 1) {
        const double ff = l * 0.018;
        double factor = ff + 1;
        // At 701 tenths or more, small f gets steeper factors. For example, size 2070 gives f = 2,
        // l = 1 and ff = 0.018; c = 800 then gives factor 1.0084 and result 806.
        if (f < 1 && c >= 701)
            factor = ff * 2.93 + 0.975;
        else if (f >= 1 && f < 4 && c >= 701)
            factor = ff * 1.3 + 0.985;
        result = truncInt(factor * c);
    } else {
        // The high ranges are calibrated on large targets only; leave them as read.
        return temperature;
    }
    return result * 0.1;
}

} // namespace tv::core
