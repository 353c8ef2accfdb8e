// Arbitrary bytes opened as a camera JPEG of any layout into a document, its
// object records becoming measuring objects.
#include "document_fuzzing.h"

#include "thermavist/formats/cameradocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return tv::fuzz::openAndExercise({data, size}, [](auto bytes, tv::core::COrvexMfDoc &doc) {
        return tv::formats::ReadCameraJpeg(QStringLiteral("/nonexistent/IRI_fuzz.jpg"), bytes, doc,
                                           tv::analysis::measuringObjectFactory());
    });
}
