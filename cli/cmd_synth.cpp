// thermavist-cli synth: writes the synthetic sample images in any of the file
// formats and camera layouts the readers take (--format; "list" names them).

#include "commands.h"
#include "scenes.h"
#include "synth_formats.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/programfolder.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace tv::cli {
namespace {

// One row per kind: the name padded to 14 columns, then the extension and the description.
void listKinds()
{
    for (const SynthKind &kind : synthKinds())
        std::printf("%-14s %s  %s\n", kind.name, kind.extension, kind.description);
    std::printf("\nThe cabinet carries the voice note and the visible picture where the format has them.\n");
}

} // namespace

int runSynth(const Options &options)
{
    // Checked before parsing, so "list" is never taken as a format name.
    if (options.format == "list") {
        listKinds();
        return 0;
    }
    // The formats are checked before anything is written.
    auto kinds = parseSynthKinds(options.format.empty() ? std::string_view("iri") : options.format);
    // A bad format exits with 2 before the output folder is created.
    if (!kinds.ok()) {
        std::fprintf(stderr, "thermavist-cli synth: %s\n", kinds.error().c_str());
        return 2;
    }
    // The output defaults to the current folder; mkpath also succeeds when the folder already
    // exists.
    const QString folder = QString::fromStdString(options.output.empty() ? std::string(".") : options.output);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "thermavist-cli synth: cannot create %s\n", folder.toLocal8Bit().constData());
        return 1;
    }
    const QString programFolder = core::programFolder();
    // Without file arguments, every scene from sceneNames() is written; otherwise each argument
    // names a scene.
    std::vector<std::string> names = options.files.empty() ? sceneNames() : options.files;
    // Any failure sets the status to 1, but the loops continue, so the remaining scenes, kinds and
    // files are still written.
    int status = 0;
    for (const std::string &name : names) {
        auto scene = makeScene(name, programFolder);
        if (!scene.ok()) {
            std::fprintf(stderr, "thermavist-cli synth: %s\n", scene.error().c_str());
            status = 1;
            continue;
        }
        for (const SynthKind *kind : kinds.value()) {
            // One kind may produce several files, and each is written and printed on its own.
            auto files = synthesize(scene.value(), *kind, programFolder);
            if (!files.ok()) {
                std::fprintf(stderr, "thermavist-cli synth: %s as %s: %s\n", name.c_str(), kind->name,
                             files.error().c_str());
                status = 1;
                continue;
            }
            for (const SynthFile &file : files.value()) {
                const QString path = QDir(folder).filePath(QString::fromStdString(file.name));
                // A file whose write fails is neither printed nor retried.
                if (const auto written = core::writeFileAtomically(path, file.bytes); !written.ok()) {
                    std::fprintf(stderr, "thermavist-cli synth: %s\n", written.error().c_str());
                    status = 1;
                    continue;
                }
                std::printf("%s\n", qUtf8Printable(path));
            }
        }
    }
    return status;
}

} // namespace tv::cli
