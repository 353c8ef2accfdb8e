#pragma once

// An analysis object's current values as the track view and the analysis-data
// recorder take them, copied out of the object so both work on plain values.

#include <string>
#include <vector>

namespace tv::core {
class COrvexMfDoc;
}
namespace tv::analysis {
class AnalysisObject;
}

namespace tv::video {

struct ObjectReading {
    std::string name;
    int typeCode = 0; // analysis::ObjectTypeCode
    bool hasValue = false;
    float minTemp = 0.0f; // areas and lines
    float maxTemp = 0.0f;
    float avgTemp = 0.0f;
    float spotTemp = 0.0f; // spots
    float tempA = 0.0f;    // two-point differences: both points and their difference
    float tempB = 0.0f;
    float delta = 0.0f;
    int ratio = 0; // tenths of a percent

    // The temperature the track view follows: a spot's own, every other object's average.
    float trackTemperature() const;
};

ObjectReading readingOf(const analysis::AnalysisObject &object);
// The document's analysis objects in list order.
std::vector<ObjectReading> readingsOf(const core::COrvexMfDoc &document);

} // namespace tv::video
