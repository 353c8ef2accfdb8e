// Arbitrary bytes opened as an IRI image into a document, its object records
// becoming measuring objects.
#include "document_fuzzing.h"

#include "thermavist/formats/documentformats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return tv::fuzz::openAndExercise({data, size}, [](auto bytes, tv::core::COrvexMfDoc &doc) {
        return tv::formats::ReadIri(bytes, doc, tv::analysis::measuringObjectFactory());
    });
}
