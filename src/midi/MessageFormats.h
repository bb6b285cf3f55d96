#pragma once
// The parameter-change message with its groups, and the remote-switch message
// that presses one switch of the synthesizer's panel. Dump requests and bulk
// dumps have their own layouts beside the receive code.
#include <array>
#include <cstddef>
#include <cstdint>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// The byte at offset 2 of a message is its device byte: a base in the upper
// four bits, the synthesizer's device number in the lower four.
constexpr Byte BulkDeviceBase = 0x00;
constexpr Byte ParamChangeDeviceBase = 0x10;
constexpr Byte DumpRequestDeviceBase = 0x20;
constexpr std::size_t DeviceByteOffset = 2;
// Offset 3: the format byte of a bulk dump (7Ah, or 0Ah) or 34h of a
// parameter change.
constexpr std::size_t FormatByteOffset = 3;
constexpr Byte BulkFormatAlt = 0x0A;
// The two request lengths: a dump request, a sequencer request.
constexpr std::size_t DumpRequestLength = 31;
constexpr std::size_t SequencerRequestLength = 15;

// ParameterChangeMessage: 11 bytes, no checksum.
struct ParameterChangeMessage {
    static constexpr std::size_t Size = 11;
    static constexpr std::size_t Device = 2;  // 10h + SynthDeviceNo
    static constexpr std::size_t Format = 3;  // 34h
    static constexpr std::size_t Group = 4;
    static constexpr std::size_t SubAddress1 = 5;
    static constexpr std::size_t SubAddress2 = 6;
    static constexpr std::size_t Parameter = 7;
    static constexpr std::size_t ValueHigh = 8;
    static constexpr std::size_t ValueLow = 9;  // a one-byte value; ValueHigh is then 0
    static constexpr std::size_t End = 10;
};

// What the program's own senders put into sub-address 1.
enum class SubAddress1Rule {
    Zero,
    VoiceChannel,  // the multi's voice channel number
    Element,       // 32 x (element slot - 1)
    DrumNote,      // the drum key's MIDI note number (CurrentDrumNote)
    MemoryNumber,
    HeaderIndex,  // the waveform or sample index, from 0
};

// What they put into sub-address 2.
enum class SubAddress2Rule {
    Zero,
    ParameterNumber1,  // group 11: byte 7 is then "Parameter Number 2"
    HeaderKind,        // group 14: 5 a waveform, 6 a sample
};

// One ParamGroup with the title and the labels of message bytes 5-9 that
// the one-message editor shows ("0": a byte the group does not use).
struct ParamGroupRow {
    int group;
    const char* title;  // null: the group has no template in the editor
    SubAddress1Rule sub1;
    SubAddress2Rule sub2;
    int valueBytes;  // 1 or 2
    std::array<const char*, 5> labels;
};

// Group 6 stands for the AFM operator groups 6 + 16 x (6 - operator).
// Group 12 has no row.
inline constexpr std::array<ParamGroupRow, 15> ParamGroups{{
    {0, "Multi Common", SubAddress1Rule::Zero, SubAddress2Rule::Zero, 1, {"0", "0", "Parameter Number", "0", "Value"}},
    {1,
     "Multi Channel",
     SubAddress1Rule::VoiceChannel,
     SubAddress2Rule::Zero,
     1,
     {"Voice Channel Number", "0", "Parameter Number", "0", "Value"}},
    {2, "Voice Common", SubAddress1Rule::Zero, SubAddress2Rule::Zero, 1, {"0", "0", "Parameter Number", "0", "Value"}},
    {3,
     "Voice Element",
     SubAddress1Rule::Element,
     SubAddress2Rule::Zero,
     1,
     {"Element Number", "0", "Parameter Number", "0", "Value"}},
    {4,
     "Drum Set",
     SubAddress1Rule::DrumNote,
     SubAddress2Rule::Zero,
     2,
     {"Midi Note Number", "0", "Parameter Number", "Value 1", "Value 2"}},
    {5,
     "AFM El. Common",
     SubAddress1Rule::Element,
     SubAddress2Rule::Zero,
     1,
     {"Element Number", "0", "Parameter Number", "0", "Value"}},
    {6,
     "AFM El.Common",
     SubAddress1Rule::Element,
     SubAddress2Rule::Zero,
     2,
     {"Element Number", "0", "Parameter Number", "Value 1", "Value 2"}},
    {7,
     "AWM El. Common ",
     SubAddress1Rule::Element,
     SubAddress2Rule::Zero,
     2,
     {"Element Number", "0", "Parameter Number", "Value 1", "Value 2"}},
    {8, "Effects", SubAddress1Rule::Zero, SubAddress2Rule::Zero, 1, {"0", "0", "Parameter Number", "0", "Value"}},
    {9,
     "Filters",
     SubAddress1Rule::Element,
     SubAddress2Rule::Zero,
     2,
     {"Element Number", "0", "Parameter Number", "Voice Element Data 1", "Voice Element Data 2"}},
    {10,
     "Pan_Data",
     SubAddress1Rule::MemoryNumber,
     SubAddress2Rule::Zero,
     1,
     {"Memory Number", "0", "Parameter Number", "0", "Value"}},
    {11,
     "MicroTuning",
     SubAddress1Rule::MemoryNumber,
     SubAddress2Rule::ParameterNumber1,
     2,
     {"Memory Number", "Parameter Number 1", "Parameter Number 2", "Value 1", "Value 2"}},
    {13,
     "Remote Switch",
     SubAddress1Rule::Zero,
     SubAddress2Rule::Zero,
     1,
     {"0", "0", "Parameter Number", "0", "Value"}},
    {14, nullptr, SubAddress1Rule::HeaderIndex, SubAddress2Rule::HeaderKind, 2, {"0", "0", "0", "0", "0"}},
    {15, "System Setup", SubAddress1Rule::Zero, SubAddress2Rule::Zero, 1, {"0", "0", "Parameter Number", "0", "Value"}},
}};

constexpr int AfmOperatorGroupBase = 6;
constexpr int AfmOperatorGroupStep = 16;
constexpr int RemoteSwitchGroup = 13;

// The group of AFM operator 1-6: operator 1 is 56h, operator 6 is 06h.
constexpr int AfmOperatorGroup(int op) {
    return AfmOperatorGroupBase + AfmOperatorGroupStep * (6 - op);
}

// The row of a group (an AFM operator group finds the row of group 6), or
// null for a group without one.
constexpr const ParamGroupRow* FindParamGroup(int group) {
    if (group > AfmOperatorGroupBase && (group - AfmOperatorGroupBase) % AfmOperatorGroupStep == 0 &&
        group <= AfmOperatorGroup(1))
        group = AfmOperatorGroupBase;
    for (const auto& row : ParamGroups)
        if (row.group == group) return &row;
    return nullptr;
}

// The group 3 parameter that holds an element's output group and micro-tune
// switch; after a change of it the synthesizer is shown its page 221.
constexpr int ElementOutputParameter = 8;
constexpr int ElementOutputPage = 221;

// RemoteSwitchMessage: a group 13 parameter change whose parameter byte is
// the switch number. The program's own presses carry 20h in bytes 5, 6 and
// 8; the front panel's carry 00h there.
using SwitchMessage = std::array<Byte, ParameterChangeMessage::Size>;
enum class SwitchForm { Remote, FrontPanel };
inline constexpr SwitchMessage RemoteSwitchTemplate = {
    SysexStart, YamahaId, ParamChangeDeviceBase, ParamChangeFormat, RemoteSwitchGroup, 0x20, 0x20, 0x00, 0x20,
    0x40,       SysexEnd};
inline constexpr SwitchMessage FrontPanelSwitchTemplate = {
    SysexStart, YamahaId, ParamChangeDeviceBase, ParamChangeFormat, RemoteSwitchGroup, 0x00, 0x00, 0x00, 0x00,
    0x40,       SysexEnd};

// The message that presses switch s for device number n (0-15).
constexpr SwitchMessage RemoteSwitchMessage(SwitchForm form, int n, Byte s) {
    SwitchMessage m = form == SwitchForm::Remote ? RemoteSwitchTemplate : FrontPanelSwitchTemplate;
    m[ParameterChangeMessage::Device] = static_cast<Byte>(ParamChangeDeviceBase + (n & 0x0F));
    m[ParameterChangeMessage::Parameter] = s;
    return m;
}

// Switch numbers that key a page number (SynthPageNumber 0-999) on the
// panel: the start, the digit 0, the digits 1-9 as SwitchDigitBase + d, and
// the end of the entry.
constexpr Byte SwitchPageStart = 27;
constexpr Byte SwitchDigitZero = 34;
constexpr Byte SwitchDigitBase = 36;
constexpr Byte SwitchPageEnd = 36;
constexpr int MaxSynthPageNumber = 999;

}  // namespace corvane
