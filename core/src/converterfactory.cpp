/*
 * Maps a converter kind to the class that implements it; several kinds share one class and hand it
 * their kind, which it uses to choose its behaviour. The second overload first picks the kind from
 * the header's model, the file version, the averaging setting, the range index and the lens code.
 * Converters come back unprepared, so Prepare must run before any conversion.
 */
#include "thermavist/core/converters.h"

namespace tv::core {

std::unique_ptr<TempConverter> createConverter(ConverterKind kind)
{
    switch (kind) {
    // The flag separates the averaging kind (true) from the single-pixel kind (false).
    case ConverterKind::StandardAveraging: return std::make_unique<StandardConverter>(true);
    case ConverterKind::StandardSingle: return std::make_unique<StandardConverter>(false);
    case ConverterKind::QB202Plus: return std::make_unique<QB202PlusConverter>();
    case ConverterKind::QB202PlusLens2: return std::make_unique<QB202PlusLens2Converter>();
    case ConverterKind::RSeries34:
    case ConverterKind::RSeries5:
    case ConverterKind::RSeries67:
    case ConverterKind::RSeries8:
    case ConverterKind::RSeriesCoefficient:
    case ConverterKind::RSeriesCoefficientNeighbour: return std::make_unique<RSeriesConverter>(kind);
    case ConverterKind::RV8: return std::make_unique<RV8Converter>();
    case ConverterKind::R8:
    case ConverterKind::S3:
    case ConverterKind::D9: return std::make_unique<SubCurveConverter>(kind);
    case ConverterKind::QA102: return std::make_unique<QA102Converter>();
    case ConverterKind::QA104: return std::make_unique<QA104Converter>();
    }
    // A value outside the enumerators falls back to the averaging standard converter.
    return std::make_unique<StandardConverter>(true);
}

std::unique_ptr<TempConverter> createConverter(const FrameHeader &header, FileVersion version,
                                               bool enableAverage)
{
    return createConverter(
        chooseConverterKind(header.model(), version, enableAverage, header.rangeIndex, header.lensCode));
}

} // namespace tv::core
