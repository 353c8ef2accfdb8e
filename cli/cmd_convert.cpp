// thermavist-cli convert: any readable image to IRI, the save flow without questions.

#include "batch.h"
#include "commands.h"
#include "outputs.h"
#include "report.h"
#include "session.h"

#include <cstdio>

namespace tv::cli {

// Returns 2 before any work when no files are given. Otherwise each file is handled by runBatch
// with up to options.jobs at a time. The output target is worked out before the image is opened,
// so a file whose target is refused is never read.
int runConvert(const Options &options)
{
    if (options.files.empty()) {
        std::fputs("thermavist-cli convert: no files given\n", stderr);
        return 2;
    }
    const auto results = runBatch(options.files, options.jobs, [&](const std::string &file) {
        // The name offered is the base name plus ".IRI". The last argument tells outputTarget
        // whether this is the only file of the run.
        auto target =
            outputTarget(file, options, baseName(file) + QStringLiteral(".IRI"), options.files.size() == 1);
        if (!target.ok())
            return FileResult{false, {}, target.error()};
        auto image = openImage(file, options);
        if (!image.ok())
            return FileResult{false, {}, image.error()};
        core::COrvexMfDoc &doc = *image.value()->document;
        // When saving fails, the newest message collected in the image's answers becomes the
        // error. If no message was collected, a generic text is used.
        if (!doc.SaveDocument(target.value())) {
            const QStringList &messages = image.value()->answers.messages();
            return FileResult{
                false, {}, messages.isEmpty() ? "saving failed" : messages.last().toStdString()};
        }
        return FileResult{true, file + " -> " + target.value().toStdString(), {}};
    });
    return report(options, results, false);
}

} // namespace tv::cli
