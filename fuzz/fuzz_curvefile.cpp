// Curve text of any shape must parse without harm, and whatever curve comes out
// must convert without reading past it, at the parameters the input also picks.
#include "thermavist/core/curvefile.h"
#include "thermavist/core/tempconverter.h"

#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    tv::core::FrameHeader h;
    // The curve buffer is sized to the fixed entry count and zeroed before the parse fills it;
    // curveCount takes the returned count, narrowed to 16 bits.
    h.CalibrationCurve.assign(tv::core::kImgCurveEntries, 0);
    const std::size_t n = tv::core::parseCurveText(text, h.CalibrationCurve);
    h.curveCount = static_cast<std::uint16_t>(n);

    // Measurement parameters from the first bytes, so odd values meet odd curves.
    std::int16_t words[8] = {};
    if (size > 0)
        std::memcpy(words, data, size < sizeof(words) ? size : sizeof(words));
    // A 3 x 2 frame matches the six pixel values handed to setPixels.
    h.width = 3;
    h.height = 2;
    h.GainConstant = words[0];
    h.distance = words[1];
    h.humidity = words[2];
    h.emissivity = static_cast<std::uint16_t>(words[3]);
    h.ReferenceTemp = words[4];
    h.agcGain = words[5];
    h.agcLevel = words[6];
    h.correctionF1 = static_cast<float>(words[7]) / 3.0f;
    h.tableIndex = words[7];
    h.deviceCode = 257;
    h.distanceExponent = words[1];
    h.distanceCoefficients[0] = {1.0f, -2.0f, 3.0f, 10.0f, 0.5f, 1.0f};
    const tv::core::ConverterKind kinds[] = {
        tv::core::ConverterKind::StandardAveraging,
        tv::core::ConverterKind::QB202PlusLens2,
        tv::core::ConverterKind::RSeries67,
        tv::core::ConverterKind::RV8,
        tv::core::ConverterKind::S3,
        tv::core::ConverterKind::QA102,
    };
    // Each converter kind is prepared against the same header, so every kind meets the same odd
    // curve and parameters.
    for (auto kind : kinds) {
        auto conv = tv::core::createConverter(kind);
        conv->setPixels({words[0], words[1], words[2], words[3], words[4], words[5]});
        conv->Prepare(h);
        // Fixed AD values at, just past and well beyond both sides of ±8192, plus one value taken
        // from the input.
        for (int ad : {-9000, -8192, -1, 0, 1, 8191, 9000, static_cast<int>(words[6])}) {
            const double t = conv->CachedTemp(ad, h.emissivity);
            // Each temperature is converted back in both inverse directions, once with the input's
            // emissivity word.
            conv->ToAD(t, tv::core::InverseDirection::LowerBound, 0);
            conv->ToAD(t, tv::core::InverseDirection::UpperBound, words[3]);
        }
        // Coordinates run one past every edge of the 3 x 2 frame, so border handling is reached on
        // all four sides.
        for (int y = -1; y <= 2; ++y)
            for (int x = -1; x <= 3; ++x)
                conv->TempAt(x, y, words[3] * 0.5, true, true);
    }
    return 0;
}
