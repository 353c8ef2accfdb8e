/*
 * Formats temperatures as text with one decimal. TemperatureNumber converts Celsius to the display
 * unit and applies the decimal comma, and TemperatureText adds the unit suffix.
 * ShownTemperatureText takes a value already in the display unit and never uses a decimal comma.
 */
#include "thermavist/analysis/temptext.h"

#include "thermavist/core/numbers.h"

namespace tv::analysis {

QString TemperatureText(double celsius, core::TempUnit unit, bool decimalComma)
{
    return TemperatureNumber(celsius, unit, decimalComma) + QString::fromUtf8(core::unitSuffix(unit));
}

QString TemperatureNumber(double celsius, core::TempUnit unit, bool decimalComma)
{
    return core::withDecimalComma(core::formatFixedText(core::toDisplayUnit(celsius, unit), 1), decimalComma);
}

QString ShownTemperatureText(double shown, core::TempUnit unit)
{
    return core::formatFixedText(shown, 1) + QString::fromUtf8(core::unitSuffix(unit));
}

} // namespace tv::analysis
