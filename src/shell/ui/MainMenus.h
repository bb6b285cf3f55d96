#pragma once
// The main window's menus as Qt builds them: every row of MainMenuRows a menu
// title, a submenu or an item with its shortcut, state at start and help
// context (kept as the action's data), each click going to Main_Menu_Click
// with the Tag of the focused control, and F1 on a highlighted item or title
// opening its help context.
#include <map>
#include <utility>

#include "shell/MainMenus.h"

class QAction;
class QKeyEvent;
class QKeySequence;
class QMenu;
class QMenuBar;

namespace corvane {

using MainMenuKey = std::pair<MainMenuArray, int>;

struct MainMenus {
    std::map<MainMenuKey, QMenu*> menus;      // the titles (Main_Menu) and Midi_SubMenu 0-2
    std::map<MainMenuKey, QAction*> actions;  // every item and submenu but the separators
};

MainMenus BuildMainMenus(QMenuBar* bar);

// Enables or disables a menu item; a submenu's title takes the items in it
// along (shortcuts included), which keep their own states for when it is
// enabled again.
void SetMenuActionEnabled(QAction* action, bool enabled);

// Whether a key is the shortcut of an item of the File, Edit, Midi or
// Options menu. Such a key is the menu's wherever the keyboard is in the
// main window: a control there that has editing keys of its own (the Voice
// List's name box: Del, Ctrl+X, Ctrl+U...) leaves these to the menus, and a
// window frame inside the main window takes none of them as its own.
bool IsMainMenuShortcut(const QKeySequence& keys);
bool IsMainMenuShortcut(const QKeyEvent* event);

// Whether a key is the shortcut of the Edit menu's Cut, Copy, Paste or
// Delete. A text box of a window inside the main window gives the menus
// every other key of theirs (BuildMainMenus installs that rule for all of
// them) and keeps these as editing keys of its own, unless, like the Voice
// List's name box, it leaves them to the Edit items too.
bool IsEditOperationShortcut(const QKeyEvent* event);

}  // namespace corvane
