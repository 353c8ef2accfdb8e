#pragma once

// The "Export to File" commands of a still image: AD values and temperatures
// of every pixel as binary, text, spreadsheet, CSV and floating-point TIFF
// files. None changes the document; each replaces its target whole or leaves
// it as it was.

#include "thermavist/core/result.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::formats {

// Told how far an export has come: `done` of `total` steps.
using ExportProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// What the status bar shows after every successful export.
inline constexpr const char *kExportSucceeded = "Export to file successed!";

// The temperature exported for each pixel, row by row: TempAt at the image's
// stored emissivity with the model's emissivity correction, in the document's
// unit (°C or °F). Empty when the document holds no frame.
std::vector<double> pixelTemperatures(const core::COrvexMfDoc &doc);

// Width × height little-endian i16 values in row order, as the converter holds them.
core::Status exportRawAd(const core::COrvexMfDoc &doc, const QString &path,
                         const ExportProgress &progress = {});
// Every AD value in row order as "%d\r\n".
core::Status exportAdText(const core::COrvexMfDoc &doc, const QString &path,
                          const ExportProgress &progress = {});

// The text table's path: ".txt" is appended unless the path already ends with
// it (case-sensitive).
QString temperatureTablePath(const QString &path);
// The text table: "    " and the column numbers "%6d" (trailing blanks
// trimmed), then per row "%-4d" of the row number and "%6.1f" of each pixel;
// every line ends "\r\n". Writes to `path` as given.
core::Status exportTemperatureTable(const core::COrvexMfDoc &doc, const QString &path,
                                    const ExportProgress &progress = {});
// The table's text, for tests and the benchmark.
std::string temperatureTableText(int width, int height, std::span<const double> temperatures);

// The worksheet: " X/Y" in A2, column numbers along row 2, row numbers down
// column A, and pixel (x, y) at row y + 3, column x + 2 as the text "%.1f" of
// its temperature, no higher than the frame's maximum; "." becomes "," unless
// the document's decimal-point flag asks for a point.
core::Status exportTemperatureSpreadsheet(const core::COrvexMfDoc &doc, const QString &path,
                                          const ExportProgress &progress = {});

// One line per image row of comma-separated "%.2f" temperatures, "\n" line
// ends, always with a decimal point: for other programs to read.
core::Status exportTemperatureCsv(const core::COrvexMfDoc &doc, const QString &path,
                                  const ExportProgress &progress = {});

// A single-channel 32-bit IEEE float TIFF of the temperatures, with the unit
// and the measurement parameters as "key=value" lines in its description.
core::Status exportTemperatureTiff(const core::COrvexMfDoc &doc, const QString &path,
                                   const ExportProgress &progress = {});
// The description the TIFF carries.
std::string temperatureTiffDescription(const core::COrvexMfDoc &doc);

} // namespace tv::formats
