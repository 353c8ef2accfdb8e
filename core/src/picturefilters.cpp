/*
 * Implements the picture filters listed in kFilterNames: fixed-kernel convolutions, rank filters
 * (median, erode, dilate, and contour built from a minimum and a maximum), and seeded noise and
 * jitter. applyPictureFilter sends a filter to convolve when convolutionKernel has a kernel for
 * it, and otherwise to the matching function. Each filter builds a new picture of the same size
 * and format. Window filters read past the border by clamping to the nearest edge pixel. Names and
 * enum values map both ways through the single kFilterNames table.
 */
#include "thermavist/core/picturefilters.h"

#include <algorithm>
#include <random>
#include <vector>

namespace tv::core {

namespace {

struct FilterEntry {
    PictureFilter filter;
    std::string_view name;
};

// Both name lookups search this table in order. A filter missing from it has an empty name and
// cannot be found by name.
constexpr std::array<FilterEntry, kPictureFilterCount> kFilterNames{{
    {PictureFilter::Blur, "Blur"},
    {PictureFilter::Emboss, "Emboss"},
    {PictureFilter::Gaussian, "Gaussian"},
    {PictureFilter::Soften, "Soften"},
    {PictureFilter::Sharpen, "Sharpen"},
    {PictureFilter::Edge, "Edge"},
    {PictureFilter::Median, "Median"},
    {PictureFilter::AddNoise, "Add Noise"},
    {PictureFilter::Erode, "Erode"},
    {PictureFilter::Dilate, "Dilate"},
    {PictureFilter::Contour, "Contour"},
    {PictureFilter::Jitter, "Jitter"},
}};

// Window filters never look at more than 15 × 15 pixels; larger sizes would
// only make a slip in a caller very slow.
constexpr int kMaxWindow = 15;

std::uint8_t clampByte(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// For each window column j and output x: the byte offset of the clamped source
// pixel in a row. Keeps the inner loops free of edge tests.
std::vector<int> columnOffsets(int width, int channels, int lo, int count)
{
    // Entry j × width + x is the offset for window column j at output x. Example with width 4,
    // channels 3, lo -1: j 0, x 0 clamps column -1 to 0, giving offset 0; j 2, x 3 clamps column 4
    // to 3, giving 9.
    std::vector<int> offsets(static_cast<std::size_t>(count) * width);
    for (int j = 0; j < count; ++j)
        for (int x = 0; x < width; ++x)
            offsets[static_cast<std::size_t>(j) * width + x] =
                std::clamp(x + lo + j, 0, width - 1) * channels;
    return offsets;
}

enum class Rank { Median, Min, Max };

Picture rankFilter(const Picture &picture, int size, Rank rank)
{
    if (picture.isNull())
        return {};
    size = std::clamp(size, 1, kMaxWindow);
    const int w = picture.width();
    const int h = picture.height();
    const int ch = picture.channels();
    // Size 3 gives lo -1, so the window spans y - 1 to y + 1. An even size such as 4 also gives lo
    // -1, so the window reaches one pixel further right and down than left and up.
    const int lo = -(size - 1) / 2;
    const std::vector<int> cols = columnOffsets(w, ch, lo, size);
    std::vector<const std::uint8_t *> rows(static_cast<std::size_t>(size));
    std::vector<std::uint8_t> values(static_cast<std::size_t>(size) * size);
    // For 9 values middle is 4, the true median; for 16 values it is 7, the lower of the two
    // middle values.
    const std::size_t middle = (values.size() - 1) / 2;

    Picture out(w, h, picture.format());
    for (int y = 0; y < h; ++y) {
        // Row pointers are fetched once per output row with clamped indices, so the window repeats
        // edge rows at the top and bottom.
        for (int i = 0; i < size; ++i)
            rows[i] = picture.scanLine(std::clamp(y + lo + i, 0, h - 1));
        std::uint8_t *dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // Each channel is ranked on its own, so a colour median can combine channels taken
            // from different pixels.
            for (int c = 0; c < ch; ++c) {
                std::size_t n = 0;
                for (int i = 0; i < size; ++i)
                    for (int j = 0; j < size; ++j)
                        values[n++] = rows[i][cols[static_cast<std::size_t>(j) * w + x] + c];
                std::uint8_t v = 0;
                switch (rank) {
                case Rank::Median:
                    // nth_element reorders values, which is harmless because values is refilled
                    // for every channel of every pixel.
                    std::nth_element(values.begin(), values.begin() + middle, values.end());
                    v = values[middle];
                    break;
                case Rank::Min: v = *std::min_element(values.begin(), values.end()); break;
                case Rank::Max: v = *std::max_element(values.begin(), values.end()); break;
                }
                dst[x * ch + c] = v;
            }
        }
    }
    return out;
}

// Uniform integer in −limit…limit from a generator whose sequence is fixed by
// the standard, so a seed gives the same picture on every platform.
int symmetricRandom(std::mt19937 &rng, int limit)
{
    // Example with limit 2: rng() % 5 gives 0 to 4, shifted to -2 to 2.
    return static_cast<int>(rng() % static_cast<std::uint32_t>(2 * limit + 1)) - limit;
}

} // namespace

std::string_view pictureFilterName(PictureFilter filter)
{
    for (const auto &entry : kFilterNames)
        if (entry.filter == filter)
            return entry.name;
    return {};
}

std::optional<PictureFilter> pictureFilterFromName(std::string_view name)
{
    for (const auto &entry : kFilterNames)
        if (entry.name == name)
            return entry.filter;
    return std::nullopt;
}

std::optional<ConvolutionKernel> convolutionKernel(PictureFilter filter)
{
    switch (filter) {
    // Where the weights sum to something other than zero, the divisor equals that sum, so flat
    // areas keep their value: Gaussian sums to 52, Soften to 16, Sharpen to 15 - 8 = 7.
    case PictureFilter::Blur: return ConvolutionKernel{3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0};
    // Emboss weights sum to 0 and a divisor of 0 skips the division; offset 127 puts a flat area
    // at mid grey.
    case PictureFilter::Emboss: return ConvolutionKernel{3, {0, 0, -1, 0, 0, 0, 1, 0, 0}, 0, 127};
    case PictureFilter::Gaussian:
        return ConvolutionKernel{
            5, {0, 1, 2, 1, 0, 1, 3, 4, 3, 1, 2, 4, 8, 4, 2, 1, 3, 4, 3, 1, 0, 1, 2, 1, 0}, 52, 0};
    case PictureFilter::Soften: return ConvolutionKernel{3, {1, 1, 1, 1, 8, 1, 1, 1, 1}, 16, 0};
    case PictureFilter::Sharpen: return ConvolutionKernel{3, {-1, -1, -1, -1, 15, -1, -1, -1, -1}, 7, 0};
    // A divisor of -1 negates the sum. A flat area gives 0, then +255, so 255. A pixel brighter
    // than its neighbours falls below 255.
    case PictureFilter::Edge: return ConvolutionKernel{3, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, -1, 255};
    default: return std::nullopt;
    }
}

Picture convolve(const Picture &picture, const ConvolutionKernel &kernel)
{
    // Kernels are odd and at most 5 wide; anything else leaves the picture as it is.
    if (picture.isNull() || kernel.size < 1 || kernel.size > 5 || kernel.size % 2 == 0)
        return picture;
    const int w = picture.width();
    const int h = picture.height();
    const int ch = picture.channels();
    const int size = kernel.size;
    // Size 5 gives lo -2, so rows y - 2 to y + 2 fill the five slots of rows.
    const int lo = -(size / 2);
    const std::vector<int> cols = columnOffsets(w, ch, lo, size);
    std::array<const std::uint8_t *, 5> rows{};

    Picture out(w, h, picture.format());
    for (int y = 0; y < h; ++y) {
        for (int i = 0; i < size; ++i)
            rows[i] = picture.scanLine(std::clamp(y + lo + i, 0, h - 1));
        std::uint8_t *dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < ch; ++c) {
                int sum = 0;
                // Weights are stored row by row: weights[i × size + j] applies to window row i,
                // column j.
                for (int i = 0; i < size; ++i)
                    for (int j = 0; j < size; ++j)
                        sum += kernel.weights[i * size + j] *
                               rows[i][cols[static_cast<std::size_t>(j) * w + x] + c];
                // Integer division truncates toward zero, and only then are the offset added and
                // the result clamped to 0 to 255.
                if (kernel.divisor != 0)
                    sum /= kernel.divisor;
                dst[x * ch + c] = clampByte(sum + kernel.offset);
            }
        }
    }
    return out;
}

Picture medianFilter(const Picture &picture, int size)
{
    return rankFilter(picture, size, Rank::Median);
}

Picture erode(const Picture &picture, int size)
{
    return rankFilter(picture, size, Rank::Min);
}

Picture dilate(const Picture &picture, int size)
{
    return rankFilter(picture, size, Rank::Max);
}

Picture contour(const Picture &picture)
{
    const Picture low = rankFilter(picture, 3, Rank::Min);
    Picture out = rankFilter(picture, 3, Rank::Max);
    if (out.isNull())
        return out;
    // Row by row so that the padding bytes stay zero.
    for (int y = 0; y < out.height(); ++y) {
        std::uint8_t *d = out.scanLine(y);
        const std::uint8_t *l = low.scanLine(y);
        // out holds the 3 × 3 maximum and low the minimum, so their difference lies between 0 and
        // 255. A range of 0 gives 255 and a range of 200 gives 55: flat areas turn white and edges
        // dark.
        for (int k = 0; k < out.width() * out.channels(); ++k)
            d[k] = static_cast<std::uint8_t>(255 - (d[k] - l[k]));
    }
    return out;
}

Picture addNoise(const Picture &picture, int level, std::uint32_t seed)
{
    if (picture.isNull())
        return {};
    level = std::clamp(level, 0, 255);
    std::mt19937 rng(seed);
    Picture out = picture;
    const int ch = out.channels();
    for (int y = 0; y < out.height(); ++y) {
        std::uint8_t *row = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            // One noise value is drawn per pixel and added to all of its channels, so a colour
            // pixel brightens or darkens without a hue shift. Equal seeds give equal results.
            const int noise = symmetricRandom(rng, level);
            for (int c = 0; c < ch; ++c)
                row[x * ch + c] = clampByte(row[x * ch + c] + noise);
        }
    }
    return out;
}

Picture jitter(const Picture &picture, int radius, std::uint32_t seed)
{
    if (picture.isNull())
        return {};
    // Radius 0 draws only zero offsets and so copies the picture.
    radius = std::clamp(radius, 0, kMaxWindow);
    std::mt19937 rng(seed);
    const int w = picture.width();
    const int h = picture.height();
    const int ch = picture.channels();
    Picture out(w, h, picture.format());
    for (int y = 0; y < h; ++y) {
        std::uint8_t *dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // Offsets are drawn x first, then y, for each pixel in row order, so a seed fixes the
            // whole result. A source outside the picture is clamped to the edge.
            const int sx = std::clamp(x + symmetricRandom(rng, radius), 0, w - 1);
            const int sy = std::clamp(y + symmetricRandom(rng, radius), 0, h - 1);
            const std::uint8_t *src = picture.scanLine(sy) + sx * ch;
            std::copy(src, src + ch, dst + x * ch);
        }
    }
    return out;
}

Picture applyPictureFilter(const Picture &picture, PictureFilter filter, std::uint32_t seed)
{
    // Kernel filters are tried first; the switch only sees filters without a kernel.
    if (const auto kernel = convolutionKernel(filter))
        return convolve(picture, *kernel);
    switch (filter) {
    case PictureFilter::Median: return medianFilter(picture);
    case PictureFilter::AddNoise: return addNoise(picture, kNoiseLevel, seed);
    case PictureFilter::Erode: return erode(picture);
    case PictureFilter::Dilate: return dilate(picture);
    case PictureFilter::Contour: return contour(picture);
    case PictureFilter::Jitter: return jitter(picture, kJitterRadius, seed);
    // A filter with neither a kernel nor a case here gives the picture back unchanged.
    default: return picture;
    }
}

} // namespace tv::core
