#pragma once

// The menu bars and popup menus, as data made from the command table: which
// commands each menu holds, in order, with the text it shows them under.

#include <QList>

namespace tv::app {

struct MenuItem {
    enum class Kind { Command, Separator, SubMenu, RecentFiles };
    Kind kind = Kind::Command;
    int id = 0;                 // the command
    const char *text = nullptr; // the command's text in this menu, or the sub-menu's title (English)
    QList<MenuItem> items;      // of a sub-menu
};

// The context menu titles are translated in.
inline constexpr const char *kMenuContext = "Menus";

// The menu bar of a menu resource (128, 129, 169, 170, 206, 277): its
// top-level sub-menus. Empty for another number.
QList<MenuItem> menuBarLayout(int menuId);
// A popup menu (160, 193, 194, 207, 283); empty for another number.
QList<MenuItem> popupLayout(int popupId);

// Popup 160 in its two forms: for the selected object, or for the image
// when nothing is selected. popupLayout(160) holds both.
QList<MenuItem> imageViewPopup(bool objectSelected);

// Every command a layout holds, depth first, in menu order.
QList<int> commandsOf(const QList<MenuItem> &layout);
// The item for a command, searched depth first; nullptr when absent.
const MenuItem *findItem(const QList<MenuItem> &layout, int id);

} // namespace tv::app
