#pragma once
// What the program asks of the toolkit about what it keeps, once for the
// run: make one before the first window, after the QApplication, and keep it
// until the QApplication ends.
//
// - Each standard icon (a file dialog's arrows, folders and files, a message
//   box's sign) is made once and handed out again. The toolkit keeps every
//   pixmap it draws of an icon in its pixmap cache under a key made from that
//   icon's own image, and keeps the key even after it drops the pixmap: an
//   icon made anew for each dialog would grow the program with every dialog
//   it shows.
// - The toolkit's dialogs keep their state (the file dialog's folder history,
//   last folder, view and column widths) in a folder of the run's own, removed
//   when the run ends, instead of the user's settings file of the toolkit
//   (~/.config/QtProject.conf): nothing is kept between runs but the files
//   the program writes in its folder.
#include <QTemporaryDir>

namespace corvane {

class ToolkitKeeping {
public:
    ToolkitKeeping();
    ToolkitKeeping(const ToolkitKeeping&) = delete;
    ToolkitKeeping& operator=(const ToolkitKeeping&) = delete;

private:
    QTemporaryDir dialogState_;
};

}  // namespace corvane
