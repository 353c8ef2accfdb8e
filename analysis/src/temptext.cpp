#include "thermavist/analysis/temptext.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace tv::analysis {

QString CFormat(const char *format, ...)
{
    char buffer[128];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return {};
    // Formats in the sources are UTF-8 ("°C").
    return QString::fromUtf8(buffer, std::min<int>(n, sizeof buffer - 1));
}

double ToDisplayUnit(double celsius, int unit)
{
    return unit == 1 ? celsius * 1.8 + 32.0 : celsius;
}

double FromDisplayUnit(double value, int unit)
{
    return unit == 1 ? (value - 32.0) / 1.8 : value;
}

QString WithDecimalSeparator(QString text, bool decimalComma)
{
    if (decimalComma)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString TemperatureText(double celsius, int unit, bool decimalComma)
{
    const QString text = CFormat("%.1f", ToDisplayUnit(celsius, unit)) +
                         (unit == 1 ? QStringLiteral("\u00b0F") : QStringLiteral("\u00b0C"));
    return WithDecimalSeparator(text, decimalComma);
}

QString TemperatureNumber(double celsius, int unit, bool decimalComma)
{
    return WithDecimalSeparator(CFormat("%.1f", ToDisplayUnit(celsius, unit)), decimalComma);
}

bool ParseNumber(const QString &text, double &value)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace tv::analysis
