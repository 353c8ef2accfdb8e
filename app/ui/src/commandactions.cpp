/*
 * Turns the command table and menu layouts into Qt actions, menu bars and popups, and keeps them
 * in step with a CommandRouter. Each action made for a command id is stored under that id, and
 * several may share one id. Triggering any of them runs the command through the router, refreshes
 * every stored action and then reports the run through commandRan. updateStates asks the router
 * once per id and applies enabled, checked, visible and text, dropping entries whose action is
 * gone. Icons are looked up from the command table and given a faded disabled mode, while recent
 * files go through callbacks instead of tracked commands.
 */
#include "thermavist/app/ui/commandactions.h"

#include "thermavist/app/commands.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace tv::app::ui {

namespace {

QString translatedCommandText(const char *text)
{
    // Command texts are translated in kCommandContext, the same context used for the command
    // table's own strings.
    return QCoreApplication::translate(kCommandContext, text);
}

// What the style offers where the desktop has no icon theme.
QIcon styleIcon(const QString &themeName)
{
    // Built once per process; a theme name that is not listed yields a null icon.
    static const QHash<QString, QStyle::StandardPixmap> fallbacks = {
        {QStringLiteral("document-open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("document-save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("document-save-as"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("window-close"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("help-about"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("help-hint"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("edit-delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("edit-clear"), QStyle::SP_DialogResetButton},
        {QStringLiteral("media-playback-start"), QStyle::SP_MediaPlay},
        {QStringLiteral("media-playback-pause"), QStyle::SP_MediaPause},
        {QStringLiteral("media-seek-forward"), QStyle::SP_MediaSeekForward},
        {QStringLiteral("media-seek-backward"), QStyle::SP_MediaSeekBackward},
        {QStringLiteral("application-exit"), QStyle::SP_DialogCancelButton},
        {QStringLiteral("preferences-system"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("camera-video"), QStyle::SP_ComputerIcon},
        {QStringLiteral("video-x-generic"), QStyle::SP_FileIcon},
    };
    const auto it = fallbacks.constFind(themeName);
    return it == fallbacks.constEnd() ? QIcon() : QApplication::style()->standardIcon(*it);
}

// Grey line drawings look the same when the style greys them: a disabled
// command's icon is drawn faded instead, so that it reads as unavailable.
QIcon withFadedDisabled(const QIcon &icon)
{
    // A null icon stays null, so a command without an icon shows none in any state.
    if (icon.isNull())
        return icon;
    QIcon out;
    // For each size the normal pixmap is kept and a copy at 30% opacity becomes the Disabled mode;
    // copying the device pixel ratio keeps the faded copy the same size on high-DPI screens.
    for (const int size : {16, 22, 24, 32, 48}) {
        const QPixmap normal = icon.pixmap(size, size);
        QPixmap faded(normal.size());
        faded.setDevicePixelRatio(normal.devicePixelRatio());
        faded.fill(Qt::transparent);
        QPainter painter(&faded);
        painter.setOpacity(0.3);
        painter.drawPixmap(0, 0, normal);
        // The painter is ended before the pixmap is added to the icon.
        painter.end();
        out.addPixmap(normal, QIcon::Normal);
        out.addPixmap(faded, QIcon::Disabled);
    }
    return out;
}

// Declared ahead so that commandIcon can call it before its definition further down.
QIcon lookUpIcon(int id);

} // namespace

QIcon commandIcon(int id)
{
    return withFadedDisabled(lookUpIcon(id));
}

namespace {

QIcon lookUpIcon(int id)
{
    const CommandInfo *info = findCommand(id);
    // An unknown id or a command without an icon name yields a null icon.
    if (!info || !info->icon)
        return {};
    const QString name = QString::fromLatin1(info->icon);
    // A name starting with ':' is a Qt resource path and is used as it stands.
    if (name.startsWith(u':'))
        return QIcon(name);
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    // Bundled drawings stand in for theme icons the desktop lacks.
    const QString bundled = QStringLiteral(":/icons/%1.svg").arg(name);
    if (QFileInfo::exists(bundled))
        return QIcon(bundled);
    return styleIcon(name);
}

} // namespace

CommandActions::CommandActions(QWidget *window, CommandRouter &router)
    : QObject(window), m_window(window), m_router(router)
{}

void CommandActions::track(int id, QAction *action)
{
    m_actions.insert(id, action);
    // The router is asked again after every run, so a checkable action that Qt toggled on its own
    // is set back to the router's state even when the run failed.
    connect(action, &QAction::triggered, this, [this, id] {
        const bool ran = m_router.run(id);
        updateStates();
        if (ran && commandRan)
            commandRan(id);
    });
}

QAction *CommandActions::commandAction(int id, const char *text, QObject *parent)
{
    const MenuText split = splitMenuText(translatedCommandText(text));
    auto *action = new QAction(split.label, parent);
    action->setIcon(commandIcon(id));
    // Menus show no icon, but the action keeps it.
    action->setIconVisibleInMenu(false);
    const CommandInfo *info = findCommand(id);
    action->setCheckable(info && info->checkable);
    action->setData(id);
    if (!split.shortcut.isEmpty()) {
        const QKeySequence keys(split.shortcut, QKeySequence::PortableText);
        // When the shortcut sits in the label, the keys go to a hidden action on the window that
        // runs the same id; it is kept in m_hiddenShortcuts so that the next menu bar rebuild
        // deletes it.
        if (split.shortcutInLabel) {
            auto *shortcut = new QAction(m_window);
            shortcut->setShortcut(keys);
            shortcut->setData(id);
            m_window->addAction(shortcut);
            m_hiddenShortcuts.append(shortcut);
            track(id, shortcut);
        } else {
            action->setShortcut(keys);
        }
    }
    // The visible action is parented to the menu, so it is deleted along with that menu.
    track(id, action);
    return action;
}

void CommandActions::fillMenu(QMenu *menu, const QList<MenuItem> &items)
{
    for (const MenuItem &item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator: menu->addSeparator(); break;
        case MenuItem::Kind::SubMenu: {
            QMenu *sub = menu->addMenu(QCoreApplication::translate(kMenuContext, item.text));
            fillMenu(sub, item.items);
            break;
        }
        case MenuItem::Kind::RecentFiles: addRecentFiles(menu); break;
        case MenuItem::Kind::Command: menu->addAction(commandAction(item.id, item.text, menu)); break;
        }
    }
    // Every menu and submenu filled here refreshes all command states just before it opens.
    connect(menu, &QMenu::aboutToShow, this, &CommandActions::updateStates);
}

void CommandActions::addRecentFiles(QMenu *menu)
{
    // With no recentFiles callback the list counts as empty.
    const QStringList files = recentFiles ? recentFiles() : QStringList();
    if (files.isEmpty()) {
        // The empty list shows one disabled entry carrying the RecentFile command's text.
        QAction *none = menu->addAction(translatedCommandText(findCommand(cmd::RecentFile)->text));
        none->setEnabled(false);
        return;
    }
    for (int i = 0; i < files.size(); ++i) {
        QString shown = QFileInfo(files[i]).fileName();
        // Doubling '&' keeps it literal instead of a mnemonic: "a&b.IRI" is shown as "a&&b.IRI".
        shown.replace(u'&', QStringLiteral("&&"));
        // Entries read "&1 name", "&2 name", and so on, so their numbers act as mnemonics.
        QAction *action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setToolTip(files[i]);
        action->setStatusTip(files[i]);
        // These actions are not tracked, so updateStates leaves them alone, and triggering one
        // passes its index i to recentFileChosen.
        action->setData(cmd::RecentFile + i);
        connect(action, &QAction::triggered, this, [this, i] {
            if (recentFileChosen)
                recentFileChosen(i);
        });
    }
}

void CommandActions::buildMenuBar(QMenuBar *bar, int menuId)
{
    // Hidden shortcuts from the previous build are deleted first; otherwise keys from the old
    // layout would stay bound on the window.
    for (QAction *shortcut : std::as_const(m_hiddenShortcuts))
        delete shortcut;
    m_hiddenShortcuts.clear();
    // clear() only takes the menus out of the bar; they and their actions
    // would live on with their shortcuts.
    QList<QMenu *> old;
    for (QAction *action : bar->actions())
        if (action->menu())
            old.append(action->menu());
    bar->clear();
    // Deleting the old menus also deletes their actions, and updateStates later drops the entries
    // that pointed at them.
    qDeleteAll(old);
    m_menuId = menuId;
    for (const MenuItem &top : menuBarLayout(menuId)) {
        QMenu *menu = bar->addMenu(QCoreApplication::translate(kMenuContext, top.text));
        fillMenu(menu, top.items);
    }
    updateStates();
}

QMenu *CommandActions::buildPopup(int popupId, QWidget *parent)
{
    return buildPopup(popupLayout(popupId), parent);
}

QMenu *CommandActions::buildPopup(const QList<MenuItem> &layout, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    // The popup deletes itself, along with its actions, when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillMenu(menu, layout);
    // States are set before the caller shows the popup.
    updateStates();
    return menu;
}

QAction *CommandActions::toolAction(int id, QObject *parent)
{
    const CommandInfo *info = findCommand(id);
    const MenuText split = splitMenuText(translatedCommandText(info->text));
    QString tip = split.label;
    // Example: "&Open..." with a Ctrl+O shortcut outside the label becomes the tooltip "Open
    // (Ctrl+O)", with the keys in native text.
    tip.remove(u'&');
    if (tip.endsWith(QStringLiteral("...")))
        tip.chop(3);
    if (!split.shortcut.isEmpty() && !split.shortcutInLabel)
        tip += QStringLiteral(" (%1)").arg(
            QKeySequence(split.shortcut, QKeySequence::PortableText).toString(QKeySequence::NativeText));
    auto *action = new QAction(commandIcon(id), tip, parent);
    action->setCheckable(info->checkable);
    action->setToolTip(tip);
    action->setData(id);
    track(id, action);
    return action;
}

void CommandActions::apply(int id, QAction *action, const CommandState &state) const
{
    action->setEnabled(state.enabled);
    if (action->isCheckable())
        action->setChecked(state.checked);
    action->setVisible(!state.removed);
    // The label changes only when the router supplies non-empty text; otherwise the translated
    // table text stays.
    if (!state.text.isEmpty() && id == action->data().toInt())
        action->setText(state.text);
}

void CommandActions::updateStates()
{
    QHash<int, CommandState> states;
    for (auto it = m_actions.begin(); it != m_actions.end();) {
        if (!it.value()) {
            // erase returns the next entry, so the loop continues without skipping one.
            it = m_actions.erase(it);
            continue;
        }
        const int id = it.key();
        // The per-id cache means the router is asked once even when a menu item, a hidden shortcut
        // and a tool button share the id.
        auto known = states.constFind(id);
        if (known == states.constEnd())
            known = states.insert(id, m_router.state(id));
        apply(id, it.value(), *known);
        ++it;
    }
}

QList<QAction *> CommandActions::actions(int id) const
{
    QList<QAction *> live;
    // Entries for one id lie together, so the walk stops at the first other key.
    for (auto it = m_actions.constFind(id); it != m_actions.constEnd() && it.key() == id; ++it)
        if (it.value())
            live.append(it.value());
    return live;
}

} // namespace tv::app::ui
