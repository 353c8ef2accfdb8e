/*
 * Reads and writes the display properties of each kind of measurement object in the profile store,
 * one section per kind named after objectKindName. readObjectProperties fills a fixed table
 * indexed by ObjectKind and uses a default for every missing key. writeObjectProperty takes a
 * numeric type code, maps it through objectKindForType and writes that one section as text.
 * Numbers are stored as decimal strings and read back through parseProfileInt and parseReal.
 */
#include "thermavist/app/objectproperties.h"

namespace tv::app {

namespace {

using core::Store;

// A text that does not parse as a number reads as 0, as the C library's atof does.
float parseReal(const QString &text)
{
    // Leading number only ("0.98abc" -> 0.98), C locale: the file always uses '.'.
    const QString t = text.trimmed().left(64);
    // n grows over the run of characters that can belong to a number, and the loop below shortens
    // it until toFloat accepts it. For "1.5e-x" the run is "1.5e-": that fails, "1.5e" fails, and
    // "1.5" gives 1.5.
    qsizetype n = 0;
    while (n < t.size() &&
           (t[n].isDigit() || t[n] == u'.' || t[n] == u'-' || t[n] == u'+' || t[n] == u'e' || t[n] == u'E'))
        ++n;
    for (; n > 0; --n) {
        bool ok = false;
        const float v = t.left(n).toFloat(&ok);
        if (ok)
            return v;
    }
    // This is also the result for an empty text or one that starts with a letter.
    return 0.0f;
}

} // namespace

QString objectKindName(ObjectKind kind)
{
    // Indexed by int(kind), so this order must match ObjectKind's.
    static const char *const names[kObjectKindCount] = {"Point",   "Line",    "Rect",    "Circle",
                                                        "Polygon", "Complex", "DeltaTwo"};
    return QString::fromLatin1(names[int(kind)]);
}

QString objectPropertySection(ObjectKind kind)
{
    return QStringLiteral("ObjectProperty\\") + objectKindName(kind);
}

std::optional<ObjectKind> objectKindForType(int typeCode)
{
    // Type codes do not follow the name list's order: 2 is Rect and 4 is Line, although Line comes
    // second there. Codes outside 1 to 7 give nullopt.
    switch (typeCode) {
    case 1: return ObjectKind::Point;
    case 2: return ObjectKind::Rect;
    case 3: return ObjectKind::Circle;
    case 4: return ObjectKind::Line;
    case 5: return ObjectKind::Polygon;
    case 6: return ObjectKind::DeltaTwo;
    case 7: return ObjectKind::Complex;
    default: return std::nullopt;
    }
}

ObjectPropertyTable readObjectProperties(const core::Settings &settings)
{
    ObjectPropertyTable table;
    // Every kind is read from its own section. A missing key gives the fallback string, which is
    // parsed the same way as stored text.
    for (int i = 0; i < kObjectKindCount; ++i) {
        const QString section = objectPropertySection(ObjectKind(i));
        auto text = [&](const char *key, const char *fallback) {
            return settings.readString(Store::Profile, section, QString::fromLatin1(key),
                                       QString::fromLatin1(fallback));
        };
        auto integer = [&](const char *key, const char *fallback) {
            return core::parseProfileInt(text(key, fallback));
        };
        ObjectProperty &p = table[size_t(i)];
        p.name = text("Name", "");
        // The parsed value is cast to 32-bit unsigned, matching the %u that writeObjectProperty
        // uses.
        p.color = static_cast<std::uint32_t>(integer("Color", "4278255360"));
        p.transparency = integer("Trans", "100");
        p.showTemp = integer("ShowTemp", "0") != 0;
        p.showTempId = integer("ShowTempID", "0");
        p.customEmiss = integer("CustomEmiss", "0") != 0;
        p.emiss = parseReal(text("Emiss", "0.98"));
        p.showMaxPos = integer("ShowMaxPos", "0") != 0;
        p.showMinPos = integer("ShowMinPos", "0") != 0;
    }
    return table;
}

bool writeObjectProperty(core::Settings &settings, int typeCode, const ObjectProperty &property)
{
    const auto kind = objectKindForType(typeCode);
    // An unknown type code writes nothing and returns false.
    if (!kind)
        return false;
    const QString section = objectPropertySection(*kind);
    auto put = [&](const char *key, const QString &value) {
        settings.writeString(Store::Profile, section, QString::fromLatin1(key), value);
    };
    put("Name", property.name);
    put("Color", QString::asprintf("%u", property.color));
    put("Trans", QString::asprintf("%d", property.transparency));
    put("ShowTemp", QString::asprintf("%d", int(property.showTemp)));
    put("ShowTempID", QString::asprintf("%d", property.showTempId));
    put("CustomEmiss", QString::asprintf("%d", int(property.customEmiss)));
    // Only two decimals are kept: an emissivity of 0.987 is stored as "0.99".
    put("Emiss", QString::asprintf("%.2f", double(property.emiss)));
    put("ShowMaxPos", QString::asprintf("%d", int(property.showMaxPos)));
    put("ShowMinPos", QString::asprintf("%d", int(property.showMinPos)));
    return true;
}

} // namespace tv::app
