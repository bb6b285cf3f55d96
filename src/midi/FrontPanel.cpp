/*
 * Turns a front-panel button press into the front-panel switch message and sends it, and unticks
 * the menu item when the window goes.
 */
#include "midi/FrontPanel.h"

#include <vector>

#include "midi/MessageFormats.h"
#include "midi/MidiSenders.h"
#include "platform/Services.h"

namespace corvane {

void Front_Panel_Click(int index) {
    if (index < 0 || index >= FrontPanelButtons) return;
    const SwitchMessage m = RemoteSwitchMessage(SwitchForm::FrontPanel, DeviceNibble(), static_cast<Byte>(index));
    // Send_Sysex takes a vector, so the fixed-size message is copied into one.
    std::vector<Byte> message(m.begin(), m.end());
    Send_Sysex(message);
}

void Front_Panel_Unloaded() {
    if (Ui* ui = Sys().ui) ui->SetMenuChecked(MenuItem::MidiShowFrontPanel, false);
}

}  // namespace corvane
