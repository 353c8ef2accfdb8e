// thermavist-cli mosaic MASTER SECOND --offset DX,DY: two images joined into one.

#include "commands.h"
#include "session.h"

#include "thermavist/analysis/mosaic.h"
#include "thermavist/core/document.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace tv::cli {

int runMosaic(const Options &options)
{
    // Exactly two images and an offset are required; anything else prints usage and exits 2.
    if (options.files.size() != 2 || !options.offset) {
        std::fputs("usage: thermavist-cli mosaic MASTER SECOND --offset DX,DY [--style iri|jpg] [-o FOLDER] "
                   "[--json]\n",
                   stderr);
        return 2;
    }
    // Both opened images are held until the mosaic is saved.
    std::shared_ptr<OpenedImage> images[2];
    for (int i = 0; i < 2; ++i) {
        // The first image that fails to open ends the command with status 1, before the second is
        // tried.
        auto opened = openImage(options.files[static_cast<std::size_t>(i)], options);
        if (!opened.ok()) {
            std::fprintf(stderr, "thermavist-cli: %s: %s\n",
                         options.files[static_cast<std::size_t>(i)].c_str(), opened.error().c_str());
            return 1;
        }
        images[i] = opened.value();
    }
    const QString folder =
        options.output.empty() ? QDir::currentPath() : QString::fromStdString(options.output);
    // Any style other than "jpg", including none, produces an IRI mosaic.
    const auto style = options.style == "jpg" ? analysis::MosaicStyle::Jpg : analysis::MosaicStyle::Iri;
    const QPoint offset(options.offset->first, options.offset->second);
    const auto saved = analysis::saveMosaic(*images[0]->document, *images[1]->document, offset, style, folder,
                                            QDateTime::currentDateTime());
    if (!saved.ok()) {
        std::fprintf(stderr, "thermavist-cli: mosaic: %s\n", saved.error().c_str());
        return 1;
    }
    // The joined size is the union of both frames: a 320 x 240 master and a 320 x 240 second at
    // offset (300, -20) span x 0..619 and y -20..239, giving 620 x 260.
    const QRect whole = QRect(0, 0, images[0]->document->width(), images[0]->document->height()) |
                        QRect(offset, QSize(images[1]->document->width(), images[1]->document->height()));
    if (options.json)
        std::printf("%s\n", QJsonDocument(QJsonObject{{"file", saved.value()},
                                                      {"width", whole.width()},
                                                      {"height", whole.height()}})
                                .toJson(QJsonDocument::Compact)
                                .constData());
    else
        std::printf("%s + %s -> %s (%d x %d)\n", options.files[0].c_str(), options.files[1].c_str(),
                    saved.value().toLocal8Bit().constData(), whole.width(), whole.height());
    return 0;
}

} // namespace tv::cli
