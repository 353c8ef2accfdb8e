#pragma once

#include "thermavist/core/settings.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tv::analysis {

// Defaults of new objects of one kind, as the per-user profile holds them
// under "ObjectProperty\<key>" (the key names of each field in brackets); the
// application reads them at start-up, tests use the built-in ones.
struct TypeDefaults {
    QString name;                       // [Name] kept for the property dialogs
    std::uint32_t colour = 0xFF00FF00u; // [Color] ARGB; the alpha byte is replaced from transparency
    int transparency = 100;             // [Trans] per cent, 100 = opaque
    bool showTemp = false;              // [ShowTemp]
    int labelMode = 0;                  // [ShowTempID]
    bool customEmissivity = false;      // [CustomEmiss]
    double emissivity = 0.98;           // [Emiss]
    bool showMaxPos = false;            // [ShowMaxPos]
    bool showMinPos = false;            // [ShowMinPos]

    friend bool operator==(const TypeDefaults &, const TypeDefaults &) = default;
};

// One record per type code 1…7.
struct ObjectDefaults {
    TypeDefaults spot, rectangle, circle, line, polygon, deltaTwo, complex;
    const TypeDefaults &forType(int typeCode) const;
    // nullptr for codes outside 1…7.
    TypeDefaults *find(int typeCode);

    friend bool operator==(const ObjectDefaults &, const ObjectDefaults &) = default;
};

// Every record from the profile; a missing key gives the built-in default and
// a text that is no number reads as the C library would (leading number, else 0).
ObjectDefaults readObjectDefaults(const core::Settings &settings);
// Writes one record to the profile, Emiss as "%.2f"; false for a type code
// outside 1…7.
bool writeTypeDefaults(core::Settings &settings, int typeCode, const TypeDefaults &defaults);

// Alpha = transparency per cent × 255 / 100 (integer), with the colour's red, green, blue.
std::uint32_t colourWithTransparency(std::uint32_t colour, int transparencyPercent);
// The dialog slider position of a colour: alpha × 100 / 255.
int transparencyOf(std::uint32_t colour);
// "Custom" emissivity typed by the user ("," accepted): trunc((value + 0.005) × 100);
// nullopt when the text is no number or the result lies outside 1…100.
std::optional<int> customEmissivityPercent(const QString &text);
// What a new object stores: the rounded default when custom, else 0 (image's).
int defaultEmissivityPercent(const TypeDefaults &defaults);
// The emissivity field of a property dialog: the image's "%.2f" when not custom.
QString emissivityFieldText(int objectEmissivity, double imageEmissivityPercent, bool decimalComma);

// The label radio group: switching "Show temperature" off gives 0, on gives 1;
// a radio button (1 avg, 2 max, 3 min) applies only while it is on.
int labelModeForShowTemperature(bool on);
int labelModeForRadio(int current, int radio);

// Property keys and name patterns of the type codes ("Point"/"S%d", ...); empty for others.
QString propertyKey(int typeCode);
QString namePattern(int typeCode);

} // namespace tv::analysis
