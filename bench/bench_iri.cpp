#include "thermavist/core/atomicfile.h"
#include "thermavist/core/memorytuning.h"
#include "thermavist/formats/iri.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

namespace {

using namespace tv::formats;

// A 640 x 480 frame with a 4096-entry curve and a few analysis objects.
IriImage largeImage()
{
    tv::core::keepLargeBuffersInHeap(); // as the programs do at start
    IriImage image;
    image.directory = IriDirectory::fresh13();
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
        BoxRecord box;
        box.common.setName("R" + std::to_string(i));
        box.left = i;
        box.right = 100 + i;
        box.bottom = 50;
        image.objects.push_back({ObjectType::Rectangle, 1, box});
    }
    return image;
}

void BM_ParseIri(benchmark::State &state)
{
    const auto bytes = encodeIri(largeImage()).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseIri(bytes));
}
BENCHMARK(BM_ParseIri)->Unit(benchmark::kMillisecond);

void BM_EncodeIri(benchmark::State &state)
{
    const auto image = largeImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeIri(image));
}
BENCHMARK(BM_EncodeIri)->Unit(benchmark::kMillisecond);

void BM_ReadIriFile(benchmark::State &state)
{
    const QString path = QDir::tempPath() + "/bench-read.IRI";
    writeIriFile(path, largeImage());
    for (auto _ : state)
        benchmark::DoNotOptimize(readIriFile(path));
    QFile::remove(path);
}
BENCHMARK(BM_ReadIriFile)->Unit(benchmark::kMillisecond);

// Includes writing a temporary file, reading it back for the checksum, fsync and rename.
void BM_WriteIriFile(benchmark::State &state)
{
    const auto image = largeImage();
    const QString path = QDir::tempPath() + "/bench-write.IRI";
    for (auto _ : state)
        benchmark::DoNotOptimize(writeIriFile(path, image));
    QFile::remove(path);
}
BENCHMARK(BM_WriteIriFile)->Unit(benchmark::kMillisecond);

} // namespace
