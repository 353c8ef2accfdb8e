// The video document: its display mapping, its clock, captures, and every
// camera family live from its emulator and played back from a recording.

#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/formats/documentformats.h"
#include "thermavist/video/acquisition.h"
#include "thermavist/video/autofocus.h"
#include "thermavist/video/camerasources.h"
#include "thermavist/video/emulatorscene.h"
#include "thermavist/video/irvplayer.h"
#include "thermavist/video/livemapping.h"
#include "thermavist/video/usbbackends.h"
#include "thermavist/video/videocapture.h"
#include "thermavist/video/videodocument.h"
#include "thermavist/video/videoschedule.h"

#include "link_testing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using namespace tv::video;
using tv::core::DisplayRange;
using tv::core::ModelType;

// ---- live mapping -------------------------------------------------------------

DisplayRange windowOf(int upper, int lower, int median = 0)
{
    // Upper and lower go into both the window and its bounds, so one pair of numbers fixes
    // everything the mapping reads about the limits; the median defaults to 0.
    DisplayRange r;
    r.upperAD = upper;
    r.lowerAD = lower;
    r.boundUpperAD = upper;
    r.boundLowerAD = lower;
    r.medianAD = median;
    return r;
}

TEST(LiveMapping, GainAndOffsetByTheRules)
{
    // One flat frame serves every case, so the cases differ only in their switch, settings, model
    // and range.
    const std::vector<std::int16_t> frame(64, 1000);
    struct Case {
        const char *what;
        bool autoAdjust;
        LiveMappingSettings settings;
        ModelType model;
        DisplayRange range;
        float gain, offset;
    };
    // Upper equal to lower is a window of one level (upper - lower + 1); `sixty` spans 1000..1059,
    // which is 60 levels, with its median at 1030.
    const DisplayRange oneLevel = windowOf(1000, 1000, 1000);
    const DisplayRange sixty = windowOf(1059, 1000, 1030);
    // Each expected value is written as the arithmetic of its rule. For the capped case, gain 1.8
    // gives offset 128 - 1030 × 1.8 = -1726, so the median maps to 128.
    const Case cases[] = {
        // d = 1: gain 190, offset 30 max - 220 min (the sliders at their ends give the bounds).
        {"one level, manual", false, {}, ModelType::QB202, oneLevel, 190.0f, 30.0f * 1000 - 220.0f * 1000},
        // A window of 60 levels: 190 / 60 > 1.8, so 1.8 around the median.
        {"gain cap", true, {}, ModelType::QB202, sixty, 1.8f, 128.0f - 1030 * 1.8f},
        // R8 is never capped; its offset is held within +-6000.
        {"R8 offset clamp", true, {}, ModelType::R8, windowOf(3059, 3000, 3030), 190.0f / 60, -6000.0f},
        // RunMode 1: gain KValue / 64 whatever the frame.
        {"run mode 1", true, {1, 48}, ModelType::QB202, sixty, 0.75f, 80.0f - 0.75f * 1030},
        {"run mode 1 manual",
         false,
         {1, 48},
         ModelType::QB202,
         sixty,
         190.0f / 60,
         80.0f - 190.0f / 60 * 1030},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new mapping, so no smoothing history from an earlier case reaches the
        // next one.
        LiveMapping mapping(c.settings);
        mapping.setAutoAdjust(c.autoAdjust);
        const tv::analysis::LinearMap m = mapping.choose(frame, c.range, c.model);
        EXPECT_FLOAT_EQ(m.gain, c.gain);
        EXPECT_FLOAT_EQ(m.offset, c.offset);
    }
}

TEST(LiveMapping, S3AdaptiveFactorAroundTheMean)
{
    // Window 1000..1100 (r = 100 > 70): factor 255 / 100 × 128, gain × 1/128.
    const std::vector<std::int16_t> frame = {1000, 1100, 1050, 1051};
    LiveMapping mapping;
    mapping.setAutoAdjust(true);
    const tv::analysis::LinearMap m = mapping.choose(frame, windowOf(1100, 1000), ModelType::S3);
    EXPECT_FLOAT_EQ(m.gain, 2.55f);
    // 62 - 1050 × 2.55 = -2615.5 lies inside ±6000, so here the clamp leaves the offset as it is.
    EXPECT_FLOAT_EQ(m.offset, std::clamp(62.0f - 1050 * 2.55f, -6000.0f, 6000.0f));
}

TEST(LiveMapping, TrimmedMeanFromTheThirtiethFrameOnAndTheRingIsKept)
{
    LiveMapping mapping;
    mapping.setAutoAdjust(true);
    const std::vector<std::int16_t> frame(16, 0);
    // Frame i has a window of 200 + i levels: gain 190 / (201 + i), never capped.
    std::vector<float> gains;
    // Frame i spans 0..200+i, so its raw gain is 190 / (201 + i), from 190/201 at i = 0 down to
    // 190/230 at i = 29.
    for (int i = 0; i < 30; ++i) {
        const tv::analysis::LinearMap m = mapping.choose(frame, windowOf(200 + i, 0, 100), ModelType::QA104);
        gains.push_back(190.0f / float(201 + i));
        // Frames 0 to 28 return their own raw gain; only the thirtieth frame (i = 29) returns the
        // smoothed value.
        if (i < 29)
            EXPECT_FLOAT_EQ(m.gain, gains.back()) << i;
        else {
            // Of the 30 gains, the first (the largest) and the last (the smallest) are dropped,
            // and the other 28 are averaged: 0.035714287 is 1/28.
            float sum = 0;
            for (float g : gains)
                sum += g;
            // The widest window has the smallest gain, the narrowest the largest.
            EXPECT_FLOAT_EQ(m.gain, (sum - gains.front() - gains.back()) * 0.035714287f);
        }
    }
    // The ring holds all 30 entries after the thirtieth frame.
    EXPECT_EQ(mapping.ringCount(), 30);
    // Off and on again: the next frame is smoothed at once with the old entries.
    mapping.setAutoAdjust(false);
    (void)mapping.choose(frame, windowOf(200, 0), ModelType::QA104);
    // Switching the adjustment off and on again leaves the ring as it was.
    mapping.setAutoAdjust(true);
    // On its own this 101-level window would give 190/101, but it is averaged with the kept
    // entries near 190/230, so the gain comes out lower.
    const tv::analysis::LinearMap again = mapping.choose(frame, windowOf(100, 0, 50), ModelType::QA104);
    EXPECT_LT(again.gain, 190.0f / 101);
    // The window limits reported are the latest frame's, even though its gain was smoothed.
    EXPECT_EQ(mapping.windowUpperAD(), 100);
}

// ---- the clock ------------------------------------------------------------------

TEST(VideoSchedule, TimerPeriodsAndPlayedRates)
{
    // The cases show the period as 1000 / rate truncated (1000 / 3 gives 333), with a rate of 0
    // giving 1000 instead of a division by zero.
    EXPECT_EQ(timerPeriodMs(25), 40);
    EXPECT_EQ(timerPeriodMs(3), 333);
    EXPECT_EQ(timerPeriodMs(0), 1000);
    struct Case {
        const char *model;
        std::optional<int> rate;
        int ticks;
    };
    // The second argument, 7, is the answer when no rate is given (nullopt), and the answer for
    // QA104 at 80 as well; the other rates are clamped or mapped per model.
    const Case cases[] = {
        {"R8", 1, 15},           {"R8", 0, 9},      {"R8", 2, 20},
        {"R8", 150, 15},         {"R8", 5, 25},     {"S3", 9, 9},
        {"S3", 12, 7},           {"S3", 25, 25},    {"S3", 300, 25},
        {"S3", 150, 15},         {"D9", 1, 15},     {"D9", 99, 13},
        {"D9", 100, 10},         {"RV9", 13, 1},    {"RV9", 14, 1},
        {"RV9", 120, 12},        {"RV9", 2000, 13}, {"RV8", 5, 25},
        {"RV8", 120, 12},        {"RV8", 1000, 25}, {"QA104", 80, 7},
        {"R8", std::nullopt, 7},
    };
    // An absent rate prints as -1 in the failure message.
    for (const Case &c : cases)
        EXPECT_EQ(ticksPerSecond(c.model, 7, c.rate), c.ticks) << c.model << " " << c.rate.value_or(-1);
}

TEST(VideoSchedule, QA104CalibratesOnTheWideningIntervals)
{
    std::vector<std::int64_t> ticks;
    for (std::int64_t c = 1; c <= 60000; ++c)
        if (isCalibrationTick("QA104", 25, c))
            ticks.push_back(c);
    // The expected schedule: every 750 ticks up to 3750, every 1500 from 4500 to 10500, every 4500
    // from 13500 to 31500, then every 7500 from 37500 to 60000.
    std::vector<std::int64_t> expected;
    for (std::int64_t c = 750; c < 4500; c += 750)
        expected.push_back(c);
    for (std::int64_t c = 4500; c < 12000; c += 1500)
        expected.push_back(c);
    for (std::int64_t c = 13500; c < 34500; c += 4500)
        expected.push_back(c);
    for (std::int64_t c = 37500; c <= 60000; c += 7500)
        expected.push_back(c);
    EXPECT_EQ(ticks, expected);
    // R8 calibrates at 4500 but not at 750, so it does not follow QA104's early steps; QA102 gets
    // no calibration tick at 4500.
    EXPECT_TRUE(isCalibrationTick("R8", 25, 4500));
    EXPECT_FALSE(isCalibrationTick("R8", 25, 750));
    EXPECT_FALSE(isCalibrationTick("QA102", 25, 4500)); // its control page calibrates
}

// ---- auto-focus against the emulated lens ----------------------------------------

// The emulator's lens: each tick of a running motor moves it one step.
class SceneMotor final : public FocusMotor {
public:
    // The motor keeps a reference, so the scene must outlive it.
    explicit SceneMotor(EmulatorScene &scene) : m_scene(scene) {}
    void moveFirstDirection() override { m_direction = 1; }
    void moveSecondDirection() override { m_direction = -1; }
    void stop() override { m_direction = 0; }
    // Each tick moves the lens by the current direction, so it moves only between a move call and
    // stop().
    void tick() { m_scene.focusStep(m_direction); }

private:
    EmulatorScene &m_scene;
    int m_direction = 0;
};

TEST(AutoFocus, SharperFramesScoreHigherAndARunEndsNearTheBestPosition)
{
    EmulatorScene scene(160, 120);
    std::vector<std::uint16_t> counts(160 * 120);
    std::vector<std::int16_t> values(counts.size());
    // Renders the scene at a frame number and copies the counts into the signed values that
    // frameSharpness takes.
    const auto sharpnessAt = [&](std::int64_t frame) {
        scene.fill(frame, counts);
        std::copy(counts.begin(), counts.end(), values.begin());
        return frameSharpness(values, 160, 120);
    };
    // Starting at -1 means the most blurred frame only has to score above -1; each sharper blur
    // after it must score strictly higher than the one before.
    std::int64_t previous = -1;
    for (int blur = 8; blur >= 0; --blur) {
        scene.setBlur(blur);
        const std::int64_t s = sharpnessAt(0);
        EXPECT_GT(s, previous) << blur;
        previous = s;
    }

    // The run starts from two different blurs, so it must find the sharp position from either
    // distance.
    for (const int start : {4, 7}) {
        SCOPED_TRACE(start);
        scene.setBlur(start);
        SceneMotor motor(scene);
        AutoFocus focus;
        focus.start();
        int ticks = 0;
        // Each pass scores a frame and lets the focus decide, then moves the lens once; the
        // 1000-tick cap turns a run that never ends into a failure instead of a hang.
        for (; focus.running() && ticks < 1000; ++ticks) {
            focus.step(sharpnessAt(ticks), motor);
            motor.tick();
        }
        EXPECT_FALSE(focus.running());
        EXPECT_LT(ticks, 1000);
        // A finished run must leave the lens within one blur step of the sharpest position.
        EXPECT_LE(scene.blur(), 1) << "lens at " << scene.lensPosition();
    }
}

// ---- documents on emulated cameras and their recordings --------------------------

// A copy of the program's data (curves, palettes, model folders) to run against.
class VideoDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app = m_dir.path() + u'/';
        // Copies the whole data tree into the temporary folder, skipping entries that start with
        // "thermavist" and the Help folder.
        QDirIterator it(QStringLiteral(TV_APP_DIR), QDir::Files, QDirIterator::Subdirectories);
        const QDir source(QStringLiteral(TV_APP_DIR));
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = source.relativeFilePath(file);
            if (relative.startsWith(u"thermavist") || relative.startsWith(u"Help/"))
                continue;
            // QFile::copy does not create folders, so each target folder is made first.
            QDir().mkpath(QFileInfo(m_app + relative).absolutePath());
            ASSERT_TRUE(QFile::copy(file, m_app + relative)) << relative.toStdString();
        }
        m_environment.settings = &m_settings;
        m_environment.appFolder = m_app;
        // The camera sources read the copied data and run the emulators at the quick paces below.
        m_sources = std::make_unique<CameraSources>(m_app, quickPaces());
    }

    static EmulatorPaces quickPaces()
    {
        EmulatorPaces p;
        // The requested wait is ignored: every pause sleeps 1 ms, so the emulated links deliver
        // quickly and the tests stay short.
        const auto brief = [](std::chrono::microseconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        p.usb = {100.0, brief, {}};
        p.ieee1394 = {100.0, brief};
        p.rv9Frames = {30.0, brief};
        p.rv9Pictures = {30.0, brief};
        return p;
    }

    // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
    // that returns a value; callers ASSERT on the null result instead.
    std::unique_ptr<CVideoDocument> openEmulated(const char *model)
    {
        CameraOpening opening = m_sources->open(
            QString::fromLatin1(model), m_settings, [](int) {}, true);
        EXPECT_EQ(opening.outcome, CameraOpening::Outcome::Opened) << opening.message.toStdString();
        if (opening.outcome != CameraOpening::Outcome::Opened)
            return nullptr;
        auto document = std::make_unique<CVideoDocument>(m_environment, std::move(opening.device),
                                                         std::move(opening.setup));
        // The document is unpaused, so tick() renders frames right away.
        document->setPaused(false);
        return document;
    }

    // Ticks until `frames` frames were shown (or a time limit).
    static std::int64_t show(CVideoDocument &document, int frames)
    {
        // The 20-second deadline ends the loop even when a camera never renders; callers compare
        // the returned count with what they asked for.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::int64_t shown = 0;
        while (shown < frames && std::chrono::steady_clock::now() < deadline) {
            if (document.tick() == CVideoDocument::TickOutcome::Rendered)
                ++shown;
            // The calibration clock advances on every pass, rendered or not, so calibrations and
            // their waits progress during the loop.
            document.calibrationTick(200);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return shown;
    }

    QTemporaryDir m_dir;
    QString m_app;
    tv::core::MemorySettings m_settings;
    VideoEnvironment m_environment;
    std::unique_ptr<CameraSources> m_sources;
};

// What a frame of the emulated scene must show: the exact pixel (0, 0) rises by
// 2 counts a frame from the same base in every frame of one camera.
int sceneBase(const CVideoDocument &document)
{
    // A document without a camera frame number counts as frame 0. At frame 300, for example, pixel
    // (0, 0) is the base + 2 × 44.
    const std::uint32_t frame = document.cameraFrameNumber().value_or(0);
    return document.image().pixels()[0] - 2 * int(frame % 256);
}

TEST_F(VideoDocuments, EveryFamilyLiveAndPlayedShowsTheCamerasFrames)
{
    for (const char *model : {"RV8", "R8", "S3", "D9", "QA104", "QA105", "QA103", "QB201", "RV9"}) {
        SCOPED_TRACE(model);
        QString film;
        int base = 0;
        {
            std::unique_ptr<CVideoDocument> live = openEmulated(model);
            ASSERT_TRUE(live);
            ASSERT_GE(show(*live, 3), 3);
            // A QA104 or QA105 calibrates while it opens: the picture settles once it is live again.
            for (int i = 0; i < 200 && live->acquisitionMode() != 1; ++i)
                show(*live, 1);
            // Mode 1 is live acquisition; the loop above waits out a calibration that opening may
            // have started.
            EXPECT_EQ(live->acquisitionMode(), 1);
            show(*live, 1);
            // The base taken from this live frame must hold for every later live frame and every
            // played frame of the same camera.
            base = sceneBase(*live);
            const tv::core::FrameStatistics &stats = live->image().statistics();
            // The block is warmer than the background: a real spread of temperatures.
            EXPECT_GT(stats.maxTemp10, stats.minTemp10 + 50);
            // The raw counts must also spread over more than 1500, not just the temperatures.
            EXPECT_GT(stats.maxAD - stats.minAD, 1500);
            EXPECT_FALSE(live->image().renderedPicture().isNull());
            const auto started = live->startRecording(m_dir.filePath("films"), QDateTime::currentDateTime());
            ASSERT_TRUE(started.ok()) << started.error();
            film = *started;
            // The back-end counts the records it has written, which the document itself does not
            // show.
            auto *backEnd = dynamic_cast<AcquisitionBackEnd *>(&live->device());
            ASSERT_NE(backEnd, nullptr);
            // Up to 400 single frames are shown, waiting for at least six records, so the film has
            // enough frames for the playback checks.
            for (int i = 0; i < 400 && backEnd->recordsWritten() < 6; ++i)
                show(*live, 1);
            ASSERT_GE(backEnd->recordsWritten(), 6);
            for (int i = 0; i < 5; ++i) {
                show(*live, 1);
                EXPECT_EQ(sceneBase(*live), base) << "live frame " << *live->cameraFrameNumber();
            }
            // Stopping must report the film's file name, except for RV9.
            EXPECT_TRUE(live->stopRecording().contains(QFileInfo(film).fileName()) ||
                        model == std::string("RV9"));
        }
        // An RV9 film is played from the .avi with the same stem: chopped(4) drops the last four
        // characters of the path.
        const QString played = model == std::string("RV9") ? film.chopped(4) + QStringLiteral(".avi") : film;
        auto opened = CVideoDocument::openFilm(m_environment, played);
        ASSERT_TRUE(opened.ok()) << opened.error();
        CVideoDocument &document = **opened;
        EXPECT_FALSE(document.isLive());
        EXPECT_GE(document.frameCount(), 5);
        document.setPaused(false);
        for (int i = 0; i < 4; ++i) {
            // Each tick of an unpaused film renders the next recorded frame, numbered from 0.
            ASSERT_EQ(document.tick(), CVideoDocument::TickOutcome::Rendered);
            EXPECT_EQ(document.playedFrame(), i);
            // S3 and D9 recordings replace the first two values by the third.
            const bool firstTwoReplaced = model == std::string("S3") || model == std::string("D9");
            // For these two families the base check cannot hold at pixel 0, so pixel 0 is compared
            // with pixel 2 instead.
            if (firstTwoReplaced)
                EXPECT_EQ(document.image().pixels()[0], document.image().pixels()[2]);
            else
                EXPECT_EQ(sceneBase(document), base) << "played frame " << i;
        }
        EXPECT_GT(document.image().statistics().maxTemp10, document.image().statistics().minTemp10 + 50);
    }
}

TEST_F(VideoDocuments, QA104CalibrationWaitSendsContinueEveryThirdFrameThenGoesLive)
{
    std::unique_ptr<CVideoDocument> document = openEmulated("QA104");
    ASSERT_TRUE(document);
    // Opening ended with a calibration: mode 2 until its wait is over.
    EXPECT_EQ(document->acquisitionMode(), 2);
    EXPECT_TRUE(document->calibrationPending());
    auto *usb = dynamic_cast<UsbBackEnd *>(&document->device());
    ASSERT_NE(usb, nullptr);
    // Commands sent before the wait are the baseline for the count checked later.
    const std::int64_t sentBefore = usb->commandsSent();
    int continues = 0;
    std::vector<int> counters;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop runs until the document leaves mode 2, or until 20 seconds have passed.
    while (document->acquisitionMode() == 2 && std::chrono::steady_clock::now() < deadline) {
        const bool shown = document->tick() == CVideoDocument::TickOutcome::Rendered;
        // Counters are recorded only on rendered frames, and only once the wait has begun (above
        // 0); every multiple of 3 counts as a continue sent.
        if (shown && document->waitCounter() > 0) {
            counters.push_back(document->waitCounter());
            continues += document->waitCounter() % 3 == 0 ? 1 : 0;
        }
        // A 500 ms calibration step moves the wait along faster than the 200 ms that show() uses.
        document->calibrationTick(500);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(document->acquisitionMode(), 1);
    EXPECT_EQ(document->waitCounter(), -1);
    ASSERT_FALSE(counters.empty());
    // The wait ends after counter 15, so 3, 6, 9, 12 and 15 give the five continues; afterwards
    // the counter is back to -1.
    EXPECT_EQ(counters.back(), 15);
    EXPECT_EQ(continues, 5); // frames 3, 6, 9, 12, 15
    // The pause gives the back-end time to send before its commands are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_GE(usb->commandsSent() - sentBefore, 5);

    // F2 again: "K01", mode 2, and the wait begins anew.
    EXPECT_TRUE(document->calibrate());
    // Calibrating again puts the document back in mode 2, with the counter reset to -1 until the
    // new wait starts.
    EXPECT_EQ(document->acquisitionMode(), 2);
    EXPECT_EQ(document->waitCounter(), -1);
}

TEST_F(VideoDocuments, CapturesTakeTheNextFreeNumberAndReopenWithTheFramesTemperatures)
{
    std::unique_ptr<CVideoDocument> document = openEmulated("RV8");
    ASSERT_TRUE(document);
    const QString folder = m_dir.filePath("captures");
    // Capturing fails before any frame has been shown.
    EXPECT_FALSE(document->capture(folder, QDateTime::currentDateTime()).ok()); // nothing shown yet
    ASSERT_GE(show(*document, 2), 2);
    QDir().mkpath(folder);
    // A file already named CAP-1.JPG takes number 1, so the next two captures must become CAP-2
    // and CAP-3.
    tv::test::writeText(folder + QStringLiteral("/CAP-1.JPG"), "taken before");
    // With the document paused, both captures and the comparison below all see the same frame.
    document->setPaused(true);
    const auto second = document->capture(folder, QDateTime::currentDateTime());
    const auto third = document->capture(folder, QDateTime::currentDateTime());
    ASSERT_TRUE(second.ok()) << second.error();
    ASSERT_TRUE(third.ok()) << third.error();
    EXPECT_EQ(QFileInfo(*second).fileName(), QStringLiteral("CAP-2.JPG"));
    EXPECT_EQ(QFileInfo(*third).fileName(), QStringLiteral("CAP-3.JPG"));
    // The picture, zeros up to the fixed size, then the radiometric data.
    EXPECT_GT(QFileInfo(*second).size(), 172672);

    // Registering the formats on the copied data folder lets COrvexMfDoc open the capture like any
    // saved image.
    tv::core::DocumentIo io;
    tv::formats::registerDocumentFormats(io, tv::formats::keepAsRecord, m_app);
    tv::core::COrvexMfDoc reopened(m_settings);
    reopened.setIo(&io);
    ASSERT_TRUE(reopened.OnOpenDocument(*second));
    const tv::core::COrvexMfDoc &live = document->image();
    ASSERT_EQ(reopened.width(), live.width());
    // The reopened pixels must equal the live frame's pixels one for one, not just match its
    // statistics.
    EXPECT_TRUE(std::equal(live.pixels().begin(), live.pixels().end(), reopened.pixels().begin()));
    EXPECT_EQ(reopened.statistics().maxTemp10, live.statistics().maxTemp10);
    EXPECT_EQ(reopened.statistics().minTemp10, live.statistics().minTemp10);

    // An IRI family: CAP-%d.IRI, the same temperatures again.
    std::unique_ptr<CVideoDocument> qa = openEmulated("QA103");
    ASSERT_TRUE(qa);
    ASSERT_GE(show(*qa, 2), 2);
    qa->setPaused(true);
    const auto iri = qa->capture(folder, QDateTime::currentDateTime());
    ASSERT_TRUE(iri.ok()) << iri.error();
    EXPECT_EQ(QFileInfo(*iri).fileName(), QStringLiteral("CAP-1.IRI"));
    tv::core::COrvexMfDoc still(m_settings);
    still.setIo(&io);
    ASSERT_TRUE(still.OnOpenDocument(*iri));
    EXPECT_EQ(still.statistics().maxTemp10, qa->image().statistics().maxTemp10);
}

TEST(VideoCapture, NamesAndFixedSizesByFamily)
{
    EXPECT_EQ(captureNamePattern("RV8"), QStringLiteral("CAP-%1.JPG"));
    EXPECT_EQ(captureNamePattern("R8"), QStringLiteral("R8IRCAP-%1.JPG"));
    EXPECT_EQ(captureNamePattern("RV9"), QStringLiteral("RV9IRCAP-%1.JPG"));
    EXPECT_EQ(captureNamePattern("QA104"), QStringLiteral("CAP-%1.IRI"));
    EXPECT_EQ(captureFixedSize("D9"), 215348u);
    EXPECT_EQ(captureFixedSize("S3"), 71040u);
    // RV9 has no fixed capture size, as the false result shows.
    EXPECT_FALSE(captureFixedSize("RV9"));
}

} // namespace
