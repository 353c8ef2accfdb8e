// The main window's live-video side: the video document kind, "Device
// Video...", "Open Film..." and the list of captures.

#include "thermavist/app/appcore.h"
#include "thermavist/app/commands.h"
#include "thermavist/app/ui/mainwindow.h"
#include "thermavist/app/ui/videowindow.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/video/cameramodels.h"
#include "thermavist/video/camerasources.h"
#include "thermavist/video/downloademulator.h"
#include "thermavist/video/ui/cameradownloaddlg.h"
#include "thermavist/video/ui/selectdevicedlg.h"
#include "thermavist/video/usblink.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>

namespace tv::app::ui {

namespace {

// Lets the window system breathe while a camera opens.
void pumpEvents(int ms)
{
    // The loop runs for ms milliseconds and then the timer quits it. Paint and timer events are
    // handled, but clicks and keys are held back, so the user cannot start other work while a
    // camera opens.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void MainWindow::registerVideoKind()
{
    // openDeviceVideo dereferences m_cameras, so registerVideoKind must run before any DeviceVideo
    // command is handled.
    m_cameras = std::make_unique<video::CameraSources>(m_app.state().applicationFolder);
    const AppState &state = m_app.state();
    // The context is filled from the state once, at registration; openDeviceVideo refreshes only
    // view and afterCapture later.
    VideoContext video;
    video.environment.settings = &m_app.settings();
    video.environment.appFolder = state.applicationFolder;
    video.environment.decimalPoint = state.decimalPoint;
    video.environment.objectDefaults = state.objectDefaults;
    video.view = video::ui::readVideoViewSettings(m_app.settings(), state.applicationFolder);
    video.afterCapture = state.afterCapture;
    video.languageId = state.language.code;
    // These callbacks send each capture back to the window: it is opened as a document or added to
    // the capture list.
    video.openCapture = [this](const QString &path) { openDocument(path); };
    video.listCapture = [this](const QString &path) { listCapture(path); };
    registerKind(std::make_unique<VideoDocumentKind>(std::move(video)));
}

void MainWindow::installVideoCommands()
{
    m_applicationCommands.on(cmd::DeviceVideo, [this](int) { openDeviceVideo(); });
    m_applicationCommands.on(cmd::OpenFilm, [this](int) { showOpenFilmDialog(); });
    // Each download command is paired with its camera line, so supporting another camera takes one
    // entry here.
    const std::pair<int, video::DownloadCamera> downloads[] = {
        {cmd::DeviceRSeries, video::DownloadCamera::RSeries},
        {cmd::Device5100, video::DownloadCamera::Radiometex5100},
        {cmd::DeviceR8, video::DownloadCamera::R8},
        {cmd::DeviceV9, video::DownloadCamera::V9},
    };
    for (const auto &[command, camera] : downloads)
        m_applicationCommands.on(command, [this, line = camera](int) { openCameraDownload(line); });
}

void MainWindow::openCameraDownload(video::DownloadCamera camera)
{
    const AppState &state = m_app.state();
    // The emulated camera when emulated cameras are offered; else the USB link
    // configured in "<link name>-Set.ini" beside the program (section "USB").
    std::unique_ptr<video::UsbLink> link;
    if (video::emulatedCamerasOffered(m_app.settings())) {
        link = std::make_unique<video::LoopUsbLink>(
            std::make_shared<video::DownloadCameraEmulator>(video::emulatedDownloadMemory(
                camera == video::DownloadCamera::RSeries, state.applicationFolder, state.capturePath)),
            video::downloadLinkName(camera));
    } else {
        // applicationFolder is joined with no separator added, so it must end with one; "/opt/tv/"
        // and link name "X" give "/opt/tv/X-Set.ini".
        const QString settingsFile =
            state.applicationFolder + video::downloadLinkName(camera) + QStringLiteral("-Set.ini");
        const core::Result<video::UsbLinkSettings> settings = video::loadUsbLinkSettings(settingsFile);
        // If the settings cannot be loaded, their error text is shown and no download dialog
        // opens.
        if (!settings) {
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(settings.error()));
            return;
        }
        link = std::make_unique<video::LibUsbLink>(*settings, 0, video::downloadLinkName(camera));
    }
    // With imagePath empty and capturePath "/data/cap", downloads go to "/data/cap/Camera".
    const QString folder = QDir(state.imagePath.isEmpty() ? state.capturePath : state.imagePath)
                               .filePath(QStringLiteral("Camera"));
    video::ui::CCameraDownloadDlg dialog(camera, std::move(link), folder, this);
    // Ownership of the link moves into the dialog, which runs modally until closed.
    dialog.exec();
}

bool MainWindow::openDeviceVideo(const QString &chosenName)
{
    // An empty name makes the user choose a device; cancelling returns false.
    QString chosen = chosenName;
    if (chosen.isEmpty()) {
        const std::optional<QString> asked = video::ui::CSelectDeviceDlg::ask(m_app.settings(), this);
        if (!asked)
            return false;
        chosen = *asked;
    }
    // The first registered video kind is used; if none was registered, nothing opens.
    auto *kind = [this]() -> VideoDocumentKind * {
        for (const auto &k : m_kinds)
            if (auto *video = dynamic_cast<VideoDocumentKind *>(k.get()))
                return video;
        return nullptr;
    }();
    if (!kind)
        return false;
    // The folders and choices of the setup sheet may have changed since the kind was made.
    const AppState &state = m_app.state();
    kind->context().view = video::ui::readVideoViewSettings(m_app.settings(), state.applicationFolder);
    kind->context().afterCapture = state.afterCapture;
    setStatusText(tr("Opening %1...").arg(chosen));
    // The cursor is restored before the outcome is checked, so it is reset on every path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    video::CameraOpening opening = m_cameras->open(chosen, m_app.settings(), pumpEvents);
    QApplication::restoreOverrideCursor();
    setStatusText(QString());
    // NotACamera returns false without a message; every other outcome except Opened shows the
    // opening's message.
    if (opening.outcome == video::CameraOpening::Outcome::NotACamera)
        return false;
    if (opening.outcome != video::CameraOpening::Outcome::Opened) {
        ask(QMessageBox::Warning, opening.message, QMessageBox::Ok);
        return false;
    }
    std::unique_ptr<DocumentWindow> window =
        kind->openCamera(std::move(opening.device), std::move(opening.setup));
    const QString help = opening.keyHelp;
    addDocumentWindow(std::move(window));
    // The camera's key help, when there is any, becomes the status text after the window is added.
    if (!help.isEmpty())
        setStatusText(help);
    return true;
}

void MainWindow::showOpenFilmDialog()
{
    const QString filter =
        tr("IRVideo Files (*.IRV *.irv);;Network camera films (*.AVI *.avi);;All files (*)");
    const QStringList files =
        QFileDialog::getOpenFileNames(this, tr("Open Film"), m_app.state().filmPath, filter);
    if (files.isEmpty())
        return;
    // The film folder is remembered from the last chosen file, so the next Open Film dialog starts
    // there.
    m_app.setFilmPath(QFileInfo(files.last()).absolutePath());
    openDocuments(files);
}

void MainWindow::listCapture(const QString &path)
{
    // The list and its dock are made on the first capture; until then m_captures is null, and
    // capturedFiles relies on that.
    if (!m_captures) {
        m_captures = new QListWidget(this);
        m_captures->setObjectName(QStringLiteral("captureList"));
        m_captures->setToolTip(tr("Double-click a capture to open it"));
        connect(m_captures, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem *item) { openDocument(item->data(Qt::UserRole).toString()); });
        m_capturesDock = new QDockWidget(tr("Captured Images"), this);
        m_capturesDock->setObjectName(QStringLiteral("CaptureList"));
        m_capturesDock->setWidget(m_captures);
        addDockWidget(Qt::RightDockWidgetArea, m_capturesDock);
    }
    // The list shows only the file name; the full path is kept in UserRole and read back by
    // double-click and by capturedFiles.
    auto *item = new QListWidgetItem(QFileInfo(path).fileName(), m_captures);
    item->setData(Qt::UserRole, path);
    item->setToolTip(QDir::toNativeSeparators(path));
    m_captures->scrollToItem(item);
    // show brings the dock back if the user had closed it.
    m_capturesDock->show();
}

QStringList MainWindow::capturedFiles() const
{
    QStringList files;
    // Checking m_captures in the loop condition returns an empty list before any capture.
    for (int i = 0; m_captures && i < m_captures->count(); ++i)
        files.append(m_captures->item(i)->data(Qt::UserRole).toString());
    return files;
}

} // namespace tv::app::ui
