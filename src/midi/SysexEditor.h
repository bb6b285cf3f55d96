#pragma once
// The one-message editor: one ParameterChangeMessage shown as eleven typed
// byte fields, prepared for a ParamGroup from the MIDI monitor's Send menu
// and sent as typed. Its window (Sysex_Data_Input) reads SysexTemplate when it
// loads and hands its fields to Send_Sysex_Fields.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "midi/MessageFormats.h"

namespace corvane {

// The window's name in the program's window table.
constexpr const char* SysexDataInputName = "Sysex_Data_Input";
constexpr const char* InvalidSysexIdText = "Invalid Sysex ID";
// The label text of the template that marks a message byte the group does
// not use.
constexpr const char* UnusedByteLabel = "0";

// SysexTemplate: entry 0 the window's title, 1-5 the texts of fields 0-4
// ("240", "67", 16 + the device number, "52", the group), 6-10 the labels of
// fields 5-9 (UnusedByteLabel for an unused byte), 11 "247".
constexpr std::size_t SysexTemplateTexts = 12;
constexpr std::size_t TemplateTitle = 0;
constexpr std::size_t TemplateFirstField = 1;
constexpr std::size_t TemplateFieldCount = 5;
constexpr std::size_t TemplateFirstLabel = 6;
constexpr std::size_t TemplateEnd = 11;
// The first field whose label the template gives.
constexpr std::size_t FirstLabelledField = ParameterChangeMessage::SubAddress1;

using SysexTemplateState = std::array<std::string, SysexTemplateTexts>;
// The texts, kept for the run and rewritten by every Prepare_Sysex_Template.
SysexTemplateState& SysexTemplate();

// The fields as they stand, offsets 0-10.
using SysexFields = std::array<std::string, ParameterChangeMessage::Size>;

// Opens the editor for a group of ParamGroups that has a title (0-11, 13,
// 15): the open editor is unloaded first (so that a fresh one opens, with
// nothing typed before), the template is filled with the current device
// number, and the editor is shown (Wiring Show_Window), its focus on Send.
// Any other group shows InvalidSysexIdText (OK only) and opens nothing.
void Prepare_Sysex_Template(std::int16_t group);

// Every field's text followed by one blank, fields 0-10 in order.
std::string Sysex_Display_Text(const SysexFields& fields);

// The message: the number at the start of each field (Typed_Value, 0 when
// there is none) rounded to a whole number, a half to the even one. Nothing
// when a rounded value lies outside 0-255.
std::optional<std::vector<Byte>> Sysex_Field_Bytes(const SysexFields& fields);

// Send: a field outside 0-255 shows the MIDI monitor's InvalidEntryText and
// nothing is sent (false). Otherwise the message goes out through Send_Sysex,
// which puts 10h + the device number at offset 2 while offset 3 holds 34h,
// whatever the field held (its result is not used), and the monitor's entry
// box then holds the display text (true).
bool Send_Sysex_Fields(const SysexFields& fields);

// Done: unloads the editor and gives the MIDI monitor the focus.
void Sysex_Data_Input_Done();

}  // namespace corvane
