// Parses arbitrary bytes as a camera JPEG of any layout; whatever parses is
// written back over the same bytes, and a file read again in the same layout
// must give the same frame.
#include "thermavist/formats/adpcm.h"
#include "thermavist/formats/camerajpeg.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const std::uint8_t> file{data, size};
    const auto image = tv::formats::parseCameraJpeg(file);
    if (!image.ok())
        return 0;
    const auto &h = image.value().header;
    if (image.value().pixels.size() != std::size_t(h.width) * h.height)
        std::abort();
    (void)tv::formats::cameraVoiceSamples(image.value().voice);
    const auto written = tv::formats::encodeCameraJpeg(file, image.value());
    if (!written.ok())
        return 0;
    const auto again = tv::formats::parseCameraJpeg(written.value());
    if (again.ok() && again.value().layout == image.value().layout &&
        again.value().pixels != image.value().pixels)
        std::abort();
    return 0;
}
