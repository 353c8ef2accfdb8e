#include "session.h"

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/core/programfolder.h"
#include "thermavist/core/units.h"
#include "thermavist/formats/documentformats.h"

#include <QCoreApplication>

#include <QFileInfo>

#include <cstdio>

namespace tv::cli {

const core::DocumentIo &documentIo()
{
    static const core::DocumentIo io = [] {
        core::DocumentIo table;
        formats::registerDocumentFormats(table, analysis::measuringObjectFactory());
        return table;
    }();
    return io;
}

core::TempUnit OpenedImage::unit() const
{
    return document->unit();
}

double OpenedImage::emissivity() const
{
    return document->converter()->currentEmissivity();
}

double OpenedImage::shown(double celsius) const
{
    return core::toDisplayUnit(celsius, unit());
}

analysis::PictureOptions pictureOptions(const Options &options)
{
    analysis::PictureOptions picture;
    picture.zoom = static_cast<float>(options.zoom);
    picture.objects = options.objects;
    picture.colourBar = options.colourBar;
    picture.programFolder = core::programFolder();
    return picture;
}

core::Result<std::shared_ptr<OpenedImage>> openImage(const std::string &path, const Options &options)
{
    using R = core::Result<std::shared_ptr<OpenedImage>>;
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (!info.exists())
        return R::failure("no such file");
    if (!info.isFile() || !info.isReadable())
        return R::failure("not a readable file");

    auto image = std::make_shared<OpenedImage>();
    // RAW files of an unknown size cannot be asked about here.
    image->answers.setRawSize(std::nullopt);
    image->document = std::make_unique<core::COrvexMfDoc>(image->settings);
    core::COrvexMfDoc &doc = *image->document;
    doc.setIo(&documentIo());
    doc.setQuestions(&image->answers);
    image->render = std::make_shared<analysis::ImageRenderState>(core::programFolder());
    analysis::InstallRenderer(doc, image->render);
    analysis::installAnalysis(doc);
    if (!doc.OnOpenDocument(file, QString::fromStdString(options.readAs))) {
        const QStringList &messages = image->answers.messages();
        std::string reason =
            messages.isEmpty() ? "not a thermal image this program can read" : messages.last().toStdString();
        if (image->answers.rawSizeRequests() > 0)
            reason = "a RAW file of this size needs its width and height";
        return R::failure(reason);
    }
    if (options.unit)
        doc.SetUnit(*options.unit);
    if (options.emissivity) {
        // The override stands for the image's own emissivity, which exports read too.
        doc.editHeader().emissivity = static_cast<std::uint16_t>(*options.emissivity + 0.5);
        doc.editHeader().emissivityStored = static_cast<std::int16_t>(doc.header().emissivity);
        doc.headerChanged();
        doc.Statistics();
    }
    if (options.decimalComma)
        doc.setDecimalPoint(false);
    if (options.palette)
        analysis::LoadPalette(doc, *image->render, *options.palette - 1);
    analysis::recomputeAll(doc);
    return image;
}

std::shared_ptr<OpenedImage> openSingleImage(const Options &options, const std::string &usage)
{
    if (options.files.size() != 1) {
        std::fputs(usage.c_str(), stderr);
        return nullptr;
    }
    auto opened = openImage(options.files[0], options);
    if (!opened.ok()) {
        std::fprintf(stderr, "thermavist-cli: %s: %s\n", options.files[0].c_str(), opened.error().c_str());
        return nullptr;
    }
    return opened.value();
}

} // namespace tv::cli
