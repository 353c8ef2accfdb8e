#include "outputs.h"

#include <QDir>
#include <QFileInfo>

namespace tv::cli {

QString baseName(const std::string &file)
{
    return QFileInfo(QString::fromStdString(file)).completeBaseName();
}

core::Result<QString> outputTarget(const std::string &file, const Options &options, const QString &name,
                                   bool oneOutputInAll,
                                   const std::function<QString(const QString &)> &pathRule)
{
    using R = core::Result<QString>;
    const QFileInfo source(QString::fromStdString(file));
    QString target;
    if (options.output.empty()) {
        target = source.dir().filePath(name);
    } else if (const QFileInfo out(QString::fromStdString(options.output)); out.isDir()) {
        target = QDir(out.filePath()).filePath(name);
    } else if (!oneOutputInAll) {
        return R::failure("--output must be an existing folder when writing several files");
    } else {
        target = pathRule ? pathRule(out.filePath()) : out.filePath();
    }
    // Compared without case: IMAGE.IRI and image.iri are one file on some disks.
    if (QFileInfo(target).absoluteFilePath().compare(source.absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return R::failure("the output would overwrite the image itself; give --output");
    return target;
}

} // namespace tv::cli
