#pragma once

// Small synthetic frames and curves for tests: every value can be worked out by
// hand from the conversion formulas.

#include "thermavist/core/frameheader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::test {

// curve[i] = first + step × i (0.1 °C per entry), limited to the 16-bit range.
inline std::vector<std::int16_t> linearCurve(std::size_t count, int first = 0, int step = 1)
{
    std::vector<std::int16_t> curve(count);
    for (std::size_t i = 0; i < count; ++i) {
        long v = first + static_cast<long>(step) * static_cast<long>(i);
        v = v > 32767 ? 32767 : (v < -32768 ? -32768 : v);
        curve[i] = static_cast<std::int16_t>(v);
    }
    return curve;
}

// A header with the neutral parameters of the standard formula: distance 1.8 m,
// humidity 70 %, emissivity 98 %, GainConstant 98, so k = 18 × 70 × 0.001 = 1.26.
inline core::FrameHeader neutralHeader(std::string_view model, std::vector<std::int16_t> curve, int width = 4,
                                       int height = 3)
{
    core::FrameHeader h;
    h.setModel(model);
    h.width = static_cast<std::uint16_t>(width);
    h.height = static_cast<std::uint16_t>(height);
    h.distance = 18;
    h.humidity = 70;
    h.emissivityStored = 98;
    h.emissivity = 98;
    h.GainConstant = 98;
    h.agcGain = 64;
    h.agcLevel = 32;
    h.ambient = 250;
    h.curveCount = static_cast<std::uint16_t>(curve.size());
    h.CalibrationCurve = std::move(curve);
    return h;
}

// width × height AD values, value(x, y) for each pixel in row order.
inline std::vector<std::int16_t> makePixels(int width, int height, const std::function<int(int, int)> &value)
{
    std::vector<std::int16_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<std::int16_t>(value(x, y)));
    return pixels;
}

// width × height copies of one AD value.
inline std::vector<std::int16_t> flatPixels(int width, int height, int value)
{
    return std::vector<std::int16_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                     static_cast<std::int16_t>(value));
}

// A curve file text: the entries comma-terminated, perLine to a line, after a comment line.
inline std::string curveText(const std::vector<std::int16_t> &curve, std::size_t perLine = 8)
{
    std::string text = "# synthetic curve\n";
    for (std::size_t i = 0; i < curve.size(); ++i) {
        text += std::to_string(curve[i]) + ",";
        if ((i + 1) % perLine == 0 || i + 1 == curve.size())
            text += "\n";
    }
    return text;
}

} // namespace tv::test
