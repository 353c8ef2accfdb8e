/*
 * Tests the 3 × 3 median filter and its place in rendering. MedianDenoise is checked against a
 * hand-built frame, where a single spike must go and a step edge must stay, and against a
 * brute-force median on random frames, some only one pixel wide or high. The last test switches
 * denoising on in the render state. The displayed picture must change while the statistics still
 * report the unfiltered maximum.
 */
#include "thermavist/analysis/denoise.h"
#include "thermavist/analysis/documentrender.h"

#include "objects_fixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

using namespace tv;
using namespace tv::analysis;

namespace {

// The median of the 3 × 3 window with the border rows and columns repeated, sorted the slow way.
std::int16_t bruteMedian(const std::vector<std::int16_t> &ad, int w, int h, int x, int y)
{
    std::array<std::int16_t, 9> window{};
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // Clamping repeats border pixels, so at (0, 0) the window holds ad[0] four times: at
            // offsets (-1,-1), (0,-1), (-1,0) and (0,0).
            const int cx = std::clamp(x + dx, 0, w - 1), cy = std::clamp(y + dy, 0, h - 1);
            window[static_cast<std::size_t>(n++)] = ad[static_cast<std::size_t>(cy * w + cx)];
        }
    // Of nine values, index 4 after nth_element is the fifth smallest, which is the median.
    std::nth_element(window.begin(), window.begin() + 4, window.end());
    return window[4];
}

} // namespace

TEST(DenoiseTest, ASpikeGoesAndAnEdgeStays)
{
    const int w = 8, h = 6;
    std::vector<std::int16_t> ad(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ad[static_cast<std::size_t>(y * w + x)] = x < 4 ? 100 : 500; // a vertical edge
    // The spike's window holds eight 100s and the 3000, so its median is 100.
    ad[2 * w + 1] = 3000;                                                // an isolated spike
    std::vector<std::int16_t> out(ad.size());
    MedianDenoise(ad, w, h, out);
    EXPECT_EQ(out[2 * w + 1], 100);
    std::vector<std::int16_t> edge = ad;
    edge[2 * w + 1] = 100;
    // At x = 3 the window holds six 100s and three 500s, giving 100. At x = 4 it holds three 100s
    // and six 500s, giving 500, so the edge does not move.
    EXPECT_EQ(out, edge); // every other pixel, both sides of the edge and the borders, unchanged
}

TEST(DenoiseTest, EqualsTheSortedWindowEverywhere)
{
    // A fixed seed makes any failure repeat with the same frames.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(-8192, 8191);
    // In the 1 × 1 frame the window is nine copies of one value. The one-row and one-column shapes
    // make clamping repeat a whole row or column.
    for (const auto &[w, h] : {std::pair{1, 1}, std::pair{1, 5}, std::pair{7, 1}, std::pair{13, 9}}) {
        std::vector<std::int16_t> ad(static_cast<std::size_t>(w * h));
        for (auto &v : ad)
            v = static_cast<std::int16_t>(value(random));
        std::vector<std::int16_t> out(ad.size());
        MedianDenoise(ad, w, h, out);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(out[static_cast<std::size_t>(y * w + x)], bruteMedian(ad, w, h, x, y))
                    << w << "x" << h << " at " << x << "," << y;
    }
}

TEST(DenoiseTest, TheDisplayShowsTheFilteredFrameAndReadingsKeepTheRawOne)
{
    // At (6, 5) the filtered window is 105 ×3, 106 ×2, 107 ×3 and 2000, whose median is 106, the
    // value of the spike's own column.
    test::ObjectDoc d(12, 10, [](int x, int y) { return x == 6 && y == 5 ? 2000 : 100 + x; });
    auto state = std::make_shared<ImageRenderState>(QStringLiteral(TV_APP_DIR)); // the shipped palettes
    InstallRenderer(*d.doc, state);
    d.doc->render();
    const QImage spiky = d.doc->renderedPicture().toQImage();
    state->setDenoiseOn(true);
    d.doc->render();
    const QImage smooth = d.doc->renderedPicture().toQImage();
    EXPECT_NE(spiky.pixel(6, 5), smooth.pixel(6, 5));
    EXPECT_EQ(smooth.pixel(6, 5), smooth.pixel(6, 4)); // the spike takes its column's colour
    EXPECT_EQ(d.doc->statistics().maxAD, 2000);        // the statistics read the frame itself
    // A changed frame is filtered again.
    d.doc->MirrorHorizontal();
    d.doc->render();
    EXPECT_EQ(d.doc->renderedPicture().toQImage().pixel(5, 5),
              d.doc->renderedPicture().toQImage().pixel(5, 4));
}
