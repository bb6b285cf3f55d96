#include "editors/common/ui/SY99EffectsHost.h"

#include <QWidget>
#include <string>

#include "platform/Wiring.h"

namespace corvane {

namespace {

struct Hosting {
    QPointer<QWidget> next;    // named by the editor about to show the window
    QPointer<QWidget> window;  // the window shown
    QPointer<QWidget> host;    // its host
};

Hosting& Hosts() {
    static Hosting h;
    return h;
}

}  // namespace

void SetSY99EffectsHost(QWidget* host) {
    Hosts().next = host;
}

QWidget* TakeSY99EffectsHost(QWidget* window) {
    Hosting& h = Hosts();
    h.host = h.next;
    h.next = nullptr;
    h.window = window;
    return h.host;
}

QWidget* SY99EffectsHost() {
    return Hosts().window ? Hosts().host.data() : nullptr;
}

void ReleaseSY99EffectsHost(QWidget* window) {
    Hosting& h = Hosts();
    if (h.window != window) return;
    h.host = nullptr;
    h.window = nullptr;
}

void Unload_Effect_Windows_Of(QWidget* host) {
    const Wiring& w = ProgramWiring();
    CallIfWired(w.Unload_Window, std::string(EffectsLfoWindowName));
    Hosting& h = Hosts();
    if (!h.window || h.host != host) return;
    // The host goes: the window it opened resizes nothing on its way out.
    h.host = nullptr;
    CallIfWired(w.Unload_Window, std::string(SY99EffectsWindowName));
}

}  // namespace corvane
