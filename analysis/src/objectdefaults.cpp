/*
 * Maps the seven analysis object type codes, 1 to 7, onto per-type defaults and their settings
 * sections, and converts between stored colours, transparency percentages and emissivity text.
 * readObjectDefaults fills an ObjectDefaults from the profile store, and writeTypeDefaults writes
 * one type back under the same section and keys, so the two must keep the same key names. find
 * gives a writable slot or null for an unknown code, while forType always gives one. Emissivity
 * travels as a fraction in TypeDefaults and as a whole percent on objects, where 0 means the
 * image's own emissivity.
 */
#include "thermavist/analysis/objectdefaults.h"

#include "thermavist/core/numbers.h"

#include <cmath>

namespace tv::analysis {

// Returns null for any code outside 1 to 7, so callers passing unchecked codes must test the
// result.
TypeDefaults *ObjectDefaults::find(int typeCode)
{
    switch (typeCode) {
    case 1: return &spot;
    case 2: return &rectangle;
    case 3: return &circle;
    case 4: return &line;
    case 5: return &polygon;
    case 6: return &deltaTwo;
    case 7: return &complex;
    default: return nullptr;
    }
}

namespace {

QString sectionOf(int typeCode)
{
    // Each type's keys live in their own section; for example, code 3 gives ObjectProperty\Circle.
    return QStringLiteral("ObjectProperty\\") + propertyKey(typeCode);
}

} // namespace

ObjectDefaults readObjectDefaults(const core::Settings &settings)
{
    ObjectDefaults all;
    for (int typeCode = 1; typeCode <= 7; ++typeCode) {
        const QString section = sectionOf(typeCode);
        const auto text = [&](const char *key, const char *fallback) {
            return settings.readString(core::Store::Profile, section, QString::fromLatin1(key),
                                       QString::fromLatin1(fallback));
        };
        const auto integer = [&](const char *key, const char *fallback) {
            return core::parseProfileInt(text(key, fallback));
        };
        // The loop only visits codes 1 to 7, for which find never returns null.
        TypeDefaults &d = *all.find(typeCode);
        d.name = text("Name", "");
        // Integers are parsed from text, so a missing key is replaced by the literal default
        // string before parsing.
        d.colour = static_cast<std::uint32_t>(integer("Color", "4278255360"));
        d.transparency = integer("Trans", "100");
        d.showTemp = integer("ShowTemp", "0") != 0;
        d.labelMode = integer("ShowTempID", "0");
        d.customEmissivity = integer("CustomEmiss", "0") != 0;
        // The emissivity is kept as a fraction, 0.98 when the key is missing; only the leading
        // number of the text is taken.
        d.emissivity = core::leadingNumber(text("Emiss", "0.98"));
        d.showMaxPos = integer("ShowMaxPos", "0") != 0;
        d.showMinPos = integer("ShowMinPos", "0") != 0;
    }
    return all;
}

bool writeTypeDefaults(core::Settings &settings, int typeCode, const TypeDefaults &d)
{
    // Unknown codes write nothing and report false.
    if (typeCode < 1 || typeCode > 7)
        return false;
    const QString section = sectionOf(typeCode);
    const auto put = [&](const char *key, const QString &value) {
        settings.writeString(core::Store::Profile, section, QString::fromLatin1(key), value);
    };
    put("Name", d.name);
    put("Color", QString::number(d.colour));
    put("Trans", QString::number(d.transparency));
    put("ShowTemp", QString::number(int(d.showTemp)));
    put("ShowTempID", QString::number(d.labelMode));
    put("CustomEmiss", QString::number(int(d.customEmissivity)));
    // Written with two decimals, so finer fractions are not kept across a save and reload.
    put("Emiss", core::formatFixedText(d.emissivity, 2));
    put("ShowMaxPos", QString::number(int(d.showMaxPos)));
    put("ShowMinPos", QString::number(int(d.showMinPos)));
    return true;
}

const TypeDefaults &ObjectDefaults::forType(int typeCode) const
{
    // Any unknown code falls to the spot defaults, so this lookup always yields a reference.
    switch (typeCode) {
    case 2: return rectangle;
    case 3: return circle;
    case 4: return line;
    case 5: return polygon;
    case 6: return deltaTwo;
    case 7: return complex;
    default: return spot;
    }
}

std::uint32_t colourWithTransparency(std::uint32_t colour, int transparencyPercent)
{
    // Clamps to 0..100 and scales to an alpha byte by integer division: 100 gives 255 and 50 gives
    // 127. The colour's own top byte is replaced.
    const int t = transparencyPercent < 0 ? 0 : (transparencyPercent > 100 ? 100 : transparencyPercent);
    const std::uint32_t alpha = static_cast<std::uint32_t>(t * 255 / 100);
    return (alpha << 24) | (colour & 0x00FFFFFFu);
}

int transparencyOf(std::uint32_t colour)
{
    // Inverse scaling of the top byte, also rounding down: 255 gives 100 and 127 gives 49.
    return static_cast<int>((colour >> 24) * 100 / 255);
}

std::optional<int> customEmissivityPercent(const QString &text)
{
    const std::optional<double> value = core::parseNumber(text);
    if (!value)
        return std::nullopt;
    // Adding half a hundredth before truncating lands text such as 0.98 on 98. 1.00 gives 100,
    // while 0.004 gives 0 and 1.01 gives 101; both of those are rejected.
    const double percent = std::trunc((*value + 0.005) * 100.0);
    if (percent < 1.0 || percent > 100.0)
        return std::nullopt;
    return static_cast<int>(percent);
}

int defaultEmissivityPercent(const TypeDefaults &defaults)
{
    // Returns 0, meaning no custom value, when custom emissivity is off, when the stored fraction
    // is not finite, or when it falls outside 1 to 100 percent.
    if (!defaults.customEmissivity || !std::isfinite(defaults.emissivity))
        return 0;
    const double percent = std::trunc((defaults.emissivity + 0.005) * 100.0);
    return percent >= 1.0 && percent <= 100.0 ? static_cast<int>(percent) : 0;
}

QString emissivityFieldText(int objectEmissivity, double imageEmissivityPercent, bool decimalComma)
{
    // A non-zero object percent wins; otherwise the image's percent is shown. For example, 95
    // gives 0.95.
    const double value = objectEmissivity != 0 ? objectEmissivity : imageEmissivityPercent;
    return core::withDecimalComma(core::formatFixedText(value * 0.01, 2), decimalComma);
}

int labelModeForShowTemperature(bool on)
{
    return on ? 1 : 0;
}

int labelModeForRadio(int current, int radio)
{
    // A current mode of 0 means temperature labels are off, so the radio choice is ignored.
    // Choices outside 1 to 3 also leave the mode unchanged.
    if (current == 0 || radio < 1 || radio > 3)
        return current;
    return radio;
}

QString propertyKey(int typeCode)
{
    // Indexed by typeCode - 1; outside 1 to 7 an empty string is returned.
    static const char *const keys[] = {"Point", "Rect", "Circle", "Line", "Polygon", "DeltaTwo", "Complex"};
    return typeCode >= 1 && typeCode <= 7 ? QString::fromLatin1(keys[typeCode - 1]) : QString();
}

QString namePattern(int typeCode)
{
    // printf-style patterns that the naming code fills with a running number.
    static const char *const patterns[] = {"S%d", "R%d", "C%d", "L%d", "P%d", "D%d", "X%d"};
    return typeCode >= 1 && typeCode <= 7 ? QString::fromLatin1(patterns[typeCode - 1]) : QString();
}

} // namespace tv::analysis
