#pragma once
// A mouse press as the windows' handlers take it: the button (1 left, 2
// right, 4 middle) and the keys held with it (1 Shift, 2 Ctrl, 4 Alt, added
// together), from Qt's button and modifiers; and a key press as a menu
// item's shortcut names it.
#include <QKeySequence>
#include <Qt>

class QKeyEvent;

namespace corvane {

constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int MiddleButton = 4;
constexpr int ShiftKey = 1;
constexpr int CtrlKey = 2;
constexpr int AltKey = 4;

// The button's code; 0 for any other button.
int ButtonOf(Qt::MouseButton button);
// The keys' code.
int ShiftOf(Qt::KeyboardModifiers keys);

// The key pressed with the keys held, as a shortcut names it: Ins and Del of
// the keypad are the same keys as the others.
QKeySequence KeysOf(const QKeyEvent* event);

}  // namespace corvane
