#pragma once
// Renaming a voice from the Voice List's name box: the new name goes into
// the loaded voice, which is stored over its own place in the open set, and
// to the synthesizer as ten parameter changes.
#include <string>

namespace corvane {

// The name box holds at most ten characters, each 32-126: the name goes
// byte for byte into the voice message, whose data bytes stay below 128.
constexpr int VoiceNameLength = 10;
constexpr int NameCharFirst = 32;
constexpr int NameCharLast = 126;
bool IsNameChar(char c);

// The box's text as it may enter a name: its characters 32-126, at most ten.
std::string NameBoxText(const std::string& text);

// The caption in either Library form: a voice chosen in the Voice List but
// not opened for editing.
bool IsLibraryCaption(const std::string& caption);

// Whether the voice under the name box (boxVoice, 1..N) must be opened
// before it takes a new name: with the caption in a Library form, and
// whenever the loaded voice is not that voice (none loaded, another one, or
// its place no longer known), so that the name never goes into another voice.
bool RenameOpensFirst(const std::string& caption, int boxVoice);

// The caption after a renaming: the head of its Edit form up to the dash,
// the new name (ten characters) and ")".
std::string RenamedCaption(const std::string& voiceName);

// Gives the loaded voice the box's text as its name (blank-padded; both
// headers of a drum voice), stores it over its place in the working copy,
// names it in the status line and the caption and sends the ten name
// characters as parameter changes of group 2. False when the voice could not
// be stored (after its message): nothing is sent, and the new name stays in
// the loaded voice as an unsaved change.
bool Rename_Loaded_Voice(const std::string& boxText);

}  // namespace corvane
