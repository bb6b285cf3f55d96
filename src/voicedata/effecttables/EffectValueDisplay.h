#pragma once
// How an effect parameter's raw value is shown, offered and read back, by its
// display code (EffectValueFormats.h).
//
// SY99: a parameter is handled as its slider position p = raw value + 1, from
// 1 to n, its number of steps; the raw value sent and stored is p - 1. The SY99
// effects window reaches the SY99 codes only through Convert_SY99_Effect_Value.
//
// SY77: the effects page and the voice common and drum editors show raw values
// directly: codes 0-14 through their text lists, the other codes (99, 100) as
// plain numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The number of slider positions of an SY99 code: codes 20-32 the leading number
// of row -1 of their list plus 1; 50-54 s / 0.05; 55-69 s / 0.1; 70-71 s;
// 75-80 s + 1; 85-90 2s + 1 (s the code's scale, each rounded). -1 (no
// parameter) gives -1, any other code 0.
std::int16_t SY99_Effect_Value_Steps(std::int16_t code);

// What the SY99 effects window asks of a conversion.
enum class SY99ValueMode {
    New,   // loading the window: the cell's text for a stored value
    Init,  // a type change: the slider range and the cell's text for a default
    In,    // the slider moved: the range, the value panel's caption and the cell's text
    Out,   // a cell was chosen: the range, and the position its text stands for
};

// The slider runs upside down: Max holds the lowest position, Min the highest (n).
constexpr int SY99SliderMax = 1;

// What a conversion gives back, and what the window must set. An empty optional
// leaves that control as it is.
struct SY99ValueConversion {
    std::string text;                         // the result
    int position = 0;                         // the position after the call (mode Out: read back, or -1)
    std::optional<int> sliderMin;             // set Max to SY99SliderMax and Min to this (n)
    std::optional<std::string> panelCaption;  // the value panel: two blanks and the text
    std::optional<std::string> cellText;      // the grid's current cell
};

// Shows or reads back the parameter in slot (1-10) of SY99 EffectTypeIndex row
// (50-112), at the given slider position; cellText is the text of the grid's
// current cell (read by mode Out only). A row or slot outside those ranges, or a
// code with no steps, counts as a slot without a parameter: the empty text, the
// position unchanged, nothing to set. A read-back that finds no list row, or
// whose position lies outside 1 to n, gives position -1 and "Error" (with the
// slider range set), so that a slider is never given a position beyond it.
SY99ValueConversion Convert_SY99_Effect_Value(int row, int slot, SY99ValueMode mode, int position,
                                              std::string_view cellText = {});

// The text an SY77 value shows under display code `code`: codes 0-14 row `raw`
// of the code's list (the empty text past the list's last row, below 0 or past
// row 105); codes 15 and up the number text of raw; a negative code the empty
// text. The SY77 page hides the value of code 15 itself.
std::string SY77EffectValueText(int code, int raw);

// The highest raw value offered for code `code` (the lowest is 0): codes 0-14
// the leading number of row -1 of the code's list (50 for list 2, whose texts
// run to 100); codes 15 and up the code itself; a negative code 0.
int SY77EffectValueTop(int code);

// The raw value an SY77 text reads back to: codes 0-14 the first row from 0 to
// the top whose text equals `text` exactly, or nothing when none does (each
// caller gives its own answer for that); codes 15 and up the leading number of
// the text with its blanks at both ends removed, rounded; a negative code
// nothing.
std::optional<int> SY77EffectTextValue(int code, std::string_view text);

}  // namespace corvane
