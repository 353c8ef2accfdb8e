// The desktop program's own speed: opening a 640 x 480 image until its
// window is painted, with the main window, bars and routing as a user has
// them. Runs under the offscreen platform; start-up as a whole is timed by
// bench/startup-time.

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

// A 640 x 480 IRI with a 4096-entry curve and ten rectangles.
QByteArray largeIri()
{
    formats::IriImage image;
    image.directory = formats::IriDirectory::fresh13();
    auto &h = image.header;
    h.width = 640;
    h.height = 480;
    h.setModel("QB202");
    h.curveCount = 4096;
    h.CalibrationCurve.resize(4096);
    for (int i = 0; i < 4096; ++i)
        h.CalibrationCurve[std::size_t(i)] = static_cast<std::int16_t>(i / 4 - 200);
    image.pixels.resize(640 * 480);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<std::int16_t>(i % 8000 - 4000);
    for (int i = 0; i < 10; ++i) {
        formats::BoxRecord box;
        box.common.setName("R" + std::to_string(i));
        box.left = 10 * i;
        box.top = 10;
        box.right = 100 + 10 * i;
        box.bottom = 80;
        image.objects.push_back({formats::ObjectType::Rectangle, 1, box});
    }
    const auto bytes = formats::encodeIri(image).value();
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
