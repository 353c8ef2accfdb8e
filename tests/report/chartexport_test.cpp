// Export Data (text table and spreadsheet) and the chart's data file.

#include "chart_fixture.h"
#include "worksheet_reader.h"

#include "thermavist/report/chartdata.h"
#include "thermavist/report/chartexport.h"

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

std::string blanks(std::size_t n)
{
    return std::string(n, ' ');
}

// Returns an empty array when the file cannot be opened, so a missing file fails the comparison.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The table of the two-image chart, worked out by hand: 29 blanks, names in 12
// columns, labels in 28, values "%12.1f" (avg, min, max for R1).
std::string expectedTable(char point)
{
    // Right-aligns one value in a 12-column cell using the given decimal point; "21.3" gets 8
    // leading blanks.
    const auto cell = [point](const char *whole, const char *tenth) {
        const std::string text = std::string(whole) + point + tenth;
        return blanks(12 - text.size()) + text;
    };
    // Each header name is right-aligned in 12 columns ("DataS1" takes 6 blanks, "DataR1-Avg" takes
    // 2), and each label is padded to 28 ("a.IRI" plus 23). R1 values are rounded to tenths: 30.04
    // gives 30.0, -3.26 gives -3.3 and 45.96 gives 46.0.
    return blanks(29) + blanks(6) + "DataS1" + blanks(2) + "DataR1-Avg" + blanks(2) + "DataR1-Min" +
           blanks(2) + "DataR1-Max" + "\r\n" + //
           "a.IRI" + blanks(23) + cell("21", "3") + cell("30", "0") + cell("-3", "3") + cell("46", "0") +
           "\r\n" + "b.IRI" + blanks(23) + cell("22", "7") + cell("31", "5") + cell("-1", "0") +
           cell("48", "0") + "\r\n";
}

class ChartExportTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    // Includes hidden files, sorted by name, so any stray temporary file left by an export would
    // show up.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ChartExportTest, TextTableIsLaidOutByTheFixedWidths)
{
    // The boolean chooses '.' as the decimal point when true and ',' when false.
    EXPECT_EQ(chartTextTable(twoImageChart(), true).toStdString(), expectedTable('.'));
    EXPECT_EQ(chartTextTable(twoImageChart(), false).toStdString(), expectedTable(','));
}

TEST_F(ChartExportTest, TwoImagesAndOneAreaGiveThreeColumnsAfter29Blanks)
{
    ImageChartCollection chart = twoImageChart();
    // With only R1 checked, the S1 column is gone but the 29 leading blanks remain.
    chart.checkOnlyObjects({"R1"});
    const QByteArray header = chartTextTable(chart, true).split('\n').first();
    EXPECT_EQ(header.toStdString(), blanks(29) + "  DataR1-Avg  DataR1-Min  DataR1-Max\r");
}

TEST_F(ChartExportTest, AMissingValueLeavesItsCellBlank)
{
    ImageChartCollection chart = twoImageChart();
    ASSERT_TRUE(chart.addImage(chartImage("c.IRI", "/data/c.IRI"), {spotValue("S1", 1.0f)}).ok());
    ChartObject unmeasured = spotValue("S1", 5.0f);
    unmeasured.measured = false;
    ASSERT_TRUE(chart.addImage(chartImage("d.IRI", "/data/d.IRI"), {unmeasured}).ok());
    const QList<QByteArray> lines = chartTextTable(chart, true).split('\n');
    // Splitting on '\n' leaves each line ending in '\r', plus one empty piece after the final
    // "\r\n".
    ASSERT_EQ(lines.size(), 6); // header, four images, nothing after the last "\r\n"
    // c.IRI has S1 but no R1, so its three R1 cells are 36 blanks.
    EXPECT_EQ(lines[3].toStdString(), "c.IRI" + blanks(23) + "         1.0" + blanks(36) + "\r");
    // d.IRI's only object is unmeasured, so all four 12-column cells are blank, 48 in all.
    EXPECT_EQ(lines[4].toStdString(), "d.IRI" + blanks(23) + blanks(48) + "\r");
}

TEST_F(ChartExportTest, TextExportAppendsTxtUnlessTheNameEndsInIt)
{
    // The check for an existing ".txt" ignores case, and ".csv" is not ".txt", so that name gains
    // the extension.
    EXPECT_EQ(textExportPath("out"), "out.txt");
    EXPECT_EQ(textExportPath("out.TXT"), "out.TXT");
    EXPECT_EQ(textExportPath("out.Txt"), "out.Txt");
    EXPECT_EQ(textExportPath("out.csv"), "out.csv.txt");
    EXPECT_EQ(spreadsheetExportPath("out"), "out.xls");
    EXPECT_EQ(spreadsheetExportPath("out.XLS"), "out.XLS");
    // ".xlsx" already counts as a spreadsheet name and is kept as given.
    EXPECT_EQ(spreadsheetExportPath("out.xlsx"), "out.xlsx");

    // Returns the path actually written, with ".txt" appended.
    const auto written = exportChartText(path("table"), twoImageChart(), false);
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(written.value(), path("table.txt"));
    EXPECT_EQ(fileBytes(path("table.txt")).toStdString(), expectedTable(','));
    EXPECT_EQ(files(), QStringList{"table.txt"});
}

TEST_F(ChartExportTest, AnEmptyChartExportsNothing)
{
    // An empty chart is refused by both exporters before any file is created.
    EXPECT_FALSE(exportChartText(path("none"), ImageChartCollection{}, true).ok());
    EXPECT_FALSE(exportChartSpreadsheet(path("none.xlsx"), ImageChartCollection{}).ok());
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ChartExportTest, SpreadsheetHasNamesInRowOneAndLabelsInColumnOne)
{
    // Both spreadsheet extensions must give the same cells when read back.
    for (const char *name : {"sheet.xlsx", "sheet.xls"}) {
        const auto written = exportChartSpreadsheet(path(name), twoImageChart());
        ASSERT_TRUE(written.ok()) << written.error();
        EXPECT_EQ(written.value(), path(name));
        const auto cells = test::readWorksheet(path(name));
        ASSERT_TRUE(cells) << name;
        // Cells are keyed by row and column from 1. Values drop a zero tenth, so 30.04 reads "30"
        // and -3.26 reads "-3.3".
        const test::Cells expected = {
            {{1, 2}, "DataS1"}, {{1, 3}, "DataR1-Avg"}, {{1, 4}, "DataR1-Min"}, {{1, 5}, "DataR1-Max"},
            {{2, 1}, "a.IRI"},  {{2, 2}, "21.3"},       {{2, 3}, "30"},         {{2, 4}, "-3.3"},
            {{2, 5}, "46"},     {{3, 1}, "b.IRI"},      {{3, 2}, "22.7"},       {{3, 3}, "31.5"},
            {{3, 4}, "-1"},     {{3, 5}, "48"},
        };
        EXPECT_EQ(*cells, expected) << name;
    }
    EXPECT_EQ(files(), (QStringList{"sheet.xls", "sheet.xlsx"}));
}

TEST_F(ChartExportTest, DataFileHoldsTheSettingAndOneSectionPerSeries)
{
    ImageChartCollection chart = twoImageChart();
    ChartObject unmeasured = spotValue("S1", 5.0f);
    unmeasured.measured = false;
    ASSERT_TRUE(
        chart.addImage(chartImage("c=1.IRI", "/data/c.IRI"), {unmeasured, spotValue("S7", 2.25f)}).ok());
    chart.checkOnlyObjects({"S1", "R1", "S7"});
    const QByteArray bytes = chartDataBytes(chart, false);
    // With false, values are written with a decimal comma and one decimal place, and each series
    // has its own section of label=value lines.
    EXPECT_TRUE(bytes.startsWith("[Setting]\r\nYUnit=\xA1\xE3"
                                 "C\r\nXDatateime=0\r\nDatetimeFormat=hh:mm:ss\r\nTitle=\r\n"
                                 "[DataS1]\r\na.IRI=21,3\r\nb.IRI=22,7\r\n[DataR1-Avg]\r\n"))
        << bytes.toStdString();
    // S7 comes last, and only the third image has it. That image's unmeasured S1 is left out of
    // the DataS1 section.
    EXPECT_TRUE(bytes.endsWith("[DataS7]\r\nc=1.IRI=2,2\r\n")) << bytes.toStdString();

    const auto file = writeChartDataFile(chart, false, m_dir.path());
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_TRUE(QFileInfo(file.value()).fileName().startsWith("OX"));
    EXPECT_TRUE(file.value().endsWith(".ini"));
    const auto read = readChartDataFile(file.value());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->yUnit, QByteArray("\xA1\xE3"
                                      "C"));
    EXPECT_EQ(read->xDateTime, "0");
    EXPECT_EQ(read->dateTimeFormat, "hh:mm:ss");
    EXPECT_EQ(read->title, "");
    // Five series: DataS1, the three R1 parts, and DataS7.
    ASSERT_EQ(read->series.size(), 5u);
    EXPECT_EQ(read->series[0].name, "DataS1");
    ASSERT_EQ(read->series[0].values.size(), 2u); // c=1.IRI has no value
    EXPECT_EQ(read->series[0].values[1], (std::pair<QString, double>{"b.IRI", 22.7}));
    EXPECT_EQ(read->series[2].name, "DataR1-Min");
    // The comma decimal is read back as a double, -3.3.
    EXPECT_EQ(read->series[2].values[0].second, -3.3);
    EXPECT_EQ(read->series[4].values[0], (std::pair<QString, double>{"c=1.IRI", 2.2}));
}

TEST_F(ChartExportTest, DamagedDataFilesAreRefusedWithTheLine)
{
    // Each pair is input text and a fragment its error must contain; line numbers count from 1.
    const std::pair<const char *, const char *> cases[] = {
        {"", "no [Setting]"},
        {"x=1\r\n", "line 1"},
        {"[Setting]\r\nYUnit=C\r\n[DataS1]\r\nno value here\r\n", "line 4"},
        {"[Setting]\r\n[DataS1]\r\na=warm\r\n", "not a number"},
        {"[Setting\r\n", "line 1"},
    };
    for (const auto &[text, reason] : cases) {
        const auto read = parseChartData(QByteArray(text));
        ASSERT_FALSE(read.ok()) << text;
        EXPECT_NE(read.error().find(reason), std::string::npos) << read.error();
    }
    QFile file(path("bad.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file with no [Setting] section; the error from reading a file must also name that file.
    file.write("[DataS1]\r\n");
    file.close();
    const auto read = readChartDataFile(path("bad.ini"));
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("bad.ini"), std::string::npos);
}
