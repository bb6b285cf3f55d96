#pragma once
// The test program's own X display, read and set up as a window manager
// would (tests on the X platform only: support/XvfbTestMain.cpp).
#include <xcb/xcb.h>

#include <QApplication>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace corvane::test {

// The connection the toolkit draws through: what the program asks of the
// server goes before what a test asks after it, and a reply to the test
// shows its effect.
inline xcb_connection_t* XConnection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t XRoot() {
    return xcb_setup_roots_iterator(xcb_get_setup(XConnection())).data->root;
}

inline xcb_atom_t XAtom(const std::string& name) {
    xcb_connection_t* c = XConnection();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A window of no client's, child of the root window: unmapped, or mapped as
// a frame `width` by `height` at the top left corner.
inline xcb_window_t XPlainWindow(bool mapped, std::uint16_t width = 1, std::uint16_t height = 1) {
    xcb_connection_t* c = XConnection();
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, XRoot(), 0, 0, width, height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    if (mapped) xcb_map_window(c, window);
    xcb_flush(c);
    return window;
}

inline void XDestroy(xcb_window_t window) {
    xcb_destroy_window(XConnection(), window);
    xcb_flush(XConnection());
}

// Says on the display that a window manager runs, as one does by owning the
// selection WM_S0; returns what takes the sign down again.
inline std::function<void()> XOwnWindowManagerSelection() {
    const xcb_window_t owner = XPlainWindow(false);
    const xcb_atom_t selection = XAtom("WM_S0");
    xcb_set_selection_owner(XConnection(), owner, selection, XCB_CURRENT_TIME);
    return [owner, selection] {
        xcb_set_selection_owner(XConnection(), XCB_WINDOW_NONE, selection, XCB_CURRENT_TIME);
        XDestroy(owner);
    };
}

// True when the top-level window `upper` stands above `lower` on the screen
// (the root window lists its children from the bottom up).
inline bool StandsAbove(const QWidget* upper, const QWidget* lower) {
    xcb_connection_t* c = XConnection();
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, XRoot()), nullptr);
    if (!tree) return false;
    const xcb_window_t* first = xcb_query_tree_children(tree);
    const xcb_window_t* last = first + xcb_query_tree_children_length(tree);
    const xcb_window_t* up = std::find(first, last, static_cast<xcb_window_t>(upper->winId()));
    const xcb_window_t* low = std::find(first, last, static_cast<xcb_window_t>(lower->winId()));
    const bool above = up != last && low != last && up > low;
    std::free(tree);
    return above;
}

// Where the X server shows a top-level window: its place on the screen and
// its size (empty when the server does not know the window).
inline QRect XGeometry(const QWidget* window) {
    xcb_connection_t* c = XConnection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_translate_coordinates_reply_t* place =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, XRoot(), 0, 0), nullptr);
    const QRect geometry = size && place ? QRect(place->dst_x, place->dst_y, size->width, size->height) : QRect();
    std::free(size);
    std::free(place);
    return geometry;
}

// The window that has the keyboard on the display (the root window when
// none has it).
inline xcb_window_t XInputFocus() {
    xcb_connection_t* c = XConnection();
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = reply ? reply->focus : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
    std::free(reply);
    return focus;
}

// True when the top-level window asks the window manager for a place of its
// own choosing: its WM_NORMAL_HINTS say USPosition (1) or PPosition (4).
// A window that asks for none is placed as the window manager places a new
// window.
inline bool XAsksForPlace(const QWidget* window) {
    xcb_connection_t* c = XConnection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_get_property_cookie_t asked =
        xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 1);
    xcb_get_property_reply_t* hints = xcb_get_property_reply(c, asked, nullptr);
    std::uint32_t flags = 0;
    if (hints && xcb_get_property_value_length(hints) >= 4)
        flags = *static_cast<const std::uint32_t*>(xcb_get_property_value(hints));
    std::free(hints);
    return (flags & (1u | 4u)) != 0;
}

}  // namespace corvane::test
