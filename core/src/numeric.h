#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace tv::core {

// Temperatures × 10 are truncated; the tiny nudge keeps values such as
// 62.6 × 10 = 625.99999… from losing a tenth to binary rounding.
inline constexpr double kTenthNudge = 1e-7;

// truncate(t × 10) limited to the int range; NaN gives 0.
inline int tenths(double t)
{
    double v = t * 10.0;
    if (!(v == v))
        return 0;
    v += v >= 0 ? kTenthNudge : -kTenthNudge;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// tenths() limited to the 16-bit range of a cache entry.
inline std::int16_t tenthsI16(double t)
{
    const int v = tenths(t);
    return static_cast<std::int16_t>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v));
}

// The inverse conversion's target, truncate(t × 10); false when t is not a number
// or far outside any curve.
inline bool tenthsTarget(double t, int &target)
{
    const double v = t * 10.0;
    if (!(v > -1e9 && v < 1e9))
        return false;
    target = static_cast<int>(v + (v >= 0 ? kTenthNudge : -kTenthNudge));
    return true;
}

// truncate(v) limited to the int range; NaN gives 0.
inline int truncInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Slot of an AD value in the 16385-entry cache.
inline std::size_t cacheSlot(int ad)
{
    const int s = ad + 8192;
    return static_cast<std::size_t>(s < 0 ? 0 : (s > 16384 ? 16384 : s));
}

} // namespace tv::core
