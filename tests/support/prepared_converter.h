#pragma once

// A converter of a given kind prepared on its own header, for converter tests.

#include "synthetic_frames.h"

#include "thermavist/core/converters.h"

#include <memory>
#include <utility>
#include <vector>

namespace tv::test {

// The header lives beside the converter, which keeps a pointer to it.
struct Prepared {
    core::FrameHeader header;
    std::unique_ptr<core::TempConverter> conv;
};

// A flat frame of AD 0 unless pixels are given.
inline Prepared prepare(core::FrameHeader h, core::ConverterKind kind, std::vector<std::int16_t> pixels = {})
{
    Prepared p{std::move(h), core::createConverter(kind)};
    if (pixels.empty())
        pixels = flatPixels(p.header.width, p.header.height, 0);
    p.conv->setPixels(std::move(pixels));
    p.conv->Prepare(p.header);
    return p;
}

} // namespace tv::test
