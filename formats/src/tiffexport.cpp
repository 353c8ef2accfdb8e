// Temperatures as a 32-bit floating-point TIFF, for analysis in other programs.

#include "thermavist/formats/dataexport.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/tempconverter.h"
#include "thermavist/core/units.h"
#include "thermavist/core/version.h"

#include <QFile>

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace tv::formats {
namespace {

// Keeps libtiff's messages for the failure text instead of printing them.
int keepTiffError(TIFF *, void *userData, const char *, const char *format, va_list args)
{
    // The message is formatted from libtiff's printf-style arguments and cut at 511 characters;
    // each new error replaces the last, so the failure text carries the most recent one.
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    static_cast<std::string *>(userData)->assign(buffer);
    // A nonzero return tells libtiff the message was handled, so its global handler does not print
    // it.
    return 1;
}

int ignoreTiffWarning(TIFF *, void *, const char *, const char *, va_list)
{
    // Warnings are dropped the same way, so they neither print nor reach the failure text.
    return 1;
}

std::string fieldText(const char *field, std::size_t size)
{
    // Header fields are fixed-size char arrays that need not end in a null; the length stops at
    // the first null or at the array size, whichever comes first.
    std::size_t length = 0;
    while (length < size && field[length] != '\0')
        ++length;
    return std::string(field, length);
}

void addLine(std::string &out, const char *key, const std::string &value)
{
    // Each entry is one "key=value" line, so the description reads as a simple list.
    out += key;
    out += '=';
    out += value;
    out += '\n';
}

core::Status writeTiff(const QString &temporaryPath, const QString &path, int width, int height,
                       const std::vector<double> &temperatures, const std::string &description)
{
    std::string error;
    // The options are freed through the unique_ptr on every return path, including early failure.
    std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions *)> options(TIFFOpenOptionsAlloc(),
                                                                          TIFFOpenOptionsFree);
    // Errors land in the local string, which outlives the TIFF handle because the handle is closed
    // before this function returns.
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepTiffError, &error);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), ignoreTiffWarning, nullptr);
    // encodeName turns the path into the local 8-bit file name encoding that the C API expects.
    TIFF *tiff = TIFFOpenExt(QFile::encodeName(temporaryPath).constData(), "w", options.get());
    if (!tiff)
        return core::Status::failure("Cannot create " + path.toStdString() + ": " + error);

    const std::string software = "Thermavist " + std::string(core::version());
    // One 32-bit IEEE float sample per pixel, with black as the minimum, uncompressed, in strips
    // of the library's default size; the && chain stops at the first tag that fails.
    bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width)) &&
              TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height)) &&
              TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1) &&
              TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 32) &&
              TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP) &&
              TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK) &&
              TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE) &&
              TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0)) &&
              TIFFSetField(tiff, TIFFTAG_IMAGEDESCRIPTION, description.c_str()) &&
              TIFFSetField(tiff, TIFFTAG_SOFTWARE, software.c_str());
    // One row buffer is reused for every line, and each double is narrowed to float as it is
    // copied.
    std::vector<float> row(static_cast<std::size_t>(width));
    for (int y = 0; ok && y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[static_cast<std::size_t>(x)] = static_cast<float>(
                temperatures[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(x)]);
        // TIFFWriteScanline returns 1 on success and -1 on error, so anything other than 1 stops
        // the loop.
        ok = TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) == 1;
    }
    // The flush runs only if every line was written; the close always runs, so the handle is freed
    // even on failure.
    ok = ok && TIFFFlush(tiff) == 1;
    TIFFClose(tiff);
    if (!ok)
        return core::Status::failure("Cannot write " + path.toStdString() +
                                     (error.empty() ? "." : ": " + error));
    return {};
}

} // namespace

std::string temperatureTiffDescription(const core::COrvexMfDoc &doc)
{
    const core::FrameHeader &h = doc.header();
    const core::TempUnit unit = doc.unit();
    // Header temperatures are stored in tenths; 235 becomes 23.5 before conversion to the
    // document's display unit.
    const auto shown = [unit](int tenths) { return core::toDisplayUnit(tenths * 0.1, unit); };
    std::string text = "Thermavist temperatures\n";
    addLine(text, "unit", unit == core::TempUnit::Fahrenheit ? "F" : "C");
    addLine(text, "width", std::to_string(doc.width()));
    addLine(text, "height", std::to_string(doc.height()));
    addLine(text, "model", fieldText(h.modelName.data(), h.modelName.size()));
    addLine(text, "captureTime", fieldText(h.captureTime.data(), h.captureTime.size()));
    // The stored emissivity is written as its raw integer.
    addLine(text, "emissivity", std::to_string(h.emissivityStored));
    // Distance is also stored in tenths, so 125 is written as 12.5.
    addLine(text, "distance", core::formatFixed(h.distance * 0.1, 1));
    addLine(text, "humidity", std::to_string(h.humidity));
    addLine(text, "reference", core::formatFixed(shown(h.ReferenceTemp), 1));
    addLine(text, "ambient", core::formatFixed(shown(h.ambient), 1));
    addLine(text, "reflected", core::formatFixed(shown(h.reflected), 1));
    return text;
}

core::Status exportTemperatureTiff(const core::COrvexMfDoc &doc, const QString &path,
                                   const ExportProgress &progress)
{
    if (!doc.hasFrame())
        return core::Status::failure("The image has no frame to export.");
    const std::vector<double> temperatures = pixelTemperatures(doc);
    const std::string description = temperatureTiffDescription(doc);
    // writeTiff writes to the temporary path it is given, while its messages name the final path.
    const core::Status written = core::writeFileThrough(path, [&](const QString &temporaryPath) {
        return writeTiff(temporaryPath, path, doc.width(), doc.height(), temperatures, description);
    });
    // Progress is reported only once, in rows and in full, and only after a successful write.
    if (written.ok() && progress)
        progress(doc.height(), doc.height());
    return written;
}

} // namespace tv::formats
