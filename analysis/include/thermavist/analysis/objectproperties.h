#pragma once

#include "thermavist/analysis/objectdefaults.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis {

class AnalysisObject;

// What an object's property dialog shows and edits, field by field.
struct ObjectProperties {
    QString name;
    std::uint32_t rgb = 0x00FF00u; // 0xRRGGBB; the alpha comes from transparency
    int transparency = 100;        // slider 0…100, 100 = opaque
    bool customEmissivity = false; // off: the object measures with the image's emissivity
    QString emissivityText;        // the field as shown and typed ("," or ".")
    bool showTemp = false;         // spots
    bool showMaxPos = false;       // areas
    bool showMinPos = false;       // areas
    bool showTemperature = false;  // areas: the label shows a value
    int labelMode = 0;             // areas: 1 average, 2 max, 3 min while showTemperature
    bool locked = false;           // not in the dialogs; carried through unchanged

    friend bool operator==(const ObjectProperties &, const ObjectProperties &) = default;
};

// The dialog's fields for an object. Transparency is alpha × 100 / 255; an
// object emissivity of 0 shows "Custom" off and the image's emissivity "%.2f"
// (with the document's decimal comma).
ObjectProperties propertiesOf(const AnalysisObject &object, const core::COrvexMfDoc &document);

// What the emissivity field shows while "Custom" is off: the image's "%.2f".
QString imageEmissivityText(const core::COrvexMfDoc &document);

// The message for a refused name or emissivity, nullopt when the fields can be stored.
std::optional<QString> checkProperties(const AnalysisObject &object, const ObjectProperties &properties,
                                       const core::COrvexMfDoc &document);
// True when storing the fields would change the object (they must pass checkProperties).
bool propertiesChange(const AnalysisObject &object, const ObjectProperties &properties);

// OK of a property dialog: checks (returning the message and changing
// nothing), stores name, colour, emissivity and switches, recomputes the
// object and its dependants and marks the document modified when anything changed.
std::optional<QString> applyProperties(AnalysisObject &object, const ObjectProperties &properties,
                                       core::COrvexMfDoc &document);

// The same fields for the defaults of new objects of one type.
ObjectProperties propertiesOf(const TypeDefaults &defaults, bool decimalComma = false);
// The emissivity message for the defaults dialog, nullopt when it can be stored.
std::optional<QString> checkEmissivity(const ObjectProperties &properties, bool decimalComma = false);
// base with the dialog's fields; a custom emissivity is kept as its stored
// percent / 100 so that the profile's "%.2f" reads back the same. An emissivity
// that checkEmissivity refuses leaves base's.
TypeDefaults defaultsFrom(const ObjectProperties &properties, TypeDefaults base);

} // namespace tv::analysis
