#pragma once
// The texts the voice common editor shows for stored values, and the drum
// editor's controller names: each table is indexed by the value it names, so a
// stored value is shown by indexing and a row chosen in a list turns back into
// the value by its index or by the number written in its text. Texts are kept
// exactly, blanks inside and at the end included ("I1 ", row 32's
// "032  Non-Assigned LSB   "), since the windows compare them whole.
//
// Each table has a declared index range and a filled range within it; an
// entry not filled is the empty text, and so is any index outside the
// declared range. A value read from a damaged voice (a pan above 95, a micro
// tuning table above 65, a controller above 121) therefore reads no text of
// another entry: *Text() reports none, and the page decides what to show.
#include <optional>
#include <string_view>

#include "base/BoundedTable.h"

namespace corvane {

// OutputWords (0-15, filled 0-7): a heading followed by the words of values 0
// upward; the word of value v of the group headed at h is entry h + 1 + v.
// 0 "Output", 1-4 "off" "grp1" "grp2" "both" (output group, ElementHeader
// byte 8 bits 1-2); 5 "Microtune", 6-7 "off" "on" (micro-tune switch, bit 0).
using OutputWordTable = BoundedTable<std::string_view, IndexRange{0, 15}>;
extern const OutputWordTable OutputWords;
constexpr int OutputHeading = 0;
constexpr int MicrotuneHeading = 5;

// PanNames (0-100, filled 0-95), by ElementHeader byte 7: 0-31 the internal
// pans "I1 " to "I32", 32-95 the preset pans "P1 - Center" to
// "P64 - Right And Left 2".
using PanNameTable = BoundedTable<std::string_view, IndexRange{0, 100}>;
extern const PanNameTable PanNames;
constexpr int LastPanName = 95;

// MicroTuningNames (0-65, all filled), by VoiceCommon byte 47: the internal
// tables "I1 " and "I2 ", then the presets "P1 - Equal Temperament " to
// "P64 - Question - 1".
using MicroTuningNameTable = BoundedTable<std::string_view, IndexRange{0, 65}>;
extern const MicroTuningNameTable MicroTuningNames;
constexpr int LastMicroTuningName = 65;

// ControllerNames (0-127, filled 0-121), by MIDI controller number: the
// number in three digits, two blanks and the controller's name
// ("001  Modulation Wheel"). The common and the drum editor share it.
using ControllerNameTable = BoundedTable<std::string_view, IndexRange{0, 127}>;
extern const ControllerNameTable ControllerNames;
constexpr int LastControllerName = 121;

// ControllerRowTitles (0-10, filled 1-10): the titles of the Controllers
// page's rows, 22 characters each.
using ControllerRowTitleTable = BoundedTable<std::string_view, IndexRange{0, 10}>;
extern const ControllerRowTitleTable ControllerRowTitles;

// The text of a stored value, or none for an entry not filled (an index past
// the filled range or outside the table).
std::optional<std::string_view> PanText(int pan);
std::optional<std::string_view> MicroTuningText(int table);
std::optional<std::string_view> ControllerText(int controller);

// The pan a PanNames text stands for: the number after the first letter
// (read from the second character on, leading blanks skipped, up to the
// first character that cannot continue it) less 1 for an internal pan ("I"),
// plus 31 for a preset pan. "I21- Center" 20, "I32" 31, "P1 - Center" 32,
// "P64 - Right And Left 2" 95. An empty text gives none.
std::optional<int> PanValueOfText(std::string_view text);

// The controller number a ControllerNames text stands for: its first three
// characters read as a number ("001  Modulation Wheel" 1).
int ControllerValueOfText(std::string_view text);

}  // namespace corvane
