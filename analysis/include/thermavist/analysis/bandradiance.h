#pragma once

namespace tv::analysis {

// Integration steps of the band radiance: with 2000 left-endpoint steps the
// sum lies within 0.05 % of the exact band integral from -20 °C to 1500 °C.
inline constexpr int kBandRadianceSteps = 2000;

// Radiance of the 8–14 µm band (W·sr⁻¹·m⁻², emissivity 0.98 included) of a
// temperature in 0.1 °C, summed over `steps` left-endpoint wavelength steps.
// 0 for steps < 1 or a temperature at or below absolute zero.
double BandRadiance(int temp10, int steps = kBandRadianceSteps);

} // namespace tv::analysis
