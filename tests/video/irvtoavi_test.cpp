// The conversion of recordings to AVI: values by model, the frame window and
// the palette mapping on hand-computed cases, and AVIs decoded back with
// FFmpeg against a mapping computed here from the recorded bytes.

#include "thermavist/formats/irv.h"
#include "thermavist/video/aviwriter.h"
#include "thermavist/video/irvtoavi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tv::video {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What decodeVideo read: stream size, codec name, and every decoded frame.
struct Decoded {
    int width = 0;
    int height = 0;
    std::string codec;
    // Pixel bytes of a decoded frame.
    std::vector<Bytes> frames; // top-down rows of width × 3 bytes, blue, green, red
};

// Every frame of a video file, as FFmpeg reads it, converted to top-down BGR.
Decoded decodeVideo(const QString &path)
{
    Decoded out;
    AVFormatContext *format = nullptr;
    // A file FFmpeg can't open gives an empty result: zero size, no codec, no frames.
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return out;
    avformat_find_stream_info(format, nullptr);
    // Only the best video stream is decoded; packets of any other stream are skipped.
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index >= 0) {
        const AVCodecParameters *par = format->streams[index]->codecpar;
        const AVCodec *codec = avcodec_find_decoder(par->codec_id);
        AVCodecContext *decoder = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoder, par);
        avcodec_open2(decoder, codec, nullptr);
        // Size and codec come from the stream parameters, so they are known even if no frame
        // decodes.
        out.width = par->width;
        out.height = par->height;
        out.codec = avcodec_get_name(par->codec_id);
        AVPacket *packet = av_packet_alloc();
        AVFrame *frame = av_frame_alloc();
        SwsContext *scale = nullptr;
        // Takes every frame the decoder has ready and converts each to BGR24 at its own size.
        // Point sampling and no resizing let lossless codecs compare byte for byte.
        const auto take = [&] {
            while (avcodec_receive_frame(decoder, frame) >= 0) {
                // The cached context is reused while the frame format and size stay the same.
                scale = sws_getCachedContext(scale, frame->width, frame->height, AVPixelFormat(frame->format),
                                             frame->width, frame->height, AV_PIX_FMT_BGR24, SWS_POINT,
                                             nullptr, nullptr, nullptr);
                Bytes bgr(std::size_t(frame->width) * std::size_t(frame->height) * 3);
                std::uint8_t *dst[1] = {bgr.data()};
                const int dstStride[1] = {frame->width * 3};
                sws_scale(scale, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
                out.frames.push_back(std::move(bgr));
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == index && avcodec_send_packet(decoder, packet) >= 0)
                take();
            av_packet_unref(packet);
        }
        // A null packet puts the decoder into draining, so frames it still holds come out in the
        // last take.
        avcodec_send_packet(decoder, nullptr);
        take();
        sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
    }
    avformat_close_input(&format);
    return out;
}

// The decoded frame's row y against the bitmap's row height - 1 - y.
bool sameAsBitmap(const Bytes &topDown, const Bytes &dib, int width, int height)
{
    // A DIB row may be padded past width × 3 bytes, so only the pixel bytes of each row are
    // compared. DIB rows are stored bottom-up.
    const std::size_t stride = dibRowBytes(width);
    for (int y = 0; y < height; ++y) {
        if (std::memcmp(topDown.data() + std::size_t(y) * std::size_t(width) * 3,
                        dib.data() + std::size_t(height - 1 - y) * stride, std::size_t(width) * 3) != 0)
            return false;
    }
    return true;
}

VideoColours testColours()
{
    VideoColours c{};
    for (int i = 0; i < 256; ++i)
        c[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t((i * 7) & 0xff)};
    return c;
}

TEST(IrvToAvi, FrameSizeAgreesWithEveryLayout)
{
    for (std::string_view code : {"QA102", "QA103", "QB201", "QA101", "QA104", "QA105", "RV8", "R-8", "S3",
                                  "D-1", "D-4", "D-9", "RV9", "??"}) {
        const formats::IrvLayout layout = formats::irvLayoutFor(code);
        const IrvFrameSize size = irvAviFrameSize(layout.camera);
        EXPECT_EQ(size.width, layout.width) << code;
        EXPECT_EQ(size.height, layout.height) << code;
        // The values behind the prefix lie in the record (QA103 and QB201 end one value short).
        const std::size_t need = irvFramePrefixBytes(layout.camera, size.width) +
                                 2 * std::size_t(size.width) * std::size_t(size.height);
        const bool shortByOne = layout.camera == "QA103" || layout.camera == "QB201";
        EXPECT_EQ(need <= layout.recordSize, !shortByOne) << code;
        if (shortByOne) {
            EXPECT_EQ(need, layout.recordSize + 2);
        }
    }
}

TEST(IrvToAvi, ValuesByModelPrefixByteOrderAndAdjustment)
{
    struct Case {
        std::string_view model;
        std::size_t prefix;
        std::uint8_t hi, lo; // the first value's bytes in reading order
        std::int16_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {"QA102", 0,    0xFF, 0xF1, -4},           // big-endian -15, shifted right by 2 (arithmetic)
        {"QA102", 0,    0x40, 0x03, 4096},
        {"QA101", 0,    0x12, 0x34, 0x1234},       // big-endian, unchanged
        {"QA103", 642,  0x30, 0x00, 0x3000 - 8192},
        {"QB201", 642,  0x00, 0x10, 16 - 8192},
        {"RV9",   0,    0x20, 0x01, 1},
        {"QA104", 640,  0x34, 0x12, 0x1234},       // little-endian: low byte first
        {"QA105", 768,  0xFF, 0xFF, -1},
        {"RV8",   768,  0x10, 0x27, 10000},
        {"R8",    2560, 0x01, 0x02, 0x0201},
        {"S3",    2560, 0x00, 0x80, -32768},
        {"D9",    4096, 0x7F, 0x00, 0x007F},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model));
        const IrvFrameSize size = irvAviFrameSize(c.model);
        EXPECT_EQ(irvFramePrefixBytes(c.model, size.width), c.prefix);
        // The player's model names R8 and D9 are looked up by their stored codes R-8 and D-9.
        const formats::IrvLayout layout = formats::irvLayoutFor(c.model == "R8"   ? "R-8"
                                                                : c.model == "D9" ? "D-9"
                                                                                  : c.model);
        Bytes record(layout.recordSize, 0x00);
        // The prefix is filled with 0x5A so that a reader that started inside it would give a
        // wrong first value.
        std::fill(record.begin(), record.begin() + std::ptrdiff_t(c.prefix), std::uint8_t(0x5A));
        record[c.prefix] = c.hi;
        record[c.prefix + 1] = c.lo;
        // For QA102, bytes FF F1 read big-endian are -15, and -15 >> 2 rounds down to -4. Bytes 40
        // 03 are 16387, which shifts to 4096.
        const std::vector<std::int16_t> values = irvFrameValues(c.model, record, size.width, size.height);
        ASSERT_EQ(values.size(), std::size_t(size.width) * std::size_t(size.height));
        EXPECT_EQ(values[0], c.expected);
        // Zero bytes adjust as the model adjusts: -8192 for the models that subtract it.
        const bool subtracts = c.model == "QA103" || c.model == "QB201" || c.model == "RV9";
        EXPECT_EQ(values[1], subtracts ? -8192 : 0);
        EXPECT_EQ(values.back(), subtracts ? -8192 : 0); // QA103/QB201: the value past the record
    }
}

TEST(IrvToAvi, WindowOnHandComputedFrames)
{
    // Takes the vector by value so each call gets its own copy.
    const auto window = [](std::vector<std::int16_t> v) { return irvFrameWindow(v); };
    std::vector<std::int16_t> wide, band, low, flat, negative;
    for (int k = 0; k < 100; ++k) {
        wide.push_back(std::int16_t(2 * k));    // 0, 2, …, 198
        band.push_back(std::int16_t(1000 + k)); // 1000…1099
        low.push_back(std::int16_t(k < 10 ? 0 : 100));
        flat.push_back(50);
        negative.push_back(std::int16_t(k < 10 ? -300 : -200));
    }
    // 5 % of 100 is 5: the fifth value from either end.
    EXPECT_EQ(window(wide), (IrvWindow{8, 190})); // 255 / 183 ≤ 1.8: stays
    // Narrow (255 / 92 > 1.8), median 1049: e = trunc((1 - (128 - 1049 × 1.8)) × 0.5555556) = 978 < 1004:
    // stays.
    EXPECT_EQ(window(band), (IrvWindow{1004, 1095}));
    // Narrow (0…100), median 100: e = trunc(52.99999 × 0.5555556) = 29 ≥ 0:
    // upper = trunc(0 + 141.6666704 - 1) = 140, lower = 29.
    EXPECT_EQ(window(low), (IrvWindow{29, 140}));
    // Median -200: e = trunc(-486.99999 × 0.5555556) = -270 ≥ -300 (truncated towards zero);
    // upper = trunc(-300 + 140.6666704) = -159.
    EXPECT_EQ(window(negative), (IrvWindow{-270, -159}));
    // All equal: e = trunc(-37 × 0.5555556) = -20 < 50: stays one level wide.
    EXPECT_EQ(window(flat), (IrvWindow{50, 50}));
    // The extremes of the value range count in the outermost bins.
    std::vector<std::int16_t> extremes(100, 32767);
    std::fill(extremes.begin(), extremes.begin() + 50, std::int16_t(-32768));
    EXPECT_EQ(window(extremes), (IrvWindow{-32768, 32767}));

    // The scratch histogram gives the same and may hold anything before.
    std::vector<std::int32_t> scratch(kIrvHistogramBins, 12345);
    EXPECT_EQ(irvFrameWindow(low, scratch), (IrvWindow{29, 140}));
}

TEST(IrvToAvi, PaletteIndexOnHandComputedValues)
{
    // Window 0…254: gain 1, offset 0.
    const IrvWindow unit{0, 254};
    // Indices are clamped to 0…255: -5 gives 0 and 300 gives 255.
    EXPECT_EQ(irvPaletteIndex(-5, unit), 0);
    EXPECT_EQ(irvPaletteIndex(0, unit), 0);
    EXPECT_EQ(irvPaletteIndex(100, unit), 100);
    EXPECT_EQ(irvPaletteIndex(254, unit), 254);
    EXPECT_EQ(irvPaletteIndex(300, unit), 255);
    // Window 29…140: gain 255 / 112, offset -255 × 29 / 112 = -66.027.
    const IrvWindow w{29, 140};
    EXPECT_EQ(irvPaletteIndex(29, w), 0);
    EXPECT_EQ(irvPaletteIndex(30, w), 2);    // 2.277
    EXPECT_EQ(irvPaletteIndex(100, w), 161); // 161.652
    EXPECT_EQ(irvPaletteIndex(140, w), 252); // 252.723
    EXPECT_EQ(irvPaletteIndex(142, w), 255); // 257.277
    // Negative window -270…-159: -200 gives 255 × 70 / 112 = 159.375.
    EXPECT_EQ(irvPaletteIndex(-200, IrvWindow{-270, -159}), 159);
    // One level: 255 per level, the window's own value at 0.
    EXPECT_EQ(irvPaletteIndex(50, IrvWindow{50, 50}), 0);
    EXPECT_EQ(irvPaletteIndex(51, IrvWindow{50, 50}), 255);
    // An inverted window maps as one level rather than dividing by zero or less.
    EXPECT_EQ(irvPaletteIndex(9, IrvWindow{10, 5}), 0);
    EXPECT_EQ(irvPaletteIndex(10, IrvWindow{10, 5}), 0);
    EXPECT_EQ(irvPaletteIndex(11, IrvWindow{10, 5}), 255);
}

TEST(IrvToAvi, OutputPathReplacesTheLastFourCharacters)
{
    EXPECT_EQ(irvAviPath(QStringLiteral("/films/OXIR-2026-01-02 030405.irv")),
              QStringLiteral("/films/OXIR-2026-01-02 030405.avi"));
    // "C.IRV" shows the upper-case extension becomes lower-case ".avi".
    EXPECT_EQ(irvAviPath(QStringLiteral("C.IRV")), QStringLiteral("C.avi"));
}

TEST(AviWriter, UncompressedDecodesToExactlyTheBitmaps)
{
    QTemporaryDir dir;
    std::mt19937 random(7);
    // Widths 5 and 33 give 15 and 99 pixel bytes per row, so their DIB rows carry padding that the
    // writer must drop or keep consistently.
    for (const int width : {160, 5, 33}) {
        SCOPED_TRACE(width);
        const int height = 7;
        const QString path = dir.filePath(QStringLiteral("raw%1.avi").arg(width));
        AviWriter writer;
        ASSERT_TRUE(writer.open(path, width, height, 15).ok());
        std::vector<Bytes> frames;
        for (int f = 0; f < 3; ++f) {
            Bytes dib(dibRowBytes(width) * height, 0);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 3 * width; ++x)
                    dib[std::size_t(y) * dibRowBytes(width) + std::size_t(x)] = std::uint8_t(random());
            ASSERT_TRUE(writer.writeFrame(dib).ok());
            frames.push_back(dib);
        }
        // While writing, the output sits elsewhere, and only finish puts it at the path.
        EXPECT_FALSE(QFile::exists(path)); // only finish puts it in place
        ASSERT_TRUE(writer.finish().ok());
        const Decoded decoded = decodeVideo(path);
        EXPECT_EQ(decoded.codec, "rawvideo");
        EXPECT_EQ(decoded.width, width);
        EXPECT_EQ(decoded.height, height);
        ASSERT_EQ(decoded.frames.size(), frames.size());
        for (std::size_t f = 0; f < frames.size(); ++f)
            EXPECT_TRUE(sameAsBitmap(decoded.frames[f], frames[f], width, height)) << f;
    }
    // Only the three finished AVIs remain, hidden files included, so no temporary files are left
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST(AviWriter, CompressedCodecsDecodeToTheirPictures)
{
    QTemporaryDir dir;
    const int width = 64, height = 48;
    Bytes dib(dibRowBytes(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t *p = dib.data() + std::size_t(y) * dibRowBytes(width) + 3 * std::size_t(x);
            // Blue rises with x, green with y, and red is 200 in the top 24 rows of the bitmap, 30
            // below. Rows are stored bottom-up.
            p[0] = std::uint8_t(4 * x), p[1] = std::uint8_t(5 * y), p[2] = std::uint8_t(y < 24 ? 200 : 30);
        }
    for (const AviCodec codec : availableAviCodecs()) {
        SCOPED_TRACE(std::string(aviCodecName(codec)));
        // Each codec's name must map back to the same codec.
        EXPECT_EQ(aviCodecFromName(aviCodecName(codec)), codec);
        const QString path = dir.filePath(QString::fromLatin1(aviCodecName(codec).data()) + ".avi");
        AviWriter writer;
        ASSERT_TRUE(writer.open(path, width, height, 15, codec).ok());
        for (int f = 0; f < 4; ++f)
            ASSERT_TRUE(writer.writeFrame(dib).ok());
        ASSERT_TRUE(writer.finish().ok());
        const Decoded decoded = decodeVideo(path);
        EXPECT_EQ(decoded.codec, aviCodecName(codec));
        ASSERT_EQ(decoded.frames.size(), 4u);
        const bool lossless = codec == AviCodec::Uncompressed || codec == AviCodec::Ffv1;
        if (lossless) {
            EXPECT_TRUE(sameAsBitmap(decoded.frames[3], dib, width, height));
        } else {
            // Lossy: the top-right pixel of the picture is its bottom-up last row's, near enough.
            const std::uint8_t *got = decoded.frames[3].data() + 3 * (width - 1);
            const std::uint8_t *want =
                dib.data() + std::size_t(height - 1) * dibRowBytes(width) + 3 * (width - 1);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[k], want[k], 24) << k;
        }
    }
    // An unknown name gives an empty result.
    EXPECT_FALSE(aviCodecFromName("h264"));
}

TEST(AviWriter, FailuresAndAbandonLeaveNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.avi"));
    {
        // An existing file at the target must survive a failed or abandoned write.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    AviWriter writer;
    ASSERT_TRUE(writer.open(path, 8, 8, 15).ok());
    // A frame of 10 bytes does not match the 8 × 8 size. The error names the file, and the writer
    // closes.
    const auto wrong = writer.writeFrame(Bytes(10));
    EXPECT_FALSE(wrong.ok());
    EXPECT_NE(wrong.error().find("kept.avi"), std::string::npos);
    EXPECT_FALSE(writer.isOpen());
    ASSERT_TRUE(writer.open(path, 8, 8, 15).ok());
    ASSERT_TRUE(writer.writeFrame(Bytes(dibRowBytes(8) * 8)).ok());
    // abandon drops the frame already written and leaves the old file as it was.
    writer.abandon();
    // A zero width and a folder that doesn't exist are both refused at open.
    EXPECT_FALSE(writer.open(path, 0, 8, 15).ok());
    EXPECT_FALSE(writer.open(dir.filePath(QStringLiteral("no/such/folder.avi")), 8, 8, 15).ok());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Only the old file is left, with no temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// An R8 recording of `frames` records, values from a seeded generator.
QString writeR8Recording(const QString &path, int frames, Bytes &file)
{
    const formats::IrvLayout layout = formats::irvLayoutFor("R-8");
    // Only the model code is set, so the other header fields keep their default values.
    formats::IrvHeader h;
    std::memcpy(h.modelCode.data(), "R-8", 3);
    file.assign(formats::irvFrameOffset(layout, frames), 0);
    const auto bytes = formats::encodeIrvHeader(h);
    std::copy(bytes.begin(), bytes.end(), file.begin());
    std::mt19937 random(11);
    for (int f = 0; f < frames; ++f) {
        const std::size_t at = formats::irvFrameOffset(layout, f);
        // The 2560-byte prefix is filled with 0xAB and is never read as values.
        for (std::size_t i = 0; i < 2560; ++i)
            file[at + i] = 0xAB; // camera data, never a value
        // A narrow frame (the median rule applies) and wide ones.
        const int spread = f == 1 ? 60 : 3000;
        for (std::size_t i = 0; i < 160 * 120; ++i) {
            // Value = 4000 + 100 per frame + a draw below the spread, written little-endian after
            // the prefix. The seeded generator makes each run write the same file.
            const int v =
                4000 + f * 100 + int(random() % unsigned(spread)) + (f != 1 && i % 160 < 20 ? 5000 : 0);
            file[at + 2560 + 2 * i] = std::uint8_t(v & 0xff);
            file[at + 2560 + 2 * i + 1] = std::uint8_t(v >> 8);
        }
    }
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(reinterpret_cast<const char *>(file.data()), qint64(file.size()));
    return path;
}

TEST(IrvToAvi, ConvertedFramesAreTheMappingOfTheRecordedValues)
{
    QTemporaryDir dir;
    Bytes file;
    const QString irv = writeR8Recording(dir.filePath(QStringLiteral("OXIR-r8.irv")), 3, file);
    const QString avi = irvAviPath(irv);
    const VideoColours colours = testColours();
    std::vector<std::int64_t> progress;
    const IrvAviResult result =
        convertIrvToAvi(irv, avi, colours, AviCodec::Uncompressed, [&](std::int64_t i, std::int64_t n) {
            progress.push_back(i * 10 + n);
            return true;
        });
    ASSERT_EQ(result.outcome, IrvAviResult::Outcome::Written) << result.error;
    EXPECT_EQ(result.frames, 3);
    // One call per frame: 1, 2 and 3 of 3.
    EXPECT_EQ(progress, (std::vector<std::int64_t>{13, 23, 33}));
    EXPECT_EQ(result.message, QStringLiteral("Save file  to [%1].").arg(avi));

    const Decoded decoded = decodeVideo(avi);
    ASSERT_EQ(decoded.frames.size(), 3u);
    ASSERT_EQ(decoded.width, 160);
    ASSERT_EQ(decoded.height, 120);
    const formats::IrvLayout layout = formats::irvLayoutFor("R-8");
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        // The window from the sorted values: the c-th from either end, the median the N/2-th.
        std::vector<int> v(160 * 120);
        const std::size_t at = formats::irvFrameOffset(layout, f) + 2560;
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = std::int16_t(file[at + 2 * i] | (file[at + 2 * i + 1] << 8));
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        // With 19200 values, c is 960, so lower is sorted[959] and upper is sorted[18240]. The
        // median is sorted[9599].
        const std::size_t c = v.size() * 5 / 100;
        int lower = sorted[c - 1];
        int upper = sorted[v.size() - c];
        // The window counts as narrow when each level gets more than 1.8 palette steps. Only frame
        // 1, with a spread of 60, can be narrow.
        if (255.0 / (upper - lower + 1) > double(1.8f)) {
            const int median = sorted[v.size() / 2 - 1];
            // The constants are used at their float values widened to double.
            const int e = int((1.0 - (128.0 - median * double(1.8f))) * double(0.5555556f));
            EXPECT_EQ(f, 1) << "only the second frame is narrow";
            if (e >= lower) {
                upper = int(lower + 141.6666704195518 - 1);
                lower = e;
            }
        }
        int wrong = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                // The index is 255 × (value - lower) / (upper - lower + 1), truncated and then
                // clamped to 0…255. Each decoded pixel must be that palette entry exactly, since
                // the codec is uncompressed.
                const double t = -255.0 * lower / (upper - lower + 1) +
                                 255.0 / (upper - lower + 1) * v[std::size_t(y * 160 + x)];
                const int index = std::clamp(int(t), 0, 255);
                const std::uint8_t *px = decoded.frames[std::size_t(f)].data() + 3 * std::size_t(y * 160 + x);
                wrong += px[0] != colours[std::size_t(index)][0] || px[1] != colours[std::size_t(index)][1] ||
                         px[2] != colours[std::size_t(index)][2];
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(IrvToAvi, CancelAndUnreadableInputLeaveNoFile)
{
    QTemporaryDir dir;
    Bytes file;
    const QString irv = writeR8Recording(dir.filePath(QStringLiteral("cancel.irv")), 3, file);
    const QString avi = irvAviPath(irv);
    const IrvAviResult cancelled = convertIrvToAvi(irv, avi, testColours(), AviCodec::Uncompressed,
                                                   [](std::int64_t i, std::int64_t) { return i < 2; });
    EXPECT_EQ(cancelled.outcome, IrvAviResult::Outcome::Cancelled);
    EXPECT_FALSE(QFile::exists(avi));
    // Only the input remains; no partly written or temporary AVI is left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("cancel.irv")});

    const IrvAviResult missing = convertIrvToAvi(dir.filePath(QStringLiteral("none.irv")),
                                                 dir.filePath(QStringLiteral("none.avi")), testColours());
    // A missing input is reported as not opened, naming the file, and creates no output.
    EXPECT_EQ(missing.outcome, IrvAviResult::Outcome::NotOpened);
    EXPECT_NE(missing.error.find("none.irv"), std::string::npos);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.avi"))));

    // A missing output folder is reported as a failure naming the output file.
    const IrvAviResult noFolder =
        convertIrvToAvi(irv, dir.filePath(QStringLiteral("gone/x.avi")), testColours());
    EXPECT_EQ(noFolder.outcome, IrvAviResult::Outcome::Failed);
    EXPECT_NE(noFolder.error.find("x.avi"), std::string::npos);
}

TEST(IrvToAvi, NetworkCameraAviIsNeverReplacedByItsOwnFilm)
{
    QTemporaryDir dir;
    const formats::IrvLayout layout = formats::irvLayoutFor("RV9");
    // The RIFF size 0xFF8 is 4088, which covers exactly the 4096-byte AVI. The RV9 recording
    // follows it.
    Bytes avi = {'R', 'I', 'F', 'F', 0xF8, 0x0F, 0x00, 0x00, 'A', 'V', 'I', ' '};
    avi.resize(4096, 0);
    formats::IrvHeader h;
    std::memcpy(h.modelCode.data(), "RV9", 3);
    const auto header = formats::encodeIrvHeader(h);
    // One RV9 record's worth of 0x11 bytes after the header.
    Bytes part(formats::irvFrameOffset(layout, 1), 0x11);
    std::copy(header.begin(), header.end(), part.begin());
    avi.insert(avi.end(), part.begin(), part.end());
    const QString path = dir.filePath(QStringLiteral("net.avi"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char *>(avi.data()), qint64(avi.size()));
    }
    // For "net.avi" the derived output path is the input itself. The conversion must fail and
    // leave the input at its full size, recording included.
    const IrvAviResult same = convertIrvToAvi(path, irvAviPath(path), testColours());
    EXPECT_EQ(same.outcome, IrvAviResult::Outcome::Failed);
    EXPECT_EQ(QFileInfo(path).size(), qint64(avi.size()));

    const QString film = dir.filePath(QStringLiteral("net-film.avi"));
    // A different output path converts the appended recording: one 640 × 480 frame.
    const IrvAviResult other = convertIrvToAvi(path, film, testColours());
    ASSERT_EQ(other.outcome, IrvAviResult::Outcome::Written) << other.error;
    const Decoded decoded = decodeVideo(film);
    EXPECT_EQ(decoded.width, 640);
    EXPECT_EQ(decoded.height, 480);
    EXPECT_EQ(decoded.frames.size(), 1u);
}

} // namespace
} // namespace tv::video
