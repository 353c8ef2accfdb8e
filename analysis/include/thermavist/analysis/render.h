#pragma once

#include "thermavist/analysis/isothermband.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tv::analysis {

struct ThermalPalette;

// Everything one composition reads. Bands must have their ADs derived (and the
// multi-isotherm bands clipped); pass the multi-isotherm list only while the
// document's multi-isotherm switch is on.
struct RenderInput {
    std::span<const std::int16_t> ad;      // displayed buffer, top row first
    std::span<const std::uint8_t> indices; // palette index per pixel, same order
    int width = 0;
    int height = 0;
    const ThermalPalette *palette = nullptr;
    std::span<const IsothermBand> isotherms;
    std::span<const IsothermBand> multiIsotherms;
    bool greyFill = false; // pixels outside the isotherm bands in grey 128
};

// Writes blue, green, red for every pixel into `out`, rows bottom-up with the
// given stride. False (nothing written) when the buffers do not fit the size.
bool Render(const RenderInput &input, std::span<std::uint8_t> out, std::size_t stride);

// The buffer the display reads: the denoised one while the switch is on and
// one of the right size exists, else the raw one.
std::span<const std::int16_t> DisplayedBuffer(std::span<const std::int16_t> raw,
                                              std::span<const std::int16_t> denoised, bool denoiseOn);

} // namespace tv::analysis
