/*
 * Builds the 640 × 480 IRI image shared by the IRI, desktop and graph benchmarks. It has a fresh
 * directory, a 4096-entry curve, a repeating ramp of pixel values and ten rectangle objects.
 */
#pragma once

#include "thermavist/core/memorytuning.h"
#include "thermavist/formats/iri.h"

#include <string>

namespace tv::bench {

// A 640 x 480 frame with a 4096-entry curve and a few analysis objects.
inline formats::IriImage largeIriImage()
{
    tv::core::keepLargeBuffersInHeap(); // as the programs do at start
    formats::IriImage image;
    image.directory = formats::IriDirectory::fresh13();
    auto &h = image.header;
    h.width = 640;
    h.height = 480;
    h.setModel("QB202");
    h.curveCount = 4096;
    h.CalibrationCurve.resize(4096);
    for (int i = 0; i < 4096; ++i)
        h.CalibrationCurve[std::size_t(i)] = static_cast<std::int16_t>(i / 4 - 200);
    image.pixels.resize(640 * 480);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<std::int16_t>(i % 8000 - 4000);
    for (int i = 0; i < 10; ++i) {
        formats::BoxRecord box;
        box.common.setName("R" + std::to_string(i));
        // Boxes R0 to R9 shift right by one column each, with right = 100 + i; only left, right
        // and bottom are set.
        box.left = i;
        box.right = 100 + i;
        box.bottom = 50;
        image.objects.push_back({formats::ObjectType::Rectangle, 1, box});
    }
    return image;
}

} // namespace tv::bench
