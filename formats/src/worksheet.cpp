/*
 * Wraps libxlsxwriter for the exporters. writeWorksheet creates a workbook with one worksheet at
 * the temporary path that writeFileThrough supplies, lets a fill callback write cells through
 * Worksheet, then closes the workbook and turns any failure into a Status. Worksheet's number and
 * text check each cell against the sheet limits first, returning false instead of calling the
 * library out of range.
 */
#include "thermavist/formats/worksheet.h"

#include "thermavist/core/atomicfile.h"

#include <QFile>

#include <xlsxwriter.h>

namespace tv::formats {

// The limits are kept equal to the library's, so the range check rejects exactly what the library
// would.
static_assert(Worksheet::kMaxRows == LXW_ROW_MAX && Worksheet::kMaxColumns == LXW_COL_MAX);

namespace {

bool inside(long row, long column)
{
    // Negative rows and columns are refused here, before the cast to the library's unsigned types
    // could wrap them.
    return row >= 0 && column >= 0 && row < Worksheet::kMaxRows && column < Worksheet::kMaxColumns;
}

} // namespace

bool Worksheet::number(long row, long column, double value)
{
    return inside(row, column) &&
           worksheet_write_number(static_cast<lxw_worksheet *>(m_sheet), static_cast<lxw_row_t>(row),
                                  static_cast<lxw_col_t>(column), value, nullptr) == LXW_NO_ERROR;
}

bool Worksheet::text(long row, long column, const char *text)
{
    return inside(row, column) &&
           worksheet_write_string(static_cast<lxw_worksheet *>(m_sheet), static_cast<lxw_row_t>(row),
                                  static_cast<lxw_col_t>(column), text, nullptr) == LXW_NO_ERROR;
}

core::Status writeWorksheet(const QString &path, bool streamed, const std::function<bool(Worksheet &)> &fill)
{
    return core::writeFileThrough(path, [&](const QString &temporaryPath) {
        lxw_workbook_options options{};
        // In constant-memory mode each row is written to disk once the next row begins, so fill
        // must write rows in ascending order.
        options.constant_memory = streamed ? LXW_TRUE : LXW_FALSE;
        lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(temporaryPath).constData(), &options);
        if (!workbook)
            return core::Status::failure("Cannot create the spreadsheet " + path.toStdString() + ".");
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
        Worksheet worksheet(sheet);
        const bool filled = sheet && fill(worksheet);
        // The workbook is closed even when fill failed, so it is always freed; a fill failure is
        // reported ahead of a close error.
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
