/*
 * Decides where a command's outputs go and writes pictures. outputTarget places a named output
 * beside its input, in an --output folder or at --output itself, and refuses a target that is the
 * input file. writePictureFile picks the encoding from the path's extension through
 * pictureEncodingOf, encodes the picture, and writes the bytes as one atomic replacement.
 */
#include "outputs.h"

#include "thermavist/core/atomicfile.h"

#include <QDir>
#include <QFileInfo>

namespace tv::cli {

QString baseName(const std::string &file)
{
    // Everything before the last dot: "hall.2.iri" gives "hall.2".
    return QFileInfo(QString::fromStdString(file)).completeBaseName();
}

core::Result<QString> outputTarget(const std::string &file, const Options &options, const QString &name,
                                   bool oneOutputInAll,
                                   const std::function<QString(const QString &)> &pathRule)
{
    using R = core::Result<QString>;
    const QFileInfo source(QString::fromStdString(file));
    QString target;
    // Without --output the output goes into the source file's own folder.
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

std::optional<analysis::PictureEncoding> pictureEncodingOf(const QString &format)
{
    if (format == QLatin1String("bmp"))
        return analysis::PictureEncoding::Bmp;
    if (format == QLatin1String("jpg") || format == QLatin1String("jpeg"))
        return analysis::PictureEncoding::Jpeg;
    if (format == QLatin1String("png"))
        return analysis::PictureEncoding::Png;
    return std::nullopt;
}

core::Status writePictureFile(const QImage &picture, const QString &path)
{
    // Lowercased, so "X.PNG" and "x.png" pick the same encoding. "jpeg" is also accepted through
    // pictureEncodingOf, although the error text names only .jpg.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const auto encoding = pictureEncodingOf(suffix);
    if (!encoding)
        return core::Status::failure("the picture's name must end in .png, .jpg or .bmp");
    const auto bytes = analysis::encodePicture(picture, *encoding);
    if (!bytes.ok())
        return core::Status::failure(bytes.error());
    return core::writeFileAtomically(path, bytes.value());
}

} // namespace tv::cli
