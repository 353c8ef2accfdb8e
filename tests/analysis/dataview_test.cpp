/*
 * Tests the analysis layer's tabular outputs: band radiance against a Planck integral, data-view
 * rows and clipboard text, published value names, member export to text and spreadsheet files, and
 * the property-dialog helper rules. Objects are placed on synthetic frames from test::ObjectDoc,
 * whose pixel values come from a lambda of x and y, so expected values can be worked out by hand.
 * Spreadsheet output is read back with test::readWorksheet and numbers are compared with C printf
 * formatting through cPrintf.
 */
#include "thermavist/analysis/bandradiance.h"
#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/dataview.h"
#include "thermavist/analysis/deltatwo.h"
#include "thermavist/analysis/memberexport.h"
#include "thermavist/analysis/objectdefaults.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/temptext.h"
#include "thermavist/analysis/vertexobjects.h"

#include "objects_fixture.h"

#include "c_printf.h"
#include "worksheet_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace tv;
using namespace tv::analysis;

namespace {

// Planck's law written from the SI constants, integrated over 8–14 µm by
// Simpson's rule: an independent check of the program's band sum.
double planckBand(double kelvin)
{
    const double h = 6.62607015e-34, c = 299792458.0, k = 1.380649e-23;
    // Simpson's rule needs an even number of intervals; 20000 keeps its error well below the 5e-4
    // tolerance used below.
    const int n = 20000;
    const double a = 8e-6, b = 14e-6, step = (b - a) / n;
    auto f = [&](double lambda) {
        return 2.0 * h * c * c / std::pow(lambda, 5) / std::expm1(h * c / (lambda * k * kelvin));
    };
    double sum = f(a) + f(b);
    for (int i = 1; i < n; ++i)
        sum += f(a + i * step) * (i % 2 ? 4.0 : 2.0);
    return sum * step / 3.0; // W·sr⁻¹·m⁻² (per metre of wavelength × metres)
}

} // namespace

TEST(BandRadianceTest, MatchesPlanckIntegralWithEmissivity098)
{
    // Temperatures are given in tenths of a degree Celsius, from -20 °C to 1500 °C, and converted
    // to kelvin with an offset of 273.
    for (int t10 : {-200, 0, 250, 1000, 5000, 15000}) {
        const double expected = 0.98 * planckBand(t10 * 0.1 + 273.0);
        // The ratio is checked rather than the difference, because the radiance grows by orders of
        // magnitude across these temperatures.
        EXPECT_NEAR(BandRadiance(t10) / expected, 1.0, 5e-4) << t10;
    }
    // A second argument of 0 must give zero radiance, and so must -273.1 °C.
    EXPECT_DOUBLE_EQ(BandRadiance(250, 0), 0.0);
    EXPECT_DOUBLE_EQ(BandRadiance(-2731), 0.0);
    // About 46.6 W·sr⁻¹·m⁻² at 25 °C in this band.
    EXPECT_NEAR(BandRadiance(250), 0.98 * planckBand(298.0), 0.05);
}

TEST(DataViewTest, RowsPerKindWithUnitAndComma)
{
    test::ObjectDoc d(10, 10, [](int x, int y) { return x * 30 + y; });
    RectangleObject r("R1", {0, 0, 9, 9});
    SpotObject s("S1", {2, 2});
    DeltaTwoObject dt("D1", {1, 1}, {8, 8});
    for (AnalysisObject *o : std::initializer_list<AnalysisObject *>{&r, &s, &dt})
        o->recompute(d.frame());
    // A rectangle yields three rows in the order max, average, min, each with a one-decimal value
    // and unit.
    const auto rows = objectRows(r, false);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].object, "R1");
    EXPECT_EQ(rows[0].property, "MaxTemp");
    EXPECT_EQ(rows[1].property, "AvgTemp");
    EXPECT_EQ(rows[2].property, "MinTemp");
    EXPECT_EQ(rows[0].temperature, tv::test::cPrintf("%.1f°C", static_cast<double>(r.stats()->maxTemp)));
    const auto spotRows = objectRows(s, true);
    ASSERT_EQ(spotRows.size(), 1u);
    EXPECT_EQ(spotRows[0].property, "Temperature");
    // Passing true as the second argument makes the value use a decimal comma.
    EXPECT_TRUE(spotRows[0].temperature.contains(QLatin1Char(',')));
    const auto dtRows = objectRows(dt, false);
    ASSERT_EQ(dtRows.size(), 3u);
    EXPECT_EQ(dtRows[2].property, "DeltaTemp");
    d.conv().setUnit(tv::core::TempUnit::Fahrenheit);
    r.recompute(d.frame());
    // The row text follows the unit only after the object is recomputed under the new unit.
    EXPECT_TRUE(objectRows(r, false)[0].temperature.endsWith(QStringLiteral("°F")));
    r.setVisible(false);
    // A hidden object contributes no rows.
    EXPECT_TRUE(objectRows(r, false).empty());
}

TEST(DataViewTest, LiveRowsPutMaxRadianceAndCentreFirst)
{
    test::ObjectDoc d(10, 10, [](int x, int) { return x * 30; });
    RectangleObject r("R1", {0, 0, 9, 9});
    SpotObject s0("S0", {4, 4}), max("Max", {9, 0});
    for (AnalysisObject *o : std::initializer_list<AnalysisObject *>{&r, &s0, &max})
        o->recompute(d.frame());
    const std::vector<AnalysisObject *> objects{&r, &s0, &max};
    // Three objects give six rows, and the object named "Max" comes first followed by its radiance
    // row, ahead of the order in which objects were passed.
    const auto rows = liveDataViewRows(objects, false, kBandRadianceSteps);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].object, "Max");
    EXPECT_EQ(rows[1].property, "Radiate Power");
    // The expected radiance uses the temperature truncated to tenths, matching BandRadiance's
    // integer argument.
    const double radiance = BandRadiance(static_cast<int>(std::trunc(max.temperature() * 10.0)));
    EXPECT_EQ(rows[1].temperature, tv::test::cPrintf("%.4fW.sr-1.m-2", radiance));
    EXPECT_EQ(rows[2].object, "S0");
    EXPECT_EQ(rows[3].object, "R1");
    const QString text = dataViewClipboardText(rows);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Max\t")));
    // Each of the six rows ends in a newline and its fields are separated by tabs.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 6);
    EXPECT_TRUE(text.contains(QStringLiteral("\tRadiate Power\n")));
}

TEST(PublishedValuesTest, DeltaTwoPublishesFourValues)
{
    test::ObjectDoc d(10, 10, [](int x, int) { return x * 30; });
    DeltaTwoObject dt("D1", {1, 1}, {8, 8});
    dt.recompute(d.frame());
    const auto values = publishedValues(dt);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0].first, "D1_A");
    EXPECT_EQ(values[1].first, "D1_B");
    EXPECT_EQ(values[2].first, "D1_Delta");
    EXPECT_EQ(values[3].first, "D1_Ratio");
    EXPECT_EQ(values[0].second, tv::test::cPrintf("%.1f", static_cast<double>(dt.tempA())));
    EXPECT_EQ(values[3].second, tv::test::cPrintf("%.1f", static_cast<double>(dt.ratio())));
    RectangleObject r("R7", {0, 0, 5, 5});
    r.recompute(d.frame());
    // The area names run AVG, MAX, MIN, unlike the max, average, min order of the data-view rows.
    const auto area = publishedValues(r);
    ASSERT_EQ(area.size(), 3u);
    EXPECT_EQ(area[0].first, "R7_AVG");
    EXPECT_EQ(area[1].first, "R7_MAX");
    EXPECT_EQ(area[2].first, "R7_MIN");
}

TEST(MemberExportTest, TextLinesInMemberOrder)
{
    test::ObjectDoc d(6, 4, [](int x, int y) { return x + 10 * y; });
    LineObject l("L1", {{0, 0}, {2, 0}, {2, 1}});
    l.setFrameSize(6, 4);
    // With value x + 10y, the polyline (0,0) to (2,0) to (2,1) lists 0, 1, 2 for its first segment
    // and 2, 12 for its second, so the shared corner appears once per segment.
    EXPECT_EQ(memberText(l, d.frame(), MemberValue::AD), QByteArray("0\r\n1\r\n2\r\n2\r\n12\r\n"));
    const QByteArray temps = memberText(l, d.frame(), MemberValue::Temperature);
    EXPECT_TRUE(
        temps.startsWith(tv::test::cPrintf("%.1f\r\n", static_cast<double>(d.temp(0, 0))).toLatin1()));
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/members.txt");
    ASSERT_TRUE(exportMembersText(path, l, d.frame(), MemberValue::AD).ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0\r\n1\r\n2\r\n2\r\n12\r\n"));
    // The message keeps a double space after "file".
    EXPECT_EQ(exportDoneMessage(path), QStringLiteral("Save file  to [%1].").arg(path));
}

TEST(MemberExportTest, SpreadsheetIsWrittenWholeOrNotAtAll)
{
    test::ObjectDoc d(300, 4, [](int x, int y) { return x + 10 * y; });
    RectangleObject wide("R1", {0, 0, 299, 3}); // wider than 255 columns
    wide.setFrameSize(300, 4);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/members.xlsx");
    ASSERT_TRUE(exportMembersSpreadsheet(path, wide, d.frame(), MemberValue::Temperature).ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == "PK"); // a zip container
    const auto cells = test::readWorksheet(path);
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->size(), 300u * 4u);
    // Member (x, y) at row y − top + 1, column x − left + 1, as "%6.1f".
    EXPECT_EQ(cells->at({2, 300}),
              tv::test::cPrintf("%6.1f", static_cast<double>(d.temp(299, 1))).toStdString());

    RectangleObject small("R2", {2, 1, 4, 2});
    small.setFrameSize(300, 4);
    ASSERT_TRUE(exportMembersSpreadsheet(path, small, d.frame(), MemberValue::AD).ok());
    const auto ad = test::readWorksheet(path);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->size(), 6u);
    // R2 covers 3 × 2 members; its top-left member (2, 1) holds 2 + 10 = 12, and its bottom-right
    // member (4, 2) holds 4 + 20 = 24.
    EXPECT_EQ(ad->at({1, 1}), "12");
    EXPECT_EQ(ad->at({2, 3}), "24");
    const QString missing = dir.path() + QStringLiteral("/no/such/folder/m.xlsx");
    EXPECT_FALSE(exportMembersSpreadsheet(missing, wide, d.frame(), MemberValue::AD).ok());
    EXPECT_FALSE(QFile::exists(missing));
    // A failed export into a missing folder leaves no file there and no leftover temporary file
    // beside the earlier export.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(MemberExportTest, TextPathGetsTxtUnlessItEndsSoInAnyCase)
{
    const std::pair<const char *, const char *> cases[] = {
        {"m", "m.txt"}, {"m.txt", "m.txt"}, {"m.TXT", "m.TXT"}, {"m.Txt", "m.Txt"}, {"m.xt", "m.xt.txt"}};
    for (const auto &[given, expected] : cases)
        EXPECT_EQ(memberTextPath(QString::fromLatin1(given)), QString::fromLatin1(expected)) << given;
}

TEST(PropertyRulesTest, EmissivityTransparencyAndLabelMode)
{
    EXPECT_EQ(customEmissivityPercent(QStringLiteral("0,95")), 95);
    EXPECT_EQ(customEmissivityPercent(QStringLiteral("0.949")), 95); // (0.949 + 0.005) × 100 = 95.4
    EXPECT_EQ(customEmissivityPercent(QStringLiteral("0.944")), 94);
    EXPECT_FALSE(customEmissivityPercent(QStringLiteral("abc")));
    // Values above 1 are rejected, as is text that is not a number.
    EXPECT_FALSE(customEmissivityPercent(QStringLiteral("1.5")));
    // Half transparency keeps 50% of the full alpha, truncated: 255 × 50 / 100 = 127.5 becomes
    // 127.
    EXPECT_EQ(colourWithTransparency(0xFF00FF00u, 50), (127u << 24) | 0x00FF00u);
    // Reading back rounds down as well: 127 of 255 is 49.8%, reported as 49.
    EXPECT_EQ(transparencyOf(0x7F000000u), 49);
    EXPECT_EQ(transparencyOf(0xFF000000u), 100);
    // A zero first value makes the second one show, here 98 as "0,98" with a comma; a nonzero
    // first value shows itself.
    EXPECT_EQ(emissivityFieldText(0, 98, true), QStringLiteral("0,98"));
    EXPECT_EQ(emissivityFieldText(90, 98, false), QStringLiteral("0.90"));
    EXPECT_EQ(labelModeForShowTemperature(false), 0);
    EXPECT_EQ(labelModeForShowTemperature(true), 1);
    EXPECT_EQ(labelModeForRadio(1, 3), 3);
    EXPECT_EQ(labelModeForRadio(0, 3), 0);
    EXPECT_EQ(propertyKey(5), QStringLiteral("Polygon"));
    EXPECT_EQ(namePattern(6), QStringLiteral("D%d"));
}
