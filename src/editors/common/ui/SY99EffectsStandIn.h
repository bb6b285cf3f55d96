#pragma once
// SY99_Effects until the effect editors bring it: an empty child window that
// makes its host's size changes. The common or drum editor names itself as
// the host before it shows the window. Opened for the common editor on a
// voice that is not a drum voice, it shrinks that editor to its tab row; its
// closing restores it, and is refused while Effects_LFOCont is loaded.
#include <QPointer>
#include <functional>

#include "editors/shared/ui/StandInWindow.h"

namespace corvane {

constexpr const char* SY99EffectsWindowName = "SY99_Effects";
constexpr const char* EffectsLfoWindowName = "Effects_LFOCont";

class SY99EffectsStandIn : public StandInWindow {
    Q_OBJECT
public:
    // lfoLoaded: whether Effects_LFOCont is loaded.
    SY99EffectsStandIn(const WindowDesign& design, std::function<bool()> lfoLoaded, QWidget* parent = nullptr);
    void Form_Load() override;
    // The window it was opened for (null once that has gone or closes).
    QWidget* Host() const { return host_; }
    void ForgetHost() { host_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<bool()> lfoLoaded_;
    QPointer<QWidget> host_;
};

// The editor window the next SY99_Effects opens for.
void SetSY99EffectsHost(QWidget* host);
// A host closing: Effects_LFOCont is unloaded, then SY99_Effects when it was
// opened for this host, which first forgets it, so that no closing window is
// resized.
void Unload_Effect_Windows_Of(QWidget* host);

}  // namespace corvane
