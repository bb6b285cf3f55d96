#include "platform/ui/ActiveWindowReturn.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace corvane {

namespace {

// True when a window manager runs on the window's X display: it has framed
// the window (whose parent is then no longer the root window), or it says
// that it runs, as window managers do on the root window
// (_NET_SUPPORTING_WM_CHECK) or by owning the selection WM_S<screen>.
bool WindowManagerRuns(xcb_connection_t* c, QWindow* window) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(c, xcb_query_tree(c, static_cast<xcb_window_t>(window->winId())), nullptr);
    if (!tree) return false;
    const xcb_window_t root = tree->root;
    const bool framed = tree->parent != root;
    std::free(tree);
    if (framed) return true;

    auto atom = [c](const std::string& name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
        const xcb_atom_t found = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    if (const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK"); check != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* property =
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool said = property && xcb_get_property_value_length(property) > 0;
        std::free(property);
        if (said) return true;
    }
    int screen = 0;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it), ++screen)
        if (it.data->root == root) break;
    const xcb_atom_t selection = atom("WM_S" + std::to_string(screen));
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

// The windows a window manager places and stacks; the toolkit stacks its
// menus and tool tips itself.
bool ManagedKind(const QWidget* window) {
    const Qt::WindowType kind = window->windowType();
    return kind == Qt::Window || kind == Qt::Dialog || kind == Qt::Tool || kind == Qt::SplashScreen;
}

// The property of the windows that hand the keyboard back as dialogs do.
constexpr const char* HandsBackProperty = "corvaneHandsKeyboardBack";

}  // namespace

bool ActsForWindowManager(QStringView platform, QWindow* window) {
    if (platform != u"xcb" || !window) return false;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    return c && !WindowManagerRuns(c, window);
}

ActiveWindowReturn::ActiveWindowReturn() {
    QCoreApplication::instance()->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window) pending_ = nullptr;
    });
}

ActiveWindowReturn::~ActiveWindowReturn() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void ActiveWindowReturn::HandsKeyboardBack(QWidget* window) {
    window->setProperty(HandsBackProperty, true);
}

void ActiveWindowReturn::ActivateWhenFirstShown(QWidget* window) {
    firstShown_ = window;
}

bool ActiveWindowReturn::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The window's native window is exposed: it is on the screen.
    if (type == QEvent::Expose && firstShown_ && watched == firstShown_->windowHandle() &&
        firstShown_->windowHandle()->isExposed()) {
        QPointer<QWidget> window = firstShown_;
        firstShown_ = nullptr;
        // Where a window manager runs, the keyboard is its to give.
        if (!QGuiApplication::focusWindow() && !QApplication::activeModalWidget() &&
            ActsForWindowManager(QGuiApplication::platformName(), window->windowHandle()))
            window->activateWindow();
        return false;
    }
    // A window shown or hidden by the program, not minimised or restored by
    // the desktop.
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous()) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow()) return false;
    // A window manager puts a window it maps above the others; a window
    // shown again would otherwise stay where it stood, under the windows
    // raised meanwhile, and without a frame the user could not bring it
    // forward. Raised before it maps, it maps on top.
    if (type == QEvent::Show && ManagedKind(widget) &&
        ActsForWindowManager(QGuiApplication::platformName(), widget->windowHandle()))
        widget->raise();
    if (!qobject_cast<QDialog*>(widget) && !widget->property(HandsBackProperty).toBool()) return false;
    if (type == QEvent::Show)
        Shown(widget);
    else
        Closed(widget);
    return false;
}

void ActiveWindowReturn::Shown(QWidget* dialog) {
    QWidget* before = QApplication::activeWindow();
    if (!before || before == dialog || !before->isVisible()) before = pending_;
    if (returnTo_.find(dialog) == returnTo_.end())
        connect(dialog, &QObject::destroyed, this, [this](QObject* gone) { returnTo_.erase(gone); });
    returnTo_[dialog] = before;
}

void ActiveWindowReturn::Closed(QWidget* dialog) {
    const auto it = returnTo_.find(dialog);
    if (it == returnTo_.end()) return;
    QPointer<QWidget> target = it->second;
    it->second = nullptr;
    // Only a dialog that has the keyboard as it closes hands it on: the
    // toolkit has let go of the dialog as the active window already, the
    // platform not yet, or has given it to a popup opened from the dialog
    // (the file name box's list of completions, closed after the dialog).
    // Another window of the program or another program that has it keeps
    // it.
    const QWindow* focus = QGuiApplication::focusWindow();
    if (!focus || (focus != dialog->windowHandle() && focus->type() != Qt::Popup)) return;
    if (!qobject_cast<QDialog*>(dialog) &&
        !ActsForWindowManager(QGuiApplication::platformName(), dialog->windowHandle()))
        return;
    // A dialog shown while no window was active (the first ones, as the
    // program starts) hands the keyboard to the window it belongs to, as a
    // window manager gives it back to a dialog's owner.
    if (!target && dialog->parentWidget()) target = dialog->parentWidget()->window();
    if (!target || !target->isVisible() || target->isMinimized()) return;
    pending_ = target;
    target->activateWindow();
}

}  // namespace corvane
