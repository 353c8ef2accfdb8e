// Converters of the camera JPEG models: RV8, and R8, S3, D9 with their
// back-to-back sub-curves.
#include "thermavist/core/converters.h"

#include "numeric.h"

#include <algorithm>
#include <cmath>

namespace tv::core {

// Reads the AD as the mean of the neighbours within 10 % inclusive; ToTemp is overridden, so the
// bulk maps must not inline the standard formula.
RV8Converter::RV8Converter() : TempConverter(ConverterKind::RV8, AdRead::RejectInclusive)
{
    m_plainToTemp = false;
}

double RV8Converter::indexFactor(double e) const
{
    const FrameHeader &h = *m_header;
    // Device 10 uses the header distance, e.g. 50 gives (50 − 30) × 0.1 + 18 = 20; every other
    // device keeps 18.
    const double distance = h.deviceCode == 10 ? (h.distance - 30) * 0.1 + 18 : 18;
    return ((h.humidity - 70) * 0.02 + 70) * distance * h.GainConstant / e * 0.001;
}

void RV8Converter::Prepare(const FrameHeader &header)
{
    TempConverter::Prepare(header);
    // For RV8 the corrections are curve-index steps, not tenths of a degree.
    setCorrections(header.correctionF1, header.correctionF2);
}

double RV8Converter::ToTemp(int ad, double emissivityPercent) const
{
    if (m_header == nullptr)
        return 0.0;
    const double k = factorFor(usableE(emissivityPercent));
    // The index is truncated before the corrections come off, so they move whole curve steps:
    // 120.7 with corrections 3 gives 117 before clamping.
    const double raw = std::trunc(k * ad + m_indexOffset) - (m_corr1 + m_corr2);
    return curveAt(clampIndex(raw, m_curveSize)) * 0.1;
}

TempConverter::InverseRule RV8Converter::inverseRule() const
{
    // The corrections were taken off the index going forward; they go back on it.
    InverseRule rule;
    rule.length = m_curveSize;
    rule.indexShift = m_corr1 + m_corr2;
    rule.indexOrigin = m_indexOffset;
    return rule;
}

SubCurveConverter::SubCurveConverter(ConverterKind kind) : TempConverter(kind, AdRead::Single)
{
    m_plainToTemp = false;
}

double SubCurveConverter::indexFactor(double e) const
{
    // These cameras correct distance themselves; the formula's term stays at 1.8 m.
    const FrameHeader &h = *m_header;
    return ((18 - 18) * 0.01 + 18) * ((h.humidity - 70) * 0.02 + 70) * h.GainConstant / e * 0.001;
}

void SubCurveConverter::Prepare(const FrameHeader &header)
{
    TempConverter::Prepare(header);
    setCorrections(header.correctionF1, header.correctionF2);
    // Stored sub-curves are 12288 entries long; an R8 header stating 4096 uses 4096-entry ones.
    std::size_t length = 12288;
    if (m_kind == ConverterKind::R8 && header.subCurveLength == 4096)
        length = 4096;
    // A curve shorter than one sub-curve is used as it is; a table index past
    // the stored curves (or negative) selects the last (or first) one.
    if (m_curveSize < length) {
        m_subLength = m_curveSize;
        m_subBase = 0;
    } else {
        // A 36864-entry curve holds 3 sub-curves; table index 5 selects the last, at base 24576.
        const std::size_t tables = m_curveSize / length;
        const std::size_t index =
            header.tableIndex < 0
                ? 0
                : std::min<std::size_t>(static_cast<std::size_t>(header.tableIndex), tables - 1);
        m_subLength = length;
        m_subBase = index * length;
    }
    // The offset is searched only inside the chosen sub-curve, so the reference temperature maps
    // into that table; 0 when no entry exceeds it.
    m_indexOffset = searchOffset(m_subBase, m_subLength, header.ReferenceTemp, false);
}

double SubCurveConverter::distancePolynomial(double t10) const
{
    const FrameHeader &h = *m_header;
    const int truncated = truncInt(t10);
    const bool device = h.deviceCode == 257 || h.deviceCode == 2 || h.deviceCode == 3;
    // Only devices 257, 2 and 3, at a distance outside 30…50 and with a range index up to 3, are
    // corrected.
    if (!device || (h.distance >= 30 && h.distance <= 50) || h.rangeIndex > 3)
        return truncated * 0.1;
    const std::array<float, 6> &c = h.distanceCoefficients[h.rangeIndex];
    const double u = c[0], v = c[1], w = c[2], a = c[3], b = c[4], cc = c[5];
    const double o = (truncated + 2735) * 0.1;
    const double t = h.distance * 0.1;
    // A quadratic in o whose coefficients are linear in t; a result that is not finite or lies
    // within −5…5 is discarded for the uncorrected value.
    const double o2 = o * (o * (t * u + v) + (t * w + a)) + (t * b + cc);
    if (std::isfinite(o2) && (o2 < -5 || o2 > 5))
        return (o2 - 2735) * 0.1;
    return truncated * 0.1;
}

double SubCurveConverter::ToTemp(int ad, double emissivityPercent) const
{
    if (m_header == nullptr)
        return 0.0;
    const double k = factorFor(usableE(emissivityPercent));
    // The index is clamped within the sub-curve, then shifted by its base.
    const std::size_t i = clampIndex(k * ad + m_indexOffset, m_subLength);
    const double t10 = curveAt(m_subBase + i) - m_corr1 - m_corr2;
    // R8 keeps whole tenths; S3 and D9 go through the distance polynomial.
    if (m_kind == ConverterKind::R8)
        return truncInt(t10) * 0.1;
    return distancePolynomial(t10);
}

double SubCurveConverter::CurveMax() const
{
    // An empty sub-curve reports 0.
    return m_subLength > 0 ? curveAt(m_subBase + m_subLength - 1) * 0.1 : 0.0;
}

double SubCurveConverter::CurveMin() const
{
    return curveAt(m_subBase) * 0.1;
}

TempConverter::InverseRule SubCurveConverter::inverseRule() const
{
    // Searching only the chosen sub-curve keeps the inverse consistent with ToTemp.
    InverseRule rule = TempConverter::inverseRule();
    rule.base = m_subBase;
    rule.length = m_subLength;
    return rule;
}

} // namespace tv::core
