#pragma once

#include "thermavist/core/settings.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace tv::app {

// Defaults applied to newly created analysis objects of one kind.
struct ObjectProperty {
    QString name;
    std::uint32_t color = 0xFF00FF00u; // ARGB
    int transparency = 100;            // percent
    bool showTemp = false;
    int showTempId = 0;
    bool customEmiss = false;
    float emiss = 0.98f;
    bool showMaxPos = false;
    bool showMinPos = false;

    bool operator==(const ObjectProperty &) const = default;
};

// The records in the order the application object holds them.
enum class ObjectKind { Point, Line, Rect, Circle, Polygon, Complex, DeltaTwo };
inline constexpr int kObjectKindCount = 7;
using ObjectPropertyTable = std::array<ObjectProperty, kObjectKindCount>;

// "Point", "Line", ... as used in the profile section "ObjectProperty\<name>".
QString objectKindName(ObjectKind kind);
QString objectPropertySection(ObjectKind kind);
// The analysis object type code (1 spot, 2 rectangle, 3 circle, 4 line,
// 5 polygon, 6 DeltaTwo, 7 combination) to its record; nothing for other codes.
std::optional<ObjectKind> objectKindForType(int typeCode);

ObjectPropertyTable readObjectProperties(const core::Settings &settings);
// Writes one record to the profile; false for an unknown type code.
bool writeObjectProperty(core::Settings &settings, int typeCode, const ObjectProperty &property);

} // namespace tv::app
