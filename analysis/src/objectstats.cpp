/*
 * Computes temperature statistics for analysis objects from a frame's raw values. frameContextOf
 * captures the document's converter, model type, and the header's stored maximum position and
 * temperature into a FrameContext, which stays empty when the document has no frame; each
 * computation checks valid() first. computeAreaStats walks an object's row spans to find extremes,
 * mean, and an optional spread and histogram. spotReading reads one pixel, and deltaValues
 * compares two temperatures against an ambient value. Converter temperatures are turned into the
 * converter's display unit before they are returned.
 */
#include "thermavist/analysis/objectstats.h"

#include "thermavist/analysis/objecthistogram.h"
#include "thermavist/analysis/temptext.h"
#include "thermavist/core/document.h"
#include "thermavist/core/tempconverter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace tv::analysis {

bool FrameContext::valid() const
{
    // A converter can exist without a frame, so both conditions are needed.
    return converter && converter->hasFrame();
}
int FrameContext::width() const
{
    return converter ? converter->width() : 0;
}
int FrameContext::height() const
{
    return converter ? converter->height() : 0;
}
core::TempUnit FrameContext::unit() const
{
    return converter ? converter->unit() : core::TempUnit::Celsius;
}
double FrameContext::frameEmissivity() const
{
    // A percent, 98 without a converter.
    return converter ? converter->currentEmissivity() : 98.0;
}
double FrameContext::emissivityFor(int objectEmissivity) const
{
    // An object emissivity of 0 means the frame's own emissivity.
    return objectEmissivity != 0 ? static_cast<double>(objectEmissivity) : frameEmissivity();
}

FrameContext frameContextOf(core::COrvexMfDoc &document)
{
    FrameContext frame;
    if (!document.hasFrame())
        return frame;
    frame.converter = document.converter();
    frame.model = document.modelType();
    frame.storedMaxPos = {document.header().maxPos[0], document.header().maxPos[1]};
    frame.storedMaxTemp = frame.converter->maxTemp();
    // Only R8 frames set out-of-range marks on spot readings.
    frame.rangeMarks = frame.model == core::ModelType::R8;
    return frame;
}

bool usesStoredMaximum(core::ModelType model, bool isLine)
{
    // D9 always uses the stored maximum; S3 uses it only for lines.
    return model == core::ModelType::D9 || (isLine && model == core::ModelType::S3);
}

namespace {

float toUnit(double celsius, core::TempUnit unit)
{
    return static_cast<float>(core::toDisplayUnit(celsius, unit));
}

} // namespace

std::optional<AreaStats> computeAreaStats(std::span<const RowSpan> members, const FrameContext &frame,
                                          const AreaOptions &options)
{
    if (options.histogram)
        options.histogram->Clear();
    if (!frame.valid())
        return std::nullopt;
    core::TempConverter &conv = *frame.converter;
    const int w = conv.width(), h = conv.height();
    const std::int16_t *px = conv.pixels().data();

    // Sentinels lie outside the 16-bit range, so the first span with pixels always sets both
    // extremes and their positions.
    int maxAD = -99999, minAD = 99999;
    int maxX = 0, maxY = 0, minX = 0, minY = 0;
    std::int64_t sum = 0;
    std::size_t count = 0;
    const bool wantValues = options.wantStdDev || options.histogram;

    for (const RowSpan &s : members) {
        // Rows outside the frame are skipped and spans are clipped to its columns; a span lying
        // wholly outside adds nothing to the count.
        if (s.y < 0 || s.y >= h)
            continue;
        const int x0 = std::max(s.x0, 0), x1 = std::min(s.x1, w - 1);
        if (x0 > x1)
            continue;
        const std::int16_t *row = px + static_cast<std::ptrdiff_t>(s.y) * w;
        int spanMax = std::numeric_limits<int>::min(), spanMin = std::numeric_limits<int>::max();
        std::int64_t spanSum = 0;
        for (int x = x0; x <= x1; ++x) {
            const int v = row[x];
            spanMax = std::max(spanMax, v);
            spanMin = std::min(spanMin, v);
            spanSum += v;
        }
        // Only the first pixel of a new extreme takes the position.
        if (spanMax > maxAD) {
            maxAD = spanMax;
            maxY = s.y;
            for (int x = x0; x <= x1; ++x)
                if (row[x] == spanMax) {
                    maxX = x;
                    break;
                }
        }
        if (spanMin < minAD) {
            minAD = spanMin;
            minY = s.y;
            for (int x = x0; x <= x1; ++x)
                if (row[x] == spanMin) {
                    minX = x;
                    break;
                }
        }
        sum += spanSum;
        count += static_cast<std::size_t>(x1 - x0 + 1);
    }
    if (count == 0)
        return std::nullopt;

    const double e = frame.emissivityFor(options.emissivity);
    const core::TempUnit unit = conv.unit();
    AreaStats st;
    st.count = count;
    st.maxX = maxX;
    st.maxY = maxY;
    st.minX = minX;
    st.minY = minY;
    double maxC = conv.TempAt(maxX, maxY, e);
    // When the maximum lies on the header's stored position and the frame emissivity applies, the
    // stored maximum temperature replaces the computed one.
    if (options.storedMaxRule && maxX == frame.storedMaxPos.x && maxY == frame.storedMaxPos.y &&
        e == frame.frameEmissivity())
        maxC = frame.storedMaxTemp;
    st.maxTemp = toUnit(maxC, unit);
    st.minTemp = toUnit(conv.TempAt(minX, minY, e), unit);
    // Integer mean of the raw values, truncated toward zero, then converted as a single level.
    st.avgAD = static_cast<int>(sum / static_cast<std::int64_t>(count));
    st.avgTemp = toUnit(conv.CachedTemp(st.avgAD, e), unit);
    // A non-zero mean temperature outside [min, max] is replaced by their midpoint; an exact 0 is
    // left as it is.
    if (st.avgTemp != 0.0f && (st.avgTemp < st.minTemp || st.avgTemp > st.maxTemp))
        st.avgTemp = (st.maxTemp + st.minTemp) / 2.0f;

    if (wantValues) {
        // Member temperatures come from a table over minAD…maxAD, converted in
        // one bulk call; single precision, as the average is.
        const std::size_t levels = static_cast<std::size_t>(maxAD - minAD + 1);
        std::vector<std::int16_t> ads(levels);
        for (std::size_t i = 0; i < levels; ++i)
            ads[i] = static_cast<std::int16_t>(minAD + static_cast<int>(i));
        std::vector<double> converted(levels);
        conv.CachedTempMany(ads, e, converted);
        std::vector<float> table(levels);
        for (std::size_t i = 0; i < levels; ++i)
            table[i] = static_cast<float>(core::toDisplayUnit(converted[i], unit));
        std::vector<std::uint32_t> counts(options.histogram ? levels : 0, 0);
        // Squared deviation per level, so that each member costs one table read.
        std::vector<double> deviation(options.wantStdDev ? levels : 0);
        for (std::size_t i = 0; i < deviation.size(); ++i) {
            const double d = static_cast<double>(table[i] - st.avgTemp);
            deviation[i] = d * d;
        }
        const double *dev = deviation.data();
        double sq = 0.0;
        for (const RowSpan &s : members) {
            if (s.y < 0 || s.y >= h)
                continue;
            // Same clipping as the first pass; for an empty span, neither loop below takes a step.
            const int x0 = std::max(s.x0, 0), x1 = std::min(s.x1, w - 1);
            const std::int16_t *row = px + static_cast<std::ptrdiff_t>(s.y) * w;
            if (options.wantStdDev) {
                // Even and odd pixels go to separate sums, which are added together per span.
                double a0 = 0.0, a1 = 0.0;
                int x = x0;
                for (; x + 1 <= x1; x += 2) {
                    a0 += dev[row[x] - minAD];
                    a1 += dev[row[x + 1] - minAD];
                }
                if (x <= x1)
                    a0 += dev[row[x] - minAD];
                sq += a0 + a1;
            }
            if (options.histogram)
                for (int x = x0; x <= x1; ++x)
                    ++counts[static_cast<std::size_t>(row[x] - minAD)];
        }
        if (options.histogram)
            for (std::size_t i = 0; i < levels; ++i)
                if (counts[i])
                    options.histogram->Add(static_cast<int>(std::trunc(static_cast<double>(table[i]) * 10.0)),
                                           counts[i]);
        if (options.wantStdDev)
            st.stdDev = static_cast<float>(std::sqrt(sq / static_cast<double>(count)));
    }
    return st;
}

std::optional<SpotReading> spotReading(int x, int y, int emissivity, const FrameContext &frame)
{
    if (!frame.valid() || x < 0 || y < 0 || x >= frame.width() || y >= frame.height())
        return std::nullopt;
    const core::TempConverter &conv = *frame.converter;
    const double e = frame.emissivityFor(emissivity);
    double c = conv.TempAt(x, y, e);
    // For spots, D9 and S3 both apply the stored maximum when the position matches the stored one
    // and the frame emissivity is used.
    if ((frame.model == core::ModelType::D9 || frame.model == core::ModelType::S3) &&
        x == frame.storedMaxPos.x && y == frame.storedMaxPos.y && e == frame.frameEmissivity())
        c = frame.storedMaxTemp;
    SpotReading r;
    r.temperature = toUnit(c, conv.unit());
    // Marks are set only when the frame asks for them; a reading within CurveMin..CurveMax leaves
    // outOfRange unset.
    if (frame.rangeMarks) {
        if (c > conv.CurveMax())
            r.outOfRange = "++++";
        else if (c < conv.CurveMin())
            r.outOfRange = "----";
    }
    return r;
}

DeltaValues deltaValues(float tempA, float tempB, float ambient)
{
    DeltaValues d;
    d.delta = std::fabs(tempA - tempB);
    const float hot = std::max(tempA, tempB);
    // Relative to the hotter reading: A 40, B 30 and ambient 20 give delta 10 and ratio 10 / 20 *
    // 1000 = 500.
    double denominator = static_cast<double>(hot) - ambient;
    // Floored at 0.1, so a hot reading at or below ambient gives a large ratio, which the cap
    // holds at 1000.
    if (denominator < 0.1)
        denominator = 0.1;
    const double ratio = std::trunc(static_cast<double>(d.delta) / denominator * 1000.0);
    d.ratio = static_cast<int>(std::min(ratio, 1000.0));
    return d;
}

} // namespace tv::analysis
