#pragma once

#include "thermavist/core/picture.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace tv::core {

// Quarter turns and mirrors of row-ordered arrays (top row first). `width` and
// `height` are the sizes before the change; an array whose length is not
// width × height is returned unchanged (rotations) or left alone (mirrors).

// Axis codes shared with analysis objects: 0 horizontal (x flips), 1 vertical (y flips).
enum class MirrorAxis : int { Horizontal = 0, Vertical = 1 };

struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PixelPoint &, const PixelPoint &) = default;
};

// Where a point goes; arithmetic is 64-bit and saturates, so positions read
// from a file that lie far outside the frame cannot overflow.
PixelPoint rotatePointCW(PixelPoint p, int oldWidth, int oldHeight);  // (x, y) -> (H - 1 - y, x)
PixelPoint rotatePointCCW(PixelPoint p, int oldWidth, int oldHeight); // (x, y) -> (y, W - 1 - x)
PixelPoint mirrorPoint(PixelPoint p, MirrorAxis axis, int width, int height);

namespace detail {
inline bool matchesSize(std::size_t n, int width, int height)
{
    return width > 0 && height > 0 &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) == n;
}
} // namespace detail

// The array turned 90 degrees clockwise: new width = old height.
template <typename T> std::vector<T> rotatedCW(std::span<const T> src, int width, int height)
{
    if (!detail::matchesSize(src.size(), width, height))
        return {src.begin(), src.end()};
    std::vector<T> dst(src.size());
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // Source (x, y) lands at (h - 1 - y, x) in a frame h wide.
    for (std::size_t y = 0; y < h; ++y) {
        const T *row = src.data() + y * w;
        T *col = dst.data() + (h - 1 - y);
        for (std::size_t x = 0; x < w; ++x)
            col[x * h] = row[x];
    }
    return dst;
}

// The array turned 90 degrees counter-clockwise: new width = old height.
template <typename T> std::vector<T> rotatedCCW(std::span<const T> src, int width, int height)
{
    if (!detail::matchesSize(src.size(), width, height))
        return {src.begin(), src.end()};
    std::vector<T> dst(src.size());
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // Source (x, y) lands at (y, w - 1 - x) in a frame h wide.
    for (std::size_t y = 0; y < h; ++y) {
        const T *row = src.data() + y * w;
        for (std::size_t x = 0; x < w; ++x)
            dst[(w - 1 - x) * h + y] = row[x];
    }
    return dst;
}

// Reverses every row in place.
template <typename T> void mirrorHorizontal(std::span<T> data, int width, int height)
{
    if (!detail::matchesSize(data.size(), width, height))
        return;
    const std::size_t w = static_cast<std::size_t>(width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        T *row = data.data() + y * w;
        for (std::size_t a = 0, b = w - 1; a < b; ++a, --b)
            std::swap(row[a], row[b]);
    }
}

// Swaps rows y and height - 1 - y in place.
template <typename T> void mirrorVertical(std::span<T> data, int width, int height)
{
    if (!detail::matchesSize(data.size(), width, height))
        return;
    const std::size_t w = static_cast<std::size_t>(width);
    for (std::size_t a = 0, b = static_cast<std::size_t>(height) - 1; a < b; ++a, --b) {
        T *ra = data.data() + a * w;
        T *rb = data.data() + b * w;
        for (std::size_t x = 0; x < w; ++x)
            std::swap(ra[x], rb[x]);
    }
}

// The same operations on pictures (display coordinates, top-left origin).
Picture rotatedCW(const Picture &picture);
Picture rotatedCCW(const Picture &picture);
Picture mirrored(const Picture &picture, MirrorAxis axis);

} // namespace tv::core
