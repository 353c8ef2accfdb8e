// IRV recordings of every model code: a few frames of the scene panning
// sideways, laid out as each camera's records hold them, written through the
// recording writer with fixed clocks so that the files are reproducible.

#include "synth_formats.h"
#include "synth_media.h"

#include "thermavist/core/picturecodec.h"
#include "thermavist/formats/irv.h"
#include "thermavist/video/irvwriter.h"
#include "thermavist/video/rv9recording.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

namespace tv::cli {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Eight frames 40 ms apart, each panned 6 pixels further than the one before, so the last frame is
// shifted by 42 pixels and starts at 280 ms.
constexpr int kFrames = 8;
constexpr int kFrameMs = 40; // 25 frames per second
constexpr int kPanPerFrame = 6;

// How a family stores the picture in its record.
enum class Values { LittleEndian, BigEndianShifted2, BigEndianPlus8192, BigEndian };

// One recording kind: `kind` names it to the user, `stored` is the model code passed to the writer
// and the layout lookup, `tableValues` is the length of the camera table, with 0 for no table.
struct IrvVariant {
    const char *kind;
    const char *stored;
    const char *description;
    std::size_t prefix; // bytes in front of the picture
    Values values;
    bool marker;        // QA104/QA105 records begin with the frame marker
    int visibleDivisor; // 'V' recordings: 1 frame scan
    bool inverted;
    std::size_t tableValues;
};

// The position in this array is the variant number that irvSynthKinds hands out and synthIrv
// takes.
constexpr IrvVariant kVariants[] = {
    {"irv-qa102", "QA102", "QA102 recording, 320 x 256", 0, Values::BigEndianShifted2, false, 0, false, 0},
    {"irv-qa103", "QA103", "QA103 recording, 320 x 240", 642, Values::BigEndianPlus8192, false, 0, false, 0},
    {"irv-qb201", "QB201", "QB201 recording, 320 x 240", 642, Values::BigEndianPlus8192, false, 0, false, 0},
    {"irv-qa101", "QA101", "QA101 recording, 320 x 240, curve index 1", 0, Values::BigEndian, false, 0, false,
     0},
    {"irv-qa104", "QA104", "QA104 recording, 320 x 240", 640, Values::LittleEndian, true, 0, false, 0},
    {"irv-qa104-v", "QA104", "QA104 recording with visible pictures", 640, Values::LittleEndian, true, 1,
     false, 0},
    {"irv-qa105", "QA105", "QA105 recording, 384 x 288", 768, Values::LittleEndian, true, 0, false, 0},
    {"irv-qa105-inv", "QA105", "QA105 recording in inverted-data mode", 768, Values::LittleEndian, true, 0,
     true, 0},
    {"irv-rv8", "RV8", "RV8 recording, 384 x 288", 768, Values::LittleEndian, false, 0, false, 0},
    {"irv-r8", "R-8", "R8 recording, 160 x 120, 12288-value table", 2560, Values::LittleEndian, false, 0,
     false, 12288},
    {"irv-r8-4096", "R-8", "R8 recording, 160 x 120, 4096-value table", 2560, Values::LittleEndian, false, 0,
     false, 4096},
    {"irv-s3", "S3", "S3 recording, 160 x 120", 2560, Values::LittleEndian, false, 0, false, 12288},
    {"irv-d1", "D-1", "D-1 (S3-type) recording, 160 x 120", 2560, Values::LittleEndian, false, 0, false, 0},
    {"irv-d2", "D-2", "D-2 (S3-type) recording, 160 x 120", 2560, Values::LittleEndian, false, 0, false, 0},
    {"irv-d4", "D-4", "D-4 (S3-type) recording, 160 x 120", 2560, Values::LittleEndian, false, 0, false, 0},
    {"irv-d9", "D-9", "D9 recording, 384 x 288", 4096, Values::LittleEndian, false, 0, false, 12288},
    {"irv-rv9", "RV9", "RV9 recording and its AVI film with the recording appended", 0,
     Values::BigEndianPlus8192, false, 0, false, 32768},
};

// Written at the start of every record whose variant has `marker` set.
constexpr std::uint8_t kMarker[] = {0x00, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7F};
// Bytes 10 and 11 behind the marker when the camera sends inverted data.
constexpr std::uint8_t kInvertedMode[] = {0x3C, 0x75};
// QA105: the values with these indices are stored inverted.
constexpr std::size_t kInvertedFirst = 384, kInvertedLast = 110975;

// The scene's counts at the camera's size, panned `shift` pixels to the left.
std::vector<std::int16_t> sceneFrame(const Scene &scene, int width, int height, int shift)
{
    // A nearest-neighbour resample. The source column wraps round modulo the scene width, so the
    // pan never runs off the edge. For example, with a 320-pixel scene, a 384-pixel camera, x =
    // 383 and shift = 42: 383·320/384 = 319, plus 42 is 361, and 361 mod 320 gives column 41.
    const int sw = scene.header.width, sh = scene.header.height;
    std::vector<std::int16_t> out(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const int sy = std::min(sh - 1, y * sh / height);
        for (int x = 0; x < width; ++x) {
            const int sx = (x * sw / width + shift) % sw;
            out[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                scene.pixels[std::size_t(sy) * std::size_t(sw) + std::size_t(sx)];
        }
    }
    return out;
}

// The record keeps the size the layout gives it, zero-filled. Pixel values start at the variant's
// prefix, two bytes each, and the marker (when there is one) fills the front of the prefix.
Bytes frameRecord(const IrvVariant &v, const formats::IrvLayout &layout, const std::vector<std::int16_t> &ad)
{
    Bytes record(layout.recordSize, 0);
    if (v.marker) {
        std::copy(std::begin(kMarker), std::end(kMarker), record.begin());
        if (v.inverted)
            std::copy(std::begin(kInvertedMode), std::end(kInvertedMode), record.begin() + 10);
    }
    for (std::size_t i = 0; i < ad.size(); ++i) {
        const std::size_t at = v.prefix + 2 * i;
        if (at + 2 > record.size())
            break; // QA103/QB201: the 642-byte prefix leaves no room for the last value
        int value = ad[i];
        // Inverted mode stores 16383 minus the value, so 1000 is stored as 15383.
        if (v.inverted && v.prefix / 2 + i >= kInvertedFirst && v.prefix / 2 + i <= kInvertedLast)
            value = 16383 - value;
        // Each family's transform is applied before the byte order. For example, 1000 is stored as
        // 4000 when shifted by two bits and as 9192 with 8192 added. Going through int16 wraps any
        // result that overflows instead of clamping it.
        std::uint16_t stored = 0;
        switch (v.values) {
        case Values::LittleEndian:
        case Values::BigEndian: stored = std::uint16_t(std::int16_t(value)); break;
        case Values::BigEndianShifted2: stored = std::uint16_t(std::int16_t(value * 4)); break;
        case Values::BigEndianPlus8192: stored = std::uint16_t(std::int16_t(value + 8192)); break;
        }
        const bool little = v.values == Values::LittleEndian;
        record[at] = std::uint8_t(little ? stored & 0xFF : stored >> 8);
        record[at + 1] = std::uint8_t(little ? stored >> 8 : stored & 0xFF);
    }
    return record;
}

// The scene's curve stretched to the variant's table length, written low byte first.
Bytes cameraTable(const Scene &scene, std::size_t values)
{
    Bytes table;
    table.reserve(2 * values);
    for (const std::int16_t v : stretchedCurve(scene.header.CalibrationCurve, values)) {
        table.push_back(std::uint8_t(std::uint16_t(v) & 0xFF));
        table.push_back(std::uint8_t(std::uint16_t(v) >> 8));
    }
    return table;
}

// The picture is scaled to 768 × 576, ignoring the aspect ratio. Qualities are tried from high to
// low until the JPEG fits the recording's visible block. A failed encoding is returned at once and
// not retried.
core::Result<Bytes> visibleJpeg(const Scene &scene)
{
    const core::Picture picture = core::Picture::fromQImage(
        visiblePicture(scene).toQImage().scaled(768, 576, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    for (const int quality : {85, 70, 50, 30}) {
        auto jpeg = core::encodeJpeg(picture, quality);
        if (!jpeg.ok() || jpeg.value().size() <= formats::kIrvVisibleBlockSize)
            return jpeg;
    }
    return core::Result<Bytes>::failure("the visible picture does not fit its block");
}

// The RV9 picture stream: the frame in grey, white hot.
core::Picture greyPicture(const std::vector<std::int16_t> &ad, int width, int height)
{
    // A linear stretch, lowest value to 0 and highest to 255. The span is at least 1, so a flat
    // frame turns black and never divides by zero.
    const auto [low, high] = std::minmax_element(ad.begin(), ad.end());
    const int span = std::max(1, int(*high) - int(*low));
    core::Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto g = std::uint8_t(
                (int(ad[std::size_t(y) * std::size_t(width) + std::size_t(x)]) - *low) * 255 / span);
            picture.setPixel(x, y, {g, g, g});
        }
    }
    return picture;
}

core::Result<Bytes> readBack(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return core::Result<Bytes>::failure("cannot read back " + path.toStdString());
    const QByteArray bytes = file.readAll();
    return Bytes(bytes.begin(), bytes.end());
}

// Both clocks capture `ticks` by reference: advancing the caller's counter moves the tick clock
// and the wall clock (start plus ticks in milliseconds) together. The counter must therefore
// outlive the writer.
void useFixedClocks(video::IrvWriter &writer, const QDateTime &start, const std::int64_t &ticks)
{
    writer.setTickClock([&ticks] { return ticks; });
    writer.setWallClock([start, &ticks] { return start.addMSecs(ticks); });
    // The bytes are kept in memory and saved by the caller, which checks the disk.
    writer.setFreeSpaceProbe([](const QString &) { return std::optional<std::uint64_t>(); });
}

} // namespace

// Each kind carries its index into kVariants, which synthIrv takes back as `variant`.
std::vector<SynthKind> irvSynthKinds()
{
    std::vector<SynthKind> kinds;
    for (std::size_t i = 0; i < std::size(kVariants); ++i)
        kinds.push_back({kVariants[i].kind, "irv", kVariants[i].description, SynthFamily::Irv, int(i)});
    return kinds;
}

core::Result<std::vector<SynthFile>> synthIrv(const Scene &scene, int variant, const std::string &fileName)
{
    using R = core::Result<std::vector<SynthFile>>;
    // A negative index or one past the table fails here instead of indexing out of range.
    if (variant < 0 || std::size_t(variant) >= std::size(kVariants))
        return R::failure("unknown IRV kind");
    const IrvVariant &v = kVariants[variant];
    const auto extras = video::irvExtras(v.stored, 1, v.visibleDivisor, v.inverted);
    const formats::IrvLayout layout = formats::irvLayoutFor(v.stored, extras);
    // RV9 goes through an Rv9Recording, which owns its own IRV writer and also produces an AVI
    // film. All other kinds use the plain writer.
    const bool rv9 = std::string_view(v.stored) == "RV9";

    Bytes jpeg;
    if (v.visibleDivisor > 0) {
        auto made = visibleJpeg(scene);
        if (!made.ok())
            return R::failure(made.error());
        jpeg = std::move(made.value());
    }
    // The temporary folder is deleted with `dir` when the function returns, so the files are read
    // back into memory before that.
    QTemporaryDir dir;
    if (!dir.isValid())
        return R::failure("no temporary folder for the recording");
    const QString irvPath = dir.filePath(QStringLiteral("recording.irv"));
    const std::string_view captured = core::fixedText(scene.header.captureTime);
    QDateTime start = QDateTime::fromString(QString::fromLatin1(captured.data(), qsizetype(captured.size())),
                                            QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A capture time that does not parse gives a fixed start, so the output stays reproducible.
    if (!start.isValid())
        start = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
    std::int64_t ticks = 0;
    video::Rv9Recording recording;
    video::IrvWriter plain;
    video::IrvWriter &writer = rv9 ? recording.irv() : plain;
    useFixedClocks(writer, start, ticks);
    const Bytes table = v.tableValues > 0 ? cameraTable(scene, v.tableValues) : Bytes{};
    // The table is captured by reference and stays alive until the function returns; kinds without
    // a table hand the writer an empty one.
    writer.setTableSource([&table] { return table; });

    const int started =
        rv9 ? recording.start(irvPath, start) : writer.start(irvPath, v.stored, extras, start);
    if (started != 0)
        return R::failure((rv9 ? recording.lastError() : writer.lastError()).toStdString());
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto ad = sceneFrame(scene, layout.width, layout.height, frame * kPanPerFrame);
        const Bytes record = frameRecord(v, layout, ad);
        if (rv9) {
            const core::Status pictured =
                recording.writePicture(greyPicture(ad, layout.width, layout.height).bytes());
            if (!pictured.ok())
                return R::failure(pictured.error());
        }
        // `jpeg` is empty unless the variant records visible pictures, so only those frames carry
        // one.
        const auto outcome = rv9 ? recording.writeFrame(record) : writer.writeFrame(record, jpeg);
        if (outcome.status != video::IrvFrameOutcome::Status::Written)
            return R::failure("frame " + std::to_string(frame + 1) + " was not recorded" +
                              (outcome.event ? ": " + outcome.event->message.toStdString() : std::string()));
        // Advances both fixed clocks for the next frame.
        ticks += kFrameMs;
    }
    if (rv9) {
        const auto stopped = recording.stop();
        if (!stopped.ok())
            return R::failure(stopped.error());
    } else if (const core::Status stopped = writer.stop(); !stopped.ok()) {
        return R::failure(stopped.error());
    }

    auto irv = readBack(irvPath);
    if (!irv.ok())
        return R::failure(irv.error());
    std::vector<SynthFile> files{{fileName, std::move(irv.value())}};
    if (rv9) {
        auto avi = readBack(recording.aviPath());
        if (!avi.ok())
            return R::failure(avi.error());
        // Replaces the extension with ".avi"; a name without a dot gets ".avi" appended, since
        // rfind then returns npos and substr keeps the whole name.
        const std::string aviName = fileName.substr(0, fileName.rfind('.')) + ".avi";
        files.push_back({aviName, std::move(avi.value())});
    }
    return files;
}

} // namespace tv::cli
