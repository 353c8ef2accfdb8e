#pragma once

// The QActions of the command table: menus, popups and toolbar buttons made
// from the layouts, every one triggering its command through the router and
// showing the state the router gives for it.

#include "thermavist/app/commandrouter.h"
#include "thermavist/app/menus.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tv::app::ui {

// A command's icon: the desktop theme's where one fits, else the bundled one
// or the style's; null when the command has none.
QIcon commandIcon(int id);

class CommandActions : public QObject {
    Q_OBJECT

public:
    // Shortcuts are bound in `window`.
    CommandActions(QWidget *window, CommandRouter &router);

    // Replaces the menu bar's menus by those of a menu resource.
    void buildMenuBar(QMenuBar *bar, int menuId);
    QMenu *buildPopup(int popupId, QWidget *parent);
    QMenu *buildPopup(const QList<MenuItem> &layout, QWidget *parent);
    // A toolbar button: icon and tooltip, no shortcut of its own (the menu's
    // action holds it, so that the two never make an ambiguous shortcut).
    QAction *toolAction(int id, QObject *parent);

    // The entries of the recent-file list, asked for when a menu bar is built.
    std::function<QStringList()> recentFiles;
    // A recent file chosen (index 0..3).
    std::function<void(int index)> recentFileChosen;
    // After any command ran.
    std::function<void(int id)> commandRan;

    // Applies the router's state to every action.
    void updateStates();
    // The live actions of a command (menus, toolbars, shortcuts).
    QList<QAction *> actions(int id) const;
    int menuId() const { return m_menuId; }

private:
    QAction *commandAction(int id, const char *text, QObject *parent);
    void fillMenu(QMenu *menu, const QList<MenuItem> &items);
    void addRecentFiles(QMenu *menu);
    void track(int id, QAction *action);
    void apply(int id, QAction *action, const CommandState &state) const;

    QWidget *m_window;
    CommandRouter &m_router;
    QMultiHash<int, QPointer<QAction>> m_actions;
    // Shortcuts that a menu text already shows ("Enabled &Alarm(Ctrl+A)"),
    // bound in the window instead of on the menu item.
    QList<QAction *> m_hiddenShortcuts;
    int m_menuId = 0;
};

} // namespace tv::app::ui
