#pragma once

#include "thermavist/core/units.h"
#include <cstdint>
#include <vector>

namespace tv::analysis {

// Counts temperatures × 10 of one object (or of the whole image) in 0.1-degree bins.
class ObjectHistogram {
public:
    // Allocates and clears bins for upper..lower (temperature × 10); an inverted range holds nothing.
    void Reset(int upper, int lower);
    // Zeroes the counters and the count, keeping the range.
    void Clear();
    // Counts value (temperature × 10) `times` times; values outside [lower, upper] are ignored.
    void Add(int value, std::int64_t times = 1);
    // Share of the counted values with a <= v < b, clipped to the range.
    double Fraction(int a, int b) const;
    // Largest Fraction over consecutive windows of `width` from lower; kept in peak().
    double Peak(int width);

    int upper() const { return m_upper; }
    int lower() const { return m_lower; }
    std::int64_t count() const { return m_count; }
    core::TempUnit unit() const { return m_unit; }
    void setUnit(core::TempUnit unit) { m_unit = unit; }
    double peak() const { return m_peak; }
    const std::vector<std::int64_t> &bins() const { return m_bins; }

private:
    std::vector<std::int64_t> m_bins;
    int m_upper = 0;
    int m_lower = 0;
    std::int64_t m_count = 0;
    core::TempUnit m_unit = core::TempUnit::Celsius;
    double m_peak = -1.0;
};

} // namespace tv::analysis
