/*
 * Computes a radiance value from a temperature in tenths of a degree, offset by 273 to kelvin. It
 * sums a Planck-shaped term over `steps` wavelengths from 8 to just below 14, each weighted by
 * 6/steps, and scales the result by a fixed factor. It returns 0 when steps < 1 or the temperature
 * is not above 0 K.
 */
#include "thermavist/analysis/bandradiance.h"

#include <cmath>

namespace tv::analysis {

double BandRadiance(int temp10, int steps)
{
    const double t = temp10 * 0.1 + 273.0;
    if (steps < 1 || !(t > 0.0))
        return 0.0;
    const double n = steps;
    const double weight = 37415.0 * 6.0 / n;
    double sum = 0.0;
    for (int i = 0; i < steps; ++i) {
        const double lambda = 8.0 + 6.0 * i / n;
        const double x = 14387.86 / (lambda * t);
        sum += weight / (std::expm1(x) * std::pow(lambda, 5));
    }
    return sum * 3119.4367977949114;
}

} // namespace tv::analysis
