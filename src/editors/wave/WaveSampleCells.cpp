/*
 * Maps wave and sample parameter addresses onto header fields through one table, and reads or
 * writes each field in its own byte form, so the rows' store deals in plain values while the
 * headers keep their stored layout. FieldOf picks the table entry, HeaderOf the record and pitch
 * ceiling, and ReadField or WriteField convert. Each lookup yields none, or writes nothing, for an
 * address outside the table, a record number outside 0 to WaveTableRecords - 1 or a record too
 * short for its field. The rest are the rows' text rules, lookups of rows by call or parameter,
 * the sending of a row, and the name helpers.
 */
#include "editors/wave/WaveSampleCells.h"

#include <algorithm>

#include "base/NumberText.h"
#include "editors/shared/EditorGrid.h"

namespace corvane {

// Indexed by the loop type value 0-3, which is the range of the Loop Type row.
const std::array<const char*, 4> LoopTypeTexts{"Fwd Once", "Fwd Loop", "Bwd Once", "Bwd Loop"};
const std::array<const char*, 2> LoopModeTexts{"Normal", "Alternate"};

namespace {

// The code of a space, padding a name past its text.
constexpr int Blank = 32;
// A data byte of the message carries only its low 7 bits.
constexpr int DataMask = 0x7F;
// The largest pitch-byte sum: 127 x 256 + 1 x 128 + 127.
constexpr int LargestPitchBytes = 32767;

// How a header holds the value of a parameter.
enum class HeaderForm {
    Character,  // one character of the name, from the field's first byte on
    Byte,       // the value itself
    KeyCode,    // the three-byte key code of the key number
    Volume,     // 127 - volume
    Pitch,      // the pitch bytes: the reading at pitch parameter 0 less the parameter
};
// One field of a header: the parameters from `parameter` to `parameter + count - 1` of records of
// `kind` live at `offset`.
struct HeaderField {
    Byte kind;
    int parameter;  // the first of `count`
    int count;
    HeaderForm form;
    std::size_t offset;
};
// Parameter 8 of a sample is the loop byte, read and written whole here; the Loop Type and Loop
// Mode rows both address it.
constexpr HeaderField HeaderFields[] = {
    {WaveformKind, 0, WaveNameLength, HeaderForm::Character, WaveformHeader::Name},
    {WaveformKind, 8, 1, HeaderForm::Byte, WaveformHeader::FirstSample},
    {WaveformKind, 9, 1, HeaderForm::Byte, WaveformHeader::LastSample},
    {SampleKind, 0, 1, HeaderForm::KeyCode, SampleHeader::HighKey},
    {SampleKind, 2, 1, HeaderForm::Byte, SampleHeader::OrigKey},
    {SampleKind, 4, 1, HeaderForm::Pitch, SampleHeader::Pitch},
    {SampleKind, 8, 1, HeaderForm::Byte, SampleHeader::LoopBits},
    {SampleKind, 18, 1, HeaderForm::Volume, SampleHeader::Volume},
    {SampleKind, 28, 1, HeaderForm::KeyCode, SampleHeader::LowKey},
    {SampleKind, 30, WaveNameLength, HeaderForm::Character, SampleHeader::Name},
};

// The bytes a field takes in its record, used to check a record is long enough before any read or
// write.
std::size_t FieldWidth(const HeaderField& f) {
    switch (f.form) {
        case HeaderForm::Character: return static_cast<std::size_t>(f.count);
        case HeaderForm::KeyCode:
        case HeaderForm::Pitch: return 3;
        default: return 1;
    }
}

// For example, sample parameter 33 falls in the name entry 30-37 and so names its character 3;
// sample parameter 1 matches no entry and gives null.
const HeaderField* FieldOf(const ParamAddress& at) {
    if (at.group != WaveParamGroup) return nullptr;
    for (const HeaderField& f : HeaderFields)
        if (f.kind == at.sub2 && at.parameter >= f.parameter && at.parameter < f.parameter + f.count) return &f;
    return nullptr;
}

// The header record an address names, and its sample's pitch ceiling.
struct HeaderAt {
    std::span<Byte> record;
    int pitchCeiling = 0;
};
std::optional<HeaderAt> HeaderOf(const ParamAddress& at) {
    // sub1 is the waveform or sample number; only waveform records carry no pitch ceiling, so
    // theirs is 0.
    if (at.sub1 < 0 || at.sub1 >= WaveTableRecords) return std::nullopt;
    WaveSampleState& st = WaveSamples();
    const auto n = static_cast<std::size_t>(at.sub1);
    if (at.sub2 == WaveformKind) return HeaderAt{st.WaveformHeaders[n].b, 0};
    if (at.sub2 == SampleKind) return HeaderAt{st.SampleHeaders[n].b, st.PitchCeilings[n]};
    return std::nullopt;
}

int ReadField(std::span<const Byte> r, const HeaderField& f, const ParamAddress& at, int pitchCeiling) {
    const std::size_t o = f.offset;
    switch (f.form) {
        // A name parameter reads the byte at its distance from the field's first parameter.
        case HeaderForm::Character: return r[o + static_cast<std::size_t>(at.parameter - f.parameter)];
        case HeaderForm::Byte: return r[o];
        case HeaderForm::KeyCode: return Key_Code_To_Number(r[o], r[o + 1], r[o + 2]);
        case HeaderForm::Volume: return VolumeOf(r[o]);
        // For example, with ceiling 2000 and pitch bytes 2000 this reads 2000 + 5376 - 2000 =
        // 5376, the biased form of pitch 0.
        case HeaderForm::Pitch: return pitchCeiling + PitchBias - Pitch_Bytes_Value(r[o], r[o + 1], r[o + 2]);
    }
    return 0;
}

void WriteField(std::span<Byte> r, const HeaderField& f, const ParamAddress& at, int pitchCeiling, int value) {
    const std::size_t o = f.offset;
    // Every form but the pitch writes only the value's low 7 bits; the pitch takes the whole
    // value.
    const auto low = static_cast<Byte>(value & DataMask);
    switch (f.form) {
        case HeaderForm::Character: r[o + static_cast<std::size_t>(at.parameter - f.parameter)] = low; break;
        case HeaderForm::Byte: r[o] = low; break;
        case HeaderForm::KeyCode: {
            const auto code = Key_Number_To_Code(low);
            std::copy(code.begin(), code.end(), r.begin() + static_cast<std::ptrdiff_t>(o));
            break;
        }
        case HeaderForm::Volume: r[o] = static_cast<Byte>(127 - low); break;
        case HeaderForm::Pitch: {
            // The pitch bytes are clamped to 0-32767, then split as P / 256, (P / 128) mod 2 and P
            // mod 128; for example, 400 gives 1, 1 and 16, and 256 + 128 + 16 = 400.
            const int p = std::clamp(pitchCeiling + PitchBias - value, 0, LargestPitchBytes);
            r[o] = static_cast<Byte>(p / 256);
            r[o + 1] = static_cast<Byte>((p / 128) % 2);
            r[o + 2] = static_cast<Byte>(p % 128);
            break;
        }
    }
}

template <std::size_t N>
std::optional<std::string> TextIn(const std::array<const char*, N>& texts, int value) {
    // A value outside the table has no text.
    if (value < 0 || value >= static_cast<int>(N)) return std::nullopt;
    return texts[static_cast<std::size_t>(value)];
}
template <std::size_t N>
std::optional<int> IndexIn(const std::array<const char*, N>& texts, std::string_view text) {
    // The match is exact, so any difference in spacing or case gives none.
    for (std::size_t i = 0; i < N; ++i)
        if (text == texts[i]) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

std::optional<int> Header_Stored_Value(std::span<const Byte> record, const ParamAddress& at, int pitchCeiling) {
    const HeaderField* f = FieldOf(at);
    // None for an address of no field, or a record too short to hold the whole field.
    if (!f || record.size() < f->offset + FieldWidth(*f)) return std::nullopt;
    return ReadField(record, *f, at, pitchCeiling);
}

std::optional<int> Wave_Stored_Value(const ParamAddress& at) {
    const auto header = HeaderOf(at);
    if (!header) return std::nullopt;
    return Header_Stored_Value(header->record, at, header->pitchCeiling);
}

void Wave_Store_Cell(const ParamAddress& at, StoredValue value) {
    const HeaderField* f = FieldOf(at);
    const auto header = HeaderOf(at);
    if (!f || !header || header->record.size() < f->offset + FieldWidth(*f)) return;
    // The message's two 7-bit bytes become one value: high 42 and low 0 give 42 x 128 = 5376.
    WriteField(header->record, *f, at, header->pitchCeiling, value.high * 128 + value.low);
}

std::optional<std::string> SampleNumberText(int value) {
    // Value 0 means no sample and shows as "--".
    if (value == 0) return "--";
    return NumberCellText(value);
}

std::optional<int> SampleNumberValue(std::string_view text) {
    // Leading blanks are ignored only for "--"; any other text is read as a number.
    if (WithoutLeadingBlanks(text) == "--") return 0;
    return NumberCellValue(text);
}

std::optional<std::string> LoopTypeText(int value) {
    return TextIn(LoopTypeTexts, value);
}

std::optional<int> LoopTypeValue(std::string_view text) {
    return IndexIn(LoopTypeTexts, text);
}

std::optional<std::string> LoopModeText(int value) {
    return TextIn(LoopModeTexts, value);
}

std::optional<int> LoopModeValue(std::string_view text) {
    return IndexIn(LoopModeTexts, text);
}

std::optional<std::string> NameCharacterText(int code) {
    if (code < LowestNameCharacter || code > HighestNameCharacter) return std::nullopt;
    return std::string(1, static_cast<char>(code));
}

std::optional<int> NameCharacterValue(std::string_view text) {
    // Exactly one byte; an empty or longer text is no character.
    if (text.size() != 1) return std::nullopt;
    const int code = static_cast<unsigned char>(text[0]);
    if (code < LowestNameCharacter || code > HighestNameCharacter) return std::nullopt;
    return code;
}

const EditorCell* WaveValueRow(int grid, int column) {
    // Name columns have one row per character, found through WaveNameRow instead.
    if (column == NameCol) return nullptr;
    return CellOfCall(WaveSampleCells,
                      DescriptorAt{static_cast<std::int16_t>(grid), static_cast<std::int16_t>(column), 0, 0});
}

const EditorCell* WaveNameRow(int grid, int position) {
    return CellOfCall(WaveSampleCells,
                      DescriptorAt{static_cast<std::int16_t>(grid), NameCol, static_cast<std::int16_t>(position), 0});
}

const EditorCell* WaveformRowOf(int parameter) {
    // The column test skips the waveform name rows, whose parameters 0-7 would otherwise match.
    for (const EditorCell& row : WaveSampleCells)
        if (row.address.sub2 == WaveformKind && row.address.parameter == parameter && row.call[1] != NameCol)
            return &row;
    return nullptr;
}

void Send_Wave_Cell(const EditorCell& row, int value, int number) {
    Send_Cell(row, value, 0, number);
    // call[0] is the grid and call[2] the character's position in the name.
    if (row.call[1] == NameCol) Know_Sent_Name_Character(row.call[0], number, row.call[2], value);
}

int Wave_Clamped_Key(int column, int key, std::optional<int> otherKey) {
    const int other = otherKey.value_or(0);
    // An other key that is none or 0 or below leaves the key as it is.
    if (other <= 0) return key;
    // For example, a low key of 70 against a high key of 60 becomes 60; a high key of 50 against a
    // low key of 60 also becomes 60.
    if (column == LowKeyCol && key > other) return other;
    if (column == HighKeyCol && key < other) return other;
    return key;
}

std::array<int, 8> Wave_Name_Codes(std::string_view text) {
    std::array<int, 8> codes{};
    // A text shorter than 8 is padded with blanks, and bytes past the 8th are dropped.
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = i < text.size() ? static_cast<unsigned char>(text[i]) : Blank;
    return codes;
}

std::string Wave_Name_Box_Text(std::string_view typed) {
    std::string text;
    for (const char ch : typed) {
        const int code = static_cast<unsigned char>(ch);
        // Characters outside 32-126 are skipped, not treated as an end, so later characters still
        // count toward the 8.
        if (code >= LowestNameCharacter && code <= HighestNameCharacter && text.size() < WaveNameLength)
            text.push_back(ch);
    }
    return text;
}

}  // namespace corvane
