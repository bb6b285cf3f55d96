#pragma once
// The host of the SY99 effects window: the common or the drum editor names
// itself before it shows SY99_Effects (Show_Window by name), the window takes
// that host when it loads and gives it back when it closes. A host that
// closes unloads Effects_LFOCont and then the SY99_Effects opened for it.
#include <QPointer>

class QWidget;

namespace corvane {

constexpr const char* SY99EffectsWindowName = "SY99_Effects";
constexpr const char* EffectsLfoWindowName = "Effects_LFOCont";

// The editor window the next SY99_Effects opens for.
void SetSY99EffectsHost(QWidget* host);
// The window's load: it takes the host named last (null when none) and
// counts as shown for it.
QWidget* TakeSY99EffectsHost(QWidget* window);
// The host of the window shown, null once it has gone, been forgotten or
// the window closed.
QWidget* SY99EffectsHost();
// The window closes: it has no host any more.
void ReleaseSY99EffectsHost(QWidget* window);
// A host closing: Effects_LFOCont is unloaded, then SY99_Effects when it was
// opened for this host, which first forgets it, so that no closing window is
// resized.
void Unload_Effect_Windows_Of(QWidget* host);

}  // namespace corvane
