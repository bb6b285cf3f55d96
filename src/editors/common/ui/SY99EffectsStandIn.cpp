/*
 * Keeps two process-wide guarded pointers: the host named by SetSY99EffectsHost, which the next
 * window's Form_Load takes and clears, and the window loaded last. Form_Load shrinks a common
 * editor host when the voice is not a drum voice, and closeEvent gives that size back.
 * Unload_Effect_Windows_Of uses the shown pointer to tell whether the closing editor owns the
 * window.
 */
#include "editors/common/ui/SY99EffectsStandIn.h"

#include <QCloseEvent>
#include <string>

#include "editors/common/ui/Common_Editor.h"
#include "platform/Wiring.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {

namespace {

QPointer<QWidget>& NextHost() {
    static QPointer<QWidget> host;
    return host;
}

QPointer<SY99EffectsStandIn>& Shown() {
    static QPointer<SY99EffectsStandIn> window;
    return window;
}

}  // namespace

SY99EffectsStandIn::SY99EffectsStandIn(const WindowDesign& design, std::function<bool()> lfoLoaded, QWidget* parent)
    : StandInWindow(design, parent), lfoLoaded_(std::move(lfoLoaded)) {}

void SY99EffectsStandIn::Form_Load() {
    host_ = NextHost();
    NextHost() = nullptr;
    Shown() = this;
    auto* common = qobject_cast<Common_Editor*>(host_.data());
    if (common && Loaded().CurVoiceMode != DrumMode) common->Fit_SY99_Effects(true);
}

void SY99EffectsStandIn::closeEvent(QCloseEvent* event) {
    // While the LFO window is loaded the close is ignored, so the host stays shrunk.
    if (lfoLoaded_ && lfoLoaded_()) {
        event->ignore();
        return;
    }
    if (auto* common = qobject_cast<Common_Editor*>(host_.data())) common->Fit_SY99_Effects(false);
    host_ = nullptr;
    event->accept();
}

void SetSY99EffectsHost(QWidget* host) {
    NextHost() = host;
}

void Unload_Effect_Windows_Of(QWidget* host) {
    const Wiring& w = ProgramWiring();
    CallIfWired(w.Unload_Window, std::string(EffectsLfoWindowName));
    SY99EffectsStandIn* shown = Shown();
    // A destroyed window leaves Shown() null, and a window opened for another host is left open.
    if (!shown || shown->Host() != host) return;
    // The host goes: the window it opened resizes nothing on its way out.
    shown->ForgetHost();
    CallIfWired(w.Unload_Window, std::string(SY99EffectsWindowName));
}

}  // namespace corvane
