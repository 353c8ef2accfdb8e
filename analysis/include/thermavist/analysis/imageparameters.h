#pragma once

// The measurement parameters of an image as the property dialog edits them:
// texts in the document's unit and decimal separator, checked and written
// back to the header in its own units.

#include "thermavist/core/result.h"

#include <QString>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis {

struct ImageParameters {
    QString emissivity; // 0.01…1
    QString distance;   // metres
    QString humidity;   // percent
    QString reflected;  // temperatures in the document's unit
    QString ambient;
    QString reference; // the temperature at AD 0
    QString remark;
};

// The editable range of each field, in the field's own unit.
struct ParameterLimits {
    double lowest;
    double highest;
};

// The image's parameters as the dialog shows them.
ImageParameters imageParametersOf(const core::COrvexMfDoc &document);

// Checks every field ("," reads as the decimal point) and, when all are valid,
// writes them to the header and prepares the converter again; the statistics
// follow. On failure nothing changes and the message names the field and
// its range. Fields equal to what imageParametersOf shows leave the header
// word as it was, so an unchanged OK does not round a value.
core::Status applyImageParameters(core::COrvexMfDoc &document, const ImageParameters &parameters);

} // namespace tv::analysis
