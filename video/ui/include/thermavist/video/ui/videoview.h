#pragma once

// The window of a live camera or a played recording: the picture with its
// measuring objects (the still-image view over the document's current frame),
// the position control of a played file, and the clock that pulls frames. Each
// tick runs the document's part, then the view's duties: automatic
// calibration, the wait after a QA104/QA105 calibration, the track and
// recorder hooks, auto-focus, the redraw, and every 15 ticks the objects.

#include "thermavist/analysis/objectdefaults.h"
#include "thermavist/video/autofocus.h"
#include "thermavist/video/videodocument.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QSlider;

namespace tv::analysis::ui {
class COrvexMfView;
}

namespace tv::video {
class CSerialCtrl;
}

namespace tv::video::ui {

// What the view reads from the settings when it is created.
struct VideoViewSettings {
    int frameRate = 25;        // FrameRate
    int updateTrackRate = 120; // UpdateTrackRate, milliseconds
    bool autoCalibrate = true; // AutoCalibrate of the settings file
    QString capturePath;       // CapturePath
    QString filmPath;          // FilmPath
    QString programFolder;     // with '/'
    analysis::ObjectDefaults objectDefaults;
};
// The settings above from both stores (defaults: folders "IRVideo" and "Capture" in the program folder).
VideoViewSettings readVideoViewSettings(const core::Settings &settings, const QString &programFolder);

class CVideoView : public QWidget {
    Q_OBJECT

public:
    CVideoView(CVideoDocument &document, VideoViewSettings settings, QWidget *parent = nullptr);
    ~CVideoView() override;

    CVideoDocument &document() { return m_document; }
    analysis::ui::COrvexMfView *imageView() const { return m_view; }
    QSlider *positionControl() const { return m_position; }

    // The timer set-up: the serial port of a QA102, unpausing, the rate, the timer.
    void start();
    // Stops the timer, a recording and the serial port (before the window closes).
    void stop();
    bool running() const { return m_timer.isActive(); }
    int ticksPerSecond() const { return m_ticksPerSecond; }
    int timerPeriod() const { return m_timer.interval(); }
    // One timer tick: the document's part, then the view's.
    void runTick();

    // --- Commands ---------------------------------------------------------
    void togglePlay();
    void stepForward();
    void stepBackward();
    void toggleRecord();
    void capture();
    void calibrate();
    void toggleAutoAdjust();
    void setPalette(int number);
    void startAutoFocus();
    const AutoFocus &autoFocus() const { return m_autoFocus; }
    void toggleFrameDisplay();
    bool frameDisplay() const { return m_frameDisplay; }
    void setFullScreen(bool on);
    bool isFullScreenVideo() const { return m_fullScreen != nullptr; }
    // The serial port of a QA102 (nullptr when it could not be opened).
    CSerialCtrl *serialPort() const { return m_serial.get(); }

    // --- Hooks of the alarm, track and recorder duties -----------------------
    std::function<void()> trackUpdate;  // at most every UpdateTrackRate ms
    std::function<void()> graphsUpdate; // every 15 ticks: the profile and histogram windows
    // Analysis-data recording, every tick: the recording keeps its own pace.
    std::function<void(std::int64_t tick)> dataTick;
    std::function<void()> autoCapture; // the timed save
    int autoCaptureInterval = 0;       // ticks; 0 none
    // The injectable milliseconds clock of the track rate (tests).
    std::function<std::int64_t()> clockMs;

    // Key handling of the view, also reached from the full-screen window.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers, bool pressed, bool autoRepeat);

signals:
    void statusText(const QString &text);
    // The camera is gone or failed: the message to show, then the window closes.
    void deviceLost(const QString &message);
    // A capture was written (the window decides by AfterCapture what follows).
    void captured(const QString &path);
    void failed(const QString &message);
    // A command of the window's menus that a key stands for (F5 control pages…).
    void commandRequested(int key);
    void stateChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The focus motor of the document's camera, as auto-focus drives it.
    class DocumentMotor final : public FocusMotor {
    public:
        explicit DocumentMotor(CVideoDocument &document) : m_document(document) {}
        void moveFirstDirection() override { m_document.focusFirstDirection(); }
        void moveSecondDirection() override { m_document.focusSecondDirection(); }
        void stop() override { m_document.focusStop(); }

    private:
        CVideoDocument &m_document;
    };

    void viewPart();
    void showStatus();
    void openSerialPort();
    void watchDevice();
    void onDeviceError(const QString &reason);
    bool focusKey(int key, bool pressed);
    bool serviceKey(int key, bool pressed);

    CVideoDocument &m_document;
    VideoViewSettings m_settings;
    analysis::ui::COrvexMfView *m_view = nullptr;
    QSlider *m_position = nullptr;
    QTimer m_timer;
    int m_ticksPerSecond = 25;
    std::unique_ptr<CSerialCtrl> m_serial;
    AutoFocus m_autoFocus;
    DocumentMotor m_motor;
    bool m_frameDisplay = false;
    std::array<bool, 2> m_holdFocus{}; // R8: F3 / F4 held
    int m_lastKeyDown = 0;
    std::int64_t m_lastTrackMs = 0;
    QElapsedTimer m_elapsed;
    bool m_deviceLost = false;
    QPointer<QWidget> m_fullScreen;
};

} // namespace tv::video::ui
