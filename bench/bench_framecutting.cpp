// Frame cutting of the USB families: AcquisitionBackEnd::deliver over streams
// of the emulators' exact frames, handed over in the family's read size, and
// the resident set before and after 10000 frames (nothing may grow per frame).

#include "thermavist/video/usbbackends.h"
#include "thermavist/video/usbemulators.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

#include <unistd.h>

namespace {

using namespace tv::video;

constexpr int kStreamFrames = 8;

// Resident pages of this process, in kB.
double residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

struct Stream {
    std::vector<std::uint8_t> bytes;
    std::size_t readSize = 0;
};

Stream streamOf(const char *code)
{
    UsbCameraEmulator camera(code);
    Stream s;
    for (int f = 0; f < kStreamFrames; ++f) {
        const auto frame = camera.frameAt(f);
        s.bytes.insert(s.bytes.end(), frame.begin(), frame.end());
    }
    s.readSize = usbFamilyOf(code)->readSize;
    return s;
}

// One pass over the stream as the acquisition thread would hand it over; the frames cut.
std::int64_t deliverStream(UsbBackEnd &backEnd, const Stream &s)
{
    std::int64_t frames = 0;
    const std::span<const std::uint8_t> all(s.bytes);
    for (std::size_t at = 0; at < all.size(); at += s.readSize)
        frames += backEnd.deliver(all.subspan(at, std::min(s.readSize, all.size() - at)));
    // The document takes one frame per tick.
    benchmark::DoNotOptimize(backEnd.GetFrame());
    return frames;
}

void cutFrames(benchmark::State &state, const char *code)
{
    const Stream s = streamOf(code);
    UsbBackEnd backEnd(*findCameraModel(code), std::unique_ptr<UsbLink>{}, {});
    std::int64_t frames = 0;
    for (auto _ : state)
        frames += deliverStream(backEnd, s);
    state.SetItemsProcessed(frames);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(s.bytes.size()));
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

void residentSet(benchmark::State &state, const char *code)
{
    const Stream s = streamOf(code);
    UsbBackEnd backEnd(*findCameraModel(code), std::unique_ptr<UsbLink>{}, {});
    // The first pass touches every buffer the back-end sized at construction.
    deliverStream(backEnd, s);
    double before = 0, after = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        before = residentKiB();
        frames = 0;
        while (frames < 10000)
            frames += deliverStream(backEnd, s);
        after = residentKiB();
    }
    state.counters["frames"] = double(frames);
    state.counters["rss_before_kB"] = before;
    state.counters["rss_after_kB"] = after;
    state.counters["rss_growth_kB"] = after - before;
}

} // namespace

BENCHMARK_CAPTURE(cutFrames, R8, "R8");
BENCHMARK_CAPTURE(cutFrames, D9, "D9");
BENCHMARK_CAPTURE(cutFrames, RV8, "RV8");
BENCHMARK_CAPTURE(cutFrames, QA104, "QA104");
BENCHMARK_CAPTURE(cutFrames, QA105, "QA105");
BENCHMARK_CAPTURE(residentSet, R8, "R8")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(residentSet, D9, "D9")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(residentSet, RV8, "RV8")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(residentSet, QA105, "QA105")->Iterations(1)->Unit(benchmark::kMillisecond);
