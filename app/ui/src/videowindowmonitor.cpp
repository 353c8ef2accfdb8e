// The live window's unattended duties: the temperature alarm, auto capture,
// the track view and the analysis-data recorder.

#include "thermavist/app/commands.h"
#include "thermavist/app/ui/videowindow.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/video/objectreading.h"
#include "thermavist/video/ui/alarmsettingdlg.h"
#include "thermavist/video/ui/analysisrecorderwnd.h"
#include "thermavist/video/ui/autocapturesetdlg.h"
#include "thermavist/video/ui/trackviewdlg.h"

#include <QDateTime>
#include <QDir>
#include <QSoundEffect>

namespace tv::app::ui {

// Wires the live window's monitoring into its command table and into callbacks on the view.
// installMonitoring builds the temperature alarm from stored settings and registers the handlers.
// The view then drives timedSave, updateTrackView and recorderTick through the callbacks it is
// given here. The track view and recorder windows are made on first use and kept in pointers, so
// every handler and callback tests those pointers before touching them. Auto capture and alarm
// saves both end in timedSave, which stamps the file with the current time and may list it.
// testAlarm does nothing until installMonitoring has created m_alarm.
void VideoWindow::installMonitoring()
{
    const video::VideoEnvironment &env = m_context.environment;
    CommandHandlers &h = m_viewCommands;
    // Settings are read from storage only here; later changes reach the alarm through
    // applySettings in the AlarmSetting handler.
    m_alarm =
        std::make_unique<video::TemperatureAlarm>(video::AlarmSettings::read(*env.settings), env.appFolder);
    h.on(
        cmd::EnableAlarm, [this](int) { m_alarm->toggle(); },
        [this](int, CommandState &state) {
            // Offered only while the document is live, matching testAlarm, which ignores still
            // documents.
            state.enabled = m_document->isLive();
            state.checked = m_alarm->enabled();
        });
    h.on(cmd::AlarmSetting, [this](int) {
        const video::VideoEnvironment &environment = m_context.environment;
        // The dialog gets the negated decimalPoint flag, as the track view and recorder also do;
        // an empty optional (cancel) leaves the alarm untouched.
        if (const std::optional<video::AlarmSettings> chosen =
                video::ui::CAlarmSettingDlg::ask(m_alarm->settings(), !environment.decimalPoint, this))
            m_alarm->applySettings(*chosen, *environment.settings);
    });

    h.on(
        cmd::AutoCapture,
        [this](int) {
            // The settings are reread from storage on every toggle, so values saved by
            // AutoCaptureSetting apply the next time capture is switched on. The view's frame rate
            // goes in with them.
            m_autoCapture.toggle(video::AutoCaptureSettings::read(*m_context.environment.settings),
                                 m_context.view.frameRate);
            // The view keeps its own copy of the interval, so it must be copied again after every
            // change to the capture object.
            m_view->autoCaptureInterval = m_autoCapture.interval();
        },
        [this](int, CommandState &state) { state.checked = m_autoCapture.enabled(); });
    h.on(cmd::AutoCaptureSetting, [this](int) {
        core::Settings &settings = *m_context.environment.settings;
        const std::optional<video::AutoCaptureSettings> chosen =
            video::ui::CAutoCaptureSetDlg::ask(video::AutoCaptureSettings::read(settings), this);
        if (!chosen)
            return;
        // Written to storage before the capture object is told, so the next toggle, which rereads
        // storage, sees the same values.
        chosen->write(settings);
        m_autoCapture.settingsChanged(*chosen, m_context.view.frameRate);
        m_view->autoCaptureInterval = m_autoCapture.interval();
    });
    // Each of the three view callbacks set here lands in a handler that first checks its own
    // preconditions, so the view may call them at any time.
    m_view->autoCapture = [this] { timedSave(); };

    h.on(
        cmd::ShowTrackView, [this](int) { toggleTrackView(); },
        [this](int, CommandState &state) { state.checked = m_track && m_track->isVisible(); });
    m_view->trackUpdate = [this] { updateTrackView(); };

    h.on(
        cmd::RecordAnalysisData, [this](int) { openRecorder(); },
        [this](int, CommandState &state) { state.checked = m_recorder && m_recorder->isVisible(); });
    m_view->dataTick = [this](std::int64_t tick) { recorderTick(tick); };
}

void VideoWindow::testAlarm()
{
    // Does nothing without an alarm, while the alarm is off, or on a still document.
    if (!m_alarm || !m_alarm->enabled() || !m_document->isLive())
        return;
    const core::FrameStatistics &stats = m_document->image().statistics();
    // Statistics hold tenths of a degree, e.g. maxTemp10 = 853 reaches the alarm as 85.3.
    const video::AlarmOutcome outcome = m_alarm->afterFrame(stats.maxTemp10 * 0.1, stats.minTemp10 * 0.1);
    // When act is false there is no sound, message or save for this frame.
    if (!outcome.act)
        return;
    if (outcome.playSound) {
        // The effect is created once, from the sound path of the first outcome that asks for
        // sound; later outcomes reuse that effect.
        if (!m_alarmSound) {
            m_alarmSound = new QSoundEffect(this);
            m_alarmSound->setSource(QUrl::fromLocalFile(outcome.soundPath));
        }
        // A sound already playing is not interrupted.
        if (!m_alarmSound->isPlaying())
            m_alarmSound->play();
    }
    // Only the crossed side is reported: High names the maximum, and any other crossing names the
    // minimum, each with one decimal.
    emit statusText(
        outcome.crossing == video::AlarmCrossing::High
            ? tr("Alarm: the maximum %1 is above the limit.").arg(stats.maxTemp10 * 0.1, 0, 'f', 1)
            : tr("Alarm: the minimum %1 is below the limit.").arg(stats.minTemp10 * 0.1, 0, 'f', 1));
    if (outcome.save)
        timedSave();
}

void VideoWindow::timedSave()
{
    // Saves into the capture folder, stamped with the current time; the result carries either the
    // saved path or an error text.
    const core::Result<QString> saved =
        m_document->timedSave(m_context.view.capturePath, QDateTime::currentDateTime());
    emit statusText(saved ? core::savedFileMessage(*saved) : QString::fromStdString(saved.error()));
    // The saved path goes to listCapture only when afterCapture is 1 and a callback is set. A
    // failure only shows its error text.
    if (saved && m_context.afterCapture == 1 && m_context.listCapture)
        m_context.listCapture(*saved);
}

void VideoWindow::toggleTrackView()
{
    // After the first call, the same dialog is only shown or hidden, so it keeps its state.
    if (m_track) {
        m_track->setVisible(!m_track->isVisible());
        return;
    }
    // Built with the default history length, the view's track update rate and the capture folder.
    // Qt::Tool makes it a floating tool window.
    m_track =
        new video::ui::CTrackViewDlg(video::TrackHistory::kDefaultLength, m_context.view.updateTrackRate,
                                     !m_context.environment.decimalPoint, m_context.view.capturePath, this);
    m_track->setWindowFlag(Qt::Tool);
    m_track->resize(m_track->sizeHint());
    // Centred over the main window.
    const QRect over = window()->frameGeometry();
    // Moved back by half its size so that its centre lands on the window's centre. For example, a
    // 400 × 300 dialog over a frame centred at (800, 450) moves to (600, 300).
    m_track->move(over.center() - QPoint(m_track->width() / 2, m_track->height() / 2));
    m_track->show();
}

void VideoWindow::updateTrackView()
{
    // A hidden or missing track view receives no updates.
    if (!m_track || !m_track->isVisible())
        return;
    const core::COrvexMfDoc &image = m_document->image();
    // Unlike the alarm, this passes the raw tenths, together with the current wall-clock time in
    // milliseconds.
    m_track->updateTrack(video::readingsOf(image), image.statistics().maxTemp10, image.statistics().minTemp10,
                         QDateTime::currentMSecsSinceEpoch());
}

void VideoWindow::openRecorder()
{
    if (m_recorder) {
        // If the recorder stays open, the command stops here. Otherwise the old window is deleted
        // and a fresh window and recording are built below.
        m_recorder->close(); // asks about unsaved rows; stays when the user cancels
        if (m_recorder->isVisible())
            return;
        delete m_recorder.data();
    }
    const QString folder = m_context.view.capturePath;
    // The folder is created before the window and the recording are given it; if that fails, no
    // window is made.
    if (!QDir().mkpath(folder)) {
        showMessage(tr("Cannot create the capture folder %1.").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    m_recorder = new video::ui::CAnalysisRecorderWnd(folder, this);
    m_recorder->setWindowFlag(Qt::Tool);
    // The recording is bound to the new window's table and starts from the current object
    // readings.
    m_recording.open(m_recorder->table(), video::readingsOf(m_document->image()), folder,
                     video::recorderLanguageName(m_context.languageId));
    connect(m_recorder, &video::ui::CAnalysisRecorderWnd::startRecording, this, [this](int value, int mode) {
        // start receives the chosen value and mode along with the view's ticks per second. The
        // frame it returns becomes the document's played frame.
        m_document->setPlayedFrame(m_recording.start(value, mode, m_view->ticksPerSecond()));
        m_recorder->setRecording(m_recording.recording());
    });
    connect(m_recorder, &video::ui::CAnalysisRecorderWnd::stopRecording, this, [this] {
        // A stop while nothing is recording is ignored, so the played frame is left alone.
        if (!m_recording.recording())
            return;
        m_document->setPlayedFrame(m_recording.stop(m_recorder->table()));
        m_recorder->setRecording(false);
    });
    m_recorder->show();
}

void VideoWindow::recorderTick(std::int64_t tick)
{
    if (!m_recorder)
        return;
    // The objects are computed every 15 ticks; a row set written between two of those
    // would carry an older frame's values under this frame's number, so they are
    // brought up to date first (only on the ticks that may write).
    std::vector<video::ObjectReading> readings;
    const int interval = m_recording.interval();
    // Readings are gathered only on ticks that are multiples of the interval while the window is
    // shown. With an interval of 20, tick 40 triggers a recompute (40 % 15 = 10), but tick 60 does
    // not (60 % 15 = 0).
    if (interval > 0 && tick % interval == 0 && m_recorder->isVisible()) {
        if (tick % 15 != 0)
            m_document->recomputeObjects();
        readings = video::readingsOf(m_document->image());
    }
    // tick is called on every tick, with empty readings when none were gathered. When it reports
    // new rows, the window is told through rowsAdded.
    if (m_recording.tick(tick, m_document->playedFrame(), m_recorder->isVisible(), readings,
                         !m_context.environment.decimalPoint, m_recorder->table()))
        m_recorder->rowsAdded();
}

} // namespace tv::app::ui
