#pragma once

// Export Data of the image chart: a text table or a spreadsheet with one row
// per checked image and one column per series.
//
// The spreadsheet is written as an Office Open XML workbook (.xlsx content)
// whatever the name's extension, also under an ".xls" name: there is no
// writer of the old binary format among the program's libraries, and
// spreadsheet programs recognise the content rather than the name. Values are
// number cells holding the "%.1f" value, so the spreadsheet program shows the
// user's decimal separator itself.

#include "thermavist/core/result.h"
#include "thermavist/report/imagechart.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace tv::report {

// The name with ".txt" appended unless it ends in ".TXT" (compared in upper case).
QString textExportPath(const QString &name);
// The name with ".xls" appended unless it ends in ".xls" or ".xlsx" (any case).
QString spreadsheetExportPath(const QString &name);
// Whether a name asks for the spreadsheet rather than the text table.
bool isSpreadsheetName(const QString &name);

// The text table: a header of 29 blanks and each series name right-aligned in
// 12 columns, then per checked image its label left-aligned in 28 columns and
// each series' value as "%12.1f" (12 blanks where the image has none); with
// decimalPoint false the first "." of each cell becomes ",". Lines end "\r\n".
QByteArray chartTextTable(const ImageChartCollection &collection, bool decimalPoint);

// Writes the text table under textExportPath(name) and returns that path.
// Fails, writing nothing, when no image is listed.
core::Result<QString> exportChartText(const QString &name, const ImageChartCollection &collection,
                                      bool decimalPoint);

// Writes the spreadsheet under spreadsheetExportPath(name) and returns that
// path: row 1 the series names from column 2, column 1 the labels from row 2.
// Fails, writing nothing, when no image is listed.
core::Result<QString> exportChartSpreadsheet(const QString &name, const ImageChartCollection &collection);

// The A1 name of a cell: column 1…26 one letter, 27…702 two ("AA", "AZ",
// "BA", … "ZZ"), then the row; empty for a column or row outside that.
std::string spreadsheetCellName(int column, int row);

} // namespace tv::report
