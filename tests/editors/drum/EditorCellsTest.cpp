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
#include <algorithm>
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
#include "editors/effects/SY99EffectCells.h"
#include "editors/effects/SY99ControllerCells.h"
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
#include "midi/LiveEditSupport.h"
#include "platform/ModuleState.h"
#include "voicedata/ParamChange.h"
#include "voicedata/VoiceLoader.h"

namespace corvane {
namespace {

using namespace test;

struct EditorWindowCells {
    const char* window;
    std::span<const EditorCell> cells;
    std::vector<int> modes;
    void (*prepare)();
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
};

void Nothing() {}

std::vector<int> NoSubOffset(const EditorCell&, int) {
    return {0};
}

// The common editor with a page shown and no Reset running.
void SendCommonCell(const EditorCell& c, int value, int) {
    const CommonEditorState window{};
    Send_Common_Parameter(window, c.call[0], c.call[1], c.call[2], c.call[3], static_cast<std::int16_t>(value));
}

// The mode editor sends the new mode through its row.
void SendModeCell(const EditorCell& c, int value, int) {
    Send_Cell(c, value, -1);
}

// The drum editor: a key page cell for the key shown, the wave list's index
// carrying the wave number's bit 7.
void SendDrumCell(const EditorCell& c, int value, int key) {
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

// The SY99 effects window: an element's input cell at the element its
// column's selected row names, a drum key's at the key shown; a send
// matrix mask through the boxes of its column; a signed value as the
// slider's sign-magnitude code.
void SendSY99EffectsCell(const EditorCell& c, int value, int subOffset) {
    SY99EffectsView view;
    std::int16_t index = c.call[3];
    const int kind = c.call[2];
    const bool key = c.address.group == ParamGroup::DrumKey;
    if (key) Loaded().CurrentDrumNote = static_cast<std::int16_t>(subOffset);
    if (kind == CommonKind::BarMarker && c.address.group == ParamGroup::ElementHeader)
        view.SelectedInputRow[static_cast<std::size_t>(index - SY99Control::FirstElementInput)] =
            static_cast<std::int16_t>(subOffset / 32);
    if (kind == CommonKind::SendMatrix) view.SetSendMask(key ? 0 : index, value);
    const int sent = c.codec.kind == CodecKind::SignMagnitude ? EncodeCell(c.codec, value).low : value;
    Send_Effect_Parameter(view, c.call[0], c.call[1], c.call[2], index, static_cast<std::int16_t>(sent));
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
    Send_AWM_Row(c.call[2], c.call[3], value);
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
    }
    return false;
}

// Two rows that write the same byte and are to leave each other alone: bit
// fields of their own, or the two value bytes of one parameter. A row that
// writes the whole byte moves with the fields in it.
bool Independent(const EditorCell& a, const EditorCell& b) {
    const auto apart = [](CodecKind k) { return k == CodecKind::BitField || k == CodecKind::PairByte; };
    return a.codec != b.codec && a.codec.kind == b.codec.kind && apart(a.codec.kind);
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
        const std::vector<int> after = sim->PanelValues(a.group, a.sub1, a.parameter);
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

    void SendEveryCell(const EditorWindowCells& w) {
        std::vector<SentRow> rows;
        for (const EditorCell& c : w.cells)
            for (int offset : w.subOffsets(c, model_))
                if (SentRow r{&c, offset}; Applies(r)) rows.push_back(r);
        ASSERT_FALSE(rows.empty());
        for (const SentRow& row : rows) {
            SCOPED_TRACE(testing::Message() << Describe(*row.row) << " sent at " << row.subOffset);
            const ParamAddress at = row.Address();
            const int twoBytes = ParamTakesTwoBytes(at.group, at.sub1, at.parameter).value_or(false);
            // A drum key of an SY99 set may be held in the key extension too,
            // an element's wave source and number in its extra message.
            const bool sy99Wave = at.group == 7 && at.parameter <= 1;
            const int copies = (at.group == ParamGroup::DrumKey || sy99Wave) && model_ == SynthSY99 ? 2 : 1;
            std::set<int> values = {row.row->low, (row.row->low + row.row->high) / 2, row.row->high};
            std::set<std::size_t> fields = {0, 1, 2, 3, 4, 5, 6, 7};
            for (int v : values) {
                if (!HasStoredForm(row, v)) continue;
                SCOPED_TRACE(testing::Message() << "value " << v);
                std::vector<std::optional<int>> others;
                for (const SentRow& o : rows) others.push_back(ReadBack(o));
                const Bytes before = Packed();
                const std::vector<int> panel = sim->PanelValues(at.group, at.sub1, at.parameter);

                w.send(*row.row, v, row.subOffset);

                EXPECT_EQ(ReadBack(row), v) << "the value does not return";
                ASSERT_NO_FATAL_FAILURE(ExpectOnThePanel(row, panel, v, fields, w.keepsSharedBytes));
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
                ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
                if (const auto text = CellValueText(row.row->text, v)) {
                    EXPECT_EQ(CellTextValue(row.row->text, *text), v);
                }
            }
        }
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
