/*
 * Checks how thermal palettes are named, parsed and chosen, and that the nine palette files under
 * the source data folder match their strip images. Raw palette files hold 256 three-byte records
 * in red, green, blue order. ThermalPalette entries list blue, green, red and a zero byte, which
 * is why the expected entries below look reversed. The PaletteSelection test follows one selection
 * through a sequence of loads, so the order of its calls matters.
 */
#include "thermavist/analysis/palette.h"
#include "thermavist/core/frameheader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace tv::analysis;

namespace {

// Bytes count up from start and wrap modulo 256, so each record differs from its neighbours and a
// misread offset shows up as a wrong value.
QByteArray ramp(int size, int start)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>((start + i) & 0xff);
    return b;
}

// ASSERT_TRUE in a void helper returns only from the helper; the calling test carries on and fails
// later on the missing file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QString kData = QStringLiteral(TV_SOURCE_DIR "/data/");

} // namespace

TEST(PaletteNames, FileAndStripNames)
{
    // Indices 0 to 8 map to files numbered 1 to 9; any other index gives an empty name.
    EXPECT_EQ(paletteFileName(0), "Palette1.raw");
    EXPECT_EQ(paletteFileName(8), "Palette9.raw");
    EXPECT_TRUE(paletteFileName(9).isEmpty());
    EXPECT_TRUE(paletteFileName(-1).isEmpty());
    EXPECT_EQ(paletteStripPath("/app/", 2), "/app/Resource/Palette3.bmp");
    // The horizontal bar strip adds a 1 after the palette number, so index 2 gives Palette31.bmp.
    EXPECT_EQ(paletteBarStripPath("/app/", 2), "/app/Resource/Palette31.bmp");
}

TEST(PaletteRead, RecordsAreRedGreenBlue)
{
    const QByteArray b = ramp(768, 0);
    ThermalPalette p;
    ASSERT_TRUE(readPaletteBytes({reinterpret_cast<const std::uint8_t *>(b.constData()), 768}, p));
    // The first record holds bytes 0, 1, 2 as red, green, blue, giving the entry {blue 2, green 1,
    // red 0}; record 255 starts at byte 765.
    EXPECT_EQ(p.entries[0], (PaletteEntry{2, 1, 0, 0}));
    EXPECT_EQ(p.entries[255], (PaletteEntry{(767) & 0xff, 766 & 0xff, 765 & 0xff, 0}));
    // Record 1 is bytes 3, 4, 5, packed with red in the high byte as 0x030405.
    EXPECT_EQ(packedColour(p.entries[1]), 0x030405u);
}

TEST(PaletteRead, FileOf769BytesLoadsFirst768)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.raw");
    QByteArray b = ramp(768, 10);
    b.append(char(0x7f));
    writeFile(path, b);
    ThermalPalette p;
    ASSERT_TRUE(readPaletteFile(path, p));
    EXPECT_EQ(p.entries[0].red, 10);
    // The 769th byte is ignored: the last blue is byte 767 of the ramp, (10 + 767) & 0xff = 9.
    EXPECT_EQ(p.entries[255].blue, (10 + 767) & 0xff);
}

TEST(PaletteRead, ShortFileKeepsWholePreviousTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.raw");
    writeFile(path, ramp(767, 1));
    ThermalPalette p;
    // A marker entry proves that a 767-byte file, one byte short, leaves every entry untouched
    // rather than filling part of the table.
    p.entries[0] = {9, 9, 9, 0};
    const ThermalPalette before = p;
    EXPECT_FALSE(readPaletteFile(path, p));
    EXPECT_EQ(p, before);
}

TEST(PaletteSelection, LoadRules)
{
    QTemporaryDir dir;
    const QString app = dir.path() + "/";
    writeFile(app + "Palette2.raw", ramp(768, 0));
    tv::core::FrameHeader header;

    PaletteSelection sel;
    // -1 means no palette has been chosen yet.
    EXPECT_EQ(sel.number(), -1);
    // Number 1 reads Palette2.raw, whose first record 0, 1, 2 gives blue 2, and also writes the
    // number into the frame header.
    EXPECT_EQ(sel.load(1, app, &header), PaletteSelection::Outcome::Loaded);
    EXPECT_EQ(sel.number(), 1);
    EXPECT_EQ(header.paletteIndex, 1);
    EXPECT_EQ(sel.table().entries[0].blue, 2);

    // Same number again: ignored.
    EXPECT_EQ(sel.load(1, app, &header), PaletteSelection::Outcome::Unchanged);

    // Missing file: number changes, colours stay.
    const ThermalPalette before = sel.table();
    // Palette5.raw does not exist: the number and the header still move to 4, but the colours from
    // Palette2 stay.
    EXPECT_EQ(sel.load(4, app, &header), PaletteSelection::Outcome::Kept);
    EXPECT_EQ(sel.number(), 4);
    EXPECT_EQ(header.paletteIndex, 4);
    EXPECT_EQ(sel.table(), before);

    // Outside 0…8: no palette, nothing stored.
    EXPECT_EQ(sel.load(9, app, &header), PaletteSelection::Outcome::None);
    // An out-of-range number clears the stored number to -1 yet leaves the header at its last
    // value.
    EXPECT_EQ(sel.number(), -1);
    EXPECT_EQ(header.paletteIndex, 4);
    EXPECT_EQ(sel.load(-3, app, &header), PaletteSelection::Outcome::None);
}

TEST(ShippedPalettes, AllNineLoadWithTheirStrips)
{
    for (int n = 0; n < kPaletteCount; ++n) {
        SCOPED_TRACE(n);
        ThermalPalette p;
        ASSERT_TRUE(readPaletteFile(kData + paletteFileName(n), p));
        EXPECT_EQ(QFile(kData + paletteFileName(n)).size(), 768);

        // The vertical strip is 20 × 256 with entry 255 in row 0 and entry 0 in row 255, so row y
        // shows entry 255 − y.
        const QImage strip(paletteStripPath(kData, n));
        ASSERT_FALSE(strip.isNull());
        EXPECT_EQ(strip.size(), QSize(20, 256));
        // Hottest at the top.
        EXPECT_EQ(strip.pixel(5, 0), qRgb(p.entries[255].red, p.entries[255].green, p.entries[255].blue));
        EXPECT_EQ(strip.pixel(5, 255), qRgb(p.entries[0].red, p.entries[0].green, p.entries[0].blue));

        const QImage bar(paletteBarStripPath(kData, n));
        ASSERT_FALSE(bar.isNull());
        // The horizontal bar runs the other way: column x shows entry x.
        EXPECT_EQ(bar.size(), QSize(256, 20));
        EXPECT_EQ(bar.pixel(100, 3), qRgb(p.entries[100].red, p.entries[100].green, p.entries[100].blue));
    }
}

TEST(ShippedPalettes, GreyPalettesAreExactRamps)
{
    ThermalPalette white, black;
    // Palette4.raw is index 3 and Palette5.raw is index 4; the second is the reversed ramp, the
    // one left out of the next test.
    ASSERT_TRUE(readPaletteFile(kData + "Palette4.raw", white));
    ASSERT_TRUE(readPaletteFile(kData + "Palette5.raw", black));
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(white.entries[i], (PaletteEntry{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0}));
        const auto v = std::uint8_t(255 - i);
        EXPECT_EQ(black.entries[i], (PaletteEntry{v, v, v, 0}));
    }
}

TEST(ShippedPalettes, ColourPalettesRunFromDarkToLight)
{
    // Every palette but black-hot gets lighter from its cold end to its hot end.
    for (int n : {0, 1, 2, 3, 5, 6, 7, 8}) {
        ThermalPalette p;
        ASSERT_TRUE(readPaletteFile(kData + paletteFileName(n), p));
        auto luma = [&](int i) {
            const PaletteEntry &e = p.entries[i];
            // Luma uses the weights 0.299, 0.587 and 0.114; the cold end must be below 40 and the
            // hot end at least 40 brighter.
            return 0.299 * e.red + 0.587 * e.green + 0.114 * e.blue;
        };
        EXPECT_LT(luma(0), 40.0) << n;
        EXPECT_GT(luma(255), luma(0) + 40.0) << n;
    }
}
