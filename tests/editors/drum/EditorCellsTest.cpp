// Every cell of every editor window, through the window's own sender: each
// row's value at both ends of its range and between goes out, the loaded
// voice reads it back under the row's address, no byte of the voice moved
// but that cell's own (every other cell still reads what it read), and the
// simulated synthesizer, which files the change through an addressing table
// of its own, holds the same voice byte for byte and shows the value on its
// panel by display rules of its own (so that a codec of a row that is off
// shows there even when the row reads its own bytes back).
//
// A window adds itself with one line in EditorWindows: its table of cells,
// the voice modes to load (each in an SY77 and an SY99 set), what it builds
// before it sends, its sender, and the sub-addresses its rows are sent with.
//
// The round trip holds the rows to the synthesizer: a row whose codec is
// changed by one fails it, which the last test shows for every row of every
// window by sending a changed copy of the row through the window's sender.
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <memory>
#include <set>
#include <span>
#include <sstream>
#include <vector>

#include "editors/algorithm/AlgorithmCells.h"
#include "editors/common/CommonEditorCells.h"
#include "editors/common/CommonParameters.h"
#include "editors/common/ModeEditor.h"
#include "editors/drum/DrumEditor.h"
#include "editors/drum/DrumEditorCells.h"
#include "editors/effects/SY99ControllerCells.h"
#include "editors/effects/SY99EffectCells.h"
#include "editors/effects/SY99EffectMessages.h"
#include "editors/element/AfmOscillatorCells.h"
#include "editors/element/AfmSensitivity.h"
#include "editors/element/AwmEditor.h"
#include "editors/element/FilterEditor.h"
#include "editors/element/LfoEditors.h"
#include "editors/element/TestGrid.h"
#include "editors/graph/GraphControls.h"
#include "editors/graph/GraphPoints.h"
#include "editors/shared/EditorCells.h"
#include "editors/wave/WaveHeadersInStep.h"
#include "editors/wave/WaveSampleCells.h"
#include "midi/LiveEditSupport.h"
#include "platform/ModuleState.h"
#include "voicedata/ParamChange.h"
#include "voicedata/VoiceLoader.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

using namespace test;

struct EditorWindowCells {
    const char* window;
    std::span<const EditorCell> cells;
    std::vector<int> modes;
    void (*prepare)();
    // The window's sender. It sends the row it is given: a window that finds
    // its row by the control's call sends a changed copy of a row (the codec
    // check) through the part of its sender that takes the row.
    void (*send)(const EditorCell& cell, int value, int subOffset);
    // The sub-addresses a row is sent with in a set of a model.
    std::vector<int> (*subOffsets)(const EditorCell& cell, int model);
    // A value that changes the voice's layout (its mode): the voice is built
    // anew on both sides, so only the value itself is compared.
    bool relayouts = false;
    // A window of SY99 sets only.
    bool sy99Only = false;
    // Every row of the window keeps the other fields of a byte it shares
    // (none writes such a byte whole).
    bool keepsSharedBytes = false;
    // What the window needs of the synthesizer besides the voice, set up in
    // step on both sides (the user waveform and sample headers).
    void (*prepareSynth)(SimSynth& sim) = nullptr;
    // The synthesizer's panel for what the voice does not hold (the fields
    // of a header); none: its PanelValues.
    std::vector<int> (*panel)(const SimSynth& sim, const ParamAddress& at) = nullptr;
};

void Nothing() {}

std::vector<int> NoSubOffset(const EditorCell&, int) {
    return {0};
}

// The common editor with a page shown and no Reset running.
void SendCommonCell(const EditorCell& c, int value, int) {
    const CommonEditorState window{};
    if (CommonCellOfCall(c.call[0], c.call[1], c.call[2], c.call[3]) != &c) {
        Send_Common_Cell(window, c, value);
        return;
    }
    Send_Common_Parameter(window, c.call[0], c.call[1], c.call[2], c.call[3], static_cast<std::int16_t>(value));
}

// The mode editor sends the new mode through its row.
void SendModeCell(const EditorCell& c, int value, int) {
    Send_Cell(c, value, -1);
}

// The drum editor: a key page cell for the key shown, the wave list's index
// carrying the wave number's bit 7.
void SendDrumCell(const EditorCell& c, int value, int key) {
    if (DrumCellOfCall(c.call[0], c.call[1], c.call[2], c.call[3]) != &c) {
        Send_Drum_Cell(c, value, key);
        return;
    }
    const bool keyPage = c.call[0] == DrumPage::Key;
    const bool waveList = keyPage && c.call[2] == DrumKind::List;
    Send_Drum_Parameter(DrumEditor(), c.call[0], static_cast<std::int16_t>(keyPage ? key : c.call[1]), c.call[2],
                        static_cast<std::int16_t>(waveList ? value >> 7 : c.call[3]),
                        static_cast<std::int16_t>(waveList ? value & 127 : value));
}

// Keys at both ends of the model's range and between.
std::vector<int> DrumKeys(const EditorCell& c, int model) {
    if (c.address.group != ParamGroup::DrumKey) return {0};
    return model == SynthSY77 ? std::vector<int>{36, 60, 96} : std::vector<int>{28, 60, 103};
}

// The SY99 effects window's sender: an element's input at the element's
// sub-address, a drum key's at the key shown.
void SendSY99EffectsCell(const EditorCell& c, int value, int subOffset) {
    if (c.address.group == ParamGroup::DrumKey) Loaded().CurrentDrumNote = static_cast<std::int16_t>(subOffset);
    Send_Effect_Parameter(c, value, subOffset);
}

// A drum key's cells in a drum voice, an element's input cells at each
// element of a normal voice.
std::vector<int> SY99EffectsSubOffsets(const EditorCell& c, int) {
    const bool drum = Loaded().CurVoiceMode == DrumMode;
    if (c.address.group == ParamGroup::DrumKey) return drum ? std::vector<int>{28, 60, 103} : std::vector<int>{};
    if (c.address.group != ParamGroup::ElementHeader) return {0};
    if (drum) return {};
    if (c.call[2] == CommonKind::SendMatrix) return {0};
    std::vector<int> elements;
    for (int e = 0; e < Loaded().CurElementCount; ++e) elements.push_back(32 * e);
    return elements;
}

// The controller and LFO window sends each cell as it is, with the note.
void SendControllerCell(const EditorCell& c, int value, int) {
    Send_Cell(c, value, -1);
}

// An element window: the first element of its kind in the voice chosen on
// the toolbar, its rows sent through the kit's element sender, at that
// element's sub-address 32 x (slot - 1) plus the row's own.
template <ElementKind Kind>
void ChooseFirstElement() {
    LoadedVoice& lv = Loaded();
    for (int slot = 1; slot <= 4; ++slot)
        if (ElementOfSlot(lv.CurVoiceMode, slot).kind == Kind) {
            lv.CurrentElement = static_cast<std::int16_t>(slot);
            Select_Element_Buffer(lv.CurVoiceMode, slot);
            return;
        }
}
template <ElementKind Kind>
void SendElementCell(const EditorCell& c, int value, int) {
    Send_Element_Cell(c, value, Kind);
}
template <ElementKind Kind>
std::vector<int> ElementSubOffset(const EditorCell&, int) {
    return {ElementSubAddress(Loaded(), Kind).value_or(0)};
}

// The algorithm editor sends for the AFM element chosen on the toolbar: the
// voice's last one, so that a second element's sub-address is tried too.
void ChooseLastAfm() {
    const int mode = Loaded().CurVoiceMode;
    for (int slot = 4; slot >= 1; --slot)
        if (ElementOfSlot(mode, slot).kind == ElementKind::Afm) return Select_Element_Buffer(mode, slot);
}

// The AWM wave and sensitivity window sends each control through its row
// for the open set's model.
void SendAwmCell(const EditorCell& c, int value, int) {
    if (AwmRow(c.call[2], c.call[3]) != &c) {
        Send_Element_Cell(c, value, ElementKind::Awm);
        return;
    }
    Send_AWM_Row(c.call[2], c.call[3], value);
}

// The wave and sample editor sends a row for the waveform or sample it
// names (its number = the grid row - 1): the first, one between and the last.
void SendWaveCell(const EditorCell& c, int value, int number) {
    Send_Wave_Cell(c, value, number);
}
std::vector<int> WaveNumbers(const EditorCell&, int) {
    return {0, 31, WaveTableRecords - 1};
}

// The graph windows send each point through the graphs' one sender, with
// the note.
void SendGraphCell(const EditorCell& c, int value, int) {
    Send_Graph_Cell(c, value, -1);
}

const std::vector<EditorWindowCells>& EditorWindows() {
    static const std::vector<EditorWindowCells> windows = {
        // One, two and four elements: AFM, AFM and AWM, AWM only, AFM only.
        {"Common_Editor", CommonEditorCells(), {0, 8, 9, 7, 2}, Build_Param_Number_Table, SendCommonCell, NoSubOffset},
        {"Mode_Editor", ModeEditorCells(), {0}, Nothing, SendModeCell, NoSubOffset, true},
        {"Drum_Editor", DrumEditorCells(), {DrumMode}, Nothing, SendDrumCell, DrumKeys},
        // One, two and four elements, and a drum voice.
        {"SY99_Effects", SY99EffectCells(), {0, 8, 9, DrumMode}, Build_Param_Number_Table, SendSY99EffectsCell,
         SY99EffectsSubOffsets, false, true},
        {"Effects_LFOCont", SY99ControllerCells(), {0, DrumMode}, Nothing, SendControllerCell, NoSubOffset, false,
         true},
        // Element windows: an AFM or AWM element in slot 1, and one further on.
        {"the element grid frame's test grid",
         TestGridRows,
         {5, 9},
         ChooseFirstElement<ElementKind::Awm>,
         SendElementCell<ElementKind::Awm>,
         ElementSubOffset<ElementKind::Awm>},
        // One AFM element, and the second of two.
        {"AFMAlgorithm_Editor", AlgorithmEditorCells(), {0, 1}, ChooseLastAfm, SendElementCell<ElementKind::Afm>,
         ElementSubOffset<ElementKind::Afm>},
        // An AWM element in slot 1, and the first of two further on.
        {"AWM_Editor", AwmEditorCells(), {5, 9}, ChooseFirstElement<ElementKind::Awm>, SendAwmCell,
         ElementSubOffset<ElementKind::Awm>},
        // The filter windows: one AFM element and the second of two; the first
        // AWM element of one and of two.
        {"AFMFilter_Editor", AfmFilterCells(), {0, 9}, ChooseLastAfm, SendElementCell<ElementKind::Afm>,
         ElementSubOffset<ElementKind::Afm>},
        {"AWMFilter_Editor", AwmFilterCells(), {5, 9}, ChooseFirstElement<ElementKind::Awm>,
         SendElementCell<ElementKind::Awm>, ElementSubOffset<ElementKind::Awm>},
        // The LFO windows: the only AFM element, and the second of two; the
        // AWM element of slot 2, and of slot 3.
        {"AFMLFO_Editor", AfmLfoCells(), {0, 9}, ChooseLastAfm, SendElementCell<ElementKind::Afm>,
         ElementSubOffset<ElementKind::Afm>},
        {"AWMLFO_Editor", AwmLfoCells(), {8, 9}, ChooseFirstElement<ElementKind::Awm>,
         SendElementCell<ElementKind::Awm>, ElementSubOffset<ElementKind::Awm>},
        // One AFM element, and the second of two; P Mod Sens is bits 2-4 of a
        // byte shared with the frequency mode and the pitch envelope switch.
        {"AFMSensitivity_Editor", AfmSensitivityCells(), {0, 1}, ChooseLastAfm, SendElementCell<ElementKind::Afm>,
         ElementSubOffset<ElementKind::Afm>, false, false, true},
        {"AFMOscillator_Editor", AfmOscillatorCells(), {0, 1}, ChooseLastAfm, SendElementCell<ElementKind::Afm>,
         ElementSubOffset<ElementKind::Afm>},
        // The envelope windows' own controls: the AFM windows' on the only AFM
        // element and the second of two (the pitch envelope switches are bit 1
        // of the byte 25 the oscillator and sensitivity windows share); the
        // AWM windows' on an AWM element in slot 1, and the first of two.
        {"AFM envelope window controls", AfmGraphControlRows(), {0, 1}, ChooseLastAfm,
         SendElementCell<ElementKind::Afm>, ElementSubOffset<ElementKind::Afm>, false, false, true},
        {"AWM envelope window controls", AwmGraphControlRows(), {5, 9}, ChooseFirstElement<ElementKind::Awm>,
         SendElementCell<ElementKind::Awm>, ElementSubOffset<ElementKind::Awm>},
        // The user waveform and sample headers of an SY99, whatever voice is loaded.
        {"Wave_Sample_Editor", WaveSampleCells, {5}, Nothing, SendWaveCell, WaveNumbers, false, true, true,
         SetWaveHeadersInStep, WaveHeaderPanel},
        // The graph windows' points: the AFM windows' (envelopes, output level
        // scaling, pitch and filter envelopes, cutoff scaling) on the only AFM
        // element and the second of two; the AWM windows' on an AWM element in
        // slot 1, and the first of two.
        {"AFM graph window points", AfmGraphPointCells(), {0, 1}, ChooseLastAfm, SendGraphCell,
         ElementSubOffset<ElementKind::Afm>},
        {"AWM graph window points", AwmGraphPointCells(), {5, 9}, ChooseFirstElement<ElementKind::Awm>, SendGraphCell,
         ElementSubOffset<ElementKind::Awm>},
    };
    return windows;
}

std::string Describe(const EditorCell& c) {
    std::ostringstream s;
    s << c.name << " (" << c.call[0] << "," << c.call[1] << "," << c.call[2] << "," << c.call[3] << ") group "
      << c.address.group << " sub-address " << c.address.sub1 << " parameter " << c.address.parameter;
    return s.str();
}

bool SameAddress(const ParamAddress& a, const ParamAddress& b) {
    return a.group == b.group && a.sub1 == b.sub1 && a.sub2 == b.sub2 && a.parameter == b.parameter;
}

// A row sent at a sub-address.
struct SentRow {
    const EditorCell* row;
    int subOffset;
    ParamAddress Address() const { return CellAddress(*row, subOffset); }
};

std::optional<int> ReadBack(const SentRow& r) {
    return Cell_Value(*r.row, r.subOffset);
}

// Whether the loaded voice can hold a shown value under the row's codec: a
// negative value has no stored form where the row stores values as they
// are (after-touch pitch bend below 0: the change stores nothing and goes
// out as 0).
bool HasStoredForm(const SentRow& r, int value) {
    const ParamAddress a = r.Address();
    const bool twoBytes = ParamTakesTwoBytes(a.group, a.sub1, a.parameter).value_or(false);
    const CellCodec c = r.row->codec;
    const int n = c.n;
    switch (c.kind) {
        case CodecKind::Plain: return value >= 0 && value <= (twoBytes ? 16383 : 127);
        case CodecKind::SignMagnitude: return value >= -n && value <= n;
        case CodecKind::Offset: return value >= -n && value <= 127 - n;
        case CodecKind::Reversed: return value <= n && value >= n - 127;
        case CodecKind::BitField: return value >= 0 && value < (1 << c.width);
        case CodecKind::SignMagnitudePair: return value >= -127 && value <= 127;
        case CodecKind::PairByte: return value >= 0 && value <= 127;
        case CodecKind::TwoByteOffset: return value >= -n && value <= 16383 - n;
        case CodecKind::LoopByte: return value >= 0 && value < (1 << c.width);
    }
    return false;
}

// A row that writes a field of its byte: a bit field, or one value byte of
// a parameter of two.
bool IsField(const EditorCell& c) {
    return c.codec.kind == CodecKind::BitField || c.codec.kind == CodecKind::PairByte ||
           c.codec.kind == CodecKind::LoopByte;
}

// Two rows that write the same byte and are to leave each other alone: bit
// fields of their own, or the two value bytes of one parameter. A row that
// writes the whole byte moves with the fields in it.
bool Independent(const EditorCell& a, const EditorCell& b) {
    return a.codec != b.codec && a.codec.kind == b.codec.kind && IsField(a);
}

class EditorCellsTest : public LiveEditFixture {
protected:
    // Whether a row applies to the voice loaded: its set, and for an element
    // header an element the voice has.
    bool Applies(const SentRow& r) const {
        const EditorCell& c = *r.row;
        if ((c.sets & (model_ == SynthSY77 ? InSY77Set : InSY99Set)) == 0) return false;
        if (c.address.group == ParamGroup::ElementHeader && c.address.sub1 / 32 + 1 > Loaded().CurElementCount)
            return false;
        return ReadBack(r).has_value();
    }

    // The bytes of the packed voice that differ, the checksums apart.
    static int ChangedBytes(const Bytes& before, const Bytes& after) {
        const auto a = SplitSysex(before);
        const auto b = SplitSysex(after);
        if (a.size() != b.size()) return 1000;
        int changed = 0;
        for (std::size_t m = 0; m < a.size(); ++m) {
            if (a[m].size() != b[m].size()) return 1000;
            for (std::size_t i = 0; i + 2 < a[m].size(); ++i) changed += a[m][i] != b[m][i];
        }
        return changed;
    }

    // The synthesizer shows the value in a field of its byte, and no other
    // field of it moved; `fields` keeps the fields that showed every value
    // sent so far (one at least must). A row that writes a byte of several
    // fields whole is held to the voice's bytes only, unless its window
    // keeps shared bytes: then each of its rows moves one field alone.
    void ExpectOnThePanel(const SentRow& r, const std::vector<int>& before, int v, std::set<std::size_t>& fields,
                          bool keepsSharedBytes) {
        const ParamAddress a = r.Address();
        const std::vector<int> after = Panel(a);
        ASSERT_EQ(after.size(), before.size());
        ASSERT_FALSE(after.empty()) << "the synthesizer has no such parameter";
        const CodecKind kind = r.row->codec.kind;
        if (after.size() > 1 && kind != CodecKind::BitField && kind != CodecKind::PairByte && !keepsSharedBytes)
            return;
        std::set<std::size_t> showing;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i] == v) showing.insert(i);
            EXPECT_TRUE(after[i] == before[i] || after[i] == v) << "field " << i << " of the byte moved";
        }
        std::erase_if(fields, [&](std::size_t i) { return !showing.count(i); });
        EXPECT_FALSE(fields.empty()) << "no field of the panel shows the values sent";
    }

    // The synthesizer's panel for a parameter, by the window's own panel
    // where it has one.
    std::vector<int> Panel(const ParamAddress& a) const {
        return panel_ ? panel_(*sim, a) : sim->PanelValues(a.group, a.sub1, a.parameter);
    }
    std::vector<int> (*panel_)(const SimSynth& sim, const ParamAddress& at) = nullptr;

    // The rows of a window that apply to the voice loaded, at each of their
    // sub-addresses.
    std::vector<SentRow> RowsOf(const EditorWindowCells& w) const {
        std::vector<SentRow> rows;
        for (const EditorCell& c : w.cells)
            for (int offset : w.subOffsets(c, model_))
                if (SentRow r{&c, offset}; Applies(r)) rows.push_back(r);
        return rows;
    }

    // The values a row sends: both ends of its range and between, those the
    // loaded voice can hold.
    static std::vector<int> ValuesOf(const SentRow& row) {
        std::vector<int> values;
        for (int v : std::set<int>{row.row->low, (row.row->low + row.row->high) / 2, row.row->high})
            if (HasStoredForm(row, v)) values.push_back(v);
        return values;
    }

    // The fields that other windows' rows keep in the byte a field row
    // writes (a bit field, one value byte of two), at that row's address.
    std::vector<SentRow> FieldsOfOtherWindows(const EditorWindowCells& w, const SentRow& row) const {
        std::vector<SentRow> out;
        const ParamAddress at = row.Address();
        if (!IsField(*row.row)) return out;
        for (const EditorWindowCells& other : EditorWindows()) {
            if (other.cells.data() == w.cells.data()) continue;
            for (const EditorCell& c : other.cells) {
                const ParamAddress a = c.address;
                if (!IsField(c) || a.group != at.group || a.sub2 != at.sub2 || a.parameter != at.parameter) continue;
                if (SentRow o{&c, at.sub1 - a.sub1}; Applies(o)) out.push_back(o);
            }
        }
        return out;
    }

    // Sends `values` of `row` through the window's sender, each read back
    // from the loaded voice, shown on the synthesizer's panel, held by both
    // edit buffers alike, no other cell of `rows` moved, and no field of
    // the byte that another window's row keeps moved unless it is the same
    // cell (a row of that name and codec).
    void CheckRow(const EditorWindowCells& w, const std::vector<SentRow>& rows, const SentRow& row,
                  const std::vector<int>& values) {
        SCOPED_TRACE(testing::Message() << Describe(*row.row) << " sent at " << row.subOffset);
        panel_ = w.panel;
        const std::vector<SentRow> fields = FieldsOfOtherWindows(w, row);
        const ParamAddress at = row.Address();
        const int twoBytes = ParamTakesTwoBytes(at.group, at.sub1, at.parameter).value_or(false);
        // A drum key of an SY99 set may be held in the key extension too,
        // an element's wave source and number in its extra message.
        const bool sy99Wave = at.group == 7 && at.parameter <= 1;
        const int copies = (at.group == ParamGroup::DrumKey || sy99Wave) && model_ == SynthSY99 ? 2 : 1;
        std::set<std::size_t> panelFields = {0, 1, 2, 3, 4, 5, 6, 7};
        for (int v : values) {
            SCOPED_TRACE(testing::Message() << "value " << v);
            std::vector<std::optional<int>> others;
            for (const SentRow& o : rows) others.push_back(ReadBack(o));
            std::vector<std::optional<int>> otherFields;
            for (const SentRow& o : fields) otherFields.push_back(ReadBack(o));
            const Bytes before = Packed();
            const std::vector<int> panel = Panel(at);
            if (row.row->store) VoiceSet().VoiceChanged = VoiceSet().FileChanged = 0;

            w.send(*row.row, v, row.subOffset);

            if (row.row->store) {
                // Kept apart from the voice: not a byte of it written, nor is it marked changed.
                EXPECT_EQ(ChangedBytes(before, Packed()), 0);
                EXPECT_EQ(VoiceSet().VoiceChanged, 0);
                EXPECT_EQ(VoiceSet().FileChanged, 0);
            }

            EXPECT_EQ(ReadBack(row), v) << "the value does not return";
            ASSERT_NO_FATAL_FAILURE(ExpectOnThePanel(row, panel, v, panelFields, w.keepsSharedBytes));
            if (w.relayouts) continue;
            EXPECT_LE(ChangedBytes(before, Packed()), (twoBytes ? 2 : 1) * copies);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const SentRow& o = rows[i];
                if (!SameAddress(o.Address(), at)) {
                    EXPECT_EQ(ReadBack(o), others[i]) << "moved: " << Describe(*o.row) << " at " << o.subOffset;
                } else if (o.row->codec == row.row->codec) {
                    EXPECT_EQ(ReadBack(o), v) << "the same cell differs: " << Describe(*o.row);
                } else if (Independent(*o.row, *row.row)) {
                    EXPECT_EQ(ReadBack(o), others[i]) << "moved: " << Describe(*o.row);
                }
            }
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const EditorCell& o = *fields[i].row;
                if (o.codec == row.row->codec && std::string_view(o.name) == row.row->name) {
                    EXPECT_EQ(ReadBack(fields[i]), v) << "the same cell differs in another window: " << Describe(o);
                } else {
                    EXPECT_EQ(ReadBack(fields[i]), otherFields[i]) << "moved in another window: " << Describe(o);
                }
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
            if (const auto text = CellValueText(row.row->text, v)) {
                EXPECT_EQ(CellTextValue(row.row->text, *text), v);
            }
        }
    }

    void SendEveryCell(const EditorWindowCells& w) {
        const std::vector<SentRow> rows = RowsOf(w);
        ASSERT_FALSE(rows.empty());
        for (const SentRow& row : rows) CheckRow(w, rows, row, ValuesOf(row));
    }

    // The loaded voice and the synthesizer's edit buffer, to start again
    // from (cheaper than building both anew).
    struct Kept {
        LoadedVoice voice;
        Bytes synth;
    };
    Kept Keep() const { return {Loaded(), sim->EditBuffer()}; }
    void Restore(const Kept& k) {
        Loaded() = k.voice;
        sim->Receive(k.synth);
        ASSERT_EQ(sim->EditBuffer(), k.synth);
        arrivals.clear();
    }
};

TEST_F(EditorCellsTest, EveryCellOfEveryEditorWindowReturnsThroughItsSenderAndReachesTheSynthesizer) {
    for (const EditorWindowCells& w : EditorWindows()) {
        SCOPED_TRACE(w.window);
        for (int model : {SynthSY77, SynthSY99}) {
            if (w.sy99Only && model != SynthSY99) continue;
            for (int mode : w.modes) {
                SCOPED_TRACE(testing::Message() << "model " << model << " mode " << mode);
                ASSERT_NO_FATAL_FAILURE(Start(model, mode));
                w.prepare();
                if (w.prepareSynth) w.prepareSynth(*sim);
                ASSERT_NO_FATAL_FAILURE(SendEveryCell(w));
            }
        }
    }
}

// A codec one off in a row shows on the synthesizer's panel, though the row
// reads its own bytes back.
TEST_F(EditorCellsTest, ARowWhoseCodecIsOneOffFailsOnThePanel) {
    Start(SynthSY77, 0);
    Build_Param_Number_Table();
    for (const EditorCell& good : CommonEditorCells()) {
        const bool shifted = good.codec.kind == CodecKind::SignMagnitude || good.codec.kind == CodecKind::Offset;
        if (!shifted || good.call[1] != 0) continue;
        SCOPED_TRACE(Describe(good));
        EditorCell off = good;
        off.codec.n = static_cast<std::int16_t>(off.codec.n + 1);
        bool shown = true;
        for (int v : {good.low, good.high}) {
            Send_Cell(off, v, 0);
            const std::vector<int> panel =
                sim->PanelValues(good.address.group, good.address.sub1, good.address.parameter);
            shown = shown && std::find(panel.begin(), panel.end(), v) != panel.end();
        }
        EXPECT_FALSE(shown) << "the panel shows what a row one off sends";
    }
}

// A codec changed by one: its n one higher, or where the kind has no n the
// next kind.
CellCodec OneOff(CellCodec c) {
    switch (c.kind) {
        case CodecKind::SignMagnitude:
        case CodecKind::Offset:
        case CodecKind::Reversed:
        case CodecKind::BitField:
        case CodecKind::PairByte:
        case CodecKind::TwoByteOffset:
        case CodecKind::LoopByte: c.n = static_cast<std::int16_t>(c.n + 1); return c;
        case CodecKind::Plain:
        case CodecKind::SignMagnitudePair: break;
    }
    c.kind = static_cast<CodecKind>(static_cast<int>(c.kind) + 1);
    return c;
}

// Whether two codecs send and read every value of a row's range alike (the
// bytes the loaded voice holds now kept where a codec keeps some): a
// change of one into the other makes no difference to the row.
bool AlikeForTheRow(const SentRow& row, CellCodec a, CellCodec b) {
    const ParamAddress at = row.Address();
    const int held = ReadParamValue(at.group, at.sub1, at.sub2, at.parameter).value_or(0);
    for (int v = row.row->low; v <= row.row->high; ++v) {
        const StoredValue ea = EncodeCell(a, v, held);
        if (ea != EncodeCell(b, v, held)) return false;
        const int stored = ea.high * 128 + ea.low;
        if (DecodeCell(a, stored) != DecodeCell(b, stored)) return false;
    }
    return true;
}

// A value of a row that `changed` sends in other bytes than the row's own
// codec does (both within a message's data bytes), with what it sends then;
// none when every value goes out alike.
struct SentApart {
    int shown;
    CellChange change;
};
std::optional<SentApart> ValueSentApart(const SentRow& row, const EditorCell& changed) {
    const auto inData = [](StoredValue s) { return s.high >= 0 && s.high <= 127 && s.low >= 0 && s.low <= 127; };
    for (int v = row.row->low; v <= row.row->high; ++v) {
        if (!HasStoredForm(row, v)) continue;
        const CellChange mine = Cell_Change(*row.row, v, row.subOffset);
        const CellChange theirs = Cell_Change(changed, v, row.subOffset);
        if (mine.value != theirs.value && inData(theirs.value)) return SentApart{v, theirs};
    }
    return std::nullopt;
}

// For every row of every window: a copy of the row whose codec is changed
// by one, sent through the window's sender at the row's values, fails the
// round trip (though it reads its own bytes back where both directions
// changed alike: then the synthesizer's panel shows it, or another cell of
// its byte moves), where the row itself passes from the same voice. Each
// row is tried once, in the first voice it applies to; a row the change
// makes no difference to (a choice of value 0 alone, whose byte is 0 under
// either codec) is left out.
TEST_F(EditorCellsTest, ARowWhoseCodecIsChangedByOneFailsTheRoundTripInEveryWindow) {
    for (const EditorWindowCells& w : EditorWindows()) {
        SCOPED_TRACE(w.window);
        std::set<const EditorCell*> tried;
        for (int model : {SynthSY77, SynthSY99}) {
            if (w.sy99Only && model != SynthSY99) continue;
            for (int mode : w.modes) {
                SCOPED_TRACE(testing::Message() << "model " << model << " mode " << mode);
                ASSERT_NO_FATAL_FAILURE(Start(model, mode));
                w.prepare();
                if (w.prepareSynth) w.prepareSynth(*sim);
                const auto start = std::make_unique<Kept>(Keep());
                for (const SentRow& row : RowsOf(w)) {
                    if (!tried.insert(row.row).second) continue;
                    if (ValuesOf(row).empty()) continue;
                    EditorCell changed = *row.row;
                    changed.codec = OneOff(changed.codec);
                    if (AlikeForTheRow(row, row.row->codec, changed.codec)) continue;
                    const SentRow sent{&changed, row.subOffset};
                    // First a value the two codecs send apart, if any.
                    const std::optional<SentApart> apart = ValueSentApart(row, changed);
                    std::vector<int> values = ValuesOf(row);
                    if (apart) values.insert(values.begin(), apart->shown);
                    const std::vector<SentRow> rows = RowsOf(w);
                    // From the same voice the row itself passes.
                    {
                        SCOPED_TRACE("the row as its window has it");
                        CheckRow(w, rows, row, values);
                    }
                    if (w.relayouts) {
                        ASSERT_NO_FATAL_FAILURE(Start(model, mode));
                        w.prepare();
                        if (w.prepareSynth) w.prepareSynth(*sim);
                    } else {
                        ASSERT_NO_FATAL_FAILURE(Restore(*start));
                        if (w.prepareSynth) w.prepareSynth(*sim);
                    }
                    testing::TestPartResultArray failures;
                    {
                        const testing::ScopedFakeTestPartResultReporter intercept(
                            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
                        CheckRow(w, rows, sent, values);
                    }
                    EXPECT_GT(failures.size(), 0) << "the round trip passes " << Describe(changed) << " with codec "
                                                  << static_cast<int>(changed.codec.kind) << ", n " << changed.codec.n;
                    // The window sends the row it is given: that value went
                    // out as the changed codec sends it.
                    const auto changes = ParameterChanges();
                    if (apart && !changes.empty()) {
                        const CellChange& c = apart->change;
                        EXPECT_EQ(std::vector<int>(changes.front().begin() + 4, changes.front().begin() + 10),
                                  (std::vector<int>{c.address.group, c.address.sub1, c.address.sub2,
                                                    c.address.parameter, c.value.high, c.value.low}))
                            << "the window's sender does not send the row it is given: " << Describe(changed);
                    }
                    // The next row starts from the voice as it was.
                    if (w.relayouts) {
                        ASSERT_NO_FATAL_FAILURE(Start(model, mode));
                        w.prepare();
                        if (w.prepareSynth) w.prepareSynth(*sim);
                    } else {
                        ASSERT_NO_FATAL_FAILURE(Restore(*start));
                        if (w.prepareSynth) w.prepareSynth(*sim);
                    }
                }
            }
        }
    }
}

// The rows agree with the sender's table: each row's call finds its
// parameter there, the sender puts it into the row's group and sub-address,
// and every cell of the table that the common editor sends has its row.
TEST(CommonEditorCellsTest, EachRowsCallFindsItsAddressThroughTheParameterTable) {
    ResetAllState();
    Build_Param_Number_Table();
    std::set<std::vector<int>> calls;
    for (const EditorCell& c : CommonEditorCells()) {
        SCOPED_TRACE(Describe(c));
        EXPECT_TRUE(calls.insert({c.call.begin(), c.call.end()}).second) << "a call listed twice";
        EXPECT_EQ(ParamNumberTable(c.call[0], c.call[1], c.call[2], c.call[3]), c.address.parameter);
        const ParamChangeFields f = CommonParameterChange(c.call[0], c.call[1], c.call[2], c.call[3], c.low, 0);
        EXPECT_EQ(f.group, c.address.group);
        EXPECT_EQ(f.sub1, c.address.sub1);
        EXPECT_LE(c.low, c.high);
    }
    for (const ParamDescriptorRun& run : ParamNumberRuns()) {
        for (int i = 0; i < run.count; ++i) {
            const DescriptorAt at = run.CellAt(i);
            if (at[0] == CommonTab::Effects && at[1] == SY99EffectsElement) continue;  // the SY99 effects window's
            EXPECT_TRUE(calls.count({at.begin(), at.end()}))
                << "no row for (" << at[0] << "," << at[1] << "," << at[2] << "," << at[3] << ")";
        }
    }
    ResetAllState();
}

// The drum editor's rows agree with DrumParamMap, and every cell of that
// table has its row.
TEST(DrumEditorCellsTest, EachRowsCallFindsItsAddressThroughTheParameterMap) {
    std::set<std::vector<int>> calls;
    for (const EditorCell& c : DrumEditorCells()) {
        SCOPED_TRACE(Describe(c));
        EXPECT_TRUE(calls.insert({c.call.begin(), c.call.end()}).second) << "a call listed twice";
        EXPECT_EQ(DrumParamMap(c.call[0], c.call[1], c.call[2], c.call[3]), c.address.parameter);
        EXPECT_LE(c.low, c.high);
    }
    EXPECT_EQ(calls.size(), 43u);
    for (const ParamDescriptorRun& run : DrumParamRuns())
        for (int i = 0; i < run.count; ++i) {
            const DescriptorAt at = run.CellAt(i);
            EXPECT_TRUE(calls.count({at.begin(), at.end()}))
                << "no row for (" << at[0] << "," << at[1] << "," << at[2] << "," << at[3] << ")";
        }
}

}  // namespace
}  // namespace corvane
