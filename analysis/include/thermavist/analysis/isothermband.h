#pragma once

#include <cstdint>
#include <span>

namespace tv::analysis {

class TemperatureScale;

// A coloured temperature band. Colour is a COLORREF (red in the low byte);
// the AD bounds and the valid flag are derived before each render.
struct IsothermBand {
    std::uint32_t colour = 0;
    std::int32_t upperTemp10 = 0; // °C × 10
    std::int32_t lowerTemp10 = 0;
    std::int32_t upperAD = 0;
    std::int32_t lowerAD = 0;
    bool valid = false;

    friend bool operator==(const IsothermBand &a, const IsothermBand &b)
    {
        return a.colour == b.colour && a.upperTemp10 == b.upperTemp10 && a.lowerTemp10 == b.lowerTemp10;
    }
};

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
