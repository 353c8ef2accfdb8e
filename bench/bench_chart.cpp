// The image chart over a survey of 500 images with five analysis objects
// each (a spot, a rectangle, a circle, a line and a two-point object, beside
// the automatic "Max", "Min" and "S0"): collecting them as "Add Image" does
// (every file opened and measured) and building the chart data file, and the
// text export of that collection.

#include "thermavist/analysis/objectfactory.h"
#include "thermavist/core/atomicfile.h"
#include "thermavist/core/documentio.h"
#include "thermavist/core/memorytuning.h"
#include "thermavist/core/settings.h"
#include "thermavist/formats/documentformats.h"
#include "thermavist/formats/iri.h"
#include "thermavist/report/chartdata.h"
#include "thermavist/report/chartexport.h"
#include "thermavist/report/chartimages.h"
#include "thermavist/report/charttrend.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

using namespace tv;

constexpr int kImages = 500;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

formats::RecordCommon named(const char *name)
{
    formats::RecordCommon common;
    common.setName(name);
    return common;
}

// A 320 × 240 room scene whose hot patch warms from image to image, taken a
// minute apart.
formats::IriImage surveyImage(int index)
{
    formats::IriImage image;
    image.directory = formats::IriDirectory::fresh13();
    auto &h = image.header;
    h.width = kWidth;
    h.height = kHeight;
    h.setModel("QB202");
    h.emissivity = h.emissivityStored = 95;
    h.distance = 20;
    h.humidity = 50;
    h.GainConstant = 98;
    h.curveCount = 4096;
    h.CalibrationCurve.resize(4096);
    for (int i = 0; i < 4096; ++i)
        h.CalibrationCurve[std::size_t(i)] = static_cast<std::int16_t>(i / 4 - 200);
    const QByteArray time = QDateTime(QDate(2024, 3, 1), QTime(8, 0))
                                .addSecs(60 * index)
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                .toLatin1();
    std::copy(time.begin(), time.end(), h.captureTime.begin());
    image.pixels.resize(std::size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool patch = x > 100 && x < 180 && y > 60 && y < 140;
            image.pixels[std::size_t(y) * kWidth + std::size_t(x)] =
                static_cast<std::int16_t>(1100 + (x * 7 + y * 13) % 40 + (patch ? 200 + index % 300 : 0));
        }

    formats::SpotRecord spot{named("S1")};
    spot.position = {140, 100};
    formats::BoxRecord box{named("R1")};
    box.left = 80;
    box.top = 40;
    box.right = 200;
    box.bottom = 160;
    formats::BoxRecord circle{named("C1")};
    circle.left = 20;
    circle.top = 150;
    circle.right = 90;
    circle.bottom = 220;
    formats::LineRecord line{named("L1")};
    line.vertices = {{10, 120}, {310, 120}};
    formats::DeltaTwoRecord delta{named("D1")};
    delta.a = {140, 100};
    delta.b = {20, 20};
    image.objects = {{formats::ObjectType::Spot, 1, spot},
                     {formats::ObjectType::Rectangle, 1, box},
                     {formats::ObjectType::Circle, 1, circle},
                     {formats::ObjectType::Line, 1, line},
                     {formats::ObjectType::DeltaTwo, 1, delta}};
    return image;
}

// The survey's files, written once for the whole program.
struct Survey {
    QTemporaryDir dir;
    QStringList paths;
    core::DocumentIo io;
    core::MemorySettings settings;
    bool ready = false;

    Survey()
    {
        core::keepLargeBuffersInHeap(); // as the programs do at start
        formats::registerDocumentFormats(io, analysis::measuringObjectFactory());
        if (!dir.isValid())
            return;
        for (int i = 0; i < kImages; ++i) {
            const QString path =
                dir.filePath(QStringLiteral("survey%1.IRI").arg(i + 1, 3, 10, QLatin1Char('0')));
            const auto bytes = formats::encodeIri(surveyImage(i));
            QFile file(path);
            if (!bytes.ok() || !file.open(QIODevice::WriteOnly) ||
                file.write(reinterpret_cast<const char *>(bytes->data()), qint64(bytes->size())) !=
                    qint64(bytes->size()))
                return;
            paths << path;
        }
        ready = true;
    }

    // Every image listed as "Add Image" lists it; the message of the first failure.
    std::string collect(report::ImageChartCollection &chart)
    {
        for (const QString &path : paths)
            if (const auto added = report::addImageFile(chart, path, io, settings); !added.ok())
                return added.error();
        return {};
    }
};

Survey &survey()
{
    static Survey s;
    return s;
}

void BM_CollectAndBuildChart500x5(benchmark::State &state)
{
    Survey &s = survey();
    if (!s.ready) {
        state.SkipWithError("cannot write the survey");
        return;
    }
    for (auto _ : state) {
        report::ImageChartCollection chart;
        if (const std::string problem = s.collect(chart); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        // "Build Chart": the data file written, read back and placed on the times.
        const auto file = report::writeChartDataFile(chart, true, s.dir.path());
        if (!file.ok()) {
            state.SkipWithError(file.error().c_str());
            return;
        }
        const auto data = report::readChartDataFile(file.value());
        QFile::remove(file.value());
        if (!data.ok()) {
            state.SkipWithError(data.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(report::buildTrendChart(data.value(), report::chartTimeline(chart)));
    }
    state.counters["images"] = kImages;
}
BENCHMARK(BM_CollectAndBuildChart500x5)->Unit(benchmark::kMillisecond)->Iterations(3);

// The survey collected once for the benchmarks of what follows the collection.
const report::ImageChartCollection &surveyChart()
{
    static const report::ImageChartCollection chart = [] {
        report::ImageChartCollection c;
        if (survey().ready && !survey().collect(c).empty())
            c.clear();
        return c;
    }();
    return chart;
}

void BM_ChartDataBytes500x5(benchmark::State &state)
{
    const auto &chart = surveyChart();
    if (chart.images().empty()) {
        state.SkipWithError("no survey");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(report::chartDataBytes(chart, true));
}
BENCHMARK(BM_ChartDataBytes500x5)->Unit(benchmark::kMillisecond);

void BM_ChartTextTable500x5(benchmark::State &state)
{
    const auto &chart = surveyChart();
    if (chart.images().empty()) {
        state.SkipWithError("no survey");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(report::chartTextTable(chart, true));
}
BENCHMARK(BM_ChartTextTable500x5)->Unit(benchmark::kMillisecond);

// Export Data as text: the table written atomically (with its fsync).
void BM_ExportChartText500x5(benchmark::State &state)
{
    const auto &chart = surveyChart();
    QTemporaryDir dir;
    if (chart.images().empty() || !dir.isValid()) {
        state.SkipWithError("no survey");
        return;
    }
    const QString name = dir.filePath(QStringLiteral("trend"));
    for (auto _ : state)
        if (const auto written = report::exportChartText(name, chart, true); !written.ok()) {
            state.SkipWithError(written.error().c_str());
            return;
        }
    state.counters["series"] = double(chart.series().size());
}
BENCHMARK(BM_ExportChartText500x5)->Unit(benchmark::kMillisecond);

} // namespace
