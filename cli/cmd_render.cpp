// thermavist-cli render: the rendered picture with objects and colour bar, as BMP, JPEG or PNG.

#include "batch.h"
#include "commands.h"
#include "report.h"
#include "session.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/gauge.h"
#include "thermavist/analysis/palette.h"
#include "thermavist/core/picturecodec.h"
#include "thermavist/formats/atomicfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

namespace tv::cli {
namespace {

constexpr int kColourBarWidth = 88;

QString outputFormat(const QString &path, const Options &options)
{
    if (!options.format.empty())
        return QString::fromStdString(options.format).toLower();
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpeg") ? QStringLiteral("jpg") : suffix;
}

core::Result<QString> targetFor(const std::string &file, const Options &options)
{
    using R = core::Result<QString>;
    const QFileInfo source(QString::fromStdString(file));
    const QString ext =
        options.format.empty() ? QStringLiteral("png") : QString::fromStdString(options.format);
    const QString name = source.completeBaseName() + u'.' + ext;
    if (options.output.empty())
        return source.dir().filePath(name);
    const QFileInfo out(QString::fromStdString(options.output));
    if (out.isDir())
        return QDir(out.filePath()).filePath(name);
    if (options.files.size() > 1)
        return R::failure("--output must be a folder when rendering several files");
    return out.filePath();
}

QImage composed(const OpenedImage &image, const Options &options)
{
    const core::COrvexMfDoc &doc = *image.document;
    const QImage thermal = doc.renderedPicture().toQImage();
    const int width = qRound(thermal.width() * options.zoom);
    const int height = qRound(thermal.height() * options.zoom);
    QImage out(width + (options.colourBar ? kColourBarWidth : 0), height, QImage::Format_RGB888);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(QRect(0, 0, width, height), thermal);
    if (options.objects) {
        painter.setRenderHint(QPainter::Antialiasing);
        for (const auto &object : doc.objects()) {
            const auto *measuring = dynamic_cast<const analysis::AnalysisObject *>(object.get());
            if (measuring && measuring->visible())
                measuring->draw(painter, static_cast<float>(options.zoom));
        }
    }
    if (options.colourBar) {
        analysis::GaugeInput gauge;
        const QString appDir = QCoreApplication::applicationDirPath() + u'/';
        gauge.strip = QImage(analysis::paletteStripPath(appDir, std::max(doc.paletteNumber(), 0)));
        gauge.upperTemp10 = doc.displayRange().upperTemp10;
        gauge.lowerTemp10 = doc.displayRange().lowerTemp10;
        gauge.unit = doc.unit();
        gauge.decimalComma = !doc.decimalPoint();
        analysis::DrawColourBar(painter, width, height, gauge);
    }
    return out;
}

core::Result<std::vector<std::uint8_t>> encode(const QImage &image, const QString &format)
{
    using R = core::Result<std::vector<std::uint8_t>>;
    if (format == QLatin1String("bmp"))
        return core::encodeBmp(core::Picture::fromQImage(image));
    if (format == QLatin1String("jpg"))
        return core::encodeJpeg(core::Picture::fromQImage(image), 90);
    if (format == QLatin1String("png")) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!QImageWriter(&buffer, "png").write(image))
            return R::failure("PNG encoding failed");
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
    return R::failure("unknown picture format '" + format.toStdString() + "' (bmp, jpg or png)");
}

} // namespace

int runRender(const Options &options)
{
    if (options.files.empty()) {
        std::fputs("thermavist-cli render: no files given\n", stderr);
        return 2;
    }
    const auto results = runBatch(options.files, options.jobs, [&](const std::string &file) {
        auto target = targetFor(file, options);
        if (!target.ok())
            return FileResult{false, {}, target.error()};
        auto opened = openImage(file, options);
        if (!opened.ok())
            return FileResult{false, {}, opened.error()};
        if (opened.value()->document->renderedPicture().isNull())
            return FileResult{false, {}, "the image could not be rendered"};
        auto bytes = encode(composed(*opened.value(), options), outputFormat(target.value(), options));
        if (!bytes.ok())
            return FileResult{false, {}, bytes.error()};
        const auto written =
            formats::writeFileAtomically(QFile::encodeName(target.value()).toStdString(), bytes.value());
        if (!written.ok())
            return FileResult{false, {}, written.error()};
        return FileResult{true, file + " -> " + target.value().toStdString(), {}};
    });
    return report(options, results, false);
}

} // namespace tv::cli
