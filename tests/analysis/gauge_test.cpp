/*
 * Checks the gauge and the analysis helpers around it. The helpers covered are temperature text
 * and number parsing, the gauge layout computed for a client rectangle, the rendering of strip,
 * frame, axis, ticks and texts, the export colour bar, the scale-limits marker model, and manual
 * range correction and application. Gauge tests start from input(), which gives a synthetic strip
 * and limits in tenths of a degree. The scale-limits and manual-range tests convert AD through
 * test::LinearScale. Each test builds its own objects, so no state passes between tests.
 */
#include "linearscale.h"
#include "thermavist/analysis/gauge.h"
#include "thermavist/analysis/manualrange.h"
#include "thermavist/analysis/scalelimits.h"
#include "thermavist/analysis/temptext.h"
#include "thermavist/core/numbers.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace tv::analysis;

namespace {

// Builds a gauge input from a 20 × 256 strip whose colour encodes its row: row y is (255 - y, 0,
// y). A drawn pixel therefore shows which source row landed there. upper10 and lower10 are tenths
// of a degree, so 500 means 50.0.
GaugeInput input(int upper10, int lower10)
{
    GaugeInput in;
    QImage strip(20, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 20; ++x)
            strip.setPixel(x, y, qRgb(255 - y, 0, y)); // red at the top
    in.strip = strip;
    in.upperTemp10 = upper10;
    in.lowerTemp10 = lower10;
    return in;
}

} // namespace

TEST(TempText, FormatsAndUnits)
{
    using tv::core::TempUnit;
    // 25.04 comes out with one decimal, as 25.0. The third argument switches to a decimal comma,
    // which is why -3.25 is expected as "-3,2".
    EXPECT_EQ(TemperatureText(25.04, TempUnit::Celsius, false), QString::fromUtf8("25.0°C"));
    EXPECT_EQ(TemperatureText(100.0, TempUnit::Fahrenheit, false), QString::fromUtf8("212.0°F"));
    EXPECT_EQ(TemperatureText(-3.25, TempUnit::Celsius, true), QString::fromUtf8("-3,2°C"));
    EXPECT_DOUBLE_EQ(tv::core::fromDisplayUnit(212.0, TempUnit::Fahrenheit), 100.0);
    // Leading blanks are skipped and a comma is taken as the decimal separator. Text with no
    // number gives an empty result rather than zero.
    EXPECT_EQ(tv::core::parseNumber(" 2,5"), 2.5);
    EXPECT_FALSE(tv::core::parseNumber("x"));
}

TEST(Gauge, LayoutFollowsClientArea)
{
    // A 100 × 250 client area with the window 10.0…50.0 °C; every position below is derived from
    // that rectangle.
    const GaugeLayout l = ComputeGaugeLayout(QRect(0, 0, 100, 250), input(500, 100));
    EXPECT_EQ(l.strip, QRect(10, 25, 20, 200));
    EXPECT_EQ(l.upperTextAt, QPoint(48, 15));
    EXPECT_EQ(l.lowerTextAt, QPoint(48, 215));
    EXPECT_EQ(l.upperText, QString::fromUtf8("50.0°C"));
    EXPECT_EQ(l.lowerText, QString::fromUtf8("10.0°C"));
    EXPECT_EQ(l.axisX, 40);
    // Ticks at 225, 217, … 25: 26 of them.
    ASSERT_EQ(l.ticks.size(), 26u);
    EXPECT_EQ(l.ticks[0].y, 225);
    EXPECT_EQ(l.ticks[0].length, 5);
    EXPECT_TRUE(l.ticks[0].label.isEmpty()); // the bottom one carries none
    // Tick lengths alternate: the long ticks at the ends are 5 and the one next to the bottom is
    // 3.
    EXPECT_EQ(l.ticks[1].length, 3);
    EXPECT_TRUE(l.ticks[1].label.isEmpty());
    // Tick 5, 40 units up: 100 + 40 × 400 / (200 × 255 / 256) = 180.3 → "18.0".
    EXPECT_EQ(l.ticks[5].label, "18.0");
    // Tick 20, 160 units up: 100 + 160 × 400 / 199.22 = 421.25 tenths, shown as "42.1".
    EXPECT_EQ(l.ticks[20].label, "42.1");
    // Tick 25 lies on the strip's top (0 below it): too close, no label.
    EXPECT_EQ(l.ticks[25].y, 25);
    EXPECT_EQ(l.ticks[25].length, 5);
    EXPECT_TRUE(l.ticks[25].label.isEmpty());
}

TEST(Gauge, FahrenheitAndDecimalComma)
{
    // Same layout in °F with a comma. 50 °C and 10 °C become 122 °F and 50 °F. Tick 5's 18.03 °C
    // becomes 18.03 × 1.8 + 32 = 64.45, shown as "64,5".
    GaugeInput in = input(500, 100);
    in.unit = tv::core::TempUnit::Fahrenheit;
    in.decimalComma = true;
    const GaugeLayout l = ComputeGaugeLayout(QRect(0, 0, 100, 250), in);
    EXPECT_EQ(l.upperText, QString::fromUtf8("122,0°F"));
    EXPECT_EQ(l.lowerText, QString::fromUtf8("50,0°F"));
    EXPECT_EQ(l.ticks[5].label, "64,5");
}

TEST(Gauge, DrawsStripFrameAndAxis)
{
    // With a 306-pixel client area the strip is 256 rows high, as tall as the source. Row 36 lies
    // 11 rows below the frame's top at 25, so it shows source row 11's colour.
    const QImage img = RenderGauge(QSize(100, 306), input(500, 100)); // strip 256 high
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(10, 100), qRgb(0, 0, 0)); // frame left edge
    EXPECT_EQ(img.pixel(29, 100), qRgb(0, 0, 0)); // frame right edge
    EXPECT_EQ(img.pixel(20, 25), qRgb(0, 0, 0));  // frame top edge
    EXPECT_EQ(img.pixel(20, 26 + 10), qRgb(255 - 11, 0, 11));
    EXPECT_EQ(img.pixel(40, 100), qRgb(0, 0, 0)); // axis
    // The strip's bottom lies at 25 + 256 = 281. The bottom tick runs right from the axis at 40
    // for 5 pixels, so 44 is inked and 46 is not.
    EXPECT_EQ(img.pixel(44, 281), qRgb(0, 0, 0)); // bottom tick, 5 long
    EXPECT_EQ(img.pixel(46, 281), qRgb(255, 255, 255));
    // Some text was drawn right of the axis near the top.
    bool ink = false;
    for (int x = 48; x < 100 && !ink; ++x)
        for (int y = 15; y < 27 && !ink; ++y)
            ink = img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(ink);
}

// DrawGauge refuses three cases in turn: equal upper and lower temperatures, an unloaded palette
// and a zero-height client area.
TEST(Gauge, NotDrawnWithoutPaletteOrSpan)
{
    QImage img(60, 100, QImage::Format_RGB32);
    img.fill(Qt::green);
    QPainter p(&img);
    GaugeInput in = input(200, 200);
    EXPECT_FALSE(DrawGauge(p, img.rect(), in));
    in.upperTemp10 = 300;
    in.paletteLoaded = false;
    EXPECT_FALSE(DrawGauge(p, img.rect(), in));
    in.paletteLoaded = true;
    EXPECT_FALSE(DrawGauge(p, QRect(0, 0, 60, 0), in));
    // A missing strip picture still draws the texts.
    in.strip = QImage();
    // Without a strip picture the call still succeeds. The pixel inside the strip's place is
    // white, not the green fill, so the background was painted.
    EXPECT_TRUE(DrawGauge(p, img.rect(), in));
    p.end();
    EXPECT_EQ(img.pixel(20, 50), qRgb(255, 255, 255));
    // Tiny client areas do not upset anything.
    EXPECT_FALSE(RenderGauge(QSize(10, 10), input(300, 200)).isNull());
    EXPECT_FALSE(RenderGauge(QSize(1, 1), input(300, 200)).isNull());
}

TEST(Gauge, ExportColourBar)
{
    // The canvas is the picture's width plus kExportBarWidth. The bar is drawn only right of x =
    // 200, which the blue pixel at 199 confirms.
    QImage img(200 + kExportBarWidth, 150, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QPainter p(&img);
    DrawColourBar(p, 200, 150, input(500, 100));
    p.end();
    EXPECT_EQ(img.pixel(199, 10), qRgb(0, 0, 255)); // picture untouched
    EXPECT_EQ(img.pixel(200 + 87, 5), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(207, 60), qRgb(0, 0, 0)); // strip frame at x + 7
    EXPECT_NE(img.pixel(215, 60), qRgb(255, 255, 255));
}

TEST(ScaleLimits, MarkersAndTooltips)
{
    // Window 200…300 inside travel 0…400. A marker's fraction is its AD's share of the travel: 300
    // / 400 = 0.75 and 200 / 400 = 0.5.
    DisplayRange r;
    r.upperAD = 300;
    r.lowerAD = 200;
    r.boundUpperAD = 400;
    r.boundLowerAD = 0;
    test::LinearScale scale;
    ScaleLimitsModel m(r, 2, 0x102030, 0xffeedd, tv::core::TempUnit::Celsius,
                       ScaleLimitsModel::ViewKind::Image);
    EXPECT_DOUBLE_EQ(m.markerFraction(1), 0.75);
    EXPECT_DOUBLE_EQ(m.markerFraction(2), 0.5);
    // In these tests LinearScale maps AD n to n tenths of a degree, so AD 300 reads 30.0 °C.
    EXPECT_EQ(m.tooltip(1, scale, false), QString::fromUtf8("30.0°C [AD=300]"));
    // Fraction 0.1 of the 0…400 travel puts the lower marker at AD 40.
    m.dragMarker(2, 0.1);
    EXPECT_EQ(m.markerAD(2), 40);
    EXPECT_EQ(m.tooltip(2, scale, true), QString::fromUtf8("4,0°C [AD=40]"));
    // Fraction 0.05 would give AD 20. The upper marker is held one AD above the lower one, at 41.
    m.dragMarker(1, 0.05); // not below the lower marker
    EXPECT_EQ(m.markerAD(1), 41);
    // Fractions past 1 clamp to the travel's upper bound, 400.
    m.dragMarker(1, 2.0);
    EXPECT_EQ(m.markerAD(1), 400);
    // Only release writes the markers into the range, with temperatures taken from the scale.
    m.release(scale);
    EXPECT_EQ(m.range().upperTemp10, 400);
    EXPECT_EQ(m.range().lowerTemp10, 40);

    // 30 °C shown in Fahrenheit is 86.0 °F.
    ScaleLimitsModel f(r, 2, 0, 0, tv::core::TempUnit::Fahrenheit, ScaleLimitsModel::ViewKind::Image);
    EXPECT_EQ(f.tooltip(1, scale, false), QString::fromUtf8("86.0°F [AD=300]"));
    // The video view shows a marker's share of the travel as a percentage with two decimals
    // instead of a temperature.
    ScaleLimitsModel v(r, 2, 0, 0, tv::core::TempUnit::Celsius, ScaleLimitsModel::ViewKind::Video);
    EXPECT_EQ(v.tooltip(1, scale, false), "75.00%");
    EXPECT_EQ(v.tooltip(2, scale, true), "50,00%");
    v.setPalette(5, 1, 2);
    EXPECT_EQ(v.paletteNumber(), 5);
    EXPECT_EQ(v.highColour(), 2u);
}

TEST(ManualRange, Corrections)
{
    // Entries inside the curve's −20…150 °C and in order pass unchanged, and neither rewritten
    // flag is set.
    ManualRangeEntry e = CorrectManualRange(30.0, 20.0, tv::core::TempUnit::Celsius, -20.0, 150.0);
    EXPECT_DOUBLE_EQ(e.upper, 30.0);
    EXPECT_FALSE(e.upperRewritten || e.lowerRewritten);

    // An upper entry below the lower one is rewritten to lower + 0.1, i.e. 20.1.
    e = CorrectManualRange(10.0, 20.0, tv::core::TempUnit::Celsius, -20.0, 150.0); // inverted
    EXPECT_NEAR(e.upper, 20.1, 1e-9);
    EXPECT_TRUE(e.upperRewritten);

    // Entries in °F are converted first. 400 °F lies above the curve, so it clamps to 150 °C; 32
    // °F gives 0 °C. upperShown converts back: 150 °C is 302 °F.
    e = CorrectManualRange(400.0, 32.0, tv::core::TempUnit::Fahrenheit, -20.0, 150.0); // °F in, out of curve
    EXPECT_DOUBLE_EQ(e.upper, 150.0);
    EXPECT_DOUBLE_EQ(e.lower, 0.0);
    EXPECT_DOUBLE_EQ(e.upperShown, 302.0);

    // A lower entry below the curve's minimum is raised to −20 and flagged.
    e = CorrectManualRange(30.0, -50.0, tv::core::TempUnit::Celsius, -20.0, 150.0);
    EXPECT_DOUBLE_EQ(e.lower, -20.0);
    EXPECT_TRUE(e.lowerRewritten);

    // Even when both entries clamp to the curve's top, lower must not exceed upper.
    e = CorrectManualRange(300.0, 200.0, tv::core::TempUnit::Celsius, -20.0, 150.0); // both above the curve
    EXPECT_LE(e.lower, e.upper);
    EXPECT_DOUBLE_EQ(e.upper, 150.0);
}

TEST(ManualRange, AppliesToEveryTarget)
{
    test::LinearScale scale;
    DisplayRange a, b, c;
    c.upperAD = 7;
    // Each target pairs a range and its scale with the frame's maximum and minimum AD.
    std::vector<ManualRangeTarget> targets{{&a, &scale, 500, 100}, {&b, &scale, 100000, -100000}};
    // The return value counts the targets whose range was set.
    EXPECT_EQ(SetManualRange(40.0, 20.0, targets), 2);
    EXPECT_EQ(a.upperAD, 400);
    EXPECT_EQ(a.lowerAD, 200);
    EXPECT_EQ(a.upperTemp10, 400);
    EXPECT_EQ(a.boundUpperAD, 540); // g = 500, l = 100, t = 40
    EXPECT_EQ(a.boundLowerAD, 60);
    // The second target's statistics reach ±100000, yet its travel comes out at ±16384.
    EXPECT_EQ(b.boundUpperAD, 16384);
    EXPECT_EQ(b.boundLowerAD, -16384);

    // Once the scale has no AD for 40 °C, that target is skipped: nothing changes and the count is
    // 0.
    scale.noAdAbove = 30.0; // no AD for the upper bound: unchanged
    std::vector<ManualRangeTarget> one{{&c, &scale, 0, 0}};
    EXPECT_EQ(SetManualRange(40.0, 20.0, one), 0);
    EXPECT_EQ(c.upperAD, 7);
}
