/*
 * Loads the wave and sample editor, then shows it or unloads it, depending on the Tag the window's
 * loading left.
 */
#include "editors/shared/WaveEditorOpening.h"

#include <string>

#include "platform/Wiring.h"

namespace corvane {

void Open_Wave_Sample_Editor() {
    const Wiring& wiring = ProgramWiring();
    if (!wiring.Load_Window || !wiring.Load_Window(WaveSampleEditorName)) return;
    const std::string tag = wiring.Window_Tag ? wiring.Window_Tag(WaveSampleEditorName) : std::string();
    // A failed opening has already told the user why.
    if (tag == WaveEditorFailedTag)
        CallIfWired(wiring.Unload_Window, std::string(WaveSampleEditorName));
    else
        CallIfWired(wiring.Show_Window, std::string(WaveSampleEditorName));
}

}  // namespace corvane
