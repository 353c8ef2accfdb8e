/*
 * Tests COrvexMfDoc loading frames through loadFrame and everything the load computes: extremes
 * found by a scan with per-model border margins and optional 3 × 3 averaging, header-stored
 * extremes for some R-series versions, the palette, unit and display window, and the after-load
 * hook and renderer. It also checks that rotation and mirroring move pixels, statistics, objects
 * and the visible picture together, and that unit and filter commands behave correctly. Each test
 * gets a fresh document bound to the fixture's MemorySettings. Values written to those settings
 * before loadFrame are what the load reads.
 */
#include "thermavist/core/document.h"

#include "document_builders.h"

#include "thermavist/core/settings.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace tv::core;
using namespace tv::test;

namespace {

// Counts notifications by the integer value of each DocumentChange, so a test reads one kind
// through counts[static_cast<int>(kind)].
struct Counter : DocumentObserver {
    void documentChanged(DocumentChange change) override { ++counts[static_cast<int>(change)]; }
    int counts[4] = {};
};

class DocumentTest : public ::testing::Test {
protected:
    // settings is declared before doc, so it is constructed first and is alive when doc takes it
    // in its initializer.
    MemorySettings settings;
    COrvexMfDoc doc{settings};
};

} // namespace

TEST_F(DocumentTest, AllEqualFrameReportsTopLeftOfTheScannedArea)
{
    // A flat frame has no unique extreme, so the first scanned pixel is kept: (4, 4) for QB202
    // shows its border margin of 4, RV8 starts at (0, 0) and QB202 Plus at (1, 1).
    ASSERT_TRUE(loadFrame(doc, frameHeader("QB202", 16, 12), flatPixels(16, 12, 300)));
    EXPECT_EQ(doc.statistics().hottest, (PixelPoint{4, 4}));
    EXPECT_EQ(doc.statistics().coldest, (PixelPoint{4, 4}));
    EXPECT_EQ(doc.statistics().maxAD, 300);
    EXPECT_EQ(doc.statistics().minAD, 300);
    // The load writes the maximum and its position back into the header as well as into the
    // statistics.
    EXPECT_EQ(doc.header().maxAD, 300);
    EXPECT_EQ(doc.header().maxPos, (std::array<std::int32_t, 2>{4, 4}));

    ASSERT_TRUE(loadFrame(doc, frameHeader("RV8", 16, 12), flatPixels(16, 12, 300)));
    EXPECT_EQ(doc.statistics().hottest, (PixelPoint{0, 0}));
    ASSERT_TRUE(loadFrame(doc, frameHeader("QB202 Plus", 16, 12), flatPixels(16, 12, 300)));
    EXPECT_EQ(doc.statistics().coldest, (PixelPoint{1, 1}));
}

TEST_F(DocumentTest, BorderPixelsAreSkippedForQB202ButNotForRV8)
{
    auto pixels = flatPixels(320, 240, 0);
    pixels[0] = 3000;                // (0, 0)
    pixels[239 * 320 + 319] = -3000; // (319, 239)
    pixels[120 * 320 + 160] = 800;   // (160, 120)
    pixels[50 * 320 + 60] = -700;    // (60, 50)
    // With averaging off the extremes are single-pixel values; with it on, 800 would be diluted by
    // its eight zero neighbours.
    settings.writeInt(Store::File, "Setting", "EnableAverage", 0);
    ASSERT_TRUE(loadFrame(doc, frameHeader("QB202", 320, 240), pixels));
    // The 3000 at (0, 0) and the -3000 at (319, 239) fall inside the QB202 border and are skipped,
    // so the interior 800 and -700 win.
    EXPECT_EQ(doc.statistics().hottest, (PixelPoint{160, 120}));
    EXPECT_EQ(doc.statistics().coldest, (PixelPoint{60, 50}));
    EXPECT_EQ(doc.statistics().maxAD, 800);
    EXPECT_EQ(doc.statistics().minAD, -700);

    // RV8 scans up to the edges, so the corner values are found this time.
    ASSERT_TRUE(loadFrame(doc, frameHeader("RV8", 320, 240), pixels));
    EXPECT_EQ(doc.statistics().hottest, (PixelPoint{0, 0}));
    EXPECT_EQ(doc.statistics().coldest, (PixelPoint{319, 239}));
}

TEST_F(DocumentTest, ExtremesAreReadThroughTheConvertersPixelRead)
{
    // The averaging kind reads the mean of the 3 × 3 neighbourhood at the hottest pixel.
    auto pixels = flatPixels(12, 12, 0);
    // EnableAverage is left unset here, and the expected maximum is the 3 × 3 mean 900 / 9 = 100,
    // while the position is still that of the hot pixel.
    pixels[6 * 12 + 6] = 900;
    ASSERT_TRUE(loadFrame(doc, frameHeader("QB202", 12, 12), pixels));
    EXPECT_EQ(doc.statistics().hottest, (PixelPoint{6, 6}));
    EXPECT_EQ(doc.statistics().maxAD, 100);
}

TEST_F(DocumentTest, RSeriesFilesAfterVersion2KeepTheirStoredExtremes)
{
    FrameHeader h = frameHeader("R3", 8, 8);
    h.maxAD = 1234;
    h.minAD = -55;
    const auto pixels = numberedPixels(8, 8);
    // With file version 1.3 the header's 1234 and -55 are kept as the extremes and handed to the
    // converter instead of the scanned values.
    ASSERT_TRUE(loadFrame(doc, h, pixels, {1, 3}));
    EXPECT_EQ(doc.statistics().maxAD, 1234);
    EXPECT_EQ(doc.statistics().minAD, -55);
    EXPECT_EQ(doc.converter()->maxAD(), 1234);
    // The positions are still scanned (margin 0 for R2–R5).
    EXPECT_EQ(doc.statistics().hottest, (PixelPoint{7, 7}));

    // Versions 0.5 and 1.2 make the load replace the stored 1234 and -55 with the scanned values,
    // and the header's maxAD is overwritten too.
    for (FileVersion v : {FileVersion{0, 5}, FileVersion{1, 2}}) {
        ASSERT_TRUE(loadFrame(doc, h, pixels, v));
        EXPECT_EQ(doc.statistics().maxAD, 10 * 63 - 2000) << v.versionMajor << "." << v.versionMinor;
        EXPECT_EQ(doc.statistics().minAD, -2000);
        EXPECT_EQ(doc.header().maxAD, 10 * 63 - 2000);
    }
}

TEST_F(DocumentTest, RotateAndMirrorMoveEverythingTogether)
{
    const int w = 9, h = 6;
    FrameHeader header = frameHeader("RV8", w, h);
    const auto pixels = numberedPixels(w, h);
    ASSERT_TRUE(loadFrame(doc, header, pixels));
    // addObject returns a reference to the base type; the cast holds because the object just added
    // is a TestSpot.
    auto &spot = static_cast<TestSpot &>(doc.addObject(std::make_unique<TestSpot>("S1", 2, 1)));
    VisiblePicture vis;
    vis.width = 3;
    vis.height = 2;
    vis.rawPixels = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(doc.setVisiblePicture(vis));
    const FrameStatistics stats = doc.statistics();
    // The value under the spot is taken before any transform so the checks below can find it again
    // at the moved coordinates.
    const int spotValue = *doc.adAt(2, 1);

    ASSERT_TRUE(doc.RotateCW());
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.width(), h);
    EXPECT_EQ(doc.height(), w);
    EXPECT_EQ(doc.converter()->width(), h);
    // (x, y) -> (oldHeight - 1 - y, x)
    EXPECT_EQ(*doc.adAt(h - 1 - 1, 2), spotValue);
    EXPECT_EQ(spot.x(), h - 1 - 1);
    EXPECT_EQ(spot.y(), 2);
    // The hottest point follows the same mapping as the pixels; for example, with old height 6 a
    // point (2, 1) goes to (4, 2).
    EXPECT_EQ(doc.statistics().hottest, (PixelPoint{h - 1 - stats.hottest.y, stats.hottest.x}));
    EXPECT_EQ(*doc.adAt(doc.statistics().hottest.x, doc.statistics().hottest.y), stats.maxAD);
    EXPECT_EQ(doc.visiblePicture().width, 2);
    // The 3 × 2 visible picture turns with the frame: rows {1, 2, 3} and {4, 5, 6} become a 2-wide
    // picture reading 4, 1, 5, 2, 6, 3.
    EXPECT_EQ(doc.visiblePicture().rawPixels, (std::vector<std::uint16_t>{4, 1, 5, 2, 6, 3}));

    // Three more clockwise turns make four in all, which must restore the pixels, extremes, spot
    // and visible picture exactly.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(doc.RotateCW());
    EXPECT_EQ(doc.width(), w);
    EXPECT_EQ(std::vector<std::int16_t>(doc.pixels().begin(), doc.pixels().end()), pixels);
    EXPECT_EQ(doc.statistics().hottest, stats.hottest);
    EXPECT_EQ(doc.statistics().coldest, stats.coldest);
    EXPECT_EQ(spot.x(), 2);
    EXPECT_EQ(spot.y(), 1);
    EXPECT_EQ(doc.visiblePicture().rawPixels, vis.rawPixels);

    ASSERT_TRUE(doc.RotateCW());
    // A clockwise turn followed by a counter-clockwise one cancels out.
    ASSERT_TRUE(doc.RotateCCW());
    EXPECT_EQ(std::vector<std::int16_t>(doc.pixels().begin(), doc.pixels().end()), pixels);
    EXPECT_EQ(doc.statistics().hottest, stats.hottest);
    EXPECT_EQ(spot.x(), 2);

    // A horizontal mirror maps x to w - 1 - x, so the spot at x 2 moves to 6 in the 9-wide frame
    // and each visible row reverses.
    ASSERT_TRUE(doc.MirrorHorizontal());
    EXPECT_EQ(*doc.adAt(w - 1 - 2, 1), spotValue);
    EXPECT_EQ(spot.x(), w - 1 - 2);
    EXPECT_EQ(doc.visiblePicture().rawPixels, (std::vector<std::uint16_t>{3, 2, 1, 6, 5, 4}));
    ASSERT_TRUE(doc.MirrorHorizontal());
    // A vertical mirror maps y to h - 1 - y, so the spot at y 1 moves to 4; each mirror applied
    // twice restores the frame.
    ASSERT_TRUE(doc.MirrorVertical());
    EXPECT_EQ(*doc.adAt(2, h - 1 - 1), spotValue);
    EXPECT_EQ(doc.statistics().hottest, (PixelPoint{stats.hottest.x, h - 1 - stats.hottest.y}));
    ASSERT_TRUE(doc.MirrorVertical());
    EXPECT_EQ(std::vector<std::int16_t>(doc.pixels().begin(), doc.pixels().end()), pixels);
    EXPECT_EQ(doc.statistics().hottest, stats.hottest);
    EXPECT_EQ(spot.y(), 1);
    EXPECT_EQ(doc.visiblePicture().rawPixels, vis.rawPixels);
}

TEST_F(DocumentTest, RotationRefreshesTheConverter)
{
    settings.writeInt(Store::File, "Setting", "EnableAverage", 0);
    ASSERT_TRUE(loadFrame(doc, frameHeader("QB202", 5, 3), numberedPixels(5, 3)));
    // Without averaging, TempAt reads a single pixel; after one clockwise turn (4, 0) sits at (3 -
    // 1 - 0, 4) = (2, 4).
    const double before = doc.converter()->TempAt(4, 0, 98);
    ASSERT_TRUE(doc.RotateCW());
    EXPECT_DOUBLE_EQ(doc.converter()->TempAt(2, 4, 98), before);
    EXPECT_EQ(doc.converter()->TempAt(4, 0, 98), -1.0); // now outside: 3 wide
}

TEST_F(DocumentTest, CommandsWithoutAFrameDoNothing)
{
    // Without a frame, every command returns false and leaves the document unmodified.
    EXPECT_FALSE(doc.RotateCW());
    EXPECT_FALSE(doc.MirrorVertical());
    EXPECT_FALSE(doc.finishLoad());
    EXPECT_FALSE(doc.adAt(0, 0).has_value());
    EXPECT_FALSE(doc.isModified());
    doc.Statistics(); // no frame: nothing to compute, no crash
    EXPECT_EQ(doc.ParamText(2), QString::fromUtf8("0.0°C"));
}

TEST_F(DocumentTest, PixelArraysThatDisagreeWithTheHeaderAreRefused)
{
    doc.setHeader(frameHeader("QB202", 10, 10));
    // A 10 × 9 pixel array for a 10 × 10 header is refused and no frame is set; an empty array for
    // a 0 × 0 header is refused as well.
    EXPECT_FALSE(doc.setPixels(flatPixels(10, 9, 0)));
    EXPECT_FALSE(doc.hasFrame());
    EXPECT_FALSE(doc.finishLoad());
    FrameHeader empty = frameHeader("QB202", 0, 0);
    doc.setHeader(empty);
    EXPECT_FALSE(doc.setPixels({}));
    ASSERT_TRUE(loadFrame(doc, frameHeader("QB202", 10, 10), flatPixels(10, 10, 5)));
    // Changing the size in the header afterwards leaves a frame that nothing reads.
    FrameHeader bigger = doc.header();
    bigger.width = 11;
    // After widening, width × height no longer matches the stored pixel count, so hasFrame is
    // false and rotation is refused.
    doc.setHeader(bigger);
    EXPECT_FALSE(doc.hasFrame());
    EXPECT_FALSE(doc.RotateCW());
}

TEST_F(DocumentTest, CoordinatesFarOutsideTheFrameHaveNoValue)
{
    ASSERT_TRUE(loadFrame(doc, frameHeader("QB202", 12, 12), flatPixels(12, 12, 5)));
    EXPECT_FALSE(doc.adAt(12, 0).has_value());
    EXPECT_FALSE(doc.adAt(-1, 0).has_value());
    // Extreme 64-bit coordinates must not wrap into a valid index; TempAt also returns -1.0 far
    // outside the frame.
    EXPECT_FALSE(doc.adAt(INT64_MAX, INT64_MIN).has_value());
    EXPECT_EQ(doc.converter()->TempAt(1 << 30, -(1 << 30), 98), -1.0);
}

TEST_F(DocumentTest, AfterReadStepsPaletteUnitIsothermsAndHooks)
{
    // The unit is read from the Profile store, while the isotherm entries sit in the File store.
    settings.writeInt(Store::Profile, "Setting", "TempUnit", 1);
    settings.writeInt(Store::File, "Isotherm", "Count", 2);
    settings.writeInt(Store::File, "Isotherm", "Isotherm_Color_1", 255);
    settings.writeInt(Store::File, "Isotherm", "Isotherm_Maxtemp_1", 400);
    settings.writeInt(Store::File, "Isotherm", "Isotherm_Mintemp_1", 300);
    int hookCalls = 0, renders = 0;
    // The hook runs once per load, after the statistics are ready, so it can place a spot on the
    // hottest pixel; its setModified(true) does not survive, because isModified is false once the
    // load ends.
    doc.setAfterLoadHook([&](COrvexMfDoc &d) {
        ++hookCalls;
        d.addObject(std::make_unique<TestSpot>("Max", d.statistics().hottest.x, d.statistics().hottest.y));
        d.setModified(true);
    });
    doc.setRenderer([&](COrvexMfDoc &d) {
        ++renders;
        return Picture(d.width(), d.height());
    });
    FrameHeader h = frameHeader("QB202", 12, 12);
    // Palette index 9 ends up as 0 in both the header and paletteNumber, while index 8 below is
    // kept.
    h.paletteIndex = 9;
    ASSERT_TRUE(loadFrame(doc, h, numberedPixels(12, 12)));
    EXPECT_EQ(doc.header().paletteIndex, 0);
    EXPECT_EQ(doc.paletteNumber(), 0);
    EXPECT_EQ(doc.unit(), TempUnit::Fahrenheit);
    EXPECT_EQ(doc.converter()->unit(), TempUnit::Fahrenheit);
    // The stored multi-isotherm list is the analysis layer's to read (in its
    // after-load step); the document starts every image without one.
    EXPECT_TRUE(doc.multiIsotherms().empty());
    EXPECT_FALSE(doc.multiIsothermOn());
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(doc.renderedPicture().width(), 12);
    ASSERT_NE(doc.findObject("Max"), nullptr);
    EXPECT_FALSE(doc.isModified());

    h.paletteIndex = 8;
    ASSERT_TRUE(loadFrame(doc, h, numberedPixels(12, 12)));
    EXPECT_EQ(doc.paletteNumber(), 8);
}

// Damaged counts are bounded where the list is read (LoadMultiIsotherms);
// the document itself never reads them.
TEST_F(DocumentTest, StoredIsothermCountsAreLeftToTheAnalysisLayer)
{
    // Neither a negative count nor a huge count stops the load, and the list stays empty either
    // way.
    settings.writeInt(Store::File, "Isotherm", "Count", -4);
    ASSERT_TRUE(loadFrame(doc, frameHeader("QB202", 12, 12), flatPixels(12, 12, 1)));
    EXPECT_TRUE(doc.multiIsotherms().empty());
    settings.writeInt(Store::File, "Isotherm", "Count", 2000000000);
    ASSERT_TRUE(loadFrame(doc, frameHeader("QB202", 12, 12), flatPixels(12, 12, 1)));
    EXPECT_TRUE(doc.multiIsotherms().empty());
}

TEST_F(DocumentTest, UnitCommandsStoreTheSettingAndSkipWhenUnchanged)
{
    ASSERT_TRUE(loadFrame(doc, frameHeader("QB202", 12, 12), flatPixels(12, 12, 1)));
    auto &spot = static_cast<TestSpot &>(doc.addObject(std::make_unique<TestSpot>("S1", 1, 1)));
    Counter counter;
    doc.addObserver(&counter);
    // Asking for the unit already in use, Celsius here, returns false, writes no setting,
    // invalidates no object and sends no notification.
    EXPECT_FALSE(doc.SetUnitCommand("Celsius"));
    EXPECT_EQ(settings.readString(Store::Profile, "Setting", "TempUnit", "absent"), "absent");
    EXPECT_EQ(spot.invalidations(), 0);
    EXPECT_EQ(counter.counts[static_cast<int>(DocumentChange::Values)], 0);

    // A real change stores 1 for Fahrenheit in the Profile store, invalidates the spot once and
    // sends one Values notification.
    EXPECT_TRUE(doc.SetUnitCommand("Fahrenheit"));
    EXPECT_EQ(doc.converter()->unit(), TempUnit::Fahrenheit);
    EXPECT_EQ(settings.readInt(Store::Profile, "Setting", "TempUnit", 0), 1);
    EXPECT_EQ(spot.invalidations(), 1);
    EXPECT_EQ(counter.counts[static_cast<int>(DocumentChange::Values)], 1);
    EXPECT_FALSE(doc.SetUnitCommand("Fahrenheit"));
    EXPECT_EQ(spot.invalidations(), 1);
    // An unknown unit name is refused; SetUnit with the enum stores 0 for Celsius.
    EXPECT_FALSE(doc.SetUnitCommand("Kelvin"));
    EXPECT_TRUE(doc.SetUnit(TempUnit::Celsius));
    EXPECT_EQ(settings.readInt(Store::Profile, "Setting", "TempUnit", 1), 0);
    // The observer is removed before counter goes out of scope at the end of the test.
    doc.removeObserver(&counter);
}

TEST_F(DocumentTest, FiltersToggleAndApplyToTheRenderedPictureOnly)
{
    // The renderer paints a gradient that depends on x and y, so the blur and edge filters visibly
    // change the picture.
    doc.setRenderer([](COrvexMfDoc &d) {
        Picture p(d.width(), d.height());
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                p.setPixel(x, y,
                           Bgr{static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30), 7});
        return p;
    });
    const auto pixels = numberedPixels(12, 12);
    ASSERT_TRUE(loadFrame(doc, frameHeader("QB202", 12, 12), pixels));
    const Picture plain = doc.renderedPicture();
    ASSERT_FALSE(plain.isNull());

    ASSERT_TRUE(doc.SetFilterCommand("Blur"));
    EXPECT_EQ(doc.filter(), PictureFilter::Blur);
    // The filter acts only on the rendered picture; the unfiltered picture and the raw pixels stay
    // as they were.
    EXPECT_EQ(doc.renderedPicture(), applyPictureFilter(plain, PictureFilter::Blur));
    EXPECT_EQ(doc.unfilteredPicture(), plain);
    EXPECT_EQ(std::vector<std::int16_t>(doc.pixels().begin(), doc.pixels().end()), pixels);

    doc.SetFilter(PictureFilter::Edge); // another replaces
    EXPECT_EQ(doc.filter(), PictureFilter::Edge);
    doc.render(); // every re-render applies it again
    EXPECT_EQ(doc.renderedPicture(), applyPictureFilter(plain, PictureFilter::Edge));
    doc.SetFilter(PictureFilter::Edge); // the same again switches it off
    EXPECT_EQ(doc.filter(), PictureFilter::None);
    EXPECT_EQ(doc.renderedPicture(), plain);
    EXPECT_FALSE(doc.SetFilterCommand("Sepia"));
}

TEST_F(DocumentTest, StoredDisplayRangeIsRestored)
{
    FrameHeader h = frameHeader("QB202", 12, 12);
    h.displayUpper = 700;
    h.displayLower = -100;
    ASSERT_TRUE(loadFrame(doc, h, numberedPixels(12, 12)));
    EXPECT_EQ(doc.displayRange().upperAD, 700);
    EXPECT_EQ(doc.displayRange().lowerAD, -100);
    // Travel around the window and the frame's extent.
    const int maxAD = doc.statistics().maxAD, minAD = doc.statistics().minAD;
    // The bound window is automaticScale applied to the frame's extent and the stored window, and
    // the temperature ends come from the converter's cached lookup with 98.
    const AutoScale s = automaticScale(maxAD, minAD, 700, -100);
    EXPECT_EQ(doc.displayRange().boundUpperAD, s.top);
    EXPECT_EQ(doc.displayRange().boundLowerAD, s.bottom);
    EXPECT_EQ(doc.displayRange().upperTemp10, doc.converter()->CachedTemp10(700, 98));
    EXPECT_EQ(doc.displayRange().lowerTemp10, doc.converter()->CachedTemp10(-100, 98));
}

TEST_F(DocumentTest, UnusableStoredRangeFallsBackToScaleLimitsThenToTheFrame)
{
    // Linear curve: entry i is i tenths; ReferenceTemp 0 puts AD 0 at index 1;
    // k = 1.26. Upper 50 °C: last entry ≤ 500 is 500, AD (500 − 1) / 1.26 = 396.03.
    // Lower 20 °C: first entry ≥ 200 is 200, AD 199 / 1.26 = 157.9.
    FrameHeader h = frameHeader("QB202", 12, 12);
    h.scaleLimitUpper = 50;
    h.scaleLimitLower = 20;
    ASSERT_TRUE(loadFrame(doc, h, flatPixels(12, 12, 200)));
    EXPECT_EQ(doc.displayRange().upperAD, 396);
    EXPECT_EQ(doc.displayRange().lowerAD, 157);

    // Limits that invert to a window upside down: the frame's extent widened by 10 % each side.
    h.scaleLimitUpper = 20;
    h.scaleLimitLower = 50;
    auto pixels = flatPixels(12, 12, 100);
    pixels[5 * 12 + 6] = 1100;
    // The hot pixel at (6, 5) is averaged with eight 100s: (1100 + 800) / 9 = 211 in integer
    // division.
    ASSERT_TRUE(loadFrame(doc, h, pixels));
    EXPECT_EQ(doc.statistics().hottest, (PixelPoint{6, 5}));
    EXPECT_EQ(doc.statistics().maxAD, (1100 + 8 * 100) / 9); // 3 × 3 mean
    EXPECT_EQ(doc.statistics().minAD, 100);
    const int maxAD = doc.statistics().maxAD;
    // Limits of 20 and 50 swapped invert into an upside-down window, so the range falls back to
    // automaticScale over the frame's extent.
    EXPECT_EQ(doc.displayRange().upperAD, automaticScale(maxAD, 100, maxAD, 100).top);
    EXPECT_EQ(doc.displayRange().lowerAD, automaticScale(maxAD, 100, maxAD, 100).bottom);

    // A flat frame still gets a window that is not empty.
    h.scaleLimitUpper = 0;
    h.scaleLimitLower = 0;
    // Zero limits on a flat frame of 100 would give an empty window; the result still passes
    // isValidStoredRange and keeps lower at 100.
    ASSERT_TRUE(loadFrame(doc, h, flatPixels(12, 12, 100)));
    EXPECT_TRUE(isValidStoredRange(doc.displayRange().upperAD, doc.displayRange().lowerAD));
    EXPECT_EQ(doc.displayRange().lowerAD, 100);

    // The renderer's automatic window is preferred when it has one.
    doc.setAutoRange([](COrvexMfDoc &) { return AdWindow{150, 50}; });
    ASSERT_TRUE(loadFrame(doc, h, flatPixels(12, 12, 100)));
    EXPECT_EQ(doc.displayRange().upperAD, 150);
    EXPECT_EQ(doc.displayRange().lowerAD, 50);
}

TEST_F(DocumentTest, SetDisplayRangeIsKeptInTheHeaderAndClamped)
{
    ASSERT_TRUE(loadFrame(doc, frameHeader("QB202", 12, 12), flatPixels(12, 12, 100)));
    // setDisplayRange writes the window into the header, which is why recomputing the statistics
    // keeps it.
    doc.setDisplayRange(600, 200);
    EXPECT_EQ(doc.header().displayUpper, 600);
    EXPECT_EQ(doc.header().displayLower, 200);
    doc.Statistics(); // recomputing keeps the user's window
    EXPECT_EQ(doc.displayRange().upperAD, 600);
    // Values are clamped to -8192..8192 with upper kept above lower: 20000 and 30000 become 8192
    // and 8191, and -9000 twice becomes -8191 and -8192.
    doc.setDisplayRange(20000, 30000);
    EXPECT_EQ(doc.displayRange().upperAD, 8192);
    EXPECT_EQ(doc.displayRange().lowerAD, 8191);
    doc.setDisplayRange(-9000, -9000);
    EXPECT_EQ(doc.displayRange().upperAD, -8191);
    EXPECT_EQ(doc.displayRange().lowerAD, -8192);
}

TEST_F(DocumentTest, ParamTextReadsTheDocument)
{
    FrameHeader h = frameHeader("QB202", 12, 12);
    // rangeIndex 1 is shown as 2, distance 35 as 3.5, and ReferenceTemp 123 and ambient 215 as
    // 12.3 °C and 21.5 °C.
    h.rangeIndex = 1;
    h.distance = 35;
    h.humidity = 55;
    h.emissivityStored = 100;
    h.emissivity = 100;
    h.ReferenceTemp = 123;
    h.ambient = 215;
    setFixedText(h.remark, "Kiln door 2.5 m");
    setFixedText(h.captureTime, "2023-11-30 08:15:00");
    ASSERT_TRUE(loadFrame(doc, h, flatPixels(12, 12, 0)));
    EXPECT_EQ(doc.ParamText(0), "2");
    EXPECT_EQ(doc.ParamText(1), "3.5");
    EXPECT_EQ(doc.ParamText(4), QString::fromUtf8("12.3°C"));
    EXPECT_EQ(doc.ParamText(5), "55%");
    EXPECT_EQ(doc.ParamText(6), "1");
    EXPECT_EQ(doc.ParamText(9), "Kiln door 2.5 m");
    EXPECT_EQ(doc.ParamText(10), QString::fromUtf8("21.5°C"));
    // Maximum and minimum: AD 0 lies at the first entry above ReferenceTemp 12.3 °C.
    EXPECT_EQ(doc.ParamText(2), QString::fromUtf8("12.4°C"));
    EXPECT_EQ(doc.ParamText(3), QString::fromUtf8("12.4°C"));
    // Switching off the decimal point puts a comma into numbers but leaves the free-text remark
    // unchanged.
    doc.setDecimalPoint(false);
    EXPECT_EQ(doc.ParamText(1), "3,5");
    EXPECT_EQ(doc.ParamText(10), QString::fromUtf8("21,5°C"));
    EXPECT_EQ(doc.ParamText(9), "Kiln door 2.5 m");
    // The capture date is shown in the short date format of the document's locale.
    doc.setLocale(QLocale::c());
    EXPECT_EQ(doc.ParamText(7), QLocale::c().toString(QDate(2023, 11, 30), QLocale::ShortFormat));
}
