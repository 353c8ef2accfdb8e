#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace tv::analysis {

// Defaults of new objects of one kind, as the application's settings hold them
// under "ObjectProperty\<key>"; the application fills them, tests use the built-in ones.
struct TypeDefaults {
    std::uint32_t colour = 0xFF00FF00u; // ARGB; the alpha byte is replaced from transparency
    int transparency = 100;             // per cent, 100 = opaque
    bool showTemp = false;
    int labelMode = 0;
    bool customEmissivity = false;
    double emissivity = 0.98;
    bool showMaxPos = false;
    bool showMinPos = false;
};

// One record per type code 1…7.
struct ObjectDefaults {
    TypeDefaults spot, rectangle, circle, line, polygon, deltaTwo, complex;
    const TypeDefaults &forType(int typeCode) const;
};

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
