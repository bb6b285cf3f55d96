#pragma once
// What the program's windows share, whichever subsystem they belong to: the
// load and activation events that the main window's window registry raises,
// showing a window inside its MDI frame, and the Tag that windows and
// controls carry (a list's "SYSource", PatchView's "False").
#include <QString>

class QMdiArea;
class QObject;
class QWidget;

namespace corvane {

// A window hosted by the window registry. Its closing is its closeEvent,
// which may refuse (ignore the event) to stay open.
class MdiForm {
public:
    virtual ~MdiForm() = default;
    // Runs once, right after the window was created and placed in its frame,
    // still hidden. The window may show itself here.
    virtual void Form_Load() {}
    // The window became the active child of the main window.
    virtual void Form_Activate() {}
};

// Makes a window visible: its MDI frame as well when it has one.
void ShowForm(QWidget* form);
// Shows a window minimised in its MDI frame (shown normally without one).
void ShowFormMinimised(QWidget* form);
// Closes a window as its own Close does: through its MDI frame when it has
// one, so that the frame goes with it. False when the window refused.
bool CloseForm(QWidget* form);
// Gives a window's MDI frame (after the window was placed in it) a fixed
// border without a maximise button: the window keeps its own size. A fixed
// dialog border (minimiseButton false) has no minimise button either.
void SetFixedBorder(QWidget* form, bool minimiseButton = true);
// Brings the window that holds an MDI area to the front, active, when it is
// shown: a child just shown in it then stands above a window of its own (the
// MIDI monitor) that covered the main window.
void BringHostForward(const QMdiArea* area);

// Whether a window's closing comes from the program (an unload by code)
// rather than from the user (its close box, its window menu): the window
// registry marks its own unloads, so that a window that asks the user before
// it closes asks only the user.
bool ClosingByProgram(const QWidget* form);
void SetClosingByProgram(QWidget* form, bool byProgram);

// The Tag of a window or control ("" when it has none).
QString TagOf(const QObject* object);
void SetTag(QObject* object, const QString& tag);

}  // namespace corvane
