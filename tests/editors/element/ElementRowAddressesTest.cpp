// Every value cell of the element windows and every control of the envelope
// windows against the element bytes and parameter numbers of the records'
// own layout, written out here by hand: the cell reads its own byte of the
// element being edited, and sending it moves that byte alone and puts the
// group, sub-address and parameter number of the table on the wire.
//
// The round-trip test of every cell (EditorCellsTest) sends and reads back
// through the same row, so a row that consistently names another
// parameter passes it; this one does not.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <vector>

#include "editors/element/AfmOscillatorEditor.h"
#include "editors/element/AfmSensitivity.h"
#include "editors/element/AwmEditor.h"
#include "editors/element/FilterEditor.h"
#include "editors/element/LfoEditors.h"
#include "editors/graph/GraphControls.h"
#include "editors/graph/GraphDefinitions.h"
#include "midi/LiveEditSupport.h"
#include "voicedata/ParamChange.h"
#include "voicedata/VoiceLoader.h"

namespace corvane {
namespace row_addresses_test {

using namespace test;

// Voice mode 9: AFM elements in slots 1 and 2, AWM elements in 3 and 4. The
// windows edit the AFM element of slot 2 and the AWM element of slot 3, so
// that the element's sub-address (32 x (slot - 1)) shows on the wire.
constexpr int TwoAfmTwoAwm = 9;
constexpr int AfmSlot = 2;
constexpr int AwmSlot = 3;

constexpr int AfmCommon = 5;
constexpr int AwmGroup = 7;
constexpr int FilterGroup = 9;

// Operator k's group, and the start of its 45-byte block in the AFM
// element (operator 6 first).
constexpr int OpGroup(int k) {
    return 6 + 16 * (6 - k);
}
constexpr int OpByte(int k, int byte) {
    return 45 * (6 - k) + byte;
}

// Where a cell's value lives and travels.
struct Place {
    int byte;       // the element byte the cell's value goes into
    int group;      // of the parameter change
    int sub;        // its first sub-address beyond the element's 32 x (slot - 1)
    int parameter;  // its parameter number
    // A two-byte parameter: its bytes (high, low), of which `byte` is one;
    // `bothBytes` where the cell's value fills both.
    int high = -1;
    int low = -1;
    bool bothBytes = false;
};

std::string Describe(const Place& p) {
    std::ostringstream s;
    s << "byte " << p.byte << ", group " << p.group << ", sub-address +" << p.sub << ", parameter " << p.parameter;
    return s.str();
}

class ElementRowAddressesTest : public LiveEditFixture {
protected:
    void StartVoice(int model) {
        ASSERT_NO_FATAL_FAILURE(Start(model, TwoAfmTwoAwm));
        Select_Element_Buffer(TwoAfmTwoAwm, AfmSlot);
        Select_Element_Buffer(TwoAfmTwoAwm, AwmSlot);
        ASSERT_EQ(ElementSubAddress(Loaded(), ElementKind::Afm), 32 * (AfmSlot - 1));
        ASSERT_EQ(ElementSubAddress(Loaded(), ElementKind::Awm), 32 * (AwmSlot - 1));
    }

    static std::span<Byte> Record(ElementKind kind) {
        LoadedVoice& lv = Loaded();
        if (kind == ElementKind::Afm) return lv.AfmEditBuffer.b;
        return lv.AwmEditBuffer.b;
    }

    // The row reads its byte: the parameter it addresses follows the byte
    // through two values.
    static void ExpectReads(const EditorCell& row, ElementKind kind, const Place& p) {
        const int element = *ElementSubAddress(Loaded(), kind);
        const ParamAddress a = CellAddress(row, element);
        std::span<Byte> record = Record(kind);
        const Byte kept = record[static_cast<std::size_t>(p.byte)];
        for (const Byte marker : {Byte{0x55}, Byte{0x2A}}) {
            record[static_cast<std::size_t>(p.byte)] = marker;
            const int high = p.high >= 0 ? record[static_cast<std::size_t>(p.high)] : 0;
            const int low = p.high >= 0 ? record[static_cast<std::size_t>(p.low)] : marker;
            EXPECT_EQ(ReadParamValue(a.group, a.sub1, a.sub2, a.parameter), high * 128 + low)
                << "the row does not read its byte";
        }
        record[static_cast<std::size_t>(p.byte)] = kept;
    }

    // Sending the row's lowest and highest value through `send` moves the
    // cell's byte (and no other) and sends the table's parameter.
    template <class Send>
    void ExpectSends(const EditorCell& row, ElementKind kind, const Place& p, Send send) {
        const int slot = kind == ElementKind::Afm ? AfmSlot : AwmSlot;
        std::set<int> allowed = {p.byte};
        if (p.bothBytes) allowed = {p.high, p.low};
        bool moved = false;
        for (const int v : {row.low, row.high}) {
            SCOPED_TRACE(testing::Message() << "value " << v);
            const std::vector<Byte> before(Record(kind).begin(), Record(kind).end());
            arrivals.clear();
            send(v);
            const std::span<Byte> after = Record(kind);
            for (std::size_t i = 0; i < before.size(); ++i)
                if (before[i] != after[i]) {
                    EXPECT_TRUE(allowed.count(static_cast<int>(i))) << "byte " << i << " moved";
                    moved = moved || static_cast<int>(i) == p.byte;
                }
            const std::vector<MidiBytes> sent = ParameterChanges();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0][4], p.group) << "group";
            EXPECT_EQ(sent[0][5], 32 * (slot - 1) + p.sub) << "sub-address";
            EXPECT_EQ(sent[0][7], p.parameter) << "parameter";
        }
        EXPECT_TRUE(moved) << "the cell's byte never moved";
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    }

    // A grid window: cell n of `model` at places[n], every cell listed.
    void ExpectGrid(const GridEditorModel& model, const std::vector<Place>& places) {
        SCOPED_TRACE(model.Design().name);
        ASSERT_EQ(model.CellCount(), static_cast<int>(places.size()));
        for (int cell = 0; cell < model.CellCount(); ++cell) {
            const Place& p = places[static_cast<std::size_t>(cell)];
            SCOPED_TRACE(testing::Message() << "cell " << cell << " " << model.Row(cell).name << ": " << Describe(p));
            const EditorCell& row = model.Row(cell);
            ExpectReads(row, model.Kind(), p);
            ASSERT_NO_FATAL_FAILURE(
                ExpectSends(row, model.Kind(), p, [&](int v) { Send_Element_Cell(row, v, model.Kind()); }));
        }
    }
};

// The AWM LFO's A Mod Depth is byte 22, parameter 21; the P Mod Depth
// beside it byte 21, parameter 20.
TEST_F(ElementRowAddressesTest, TheLfoWindowsCellsReadAndSendTheirOwnBytesAndParameters) {
    const std::vector<Place> afm = {
        {288, AfmCommon, 0, 18},  // Wave
        {283, AfmCommon, 0, 13},  // Speed
        {284, AfmCommon, 0, 14},  // Delay Time
        {286, AfmCommon, 0, 16},  // A Mod Depth
        {285, AfmCommon, 0, 15},  // P Mod Depth
        {287, AfmCommon, 0, 17},  // F Mod Depth
        {289, AfmCommon, 0, 19},  // Initial Phase
        {291, AfmCommon, 0, 21},  // Sub LFO Wave
        {292, AfmCommon, 0, 22},  // Sub LFO Speed
        {293, AfmCommon, 0, 23},  // Sub LFO Decay Mode
        {294, AfmCommon, 0, 24},  // Sub LFO Delay Time
        {295, AfmCommon, 0, 25},  // Sub LFO P Mod Depth
    };
    const std::vector<Place> awm = {
        {24, AwmGroup, 0, 23},  // Wave
        {19, AwmGroup, 0, 18},  // Speed
        {20, AwmGroup, 0, 19},  // Delay Time
        {22, AwmGroup, 0, 21},  // A Mod Depth
        {21, AwmGroup, 0, 20},  // P Mod Depth
        {23, AwmGroup, 0, 22},  // F Mod Depth
        {25, AwmGroup, 0, 24},  // Initial Phase
    };
    for (const int model : {SynthSY77, SynthSY99}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(StartVoice(model));
        ASSERT_NO_FATAL_FAILURE(ExpectGrid(AfmLfoModel(), afm));
        ASSERT_NO_FATAL_FAILURE(ExpectGrid(AwmLfoModel(), awm));
    }
}

// Each filter's type, cutoff and control at the first three bytes of its
// block (sub-address 0 or 1, parameters 0 to 2), the resonance and the two
// sensitivities after both blocks (sub-address 2, parameters 50 to 52); the
// AWM window adds 3 to the sub-address.
TEST_F(ElementRowAddressesTest, TheFilterWindowsCellsReadAndSendTheirOwnBytesAndParameters) {
    const std::vector<Place> afm = {
        {296, FilterGroup, 0, 0},  {297, FilterGroup, 0, 1},  {298, FilterGroup, 0, 2},
        {325, FilterGroup, 1, 0},  {326, FilterGroup, 1, 1},  {327, FilterGroup, 1, 2},
        {354, FilterGroup, 2, 50}, {355, FilterGroup, 2, 51}, {356, FilterGroup, 2, 52},
    };
    const std::vector<Place> awm = {
        {27, FilterGroup, 3, 0},  {28, FilterGroup, 3, 1},  {29, FilterGroup, 3, 2},
        {56, FilterGroup, 4, 0},  {57, FilterGroup, 4, 1},  {58, FilterGroup, 4, 2},
        {85, FilterGroup, 5, 50}, {86, FilterGroup, 5, 51}, {87, FilterGroup, 5, 52},
    };
    for (const int model : {SynthSY77, SynthSY99}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(StartVoice(model));
        ASSERT_NO_FATAL_FAILURE(ExpectGrid(FilterEditorModel(AfmFilterWindow), afm));
        ASSERT_NO_FATAL_FAILURE(ExpectGrid(FilterEditorModel(AwmFilterWindow), awm));
    }
}

// The oscillator window's seven rows and the sensitivity window's five, for
// each operator's block and group: the phase sync and the initial phase are
// the high and low value bytes of one parameter.
TEST_F(ElementRowAddressesTest, TheOperatorWindowsCellsReadAndSendTheirOwnBytesAndParameters) {
    struct OperatorRow {
        int byte;
        int parameter;
        int high = -1;  // a two-byte parameter's bytes
        int low = -1;
    };
    const OperatorRow oscillator[] = {
        {25, 24},          // Frequency Mode (bit 0)
        {43, 37},          // Frequency Coarse
        {44, 38},          // Frequency Fine
        {28, 26},          // Detune
        {24, 23},          // Wave
        {26, 25, 26, 27},  // Phase Sync (the high value byte)
        {27, 25, 26, 27},  // Initial Phase (the low value byte)
    };
    const OperatorRow sensitivity[] = {
        {17, 17},  // Key Velocity
        {42, 36},  // Rate Velocity
        {16, 16},  // A Mod Sens
        {25, 24},  // P Mod Sens (bits 2-4)
        {15, 15},  // EG Rate Scaling
    };
    const auto places = [](std::span<const OperatorRow> rows) {
        std::vector<Place> out;
        for (int k = 1; k <= 6; ++k)
            for (const OperatorRow& r : rows) {
                const int high = r.high < 0 ? -1 : OpByte(k, r.high);
                const int low = r.low < 0 ? -1 : OpByte(k, r.low);
                out.push_back({OpByte(k, r.byte), OpGroup(k), 0, r.parameter, high, low});
            }
        return out;
    };
    for (const int model : {SynthSY77, SynthSY99}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(StartVoice(model));
        ASSERT_NO_FATAL_FAILURE(ExpectGrid(AFMOscillatorModel(), places(oscillator)));
        ASSERT_NO_FATAL_FAILURE(ExpectGrid(AfmSensitivityModel(), places(sensitivity)));
    }
}

// The AWM wave and sensitivity window: each control (group, index) of its
// sender, in both models' sets; the wave number is a two-byte parameter.
TEST_F(ElementRowAddressesTest, TheAwmWaveWindowsControlsReadAndSendTheirOwnBytesAndParameters) {
    namespace G = AwmControl;
    struct Control {
        int group;
        int index;
        Place place;
    };
    const Control controls[] = {
        {G::Cells, AwmCell::Fine, {5, AwmGroup, 0, 4}},
        {G::Cells, AwmCell::Note, {4, AwmGroup, 0, 3}},
        {G::Cells, AwmCell::KeyVelocity, {109, AwmGroup, 0, 96}},
        {G::Cells, AwmCell::AmplitudeModulation, {111, AwmGroup, 0, 98}},
        {G::Cells, AwmCell::PitchModulation, {6, AwmGroup, 0, 5}},
        {G::Wave, G::WaveSource, {0, AwmGroup, 0, 0}},
        {G::Wave, G::WaveNumber, {2, AwmGroup, 0, 1, 1, 2, true}},
        {G::RateVelocity, 0, {110, AwmGroup, 0, 97}},
        {G::FrequencyMode, 0, {3, AwmGroup, 0, 2}},
        {G::FrequencyMode, 1, {3, AwmGroup, 0, 2}},
    };
    for (const EditorCell& row : AwmEditorCells()) {
        bool listed = false;
        for (const Control& c : controls) listed = listed || (row.call[2] == c.group && row.call[3] == c.index);
        EXPECT_TRUE(listed) << row.name << " is not in the table";
    }
    for (const int model : {SynthSY77, SynthSY99}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(StartVoice(model));
        for (const Control& c : controls) {
            SCOPED_TRACE(testing::Message() << "control (" << c.group << ", " << c.index << "): " << Describe(c.place));
            const EditorCell* row = AwmRow(c.group, c.index);
            ASSERT_NE(row, nullptr);
            ExpectReads(*row, ElementKind::Awm, c.place);
            ASSERT_NO_FATAL_FAILURE(
                ExpectSends(*row, ElementKind::Awm, c.place, [&](int v) { Send_AWM_Row(c.group, c.index, v); }));
        }
    }
}

// The envelope windows' own controls: the AFM envelope's loop points, the
// pitch envelopes' switches, range and rate scaling, the filter envelopes'
// rate scalings and the AWM envelope's mode and rate scaling.
TEST_F(ElementRowAddressesTest, TheEnvelopeWindowsControlsReadAndSendTheirOwnBytesAndParameters) {
    namespace C = GraphControl;
    struct Control {
        int kind;
        std::int16_t control;
        int index;
        Place place;
    };
    std::vector<Control> controls;
    for (int k = 1; k <= 6; ++k) {
        controls.push_back({GraphKind::AfmEg, C::LoopMarker, k, {OpByte(k, 12), OpGroup(k), 0, 12}});
        controls.push_back({GraphKind::AfmPitchEg, C::Switch, k, {OpByte(k, 25), OpGroup(k), 0, 24}});
    }
    const Control others[] = {
        {GraphKind::AfmPitchEg, C::Switch, 7, {282, AfmCommon, 0, 12}},
        {GraphKind::AfmPitchEg, C::Choice, 0, {280, AfmCommon, 0, 10}},
        {GraphKind::AfmPitchEg, C::RateBar, 0, {281, AfmCommon, 0, 11}},
        {GraphKind::AfmFilterEg, C::RateBar, 0, {312, FilterGroup, 0, 16}},
        {GraphKind::AfmFilterEg, C::RateBar, 1, {341, FilterGroup, 1, 16}},
        {GraphKind::AwmEg, C::Choice, 0, {88, AwmGroup, 0, 79}},
        {GraphKind::AwmEg, C::RateBar, 0, {96, AwmGroup, 0, 87}},
        {GraphKind::AwmPitchEg, C::Switch, 0, {18, AwmGroup, 0, 17}},
        {GraphKind::AwmPitchEg, C::Choice, 0, {16, AwmGroup, 0, 15}},
        {GraphKind::AwmPitchEg, C::RateBar, 0, {17, AwmGroup, 0, 16}},
        {GraphKind::AwmFilterEg, C::RateBar, 0, {43, FilterGroup, 3, 16}},
        {GraphKind::AwmFilterEg, C::RateBar, 1, {72, FilterGroup, 4, 16}},
    };
    controls.insert(controls.end(), std::begin(others), std::end(others));
    for (const EditorCell& row : GraphControlRows()) {
        bool listed = false;
        for (const Control& c : controls)
            listed = listed || (row.call[0] == c.kind && row.call[1] == c.control && row.call[2] == c.index);
        EXPECT_TRUE(listed) << row.name << " of kind " << row.call[0] << " is not in the table";
    }
    for (const int model : {SynthSY77, SynthSY99}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(StartVoice(model));
        for (const Control& c : controls) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " control " << c.control << " (" << c.index
                                            << "): " << Describe(c.place));
            const EditorCell* row = GraphControlRow(c.kind, c.control, c.index);
            ASSERT_NE(row, nullptr);
            const ElementKind kind = ElementOfKind(c.kind);
            ExpectReads(*row, kind, c.place);
            ASSERT_NO_FATAL_FAILURE(ExpectSends(*row, kind, c.place, [&](int v) { Send_Element_Cell(*row, v, kind); }));
        }
    }
}

}  // namespace row_addresses_test
}  // namespace corvane
