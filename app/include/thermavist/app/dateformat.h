#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tv::app {

// The date-format choices, by index: 0 "yy/mm/dd", 1 "dd/mm/yy", 2 "mm/dd/yy".
QStringList dateFormatNames();
// An index outside 0..2 prints like index 0.
QString formatDate(int formatIndex, int year, int month, int day);
QString formatDate(int formatIndex, const QDate &date);

// Whether numbers are printed with '.' (false when the locale's decimal
// separator is exactly ",").
bool decimalPointFromSeparator(const QString &separator);

} // namespace tv::app
