/*
 * Turns edits, requests and test notes into MIDI bytes and hands them to the open output. A
 * parameter edit goes through Send_Parameter_Change, which stores it in the loaded voice, builds
 * the bytes with ParameterChangeBytes and passes them to Send_Sysex. Send_Sysex writes the device
 * byte in place and sends the bytes through Send_Long_Data, which uses the header held in
 * MidiState. Short messages take either the logged, warning path (Send_Short_Message) or the
 * silent one (Send_Short_Direct), and both move a channel status onto the receive channel.
 * Key_Number_On_Synth spells a page number as remote-switch presses, and each press goes out as
 * its own sysex.
 */
#include "midi/MidiSenders.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "midi/MessageFormats.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/ParamChange.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// Statuses from 80h up to but not including F0h are channel messages, and only these have their
// low nibble replaced by the receive channel.
constexpr Byte ChannelStatusFirst = 0x80;
constexpr Byte SystemStatusFirst = 0xF0;
constexpr int ArpeggioVelocity = 60;
constexpr int ArpeggioLowestRoot = 60;
constexpr int ArpeggioRootRange = 25;  // roots 60-84
// The arpeggio's notes above its root, and how long each note sounds.
constexpr std::array<int, 8> ArpeggioSteps = {0, 0, 4, 7, 12, 7, 4, 0};
// In seconds: 0.3 + 0.3 + 6 × 0.1 of sounding notes plus 8 × 0.1 of gaps makes the two seconds an
// arpeggio takes.
constexpr double ArpeggioLongNote = 0.3;  // the first and the last
constexpr double ArpeggioNote = 0.1;
constexpr double ArpeggioGap = 0.1;

constexpr const char* MismatchText = "File type does not match synth type";

// An out-of-range value is replaced, not masked: -1 (not yet known) and 16 both give 0, where
// masking would turn 16 into 0 but -1 into 15.
Byte Nibble(int value) {
    return value >= 0 && value <= 0x0F ? static_cast<Byte>(value) : Byte{0};
}

// Puts the status in the lowest byte, then data1, then data2. For example 90h, 3Ch, 2Dh packs to
// 0x2D3C90.
std::uint32_t PackShort(Byte status, Byte data1, Byte data2) {
    return status | static_cast<std::uint32_t>(data1) << 8 | static_cast<std::uint32_t>(data2) << 16;
}

std::string HexText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}

// Writes the device number into offset 2 by the message's kind.
void PutDeviceByte(std::vector<Byte>& m) {
    // A message too short to hold a device byte is sent unchanged.
    if (m.size() <= DeviceByteOffset) return;
    const Byte n = DeviceNibble();
    Byte& device = m[DeviceByteOffset];
    // Dump requests and sequencer requests are recognised only by their length. Other messages are
    // classed by their format byte, and one of any other format keeps the device byte it was
    // given.
    if (m.size() == DumpRequestLength || m.size() == SequencerRequestLength) {
        device = static_cast<Byte>(DumpRequestDeviceBase + n);
    } else if (m.size() > FormatByteOffset) {
        const Byte format = m[FormatByteOffset];
        if (format == BulkFormat || format == BulkFormatAlt) device = static_cast<Byte>(BulkDeviceBase + n);
        if (format == ParamChangeFormat) device = static_cast<Byte>(ParamChangeDeviceBase + n);
    }
}

// The audition note: straight to the device, not logged, errors ignored.
void PlayAuditionNote() {
    if (!Sys().midi) return;
    const LoadedVoice& lv = Loaded();
    // A drum voice sounds the key being edited; before a drum editor has
    // chosen one (0) the key the drum editor opens on, which is AuditionNote.
    const int note = lv.CurVoiceMode == DrumMode && lv.CurrentDrumNote != 0 ? lv.CurrentDrumNote : AuditionNote;
    // The mask keeps the key a valid data byte (0-127).
    const auto key = static_cast<Byte>(note & MaxDataByte);
    // A note-on with velocity 0 is a note-off. It first ends any note still sounding on that key,
    // so the new note starts cleanly.
    Send_Short_Direct(NoteOnStatus, key, 0);
    Send_Short_Direct(NoteOnStatus, key, AuditionVelocity);
    // Blocks for the whole 0.25 s before the note-off, so the caller returns only after the note
    // has ended.
    Delay_Seconds(*Sys().clock, AuditionSeconds);
    Send_Short_Direct(NoteOnStatus, key, 0);
}

}  // namespace

Byte DeviceNibble() {
    return Nibble(Midi().SynthDeviceNo);
}

Byte RxChannelNibble() {
    return Nibble(Midi().SynthRxChannel);
}

bool ValueTakesTwoBytes(std::int16_t g, std::int16_t a, std::int16_t p) {
    // The loaded voice's own answer takes precedence. Only a parameter it does not hold falls back
    // to the group table, and an unknown group counts as one byte.
    if (const auto stored = ParamTakesTwoBytes(g, a, p)) return *stored;
    const ParamGroupRow* row = FindParamGroup(g);
    return row && row->valueBytes == 2;
}

std::optional<std::vector<Byte>> ParameterChangeBytes(int n, int g, int a, int b, int p, int h, int v,
                                                      bool twoValueBytes) {
    // For example v = 200 with h = 0 becomes h = 1, v = 72 (128 + 72). A caller that already split
    // the value (h nonzero) keeps its bytes.
    if (twoValueBytes && h == 0 && v > MaxDataByte) {
        h = v >> 7;
        v &= MaxDataByte;
    }
    // n is not checked here because Nibble maps it into 0-15, and an out-of-range n gives 0.
    for (int field : {g, a, b, p, h, v})
        if (field < 0 || field > MaxDataByte) return std::nullopt;
    std::vector<Byte> m(ParameterChangeMessage::Size);
    m[0] = SysexStart;
    m[1] = YamahaId;
    m[ParameterChangeMessage::Device] = static_cast<Byte>(ParamChangeDeviceBase + Nibble(n));
    m[ParameterChangeMessage::Format] = ParamChangeFormat;
    m[ParameterChangeMessage::Group] = static_cast<Byte>(g);
    m[ParameterChangeMessage::SubAddress1] = static_cast<Byte>(a);
    m[ParameterChangeMessage::SubAddress2] = static_cast<Byte>(b);
    m[ParameterChangeMessage::Parameter] = static_cast<Byte>(p);
    m[ParameterChangeMessage::ValueHigh] = static_cast<Byte>(h);
    m[ParameterChangeMessage::ValueLow] = static_cast<Byte>(v);
    m[ParameterChangeMessage::End] = SysexEnd;
    return m;
}

void Send_Parameter_Change(std::int16_t group, std::int16_t sub1, std::int16_t sub2, std::int16_t parameter,
                           std::int16_t& high, std::int16_t& low, std::int16_t audition) {
    LoadedVoice& lv = Loaded();
    // A negative EventsBusy blocks both the storing and the sending.
    if (lv.EventsBusy < 0) return;
    // The change is stored before the output check, so edits made off-line still change the voice.
    ApplyParamChange(group, sub1, sub2, parameter, high, low);
    if (Midi().MidiOutputOn == 0) return;

    if (high < 0) high = 0;
    if (low < 0) low = 0;
    auto message = ParameterChangeBytes(DeviceNibble(), group, sub1, sub2 == -1 ? 0 : sub2, parameter, high, low,
                                        ValueTakesTwoBytes(group, sub1, parameter));
    // When building or sending fails, neither the audition note nor the page keying happens.
    if (!message || !Send_Sysex(*message)) return;

    if (audition == -1 && lv.ResetInProgress != -1 && !Sys().ui->ControlKeyDown()) PlayAuditionNote();
    if (group == 3 && parameter == ElementOutputParameter) Key_Number_On_Synth(ElementOutputPage);
}

bool Send_Long_Data(Byte* data, std::size_t length) {
    MidiDevices* midi = Sys().midi;
    // The length must fit the header's 32-bit length field.
    if (!midi || !data || length == 0 || length > UINT32_MAX) return false;
    MidiState& ms = Midi();
    MidiHeader& h = ms.OutHeader;
    // The header is cleared before the call so no stale field reaches prepare. It is cleared again
    // after the call so the shared state keeps no pointer to the caller's buffer.
    h = MidiHeader{};
    h.lpData = data;
    h.dwBufferLength = static_cast<std::uint32_t>(length);
    h.dwBytesRecorded = h.dwBufferLength;
    int r = midi->OutPrepareHeader(ms.MidiOutHandle, &h);
    // The send happens only after a successful prepare, but unprepare always runs, and the first
    // error is the one returned.
    if (r == MMSYSERR_NOERROR) r = midi->OutLongMsg(ms.MidiOutHandle, &h);
    midi->OutUnprepareHeader(ms.MidiOutHandle, &h);
    h = MidiHeader{};
    return r == MMSYSERR_NOERROR;
}

bool Send_Sysex(std::vector<Byte>& message) {
    const int fileType = VoiceSet().FileSynthType;
    const int synthType = Midi().SynthType;
    // A mismatch only sets the status line and the message is still sent. A type of 0 or below on
    // either side counts as unknown.
    if (fileType > 0 && synthType > 0 && fileType != synthType) Sys().ui->SetStatus(MismatchText);

    // This changes the caller's vector in place.
    PutDeviceByte(message);
    const bool sent = Send_Long_Data(message.data(), message.size());
    // A refused message is not logged as sent: its caller reports the failure.
    if (sent && Monitor_Option(OptionShowOutgoing) && Sys().ui->MenuChecked(MenuItem::MidiShowManager)) {
        Log_Midi_Message(LongMessageLogText("Long Sysex sent: ", message.data(), message.size()));
    }
    return sent;
}

bool Send_Short_Message(Byte status, Byte data1, Byte data2) {
    // For example 90h with receive channel 2 becomes 92h, while F8h passes unchanged.
    if (status >= ChannelStatusFirst && status < SystemStatusFirst)
        status = static_cast<Byte>((status & 0xF0) | RxChannelNibble());
    MidiDevices* midi = Sys().midi;
    // Having no MIDI system is reported as an invalid handle, so it gets the same warning as a
    // device failure.
    const int r = midi ? midi->OutShortMsg(Midi().MidiOutHandle, PackShort(status, data1, data2))
                       : static_cast<int>(MMSYSERR_INVALHANDLE);
    if (r != MMSYSERR_NOERROR) {
        Warn_Midi_Error(r);
        return false;
    }
    Log_Midi_Message("Short Msg sent: Status " + HexText(status) + " Data1 " + HexText(data1) + " Data2 " +
                     HexText(data2));
    return true;
}

void Send_Short_Direct(Byte status, Byte data1, Byte data2) {
    if (status >= ChannelStatusFirst && status < SystemStatusFirst)
        status = static_cast<Byte>((status & 0xF0) | RxChannelNibble());
    if (MidiDevices* midi = Sys().midi) midi->OutShortMsg(Midi().MidiOutHandle, PackShort(status, data1, data2));
}

void Play_Audition_Arpeggio() {
    MidiState& ms = Midi();
    if (ms.MidiOutputOn == 0) return;
    // Without a random source the root is 60. With a fraction of 0.5 it is 60 + 12.5, truncated to
    // 72. The clamp keeps a fraction of 1.0 from giving 85.
    const double fraction = Sys().random ? Sys().random->Fraction() : 0.0;
    const int root = std::clamp(static_cast<int>(ArpeggioLowestRoot + ArpeggioRootRange * fraction), ArpeggioLowestRoot,
                                ArpeggioLowestRoot + ArpeggioRootRange - 1);
    for (std::size_t i = 0; i < ArpeggioSteps.size(); ++i)
        ms.ArpeggioNotes[i + 1] = static_cast<std::int16_t>(root + ArpeggioSteps[i]);

    Clock& clock = *Sys().clock;
    for (std::size_t i = 1; i <= ArpeggioSteps.size(); ++i) {
        const auto note = static_cast<Byte>(ms.ArpeggioNotes[i]);
        // Send_Short_Message has already warned about a refusal; the arpeggio logs it and plays
        // on.
        if (!Send_Short_Message(NoteOnStatus, note, ArpeggioVelocity)) Log_Midi_Message(OutputFailedText);
        Delay_Seconds(clock, i == 1 || i == ArpeggioSteps.size() ? ArpeggioLongNote : ArpeggioNote);
        if (!Send_Short_Message(NoteOnStatus, note, 0)) Log_Midi_Message(OutputFailedText);
        Delay_Seconds(clock, ArpeggioGap);
    }
}

void Send_Remote_Switches(const std::string& switches) {
    for (char c : switches) {
        const auto s = static_cast<Byte>(c);
        // A character above 127 cannot be a data byte. Switches earlier in the string have already
        // been sent.
        if (s > MaxDataByte) return;
        const SwitchMessage press = RemoteSwitchMessage(SwitchForm::Remote, DeviceNibble(), s);
        std::vector<Byte> message(press.begin(), press.end());
        if (!Send_Sysex(message)) return;
    }
}

void Key_Number_On_Synth(int number) {
    if (Midi().MidiOutputOn == 0) return;
    if (number < 0 || number > MaxSynthPageNumber) return;
    // Key-press mode is on only while the switches go out. Afterwards the options are set to fixed
    // values, not to the ones found before.
    Set_Monitor_Option(OptionSendAsKeyPress, true);
    Set_Monitor_Option(OptionSendAsSysex, false);

    std::string switches(1, static_cast<char>(SwitchPageStart));
    // Always three digits. For example 221 keys 2, 2, 1, and 7 keys 0, 0, 7. A zero digit uses
    // SwitchDigitZero instead of SwitchDigitBase + 0.
    for (int d : {number / 100, number / 10 % 10, number % 10})
        switches += static_cast<char>(d == 0 ? SwitchDigitZero : SwitchDigitBase + d);
    switches += static_cast<char>(SwitchPageEnd);
    Send_Remote_Switches(switches);

    Set_Monitor_Option(OptionSendAsKeyPress, false);
    Set_Monitor_Option(OptionSendAsSysex, true);
}

}  // namespace corvane
