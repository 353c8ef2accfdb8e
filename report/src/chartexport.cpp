/*
 * Turns the checked images and series of an image chart collection into a fixed-width text table
 * or a spreadsheet and writes either to disk. Both exporters refuse a collection that has no
 * images, add a file extension when it is missing, and return the path actually written. The text
 * table is built in memory by chartTextTable and written atomically. The spreadsheet is filled
 * cell by cell through a callback that stops at the first failed write. spreadsheetCellName maps a
 * 1-based column and row to a letter-and-number cell name.
 */
#include "thermavist/report/chartexport.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/numbers.h"
#include "thermavist/formats/worksheet.h"

namespace tv::report {

namespace {

constexpr const char *kNothingToExport = "The chart lists no image to export.";

// "%12.1f" with the first "." made "," when asked.
QString valueCell(float value, bool decimalPoint)
{
    std::string cell;
    // Width 12 keeps every value under its right-justified 12-character header, so 21.0 becomes
    // eight spaces then "21.0", or "21,0" when a comma is asked for.
    core::appendFixed(cell, value, 1, 12);
    if (!decimalPoint)
        if (const auto dot = cell.find('.'); dot != std::string::npos)
            cell[dot] = ',';
    return QString::fromStdString(cell);
}

} // namespace

QString textExportPath(const QString &name)
{
    // The name is compared upper-cased, so "scan.TXT" and "scan.txt" are kept as they are while
    // "scan" becomes "scan.txt".
    return name.toUpper().endsWith(QLatin1String(".TXT")) ? name : name + QStringLiteral(".txt");
}

bool isSpreadsheetName(const QString &name)
{
    return name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

QString spreadsheetExportPath(const QString &name)
{
    return isSpreadsheetName(name) ? name : name + QStringLiteral(".xls");
}

QByteArray chartTextTable(const ImageChartCollection &collection, bool decimalPoint)
{
    const std::vector<ChartSeries> series = collection.series();
    // The header row leaves blank space over the label column, then puts each series name
    // right-justified to 12 characters; every row ends in CRLF.
    QString text(29, QLatin1Char(' '));
    for (const ChartSeries &s : series)
        text += QString::fromStdString(s.name()).rightJustified(12);
    text += QStringLiteral("\r\n");
    for (const ChartImage *image : collection.checkedImages()) {
        text += image->label.leftJustified(28);
        for (const ChartSeries &s : series) {
            const auto value = collection.value(*image, s);
            // A missing value still takes 12 blanks, so the later columns of the row stay aligned.
            text += value ? valueCell(*value, decimalPoint) : QString(12, QLatin1Char(' '));
        }
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

core::Result<QString> exportChartText(const QString &name, const ImageChartCollection &collection,
                                      bool decimalPoint)
{
    using R = core::Result<QString>;
    // This tests all images, not only checked ones, so a collection whose images are all unchecked
    // still writes a table with only a header row.
    if (collection.images().empty())
        return R::failure(kNothingToExport);
    const QString path = textExportPath(name);
    if (const core::Status written =
            core::writeFileAtomically(path, chartTextTable(collection, decimalPoint));
        !written.ok())
        return R::failure(written.error());
    return path;
}

core::Result<QString> exportChartSpreadsheet(const QString &name, const ImageChartCollection &collection)
{
    using R = core::Result<QString>;
    if (collection.images().empty())
        return R::failure(kNothingToExport);
    const QString path = spreadsheetExportPath(name);
    const std::vector<ChartSeries> series = collection.series();
    const auto images = collection.checkedImages();
    // Row 0 holds the series names from column 1, and column 0 holds the image labels from row 1;
    // any refused cell write returns false and fails the whole export.
    const core::Status written = formats::writeWorksheet(path, false, [&](formats::Worksheet &sheet) {
        for (std::size_t s = 0; s < series.size(); ++s)
            if (!sheet.text(0, long(s) + 1, series[s].name().c_str()))
                return false;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const long row = long(i) + 1;
            if (!sheet.text(row, 0, images[i]->label.toUtf8().constData()))
                return false;
            for (std::size_t s = 0; s < series.size(); ++s) {
                // An absent value leaves its cell empty rather than writing a zero.
                const auto value = collection.value(*images[i], series[s]);
                // The cell holds what "%.1f" shows.
                if (value &&
                    !sheet.number(row, long(s) + 1, core::leadingNumber(core::formatFixed(*value, 1))))
                    return false;
            }
        }
        return true;
    });
    if (!written.ok())
        return R::failure(written.error());
    return path;
}

std::string spreadsheetCellName(int column, int row)
{
    // Columns 1 to 702 map to A through ZZ: 27 gives (26/26 - 1) = 0 and 26 % 26 = 0, so "AA", and
    // 702 gives "ZZ"; column 1, row 3 gives "A3". Any column or row out of range yields an empty
    // string.
    if (column < 1 || column > 26 * 27 || row < 1)
        return {};
    std::string name;
    if (column > 26) {
        name += char('A' + (column - 1) / 26 - 1);
        name += char('A' + (column - 1) % 26);
    } else {
        name += char('A' + column - 1);
    }
    return name + std::to_string(row);
}

} // namespace tv::report
