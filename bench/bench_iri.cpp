/*
 * Times the IRI format on the image from largeIriImage: parsing and encoding in memory, and
 * reading and writing a file in the system temporary folder. The in-memory benchmarks encode once
 * and then repeat one step. The file benchmarks each use their own path and remove it afterwards.
 */
#include "bench_iri_image.h"
#include "thermavist/core/atomicfile.h"
#include "thermavist/core/memorytuning.h"
#include "thermavist/formats/iri.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

namespace {

using namespace tv::formats;
using tv::bench::largeIriImage;

void BM_ParseIri(benchmark::State &state)
{
    // Encoded once; value() assumes the encode succeeds.
    const auto bytes = encodeIri(largeIriImage()).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseIri(bytes));
}
BENCHMARK(BM_ParseIri)->Unit(benchmark::kMillisecond);

void BM_EncodeIri(benchmark::State &state)
{
    const auto image = largeIriImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeIri(image));
}
BENCHMARK(BM_EncodeIri)->Unit(benchmark::kMillisecond);

void BM_ReadIriFile(benchmark::State &state)
{
    const QString path = QDir::tempPath() + "/bench-read.IRI";
    // Written once before the loop, so repeated reads of the same file can be served from the page
    // cache.
    writeIriFile(path, largeIriImage());
    for (auto _ : state)
        benchmark::DoNotOptimize(readIriFile(path));
    QFile::remove(path);
}
BENCHMARK(BM_ReadIriFile)->Unit(benchmark::kMillisecond);

// Includes writing a temporary file, reading it back for the checksum, fsync and rename.
void BM_WriteIriFile(benchmark::State &state)
{
    const auto image = largeIriImage();
    const QString path = QDir::tempPath() + "/bench-write.IRI";
    // Each pass overwrites the same path.
    for (auto _ : state)
        benchmark::DoNotOptimize(writeIriFile(path, image));
    QFile::remove(path);
}
BENCHMARK(BM_WriteIriFile)->Unit(benchmark::kMillisecond);

} // namespace
