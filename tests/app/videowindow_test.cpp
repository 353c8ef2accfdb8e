// The live-video window in the main window: an emulated camera opened the way
// a user opens one, its commands and keys, captures, recordings played back,
// and the camera going away.

#include "thermavist/analysis/ui/orvexmfview.h"
#include "thermavist/app/appcore.h"
#include "thermavist/app/commands.h"
#include "thermavist/app/ui/imagewindow.h"
#include "thermavist/app/ui/mainwindow.h"
#include "thermavist/app/ui/videowindow.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/video/camerasources.h"
#include "thermavist/video/irvplayer.h"
#include "thermavist/video/ui/analysisrecorderwnd.h"
#include "thermavist/video/ui/trackviewdlg.h"
#include "thermavist/video/videoschedule.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include "widget_lookup.h"
#include "window_fixture.h"

using namespace tv::app;
using namespace tv::app::ui;
using tv::test::Installation;

namespace {

// The upper bound for the QTRY waits on frame counts. QTRY polls and returns as soon as its
// condition holds, so this bound only costs time when a check fails.
constexpr int kFrameWaitMs = 15000;

// Collects the texts the window would show as messages. The lambda captures this, so the Messages
// object has to be alive whenever the window calls showMessage.
struct Messages {
    QStringList texts;
    void attach(VideoWindow &window)
    {
        window.showMessage = [this](const QString &text) { texts.append(text); };
    }
};

// The newest video window.
VideoWindow *activeVideo(MainWindow &window)
{
    // Keeps the last VideoWindow in documents() order and returns nullptr when there is none.
    VideoWindow *newest = nullptr;
    for (DocumentWindow *document : window.documents())
        if (auto *video = qobject_cast<VideoWindow *>(document))
            newest = video;
    return newest;
}

// The block that asks an r8_usb or RV8 camera for command `a b`.
QByteArray commandBlock(std::uint8_t a, std::uint8_t b)
{
    // Two fixed bytes followed by a and b. For example, commandBlock(0x00, 0x03) is a four-byte
    // block ending in 00 03.
    return QByteArray::fromRawData("\x09\x29", 2) + QByteArray(1, char(a)) + QByteArray(1, char(b));
}

bool received(const tv::video::UsbCameraEmulator &camera, const QByteArray &block)
{
    // This is a prefix match, so a recorded command that carries more bytes after the block still
    // counts.
    for (const QByteArray &command : camera.commands())
        if (command.startsWith(block))
            return true;
    return false;
}

} // namespace

// Each slot builds its own Installation and MainWindow, so no camera, setting or capture file is
// shared between slots.
class VideoWindowTest : public QObject {
    Q_OBJECT

private slots:
    void emulatedCameraRunsAndItsCaptureOpensAsAnImage();
    void cameraKeysRepeatsAndFullScreen();
    void recordingPlaysBackWithItsPositionAndFrameKeys();
    void removedCameraClosesTheWindowWithTheMessage();
    void alarmSavesTheFrameOncePerInterval();
    void autoCaptureTrackViewAndRecorderFollowTheLivePicture();
};

void VideoWindowTest::emulatedCameraRunsAndItsCaptureOpensAsAnImage()
{
    Installation inst;
    MainWindow window(*inst.app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.commandState(cmd::DeviceVideo).enabled);
    // Opens the camera by the name shown in the device list; the call returns false when nothing
    // opens.
    QVERIFY(window.openDeviceVideo(QStringLiteral("QA104 (emulated)")));
    VideoWindow *video = activeVideo(window);
    QVERIFY(video);
    QCOMPARE(video->menuId(), kMenuVideo);
    // A frame rate of 25 gives 1000 ms / 25 = 40 ms per timer tick.
    QCOMPARE(video->view()->timerPeriod(), 40); // FrameRate 25
    QCOMPARE(window.statusText(), tv::core::appString(61229));
    // Frames have to have been shown before the checks on the live picture's objects and
    // statistics below.
    QTRY_VERIFY_WITH_TIMEOUT(video->document().framesShown() >= 5, kFrameWaitMs);
    // The measuring tools work on the live picture: the automatic spots are there.
    QVERIFY(video->document().image().findObject("Max"));
    QVERIFY(window.commandState(cmd::Pause).enabled);
    QVERIFY(!window.commandState(cmd::Play).enabled);
    QVERIFY(window.commandState(cmd::AddSpot).enabled);

    QVERIFY(window.runCommand(cmd::AutoAdjust));
    QVERIFY(video->document().autoAdjust());
    QVERIFY(window.commandState(cmd::AutoAdjust).checked);
    // Palette commands run from Palette1 upward, so Palette1 + 4 selects the fifth palette, which
    // the document reports as 5.
    QVERIFY(window.runCommand(cmd::Palette1 + 4));
    QCOMPARE(video->document().palette(), 5);
    // The image histogram follows the live picture.
    QVERIFY(window.runCommand(cmd::ImageHistogram));
    QVERIFY(window.commandState(cmd::ImageHistogram).checked);
    QVERIFY(window.runCommand(cmd::ShowProfile));

    // Paused, the capture holds exactly the frame shown; AfterCapture 2 opens it.
    QVERIFY(window.runCommand(cmd::Pause));
    // The picture is read after Pause, so no new frame can arrive between this read and the
    // capture.
    const int maxTemp10 = video->document().image().statistics().maxTemp10;
    QVERIFY(window.runCommand(cmd::Capture));
    auto *still = qobject_cast<ImageWindow *>(window.activeDocument());
    QVERIFY(still);
    // The first capture of an installation is named CAP-1.IRI and goes into the capture folder of
    // the application state.
    QCOMPARE(QFileInfo(still->filePath()).fileName(), QStringLiteral("CAP-1.IRI"));
    QCOMPARE(QFileInfo(still->filePath()).absolutePath(), QDir(inst.app->state().capturePath).absolutePath());
    // Equal maxima show that the opened still is the paused frame.
    QCOMPARE(still->image()->statistics().maxTemp10, maxTemp10);
}

void VideoWindowTest::cameraKeysRepeatsAndFullScreen()
{
    Installation inst;
    MainWindow window(*inst.app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openDeviceVideo(QStringLiteral("RV8 (emulated)")));
    VideoWindow *video = activeVideo(window);
    QVERIFY(video);
    QTRY_VERIFY_WITH_TIMEOUT(video->document().framesShown() >= 2, kFrameWaitMs);
    // The emulator is looked up by model code and keeps every command block the window sent it.
    const auto camera = window.cameraSources().usbEmulators()[QStringLiteral("RV8")];
    QVERIFY(camera);
    tv::video::ui::CVideoView *view = video->view();

    // F3 down: focus one way (command 2, "00 03"), once however long it is held.
    QVERIFY(view->handleKey(Qt::Key_F3, Qt::NoModifier, true, false));
    // The same key reported again with the fourth flag set, before any key-up.
    QVERIFY(view->handleKey(Qt::Key_F3, Qt::NoModifier, true, true));
    QVERIFY(view->handleKey(Qt::Key_F3, Qt::NoModifier, true, false)); // a repeat without key-up
    QTRY_VERIFY_WITH_TIMEOUT(received(*camera, commandBlock(0x00, 0x03)), 5000);
    QVERIFY(view->handleKey(Qt::Key_F3, Qt::NoModifier, false, false));
    // Releasing F3 sends a further command, the block 01 08.
    QTRY_VERIFY_WITH_TIMEOUT(received(*camera, commandBlock(0x01, 0x08)), 5000);
    // F2 up: the calibration request (command 4, "00 01").
    QVERIFY(view->handleKey(Qt::Key_F2, Qt::NoModifier, true, false));
    QVERIFY(view->handleKey(Qt::Key_F2, Qt::NoModifier, false, false));
    QTRY_VERIFY_WITH_TIMEOUT(received(*camera, commandBlock(0x00, 0x01)), 5000);
    // After the calibration request, the emulator's offset settles back to 0.
    QTRY_COMPARE_WITH_TIMEOUT(camera->offset(), 0, 5000);

    // F10 shows the frame number on every redraw.
    QSignalSpy status(video, &DocumentWindow::statusText);
    QTest::keyClick(view->imageView()->viewport(), Qt::Key_F10);
    QVERIFY(view->frameDisplay());
    QTRY_VERIFY(!status.isEmpty() && status.last().first().toString().startsWith(u"Frame:"));

    // Full screen swallows everything but Esc and F2 to F4.
    QVERIFY(window.runCommand(cmd::FullScreen));
    QVERIFY(view->isFullScreenVideo());
    // In full screen the image view sits in a separate top-level window, so keys have to be sent
    // to that window.
    QWidget *full = view->imageView()->window();
    QVERIFY(full != video->window());
    QTest::keyClick(full, Qt::Key_F10);
    // frameDisplay was switched on by the earlier F10; it is still on, which shows this F10 was
    // swallowed.
    QVERIFY(view->frameDisplay()); // not toggled
    QTest::keyClick(full, Qt::Key_Escape);
    QTRY_VERIFY(!view->isFullScreenVideo());
    // After Esc the view is back inside the video window.
    QCOMPARE(view->imageView()->window(), video->window());
}

void VideoWindowTest::recordingPlaysBackWithItsPositionAndFrameKeys()
{
    Installation inst;
    MainWindow window(*inst.app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openDeviceVideo(QStringLiteral("R8 (emulated)")));
    VideoWindow *camera = activeVideo(window);
    QVERIFY(camera);
    QTRY_VERIFY_WITH_TIMEOUT(camera->document().framesShown() >= 2, kFrameWaitMs);
    // Record toggles: this first run starts a recording and the second one stops it.
    QVERIFY(window.runCommand(cmd::Record));
    QVERIFY(camera->document().isRecording());
    const QString film = camera->document().recordingName();
    QVERIFY(film.startsWith(inst.app->state().filmPath));
    const std::int64_t before = camera->document().framesShown();
    // Twelve more frames are shown while recording, which leaves a margin over the at least 10
    // frames the playback part requires.
    QTRY_VERIFY_WITH_TIMEOUT(camera->document().framesShown() >= before + 12, kFrameWaitMs);
    // The spy is attached before the second Record so that the saved-file message is captured.
    QSignalSpy status(camera, &DocumentWindow::statusText);
    QVERIFY(window.runCommand(cmd::Record));
    QVERIFY(!camera->document().isRecording());
    QCOMPARE(status.last().first().toString(), tv::core::savedFileMessage(film));
    QVERIFY(window.runCommand(cmd::Close));
    // QTRY is used because the window may close after runCommand returns.
    QTRY_VERIFY(window.documents().isEmpty());

    QVERIFY(window.openDocument(film));
    VideoWindow *played = activeVideo(window);
    QVERIFY(played);
    tv::video::CVideoDocument &document = played->document();
    QVERIFY(!document.isLive());
    // At least 10 frames were recorded.
    QVERIFY(document.frameCount() >= 10);
    const int rate = int(document.player()->header().rate10);
    // Playback timing is derived from the model code, the frame rate of 25 and the rate10 value in
    // the recording's header.
    QCOMPARE(played->view()->ticksPerSecond(), tv::video::ticksPerSecond("R8", 25, rate));
    QSlider *position = played->view()->positionControl();
    QVERIFY(position);
    // The slider has one position per frame, counted from 0.
    QCOMPARE(position->maximum(), int(document.frameCount() - 1));
    // Record is not offered for a played-back recording.
    QVERIFY(!window.commandState(cmd::Record).enabled);

    // Waiting for frame 2 leaves a frame before the current one, so the step back below stays
    // inside the recording.
    QTRY_VERIFY(document.playedFrame() >= 2);
    QVERIFY(window.runCommand(cmd::Pause));
    QWidget *picture = played->view()->imageView()->viewport();
    const std::int64_t at = document.playedFrame();
    QTest::keyClick(picture, Qt::Key_Right);
    QCOMPARE(document.playedFrame(), at + 1);
    QTest::keyClick(picture, Qt::Key_Left);
    QTest::keyClick(picture, Qt::Key_Up);
    // Right, then Left, then Up: at + 1 - 1 - 1 = at - 1.
    QCOMPARE(document.playedFrame(), at - 1);
    QVERIFY(window.runCommand(cmd::Forward));
    // Forward steps one frame ahead, so at - 1 + 1 = at.
    QCOMPARE(document.playedFrame(), at);
    // The position control moves a paused recording at once.
    position->setSliderDown(true);
    // With the slider held down, QSlider emits sliderMoved on setSliderPosition, which stands in
    // for a drag, and the frame changes at once.
    position->setSliderPosition(1);
    QCOMPARE(document.playedFrame(), 1);
    position->setSliderDown(false);
}

void VideoWindowTest::removedCameraClosesTheWindowWithTheMessage()
{
    Installation inst;
    MainWindow window(*inst.app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openDeviceVideo(QStringLiteral("D9 (emulated)")));
    VideoWindow *video = activeVideo(window);
    QVERIFY(video);
    Messages messages;
    // The handler is attached before the unplug so that the closing message is captured.
    messages.attach(*video);
    QTRY_VERIFY_WITH_TIMEOUT(video->document().framesShown() >= 2, kFrameWaitMs);
    // The cable comes out.
    window.cameraSources().usbEmulators()[QStringLiteral("D9")]->unplug();
    // The window closes itself once the emulator reports the camera gone.
    QTRY_VERIFY_WITH_TIMEOUT(window.documents().isEmpty(), 10000);
    // Exactly one message, the one for the removed camera.
    QCOMPARE(messages.texts, QStringList{tv::core::appString(61217)});
}

void VideoWindowTest::alarmSavesTheFrameOncePerInterval()
{
    Installation inst;
    // Any frame above 0.0 °C fires; the action saves the frame.
    tv::core::Settings &settings = inst.app->settings();
    // The alarm settings are written before the MainWindow is created, so the camera document
    // reads them when it opens.
    settings.writeInt(tv::core::Store::File, QStringLiteral("Alarm"), QStringLiteral("AlarmMax"), 1);
    settings.writeInt(tv::core::Store::File, QStringLiteral("Alarm"), QStringLiteral("AlarmValueMax"), 0);
    settings.writeInt(tv::core::Store::File, QStringLiteral("Alarm"), QStringLiteral("AlarmSaveEnabled"), 1);
    MainWindow window(*inst.app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openDeviceVideo(QStringLiteral("QA103 (emulated)")));
    VideoWindow *video = activeVideo(window);
    QVERIFY(video);
    QVERIFY(!window.commandState(cmd::EnableAlarm).checked); // off when the document opens
    QVERIFY(window.runCommand(cmd::EnableAlarm));
    QVERIFY(window.commandState(cmd::EnableAlarm).checked);
    const QDir captures(inst.app->state().capturePath);
    // The first alarm save is a file ending in -1.IRI in the capture folder.
    QTRY_COMPARE_WITH_TIMEOUT(captures.entryList({QStringLiteral("*-1.IRI")}, QDir::Files).size(), 1,
                              kFrameWaitMs);
    // Within the 6 s of AlarmSaveInterval the alarm acts no more.
    const std::int64_t shown = video->document().framesShown();
    QTRY_VERIFY_WITH_TIMEOUT(video->document().framesShown() >= shown + 10, kFrameWaitMs);
    // Ten more frames have passed and there is still only one .IRI file, so the alarm saved once
    // within the interval.
    QCOMPARE(captures.entryList({QStringLiteral("*.IRI")}, QDir::Files).size(), 1);
    const QString saved = captures.entryList({QStringLiteral("*.IRI")}, QDir::Files).first();
    // The saved name is the time of saving, written as year-month-day and then hour.minute.second
    // with dots, followed by -1.IRI.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d-1\\.IRI$"))
                 .match(saved)
                 .hasMatch(),
             qPrintable(saved));
}

void VideoWindowTest::autoCaptureTrackViewAndRecorderFollowTheLivePicture()
{
    Installation inst;
    tv::core::Settings &settings = inst.app->settings();
    // Auto-capture by time is set to 1 before the window exists, so the document reads the setting
    // when it opens.
    settings.writeInt(tv::core::Store::File, QStringLiteral("AutoCapture"), QStringLiteral("Time"), 1);
    MainWindow window(*inst.app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openDeviceVideo(QStringLiteral("QA104 (emulated)")));
    VideoWindow *video = activeVideo(window);
    QVERIFY(video);
    QTRY_VERIFY_WITH_TIMEOUT(video->document().framesShown() >= 2, kFrameWaitMs);

    // Auto capture by time: FrameRate 25 x "Time" 1 = every 25 ticks, named by the time.
    QVERIFY(window.runCommand(cmd::AutoCapture));
    QVERIFY(window.commandState(cmd::AutoCapture).checked);
    QCOMPARE(video->view()->autoCaptureInterval, 25);
    const QDir captures(inst.app->state().capturePath);
    // The pattern requires a space in the name, which a time-based name has and a CAP-n name does
    // not.
    QTRY_VERIFY_WITH_TIMEOUT(!captures.entryList({QStringLiteral("* *-1.IRI")}, QDir::Files).isEmpty(),
                             kFrameWaitMs);
    QVERIFY(window.runCommand(cmd::AutoCapture));
    // Turning auto-capture off sets the interval back to 0.
    QCOMPARE(video->view()->autoCaptureInterval, 0);

    // The track view follows the automatic spots.
    QVERIFY(window.runCommand(cmd::ShowTrackView));
    QVERIFY(video->trackView() && video->trackView()->isVisible());
    QVERIFY(window.commandState(cmd::ShowTrackView).checked);
    // The Max curve appears once the track view's history has recorded the automatic spot.
    QTRY_VERIFY_WITH_TIMEOUT(video->trackView()->history().curve("Max"), kFrameWaitMs);
    if (qEnvironmentVariableIsSet("TV_SAVE_SHOTS")) { // a picture with a history worth seeing
        QTest::qWait(4000);
        tv::test::saveShot(
            *video->trackView(),
            QDir(qEnvironmentVariable("TV_SAVE_SHOTS")).filePath(QStringLiteral("track-view.png")));
        tv::test::saveShot(
            window, QDir(qEnvironmentVariable("TV_SAVE_SHOTS")).filePath(QStringLiteral("live-track.png")));
    }

    // The recorder registers the objects and, started by frames, gets a row set per frame.
    QVERIFY(window.runCommand(cmd::RecordAnalysisData));
    tv::video::ui::CAnalysisRecorderWnd *recorder = video->recorder();
    QVERIFY(recorder && recorder->isVisible());
    QVERIFY(recorder->table().isRegistered(QStringLiteral("Max")));
    // Answers the recorder's question about unsaved rows with Discard, so closing or replacing the
    // recorder never waits on a dialog.
    recorder->askUnsaved = [] { return tv::video::ui::CAnalysisRecorderWnd::CloseAnswer::Discard; };
    recorder->findChild<QRadioButton *>(QStringLiteral("byFrames"))->setChecked(true);
    // By frames with a value of 1 means the recorder takes one row set per frame.
    recorder->findChild<QSpinBox *>(QStringLiteral("value"))->setValue(1);
    QTest::mouseClick(recorder->findChild<QPushButton *>(QStringLiteral("start")), Qt::LeftButton);
    QVERIFY(video->recording().recording());
    // Waits until three frames have had their rows completed.
    QTRY_VERIFY_WITH_TIMEOUT(recorder->table().endedFrames().size() >= 3, kFrameWaitMs);
    tv::test::saveShot(
        *recorder, QDir(qEnvironmentVariable("TV_SAVE_SHOTS")).filePath(QStringLiteral("live-recorder.png")));
    const std::vector<long long> &ended = recorder->table().endedFrames();
    QVERIFY(std::is_sorted(ended.begin(), ended.end()));
    // Sorted and free of equal neighbours together mean the frame numbers strictly increase.
    QVERIFY(std::adjacent_find(ended.begin(), ended.end()) == ended.end()); // never one frame twice
    QTest::mouseClick(recorder->findChild<QPushButton *>(QStringLiteral("stop")), Qt::LeftButton);
    QVERIFY(!video->recording().recording());
    // Stopping also sets the recording interval back to 0.
    QCOMPARE(video->recording().interval(), 0);
    // Opening the recorder again replaces the window.
    const QPointer<tv::video::ui::CAnalysisRecorderWnd> previous = recorder;
    QVERIFY(window.runCommand(cmd::RecordAnalysisData));
    QVERIFY(previous.isNull());
    QVERIFY(video->recorder() && video->recorder()->isVisible());
}

// QTEST_MAIN creates the QApplication and runs each slot in turn; the class is declared in this
// .cpp file, so the moc output is included here.
QTEST_MAIN(VideoWindowTest)
#include "videowindow_test.moc"
