// Decodes arbitrary bytes as a BMP file; what decodes must write back and
// decode again to the same picture.
#include "thermavist/core/picturecodec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto picture = tv::core::decodeBmp({data, size}, 1u << 22);
    if (!picture)
        return 0;
    const auto bmp = tv::core::encodeBmp(*picture);
    if (!bmp)
        std::abort();
    const auto again = tv::core::decodeBmp(*bmp);
    if (!again || *again != *picture)
        std::abort();
    return 0;
}
