/*
 * Holds every open document in a tabbed MDI workspace, builds the toolbars, status panes and
 * dockable bars, and routes each command id along a chain made of the active document window, its
 * document target, the window commands and the application commands. A path is opened by the first
 * registered kind that claims it; otherwise the image kind, registered first, opens it. Each added
 * document window is event-filtered so that closing it offers to save, and its signals feed the
 * status pane, the information bar and the tab title. Command states are refreshed after each
 * command, on activation changes and by a timer. Closing the main window asks to exit, stops the
 * documents, offers saves, stores the layout and deletes the sub-windows itself.
 */
#include "thermavist/app/ui/mainwindow.h"

#include "thermavist/analysis/memberexport.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/app/appcore.h"
#include "thermavist/app/commands.h"
#include "thermavist/app/folders.h"
#include "thermavist/app/mailto.h"
#include "thermavist/app/menus.h"
#include "thermavist/app/ui/aboutdialog.h"
#include "thermavist/app/ui/bars.h"
#include "thermavist/app/ui/bugreportdialog.h"
#include "thermavist/app/ui/commandactions.h"
#include "thermavist/app/ui/exitdialog.h"
#include "thermavist/app/ui/helpwindow.h"
#include "thermavist/app/ui/imagemosaicdialog.h"
#include "thermavist/app/ui/imagewindow.h"
#include "thermavist/app/ui/openimagedialog.h"
#include "thermavist/app/ui/setupsheet.h"
#include "thermavist/app/ui/statusprogress.h"
#include "thermavist/app/ui/tipdialog.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/formats/documentformats.h"
#include "thermavist/video/camerasources.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace tv::app::ui {

namespace {

// Window geometry and dock state are stored under this section of the profile store.
const QString kLayoutSection = QStringLiteral("Settings");

// How often toolbar buttons follow the command states while nothing else
// asks for an update.
constexpr int kCommandUpdateMs = 300;

// A single DocumentIo is shared by the open dialog and, through ImageContext, by every image
// window. Its formats build measuring objects from the object defaults held when the window is
// made.
std::shared_ptr<const core::DocumentIo> makeDocumentIo(const AppState &state)
{
    auto io = std::make_shared<core::DocumentIo>();
    formats::registerDocumentFormats(*io, analysis::measuringObjectFactory(state.objectDefaults),
                                     state.applicationFolder);
    return io;
}

// Gives null for a null sub-window and for one whose widget is not a DocumentWindow.
DocumentWindow *documentOf(QMdiSubWindow *sub)
{
    return sub ? qobject_cast<DocumentWindow *>(sub->widget()) : nullptr;
}

} // namespace

MainWindow::MainWindow(AppCore &app, QWidget *parent)
    : QMainWindow(parent), m_app(app), m_io(makeDocumentIo(app.state()))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(core::appString(128));
    setAcceptDrops(true);
    resize(1280, 860);

    m_workspace = new QMdiArea(this);
    m_workspace->setObjectName(QStringLiteral("workspace"));
    m_workspace->setViewMode(QMdiArea::TabbedView);
    m_workspace->setTabsClosable(true);
    m_workspace->setTabsMovable(true);
    m_workspace->setDocumentMode(true);
    setCentralWidget(m_workspace);
    connect(m_workspace, &QMdiArea::subWindowActivated, this, &MainWindow::activeChanged);

    // The chain is rebuilt on every request, so it follows whichever sub-window is active. With no
    // document, its first two entries are null.
    m_router.setChainProvider([this]() -> std::vector<CommandTarget *> {
        DocumentWindow *active = activeDocument();
        return {active, active ? active->documentTarget() : nullptr, &m_windowCommands,
                &m_applicationCommands};
    });
    m_actions = new CommandActions(this, m_router);
    m_actions->recentFiles = [this] { return m_app.state().recentFiles.entries(); };
    // A recent-file index past the end gives an empty path, and nothing is opened.
    m_actions->recentFileChosen = [this](int index) {
        const QString path = m_app.state().recentFiles.entries().value(index);
        if (!path.isEmpty())
            openDocument(path);
    };
    // After any command the bars re-read the active image.
    m_actions->commandRan = [this](int) { refreshBars(); };

    ImageContext image;
    image.settings = &m_app.settings();
    image.io = m_io;
    image.programFolder = m_app.state().applicationFolder;
    image.decimalPoint = m_app.state().decimalPoint;
    image.objectDefaults = m_app.state().objectDefaults;
    // A changed default is written to the settings, then pushed into every open image window and
    // into the image kind, so that images opened later start from it too. The kind is at the front
    // because it is registered first below.
    image.storeDefaults = [this](int typeCode, const analysis::TypeDefaults &defaults) {
        m_app.writeObjectProperty(typeCode, defaults);
        for (DocumentWindow *window : documents())
            if (auto *open = qobject_cast<ImageWindow *>(window))
                open->setObjectDefaults(m_app.state().objectDefaults);
        // Images opened later start from them too.
        if (auto *kind = dynamic_cast<ImageDocumentKind *>(m_kinds.front().get()))
            kind->setObjectDefaults(m_app.state().objectDefaults);
    };
    image.allImages = [this] {
        std::vector<core::COrvexMfDoc *> images;
        for (DocumentWindow *window : documents())
            if (auto *open = qobject_cast<ImageWindow *>(window))
                images.push_back(open->image());
        return images;
    };
    // Registered first, the image kind is m_kinds.front(), which both the defaults update above
    // and openDocument's fallback rely on.
    registerKind(std::make_unique<ImageDocumentKind>(std::move(image)));
    registerVideoKind();

    installWindowCommands();
    installApplicationCommands();
    installVideoCommands();
    installChartCommands();
    createBars();
    // m_progress only exists after createBars, so the kind gets it here rather than at
    // registration.
    if (auto *kind = dynamic_cast<ImageDocumentKind *>(m_kinds.front().get()))
        kind->setProgress(m_progress);
    // With no sub-window yet, this builds the no-document menu bar and clears the bars.
    activeChanged();

    // F1, as on every desktop, though the menu text shows none.
    auto *help = new QAction(this);
    help->setShortcut(QKeySequence::HelpContents);
    connect(help, &QAction::triggered, this, [this] { runCommand(cmd::HelpTopics); });
    addAction(help);

    // Every 300 ms the toolbar buttons re-read their enabled and checked states.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, m_actions, &CommandActions::updateStates);
    timer->start(kCommandUpdateMs);
}

MainWindow::~MainWindow()
{
    // Nothing may route a command or follow the workspace once the members go.
    m_workspace->disconnect(this);
    m_router.setChainProvider({});
    delete m_actions;
    m_actions = nullptr;
    // Document windows go before the kinds and the shared readers they use.
    for (QMdiSubWindow *sub : m_workspace->subWindowList())
        delete sub;
}

void MainWindow::registerKind(std::unique_ptr<DocumentKind> kind)
{
    m_kinds.push_back(std::move(kind));
}

QMessageBox::StandardButton MainWindow::ask(QMessageBox::Icon icon, const QString &text,
                                            QMessageBox::StandardButtons buttons)
{
    // When prompt is set, it answers in place of a message box.
    if (prompt)
        return prompt(icon, text, buttons);
    QMessageBox box(icon, core::appString(128), text, buttons, this);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// ---- bars -----------------------------------------------------------------

QDockWidget *MainWindow::addBar(QWidget *content, int captionString, const QString &objectName)
{
    auto *dock = new QDockWidget(core::appString(captionString), this);
    dock->setObjectName(objectName);
    dock->setWidget(content);
    dock->setAllowedAreas(Qt::AllDockWidgetAreas);
    // Showing, hiding or re-tabbing a dock updates the command states, so the bar commands' checks
    // follow.
    connect(dock, &QDockWidget::visibilityChanged, m_actions, &CommandActions::updateStates);
    return dock;
}

void MainWindow::createBars()
{
    m_mainBar = addToolBar(tr("ToolBar"));
    m_mainBar->setObjectName(QStringLiteral("ToolBar"));
    // An id of 0 stands for a separator in both toolbar lists.
    for (int id : {cmd::OpenImage, cmd::Save, 0, cmd::ZoomIn, cmd::ZoomOut, cmd::ActualSize, 0,
                   cmd::RotateCCW, cmd::RotateCW, 0, cmd::Setup, cmd::HelpTopics}) {
        if (id == 0)
            m_mainBar->addSeparator();
        else
            m_mainBar->addAction(m_actions->toolAction(id, m_mainBar));
    }
    m_regionBar = addToolBar(tr("RegionBar"));
    m_regionBar->setObjectName(QStringLiteral("RegionBar"));
    for (int id : {cmd::Select,
                   cmd::AddSpot,
                   cmd::AddLine,
                   cmd::AddPolygonLine,
                   cmd::AddRectangle,
                   cmd::AddCircle,
                   cmd::AddPolygon,
                   cmd::AddDeltaTwo,
                   0,
                   cmd::AddVertex,
                   cmd::DeleteVertex,
                   cmd::DeleteObject,
                   0,
                   cmd::ZoomInTool,
                   cmd::ZoomOutTool,
                   cmd::Hand,
                   0,
                   cmd::Isotherm,
                   cmd::ShowProfile,
                   cmd::ImageHistogram,
                   0,
                   cmd::PaletteBar}) {
        if (id == 0)
            m_regionBar->addSeparator();
        else
            m_regionBar->addAction(m_actions->toolAction(id, m_regionBar));
    }

    // Pane 0 stretches over the free width; pane 1 holds the text of setStatusText and statusText.
    m_pane0 = new QLabel(tr("Ready"), this);
    m_pane0->setMinimumWidth(400);
    m_pane1 = new QLabel(this);
    m_pane1->setObjectName(QStringLiteral("statusPane1"));
    m_pane1->setMinimumWidth(320);
    m_progress = new StatusProgress(this);
    m_progress->setObjectName(QStringLiteral("statusProgress"));
    statusBar()->addWidget(m_pane0, 1);
    statusBar()->addPermanentWidget(m_progress);
    statusBar()->addPermanentWidget(m_pane1);

    m_dataView = new DataViewBar(*m_actions, this);
    m_palette = new PaletteBar(m_app.state().applicationFolder, this);
    // Palette index 0 maps to cmd::Palette1, index 1 to the next id, and so on.
    m_palette->chosen = [this](int index) { runCommand(cmd::Palette1 + index); };
    m_information = new InformationBar(this);
    m_gauge = new GaugeBar(m_app.state().applicationFolder, this);
    m_dataViewDock = addBar(m_dataView, 133, QStringLiteral("DataViewBar"));
    m_paletteDock = addBar(m_palette, 141, QStringLiteral("PaletteBar"));
    m_informationDock = addBar(m_information, 130, QStringLiteral("InformationBar"));
    m_gaugeDock = addBar(m_gauge, 210, QStringLiteral("GaugeBar"));
    // First start: the data view with information and gauge tabbed behind
    // it on the right, the palette chooser above them.
    addDockWidget(Qt::RightDockWidgetArea, m_paletteDock);
    addDockWidget(Qt::RightDockWidgetArea, m_dataViewDock);
    tabifyDockWidget(m_dataViewDock, m_informationDock);
    tabifyDockWidget(m_informationDock, m_gaugeDock);
    m_dataViewDock->raise();
    resizeDocks({m_paletteDock, m_dataViewDock}, {280, 280}, Qt::Horizontal);
    // The palette dock is set to 9 * 20 + 12 = 192 pixels high.
    resizeDocks({m_paletteDock}, {9 * 20 + 12}, Qt::Vertical);
}

QDockWidget *MainWindow::bar(int command) const
{
    // Gives null for any id that is not one of these four bars.
    switch (command) {
    case cmd::GaugeBar: return m_gaugeDock;
    case cmd::PaletteBar: return m_paletteDock;
    case cmd::DataViewBar: return m_dataViewDock;
    case cmd::InformationBar: return m_informationDock;
    default: return nullptr;
    }
}

void MainWindow::toggleBar(QWidget *bar)
{
    bar->setVisible(!bar->isVisible());
    // A dock that was just shown is raised so that it comes to the front of its tab group.
    if (auto *dock = qobject_cast<QDockWidget *>(bar); dock && dock->isVisible())
        dock->raise();
}

void MainWindow::refreshBars()
{
    // With no document, or a document without an image, every bar is given null.
    DocumentWindow *active = activeDocument();
    const core::COrvexMfDoc *image = active ? active->image() : nullptr;
    m_dataView->showImage(image);
    m_palette->showImage(image);
    m_information->showImage(image);
    m_gauge->showImage(image);
}

void MainWindow::setStatusText(const QString &text)
{
    m_pane1->setText(text);
}

QString MainWindow::statusText() const
{
    return m_pane1->text();
}

// ---- documents --------------------------------------------------------------

DocumentWindow *MainWindow::activeDocument() const
{
    return documentOf(m_workspace->activeSubWindow());
}

QList<DocumentWindow *> MainWindow::documents() const
{
    QList<DocumentWindow *> windows;
    for (QMdiSubWindow *sub : m_workspace->subWindowList())
        if (DocumentWindow *window = documentOf(sub))
            windows.append(window);
    return windows;
}

void MainWindow::addDocumentWindow(std::unique_ptr<DocumentWindow> window)
{
    // The workspace's sub-window takes ownership of the released view.
    DocumentWindow *view = window.release();
    view->setWindowTitle(view->documentTitle());
    // The event filter sees the view's Close event, which is where offering to save happens.
    view->installEventFilter(this);
    connect(view, &DocumentWindow::statusText, this, &MainWindow::setStatusText);
    connect(view, &DocumentWindow::readoutText, m_information, &InformationBar::showReadout);
    // Only the active document's changes refresh the bars. Every change retitles its tab, adding "
    // *" while the document is modified.
    connect(view, &DocumentWindow::documentChanged, this, [this, view] {
        if (view == activeDocument())
            refreshBars();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(view->parentWidget()))
            sub->setWindowTitle(view->documentTitle() +
                                (view->isModified() ? QStringLiteral(" *") : QString()));
    });
    if (auto *image = qobject_cast<ImageWindow *>(view))
        image->popupMenu = [this, image](QPoint at, bool objectSelected) {
            m_actions->buildPopup(imageViewPopup(objectSelected), image)->popup(at);
        };
    QMdiSubWindow *sub = m_workspace->addSubWindow(view);
    // Closing a tab deletes the sub-window and, with it, its document window.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    sub->setWindowTitle(view->documentTitle());
    sub->show();
    m_workspace->setActiveSubWindow(sub);
    activeChanged();
}

bool MainWindow::openDocument(const QString &path, bool quiet)
{
    // Paths are compared in absolute form, so "a.jpg" and "./a.jpg" name the same open file. An
    // open match is only activated, returns true and is not added to the recent files again.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A file open already is shown again rather than opened twice.
    for (QMdiSubWindow *sub : m_workspace->subWindowList()) {
        const DocumentWindow *window = documentOf(sub);
        if (window && QFileInfo(window->filePath()).absoluteFilePath() == absolute) {
            m_workspace->setActiveSubWindow(sub);
            return true;
        }
    }
    // The first kind that claims the path wins; when none claims it, the front (image) kind opens
    // it.
    DocumentKind *kind = m_kinds.front().get();
    for (const auto &candidate : m_kinds)
        if (candidate->claims(absolute)) {
            kind = candidate.get();
            break;
        }
    QString error;
    std::unique_ptr<DocumentWindow> window;
    const QFileInfo info(absolute);
    // Existence and readability are checked first, so the kind is only asked to open a readable
    // file.
    if (!info.exists())
        error = tr("The file does not exist.");
    else if (!info.isFile() || !info.isReadable())
        error = tr("The file cannot be read.");
    else
        window = kind->open(absolute, error);
    if (!window) {
        // In quiet mode, used by batch opens, a failure is only reported through the return value.
        if (!quiet)
            ask(QMessageBox::Warning,
                tr("Cannot open %1:\n%2").arg(QDir::toNativeSeparators(absolute), error), QMessageBox::Ok);
        return false;
    }
    addDocumentWindow(std::move(window));
    m_app.addRecentFile(absolute);
    // The menu bar is rebuilt so its recent-file items include the new path.
    m_actions->buildMenuBar(menuBar(), m_actions->menuId()); // the recent-file items
    return true;
}

void MainWindow::openDocuments(const QStringList &paths)
{
    // A single path goes straight to openDocument, which reports its own error.
    if (paths.size() == 1) {
        openDocument(paths.front());
        return;
    }
    // Several paths share one progress run. The loop stops as soon as advance() returns false, and
    // failures are gathered into a single message.
    core::ProgressRun run(*m_progress, tr("Opening images"), paths.size(), true);
    QStringList failed;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!run.advance(i))
            break;
        if (!openDocument(paths[i], true))
            failed.append(QDir::toNativeSeparators(paths[i]));
    }
    if (!failed.isEmpty())
        ask(QMessageBox::Warning, tr("These files could not be opened:\n%1").arg(failed.join(u'\n')),
            QMessageBox::Ok);
}

void MainWindow::showOpenImageDialog()
{
    OpenImageDialog dialog(m_io, m_app.state().applicationFolder, m_app.state().imagePath, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return;
    openDocuments(files);
    // The image folder is set from the last of the selected files.
    m_app.setImageFolderFromOpenedFile(files.last());
}

void MainWindow::activeChanged()
{
    DocumentWindow *active = activeDocument();
    // The status text is cleared only when a different document becomes active, not on every call.
    if (m_shownDocument != active) {
        m_shownDocument = active;
        setStatusText(QString());
    }
    const int menu = active ? active->menuId() : kMenuNoDocument;
    // The menu bar is rebuilt only when the active window's menu id differs from the one shown.
    if (menu != m_actions->menuId())
        m_actions->buildMenuBar(menuBar(), menu);
    updateTitle();
    refreshBars();
    m_actions->updateStates();
}

void MainWindow::updateTitle()
{
    const DocumentWindow *active = activeDocument();
    setWindowTitle(active ? QStringLiteral("%1 - %2").arg(active->documentTitle(), core::appString(128))
                          : core::appString(128));
}

bool MainWindow::runCommand(int id)
{
    // States are updated whether or not the command ran, but the bars are refreshed only after a
    // run.
    const bool ran = m_router.run(id);
    m_actions->updateStates();
    if (ran)
        refreshBars();
    return ran;
}

CommandState MainWindow::commandState(int id) const
{
    return m_router.state(id);
}

// ---- commands of the window and the application ---------------------------

void MainWindow::installWindowCommands()
{
    CommandHandlers &h = m_windowCommands;
    h.on(cmd::Exit, [this](int) { close(); });
    // barCommand pairs a run handler with a state handler for one bar. barOf is called on every
    // use, so the widget is looked up when the command runs, not when it is installed.
    const auto barCommand = [this](auto barOf) {
        return std::pair{[this, barOf](int) { toggleBar(barOf()); },
                         [this, barOf](int, CommandState &state) {
                             state.enabled = true;
                             state.checked = barOf()->isVisible();
                         }};
    };
    const auto add = [&h](int id, const auto &pair) { h.on(id, pair.first, pair.second); };
    add(cmd::ToolBar, barCommand([this]() -> QWidget * { return m_mainBar; }));
    add(cmd::StatusBar, barCommand([this]() -> QWidget * { return statusBar(); }));
    for (int id : {cmd::GaugeBar, cmd::PaletteBar, cmd::DataViewBar, cmd::InformationBar})
        add(id, barCommand([this, id]() -> QWidget * { return bar(id); }));
    // HistoryPictureBar is marked as removed, so it has no handler to run.
    h.updateOnly(cmd::HistoryPictureBar, [](int, CommandState &state) { state.removed = true; });

    h.on(
        cmd::Close, [this](int) { m_workspace->closeActiveSubWindow(); },
        [this](int, CommandState &state) { state.enabled = activeDocument() != nullptr; });
    h.on(
        cmd::Cascade,
        [this](int) {
            // Cascade and Tile first leave the tabbed view, because arranging sub-windows only
            // shows in the sub-window view.
            m_workspace->setViewMode(QMdiArea::SubWindowView);
            m_workspace->cascadeSubWindows();
        },
        [this](int, CommandState &state) { state.enabled = !m_workspace->subWindowList().isEmpty(); });
    h.on(
        cmd::Tile,
        [this](int) {
            m_workspace->setViewMode(QMdiArea::SubWindowView);
            m_workspace->tileSubWindows();
        },
        [this](int, CommandState &state) { state.enabled = !m_workspace->subWindowList().isEmpty(); });
    h.on(cmd::HelpTopics, [this](int) { HelpWindow::showHelp(this, m_app.state().language.helpFile); });
    h.on(cmd::Feedback, [this](int) {
        if (!QDesktopServices::openUrl(mailtoUrl(feedbackMail())))
            ask(QMessageBox::Warning, tr("No mail program is set up on this computer."), QMessageBox::Ok);
    });
    h.on(cmd::BugReport, [this](int) {
        CBugReportDlg dialog(userSettingsFolder(m_app.folders()) + QStringLiteral("Back.nfo"), this);
        dialog.exec();
    });
    h.on(cmd::ExportToClipboard, [this](int) { m_dataView->exportToClipboard(); });
}

void MainWindow::installApplicationCommands()
{
    CommandHandlers &h = m_applicationCommands;
    h.on(cmd::OpenImage, [this](int) { showOpenImageDialog(); });
    h.on(cmd::Setup, [this](int) {
        CSetupSheet sheet(m_app, this);
        sheet.exec();
    });
    h.on(cmd::TipOfTheDay, [this](int) {
        TipDialog dialog(m_app.settings(), m_app.state().applicationFolder + QStringLiteral("Tips.txt"),
                         this);
        dialog.exec();
    });
    h.on(cmd::WhatIsNew, [this](int) {
        const QString guide = QFileInfo(m_app.state().language.helpFile).absolutePath();
        HelpWindow::showHelp(this, guide + QStringLiteral("/whatsnew.html"));
    });
    h.on(cmd::About, [this](int) {
        AboutDialog dialog(this);
        dialog.exec();
    });
    h.on(
        cmd::ImageMosaic, [this](int) { showImageMosaic(); },
        [this](int, CommandState &state) { state.enabled = activeDocument() && activeDocument()->image(); });
    h.onRange(
        cmd::Language1, cmd::Language1 + kLanguageMenuSize - 1,
        [this](int id) { selectLanguage(id - cmd::Language1); },
        [this](int id, CommandState &state) {
            // The language menu is rebuilt from the state on each update. An id past its end is
            // removed; the others take their text and check from it.
            const QList<LanguageMenuItem> menu =
                languageMenu(m_app.state().languageList, m_app.state().language.code);
            const int index = id - cmd::Language1;
            if (index >= menu.size()) {
                state.removed = true;
                return;
            }
            state.enabled = true;
            state.checked = menu[index].checked;
            state.text = menu[index].text;
        });
}

void MainWindow::selectLanguage(int index)
{
    // Nothing happens when the entry cannot be selected or the user declines the restart question.
    if (!m_app.selectLanguageEntry(index))
        return;
    if (ask(QMessageBox::Question, core::appString(154), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    close();
    m_app.restart().request(tickCountMs());
}

// ---- layout, closing, dropping ---------------------------------------------

void MainWindow::saveLayout()
{
    // The Qt geometry and state blobs are stored as base64 text.
    m_app.settings().writeString(core::Store::Profile, kLayoutSection, QStringLiteral("Geometry"),
                                 QString::fromLatin1(saveGeometry().toBase64()));
    m_app.settings().writeString(core::Store::Profile, kLayoutSection, QStringLiteral("State"),
                                 QString::fromLatin1(saveState().toBase64()));
}

bool MainWindow::restoreLayout()
{
    const auto read = [this](const char *key) {
        return QByteArray::fromBase64(
            m_app.settings()
                .readString(core::Store::Profile, kLayoutSection, QString::fromLatin1(key), QString())
                .toLatin1());
    };
    const QByteArray geometry = read("Geometry");
    const QByteArray state = read("State");
    // False when nothing is stored, so the first-start dock layout from createBars stays.
    if (geometry.isEmpty() && state.isEmpty())
        return false;
    const bool ok = restoreGeometry(geometry) && restoreState(state);
    // States are updated because restoring can change which bars are visible.
    m_actions->updateStates();
    return ok;
}

void MainWindow::showImageMosaic()
{
    CImageMosaicDlg::Images images;
    for (DocumentWindow *window : documents())
        if (auto *image = qobject_cast<ImageWindow *>(window))
            images.emplace_back(image->documentTitle(), image->image());
    // The active image is the master the dialog starts with.
    const auto active = std::find_if(images.begin(), images.end(), [this](const auto &entry) {
        return entry.second == activeDocument()->image();
    });
    if (active != images.end())
        std::iter_swap(images.begin(), active);
    CImageMosaicDlg dialog(std::move(images), m_app.state().imagePath, this);
    dialog.exec();
    // The status pane reports the mosaic's last saved file, if the dialog saved one.
    if (!dialog.lastSaved().isEmpty())
        setStatusText(analysis::exportDoneMessage(QDir::toNativeSeparators(dialog.lastSaved())));
}

bool MainWindow::offerToSave(DocumentWindow *window)
{
    // Gives true when there is nothing to save or the save succeeded, and false to cancel the
    // close. An empty error after a failed save means a question was declined, so no message is
    // shown.
    if (!window->isModified())
        return true;
    const auto answer = ask(QMessageBox::Question, tr("Save changes to %1?").arg(window->documentTitle()),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes) {
        QString error;
        if (!window->save(error)) {
            if (error.isEmpty())
                return false; // a question of the save was declined
            ask(QMessageBox::Warning,
                tr("Cannot save %1:\n%2").arg(QDir::toNativeSeparators(window->filePath()), error),
                QMessageBox::Ok);
            return false;
        }
    }
    return true;
}

bool MainWindow::offerToSave()
{
    // The first document whose save is cancelled or fails stops the loop, and so cancels the whole
    // close.
    for (DocumentWindow *window : documents())
        if (!offerToSave(window))
            return false;
    return true;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A document window closed on its own (its tab, "&Close") offers to save first.
    if (event->type() == QEvent::Close)
        if (auto *window = qobject_cast<DocumentWindow *>(watched)) {
            // The document is stopped before the save question is asked. Ignoring the event and
            // returning true keeps the window open.
            window->stop();
            if (!offerToSave(window)) {
                event->ignore();
                return true;
            }
        }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Order matters: confirm the exit, stop every document, offer the saves, then store the
    // layout.
    if (!confirmExit(this, m_app.settings())) {
        event->ignore();
        return;
    }
    for (DocumentWindow *window : documents())
        window->stop();
    if (!offerToSave()) {
        event->ignore();
        return;
    }
    saveLayout();
    // The answers are given: the windows close without asking again.
    for (QMdiSubWindow *sub : m_workspace->subWindowList())
        delete sub;
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    // A minimised window stops the live video.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        for (DocumentWindow *window : documents())
            window->stop();
    QMainWindow::changeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Any URL drag is accepted here; the drop keeps only local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    // A drop without local files is not accepted.
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    openDocuments(files);
}

} // namespace tv::app::ui
