/*
 * Checks Render, which turns a frame of AD values and palette indices into a bottom-up 24-bit BGR
 * buffer with padded rows, and the helpers that prepare its isotherm bands. Each pixel takes its
 * colour from the isotherm list first, then the multi-isotherm list, then the palette entry. Grey
 * fill replaces everything but isotherms. The fixture holds a 3 × 2 frame whose indices 0 to 5
 * pick palette entries directly, and fills the output with 0xee so untouched padding shows.
 */
#include "linearscale.h"
#include "thermavist/analysis/palette.h"
#include "thermavist/analysis/render.h"

#include <gtest/gtest.h>

using namespace tv::analysis;

namespace {

// Entry i is (blue i, green 0, red 255 - i).
ThermalPalette testPalette()
{
    ThermalPalette p;
    for (int i = 0; i < 256; ++i)
        p.entries[i] = {std::uint8_t(i), 0, std::uint8_t(255 - i), 0};
    return p;
}

// Fields are int so that bytes compare as numbers and print readably on failure.
struct Bgr {
    int b, g, r;
    bool operator==(const Bgr &) const = default;
};

class RenderTest : public ::testing::Test {
protected:
    ThermalPalette palette = testPalette();
    // 3 × 2 frame: AD = temperature × 10.
    std::vector<std::int16_t> ad{100, 200, 300, 400, 500, 600};
    std::vector<std::uint8_t> idx{0, 1, 2, 3, 4, 5};
    std::vector<IsothermBand> iso;
    std::vector<IsothermBand> multi;
    bool grey = false;
    static constexpr std::size_t kStride = 12; // 9 bytes padded to 12
    std::vector<std::uint8_t> out = std::vector<std::uint8_t>(kStride * 2, 0xee);

    void render()
    {
        RenderInput in;
        in.ad = ad;
        in.indices = idx;
        in.width = 3;
        in.height = 2;
        in.palette = &palette;
        in.isotherms = iso;
        in.multiIsotherms = multi;
        in.greyFill = grey;
        ASSERT_TRUE(Render(in, out, kStride));
    }
    Bgr at(int x, int y) const
    {
        // Rows are stored bottom-up, so frame row y of 2 sits in buffer row 1 − y, and each pixel
        // is blue, green, red.
        const std::size_t o = static_cast<std::size_t>(1 - y) * kStride + 3 * static_cast<std::size_t>(x);
        return {out[o], out[o + 1], out[o + 2]};
    }
    static IsothermBand band(std::uint32_t colour, int lowerAD, int upperAD)
    {
        IsothermBand b;
        b.colour = colour;
        b.lowerAD = lowerAD;
        b.upperAD = upperAD;
        b.valid = true;
        return b;
    }
};

} // namespace

TEST_F(RenderTest, PaletteColoursBottomUpWithStride)
{
    render();
    EXPECT_EQ(at(0, 0), (Bgr{0, 0, 255}));
    EXPECT_EQ(at(2, 0), (Bgr{2, 0, 253}));
    EXPECT_EQ(at(0, 1), (Bgr{3, 0, 252}));
    // Frame row 0 is the last buffer row; padding untouched.
    EXPECT_EQ(out[kStride], 0);
    // out[kStride] is frame row 0, pixel 0, with blue 0; out[0] is frame row 1, pixel 0, index 3,
    // with blue 3.
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[9], 0xee);
    EXPECT_EQ(out[kStride + 9], 0xee);
}

TEST_F(RenderTest, LaterIsothermBandWins)
{
    // colorRef takes red, green, blue, which come out reversed in the buffer.
    iso = {band(colorRef(255, 0, 0), 150, 450), band(colorRef(0, 255, 0), 300, 500)};
    render();
    EXPECT_EQ(at(0, 0), (Bgr{0, 0, 255})); // outside: palette
    EXPECT_EQ(at(1, 0), (Bgr{0, 0, 255})); // first band only: red
    EXPECT_EQ(at(2, 0), (Bgr{0, 255, 0})); // both: the later, green
    EXPECT_EQ(at(1, 1), (Bgr{0, 255, 0})); // 500 is inside (inclusive)
    // AD 600 lies in neither band, so the pixel keeps palette entry 5.
    EXPECT_EQ(at(2, 1), (Bgr{5, 0, 250}));
}

TEST_F(RenderTest, MultiIsothermOnlyWhereIsothermsLeaveNoColour)
{
    iso = {band(colorRef(0, 0, 255), 200, 200)};
    multi = {band(colorRef(1, 2, 3), 100, 300), band(colorRef(4, 5, 6), 250, 400)};
    render();
    // AD 100 is only in the first multi band. AD 200 is in the one-value isotherm band, which wins
    // over both multi bands.
    EXPECT_EQ(at(0, 0), (Bgr{3, 2, 1}));
    EXPECT_EQ(at(1, 0), (Bgr{255, 0, 0})); // isotherm list first
    EXPECT_EQ(at(2, 0), (Bgr{6, 5, 4}));   // later multi band
    EXPECT_EQ(at(0, 1), (Bgr{6, 5, 4}));
    // AD 500 is in no band and falls back to palette entry 4.
    EXPECT_EQ(at(1, 1), (Bgr{4, 0, 251}));

    // An invalid band is skipped: AD 300 falls to the first multi band and AD 400 to its palette
    // entry.
    multi[1].valid = false;
    render();
    EXPECT_EQ(at(2, 0), (Bgr{3, 2, 1}));
    EXPECT_EQ(at(0, 1), (Bgr{3, 0, 252}));
}

TEST_F(RenderTest, GreyFillKeepsOnlyIsotherms)
{
    grey = true;
    iso = {band(colorRef(9, 8, 7), 600, 700)};
    multi = {band(colorRef(1, 2, 3), 0, 1000)};
    render();
    // With grey fill, multi-isotherm bands are ignored and every pixel outside an isotherm band is
    // mid grey 128.
    EXPECT_EQ(at(0, 0), (Bgr{128, 128, 128}));
    EXPECT_EQ(at(1, 1), (Bgr{128, 128, 128}));
    EXPECT_EQ(at(2, 1), (Bgr{7, 8, 9}));
    iso.clear();
    render();
    EXPECT_EQ(at(2, 1), (Bgr{128, 128, 128}));
}

TEST_F(RenderTest, RefusesBuffersThatDoNotFit)
{
    RenderInput in;
    in.ad = ad;
    in.indices = idx;
    in.width = 3;
    in.height = 2;
    in.palette = &palette;
    // Four inputs are refused: a buffer one byte short of stride + 9, a stride below the 9 bytes a
    // row needs, a height that disagrees with the 6 samples, and a missing palette.
    EXPECT_FALSE(Render(in, std::span(out).first(kStride + 8), kStride));
    EXPECT_FALSE(Render(in, out, 8));
    in.height = 3;
    EXPECT_FALSE(Render(in, out, kStride));
    in.height = 2;
    in.palette = nullptr;
    EXPECT_FALSE(Render(in, out, kStride));
    // Exactly enough: the last row needs no padding.
    in.palette = &palette;
    EXPECT_TRUE(Render(in, std::span(out).first(kStride + 9), kStride));
}

TEST(IsothermBands, DerivedFromTemperatures)
{
    // As the expected values show, this scale maps tenths to AD one to one and has no AD above 100
    // °C. So 30.0 and −5.0 °C become 300 and −50, while 200 °C makes the band invalid.
    test::LinearScale scale;
    scale.noAdAbove = 100.0;
    std::vector<IsothermBand> bands(2);
    bands[0].upperTemp10 = 300;
    bands[0].lowerTemp10 = -50;
    bands[1].upperTemp10 = 2000; // 200 °C has no AD here
    DeriveBandADs(bands, scale);
    EXPECT_EQ(bands[0].upperAD, 300);
    EXPECT_EQ(bands[0].lowerAD, -50);
    EXPECT_TRUE(bands[0].valid);
    EXPECT_FALSE(bands[1].valid);
    // The test also pins the order of the scale calls and the direction value each passes.
    EXPECT_EQ(scale.calls[0].direction, 2);
    EXPECT_EQ(scale.calls[1].direction, 1);
}

TEST(IsothermBands, ClippedToImageExtent)
{
    auto make = [](int lo, int hi) {
        IsothermBand b;
        b.lowerAD = lo;
        b.upperAD = hi;
        b.valid = true;
        return b;
    };
    std::vector<IsothermBand> b{make(200, 300), make(50, 300), make(200, 900),
                                make(600, 900), make(-90, 50), make(50, 900)};
    // With maximum 500 and minimum 100, bands are cut to that extent and marked invalid when
    // wholly outside it.
    ClipBandsToExtent(b, 500, 100);
    EXPECT_TRUE(b[0].valid);
    EXPECT_EQ(b[0].lowerAD, 200);
    EXPECT_TRUE(b[1].valid);
    EXPECT_EQ(b[1].lowerAD, 100);
    EXPECT_TRUE(b[2].valid);
    EXPECT_EQ(b[2].upperAD, 500);
    EXPECT_FALSE(b[3].valid); // wholly above the maximum
    EXPECT_FALSE(b[4].valid); // wholly below the minimum
    EXPECT_TRUE(b[5].valid);  // covers the whole image
    EXPECT_EQ(b[5].lowerAD, 100);
    EXPECT_EQ(b[5].upperAD, 500);
}

TEST(DisplayedBuffer, DenoisedOnlyWhenSwitchedOnAndPresent)
{
    const std::vector<std::int16_t> raw{1, 2}, den{3, 4}, shortDen{5};
    // Pointers are compared, so the result must be the chosen vector's own data. The denoised
    // buffer is chosen only when switched on; an empty or shorter one falls back to raw.
    EXPECT_EQ(DisplayedBuffer(raw, den, true).data(), den.data());
    EXPECT_EQ(DisplayedBuffer(raw, den, false).data(), raw.data());
    EXPECT_EQ(DisplayedBuffer(raw, {}, true).data(), raw.data());
    EXPECT_EQ(DisplayedBuffer(raw, shortDen, true).data(), raw.data());
}
