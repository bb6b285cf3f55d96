#pragma once
// When a dialog closes, a desktop's window manager makes the window that was
// active before it active again. On a display without one nothing does: no
// window of the program is active, its menu shortcuts do nothing, and keys
// still reach the control that had the keyboard in the window under the
// pointer. Installed once on the application, this does what the window
// manager would: a dialog of the program that has the keyboard as it closes
// hands the activation back to the window that was active when it was
// shown, or, when none was, to the window the dialog belongs to. On an X
// display without a window manager, a window the program shows also comes
// to the front, as one would bring it.
#include <QObject>
#include <QPointer>
#include <QStringView>
#include <map>

class QWidget;
class QWindow;

namespace corvane {

// True where the program does what a window manager would for the window:
// on an X display (the platform "xcb") where none runs. Elsewhere (a
// Wayland compositor, offscreen) the platform places and activates windows.
bool ActsForWindowManager(QStringView platform, QWindow* window);

class ActiveWindowReturn : public QObject {
    Q_OBJECT
public:
    // Watches every dialog of the application from now on.
    ActiveWindowReturn();
    ~ActiveWindowReturn() override;

    // A window of the program's own that is no dialog (the help window)
    // hands the keyboard back as it closes as a dialog does, on a display
    // without a window manager only: where one runs, the keyboard is its to
    // give.
    static void HandsKeyboardBack(QWidget* window);

    // A window manager makes a window active as it first puts it on the
    // screen; on a display without one nothing does, and no shortcut works
    // until a click. The window is made active once it is first on the
    // screen, unless a window manager runs on the display (the keyboard is
    // its to give), a window of the program has the keyboard by then, or a
    // modal dialog is up (which hands the keyboard on as it closes).
    void ActivateWhenFirstShown(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Shown(QWidget* dialog);
    void Closed(QWidget* dialog);

    // The window each dialog shown now goes back to.
    std::map<const QObject*, QPointer<QWidget>> returnTo_;
    // The window asked to become active as a dialog closed, until a window
    // becomes active: a dialog shown meanwhile (the Save dialog after the
    // question to save) goes back to it too.
    QPointer<QWidget> pending_;
    // The window to make active once it is first on the screen.
    QPointer<QWidget> firstShown_;
};

}  // namespace corvane
