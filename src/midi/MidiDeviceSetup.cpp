/*
 * Lists the MIDI devices into the configure dialog's output and input lists, turns the dialog's
 * choice into the two device numbers, and opens or closes that pair with its input buffers and
 * sysex store. List_Midi_Devices fills the lists and the capability tables that Open_Midi_Devices
 * and Midi_Output_Device_Name read by device number, so it must run first. MidiInputOn and
 * MidiOutputOn mark an open pair, and Close_Midi_Devices releases what the open path took.
 */
#include "midi/MidiDeviceSetup.h"

#include <array>
#include <new>
#include <string_view>

#include "midi/MidiMenus.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiReceive.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// One row of the error-text table: a multimedia system result code and its text.
struct ErrorText {
    int code;
    const char* text;
};

// Midi_Error_Text's table; every other code is out of range.
constexpr std::array<ErrorText, 17> ErrorTexts{{
    {0, ""},
    {1, "Unspecified error"},
    {2, "Device ID out of range"},
    {3, "Driver failed enable"},
    {4, "A MIDI Device you have selected is already allocated "},
    {5, "Device handle is invalid"},
    {6, "No device driver present"},
    {7, "Memory allocation error"},
    {8, "Unsupported function"},
    {9, "Error value out of range"},
    {10, "Invalid flags passed"},
    {11, "Invalid parameter passed"},
    {64, "Header Not prepared"},
    {65, "Something still playing"},
    {66, "No current map"},
    {67, "Hardware is still busy"},
    {68, "Port no longer connected"},
}};
// The text of any code without a row in ErrorTexts.
constexpr const char* OutOfRangeText = "Error Code Out Of Range";

// Choosing the output entry with this text opens MIDI_MAPPER, whatever device number the entry
// keeps.
constexpr const char* MapperEntryText = "Microsoft MIDI Mapper";
// Characters of an input and an output name that must agree for the two to
// be offered as a pair.
constexpr std::size_t PairNameLength = 12;

// Shown by Midi_Configure_OK when only one of the two lists is at <None>.
constexpr const char* SelectionErrorText =
    "You must choose a MIDI input  AND a MIDI output device for Corvane to work properly. Select  other device or "
    "set both selections to <None> to work off-line";
constexpr const char* SelectionErrorTitle = "MIDI selection error";

// The input entry "<None>" reads as "nothing chosen" (-1), the output entry
// as -2, as the device numbers have it.
constexpr std::int32_t NoInputChosen = -1;

// Leaves only the <None> entry, selected at index 0 with noneDevice as its device number; items
// and devices stay the same length, entry by entry.
void ResetList(MidiConfigureList& list, std::int32_t noneDevice) {
    list.items.assign(1, NoDeviceEntry);
    list.devices.assign(1, noneDevice);
    list.listIndex = 0;
}

// The entry listing the device number, or -1; entry 0 (<None>) is skipped, so noneDevice never
// selects it.
int EntryOfDevice(const MidiConfigureList& list, std::int32_t device) {
    for (int i = 1; i < list.ListCount(); ++i)
        if (list.devices[static_cast<std::size_t>(i)] == device) return i;
    return -1;
}

// The first entry whose text equals text exactly, <None> included, or -1.
int EntryOfText(const MidiConfigureList& list, const std::string& text) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.items[static_cast<std::size_t>(i)] == text) return i;
    return -1;
}

// Unloads the window through the wiring when wired, and marks the form unloaded either way.
void UnloadConfigure() {
    MidiState& ms = Midi();
    CallIfWired(ProgramWiring().Unload_Midi_Configure);
    ms.Midi_Configure.loaded = false;
}

// The pairing rule of the first showing: the first input entry whose name
// begins as some output entry's does, with that output entry.
void SelectMatchingPair(MidiConfigureForm& form) {
    auto& outs = form.Combo1[ConfigureOutputList];
    auto& ins = form.Combo1[ConfigureInputList];
    outs.listIndex = 0;
    ins.listIndex = 0;
    // Inputs are tried in list order against every output, so the first matching input wins; a
    // shorter name is compared whole. Example: "USB MIDI Interface In" and "USB MIDI Interface
    // Out" share "USB MIDI Int" and are selected together. With no match both stay at <None>.
    for (int i = 1; i < ins.ListCount(); ++i) {
        const std::string in = ins.items[static_cast<std::size_t>(i)].substr(0, PairNameLength);
        for (int o = 1; o < outs.ListCount(); ++o) {
            if (outs.items[static_cast<std::size_t>(o)].substr(0, PairNameLength) == in) {
                outs.listIndex = o;
                ins.listIndex = i;
                return;
            }
        }
    }
}

}  // namespace

// A code without a row keeps OutOfRangeText; every code but 0 also sets the status line, and code
// 0 returns the empty text.
std::string Midi_Error_Text(std::int16_t code) {
    std::string text = OutOfRangeText;
    for (const auto& e : ErrorTexts)
        if (e.code == code) text = e.text;
    if (code != 0) Sys().ui->SetStatus("MultiMedia System Error : " + text);
    return text;
}

// The code is narrowed to 16 bits before the lookup, which also sets the status line.
void Warn_Midi_Error(int code) {
    MsgBoxRequest box;
    box.text = Midi_Error_Text(static_cast<std::int16_t>(code));
    box.icon = MsgIcon::Exclamation;
    Sys().ui->MsgBox(box);
}

// Counts and device numbers are reset first, so every early return leaves nothing chosen and only
// the two <None> entries listed.
int List_Midi_Devices(std::int32_t& outCount, std::int32_t& inCount) {
    MidiState& ms = Midi();
    MidiConfigureForm& form = ms.Midi_Configure;
    form.loaded = true;
    auto& outs = form.Combo1[ConfigureOutputList];
    auto& ins = form.Combo1[ConfigureInputList];
    ResetList(outs, NoDevice);
    ResetList(ins, NoInputChosen);
    outCount = 0;
    inCount = 0;
    ms.MidiOutDeviceId = NoDevice;
    ms.MidiInDeviceId = NoInputChosen;
    ms.OutputDeviceCaps.clear();
    ms.InputDeviceCaps.clear();

    MidiDevices* midi = Sys().midi;
    const int outDevices = midi ? midi->OutGetNumDevs() : 0;
    const int inDevices = midi ? midi->InGetNumDevs() : 0;
    // Also the return when there is no MIDI service, which the calls below rely on.
    if (outDevices == 0 && inDevices == 0) return NoOutputListed;

    // Each entry keeps the number of the device it lists, so that a device
    // whose capabilities cannot be read does not shift the devices after it.
    ms.MapperListed = 0;
    // Output capabilities sit at device number + 1, so MIDI_MAPPER (-1), listed first when
    // present, is at index 0; a device whose capabilities fail keeps an unfilled slot and gets no
    // entry.
    ms.OutputDeviceCaps.resize(static_cast<std::size_t>(outDevices) + 1);
    const int firstOutput = midi->HasMapper() ? MIDI_MAPPER : 0;
    for (int device = firstOutput; device < outDevices; ++device) {
        MidiOutCaps caps;
        const int r = midi->OutGetDevCaps(device, caps);
        if (r != MMSYSERR_NOERROR) {
            Warn_Midi_Error(r);
            continue;
        }
        caps.name = TrimmedRight(caps.name);
        ms.OutputDeviceCaps[static_cast<std::size_t>(device + 1)] = caps;
        outs.items.push_back(caps.name);
        outs.devices.push_back(device);
        ++outCount;
        // Read only by the result below.
        if (caps.technology == MOD_MAPPER) ms.MapperListed = -1;
    }
    ms.InputDeviceCaps.resize(static_cast<std::size_t>(inDevices));
    for (int device = 0; device < inDevices; ++device) {
        MidiInCaps caps;
        const int r = midi->InGetDevCaps(device, caps);
        if (r != MMSYSERR_NOERROR) {
            Warn_Midi_Error(r);
            continue;
        }
        caps.name = TrimmedRight(caps.name);
        ms.InputDeviceCaps[static_cast<std::size_t>(device)] = caps;
        ins.items.push_back(caps.name);
        ins.devices.push_back(device);
        ++inCount;
    }

    // No listed output wins over no input; outDevices can be 0 with an entry only from the mapper,
    // and the result then tells whether that entry reported MOD_MAPPER.
    if (outCount == 0) return NoOutputListed;
    if (inDevices == 0) return NoInputDevice;
    if (outDevices == 0) return ms.MapperListed ? NoOutputWithMapper : NoOutputNoMapper;
    return DevicesListed;
}

int Select_Midi_Devices() {
    MidiState& ms = Midi();
    MidiConfigureForm& form = ms.Midi_Configure;
    auto& outs = form.Combo1[ConfigureOutputList];
    auto& ins = form.Combo1[ConfigureInputList];
    // A remembered choice is used only while both of its devices are still
    // listed; otherwise the lists are preselected as at the first showing.
    int rememberedOut = -1, rememberedIn = -1;
    if (ms.LastDeviceChoice) {
        rememberedOut = EntryOfText(outs, (*ms.LastDeviceChoice)[ConfigureOutputList]);
        rememberedIn = EntryOfText(ins, (*ms.LastDeviceChoice)[ConfigureInputList]);
    }
    if (rememberedOut >= 0 && rememberedIn >= 0) {
        outs.listIndex = rememberedOut;
        ins.listIndex = rememberedIn;
    } else {
        SelectMatchingPair(form);
    }

    // Without a wired dialog the choice counts as cancelled: both numbers become NoDevice.
    if (const auto& show = ProgramWiring().Show_Midi_Configure) {
        show();
    } else {
        Midi_Configure_Cancel();
    }

    // Kept whatever the answer, cancel included, to preselect the next showing.
    ms.LastDeviceChoice = std::array<std::string, 2>{outs.Text(), ins.Text()};
    if (ms.MidiOutDeviceId == NoDevice && ms.MidiInDeviceId == NoDevice) {
        Close_Midi_Devices(-1);
        return -1;
    }
    return 0;
}

// Both numbers are written before the check, so a refused choice (false) leaves them set. The
// check runs only when both lists have a device besides <None>; both at <None> then means
// off-line, both numbers NoDevice.
bool Midi_Configure_OK() {
    MidiState& ms = Midi();
    const auto& outs = ms.Midi_Configure.Combo1[ConfigureOutputList];
    const auto& ins = ms.Midi_Configure.Combo1[ConfigureInputList];
    if (outs.Text() == MapperEntryText) {
        ms.MidiOutDeviceId = MIDI_MAPPER;
    } else {
        ms.MidiOutDeviceId = outs.devices[static_cast<std::size_t>(outs.listIndex)];
    }
    ms.MidiInDeviceId = ins.devices[static_cast<std::size_t>(ins.listIndex)];
    if (outs.ListCount() > 1 && ins.ListCount() > 1) {
        const bool outNone = outs.listIndex == 0;
        const bool inNone = ins.listIndex == 0;
        if (outNone != inNone) {
            MsgBoxRequest box;
            box.text = SelectionErrorText;
            box.title = SelectionErrorTitle;
            box.icon = MsgIcon::Exclamation;
            Sys().ui->MsgBox(box);
            return false;
        }
        if (outNone && inNone) {
            ms.MidiOutDeviceId = NoDevice;
            ms.MidiInDeviceId = NoDevice;
        }
    }
    return true;
}

// Both at NoDevice, which Select_Midi_Devices reads as nothing to open.
void Midi_Configure_Cancel() {
    Midi().MidiOutDeviceId = NoDevice;
    Midi().MidiInDeviceId = NoDevice;
}

// Both values truncated. Example: main 12000 x 9000 with ownWidth 6700 gives top 6300 and left
// 6000 - 2000 = 4000.
TwipPoint Midi_Configure_Placement(int mainWidth, int mainHeight, int ownWidth) {
    TwipPoint p;
    p.top = static_cast<int>(0.7 * mainHeight);
    p.left = static_cast<int>(mainWidth / 2.0 - ownWidth / 3.35);
    return p;
}

// SysexStoreHeap tells Close_Midi_Devices the store was taken; it stays unset when
// Take_Fresh_Sysex_Block fails.
int Create_Sysex_Store() {
    if (Take_Fresh_Sysex_Block() != 0) return -1;
    Midi().SysexStoreHeap = true;
    return 0;
}

// Slots 1 to count are used, slot 0 never. A count outside 1 to MaxMidiInBuffers, a size of 0 or
// less, or no MIDI service returns -1 before anything is taken.
int Create_Midi_In_Buffers() {
    MidiState& ms = Midi();
    MidiDevices* midi = Sys().midi;
    const int count = ProgramGlobals().MidiInBufferCount;
    const std::int32_t size = ProgramGlobals().MidiInBufferSize;
    if (!midi || count < 1 || count > MaxMidiInBuffers || size <= 0) return -1;
    // Set before the first allocation: after a later failure, slots already queued stay queued for
    // Close_Midi_Devices to release.
    ms.MidiInBufferHeap = true;
    for (int i = 1; i <= count; ++i) {
        MidiHeader& h = ms.MidiInHeaders[static_cast<std::size_t>(i)];
        ms.MidiInHeaderAddrs[static_cast<std::size_t>(i)] = &h;
        h = MidiHeader{};
        auto& block = ms.MidiInBufferBlocks[static_cast<std::size_t>(i)];
        try {
            block.assign(static_cast<std::size_t>(size), 0);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        h.lpData = block.data();
        ms.MidiInBufferPtrs[static_cast<std::size_t>(i)] = block.data();
        h.dwBufferLength = static_cast<std::uint32_t>(size);
        // A successful prepare whose flags are anything but exactly MHDR_PREPARED also fails.
        if (midi->InPrepareHeader(ms.MidiInHandle, &h) != MMSYSERR_NOERROR || h.dwFlags != MHDR_PREPARED) return -1;
        if (midi->InAddBuffer(ms.MidiInHandle, &h) != MMSYSERR_NOERROR) return -1;
    }
    return 0;
}

// From MidiOutputOn on, a failure returns -1 with that mark set, so Close_Midi_Devices still
// releases the store, the buffers and both devices.
int Open_Midi_Devices(std::int32_t outputDevice, std::int32_t inputDevice) {
    MidiState& ms = Midi();
    Ui& ui = *Sys().ui;
    MidiDevices* midi = Sys().midi;
    ui.SetStatus("Please Wait");
    if (!midi) return -1;

    // Devices are opened by name: a device number counts the devices as
    // they were listed, and another device may have come or gone since.
    const auto inIndex = static_cast<std::size_t>(inputDevice);
    const auto outIndex = static_cast<std::size_t>(outputDevice + 1);
    // Input capabilities are indexed by device number, output ones by device number + 1.
    if (inputDevice < 0 || inIndex >= ms.InputDeviceCaps.size() || outputDevice < MIDI_MAPPER ||
        outIndex >= ms.OutputDeviceCaps.size()) {
        return -1;
    }
    if (midi->InOpen(ms.MidiInHandle, ms.InputDeviceCaps[inIndex].name) != MMSYSERR_NOERROR) {
        ms.MidiInHandle = 0;
        return -1;
    }
    if (Open_Midi_Output(outputDevice) != MMSYSERR_NOERROR) {
        // Neither flag is set yet, so no close would find the input: it is
        // closed here rather than left open for the rest of the run.
        midi->InClose(ms.MidiInHandle);
        ms.MidiInHandle = 0;
        return -1;
    }
    ms.MidiOutputOn = -1;
    if (Create_Sysex_Store() != 0) return -1;
    if (Create_Midi_In_Buffers() != 0) return -1;
    midi->InStart(ms.MidiInHandle);
    ms.MidiInputOn = -1;
    Enable_Midi_Menus(-1);

    auto& outs = ms.Midi_Configure.Combo1[ConfigureOutputList];
    auto& ins = ms.Midi_Configure.Combo1[ConfigureInputList];
    // A device without an entry leaves its list's selection as it was; an empty list falls back to
    // the capability name.
    if (const int e = EntryOfDevice(ins, inputDevice); e >= 0) ins.listIndex = e;
    if (const int e = EntryOfDevice(outs, outputDevice); e >= 0) outs.listIndex = e;
    const std::string inText = ins.ListCount() > 0 ? ins.Text() : ms.InputDeviceCaps[inIndex].name;
    const std::string outText = outs.ListCount() > 0 ? outs.Text() : ms.OutputDeviceCaps[outIndex].name;
    ui.SetStatus(inText + "opened for input and MIDI started. " + outText + " opened for output");

    // The status stays readable for half a second before the configure window goes.
    Delay_Seconds(*Sys().clock, 0.5);
    UnloadConfigure();
    return 0;
}

std::string Midi_Output_Device_Name(std::int32_t device) {
    const MidiState& ms = Midi();
    const auto index = static_cast<std::size_t>(device + 1);
    if (device < MIDI_MAPPER || index >= ms.OutputDeviceCaps.size()) return {};
    return ms.OutputDeviceCaps[index].name;
}

// The handle is 0 unless the open succeeded; no MIDI service gives MMSYSERR_NODRIVER, a number
// without a listed name MMSYSERR_BADDEVICEID.
int Open_Midi_Output(std::int32_t device) {
    MidiState& ms = Midi();
    ms.MidiOutHandle = 0;
    MidiDevices* midi = Sys().midi;
    if (!midi) return MMSYSERR_NODRIVER;
    const std::string name = Midi_Output_Device_Name(device);
    if (name.empty()) return MMSYSERR_BADDEVICEID;
    const int r = midi->OutOpen(ms.MidiOutHandle, name);
    if (r != MMSYSERR_NOERROR) ms.MidiOutHandle = 0;
    return r;
}

// Resets, unprepares OutHeader and closes only while a handle is open; the handle ends 0 in every
// case.
void Close_Midi_Output() {
    MidiState& ms = Midi();
    MidiDevices* midi = Sys().midi;
    if (midi && ms.MidiOutHandle) {
        midi->OutReset(ms.MidiOutHandle);
        midi->OutUnprepareHeader(ms.MidiOutHandle, &ms.OutHeader);
        midi->OutClose(ms.MidiOutHandle);
    }
    ms.MidiOutHandle = 0;
}

// Returns at once unless MidiInputOn or MidiOutputOn is set; the argument is not read.
void Close_Midi_Devices(std::int16_t /*full*/) {
    MidiState& ms = Midi();
    if (!ms.MidiInputOn && !ms.MidiOutputOn) return;
    MidiDevices* midi = Sys().midi;
    Ui& ui = *Sys().ui;

    // The results of these calls are not examined: each step runs whatever
    // the one before it did.
    if (midi && ms.MidiInHandle) {
        midi->InStop(ms.MidiInHandle);
        midi->InReset(ms.MidiInHandle);  // every queued buffer comes back
    }
    // Every slot up to MaxMidiInBuffers is cleared, used or not; only prepared headers are
    // unprepared, and only while the input is open.
    for (int i = 1; i <= MaxMidiInBuffers; ++i) {
        MidiHeader& h = ms.MidiInHeaders[static_cast<std::size_t>(i)];
        if (midi && ms.MidiInHandle && (h.dwFlags & MHDR_PREPARED)) midi->InUnprepareHeader(ms.MidiInHandle, &h);
        h = MidiHeader{};
        ms.MidiInBufferBlocks[static_cast<std::size_t>(i)] = {};
        ms.MidiInBufferPtrs[static_cast<std::size_t>(i)] = nullptr;
    }
    ms.SysexStore = {};
    ms.SysexStoreUsed = 0;
    ms.SysexStoreSize = 0;
    ms.MidiInputOn = 0;
    ms.MidiInBufferHeap = false;
    ms.SysexStoreHeap = false;

    if (midi && ms.MidiInHandle) midi->InClose(ms.MidiInHandle);
    ms.MidiInHandle = 0;
    Close_Midi_Output();

    // Before the menus: their switch-over unloads the MIDI file player,
    // which reopens the output while this mark is set.
    ms.MidiOutputOn = 0;
    ms.PlayerClosedOutput = 0;
    Enable_Midi_Menus(0);
    Unload_MIDI_Manager();

    ui.SetSynthLabel("OFF");
    ui.SetStatus("MIDI input and output devices closed");
    Delay_Seconds(*Sys().clock, 0.5);
    ui.SetStatus("Ready");
    ui.SetCaption(ClosedCaption);
}

}  // namespace corvane
