#pragma once

// The live-video document kind: a camera's window or a played recording's,
// with the video menu's commands and the picture tools of still images.

#include "thermavist/app/ui/documentwindow.h"
#include "thermavist/video/alarm.h"
#include "thermavist/video/analysisrecorder.h"
#include "thermavist/video/autocapture.h"
#include "thermavist/video/ui/analysisrecorderwnd.h"
#include "thermavist/video/ui/trackviewdlg.h"
#include "thermavist/video/ui/videoview.h"
#include "thermavist/video/videodocument.h"

#include <QPointer>

#include <functional>
#include <memory>

class QSoundEffect;
class QToolBar;

namespace tv::analysis {
class ObjectHistogram;
}
namespace tv::analysis::ui {
class HistogramWindow;
class ProfileWindow;
} // namespace tv::analysis::ui

namespace tv::video::ui {
class CDeviceControlDlg;
class CQA102ControlDlg;
} // namespace tv::video::ui

namespace tv::app::ui {

struct VideoContext {
    video::VideoEnvironment environment;
    video::ui::VideoViewSettings view;
    int afterCapture = 2;  // 0 nothing, 1 the capture list, 2 open the capture
    int languageId = 1033; // the interface language, named to the analysis-data recorder
    // What follows a capture by AfterCapture; empty in tests.
    std::function<void(const QString &path)> openCapture;
    std::function<void(const QString &path)> listCapture;
};

class VideoWindow : public DocumentWindow {
    Q_OBJECT

public:
    VideoWindow(const VideoContext &context, std::unique_ptr<video::CVideoDocument> document,
                QWidget *parent = nullptr);
    ~VideoWindow() override;

    int menuId() const override;
    CommandTarget *documentTarget() override { return &m_documentCommands; }
    QString filePath() const override { return m_document->filmPath(); }
    QString documentTitle() const override;
    bool isModified() const override { return false; }
    bool save(QString &error) override;
    void stop() override;
    core::COrvexMfDoc *image() override { return &m_document->image(); }

    bool updateCommand(int id, CommandState &state) const override;
    void runCommand(int id) override;

    video::CVideoDocument &document() { return *m_document; }
    video::ui::CVideoView *view() const { return m_view; }
    video::TemperatureAlarm &alarm() { return *m_alarm; }
    const video::AutoCapture &autoCapture() const { return m_autoCapture; }
    video::ui::CTrackViewDlg *trackView() const { return m_track; }
    video::ui::CAnalysisRecorderWnd *recorder() const { return m_recorder; }
    const video::AnalysisRecording &recording() const { return m_recording; }
    // The model's key help, shown on the status bar when the window opens.
    QString keyHelp() const;

    // Shows a message box (tests replace it).
    std::function<void(const QString &text)> showMessage;

private:
    void installCommands();
    void installControlCommands();
    void buildToolBar();
    void chooseCurve();
    void openDeviceControl();
    void openQa102Control();
    void afterCapture(const QString &path);
    // The profile and image-histogram windows, kept current every 15 ticks.
    void installGraphCommands();
    void updateGraphs();
    // The unattended duties: the alarm ("Enabled &Alarm(Ctrl+A)", "Alarm &Setting...") with
    // its test after every rendered frame, auto capture, the track view and the analysis-data
    // recorder.
    void installMonitoring();
    void testAlarm();
    void timedSave();
    void toggleTrackView();
    void updateTrackView();
    void openRecorder();
    void recorderTick(std::int64_t tick);
    void keyCommand(int key);

    VideoContext m_context;
    std::unique_ptr<video::CVideoDocument> m_document;
    video::ui::CVideoView *m_view = nullptr;
    QToolBar *m_bar = nullptr;
    CommandHandlers m_viewCommands;
    CommandHandlers m_documentCommands;
    QPointer<QWidget> m_deviceControl;
    QPointer<QWidget> m_qa102Control;
    QPointer<analysis::ui::ProfileWindow> m_profile;
    std::unique_ptr<analysis::ObjectHistogram> m_histogram;
    QPointer<analysis::ui::HistogramWindow> m_histogramWindow;
    std::unique_ptr<video::TemperatureAlarm> m_alarm;
    QSoundEffect *m_alarmSound = nullptr;
    video::AutoCapture m_autoCapture;
    QPointer<video::ui::CTrackViewDlg> m_track;
    QPointer<video::ui::CAnalysisRecorderWnd> m_recorder;
    video::AnalysisRecording m_recording;
};

// Opens IRV recordings and network-camera AVI films as played videos.
class VideoDocumentKind : public DocumentKind {
public:
    explicit VideoDocumentKind(VideoContext context) : m_context(std::move(context)) {}
    int menuId() const override;
    int templateString() const override;
    bool claims(const QString &path) const override;
    std::unique_ptr<DocumentWindow> open(const QString &path, QString &error) override;
    // A window for a camera the device selection opened.
    std::unique_ptr<DocumentWindow> openCamera(std::unique_ptr<video::CameraDevice> device,
                                               video::CameraSetup setup);
    VideoContext &context() { return m_context; }

private:
    VideoContext m_context;
};

} // namespace tv::app::ui
