// Recordings: reading a frame from the page cache, and the conversion of a
// 320 × 240 frame to an AVI picture (values, window, palette, uncompressed write).

#include "thermavist/formats/irv.h"
#include "thermavist/video/aviwriter.h"
#include "thermavist/video/irvplayer.h"
#include "thermavist/video/irvtoavi.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace tv;

// Eight frames; every reader cycles through them with f % kFrames.
constexpr int kFrames = 8;

// A QA103 recording: big-endian values around a warm object on a cool background.
std::vector<std::uint8_t> qa103Recording()
{
    const formats::IrvLayout layout = formats::irvLayoutFor("QA103");
    formats::IrvHeader header;
    std::memcpy(header.modelCode.data(), "QA103", 5);
    header.frameCount = kFrames;
    // Sized to the offset of frame kFrames, which is the end of the last frame. The zero fill
    // covers the header padding and each record's unwritten tail.
    std::vector<std::uint8_t> file(formats::irvFrameOffset(layout, kFrames), 0);
    const auto h = formats::encodeIrvHeader(header);
    std::copy(h.begin(), h.end(), file.begin());
    // A fixed seed makes the recording the same on every run.
    std::mt19937 random(3);
    for (int f = 0; f < kFrames; ++f) {
        std::uint8_t *record = file.data() + formats::irvFrameOffset(layout, f);
        for (int i = 0; i < 320 * 240; ++i) {
            const int x = i % 320, y = i / 320;
            // A warm disc of radius 60 around (160, 120), since 60² = 3600.
            const bool warm = (x - 160) * (x - 160) + (y - 120) * (y - 120) < 3600;
            // Warm pixels get 8192 + 2500 + noise (0 to 199) + frame index; for example, frame 2
            // gives 10694 to 10893. Cool pixels use 1200 in place of 2500.
            const int v = 8192 + (warm ? 2500 : 1200) + int(random() % 200) + f;
            // The record ends one value short of the frame.
            if (642 + 2 * i + 1 >= int(layout.recordSize))
                break;
            // Values start at byte 642 of the record, high byte first. For example, 10694 = 0x29C6
            // is stored as 0x29 then 0xC6.
            record[642 + 2 * i] = std::uint8_t(v >> 8);
            record[642 + 2 * i + 1] = std::uint8_t(v & 0xff);
        }
    }
    return file;
}

QString writeRecording(const QString &path)
{
    const auto bytes = qa103Recording();
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
    return path;
}

QString scratchFolder()
{
    // /dev/shm, when present, keeps the file in memory, so disk speed does not enter the timings.
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

video::VideoColours greyColours()
{
    video::VideoColours c{};
    for (int i = 0; i < 256; ++i)
        c[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(255 - i)};
    return c;
}

// One frame from the page cache: pread of the record into the player's buffer.
void BM_ReadFramePageCache320x240(benchmark::State &state)
{
    // The file is written just before opening, so its pages are already in the page cache.
    const QString path = writeRecording(scratchFolder() + QStringLiteral("/bench-read.irv"));
    video::IrvPlayer player(path);
    if (!player.Open()) {
        state.SkipWithError(player.error().c_str());
        return;
    }
    std::int64_t i = 0;
    // The record number advances on each pass and wraps at kFrames, so consecutive passes read
    // different records.
    for (auto _ : state) {
        // Alternate records so that every pass reads.
        benchmark::DoNotOptimize(player.readRecord(i++ % kFrames));
    }
    // Bytes processed are iterations × record size, so the rate is the read throughput.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(player.recordSize()));
    QFile::remove(path);
}
BENCHMARK(BM_ReadFramePageCache320x240);

// Values, window and picture of one frame: the conversion without the file.
void BM_IrvFramePicture320x240(benchmark::State &state)
{
    const auto file = qa103Recording();
    const formats::IrvLayout layout = formats::irvLayoutFor("QA103");
    std::vector<std::int16_t> values(320 * 240);
    // The histogram, values and picture buffers are allocated once and reused, so no allocation is
    // timed.
    std::vector<std::int32_t> histogram(video::kIrvHistogramBins);
    // Each of the 240 rows takes dibRowBytes(320) bytes.
    std::vector<std::uint8_t> picture(video::dibRowBytes(320) * 240);
    const video::VideoColours colours = greyColours();
    std::int64_t f = 0;
    for (auto _ : state) {
        const std::span<const std::uint8_t> record(
            file.data() + formats::irvFrameOffset(layout, f++ % kFrames), layout.recordSize);
        video::irvFrameValues("QA103", record, 320, 240, values);
        // The window comes from this frame's own values, through the shared histogram, and sets
        // the mapping of the picture.
        video::irvFramePicture(values, 320, 240, video::irvFrameWindow(values, histogram), colours, picture);
        benchmark::DoNotOptimize(picture.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}
BENCHMARK(BM_IrvFramePicture320x240);

// The whole per-frame conversion: the picture and its uncompressed AVI frame
// written to a file in memory (/dev/shm), restarted every 500 frames.
void BM_IrvToAviFrame320x240(benchmark::State &state)
{
    const auto file = qa103Recording();
    const formats::IrvLayout layout = formats::irvLayoutFor("QA103");
    std::vector<std::int16_t> values(320 * 240);
    std::vector<std::int32_t> histogram(video::kIrvHistogramBins);
    std::vector<std::uint8_t> picture(video::dibRowBytes(320) * 240);
    const video::VideoColours colours = greyColours();
    const QString path = scratchFolder() + QStringLiteral("/bench-film.avi");
    video::AviWriter writer;
    std::int64_t f = 0;
    for (auto _ : state) {
        // The writer opens on the first pass, and again after 500 frames so the file stays
        // bounded. Timing pauses around abandon and open, so only frame conversion and writing are
        // measured.
        if (!writer.isOpen() || writer.framesWritten() >= 500) {
            state.PauseTiming();
            writer.abandon();
            if (const auto opened = writer.open(path, 320, 240, video::kIrvAviFramesPerSecond);
                !opened.ok()) {
                state.SkipWithError(opened.error().c_str());
                // On a failed open or write, break leaves the loop so the writer is still
                // abandoned below.
                break;
            }
            state.ResumeTiming();
        }
        const std::span<const std::uint8_t> record(
            file.data() + formats::irvFrameOffset(layout, f++ % kFrames), layout.recordSize);
        video::irvFrameValues("QA103", record, 320, 240, values);
        video::irvFramePicture(values, 320, 240, video::irvFrameWindow(values, histogram), colours, picture);
        if (const auto written = writer.writeFrame(picture); !written.ok()) {
            state.SkipWithError(written.error().c_str());
            break;
        }
    }
    writer.abandon();
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}
BENCHMARK(BM_IrvToAviFrame320x240);

} // namespace
