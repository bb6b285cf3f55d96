#pragma once
// The voice common editor window's own state, held by the window for its
// lifetime (one instance per opening, starting from these values). Its
// sender and value handlers read the guards here; EditorPageLoading, shared
// with the drum editor, is the loaded voice's (LoadedVoice.h).
#include <cstdint>

namespace corvane {

struct CommonEditorState {
    // The Label1 index of the value cell that VScroll1(0) edits; -1 while a
    // page or a cell is being set up, when the value handlers ignore their
    // events (unless ResettingPage is set).
    std::int16_t SelectedCell = 0;
    // -1 while Reset redraws the shown page: its values are sent again,
    // without the audition note.
    std::int16_t ResettingPage = 0;
};

}  // namespace corvane
