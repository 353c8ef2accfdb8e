// Drives ByteReader with a little program taken from the input itself: each
// opcode byte picks a read, so every bounds check gets exercised.
#include "thermavist/formats/bytereader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t split = data[0] % size;
    tv::formats::ByteReader ops({data + 1, split > 0 ? split - 1 : 0});
    tv::formats::ByteReader r({data + split, size - split});
    while (ops.remaining() > 0) {
        const std::uint8_t op = ops.u8();
        switch (op % 8) {
        case 0: r.u8(); break;
        case 1: r.u16le(); break;
        case 2: r.u16be(); break;
        case 3: r.u32le(); break;
        case 4: r.f32le(); break;
        case 5: r.text(op >> 3); break;
        case 6: r.seek(op >> 3); break;
        default: r.bytes(op >> 3); break;
        }
    }
    return 0;
}
