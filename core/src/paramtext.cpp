#include "thermavist/core/paramtext.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace tv::core {

namespace {

// One number printed by the C library, so rounding is the platform printf's.
QString printNumber(const char *format, double value)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    return n > 0 ? QString::fromLatin1(buffer, std::min<int>(n, sizeof buffer - 1)) : QString();
}

QString withSeparator(QString text, bool decimalPoint)
{
    if (!decimalPoint)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// The locale's time format without the time-zone part, which captures do not carry.
QString timeFormatOf(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return format.trimmed();
}

} // namespace

QString formatTemperature(double celsius, int unit)
{
    if (unit == 1)
        return printNumber("%.1f", celsius * 1.8 + 32.0) + QStringLiteral("°F");
    return printNumber("%.1f", celsius) + QStringLiteral("°C");
}

QDateTime parseCaptureTime(const QString &text)
{
    return QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString paramText(int index, const ParamValues &v, bool decimalPoint, const QLocale &locale)
{
    switch (index) {
    case 0: return QString::asprintf("%d", v.rangeIndex + 1);
    case 1: return withSeparator(printNumber("%.1f", v.distance * 0.1), decimalPoint);
    case 2: return withSeparator(formatTemperature(v.maxTemp, v.unit), decimalPoint);
    case 3: return withSeparator(formatTemperature(v.minTemp, v.unit), decimalPoint);
    case 4: return withSeparator(formatTemperature(v.referenceTemp * 0.1, v.unit), decimalPoint);
    case 5: return QString::asprintf("%d%%", v.humidity);
    case 6:
        if (v.emissivityStored == 100)
            return QStringLiteral("1");
        return withSeparator(printNumber("%.2f", v.emissivity * 0.01), decimalPoint);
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
    case 10: return withSeparator(formatTemperature(v.ambient * 0.1, v.unit), decimalPoint);
    default: return {};
    }
}

} // namespace tv::core
