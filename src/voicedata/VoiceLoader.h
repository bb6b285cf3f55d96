#pragma once
// Unpacking one voice of the open set into the loaded-voice buffers (Loaded()),
// setting the editor toolbar's element slots for it, and taking an element
// into its edit buffer.
#include <cstdint>
#include <string>

namespace corvane {

// Results of SetupVoiceEditors.
constexpr int SetupOk = 0;
constexpr int SetupFailed = -1;
// The user cancelled the question about the changed loaded voice: that voice
// stays loaded with its changes, nothing else was touched.
constexpr int SetupCancelled = -2;

// Cuts the voice record at `offset` of the set file (the voice message of
// VoiceMode `mode` and, in an SY99 set, its SY99 extra message) into the
// buffers, records the block fingerprints and tests the checksums. 0, or -1
// when the record cannot be read (mode outside 0-10, no set open, file not
// readable, record beyond its end) or is corrupted (checksum wrong and frame
// bytes wrong). A wrong checksum with good frame bytes still loads; the
// user may have the checksum byte corrected in the set file.
int Read_Voice_To_Buffer(const std::string& setFile, int mode, std::int64_t offset);

// Offers to store the loaded voice when it has unsaved changes (Yes, No,
// Cancel). True when another voice may take its place: nothing to ask, the
// voice stored, or its changes given up. False on Cancel or a failed store:
// the voice stays loaded with its changes. A store can change the voice's
// length (after a mode change) and so move every voice after it in the
// working copy: ask before looking up the voice to open.
bool StoreChangedVoiceFirst();

// Opens a voice for editing (changeModeFlag 0: the voice of `mode` at
// `offset` of the set file) or changes the loaded voice to `mode`
// (changeModeFlag -1: file and offset unused). Returns SetupOk, SetupFailed
// or SetupCancelled.
int SetupVoiceEditors(const std::string& setFile, int mode, int changeModeFlag, std::int64_t offset);

// Copies the element of toolbar slot 1-4 of a voice of `mode` into
// AfmEditBuffer or AwmEditBuffer and fingerprints it in (9,0) or (10,0).
void Select_Element_Buffer(int mode, int slot);

}  // namespace corvane
