// thermavist-cli convert: any readable image to IRI, the save flow without questions.

#include "batch.h"
#include "commands.h"
#include "report.h"
#include "session.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace tv::cli {
namespace {

// Where a file is converted to: beside it with the extension "IRI", or into the
// output folder, or (for one file) the output path itself.
core::Result<QString> targetFor(const std::string &file, const Options &options)
{
    using R = core::Result<QString>;
    const QFileInfo source(QString::fromStdString(file));
    const QString name = source.completeBaseName() + QStringLiteral(".IRI");
    if (!options.output.empty()) {
        const QFileInfo out(QString::fromStdString(options.output));
        if (out.isDir())
            return QDir(out.filePath()).filePath(name);
        if (options.files.size() > 1)
            return R::failure("--output must be a folder when converting several files");
        return out.filePath();
    }
    const QString target = source.dir().filePath(name);
    if (QFileInfo(target).absoluteFilePath().compare(source.absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return R::failure("converting would overwrite the original; give --output");
    return target;
}

} // namespace

int runConvert(const Options &options)
{
    if (options.files.empty()) {
        std::fputs("thermavist-cli convert: no files given\n", stderr);
        return 2;
    }
    const auto results = runBatch(options.files, options.jobs, [&](const std::string &file) {
        auto target = targetFor(file, options);
        if (!target.ok())
            return FileResult{false, {}, target.error()};
        auto image = openImage(file, options);
        if (!image.ok())
            return FileResult{false, {}, image.error()};
        core::COrvexMfDoc &doc = *image.value()->document;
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
