#include "thermavist/core/rotation.h"

#include <algorithm>
#include <limits>

namespace tv::core {

namespace {

std::int32_t saturate(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Builds a picture of the given size whose pixel (x, y) is taken from `src`
// at the position `from(x, y)` returns.
template <typename From> Picture remap(const Picture &src, int width, int height, From from)
{
    if (src.isNull())
        return {};
    Picture dst(width, height, src.format());
    if (dst.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto [sx, sy] = from(x, y);
            dst.setPixel(x, y, src.pixel(sx, sy));
        }
    }
    return dst;
}

struct XY {
    int x;
    int y;
};

} // namespace

PixelPoint rotatePointCW(PixelPoint p, int /*oldWidth*/, int oldHeight)
{
    return {saturate(std::int64_t{oldHeight} - 1 - p.y), p.x};
}

PixelPoint rotatePointCCW(PixelPoint p, int oldWidth, int /*oldHeight*/)
{
    return {p.y, saturate(std::int64_t{oldWidth} - 1 - p.x)};
}

PixelPoint mirrorPoint(PixelPoint p, MirrorAxis axis, int width, int height)
{
    if (axis == MirrorAxis::Horizontal)
        return {saturate(std::int64_t{width} - 1 - p.x), p.y};
    return {p.x, saturate(std::int64_t{height} - 1 - p.y)};
}

Picture rotatedCW(const Picture &picture)
{
    const int w = picture.width(), h = picture.height();
    // New (x, y) came from old (y, h - 1 - x).
    return remap(picture, h, w, [h](int x, int y) { return XY{y, h - 1 - x}; });
}

Picture rotatedCCW(const Picture &picture)
{
    const int w = picture.width(), h = picture.height();
    // New (x, y) came from old (w - 1 - y, x).
    return remap(picture, h, w, [w](int x, int y) { return XY{w - 1 - y, x}; });
}

Picture mirrored(const Picture &picture, MirrorAxis axis)
{
    const int w = picture.width(), h = picture.height();
    if (axis == MirrorAxis::Horizontal)
        return remap(picture, w, h, [w](int x, int y) { return XY{w - 1 - x, y}; });
    return remap(picture, w, h, [h](int x, int y) { return XY{x, h - 1 - y}; });
}

} // namespace tv::core
