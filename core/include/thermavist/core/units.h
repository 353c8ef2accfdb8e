#pragma once

namespace tv::core {

// Display units. Values are kept in °C; Fahrenheit is for display and export only.
enum class TempUnit { Celsius = 0, Fahrenheit = 1 };

// A stored unit number as a unit: anything but 1 shows Celsius.
TempUnit unitFromInt(int unit);

// °C to the display unit.
double toDisplayUnit(double celsius, TempUnit unit);
// A value in the display unit back to °C.
double fromDisplayUnit(double value, TempUnit unit);

inline double celsiusToFahrenheit(double c)
{
    return c * 1.8 + 32.0;
}
inline double fahrenheitToCelsius(double f)
{
    return (f - 32.0) / 1.8;
}

// "°C" or "°F".
const char *unitSuffix(TempUnit unit);

} // namespace tv::core
