// Renders of a synthetic frame through the whole pipeline (automatic range,
// mapping, composition) compared byte for byte with committed pictures.
// Set TV_UPDATE_GOLDEN=1 to write them again after a deliberate change.
#include "linearscale.h"
#include "thermavist/analysis/displayrange.h"
#include "thermavist/analysis/mapping.h"
#include "thermavist/analysis/palette.h"
#include "thermavist/analysis/render.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QtEndian>

using namespace tv::analysis;

namespace {

// Frame size of the synthetic render. Each row holds 48 three-byte pixels, hence the 144-byte
// stride.
constexpr int kW = 48;
constexpr int kH = 32;
const QString kGolden = QStringLiteral(TV_SOURCE_DIR "/tests/analysis/golden/");
const QString kData = QStringLiteral(TV_SOURCE_DIR "/data/");

// A deterministic AD frame: a ramp of 9 per column and 13 per row, plus a repeating offset of up
// to 40. A disc of radius under 5 around (34, 10) is raised by 300. Pixel (0, 0), for example, is
// −400.
std::vector<std::int16_t> syntheticFrame()
{
    std::vector<std::int16_t> ad(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int v = -400 + 9 * x + 13 * y + ((x * 7 + y * 3) % 11) * 4;
            const int dx = x - 34, dy = y - 10;
            if (dx * dx + dy * dy < 25)
                v += 300; // a hot spot
            ad[static_cast<std::size_t>(y * kW + x)] = static_cast<std::int16_t>(v);
        }
    return ad;
}

// Wraps the rendered pixels in a 54-byte BMP header: a 14-byte file header and a 40-byte info
// header for 24-bit, 48 × 32 pixels. The pixel bytes follow unchanged.
QByteArray bmpFile(const std::vector<std::uint8_t> &pixels, std::size_t stride)
{
    QByteArray b(54, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    // File size is header plus pixel bytes. Pixel data starts at offset 54, one plane at 24 bits,
    // with the image size set to stride × height.
    put32(2, static_cast<quint32>(54 + pixels.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, kW);
    put32(22, kH);
    put16(26, 1);
    put16(28, 24);
    put32(34, static_cast<quint32>(stride * kH));
    b.append(reinterpret_cast<const char *>(pixels.data()), static_cast<qsizetype>(pixels.size()));
    return b;
}

// With TV_UPDATE_GOLDEN set, the picture is written and not compared. Otherwise the whole file
// must match byte for byte.
void compareWithGolden(const QString &name, const QByteArray &actual)
{
    const QString path = kGolden + name;
    if (qEnvironmentVariableIsSet("TV_UPDATE_GOLDEN")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(actual);
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_TRUE(f.readAll() == actual) << name.toStdString() << " differs from its golden picture";
}

struct Pipeline {
    std::vector<std::int16_t> ad = syntheticFrame();
    AdHistogram histogram;
    DisplayRange range;
    MappingContext context;
    std::vector<std::uint8_t> indices = std::vector<std::uint8_t>(kW * kH);
    static constexpr std::size_t kStride = 144; // 48 × 3, already a multiple of 4
    std::vector<std::uint8_t> out = std::vector<std::uint8_t>(kStride * kH);

    QByteArray run(const ThermalPalette &palette, std::span<const IsothermBand> iso = {},
                   std::span<const IsothermBand> multi = {}, bool grey = false)
    {
        // The automatic window is computed and copied into upperAD and lowerAD, the limits the
        // mapping reads.
        ComputeAutoRange(ad, {}, histogram, range);
        range.upperAD = range.autoUpperAD;
        range.lowerAD = range.autoLowerAD;
        MapToIndices(ad, range, MappingInput{}, context, indices);
        RenderInput in;
        in.ad = ad;
        in.indices = indices;
        in.width = kW;
        in.height = kH;
        in.palette = &palette;
        in.isotherms = iso;
        in.multiIsotherms = multi;
        in.greyFill = grey;
        // A failed Render is reported, but the buffer is still wrapped and compared.
        EXPECT_TRUE(Render(in, out, kStride));
        return bmpFile(out, kStride);
    }
};

} // namespace

TEST(GoldenRender, AutomaticWindowOfTheSyntheticFrame)
{
    Pipeline p;
    // Only the automatic range is computed here; no picture is rendered.
    ComputeAutoRange(p.ad, {}, p.histogram, p.range);
    // Pinned so that a change of the walk shows here before in the pictures.
    EXPECT_EQ(p.range.autoLowerAD, -257);
    EXPECT_EQ(p.range.autoUpperAD, 355);
    EXPECT_EQ(p.range.medianAD, 41);
}

TEST(GoldenRender, EveryShippedPalette)
{
    // One golden per shipped palette, numbered from 1 in the file name.
    for (int n = 0; n < kPaletteCount; ++n) {
        ThermalPalette palette;
        ASSERT_TRUE(readPaletteFile(kData + paletteFileName(n), palette));
        Pipeline p;
        compareWithGolden(QStringLiteral("render_palette%1.bmp").arg(n + 1), p.run(palette));
    }
}

TEST(GoldenRender, IsothermsOverPalette)
{
    ThermalPalette palette;
    ASSERT_TRUE(readPaletteFile(kData + "Palette1.raw", palette));
    test::LinearScale scale;
    std::vector<IsothermBand> iso(2), multi(2);
    iso[0] = {colorRef(0, 255, 0), 100, 0, 0, 0, false};
    iso[1] = {colorRef(0, 0, 255), 50, 20, 0, 0, false};
    multi[0] = {colorRef(255, 0, 255), -150, -600, 0, 0, false};
    multi[1] = {colorRef(255, 255, 0), 900, 700, 0, 0, false}; // above the frame: not drawn
    // DeriveBandADs converts the bands through the linear scale. ClipBandsToExtent then clips the
    // multi bands to the frame's AD extent and marks the second one invalid.
    DeriveBandADs(iso, scale);
    DeriveBandADs(multi, scale);
    Pipeline p;
    const auto [lo, hi] = std::minmax_element(p.ad.begin(), p.ad.end());
    ClipBandsToExtent(multi, *hi, *lo);
    EXPECT_FALSE(multi[1].valid);
    compareWithGolden("render_isotherms.bmp", p.run(palette, iso, multi));
    // The same bands rendered with greyFill set give a second golden picture.
    compareWithGolden("render_greyfill.bmp", p.run(palette, iso, multi, true));
}
