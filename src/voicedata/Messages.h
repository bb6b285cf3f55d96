#pragma once
// How the voice data subsystem speaks to the user.
#include <cstdint>
#include <string>

#include "platform/Ui.h"

namespace corvane {

// A message box with an OK button and the program's title.
void ShowMessage(const std::string& text, MsgIcon icon);

// The line break of message texts: Globals' NewLine, CR LF before start-up.
const std::string& NL();

// A number as the plain number-to-text conversion writes it: a leading blank
// when it is not negative (" 64").
std::string NumberText(std::int64_t n);

}  // namespace corvane
