// Parses arbitrary bytes as an IMG file; a parsed frame must match its header.
#include "thermavist/formats/imgreader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    tv::formats::ImgReadOptions options;
    options.deleteRow = size > 0 ? data[0] % 4 : 0;
    const auto image = tv::formats::parseImg({data, size}, options);
    if (!image.ok())
        return 0;
    const auto &h = image.value().header;
    if (image.value().pixels.size() != std::size_t(h.width) * h.height)
        std::abort();
    (void)tv::formats::imgVoiceSamples(image.value().voice);
    return 0;
}
