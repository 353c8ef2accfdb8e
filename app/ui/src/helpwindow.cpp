/*
 * Top-level help window: a text browser under a Back, Forward and Home toolbar, whose buttons
 * follow the browser's history signals. open loads a local file with an optional anchor and
 * resolves the guide's pictures and style sheets against that file's folder. showHelp splits a
 * page reference into file and anchor, warns if the file is missing, and reuses one window for the
 * whole program. It resets Home to the guide's start page before each call to open.
 */
#include "thermavist/app/ui/helpwindow.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace tv::app::ui {

namespace {

QIcon themed(const char *name, QStyle::StandardPixmap fallback, const QStyle *style)
{
    // The desktop theme's icon is used when there is one, and the style's pixmap otherwise.
    return QIcon::fromTheme(QString::fromLatin1(name), style->standardIcon(fallback));
}

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setWindowTitle(tr("Thermavist Help"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *back = bar->addAction(themed("go-previous", QStyle::SP_ArrowBack, style()), tr("Back"));
    QAction *forward = bar->addAction(themed("go-next", QStyle::SP_ArrowForward, style()), tr("Forward"));
    QAction *home = bar->addAction(themed("go-home", QStyle::SP_DirHomeIcon, style()), tr("Home"));
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // All three start disabled; the browser's history signals and the first page load turn them
    // on.
    back->setEnabled(false);
    forward->setEnabled(false);
    home->setEnabled(false);

    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, [this] { m_browser->setSource(m_home); });
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, home,
            [this, home] { home->setEnabled(m_home.isValid()); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser, 1);
    resize(900, 700);
}

bool HelpWindow::open(const QString &helpFile, const QString &anchor)
{
    const QFileInfo file(helpFile);
    if (!file.isFile())
        return false;
    // Pictures and style sheets of the guide are named relative to its folder.
    m_browser->setSearchPaths({file.absolutePath()});
    QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    // open sets Home only while it is empty, so on its own the first page opened becomes Home.
    if (m_home.isEmpty())
        m_home = url;
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    m_browser->setSource(url);
    return true;
}

QString HelpWindow::documentTitle() const
{
    return m_browser->documentTitle();
}

void HelpWindow::showHelp(QWidget *parent, const QString &helpFile, const QString &page)
{
    // Example: "tools.html#zoom" opens tools.html beside helpFile at anchor "zoom"; "#zoom" opens
    // helpFile itself at that anchor; an empty page opens helpFile.
    const qsizetype hash = page.indexOf(u'#');
    const QString pageFile = hash < 0 ? page : page.left(hash);
    const QString anchor = hash < 0 ? QString() : page.mid(hash + 1);
    const QString file = pageFile.isEmpty() ? helpFile : QFileInfo(helpFile).absoluteDir().filePath(pageFile);
    if (!QFileInfo(file).isFile()) {
        QMessageBox::warning(parent, tr("Thermavist Help"),
                             tr("The help file %1 could not be found.").arg(QDir::toNativeSeparators(file)));
        return;
    }

    // One window for the whole program; it goes when its parent goes.
    static QPointer<HelpWindow> window;
    // The QPointer reads null once the window has been deleted, so the next call builds a new one
    // under the parent given then.
    if (!window)
        window = new HelpWindow(parent);
    // Home is the guide's start page even when another page is asked for first.
    window->m_home = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
    window->open(file, anchor);
    // show, raise and activateWindow together bring an already open window to the front.
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace tv::app::ui
