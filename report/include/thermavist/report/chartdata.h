#pragma once

// The data file the chart window reads: a private-profile file with a
// [Setting] section (YUnit, XDatateime, DatetimeFormat, Title) and one section
// per series whose keys are the images' labels and whose values are "%.1f" of
// the series' value. Lines end with "\r\n"; texts other than YUnit are UTF-8.

#include "thermavist/core/result.h"
#include "thermavist/report/imagechart.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace tv::report {

// The degree sign and "C" in the GB2312 code page, as the chart expects them.
inline constexpr char kChartDegreeCelsius[] = "\xA1\xE3"
                                              "C";

// Only checked images and objects are written, and in each series only the
// images with a value; a series without any is left out. With decimalPoint
// false "," stands for ".". Line breaks in a label become blanks.
QByteArray chartDataBytes(const ImageChartCollection &collection, bool decimalPoint);

// Writes the data file under a new unique name "OX_….ini" in `folder` (the
// system's temporary folder when empty) and returns its path; the caller
// deletes it after use.
core::Result<QString> writeChartDataFile(const ImageChartCollection &collection, bool decimalPoint,
                                         const QString &folder = {});

struct ChartData {
    QByteArray yUnit; // as the file has it
    QString xDateTime;
    QString dateTimeFormat;
    QString title;
    struct Series {
        QString name;
        std::vector<std::pair<QString, double>> values; // label, value, in file order
    };
    std::vector<Series> series;
};

// Reads a data file back. "," reads as the decimal point; a value ends at
// the last "=" of its line, so labels may hold "=". Refused with the line
// and the reason: no [Setting] section, a line outside any section, a line
// without "=", a value that is not a number.
core::Result<ChartData> parseChartData(const QByteArray &bytes);
core::Result<ChartData> readChartDataFile(const QString &path);

} // namespace tv::report
