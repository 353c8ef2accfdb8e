// The temperature alarm, auto capture and its timed-save names, and the track history.

#include "thermavist/core/settings.h"
#include "thermavist/video/alarm.h"
#include "thermavist/video/autocapture.h"
#include "thermavist/video/trackhistory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace tv::video;
using tv::core::MemorySettings;
using tv::core::Store;

// ---- alarm settings and test ---------------------------------------------------

TEST(AlarmSettings, DefaultsAndRoundTripThroughTheSettingsFile)
{
    // An empty store yields the defaults: both alarms off, limits 100.0 and 0.0 °C held in tenths,
    // and a save interval of 6.
    MemorySettings store;
    const AlarmSettings defaults = AlarmSettings::read(store);
    EXPECT_FALSE(defaults.highEnabled);
    EXPECT_FALSE(defaults.lowEnabled);
    EXPECT_EQ(defaults.highLimit10, 1000);
    EXPECT_EQ(defaults.lowLimit10, 0);
    EXPECT_EQ(defaults.saveInterval, 6);
    EXPECT_FALSE(defaults.saveEnabled);

    AlarmSettings s{true, true, 375, -125, 9, true};
    s.write(store);
    // Limits are stored as their tenths in text (375 is 37.5 °C) and flags as "1". This read uses
    // the lowercase section "alarm" and still expects 375, so the test requires section names to
    // match regardless of case.
    EXPECT_EQ(store.readString(Store::File, "alarm", "AlarmValueMax", ""), "375");
    EXPECT_EQ(store.readString(Store::File, "Alarm", "AlarmValueMin", ""), "-125");
    EXPECT_EQ(store.readString(Store::File, "Alarm", "AlarmMax", ""), "1");
    EXPECT_EQ(store.readString(Store::File, "Alarm", "AlarmSaveInterval", ""), "9");
    EXPECT_EQ(AlarmSettings::read(store), s);
    // Nothing went to the profile.
    EXPECT_EQ(store.readString(Store::Profile, "Alarm", "AlarmMax", "absent"), "absent");
}

// High is reported only above highLimit10 / 10 and low only below lowLimit10 / 10, never at the
// limit itself. When both are crossed, High wins.
TEST(AlarmTest, CrossingTable)
{
    struct Case {
        bool high, low;
        int max10, min10;
        double maxTemp, minTemp;
        AlarmCrossing expected;
    };
    const Case cases[] = {
        {true, false, 1000, 0, 100.0, 50.0, AlarmCrossing::None}, // exactly at the limit
        {true, false, 1000, 0, 100.1, 50.0, AlarmCrossing::High},
        {false, false, 1000, 0, 200.0, -50.0, AlarmCrossing::None}, // both disabled
        {false, true, 1000, 0, 200.0, 0.0, AlarmCrossing::None},    // at the low limit
        {false, true, 1000, 0, 200.0, -0.1, AlarmCrossing::Low},
        {true, true, 1000, 0, 100.1, -0.1, AlarmCrossing::High}, // high wins
        {true, true, 1000, 0, 99.9, -0.1, AlarmCrossing::Low},
        {true, true, 375, 200, 37.5, 20.0, AlarmCrossing::None},
        {true, true, 375, 200, 37.6, 19.9, AlarmCrossing::High},
        {false, true, 375, 200, 37.6, 19.9, AlarmCrossing::Low},
        {true, false, 1005, 0, 100.4, 0.0, AlarmCrossing::None}, // the limit keeps its tenths
    };
    // Each case starts from fresh settings, so the save fields keep their defaults.
    for (const Case &c : cases) {
        AlarmSettings s;
        s.highEnabled = c.high;
        s.lowEnabled = c.low;
        s.highLimit10 = c.max10;
        s.lowLimit10 = c.min10;
        EXPECT_EQ(alarmCrossing(s, c.maxTemp, c.minTemp), c.expected) << c.maxTemp << " " << c.minTemp;
    }
}

// The clock is a lambda that reads `now`, so the test sets the time of each frame instead of
// waiting.
TEST(AlarmTest, SwitchOffDoesNothingAndActionIntervalWithInjectedClock)
{
    QTemporaryDir app;
    const QString folder = app.path() + "/";
    QDateTime now = QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0));
    AlarmSettings s;
    s.highEnabled = true;
    s.saveEnabled = true;
    TemperatureAlarm alarm(s, folder, [&] { return now; });
    // An alarm always starts off whatever its settings say, and afterFrame reports no crossing
    // until toggle turns it on.
    EXPECT_FALSE(alarm.enabled());
    EXPECT_EQ(alarm.afterFrame(150.0, 20.0).crossing, AlarmCrossing::None);
    alarm.toggle();
    ASSERT_TRUE(alarm.enabled());

    // 20 s above the limit at 25 frames per second: actions at 0, 6, 12 and 18 s.
    std::vector<int> actedAt;
    // 500 frames 40 ms apart cover 0 to 19.96 s. The first action comes at frame 0 and each later
    // one once 6 s have passed, which gives 0, 6, 12 and 18; the next would fall at frame 600.
    for (int frame = 0; frame < 20 * 25; ++frame) {
        now = QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0)).addMSecs(frame * 40);
        const AlarmOutcome out = alarm.afterFrame(150.0, 20.0);
        EXPECT_EQ(out.crossing, AlarmCrossing::High);
        if (out.act) {
            actedAt.push_back(frame / 25);
            EXPECT_TRUE(out.save);
            EXPECT_FALSE(out.playSound); // no Alarm.wav: nothing plays
            // The sound path is built even when the file is absent; playSound is what tells
            // whether it exists.
            EXPECT_EQ(out.soundPath, folder + "Alarm.wav");
        }
    }
    EXPECT_EQ(actedAt, (std::vector<int>{0, 6, 12, 18}));
    // lastAction is kept in whole seconds since the epoch.
    EXPECT_EQ(alarm.lastAction(), QDateTime(QDate(2024, 3, 1), QTime(10, 0, 18)).toSecsSinceEpoch());

    // With the sound file present, and without the save.
    QFile wav(folder + "Alarm.wav");
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.close();
    s.saveEnabled = false;
    MemorySettings store;
    // applySettings both takes the new settings and writes them to the store.
    alarm.applySettings(s, store);
    EXPECT_EQ(store.readString(Store::File, "Alarm", "AlarmSaveEnabled", ""), "0");
    now = now.addSecs(5); // 10:00:24.96, 6 s after the last action
    // Neither reading crosses: 50.0 is below the 100.0 high limit and the low alarm is off.
    const AlarmOutcome out = alarm.afterFrame(50.0, -5.0);
    EXPECT_EQ(out.crossing, AlarmCrossing::None); // the low alarm is off
    now = QDateTime(QDate(2024, 3, 1), QTime(10, 0, 23));
    EXPECT_FALSE(alarm.afterFrame(150.0, 20.0).act); // 5 s: too soon
    now = QDateTime(QDate(2024, 3, 1), QTime(10, 0, 24));
    // At 10:00:24 exactly 6 s have passed since the action at 18 s, so the interval counts as
    // reached at its boundary. The sound now plays because the file exists, and nothing is saved.
    const AlarmOutcome later = alarm.afterFrame(150.0, 20.0);
    EXPECT_TRUE(later.act);
    EXPECT_TRUE(later.playSound);
    EXPECT_FALSE(later.save);
}

// alarmLimitText shows tenths with one decimal, using a decimal comma when its second argument is
// true.
TEST(AlarmDialog, FieldTexts)
{
    EXPECT_EQ(alarmLimitText(1000, false), "100.0");
    EXPECT_EQ(alarmLimitText(375, true), "37,5");
    EXPECT_EQ(alarmLimitText(-5, false), "-0.5");
    EXPECT_EQ(alarmLimitText(0, true), "0,0");

    struct Case {
        const char *text;
        std::optional<int> tenths;
    };
    // alarmLimitFromText accepts a comma or a point and trims spaces, and it drops the fraction
    // below a tenth toward zero: -12.34 gives -123 and 0.09 gives 0. Values too large for the
    // result, such as 1e300, give nullopt.
    const Case cases[] = {
        {"37,5", 375},
        {"37.5", 375},
        {"100", 1000},
        {"-12.34", -123},
        {"0.09", 0},
        {" 25 ", 250},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1e300", std::nullopt},
        // Decimal fractions that binary doubles hold just below the tenth.
        {"2.3", 23},
        {"-2.3", -23},
        {"4,35", 43},
        {"1000.7", 10007},
    };
    for (const Case &c : cases)
        EXPECT_EQ(alarmLimitFromText(c.text), c.tenths) << c.text;

    // Only whole positive numbers, spaces allowed, replace the interval. Zero, a negative, an
    // empty or fractional text, or one with a letter all keep the previous value of 3.
    const std::pair<const char *, int> intervals[] = {{"6", 6}, {"12", 12}, {"0", 3},  {"-4", 3},
                                                      {"", 3},  {"2.5", 3}, {"x7", 3}, {" 8 ", 8}};
    for (const auto &[text, expected] : intervals)
        EXPECT_EQ(alarmIntervalOrPrevious(text, 3), expected) << text;
}

// ---- auto capture ---------------------------------------------------------------

TEST(AutoCapture, SettingsDefaultsAndIntervalFromFrameRate)
{
    // Capture by time defaults to 10 s at the profile's 25 frames per second, which makes an
    // interval of 250 frames; at 30 frames per second it becomes 300.
    MemorySettings store;
    const AutoCaptureSettings d = AutoCaptureSettings::read(store);
    EXPECT_EQ(d.type, AutoCaptureSettings::ByTime);
    EXPECT_EQ(d.time, 10);
    EXPECT_EQ(d.frame, 30);
    EXPECT_EQ(profileFrameRate(store), 25);
    EXPECT_EQ(autoCaptureInterval(d, profileFrameRate(store)), 250);

    store.writeString(Store::Profile, "Setting", "FrameRate", "30");
    EXPECT_EQ(autoCaptureInterval(d, profileFrameRate(store)), 300);

    // By frames, the interval is the frame count itself whatever the rate: 45 at 30 frames per
    // second.
    AutoCaptureSettings byFrames{AutoCaptureSettings::ByFrames, 10, 45};
    byFrames.write(store);
    EXPECT_EQ(store.readString(Store::File, "AutoCapture", "Type", ""), "1");
    EXPECT_EQ(store.readString(Store::File, "AutoCapture", "Frame", ""), "45");
    EXPECT_EQ(AutoCaptureSettings::read(store), byFrames);
    EXPECT_EQ(autoCaptureInterval(byFrames, 30), 45);

    // due(n) holds when n is a multiple of the interval, so 250 and 500 pass and 251 does not.
    // settingsChanged recomputes the interval while the capture is on, and a second toggle turns
    // it off, leaving interval 0 and due false even for frame 0.
    AutoCapture view;
    EXPECT_FALSE(view.enabled());
    view.toggle(d, 25);
    EXPECT_EQ(view.interval(), 250);
    EXPECT_TRUE(view.due(250));
    EXPECT_TRUE(view.due(500));
    EXPECT_FALSE(view.due(251));
    view.settingsChanged(byFrames, 25);
    EXPECT_EQ(view.interval(), 45);
    view.toggle(d, 25);
    EXPECT_EQ(view.interval(), 0);
    EXPECT_FALSE(view.due(0));
}

TEST(AutoCapture, DigitFields)
{
    // Only ASCII digits are accepted, and the empty text counts as a digit field; a sign, a point
    // or a space is refused.
    EXPECT_TRUE(isDigitFieldText("1234567890"));
    EXPECT_TRUE(isDigitFieldText(""));
    EXPECT_FALSE(isDigitFieldText("12a"));
    EXPECT_FALSE(isDigitFieldText("-1"));
    EXPECT_FALSE(isDigitFieldText("1.5"));
    EXPECT_FALSE(isDigitFieldText(" 1"));
}

// Writes one byte so that the path counts as taken.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

TEST(AutoCapture, TimedSaveNamesNeverOverwrite)
{
    QTemporaryDir dir;
    const QDateTime t(QDate(2024, 7, 5), QTime(9, 8, 7));
    // In an empty folder each of these models gets the plain "yyyy-MM-dd hh.mm.ss.JPG" name.
    for (const char *model : {"RV8", "R8", "S3", "D9", "RV9"}) {
        const QString first = timedSavePath(dir.path(), model, t);
        EXPECT_EQ(first, dir.filePath("2024-07-05 09.08.07.JPG")) << model;
    }
    // Two saves in the same second, then a third.
    QStringList written;
    // Clashes within one second get " (2)", " (3)", and so on; the plain name stands for the
    // first.
    for (int i = 0; i < 3; ++i) {
        const QString path = timedSavePath(dir.path(), "R8", t);
        EXPECT_FALSE(written.contains(path));
        touch(path);
        written << path;
    }
    EXPECT_EQ(written, (QStringList{dir.filePath("2024-07-05 09.08.07.JPG"),
                                    dir.filePath("2024-07-05 09.08.07 (2).JPG"),
                                    dir.filePath("2024-07-05 09.08.07 (3).JPG")}));
    // A gap is filled rather than a later name taken.
    QFile::remove(written[1]);
    // After (2) is removed, the next save gets (2) back even though (3) exists, because the lowest
    // free number is used.
    EXPECT_EQ(timedSavePath(dir.path(), "D9", t), written[1]);

    // The IRI families count from 1.
    EXPECT_EQ(timedSavePath(dir.path(), "QA104", t), dir.filePath("2024-07-05 09.08.07-1.IRI"));
    touch(dir.filePath("2024-07-05 09.08.07-1.IRI"));
    touch(dir.filePath("2024-07-05 09.08.07-2.IRI"));
    // QA104 and QB201 share the "-n.IRI" names: with -1 and -2 taken, the next is -3.
    EXPECT_EQ(timedSavePath(dir.path(), "QB201", t), dir.filePath("2024-07-05 09.08.07-3.IRI"));
    // A folder of that name is taken too.
    ASSERT_TRUE(QDir(dir.path()).mkdir("2024-07-05 09.08.07-3.IRI"));
    EXPECT_EQ(timedSavePath(dir.path(), "QB201", t), dir.filePath("2024-07-05 09.08.07-4.IRI"));
    // Another second starts afresh.
    EXPECT_EQ(timedSavePath(dir.path(), "RV9", t.addSecs(1)), dir.filePath("2024-07-05 09.08.08.JPG"));
}

// ---- track history --------------------------------------------------------------

TEST(TrackHistory, SampleValuesInTenths)
{
    // The table fits adding 0.5 to the tenths and then dropping the fraction toward zero: 12.25
    // gives 122.5 + 0.5 = 123, and -12.26 gives -122.6 + 0.5 = -122.1, which becomes -122.
    const std::pair<double, int> cases[] = {
        {20.0, 200}, {20.4, 204}, {20.5, 205}, {12.25, 123}, {12.24, 122},   {0.0, 0},       {0.04, 0},
        {0.05, 1},   {-0.05, 0},  {-0.14, 0},  {-0.15, -1},  {-12.25, -122}, {-12.26, -122}, {-12.36, -123},
    };
    for (const auto &[t, v] : cases)
        EXPECT_EQ(trackSampleValue(t), v) << t;
    // Float temperatures as the objects hold them.
    EXPECT_EQ(trackSampleValue(20.4f), 204);
    EXPECT_EQ(trackSampleValue(12.25f), 123);
}

// avgTemp is set far off so that a sample taken from it rather than from spotTemp would show.
ObjectReading spot(const char *name, float t)
{
    ObjectReading r;
    r.name = name;
    r.typeCode = 1;
    r.hasValue = true;
    r.spotTemp = t;
    r.avgTemp = -99.0f; // a spot follows its own value, not this
    return r;
}

// A box is sampled by its average, with min and max 5 °C to either side.
ObjectReading box(const char *name, float avg)
{
    ObjectReading r;
    r.name = name;
    r.typeCode = 2;
    r.hasValue = true;
    r.minTemp = avg - 5;
    r.maxTemp = avg + 5;
    r.avgTemp = avg;
    return r;
}

TEST(TrackHistory, ShiftsCapsAtNAndDropsDeletedObjects)
{
    // The history keeps 5 samples per object and is due again 120 time units after its last
    // update.
    TrackHistory track(5, 120);
    EXPECT_TRUE(track.due(0));
    // The two numbers after the readings are the automatic upper and lower limits in tenths; the
    // next test turns 523 and -41 into 52.3 and -4.1.
    track.update({spot("P1", 20.0f), box("R1", 30.0f)}, 400, 100, 0);
    EXPECT_FALSE(track.due(119));
    EXPECT_TRUE(track.due(120));
    track.update({spot("P1", 20.4f), box("R1", 30.25f)}, 400, 100, 120);
    track.update({spot("P1", 20.5f), box("R1", 30.3f)}, 400, 100, 240);
    ASSERT_NE(track.curve("P1"), nullptr);
    // A new curve starts as five zeros, and each update shifts one sample in at the end. For R1,
    // 30.25 gives 303 and so does 30.3.
    EXPECT_EQ(track.curve("P1")->samples, (std::deque<int>{0, 0, 200, 204, 205}));
    EXPECT_EQ(track.curve("R1")->samples, (std::deque<int>{0, 0, 300, 303, 303}));
    EXPECT_EQ(track.curve("P1")->recorded, 3); // the two zeros in front are no readings

    // More updates than N: the oldest are lost, the length stays 5.
    for (int i = 0; i < 4; ++i)
        track.update({spot("P1", float(i)), box("R1", 1.0f)}, 400, 100, 360 + 120 * i);
    // Temperatures 0 to 3 °C become 0, 10, 20 and 30 and push out the oldest samples; the recorded
    // count stops at the length, 5.
    EXPECT_EQ(track.curve("P1")->samples, (std::deque<int>{205, 0, 10, 20, 30}));
    EXPECT_EQ(track.curve("P1")->recorded, 5);

    // R1 deleted, P2 added: R1 is gone, P2 starts from zeros; list order is kept.
    track.update({spot("P2", 1.0f), spot("P1", 2.0f)}, 400, 100, 900);
    EXPECT_EQ(track.curve("R1"), nullptr);
    ASSERT_EQ(track.curves().size(), 2u);
    EXPECT_EQ(track.curves()[0].object, "P2");
    EXPECT_EQ(track.curves()[0].samples, (std::deque<int>{0, 0, 0, 0, 10}));
    EXPECT_EQ(track.curves()[1].samples, (std::deque<int>{0, 10, 20, 30, 20}));
    // An object that comes back starts again from zeros.
    track.update({box("R1", 1.0f)}, 400, 100, 1020);
    // A returning object starts a fresh curve, and its recorded count starts again at 1.
    EXPECT_EQ(track.curve("R1")->samples, (std::deque<int>{0, 0, 0, 0, 10}));
    EXPECT_EQ(track.curve("R1")->recorded, 1);
    EXPECT_EQ(TrackHistory().length(), 300);
}

TEST(TrackHistory, AutomaticAndFixedLimits)
{
    // With the limits automatic they follow each update's tenths divided by 10, until fixedRange
    // keeps the values the user set.
    TrackHistory track(3);
    track.update({}, 523, -41, 0);
    EXPECT_DOUBLE_EQ(track.settings().upper, 52.3);
    EXPECT_DOUBLE_EQ(track.settings().lower, -4.1);
    track.settings().fixedRange = true;
    track.settings().upper = 80.0;
    track.settings().lower = 10.0;
    track.update({}, 600, 0, 1000);
    EXPECT_DOUBLE_EQ(track.settings().upper, 80.0);
    EXPECT_DOUBLE_EQ(track.settings().lower, 10.0);

    MemorySettings store;
    // The rate is read from the profile's Setting/UpdateTrackRate and defaults to 120.
    EXPECT_EQ(updateTrackRate(store), 120);
    store.writeString(Store::Profile, "Setting", "UpdateTrackRate", "250");
    EXPECT_EQ(updateTrackRate(store), 250);
}

TEST(TrackHistory, DialogFieldsAndAxisLabels)
{
    EXPECT_EQ(trackLimitText(52.3, false), "52.3");
    EXPECT_EQ(trackLimitText(52.25, true), "52,2"); // an exact half goes to the even digit
    EXPECT_EQ(trackLimitFromText("37,5"), 37.5);
    EXPECT_EQ(trackLimitFromText("-4.1"), -4.1);
    EXPECT_EQ(trackLimitFromText("x"), std::nullopt);
    // The labels run evenly from upper to lower; a count of 1 still yields both ends.
    EXPECT_EQ(trackAxisLabels(100.0, 0.0, 5, false),
              (std::vector<QString>{"100.0", "75.0", "50.0", "25.0", "0.0"}));
    EXPECT_EQ(trackAxisLabels(30.0, 20.0, 3, true), (std::vector<QString>{"30,0", "25,0", "20,0"}));
    EXPECT_EQ(trackAxisLabels(1.0, -1.0, 1, false), (std::vector<QString>{"1.0", "-1.0"}));
}

} // namespace
