#include "shell/MidiFilePlayer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMenus.h"
#include "platform/ModuleState.h"
#include "platform/Sequencer.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceFiles.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

struct MciErrorText {
    int number;
    const char* text;
};

constexpr std::array<MciErrorText, 5> MciErrorTexts = {{
    {257, "Invalid device id."},
    {265, "The device is not open or is not known."},
    {266, "Error load media device driver."},
    {274, "Action not available for this device."},
    {296, "Invalid filename."},
}};

// The sequencer; without one, commands that need a file fail as with no
// device, and Stop and Close succeed.
Sequencer* Seq() {
    return Sys().sequencer;
}

int Run(int (Sequencer::*command)(), int withoutSequencer) {
    Sequencer* s = Seq();
    return s ? (s->*command)() : withoutSequencer;
}

// Reports a failed command; true when it succeeded.
bool Reported(int error) {
    if (error != SequencerNoError) Show_Mci_Error(error);
    return error == SequencerNoError;
}

std::uint32_t SongLength() {
    return Seq() ? Seq()->Length() : 0;
}

std::uint32_t SongPosition() {
    return Seq() ? Seq()->Position() : 0;
}

int SongMode() {
    return Seq() ? Seq()->Mode() : SequencerModeNotOpen;
}

// Moves HScroll1 without its scroll event doing anything.
void SetScroll(int value) {
    PlayMidifileForm& f = Play_midifile_Form();
    f.ScrollUpdating = -1;
    f.HScroll1 = value;
    f.ScrollUpdating = 0;
}

void ShowPosition(double position) {
    PlayMidifileForm& f = Play_midifile_Form();
    f.PlayPosition = position;
    f.Label3 = SecondsText(static_cast<std::uint32_t>(position), 2);
}

// The window as it is with no file open.
void ShowNoFile() {
    PlayMidifileForm& f = Play_midifile_Form();
    f.Caption = PlayerCaption;
    f.FileName.clear();
    f.Label2 = "0.0";
    ShowPosition(0);
    SetScroll(0);
}

// "Stop" first; then the file dialog. The dialog's file name: the chosen
// path, or "*.mid" when it was cancelled.
std::string Choose_Midi_File() {
    PlayMidifileForm& f = Play_midifile_Form();
    Reported(Run(&Sequencer::Stop, SequencerNoError));
    if (f.MidiFileDir.empty()) f.MidiFileDir = NewSetFolder();
    FileDialogRequest request;
    request.title = ChooseMidiFileTitle;
    request.filter = MidiFileFilter;
    request.filterIndex = 1;
    request.initialDir = f.MidiFileDir;
    request.fileName = MidiFilePattern;
    request.helpContext = MidiFileHelpContext;
    const std::optional<std::string> chosen = Sys().ui->OpenFileDialog(request);
    if (!chosen) return MidiFilePattern;
    // The folder stays the dialog's initial folder.
    f.MidiFileDir = request.initialDir;
    return *chosen;
}

// Closes whatever is open and opens `path`. A file that does not open leaves
// the window with no file.
void Open_Midi_File(const std::string& path) {
    PlayMidifileForm& f = Play_midifile_Form();
    Reported(Run(&Sequencer::Close, SequencerNoError));
    f.Caption = FileTitleOf(path);
    f.FileName = path;
    Sequencer* s = Seq();
    const int opened = s ? s->Open(path, Midi_Output_Device_Name(Midi().MidiOutDeviceId)) : SequencerDeviceFailed;
    if (!Reported(opened)) {
        ShowNoFile();
        return;
    }
    s->SetUpdateInterval(0);
    f.Label2 = SecondsText(s->Length(), 1);
    f.Label3 = "0.00";
    SetScroll(0);
    f.visible = true;
    f.PlayPosition = 0;
    Sys().ui->SetStatus("MidiFile Player Ready");
}

}  // namespace

PlayMidifileForm& Play_midifile_Form() {
    return ModuleState<PlayMidifileForm>();
}

PlayerTransport Play_midifile_Transport() {
    const int mode = SongMode();
    const bool open = mode != SequencerModeNotOpen;
    return {open, mode == SequencerModeStopped, mode == SequencerModePlaying, open};
}

std::string SecondsText(std::uint32_t ms, int decimals) {
    const std::uint64_t unit = decimals >= 2 ? 10 : 100;
    const std::uint64_t scaled = (std::uint64_t{ms} + unit / 2) / unit;
    const std::uint64_t whole = scaled / (1000 / unit);
    std::string fraction = std::to_string(scaled % (1000 / unit));
    if (decimals >= 2 && fraction.size() < 2) fraction.insert(0, "0");
    return std::to_string(whole) + "." + fraction;
}

std::string Mci_Error_Text(int error) {
    for (const MciErrorText& e : MciErrorTexts)
        if (e.number == error) return e.text;
    return "Unknown error (" + NumberText(error) + ").";
}

void Show_Mci_Error(int error) {
    ShowMessage(Mci_Error_Text(error), MsgIcon::Critical);
}

std::int16_t Close_Midi_File_Device() {
    if (!Reported(Run(&Sequencer::Stop, SequencerNoError))) return -1;
    if (!Reported(Run(&Sequencer::Close, SequencerNoError))) return -1;
    return 0;
}

void Play_midifile_Load() {
    PlayMidifileForm& f = Play_midifile_Form();
    if (f.loaded) return;
    Ui& ui = *Sys().ui;
    ui.SetBusy(true);
    PlayMidifileForm fresh;
    fresh.MidiFileDir = f.MidiFileDir;
    f = fresh;
    f.loaded = true;
    f.topmost = true;
    f.Caption = PlayerCaption;

    MidiState& ms = Midi();
    if (ms.MidiOutputOn) {
        ms.PlayerClosedOutput = -1;
        ms.PlayerHoldsOutput = -1;
        Midi_Control_Menu(MidiOutputSwitch);
    } else {
        ms.PlayerClosedOutput = 0;
    }
    // Every command returns when it is done: there is no waiting to ask for.
    f.visible = true;
    ui.SetBusy(false);
}

void Play_midifile_Unload() {
    PlayMidifileForm& f = Play_midifile_Form();
    if (!f.loaded || f.unloading) return;
    f.unloading = true;
    Close_Midi_File_Device();
    // The menu switch closes the device again and unticks the item; the
    // window is closing already. Only while ticked: unticked it would load
    // the player.
    if (Sys().ui->MenuChecked(MenuItem::MidiShowPlayer)) Midi_Control_Menu(MidiFilePlayerSwitch);
    // Nothing plays on once the window is gone, whatever Stop and Close said.
    if (Sequencer* s = Seq()) s->Release();
    f.loaded = false;
    f.visible = false;
    f.unloading = false;
    f.FileName.clear();
    if (Midi().PlayerClosedOutput == -1) Midi_Control_Menu(MidiOutputSwitch);
}

void Play_midifile_Midifile_Click() {
    const std::string chosen = Choose_Midi_File();
    if (!chosen.empty() && chosen != MidiFilePattern) Open_Midi_File(chosen);
    Sys().ui->SetBusy(false);
}

void Play_midifile_Close_Click() {
    if (SongMode() == SequencerModePlaying) {
        ShowMessage("Please Stop MidiFile Player!", MsgIcon::None);
        return;
    }
    CallIfWired(ProgramWiring().Unload_Play_midifile);
    if (Play_midifile_Form().loaded) {
        ShowMessage("Can't close the MIDIfile Player at this time", MsgIcon::None);
        return;
    }
    Sys().ui->SetMenuChecked(MenuItem::MidiShowPlayer, false);
    Sys().ui->SetStatus("MidiFile Player Closed");
}

void Play_midifile_Play_Click() {
    Sequencer* s = Seq();
    if (s) s->SetUpdateInterval(PlayerUpdateInterval);
    Sys().ui->SetStatus("Playing " + Play_midifile_Form().FileName);
    std::optional<std::uint32_t> from;
    if (s && s->Mode() == SequencerModeStopped && s->Position() >= s->Length()) from = 0;
    Reported(s ? s->Play(from) : SequencerNotOpen);
}

void Play_midifile_Prev_Click() {
    SetScroll(0);
    Sequencer* s = Seq();
    Reported(s ? s->Seek(0) : SequencerNotOpen);
    ShowPosition(0);
}

void Play_midifile_Stop_Click() {
    Reported(Run(&Sequencer::Stop, SequencerNoError));
}

void Play_midifile_Thumb_Dragged(int value) {
    PlayMidifileForm& f = Play_midifile_Form();
    f.HScroll1 = value;
    Sequencer* s = Seq();
    if (f.ScrollUpdating || !s) return;
    const std::uint32_t length = s->Length();
    const int from = RoundHalfEven(value / 100.0 * length);
    // The position shown is the one it now plays from.
    s->SetUpdateInterval(PlayerUpdateInterval);
    Reported(s->Play(static_cast<std::uint32_t>(std::max(from, 0)), length));
    ShowPosition(s->Position());
}

void Play_midifile_Scroll_Changed(int value) {
    PlayMidifileForm& f = Play_midifile_Form();
    if (!f.ScrollUpdating) f.HScroll1 = value;
}

void Play_midifile_StatusUpdate() {
    PlayMidifileForm& f = Play_midifile_Form();
    const std::uint32_t length = SongLength();
    ShowPosition(SongPosition());
    // A song of no length keeps the bar at 0.
    SetScroll(length ? RoundHalfEven(f.PlayPosition / length * 100) : 0);
    // From 250 to 499 ms the interface is not let run.
    if (static_cast<std::uint32_t>(f.PlayPosition) / 250 != 1) Sys().ui->DoEvents();
}

void Play_midifile_Done() {
    Sys().ui->SetStatus("Finished playing " + Play_midifile_Form().FileName);
}

void Play_midifile_Take_Notices() {
    PlayMidifileForm& f = Play_midifile_Form();
    Sequencer* s = Seq();
    if (!s || f.takingNotices) return;
    f.takingNotices = true;
    SequencerNotice notice;
    while (s->TakeNotice(notice)) {
        if (!f.loaded) continue;
        if (notice == SequencerNotice::StatusUpdate) {
            Play_midifile_StatusUpdate();
        } else {
            Play_midifile_Done();
        }
    }
    f.takingNotices = false;
}

}  // namespace corvane
