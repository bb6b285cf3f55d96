// Every cell of every editor window, through the window's own sender: each
// row's value at both ends of its range and between goes out, the loaded
// voice reads it back under the row's address, no byte of the voice moved
// but that cell's own (every other cell still reads what it read), and the
// simulated synthesizer, which files the change through an addressing table
// of its own, holds the same voice byte for byte.
//
// A window adds itself with one line in EditorWindows: its table of cells,
// the voice modes to load (each in an SY77 and an SY99 set), what it builds
// before it sends, and its sender.
#include <algorithm>
#include <set>
#include <span>
#include <sstream>
#include <vector>

#include "editors/common/CommonEditorCells.h"
#include "editors/common/CommonParameters.h"
#include "editors/shared/EditorCells.h"
#include "midi/LiveEditSupport.h"
#include "platform/ModuleState.h"
#include "voicedata/ParamChange.h"

namespace corvane {
namespace {

using namespace test;

struct EditorWindowCells {
    const char* window;
    std::span<const EditorCell> cells;
    std::vector<int> modes;
    void (*prepare)();
    void (*send)(const EditorCell& cell, int value);
};

// The common editor with a page shown and no Reset running.
void SendCommonCell(const EditorCell& c, int value) {
    const CommonEditorState window{};
    Send_Common_Parameter(window, c.call[0], c.call[1], c.call[2], c.call[3], static_cast<std::int16_t>(value));
}

const std::vector<EditorWindowCells>& EditorWindows() {
    static const std::vector<EditorWindowCells> windows = {
        // One, two and four elements: AFM, AFM and AWM, AWM only, AFM only.
        {"Common_Editor", CommonEditorCells(), {0, 8, 9, 7, 2}, Build_Param_Number_Table, SendCommonCell},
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

std::optional<int> ReadBack(const EditorCell& c) {
    return Cell_Value(c);
}

// Whether the loaded voice can hold a shown value under the row's rule: a
// negative value has no stored form where the rule stores values as they
// are (after-touch pitch bend below 0: the change stores nothing and goes
// out as 0).
bool HasStoredForm(const EditorCell& c, int value) {
    const bool twoBytes = ParamTakesTwoBytes(c.address.group, c.address.sub1, c.address.parameter).value_or(false);
    const int n = c.codec.n;
    switch (c.codec.kind) {
        case CodecKind::Plain: return value >= 0 && value <= (twoBytes ? 16383 : 127);
        case CodecKind::SignMagnitude: return value >= -n && value <= n;
        case CodecKind::Offset: return value >= -n && value <= 127 - n;
        case CodecKind::Reversed: return value <= n && value >= n - 127;
        case CodecKind::BitField: return value >= 0 && value < (1 << c.codec.width);
        case CodecKind::SignMagnitudePair: return value >= -127 && value <= 127;
    }
    return false;
}

class EditorCellsTest : public LiveEditFixture {
protected:
    // Whether a row applies to the voice loaded: its set, and for an element
    // header an element the voice has.
    bool Applies(const EditorCell& c) const {
        if ((c.sets & (model_ == SynthSY77 ? InSY77Set : InSY99Set)) == 0) return false;
        if (c.address.group == ParamGroup::ElementHeader && c.address.sub1 / 32 + 1 > Loaded().CurElementCount)
            return false;
        return ReadBack(c).has_value();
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

    void SendEveryCell(const EditorWindowCells& w) {
        std::vector<const EditorCell*> rows;
        for (const EditorCell& c : w.cells)
            if (Applies(c)) rows.push_back(&c);
        ASSERT_FALSE(rows.empty());
        for (const EditorCell* row : rows) {
            SCOPED_TRACE(Describe(*row));
            const int twoBytes =
                ParamTakesTwoBytes(row->address.group, row->address.sub1, row->address.parameter).value_or(false);
            std::set<int> values = {row->low, (row->low + row->high) / 2, row->high};
            for (int v : values) {
                if (!HasStoredForm(*row, v)) continue;
                SCOPED_TRACE(testing::Message() << "value " << v);
                std::vector<std::optional<int>> others;
                for (const EditorCell* o : rows) others.push_back(ReadBack(*o));
                const Bytes before = Packed();

                w.send(*row, v);

                EXPECT_EQ(ReadBack(*row), v) << "the value does not return";
                EXPECT_LE(ChangedBytes(before, Packed()), twoBytes ? 2 : 1);
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    const EditorCell& o = *rows[i];
                    const bool sameCell = SameAddress(o.address, row->address) && o.codec == row->codec;
                    EXPECT_EQ(ReadBack(o), sameCell ? std::optional<int>(v) : others[i]) << "moved: " << Describe(o);
                }
                ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
                if (const auto text = CellValueText(row->text, v)) {
                    EXPECT_EQ(CellTextValue(row->text, *text), v);
                }
            }
        }
    }
};

TEST_F(EditorCellsTest, EveryCellOfEveryEditorWindowReturnsThroughItsSenderAndReachesTheSynthesizer) {
    for (const EditorWindowCells& w : EditorWindows()) {
        SCOPED_TRACE(w.window);
        for (int model : {SynthSY77, SynthSY99}) {
            for (int mode : w.modes) {
                SCOPED_TRACE(testing::Message() << "model " << model << " mode " << mode);
                ASSERT_NO_FATAL_FAILURE(Start(model, mode));
                w.prepare();
                ASSERT_NO_FATAL_FAILURE(SendEveryCell(w));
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

}  // namespace
}  // namespace corvane
