// The image-chart database: save and open, and every damaged file refused
// with the collection left as it was.

#include "chart_fixture.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/formats/irichecksum.h"
#include "thermavist/report/chartdatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tv;
using namespace tv::report;
using tv::test::chartImage;
using tv::test::spotValue;
using tv::test::twoImageChart;

namespace {

class ChartDatabaseTest : public ::testing::Test {
protected:
    // Places the named file in the test's temporary directory, removed with the fixture.
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // Returns an empty vector after recording the failure, so a failed serialisation still lets
    // the test continue.
    std::vector<std::uint8_t> savedBytes(const ImageChartCollection &chart)
    {
        const auto bytes = serializeChartDatabase(chart);
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        return bytes.ok() ? bytes.value() : std::vector<std::uint8_t>{};
    }

    void writeBytes(const QString &file, const std::vector<std::uint8_t> &bytes)
    {
        // An ASSERT in this void helper ends only the helper, so the calling test still runs on
        // after a failed write.
        ASSERT_TRUE(core::writeFileAtomically(file, std::span<const std::uint8_t>(bytes)).ok());
    }

    // Header fields are little-endian 32-bit words.
    static std::uint32_t get32(const std::vector<std::uint8_t> &b, std::size_t at)
    {
        return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
               std::uint32_t(b[at + 3]) << 24;
    }
    static void put32(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    }
    // The checksum made right again after an edit of the records.
    static void reseal(std::vector<std::uint8_t> &b)
    {
        // The checksum at offset 260 covers everything from the image offset stored at 272 to the
        // end of the file. Any edit there needs a reseal, or the open would stop at the checksum
        // before reaching the check under test.
        put32(b, 260, formats::IriChecksum::of(std::span<const std::uint8_t>(b).subspan(get32(b, 272))));
    }

    // Opening `file` into the two-image chart is refused, the message names
    // the file and says `reason`, and the chart is as it was.
    void expectRefused(const QString &file, const std::string &reason)
    {
        // Uses ClearAnswer::Yes, so a refusal shown to leave the chart unchanged proves that
        // nothing was cleared or merged before the file was found bad.
        ImageChartCollection chart = twoImageChart();
        // The chart's state is compared through its serialised bytes, which cover images, objects,
        // marks and text.
        const std::vector<std::uint8_t> before = savedBytes(chart);
        const core::Status status = openChartDatabase(file, chart, ClearAnswer::Yes);
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().find(file.toStdString()), std::string::npos) << status.error();
        EXPECT_NE(status.error().find(reason), std::string::npos) << status.error();
        EXPECT_EQ(savedBytes(chart), before);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ChartDatabaseTest, HeaderCountsAndOffsetsAreAsLaidDown)
{
    ImageChartCollection chart = twoImageChart();
    chart.setMarks({ChartMark{9}});
    chart.setText("chart text");
    const std::vector<std::uint8_t> b = savedBytes(chart);
    // Layout: a 292-byte header, then 556 bytes per image, 15 per mark and 52 per object, with
    // four objects from S1 and R1 in each of two images.
    ASSERT_EQ(b.size(), 292u + 2 * 556 + 15 + 4 * 52);
    // The version word 1 sits at offset 0, and the NUL-terminated text starts at 2.
    EXPECT_EQ(b[0] | b[1] << 8, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(b.data() + 2)), "chart text");
    // Counts: images as 16 bits at 264 and marks at 266, objects as 32 bits at 268. Offsets follow
    // for images at 272, marks at 276 and objects at 280.
    EXPECT_EQ(b[264] | b[265] << 8, 2);
    EXPECT_EQ(b[266] | b[267] << 8, 1);
    EXPECT_EQ(get32(b, 268), 4u);
    EXPECT_EQ(get32(b, 272), 292u);
    EXPECT_EQ(get32(b, 276), 292u + 2 * 556);
    EXPECT_EQ(get32(b, 280), 292u + 2 * 556 + 15);
    EXPECT_EQ(get32(b, 260), formats::IriChecksum::of(std::span<const std::uint8_t>(b).subspan(292)));
    // The mark section begins right after the two image records, with the mark's first byte.
    EXPECT_EQ(b[292 + 2 * 556], 9);
}

TEST_F(ChartDatabaseTest, SaveThenOpenGivesTheSameLists)
{
    ImageChartCollection chart = twoImageChart();
    // Clearing some checked flags shows that the flags survive the file and are not reset to
    // checked.
    chart.setImageChecked(1, false);
    chart.setObjectChecked(1, false);
    chart.setMarks({ChartMark{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}});
    chart.setText("text");
    ASSERT_TRUE(saveChartDatabase(path("a.IRD"), chart).ok());

    ImageChartCollection loaded;
    ASSERT_TRUE(openChartDatabase(path("a.IRD"), loaded, ClearAnswer::No).ok());
    ASSERT_EQ(loaded.images().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(loaded.images()[i].label, chart.images()[i].label);
        EXPECT_EQ(loaded.images()[i].path, chart.images()[i].path);
        EXPECT_EQ(loaded.images()[i].captureTime, chart.images()[i].captureTime);
        EXPECT_EQ(loaded.images()[i].id, chart.images()[i].id);
        EXPECT_EQ(loaded.images()[i].checked, chart.images()[i].checked);
    }
    ASSERT_EQ(loaded.objects().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const ChartObject &a = loaded.objects()[i], &b = chart.objects()[i];
        EXPECT_EQ(a.imageId, b.imageId);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.checked, b.checked);
        EXPECT_EQ(a.measured, b.measured);
        EXPECT_EQ(a.value, b.value);
        EXPECT_EQ(a.maximum, b.maximum);
        EXPECT_EQ(a.minimum, b.minimum);
    }
    EXPECT_EQ(loaded.marks(), chart.marks());
    EXPECT_EQ(loaded.text(), "text");
    // Equal serialisations also cover any field that the comparisons above do not name.
    EXPECT_EQ(savedBytes(loaded), savedBytes(chart));
}

TEST_F(ChartDatabaseTest, AnEmptyChartSavesAndOpens)
{
    ASSERT_TRUE(saveChartDatabase(path("e.IRD"), ImageChartCollection{}).ok());
    // An empty chart saves as the bare 292-byte header.
    EXPECT_EQ(QFile(path("e.IRD")).size(), 292);
    ImageChartCollection chart = twoImageChart();
    // Opening the empty file with ClearAnswer::Yes replaces the two images with nothing.
    ASSERT_TRUE(openChartDatabase(path("e.IRD"), chart, ClearAnswer::Yes).ok());
    EXPECT_TRUE(chart.empty());
}

TEST_F(ChartDatabaseTest, AWrongChecksumIsRefused)
{
    std::vector<std::uint8_t> b = savedBytes(twoImageChart());
    // No reseal here, so the changed label byte no longer matches the stored checksum.
    b[292 + 10] ^= 0x01; // a letter of the first label
    writeBytes(path("flip.IRD"), b);
    expectRefused(path("flip.IRD"), "checksum");

    b = savedBytes(twoImageChart());
    // Flips a bit inside the stored checksum itself (bytes 260 to 263), leaving the records
    // intact.
    b[261] ^= 0x80;
    writeBytes(path("sum.IRD"), b);
    expectRefused(path("sum.IRD"), "checksum");
}

TEST_F(ChartDatabaseTest, TruncatedFilesAreRefused)
{
    const std::vector<std::uint8_t> whole = savedBytes(twoImageChart());
    for (const std::size_t size : {std::size_t(0), std::size_t(100), std::size_t(291), std::size_t(292),
                                   std::size_t(292 + 556), whole.size() - 1}) {
        writeBytes(path("cut.IRD"),
                   std::vector<std::uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(size)));
        // Below 292 bytes the header itself is incomplete; from 292 on, the header reads but its
        // counts need more bytes than the file holds.
        expectRefused(path("cut.IRD"), size < 292 ? "too short" : "too short for its");
    }
}

TEST_F(ChartDatabaseTest, CountsAndOffsetsOutsideTheFileAreRefused)
{
    const std::vector<std::uint8_t> whole = savedBytes(twoImageChart());
    struct Case {
        std::size_t field;
        std::uint32_t value;
        const char *reason;
    };
    const Case cases[] = {
        {268, 0xFFFFFFFFu, "too short for its"}, // object count
        {280, 0xFFFFFFF0u, "outside the file"},  // object offset
        {272, 100, "inside the header"},         // images inside the header
        {280, 292, "overlap"},                   // objects over the images
        {264, 0x0000FFFFu, "too short for its"}, // image count (with the mark count 0)
    };
    for (const Case &c : cases) {
        std::vector<std::uint8_t> b = whole;
        // The image count is a 16-bit field, so it is set byte by byte; a 32-bit write would also
        // overwrite the mark count at 266.
        if (c.field == 264) {
            b[264] = 0xFF;
            b[265] = 0xFF;
        } else {
            put32(b, c.field, c.value);
        }
        // Resealing lets the open pass the checksum and reach the count or offset check.
        reseal(b);
        writeBytes(path("bad.IRD"), b);
        expectRefused(path("bad.IRD"), c.reason);
    }
}

TEST_F(ChartDatabaseTest, RecordsThatContradictEachOtherAreRefused)
{
    std::vector<std::uint8_t> b = savedBytes(twoImageChart());
    // The second image takes the first one's identity.
    std::copy_n(b.begin() + 292 + 544, 4, b.begin() + 292 + 556 + 544);
    reseal(b);
    writeBytes(path("twice.IRD"), b);
    expectRefused(path("twice.IRD"), "identity");

    b = savedBytes(twoImageChart());
    // Writes 12345, a value no listed image has, into the first word of the first object record.
    put32(b, get32(b, 280), 12345);
    reseal(b);
    writeBytes(path("orphan.IRD"), b);
    expectRefused(path("orphan.IRD"), "does not list");

    b = savedBytes(twoImageChart());
    // The version at byte 0 lies before the checksummed range, so no reseal is needed and the
    // version check alone refuses it.
    b[0] = 2;
    writeBytes(path("v2.IRD"), b);
    expectRefused(path("v2.IRD"), "version");

    // For a file that does not exist, the message still names it.
    expectRefused(path("missing.IRD"), "missing.IRD");
}

TEST_F(ChartDatabaseTest, AFailedSaveLeavesTheOldFile)
{
    ASSERT_TRUE(saveChartDatabase(path("keep.IRD"), twoImageChart()).ok());
    const QByteArray before = [&] {
        QFile f(path("keep.IRD"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // 65536 images cannot be counted in the 16-bit image-count field, so this save must fail.
    std::vector<ChartImage> images(65536);
    for (std::size_t i = 0; i < images.size(); ++i)
        images[i].id = std::uint32_t(i + 1);
    const ImageChartCollection huge = ImageChartCollection::fromRecords(std::move(images), {}, {}, {});
    EXPECT_FALSE(saveChartDatabase(path("keep.IRD"), huge).ok());
    QFile f(path("keep.IRD"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // The failed save left no temporary or hidden file beside the kept one.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.IRD"});
}
