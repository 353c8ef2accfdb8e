/*
 * Chooses the ConverterKind for a frame from its model name, file version, averaging setting,
 * range index and lens code. modelTypeFromName first sorts the name into a ModelType;
 * chooseConverterKind then maps most types straight to a kind and passes R2 to R5 names on to
 * rSeriesKind, which decides by version and range. The two settings readers supply the averaging
 * flag and the display unit, and converterKindName gives each kind a readable name.
 */
#include "thermavist/core/modeltype.h"

#include "thermavist/core/settings.h"

namespace tv::core {

bool isRSeriesModel(std::string_view modelName)
{
    // Only the first two characters are checked, so "R3" and "R5X" count, while "R8" ('8' is above
    // '5') and "RV8" do not.
    return modelName.size() >= 2 && modelName[0] == 'R' && modelName[1] >= '2' && modelName[1] <= '5';
}

ModelType modelTypeFromName(std::string_view modelName)
{
    if (isRSeriesModel(modelName))
        return ModelType::R2R5;
    struct Entry {
        std::string_view name;
        ModelType type;
    };
    // Names must match exactly and by case: "QB202 Plus" is its own entry, while "qb202" or
    // "QB202N" match nothing and fall back to QB202 below.
    static constexpr Entry kTable[] = {
        {"QB202", ModelType::QB202}, {"QB201", ModelType::QB201}, {"QB202 Plus", ModelType::QB202Plus},
        {"RV8", ModelType::RV8},     {"R8", ModelType::R8},       {"S3", ModelType::S3},
        {"D9", ModelType::D9},       {"QA102", ModelType::QA102}, {"QA101", ModelType::QA101},
        {"QA104", ModelType::QA104},
    };
    for (const Entry &e : kTable) {
        if (e.name == modelName)
            return e.type;
    }
    return ModelType::QB202;
}

namespace {

ConverterKind rSeriesKind(std::string_view modelName, FileVersion v, int rangeIndex)
{
    // Major version 0 always gets the single standard kind, whatever the minor version or range.
    if (v.versionMajor == 0)
        return ConverterKind::StandardSingle;
    // Major version 9 carries the Coefficient scaling. R2 and R5 files of that
    // version get the same kind as R3 and R4: with Coefficient 0 it is the plain curve.
    if (v.versionMajor == 9) {
        // Versions 9.5, 9.6 and 9.8 return here; any other 9.x falls through to the minor-version
        // switch, so 9.3 with range index 1 gives RSeries34.
        if (v.versionMinor == 5 || v.versionMinor == 6)
            return ConverterKind::RSeriesCoefficient;
        if (v.versionMinor == 8)
            return ConverterKind::RSeriesCoefficientNeighbour;
    }
    (void)modelName;
    // For other major versions only the minor number counts, e.g. 1.4 gives RSeries34 with range
    // index 1 and StandardSingle with range 0, while 2.7 gives RSeries67.
    switch (v.versionMinor) {
    case 3:
    case 4: return rangeIndex == 1 ? ConverterKind::RSeries34 : ConverterKind::StandardSingle;
    case 5: return ConverterKind::RSeries5;
    case 6:
    case 7: return ConverterKind::RSeries67;
    case 8: return ConverterKind::RSeries8;
    default: return ConverterKind::StandardSingle;
    }
}

} // namespace

ConverterKind chooseConverterKind(std::string_view modelName, FileVersion version, bool enableAverage,
                                  int rangeIndex, int lensCode)
{
    // The averaging setting only affects models that reach the default branch, such as QB202,
    // QB201 and QA101; every other listed model has a fixed kind.
    const ConverterKind standard =
        enableAverage ? ConverterKind::StandardAveraging : ConverterKind::StandardSingle;
    switch (modelTypeFromName(modelName)) {
    case ModelType::R2R5: return rSeriesKind(modelName, version, rangeIndex);
    case ModelType::QB202Plus:
        // Lens code 2 selects its own kind; every other code gives the plain QB202 Plus kind.
        return lensCode == 2 ? ConverterKind::QB202PlusLens2 : ConverterKind::QB202Plus;
    case ModelType::RV8: return ConverterKind::RV8;
    case ModelType::R8: return ConverterKind::R8;
    case ModelType::S3: return ConverterKind::S3;
    case ModelType::D9: return ConverterKind::D9;
    case ModelType::QA102: return ConverterKind::QA102;
    case ModelType::QA104: return ConverterKind::QA104;
    default: return standard;
    }
}

bool readEnableAverage(const Settings &settings)
{
    // A missing key reads as 1, so averaging is on unless the setting holds 0.
    return settings.readInt(Store::File, QStringLiteral("Setting"), QStringLiteral("EnableAverage"), 1) != 0;
}

TempUnit readTempUnit(const Settings &settings)
{
    // Only 0 and 1 are offered; anything else shows Celsius.
    return unitFromInt(
        settings.readInt(Store::Profile, QStringLiteral("Setting"), QStringLiteral("TempUnit"), 0));
}

std::string_view converterKindName(ConverterKind kind)
{
    switch (kind) {
    case ConverterKind::StandardAveraging: return "standard, averaging";
    case ConverterKind::StandardSingle: return "standard, single";
    case ConverterKind::QB202Plus: return "QB202 Plus";
    case ConverterKind::QB202PlusLens2: return "QB202 Plus lens 2";
    case ConverterKind::RSeries34: return "R-series 3/4";
    case ConverterKind::RSeries5: return "R-series 5";
    case ConverterKind::RSeries67: return "R-series 6/7";
    case ConverterKind::RSeries8: return "R-series 8";
    case ConverterKind::RSeriesCoefficient: return "R-series coefficient";
    case ConverterKind::RSeriesCoefficientNeighbour: return "R-series coefficient, neighbourhood";
    case ConverterKind::RV8: return "RV8";
    case ConverterKind::R8: return "R8";
    case ConverterKind::S3: return "S3";
    case ConverterKind::D9: return "D9";
    case ConverterKind::QA102: return "QA102";
    case ConverterKind::QA104: return "QA104";
    }
    // Reached only for a value that is none of the listed enumerators.
    return "unknown";
}

} // namespace tv::core
