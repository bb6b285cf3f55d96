// The rows of the common editor, the mode editor, the drum editor, the SY99
// effects window and the controllers and LFO window against their layouts
// written out here by hand: each row's call, the parameter address it
// sends (group, sub-addresses, parameter number) and the record byte (or
// bytes, or bits) of the loaded voice it lands in. The round trip of every
// cell (EditorCellsTest) reads a value back through the same row that sent
// it, so a row that points at another parameter consistently passes there;
// here it cannot.
//
// Each row is sent at both ends of its range through the kit's one sender;
// every byte of the loaded voice's records that moved is collected and must
// be the one the layout names, with no bits moved outside the row's field.
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <vector>

#include "editors/common/CommonEditorCells.h"
#include "editors/common/ModeEditor.h"
#include "editors/drum/DrumEditorCells.h"
#include "editors/effects/SY99ControllerCells.h"
#include "editors/effects/SY99EffectCells.h"
#include "editors/shared/EditorCells.h"
#include "midi/LiveEditSupport.h"

namespace corvane {
namespace {

using namespace test;

// The records of the loaded voice a change can land in.
enum class Rec { Header, Common, Element, Drum, SY99Block, SY99Input, SY99DrumExtra };

const char* RecName(Rec r) {
    switch (r) {
        case Rec::Header: return "VoiceHeader";
        case Rec::Common: return "VoiceCommon";
        case Rec::Element: return "ElementHeader";
        case Rec::Drum: return "DrumVoiceMsg";
        case Rec::SY99Block: return "SY99EffectBlock";
        case Rec::SY99Input: return "SY99EffectInput";
        case Rec::SY99DrumExtra: return "SY99DrumExtraMsg";
    }
    return "?";
}

// A byte of a record (an element or an effect input by its number), and
// the bits of it that a row may move.
struct Spot {
    Rec rec;
    int index;
    int offset;
    auto operator<=>(const Spot&) const = default;
};
struct Landing {
    Spot spot;
    int bits = 0xFF;
};

std::string Describe(const Spot& s) {
    std::ostringstream o;
    o << RecName(s.rec);
    if (s.rec == Rec::Element || s.rec == Rec::SY99Input) o << " " << s.index;
    o << " byte " << s.offset;
    return o.str();
}

// One row as its layout gives it: the call (the window's subscripts), the
// address it is sent under at a sub-address offset (a drum key, an
// element's 32 x (element - 1)), and where it lands.
struct Expected {
    DescriptorAt call;
    int group;  // group 3 or 4 tells apart the send matrix of element 4 and of a drum key
    int subOffset;
    ParamAddress address;
    std::vector<Landing> lands;
};

constexpr DescriptorAt At(int a, int b, int c, int d) {
    return {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), static_cast<std::int16_t>(c),
            static_cast<std::int16_t>(d)};
}
ParamAddress Addr(int group, int sub1, int parameter) {
    return {static_cast<std::int16_t>(group), static_cast<std::int16_t>(sub1), 0, static_cast<std::int16_t>(parameter)};
}
Landing In(Rec rec, int offset, int bits = 0xFF) {
    return {{rec, 0, offset}, bits};
}
Landing In(Rec rec, int index, int offset, int bits) {
    return {{rec, index, offset}, bits};
}

using Snapshot = std::map<Spot, Byte>;

template <std::size_t N>
void Take(Snapshot& s, Rec rec, int index, const corvane::Record<N>& r) {
    for (std::size_t i = 0; i < N; ++i) s[{rec, index, static_cast<int>(i)}] = r[i];
}

Snapshot TakeVoice() {
    const LoadedVoice& lv = Loaded();
    Snapshot s;
    Take(s, Rec::Header, 0, lv.CurVoiceHeader);
    Take(s, Rec::Common, 0, lv.CurVoiceCommon);
    for (int e = 1; e <= 4; ++e) Take(s, Rec::Element, e, lv.SlotElementHeaders[static_cast<std::size_t>(e)]);
    Take(s, Rec::Drum, 0, lv.CurDrumVoice);
    Take(s, Rec::SY99Block, 0, lv.CurSY99EffectBlock);
    for (std::size_t i = 0; i < lv.CurSY99EffectInputs.size(); ++i)
        Take(s, Rec::SY99Input, static_cast<int>(i), lv.CurSY99EffectInputs[i]);
    Take(s, Rec::SY99DrumExtra, 0, lv.CurSY99DrumExtra);
    return s;
}

// The bits that moved, by byte.
void Moved(const Snapshot& before, const Snapshot& after, std::map<Spot, int>& moved) {
    for (const auto& [spot, b] : before)
        if (const Byte a = after.at(spot); a != b) moved[spot] |= a ^ b;
}

// The row of `call` among `rows` whose group is `group`.
const EditorCell* RowOf(std::span<const EditorCell> rows, const DescriptorAt& call, int group) {
    for (const EditorCell& c : rows)
        if (c.call == call && c.address.group == group) return &c;
    return nullptr;
}

std::string CallText(const DescriptorAt& c, int group) {
    std::ostringstream o;
    o << "call (" << c[0] << "," << c[1] << "," << c[2] << "," << c[3] << ") group " << group;
    return o.str();
}

class EditorCellAddressesTest : public LiveEditFixture {
protected:
    // Every row of `rows` that applies in `sets` has one line in `expected`
    // and each line its row, with the address and the landing it gives.
    void Check(std::span<const EditorCell> rows, std::uint8_t sets, const std::vector<Expected>& expected) {
        std::set<std::pair<std::vector<int>, int>> listed;
        for (const Expected& e : expected) listed.insert({{e.call.begin(), e.call.end()}, e.group});
        for (const EditorCell& c : rows)
            if (c.sets & sets) {
                EXPECT_TRUE(listed.count({{c.call.begin(), c.call.end()}, c.address.group}))
                    << "a row the layout has not: " << c.name << " " << CallText(c.call, c.address.group);
            }
        for (const Expected& e : expected) {
            SCOPED_TRACE(CallText(e.call, e.group) + " at " + std::to_string(e.subOffset));
            const EditorCell* row = RowOf(rows, e.call, e.group);
            ASSERT_NE(row, nullptr) << "no row";
            SCOPED_TRACE(row->name);
            const ParamAddress a = CellAddress(*row, e.subOffset);
            EXPECT_EQ(a.group, e.address.group);
            EXPECT_EQ(a.sub1, e.address.sub1);
            EXPECT_EQ(a.sub2, e.address.sub2);
            EXPECT_EQ(a.parameter, e.address.parameter);
            ExpectLanding(*row, e);
        }
    }

    void ExpectLanding(const EditorCell& row, const Expected& e) {
        // Both ends of the range; a row of one value (an option button) also
        // sends the other, so that its byte moves.
        std::vector<int> values = {row.low, row.high};
        if (row.low == row.high) values.insert(values.begin(), row.low == 0 ? 1 : 0);
        std::map<Spot, int> moved;
        Snapshot before = TakeVoice();
        for (int v : values) {
            Send_Cell(row, v, 0, e.subOffset);
            Snapshot after = TakeVoice();
            Moved(before, after, moved);
            before = std::move(after);
        }
        std::set<Spot> wanted;
        for (const Landing& l : e.lands) {
            wanted.insert(l.spot);
            const auto m = moved.find(l.spot);
            EXPECT_NE(m, moved.end()) << "nothing landed in " << Describe(l.spot);
            if (m != moved.end()) {
                EXPECT_EQ(m->second & ~l.bits, 0) << "bits outside the field of " << Describe(l.spot);
            }
        }
        for (const auto& [spot, bits] : moved)
            EXPECT_TRUE(wanted.count(spot)) << "landed in " << Describe(spot) << " (bits " << bits << ")";
    }
};

// Common editor: the parameter table of the common parameter sender, the
// element header, VoiceCommon and the SY77 effect block (VoiceCommon bytes
// 0-28, group 8 parameter n at byte n).
std::vector<Expected> CommonLayout() {
    std::vector<Expected> x;
    auto add = [&](DescriptorAt call, int group, int sub1, int parameter, Landing land) {
        x.push_back({call, group, 0, Addr(group, sub1, parameter), {land}});
    };
    for (int e = 0; e <= 3; ++e) {
        const int a = 32 * e, el = e + 1;
        add(At(0, e, 2, e), 3, a, 0, In(Rec::Element, el, 0, 0xFF));      // level
        add(At(1, e, 2, e), 3, a, 1, In(Rec::Element, el, 1, 0xFF));      // detune
        add(At(2, e, 2, e), 3, a, 2, In(Rec::Element, el, 2, 0xFF));      // note shift
        add(At(3, e, 2, e), 3, a, 4, In(Rec::Element, el, 4, 0xFF));      // note limit high
        add(At(3, e, 2, e + 4), 3, a, 3, In(Rec::Element, el, 3, 0xFF));  // note limit low
        add(At(4, e, 2, e), 3, a, 6, In(Rec::Element, el, 6, 0xFF));      // velocity limit high
        add(At(4, e, 2, e + 4), 3, a, 5, In(Rec::Element, el, 5, 0xFF));  // velocity limit low
        add(At(5, e, 0, e), 3, a, 7, In(Rec::Element, el, 7, 0xFF));      // pan
        add(At(6, e, 0, e), 3, a, 8, In(Rec::Element, el, 8, 0x06));      // output group, bits 1-2
        add(At(10, e, 0, e), 3, a, 8, In(Rec::Element, el, 8, 0x01));     // micro-tune switch, bit 0
    }
    add(At(0, 0, 0, 0), 2, 0, 63, In(Rec::Common, 52));    // voice volume
    add(At(7, 0, 0, 0), 2, 0, 59, In(Rec::Common, 48));    // random pitch depth
    add(At(8, 0, 0, 0), 2, 0, 61, In(Rec::Common, 50));    // portamento time
    add(At(8, 0, 4, 0), 2, 0, 60, In(Rec::Common, 49));    // "Fingered"
    add(At(8, 0, 4, 1), 2, 0, 60, In(Rec::Common, 49));    // "Fulltime"
    add(At(10, 0, 1, 1), 2, 0, 58, In(Rec::Common, 47));   // micro tuning table
    add(At(11, 0, 0, 21), 2, 0, 40, In(Rec::Common, 29));  // pitch bend wheel
    add(At(11, 0, 0, 22), 2, 0, 41, In(Rec::Common, 30));  // after-touch pitch bend
    // Controller rows 3-10: value cell, its parameter and byte; controller
    // cell, its parameter and byte.
    const int rows[8][6] = {{23, 43, 32, 33, 42, 31}, {24, 45, 34, 34, 44, 33}, {25, 47, 36, 35, 46, 35},
                            {26, 49, 38, 36, 48, 37}, {27, 51, 40, 37, 50, 39}, {28, 53, 42, 38, 52, 41},
                            {29, 55, 44, 39, 54, 43}, {30, 57, 46, 40, 56, 45}};
    for (const auto& r : rows) {
        add(At(11, 0, 0, r[0]), 2, 0, r[1], In(Rec::Common, r[2]));
        add(At(11, 0, 0, r[3]), 2, 0, r[4], In(Rec::Common, r[5]));
    }
    // The SY77 effects page: the mode cell under every unit (units 1-3 find
    // the unfilled cell of the table, parameter 0 too), each unit's type
    // list, balance, level and parameters, the Stereo Mix boxes.
    const int type[4] = {1, 8, 15, 21};
    const std::vector<std::vector<int>> cells = {
        {2, 3, 4, 5, 6, 7}, {9, 10, 11, 12, 13, 14}, {16, 17, 18, 19, 20}, {22, 23, 24, 25, 26}};
    for (int u = 0; u <= 3; ++u) {
        add(At(9, u, 0, 4), 8, 0, 0, In(Rec::Common, 0));
        add(At(9, u, 1, 2), 8, 0, type[u], In(Rec::Common, type[u]));
        for (std::size_t i = 0; i < cells[static_cast<std::size_t>(u)].size(); ++i) {
            const int p = cells[static_cast<std::size_t>(u)][i];
            add(At(9, u, 0, 5 + static_cast<int>(i)), 8, 0, p, In(Rec::Common, p));
        }
    }
    add(At(9, 0, 3, 0), 8, 0, 27, In(Rec::Common, 27));
    add(At(9, 0, 3, 1), 8, 0, 28, In(Rec::Common, 28));
    return x;
}

TEST_F(EditorCellAddressesTest, TheCommonEditorsRowsSendAndLandWhereTheLayoutSays) {
    ASSERT_NO_FATAL_FAILURE(Start(SynthSY77, 9));  // four elements
    Check(CommonEditorCells(), InSY77Set, CommonLayout());
}

// The voice mode: group 2, sub-address 0 0, parameter 0, the header's mode
// byte.
TEST_F(EditorCellAddressesTest, TheModeEditorsRowSendsAndLandsWhereTheLayoutSays) {
    ASSERT_NO_FATAL_FAILURE(Start(SynthSY77, 0));
    Check(ModeEditorCells(), InBothSets, {{At(0, 0, 0, 0), 2, 0, Addr(2, 0, 0), {In(Rec::Header, 32)}}});
}

// Drum editor: DrumParamMap, the key's DrumKeyData (8 bytes at 98 + 8 x
// (key - 36) of the drum voice: 0 flags, 1 wave source, 2-3 wave number, 4
// volume, 5 fine tune, 6 note shift, 7 pan), the SY77 effect block at 43
// and the voice's bytes 89, 90 and 95.
std::vector<Expected> DrumLayout() {
    std::vector<Expected> x;
    for (int key : {36, 60, 96}) {
        const int at = 98 + 8 * (key - 36);
        auto add = [&](DescriptorAt call, int parameter, std::vector<Landing> lands) {
            x.push_back({call, 4, key, Addr(4, key, parameter), std::move(lands)});
        };
        add(At(0, 0, 0, 1), 3, {In(Rec::Drum, at + 4)});                         // volume
        add(At(0, 0, 0, 2), 5, {In(Rec::Drum, at + 6)});                         // note shift
        add(At(0, 0, 0, 3), 4, {In(Rec::Drum, at + 5)});                         // fine tune
        add(At(0, 0, 0, 4), 6, {In(Rec::Drum, at + 7)});                         // static pan
        add(At(0, 0, 1, 0), 2, {In(Rec::Drum, at + 2), In(Rec::Drum, at + 3)});  // wave number
        add(At(0, 0, 2, 0), 1, {In(Rec::Drum, at + 1)});                         // wave source
        add(At(0, 0, 3, 0), 0, {In(Rec::Drum, at + 0)});                         // "Alternate": the flags byte
        for (int b = 0; b <= 3; ++b) add(At(0, 0, 4, b), 0, {In(Rec::Drum, at + 0, 0x03)});  // output group
    }
    auto add = [&](DescriptorAt call, int group, int parameter, int byte) {
        x.push_back({call, group, 0, Addr(group, 0, parameter), {In(Rec::Drum, byte)}});
    };
    const int type[4] = {1, 8, 15, 21};
    const std::vector<std::vector<int>> cells = {
        {2, 3, 4, 5, 6, 7}, {9, 10, 11, 12, 13, 14}, {16, 17, 18, 19, 20}, {22, 23, 24, 25, 26}};
    for (int u = 0; u <= 3; ++u) {
        add(At(1, u, 1, 2), 8, type[u], 43 + type[u]);
        for (std::size_t i = 0; i < cells[static_cast<std::size_t>(u)].size(); ++i) {
            const int p = cells[static_cast<std::size_t>(u)][i];
            add(At(1, u, 0, 5 + static_cast<int>(i)), 8, p, 43 + p);
        }
    }
    add(At(1, 0, 3, 0), 8, 27, 70);   // Stereo Mix 1
    add(At(1, 0, 3, 1), 8, 28, 71);   // Stereo Mix 2
    add(At(1, 0, 0, 4), 8, 0, 43);    // effect mode
    add(At(2, 0, 0, 21), 2, 57, 90);  // volume-low-limit depth
    add(At(2, 0, 0, 22), 2, 56, 89);  // volume-low-limit controller
    add(At(2, 0, 0, 23), 2, 63, 95);  // overall voice volume
    return x;
}

TEST_F(EditorCellAddressesTest, TheDrumEditorsRowsSendAndLandWhereTheLayoutSays) {
    ASSERT_NO_FATAL_FAILURE(Start(SynthSY77, DrumMode));
    Check(DrumEditorCells(), InSY77Set, DrumLayout());
}

// SY99 effects window: its parameter messages (group 8 parameter n at
// SY99EffectBlock offset n + 1, the grid rows in two bytes), an element's
// effect input (group 3 parameters 9-12 at input bytes 0-3) and a drum
// key's (group 4 parameters 7-9 at the key's effect-input position of the
// SY99DrumKeyExtension, message offset 99 on).
std::vector<Expected> SY99EffectsLayout(bool drum) {
    std::vector<Expected> x;
    auto block = [&](DescriptorAt call, int parameter, std::vector<int> offsets) {
        std::vector<Landing> lands;
        for (int o : offsets) lands.push_back(In(Rec::SY99Block, o));
        x.push_back({call, 8, 0, Addr(8, 0, parameter), lands});
    };
    block(At(9, 4, 7, 0), 32, {33});  // link mode
    block(At(9, 4, 1, 5), 33, {34});  // EFFECT 1 type
    block(At(9, 4, 1, 6), 56, {57});  // EFFECT 2 type
    for (int r = 0; r <= 9; ++r) {
        block(At(9, 4, 8, r), 34 + 2 * r, {35 + 2 * r, 36 + 2 * r});
        block(At(9, 4, 9, r), 57 + 2 * r, {58 + 2 * r, 59 + 2 * r});
    }
    const int levels[7][2] = {{54, 55}, {55, 56}, {77, 78}, {78, 79}, {79, 80}, {80, 81}, {81, 82}};
    for (int i = 0; i < 7; ++i) block(At(9, 4, 2, 10 + i), levels[i][0], {levels[i][1]});
    if (!drum) {
        for (int e = 1; e <= 4; ++e) {
            const int a = 32 * (e - 1);
            for (int c = 0; c < 3; ++c)  // input level, key velocity, level scaling
                x.push_back({At(9, 4, 2, 3 + c), 3, a, Addr(3, a, 10 + c), {In(Rec::SY99Input, e, 1 + c, 0xFF)}});
            x.push_back({At(9, 4, 6, e - 1), 3, 0, Addr(3, a, 9), {In(Rec::SY99Input, e, 0, 0xFF)}});  // send lines
        }
        return x;
    }
    for (int key : {28, 35, 36, 60, 96, 97, 103}) {
        const int position = key <= 35 ? 11 * key + 67 : key <= 96 ? 6 * key - 212 : 11 * key - 604;
        const int at = 99 + position - 1;
        x.push_back({At(9, 4, 6, 3), 4, key, Addr(4, key, 7), {In(Rec::SY99DrumExtra, at)}});      // send lines
        x.push_back({At(9, 4, 2, 6), 4, key, Addr(4, key, 8), {In(Rec::SY99DrumExtra, at + 1)}});  // input level
        x.push_back({At(9, 4, 2, 7), 4, key, Addr(4, key, 9), {In(Rec::SY99DrumExtra, at + 2)}});  // key velocity
    }
    return x;
}

TEST_F(EditorCellAddressesTest, TheSY99EffectsWindowsRowsSendAndLandWhereTheLayoutSays) {
    ASSERT_NO_FATAL_FAILURE(Start(SynthSY99, 9));
    {
        SCOPED_TRACE("four elements");
        std::vector<EditorCell> rows;
        for (const EditorCell& c : SY99EffectCells())
            if (c.address.group != ParamGroup::DrumKey) rows.push_back(c);
        Check(rows, InSY99Set, SY99EffectsLayout(false));
    }
    ASSERT_NO_FATAL_FAILURE(Start(SynthSY99, DrumMode));
    {
        SCOPED_TRACE("a drum voice");
        std::vector<EditorCell> rows;
        for (const EditorCell& c : SY99EffectCells())
            if (c.address.group != ParamGroup::ElementHeader) rows.push_back(c);
        Check(rows, InSY99Set, SY99EffectsLayout(true));
    }
}

// Controllers and LFO window: group 8 parameters 82-93 (controller r's
// column c is 77 + 4r + c, LFO row k 90 + k), at SY99EffectBlock offsets
// 83-94. The call is the window's grid, 10 x row + column.
TEST_F(EditorCellAddressesTest, TheControllerWindowsRowsSendAndLandWhereTheLayoutSays) {
    std::vector<Expected> x;
    const int cells[12][3] = {{0, 11, 82}, {0, 12, 83}, {0, 13, 84}, {0, 14, 85}, {0, 21, 86}, {0, 22, 87},
                              {0, 23, 88}, {0, 24, 89}, {1, 0, 90},  {1, 10, 91}, {1, 20, 92}, {1, 30, 93}};
    for (const auto& c : cells)
        x.push_back({At(0, 0, c[0], c[1]), 8, 0, Addr(8, 0, c[2]), {In(Rec::SY99Block, c[2] + 1)}});
    for (int mode : {0, DrumMode}) {
        SCOPED_TRACE(mode);
        ASSERT_NO_FATAL_FAILURE(Start(SynthSY99, mode));
        Check(SY99ControllerCells(), InSY99Set, x);
    }
}

}  // namespace
}  // namespace corvane
