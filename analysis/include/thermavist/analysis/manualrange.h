#pragma once

#include "thermavist/analysis/displayrange.h"
#include "thermavist/core/units.h"

#include <span>

namespace tv::analysis {

class TemperatureScale;

inline constexpr int kManualBoundLimit = 16384;

// The "Gauge Advance Setting" entries after the dialog's corrections, in °C,
// with the values the edit fields are rewritten to (in the display unit).
struct ManualRangeEntry {
    double upper = 0.0; // °C
    double lower = 0.0;
    bool upperRewritten = false;
    bool lowerRewritten = false;
    double upperShown = 0.0; // display unit
    double lowerShown = 0.0;
};

// Reads the two fields (display unit), raises an upper value below the lower
// one to lower + 0.1 and keeps both within the calibration curve
// (curveMin…curveMax, °C).
ManualRangeEntry CorrectManualRange(double upper, double lower, core::TempUnit unit, double curveMin,
                                    double curveMax);

// One document the range is applied to.
struct ManualRangeTarget {
    DisplayRange *range = nullptr;
    const TemperatureScale *scale = nullptr;
    int imageMaxAD = 0;
    int imageMinAD = 0;
};

// Sets the window from the temperatures through the inverse conversion and
// the travel around it (bounds within ±16384). A document for which either
// temperature has no AD, or whose window would be empty or inverted, is left
// unchanged. Returns how many documents took the range.
int SetManualRange(double upperC, double lowerC, std::span<const ManualRangeTarget> targets);

} // namespace tv::analysis
