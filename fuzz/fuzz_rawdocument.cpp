// RAW frames of any size through the document: the width and height come
// from the first four bytes (as a user would type them), the rest is the file.
// A frame that loads is then put through every command that rewrites it.
#include "thermavist/core/document.h"
#include "thermavist/core/rawfile.h"
#include "thermavist/core/settings.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tv::core;
    if (size < 5)
        return 0;
    const std::span<const std::uint8_t> body(data + 5, size - 5);
    RawSize asked{data[0] | (data[1] << 8), data[2] | (data[3] << 8)};
    const RawSize rawSize = knownRawSize(body.size()).value_or(asked);
    if (!rawSizeAccepted(body.size(), rawSize))
        return 0;
    auto pixels = decodeRawPixels(body, rawSize);
    if (!pixels)
        return 0;

    MemorySettings settings;
    COrvexMfDoc doc(settings);
    FrameHeader header = rawFrameHeader(rawSize);
    // The fifth byte picks a model, so that every statistics margin is used.
    static constexpr const char *kModels[] = {"", "QB202 Plus", "RV8", "R3", "D9", "QA104"};
    header.setModel(kModels[data[4] % 6]);
    header.displayUpper = static_cast<std::int16_t>(data[0] << 6);
    header.displayLower = static_cast<std::int16_t>(-(data[2] << 6));
    doc.setHeader(header);
    if (!doc.setPixels(std::move(pixels).value(), ConverterKind::StandardSingle) || !doc.finishLoad())
        __builtin_trap(); // an accepted size must load
    doc.RotateCW();
    doc.MirrorHorizontal();
    doc.RotateCCW();
    doc.MirrorVertical();
    doc.Statistics();
    for (int i = 0; i <= 10; ++i)
        (void)doc.ParamText(i);
    (void)doc.adAt(doc.statistics().hottest.x, doc.statistics().hottest.y);
    return 0;
}
