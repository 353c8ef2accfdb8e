/*
 * Tests the dew point code: the Magnus formula in both units, and the settings record read from
 * and written to the "DewPoint" profile section. It also covers turning the dew point into an AD
 * threshold one degree below it, and painting and counting the pixels at or below that threshold.
 * The alarm's frame-count spacing is tested, as is copying humidity and air temperature to and
 * from a frame header. Air temperatures are kept as tenths of a degree, clamped to 0…600 wherever
 * they are read or entered.
 */
#include "thermavist/analysis/dewpoint.h"
#include "thermavist/core/picture.h"
#include "thermavist/core/tempconverter.h"

#include "objects_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tv;
using namespace tv::analysis;

namespace {

// 20 °C at 50 %: γ = ln 0.5 + 17.27 × 20 / (237.7 + 20) = -0.693147 + 1.340318
// = 0.647171, Td = 237.7 × 0.647171 / (17.27 - 0.647171) = 153.833 / 16.6228 = 9.254 °C.
TEST(DewPoint, MagnusByHand)
{
    EXPECT_NEAR(DewPoint(20.0, 50, false), 9.254, 0.001);
    // A looser second check shows the result rounds to 9.3 °C.
    EXPECT_NEAR(DewPoint(20.0, 50, false), 9.3, 0.05);
    // Saturated air condenses at its own temperature.
    EXPECT_NEAR(DewPoint(24.0, 100, false), 24.0, 1e-5);
}

TEST(DewPoint, HumidityOutside1To100GivesMinusOne)
{
    // The bounds are inclusive: 0.5 is refused, while 1 and 100 give a real dew point. The -1
    // sentinel is the same for either unit.
    EXPECT_EQ(DewPoint(20.0, 0, false), -1.0);
    EXPECT_EQ(DewPoint(20.0, 0.5, false), -1.0);
    EXPECT_EQ(DewPoint(20.0, 101, false), -1.0);
    EXPECT_EQ(DewPoint(68.0, 101, true), -1.0);
    EXPECT_NE(DewPoint(20.0, 1, false), -1.0);
    EXPECT_NE(DewPoint(20.0, 100, false), -1.0);
}

TEST(DewPoint, FahrenheitInAndOutAgreesWithCelsius)
{
    for (const double c : {0.0, 12.5, 20.0, 35.0})
        for (const int rh : {10, 50, 85}) {
            // Converting 20 °C to Fahrenheit, working in Fahrenheit and converting back must match
            // the Celsius result to 1e-9, so both paths use the same formula.
            const double f = DewPoint(core::celsiusToFahrenheit(c), rh, true);
            EXPECT_NEAR(core::fahrenheitToCelsius(f), DewPoint(c, rh, false), 1e-9) << c << " °C, " << rh;
        }
    // 68 °F is 20 °C, so the answer is the Fahrenheit form of the 9.254 °C worked above.
    EXPECT_NEAR(DewPoint(68.0, 50, true), core::celsiusToFahrenheit(9.254), 0.002);
}

TEST(DewPointSettings, DefaultsOnAnEmptyStore)
{
    const core::MemorySettings store;
    const DewPointSettings dew = readDewPointSettings(store);
    EXPECT_FALSE(dew.enabled);
    // 70 % and 240 tenths are the 24 °C at 70 % used in the threshold tests.
    EXPECT_EQ(dew.humidity, 70);
    EXPECT_EQ(dew.atmosphereTemp10, 240);
    EXPECT_FALSE(dew.alarmColour);
    EXPECT_EQ(dew.colourValue, 1u);
    EXPECT_FALSE(dew.alarmSound);
    EXPECT_EQ(dew.soundFile, QString());
    EXPECT_FALSE(dew.autoCapture);
    // A freshly read record is marked changed, so its threshold is computed before first use.
    EXPECT_TRUE(dew.changed);
    // An empty store yields exactly a default-constructed record.
    EXPECT_EQ(dew, DewPointSettings());
}

TEST(DewPointSettings, RoundTripAndTextForms)
{
    DewPointSettings dew;
    dew.humidity = 45;
    dew.atmosphereTemp10 = 315;
    dew.alarmColour = true;
    // 0xFF0080FF = 4278190080 + 33023 = 4278223103, the text checked below.
    dew.colourValue = 0xFF0080FFu; // above the signed range: written "%u"
    dew.alarmSound = true;
    dew.soundFile = QStringLiteral("C:/Sounds/drip.wav");
    dew.autoCapture = true;

    core::MemorySettings store;
    writeDewPointSettings(store, dew);
    // The fallback "absent" makes a missing key fail the comparisons instead of reading as an
    // empty string.
    const auto raw = [&](const char *key) {
        return store.readString(core::Store::Profile, QStringLiteral("DewPoint"), QString::fromLatin1(key),
                                QStringLiteral("absent"));
    };
    EXPECT_EQ(raw("Hum"), QStringLiteral("45"));
    EXPECT_EQ(raw("AtmosphereTemp"), QStringLiteral("315"));
    // Booleans are stored as "1".
    EXPECT_EQ(raw("AlarmColor"), QStringLiteral("1"));
    EXPECT_EQ(raw("ColorValue"), QStringLiteral("4278223103"));
    EXPECT_EQ(raw("AlarmSound"), QStringLiteral("1"));
    EXPECT_EQ(raw("SoundFile"), QStringLiteral("C:/Sounds/drip.wav"));
    EXPECT_EQ(raw("Capture"), QStringLiteral("1"));

    const DewPointSettings back = readDewPointSettings(store);
    EXPECT_EQ(back, dew);
    // Reading marks the record changed even when it equals what was written.
    EXPECT_TRUE(back.changed);
}

TEST(DewPointSettings, AirTemperatureIsKeptWithin0To600)
{
    core::MemorySettings store;
    store.writeString(core::Store::Profile, "DewPoint", "AtmosphereTemp", "700");
    // 700 tenths (70 °C) is cut to 600, and below it -15 is raised to 0.
    EXPECT_EQ(readDewPointSettings(store).atmosphereTemp10, 600);
    store.writeString(core::Store::Profile, "DewPoint", "AtmosphereTemp", "-15");
    EXPECT_EQ(readDewPointSettings(store).atmosphereTemp10, 0);
}

TEST(DewPointEntry, TypedTemperatureIsTruncatedAndClamped)
{
    EXPECT_EQ(atmosphereTemp10FromEntry(70.0, core::TempUnit::Celsius), 600);
    EXPECT_EQ(atmosphereTemp10FromEntry(24.0, core::TempUnit::Celsius), 240);
    // 24.09 °C is 240.9 tenths, truncated to 240, not rounded.
    EXPECT_EQ(atmosphereTemp10FromEntry(24.09, core::TempUnit::Celsius), 240);
    EXPECT_EQ(atmosphereTemp10FromEntry(-3.0, core::TempUnit::Celsius), 0);
    // 158 °F is 70 °C, or 700 tenths, clamped to 600. 0 °F is about -17.8 °C and is raised to 0.
    EXPECT_EQ(atmosphereTemp10FromEntry(158.0, core::TempUnit::Fahrenheit), 600);
    EXPECT_EQ(atmosphereTemp10FromEntry(68.0, core::TempUnit::Fahrenheit), 200);
    EXPECT_EQ(atmosphereTemp10FromEntry(0.0, core::TempUnit::Fahrenheit), 0);
}

// A frame whose columns run from cold (left) to warm: AD = 8 × (x - 12) + y.
test::ObjectDoc gradientDoc()
{
    // AD runs from -96 at (0, 0) to 8 × 19 + 5 = 157 at (31, 5), in steps of 8 across columns and
    // 1 down rows.
    return test::ObjectDoc(32, 6, [](int x, int y) { return 8 * (x - 12) + y; });
}

TEST(DewPointThreshold, TemperatureOfThresholdIsWithinOneStepOfDewPointLessOne)
{
    test::ObjectDoc d = gradientDoc();
    core::TempConverter &conv = d.conv();
    DewPointSettings dew;
    dew.enabled = true;
    // The defaults, 24 °C at 70 %: γ = ln 0.7 + 17.27 × 24 / 261.7 = -0.35667 + 1.58380
    // = 1.22713, Td = 237.7 × 1.22713 / 16.04287 = 18.18 °C.
    const double td = DewPoint(24.0, 70, false);
    ASSERT_NEAR(td, 18.18, 0.01);

    // The threshold is an AD whose temperature lies at the dew point less one degree.
    const std::optional<int> threshold = dewPointThresholdAD(conv, dew);
    ASSERT_TRUE(threshold);
    const double e = conv.currentEmissivity();
    const double at = conv.ToTemp(*threshold, e);
    // The temperature span of one AD count is the tolerance, since an integer AD cannot hit td - 1
    // exactly. It must be positive, so temperature rises with AD.
    const double step = conv.ToTemp(*threshold + 1, e) - at;
    ASSERT_GT(step, 0.0);
    EXPECT_LE(std::abs(at - (td - 1.0)), step) << "threshold " << *threshold << " at " << at;
}

TEST(DewPointThreshold, NothingWhenOffWithoutDewPointOrWithoutAD)
{
    test::ObjectDoc d = gradientDoc();
    DewPointSettings dew;
    EXPECT_FALSE(dewPointThresholdAD(d.conv(), dew)); // off
    dew.enabled = true;
    // Humidity 0 makes DewPoint return -1, so no threshold follows.
    dew.humidity = 0;
    EXPECT_FALSE(dewPointThresholdAD(d.conv(), dew));
    // 0 °C at 1 % condenses near -50 °C, below the curve's -40 °C.
    dew.humidity = 1;
    dew.atmosphereTemp10 = 0;
    EXPECT_FALSE(dewPointThresholdAD(d.conv(), dew));
}

TEST(DewPointThreshold, UpdateStoresTheThresholdAndClearsChanged)
{
    test::ObjectDoc d = gradientDoc();
    DewPointSettings dew;
    dew.enabled = true;
    ASSERT_TRUE(dew.changed);
    const std::optional<int> threshold = updateDewPointThreshold(d.conv(), dew);
    ASSERT_TRUE(threshold);
    EXPECT_EQ(dew.thresholdAD, *threshold);
    // A successful update clears changed, so the threshold is not recomputed until settings change
    // again.
    EXPECT_FALSE(dew.changed);

    dew.changed = true;
    dew.humidity = 0;
    EXPECT_FALSE(updateDewPointThreshold(d.conv(), dew));
    // A failed update leaves the previous thresholdAD in place but still clears changed.
    EXPECT_EQ(dew.thresholdAD, *threshold); // kept
    EXPECT_FALSE(dew.changed);
}

TEST(DewRisk, PaintsExactlyThePixelsAtOrBelowTheThreshold)
{
    test::ObjectDoc d = gradientDoc();
    DewPointSettings dew;
    dew.enabled = true;
    const std::optional<int> threshold = dewPointThresholdAD(d.conv(), dew);
    ASSERT_TRUE(threshold);
    const std::vector<std::int16_t> &ad = d.conv().pixels();
    const int w = d.conv().width(), h = d.conv().height();

    std::size_t expected = 0;
    for (const std::int16_t v : ad)
        expected += v <= *threshold ? 1 : 0;
    // Some pixels are at risk and some are not, so both the painted and the untouched branches are
    // checked.
    ASSERT_GT(expected, 0u);
    ASSERT_LT(expected, ad.size());
    EXPECT_EQ(countDewRisk(ad, *threshold), expected);

    const core::Bgr background{10, 20, 30};
    core::Picture picture(w, h);
    picture.fill(background);
    const std::uint32_t colourRef = 0x00C08040u; // red 0x40, green 0x80, blue 0xC0
    markDewRisk(picture, ad, *threshold, colourRef);

    // Bgr lists blue, green, red, so it reverses the byte order of the colour value.
    const core::Bgr alarm{0xC0, 0x80, 0x40};
    std::size_t painted = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool atRisk = ad[static_cast<std::size_t>(y * w + x)] <= *threshold;
            // The stored rows are bottom-up: display row y is stored row h - 1 - y.
            const std::uint8_t *stored =
                picture.bytes().data() + static_cast<std::size_t>(h - 1 - y) * picture.stride() + 3 * x;
            const core::Bgr got{stored[0], stored[1], stored[2]};
            EXPECT_EQ(got, atRisk ? alarm : background) << x << "," << y;
            painted += got == alarm ? 1 : 0;
        }
    EXPECT_EQ(painted, expected);
}

TEST(DewRisk, TheRowsAreNotMirrored)
{
    // Only the top row is cold.
    const std::vector<std::int16_t> ad = {0, 0, 0, 9, 9, 9};
    // The array is read top row first. The asserts below show pixel() takes display rows while
    // scanLine(0) points at the second stored row, so storage is bottom-up.
    core::Picture picture(3, 2);
    // 0x0000FF puts 255 in the red byte, which appears last in Bgr.
    markDewRisk(picture, ad, 0, 0x0000FFu);
    EXPECT_EQ(picture.pixel(0, 0), (core::Bgr{0, 0, 255}));
    EXPECT_EQ(picture.pixel(2, 0), (core::Bgr{0, 0, 255}));
    EXPECT_EQ(picture.pixel(0, 1), core::Bgr{});
    EXPECT_EQ(picture.scanLine(0), picture.bytes().data() + picture.stride());
}

TEST(DewRisk, GreyPicturesTakeTheLuma)
{
    const std::vector<std::int16_t> ad = {-5, 5};
    core::Picture picture(2, 1, core::Picture::Format::Grey8);
    // In a Grey8 picture the -5 pixel takes the luma of the alarm colour. The 5 pixel is above the
    // threshold and stays zero.
    markDewRisk(picture, ad, 0, 0x0000FFu);
    const std::uint8_t luma = core::lumaOf(core::Bgr{0, 0, 255});
    EXPECT_EQ(picture.pixel(0, 0), (core::Bgr{luma, luma, luma}));
    EXPECT_EQ(picture.pixel(1, 0), core::Bgr{});
}

TEST(DewRisk, ShortADArrayPaintsOnlyWhatItCovers)
{
    const std::vector<std::int16_t> ad = {0, 0, 0, 0};
    core::Picture picture(3, 2);
    // Four values cover row 0 and (0, 1). (1, 1) and (2, 1) have no AD and stay unpainted.
    markDewRisk(picture, ad, 0, 0x0000FFu);
    EXPECT_EQ(picture.pixel(0, 1), (core::Bgr{0, 0, 255}));
    EXPECT_EQ(picture.pixel(1, 1), core::Bgr{});
}

TEST(DewPointAlarm, NothingUnlessTheColdestPixelIsBelow)
{
    DewPointSettings dew;
    dew.alarmSound = true;
    dew.autoCapture = true;
    DewPointAlarm alarm(dew);
    // The alarm fires only when the first argument is strictly less than the second.
    EXPECT_FALSE(alarm.onFrame(100, 100).any()); // equal is not below
    EXPECT_FALSE(alarm.onFrame(101, 100).any());
    const DewPointAlarm::Action first = alarm.onFrame(99, 100);
    EXPECT_TRUE(first.playSound);
    EXPECT_TRUE(first.capture);
}

// After an alarm at frame f it fires again at the first alarm frame g with
// g - f > 125, so a steady alarm fires at 0, 126 and 252 out of 300 frames.
TEST(DewPointAlarm, CapturesOnTheFirstAlarmThenAfterMoreThan125Frames)
{
    DewPointSettings dew;
    dew.autoCapture = true;
    DewPointAlarm alarm(dew);
    std::vector<int> captured;
    for (int frame = 0; frame < 300; ++frame) {
        // Every frame alarms, but sound is off, so only capture is ever set.
        const DewPointAlarm::Action action = alarm.onFrame(-10, 0);
        EXPECT_FALSE(action.playSound);
        if (action.capture)
            captured.push_back(frame);
    }
    EXPECT_EQ(captured, (std::vector<int>{0, 126, 252}));
}

TEST(DewPointAlarm, QuietFramesCountToo)
{
    DewPointSettings dew;
    dew.alarmSound = true;
    DewPointAlarm alarm(dew);
    EXPECT_TRUE(alarm.onFrame(-1, 0).playSound); // frame 0
    for (int frame = 1; frame < 126; ++frame)
        EXPECT_FALSE(alarm.onFrame(frame == 60 ? -1 : 5, 0).any()) << frame;
    EXPECT_TRUE(alarm.onFrame(-1, 0).playSound); // frame 126

    alarm.reset();
    // After reset the next alarm counts as the first and fires at once.
    EXPECT_TRUE(alarm.onFrame(-1, 0).playSound); // first again
}

TEST(DewPointAlarm, OptionsOffDoNothing)
{
    DewPointAlarm alarm{DewPointSettings()};
    // With sound and capture off, even a frame below the threshold yields an all-false action.
    EXPECT_EQ(alarm.onFrame(-1, 0), DewPointAlarm::Action{});
}

TEST(DewPointImage, HumidityAndAirTemperatureComeFromAndGoToTheHeader)
{
    core::FrameHeader header;
    header.humidity = 55;
    header.ambient = 215;
    DewPointSettings dew;
    dew.changed = false;
    // The header's ambient is taken as tenths, and taking values from an image marks the record
    // changed.
    takeFromImage(dew, header);
    EXPECT_EQ(dew.humidity, 55);
    EXPECT_EQ(dew.atmosphereTemp10, 215);
    EXPECT_TRUE(dew.changed);

    header.ambient = 900;
    takeFromImage(dew, header);
    // 900 tenths is clamped to 600, the same limit as the stored setting.
    EXPECT_EQ(dew.atmosphereTemp10, 600);

    dew.humidity = 80;
    dew.atmosphereTemp10 = 305;
    // giveToImage writes humidity and tenths back into the header unchanged.
    giveToImage(dew, header);
    EXPECT_EQ(header.humidity, 80);
    EXPECT_EQ(header.ambient, 305);
}

} // namespace
