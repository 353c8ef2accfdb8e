/*
 * Converts raw AD pixel values of a frame into temperatures through the header's calibration
 * curve, and converts temperatures back into AD values. Prepare must come before any conversion.
 * It keeps only the header's address, takes its curve, corrections and emissivity, and clears the
 * cache, so the header must outlive later calls. setPixels supplies the frame. Pixel reads go
 * through adAtKind in the chosen AdRead mode, and temperatures for the prepared emissivity are
 * memoised in tenths per cache slot.
 */
#include "thermavist/core/tempconverter.h"

#include "numeric.h"

#include <algorithm>
#include <cmath>

namespace tv::core {

TempConverter::TempConverter(ConverterKind kind, AdRead adRead) : m_kind(kind), m_adRead(adRead)
{}

TempConverter::~TempConverter() = default;

// Any emissivity outside the range above 0 up to 100 falls back to 98, and the negated test also
// catches NaN. For example, 0 gives 98, 95 stays 95, and 120 gives 98.
double TempConverter::usableE(double e)
{
    return !(e > 0.0) || e > 100.0 ? 98.0 : e;
}

double TempConverter::standardFactor(double e) const
{
    const FrameHeader &h = *m_header;
    return ((h.distance - 18) * 0.01 + 18) * ((h.humidity - 70) * 0.02 + 70) * h.GainConstant / e * 0.001;
}

// Truncates a fractional curve position and clamps it to 1…n−1, so index 0 is returned only when
// the curve has at most one entry. With n = 100: 57.8 gives 57, 0.3 or NaN gives 1, and 250 gives
// 99.
std::size_t TempConverter::clampIndex(double raw, std::size_t n)
{
    if (n <= 1)
        return 0;
    if (!(raw >= 1.0)) // also NaN
        return 1;
    if (raw >= static_cast<double>(n))
        return n - 1;
    return static_cast<std::size_t>(raw);
}

// Returns the first offset whose curve value exceeds value, or equals it when orEqual is set. When
// no entry qualifies it returns 0, which cannot be told apart from a match at the first entry. For
// the curve 100, 200, 300, a value of 200 gives 2, or 1 with orEqual.
int TempConverter::searchOffset(std::size_t base, std::size_t n, int value, bool orEqual) const
{
    for (std::size_t i = 0; i < n; ++i) {
        const int c = curveAt(base + i);
        if (orEqual ? value <= c : value < c)
            return static_cast<int>(i);
    }
    return 0;
}

void TempConverter::setCorrections(double c1, double c2)
{
    // Non-finite corrections are zeroed so they cannot spread NaN into every temperature.
    // m_corrTenth keeps their sum times 0.1 for TempMap's interior path.
    m_corr1 = std::isfinite(c1) ? c1 : 0.0;
    m_corr2 = std::isfinite(c2) ? c2 : 0.0;
    m_corrTenth = (m_corr1 + m_corr2) * 0.1;
}

void TempConverter::Prepare(const FrameHeader &header)
{
    m_header = &header;
    m_curve = header.CalibrationCurve.data();
    m_curveSize = header.usableCurveCount();
    m_width = header.width;
    m_height = header.height;
    // The frame is valid only when exactly width × height pixels were supplied. Prepare and
    // setPixels both recompute this flag, so they may be called in either order.
    m_frameValid = m_width > 0 && m_height > 0 &&
                   m_pixels.size() == static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    setCorrections(header.correction1 * 0.01, header.correction2 * 0.01);
    m_emissivity = usableE(header.emissivity);
    m_indexOffset = searchOffset(0, m_curveSize, header.ReferenceTemp, false);
    m_liveMode = false;
    m_indexOffsetLive = 0;
    m_liveReferenceAD = 0;
    m_scale = indexFactor(m_emissivity);
    m_cache.fill(0);
}

double TempConverter::ToTemp(int ad, double emissivityPercent) const
{
    if (m_header == nullptr)
        return 0.0;
    return standardTemp(ad, factorFor(usableE(emissivityPercent)));
}

double TempConverter::TempAt(int x, int y, double emissivityPercent, bool, bool) const
{
    if (!inside(x, y))
        return kOutside;
    return ToTemp(AdAt(x, y), emissivityPercent);
}

// No bounds are checked here, so callers must ensure the point is inside a filled frame. The 3×3
// neighbourhood is clipped at the borders, so a corner averages 4 pixels and an edge pixel 6.
int TempConverter::adAtKind(int x, int y) const
{
    const std::int16_t *p = m_pixels.data();
    const int w = m_width;
    const int c = p[static_cast<std::size_t>(y) * w + x];
    if (m_adRead == AdRead::Single)
        return c;
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, w - 1);
    const int y0 = std::max(y - 1, 0), y1 = std::min(y + 1, m_height - 1);
    if (m_adRead == AdRead::Mean3x3) {
        int sum = 0;
        for (int yy = y0; yy <= y1; ++yy) {
            const std::int16_t *row = p + static_cast<std::size_t>(yy) * w;
            for (int xx = x0; xx <= x1; ++xx)
                sum += row[xx];
        }
        const int count = (x1 - x0 + 1) * (y1 - y0 + 1);
        return count == 9 ? sum / 9 : sum / count;
    }
    // In the rejecting modes, a neighbour joins the mean only if it differs from the centre by
    // less than 10 % of |centre|, or by at most 10 % when inclusive. Example: centre 1000 gives
    // limit 100, and a neighbour of 1100 counts only in the inclusive mode. A centre of 0 gives
    // limit 0.
    const double limit = std::abs(c) * 0.1;
    const bool inclusive = m_adRead == AdRead::RejectInclusive;
    int sum = c;
    int count = 1;
    for (int yy = y0; yy <= y1; ++yy) {
        for (int xx = x0; xx <= x1; ++xx) {
            if (xx == x && yy == y)
                continue;
            const int n = p[static_cast<std::size_t>(yy) * w + xx];
            const int d = std::abs(c - n);
            if (inclusive ? d <= limit : d < limit) {
                sum += n;
                ++count;
            }
        }
    }
    return sum / count;
}

int TempConverter::AdAt(int x, int y) const
{
    return inside(x, y) ? adAtKind(x, y) : 0;
}

// The cache is used only when the emissivity equals the prepared one exactly. Other emissivities
// are computed on every call and never stored. A slot holding 0 counts as empty, so such entries
// are recomputed on each call.
double TempConverter::CachedTemp(int ad, double emissivityPercent)
{
    const std::size_t slot = cacheSlot(ad);
    const bool current = emissivityPercent == m_emissivity;
    if (current && m_cache[slot] != 0)
        return m_cache[slot] * 0.1;
    const double t = ToTemp(ad, emissivityPercent);
    if (current)
        m_cache[slot] = tenthsI16(t);
    return t;
}

int TempConverter::CachedTemp10(int ad, double emissivityPercent)
{
    return tenths(CachedTemp(ad, emissivityPercent));
}

double TempConverter::Ambient() const
{
    return m_header ? m_header->ambient * 0.1 : 0.0;
}

double TempConverter::CurveMax() const
{
    return m_curveSize > 0 ? curveAt(m_curveSize - 1) * 0.1 : 0.0;
}

double TempConverter::CurveMin() const
{
    return curveAt(0) * 0.1;
}

// LowerBound returns the first entry at or above the target, and UpperBound the last entry at or
// below it. Over the curve 100, 200, 300, a target of 250 gives index 2 or 1. A target past the
// curve's end on the searched side gives a Saturated value from agcGain and agcLevel. When the
// gain is 0 there is no hit, which avoids a division by zero.
TempConverter::InverseHit TempConverter::inverseSearch(std::size_t base, std::size_t n, int target,
                                                       InverseDirection direction) const
{
    InverseHit hit;
    if (n == 0 || m_header == nullptr ||
        (direction != InverseDirection::LowerBound && direction != InverseDirection::UpperBound))
        return hit;
    const int gain = m_header->agcGain;
    const int level = m_header->agcLevel;
    if (direction == InverseDirection::LowerBound) {
        if (target < curveAt(base)) {
            if (gain != 0) {
                hit.status = InverseHit::Saturated;
                hit.value = -64 * level / gain;
            }
            return hit;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (curveAt(base + i) >= target) {
                hit.status = InverseHit::Index;
                hit.index = i;
                return hit;
            }
        }
        return hit;
    }
    if (curveAt(base + n - 1) < target) {
        if (gain != 0) {
            hit.status = InverseHit::Saturated;
            hit.value = (255 - level) * 64 / gain;
        }
        return hit;
    }
    for (std::size_t i = n; i-- > 0;) {
        if (curveAt(base + i) <= target) {
            hit.status = InverseHit::Index;
            hit.index = i;
            return hit;
        }
    }
    return hit;
}

TempConverter::InverseRule TempConverter::inverseRule() const
{
    InverseRule rule;
    rule.length = m_curveSize;
    rule.targetShift = (m_corr1 + m_corr2) * 0.1;
    rule.indexOrigin = m_liveMode ? m_indexOffsetLive : m_indexOffset;
    return rule;
}

// Shifts the temperature by the corrections, searches the curve, and turns the index distance from
// the origin into AD by dividing by the index factor. An emissivity of 0 selects the factor
// computed by Prepare. In live mode the result is offset by m_liveReferenceAD. kNoAD marks a
// target that cannot be converted, a missed search or an unusable factor.
double TempConverter::ToAD(double temperature, InverseDirection direction, double emissivityPercent) const
{
    if (m_header == nullptr)
        return kNoAD;
    const double k = emissivityPercent == 0.0 ? m_scale : indexFactor(usableE(emissivityPercent));
    const InverseRule rule = inverseRule();
    int target = 0;
    if (!tenthsTarget(rule.targetShift + temperature, target))
        return kNoAD;
    const InverseHit hit = inverseSearch(rule.base, rule.length, target, direction);
    if (hit.status == InverseHit::Saturated)
        return hit.value;
    if (hit.status == InverseHit::None || k == 0.0 || !std::isfinite(k))
        return kNoAD;
    const double steps = static_cast<double>(hit.index) + rule.indexShift - rule.indexOrigin;
    return m_liveMode ? steps / k + m_liveReferenceAD : steps / k;
}

int TempConverter::CacheLookup(int ad) const
{
    return m_cache[cacheSlot(ad)];
}

double TempConverter::EmissivityCorrect(int temp10, double) const
{
    return temp10 * 0.1;
}

double TempConverter::NeighbourhoodCorrect(int, int, double temperature) const
{
    return temperature;
}

void TempConverter::setPixels(std::vector<std::int16_t> pixels)
{
    m_pixels = std::move(pixels);
    m_frameValid = m_width > 0 && m_height > 0 &&
                   m_pixels.size() == static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
}

// Marks the frame invalid, so TempMap takes its TempAt fallback until setPixels supplies data
// again.
std::vector<std::int16_t> TempConverter::takePixels()
{
    m_frameValid = false;
    return std::move(m_pixels);
}

// Handles min(ads, out) elements. For any emissivity other than the prepared one, each value goes
// through CachedTemp and bypasses the cache. Otherwise the cache is read and filled inline, with 0
// again meaning an empty slot.
void TempConverter::CachedTempMany(std::span<const std::int16_t> ads, double emissivityPercent,
                                   std::span<double> out)
{
    const std::size_t n = std::min(ads.size(), out.size());
    if (emissivityPercent != m_emissivity) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = CachedTemp(ads[i], emissivityPercent);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int ad = ads[i];
        const std::size_t slot = cacheSlot(ad);
        const int cached = m_cache[slot];
        if (cached != 0) {
            out[i] = cached * 0.1;
        } else {
            const double t = ToTemp(ad, emissivityPercent);
            m_cache[slot] = tenthsI16(t);
            out[i] = t;
        }
    }
}

// Falls back to TempAt for as many pixels as fit when the frame is invalid, a plain flag is off,
// or out is too short. Otherwise every pixel uses one precomputed factor. In Mean3x3 mode, outside
// live mode, frames of at least 3 × 3 use column sums for their interior.
void TempConverter::TempMap(double emissivityPercent, std::span<double> out) const
{
    const std::size_t total = m_frameValid ? m_pixels.size() : 0;
    if (!m_frameValid || !m_plainTempAt || !m_plainToTemp || out.size() < total) {
        const std::size_t n = std::min(out.size(), static_cast<std::size_t>(std::max(m_width, 0)) *
                                                       static_cast<std::size_t>(std::max(m_height, 0)));
        for (std::size_t i = 0; i < n; ++i)
            out[i] = TempAt(static_cast<int>(i % m_width), static_cast<int>(i / m_width), emissivityPercent);
        return;
    }
    const double k = factorFor(usableE(emissivityPercent));
    const int w = m_width;
    const int h = m_height;
    if (m_adRead != AdRead::Mean3x3 || w < 3 || h < 3 || m_liveMode) {
        for (int y = 0; y < h; ++y) {
            double *row = out.data() + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x)
                row[x] = standardTemp(adAtKind(x, y), k);
        }
        return;
    }
    // Interior pixels: running column sums of three rows, so each mean costs
    // two additions; border pixels take the general path.
    const double offset = m_indexOffset;
    const std::size_t n = m_curveSize;
    const double corr = m_corrTenth;
    auto temp = [&](int ad) { return curveAt(clampIndex(k * ad + offset, n)) * 0.1 - corr; };
    std::vector<int> column(static_cast<std::size_t>(w));
    const std::int16_t *p = m_pixels.data();
    for (int y = 0; y < h; ++y) {
        double *row = out.data() + static_cast<std::size_t>(y) * w;
        if (y == 0 || y == h - 1) {
            for (int x = 0; x < w; ++x)
                row[x] = standardTemp(adAtKind(x, y), k);
            continue;
        }
        const std::int16_t *r0 = p + static_cast<std::size_t>(y - 1) * w;
        const std::int16_t *r1 = r0 + w;
        const std::int16_t *r2 = r1 + w;
        // column[x] is the three-row sum of column x, so each interior mean adds three adjacent
        // column sums and divides by 9.
        for (int x = 0; x < w; ++x)
            column[x] = r0[x] + r1[x] + r2[x];
        row[0] = standardTemp(adAtKind(0, y), k);
        for (int x = 1; x < w - 1; ++x)
            row[x] = temp((column[x - 1] + column[x] + column[x + 1]) / 9);
        row[w - 1] = standardTemp(adAtKind(w - 1, y), k);
    }
}

} // namespace tv::core
