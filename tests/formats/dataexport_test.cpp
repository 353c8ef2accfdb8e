/*
 * Tests the exporters that turn a document's frame into files: a fixed-column text table, raw
 * little-endian A/D values, A/D text, CSV, an xlsx worksheet and a float TIFF. The fixture loads a
 * synthetic QB202 frame into a COrvexMfDoc on in-memory settings, and expected() recomputes each
 * pixel's temperature from the document's converter in the document's unit. Expected text comes
 * from snprintf, so the checks cover rounding, wide values, decimal separators, capping at the
 * converter's maximum, locale independence, and the rule that failed exports leave no files.
 */
#include "thermavist/formats/dataexport.h"

#include "comma_locale.h"
#include "document_builders.h"
#include "worksheet_reader.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/tempconverter.h"

#include <QTemporaryDir>

#include <tiffio.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace tv;
using namespace tv::test;

namespace {

std::string printfText(const char *format, double value)
{
    // The 400-byte buffer leaves room for any %6.1f, %.1f or %.2f output of a double.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string fileText(const QString &path)
{
    const auto bytes = core::readWholeFile(path);
    // A read failure yields an empty string, which then fails the comparison against the expected
    // text.
    return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : std::string();
}

// Splits text into pieces that end with the given marker and drops the marker, so "a\r\nb\r\n"
// gives {"a", "b"}. Text after the last marker is not returned and is reported as a failure.
std::vector<std::string> lines(const std::string &text, const std::string &end)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, from)) {
        out.push_back(text.substr(from, at - from));
        from = at + end.size();
    }
    EXPECT_EQ(from, text.size()) << "text does not end with a line end";
    return out;
}

class DataExportTest : public ::testing::Test {
protected:
    // A frame whose temperatures rise from left to right and top to bottom,
    // with one hot pixel so the "Max" limit differs from its neighbours.
    void load(int width, int height, core::TempUnit unit = core::TempUnit::Celsius)
    {
        // Each pixel is 200 + 7x + 3y. The pixel at index size/2 is set to 1500; for a 4 by 3
        // frame that is index 6, the pixel at (2, 1).
        auto pixels = makePixels(width, height, [](int x, int y) { return 200 + 7 * x + 3 * y; });
        pixels[pixels.size() / 2] = 1500;
        ASSERT_TRUE(loadFrame(doc, frameHeader("QB202", width, height), std::move(pixels)));
        doc.SetUnit(unit);
    }
    // What one pixel exports as, from the converter directly.
    double expected(int x, int y) const
    {
        // The converter works in Celsius with the stored emissivity, and Fahrenheit is derived as
        // C·1.8 + 32.
        const double c = doc.converter()->TempAt(x, y, doc.header().emissivityStored);
        return doc.unit() == core::TempUnit::Fahrenheit ? c * 1.8 + 32.0 : c;
    }
    QString path(const char *name) const { return dir.filePath(name); }

    core::MemorySettings settings;
    core::COrvexMfDoc doc{settings};
    QTemporaryDir dir;
};

} // namespace

TEST(TemperatureTableText, TwoByOneHasTheFixedColumnLayout)
{
    const double temperatures[] = {21.34, -3.0};
    // The header row is a 4-wide blank label followed by column numbers in 6-wide fields. Each
    // data row has its row number in 4 columns and then the values in %6.1f, so 21.34 becomes "
    // 21.3".
    EXPECT_EQ(formats::temperatureTableText(2, 1, temperatures), "         1     2\r\n"
                                                                 "1     21.3  -3.0\r\n");
}

TEST(TemperatureTableText, CellsMatchPrintfIncludingRoundingAndWideValues)
{
    const double cases[] = {0.05,  0.15,    0.25,    -0.04,   -0.05,   2.45,
                            99.95, -273.15, 1234.56, 12345.6, -1234.5, 1e-9};
    for (const double value : cases) {
        const std::string text = formats::temperatureTableText(1, 1, std::span(&value, 1));
        const auto rows = lines(text, "\r\n");
        ASSERT_EQ(rows.size(), 2u);
        // Values too wide for six characters, such as 12345.6, widen the cell just as printf does
        // instead of being cut.
        EXPECT_EQ(rows[1], "1   " + printfText("%6.1f", value)) << value;
    }
}

TEST(TemperatureTableText, RowNumbersWiderThanTheirFieldAreKept)
{
    std::vector<double> temperatures(10000, 20.0);
    const auto rows = lines(formats::temperatureTableText(1, 10000, temperatures), "\r\n");
    ASSERT_EQ(rows.size(), 10001u);
    // Row 9 fills its 4-wide label as "9   ", while 10000 needs five characters and is printed
    // whole, followed directly by its 6-wide cell.
    EXPECT_EQ(rows[9], "9     20.0");
    EXPECT_EQ(rows[10000], "10000  20.0");
}

TEST(TemperatureTablePath, TxtIsAppendedUnlessPresentInLowerCase)
{
    const std::pair<const char *, const char *> cases[] = {{"a", "a.txt"},
                                                           {"a.txt", "a.txt"},
                                                           {"a.TXT", "a.TXT.txt"},
                                                           {"x.txt.bak", "x.txt.bak.txt"},
                                                           {"", ".txt"}};
    // The check is case-sensitive and looks only at the end, so "a.TXT" and "x.txt.bak" still get
    // ".txt" appended and an empty name becomes ".txt".
    for (const auto &[given, expected] : cases)
        EXPECT_EQ(formats::temperatureTablePath(given), expected) << given;
}

TEST_F(DataExportTest, TwoByOneFrameTableHasHeaderAndOneRow)
{
    load(2, 1);
    ASSERT_TRUE(formats::exportTemperatureTable(doc, path("t.txt")).ok());
    EXPECT_EQ(fileText(path("t.txt")), "         1     2\r\n1   " + printfText("%6.1f", expected(0, 0)) +
                                           printfText("%6.1f", expected(1, 0)) + "\r\n");
}

TEST_F(DataExportTest, RawAdIsEveryPixelLittleEndianInRowOrder)
{
    load(320, 240);
    ASSERT_TRUE(formats::exportRawAd(doc, path("a.raw")).ok());
    const auto bytes = core::readWholeFile(path("a.raw"));
    ASSERT_TRUE(bytes.ok());
    // 320 × 240 pixels at two bytes each gives 153600 bytes.
    ASSERT_EQ(bytes.value().size(), 153600u);
    const auto pixels = doc.pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(static_cast<std::int16_t>(bytes.value()[2 * i] | (bytes.value()[2 * i + 1] << 8)),
                  pixels[i])
            << i;
}

TEST_F(DataExportTest, AdTextHasOneValuePerLine)
{
    load(5, 4);
    int lastDone = 0;
    // Progress is reported per row: total is the 4 rows of the frame, and the last call reports 4
    // done.
    ASSERT_TRUE(formats::exportAdText(doc, path("a.txt"), [&](std::int64_t done, std::int64_t total) {
                    EXPECT_EQ(total, 4);
                    lastDone = static_cast<int>(done);
                }).ok());
    EXPECT_EQ(lastDone, 4);
    const auto rows = lines(fileText(path("a.txt")), "\r\n");
    ASSERT_EQ(rows.size(), 20u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], std::to_string(doc.pixels()[i]));
}

TEST_F(DataExportTest, EveryTextExportIsInTheDocumentsUnit)
{
    for (const core::TempUnit unit : {core::TempUnit::Celsius, core::TempUnit::Fahrenheit}) {
        load(6, 5, unit);
        ASSERT_TRUE(formats::exportTemperatureTable(doc, path("t.txt")).ok());
        ASSERT_TRUE(formats::exportTemperatureCsv(doc, path("t.csv")).ok());
        const auto table = lines(fileText(path("t.txt")), "\r\n");
        const auto csv = lines(fileText(path("t.csv")), "\n");
        ASSERT_EQ(table.size(), 6u);
        ASSERT_EQ(csv.size(), 5u);
        for (int y = 0; y < 5; ++y) {
            std::istringstream cells(csv[static_cast<std::size_t>(y)]);
            std::string cell;
            for (int x = 0; x < 6; ++x) {
                // Table row y+1 follows the header row, and column x starts at 4 + 6x and is six
                // characters wide. The CSV cell for the same pixel uses %.2f, and CSV lines end
                // with "\n" alone.
                EXPECT_EQ(
                    table[static_cast<std::size_t>(y + 1)].substr(4 + 6 * static_cast<std::size_t>(x), 6),
                    printfText("%6.1f", expected(x, y)));
                ASSERT_TRUE(std::getline(cells, cell, ','));
                EXPECT_EQ(cell, printfText("%.2f", expected(x, y)));
            }
        }
    }
}

TEST_F(DataExportTest, WorksheetLayoutNumbersAndLimitedCells)
{
    load(4, 3);
    ASSERT_TRUE(formats::exportTemperatureSpreadsheet(doc, path("t.xlsx")).ok());
    const auto cells = readWorksheet(path("t.xlsx"));
    ASSERT_TRUE(cells);
    const auto at = [&](int row, int column) {
        const auto found = cells->find({row, column});
        return found == cells->end() ? std::string("<empty>") : found->second;
    };
    // Cell (2, 1) holds the " X/Y" corner label and row 1 stays empty. Column numbers follow in
    // row 2, row numbers in column 1, and values start at row 3, column 2.
    EXPECT_EQ(at(2, 1), " X/Y");
    EXPECT_EQ(at(1, 1), "<empty>");
    for (int x = 1; x <= 4; ++x)
        EXPECT_EQ(at(2, x + 1), std::to_string(x));
    for (int y = 1; y <= 3; ++y)
        EXPECT_EQ(at(y + 2, 1), std::to_string(y));
    const double limit = doc.converter()->maxTemp();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(at(y + 3, x + 2), printfText("%.1f", std::min(expected(x, y), limit))) << x << "," << y;
    // 1 corner label, 4 column numbers, 3 row numbers and 12 values account for every cell the
    // sheet holds.
    EXPECT_EQ(cells->size(), 1u + 4u + 3u + 12u);
}

TEST_F(DataExportTest, WorksheetInFahrenheitNeverExceedsTheMaximum)
{
    load(8, 6, core::TempUnit::Fahrenheit);
    // A "Max" spot value below some pixels (as after the spot was moved) must cap them.
    const double maxC = doc.converter()->TempAt(4, 3, doc.header().emissivityStored);
    doc.converter()->setMaxTemp(static_cast<float>(maxC));
    ASSERT_TRUE(formats::exportTemperatureSpreadsheet(doc, path("f.xlsx")).ok());
    const auto cells = readWorksheet(path("f.xlsx"));
    ASSERT_TRUE(cells);
    // maxF starts from the float-rounded maximum, because setMaxTemp stores a float.
    const double maxF = static_cast<float>(maxC) * 1.8 + 32.0;
    int checked = 0, capped = 0;
    for (const auto &[position, text] : *cells)
        if (position.first >= 3 && position.second >= 2) {
            const double pixelF = expected(position.second - 2, position.first - 3);
            EXPECT_LE(std::stod(text), std::stod(printfText("%.1f", maxF)));
            EXPECT_EQ(text, printfText("%.1f", std::min(pixelF, maxF)));
            capped += pixelF > maxF;
            ++checked;
        }
    EXPECT_EQ(checked, 48);
    EXPECT_GT(capped, 0);
}

TEST_F(DataExportTest, WorksheetUsesACommaUnlessTheDecimalPointIsAsked)
{
    load(3, 2);
    doc.setDecimalPoint(false);
    ASSERT_TRUE(formats::exportTemperatureSpreadsheet(doc, path("c.xlsx")).ok());
    const auto cells = readWorksheet(path("c.xlsx"));
    ASSERT_TRUE(cells);
    std::string text = printfText("%.1f", expected(0, 0));
    // With the decimal point turned off, the worksheet shows %.1f text with a comma in place of
    // the point.
    std::replace(text.begin(), text.end(), '.', ',');
    EXPECT_EQ(cells->at({3, 2}), text);
    // The text table keeps its point whatever the flag says.
    ASSERT_TRUE(formats::exportTemperatureTable(doc, path("c.txt")).ok());
    EXPECT_EQ(fileText(path("c.txt")).find(','), std::string::npos);
}

TEST_F(DataExportTest, TiffHoldsFloatTemperaturesAndTheParameters)
{
    load(7, 5, core::TempUnit::Fahrenheit);
    ASSERT_TRUE(formats::exportTemperatureTiff(doc, path("t.tif")).ok());
    TIFF *tiff = TIFFOpen(QFile::encodeName(path("t.tif")).constData(), "r");
    ASSERT_NE(tiff, nullptr);
    std::uint32_t width = 0, height = 0;
    std::uint16_t bits = 0, format = 0;
    char *description = nullptr;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    ASSERT_TRUE(TIFFGetField(tiff, TIFFTAG_IMAGEDESCRIPTION, &description));
    EXPECT_EQ(width, 7u);
    EXPECT_EQ(height, 5u);
    EXPECT_EQ(bits, 32);
    EXPECT_EQ(format, SAMPLEFORMAT_IEEEFP);
    const std::string text = description;
    EXPECT_NE(text.find("unit=F\n"), std::string::npos);
    // The description holds key=value lines. Distance is shown in tenths, so a stored 25 appears
    // as "distance=2.5" in the locale test.
    EXPECT_NE(text.find("emissivity=98\n"), std::string::npos);
    EXPECT_NE(text.find("distance=1.8\n"), std::string::npos);
    std::vector<float> row(width);
    for (std::uint32_t y = 0; y < height; ++y) {
        // libtiff returns 1 for a scanline it read successfully.
        ASSERT_EQ(TIFFReadScanline(tiff, row.data(), y, 0), 1);
        for (std::uint32_t x = 0; x < width; ++x)
            EXPECT_EQ(row[x], static_cast<float>(expected(int(x), int(y))));
    }
    TIFFClose(tiff);
}

TEST_F(DataExportTest, TextExportsAreTheSameInACommaLocale)
{
    load(9, 4, core::TempUnit::Fahrenheit);
    doc.editHeader().distance = 25;
    auto exported = [&](const char *suffix) {
        EXPECT_TRUE(formats::exportTemperatureTable(doc, path("t.txt")).ok());
        EXPECT_TRUE(formats::exportTemperatureCsv(doc, path("t.csv")).ok());
        EXPECT_TRUE(formats::exportTemperatureSpreadsheet(doc, path(suffix)).ok());
        return std::vector<std::string>{fileText(path("t.txt")), fileText(path("t.csv")),
                                        formats::temperatureTiffDescription(doc)};
    };
    // The outputs produced in the default locale are the reference, and the same exports are
    // repeated after switching to a comma locale.
    const auto plain = exported("c.xlsx");
    const auto plainSheet = readWorksheet(path("c.xlsx"));
    CommaLocale comma;
    TV_REQUIRE_COMMA_LOCALE(comma);
    // Every text export and the worksheet must match byte for byte, so the exporters format
    // numbers without using the process locale.
    EXPECT_EQ(exported("de.xlsx"), plain);
    EXPECT_EQ(readWorksheet(path("de.xlsx")), plainSheet);
    EXPECT_NE(plain[2].find("distance=2.5\n"), std::string::npos);
}

TEST_F(DataExportTest, FailuresWriteNothing)
{
    load(4, 3);
    const QString missing = path("no-such-folder/t.txt");
    using Export =
        core::Status (*)(const core::COrvexMfDoc &, const QString &, const formats::ExportProgress &);
    const Export exports[] = {formats::exportRawAd,
                              formats::exportAdText,
                              formats::exportTemperatureTable,
                              formats::exportTemperatureSpreadsheet,
                              formats::exportTemperatureCsv,
                              formats::exportTemperatureTiff};
    for (const Export run : exports) {
        const core::Status status = run(doc, missing, {});
        EXPECT_FALSE(status.ok());
        // Each error message must name the missing folder so the user can see which path failed.
        EXPECT_NE(status.error().find("no-such-folder"), std::string::npos) << status.error();
    }
    core::COrvexMfDoc empty{settings};
    // A document with no frame loaded must make every exporter fail.
    for (const Export run : exports)
        EXPECT_FALSE(run(empty, path("empty"), {}).ok());
    // The temporary folder must still be empty afterwards, so neither kind of failure leaves a
    // partial file behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}
