#pragma once

// The one place spreadsheets are written: a workbook with one worksheet,
// filled cell by cell and then put in place of the target whole.

#include "thermavist/core/result.h"

#include <QString>

#include <functional>

namespace tv::formats {

// The worksheet being filled. Rows and columns count from 0.
class Worksheet {
public:
    static constexpr long kMaxRows = 1048576;
    static constexpr long kMaxColumns = 16384;

    // False when the cell cannot be written (outside the sheet, out of memory,
    // or before an earlier row of a streamed sheet).
    bool number(long row, long column, double value);
    bool text(long row, long column, const char *text);

private:
    friend core::Status writeWorksheet(const QString &, bool, const std::function<bool(Worksheet &)> &);
    explicit Worksheet(void *sheet) : m_sheet(sheet) {}
    void *m_sheet; // the library's worksheet
};

// Writes path as an .xlsx workbook whose sheet `fill` fills; fill returns
// false at the first cell that could not be written. A streamed sheet goes
// to disk row by row in constant memory, so its rows must come in order.
// Any failure leaves an existing target as it was.
core::Status writeWorksheet(const QString &path, bool streamed, const std::function<bool(Worksheet &)> &fill);

} // namespace tv::formats
