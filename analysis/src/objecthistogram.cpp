/*
 * Counts integer values in an inclusive range [lower, upper], one bin per value, and reports the
 * share of all counts that falls in a half-open range. Reset must run first to size the bins.
 * Until then, and for an empty range, Add, Fraction and Peak do nothing or give 0.
 */
#include "thermavist/analysis/objecthistogram.h"

#include <algorithm>

namespace tv::analysis {

void ObjectHistogram::Reset(int upper, int lower)
{
    m_upper = upper;
    m_lower = lower;
    // Widened to 64 bits so that upper - lower + 1 cannot overflow int for extreme bounds; upper
    // below lower gives no bins.
    m_bins.assign(upper >= lower ? static_cast<std::size_t>(static_cast<std::int64_t>(upper) - lower + 1) : 0,
                  0);
    m_count = 0;
    // -1 marks that Peak has not run since this Reset; Peak always stores a value of 0 or more.
    m_peak = -1.0;
}

void ObjectHistogram::Clear()
{
    std::fill(m_bins.begin(), m_bins.end(), 0);
    m_count = 0;
}

void ObjectHistogram::Add(int value, std::int64_t times)
{
    if (m_bins.empty() || value < m_lower || value > m_upper || times <= 0)
        return;
    m_bins[static_cast<std::size_t>(value - m_lower)] += times;
    m_count += times;
}

double ObjectHistogram::Fraction(int a, int b) const
{
    if (m_count <= 0 || m_bins.empty())
        return 0.0;
    const std::int64_t from = std::max<std::int64_t>(a, m_lower);
    // Clamped to the range: Fraction(5, 20) with bins 0..9 sums bins 5 to 9.
    const std::int64_t to = std::min<std::int64_t>(b, static_cast<std::int64_t>(m_upper) + 1); // exclusive
    if (from >= to)
        return 0.0;
    std::int64_t sum = 0;
    for (std::int64_t v = from; v < to; ++v)
        sum += m_bins[static_cast<std::size_t>(v - m_lower)];
    return static_cast<double>(sum) / static_cast<double>(m_count);
}

double ObjectHistogram::Peak(int width)
{
    double best = 0.0;
    if (width > 0 && !m_bins.empty()) {
        // Windows start at m_lower and step by width. With lower 200 and width 10, the windows are
        // [200,210), [210,220) and so on, and the largest share is kept.
        for (std::int64_t a = m_lower; a <= m_upper; a += width)
            best = std::max(best, Fraction(static_cast<int>(a),
                                           static_cast<int>(std::min<std::int64_t>(a + width, INT32_MAX))));
    }
    m_peak = best;
    return best;
}

} // namespace tv::analysis
