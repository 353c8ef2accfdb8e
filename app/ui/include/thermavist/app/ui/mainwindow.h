#pragma once

// The program's main window: a frame of document windows with the menus of
// the active document's kind, the two toolbars, the status bar and the four
// docking bars. Commands go through one router: the active view, its
// document, this window, then the application object.

#include "thermavist/app/commandrouter.h"

#include <QMainWindow>
#include <QMessageBox>

#include <functional>
#include <memory>
#include <vector>

class QDockWidget;
class QLabel;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace tv::core {
class DocumentIo;
}

namespace tv::app {
class AppCore;
}

namespace tv::video {
class CameraSources;
enum class DownloadCamera;
} // namespace tv::video

namespace tv::report::ui {
class CImageChartDlg;
}

namespace tv::app::ui {

class CommandActions;
class DataViewBar;
class DocumentKind;
class DocumentWindow;
class GaugeBar;
class InformationBar;
class PaletteBar;
class StatusProgress;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(AppCore &app, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Later document kinds plug in here; the still image is registered already.
    void registerKind(std::unique_ptr<DocumentKind> kind);

    // Opens a file with the kind that claims it (the still image otherwise).
    // A file that fails gets a message naming it and the reason (unless
    // `quiet`) and leaves every other window as it was.
    bool openDocument(const QString &path, bool quiet = false);
    // Opens several, with progress in the status bar and Cancel between files.
    void openDocuments(const QStringList &paths);

    DocumentWindow *activeDocument() const;
    QList<DocumentWindow *> documents() const;

    // "Device Video...": the device selection, then the camera's window.
    // `chosenName` skips the selection (tests, start-up). False when nothing opened.
    bool openDeviceVideo(const QString &chosenName = {});
    // "Open Film...": IRV recordings and network-camera AVI films.
    void showOpenFilmDialog();
    // The download dialog of a handheld camera line ("External Device Manager").
    void openCameraDownload(video::DownloadCamera camera);
    // "Image Chart...": the dialog, made once and kept with its lists.
    report::ui::CImageChartDlg *showImageChart();
    // The captures handed over by AfterCapture 1, newest last.
    QStringList capturedFiles() const;
    // The sources emulated and real cameras are opened from.
    video::CameraSources &cameraSources() { return *m_cameras; }
    QMdiArea *workspace() const { return m_workspace; }
    // The readers and writers every still image opens with.
    const std::shared_ptr<const core::DocumentIo> &documentIo() const { return m_io; }

    // Routes a command as a menu item would; false when nothing ran.
    bool runCommand(int id);
    CommandState commandState(int id) const;
    CommandActions &commands() const { return *m_actions; }
    StatusProgress &progress() const { return *m_progress; }

    // The docking bar a View-menu command shows and hides (33051, 32771, 32804, 32862).
    QDockWidget *bar(int command) const;
    QToolBar *mainToolBar() const { return m_mainBar; }
    QToolBar *regionToolBar() const { return m_regionBar; }
    DataViewBar *dataView() const { return m_dataView; }
    InformationBar *information() const { return m_information; }
    PaletteBar *paletteChooser() const { return m_palette; }

    // Pane 1 of the status bar.
    void setStatusText(const QString &text);
    QString statusText() const;

    // Asks or tells the user something; tests replace it.
    std::function<QMessageBox::StandardButton(QMessageBox::Icon icon, const QString &text,
                                              QMessageBox::StandardButtons buttons)>
        prompt;

    // The window layout in the profile (section "Settings").
    void saveLayout();
    bool restoreLayout();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createBars();
    QDockWidget *addBar(QWidget *content, int captionString, const QString &objectName);
    void installWindowCommands();
    void installApplicationCommands();
    void activeChanged();
    void refreshBars();
    void updateTitle();
    bool offerToSave();
    bool offerToSave(DocumentWindow *window);
    // "Image Mosaic" over the open images, the active one as the master.
    void showImageMosaic();
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &text,
                                    QMessageBox::StandardButtons buttons);
    void toggleBar(QWidget *bar);
    void selectLanguage(int index);
    void showOpenImageDialog();
    void addDocumentWindow(std::unique_ptr<DocumentWindow> window);
    void registerVideoKind();
    void installVideoCommands();
    void installChartCommands();
    void listCapture(const QString &path);

    AppCore &m_app;
    std::shared_ptr<const core::DocumentIo> m_io;
    std::vector<std::unique_ptr<DocumentKind>> m_kinds;
    CommandRouter m_router;
    CommandHandlers m_windowCommands;
    CommandHandlers m_applicationCommands;
    CommandActions *m_actions = nullptr;
    QMdiArea *m_workspace = nullptr;
    QToolBar *m_mainBar = nullptr;
    QToolBar *m_regionBar = nullptr;
    QDockWidget *m_dataViewDock = nullptr;
    QDockWidget *m_paletteDock = nullptr;
    QDockWidget *m_informationDock = nullptr;
    QDockWidget *m_gaugeDock = nullptr;
    DataViewBar *m_dataView = nullptr;
    PaletteBar *m_palette = nullptr;
    InformationBar *m_information = nullptr;
    GaugeBar *m_gauge = nullptr;
    QLabel *m_pane0 = nullptr;
    QLabel *m_pane1 = nullptr;
    StatusProgress *m_progress = nullptr;
    DocumentWindow *m_shownDocument = nullptr;
    std::unique_ptr<video::CameraSources> m_cameras;
    QListWidget *m_captures = nullptr;
    QDockWidget *m_capturesDock = nullptr;
};

} // namespace tv::app::ui
