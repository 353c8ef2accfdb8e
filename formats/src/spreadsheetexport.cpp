// The temperature worksheet, written as .xlsx.

#include "thermavist/formats/dataexport.h"

#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/tempconverter.h"
#include "thermavist/core/units.h"
#include "thermavist/formats/worksheet.h"

#include <algorithm>

namespace tv::formats {
namespace {

// Fills the sheet row by row; false on the first cell that cannot be written.
bool fillTemperatureSheet(Worksheet &sheet, const core::COrvexMfDoc &doc,
                          std::span<const double> temperatures, const ExportProgress &progress)
{
    const int width = doc.width();
    const int height = doc.height();
    // Progress counts the header row plus one row per image line, each width + 1 cells wide, in 64
    // bits so large frames cannot overflow int; 320 x 240 gives 321 * 241 = 77361.
    const std::int64_t total = std::int64_t{width + 1} * (height + 1);
    // Temperatures are capped at the converter's maximum in the display unit, so any higher value
    // is written as that limit.
    const double limit = core::toDisplayUnit(doc.converter()->maxTemp(), doc.unit());
    // When the document does not use a decimal point, the period written by appendFixed is swapped
    // for a comma in each cell.
    const bool comma = !doc.decimalPoint();

    // Row 0 stays empty, row 1 holds the column numbers 1..width after a corner label, and image
    // line y goes to row y + 2 with its number y + 1 in column 0.
    bool ok = sheet.text(1, 0, " X/Y");
    for (int column = 1; ok && column <= width; ++column)
        ok = sheet.number(1, column, column);
    if (progress)
        progress(width + 1, total);
    std::string cell;
    for (int y = 0; ok && y < height; ++y) {
        const long row = y + 2;
        ok = sheet.number(row, 0, y + 1);
        for (int x = 0; ok && x < width; ++x) {
            cell.clear();
            // Temperatures are row-major, one per pixel; the index is built in size_t so y * width
            // cannot overflow int.
            const double t = temperatures[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                          static_cast<std::size_t>(x)];
            // Cells are written as text with one decimal place, so the chosen separator is kept.
            core::appendFixed(cell, std::min(t, limit), 1, 0);
            if (comma)
                std::replace(cell.begin(), cell.end(), '.', ',');
            ok = sheet.text(row, x + 1, cell.c_str());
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
    // One column for the line numbers, and two rows ahead of the data (empty row 0 and header row
    // 1), must still fit in the worksheet limits.
    if (doc.width() + 1 > Worksheet::kMaxColumns || doc.height() + 2 > Worksheet::kMaxRows)
        return core::Status::failure("The image is too large for a worksheet.");
    const std::vector<double> temperatures = pixelTemperatures(doc);
    // Rows go out in order, so the sheet streams to disk instead of holding
    // every cell in memory.
    return writeWorksheet(path, true, [&](Worksheet &sheet) {
        return fillTemperatureSheet(sheet, doc, temperatures, progress);
    });
}

} // namespace tv::formats
