/*
 * Checks the object record layer. Each analysis type is turned into a formats::ObjectRecord and
 * rebuilt through objectFromRecord without loss. Geometry with too few vertices, or with
 * coordinates far outside any frame, yields no object. The scale bias follows the camera model. A
 * full IRI file written with a complex object is read back through the measuring-object factory,
 * and the test relies on the order the read produces: the saved objects in their saved order, then
 * the automatic spots that installAnalysis adds during finishLoad.
 */
#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/combine.h"
#include "thermavist/analysis/deltatwo.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/vertexobjects.h"
#include "thermavist/core/atomicfile.h"
#include "thermavist/formats/documentformats.h"

#include "objects_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace tv;
using namespace tv::analysis;

namespace {

// One object of each kind, several with non-default fields, so the round trip has something to
// lose.
std::vector<std::unique_ptr<AnalysisObject>> sampleObjects()
{
    std::vector<std::unique_ptr<AnalysisObject>> v;
    auto spot = std::make_unique<SpotObject>("S1", core::PixelPoint{3, 4});
    spot->setShowTemp(true);
    spot->setEmissivity(95);
    spot->setColour(0x80FF0000u);
    v.push_back(std::move(spot));
    auto rect = std::make_unique<RectangleObject>("R1", ImageBox{1, 2, 10, 8});
    rect->setLabelMode(2);
    v.push_back(std::move(rect));
    v.push_back(std::make_unique<CircleObject>("C1", ImageBox{4, 4, 14, 12}));
    v.push_back(std::make_unique<LineObject>("L1", std::vector<core::PixelPoint>{{0, 0}, {9, 3}, {12, 11}}));
    v.push_back(
        std::make_unique<PolygonObject>("P1", std::vector<core::PixelPoint>{{2, 2}, {15, 3}, {9, 13}}));
    v.push_back(std::make_unique<DeltaTwoObject>("D1", core::PixelPoint{1, 1}, core::PixelPoint{18, 11}));
    return v;
}

} // namespace

TEST(ObjectRecordsTest, EveryTypeRoundTripsThroughItsRecord)
{
    for (const auto &object : sampleObjects()) {
        const formats::ObjectRecord record = object->toRecord();
        auto back = objectFromRecord(record);
        ASSERT_NE(back, nullptr) << object->name();
        EXPECT_EQ(back->typeCode(), object->typeCode());
        // Both the decoded record and the raw byte record must match the originals.
        EXPECT_EQ(back->toRecord(), record);
        EXPECT_EQ(back->record(), object->record());
    }
}

TEST(ObjectRecordsTest, ShortGeometryIsDropped)
{
    // Two vertices are too few for a polygon and one is too few for a line, so objectFromRecord
    // returns null.
    formats::PolygonRecord two;
    two.vertices = {{0, 0}, {3, 3}};
    EXPECT_EQ(objectFromRecord({formats::ObjectType::Polygon, 1, two}), nullptr);
    formats::LineRecord one;
    one.vertices = {{0, 0}};
    EXPECT_EQ(objectFromRecord({formats::ObjectType::Line, 1, one}), nullptr);
    // A truncated body never becomes a record at all.
    const std::vector<std::uint8_t> body(10, 0);
    // A 10-byte body is too short to decode.
    EXPECT_FALSE(formats::decodeObjectRecord(1, 1, body));
}

TEST(ObjectRecordsTest, ScaleBiasFollowsTheModel)
{
    EXPECT_FLOAT_EQ(scaleBiasFor(core::ModelType::R2R5), 1.0f);
    EXPECT_FLOAT_EQ(scaleBiasFor(core::ModelType::R8), 1.0f);
    EXPECT_FLOAT_EQ(scaleBiasFor(core::ModelType::S3), 1.0f);
    EXPECT_FLOAT_EQ(scaleBiasFor(core::ModelType::D9), 0.0f);
    EXPECT_FLOAT_EQ(scaleBiasFor(core::ModelType::QB202), 0.0f);
}

TEST(ObjectRecordsTest, IriWriteAndReadBackWithMeasuringObjects)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/objects.IRI");
    // The 20 × 14 frame is larger than every sample shape's coordinates.
    test::ObjectDoc d(20, 14, [](int x, int y) { return x * 7 - y * 3; });
    for (auto &object : sampleObjects()) {
        object->setFrameSize(20, 14);
        d.doc->addObject(std::move(object));
    }
    // Indices 1 and 2 are R1 and C1 from sampleObjects. Combine replaces both with one complex,
    // which ends up as the last saved object.
    auto *r1 = static_cast<AnalysisObject *>(d.doc->objects()[1].get());
    auto *c1 = static_cast<AnalysisObject *>(d.doc->objects()[2].get());
    ASSERT_NE(Combine(*d.doc, r1, c1, kSubtract, 98), nullptr);
    // The byte records captured before the write are what each read-back object must reproduce.
    std::vector<std::vector<std::uint8_t>> written;
    for (const auto &o : d.doc->objects())
        written.push_back(o->record());
    ASSERT_TRUE(formats::WriteIri(path, *d.doc).ok());

    // ShowCenterPoint 0 suppresses the centre spot, so the read adds only Max and one more
    // automatic spot, hence size + 2.
    core::MemorySettings settings;
    settings.writeString(core::Store::File, "Setting", "ShowCenterPoint", "0");
    core::COrvexMfDoc back(settings);
    // installAnalysis must run before finishLoad for the automatic spots to be created.
    installAnalysis(back);
    const auto bytes = core::readWholeFile(path);
    ASSERT_TRUE(bytes.ok());
    // The measuring factory makes the reader build AnalysisObject subclasses, which the
    // dynamic_cast below confirms.
    ASSERT_TRUE(formats::ReadIri(bytes.value(), back, measuringObjectFactory()).ok());
    ASSERT_TRUE(back.finishLoad());
    // The saved objects first, in order, then the automatic spots.
    ASSERT_EQ(back.objects().size(), written.size() + 2);
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(back.objects()[i]->record(), written[i]) << i;
        EXPECT_NE(dynamic_cast<AnalysisObject *>(back.objects()[i].get()), nullptr);
    }
    auto *complex = dynamic_cast<ComplexObject *>(back.objects().back().get());
    EXPECT_EQ(complex, nullptr); // the last ones are the automatic spots
    // The complex was the last object saved, so it is the last before the automatic spots.
    auto *x1 = dynamic_cast<ComplexObject *>(back.objects()[written.size() - 1].get());
    ASSERT_NE(x1, nullptr);
    EXPECT_EQ(x1->parts().size(), 2u);
    ASSERT_TRUE(x1->stats()); // recomputed after the read
    // Max is the first automatic spot added after the saved objects.
    EXPECT_EQ(back.objects()[written.size()]->name(), "Max");
}

TEST(ObjectRecordsTest, FarOutsideCoordinatesAreDroppedAndEdgesClipped)
{
    formats::BoxRecord huge;
    // Coordinates in the billions are rejected outright rather than clipped.
    huge.left = -2000000000;
    huge.right = 2000000000;
    EXPECT_EQ(objectFromRecord({formats::ObjectType::Rectangle, 1, huge}), nullptr);
    // Within the plausible range the shapes measure only their pixels inside the frame.
    test::ObjectDoc d(8, 6, [](int x, int y) { return x + y; });
    // The frame has 8 × 6 = 48 pixels. The rectangle and the circle cover all of it, and the line
    // crosses all 8 columns of row 2, so only pixels inside the frame are counted.
    RectangleObject r("R1", {-60000, -60000, 100000, 100000});
    LineObject l("L1", {{-60000, 2}, {100000, 2}});
    CircleObject c("C1", {-1000, -1000, 1007, 1005});
    for (AreaObject *o : std::initializer_list<AreaObject *>{&r, &l, &c}) {
        o->recompute(d.frame());
        ASSERT_TRUE(o->stats()) << o->name();
    }
    EXPECT_EQ(r.stats()->count, 48u);
    EXPECT_EQ(l.stats()->count, 8u);
    EXPECT_EQ(c.stats()->count, 48u);
}
