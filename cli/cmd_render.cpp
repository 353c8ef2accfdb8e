// thermavist-cli render: the rendered picture with objects and colour bar, as BMP, JPEG or PNG.

#include "batch.h"
#include "commands.h"
#include "outputs.h"
#include "report.h"
#include "session.h"

#include "thermavist/analysis/dewpoint.h"
#include "thermavist/analysis/pictureexport.h"
#include "thermavist/core/atomicfile.h"
#include "thermavist/core/document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace tv::cli {
namespace {

// --format wins, lowercased; otherwise the target's suffix is used, with "jpeg" mapped to "jpg",
// so "out.JPEG" gives "jpg".
QString outputFormat(const QString &path, const Options &options)
{
    if (!options.format.empty())
        return QString::fromStdString(options.format).toLower();
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpeg") ? QStringLiteral("jpg") : suffix;
}

} // namespace

int runRender(const Options &options)
{
    if (options.files.empty()) {
        std::fputs("thermavist-cli render: no files given\n", stderr);
        return 2;
    }
    // Each file is handled by this function under runBatch with options.jobs, and every path
    // returns a FileResult instead of printing.
    const auto results = runBatch(options.files, options.jobs, [&](const std::string &file) {
        // The default output name is the file's base name with the --format text, or png when none
        // is given.
        const QString name =
            baseName(file) + u'.' +
            (options.format.empty() ? QStringLiteral("png") : QString::fromStdString(options.format));
        // The last argument is true only when one file is rendered.
        auto target = outputTarget(file, options, name, options.files.size() == 1);
        if (!target.ok())
            return FileResult{false, {}, target.error()};
        auto opened = openImage(file, options);
        if (!opened.ok())
            return FileResult{false, {}, opened.error()};
        // An image with no rendered picture is reported as a failure for that file only.
        if (opened.value()->document->renderedPicture().isNull())
            return FileResult{false, {}, "the image could not be rendered"};
        const QString format = outputFormat(target.value(), options);
        const auto encoding = pictureEncodingOf(format);
        if (!encoding)
            return FileResult{
                false, {}, "unknown picture format '" + format.toStdString() + "' (bmp, jpg or png)"};
        core::COrvexMfDoc &doc = *opened.value()->document;
        // The dew marking is applied only when a threshold is returned, and it replaces the
        // document's rendered picture before the picture is composed.
        if (options.dewPoint) {
            // The pixels at risk of condensation in red (COLORREF: red in the low byte).
            if (const auto threshold =
                    dewRiskThreshold(doc, options.dewPoint->first, options.dewPoint->second)) {
                core::Picture marked = doc.renderedPicture();
                analysis::markDewRisk(marked, doc.pixels(), *threshold, 0x0000FFu);
                doc.setRenderedPicture(std::move(marked));
            }
        }
        auto bytes = analysis::encodePicture(composePicture(doc, pictureOptions(options)), *encoding);
        if (!bytes.ok())
            return FileResult{false, {}, bytes.error()};
        // Encoding finishes before anything is written, and the file is written through
        // writeFileAtomically.
        const auto written = core::writeFileAtomically(target.value(), bytes.value());
        if (!written.ok())
            return FileResult{false, {}, written.error()};
        return FileResult{true, file + " -> " + target.value().toStdString(), {}};
    });
    // report receives every file's result after the batch.
    return report(options, results, false);
}

} // namespace tv::cli
