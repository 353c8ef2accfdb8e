/*
 * Maps a stored unit code to a temperature unit, where 1 means Fahrenheit and every other code
 * Celsius, and converts values and suffixes for display.
 */
#include "thermavist/core/units.h"

namespace tv::core {

TempUnit unitFromInt(int unit)
{
    return unit == 1 ? TempUnit::Fahrenheit : TempUnit::Celsius;
}

double toDisplayUnit(double celsius, TempUnit unit)
{
    return unit == TempUnit::Fahrenheit ? celsiusToFahrenheit(celsius) : celsius;
}

double fromDisplayUnit(double value, TempUnit unit)
{
    return unit == TempUnit::Fahrenheit ? fahrenheitToCelsius(value) : value;
}

const char *unitSuffix(TempUnit unit)
{
    return unit == TempUnit::Fahrenheit ? "\u00b0F" : "\u00b0C";
}

} // namespace tv::core
