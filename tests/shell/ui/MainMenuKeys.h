#pragma once
// Every shortcut of the main window's File, Edit, Midi and Options menus as
// a key typed on the keyboard: the tests of where these keys reach type each
// of them.
#include <gtest/gtest.h>

#include <QAction>
#include <Qt>
#include <vector>

#include "shell/MainMenus.h"
#include "shell/ui/MainMenus.h"
#include "shell/ui/MainWindow.h"

namespace corvane::test {

struct MenuKey {
    const char* caption;
    MainMenuArray array;
    int index;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;

    // The Edit menu's Cut, Copy, Paste or Delete.
    bool EditOperation() const { return array == MainMenuArray::Edit_Menu && index <= 3; }
};

inline const MenuKey MenuKeys[] = {
    {"&New", MainMenuArray::file_menu, 0, Qt::Key_N, Qt::ControlModifier},
    {"&Open...", MainMenuArray::file_menu, 1, Qt::Key_O, Qt::ControlModifier},
    {"S&ave", MainMenuArray::file_menu, 2, Qt::Key_F12, Qt::NoModifier},
    {"&Save As...", MainMenuArray::file_menu, 3, Qt::Key_F12, Qt::ShiftModifier},
    {"Save &Voice", MainMenuArray::file_menu, 5, Qt::Key_F11, Qt::NoModifier},
    {"&Print Voice List...", MainMenuArray::file_menu, 7, Qt::Key_P, Qt::ControlModifier},
    {"E&xit", MainMenuArray::file_menu, 9, Qt::Key_X, Qt::ControlModifier},
    {"Cu&t", MainMenuArray::Edit_Menu, 0, Qt::Key_Delete, Qt::ShiftModifier},
    {"C&opy", MainMenuArray::Edit_Menu, 1, Qt::Key_Insert, Qt::ControlModifier},
    {"&Paste", MainMenuArray::Edit_Menu, 2, Qt::Key_Insert, Qt::ShiftModifier},
    {"&Delete", MainMenuArray::Edit_Menu, 3, Qt::Key_Delete, Qt::NoModifier},
    {"&Delete, the keypad's Del", MainMenuArray::Edit_Menu, 3, Qt::Key_Delete, Qt::KeypadModifier},
    {"&Paste, the keypad's Ins", MainMenuArray::Edit_Menu, 2, Qt::Key_Insert, Qt::ShiftModifier | Qt::KeypadModifier},
    {"Convert D&X7 Voices ...", MainMenuArray::Edit_Menu, 5, Qt::Key_D, Qt::ControlModifier},
    {"Send 64 Voi&ces", MainMenuArray::Send_Sub_Menu, 0, Qt::Key_F1, Qt::ShiftModifier},
    {"Send &File...", MainMenuArray::Send_Sub_Menu, 1, Qt::Key_F2, Qt::ShiftModifier},
    {"SY V&oice/Multi/Sample/Wave...", MainMenuArray::Receive_SubMenu, 0, Qt::Key_F1, Qt::ControlModifier},
    {"Receive 64 Voi&ces", MainMenuArray::Receive_SubMenu, 1, Qt::Key_F2, Qt::ControlModifier},
    {"&Get all SY data ...", MainMenuArray::Receive_SubMenu, 3, Qt::Key_F3, Qt::ControlModifier},
    {"&Midi Input On", MainMenuArray::Midi_Control_SubMenu, 0, Qt::Key_I, Qt::ControlModifier},
    {"Midi Outp&ut On", MainMenuArray::Midi_Control_SubMenu, 1, Qt::Key_U, Qt::ControlModifier},
    {"Show &Midi Manager", MainMenuArray::Midi_Control_SubMenu, 2, Qt::Key_M, Qt::ControlModifier},
    {"Show &Front Panel", MainMenuArray::Midi_Control_SubMenu, 3, Qt::Key_F, Qt::ControlModifier},
    {"Show Midi File P&layer...", MainMenuArray::Midi_Control_SubMenu, 4, Qt::Key_Y, Qt::ControlModifier},
    {"Confirm &Edit", MainMenuArray::Options_Sub_Menu, 0, Qt::Key_E, Qt::ControlModifier},
    {"Confirm &Save", MainMenuArray::Options_Sub_Menu, 1, Qt::Key_S, Qt::ControlModifier},
    {"&Append  On Open", MainMenuArray::Options_Sub_Menu, 3, Qt::Key_A, Qt::ControlModifier},
    {"Sho&w Algorithms", MainMenuArray::Options_Sub_Menu, 4, Qt::Key_W, Qt::ControlModifier},
};

// The Midi menu's submenus, whose items some of the keys reach (off-line
// they are disabled).
inline constexpr int MidiSubmenus[] = {0, 1, 2};

// Enables or disables the item of every key (the Midi submenus enabled).
inline void EnableEveryMenuKeyItem(Corvane_Startup_Form& w, bool enabled) {
    for (const int m : MidiSubmenus) SetMenuActionEnabled(w.MenuAction(MainMenuArray::Midi_SubMenu, m), true);
    for (const MenuKey& k : MenuKeys) SetMenuActionEnabled(w.MenuAction(k.array, k.index), enabled);
}

// The items' commands recorded in `ran` in place of running them.
inline void RecordMenuKeyCommands(Corvane_Startup_Form& w, std::vector<QAction*>& ran) {
    for (const MenuKey& k : MenuKeys) {
        QAction* action = w.MenuAction(k.array, k.index);
        ASSERT_NE(action, nullptr) << k.caption;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, action, [&ran, action] { ran.push_back(action); });
    }
}

}  // namespace corvane::test
