/*
 * Flattens a document's analysis objects into plain ObjectReading values, copying the temperatures
 * each object's concrete kind offers. trackTemperature then picks the one value worth following
 * for that kind.
 */
#include "thermavist/video/objectreading.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/deltatwo.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/core/document.h"

namespace tv::video {

float ObjectReading::trackTemperature() const
{
    // Spots report their own temperature and delta-two objects their difference. Every other kind
    // reports its average, which stays at the struct's default when no area statistics exist.
    if (typeCode == analysis::kSpot)
        return spotTemp;
    if (typeCode == analysis::kDeltaTwo)
        return delta;
    return avgTemp;
}

ObjectReading readingOf(const analysis::AnalysisObject &object)
{
    ObjectReading r;
    r.name = object.name();
    r.typeCode = object.typeCode();
    // The casts are tried in the order spot, delta-two, area; an object of none of these kinds
    // keeps only its name and type code.
    if (const auto *spot = dynamic_cast<const analysis::SpotObject *>(&object)) {
        r.hasValue = spot->hasValue();
        r.spotTemp = spot->temperature();
    } else if (const auto *pair = dynamic_cast<const analysis::DeltaTwoObject *>(&object)) {
        r.hasValue = pair->hasValue();
        r.tempA = pair->tempA();
        r.tempB = pair->tempB();
        r.delta = pair->delta();
        r.ratio = pair->ratio();
    } else if (const auto *area = dynamic_cast<const analysis::AreaObject *>(&object)) {
        // An area without statistics leaves hasValue at its default.
        if (const auto &stats = area->stats()) {
            r.hasValue = true;
            r.minTemp = stats->minTemp;
            r.maxTemp = stats->maxTemp;
            r.avgTemp = stats->avgTemp;
        }
    }
    return r;
}

std::vector<ObjectReading> readingsOf(const core::COrvexMfDoc &document)
{
    std::vector<ObjectReading> readings;
    // Objects that are not analysis objects are skipped, and readings keep the document's order.
    for (const auto &object : document.objects())
        if (const auto *analysisObject = dynamic_cast<const analysis::AnalysisObject *>(object.get()))
            readings.push_back(readingOf(*analysisObject));
    return readings;
}

} // namespace tv::video
