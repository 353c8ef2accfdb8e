/*
 * Tests the naming, defaults, automatic spots, deletion and combining of analysis objects inside a
 * document. The add helper follows the steps a caller takes before adding an object: set the frame
 * size, recompute against the document's frame context, then hand ownership to the document while
 * keeping a raw pointer. Combine replaces its two inputs with a ComplexObject named X plus a
 * number that owns both as parts. When it refuses, it returns null, and in the refusals tested
 * here the list stays as it was. Decompose puts the parts back as separate objects with the
 * emissivity passed to it.
 */
#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/combine.h"
#include "thermavist/analysis/deltatwo.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/objectnaming.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/vertexobjects.h"

#include "objects_fixture.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::analysis;

namespace {

// The returned pointer is non-owning, so it stays usable only while the object it points to is
// kept alive.
template <typename T, typename... Args> T *add(core::COrvexMfDoc &doc, Args &&...args)
{
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    object->setFrameSize(doc.width(), doc.height());
    // Recomputing before addObject means statistics exist as soon as the object is in the list.
    object->recompute(frameContextOf(doc));
    T *raw = object.get();
    doc.addObject(std::move(object));
    return raw;
}

} // namespace

TEST(NamingTest, SmallestFreeNumberOfTheSameType)
{
    test::ObjectDoc d(10, 10, [](int, int) { return 0; });
    add<SpotObject>(*d.doc, "S1", core::PixelPoint{1, 1});
    add<SpotObject>(*d.doc, "S3", core::PixelPoint{2, 2});
    // Numbers are counted per type prefix. S1 and S3 exist, so S2 is the smallest free spot
    // number, and a rectangle named S2 does not block it.
    add<RectangleObject>(*d.doc, "S2", ImageBox{0, 0, 3, 3}); // another type does not block
    EXPECT_EQ(nextFreeName(d.doc->objects(), kSpot), "S2");
    EXPECT_EQ(nextFreeName(d.doc->objects(), kRectangle), "R1");
    EXPECT_EQ(nextFreeName(d.doc->objects(), kDeltaTwo), "D1");
    // The %d in the pattern is filled with the smallest number free across all objects.
    EXPECT_EQ(nextFreeNameAny(d.doc->objects(), "A%d"), "A1");
}

TEST(NamingTest, NewObjectTakesDefaultsAndName)
{
    test::ObjectDoc d(10, 10, [](int, int) { return 0; });
    ObjectDefaults defaults;
    // Colour 0x00123456 with transparency 50 gets alpha 127 (50 × 255 / 100, truncated), and
    // emissivity 0.949 rounds to 95.
    defaults.rectangle.colour = 0x00123456;
    defaults.rectangle.transparency = 50;
    defaults.rectangle.labelMode = 2;
    defaults.rectangle.customEmissivity = true;
    defaults.rectangle.emissivity = 0.949;
    defaults.rectangle.showMaxPos = true;
    RectangleObject r;
    prepareNewObject(r, *d.doc, defaults);
    EXPECT_EQ(r.name(), "R1");
    EXPECT_EQ(r.colour(), (127u << 24) | 0x123456u);
    EXPECT_EQ(r.labelMode(), 2);
    EXPECT_EQ(r.emissivity(), 95);
    EXPECT_TRUE(r.showMaxPos());
    EXPECT_FALSE(r.showMinPos());
}

TEST(AutoSpotsTest, CreatesMaxMinAndCentre)
{
    // Averaging is off and automatic spots are on, which gives Max, Min and the centre spot S0.
    test::ObjectDoc d(
        20, 16, [](int x, int y) { return x * 3 + y * 50; }, "QB202", true);
    SpotObject *max = findSpot(*d.doc, "Max");
    SpotObject *min = findSpot(*d.doc, "Min");
    SpotObject *s0 = findSpot(*d.doc, "S0");
    ASSERT_TRUE(max && min && s0);
    EXPECT_EQ(max->position(), d.doc->statistics().hottest);
    EXPECT_EQ(min->position(), d.doc->statistics().coldest);
    // For QB202 the centre is (width / 2 − 1, height / 2 − 1): (9,7) here and (159,119) for 320 ×
    // 240 below.
    EXPECT_EQ(s0->position(), (core::PixelPoint{9, 7}));
    EXPECT_FLOAT_EQ(d.conv().maxTemp(), max->temperature());
}

TEST(AutoSpotsTest, SettingsGovernVisibilityAndCentre)
{
    core::MemorySettings s;
    s.writeString(core::Store::Profile, "Setting", "ShowMaxPostion", "0");
    // Max is hidden through the profile store, and ShowCenterPoint 0 in the file store drops S0
    // entirely.
    s.writeString(core::Store::File, "Setting", "ShowCenterPoint", "0");
    s.writeString(core::Store::File, "Setting", "EnableAverage", "0");
    core::COrvexMfDoc doc(s);
    doc.setHeader(test::neutralHeader("QB202", test::linearCurve(4096, -400, 1), 8, 8));
    doc.setPixels(test::flatPixels(8, 8, 5));
    installAnalysis(doc);
    ASSERT_TRUE(doc.finishLoad());
    EXPECT_FALSE(findSpot(doc, "Max")->visible());
    EXPECT_TRUE(findSpot(doc, "Min")->visible());
    EXPECT_EQ(findSpot(doc, "S0"), nullptr);
}

TEST(AutoSpotsTest, CentrePositionsPerModel)
{
    using core::ModelType;
    // RV8 takes the exact half. R8, S3 and D9 use a point 4 pixels in from the bottom-right corner
    // (160 − 4 = 156, 384 − 4 = 380). R2R5 gets no centre spot.
    EXPECT_EQ(*centreSpotPosition(ModelType::RV8, 384, 288), (core::PixelPoint{192, 144}));
    EXPECT_EQ(*centreSpotPosition(ModelType::R8, 160, 120), (core::PixelPoint{156, 116}));
    EXPECT_EQ(*centreSpotPosition(ModelType::S3, 160, 120), (core::PixelPoint{156, 116}));
    EXPECT_EQ(*centreSpotPosition(ModelType::D9, 384, 288), (core::PixelPoint{380, 284}));
    EXPECT_FALSE(centreSpotPosition(ModelType::R2R5, 320, 240));
    EXPECT_EQ(*centreSpotPosition(ModelType::QB202, 320, 240), (core::PixelPoint{159, 119}));
    // A fixed position outside a smaller frame is pulled inside.
    EXPECT_EQ(*centreSpotPosition(ModelType::D9, 100, 80), (core::PixelPoint{99, 79}));
}

TEST(AutoSpotsTest, AdoptsExistingSpots)
{
    core::MemorySettings s;
    core::COrvexMfDoc doc(s);
    doc.setHeader(test::neutralHeader("QB202", test::linearCurve(4096, -400, 1), 12, 12));
    doc.setPixels(test::makePixels(12, 12, [](int x, int) { return x; }));
    // A spot already named Max, as a read file would supply, is kept at its own position rather
    // than gaining a second Max.
    doc.addObject(std::make_unique<SpotObject>("Max", core::PixelPoint{1, 1}));
    installAnalysis(doc);
    ASSERT_TRUE(doc.finishLoad());
    int maxCount = 0;
    for (const auto &o : doc.objects())
        maxCount += o->name() == "Max";
    EXPECT_EQ(maxCount, 1);
    EXPECT_EQ(findSpot(doc, "Max")->position(), (core::PixelPoint{1, 1}));
}

TEST(AutoSpotsTest, DeletingMaxOnlyHidesIt)
{
    test::ObjectDoc d(
        10, 10, [](int x, int) { return x; }, "QB202", true);
    // The switches receive the visibility changes that deleting an automatic spot causes.
    ShowPositionSwitches switches;
    const std::size_t before = d.doc->objects().size();
    const int index = indexOfObject(*d.doc, findSpot(*d.doc, "Max"));
    ASSERT_GE(index, 0);
    // Deleting Max keeps it in the list but hides it and clears showMax, while showMin stays on.
    EXPECT_TRUE(deleteObject(*d.doc, static_cast<std::size_t>(index), switches));
    EXPECT_EQ(d.doc->objects().size(), before);
    EXPECT_FALSE(findSpot(*d.doc, "Max")->visible());
    EXPECT_FALSE(switches.showMax);
    EXPECT_TRUE(switches.showMin);
    const int s0 = indexOfObject(*d.doc, findSpot(*d.doc, "S0"));
    // S0, unlike Max, is really removed.
    EXPECT_TRUE(deleteObject(*d.doc, static_cast<std::size_t>(s0), switches));
    EXPECT_EQ(d.doc->objects().size(), before - 1);
    EXPECT_EQ(findSpot(*d.doc, "S0"), nullptr);
}

TEST(CombineTest, DisjointIntersectionIsRefused)
{
    test::ObjectDoc d(40, 40, [](int x, int) { return x; });
    auto *a = add<RectangleObject>(*d.doc, "R1", ImageBox{0, 0, 5, 5});
    auto *b = add<RectangleObject>(*d.doc, "R2", ImageBox{10, 10, 15, 15});
    // Boxes that do not touch have an empty intersection, so nothing is created and both inputs
    // stay in place and in order.
    EXPECT_EQ(Combine(*d.doc, a, b, kIntersection, 98), nullptr);
    ASSERT_EQ(d.doc->objects().size(), 2u);
    EXPECT_EQ(d.doc->objects()[0]->name(), "R1");
    EXPECT_EQ(d.doc->objects()[1]->name(), "R2");
}

TEST(CombineTest, SpotsLinesAndTwoComplexesAreRefused)
{
    test::ObjectDoc d(40, 40, [](int x, int) { return x; });
    auto *r = add<RectangleObject>(*d.doc, "R1", ImageBox{0, 0, 9, 9});
    auto *s = add<SpotObject>(*d.doc, "S1", core::PixelPoint{2, 2});
    auto *l = add<LineObject>(*d.doc, "L1", std::vector<core::PixelPoint>{{0, 0}, {5, 5}});
    // Spots and lines cannot be combined, whichever argument position they take.
    EXPECT_EQ(Combine(*d.doc, r, s, kMerge, 98), nullptr);
    EXPECT_EQ(Combine(*d.doc, l, r, kMerge, 98), nullptr);
    auto *c1 = add<CircleObject>(*d.doc, "C1", ImageBox{2, 2, 12, 12});
    ComplexObject *x1 = Combine(*d.doc, r, c1, kMerge, 98);
    ASSERT_NE(x1, nullptr);
    auto *r2 = add<RectangleObject>(*d.doc, "R2", ImageBox{20, 20, 30, 30});
    auto *r3 = add<RectangleObject>(*d.doc, "R3", ImageBox{22, 22, 32, 32});
    ComplexObject *x2 = Combine(*d.doc, r2, r3, kMerge, 98);
    ASSERT_NE(x2, nullptr);
    // The second complex gets the next free number, X2.
    EXPECT_EQ(x2->name(), "X2");
    // Two complexes cannot be combined, and the list still holds S1, L1, X1 and X2.
    EXPECT_EQ(Combine(*d.doc, x1, x2, kMerge, 98), nullptr);
    EXPECT_EQ(d.doc->objects().size(), 4u);
}

TEST(CombineTest, RectangleMinusCircleExcludesTheCircle)
{
    // The hot pixel at the circle's centre must not reach the result's statistics once the circle
    // is subtracted.
    test::ObjectDoc d(40, 40, [](int x, int y) { return (x == 10 && y == 10) ? 999 : x + y; });
    auto *r = add<RectangleObject>(*d.doc, "R1", ImageBox{0, 0, 20, 20});
    auto *c = add<CircleObject>(*d.doc, "C1", ImageBox{5, 5, 15, 15});
    ComplexObject *x = Combine(*d.doc, r, c, kSubtract, 98);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->name(), "X1");
    ASSERT_EQ(d.doc->objects().size(), 1u);
    EXPECT_EQ(d.doc->objects()[0].get(), x);
    EXPECT_EQ(x->emissivity(), 98);
    // The expected region is the box minus the ellipse, built with the same helpers the objects
    // use.
    const QRegion expected = boxRegion({0, 0, 20, 20}).subtracted(ellipseRegion({5, 5, 15, 15}));
    EXPECT_EQ(x->imageRegion(), expected);
    EXPECT_FALSE(x->imageRegion().contains(QPoint(10, 10)));
    EXPECT_TRUE(x->imageRegion().contains(QPoint(0, 0)));
    EXPECT_FALSE(x->imageRegion().contains(QPoint(20, 0))); // right edge of a box region is outside
    ASSERT_TRUE(x->stats());
    EXPECT_NE(x->stats()->maxX, 10); // the hot pixel lies in the hole
    // The count equals the number of pixels in the expected region.
    EXPECT_EQ(x->stats()->count, memberCount(regionMembers(expected)));
    // Parts are owned and marked.
    ASSERT_EQ(x->parts().size(), 2u);
    // The first part is marked as a part, and the second carries the subtract operation.
    EXPECT_TRUE(x->parts()[0].object->isPart());
    EXPECT_EQ(x->parts()[1].operation, kSubtract);
}

TEST(CombineTest, ComplexGrowsAndDecomposeRenames)
{
    test::ObjectDoc d(40, 40, [](int x, int) { return x; });
    auto *r1 = add<RectangleObject>(*d.doc, "R1", ImageBox{0, 0, 10, 10});
    auto *c1 = add<CircleObject>(*d.doc, "C1", ImageBox{5, 5, 15, 15});
    ComplexObject *x = Combine(*d.doc, r1, c1, kMerge, 98);
    ASSERT_NE(x, nullptr);
    auto *p1 = add<PolygonObject>(*d.doc, "P1", std::vector<core::PixelPoint>{{10, 0}, {20, 0}, {15, 8}});
    // Second argument is the Complex: it absorbs the first.
    EXPECT_EQ(Combine(*d.doc, p1, x, kMerge, 98), x);
    EXPECT_EQ(x->parts().size(), 3u);
    ASSERT_EQ(d.doc->objects().size(), 1u);
    // The new R1 means the decomposed rectangle's name is taken, so it comes back as A1, while C1
    // and P1 keep their names.
    add<RectangleObject>(*d.doc, "R1", ImageBox{30, 30, 35, 35}); // a new R1 since then
    // Decompose succeeds and leaves the new R1 first, followed by the three former parts.
    ASSERT_TRUE(Decompose(*d.doc, x, 90));
    ASSERT_EQ(d.doc->objects().size(), 4u);
    EXPECT_EQ(d.doc->objects()[1]->name(), "A1");
    EXPECT_EQ(d.doc->objects()[2]->name(), "C1");
    EXPECT_EQ(d.doc->objects()[3]->name(), "P1");
    auto *back = dynamic_cast<AreaObject *>(d.doc->objects()[1].get());
    ASSERT_NE(back, nullptr);
    // A decomposed part comes back with both extreme markers on, is no longer marked as a part,
    // takes the emissivity passed to Decompose and has fresh statistics.
    EXPECT_TRUE(back->decomposed());
    EXPECT_TRUE(back->showMaxPos());
    EXPECT_TRUE(back->showMinPos());
    EXPECT_FALSE(back->isPart());
    EXPECT_EQ(back->emissivity(), 90);
    EXPECT_TRUE(back->stats());
}

TEST(CombineTest, NotOverlapAndEmptyResult)
{
    test::ObjectDoc d(40, 40, [](int x, int) { return x; });
    auto *a = add<RectangleObject>(*d.doc, "R1", ImageBox{0, 0, 10, 10});
    auto *b = add<RectangleObject>(*d.doc, "R2", ImageBox{0, 0, 10, 10});
    // Box regions leave out the right and bottom edges, so identical boxes {0,0,10,10} leave
    // nothing for NotOverlap or Subtract, and their intersection holds 10 × 10 = 100 pixels.
    EXPECT_EQ(Combine(*d.doc, a, b, kNotOverlap, 98), nullptr); // identical boxes: nothing left
    EXPECT_EQ(Combine(*d.doc, a, b, kSubtract, 98), nullptr);
    ComplexObject *x = Combine(*d.doc, a, b, kIntersection, 98);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->stats()->count, 100u);
}
