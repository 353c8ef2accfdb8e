#pragma once

#include "thermavist/core/units.h"

#include <cstdint>
#include <string_view>

namespace tv::core {

class Settings;

// The model family of a still-image document, as stored in the document.
enum class ModelType : std::int32_t {
    QB201 = 0,
    QB202 = 1, // also the default
    QB202Plus = 2,
    QB202N = 3,
    R2R5 = 4,
    QA102 = 6,
    RV8 = 7,
    QA101 = 8,
    QA104 = 9,
    R8 = 10,
    S3 = 11,
    D9 = 12,
    RV9 = 13, // camera JPEG only; set by that reader, never derived from a name
};

// The conversion kinds; which one a frame gets follows from its model string,
// file version, lens, range and the EnableAverage setting.
enum class ConverterKind {
    StandardAveraging,
    StandardSingle,
    QB202Plus,
    QB202PlusLens2,
    RSeries34,
    RSeries5,
    RSeries67,
    RSeries8,
    RSeriesCoefficient,          // R3/R4 major 9, minor 5 or 6: corrected as version 5
    RSeriesCoefficientNeighbour, // R3/R4 major 9, minor 8: corrected as versions 6 and 7
    RV8,
    R8,
    S3,
    D9,
    QA102,
    QA104,
};

// The version of the file the frame came from (IRI directory words; 0.0 for
// formats without one).
struct FileVersion {
    int versionMajor = 0;
    int versionMinor = 0;
};

// True when the model string begins with "R2", "R3", "R4" or "R5".
bool isRSeriesModel(std::string_view modelName);

// ModelType of a model string: the R2–R5 prefix test first, then exact
// whole-string matches; anything else is QB202.
ModelType modelTypeFromName(std::string_view modelName);

// The converter kind for a frame. enableAverage is the current value of the
// EnableAverage setting (read it again at every load).
ConverterKind chooseConverterKind(std::string_view modelName, FileVersion version, bool enableAverage,
                                  int rangeIndex = 0, int lensCode = 0);

// The EnableAverage setting (settings file, section "Setting", default 1).
bool readEnableAverage(const Settings &settings);

// The TempUnit setting (profile, section "Setting", default 0), as 0 or 1.
TempUnit readTempUnit(const Settings &settings);

// A short name of the kind for diagnostics and tests.
std::string_view converterKindName(ConverterKind kind);

} // namespace tv::core
