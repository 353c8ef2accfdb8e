/*
 * Holds a display range that is edited by dragging two markers along a bar. Marker positions are
 * fractions of the bound range and are converted to and from AD values. dragMarker changes only
 * the ADs; release recomputes the stored temperatures from them, so it must follow a drag for the
 * temperatures to match.
 */
#include "thermavist/analysis/scalelimits.h"

#include "thermavist/analysis/tempscale.h"
#include "thermavist/analysis/temptext.h"
#include "thermavist/core/numbers.h"

#include <algorithm>
#include <cmath>

namespace tv::analysis {

ScaleLimitsModel::ScaleLimitsModel(const DisplayRange &range, int paletteNumber, std::uint32_t lowColour,
                                   std::uint32_t highColour, core::TempUnit unit, ViewKind kind)
    : m_range(range), m_palette(paletteNumber), m_lowColour(lowColour), m_highColour(highColour),
      m_unit(unit), m_kind(kind)
{}

void ScaleLimitsModel::setPalette(int number, std::uint32_t lowColour, std::uint32_t highColour)
{
    m_palette = number;
    m_lowColour = lowColour;
    m_highColour = highColour;
}

double ScaleLimitsModel::markerFraction(int marker) const
{
    const double travel = static_cast<double>(m_range.boundUpperAD) - m_range.boundLowerAD;
    // With an empty or inverted bound range, the upper marker sits at the top and the lower one at
    // the bottom.
    if (travel <= 0.0)
        return marker == kUpperMarker ? 1.0 : 0.0;
    const double f = (markerAD(marker) - static_cast<double>(m_range.boundLowerAD)) / travel;
    return std::clamp(f, 0.0, 1.0);
}

int ScaleLimitsModel::markerAD(int marker) const
{
    return marker == kUpperMarker ? m_range.upperAD : m_range.lowerAD;
}

int ScaleLimitsModel::adAt(double fraction) const
{
    // Example: bounds 0..1000 and fraction 0.25 give AD 250. A non-finite fraction counts as 0 and
    // yields the lower bound.
    const double f = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    return static_cast<int>(m_range.boundLowerAD +
                            f * (static_cast<double>(m_range.boundUpperAD) - m_range.boundLowerAD));
}

void ScaleLimitsModel::dragMarker(int marker, double fraction)
{
    const int ad = adAt(fraction);
    // The markers stay at least one AD apart: the upper never goes below lower + 1 and the lower
    // never above upper − 1.
    if (marker == kUpperMarker)
        m_range.upperAD = std::max(ad, m_range.lowerAD + 1);
    else if (marker == kLowerMarker)
        m_range.lowerAD = std::min(ad, m_range.upperAD - 1);
}

QString ScaleLimitsModel::tooltip(int marker, TemperatureScale &scale, bool decimalComma) const
{
    // Video views show the marker position as a percentage with two decimals; other views show its
    // temperature and AD value.
    if (m_kind == ViewKind::Video)
        return core::withDecimalComma(core::formatFixedText(markerFraction(marker) * 100.0, 2) + u'%',
                                      decimalComma);
    const int ad = markerAD(marker);
    return TemperatureText(scale.temp10(ad) * 0.1, m_unit, decimalComma) + QStringLiteral(" [AD=%1]").arg(ad);
}

void ScaleLimitsModel::release(TemperatureScale &scale)
{
    m_range.upperTemp10 = scale.temp10(m_range.upperAD);
    m_range.lowerTemp10 = scale.temp10(m_range.lowerAD);
}

} // namespace tv::analysis
