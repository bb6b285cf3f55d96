#pragma once
// The windows' sizes and places were drawn for a small sans-serif system font
// of 8 points at 96 dpi (11 pixels). The program draws every
// window in one font of that size, so that each caption fits the control
// sized for it: Liberation Sans, whose letters are as wide as Arial's, loaded
// from its Debian package (fonts-liberation2) so that every machine draws
// alike. The families some controls ask for by name ("MS Sans Serif",
// "Small Fonts", "System", "Arial") are drawn in it as well, at the sizes
// they ask for.
#include <QString>

namespace corvane {

// The design font's size in points.
constexpr double DesignFontPoints = 8.25;

// Loads the design font and makes it the application's font. Call once, after
// the QApplication is made and before any window is. Returns false when the
// font's file could not be loaded (the family is then asked of the system).
bool InstallDesignFont();

// The family the windows are drawn in.
QString DesignFontFamily();

// The pixels a window of its own needs across for its whole title on a
// desktop's title bar: the title in a bold title bar font of 11 points, with
// room for the icon and the buttons.
int TitleBarWidthPixels(const QString& title);

}  // namespace corvane
