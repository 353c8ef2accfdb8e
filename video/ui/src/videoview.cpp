/*
 * Shows a video document's frames, live from a camera or played from a recording, and drives the
 * document from a timer. start picks the tick rate from the camera model, the frame rate and any
 * recording rate, and each timeout runs runTick. runTick advances the document, then viewPart does
 * the per-tick work in a fixed order: calibration and held focus, track view, auto-focus, objects
 * and statistics, redraw and status, analysis data and auto capture. Keys from the view, the
 * picture or the full-screen window reach handleKey, which maps them to model-specific camera
 * commands, focus moves, calibration and frame stepping. A frameless full-screen window borrows
 * the picture widget and gives it back when it closes, and a QA102 serial port is opened in start
 * and closed in stop.
 */
#include "thermavist/video/ui/videoview.h"

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/ui/orvexmfview.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/core/units.h"
#include "thermavist/video/acquisition.h"
#include "thermavist/video/ieee1394backends.h"
#include "thermavist/video/irvplayer.h"
#include "thermavist/video/modelsettings.h"
#include "thermavist/video/serialcommands.h"
#include "thermavist/video/serialctrl.h"
#include "thermavist/video/videoschedule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

namespace tv::video::ui {

namespace {

const QString kSetting = QStringLiteral("Setting");

bool oneOf(std::string_view code, std::initializer_list<std::string_view> codes)
{
    // A linear search of the short list of model codes.
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The full-screen window: the picture alone, and only the keys that make
// sense there reach the view.
class FullScreenWindow final : public QWidget {
public:
    FullScreenWindow(CVideoView &view, QWidget *picture) : m_view(view), m_picture(picture)
    {
        // close() deletes the window, and its destructor calls giveBack.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowFlag(Qt::FramelessWindowHint);
        setStyleSheet(QStringLiteral("background: black;"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_home = picture->parentWidget();
        // Remembers where the picture sat in its home layout; -1 when there is no home or no
        // layout.
        m_homeIndex = m_home && m_home->layout() ? m_home->layout()->indexOf(picture) : -1;
        layout->addWidget(picture);
    }
    ~FullScreenWindow() override { giveBack(); }

    // The picture goes back into the video window.
    void giveBack()
    {
        // Does nothing once either widget is gone or the picture is no longer a child of this
        // window, so the second call made from the destructor after setFullScreen(false) is
        // harmless.
        if (m_home && m_picture && m_picture->parentWidget() == this) {
            m_picture->setParent(m_home);
            // Index -1 becomes 0, the top of the layout; stretch 1 gives the picture the space it
            // had before.
            if (auto *home = qobject_cast<QVBoxLayout *>(m_home->layout()))
                home->insertWidget(std::max(m_homeIndex, 0), m_picture, 1);
            // setParent hides the widget, so it has to be shown again.
            m_picture->show();
        }
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { forward(event, true); }
    void keyReleaseEvent(QKeyEvent *event) override { forward(event, false); }

private:
    void forward(QKeyEvent *event, bool pressed)
    {
        // Only Ctrl and Shift break plainness; Alt with F3 still reaches the view.
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
        const int key = event->key();
        // Only the press leaves full screen; the matching release is swallowed.
        if (key == Qt::Key_Escape) {
            if (pressed)
                m_view.setFullScreen(false);
            return;
        }
        // Everything else but F2 to F4 stays here.
        if (plain && key >= Qt::Key_F2 && key <= Qt::Key_F4)
            m_view.handleKey(key, event->modifiers(), pressed, event->isAutoRepeat());
    }

    CVideoView &m_view;
    QPointer<QWidget> m_picture;
    QPointer<QWidget> m_home;
    int m_homeIndex = -1;
};

} // namespace

VideoViewSettings readVideoViewSettings(const core::Settings &settings, const QString &programFolder)
{
    using core::Store;
    VideoViewSettings s;
    s.programFolder = programFolder;
    // Frame and track rates come from the profile store and AutoCalibrate from the settings file;
    // defaults are 25, 120 ms and on. programFolder is joined to the folder names without a
    // separator.
    s.frameRate = settings.readInt(Store::Profile, kSetting, QStringLiteral("FrameRate"), 25);
    s.updateTrackRate = settings.readInt(Store::Profile, kSetting, QStringLiteral("UpdateTrackRate"), 120);
    s.autoCalibrate = settings.readInt(Store::File, kSetting, QStringLiteral("AutoCalibrate"), 1) != 0;
    s.filmPath = settings.readString(Store::Profile, kSetting, QStringLiteral("FilmPath"),
                                     programFolder + QStringLiteral("IRVideo"));
    s.capturePath = settings.readString(Store::Profile, kSetting, QStringLiteral("CapturePath"),
                                        programFolder + QStringLiteral("Capture"));
    return s;
}

CVideoView::CVideoView(CVideoDocument &document, VideoViewSettings settings, QWidget *parent)
    : QWidget(parent), m_document(document), m_settings(std::move(settings)), m_motor(document)
{
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Filters on both the picture and its viewport route their key events through eventFilter.
    m_view = new analysis::ui::COrvexMfView(document.image(), m_settings.objectDefaults,
                                            m_settings.programFolder, this);
    m_view->setObjectName(QStringLiteral("videoPicture"));
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    layout->addWidget(m_view, 1);
    if (m_document.player()) {
        m_position = new QSlider(Qt::Horizontal, this);
        m_position->setObjectName(QStringLiteral("position"));
        m_position->setToolTip(tr("Frame of the recording"));
        // An empty recording still gets the valid range 0 to 0.
        m_position->setRange(0, int(std::max<std::int64_t>(m_document.frameCount() - 1, 0)));
        connect(m_position, &QSlider::sliderMoved, this, [this](int frame) {
            m_document.setPosition(frame);
            // A paused recording shows the frame it was moved to at once.
            if (m_document.paused())
                runTick();
        });
        layout->addWidget(m_position);
    }
    // PreciseTimer keeps the tick period close to the computed milliseconds.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CVideoView::runTick);
    // Fallback clock for track updates when clockMs is not set.
    m_elapsed.start();
    resize(m_view->sizeHint());
}

CVideoView::~CVideoView()
{
    stop();
    // The window's destructor body runs before its children are deleted, so giveBack first moves
    // the picture back into this view; deleting null is harmless when the window is already gone.
    delete m_fullScreen.data();
}

void CVideoView::start()
{
    if (m_document.player()) {
        IrvPlayer *player = m_document.player();
        // The callback only queues stateChanged on this view's event loop and does not emit it
        // directly.
        player->onPausedAtEnd = [this] {
            QMetaObject::invokeMethod(
                this, [this] { emit stateChanged(); }, Qt::QueuedConnection);
        };
    } else {
        watchDevice();
    }
    if (m_document.modelCode() == "QA102")
        openSerialPort();
    m_document.setPaused(false);
    std::optional<int> played;
    // A recording contributes its header rate to the tick rate; live cameras pass none.
    if (m_document.player())
        played = int(m_document.player()->header().rate10);
    m_ticksPerSecond = video::ticksPerSecond(m_document.modelCode(), m_settings.frameRate, played);
    m_timer.start(timerPeriodMs(m_ticksPerSecond));
    emit stateChanged();
}

void CVideoView::stop()
{
    m_timer.stop();
    // An active recording is stopped here and its status text is emitted.
    if (m_document.isRecording())
        emit statusText(m_document.stopRecording());
    if (m_serial)
        m_serial->Close();
    m_serial.reset();
    // Clearing sendSerial stops the document from writing to the closed port.
    m_document.sendSerial = {};
}

void CVideoView::openSerialPort()
{
    const QA102Settings qa102 = m_document.setup().qa102;
    auto serial = std::make_unique<CSerialCtrl>();
    // The port is kept only if it opens and monitoring starts; otherwise failed carries
    // string-table text 213, and sendSerial is left as it was.
    if (!serial->Open(qa102.port) || !serial->StartMonitoring()) {
        emit failed(core::appString(213));
        return;
    }
    m_serial = std::move(serial);
    // m_serial is checked on every call because stop resets it.
    m_document.sendSerial = [this](const QByteArray &text) {
        if (m_serial)
            m_serial->Write(commandBlock(std::string_view(text.constData(), std::size_t(text.size()))));
    };
}

void CVideoView::watchDevice()
{
    // Only acquisition back ends report device errors; any other device gets no handler.
    auto *backEnd = dynamic_cast<AcquisitionBackEnd *>(&m_document.device());
    if (!backEnd)
        return;
    // The QPointer makes a queued call that arrives after the view is destroyed do nothing.
    QPointer<CVideoView> self(this);
    // The call is queued on the application object, which lives in the GUI thread, so
    // onDeviceError runs there.
    backEnd->setDeviceErrorHandler([self](const QString &reason) {
        // The producer's thread: the window learns it on its own.
        QMetaObject::invokeMethod(
            qApp,
            [self, reason] {
                if (self)
                    self->onDeviceError(reason);
            },
            Qt::QueuedConnection);
    });
}

void CVideoView::onDeviceError(const QString &reason)
{
    // Only the first loss is reported; later errors and ticks that find the device closed are
    // ignored.
    if (m_deviceLost)
        return;
    m_deviceLost = true;
    m_timer.stop();
    Q_UNUSED(reason);
    // The reason text is dropped, and the message shown comes from the string table.
    emit deviceLost(core::appString(61217));
}

void CVideoView::runTick()
{
    const CVideoDocument::TickOutcome outcome = m_document.tick();
    // Once the document reports Stopped, no further tick work runs until start restarts the timer.
    if (outcome == CVideoDocument::TickOutcome::Stopped) {
        m_timer.stop();
        emit stateChanged();
        return;
    }
    // A live device that is found closed counts as lost even when no error callback arrived.
    if (m_document.isLive() && !m_document.device().IsOpen() && !m_deviceLost) {
        onDeviceError({});
        return;
    }
    // setValue does not emit sliderMoved, so this update does not feed back into setPosition.
    if (m_position && m_document.player())
        m_position->setValue(int(std::max<std::int64_t>(m_document.player()->position(), 0)));
    viewPart();
}

void CVideoView::viewPart()
{
    const std::int64_t tick = m_document.tickCount();
    const std::string_view code = m_document.modelCode();
    const bool live = m_document.isLive();
    // 1. Automatic calibration, and the R8's held focus directions.
    if (live && m_settings.autoCalibrate && isCalibrationTick(code, m_ticksPerSecond, tick))
        calibrate();
    // While F3 or F4 is held on an R8, a focus step is sent every fifth tick.
    if (live && code == "R8" && tick % 5 == 0) {
        if (m_holdFocus[0])
            m_document.focusFirstDirection();
        if (m_holdFocus[1])
            m_document.focusSecondDirection();
    }
    // 2. The wait after a QA104/QA105 calibration.
    if (live)
        m_document.calibrationTick();
    // 3. The track view.
    const std::int64_t now = clockMs ? clockMs() : m_elapsed.elapsed();
    // Runs only when trackUpdate is set: with a rate of 120 and the last update at 1000 ms, the
    // next comes at 1120 ms or later.
    if (trackUpdate && now - m_lastTrackMs >= m_settings.updateTrackRate) {
        m_lastTrackMs = now;
        trackUpdate();
    }
    // 4. Auto-focus.
    if (m_autoFocus.running()) {
        const core::COrvexMfDoc &image = m_document.image();
        // Each tick feeds the current frame's sharpness to the auto-focus, which moves the motor;
        // its end is announced with stateChanged.
        m_autoFocus.step(frameSharpness(image.pixels(), image.width(), image.height()), m_motor);
        if (!m_autoFocus.running())
            emit stateChanged();
    }
    // 5. Redraw; 6. every 15 ticks the objects and statistics.
    if (tick % 15 == 0) {
        // On ticks 0, 15, 30 and so on.
        m_document.recomputeObjects();
        if (graphsUpdate)
            graphsUpdate();
    }
    m_view->refresh();
    // The status is emitted only while the view is in the active window or full screen is on.
    if (isActiveWindow() || m_fullScreen)
        showStatus();
    // 7. Analysis data; 8. auto capture.
    if (dataTick)
        dataTick(tick);
    // An interval of 0 or less turns auto capture off; with 100, it runs on ticks 0, 100, 200 and
    // so on.
    if (autoCapture && autoCaptureInterval > 0 && tick % autoCaptureInterval == 0)
        autoCapture();
}

void CVideoView::showStatus()
{
    if (m_frameDisplay)
        emit statusText(QStringLiteral("Frame:%1").arg(m_document.playedFrame()));
}

void CVideoView::togglePlay()
{
    m_document.setPaused(!m_document.paused());
    emit stateChanged();
}

void CVideoView::stepForward()
{
    // Paused, the player hands out the frame it moved to.
    if (m_document.stepForward())
        runTick();
    emit stateChanged();
}

void CVideoView::stepBackward()
{
    if (m_document.stepBackward())
        runTick();
    emit stateChanged();
}

void CVideoView::toggleRecord()
{
    if (m_document.isRecording()) {
        emit statusText(m_document.stopRecording());
    } else {
        const core::Result<QString> started =
            m_document.startRecording(m_settings.filmPath, QDateTime::currentDateTime());
        if (!started)
            emit failed(QString::fromStdString(started.error()));
        else
            emit statusText(tr("Recording to %1").arg(*started));
    }
    emit stateChanged();
}

void CVideoView::capture()
{
    const core::Result<QString> written =
        m_document.capture(m_settings.capturePath, QDateTime::currentDateTime());
    if (!written) {
        emit failed(QString::fromStdString(written.error()));
        return;
    }
    emit statusText(core::savedFileMessage(*written));
    emit captured(*written);
}

void CVideoView::calibrate()
{
    m_document.calibrate();
}

void CVideoView::toggleAutoAdjust()
{
    m_document.setAutoAdjust(!m_document.autoAdjust());
    emit stateChanged();
}

void CVideoView::setPalette(int number)
{
    m_document.setPalette(number);
    m_view->refresh();
    emit stateChanged();
}

void CVideoView::startAutoFocus()
{
    if (!m_document.isLive())
        return;
    m_autoFocus.start();
    emit stateChanged();
}

void CVideoView::toggleFrameDisplay()
{
    m_frameDisplay = !m_frameDisplay;
    showStatus();
}

void CVideoView::setFullScreen(bool on)
{
    // Asking for the state already in place does nothing.
    if (on == (m_fullScreen != nullptr))
        return;
    if (!on) {
        // giveBack runs before close, because close deletes the window.
        static_cast<FullScreenWindow *>(m_fullScreen.data())->giveBack();
        m_fullScreen->close();
        m_fullScreen = nullptr;
        setFocus();
        emit stateChanged();
        return;
    }
    // Building the window moves the picture into it, out of this view's layout.
    auto *window = new FullScreenWindow(*this, m_view);
    m_fullScreen = window;
    if (QScreen *screen = this->screen())
        window->setGeometry(screen->geometry());
    window->showFullScreen();
    window->setFocus();
    emit stateChanged();
}

bool CVideoView::focusKey(int key, bool pressed)
{
    const std::string_view code = m_document.modelCode();
    const bool first = key == Qt::Key_F3;
    // These models move focus while the key is pressed and stop on release: F3 is the first
    // direction and F4 the second. QA104 and QA105 do this only live.
    if (oneOf(code, {"QA103", "QA101", "RV8", "S3", "D9"}) ||
        (oneOf(code, {"QA104", "QA105"}) && m_document.isLive())) {
        if (!pressed)
            m_document.focusStop();
        else if (first)
            m_document.focusFirstDirection();
        else
            m_document.focusSecondDirection();
        return true;
    }
    if (code == "R8") {
        // On an R8 the keys only set flags that viewPart acts on; releasing F3 clears both
        // directions, and releasing F4 clears only the second.
        if (pressed)
            m_holdFocus[first ? 0 : 1] = true;
        else if (first)
            m_holdFocus = {false, false};
        else
            m_holdFocus[1] = false;
        return true;
    }
    return false;
}

bool CVideoView::serviceKey(int key, bool pressed)
{
    // Service keys act only on a press, live, on a QA104 or QA105.
    if (!pressed || !m_document.isLive() || !oneOf(m_document.modelCode(), {"QA104", "QA105"}))
        return false;
    switch (key) {
    case Qt::Key_F6: m_document.setAcquisitionMode(2); return true;
    case Qt::Key_F7: m_document.setAcquisitionMode(3); return true;
    // G, Q, X and Y all select acquisition mode 0.
    case Qt::Key_G:
    case Qt::Key_Q:
    case Qt::Key_X:
    case Qt::Key_Y: m_document.setAcquisitionMode(0); return true;
    case Qt::Key_K: m_document.setRequestFlag(0); return true;
    case Qt::Key_N: m_document.setRequestFlag(1); return true;
    default: return false;
    }
}

bool CVideoView::handleKey(int key, Qt::KeyboardModifiers modifiers, bool pressed, bool autoRepeat)
{
    // A key-down that repeats the last one without a key-up is ignored.
    if (pressed) {
        // A second F3 press with no release in between is ignored, the release clears it, and the
        // next press counts again; pressing a different key replaces the remembered one.
        if (autoRepeat || key == m_lastKeyDown)
            return true;
        m_lastKeyDown = key;
    } else {
        if (autoRepeat)
            return true;
        if (key == m_lastKeyDown)
            m_lastKeyDown = 0;
    }
    const std::string_view code = m_document.modelCode();
    const bool live = m_document.isLive();
    // Any Ctrl+Shift combination goes only to serviceKey, which decides whether it is consumed.
    if ((modifiers & Qt::ControlModifier) && (modifiers & Qt::ShiftModifier))
        return serviceKey(key, pressed);
    switch (key) {
    case Qt::Key_F2:
        // F2 calibrates on release and only live, but it is consumed either way.
        if (!pressed && live)
            calibrate();
        return true;
    case Qt::Key_F3:
    case Qt::Key_F4: return focusKey(key, pressed);
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
        // QA102 emits on press, F5 always and F6 to F8 only live. QA101 emits F5, F6 and F8 on
        // release, live or not, and QA104/QA105 emit F5 on release.
        if (code == "QA102" && (key == Qt::Key_F5 || live) && pressed)
            emit commandRequested(key);
        else if (code == "QA101" && !pressed && live && key == Qt::Key_F7) {
            // A live QA101 sends the range command straight to the IEEE 1394 back end when that is
            // the device in use.
            if (auto *camera = dynamic_cast<Ieee1394BackEnd *>(&m_document.device()))
                camera->sendCommand(Ieee1394BackEnd::Range);
        } else if ((code == "QA101" && !pressed && key != Qt::Key_F7) ||
                   (oneOf(code, {"QA104", "QA105"}) && !pressed && key == Qt::Key_F5))
            emit commandRequested(key);
        return true;
    case Qt::Key_F10:
        if (pressed)
            toggleFrameDisplay();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Arrows step only a paused recording; otherwise they stay unhandled and reach the
        // widgets.
        if (!pressed || !m_document.paused() || !m_document.player())
            return false;
        if (key == Qt::Key_Left || key == Qt::Key_Up)
            stepBackward();
        else
            stepForward();
        return true;
    default: return false;
    }
}

void CVideoView::keyPressEvent(QKeyEvent *event)
{
    // Keys handleKey leaves unhandled go on to the base class.
    if (!handleKey(event->key(), event->modifiers(), true, event->isAutoRepeat()))
        QWidget::keyPressEvent(event);
}

void CVideoView::keyReleaseEvent(QKeyEvent *event)
{
    if (!handleKey(event->key(), event->modifiers(), false, event->isAutoRepeat()))
        QWidget::keyReleaseEvent(event);
}

bool CVideoView::eventFilter(QObject *watched, QEvent *event)
{
    // The picture has the keyboard most of the time; the camera keys are the view's.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && !m_fullScreen) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool pressed = event->type() == QEvent::KeyPress;
        const int k = key->key();
        // F2 to F10, or any key with both Ctrl and Shift held.
        const bool cameraKey =
            (k >= Qt::Key_F2 && k <= Qt::Key_F10) ||
            ((key->modifiers() & Qt::ControlModifier) && (key->modifiers() & Qt::ShiftModifier));
        const bool stepKey =
            (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down) &&
            m_document.paused() && m_document.player();
        // Whether the event is consumed follows handleKey's result; F9, for example, is unhandled
        // there and still reaches the picture.
        if (cameraKey || stepKey)
            return handleKey(k, key->modifiers(), pressed, key->isAutoRepeat());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tv::video::ui
