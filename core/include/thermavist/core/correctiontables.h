#pragma once

// The files a camera folder holds for pixel correction:
// - "L.dat", "H.dat", "K_VC.dat": text, a first line "1 2 3 " and then one line
//   "0X%08X" per pair of values, the odd index in the high 16 bits;
// - "BadList_VC.raw", "L.raw", "H.raw": little-endian i16 values in row order;
// - the bad-pixel report, a text listing for people.

#include "thermavist/core/result.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv::core {

struct BadPixel {
    int col = 0;
    int row = 0;
    int code = 0;
    friend bool operator==(const BadPixel &, const BadPixel &) = default;
};

// The text of a table: the header line, then each pair of values as 16-bit
// halves (values outside the 16-bit range keep their low 16 bits). An odd
// count gives a last line with 0 in its high half.
std::string encodeTableText(std::span<const std::int32_t> values);

// Parses table text into values from element 0 on; the first line is the header
// and is skipped. Each further non-empty line is read as hexadecimal: a line
// beginning with '0' loses its first two characters, 0-9, A-F and a-f are digits
// and any other character adds its character code as if it were one. The low
// half goes sign-extended to element i, the high half to i + 1. Stops when
// values is full; returns the number of elements stored, the rest are untouched.
std::size_t parseTableText(std::string_view text, std::span<std::int32_t> values);

// One line of table text (without its line end) as the 32-bit word it gives.
std::uint32_t parseTableLine(std::string_view line);

// Little-endian i16 values, two bytes each.
std::vector<std::uint8_t> encodeRawTable(std::span<const std::int16_t> values);

// Decodes as many whole values as the bytes hold, at most values.size(); returns
// that count and leaves the rest untouched. A trailing odd byte is ignored.
std::size_t decodeRawTable(std::span<const std::uint8_t> bytes, std::span<std::int16_t> values);
std::size_t decodeRawTable(std::span<const std::uint8_t> bytes, std::span<std::int32_t> values);

// "Total Num: <count>", a heading and one "%4d   %4d    %4d" line per pixel.
std::string badPixelReportText(std::span<const BadPixel> pixels);

// Loaders: fail with a message naming the file when it cannot be opened or read;
// otherwise return the number of elements stored (fewer than values.size() for a
// short file, the rest then untouched).
Result<std::size_t> loadTableText(const QString &path, std::span<std::int32_t> values);
Result<std::size_t> loadRawTable(const QString &path, std::span<std::int16_t> values);
Result<std::size_t> loadRawTable(const QString &path, std::span<std::int32_t> values);

// Savers: the file is replaced whole or left as it was.
Status saveTableText(const QString &path, std::span<const std::int32_t> values);
Status saveRawTable(const QString &path, std::span<const std::int16_t> values);

} // namespace tv::core
