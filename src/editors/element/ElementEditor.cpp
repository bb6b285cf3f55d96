/*
 * Builds an element window's opening caption from Loaded().CurrentElement, unless it already
 * starts "Elem.". Either way, the page is then keyed on the synthesizer.
 */
#include "editors/element/ElementEditor.h"

#include "midi/MidiSenders.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {

namespace {

constexpr std::string_view ElementCaptionHead = "Elem.";

}  // namespace

std::string Set_Element_Caption(std::string_view caption, int page) {
    std::string result(caption);
    if (!caption.starts_with(ElementCaptionHead))
        result = std::string(ElementCaptionHead) + std::to_string(Loaded().CurrentElement) + " " + result;
    Key_Number_On_Synth(page);
    return result;
}

}  // namespace corvane
