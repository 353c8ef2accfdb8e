// Palette files of any content: a file of at least 768 bytes gives exactly its
// first 256 red-green-blue records; a shorter one leaves the table untouched.
#include "thermavist/analysis/palette.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    tv::analysis::ThermalPalette palette{};
    palette.entries[0].red = 7;
    const bool read = tv::analysis::readPaletteBytes({data, size}, palette);
    if (read != (size >= 768))
        std::abort();
    if (!read) {
        if (palette.entries[0].red != 7)
            std::abort();
        return 0;
    }
    for (std::size_t i = 0; i < palette.entries.size(); ++i) {
        if (palette.entries[i].red != data[3 * i] || palette.entries[i].green != data[3 * i + 1] ||
            palette.entries[i].blue != data[3 * i + 2])
            std::abort();
    }
    return 0;
}
