#pragma once

#include <QString>

namespace tv::analysis {

// printf-style formatting with the C library's rounding (Qt's own formatter
// rounds halves differently).
QString CFormat(const char *format, ...) __attribute__((format(printf, 1, 2)));

// °C to the display unit: 1 is Fahrenheit (C × 1.8 + 32), anything else Celsius.
double ToDisplayUnit(double celsius, int unit);
// The display unit back to °C.
double FromDisplayUnit(double value, int unit);
// "." becomes "," when the user's locale writes decimal commas.
QString WithDecimalSeparator(QString text, bool decimalComma);
// "%.1f°C" or "%.1f°F" of a temperature given in °C.
QString TemperatureText(double celsius, int unit, bool decimalComma);
// "%.1f" of a temperature given in °C, in the display unit.
QString TemperatureNumber(double celsius, int unit, bool decimalComma);
// Reads a number typed by the user; a comma counts as the decimal point.
bool ParseNumber(const QString &text, double &value);

} // namespace tv::analysis
