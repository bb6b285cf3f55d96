/*
 * Converts an editor cell's value between its stored, shown and text forms. ShownValue turns a
 * stored byte into the shown value by its SignRule. CellValueText writes a shown value as text by
 * its ValueTextRule, and CellTextValue reads text back into a value by searching the same tables.
 * Choice and EffectValue rules give neither text nor value.
 */
#include "editors/common/EditorCells.h"

#include "editors/common/CommonParameters.h"
#include "editors/common/CommonTextTables.h"
#include "editors/effects/tables/NumberText.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"

namespace corvane {

namespace {

// Note names are read at indices 0 to 128 inclusive, so NoteNames must hold at least 129 entries.
constexpr int LastNoteName = 128;
// A group's words follow its heading in OutputWords: value v sits at heading + 1 + v, so Output
// value 2 reads OutputWords(OutputHeading + 3).
constexpr int OutputGroupWords = 4;
constexpr int MicrotuneWords = 2;

// The word of value v in the OutputWords group headed at `heading`.
std::optional<std::string> GroupWord(int heading, int words, int v) {
    // A value outside the group gives no text instead of reading a word of the next group.
    if (v < 0 || v >= words) return std::nullopt;
    return std::string(OutputWords(heading + 1 + v));
}

std::optional<int> GroupValue(int heading, int words, std::string_view text) {
    // The text is trimmed before the search, so padded cell text still matches its word.
    const std::string wanted = Trimmed(std::string(text));
    for (int v = 0; v < words; ++v)
        if (OutputWords(heading + 1 + v) == wanted) return v;
    return std::nullopt;
}

// An absent text stays absent; a present one is copied into an owned string.
std::optional<std::string> Text(std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

}  // namespace

int ShownValue(SignRule rule, int stored) {
    switch (rule) {
        case SignRule::Plain: return stored;
        case SignRule::SignMagnitude7:
            return Editor_Convert_Signed_Value(static_cast<std::int16_t>(stored), 7, SignedDecode);
        // Stored 64 shows as 0, and stored 0 shows as -64.
        case SignRule::Offset64: return stored - 64;
        // Only bits 1-2 count, so bit 0 stays with MicroTuneBit: stored 5 (binary 101) gives 4 >>
        // 1 = 2.
        case SignRule::OutputGroupBits: return (stored & 6) >> 1;
        case SignRule::MicroTuneBit: return stored & 1;
    }
    // Reached only for a rule value outside the enum; the stored value is then shown as it is.
    return stored;
}

std::optional<std::string> CellValueText(ValueTextRule rule, int value) {
    switch (rule) {
        case ValueTextRule::Number: return NumberText(value);
        case ValueTextRule::NoteName:
            // The range check comes before the index, so a value such as 129 or -1 gives no text.
            if (value < 0 || value > LastNoteName) return std::nullopt;
            return ProgramGlobals().NoteNames[static_cast<std::size_t>(value)];
        case ValueTextRule::PanName: return Text(PanText(value));
        case ValueTextRule::OutputWord: return GroupWord(OutputHeading, OutputGroupWords, value);
        case ValueTextRule::MicrotuneWord: return GroupWord(MicrotuneHeading, MicrotuneWords, value);
        case ValueTextRule::MicroTuningName: return Text(MicroTuningText(value));
        case ValueTextRule::ControllerName: return Text(ControllerText(value));
        case ValueTextRule::Choice:
        case ValueTextRule::EffectValue: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> CellTextValue(ValueTextRule rule, std::string_view text) {
    switch (rule) {
        // Trimming first drops the leading blank that Number text puts before a positive value,
        // such as " 12".
        case ValueTextRule::Number: return RoundHalfEven(LeadingNumber(Trimmed(std::string(text))));
        case ValueTextRule::NoteName: {
            const auto& names = ProgramGlobals().NoteNames;
            // The comparison is exact and untrimmed, and the first matching index wins.
            for (int n = 0; n <= LastNoteName; ++n)
                if (names[static_cast<std::size_t>(n)] == text) return n;
            return std::nullopt;
        }
        case ValueTextRule::PanName: return PanValueOfText(text);
        case ValueTextRule::OutputWord: return GroupValue(OutputHeading, OutputGroupWords, text);
        case ValueTextRule::MicrotuneWord: return GroupValue(MicrotuneHeading, MicrotuneWords, text);
        case ValueTextRule::MicroTuningName:
            for (int row = 0; row <= LastMicroTuningName; ++row)
                if (MicroTuningNames(row) == text) return row;
            return std::nullopt;
        case ValueTextRule::ControllerName:
            // Empty text gives no value before ControllerValueOfText is asked.
            if (text.empty()) return std::nullopt;
            return ControllerValueOfText(text);
        case ValueTextRule::Choice:
        case ValueTextRule::EffectValue: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace corvane
