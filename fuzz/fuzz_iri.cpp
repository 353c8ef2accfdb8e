// Parses arbitrary bytes as an IRI file; whatever parses must encode and parse
// again to the same pixels and objects.
#include "thermavist/formats/iri.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    auto image = tv::formats::parseIri({data, size});
    if (!image.ok())
        return 0;
    auto bytes = tv::formats::encodeIri(image.value());
    if (!bytes.ok())
        return 0;
    auto again = tv::formats::parseIri(bytes.value());
    if (!again.ok() || again.value().pixels != image.value().pixels ||
        again.value().objects != image.value().objects)
        std::abort();
    return 0;
}
