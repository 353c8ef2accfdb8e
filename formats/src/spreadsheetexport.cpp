// The temperature worksheet, written as .xlsx.

#include "thermavist/formats/dataexport.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/tempconverter.h"
#include "thermavist/core/units.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>

namespace tv::formats {
namespace {

// Fills the first worksheet; false on the first cell that cannot be written.
bool fillTemperatureSheet(lxw_worksheet *sheet, const core::COrvexMfDoc &doc,
                          std::span<const double> temperatures, const ExportProgress &progress)
{
    const int width = doc.width();
    const int height = doc.height();
    const std::int64_t total = std::int64_t{width + 1} * (height + 1);
    const double limit = core::toDisplayUnit(doc.converter()->maxTemp(), doc.unit());
    const bool comma = !doc.decimalPoint();

    bool ok = worksheet_write_string(sheet, 1, 0, " X/Y", nullptr) == LXW_NO_ERROR;
    for (int column = 1; ok && column <= width; ++column)
        ok =
            worksheet_write_number(sheet, 1, static_cast<lxw_col_t>(column), column, nullptr) == LXW_NO_ERROR;
    if (progress)
        progress(width + 1, total);
    std::string cell;
    for (int y = 0; ok && y < height; ++y) {
        const auto row = static_cast<lxw_row_t>(y + 2);
        ok = worksheet_write_number(sheet, row, 0, y + 1, nullptr) == LXW_NO_ERROR;
        for (int x = 0; ok && x < width; ++x) {
            cell.clear();
            const double t = temperatures[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                          static_cast<std::size_t>(x)];
            core::appendFixed(cell, std::min(t, limit), 1, 0);
            if (comma)
                std::replace(cell.begin(), cell.end(), '.', ',');
            ok = worksheet_write_string(sheet, row, static_cast<lxw_col_t>(x + 1), cell.c_str(), nullptr) ==
                 LXW_NO_ERROR;
        }
        if (progress)
            progress(std::int64_t{width + 1} * (y + 2), total);
    }
    return ok;
}

} // namespace

core::Status exportTemperatureSpreadsheet(const core::COrvexMfDoc &doc, const QString &path,
                                          const ExportProgress &progress)
{
    if (!doc.hasFrame() || !doc.converter())
        return core::Status::failure("The image has no frame to export.");
    if (doc.width() + 1 > LXW_COL_MAX || doc.height() + 2 > static_cast<long>(LXW_ROW_MAX))
        return core::Status::failure("The image is too large for a worksheet.");
    const std::vector<double> temperatures = pixelTemperatures(doc);
    return core::writeFileThrough(path, [&](const QString &temporaryPath) {
        // Rows go out in order, so the sheet streams to disk instead of
        // holding every cell in memory.
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(temporaryPath).constData(), &options);
        if (!workbook)
            return core::Status::failure("Cannot create the spreadsheet " + path.toStdString() + ".");
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
        const bool filled = sheet && fillTemperatureSheet(sheet, doc, temperatures, progress);
        const lxw_error closed = workbook_close(workbook);
        if (!filled)
            return core::Status::failure("Cannot write the spreadsheet " + path.toStdString() + ".");
        if (closed != LXW_NO_ERROR)
            return core::Status::failure("Cannot write the spreadsheet " + path.toStdString() + ": " +
                                         lxw_strerror(closed));
        return core::Status{};
    });
}

} // namespace tv::formats
