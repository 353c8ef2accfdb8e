/*
 * Turns a frame of AD values and palette indices into 24-bit rows of blue, green and red bytes.
 * Wherever a pixel's AD value falls into an isotherm band, the band colour replaces the palette
 * colour. DeriveBandADs converts band temperatures to AD limits and ClipBandsToExtent fits them to
 * the image's AD range; both must run before Render, which reads only the valid flags and AD
 * limits. DisplayedBuffer picks which AD buffer is shown.
 */
#include "thermavist/analysis/render.h"

#include "thermavist/analysis/palette.h"
#include "thermavist/analysis/tempscale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tv::analysis {

namespace {

// Marks a table entry as coloured, so a band whose colour is black still differs from the empty
// value 0.
constexpr std::uint32_t kHasColour = 0x1000000;

// COLORREF (red low) to the little-endian word whose bytes are blue, green, red.
std::uint32_t bgrWord(std::uint32_t colorref)
{
    const std::uint32_t r = colorref & 0xff;
    const std::uint32_t g = (colorref >> 8) & 0xff;
    const std::uint32_t b = (colorref >> 16) & 0xff;
    return b | g << 8 | r << 16;
}

bool adOf(double v, std::int32_t &out)
{
    // Rejects NaN, infinities, the scale's no-AD marker and magnitudes above 1e9, so the int32
    // cast is always defined.
    if (!std::isfinite(v) || v == TemperatureScale::kNoAD || std::fabs(v) > 1e9)
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

void put3(std::uint8_t *p, std::uint32_t w)
{
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
}

// One row of palette colours. Each pixel is stored as four bytes whose fourth
// is the next pixel's; eight indices are read at once.
void paletteRow(std::uint8_t *row, const std::uint8_t *idx, std::size_t w, const std::uint32_t *pal)
{
    std::size_t x = 0;
    // Each batch's last four-byte write reaches the first byte of pixel x + 8, so a batch runs
    // only while that pixel exists. The row's last pixel always gets a three-byte write, so
    // nothing lands past 3 * w bytes.
    for (; x + 9 <= w; x += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, idx + x, 8);
        std::uint8_t *p = row + 3 * x;
        for (int k = 0; k < 8; ++k) {
            const std::uint32_t c = pal[(eight >> (8 * k)) & 0xff];
            std::memcpy(p + 3 * k, &c, 4);
        }
    }
    for (; x + 1 < w; ++x)
        std::memcpy(row + 3 * x, &pal[idx[x]], 4);
    put3(row + 3 * (w - 1), pal[idx[w - 1]]);
}

// Per-AD colour of the bands: 0 where none, kHasColour | bgr where one applies.
struct BandTable {
    int lo = 0;
    std::vector<std::uint32_t> colours;

    void paint(const IsothermBand &band)
    {
        const int a = std::max(band.lowerAD, lo);
        const int b = std::min<int>(band.upperAD, lo + static_cast<int>(colours.size()) - 1);
        for (int v = a; v <= b; ++v)
            colours[static_cast<std::size_t>(v - lo)] = kHasColour | bgrWord(band.colour);
    }
};

void extend(const IsothermBand &band, int &lo, int &hi)
{
    if (!band.valid || band.lowerAD > band.upperAD)
        return;
    // Limits are clamped to the int16 range of AD values, which keeps the band table at most 65536
    // entries.
    lo = std::min(lo, std::max<int>(band.lowerAD, INT16_MIN));
    hi = std::max(hi, std::min<int>(band.upperAD, INT16_MAX));
}

} // namespace

void DeriveBandADs(std::span<IsothermBand> bands, const TemperatureScale &scale)
{
    for (IsothermBand &band : bands) {
        // The upper temperature is inverted towards its upper bound and the lower towards its
        // lower bound. The band is valid only if both give a usable AD.
        const bool up =
            adOf(scale.toAD(band.upperTemp10 * 0.1, core::InverseDirection::UpperBound, 0.0), band.upperAD);
        const bool low =
            adOf(scale.toAD(band.lowerTemp10 * 0.1, core::InverseDirection::LowerBound, 0.0), band.lowerAD);
        band.valid = up && low;
    }
}

void ClipBandsToExtent(std::span<IsothermBand> bands, int imageMaxAD, int imageMinAD)
{
    for (IsothermBand &band : bands) {
        if (!band.valid)
            continue;
        const bool lowInside = band.lowerAD >= imageMinAD;
        const bool highInside = band.upperAD <= imageMaxAD;
        // A band cut on both sides still covers the whole image and is drawn.
        band.valid = band.lowerAD <= imageMaxAD && band.upperAD >= imageMinAD;
        if (!lowInside)
            band.lowerAD = imageMinAD;
        if (!highInside)
            band.upperAD = imageMaxAD;
    }
}

bool Render(const RenderInput &in, std::span<std::uint8_t> out, std::size_t stride)
{
    if (in.width <= 0 || in.height <= 0 || !in.palette)
        return false;
    const std::size_t w = static_cast<std::size_t>(in.width);
    const std::size_t h = static_cast<std::size_t>(in.height);
    // The last row needs only 3 * w bytes, not a full stride.
    if (in.ad.size() < w * h || in.indices.size() < w * h || stride < 3 * w ||
        out.size() < stride * (h - 1) + 3 * w)
        return false;

    std::uint32_t pal[256];
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry &e = in.palette->entries[static_cast<std::size_t>(i)];
        // Palette entries are packed in the same blue, green, red byte order as band colours.
        pal[i] = e.blue | std::uint32_t{e.green} << 8 | std::uint32_t{e.red} << 16;
    }
    const std::uint32_t grey = 0x808080;

    // Bands depend on the AD value only, so their colours are laid out once per
    // render over the AD span they cover; the later band overwrites the earlier,
    // the isotherm list overwrites the multi-isotherm list.
    int lo = INT16_MAX + 1;
    int hi = INT16_MIN - 1;
    for (const IsothermBand &b : in.isotherms)
        extend(b, lo, hi);
    // Under greyFill, multi-isotherms are left out of both the extent and the table.
    if (!in.greyFill)
        for (const IsothermBand &b : in.multiIsotherms)
            extend(b, lo, hi);
    BandTable table;
    if (lo <= hi) {
        table.lo = lo;
        table.colours.assign(static_cast<std::size_t>(hi - lo + 1), 0);
        if (!in.greyFill)
            for (const IsothermBand &b : in.multiIsotherms)
                if (b.valid)
                    table.paint(b);
        for (const IsothermBand &b : in.isotherms)
            if (b.valid)
                table.paint(b);
    }

    for (std::size_t y = 0; y < h; ++y) {
        const std::int16_t *ad = in.ad.data() + y * w;
        const std::uint8_t *idx = in.indices.data() + y * w;
        // Input row y goes to output row h - 1 - y, so the first input row ends up last.
        std::uint8_t *row = out.data() + (h - 1 - y) * stride;
        if (table.colours.empty()) {
            if (in.greyFill) {
                for (std::size_t x = 0; x < w; ++x)
                    put3(row + 3 * x, grey);
            } else {
                paletteRow(row, idx, w, pal);
            }
            continue;
        }
        const std::uint32_t *tab = table.colours.data();
        const std::uint32_t size = static_cast<std::uint32_t>(table.colours.size());
        auto colourAt = [&](std::size_t x) {
            // A negative offset wraps to a large unsigned value, so one comparison rejects AD
            // values both below and above the table.
            const std::uint32_t off = static_cast<std::uint32_t>(ad[x] - table.lo);
            const std::uint32_t band = off < size ? tab[off] : 0;
            const std::uint32_t base = in.greyFill ? grey : pal[idx[x]];
            return band ? band : base;
        };
        for (std::size_t x = 0; x + 1 < w; ++x) {
            const std::uint32_t c = colourAt(x);
            std::memcpy(row + 3 * x, &c, 4); // the fourth byte is the next pixel's
        }
        put3(row + 3 * (w - 1), colourAt(w - 1));
    }
    return true;
}

std::span<const std::int16_t> DisplayedBuffer(std::span<const std::int16_t> raw,
                                              std::span<const std::int16_t> denoised, bool denoiseOn)
{
    // Falls back to the raw buffer when the denoised one is empty or differs in size.
    return denoiseOn && !denoised.empty() && denoised.size() == raw.size() ? denoised : raw;
}

} // namespace tv::analysis
