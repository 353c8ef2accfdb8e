/*
 * Tests painting of analysis objects with QPainter onto black ARGB images. It covers outlines in
 * the object colour at the view zoom or an explicit scale, edit handles, spot crosses, hidden
 * objects, labels and the two-point DeltaTwo object. Pixels are checked by exact colour, except
 * label glyphs, which antialiasing may shade, so they are counted as any pure-green shade. Label
 * text is also checked for its mode and for a dot decimal point under a comma locale.
 */
#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/deltatwo.h"
#include "thermavist/analysis/spot.h"

#include "c_printf.h"
#include "comma_locale.h"
#include "objects_fixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace tv;
using namespace tv::analysis;

namespace {

// A black ARGB32 canvas makes every drawn pixel differ from the background.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::black);
    return image;
}

// Counts pixels that equal the colour exactly; antialiased shades are not counted.
int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Pixels of any shade of pure green (the object colour over black).
int countGreenShades(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += qRed(p) == 0 && qBlue(p) == 0 && qGreen(p) > 0;
        }
    return n;
}

} // namespace

TEST(ObjectDrawingTest, RectangleOutlineAtViewZoomAndOtherScale)
{
    RectangleObject r("", {10, 10, 20, 20});
    r.setFrameSize(60, 60);
    r.setZoom(2.0f);
    // At zoom 2 the box 10..20 spans view 20..40, so the canvas is twice the 60 × 60 frame.
    QImage image = canvas(120, 120);
    {
        QPainter p(&image);
        r.draw(p);
    }
    EXPECT_EQ(image.pixel(20, 30), qRgb(0, 255, 0)); // left edge at view x 20
    EXPECT_EQ(image.pixel(30, 30), qRgb(0, 0, 0));   // inside is not filled
    QImage half = canvas(60, 60);
    {
        QPainter p(&half);
        // An explicit scale of 1 overrides zoom 2, so the edges land at image x 10 and 20.
        r.draw(p, 1.0f);
    }
    EXPECT_EQ(half.pixel(10, 15), qRgb(0, 255, 0));
    EXPECT_EQ(half.pixel(20, 15), qRgb(0, 255, 0));
}

TEST(ObjectDrawingTest, EditFeedbackHandlesUseTheirColours)
{
    RectangleObject r("", {10, 10, 30, 30});
    r.setFrameSize(60, 60);
    // Selecting the object makes drawEditFeedback paint its eight handles.
    r.select();
    QImage image = canvas(60, 60);
    {
        QPainter p(&image);
        r.drawEditFeedback(p);
    }
    // Eight squares of side 5 from 2 above-left of each handle: fill and frame.
    EXPECT_EQ(image.pixel(10, 10), qRgb(138, 43, 226));
    EXPECT_EQ(image.pixel(8, 8), qRgb(100, 149, 237));
    EXPECT_GT(countColour(image, qRgb(138, 43, 226)), 8 * 4);
}

TEST(ObjectDrawingTest, SpotCrossAndHiddenObjectsDrawNothing)
{
    SpotObject s("", {20, 20});
    s.setFrameSize(60, 60);
    QImage image = canvas(60, 60);
    {
        QPainter p(&image);
        s.draw(p);
    }
    EXPECT_EQ(image.pixel(28, 20), qRgb(0, 255, 0)); // half-length 8
    EXPECT_EQ(image.pixel(20, 12), qRgb(0, 255, 0));
    // A hidden object paints nothing, so every pixel stays black.
    s.setVisible(false);
    QImage empty = canvas(60, 60);
    {
        QPainter p(&empty);
        s.draw(p);
    }
    EXPECT_EQ(countColour(empty, qRgb(0, 0, 0)), 60 * 60);
}

TEST(ObjectDrawingTest, LabelsFollowModeAndDecimalComma)
{
    test::ObjectDoc d(20, 20, [](int x, int) { return x * 40; });
    RectangleObject r("R1", {0, 0, 9, 9});
    r.recompute(d.frame());
    EXPECT_EQ(r.labelText(), QStringLiteral("R1"));
    // Mode 0 shows only the name; mode 2 adds the maximum temperature and mode 3 the minimum.
    r.setLabelMode(2);
    EXPECT_TRUE(r.labelText().startsWith(QStringLiteral("R1 max=")));
    EXPECT_TRUE(r.labelText().endsWith(QStringLiteral("°C")));
    r.setLabelMode(3);
    EXPECT_TRUE(r.labelText().startsWith(QStringLiteral("R1 min=")));
    SpotObject s("S1", {3, 3});
    s.recompute(d.frame());
    EXPECT_EQ(s.labelText(), QStringLiteral("S1"));
    // A spot shows its temperature only after setShowTemp.
    s.setShowTemp(true);
    EXPECT_TRUE(s.labelText().startsWith(QStringLiteral("S1=")));
    // The label is drawn in the object's colour, "," replacing ".".
    r.setDecimalComma(true);
    r.setFrameSize(20, 20);
    // The canvas is larger than the frame so the label has room beyond the outline.
    QImage image = canvas(200, 200);
    {
        QPainter p(&image);
        r.draw(p);
    }
    // The outline is 40 pixels; the label adds its glyphs, which antialiasing
    // may shade, so every shade of green counts.
    EXPECT_GT(countGreenShades(image), 40 + 20);
}

TEST(ObjectDrawingTest, LabelsKeepTheirPointInACommaLocale)
{
    test::ObjectDoc d(20, 20, [](int x, int) { return x * 40 + 3; });
    RectangleObject r("R1", {0, 0, 9, 9});
    r.setLabelMode(2);
    SpotObject s("S1", {3, 3});
    s.setShowTemp(true);
    test::CommaLocale comma;
    TV_REQUIRE_COMMA_LOCALE(comma);
    // Recompute runs while the comma locale is active, and the labels must still match C-locale
    // printf with a dot.
    r.recompute(d.frame());
    s.recompute(d.frame());
    EXPECT_EQ(r.labelText(), test::cPrintf("R1 max=%.1f°C", double(r.stats()->maxTemp)));
    EXPECT_EQ(s.labelText(), test::cPrintf("S1=%.1f°C", double(s.temperature())));
}

TEST(ObjectDrawingTest, DeltaTwoDrawsTwoCrossesAndALine)
{
    DeltaTwoObject dt("", {10, 10}, {40, 10});
    dt.setFrameSize(60, 60);
    QImage image = canvas(60, 60);
    {
        QPainter p(&image);
        dt.draw(p);
    }
    // The crosses sit at (10,10) and (40,10). (10,2) is the top of the first vertical arm and
    // (40,18) the bottom of the second, eight pixels out as for a spot.
    EXPECT_EQ(image.pixel(10, 2), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(40, 18), qRgb(0, 255, 0));
    // The joining line is dash-dot-dot: some of it is drawn, some not.
    int on = 0;
    // x 19..31 lies past both crosses' arms, which end at 18 and 32, so only the joining line can
    // draw here.
    for (int x = 19; x < 32; ++x)
        on += image.pixel(x, 10) == qRgb(0, 255, 0);
    EXPECT_GT(on, 0);
    EXPECT_LT(on, 13);
}
