/*
 * Tests how analysis shapes become pixel sets. Boxes, ellipses and Qt regions give rows of
 * RowSpan; lines and polylines give point lists; clipped trims spans to a frame. Box bounds are
 * inclusive, while regions leave out their right column and bottom row. ObjectHistogram is tested
 * last for counting, window fractions and its stored peak.
 */
#include "thermavist/analysis/membership.h"
#include "thermavist/analysis/objecthistogram.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace tv;
using namespace tv::analysis;

namespace {

// Expands each span's inclusive x0..x1 range into (x, y) pairs, row by row, so tests can compare
// exact pixels.
std::vector<std::pair<int, int>> pixelsOf(const std::vector<RowSpan> &spans)
{
    std::vector<std::pair<int, int>> out;
    for (const auto &s : spans)
        for (int x = s.x0; x <= s.x1; ++x)
            out.emplace_back(x, s.y);
    return out;
}

} // namespace

TEST(Membership, BoxBoundsAreInclusive)
{
    const auto spans = boxMembers({2, 3, 4, 5});
    ASSERT_EQ(spans.size(), 3u);
    // Box 2..4 × 3..5 is inclusive: three rows of three pixels. The first span is row 3, columns 2
    // to 4.
    EXPECT_EQ(spans.front(), (RowSpan{3, 2, 4}));
    EXPECT_EQ(memberCount(spans), 9u);
}

TEST(Membership, HorizontalLineHasFourPixels)
{
    const std::vector<core::PixelPoint> v{{0, 0}, {3, 0}};
    const auto points = lineMembers(v);
    const std::vector<core::PixelPoint> expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(points, expected);
}

TEST(Membership, LineStepsByAccumulators)
{
    // dx 2, dy 1, m 2: the second accumulator passes m only at the third point.
    const std::vector<core::PixelPoint> v{{0, 0}, {2, 1}};
    const std::vector<core::PixelPoint> expected{{0, 0}, {1, 0}, {2, 1}};
    EXPECT_EQ(lineMembers(v), expected);
    // Backwards and steep: first and last are the end points.
    const std::vector<core::PixelPoint> back{{5, 9}, {3, 2}};
    const auto points = lineMembers(back);
    // The segment is steep, with dy 7 above dx 2, so it gives one point per row from 9 to 2: eight
    // points.
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points.front(), (core::PixelPoint{5, 9}));
    EXPECT_EQ(points.back(), (core::PixelPoint{3, 2}));
}

TEST(Membership, PolylineRepeatsSharedVertex)
{
    const std::vector<core::PixelPoint> v{{0, 0}, {2, 0}, {2, 2}};
    // Each segment is traced on its own, so the shared vertex (2,0) appears twice.
    const std::vector<core::PixelPoint> expected{{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(lineMembers(v), expected);
}

TEST(Membership, DegenerateSegmentIsOnePoint)
{
    const std::vector<core::PixelPoint> v{{4, 4}, {4, 4}};
    // A zero-length segment yields only its single point.
    EXPECT_EQ(lineMembers(v).size(), 1u);
}

TEST(Membership, OnePixelWideCircleIsItsCentreColumn)
{
    // Box 5..5 × 2..8 is one pixel wide, so each of the seven rows holds only column 5.
    const auto pixels = pixelsOf(ellipseMembers({5, 2, 5, 8}));
    ASSERT_EQ(pixels.size(), 7u);
    for (const auto &p : pixels)
        EXPECT_EQ(p.first, 5);
}

TEST(Membership, EllipseInequalityByHand)
{
    // Box 0..4 × 0..2: a = 2, b = 1, centre (2, 1); a²b² = 4.
    // Row 0: 4·1 + 1·(x−2)² <= 4 only for x = 2. Row 1: (x−2)² <= 4 for all x.
    const auto pixels = pixelsOf(ellipseMembers({0, 0, 4, 2}));
    const std::vector<std::pair<int, int>> expected{{2, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {2, 2}};
    EXPECT_EQ(pixels, expected);
}

TEST(Membership, BoxRegionLeavesRightAndBottomOut)
{
    // Unlike boxMembers, the region from box 1..4 × 1..3 excludes column 4 and row 3, leaving 3 ×
    // 2 pixels.
    const auto pixels = pixelsOf(regionMembers(boxRegion({1, 1, 4, 3})));
    EXPECT_EQ(pixels.size(), 6u); // x 1..3, y 1..2
    EXPECT_EQ(pixels.front(), std::make_pair(1, 1));
    EXPECT_EQ(pixels.back(), std::make_pair(3, 2));
}

TEST(Membership, PolygonEvenOddFill)
{
    // A square with a square hole drawn as one self-overlapping outline.
    const std::vector<core::PixelPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const auto full = regionMembers(polygonRegion(square));
    EXPECT_EQ(memberCount(full), 100u); // left/top inside, right/bottom outside
    const std::vector<core::PixelPoint> twice{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0},
                                              {2, 2}, {8, 2},  {8, 8},   {2, 8},  {2, 2}};
    // The outline also runs through the inner square, so even-odd fill leaves the 6 × 6 hole
    // empty: 100 − 36.
    const auto holed = regionMembers(polygonRegion(twice));
    EXPECT_EQ(memberCount(holed), 100u - 36u);
}

TEST(Membership, RegionSpansComeInRowOrder)
{
    // The two boxes share rows, so some rows hold two spans.
    QRegion r = boxRegion({0, 0, 3, 3}).united(boxRegion({5, 1, 7, 2}));
    const auto spans = regionMembers(r);
    for (std::size_t i = 1; i < spans.size(); ++i) {
        ASSERT_LE(spans[i - 1].y, spans[i].y);
        if (spans[i - 1].y == spans[i].y) {
            // Spans within a row are disjoint and ordered left to right.
            EXPECT_LT(spans[i - 1].x1, spans[i].x0);
        }
    }
}

TEST(Membership, ClippingKeepsFramePixels)
{
    // Box −3..2 × −1..1, clipped to width 2 and height 5, keeps only x 0..1 and y 0..1.
    const auto spans = clipped(boxMembers({-3, -1, 2, 1}), 2, 5);
    EXPECT_EQ(memberCount(spans), 4u); // x 0..1, y 0..1
}

TEST(ObjectHistogramTest, AddFractionPeak)
{
    ObjectHistogram h;
    h.Reset(10, 0);
    // 11 and −1 lie outside 0..10 and are dropped, leaving five counts.
    for (int v : {0, 1, 1, 5, 10, 11, -1})
        h.Add(v);
    EXPECT_EQ(h.count(), 5);
    EXPECT_DOUBLE_EQ(h.Fraction(0, 2), 3.0 / 5.0);
    // The upper bound is counted but lies in no window ending at upper.
    EXPECT_DOUBLE_EQ(h.Fraction(0, 10), 4.0 / 5.0);
    EXPECT_DOUBLE_EQ(h.Fraction(20, 30), 0.0);
    // Before Peak is called, peak() reads −1. Peak(2) returns the best two-wide fraction, 3/5,
    // which peak() then reports.
    EXPECT_DOUBLE_EQ(h.peak(), -1.0);
    EXPECT_DOUBLE_EQ(h.Peak(2), 3.0 / 5.0);
    EXPECT_DOUBLE_EQ(h.peak(), 3.0 / 5.0);
    // After Clear the count is zero and every fraction reads 0.
    h.Clear();
    EXPECT_EQ(h.count(), 0);
    EXPECT_DOUBLE_EQ(h.Fraction(0, 11), 0.0);
}
