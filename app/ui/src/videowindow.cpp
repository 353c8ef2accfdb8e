/*
 * Hosts one video document, either a film or a live camera, in a window with a toolbar above a
 * CVideoView. The constructor connects the view's signals, sets the document's message and
 * after-render callbacks, builds the toolbar and registers command handlers, and only then starts
 * the view; updateCommand and runCommand pass command ids to those handlers. Device dialogs
 * receive small adapters that send command blocks through the serial port, the document's serial
 * callback or the USB back-end, and each adapter lives until its dialog is destroyed.
 * VideoDocumentKind claims IRV and AVI paths and wraps either an opened film or a camera device in
 * a new window.
 */
#include "thermavist/app/ui/videowindow.h"

#include "thermavist/analysis/histogramplot.h"
#include "thermavist/analysis/ui/histogramwindow.h"
#include "thermavist/analysis/ui/orvexmfview.h"
#include "thermavist/analysis/ui/profilewindow.h"
#include "thermavist/app/commands.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/video/cameramodels.h"
#include "thermavist/video/irvplayer.h"
#include "thermavist/video/rv9backend.h"
#include "thermavist/video/serialcommands.h"
#include "thermavist/video/serialctrl.h"
#include "thermavist/video/ui/devicecontroldlg.h"
#include "thermavist/video/ui/loadcurvedlg.h"
#include "thermavist/video/ui/qa102controldlg.h"
#include "thermavist/video/usbbackends.h"
#include "viewcommands.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace tv::app::ui {

namespace {

// The desktop's icon when its theme has one, else the bundled drawing.
QIcon videoIcon(const QString &name)
{
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
}

// True when code equals one of codes; an empty list gives false.
bool oneOf(std::string_view code, std::initializer_list<std::string_view> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The calibration entries of the control menus and the families each serves.
struct CalibrateEntry {
    int command;
    std::initializer_list<std::string_view> families;
};
// installControlCommands enables an entry only for a live camera whose model code is in its list;
// for example, a live QB201 enables Control5200Calibrate and no other calibration entry.
const CalibrateEntry kCalibrateEntries[] = {
    {cmd::Control5100Calibrate, {"RV8"}},   {cmd::Control5200Calibrate, {"QA103", "QB201"}},
    {cmd::Control5400Calibrate, {"QA101"}}, {cmd::ControlR8Calibrate, {"R8", "S3", "D9"}},
    {cmd::ControlV9Calibrate, {"RV9"}},
};

// The control commands whose bytes this program does not know: shown, never enabled.
constexpr int kUnknownControlCommands[] = {
    cmd::Control5100FilterUp,       cmd::Control5100FilterDown,      cmd::Control5200Filter1,
    cmd::Control5200Filter2,        cmd::Control5300Filter1,         cmd::Control5300Filter2,
    cmd::Control5300Filter3,        cmd::Control5400Filter1,         cmd::Control5400Filter2,
    cmd::Control5500SetAdjustPoint, cmd::Control5500SaveAdjustPoint, cmd::Control5500SetBlackBody,
    cmd::Control5500SaveBlackBody,  cmd::Control5500SetRemoveArea,   cmd::Control5500SaveRemoveArea,
    cmd::Control5500UseBlackBody,
};

// The short blocks of the device-control dialog: over the serial port when the
// camera has one, else through the USB back-end's command channel.
class DeviceControlSink final : public video::CommandSink {
public:
    explicit DeviceControlSink(video::CVideoDocument &document, video::CSerialCtrl *serial)
        : m_document(document), m_serial(serial)
    {}
    void sendBlock(std::span<const std::uint8_t> block) override
    {
        // A serial port takes precedence; without one, the block reaches the device only when it
        // is a UsbBackEnd, and any other device drops it.
        if (m_serial) {
            m_serial->Write(block);
            return;
        }
        if (auto *usb = dynamic_cast<video::UsbBackEnd *>(&m_document.device()))
            usb->queueBlock(block);
    }

private:
    video::CVideoDocument &m_document;
    video::CSerialCtrl *m_serial;
};

class SerialSink final : public video::CommandSink {
public:
    explicit SerialSink(video::CVideoDocument &document) : m_document(document) {}
    void sendBlock(std::span<const std::uint8_t> block) override
    {
        // sendSerial may be unset, and then the block is dropped; otherwise the bytes are copied
        // into a QByteArray of the same length.
        if (m_document.sendSerial)
            m_document.sendSerial(
                QByteArray(reinterpret_cast<const char *>(block.data()), qsizetype(block.size())));
    }

private:
    video::CVideoDocument &m_document;
};

class DocumentCurves final : public video::CurveReloader {
public:
    explicit DocumentCurves(video::CVideoDocument &document) : m_document(document) {}
    // Lets the QA102 dialog reload a curve by index and path through the document.
    void reloadCurve(int curveIndex, const QString &path) override { m_document.loadCurve(curveIndex, path); }

private:
    video::CVideoDocument &m_document;
};

} // namespace

VideoWindow::VideoWindow(const VideoContext &context, std::unique_ptr<video::CVideoDocument> document,
                         QWidget *parent)
    : DocumentWindow(parent), m_context(context), m_document(std::move(document))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new video::ui::CVideoView(*m_document, m_context.view, this);
    m_view->setObjectName(QStringLiteral("videoView"));
    buildToolBar();
    layout->addWidget(m_bar);
    layout->addWidget(m_view, 1);
    // Every warning from the view and the document goes through this one callback, with a title
    // taken from the string table.
    showMessage = [this](const QString &text) { QMessageBox::warning(this, core::appString(128), text); };

    connect(m_view, &video::ui::CVideoView::statusText, this, &DocumentWindow::statusText);
    connect(m_view, &video::ui::CVideoView::failed, this, [this](const QString &text) { showMessage(text); });
    connect(m_view, &video::ui::CVideoView::stateChanged, this, &DocumentWindow::documentChanged);
    connect(m_view, &video::ui::CVideoView::captured, this, &VideoWindow::afterCapture);
    connect(m_view, &video::ui::CVideoView::commandRequested, this, &VideoWindow::keyCommand);
    // A lost device closes the enclosing frame when the window has a parent, else the window
    // itself.
    connect(m_view, &video::ui::CVideoView::deviceLost, this, [this](const QString &text) {
        showMessage(text);
        if (QWidget *frame = parentWidget())
            frame->close();
        else
            close();
    });
    m_document->message = [this](const QString &text) { showMessage(text); };
    // The alarm test after every rendered frame; the bars follow the
    // statistics as often as the objects are recomputed.
    m_document->afterRender = [this] {
        testAlarm();
        // documentChanged fires on every 15th tick, for example ticks 15, 30 and 45, rather than
        // on every frame.
        if (m_document->tickCount() % 15 == 0)
            emit DocumentWindow::documentChanged();
    };
    installCommands();
    // The initial size is the view's size hint made taller by the toolbar's height.
    resize(m_view->sizeHint() + QSize(0, m_bar->sizeHint().height()));
    // The view starts only after the callbacks and command handlers are in place, so the first
    // frames already reach them.
    m_view->start();
    emit statusText(keyHelp());
}

VideoWindow::~VideoWindow()
{
    // The auxiliary windows are deleted here in the destructor body, so they go before the view
    // and before the document member is destroyed.
    delete m_recorder.data();
    delete m_track.data();
    delete m_deviceControl.data();
    delete m_qa102Control.data();
    delete m_profile.data();
    delete m_histogramWindow.data();
    // The view reads the document to its end: it goes first.
    m_view->stop();
    delete m_view;
    m_view = nullptr;
}

int VideoWindow::menuId() const
{
    return kMenuVideo;
}

QString VideoWindow::documentTitle() const
{
    // A film is titled by its file name, for example run.irv for a film at /data/run.irv; a camera
    // is titled by its model code, for example RV9 (live).
    if (!m_document->filmPath().isEmpty())
        return QFileInfo(m_document->filmPath()).fileName();
    const QString code =
        QString::fromLatin1(m_document->modelCode().data(), qsizetype(m_document->modelCode().size()));
    return tr("%1 (live)").arg(code);
}

bool VideoWindow::save(QString &error)
{
    // Saving always fails, and the message points the user to Record and Capture.
    error = tr("A video is kept with Record; Capture saves the current frame.");
    return false;
}

void VideoWindow::stop()
{
    m_view->stop();
}

QString VideoWindow::keyHelp() const
{
    // Key help is empty for films and depends on the model code for live cameras.
    return m_document->isLive() ? video::keyHelpFor(m_document->modelCode()) : QString();
}

bool VideoWindow::updateCommand(int id, CommandState &state) const
{
    // The handler table's updateCommand is not const, so the const override casts the constness
    // away to reach it.
    return const_cast<CommandHandlers &>(m_viewCommands).updateCommand(id, state);
}

void VideoWindow::runCommand(int id)
{
    m_viewCommands.runCommand(id);
}

void VideoWindow::buildToolBar()
{
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("videoBar"));
    m_bar->setIconSize(QSize(20, 20));
    m_bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each toolbar action is created with a themed or bundled icon and wired to its slot in one
    // step; the action is returned for further setup.
    const auto add = [this](const QString &icon, const QString &text, auto slot) {
        QAction *action = m_bar->addAction(videoIcon(icon), text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QAction *play =
        add(QStringLiteral("media-playback-pause"), tr("Pause"), [this] { m_view->togglePlay(); });
    play->setObjectName(QStringLiteral("playPause"));
    // The play action's text and icon follow the document's paused state on every stateChanged.
    connect(m_view, &video::ui::CVideoView::stateChanged, play, [this, play] {
        const bool paused = m_document->paused();
        play->setText(paused ? tr("Play") : tr("Pause"));
        play->setIcon(videoIcon(paused ? QStringLiteral("media-playback-start")
                                       : QStringLiteral("media-playback-pause")));
    });
    // A film with a player gets step buttons; without a player, the bar offers Record, Capture and
    // Calibrate instead.
    if (m_document->player()) {
        add(QStringLiteral("media-skip-backward"), tr("Backward"), [this] { m_view->stepBackward(); });
        add(QStringLiteral("media-skip-forward"), tr("Forward"), [this] { m_view->stepForward(); });
    } else {
        QAction *record =
            add(QStringLiteral("media-record"), tr("Record"), [this] { m_view->toggleRecord(); });
        record->setCheckable(true);
        connect(m_view, &video::ui::CVideoView::stateChanged, record,
                [this, record] { record->setChecked(m_document->isRecording()); });
        add(QStringLiteral("camera-photo"), tr("Capture"), [this] { m_view->capture(); });
        add(QStringLiteral("calibrate"), tr("Calibrate"), [this] { m_view->calibrate(); });
    }
    m_bar->addSeparator();
    QAction *adjust =
        add(QStringLiteral("auto-adjust"), tr("Auto Adjust"), [this] { m_view->toggleAutoAdjust(); });
    adjust->setCheckable(true);
    connect(m_view, &video::ui::CVideoView::stateChanged, adjust,
            [this, adjust] { adjust->setChecked(m_document->autoAdjust()); });
    // Load Curve appears only for a live camera whose setup names a curve path.
    if (m_document->isLive() && !m_document->setup().curvePath.isEmpty())
        add(QStringLiteral("document-open"), tr("Load Curve..."), [this] { chooseCurve(); });
}

void VideoWindow::installCommands()
{
    installViewCommands(m_viewCommands, [this] { return m_view->imageView(); });
    CommandHandlers &h = m_viewCommands;
    const bool live = m_document->isLive();
    // Turns a condition returning bool into a state callback that sets only enabled and leaves
    // checked alone.
    const auto enabledIf = [](auto condition) {
        return [condition](int, CommandState &state) { state.enabled = condition(); };
    };
    h.on(
        cmd::Play, [this](int) { m_view->togglePlay(); },
        enabledIf([this] { return m_document->paused() && !m_document->stopped(); }));
    h.on(
        cmd::Pause, [this](int) { m_view->togglePlay(); },
        enabledIf([this] { return !m_document->paused() && !m_document->stopped(); }));
    h.on(
        cmd::Forward, [this](int) { m_view->stepForward(); },
        enabledIf([this] { return m_document->player(); }));
    h.on(
        cmd::Backward, [this](int) { m_view->stepBackward(); },
        enabledIf([this] { return m_document->player(); }));
    // Recording needs a live camera that has not stopped; the checked mark shows whether it is
    // recording.
    h.on(
        cmd::Record, [this](int) { m_view->toggleRecord(); },
        [this, live](int, CommandState &state) {
            state.enabled = live && !m_document->stopped();
            state.checked = m_document->isRecording();
        });
    h.on(
        cmd::Capture, [this](int) { m_view->capture(); },
        enabledIf([this] { return m_document->image().hasFrame() && m_document->tickCount() > 0; }));
    h.on(
        cmd::AutoAdjust, [this](int) { m_view->toggleAutoAdjust(); },
        [this](int, CommandState &state) { state.checked = m_document->autoAdjust(); });
    // Command ids map to 1-based palettes: Palette1 selects palette 1 and Palette1 + 2 selects
    // palette 3; the checked item is the one matching the document's palette.
    h.onRange(
        cmd::Palette1, cmd::Palette1 + 8, [this](int id) { m_view->setPalette(id - cmd::Palette1 + 1); },
        [this](int id, CommandState &state) {
            state.checked = m_document->palette() == id - cmd::Palette1 + 1;
        });
    h.on(
        cmd::DenoiseVideo, [this](int) { m_document->setDenoise(!m_document->denoise()); },
        [this](int, CommandState &state) { state.checked = m_document->denoise(); });
    h.on(
        cmd::FullScreen, [this](int) { m_view->setFullScreen(!m_view->isFullScreenVideo()); },
        [this](int, CommandState &state) { state.checked = m_view->isFullScreenVideo(); });
    // "Auto Focusing" shares its identifier with the image mosaic of the other menus.
    h.on(
        cmd::ImageMosaic, [this](int) { m_view->startAutoFocus(); },
        [this, live](int, CommandState &state) {
            // Auto focus is offered only for a live camera, and it shows checked while a run is in
            // progress.
            state.enabled = live;
            state.checked = m_view->autoFocus().running();
        });
    h.on(
        cmd::DeviceControl, [this](int) { openDeviceControl(); }, enabledIf([live] { return live; }));
    // Model-specific control commands, graph windows and monitoring are registered after the
    // common handlers above.
    installControlCommands();
    installGraphCommands();
    installMonitoring();
}

void VideoWindow::installGraphCommands()
{
    m_viewCommands.on(cmd::ShowProfile, [this](int) {
        // The profile window is built on first use and afterwards only shown and raised.
        if (!m_profile) {
            m_profile = new analysis::ui::ProfileWindow(m_document->image(), documentTitle(), this);
            m_profile->setWindowFlag(Qt::Tool);
            m_profile->resize(400, 250);
        }
        m_profile->show();
        m_profile->raise();
    });
    m_viewCommands.on(
        cmd::ImageHistogram,
        [this](int) {
            // Once the histogram window exists, the command only toggles its visibility.
            if (m_histogramWindow) {
                m_histogramWindow->setVisible(!m_histogramWindow->isVisible());
                return;
            }
            // The histogram object outlives this call because the window is given a reference to
            // it; updateGraphs refills the same object.
            m_histogram = std::make_unique<analysis::ObjectHistogram>();
            if (!analysis::buildImageHistogram(m_document->image(), *m_histogram)) {
                // A failed build leaves no histogram and no window, so the next use tries again.
                m_histogram.reset();
                showMessage(tr("The picture has no temperature range to count yet."));
                return;
            }
            m_histogramWindow = new analysis::ui::HistogramWindow(*m_histogram, documentTitle(),
                                                                  !m_document->image().decimalPoint(), this);
            m_histogramWindow->setWindowFlag(Qt::Tool);
            m_histogramWindow->resize(300, 300);
            m_histogramWindow->show();
        },
        [this](int, CommandState &state) {
            state.checked = m_histogramWindow && m_histogramWindow->isVisible();
        });
    // The view calls this hook to refresh the graphs.
    m_view->graphsUpdate = [this] { updateGraphs(); };
}

void VideoWindow::updateGraphs()
{
    if (m_profile && m_profile->isVisible())
        m_profile->refresh();
    // Hidden windows are skipped, and a failed rebuild leaves the histogram window showing its
    // last data.
    if (m_histogramWindow && m_histogramWindow->isVisible() && m_histogram &&
        analysis::buildImageHistogram(m_document->image(), *m_histogram))
        m_histogramWindow->update();
}

void VideoWindow::installControlCommands()
{
    CommandHandlers &h = m_viewCommands;
    const std::string_view code = m_document->modelCode();
    const bool live = m_document->isLive();
    // Every calibration entry gets the same action, but its state enables it only for the model
    // families it serves.
    for (const CalibrateEntry &entry : kCalibrateEntries) {
        const bool mine =
            live && std::find(entry.families.begin(), entry.families.end(), code) != entry.families.end();
        h.on(
            entry.command, [this](int) { m_view->calibrate(); },
            [mine](int, CommandState &state) { state.enabled = mine; });
    }
    // The QA102 dialog is enabled only for a live QA102.
    h.on(
        cmd::Control5300Dialog, [this](int) { openQa102Control(); },
        [live, code](int, CommandState &state) { state.enabled = live && code == "QA102"; });
    // Both remaining dialog commands open the device-control dialog: Control5400Dialog for QA101,
    // and Control5500Dialog for QA104 and QA105.
    for (const int dialog : {cmd::Control5400Dialog, cmd::Control5500Dialog}) {
        const bool mine =
            live && (dialog == cmd::Control5400Dialog ? code == "QA101" : oneOf(code, {"QA104", "QA105"}));
        h.on(
            dialog, [this](int) { openDeviceControl(); },
            [mine](int, CommandState &state) { state.enabled = mine; });
    }
    // These get only a state callback, which keeps them disabled.
    for (const int id : kUnknownControlCommands)
        h.updateOnly(id, [](int, CommandState &state) { state.enabled = false; });
}

void VideoWindow::keyCommand(int key)
{
    const std::string_view code = m_document->modelCode();
    // F5 opens the QA102 dialog on a QA102 and device control on a QA104 or QA105, and F8 opens
    // device control on a QA101; every other key and model is ignored.
    if (code == "QA102" && key == Qt::Key_F5) {
        openQa102Control();
        return;
    }
    if (oneOf(code, {"QA104", "QA105"}) && key == Qt::Key_F5) {
        openDeviceControl();
        return;
    }
    if (code == "QA101" && key == Qt::Key_F8)
        openDeviceControl();
    // The filter keys have no command this program knows.
}

void VideoWindow::chooseCurve()
{
    const video::CurveChoice choice = video::curveChoicesFor(m_document->setup().curvePath);
    // Nothing happens when the user cancels, since ask then returns no index.
    if (const std::optional<int> index = video::ui::CLoadCurveDlg::ask(choice, this)) {
        // value() gives an empty name for an index outside names, and the path then ends in the
        // folder and a slash.
        const QString path = choice.folder + u'/' + choice.names.value(*index);
        m_document->loadCurve(*index, path);
        // A camera with a command channel switches to the range of the curve.
        if (m_document->modelCode() == "QA102") {
            SerialSink sink(*m_document);
            video::EventLoopPause pause;
            // Range commands use 1-based numbers, so curve index 0 sends range 1.
            video::sendRangeCommands(*index + 1, sink, pause);
        }
        emit statusText(tr("Curve %1 loaded.").arg(QFileInfo(path).fileName()));
    }
}

void VideoWindow::openDeviceControl()
{
    // Only one device-control dialog exists at a time; a second request raises the open one.
    if (m_deviceControl) {
        m_deviceControl->raise();
        return;
    }
    // The sink and pause are heap objects the dialog refers to; they are freed when the dialog is
    // destroyed, which WA_DeleteOnClose makes happen on close.
    auto *sink = new DeviceControlSink(*m_document, m_view->serialPort());
    auto *pause = new video::EventLoopPause;
    auto *dialog = new video::ui::CDeviceControlDlg(*sink, *pause, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QObject::destroyed, this, [sink, pause] {
        delete sink;
        delete pause;
    });
    m_deviceControl = dialog;
    dialog->show();
}

void VideoWindow::openQa102Control()
{
    if (m_qa102Control) {
        m_qa102Control->raise();
        return;
    }
    auto *sink = new SerialSink(*m_document);
    auto *pause = new video::EventLoopPause;
    auto *curves = new DocumentCurves(*m_document);
    // The dialog is given the setup's curve index plus one, the same 1-based numbering chooseCurve
    // uses for ranges.
    auto *dialog = new video::ui::CQA102ControlDlg(*sink, *pause, *curves, m_context.environment.appFolder,
                                                   m_document->setup().curveIndex + 1, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QObject::destroyed, this, [sink, pause, curves] {
        delete sink;
        delete pause;
        delete curves;
    });
    m_qa102Control = dialog;
    dialog->show();
}

void VideoWindow::afterCapture(const QString &path)
{
    // afterCapture 2 opens the capture and 1 lists it; 0, or a value whose callback is unset, does
    // nothing with the path.
    if (m_context.afterCapture == 2 && m_context.openCapture)
        m_context.openCapture(path);
    else if (m_context.afterCapture == 1 && m_context.listCapture)
        m_context.listCapture(path);
}

// ---- the kind ---------------------------------------------------------------

int VideoDocumentKind::menuId() const
{
    return kMenuVideo;
}

int VideoDocumentKind::templateString() const
{
    return kMenuVideo;
}

bool VideoDocumentKind::claims(const QString &path) const
{
    // Only the last suffix counts, compared without case: clip.IRV and a.avi are claimed, but
    // a.irv.bak is not.
    const QString extension = QFileInfo(path).suffix().toUpper();
    return extension == QLatin1String("IRV") || extension == QLatin1String("AVI");
}

std::unique_ptr<DocumentWindow> VideoDocumentKind::open(const QString &path, QString &error)
{
    core::Result<std::unique_ptr<video::CVideoDocument>> document =
        video::CVideoDocument::openFilm(m_context.environment, path);
    // On failure, the error text is passed back and no window is made.
    if (!document) {
        error = QString::fromStdString(document.error());
        return nullptr;
    }
    return std::make_unique<VideoWindow>(m_context, std::move(document).value());
}

std::unique_ptr<DocumentWindow> VideoDocumentKind::openCamera(std::unique_ptr<video::CameraDevice> device,
                                                              video::CameraSetup setup)
{
    // A camera device and its setup become a new live document shown in its own window.
    return std::make_unique<VideoWindow>(
        m_context,
        std::make_unique<video::CVideoDocument>(m_context.environment, std::move(device), std::move(setup)));
}

} // namespace tv::app::ui
