// The standard formula and its close relatives: QA104, QB202 Plus, QA102.
#include "thermavist/core/converters.h"

#include "numeric.h"

#include <cmath>

namespace tv::core {

// The averaging flag chooses both the kind and a 3×3 mean read of the AD.
StandardConverter::StandardConverter(bool averaging)
    : TempConverter(averaging ? ConverterKind::StandardAveraging : ConverterKind::StandardSingle,
                    averaging ? AdRead::Mean3x3 : AdRead::Single)
{}

QA104Converter::QA104Converter() : TempConverter(ConverterKind::QA104, AdRead::Single)
{}

// The live-reference fields change only when the header carries a live reference; a header without
// one leaves them as they were.
void QA104Converter::Prepare(const FrameHeader &header)
{
    TempConverter::Prepare(header);
    if (header.liveReference) {
        m_liveMode = true;
        m_liveReferenceAD = header.liveReferenceAD;
        // First index whose value is not below the live reference.
        m_indexOffsetLive = searchOffset(0, m_curveSize, header.liveReferenceTemp, true);
    }
}

QB202PlusConverter::QB202PlusConverter() : TempConverter(ConverterKind::QB202Plus, AdRead::RejectStrict)
{
    m_plainToTemp = false;
}

// Dereferences the header unconditionally, so it must be set. With the distance rule, at humidity
// 70, distance 100, GainConstant 1000 and e 100, the factor is 70 × 18 × 1000 / 100 × 0.001 =
// 12.6.
double QB202PlusConverter::indexFactor(double e) const
{
    const FrameHeader &h = *m_header;
    if (!h.plusDistanceRule)
        return standardFactor(e);
    return ((h.humidity - 70) * 0.02 + 70) * ((h.distance - 100) * 0.1 + 18) * h.GainConstant / e * 0.001;
}

double QB202PlusConverter::ToTemp(int ad, double emissivityPercent) const
{
    if (m_header == nullptr)
        return 0.0;
    const double k = factorFor(usableE(emissivityPercent));
    // For lens 1 in range 3, the corrections shift the truncated index before the lookup instead
    // of shifting the temperature after it.
    if (m_header->lensCode == 1 && m_header->rangeIndex == 3) {
        const double raw = std::trunc(k * ad + m_indexOffset) - (m_corr1 + m_corr2);
        return curveAt(clampIndex(raw, m_curveSize)) * 0.1;
    }
    return standardTemp(ad, k);
}

QB202PlusLens2Converter::QB202PlusLens2Converter()
    : TempConverter(ConverterKind::QB202PlusLens2, AdRead::RejectStrict)
{
    m_plainToTemp = false;
}

// Same humidity term as the Plus rule, with the distance term fixed at 18, its value at distance
// 100.
double QB202PlusLens2Converter::indexFactor(double e) const
{
    const FrameHeader &h = *m_header;
    return ((h.humidity - 70) * 0.02 + 70) * h.GainConstant * 18 / e * 0.001;
}

double QB202PlusLens2Converter::ToTemp(int ad, double emissivityPercent) const
{
    if (m_header == nullptr)
        return 0.0;
    const FrameHeader &h = *m_header;
    const double k = factorFor(usableE(emissivityPercent));
    const double raw = std::trunc(k * ad + m_indexOffset);
    const int corr = truncInt(m_corr1 + m_corr2);
    double t10 = 0.0;
    // In range 3 the correction moves the index; in the other ranges it is subtracted from the
    // tenths.
    if (h.rangeIndex == 3)
        t10 = curveAt(clampIndex(raw - corr, m_curveSize));
    else
        t10 = static_cast<double>(curveAt(clampIndex(raw, m_curveSize))) - corr;
    // A distance of zero or less, or no divisor, leaves the value uncorrected.
    double l = 0.0;
    if (h.distance > 0 && h.distanceExponent != 0)
        l = std::log2(h.distance * 0.02) / h.distanceExponent;
    // Ranges 1 and 3 scale the correction with the value itself. Distance 100 and exponent 10 give
    // l = 0.1, so t10 500 becomes 500 × 1.11 = 555. Distance 50 gives l = 0 and no change.
    if (h.rangeIndex == 1 || h.rangeIndex == 3)
        t10 = t10 * (1 + l * (1 + 0.0002 * t10));
    else
        t10 = t10 * (1 + l);
    return t10 * 0.1;
}

QA102Converter::QA102Converter() : TempConverter(ConverterKind::QA102, AdRead::Mean3x3)
{
    m_plainToTemp = false;
}

double QA102Converter::ToTemp(int ad, double emissivityPercent) const
{
    if (m_header == nullptr)
        return 0.0;
    const double k = factorFor(usableE(emissivityPercent));
    // m_corr1 moves the index in steps of 100 per unit, and m_corr2 adds 100 degrees per unit
    // after the lookup.
    const double raw = m_corr1 * 100 + std::trunc(k * ad);
    return curveAt(clampIndex(raw, m_curveSize)) * 0.1 + m_corr2 * 100;
}

TempConverter::InverseRule QA102Converter::inverseRule() const
{
    // No index offset; corrections in whole index steps (first) and °C (second).
    InverseRule rule;
    rule.length = m_curveSize;
    // Both shifts are the negatives of what ToTemp adds.
    rule.targetShift = -(m_corr2 * 100);
    rule.indexShift = -(m_corr1 * 100);
    return rule;
}

} // namespace tv::core
