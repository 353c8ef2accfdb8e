// The desktop program's own speed: opening a 640 x 480 image until its
// window is painted, with the main window, bars and routing as a user has
// them. Runs under the offscreen platform; start-up as a whole is timed by
// bench/startup-time.

#include "bench_iri_image.h"
#include "thermavist/app/appcore.h"
#include "thermavist/app/ui/documentwindow.h"
#include "thermavist/app/ui/mainwindow.h"
#include "thermavist/core/atomicfile.h"
#include "thermavist/core/memorytuning.h"
#include "thermavist/core/programfolder.h"
#include "thermavist/formats/iri.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

namespace {

using namespace tv;

// The 640 x 480 image of the IRI benchmarks, as a file's bytes.
QByteArray largeIri()
{
    const auto bytes = formats::encodeIri(bench::largeIriImage()).value();
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

void BM_OpenAndPaint640x480(benchmark::State &state)
{
    QTemporaryDir root;
    app::Folders folders;
    folders.application = core::locateProgramFolder(QCoreApplication::applicationDirPath() + "/../bin");
    folders.config = root.path() + "/config/";
    folders.data = root.path() + "/data/";
    folders.documents = root.path() + "/Documents";
    folders.executable = folders.application + "thermavist";
    app::AppCore core(folders, false);
    app::StartupOptions options;
    options.registerFileTypes = false;
    options.suppressTips = true;
    core.startUp(options);
    const QString path = root.path() + "/large.IRI";
    if (!core::writeFileAtomically(path, largeIri())) {
        state.SkipWithError("cannot write the image");
        return;
    }
    app::ui::MainWindow window(core);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (!window.openDocument(path)) {
            state.SkipWithError("cannot open the image");
            return;
        }
        app::ui::DocumentWindow *view = window.activeDocument();
        view->repaint(); // paints now, as the first expose would
        state.PauseTiming();
        delete window.workspace()->activeSubWindow();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndPaint640x480)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    core::keepLargeBuffersInHeap();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
