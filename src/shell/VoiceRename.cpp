/*
 * Renames the loaded voice from the name box's text. The text is cut to its printable characters
 * and at most ten of them, padded with blanks, and written into the voice header, and also into
 * the drum voice when the header's mode is DrumMode. The voice is then saved through
 * SaveVoiceToFile. Only after a successful save are the status line, caption and synthesizer
 * updated. RenameOpensFirst is the check a caller makes before this rename, so that the name lands
 * in the voice under the box.
 */
#include "shell/VoiceRename.h"

#include <algorithm>
#include <cstdint>

#include "midi/MidiSenders.h"
#include "platform/Services.h"
#include "shell/EditorToolbar.h"
#include "shell/VoiceList.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"

namespace corvane {

namespace {

// The caption's Edit form up to its dash; the new name follows it directly.
constexpr const char* RenamedCaptionHead = "Corvane - Voice Editor and Librarian : (Edit -";
// The name characters are parameters 1-10 of group 2, sub-addresses 0 and 0.
constexpr std::int16_t NameGroup = 2;
constexpr std::int16_t FirstNameParameter = 1;

bool StartsWith(const std::string& s, const std::string& head) {
    return s.compare(0, head.size(), head) == 0;
}

template <std::size_t N>
void WriteName(Record<N>& record, const std::string& name) {
    // Copies the bytes from offset VoiceHeader::Name onward with no bound of its own, so callers
    // pass a name already sized to VoiceNameLength.
    std::copy(name.begin(), name.end(), record.b.begin() + VoiceHeader::Name);
}

}  // namespace

bool IsNameChar(char c) {
    const int code = static_cast<unsigned char>(c);
    return code >= NameCharFirst && code <= NameCharLast;
}

std::string NameBoxText(const std::string& text) {
    std::string name;
    for (char c : text)
        if (IsNameChar(c) && name.size() < VoiceNameLength) name += c;
    return name;
}

bool IsLibraryCaption(const std::string& caption) {
    return StartsWith(caption, ChosenCaptionStart) || StartsWith(caption, LibraryCaptionStart);
}

bool RenameOpensFirst(const std::string& caption, int boxVoice) {
    // Any VoiceLoaded other than -1 also forces opening first; otherwise it is needed only when
    // the loaded voice's place differs from boxVoice.
    if (IsLibraryCaption(caption) || Loaded().VoiceLoaded != -1) return true;
    return LoadedVoicePlace() != boxVoice;
}

std::string RenamedCaption(const std::string& voiceName) {
    return RenamedCaptionHead + voiceName + ")";
}

bool Rename_Loaded_Voice(const std::string& boxText) {
    LoadedVoice& lv = Loaded();
    const std::string text = NameBoxText(boxText);
    std::string name = text;
    // Always exactly ten characters: "Bass" gains six trailing blanks.
    name.resize(VoiceNameLength, ' ');
    WriteName(lv.CurVoiceHeader, name);
    if (lv.CurVoiceHeader[VoiceHeader::Mode] == DrumMode) WriteName(lv.CurDrumVoice, name);
    if (!SaveVoiceToFile(SaveVoiceNoQuestion)) {
        // Marks the header, which already holds the new name, as unsaved; the caption is left as
        // it was and nothing is sent.
        VoiceSet().VoiceChanged = -1;
        return false;
    }
    Ui& ui = *Sys().ui;
    // Must come before CurVoiceName is overwritten, since the message quotes the old name; the new
    // name appears unpadded.
    ui.SetStatus(lv.CurVoiceName + " saved as " + text);
    lv.CurVoiceName = name;
    ui.SetCaption(RenamedCaption(lv.CurVoiceName));
    for (int k = 0; k < VoiceNameLength; ++k) {
        std::int16_t high = 0;
        // Each character goes as the low byte with the high byte zero: 'A' (65) at k = 0 is
        // parameter 1 with low 65.
        std::int16_t low = static_cast<unsigned char>(name[static_cast<std::size_t>(k)]);
        Send_Parameter_Change(NameGroup, 0, 0, static_cast<std::int16_t>(FirstNameParameter + k), high, low, 0);
    }
    VoiceSet().VoiceChanged = 0;
    return true;
}

}  // namespace corvane
