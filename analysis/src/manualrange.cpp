/*
 * Turns a manually entered display window into stored ranges. CorrectManualRange converts the
 * entries out of the display unit and forces them into the span of the calibration curve.
 * SetManualRange then converts the corrected Celsius bounds to AD levels through each target's
 * scale and writes them into that target's display range.
 */
#include "thermavist/analysis/manualrange.h"

#include "thermavist/analysis/displayrange.h"
#include "thermavist/analysis/tempscale.h"
#include "thermavist/analysis/temptext.h"

#include <algorithm>
#include <cmath>

namespace tv::analysis {

// Each flag marks a bound that was changed. Example with a curve of 0..100 and entries 120 and
// 110: upper is capped to 100, and lower, which lies above the curve, also becomes 100.
ManualRangeEntry CorrectManualRange(double upper, double lower, core::TempUnit unit, double curveMin,
                                    double curveMax)
{
    ManualRangeEntry e;
    e.upper = core::fromDisplayUnit(upper, unit);
    e.lower = core::fromDisplayUnit(lower, unit);
    if (e.upper < e.lower) {
        e.upper = e.lower + 0.1;
        e.upperRewritten = true;
    }
    if (e.upper * 10.0 > curveMax * 10.0) {
        e.upper = curveMax;
        e.upperRewritten = true;
    }
    if (e.lower * 10.0 < curveMin * 10.0) {
        e.lower = curveMin;
        e.lowerRewritten = true;
    }
    // Both above the curve, or both below it: keep the pair ordered within it.
    if (e.lower > curveMax) {
        e.lower = curveMax;
        e.lowerRewritten = true;
    }
    if (e.upper < curveMin) {
        e.upper = curveMin;
        e.upperRewritten = true;
    }
    e.upperShown = core::toDisplayUnit(e.upper, unit);
    e.lowerShown = core::toDisplayUnit(e.lower, unit);
    return e;
}

namespace {

// Rejects NaN, infinity, the no-AD marker and magnitudes that would overflow the int conversion.
bool usableAD(double v)
{
    return std::isfinite(v) && v != TemperatureScale::kNoAD && std::fabs(v) < 1e9;
}

} // namespace

// Returns how many targets were set. It skips targets with no range or scale, and those whose
// truncated lower AD is not below the upper.
int SetManualRange(double upperC, double lowerC, std::span<const ManualRangeTarget> targets)
{
    int applied = 0;
    for (const ManualRangeTarget &t : targets) {
        if (!t.range || !t.scale)
            continue;
        const double up = t.scale->toAD(upperC, core::InverseDirection::UpperBound, 0.0);
        const double lo = t.scale->toAD(lowerC, core::InverseDirection::LowerBound, 0.0);
        if (!usableAD(up) || !usableAD(lo) || static_cast<int>(lo) >= static_cast<int>(up))
            continue;
        DisplayRange &r = *t.range;
        r.upperAD = static_cast<int>(up);
        r.lowerAD = static_cast<int>(lo);
        r.upperTemp10 = static_cast<int>(std::trunc(upperC * 10.0));
        r.lowerTemp10 = static_cast<int>(std::trunc(lowerC * 10.0));
        const int g = std::max(r.upperAD, t.imageMaxAD);
        const int l = std::min(r.lowerAD, t.imageMinAD);
        // The bounds reach 10% of the span beyond both the window and the image's AD range,
        // limited to ±kManualBoundLimit. With g = 1000 and l = 0 they become 1100 and -100.
        const double travel = (static_cast<double>(g) - l) * 0.1;
        r.boundUpperAD = static_cast<int>(std::min(std::trunc(travel + g), double{kManualBoundLimit}));
        r.boundLowerAD = static_cast<int>(std::max(std::trunc(l - travel), double{-kManualBoundLimit}));
        ++applied;
    }
    return applied;
}

} // namespace tv::analysis
