/*
 * Test temperature scale whose AD value is the Celsius temperature times ten, rounded. It records
 * each toAD request, can refuse conversions above a threshold, and reports a curve range the test
 * sets.
 */
#pragma once

#include "thermavist/analysis/tempscale.h"

#include <cmath>
#include <vector>

namespace tv::analysis::test {

// A frame whose AD value is its temperature × 10: AD 250 is 25.0 °C.
class LinearScale : public TemperatureScale {
public:
    double toAD(double celsius, core::InverseDirection direction, double emissivityPercent) const override
    {
        calls.push_back({celsius, static_cast<int>(direction), emissivityPercent});
        // Above noAdAbove the scale returns kNoAD, so tests can reach the no-conversion path; the
        // default 1e9 leaves ordinary temperatures convertible.
        if (celsius > noAdAbove)
            return kNoAD;
        return std::round(celsius * 10.0);
    }
    int temp10(int ad) override { return ad; }
    double curveMin() const override { return minC; }
    double curveMax() const override { return maxC; }

    struct Call {
        double celsius;
        int direction;
        double emissivity;
    };
    // Mutable so the const toAD can log its arguments.
    mutable std::vector<Call> calls;
    double noAdAbove = 1e9;
    double minC = -40.0;
    double maxC = 500.0;
};

} // namespace tv::analysis::test
