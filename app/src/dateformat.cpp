/*
 * Formats dates by a style index: 1 gives day first, 2 gives month first, and any other value
 * gives year first, always with a four-digit year.
 */
#include "thermavist/app/dateformat.h"

namespace tv::app {

QStringList dateFormatNames()
{
    return {QStringLiteral("yy/mm/dd"), QStringLiteral("dd/mm/yy"), QStringLiteral("mm/dd/yy")};
}

QString formatDate(int formatIndex, int year, int month, int day)
{
    switch (formatIndex) {
    case 1: return QString::asprintf("%02d/%02d/%04d", day, month, year);
    case 2: return QString::asprintf("%02d/%02d/%04d", month, day, year);
    default: return QString::asprintf("%04d/%02d/%02d", year, month, day);
    }
}

QString formatDate(int formatIndex, const QDate &date)
{
    return formatDate(formatIndex, date.year(), date.month(), date.day());
}

bool decimalPointFromSeparator(const QString &separator)
{
    // Only an exact "," yields false; any other separator, empty included, yields true.
    return separator != QStringLiteral(",");
}

} // namespace tv::app
