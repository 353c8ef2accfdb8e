/*
 * Tests geometry and interactive editing for each analysis object type. everyType builds one of
 * each on a 20 × 14 frame, including a complex object of two parts. Transform tests check, through
 * record(), that rotations and mirrors can be undone, and that points map as expected. Editing
 * tests drive handleTest or setState, then beginMove, drag and endDrag in view coordinates. They
 * check hit testing, handle numbers, size limits, clamping, and vertex insertion and removal.
 */
#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/complexobject.h"
#include "thermavist/analysis/deltatwo.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/vertexobjects.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tv;
using namespace tv::analysis;

namespace {

// Each object gets the 20 × 14 frame that the transform tests pass to rotate and mirror.
std::vector<std::unique_ptr<AnalysisObject>> everyType()
{
    std::vector<std::unique_ptr<AnalysisObject>> v;
    v.push_back(std::make_unique<SpotObject>("S1", core::PixelPoint{3, 4}));
    v.push_back(std::make_unique<RectangleObject>("R1", ImageBox{1, 2, 10, 8}));
    v.push_back(std::make_unique<CircleObject>("C1", ImageBox{4, 4, 14, 12}));
    v.push_back(std::make_unique<LineObject>("L1", std::vector<core::PixelPoint>{{0, 0}, {9, 3}, {12, 11}}));
    v.push_back(
        std::make_unique<PolygonObject>("P1", std::vector<core::PixelPoint>{{2, 2}, {15, 3}, {9, 13}}));
    v.push_back(std::make_unique<DeltaTwoObject>("D1", core::PixelPoint{1, 1}, core::PixelPoint{18, 11}));
    auto x = std::make_unique<ComplexObject>("X1");
    std::unique_ptr<AnalysisObject> a = std::make_unique<RectangleObject>("R2", ImageBox{0, 0, 10, 10});
    std::unique_ptr<AnalysisObject> b = std::make_unique<CircleObject>("C2", ImageBox{5, 3, 17, 13});
    // The parts are handed over as unique_ptr references, each with its own joining constant.
    x->AddPart(a, kMerge);
    x->AddPart(b, kNotOverlap);
    v.push_back(std::move(x));
    for (auto &o : v)
        o->setFrameSize(20, 14);
    return v;
}

} // namespace

TEST(ObjectTransformTest, FourQuarterTurnsRestoreEveryType)
{
    for (auto &o : everyType()) {
        const auto before = o->record();
        int w = 20, h = 14;
        // Each quarter turn swaps width and height, so the next call receives the rotated frame
        // size.
        for (int i = 0; i < 4; ++i) {
            o->rotate(90, w, h);
            std::swap(w, h);
        }
        EXPECT_EQ(o->record(), before) << o->name();
        // A 90° turn on 20 × 14, followed by 270° on the resulting 14 × 20, must also restore the
        // record.
        o->rotate(90, 20, 14);
        o->rotate(270, 14, 20);
        EXPECT_EQ(o->record(), before) << o->name();
    }
}

TEST(ObjectTransformTest, MirrorTwiceRestoresAndBoxesStayOrdered)
{
    for (auto &o : everyType()) {
        const auto before = o->record();
        for (auto axis : {core::MirrorAxis::Horizontal, core::MirrorAxis::Vertical}) {
            o->mirror(axis, 20, 14);
            // Mirroring swaps box edges, and boxes must reorder so that left ≤ right and top ≤
            // bottom.
            if (auto *box = dynamic_cast<BoxObject *>(o.get())) {
                EXPECT_LE(box->box().left, box->box().right);
                EXPECT_LE(box->box().top, box->box().bottom);
            }
            o->mirror(axis, 20, 14);
            EXPECT_EQ(o->record(), before) << o->name();
        }
    }
}

TEST(ObjectTransformTest, RotationMapsPoints)
{
    RectangleObject r("R1", {1, 2, 10, 8});
    r.setFrameSize(20, 14);
    r.rotate(90, 20, 14); // (x, y) -> (13 - y, x)
    // Corners (1,2) and (10,8) go to (11,1) and (5,10), which reorder into left 5, top 1, right
    // 11, bottom 10. The image width becomes 14.
    EXPECT_EQ(r.box(), (ImageBox{5, 1, 11, 10}));
    EXPECT_EQ(r.imageWidth(), 14);
    SpotObject s("S1", {3, 4});
    s.setFrameSize(20, 14);
    s.rotate(270, 20, 14); // (x, y) -> (y, 19 - x)
    EXPECT_EQ(s.position(), (core::PixelPoint{4, 16}));
    // A horizontal mirror on the rotated 14-wide frame maps x 4 to 13 − 4 = 9.
    s.mirror(core::MirrorAxis::Horizontal, 14, 20);
    EXPECT_EQ(s.position(), (core::PixelPoint{9, 16}));
}

TEST(ObjectEditingTest, ZoomBuildsViewGeometryAndHandles)
{
    RectangleObject r("R1", {10, 10, 30, 20});
    r.setFrameSize(100, 80);
    r.setZoom(2.0f);
    // Image coordinates double at zoom 2: box 10..30 × 10..20 becomes view 20..60 × 20..40, and
    // the 100-wide frame becomes 200.
    EXPECT_EQ(r.viewBox(), viewRect(20, 20, 60, 40));
    EXPECT_EQ(r.viewWidth(), 200);
    // Handles 1, 2, 3 and 6 are the left, right, top and bottom midpoints. Handles 4, 5, 7 and 8
    // are the top-left, top-right, bottom-left and bottom-right corners. 9 means inside and 0 a
    // miss.
    EXPECT_EQ(r.handleTest({20, 30}), 1);
    EXPECT_EQ(r.handleTest({60, 30}), 2);
    EXPECT_EQ(r.handleTest({40, 20}), 3);
    EXPECT_EQ(r.handleTest({21, 21}), 4);
    EXPECT_EQ(r.handleTest({60, 20}), 5);
    EXPECT_EQ(r.handleTest({40, 40}), 6);
    EXPECT_EQ(r.handleTest({20, 40}), 7);
    // (64,44) lies four view pixels past corner (60,40) and still picks handle 8.
    EXPECT_EQ(r.handleTest({64, 44}), 8);
    EXPECT_EQ(r.handleTest({30, 25}), 9);
    EXPECT_EQ(r.handleTest({90, 90}), 0);
    // Hits reach five view pixels beyond the box: (65,45) hits and (66,45) does not.
    EXPECT_TRUE(r.hitTest({65, 45}));
    EXPECT_FALSE(r.hitTest({66, 45}));
}

TEST(ObjectEditingTest, CircleHitsInsideTheInscribedEllipseUnlessSelected)
{
    CircleObject c("C1", {0, 0, 40, 40});
    c.setFrameSize(100, 100);
    EXPECT_TRUE(c.hitTest({20, 20}));
    // (−3,−3) lies outside the inscribed ellipse; once the object is selected, the same point near
    // the box corner hits.
    EXPECT_FALSE(c.hitTest({-3, -3}));
    c.select();
    EXPECT_TRUE(c.hitTest({-3, -3}));
}

TEST(ObjectEditingTest, EdgeKeepsMoreThanFiveImagePixels)
{
    RectangleObject r("R1", {10, 10, 30, 20});
    r.setFrameSize(100, 80);
    r.setZoom(2.0f);
    r.setState(2); // right edge
    r.beginMove({60, 30});
    r.drag({80, 30});
    EXPECT_EQ(r.viewBox().right(), 80);
    r.drag({31, 30}); // 11 / 2 = 5.5 > 5: follows
    EXPECT_EQ(r.viewBox().right(), 31);
    r.drag({30, 30}); // 10 / 2 = 5: refused
    EXPECT_EQ(r.viewBox().right(), 31);
    EXPECT_TRUE(r.endDrag(nullptr));
    // View right 31 over zoom 2 is 15.5, which becomes image right 15.
    EXPECT_EQ(r.box(), (ImageBox{10, 10, 15, 20}));
}

TEST(ObjectEditingTest, MoveIsClampedToTheViewAndNoChangeReportsFalse)
{
    RectangleObject r("R1", {10, 10, 30, 20});
    r.setFrameSize(100, 80);
    r.setState(kStateMove);
    r.beginMove({15, 15});
    r.drag({15, 15});
    // Dragging to the start point changes nothing, so endDrag reports false.
    EXPECT_FALSE(r.endDrag(nullptr));
    r.beginMove({15, 15});
    r.drag({200, -50});
    // The 20-wide box is clamped so that its right edge stops at 99 in the 100-wide view, and its
    // top stops at 0.
    EXPECT_EQ(r.viewBox(), viewRect(79, 0, 99, 10));
    EXPECT_TRUE(r.endDrag(nullptr));
    EXPECT_EQ(r.box(), (ImageBox{79, 0, 99, 10}));
}

TEST(ObjectEditingTest, LineVertexDragAndWholeMoveRefusal)
{
    LineObject l("L1", {{10, 10}, {30, 10}, {30, 30}});
    l.setFrameSize(50, 40);
    // (31,11) lies within reach of vertex (30,10), which becomes drag vertex 1; a point on a
    // segment selects a whole move.
    EXPECT_EQ(l.handleTest({31, 11}), kStateVertex);
    EXPECT_EQ(l.dragVertex(), 1);
    EXPECT_EQ(l.handleTest({20, 10}), kStateMove);
    EXPECT_EQ(l.handleTest({45, 5}), 0);
    // Probing at (30,30) makes vertex 2 the one to drag.
    l.handleTest({30, 30});
    l.setState(kStateVertex);
    l.beginMove({30, 30});
    l.drag({70, 90}); // clamped to the image
    EXPECT_TRUE(l.endDrag(nullptr));
    // (70,90) clamps to the last pixel of the 50 × 40 frame.
    EXPECT_EQ(l.vertices()[2], (core::PixelPoint{49, 39}));
    l.setState(kStateMove);
    l.beginMove({20, 10});
    l.drag({20, 5});   // every vertex stays inside: moves
    l.drag({20, -20}); // one would leave: the whole shape stays
    EXPECT_TRUE(l.endDrag(nullptr));
    // The first step moved vertex 0 from y 10 to 5, and the refused step left it there.
    EXPECT_EQ(l.vertices()[0], (core::PixelPoint{10, 5}));
}

TEST(ObjectEditingTest, VertexInsertAndRemoveKeepMinimum)
{
    LineObject l("L1", {{0, 0}, {20, 0}});
    l.setFrameSize(50, 40);
    // A line keeps at least two vertices and a polygon three, so removal is refused at that
    // minimum; (10,1) next to the segment accepts an insert.
    EXPECT_FALSE(l.removeVertex({0, 0}));
    EXPECT_TRUE(l.insertVertex({10, 1}));
    EXPECT_EQ(l.vertices().size(), 3u);
    EXPECT_TRUE(l.removeVertex({10, 1}));
    EXPECT_EQ(l.vertices().size(), 2u);
    PolygonObject p("P1", {{0, 0}, {20, 0}, {10, 10}});
    p.setFrameSize(50, 40);
    EXPECT_FALSE(p.removeVertex({0, 0}));
}

TEST(ObjectEditingTest, SpotHitReachesEightTimesZoom)
{
    SpotObject s("S1", {10, 10});
    s.setFrameSize(50, 40);
    s.setZoom(2.0f);
    EXPECT_EQ(s.viewPosition(), QPoint(20, 20));
    // At zoom 2 the spot reaches 16 view pixels, eight times the zoom: (36,4) is 16 away on each
    // axis and hits, while (37,20) is 17 away and misses.
    EXPECT_TRUE(s.hitTest({36, 4}));
    EXPECT_FALSE(s.hitTest({37, 20}));
    EXPECT_EQ(s.handleTest({20, 20}), kStateMove);
    s.setState(kStateMove);
    s.beginMove({20, 20});
    s.drag({30, 31});
    EXPECT_TRUE(s.endDrag(nullptr));
    // A drag of (10,11) view pixels halves to (5,5.5) and moves the spot to (15,15).
    EXPECT_EQ(s.position(), (core::PixelPoint{15, 15}));
}

TEST(ObjectEditingTest, SelectStates)
{
    RectangleObject r("R1", {1, 1, 9, 9});
    // Objects start idle, and select and deselect switch between the idle and selected states.
    EXPECT_EQ(r.state(), kStateIdle);
    r.select();
    EXPECT_EQ(r.state(), kStateSelected);
    r.deselect();
    EXPECT_EQ(r.state(), kStateIdle);
}
