#pragma once

#include "thermavist/core/units.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace tv::core {

// The values the parameter texts are made from, already taken from the
// document (temperatures in °C, header units otherwise).
struct ParamValues {
    int rangeIndex = 0;
    int distance = 0; // 0.1 m
    double maxTemp = 0.0;
    double minTemp = 0.0;
    int referenceTemp = 0; // 0.1 °C
    int humidity = 0;
    int emissivityStored = 0;
    int emissivity = 0;  // percent used for conversion
    QString captureTime; // "yyyy-MM-dd HH:mm:ss" as stored
    QString remark;
    int ambient = 0; // 0.1 °C
    TempUnit unit = TempUnit::Celsius;
};

inline constexpr int kParamTextCount = 11;

// Parameter text 0…10 (empty for other indexes). Numeric texts get "," for
// "." unless decimalPoint is set; the date, time and remark are left as
// they are. The date and time are printed in the locale's short date and
// long time formats; a capture time that does not parse gives empty texts.
QString paramText(int index, const ParamValues &values, bool decimalPoint,
                  const QLocale &locale = QLocale::system());

// "%.1f°C" or "%.1f°F" of a temperature in °C.
QString formatTemperature(double celsius, TempUnit unit);

// The capture time parsed from "%04d-%02d-%02d %02d:%02d:%02d"; invalid when it does not parse.
QDateTime parseCaptureTime(const QString &text);

} // namespace tv::core
