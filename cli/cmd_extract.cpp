// thermavist-cli extract: the voice note as WAV and the visible-light picture as BMP or JPEG.

#include "batch.h"
#include "commands.h"
#include "outputs.h"
#include "report.h"
#include "session.h"

#include "thermavist/analysis/pictureexport.h"
#include "thermavist/core/atomicfile.h"
#include "thermavist/core/visiblepicture.h"
#include "thermavist/formats/wav.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace tv::cli {
namespace {

// Writes each opened image's voice note as a WAV file and its visible-light picture as a BMP or
// JPEG file, next to the source or in the --output folder. runExtract checks the options once,
// then runBatch calls a per-file lambda that opens the image and calls writeVoice and writeVisible
// for whichever parts the document holds. Each target is written through writeFileAtomically, and
// the lambda collects one "source -> target" line per written file for report.
core::Status writeVoice(const core::COrvexMfDoc &doc, const QString &target)
{
    // The stored format must decode before any bytes are built; an empty result stops the voice
    // write with a failure instead of building a WAV with no usable format.
    const auto format = formats::WaveFormat::decode(doc.voice().format);
    if (!format)
        return core::Status::failure("the voice note has no valid sound format");
    return core::writeFileAtomically(target, formats::buildWav(*format, doc.voice().samples));
}

core::Status writeVisible(const core::COrvexMfDoc &doc, const QString &target,
                          analysis::PictureEncoding encoding)
{
    // A null picture means the stored data could not be turned into an image, so nothing is
    // encoded or written.
    const core::Picture picture = core::visibleAsPicture(doc.visiblePicture());
    if (picture.isNull())
        return core::Status::failure("the visible picture cannot be decoded");
    // Encoding can fail on its own; its error text is passed up unchanged.
    const auto bytes = analysis::encodePicture(picture.toQImage(), encoding);
    if (!bytes.ok())
        return core::Status::failure(bytes.error());
    return core::writeFileAtomically(target, bytes.value());
}

} // namespace

int runExtract(const Options &options)
{
    if (options.files.empty()) {
        std::fputs("thermavist-cli extract: no files given\n", stderr);
        return 2;
    }
    // An empty --format is allowed and means JPEG; any value other than jpg or bmp is a usage
    // error with exit code 2, found before any file is opened.
    if (!options.format.empty() && options.format != "jpg" && options.format != "bmp") {
        std::fputs("thermavist-cli extract: --format takes jpg or bmp (the visible picture)\n", stderr);
        return 2;
    }
    // Encoding and suffix are chosen once for the whole batch: --format bmp gives Bmp and
    // "-visible.bmp", while "jpg" or no format gives Jpeg and "-visible.jpg".
    const auto encoding =
        options.format == "bmp" ? analysis::PictureEncoding::Bmp : analysis::PictureEncoding::Jpeg;
    const QString pictureSuffix =
        options.format == "bmp" ? QStringLiteral("-visible.bmp") : QStringLiteral("-visible.jpg");
    // An --output that names a plain file or a missing folder is refused up front, so no file of
    // the batch is processed.
    if (!options.output.empty() && !QFileInfo(QString::fromStdString(options.output)).isDir()) {
        std::fputs("thermavist-cli extract: --output must be an existing folder\n", stderr);
        return 2;
    }
    // The lambda captures options, encoding and pictureSuffix by reference and only reads them, so
    // the files can run as options.jobs parallel jobs.
    const auto results = runBatch(options.files, options.jobs, [&](const std::string &file) {
        auto opened = openImage(file, options);
        if (!opened.ok())
            return FileResult{false, {}, opened.error()};
        const core::COrvexMfDoc &doc = *opened.value()->document;
        std::string written;
        // Adds one "file -> target" entry, with a newline only between entries, e.g. "a.is2 ->
        // a-voice.wav\na.is2 -> a-visible.jpg".
        const auto note = [&](const QString &target) {
            written += (written.empty() ? "" : "\n") + file + " -> " + target.toStdString();
        };
        if (doc.hasVoice()) {
            auto target = outputTarget(file, options, baseName(file) + QStringLiteral("-voice.wav"), false);
            // A failure returns what was already written, so a voice note saved before a later
            // picture error is still reported.
            if (!target.ok())
                return FileResult{false, written, target.error()};
            if (const auto status = writeVoice(doc, target.value()); !status.ok())
                return FileResult{false, written, status.error()};
            note(target.value());
        }
        if (doc.hasPicture()) {
            auto target = outputTarget(file, options, baseName(file) + pictureSuffix, false);
            if (!target.ok())
                return FileResult{false, written, target.error()};
            if (const auto status = writeVisible(doc, target.value(), encoding); !status.ok())
                return FileResult{false, written, status.error()};
            note(target.value());
        }
        // A file with neither part still counts as a success, with this line as its output.
        if (written.empty())
            written = file + ": no voice note or visible picture";
        return FileResult{true, written, {}};
    });
    return report(options, results, false);
}

} // namespace tv::cli
