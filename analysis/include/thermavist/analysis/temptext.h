#pragma once

#include "thermavist/core/units.h"

#include <QString>

namespace tv::analysis {

// "%.1f°C" or "%.1f°F" of a temperature given in °C, with "," for "." when
// the user's locale writes decimal commas.
QString TemperatureText(double celsius, core::TempUnit unit, bool decimalComma);
// The same number without the unit.
QString TemperatureNumber(double celsius, core::TempUnit unit, bool decimalComma);
// "%.1f°C" or "%.1f°F" of a value already in the display unit, with a point.
QString ShownTemperatureText(double shown, core::TempUnit unit);

} // namespace tv::analysis
