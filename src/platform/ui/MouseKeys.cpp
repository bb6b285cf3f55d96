/*
 * Turns Qt's mouse buttons and modifiers into the handlers' bit codes, and a key event into a
 * shortcut sequence.
 */
#include "platform/ui/MouseKeys.h"

#include <QKeyEvent>

namespace corvane {

int ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return LeftButton;
        case Qt::RightButton: return RightButton;
        case Qt::MiddleButton: return MiddleButton;
        default: return 0;
    }
}

int ShiftOf(Qt::KeyboardModifiers keys) {
    // Each modifier adds its own bit, so Shift with Ctrl gives 1 | 2 = 3; Meta is left out.
    return (keys & Qt::ShiftModifier ? ShiftKey : 0) | (keys & Qt::ControlModifier ? CtrlKey : 0) |
           (keys & Qt::AltModifier ? AltKey : 0);
}

QKeySequence KeysOf(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(event->key())));
}

}  // namespace corvane
