// Reads an analysis-object block and checks that what was read writes back
// and reads again to the same records.
#include "thermavist/formats/objectrecord.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto records = tv::formats::readObjectBlock({data, size});
    const auto again = tv::formats::readObjectBlock(tv::formats::writeObjectBlock(records));
    if (again != records)
        std::abort();
    return 0;
}
