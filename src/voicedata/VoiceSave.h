#pragma once
// Saving the open set: the working copy is copied over the user's file, after
// a voice still being edited has been stored into it. The Save dialog also
// names the files received dumps are saved in.
#include <string>

#include "platform/Ui.h"

namespace corvane {

// Results of SaveVoiceFile.
constexpr int SaveDone = 0;
constexpr int SaveDeclined = -1;  // the user answered No: nothing written, both change marks cleared
// Nothing saved and the change marks kept: the user cancelled, or the save
// failed (after its message). Callers about to replace or close the set stop.
constexpr int SaveNotDone = -2;

constexpr const char* SaveDialogTitle = "Save SY Voice Data File";
constexpr int SaveDialogHelpContext = 1000;
// What ShowSaveVoiceDialog returns when the dialog was cancelled.
constexpr const char* NoFileChosen = "0";

// True for the names a set made from a template gets (exact, case counts).
bool IsNewSetName(const std::string& title);

// Shows the Save dialog; returns the chosen file name, whole (blanks around
// it included), and sets `folder` to its folder (with the trailing
// separator), so that folder + name is the file chosen; or returns "0" when
// cancelled or when the name is only blanks (folder untouched). The new-set
// names are refused with "Please enter a different name" and the dialog
// comes back.
std::string ShowSaveVoiceDialog(std::string& folder);

// Saves the open set as folder + name. Confirm flag -1 asks about the
// changes when Confirm Save is ticked and the set has changed; 0 never asks.
// A new set asks whether to save it and for its name; its folder is then
// returned in `folder`. SaveDone, SaveDeclined or SaveNotDone. The user's
// file is replaced only by a complete copy of the working copy.
int SaveVoiceFile(std::string& folder, const std::string& name, int confirm);

// Saves the open set under a name chosen in the Save dialog and makes that
// the open file. 0 saved, -1 not saved.
int SaveFileAs();

// Before the open set goes (its window closes, the program ends): a changed
// set is offered to be saved; true when it may go. A set with a file of its
// own goes through SaveVoiceFile's question and stays when that save did not
// happen. A new set asks newSetQuestion (buttons, icon): Yes saves it under a
// name chosen in the Save dialog and lets it go only once saved, No lets it
// go with its changes given up (FileChanged 0), Cancel keeps it.
bool SaveChangedSetFirst(const std::string& newSetQuestion, MsgIcon icon, MsgButtons buttons);

}  // namespace corvane
