// Reads an isotherm block and checks that what was read writes back to a
// block that reads again to the same bands.
#include "thermavist/formats/isothermrecord.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto bands = tv::formats::DecodeIsothermBlock({data, size});
    if (!bands)
        return 0;
    const auto again = tv::formats::DecodeIsothermBlock(tv::formats::EncodeIsothermBlock(*bands));
    if (!again || *again != *bands)
        std::abort();
    return 0;
}
