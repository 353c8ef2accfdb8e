#pragma once

#include "thermavist/core/documenttypes.h"

#include <cstdint>
#include <span>

namespace tv::analysis {

class TemperatureScale;

// A coloured temperature band of a document's isotherm lists. Colour is a
// COLORREF (red in the low byte); the AD bounds and the valid flag are derived
// before each render.
using IsothermBand = core::IsothermBand;

inline constexpr std::uint32_t colorRef(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red & 0xff) | static_cast<std::uint32_t>(green & 0xff) << 8 |
           static_cast<std::uint32_t>(blue & 0xff) << 16;
}

// Upper AD (direction 2) and lower AD (direction 1) of every band from its
// temperatures. A band whose bounds have no AD is marked not valid and is
// never drawn; the others are valid.
void DeriveBandADs(std::span<IsothermBand> bands, const TemperatureScale &scale);

// The multi-isotherm rule: after deriving, clip each band to the image's AD
// extent. Bands partly outside are cut to it and stay valid; bands wholly
// outside are not valid.
void ClipBandsToExtent(std::span<IsothermBand> bands, int imageMaxAD, int imageMinAD);

} // namespace tv::analysis
