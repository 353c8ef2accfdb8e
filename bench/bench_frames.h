#pragma once

// The frame most benchmarks measure: a 640 × 480 QB202 image with the neutral
// measurement parameters, a linear curve (entry i = i × 0.1 °C) and noise.

#include "thermavist/core/document.h"
#include "thermavist/core/frameheader.h"

#include <cstdint>
#include <random>
#include <vector>

namespace tv::bench {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;

inline core::FrameHeader benchHeader(std::size_t curveEntries)
{
    core::FrameHeader h;
    h.setModel("QB202");
    h.width = kWidth;
    h.height = kHeight;
    h.distance = 18;
    h.humidity = 70;
    h.emissivity = 98;
    h.emissivityStored = 98;
    h.GainConstant = 98;
    h.CalibrationCurve.resize(curveEntries);
    for (std::size_t i = 0; i < h.CalibrationCurve.size(); ++i)
        h.CalibrationCurve[i] = static_cast<std::int16_t>(i);
    h.curveCount = static_cast<std::uint16_t>(curveEntries);
    return h;
}

// Uniform noise of `span` AD values from `lowest`.
inline std::vector<std::int16_t> noisyPixels(std::uint32_t seed, int lowest, int span)
{
    std::mt19937 rng(seed);
    std::vector<std::int16_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (auto &v : pixels)
        v = static_cast<std::int16_t>(lowest + static_cast<int>(rng() % static_cast<unsigned>(span)));
    return pixels;
}

// Fills the document as a reader would; false when it refuses the frame.
inline bool loadBenchFrame(core::COrvexMfDoc &doc, std::size_t curveEntries, std::vector<std::int16_t> pixels)
{
    doc.setHeader(benchHeader(curveEntries));
    return doc.setPixels(std::move(pixels)) && doc.finishLoad();
}

} // namespace tv::bench
