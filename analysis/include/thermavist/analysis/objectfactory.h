#pragma once

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/core/modeltype.h"
#include "thermavist/formats/documentformats.h"

#include <memory>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis {

// 1.0 for R2–R5, R8 and S3 images (their views start at twice the size), else 0.
float scaleBiasFor(core::ModelType model);

// The measuring object of a record; nullptr for a record that cannot make one
// (a line under two or a polygon under three vertices, a Complex without a usable part).
std::unique_ptr<AnalysisObject> objectFromRecord(const formats::ObjectRecord &record);

// What the image readers call for every record: the object, sized to the
// document's frame, at its zoom and with the model's scale bias. Values are
// computed after the read (see installAnalysis).
formats::ObjectFactory measuringObjectFactory(ObjectDefaults defaults = {});

// Gets a new object ready for the document: the next free name of its type,
// the type's defaults, frame size, zoom and scale bias.
void prepareNewObject(AnalysisObject &object, const core::COrvexMfDoc &document,
                      const ObjectDefaults &defaults);

// The analysis objects of the document (those that are not, e.g. plain records, are skipped).
std::vector<AnalysisObject *> analysisObjects(const core::COrvexMfDoc &document);
// Index of an object in the document's list, -1 when absent.
int indexOfObject(const core::COrvexMfDoc &document, const core::DocumentObject *object);

} // namespace tv::analysis
