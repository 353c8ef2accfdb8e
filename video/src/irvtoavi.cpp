/*
 * Turns an IRV recording into an AVI film of false-colour pictures. convertIrvToAvi opens the
 * recording with IrvPlayer and takes the frame size from the model code. For each record,
 * irvFrameValues decodes the values, irvFrameWindow picks a display window, irvFramePicture paints
 * a bottom-up, row-padded 3-byte-per-pixel picture, and AviWriter stores it. The values, histogram
 * and picture buffers are allocated once and reused for every frame, and a progress callback may
 * cancel the film after any frame.
 */
#include "thermavist/video/irvtoavi.h"

#include "thermavist/core/settings.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/video/framedecoding.h"
#include "thermavist/video/irvplayer.h"
#include "thermavist/video/rv9recording.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace tv::video {

namespace {

// Offset that turns a signed 16-bit value into a histogram or lookup index: -32768 maps to 0 and
// 32767 to 65535.
constexpr int kBias = 32768;
// A window narrower than 255 / 1.8 levels is widened around the median.
constexpr float kNarrowGain = 1.8f;
constexpr float kMedianScale = 0.5555556f;
constexpr double kNarrowSpan = 141.6666704195518;

bool isOneOf(std::string_view model, std::initializer_list<std::string_view> codes)
{
    return std::find(codes.begin(), codes.end(), model) != codes.end();
}

// The models whose values are stored little-endian and used as they are.
bool littleEndianModel(std::string_view model)
{
    return isOneOf(model, {"RV8", "QA104", "QA105", "R8", "S3", "D9"});
}

} // namespace

IrvFrameSize irvAviFrameSize(std::string_view model)
{
    if (isOneOf(model, {"QA103", "QA101", "QB201", "QA104"}))
        return {320, 240};
    if (isOneOf(model, {"RV8", "QA105", "D9"}))
        return {384, 288};
    if (isOneOf(model, {"R8", "S3"}))
        return {160, 120};
    if (model == "RV9")
        return {640, 480};
    // Any model not named above gets 320 by 256.
    return {320, 256};
}

// Number of bytes each record holds before its first pixel value; for QA104 and QA105 this is one
// row of 16-bit values, e.g. 640 bytes at width 320.
std::size_t irvFramePrefixBytes(std::string_view model, int width)
{
    if (isOneOf(model, {"QA103", "QB201"}))
        return 642;
    if (isOneOf(model, {"QA104", "QA105"}))
        return 2 * std::size_t(std::max(width, 0));
    if (model == "RV8")
        return 768;
    if (isOneOf(model, {"R8", "S3"}))
        return 2560;
    if (model == "D9")
        return 4096;
    return 0;
}

void irvFrameValues(std::string_view model, std::span<const std::uint8_t> record, int width, int height,
                    std::span<std::int16_t> values)
{
    // At most width times height values are decoded, never more than the output span holds, and
    // negative sizes count as zero.
    const std::size_t n =
        std::min(values.size(), std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)));
    const std::size_t prefix = irvFramePrefixBytes(model, width);
    // A record no longer than its prefix decodes from an empty span.
    const std::span<const std::uint8_t> data =
        prefix < record.size() ? record.subspan(prefix) : std::span<const std::uint8_t>{};
    // QA103 and QB201 records end one value short of their prefix and frame;
    // RV9 records play as big-endian values less 8192.
    ValueCoding coding = ValueCoding::BigOffset;
    if (littleEndianModel(model))
        coding = ValueCoding::Little;
    else if (model == "QA101" || model == "QA102")
        coding = frameValueCoding(model);
    // Only the first n outputs are handed on, so the tail of a larger values span is left as it
    // was.
    decodeFrameValues(coding, data, values.first(n));
}

std::vector<std::int16_t> irvFrameValues(std::string_view model, std::span<const std::uint8_t> record,
                                         int width, int height)
{
    std::vector<std::int16_t> values(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)));
    irvFrameValues(model, record, width, height, values);
    return values;
}

IrvWindow irvFrameWindow(std::span<const std::int16_t> values, std::span<std::int32_t> histogram)
{
    // A histogram buffer that is too small falls back to the overload that allocates its own.
    if (histogram.size() < kIrvHistogramBins)
        return irvFrameWindow(values);
    std::memset(histogram.data(), 0, kIrvHistogramBins * sizeof(std::int32_t));
    // lo and hi start beyond each other's ends so the first value sets both.
    int lo = kBias - 1, hi = -kBias;
    for (const std::int16_t v : values) {
        ++histogram[std::size_t(v + kBias)];
        lo = std::min<int>(lo, v);
        hi = std::max<int>(hi, v);
    }
    const auto n = std::int64_t(values.size());
    // c is 5% of the count, rounded down: with 1000 values, lower is the value at which the
    // running count from the bottom first reaches 50, and upper likewise from the top.
    const auto c = std::int64_t(double(n) * 0.05);
    const auto half = std::int64_t(double(n) * 0.5);
    // Below the lowest value (above the highest) the running count is 0,
    // which reaches only a target of 0: that is bin 0 (bin 65535).
    const auto fromBottom = [&](std::int64_t target) {
        if (target <= 0 || values.empty())
            return -kBias;
        std::int64_t sum = 0;
        // Only the bins between the lowest and highest value are scanned, not all 65536.
        for (int b = lo + kBias; b <= hi + kBias; ++b) {
            sum += histogram[std::size_t(b)];
            if (sum >= target)
                return b - kBias;
        }
        return hi;
    };
    const auto fromTop = [&](std::int64_t target) {
        if (target <= 0 || values.empty())
            return kBias - 1;
        std::int64_t sum = 0;
        for (int b = hi + kBias; b >= lo + kBias; --b) {
            sum += histogram[std::size_t(b)];
            if (sum >= target)
                return b - kBias;
        }
        return lo;
    };
    IrvWindow w{fromBottom(c), fromTop(c)};
    const int span = w.upper - w.lower + 1;
    // The window counts as narrow when 255 / span exceeds kNarrowGain, which holds for spans of
    // 141 or fewer; a span of 100 gives 2.55. The median then yields a new lower bound e, used
    // only if it is not below the current one.
    if (span > 0 && 255.0 / span > double(kNarrowGain)) {
        const int median = fromBottom(half);
        const int e = int((1.0 - (128.0 - median * double(kNarrowGain))) * double(kMedianScale));
        if (e >= w.lower) {
            // upper is computed from the old lower bound, so it must be set before lower is
            // replaced.
            w.upper = int(w.lower + kNarrowSpan - 1.0);
            w.lower = e;
        }
    }
    return w;
}

IrvWindow irvFrameWindow(std::span<const std::int16_t> values)
{
    std::vector<std::int32_t> histogram(kIrvHistogramBins);
    return irvFrameWindow(values, histogram);
}

namespace {

struct IndexMap {
    double offset = 0;
    double gain = 0;
};

IndexMap indexMapOf(IrvWindow w)
{
    // A window that ends below its start cannot come from a frame; it maps as one level.
    const int span = std::max(w.upper - w.lower + 1, 1);
    // Maps the window linearly onto indices 0 to 255: lower 100 and upper 354 give span 255, gain
    // 1 and offset -100, so value 200 becomes index 100.
    return {-255.0 * w.lower / span, 255.0 / span};
}

inline int indexOf(const IndexMap &m, int value)
{
    const double v = m.offset + m.gain * value;
    // The negated test also sends NaN to 0; results at or above 255 clamp to 255 and the rest
    // truncate.
    if (!(v > 0.0))
        return 0;
    return v >= 255.0 ? 255 : int(v);
}

} // namespace

int irvPaletteIndex(int value, IrvWindow window)
{
    return indexOf(indexMapOf(window), value);
}

void irvFramePicture(std::span<const std::int16_t> values, int width, int height, IrvWindow window,
                     const VideoColours &colours, std::span<std::uint8_t> picture)
{
    if (width <= 0 || height <= 0)
        return;
    // Each row is padded to dibRowBytes; value or picture buffers that are too small leave the
    // picture untouched.
    const std::size_t stride = dibRowBytes(width);
    if (values.size() < std::size_t(width) * std::size_t(height) ||
        picture.size() < stride * std::size_t(height))
        return;
    const IndexMap m = indexMapOf(window);
    // One index per value the frame holds, so the pixel loop only looks colours up.
    const auto [lo, hi] =
        std::minmax_element(values.begin(), values.begin() + std::ptrdiff_t(width) * height);
    // Only entries from the frame's minimum to its maximum are filled, and only those are read by
    // the pixel loop.
    std::array<std::uint8_t, kIrvHistogramBins> indices;
    for (int v = *lo; v <= *hi; ++v)
        indices[std::size_t(v + kBias)] = std::uint8_t(indexOf(m, v));
    for (int y = 0; y < height; ++y) {
        const std::int16_t *row = values.data() + std::size_t(y) * std::size_t(width);
        // Rows are written bottom-up, so frame row 0 lands in the last picture row.
        std::uint8_t *out = picture.data() + std::size_t(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const auto &c = colours[indices[std::size_t(row[x] + kBias)]];
            out[3 * x] = c[0];
            out[3 * x + 1] = c[1];
            out[3 * x + 2] = c[2];
        }
        // The padding bytes at the end of each row are zeroed on every frame.
        std::fill(out + 3 * std::size_t(width), out + stride, std::uint8_t(0));
    }
}

QString irvAviPath(const QString &irvPath)
{
    // The last four characters are replaced, e.g. clip.irv becomes clip.avi; a path shorter than
    // four characters is kept whole and gains .avi.
    return (irvPath.size() >= 4 ? irvPath.chopped(4) : irvPath) + QStringLiteral(".avi");
}

int readVideoPalette(const core::Settings &settings)
{
    const int palette =
        settings.readInt(core::Store::Profile, QStringLiteral("Setting"), QStringLiteral("VideoPalette"), 2);
    // Stored values outside 1 to 9 fall back to 2, the same as a missing setting.
    return palette >= 1 && palette <= 9 ? palette : 2;
}

IrvAviResult convertIrvToAvi(const QString &irvPath, const QString &aviPath, const VideoColours &colours,
                             AviCodec codec, const IrvAviProgress &progress)
{
    IrvAviResult result;
    result.aviPath = aviPath;
    IrvPlayer player(irvPath);
    if (!player.Open()) {
        result.outcome = IrvAviResult::Outcome::NotOpened;
        result.error = player.error();
        return result;
    }
    // A network-camera AVI named as its own output would be replaced by its picture film.
    if (QFileInfo(aviPath).absoluteFilePath() == QFileInfo(irvPath).absoluteFilePath()) {
        result.error = aviPath.toStdString() + ": the film would replace the recording itself";
        return result;
    }
    const std::string model = player.GetModelCode().toStdString();
    const IrvFrameSize size = irvAviFrameSize(model);
    AviWriter writer;
    if (const core::Status opened =
            writer.open(aviPath, size.width, size.height, kIrvAviFramesPerSecond, codec);
        !opened.ok()) {
        result.error = opened.error();
        return result;
    }
    std::vector<std::int16_t> values(std::size_t(size.width) * std::size_t(size.height));
    std::vector<std::int32_t> histogram(kIrvHistogramBins);
    std::vector<std::uint8_t> picture(dibRowBytes(size.width) * std::size_t(size.height));
    const std::int64_t count = player.frameCount();
    player.SetPosition(0);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint8_t *record = player.readRecord(i);
        // An unreadable record ends the conversion with an error while the outcome keeps its
        // default.
        if (!record) {
            result.error = irvPath.toStdString() + ": frame " + std::to_string(i) + " cannot be read";
            return result;
        }
        irvFrameValues(model, {record, player.recordSize()}, size.width, size.height, values);
        irvFramePicture(values, size.width, size.height, irvFrameWindow(values, histogram), colours, picture);
        if (const core::Status written = writer.writeFrame(picture); !written.ok()) {
            result.error = written.error();
            return result;
        }
        // The callback receives frames done and the total; returning false abandons the film and
        // reports how many frames were written.
        if (progress && !progress(i + 1, count)) {
            writer.abandon();
            result.outcome = IrvAviResult::Outcome::Cancelled;
            result.frames = i + 1;
            return result;
        }
    }
    if (const core::Status finished = writer.finish(); !finished.ok()) {
        result.error = finished.error();
        return result;
    }
    result.message = core::savedFileMessage(QDir::toNativeSeparators(aviPath));
    result.frames = count;
    result.outcome = IrvAviResult::Outcome::Written;
    return result;
}

} // namespace tv::video
