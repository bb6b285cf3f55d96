/*
 * Brings MIDI up at start-up and settles on on-line, off-line, retry or exit. Start_Midi repeats
 * Setup_Midi followed by Handle_Midi_Init_Result for as long as the handler answers InitRetry.
 * Setup_Midi tears down any earlier state and honours a one-time command-line switch. It then
 * lists, selects and opens the devices, and either asks the user for the model or runs
 * Detect_Synth. Detect_Synth probes device numbers with dump requests, and Detect_Synth_Stage2 and
 * Check_Synth_Channels then read the model and the channels. All of these share MidiState, and
 * Reset_Sysex_Receive empties the receive store around each request so that every reply is read
 * from a clean store.
 */
#include "midi/MidiStartup.h"

#include <string>
#include <vector>

#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiReceive.h"
#include "midi/MidiSenders.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "voicedata/Messages.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

constexpr const char* PatchViewWindow = "SY_Buffer";
constexpr const char* PatchViewTag = "SY Buffer";
// A window whose tag reads this after loading is treated as a failed load.
constexpr const char* FailedLoadTag = "True";

constexpr const char* OffText = "OFF";
constexpr const char* SY77Text = "SY77";
constexpr const char* SY99Text = "SY99";
constexpr const char* SetupFailedText = " Setup failed";

// The System Setup parameter the detection switches off: group 15,
// parameter 34h, value 0.
constexpr int SystemSetupGroup = 0x0F;
// Switched off by Check_Synth_Channels when setup byte 84 reads 1.
constexpr int SetupSwitchParam = 0x34;

void Status(const std::string& text) {
    Sys().ui->SetStatus(text);
}

void ShowMemoryUsage() {
    CallIfWired(ProgramWiring().Show_Memory_Usage);
}

// The synth-type label's text, shown.
void ShowSynthLabel(const std::string& text) {
    Sys().ui->SetSynthLabel(text);
}

// Step 8 of a set-up: off-line with the Midi menu's MIDI items disabled.
std::int32_t OfflineEnding() {
    Ui& ui = *Sys().ui;
    Status(WelcomeText);
    CallIfWired(ProgramWiring().Place_Synth_Label, OfflineLabelGapTwips);
    ShowSynthLabel(OffText);
    // While off-line, the Midi menu's send, receive, options and settings items cannot be chosen.
    for (MenuItem item : {MenuItem::MidiSend, MenuItem::MidiReceive, MenuItem::MidiOptions, MenuItem::MidiSettings})
        ui.SetMenuEnabled(item, false);
    Midi().SynthType = SynthNone;
    // Returns SetupOffline, which the handler maps to InitOffline, so each path through here ends
    // without a retry.
    Unload_MIDI_Manager();
    return SetupOffline;
}

// Takes a switch of the command line when none has been honoured yet.
bool TakeSwitch(char lower) {
    MidiState& ms = Midi();
    // A switch is honoured once per run: after 'n' or 's' has been used, a retried set-up goes
    // through full detection.
    if (ms.CommandSwitchUsed || !CommandLineIs(ms.CommandLine, lower)) return false;
    ms.CommandSwitchUsed = true;
    return true;
}

// The box texts below name buttons that match the MsgButtons each caller passes. For example
// ABORT/RETRY/IGNORE matches AbortRetryIgnore.
std::string NoDevicesText() {
    return "You have either no MIDI input or no output devices on your system" + NL() +
           "Corvane requires both input and output devices to work correctly" + NL() +
           "Work off-line with no MIDI (YES) or exit (CANCEL)";
}

std::string OpenFailedText() {
    return "A MIDI device you chose could not be setup correctly - there may be a problem with your MIDI device "
           "settings. " +
           NL() + NL() +
           "To check your device settings select Windows Start/Settings/Control Panel/Multimedia/Devices and check "
           "the Properties of your device" +
           NL() + NL() + "Proceed without MIDI options (YES),or quit (NO)?";
}

std::string NoSynthText() {
    const std::string n2 = NL() + NL();
    return std::string("Corvane has opened the MIDI I/O devices ") + "you selected but cannot detect your synth." + n2 +
           "This may be because you selected devices that are not physically connected to your synth." + n2 +
           "If you're sure you've selected the correct devices BOTH for MIDI input and output then try the "
           "following :" +
           n2 + "     *  Check you synth's power is on" + NL() +
           "     *  Check your MIDI cables are connected the right way round, " + NL() +
           "     *  Check that the Device Number in your synth's MIDI settings is " + "not switched to OFF." + n2 +
           "To check the Device Number your synth is using press UTILITY/MIDI/SETTINGS" + NL() +
           "on your synth's front panel and, if it is set to OFF, select any Device Number in the range 1-16 or the "
           "ALL setting to receive sysex on any channel" +
           n2 + "Do you want quit Corvane  (ABORT) , try to set MIDI up again  (RETRY) " + NL() +
           "or skip initialisation (IGNORE)  ?";
}

std::string BadAnswerText() {
    const std::string n2 = NL() + NL();
    return n2 + "An invalid or empty data buffer was received whilst initialising" + n2 +
           "Corvane can reset the buffer and this may enable it to initialise your SYnth" + n2 +
           "Try to initialise again (YES), exit Corvane  (NO) " + NL() +
           "or continue without MIDI functions (CANCEL)  ?" + n2;
}

std::string NoChannelsText() {
    return "Corvane can't determine which channels your synth is using" + NL() +
           "to send and receive keyboard and controller data" + NL() +
           "Please set both channels to 1 before proceeding" + NL() +
           "Press UTILITY>MIDI>SETTINGS on your synth to edit the channel numbers";
}

std::string ModelQuestionText() {
    return "Corvane needs to know what type of SYnth you are using." + NL() +
           "Are you using an SY99 (YES), an SY77 (NO), or no SYnth (CANCEL) ?" + NL();
}

// PatchView loaded for the synthesizer found: a load that failed marks its
// Tag "True" and is unloaded again.
void LoadPatchView() {
    const Wiring& w = ProgramWiring();
    // Nothing happens when no loader is wired or the load reports failure.
    if (!w.Load_Window || !w.Load_Window(PatchViewWindow)) return;
    if (w.Window_Tag && w.Window_Tag(PatchViewWindow) == FailedLoadTag) {
        CallIfWired(w.Unload_Window, std::string(PatchViewWindow));
    } else {
        CallIfWired(w.Set_Window_Tag, std::string(PatchViewWindow), std::string(PatchViewTag));
    }
}

// Returns 0 past the end, so a short reply reads as zero bytes instead of reading out of range.
unsigned char StoreByte(const std::string& text, std::size_t at) {
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

}  // namespace

bool CommandLineIs(const std::string& commandLine, char lower) {
    const std::string text = Trimmed(commandLine);
    // The upper-case form comes by offset ('n' gives 'N'). Only a single character matches, so " n
    // " does but "-n" does not.
    return text.size() == 1 && (text[0] == lower || text[0] == static_cast<char>(lower - 'a' + 'A'));
}

void Find_Midi_System(const std::string& commandLine) {
    if (CommandLineIs(commandLine, 'n')) return;
    // The count is discarded; the call is made only for the device lookup it triggers.
    if (MidiDevices* midi = Sys().midi) midi->OutGetNumDevs();
}

void Start_Midi() {
    std::int32_t h = InitRetry;
    do {
        h = Handle_Midi_Init_Result(Setup_Midi());
    } while (h == InitRetry);

    // Off-line start: no receive reset and no input loop.
    if (h == InitOffline) {
        ShowMemoryUsage();
        Status(ReadyText);
        return;
    }
    if (h == InitExit) {
        CallIfWired(ProgramWiring().Exit_Program);
        return;
    }
    ShowMemoryUsage();
    Status(WelcomeText);
    // The store is emptied so that the input loop does not see a reply left over from detection.
    Reset_Sysex_Receive();
    Midi_Input_Loop();
}

std::int32_t Setup_Midi() {
    const Wiring& w = ProgramWiring();
    // Everything a previous set-up loaded is removed first, so a retry starts from scratch.
    CallIfWired(w.Unload_Window, std::string(PatchViewWindow));
    CallIfWired(w.Unload_Editors, -1, 0);
    Unload_MIDI_Manager();

    if (TakeSwitch('n')) return OfflineEnding();

    std::int32_t outCount = 0, inCount = 0;
    const int listed = List_Midi_Devices(outCount, inCount);
    // When no output is listed the program goes off-line silently. Any other listing failure asks
    // the user: Cancel quits and OK goes off-line.
    if (listed == NoOutputListed) return OfflineEnding();
    if (listed != DevicesListed) {
        const MsgAnswer a = ShowMessage(NoDevicesText(), MsgIcon::Critical, MsgButtons::OkCancel);
        return a == MsgAnswer::Cancel ? SetupQuit : OfflineEnding();
    }
    Status(NumberText(inCount) + " MIDI input and " + NumberText(outCount) + " MIDI output devices located.");

    MidiState& ms = Midi();
    // Any nonzero answer from device selection goes off-line.
    if (Select_Midi_Devices() != 0) return OfflineEnding();
    if (Open_Midi_Devices(ms.MidiOutDeviceId, ms.MidiInDeviceId) == -1) {
        const MsgAnswer a =
            ShowMessage(OpenFailedText(), MsgIcon::Exclamation, MsgButtons::YesNo, 1, "Midi setup error");
        if (a == MsgAnswer::No) return SetupQuit;
        // The devices are closed before going off-line on Yes; a No quits, and the handler closes
        // them then.
        Close_Midi_Devices(-1);
        return OfflineEnding();
    }

    // The 's' switch skips detection and asks for the model.
    if (TakeSwitch('s')) return Ask_Synth_Type() == 0 ? SetupModelNamed : OfflineEnding();
    switch (Detect_Synth()) {
        case SynthSY77: return SetupSY77;
        case SynthSY99: return SetupSY99;
        case DetectNoSynth: return SetupNoSynth;
        // This catches DetectBadAnswer and any other unexpected result.
        default: return SetupBadAnswer;
    }
}

std::int32_t Handle_Midi_Init_Result(std::int32_t result) {
    switch (result) {
        case SetupSY77:
        case SetupSY99:
        // All three on-line outcomes load the patch view.
        case SetupModelNamed: LoadPatchView(); return InitOnline;
        case SetupOffline: return InitOffline;
        // Quitting closes the devices here, because the quit paths of Setup_Midi return without
        // closing them.
        case SetupQuit: Close_Midi_Devices(-1); return InitExit;
        case SetupNoSynth: {
            const MsgAnswer a = ShowMessage(NoSynthText(), MsgIcon::Exclamation, MsgButtons::AbortRetryIgnore, 1,
                                            "Midi initialisation error");
            if (a == MsgAnswer::Retry) {
                Close_Midi_Devices(-1);
                return InitRetry;
            }
            // Abort exits without closing the devices; Ignore falls through to asking for the
            // model.
            if (a == MsgAnswer::Abort) return InitExit;
            return Ask_Synth_Type() == 0 ? InitOnline : InitOffline;
        }
        case SetupBadAnswer: {
            // The devices are closed before the question, so both Yes (retry) and Cancel
            // (off-line) start from closed devices.
            Close_Midi_Devices(-1);
            const MsgAnswer a = ShowMessage(BadAnswerText(), MsgIcon::Exclamation, MsgButtons::YesNoCancel);
            if (a == MsgAnswer::Yes) return InitRetry;
            if (a == MsgAnswer::No) return InitExit;
            Status("");
            return InitOffline;
        }
        // Any result not listed above exits the program.
        default: return InitExit;
    }
}

std::int32_t Ask_Synth_Type() {
    const MsgAnswer a =
        ShowMessage(ModelQuestionText(), MsgIcon::Question, MsgButtons::YesNoCancel, 1, "SY77 or SY99 ?");
    std::string label = OffText;
    // Yes means SY99 and No means SY77. Cancel, or any other answer, closes the devices. The
    // status line is shown on every path.
    if (a == MsgAnswer::Yes || a == MsgAnswer::No) {
        Reset_Sysex_Receive();
        Midi().SynthType = static_cast<std::int16_t>(a == MsgAnswer::Yes ? SynthSY99 : SynthSY77);
        label = a == MsgAnswer::Yes ? SY99Text : SY77Text;
    } else {
        Close_Midi_Devices(-1);
    }
    Status("MIDI I/O Opened - SYxx configuration skipped ");
    ShowSynthLabel(label);
    // Returns 0 exactly when a model was named, because only then does the label leave OffText.
    return label == OffText ? -1 : 0;
}

std::int32_t Detect_Synth() {
    MidiState& ms = Midi();
    Ui& ui = *Sys().ui;
    const std::int16_t deviceBefore = ms.SynthDeviceNo;
    std::int32_t result = DetectNoSynth;
    bool answered = false;
    // Probes device numbers 0-15 (shown to the user as 1-16) and stops at the first one that
    // answers.
    for (std::int16_t n = 0; n <= 15 && !answered; ++n) {
        ms.SynthDeviceNo = n;
        Status("Please wait - detecting SYxx using device no. " + NumberText(n + 1));
        // Any result other than 1 counts as no reply: the store is emptied and the next number is
        // tried.
        if (Request_Dump(DumpCode::FindDevice, false) != 1) {
            Reset_Sysex_Receive();
            continue;
        }
        answered = true;
        // The first reply ends the search either way. A reply without 'V' at offset 14 leaves the
        // result at DetectNoSynth, but SynthDeviceNo stays at that n because `answered` is true.
        if (StoreByte(ms.LastSysexText, DetectIdCharAt) != DetectIdChar) break;
        ui.SetProgress("Init 1 OK ", -1);
        Reset_Sysex_Receive();
        result = Detect_Synth_Stage2();
    }
    // A search that found no synthesizer keeps the number it started with.
    if (!answered) ms.SynthDeviceNo = deviceBefore;

    std::string label = OffText;
    if (result == SynthSY77 || result == SynthSY99) {
        // The label is taken from SynthType, which Detect_Synth_Stage2 sets together with its
        // result.
        label = ms.SynthType == SynthSY99 ? SY99Text : SY77Text;
    } else {
        Status(SetupFailedText);
    }
    // On every outcome the monitor is left in key-press mode and the output menu item is checked.
    Set_Monitor_Option(OptionSendAsKeyPress, true);
    Set_Monitor_Option(OptionSendAsSysex, false);
    ui.SetMenuChecked(MenuItem::MidiOutput, true);
    ShowMemoryUsage();
    ShowSynthLabel(label);
    Reset_Sysex_Receive();
    return result;
}

std::int32_t Detect_Synth_Stage2() {
    MidiState& ms = Midi();
    Reset_Sysex_Receive();
    const std::int32_t r = Request_Dump(DumpCode::TellModel, false);
    std::string model;
    std::int32_t result = DetectBadAnswer;
    // Silence on the model request means an SY77 and a result of 2 means an SY99. Anything else
    // returns at once, without a status line or a channel check.
    if (r == NoSynthAnswered) {
        ms.SynthType = SynthSY77;
        model = SY77Text;
        result = SynthSY77;
    } else if (r == 2) {
        ms.SynthType = SynthSY99;
        Sys().ui->SetProgress(" Init 2 OK ", -1);
        model = SY99Text;
        result = SynthSY99;
    } else {
        return DetectBadAnswer;
    }
    Status(model + " initialisation completed OK");
    // The channels are read only once the model is known.
    Check_Synth_Channels();
    return result;
}

void Check_Synth_Channels() {
    MidiState& ms = Midi();
    Reset_Sysex_Receive();
    // A positive result reads bytes 79, 80 and 84 of the reply. Because StoreByte returns 0 past
    // the end, a short reply gives channel 0.
    if (Request_Dump(DumpCode::ReadChannels, false) > 0) {
        const std::string& setup = ms.LastSysexText;
        ms.SynthTxChannel = StoreByte(setup, SetupTxChannelAt);
        ms.SynthRxChannel = StoreByte(setup, SetupRxChannelAt);
        // A receive channel byte above 15, such as 16, is stored as 0.
        if (ms.SynthRxChannel > 15) ms.SynthRxChannel = 0;
        if (StoreByte(setup, SetupSwitchAt) == 1) {
            // Sends group 15, parameter 34h, value 0. Send_Sysex writes the device byte again when
            // the message is sent.
            if (auto change =
                    ParameterChangeBytes(ms.SynthDeviceNo, SystemSetupGroup, 0, 0, SetupSwitchParam, 0, 0, false))
                Send_Sysex(*change);
        }
    } else {
        // The user's answer is ignored and both channels are set to 0.
        ShowMessage(NoChannelsText(), MsgIcon::Critical, MsgButtons::OkCancel);
        ms.SynthTxChannel = 0;
        ms.SynthRxChannel = 0;
    }
    Reset_Sysex_Receive();
}

}  // namespace corvane
