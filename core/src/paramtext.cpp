/*
 * Produces the text for each row of the parameter table from a ParamValues record, selected by row
 * index 0 to 10. Numeric rows go through fixed formatting, and when decimalPoint is false their
 * points are swapped for commas. Temperatures are converted into the chosen unit with the unit
 * suffix added. The capture date and time are parsed from one stored text and formatted by the
 * given locale, and an index outside the range gives empty text.
 */
#include "thermavist/core/paramtext.h"

#include "thermavist/core/numbers.h"

#include <QRegularExpression>

namespace tv::core {

namespace {

// The locale's time format without the time-zone part, which captures do not carry.
QString timeFormatOf(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Every run of 't' characters and the blanks before it is removed, e.g. "HH:mm:ss t" becomes
    // "HH:mm:ss".
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return format.trimmed();
}

} // namespace

QString formatTemperature(double celsius, TempUnit unit)
{
    return formatFixedText(toDisplayUnit(celsius, unit), 1) + QString::fromUtf8(unitSuffix(unit));
}

QDateTime parseCaptureTime(const QString &text)
{
    // Only the exact "yyyy-MM-dd HH:mm:ss" layout parses; any other text gives an invalid time,
    // which leaves the date and time rows empty.
    return QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString paramText(int index, const ParamValues &v, bool decimalPoint, const QLocale &locale)
{
    switch (index) {
    // The range index is stored from 0 and shown from 1.
    case 0: return QString::number(v.rangeIndex + 1);
    // Distance is stored in tenths, e.g. 35 shows as "3.5", or "3,5" with comma output.
    case 1: return withDecimalComma(formatFixedText(v.distance * 0.1, 1), !decimalPoint);
    case 2: return withDecimalComma(formatTemperature(v.maxTemp, v.unit), !decimalPoint);
    case 3: return withDecimalComma(formatTemperature(v.minTemp, v.unit), !decimalPoint);
    // Reference and ambient temperatures are stored in tenths of a degree Celsius and divided by
    // ten before unit conversion, e.g. 253 gives 25.3 °C.
    case 4: return withDecimalComma(formatTemperature(v.referenceTemp * 0.1, v.unit), !decimalPoint);
    case 5: return QString::number(v.humidity) + u'%';
    case 6:
        // A stored value of exactly 100 shows as "1"; otherwise the emissivity field is shown in
        // hundredths, e.g. 98 gives "0.98".
        if (v.emissivityStored == 100)
            return QStringLiteral("1");
        return withDecimalComma(formatFixedText(v.emissivity * 0.01, 2), !decimalPoint);
    case 7:
    case 8: {
        const QDateTime t = parseCaptureTime(v.captureTime);
        if (!t.isValid())
            return {};
        if (index == 7)
            return locale.toString(t.date(), QLocale::ShortFormat);
        return locale.toString(t.time(), timeFormatOf(locale));
    }
    case 9: return v.remark;
    case 10: return withDecimalComma(formatTemperature(v.ambient * 0.1, v.unit), !decimalPoint);
    default: return {};
    }
}

} // namespace tv::core
