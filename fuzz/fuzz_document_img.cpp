// Arbitrary bytes opened as an IMG image into a document. No curve files lie
// below the program folder given, so the frame gets a zero curve.
#include "document_fuzzing.h"

#include "thermavist/formats/cameradocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return tv::fuzz::openAndExercise({data, size}, [](auto bytes, tv::core::COrvexMfDoc &doc) {
        return tv::formats::ReadImg(QStringLiteral("/nonexistent/fuzz.IMG"), bytes, doc,
                                    QStringLiteral("/nonexistent/"));
    });
}
