// Images added to the chart as documents: their objects' values, read from
// real image files with the measuring objects.

#include "synthetic_frames.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/formats/documentformats.h"
#include "thermavist/formats/iri.h"
#include "thermavist/report/chartimages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tv;
using namespace tv::report;

namespace {

formats::ObjectRecord spotRecord(std::string_view name, int x, int y)
{
    formats::SpotRecord spot;
    spot.common.setName(name);
    spot.position = {x, y};
    return {formats::ObjectType::Spot, 1, spot};
}

formats::ObjectRecord boxRecord(std::string_view name, int left, int top, int right, int bottom)
{
    formats::BoxRecord box;
    box.common.setName(name);
    box.left = left;
    box.top = top;
    box.right = right;
    box.bottom = bottom;
    return {formats::ObjectType::Rectangle, 1, box};
}

formats::ObjectRecord deltaRecord(std::string_view name, formats::RecordPoint a, formats::RecordPoint b)
{
    formats::DeltaTwoRecord delta;
    delta.common.setName(name);
    delta.a = a;
    delta.b = b;
    return {formats::ObjectType::DeltaTwo, 1, delta};
}

class ChartImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // m_io builds live measuring objects from the records, while m_plainIo reads only the
        // image, for converter readings.
        formats::registerDocumentFormats(m_io, analysis::measuringObjectFactory());
        formats::registerDocumentFormats(m_plainIo);
    }

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // A 20 × 12 frame: AD `hot` above y = 6, `cold` from there on. The area's
    // hottest member has only hot neighbours, so the average around it is its own.
    void writeImage(const QString &file, int cold, int hot)
    {
        formats::IriImage image;
        image.directory = formats::IriDirectory::fresh13();
        // A 20 × 12 frame with the test curve and a neutral header.
        image.header = test::neutralHeader("QB202", test::linearCurve(4096, -400, 1), 20, 12);
        image.header.ReferenceTemp = 200;
        const char time[] = "2024-03-01 10:00:00";
        // Copies the terminating NUL as well as the timestamp characters.
        std::copy(std::begin(time), std::end(time), image.header.captureTime.begin());
        image.pixels = test::makePixels(20, 12, [&](int, int y) { return y < 6 ? hot : cold; });
        // S1 at (2, 8) is in a cold row. R1 covers rows 2 to 9, four hot and four cold. D1 runs
        // from a hot pixel to a cold one.
        image.objects = {spotRecord("S1", 2, 8), boxRecord("R1", 5, 2, 14, 9),
                         deltaRecord("D1", {1, 1}, {18, 10})};
        ASSERT_TRUE(formats::writeIriFile(file, image).ok());
    }

    // The temperature of a pixel as the image's converter gives it, in °C.
    double pixelTemp(const QString &file, int x, int y)
    {
        core::COrvexMfDoc doc(m_settings);
        doc.setIo(&m_plainIo);
        EXPECT_TRUE(doc.OnOpenDocument(file));
        // Reads one pixel's temperature at the emissivity the image was opened with.
        return doc.converter()->TempAt(x, y, doc.converter()->currentEmissivity());
    }
    // The temperature of an AD value at the image's emissivity, as statistics take it, in °C.
    double adTemp(const QString &file, int ad)
    {
        core::COrvexMfDoc doc(m_settings);
        doc.setIo(&m_plainIo);
        EXPECT_TRUE(doc.OnOpenDocument(file));
        return doc.converter()->ToTemp(ad, doc.converter()->currentEmissivity());
    }

    // An area's statistics in a document opened with the measuring objects.
    analysis::AreaStats areaStats(const QString &file, const char *name)
    {
        core::COrvexMfDoc doc(m_settings);
        doc.setIo(&m_io);
        // The analysis is installed before the open, and recomputeAll then fills the objects'
        // statistics.
        analysis::installAnalysis(doc);
        EXPECT_TRUE(doc.OnOpenDocument(file));
        analysis::recomputeAll(doc);
        const auto *area = dynamic_cast<const analysis::AreaObject *>(doc.findObject(name));
        EXPECT_TRUE(area && area->stats());
        // Falls back to default statistics after the recorded failure, so the test can continue
        // without dereferencing null.
        return area && area->stats() ? *area->stats() : analysis::AreaStats{};
    }

    static const ChartObject *find(const std::vector<ChartObject> &objects, const char *name)
    {
        for (const ChartObject &object : objects)
            if (object.name == name)
                return &object;
        return nullptr;
    }

    QTemporaryDir m_dir;
    core::MemorySettings m_settings;
    core::DocumentIo m_io;
    core::DocumentIo m_plainIo;
};

} // namespace

TEST_F(ChartImagesTest, ObjectsGiveTheirValuesInCelsius)
{
    writeImage(path("a.IRI"), 100, 250);
    // (2, 8) lies in a cold row and (1, 1) in a hot row.
    const double cold = pixelTemp(path("a.IRI"), 2, 8);
    const double hot = pixelTemp(path("a.IRI"), 1, 1);
    // A gap of over one degree makes the bounds on the automatic spot below meaningful.
    ASSERT_LT(cold + 1.0, hot);

    const auto collected = collectImageFile(path("a.IRI"), m_io, m_settings);
    ASSERT_TRUE(collected.ok()) << collected.error();
    // The label is the file name, and the path is the full path.
    EXPECT_EQ(collected->image.label, "a.IRI");
    EXPECT_EQ(collected->image.path, path("a.IRI"));
    EXPECT_EQ(collected->image.captureTime, "2024-03-01 10:00:00");

    const ChartObject *spot = find(collected->objects, "S1");
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->kind, 1);
    EXPECT_TRUE(spot->measured);
    EXPECT_NEAR(spot->value, cold, 1e-4);

    const ChartObject *area = find(collected->objects, "R1");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->kind, 2);
    EXPECT_TRUE(area->measured);
    // The area's own statistics (around its extremes, of its average AD),
    // each into its field.
    const analysis::AreaStats stats = areaStats(path("a.IRI"), "R1");
    ASSERT_LT(stats.minTemp, stats.avgTemp);
    ASSERT_LT(stats.avgTemp, stats.maxTemp);
    EXPECT_EQ(area->maximum, stats.maxTemp);
    EXPECT_EQ(area->minimum, stats.minTemp);
    EXPECT_EQ(area->value, stats.avgTemp);
    // Four hot and four cold rows: the average AD is the middle one.
    EXPECT_NEAR(area->value, adTemp(path("a.IRI"), 175), 1e-4);

    const ChartObject *delta = find(collected->objects, "D1");
    ASSERT_TRUE(delta);
    EXPECT_EQ(delta->kind, 6);
    EXPECT_TRUE(delta->measured);
    // The delta is point a's temperature minus point b's, hot minus cold here.
    EXPECT_NEAR(delta->value, hot - cold, 1e-3);

    // The automatic spots come along as objects of the image.
    const ChartObject *maximum = find(collected->objects, "Max");
    ASSERT_TRUE(maximum);
    EXPECT_GT(maximum->value, cold + 1.0);
    EXPECT_LE(maximum->value, hot + 1e-4);
}

TEST_F(ChartImagesTest, AddImageListsTheFileAndRefusesWhatCannotBeRead)
{
    writeImage(path("a.IRI"), 100, 400);
    ImageChartCollection chart;
    // Returns the new image's identity, which every collected object carries as its imageId.
    const auto id = addImageFile(chart, path("a.IRI"), m_io, m_settings);
    ASSERT_TRUE(id.ok()) << id.error();
    ASSERT_EQ(chart.images().size(), 1u);
    EXPECT_EQ(chart.images()[0].id, id.value());
    for (const ChartObject &object : chart.objects())
        EXPECT_EQ(object.imageId, id.value());
    // R1's maximum must be findable through its series under the new image's identity.
    EXPECT_TRUE(chart.findObject(id.value(), ChartSeries{"R1", SeriesPart::Maximum}));

    QFile junk(path("junk.IRI"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image at all");
    junk.close();
    // The unreadable file is refused, its name appears in the error, and the image list stays at
    // one.
    const auto refused = addImageFile(chart, path("junk.IRI"), m_io, m_settings);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("junk.IRI"), std::string::npos) << refused.error();
    EXPECT_EQ(chart.images().size(), 1u);
}

TEST_F(ChartImagesTest, RefreshTakesInTheCheckedImagesValuesAgain)
{
    writeImage(path("a.IRI"), 100, 400);
    writeImage(path("b.IRI"), 100, 400);
    ImageChartCollection chart;
    ASSERT_TRUE(addImageFile(chart, path("a.IRI"), m_io, m_settings).ok());
    ASSERT_TRUE(addImageFile(chart, path("b.IRI"), m_io, m_settings).ok());
    const ChartSeries s1{"S1", SeriesPart::Value};
    const float before = *chart.value(chart.images()[1], s1);

    // Both files get hotter values, so any refreshed reading differs from the old one.
    writeImage(path("a.IRI"), 700, 900);
    writeImage(path("b.IRI"), 700, 900);
    // The second image is unchecked, so refreshValues skips it and keeps its old values.
    chart.setImageChecked(1, false);
    // An empty problem list means every checked image was reread without error.
    EXPECT_TRUE(refreshValues(chart, m_io, m_settings).empty());
    EXPECT_NEAR(*chart.value(chart.images()[0], s1), pixelTemp(path("a.IRI"), 2, 8), 1e-4);
    chart.setImageChecked(1, true);
    EXPECT_EQ(*chart.value(chart.images()[1], s1), before);

    QFile::remove(path("b.IRI"));
    // With its file gone, the checked second image yields one problem naming it and keeps the
    // values it had.
    const auto problems = refreshValues(chart, m_io, m_settings);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("b.IRI"), std::string::npos);
    EXPECT_EQ(*chart.value(chart.images()[1], s1), before);
}
