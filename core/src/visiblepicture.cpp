/*
 * Converts between 16-bit RGB565 camera pixels and 8-bit colour channels, and builds a displayable
 * picture from a visible image.
 */
#include "thermavist/core/visiblepicture.h"

namespace tv::core {

// Each channel is widened by repeating its top bits in the low bits, so full scale reaches 255.
// For example, red 31 gives 248 | 7 = 255, and bgrToRgb565 recovers 31 exactly.
Bgr rgb565ToBgr(std::uint16_t pixel)
{
    const unsigned r = (pixel >> 11) & 0x1F;
    const unsigned g = (pixel >> 5) & 0x3F;
    const unsigned b = pixel & 0x1F;
    return Bgr{static_cast<std::uint8_t>((b << 3) | (b >> 2)), static_cast<std::uint8_t>((g << 2) | (g >> 4)),
               static_cast<std::uint8_t>((r << 3) | (r >> 2))};
}

std::uint16_t bgrToRgb565(Bgr colour)
{
    return static_cast<std::uint16_t>(((colour.r >> 3) << 11) | ((colour.g >> 2) << 5) | (colour.b >> 3));
}

// The decoded picture wins if present. Raw pixels are used only when there are exactly width ×
// height of them. Otherwise, or when allocating the picture fails, an empty Picture is returned.
Picture visibleAsPicture(const VisiblePicture &visible)
{
    if (!visible.picture.isNull())
        return visible.picture;
    const std::size_t count = std::size_t{visible.width} * visible.height;
    if (count == 0 || visible.rawPixels.size() != count)
        return {};
    Picture picture(visible.width, visible.height);
    if (picture.isNull())
        return {};
    for (int y = 0; y < visible.height; ++y)
        for (int x = 0; x < visible.width; ++x)
            picture.setPixel(x, y,
                             rgb565ToBgr(visible.rawPixels[std::size_t(y) * visible.width + std::size_t(x)]));
    return picture;
}

} // namespace tv::core
