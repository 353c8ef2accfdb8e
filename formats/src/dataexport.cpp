/*
 * Turns the document's frame into export files: raw 16-bit AD values, AD values as text with one
 * per line, a temperature table with numbered rows and columns, or comma-separated temperatures.
 * Temperatures come from the document's converter, in °F when the document's unit asks for it.
 * Every file is written through writeFileAtomically. Each export fails with the same message when
 * the document has no frame. Progress is reported as rows done, or once at completion for the
 * binary and table exports.
 */
#include "thermavist/formats/dataexport.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/tempconverter.h"
#include "thermavist/core/units.h"
#include "thermavist/formats/bytewriter.h"

#include <algorithm>
#include <cstdio>

namespace tv::formats {
namespace {

core::Status noFrame()
{
    return core::Status::failure("The image has no frame to export.");
}

core::Status writeText(const QString &path, const std::string &text)
{
    return core::writeFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t *>(text.data()), text.size()));
}

void report(const ExportProgress &progress, std::int64_t done, std::int64_t total)
{
    if (progress)
        progress(done, total);
}

} // namespace

// Returns one temperature per pixel in row order. The vector is empty when there is no frame or no
// converter.
std::vector<double> pixelTemperatures(const core::COrvexMfDoc &doc)
{
    const core::TempConverter *converter = doc.converter();
    if (!doc.hasFrame() || !converter)
        return {};
    std::vector<double> temperatures(static_cast<std::size_t>(doc.width()) *
                                     static_cast<std::size_t>(doc.height()));
    converter->TempMap(doc.header().emissivityStored, temperatures);
    if (doc.unit() == core::TempUnit::Fahrenheit)
        for (double &t : temperatures)
            t = core::celsiusToFahrenheit(t);
    return temperatures;
}

core::Status exportRawAd(const core::COrvexMfDoc &doc, const QString &path, const ExportProgress &progress)
{
    if (!doc.hasFrame())
        return noFrame();
    ByteWriter bytes;
    bytes.i16leArray(doc.pixels());
    report(progress, doc.height(), doc.height());
    return core::writeFileAtomically(path, bytes.take());
}

core::Status exportAdText(const core::COrvexMfDoc &doc, const QString &path, const ExportProgress &progress)
{
    if (!doc.hasFrame())
        return noFrame();
    const std::span<const std::int16_t> pixels = doc.pixels();
    const auto width = static_cast<std::size_t>(doc.width());
    std::string text;
    // Seven bytes per value is only an estimate; the string grows if it is short.
    text.reserve(pixels.size() * 7);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        core::appendInteger(text, pixels[i]);
        text += "\r\n";
        if ((i + 1) % width == 0)
            report(progress, static_cast<std::int64_t>((i + 1) / width), doc.height());
    }
    return writeText(path, text);
}

// Appends .txt unless the path already ends in lowercase .txt. The test is case-sensitive, so
// report.TXT becomes report.TXT.txt.
QString temperatureTablePath(const QString &path)
{
    return path.endsWith(QLatin1String(".txt")) ? path : path + QStringLiteral(".txt");
}

// Returns an empty string when a dimension is not positive or fewer than width × height values are
// given. The first line holds the column numbers behind four spaces, with trailing spaces cut.
// Each row follows with its row number and one-decimal values in six-character fields, and every
// line ends in CRLF.
std::string temperatureTableText(int width, int height, std::span<const double> temperatures)
{
    std::string text;
    if (width <= 0 || height <= 0 ||
        temperatures.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return text;
    text.reserve((static_cast<std::size_t>(width) * 6 + 6) * static_cast<std::size_t>(height + 1));
    text += "    ";
    for (int column = 1; column <= width; ++column)
        core::appendInteger(text, column, 6);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    text += "\r\n";
    for (int row = 0; row < height; ++row) {
        core::appendInteger(text, row + 1, 4, true);
        const double *cells =
            temperatures.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        for (int column = 0; column < width; ++column)
            core::appendFixed(text, cells[column], 1, 6);
        text += "\r\n";
    }
    return text;
}

core::Status exportTemperatureTable(const core::COrvexMfDoc &doc, const QString &path,
                                    const ExportProgress &progress)
{
    if (!doc.hasFrame())
        return noFrame();
    const std::vector<double> temperatures = pixelTemperatures(doc);
    const std::string text = temperatureTableText(doc.width(), doc.height(), temperatures);
    // The total counts table cells including the header row and column: 3 × 2 pixels gives 4 × 3 =
    // 12. It is reported once.
    const std::int64_t total = std::int64_t{doc.width() + 1} * (doc.height() + 1);
    report(progress, total, total);
    return writeText(path, text);
}

core::Status exportTemperatureCsv(const core::COrvexMfDoc &doc, const QString &path,
                                  const ExportProgress &progress)
{
    if (!doc.hasFrame())
        return noFrame();
    // Values have two decimals and are separated by commas. Rows end in LF alone, unlike the CRLF
    // of the other text exports. With no converter the vector is empty and an empty file is
    // written.
    const std::vector<double> temperatures = pixelTemperatures(doc);
    const auto width = static_cast<std::size_t>(doc.width());
    std::string text;
    text.reserve(temperatures.size() * 8);
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        core::appendFixed(text, temperatures[i], 2, 0);
        const bool rowEnd = (i + 1) % width == 0;
        text += rowEnd ? '\n' : ',';
        if (rowEnd)
            report(progress, static_cast<std::int64_t>((i + 1) / width), doc.height());
    }
    return writeText(path, text);
}

} // namespace tv::formats
