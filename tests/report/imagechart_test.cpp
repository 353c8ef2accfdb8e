// The image chart's lists: records, series, list editing and the merge rule.

#include "chart_fixture.h"

#include "thermavist/report/chartexport.h"
#include "thermavist/report/imagechart.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tv;
using namespace tv::report;
using tv::test::areaValues;
using tv::test::chartImage;
using tv::test::spotValue;
using tv::test::twoImageChart;

namespace {

std::vector<std::string> seriesNames(const ImageChartCollection &chart)
{
    std::vector<std::string> names;
    // chart.series() lists only the series that checked objects of checked images give, so these
    // names show which ones are live.
    for (const ChartSeries &s : chart.series())
        names.push_back(s.name());
    return names;
}

std::vector<QString> labels(const ImageChartCollection &chart)
{
    std::vector<QString> list;
    for (const ChartImage &image : chart.images())
        list.push_back(image.label);
    return list;
}

} // namespace

TEST(ChartRecords, NamedFieldsSitWhereTheDatabaseExpectsThem)
{
    ChartImage image = chartImage("label", "/p/x.IRI", "2024-03-01 10:00:00");
    // Four different bytes make the byte order visible: the id is stored low byte first, 0x44 at
    // offset 544 and 0x11 at 547.
    image.id = 0x11223344u;
    image.checked = true;
    const ImageRecordBytes bytes = encodeImageRecord(image);
    // The label starts at offset 0 and the path at 256, each ending in a NUL; the checked flag is
    // byte 548.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes.data())), "label");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes.data() + 256)), "/p/x.IRI");
    EXPECT_EQ(bytes[544], 0x44);
    EXPECT_EQ(bytes[547], 0x11);
    EXPECT_EQ(bytes[548], 1);
    const ChartImage back = decodeImageRecord(bytes);
    EXPECT_EQ(back.label, image.label);
    EXPECT_EQ(back.path, image.path);
    EXPECT_EQ(back.captureTime, image.captureTime);
    EXPECT_EQ(back.id, image.id);
    EXPECT_TRUE(back.checked);

    // The areaValues arguments are value, maximum, minimum, then kind 3, which marks an area.
    ChartObject object = areaValues("R12", 1.5f, 2.5f, -0.5f, 3);
    object.imageId = 7;
    const ObjectRecordBytes o = encodeObjectRecord(object);
    // Object record layout: imageId at offset 0, name at 4, kind at 16, then value, maximum and
    // minimum floats at 28, 32 and 36.
    EXPECT_EQ(o[0], 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(o.data() + 4)), "R12");
    EXPECT_EQ(o[16], 3);
    float value = 0, maximum = 0, minimum = 0;
    // memcpy reads the floats without depending on the alignment of the byte buffer.
    std::memcpy(&value, o.data() + 28, 4);
    std::memcpy(&maximum, o.data() + 32, 4);
    std::memcpy(&minimum, o.data() + 36, 4);
    EXPECT_EQ(value, 1.5f);
    EXPECT_EQ(maximum, 2.5f);
    EXPECT_EQ(minimum, -0.5f);
    const ChartObject again = decodeObjectRecord(o);
    EXPECT_EQ(again.name, "R12");
    EXPECT_EQ(again.kind, 3);
    EXPECT_EQ(again.imageId, 7u);
    // Decoding sets measured and checked, and kind 3 is read as an area.
    EXPECT_TRUE(again.measured && again.checked && again.isArea());
}

TEST(ChartRecords, LongTextsAreCutAtACharacterBoundary)
{
    // "é" is two bytes: 11 bytes hold five of them and not half of the sixth.
    EXPECT_EQ(fittedUtf8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 11),
              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    ImageChartCollection chart;
    // A 16-letter name is cut to 11 bytes when it is added, and stays the same through a record
    // round trip.
    ASSERT_TRUE(chart.addImage(chartImage("x", "/x"), {spotValue("ABCDEFGHIJKLMNOP", 1.0f)}).ok());
    EXPECT_EQ(chart.objects()[0].name, "ABCDEFGHIJK");
    const ChartObject back = decodeObjectRecord(encodeObjectRecord(chart.objects()[0]));
    EXPECT_EQ(back.name, "ABCDEFGHIJK");
}

TEST(ChartSeries, SpotsAndTwoPointsGiveOneSeriesAreasThree)
{
    ImageChartCollection chart;
    ChartObject delta = spotValue("D1", 4.0f);
    // Kind 6 still gives a single series, like a spot. Kinds 3 and 4 each give Avg, Min and Max,
    // in the order the objects were added.
    delta.kind = 6;
    ASSERT_TRUE(chart
                    .addImage(chartImage("a", "/a"), {spotValue("S1", 1), delta, areaValues("C1", 1, 2, 0, 3),
                                                      areaValues("L1", 1, 2, 0, 4)})
                    .ok());
    EXPECT_EQ(seriesNames(chart),
              (std::vector<std::string>{"DataS1", "DataD1", "DataC1-Avg", "DataC1-Min", "DataC1-Max",
                                        "DataL1-Avg", "DataL1-Min", "DataL1-Max"}));
}

TEST(ChartSeries, OnlyCheckedObjectsOfCheckedImagesGiveSeriesAndValues)
{
    ImageChartCollection chart = twoImageChart();
    ASSERT_TRUE(chart.addImage(chartImage("c", "/c"), {spotValue("S9", 5)}).ok());
    EXPECT_EQ(seriesNames(chart),
              (std::vector<std::string>{"DataS1", "DataR1-Avg", "DataR1-Min", "DataR1-Max", "DataS9"}));
    // Unchecking the third image drops DataS9. checkOnlyObjects then leaves R1 as the only checked
    // object, which removes DataS1.
    chart.setImageChecked(2, false);
    chart.checkOnlyObjects({"R1"});
    EXPECT_EQ(seriesNames(chart), (std::vector<std::string>{"DataR1-Avg", "DataR1-Min", "DataR1-Max"}));
    const ChartSeries minimum{"R1", SeriesPart::Minimum};
    // Values stay readable for checked series: R1's minimum in the second image is -1.04.
    EXPECT_EQ(chart.value(chart.images()[1], minimum), -1.04f);
    // Unchecked S1 gives no value rather than a number.
    EXPECT_FALSE(chart.value(chart.images()[0], ChartSeries{"S1", SeriesPart::Value}));
    // A spot and an area of one name are different series.
    EXPECT_FALSE(chart.value(chart.images()[0], ChartSeries{"R1", SeriesPart::Value}));
}

TEST(ChartList, MovesAndRemovesImagesWithTheirObjects)
{
    ImageChartCollection chart = twoImageChart();
    ASSERT_TRUE(chart.addImage(chartImage("c", "/c"), {spotValue("S1", 5)}).ok());
    // Moving the first image up or the last one down returns false and changes nothing.
    EXPECT_FALSE(chart.moveUp(0));
    EXPECT_FALSE(chart.moveDown(2));
    EXPECT_TRUE(chart.moveUp(2));
    EXPECT_EQ(labels(chart), (std::vector<QString>{"a.IRI", "c", "b.IRI"}));
    EXPECT_TRUE(chart.moveDown(0));
    EXPECT_EQ(labels(chart), (std::vector<QString>{"c", "a.IRI", "b.IRI"}));

    // The id is taken before removal, because the list shifts afterwards.
    const std::uint32_t removed = chart.images()[1].id;
    ASSERT_TRUE(chart.removeImage(1));
    // An index past the end returns false instead of removing anything.
    EXPECT_FALSE(chart.removeImage(5));
    EXPECT_EQ(labels(chart), (std::vector<QString>{"c", "b.IRI"}));
    // The removed image's objects go with it, and the loop checks that none point to its id.
    EXPECT_EQ(chart.objects().size(), 3u);
    for (const ChartObject &object : chart.objects())
        EXPECT_NE(object.imageId, removed);
}

TEST(ChartList, IdentitiesAreUniqueAndAPathIsListedOnce)
{
    ImageChartCollection chart = twoImageChart();
    EXPECT_NE(chart.images()[0].id, 0u);
    EXPECT_NE(chart.images()[0].id, chart.images()[1].id);
    // A path already listed is refused, whatever its label.
    EXPECT_FALSE(chart.addImage(chartImage("again", "/data/a.IRI"), {}).ok());
    // 300 bytes is longer than the record's path field, which runs from offset 256 to 544.
    EXPECT_FALSE(chart.addImage(chartImage("long", std::string(300, 'p').c_str()), {}).ok());
    EXPECT_EQ(chart.images().size(), 2u);
    // The same path gets the same identity in another chart.
    ImageChartCollection other;
    ASSERT_TRUE(other.addImage(chartImage("b", "/data/b.IRI"), {}).ok());
    // The id comes from the path, so the same path gives the same id in a separate chart.
    EXPECT_EQ(other.images()[0].id, chart.images()[1].id);
}

// Question 61241: Yes replaces the lists, No adds the file's images not listed yet.
TEST(ChartMerge, TheAnswerDecidesWhatStays)
{
    ImageChartCollection file;
    ASSERT_TRUE(file.addImage(chartImage("b.IRI", "/data/b.IRI"), {spotValue("S1", 99)}).ok());
    ASSERT_TRUE(file.addImage(chartImage("z.IRI", "/data/z.IRI"), {spotValue("S2", 7)}).ok());
    file.setText("from the file");
    file.setMarks({ChartMark{1, 2, 3}});

    struct Case {
        bool emptyBefore;
        ClearAnswer answer;
        std::vector<QString> labels;
        std::size_t objects;
        const char *text;
    };
    // Each case gives: whether the chart starts empty, the answer, and the expected labels, object
    // count and text.
    const Case cases[] = {
        {true, ClearAnswer::No, {"b.IRI", "z.IRI"}, 2, "from the file"},
        {true, ClearAnswer::Yes, {"b.IRI", "z.IRI"}, 2, "from the file"},
        {false, ClearAnswer::Yes, {"b.IRI", "z.IRI"}, 2, "from the file"},
        // a.IRI and b.IRI stay with their own values; only z.IRI is new.
        {false, ClearAnswer::No, {"a.IRI", "b.IRI", "z.IRI"}, 5, "kept"},
    };
    for (const Case &c : cases) {
        ImageChartCollection chart = c.emptyBefore ? ImageChartCollection{} : twoImageChart();
        chart.setText("kept");
        // The question is needed only when the chart already lists images.
        EXPECT_EQ(chart.needsClearQuestion(), !c.emptyBefore);
        chart.merge(file, c.answer);
        EXPECT_EQ(labels(chart), c.labels);
        EXPECT_EQ(chart.objects().size(), c.objects);
        EXPECT_EQ(chart.text(), c.text);
        // When adding (No), b.IRI is second and keeps its own S1 of 22.71. When replacing, b.IRI
        // is first and holds the file's 99.
        const ChartImage &b = chart.images()[c.labels.size() == 3 ? 1 : 0];
        EXPECT_EQ(chart.value(b, ChartSeries{"S1", SeriesPart::Value}),
                  c.labels.size() == 3 ? 22.71f : 99.0f);
    }
}

TEST(ChartCells, ColumnsAreNamedInA1Notation)
{
    // Columns count in base 26 without a zero digit: 27 → AA, 52 → AZ, 53 → BA, 702 → ZZ, and 256
    // = 9·26 + 22 → IV.
    const std::pair<int, const char *> cases[] = {{1, "A7"},   {26, "Z7"},   {27, "AA7"}, {52, "AZ7"},
                                                  {53, "BA7"}, {702, "ZZ7"}, {256, "IV7"}};
    for (const auto &[column, name] : cases)
        EXPECT_EQ(spreadsheetCellName(column, 7), name) << column;
    EXPECT_EQ(spreadsheetCellName(3, 12), "C12");
    // Column 0, row 0 and column 703 (which would need three letters) give an empty name.
    EXPECT_EQ(spreadsheetCellName(0, 1), "");
    EXPECT_EQ(spreadsheetCellName(703, 1), "");
    EXPECT_EQ(spreadsheetCellName(1, 0), "");
}
