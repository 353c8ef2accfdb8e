// Decodes arbitrary bytes as a JPEG. A picture that decodes must be whole and
// must encode again.
#include "thermavist/core/picturecodec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A small pixel limit keeps each run fast; the size checks are the same.
    const auto picture = tv::core::decodeJpeg({data, size}, 1u << 20);
    if (!picture)
        return 0;
    if (picture->isNull() || picture->bytes().size() != picture->stride() * picture->height())
        std::abort();
    if (!tv::core::encodeJpeg(*picture, 50))
        std::abort();
    return 0;
}
