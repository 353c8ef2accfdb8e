#pragma once

// IRI files in the layouts older releases and cameras wrote, built byte by byte.

#include "thermavist/formats/bytewriter.h"
#include "thermavist/formats/frameheaderio.h"
#include "thermavist/formats/iri.h"

#include <span>
#include <string_view>
#include <vector>

namespace tv::test {

using formats::ByteWriter;
using formats::IriDirectory;
using formats::kLegacyHeaderSize;

// A file in the legacy layout: prefix, directory, length word, 8674-byte header, AD data.
inline std::vector<std::uint8_t> legacyIriFile(std::uint16_t major, std::uint16_t minor,
                                               std::string_view model, int width, int height,
                                               std::span<const std::int16_t> stored)
{
    ByteWriter w;
    w.i32le(68);
    IriDirectory d;
    d.versionMajor = major;
    d.versionMinor = minor;
    d.headerOffset = 68;
    d.encode(w);
    const bool v10 = major == 1 && minor == 0;
    w.u16le(static_cast<std::uint16_t>(v10 ? 2 + kLegacyHeaderSize + 2 : kLegacyHeaderSize));
    for (const int v : {5, 1, width, height, 30, 40, 2})
        w.i16le(static_cast<std::int16_t>(v));
    w.i16le(90);  // emissivity
    w.i16le(45);  // humidity
    w.i16le(12);  // distance
    w.i16le(-50); // reference
    w.u16le(9);   // palette
    w.i16le(300);
    w.i16le(-300);
    w.i16le(8); // gain constant
    if (v10)
        w.u16le(0xBEEF); // the filler of version 1.0
    w.i32le(1000);
    w.i32le(-2000);
    w.text("2001-02-03 04:05:06", 20);
    w.text("legacy", 15);
    w.text(model, 12);
    w.text("ID-42", 15);
    w.text("", 120);
    w.i16le(190);
    w.zeros(254);
    for (int i = 0; i < 4096; ++i)
        w.i16le(static_cast<std::int16_t>(i / 4 - 300));
    w.i16le(777);
    w.i16le(-111);
    w.zeros(2);
    for (const std::int16_t v : stored)
        w.i16le(v);
    w.u32le(0);
    return w.take();
}

} // namespace tv::test
