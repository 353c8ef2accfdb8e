/*
 * Drives ViewInteraction through its press, move, release, double-click and key entry points the
 * way a pointer would, then checks the document's analysis objects, the selection, the tool mode
 * and the readouts. Each test builds a fresh Session, so objects and counters never carry over
 * between cases. dragWith picks a tool and then calls press, move and release in that order;
 * handle and move drags make the same three calls by hand after first moving onto the spot.
 * Because pixel values rise to the right and downwards, the tests expect a box's maximum
 * temperature at its bottom-right pixel and its minimum at its top-left.
 */
#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/vertexobjects.h"
#include "thermavist/analysis/viewinteraction.h"

#include "objects_fixture.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::analysis;

namespace {

// Client area handed to every release; at 800 × 600 it is larger than the 160 × 120 image at the
// zooms these tests use.
const QRect kClient(0, 0, 800, 600);

// A 160 x 120 image at 100 %, with "Max" (bottom right), "Min" (top left),
// the centre spot, and a pixel value per position.
struct Session {
    // The pixel value at (x, y) is 1000 + x + 10·y, so (7, 3) gives 1037 and (159, 119) gives
    // 2349.
    test::ObjectDoc image{160, 120, [](int x, int y) { return 1000 + x + 10 * y; }, "QB202", true};
    ViewInteraction view{*image.doc};
    // Counts objectsChanged notifications; the tests only check that it rose above zero.
    int changes = 0;
    Session()
    {
        view.objectsChanged = [this] { ++changes; };
    }
    core::COrvexMfDoc &doc() { return *image.doc; }
    // Snapshot of the document's analysis objects in list order; tests compare sizes before and
    // after an action and take back() as the newest.
    std::vector<AnalysisObject *> objects() { return analysisObjects(doc()); }
    // Linear search by display name; returns nullptr when nothing matches, so callers check before
    // dereferencing.
    AnalysisObject *named(const std::string &name)
    {
        for (AnalysisObject *o : objects())
            if (o->name() == name)
                return o;
        return nullptr;
    }
    // One rubber-band gesture: choose the tool, press without shift, move once, then release at
    // the same point.
    void dragWith(ToolMode mode, QPoint from, QPoint to)
    {
        view.setMode(mode);
        view.press(from, false);
        view.move(to);
        view.release(to, kClient);
    }
};

} // namespace

// A rectangle needs a side of 3 pixels, while a circle, a line and a two-point delta need 4. So a
// drag from (10, 10) to (12, 12) makes nothing and one to (13, 13) makes a rectangle.
TEST(ViewInteraction, RubberBoxesBelowTheMinimumMakeNothing)
{
    struct Case {
        ToolMode mode;
        int side;
        bool made;
    };
    const Case cases[] = {
        {ToolMode::AddRectangle, 2, false}, {ToolMode::AddRectangle, 3, true},
        {ToolMode::AddCircle, 3, false},    {ToolMode::AddCircle, 4, true},
        {ToolMode::AddLine, 3, false},      {ToolMode::AddLine, 4, true},
        {ToolMode::AddDeltaTwo, 3, false},  {ToolMode::AddDeltaTwo, 4, true},
    };
    for (const Case &c : cases) {
        Session s;
        const std::size_t before = s.objects().size();
        s.dragWith(c.mode, {10, 10}, {10 + c.side, 10 + c.side});
        EXPECT_EQ(s.objects().size(), before + (c.made ? 1 : 0))
            << static_cast<int>(c.mode) << " side " << c.side;
        EXPECT_EQ(s.view.mode(), ToolMode::Select); // every drawing tool hands back
        if (c.made) {
            // A drawn object is appended to the list and left selected.
            EXPECT_EQ(s.view.selected(), s.objects().back());
        }
    }
}

TEST(ViewInteraction, ARectangleMeasuresWhatItCovers)
{
    Session s;
    s.dragWith(ToolMode::AddRectangle, {20, 10}, {60, 40});
    auto *box = dynamic_cast<RectangleObject *>(s.view.selected());
    ASSERT_NE(box, nullptr);
    // The first rectangle of a session is named R1.
    EXPECT_EQ(box->name(), "R1");
    EXPECT_EQ(box->box(), (ImageBox{20, 10, 60, 40}));
    ASSERT_TRUE(box->stats());
    // With values rising right and down, the extremes sit on the corners (60, 40) and (20, 10), so
    // the box includes its right and bottom edges.
    EXPECT_FLOAT_EQ(box->stats()->maxTemp, s.image.temp(60, 40));
    EXPECT_FLOAT_EQ(box->stats()->minTemp, s.image.temp(20, 10));
    EXPECT_TRUE(s.doc().isModified());
    EXPECT_GT(s.changes, 0);

    // Dragging its bottom-right handle grows it, and the statistics follow.
    const QPoint corner = box->viewBox().bottomRight();
    // Hover onto the handle before pressing, then drag it by (20, 10): right grows from 60 to 80
    // and bottom from 40 to 50.
    s.view.move(corner);
    s.view.press(corner, false);
    s.view.move(corner + QPoint(20, 10));
    s.view.release(corner + QPoint(20, 10), kClient);
    EXPECT_EQ(box->box(), (ImageBox{20, 10, 80, 50}));
    EXPECT_FLOAT_EQ(box->stats()->maxTemp, s.image.temp(80, 50));
    // Moving it by its inside keeps its size.
    s.view.press({40, 25}, false);
    // (40, 25) lies inside the grown box; a move by (3, 4) shifts all four edges, from (20, 10,
    // 80, 50) to (23, 14, 83, 54).
    s.view.move({43, 29});
    s.view.release({43, 29}, kClient);
    EXPECT_EQ(box->box(), (ImageBox{23, 14, 83, 54}));
    EXPECT_FLOAT_EQ(box->stats()->minTemp, s.image.temp(23, 14));
}

TEST(ViewInteraction, PickingPrefersSpotsAndTheInnermostArea)
{
    Session s;
    s.dragWith(ToolMode::AddRectangle, {20, 10}, {70, 50}); // R1
    s.dragWith(ToolMode::AddRectangle, {30, 20}, {60, 40}); // R2 inside R1
    s.view.setMode(ToolMode::AddSpot);
    // S1 is dropped at (45, 30), inside both rectangles.
    s.view.press({45, 30}, false); // S1 inside both
    s.view.escape();
    // (45, 30) hits all three and the spot wins; (33, 23) lies in both rectangles and the inner R2
    // wins; (24, 14) is in R1 only; (120, 20) hits nothing.
    EXPECT_EQ(s.view.pick({45, 30})->name(), "S1");
    EXPECT_EQ(s.view.pick({33, 23})->name(), "R2");
    EXPECT_EQ(s.view.pick({24, 14})->name(), "R1");
    EXPECT_EQ(s.view.pick({120, 20}), nullptr);
    // The selected object wins where it is hit.
    s.view.select(s.named("R1"));
    // With R1 selected, (33, 23) now returns R1 even though R2 is the inner one.
    EXPECT_EQ(s.view.pick({33, 23})->name(), "R1");
}

TEST(ViewInteraction, ShiftKeepsTheSpotToolAndPressesOffTheImageAreIgnored)
{
    Session s;
    const std::size_t before = s.objects().size();
    s.view.setMode(ToolMode::AddSpot);
    for (int i = 0; i < 3; ++i)
        s.view.press({5 + 10 * i, 5}, true);
    EXPECT_EQ(s.view.mode(), ToolMode::AddSpot);
    // x = −3 is left of the image and x = 170 is past its 160 columns; neither adds a spot.
    s.view.press({-3, 5}, true);
    s.view.press({170, 5}, true); // beyond the 160-pixel image
    EXPECT_EQ(s.objects().size(), before + 3);
    // An unshifted press adds a fourth spot and hands back to Select.
    s.view.press({8, 8}, false);
    EXPECT_EQ(s.view.mode(), ToolMode::Select);
    EXPECT_EQ(s.objects().size(), before + 4);
}

TEST(ViewInteraction, PolygonsNeedTheirPointsAndEscDiscardsThem)
{
    Session s;
    const std::size_t before = s.objects().size();
    s.view.setMode(ToolMode::AddPolygon);
    s.view.press({10, 10}, false);
    s.view.press({30, 10}, false);
    s.view.move({30, 30});
    s.view.doubleClick({30, 30}); // two vertices and the moving end: too few
    EXPECT_EQ(s.objects().size(), before);
    // A refused polygon still clears its pending vertices.
    EXPECT_TRUE(s.view.pendingPoints().empty());

    for (QPoint p : {QPoint(10, 10), QPoint(30, 10), QPoint(30, 30)})
        s.view.press(p, false);
    // The moving end at (12, 30) differs from every press, so its absence from the vertices shows
    // it is dropped on completion.
    s.view.move({12, 30});
    s.view.doubleClick({12, 30});
    auto *polygon = dynamic_cast<PolygonObject *>(s.view.selected());
    ASSERT_NE(polygon, nullptr);
    // The presses are the vertices, whether or not the pointer moved between them.
    EXPECT_EQ(polygon->vertices(), (std::vector<core::PixelPoint>{{10, 10}, {30, 10}, {30, 30}}));
    EXPECT_EQ(s.view.mode(), ToolMode::Select);

    // A polygon line is made from two points already.
    s.view.setMode(ToolMode::AddPolygonLine);
    s.view.press({5, 40}, false);
    s.view.press({25, 40}, false);
    // Two presses are enough here, unlike the polygon above, which was refused with two.
    s.view.doubleClick({25, 40});
    auto *line = dynamic_cast<LineObject *>(s.view.selected());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->vertices().size(), 2u);

    s.view.setMode(ToolMode::AddPolygon);
    s.view.press({10, 10}, false);
    s.view.press({20, 10}, false);
    // Escape with two pending vertices creates nothing, discards them, returns to Select and
    // clears the selection.
    s.view.escape();
    EXPECT_TRUE(s.view.pendingPoints().empty());
    EXPECT_EQ(s.view.mode(), ToolMode::Select);
    EXPECT_EQ(s.view.selected(), nullptr);
}

TEST(ViewInteraction, DeletingMaxHidesItAndDeleteAllBringsBothBackHidden)
{
    Session s;
    SpotObject *max = findSpot(s.doc(), "Max");
    ASSERT_NE(max, nullptr);
    ASSERT_TRUE(max->visible());
    // The spot's view position is used so that the delete press lands on it at the current zoom.
    const QPoint at = max->viewPosition();
    s.view.setMode(ToolMode::DeleteObject);
    s.view.press(at, false);
    EXPECT_EQ(findSpot(s.doc(), "Max"), max); // still in the list
    EXPECT_FALSE(max->visible());
    // Deleting Max also turns off the showMax switch.
    EXPECT_FALSE(s.view.switches().showMax);
    s.view.setMode(ToolMode::DeleteObject); // chosen again: back to Select
    EXPECT_EQ(s.view.mode(), ToolMode::Select);

    s.dragWith(ToolMode::AddRectangle, {5, 5}, {20, 20});
    // deleteAll removes the rectangle and the centre spot; only Max and Min remain, both hidden.
    s.view.deleteAll();
    ASSERT_EQ(s.objects().size(), 2u);
    for (const char *name : {"Max", "Min"}) {
        ASSERT_NE(findSpot(s.doc(), name), nullptr) << name;
        EXPECT_FALSE(findSpot(s.doc(), name)->visible()) << name;
    }
    EXPECT_FALSE(s.view.switches().showMin);
    // setShowMax makes Max visible again and writes 1 under the profile key spelled
    // ShowMaxPostion; setShowMin(false) writes 0 under ShowMinPostion.
    s.view.setShowMax(true);
    EXPECT_TRUE(findSpot(s.doc(), "Max")->visible());
    EXPECT_EQ(s.image.settings.readInt(core::Store::Profile, "Setting", "ShowMaxPostion", -1), 1);
    s.view.setShowMin(false);
    EXPECT_EQ(s.image.settings.readInt(core::Store::Profile, "Setting", "ShowMinPostion", -1), 0);
}

TEST(ViewInteraction, ReadoutAndTooltipTexts)
{
    Session s;
    // At 100 % view (7, 3) is image pixel (7, 3), whose raw value is 1000 + 7 + 30 = 1037.
    const Readout r = s.view.readout({7, 3});
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.image, QPoint(7, 3));
    EXPECT_EQ(r.ad, 1000 + 7 + 30);
    EXPECT_FLOAT_EQ(r.temperature, s.image.temp(7, 3));
    // Tooltip layout: bracketed position, temperature to one decimal, degree sign and unit, then a
    // trailing space.
    const QString expected =
        QStringLiteral("[7,3] ") + QString::number(s.image.temp(7, 3), 'f', 1) + QStringLiteral("°C ");
    EXPECT_EQ(s.view.tooltip({7, 3}).toStdString(), expected.toStdString());
    // Valid columns are 0–159 and rows 0–119; 160 and 120 are one past the end, and a negative
    // column gives an empty tooltip.
    EXPECT_TRUE(s.view.readout({159, 119}).valid);
    EXPECT_FALSE(s.view.readout({160, 3}).valid);
    EXPECT_FALSE(s.view.readout({3, 120}).valid);
    EXPECT_TRUE(s.view.tooltip({-1, 3}).isEmpty());

    // Clearing the decimal-point flag switches the tooltip's separator to a comma.
    s.doc().setDecimalPoint(false);
    EXPECT_TRUE(s.view.tooltip({7, 3}).contains(u','));
    // For a raw file the tooltip ends with the raw value, AD=1037.
    s.doc().setRawFile(true);
    EXPECT_TRUE(s.view.tooltip({7, 3}).endsWith(QStringLiteral(" AD=1037")));

    // At 200 % the same pixel lies at twice the view position.
    s.doc().setZoom(2.0f);
    // (15, 7) halved gives (7.5, 3.5), which truncates to (7, 3).
    EXPECT_EQ(s.view.readout({15, 7}).image, QPoint(7, 3));
}

TEST(ViewInteraction, CombiningTwoAreasMakesAComplexAndRefusesASpot)
{
    Session s;
    // R1 is (20, 10)–(50, 40) and R2 is (40, 30)–(70, 50); they overlap in (40, 30)–(50, 40).
    s.dragWith(ToolMode::AddRectangle, {20, 10}, {50, 40});
    s.dragWith(ToolMode::AddRectangle, {40, 30}, {70, 50});
    s.view.select(s.named("R1"));
    s.view.setMode(ToolMode::Merge);
    // With R1 selected, a Merge press at (65, 45), which lies inside R2 only, combines the two
    // into a complex object that becomes the selection.
    s.view.press({65, 45}, false);
    ASSERT_NE(s.view.selected(), nullptr);
    EXPECT_EQ(s.view.selected()->typeCode(), kComplex);
    EXPECT_EQ(s.view.mode(), ToolMode::Select);

    QStringList refusals;
    // refused receives the reason text each time a combination is turned down.
    s.view.refused = [&](const QString &why) { refusals.append(why); };
    s.view.setMode(ToolMode::AddSpot);
    s.view.press({120, 20}, false);
    AnalysisObject *spot = s.view.selected();
    s.view.setMode(ToolMode::Intersection);
    // Intersection with a spot selected and a press on R1 is turned down. The selection stays on
    // the spot and the tool still returns to Select.
    s.view.press({25, 15}, false);
    EXPECT_EQ(s.view.selected(), spot); // a spot does not combine
    EXPECT_EQ(s.view.mode(), ToolMode::Select);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals.first().startsWith("Only areas"));

    // Two rectangles that do not meet have no intersection.
    s.dragWith(ToolMode::AddRectangle, {100, 60}, {110, 70});
    // The second rectangle, (130, 90)–(140, 100), is selected after drawing; the press at (105,
    // 65) picks the first one, which it does not touch.
    s.dragWith(ToolMode::AddRectangle, {130, 90}, {140, 100});
    const std::size_t before = s.objects().size();
    s.view.setMode(ToolMode::Intersection);
    s.view.press({105, 65}, false);
    // No object is added and the refusal is reported, making two in all.
    EXPECT_EQ(s.objects().size(), before);
    EXPECT_EQ(refusals.size(), 2);
}

TEST(ViewInteraction, WheelZoomStaysWithinTheSteppingRange)
{
    Session s;
    // Each wheel step moves the factor by 0.05. From 9.96 going up gives 10.01, which is refused,
    // while going down is allowed; from 0.36 going down gives 0.31, which is also refused.
    EXPECT_FLOAT_EQ(*s.view.wheelZoom(1), 1.05f);
    EXPECT_FLOAT_EQ(*s.view.wheelZoom(-1), 0.95f);
    s.doc().setZoom(9.96f);
    EXPECT_FALSE(s.view.wheelZoom(1)); // 10.01 is refused
    EXPECT_TRUE(s.view.wheelZoom(-1));
    s.doc().setZoom(0.36f);
    EXPECT_FALSE(s.view.wheelZoom(-1)); // 0.31
}

TEST(ViewInteraction, DoublePressesOfTheZoomAndHandTools)
{
    Session s;
    using D = ViewInteraction::DoublePress;
    // The first press only picks the tool; the times are in milliseconds.
    EXPECT_EQ(s.view.toolPressed(ToolMode::Hand, 1000), D::None);
    EXPECT_EQ(s.view.mode(), ToolMode::Hand);
    // A second Hand press 299 ms later counts as a double press: it asks to fit the window and
    // leaves the tool.
    EXPECT_EQ(s.view.toolPressed(ToolMode::Hand, 1299), D::FitWindow);
    EXPECT_EQ(s.view.mode(), ToolMode::Select);
    // Slower than 300 ms: two single presses, the second leaving the tool.
    EXPECT_EQ(s.view.toolPressed(ToolMode::ZoomIn, 2000), D::None);
    EXPECT_EQ(s.view.mode(), ToolMode::ZoomIn);
    // Presses exactly 300 ms apart already count as slow, so the threshold lies below 300.
    EXPECT_EQ(s.view.toolPressed(ToolMode::ZoomIn, 2300), D::None);
    EXPECT_EQ(s.view.mode(), ToolMode::Select);
    EXPECT_EQ(s.view.toolPressed(ToolMode::ZoomOut, 3000), D::None);
    // Two ZoomOut presses 100 ms apart ask for actual size.
    EXPECT_EQ(s.view.toolPressed(ToolMode::ZoomOut, 3100), D::ActualSize);
}

TEST(ViewInteraction, TheSpaceBarLendsTheHandAndGivesTheToolBack)
{
    Session s;
    s.view.setMode(ToolMode::AddRectangle);
    EXPECT_FALSE(s.view.beginSpacePan(true)); // not with a button down
    // Pressing space with no button down lends the Hand tool and remembers AddRectangle.
    ASSERT_TRUE(s.view.beginSpacePan(false));
    EXPECT_EQ(s.view.mode(), ToolMode::Hand);
    EXPECT_FALSE(s.view.beginSpacePan(false)); // held: nothing more
    s.view.press({50, 50}, false);
    s.view.move({40, 45});
    // Pan travel is the press point minus the current point: (50, 50) − (40, 45) = (10, 5).
    EXPECT_EQ(s.view.panTravel({40, 45}), QPoint(10, 5));
    // Releasing space restores the remembered tool and its crosshair pointer; once the pan is
    // over, panTravel reports nothing.
    s.view.endSpacePan();
    EXPECT_EQ(s.view.mode(), ToolMode::AddRectangle);
    EXPECT_EQ(s.view.pointer(), PointerShape::Crosshair);
    EXPECT_FALSE(s.view.panTravel({40, 45}));
}

TEST(ViewInteraction, VertexToolsAndZoomClicks)
{
    Session s;
    s.view.setMode(ToolMode::AddPolygon);
    for (QPoint p : {QPoint(20, 20), QPoint(80, 20), QPoint(80, 80)})
        s.view.press(p, false);
    s.view.doubleClick({80, 80});
    auto *polygon = dynamic_cast<PolygonObject *>(s.view.selected());
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(s.view.canAddVertex());
    EXPECT_FALSE(s.view.canDeleteVertex()); // three is the least a polygon keeps
    s.view.setMode(ToolMode::AddVertex);
    // (50, 20) lies on the edge from (20, 20) to (80, 20), so a vertex is inserted there.
    s.view.press({50, 20}, false); // on the top edge
    EXPECT_EQ(polygon->vertices().size(), 4u);
    // Adding a vertex hands back to Select but keeps the polygon selected; with four vertices, one
    // may now be removed.
    EXPECT_EQ(s.view.mode(), ToolMode::Select);
    EXPECT_EQ(s.view.selected(), polygon);
    EXPECT_TRUE(s.view.canDeleteVertex());
    s.view.setMode(ToolMode::DeleteVertex);
    // The press on the vertex at (80, 80) removes it, leaving three.
    s.view.press({80, 80}, false);
    EXPECT_EQ(polygon->vertices().size(), 3u);

    // In Select a click has no zoom; from 100 %, ZoomIn steps to 1.5 and ZoomOut to 0.5, the same
    // values as ZoomInStep and ZoomOutStep from 1.0.
    EXPECT_FALSE(s.view.clickZoom());
    s.view.setMode(ToolMode::ZoomIn);
    EXPECT_FLOAT_EQ(*s.view.clickZoom(), 1.5f);
    s.view.setMode(ToolMode::ZoomOut);
    EXPECT_FLOAT_EQ(*s.view.clickZoom(), 0.5f);
}

// Every handle of a rectangle moves the edges it sits on, and the statistics
// are those of the new box.
TEST(ViewInteraction, EachHandleOfARectangleMovesItsEdges)
{
    // ImageBox fields are left, top, right and bottom, here 40, 30, 100 and 80.
    const ImageBox start{40, 30, 100, 80};
    // hx picks the left, middle or right column and hy the top, middle or bottom row, giving eight
    // handles once the centre is skipped.
    for (int hx : {0, 1, 2})
        for (int hy : {0, 1, 2}) {
            if (hx == 1 && hy == 1)
                continue; // the middle moves the whole box
            Session s;
            s.dragWith(ToolMode::AddRectangle, {start.left, start.top}, {start.right, start.bottom});
            auto *box = dynamic_cast<RectangleObject *>(s.view.selected());
            ASSERT_NE(box, nullptr);
            const QRect view = box->viewBox();
            // Handle positions come from the view box, so they follow the zoom; the midpoints use
            // integer division.
            const int xs[] = {view.left(), (view.left() + view.right()) / 2, view.right()};
            const int ys[] = {view.top(), (view.top() + view.bottom()) / 2, view.bottom()};
            const QPoint handle(xs[hx], ys[hy]);
            s.view.move(handle);
            s.view.press(handle, false);
            // Each handle is dragged by (6, 8). Only the edges it sits on move, so a handle in the
            // middle of an edge changes one coordinate and a corner changes two.
            s.view.move(handle + QPoint(6, 8));
            s.view.release(handle + QPoint(6, 8), kClient);
            ImageBox expected = start;
            if (hx == 0)
                expected.left += 6;
            if (hx == 2)
                expected.right += 6;
            if (hy == 0)
                expected.top += 8;
            if (hy == 2)
                expected.bottom += 8;
            EXPECT_EQ(box->box(), expected) << "handle " << hx << "," << hy;
            ASSERT_TRUE(box->stats());
            // Because values rise right and down, the extremes are at the new bottom-right and
            // top-left corners.
            EXPECT_FLOAT_EQ(box->stats()->maxTemp, s.image.temp(expected.right, expected.bottom));
            EXPECT_FLOAT_EQ(box->stats()->minTemp, s.image.temp(expected.left, expected.top));
        }
}

TEST(ViewInteraction, DraggingAPolygonVertexReshapesIt)
{
    Session s;
    s.view.setMode(ToolMode::AddPolygon);
    for (QPoint p : {QPoint(20, 20), QPoint(80, 20), QPoint(80, 80), QPoint(20, 80)})
        s.view.press(p, false);
    s.view.doubleClick({20, 80});
    auto *polygon = dynamic_cast<PolygonObject *>(s.view.selected());
    ASSERT_NE(polygon, nullptr);
    ASSERT_TRUE(polygon->stats());
    EXPECT_FLOAT_EQ(polygon->stats()->maxTemp, s.image.temp(79, 79)); // right and bottom edges are outside
    s.view.move({80, 80});
    // Hover, then press on vertex 2 at (80, 80) and drag it to (120, 100).
    s.view.press({80, 80}, false);
    s.view.move({120, 100});
    s.view.release({120, 100}, kClient);
    EXPECT_EQ(polygon->vertices()[2], (core::PixelPoint{120, 100}));
    EXPECT_EQ(polygon->vertices()[0], (core::PixelPoint{20, 20}));
    // The stretched polygon now covers pixels beyond (79, 79), so its maximum rises, while vertex
    // 0 stays where it was.
    EXPECT_GT(polygon->stats()->maxTemp, s.image.temp(79, 79));
}
