#pragma once
// The editor toolbar's window side: the clicks of the main window's
// Editor_Button 0-13, and Set_Library_Caption for a window.
class QWidget;

namespace corvane {

class Corvane_Startup_Form;

// Runs Editor_Button_Click with the button's number on every click of one
// of the main window's editor buttons.
void ConnectEditorToolbar(Corvane_Startup_Form& window);

// The main window's caption in its Library form when `window` is tagged
// "Voice List": the text of the current entry of its list List1 (empty when
// it has none); any other window changes nothing.
void Set_Library_Caption(const QWidget* window);

}  // namespace corvane
