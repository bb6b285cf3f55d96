/*
 * Turns each input notification that is not long data into one line of the MIDI monitor's log.
 * Show_Short_Message unpacks the status byte and the two data bytes from the packed message and
 * picks the line by notification kind. It hands channel and system messages to ChannelMessageLine,
 * which names them through the program's message-name tables. A line that comes back empty is not
 * logged, and that is how timing clock and active sensing are dropped.
 */
#include "midi/MidiInputText.h"

#include <cstdint>
#include <string>

#include "midi/MidiMonitor.h"
#include "midi/MidiSenders.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// Status kinds (the upper four bits).
constexpr int NoteOff = 0x80;
constexpr int NoteOn = NoteOnStatus;
constexpr int KeyAftertouch = 0xA0;
constexpr int ControlChange = 0xB0;
constexpr int ProgramChange = 0xC0;
constexpr int ChannelAftertouch = 0xD0;
constexpr int PitchBend = 0xE0;
constexpr int SystemMessage = 0xF0;

// System status bytes with data, and those never shown.
constexpr int QuarterFrame = 0xF1;
constexpr int SongPosition = 0xF2;
constexpr int SongSelect = 0xF3;
constexpr int SysexEndStatus = 0xF7;
constexpr int TimingClockStatus = 0xF8;
constexpr int ActiveSensingStatus = 0xFE;

// A data byte's note name; nothing for a byte no driver sends (above 127).
std::string NoteNameOf(int note) {
    const auto& names = ProgramGlobals().NoteNames;
    // The range check keeps a byte over 127 from indexing past the 128 note names.
    return note >= 0 && note < 128 ? names[static_cast<std::size_t>(note)] : std::string();
}

// Builds the line for one data message. Example: status 93h, data1 60, data2 0 has velocity 0, so
// it becomes a Note Off on channel 3 + 1 = 4.
std::string ChannelMessageLine(int status, int data1, int data2) {
    const Globals& g = ProgramGlobals();
    int kind = status & 0xF0;
    const std::string channel = NumberText((status & 0x0F) + 1);
    if (kind == NoteOn && data2 == 0) kind = NoteOff;
    // Note Off (80h) takes entry 1 and each later kind the next one, so 90h takes entry 2 and E0h
    // entry 7.
    const std::string& name = g.MidiChannelMessageNames[static_cast<std::size_t>((kind >> 4) - 8 + 1)];
    switch (kind) {
        case NoteOff:
        case NoteOn:
        case KeyAftertouch:
            return name + "  " + NoteNameOf(data1) + " velocity " + NumberText(data2) + " on channel " + channel;
        case ControlChange:
        case PitchBend:
            return name + " Status " + NumberText(kind) + "  Data1  " + NumberText(data1) + " Data2 " +
                   NumberText(data2) + "  on channel " + channel;
        case ProgramChange:
        case ChannelAftertouch:
            return name + " Status " + NumberText(kind) + " Data1  " + NumberText(data1) + " on channel " + channel;
        default: break;
    }
    // A system message: named by its whole status byte.
    const std::string& system = g.MidiSystemMessageNames[static_cast<std::size_t>(status - SystemMessage + 1)];
    switch (status) {
        case QuarterFrame:
        case SongSelect: return system + " Data1 " + NumberText(data1);
        case SongPosition: return system + " Data1 " + NumberText(data1) + " Data 2 " + NumberText(data2);
        case TimingClockStatus:
        // The empty line makes Show_Short_Message log nothing.
        case ActiveSensingStatus: return {};
        default: return system;
    }
}

}  // namespace

void Show_Short_Message(const MidiInNotification& n) {
    if (!Monitor_Option(OptionShowIncoming)) return;
    // The status byte is the lowest byte and the data bytes sit above it. Bytes a message does not
    // use are read too, but they are only printed for the kinds that have them.
    const int status = static_cast<int>(n.message & 0xFF);
    const int data1 = static_cast<int>((n.message >> 8) & 0xFF);
    const int data2 = static_cast<int>((n.message >> 16) & 0xFF);
    std::string line;
    switch (n.id) {
        case MM_MIM_OPEN: line = "MIDI Input Device Opened"; break;
        case MM_MIM_CLOSE: line = "MIDI Input Device Closed"; break;
        case MM_MIM_DATA:
            // Only what the synthesizer sends on its transmit channel; the
            // test reads the lower four bits of system status bytes too.
            if (status < 0x80 || (status & 0x0F) != Midi().SynthTxChannel) return;
            line = ChannelMessageLine(status, data1, data2);
            break;
        case MM_MIM_ERROR:
            if (status == SysexEndStatus) return;
            line = "Short MIDI Message: " + NumberText(status) + "  " + NumberText(data1) +
                   " caused an error on device  " + NumberText(n.handle);
            break;
        default: return;
    }
    if (!line.empty()) Log_Midi_Message(line);
}

}  // namespace corvane
