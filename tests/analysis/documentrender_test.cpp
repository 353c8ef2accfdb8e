/*
 * Checks that a document with an installed renderer draws its frame through a loaded palette and a
 * display range, draws a denoised buffer instead while denoising is on, and fills its display
 * range from the automatic range. Each test starts from a fixture that writes a grey palette file
 * into a temporary directory, fills a 4 × 2 frame and installs the renderer.
 */
#include "thermavist/analysis/documentrender.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tv::analysis;

namespace {

// A 4 × 2 QB201 frame with AD values 0, 10, … 70 and a plain rising curve.
void fillDocument(tv::core::COrvexMfDoc &doc)
{
    tv::core::FrameHeader h;
    h.width = 4;
    h.height = 2;
    h.setModel("QB201");
    h.emissivityStored = 98;
    h.emissivity = 98;
    h.GainConstant = 1000;
    h.distance = 18;
    h.humidity = 70;
    h.curveCount = 1000;
    h.CalibrationCurve.resize(1000);
    for (int i = 0; i < 1000; ++i)
        h.CalibrationCurve[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    doc.setHeader(h);
    // ASSERT_TRUE inside this void helper returns only from the helper, so a failed setPixels is
    // recorded but SetUp still goes on to install the renderer.
    ASSERT_TRUE(doc.setPixels({0, 10, 20, 30, 40, 50, 60, 70}));
}

} // namespace

// Gives each test a fresh temporary directory, in-memory settings, a document bound to those
// settings and a render state, all filled in by SetUp before the test body runs.
class DocumentRenderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    tv::core::MemorySettings settings;
    tv::core::COrvexMfDoc doc{settings};
    // Shared with the document through InstallRenderer; the tests keep their own pointer to load
    // palettes and to switch the denoised buffer.
    std::shared_ptr<ImageRenderState> state;

    void SetUp() override
    {
        // 768 bytes are 256 three-byte entries, and byte i holds i / 3, so entry k is (k, k, k): a
        // grey ramp in which a colour's value equals its palette entry.
        QByteArray grey(768, '\0');
        for (int i = 0; i < 768; ++i)
            grey[i] = static_cast<char>(i / 3);
        QFile f(dir.path() + "/Palette4.raw");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(grey);
        f.close();
        // The state is given the temporary directory with a trailing separator, where the palette
        // file just written is the only one.
        state = std::make_shared<ImageRenderState>(dir.path() + "/");
        fillDocument(doc);
        InstallRenderer(doc, state);
    }
};

TEST_F(DocumentRenderTest, RendersThroughPaletteAndRange)
{
    // Loading palette 3 records the number both on the document and in its header.
    EXPECT_EQ(LoadPalette(doc, *state, 3), PaletteSelection::Outcome::Loaded);
    EXPECT_EQ(doc.paletteNumber(), 3);
    EXPECT_EQ(doc.header().paletteIndex, 3);
    doc.setDisplayRange(254, 0);
    doc.render();
    const tv::core::Picture &p = doc.renderedPicture();
    ASSERT_EQ(p.width(), 4);
    ASSERT_EQ(p.height(), 2);
    // Through the grey ramp, AD 10 at (1, 0) and AD 70 at (3, 1) come out as greys 10 and 70 under
    // the range set above.
    EXPECT_EQ(p.pixel(1, 0), (tv::core::Bgr{10, 10, 10}));
    EXPECT_EQ(p.pixel(3, 1), (tv::core::Bgr{70, 70, 70}));
    // A second request for the same palette number reports Unchanged.
    EXPECT_EQ(LoadPalette(doc, *state, 3), PaletteSelection::Outcome::Unchanged);
}

TEST_F(DocumentRenderTest, DenoisedBufferShownWhileSwitchedOn)
{
    LoadPalette(doc, *state, 3);
    doc.setDisplayRange(254, 0);
    // One value per pixel, all 5, so a pixel drawn from this buffer is told apart from the frame's
    // own AD 70 at (3, 1).
    state->setDenoised({5, 5, 5, 5, 5, 5, 5, 5});
    state->setDenoiseOn(true);
    doc.render();
    EXPECT_EQ(doc.renderedPicture().pixel(3, 1), (tv::core::Bgr{5, 5, 5}));
    // With denoising off, the next render draws the frame's AD 70 again.
    state->setDenoiseOn(false);
    doc.render();
    EXPECT_EQ(doc.renderedPicture().pixel(3, 1), (tv::core::Bgr{70, 70, 70}));
}

TEST_F(DocumentRenderTest, AutomaticRangeFillsTheDocumentsRange)
{
    const auto window = DocumentAutoRange(doc, *state);
    ASSERT_TRUE(window);
    // 8 pixels: low = 0, high = 0 targets; median bin at the fourth value.
    EXPECT_EQ(doc.displayRange().medianAD, 30);
    EXPECT_EQ(window->upper, doc.displayRange().autoUpperAD);
    EXPECT_EQ(window->lower, doc.displayRange().autoLowerAD);
}
