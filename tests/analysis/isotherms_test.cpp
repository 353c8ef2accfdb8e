/*
 * Unit tests for isotherm logic without widgets, with temperatures in tenths of °C.
 * IsothermWindowModel edits a band vector owned by the caller through slider positions counted
 * down from the top of the scale. MultiIsothermModel builds text lines from a minimum, maximum and
 * spacing, then saves them to settings and to the document list; SplitBandText parses such lines,
 * and LoadMultiIsotherms reads the settings back. EncodeIsothermBlock and DecodeIsothermBlock
 * serialise bands to bytes. The last tests push a saved band through DeriveBandADs,
 * ClipBandsToExtent and Render to check pixel colours, and open a document to check that a stored
 * list loads switched off.
 */
#include "linearscale.h"
#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/isotherms.h"
#include "thermavist/analysis/palette.h"
#include "thermavist/analysis/render.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/formats/isothermrecord.h"

#include "synthetic_frames.h"

#include <gtest/gtest.h>

using namespace tv::analysis;
using tv::core::MemorySettings;
using tv::core::Store;

namespace {

// Collects the shown text of each model line, in order.
QStringList texts(const MultiIsothermModel &m)
{
    QStringList t;
    for (const MultiIsothermLine &l : m.lines())
        t << l.text;
    return t;
}

// Builds a band from a colour and its upper and lower limits in tenths; its other fields keep
// their defaults.
IsothermBand band(std::uint32_t colour, int upper10, int lower10)
{
    IsothermBand b;
    b.colour = colour;
    b.upperTemp10 = upper10;
    b.lowerTemp10 = lower10;
    return b;
}

} // namespace

TEST(IsothermWindow, AddUsesMiddleOfScale)
{
    std::vector<IsothermBand> bands;
    // The model works on the caller's vector, so changes show directly in bands.
    IsothermWindowModel w(bands, 400, 201); // span 199
    w.add();
    ASSERT_EQ(bands.size(), 1u);
    // A new band starts black (colour 0) at the middle of the scale: lower = bottom + span / 2 =
    // 201 + 99 = 300.
    EXPECT_EQ(bands[0].colour, 0u);
    EXPECT_EQ(bands[0].lowerTemp10, 201 + 99);
    EXPECT_EQ(bands[0].upperTemp10, 309); // trunc(9.95 + 300)
    w.add();
    EXPECT_EQ(w.listTexts(), (QStringList{"Isotherm-0", "Isotherm-1"}));
    // Adding a band does not select it, so the sliders stay disabled.
    EXPECT_FALSE(w.slidersEnabled());
}

TEST(IsothermWindow, SelectDeleteAndColour)
{
    std::vector<IsothermBand> bands{band(1, 300, 250), band(2, 350, 320)};
    IsothermWindowModel w(bands, 400, 200);
    // With nothing selected, removing and recolouring both report failure.
    EXPECT_FALSE(w.removeSelected());
    EXPECT_FALSE(w.setColour(5));
    ASSERT_TRUE(w.select(1));
    EXPECT_TRUE(w.slidersEnabled());
    // Slider positions count down from the scale top: 400 − 350 = 50 and 400 − 320 = 80.
    EXPECT_EQ(w.upperSlider(), 50);
    EXPECT_EQ(w.lowerSlider(), 80);
    // The range text runs from lower to upper; 32.0 °C is 89,6 °F and 35.0 °C is 95,0 °F, with a
    // comma when the second argument is true.
    EXPECT_EQ(w.rangeText(tv::core::TempUnit::Celsius, false), QString::fromUtf8("32.0°C-35.0°C"));
    EXPECT_EQ(w.rangeText(tv::core::TempUnit::Fahrenheit, true), QString::fromUtf8("89,6°F-95,0°F"));
    EXPECT_TRUE(w.setColour(0xabcdef));
    EXPECT_EQ(bands[1].colour, 0xabcdefu);
    // Selecting past the end fails and keeps band 1 selected, so the removal below takes band 1
    // and leaves the band with colour 1.
    EXPECT_FALSE(w.select(2));
    EXPECT_TRUE(w.removeSelected());
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].colour, 1u);
    EXPECT_FALSE(w.slidersEnabled());
}

TEST(IsothermWindow, ANewScaleMovesTheSlidersNotTheBands)
{
    std::vector<IsothermBand> bands{band(0, 300, 250)};
    IsothermWindowModel w(bands, 400, 200);
    w.select(0);
    w.setScale(350, 150); // the display range was narrowed and moved
    // The span is the new top minus the new bottom: 350 − 150 = 200.
    EXPECT_EQ(w.span(), 200);
    EXPECT_EQ(w.upperSlider(), 50);  // 350 − 300
    EXPECT_EQ(w.lowerSlider(), 100); // 350 − 250
    EXPECT_EQ(bands[0].upperTemp10, 300);
    EXPECT_EQ(bands[0].lowerTemp10, 250);
    w.moveUpperSlider(40);
    // Position 40 is read from the new top: 350 − 40 = 310.
    EXPECT_EQ(bands[0].upperTemp10, 310); // read against the new scale
}

TEST(IsothermWindow, SlidersPushEachOther)
{
    std::vector<IsothermBand> bands{band(0, 300, 250)};
    IsothermWindowModel w(bands, 400, 200);
    w.select(0); // upper at 100, lower at 150
    w.moveUpperSlider(120);
    // Upper position 120 gives 400 − 120 = 280, and the lower band edge is untouched.
    EXPECT_EQ(bands[0].upperTemp10, 280);
    EXPECT_EQ(bands[0].lowerTemp10, 250);
    w.moveUpperSlider(170); // below the lower one: pushes it
    EXPECT_EQ(w.lowerSlider(), 170);
    // Both edges now sit at 400 − 170 = 230.
    EXPECT_EQ(bands[0].upperTemp10, 230);
    EXPECT_EQ(bands[0].lowerTemp10, 230);
    w.moveLowerSlider(20); // above the upper one: pushes it
    EXPECT_EQ(w.upperSlider(), 20);
    // Lower position 20 carries the upper slider to 20, so the upper edge becomes 400 − 20 = 380.
    EXPECT_EQ(bands[0].upperTemp10, 380);
    w.moveLowerSlider(500); // clamped to the span
    // Position 500 is clamped to the span 200, giving 400 − 200 = 200.
    EXPECT_EQ(bands[0].lowerTemp10, 200);
    w.moveUpperSlider(-4);
    // A negative position is clamped to 0, which is the scale top, 400.
    EXPECT_EQ(bands[0].upperTemp10, 400);
}

TEST(MultiIsotherm, BuildTable)
{
    // The second argument selects the comma separator; false writes points.
    MultiIsothermModel m({}, false);
    EXPECT_TRUE(m.build(20, 30, 5));
    // Each line after the first starts one tenth above the previous end, so 20–30 in steps of 5
    // gives 20.0-25.0 and 25.1-30.0.
    EXPECT_EQ(texts(m), (QStringList{"20.0-25.0", "25.1-30.0"}));
    // Built lines take colour 255.
    EXPECT_EQ(m.lines()[0].colour, 255u);
    EXPECT_TRUE(m.build("20", "27", "5"));
    // Text arguments are parsed too, and the last line is cut at the maximum (27.0) instead of
    // running a whole step.
    EXPECT_EQ(texts(m), (QStringList{"20.0-25.0", "25.1-27.0"}));
    EXPECT_TRUE(m.build(-10, -4, 2));
    // Negative values keep their minus sign beside the separating hyphen, as in "-7.9--6.0".
    EXPECT_EQ(texts(m), (QStringList{"-10.0--8.0", "-7.9--6.0", "-5.9--4.0"}));
}

TEST(MultiIsotherm, BuildRefusals)
{
    // The model starts with one band so that each refused build can be checked to keep it.
    MultiIsothermModel m({band(7, 300, 200)}, false);
    EXPECT_FALSE(m.build(30, 30, 5));
    EXPECT_FALSE(m.build(30, 20, 5));
    EXPECT_FALSE(m.build(20, 30, 0));
    EXPECT_FALSE(m.build(20, 30, -1));
    EXPECT_FALSE(m.build("20", "", "5"));
    EXPECT_FALSE(m.build(0, 100, 0.001)); // 100 000 lines
    EXPECT_EQ(texts(m), QStringList{"20.0-30.0"});
}

TEST(MultiIsotherm, SplitKeepsNegativeValues)
{
    double lo = 0, hi = 0;
    // The separating hyphen is told apart from a leading minus on either value, and commas are
    // read as decimal separators.
    ASSERT_TRUE(SplitBandText("-5.0-0.0", lo, hi));
    EXPECT_DOUBLE_EQ(lo, -5.0);
    EXPECT_DOUBLE_EQ(hi, 0.0);
    ASSERT_TRUE(SplitBandText("-5,0--1,5", lo, hi));
    EXPECT_DOUBLE_EQ(hi, -1.5);
    ASSERT_TRUE(SplitBandText("5.0--3.0", lo, hi));
    EXPECT_DOUBLE_EQ(lo, 5.0);
    EXPECT_DOUBLE_EQ(hi, -3.0);
    // Text without two numbers around a hyphen is refused.
    EXPECT_FALSE(SplitBandText("12.5", lo, hi));
    EXPECT_FALSE(SplitBandText("a-b", lo, hi));
}

TEST(MultiIsotherm, SaveWritesSettingsAndAppliesOrderedBands)
{
    MemorySettings s;
    // The document's single band is replaced by the saved table.
    std::vector<IsothermBand> doc{band(1, 1, 0)};
    MultiIsothermModel m(doc, false);
    // −5 to 5 in steps of 5 gives "-5.0-0.0" and "0.1-5.0".
    ASSERT_TRUE(m.build(-5, 5, 5));
    m.save(s, doc);
    ASSERT_EQ(doc.size(), 2u);
    EXPECT_EQ(doc[0].lowerTemp10, -50);
    EXPECT_EQ(doc[0].upperTemp10, 0);
    // The second line starts at 0.1 °C, stored as 1.
    EXPECT_EQ(doc[1].lowerTemp10, 1);
    // Settings keys are numbered from 1 and hold the colour and the limits in tenths.
    EXPECT_EQ(s.readInt(Store::File, "Isotherm", "Count", -1), 2);
    EXPECT_EQ(s.readInt(Store::File, "Isotherm", "Isotherm_Color_1", -1), 255);
    EXPECT_EQ(s.readInt(Store::File, "Isotherm", "Isotherm_Mintemp_1", -1), -50);
    EXPECT_EQ(s.readInt(Store::File, "Isotherm", "Isotherm_Maxtemp_2", -1), 50);

    // Reopening an image reads the same list back.
    const std::vector<IsothermBand> loaded = LoadMultiIsotherms(s);
    EXPECT_EQ(loaded, doc);
}

TEST(MultiIsotherm, InvertedLineIsWrittenButNotApplied)
{
    MemorySettings s;
    std::vector<IsothermBand> doc{band(3, 100, 300)}; // lower above upper
    MultiIsothermModel m(doc, false);
    // Lines show the stored limits as lower-upper even when they are inverted.
    EXPECT_EQ(texts(m), QStringList{"30.0-10.0"});
    m.save(s, doc);
    // The inverted line is left out of the document, yet the settings below still count it.
    EXPECT_TRUE(doc.empty());
    EXPECT_EQ(s.readInt(Store::File, "Isotherm", "Count", -1), 1);
    EXPECT_EQ(s.readInt(Store::File, "Isotherm", "Isotherm_Maxtemp_1", -1), 100);
}

TEST(MultiIsotherm, DeleteSavesAndCommaTexts)
{
    MemorySettings s;
    std::vector<IsothermBand> doc{band(1, 250, 200), band(2, 300, 251)};
    // The comma flag makes every line use commas.
    MultiIsothermModel m(doc, true);
    EXPECT_EQ(texts(m), (QStringList{"20,0-25,0", "25,1-30,0"}));
    // Index 2 is past the end of the table and is refused.
    EXPECT_FALSE(m.remove(2, s, doc));
    // Removing saves at once: the document list and the settings count both shrink to the
    // remaining band.
    ASSERT_TRUE(m.remove(0, s, doc));
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(doc[0].lowerTemp10, 251);
    EXPECT_EQ(doc[0].colour, 2u);
    EXPECT_EQ(s.readInt(Store::File, "Isotherm", "Count", -1), 1);
}

TEST(MultiIsotherm, LoadDefaultsAndLimits)
{
    MemorySettings s;
    // Without a Count key the list is empty.
    EXPECT_TRUE(LoadMultiIsotherms(s).empty());
    s.writeInt(Store::File, "Isotherm", "Count", 2);
    s.writeInt(Store::File, "Isotherm", "Isotherm_Maxtemp_2", 77);
    // Count 2 with only one value stored: missing colours default to 16711680 and missing limits
    // to 0.
    const auto bands = LoadMultiIsotherms(s);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].colour, 16711680u);
    EXPECT_EQ(bands[0].upperTemp10, 0);
    EXPECT_EQ(bands[1].upperTemp10, 77);
    s.writeInt(Store::File, "Isotherm", "Count", -4);
    // A negative count gives an empty list.
    EXPECT_TRUE(LoadMultiIsotherms(s).empty());
    s.writeInt(Store::File, "Isotherm", "Count", 2000000000);
    // A huge count is capped at kMaxLines.
    EXPECT_EQ(LoadMultiIsotherms(s).size(), std::size_t(MultiIsothermModel::kMaxLines));
}

TEST(MultiIsotherm, NegativeBandColoursItsPixelsAfterSave)
{
    MemorySettings s;
    std::vector<IsothermBand> doc;
    MultiIsothermModel m(doc, false);
    ASSERT_TRUE(m.build(-5, 0, 5)); // "-5.0-0.0"
    m.save(s, doc);
    ASSERT_EQ(doc.size(), 1u);

    test::LinearScale scale;
    // The band's temperature limits are turned into AD limits through the test scale, then clipped
    // to the frame's AD extent (10 down to −60).
    DeriveBandADs(doc, scale);
    const std::vector<std::int16_t> ad{-60, -50, -20, 0, 10};
    ClipBandsToExtent(doc, 10, -60);
    const std::vector<std::uint8_t> idx(5, 0);
    ThermalPalette pal; // all black
    RenderInput in;
    in.ad = ad;
    in.indices = idx;
    in.width = 5;
    in.height = 1;
    in.palette = &pal;
    in.multiIsotherms = doc;
    // Five pixels of three bytes each; the red byte sits at 3x + 2.
    std::vector<std::uint8_t> out(15, 0);
    ASSERT_TRUE(Render(in, out, 15));
    auto red = [&](int x) { return out[static_cast<std::size_t>(3 * x + 2)]; };
    // Only the three middle pixels (AD −50, −20 and 0) take the band's red; the outermost AD
    // values −60 and 10 keep the black palette colour.
    EXPECT_EQ(red(0), 0);
    EXPECT_EQ(red(1), 255);
    EXPECT_EQ(red(2), 255);
    EXPECT_EQ(red(3), 255);
    EXPECT_EQ(red(4), 0);
}

TEST(IsothermRecord, RoundTrip)
{
    // Negative limits on both bands check that signed values survive the encoding.
    const std::vector<IsothermBand> bands{band(0x0000ff, 300, -50), band(0xff00ff, -10, -400)};
    const std::vector<std::uint8_t> block = tv::formats::EncodeIsothermBlock(bands);
    // The block holds an 8-byte header and then 12 bytes per band.
    ASSERT_EQ(block.size(), 8u + 2 * 12u);
    EXPECT_EQ(block[0], 'I');
    // Byte 6 holds the band count.
    EXPECT_EQ(block[6], 2);
    // Four bytes into the first record lies its upper limit, 300 = 0x012c written low byte first.
    EXPECT_EQ(block[12], 0x2c); // 300 little-endian
    EXPECT_EQ(block[13], 0x01);
    const auto decoded = tv::formats::DecodeIsothermBlock(block);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, bands);
    // An empty list encodes to a block that decodes to an empty vector rather than failing.
    EXPECT_TRUE(tv::formats::DecodeIsothermBlock(tv::formats::EncodeIsothermBlock({}))->empty());
}

TEST(IsothermRecord, RejectsForeignOrShortBytes)
{
    std::vector<std::uint8_t> block =
        tv::formats::EncodeIsothermBlock(std::vector<IsothermBand>{band(1, 2, 3)});
    // A block one byte short of its records, or shorter than its 8-byte header, is refused.
    EXPECT_FALSE(tv::formats::DecodeIsothermBlock(std::span(block).first(block.size() - 1)));
    EXPECT_FALSE(tv::formats::DecodeIsothermBlock(std::span(block).first(7)));
    auto wrongTag = block;
    // Bytes 0–3 hold the tag, so altering byte 3 makes the block foreign.
    wrongTag[3] = 'X';
    EXPECT_FALSE(tv::formats::DecodeIsothermBlock(wrongTag));
    auto wrongVersion = block;
    // Byte 4 holds a version, and 2 is not accepted.
    wrongVersion[4] = 2;
    EXPECT_FALSE(tv::formats::DecodeIsothermBlock(wrongVersion));
    auto huge = block;
    // A count of 0xffff claims far more records than the bytes hold.
    huge[6] = 0xff;
    huge[7] = 0xff;
    EXPECT_FALSE(tv::formats::DecodeIsothermBlock(huge));
    // Trailing bytes beyond the records are ignored.
    block.push_back(9);
    EXPECT_TRUE(tv::formats::DecodeIsothermBlock(block));
}

TEST(MultiIsotherm, AnImageOpensWithTheStoredListSwitchedOff)
{
    using tv::core::Store;
    tv::core::MemorySettings s;
    // Settings with a count of 2 but only the first entry filled.
    s.writeInt(Store::File, "Isotherm", "Count", 2);
    s.writeInt(Store::File, "Isotherm", "Isotherm_Color_1", 255);
    s.writeInt(Store::File, "Isotherm", "Isotherm_Maxtemp_1", 400);
    s.writeInt(Store::File, "Isotherm", "Isotherm_Mintemp_1", 300);
    tv::core::COrvexMfDoc doc(s);
    // The analysis is installed before loading so that finishLoad reads the isotherm settings into
    // the document.
    tv::analysis::installAnalysis(doc);
    doc.setHeader(tv::test::neutralHeader("QB202", tv::test::linearCurve(4096, -400, 1), 8, 6));
    doc.setPixels(tv::test::makePixels(8, 6, [](int x, int y) { return 10 * x + y; }));
    ASSERT_TRUE(doc.finishLoad());
    ASSERT_EQ(doc.multiIsotherms().size(), 2u);
    EXPECT_EQ(doc.multiIsotherms()[0].colour, 255u);
    EXPECT_EQ(doc.multiIsotherms()[0].upperTemp10, 400);
    EXPECT_EQ(doc.multiIsotherms()[0].lowerTemp10, 300);
    EXPECT_EQ(doc.multiIsotherms()[1].colour, 0xff0000u); // the stored default
    EXPECT_EQ(doc.multiIsotherms()[1].upperTemp10, 0);
    // The loaded list is kept in the document but not switched on.
    EXPECT_FALSE(doc.multiIsothermOn());
}
