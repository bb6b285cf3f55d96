#include <gtest/gtest.h>

#include "VoiceFileTestSupport.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "support/PatchBufferFill.h"
#include "voicedata/EditItems.h"
#include "voicedata/EditOperations.h"

namespace corvane {
namespace {

using namespace test;

class EditOperationsTest : public VoiceFileFixture {
protected:
    void SetUp() override {
        VoiceFileFixture::SetUp();
        ui().checked[MenuItem::OptionsConfirmEdit] = false;
    }

    // Opens a set of the given modes; returns its voices one by one.
    std::vector<Bytes> OpenSet(int model, const std::vector<int>& modes) {
        Midi().SynthType = static_cast<std::int16_t>(model);
        VoiceSet().FileChanged = 0;  // the edits of a set open before are not saved
        const Bytes set = BuildSet(model, modes);
        EXPECT_EQ(Open("set.dat", set), LoadOk);
        std::vector<Bytes> voices;
        std::size_t o = 0;
        for (int m : modes) {
            const auto span = static_cast<std::size_t>(VoiceSpan(m, model));
            voices.emplace_back(set.begin() + static_cast<long>(o), set.begin() + static_cast<long>(o + span));
            o += span;
        }
        calls.clear();
        return voices;
    }

    void Select(std::initializer_list<int> voices, int current) {
        for (auto& row : VoiceSet().VoiceIndex) row.mark = 0;
        for (int v : voices) VoiceSet().VoiceIndex[static_cast<std::size_t>(v)].mark = -1;
        VoiceSet().VoiceIndex[0].mark = current;
    }

    // The working copy is exactly these voices, and the index is a fresh walk of it.
    void ExpectSet(const std::vector<Bytes>& voices) {
        ExpectOpenSet("set.dat", Concat(voices), VoiceSet().FileSynthType);
    }

    // Fills the patch buffer with items, listed newest first.
    void FillPatchBuffer(const std::vector<Bytes>& items) {
        ASSERT_EQ(test::FillPatchBuffer(items, Midi().SynthType), static_cast<int>(items.size()));
    }
};

TEST_F(EditOperationsTest, CutCopyPasteAndDeleteKeepEveryOtherVoiceOverEveryMode) {
    for (int model : {1, 2}) {
        SCOPED_TRACE(model);
        const std::vector<int> modes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        std::vector<Bytes> v = OpenSet(model, modes);

        // Cut voices 2 and 10, current voice 5.
        Select({2, 10}, 5);
        ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpCut), 0);
        EXPECT_EQ(Edits().ClipStore, Concat({v[1], v[9]}));
        std::vector<Bytes> expect = {v[0], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[10]};
        ExpectSet(expect);
        EXPECT_EQ(VoiceSet().FileChanged, -1);
        EXPECT_TRUE(ui().MenuEnabled(MenuItem::EditPaste));

        // Paste them before voice 3.
        Select({}, 3);
        ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpPaste), 0);
        expect.insert(expect.begin() + 2, {v[1], v[9]});
        ExpectSet(expect);

        // Copy voice 1 (the set keeps it), paste it at the current voice 11 (the last).
        Select({1}, 11);
        ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpCopy), 0);
        ExpectSet(expect);
        ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpPaste), 0);
        expect.insert(expect.begin() + 10, v[0]);
        ExpectSet(expect);

        // Delete voices 1 and 12 (the last).
        Select({1, 12}, 1);
        ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpDelete), 0);
        expect.erase(expect.begin() + 11);
        expect.erase(expect.begin());
        ExpectSet(expect);
        EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 1);
    }
}

TEST_F(EditOperationsTest, AfterACutNoOtherVoiceIsLeftSelected) {
    const auto v = OpenSet(1, {0, 5, 3, 8});
    for (int op : {EditOpCut, EditOpDelete}) {
        Select({1, 2}, 1);
        ASSERT_EQ(EditVoiceData(TagVoiceList, op), 0);
        for (std::size_t row = 1; row < VoiceSet().VoiceIndex.size(); ++row)
            EXPECT_EQ(VoiceSet().VoiceIndex[row].mark, 0) << row;
        // A delete right after takes nothing the user did not choose.
        EXPECT_EQ(EditVoiceData(TagVoiceList, EditOpDelete), 0);
        EXPECT_EQ(VoiceSet().VoiceCount(), 2);
        ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpPaste), 0);
    }
}

// After an edit the Voice List shows the page of the current voice, 64
// voices a page: voice 64 is the last of page 1, voice 65 the first of page 2.
TEST_F(EditOperationsTest, TheListShowsThePageOfTheCurrentVoiceAfterACut) {
    struct Case {
        int current;
        std::string shown;
    };
    for (const Case& c : {Case{64, "ShowVoiceList 1,64"}, Case{65, "ShowVoiceList 2,65"}}) {
        SCOPED_TRACE(c.current);
        OpenSet(1, std::vector<int>(70, 0));
        Select({70}, c.current);
        ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpCut), 0);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), c.shown);
        EXPECT_EQ(VoiceSet().VoiceCount(), 69);
    }
}

TEST_F(EditOperationsTest, CuttingOrDeletingEveryVoiceIsRefused) {
    const auto v = OpenSet(1, {0, 5});
    for (int op : {EditOpCut, EditOpDelete}) {
        Select({1, 2}, 1);
        EXPECT_EQ(EditVoiceData(TagVoiceList, op), -1);
        EXPECT_TRUE(ui().Showed("You must leave at least one item in the file"));
        ExpectSet(v);
        EXPECT_EQ(VoiceSet().FileChanged, 0);
    }
}

TEST_F(EditOperationsTest, AWorkingCopyThatCannotBeReadIsLeftAlone) {
    const auto v = OpenSet(1, {0, 5, 3});
    files.failMap = [](const std::string& path) { return path == WorkingCopyPath(); };
    Select({2}, 1);
    EXPECT_EQ(EditVoiceData(TagVoiceList, EditOpCut), -1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Couldn't open edit file"});
    files.Clear();
    ExpectSet(v);
    EXPECT_EQ(VoiceSet().FileChanged, 0);
}

TEST_F(EditOperationsTest, TheConfirmationQuestionNamesTheOperationAndOnlyYesGoesOn) {
    const auto v = OpenSet(1, {0, 5, 3});
    ui().checked[MenuItem::OptionsConfirmEdit] = true;
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Cancel}) {
        ui().answers.push_back(answer);
        Select({2}, 1);
        EXPECT_EQ(EditVoiceData(TagVoiceList, EditOpCopy), -1);
        ExpectSet(v);
        EXPECT_FALSE(Edits().clipExists);
    }
    EXPECT_EQ(ui().boxes.back().text, "Are you sure you want to copy the selected item(s)");
    EXPECT_EQ(ui().boxes.back().buttons, MsgButtons::YesNoCancel);
    // A drag from PatchView asks nothing.
    Edits().DragActive = -1;
    const std::size_t asked = ui().boxes.size();
    EXPECT_EQ(EditVoiceData(TagVoiceList, EditOpCopy), 0);
    EXPECT_EQ(ui().boxes.size(), asked);
    EXPECT_EQ(EditVoiceData(TagVoiceList, 7), -1);
    EXPECT_TRUE(ui().Showed("Invalid edit request - try again "));
}

// The EditOp table row by row on the open set: the name in the question,
// whether Confirm Edit asks, whether the set is marked changed and whether
// the Voice List is drawn again. A drop of received voices (6) marks the set
// changed as a paste does.
TEST_F(EditOperationsTest, EveryEditOpAsItsRowSays) {
    const struct {
        int op;
        const char* name;
        bool asks, marksChanged, redraws;
    } rows[] = {
        {0, "cut", true, true, true},      {1, "copy", true, false, false},   {2, "paste", true, true, true},
        {3, "delete", true, true, true},   {4, "delete", false, false, false}, {5, "paste", false, false, false},
        {6, "paste", true, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.op);
        EXPECT_EQ(EditOpName(r.op), r.name);
        const auto v = OpenSet(1, {0, 5, 3});
        Select({2}, 1);
        if (r.op == EditOpPaste) {
            ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpCopy), 0);
        }
        ui().checked[MenuItem::OptionsConfirmEdit] = true;
        ui().answers = {MsgAnswer::Yes};
        ui().boxes.clear();
        calls.clear();
        VoiceSet().FileChanged = 0;
        ASSERT_EQ(EditVoiceData(TagVoiceList, r.op, v[2].data(), static_cast<std::int32_t>(v[2].size())), 0);
        if (r.asks) {
            ASSERT_EQ(ui().boxes.size(), 1u);
            EXPECT_EQ(ui().boxes[0].text, std::string("Are you sure you want to ") + r.name + " the selected item(s)");
        } else {
            EXPECT_TRUE(ui().boxes.empty());
        }
        EXPECT_EQ(VoiceSet().FileChanged, r.marksChanged ? -1 : 0);
        const bool redrawn = std::any_of(calls.begin(), calls.end(),
                                         [](const std::string& c) { return c.starts_with("ShowVoiceList"); });
        EXPECT_EQ(redrawn, r.redraws);
        ui().checked[MenuItem::OptionsConfirmEdit] = false;
    }
    EXPECT_EQ(EditOpName(7), "Error");
    EXPECT_EQ(EditOpName(-1), "Error");
}

TEST_F(EditOperationsTest, StoringAVoiceKeepsItsPlaceAlsoWhenItIsLast) {
    const auto v = OpenSet(2, {0, 5, 9});
    const Bytes stored = BuildVoice(10, 2, "STORED", 77);  // another mode: another length
    for (int place : {3, 2, 1}) {
        const Bytes before = WorkingCopy();
        Select({}, place);
        ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpRemoveCurrent), 0);
        ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpInsert, stored.data(), static_cast<std::int32_t>(stored.size())),
                  0);
        std::vector<Bytes> expect = v;
        expect[static_cast<std::size_t>(place - 1)] = stored;
        ExpectSet(expect);
        EXPECT_EQ(VoiceName(WorkingCopy().data() + VoiceSet().VoiceIndex[static_cast<std::size_t>(place)].offset),
                  "STORED    ");
        EXPECT_EQ(VoiceSet().FileChanged, 0);
        calls.clear();
        ASSERT_TRUE(prog.Exists(WorkingCopyName));
        prog.Write(WorkingCopyName, before);
        ASSERT_EQ(BuildVoiceIndex(WorkingCopyPath(), 2), 3);
    }
    EXPECT_TRUE(calls.empty());  // a store does not redraw the list
}

TEST_F(EditOperationsTest, StoringInATwoVoiceSetKeepsTheOtherVoice) {
    // Taking one voice out of two leaves one: the insert that follows must not
    // take that for a one-voice set and replace it.
    for (int place : {1, 2}) {
        const auto v = OpenSet(1, {0, 5});
        const Bytes stored = BuildVoice(8, 1, "STORED");
        Select({}, place);
        ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpRemoveCurrent), 0);
        ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpInsert, stored.data(), static_cast<std::int32_t>(stored.size())),
                  0);
        std::vector<Bytes> expect = v;
        expect[static_cast<std::size_t>(place - 1)] = stored;
        ExpectSet(expect);
    }
}

TEST_F(EditOperationsTest, InAOneVoiceSetAStoreReplacesTheFile) {
    OpenSet(1, {0});
    const Bytes stored = BuildVoice(2, 1, "BIGGER");
    Select({}, 1);
    EXPECT_EQ(EditVoiceData(TagVoiceList, EditOpRemoveCurrent), 0);
    EXPECT_EQ(EditVoiceData(TagVoiceList, EditOpInsert, stored.data(), static_cast<std::int32_t>(stored.size())), 0);
    ExpectSet({stored});
    EXPECT_EQ(VoiceSet().VoiceIndex[2].offset, 1564);
}

TEST_F(EditOperationsTest, OnlyWholeVoicesOfTheSetsModelGoIntoASet) {
    const auto v = OpenSet(1, {0, 5});
    services.clock.stepPerRead = 0.5;
    Bytes brokenEnd = BuildVoice(3, 1);
    brokenEnd.back() = 0;
    const struct {
        const char* what;
        Bytes bytes;
        const char* status;
        const char* message;
    } cases[] = {
        {"a multi", BuildMulti(1, "M", 0), "Please change your selection so that it only includes voice data", ""},
        {"a voice and a waveform", Concat({BuildVoice(0, 1), BuildWaveform(0, "W", 0, 1)}),
         "Please change your selection so that it only includes voice data", ""},
        {"an SY99 voice", BuildVoice(0, 2), "", "Error reading voice data "},
        {"a voice without its end", brokenEnd, "", "Error reading voice data "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int op : {EditOpInsert, EditOpInsertReceived}) {
            ui().statuses.clear();
            ui().boxes.clear();
            Select({}, 2);
            EXPECT_EQ(EditVoiceData(TagVoiceList, op, c.bytes.data(), static_cast<std::int32_t>(c.bytes.size())), -1);
            if (*c.status) {
                EXPECT_EQ(ui().statuses[1], c.status);
            }
            if (*c.message) {
                EXPECT_TRUE(ui().Showed(c.message));
            }
            ExpectSet(v);
            EXPECT_EQ(VoiceSet().FileChanged, 0);
        }
    }
}

TEST_F(EditOperationsTest, ReceivedVoicesOfTheOtherModelAreRefusedWithTheReason) {
    const auto v = OpenSet(1, {0, 5});
    Midi().SynthType = SynthSY99;  // the voices come from an SY99, the set is an SY77 set
    const Bytes received = BuildVoice(0, 2);
    Select({}, 1);
    EXPECT_EQ(
        EditVoiceData(TagVoiceList, EditOpInsertReceived, received.data(), static_cast<std::int32_t>(received.size())),
        -1);
    EXPECT_TRUE(ui().Showed("The voices to paste are in SY99 format but the open set is in SY77 format"));
    ExpectSet(v);
}

TEST_F(EditOperationsTest, APastedClipHoldingAMultiInsertsNothingAndChangesNothing) {
    Midi().SynthType = SynthSY77;
    FillPatchBuffer({BuildVoice(0, 1, "A"), BuildMulti(1, "MULTI", 2)});
    const auto v = OpenSet(1, {0, 5});
    services.clock.stepPerRead = 0.5;
    // Copy both buffer entries into the clip store, then paste into the set.
    PatchBuffer().List1[1].selected = {true, true};
    ASSERT_EQ(EditVoiceData(TagSYBuffer, EditOpCopy), 0);
    Select({}, 1);
    EXPECT_EQ(EditVoiceData(TagVoiceList, EditOpPaste), -1);
    EXPECT_EQ(ui().statuses[ui().statuses.size() - 2],
              "Please change your selection so that it only includes voice data");
    ExpectSet(v);
    EXPECT_EQ(VoiceSet().FileChanged, 0);
}

TEST_F(EditOperationsTest, APasteWithAnEmptyClipTakesTheWholePatchBuffer) {
    Midi().SynthType = SynthSY99;
    const Bytes a = BuildVoice(9, 2, "A"), b = BuildVoice(10, 2, "B");
    FillPatchBuffer({a, b});
    const auto v = OpenSet(2, {0, 5});
    // A drop of the buffer list with nothing selected copies nothing ...
    ASSERT_EQ(EditVoiceData(TagSYBuffer, EditOpCopy), 0);
    EXPECT_EQ(Edits().ClipStoreUsed, 0);
    EXPECT_FALSE(ui().MenuEnabled(MenuItem::EditPaste));
    // ... and the paste inserts the whole buffer before the current voice.
    Select({}, 2);
    ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpPaste), 0);
    ExpectSet({v[0], a, b, v[1]});
}

TEST_F(EditOperationsTest, TheClipStoreGrowsPastItsOldSize) {
    // 50 four-element voices: 78200 bytes, more than the 65536 the clip
    // store once held.
    std::vector<int> modes(50, 2);
    const auto v = OpenSet(1, modes);
    for (auto& row : VoiceSet().VoiceIndex) row.mark = 0;
    for (int i = 1; i <= 50; ++i) VoiceSet().VoiceIndex[static_cast<std::size_t>(i)].mark = -1;
    ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpCopy), 0);
    EXPECT_EQ(Edits().ClipStoreUsed, 50 * 1564);
    Select({}, 1);
    ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpPaste), 0);
    std::vector<Bytes> expect = v;
    expect.insert(expect.end(), v.begin(), v.end());
    ExpectSet(expect);
}

TEST_F(EditOperationsTest, ADropOfReceivedVoicesMarksTheSetChanged) {
    const auto v = OpenSet(1, {0, 5});
    const Bytes received = BuildSet(1, {3, 8});
    Select({}, 2);
    ASSERT_EQ(
        EditVoiceData(TagVoiceList, EditOpInsertReceived, received.data(), static_cast<std::int32_t>(received.size())),
        0);
    ExpectSet({v[0], received, v[1]});
    EXPECT_EQ(VoiceSet().FileChanged, -1);
    EXPECT_EQ(calls.back(), "ShowVoiceList 1,2");
}

TEST_F(EditOperationsTest, ThePatchBufferCanBeEmptiedAndKeepsItsListInStep) {
    Midi().SynthType = SynthSY77;
    const Bytes sample = Concat({BuildSdsSample(2, 3), BuildSample(2, "SNARE")});
    FillPatchBuffer({BuildVoice(0, 1, "ONE"), sample, BuildWaveform(4, "WAVE", 0, 3)});
    PatchListModel& list = PatchBuffer().List1[1];
    ASSERT_EQ(list.rows[1], "(SA 1  3)   SNARE   ");

    // Cut the middle entry (the sample): rows are newest first.
    list.selected = {false, true, false};
    list.listIndex = 1;
    ASSERT_EQ(EditVoiceData(TagSYBuffer, EditOpCut), 0);
    EXPECT_EQ(Edits().ClipStore, sample);
    EXPECT_EQ(PatchBuffer().EntryCount(), 2);
    EXPECT_EQ(list.rows, (std::vector<std::string>{"(WV 1  5)   WAVE    ", "(VC 1  1)   ONE       "}));

    // Cut everything left: the buffer and its list are empty.
    list.selected = {true, true};
    ASSERT_EQ(EditVoiceData(TagSYBuffer, EditOpCut), 0);
    EXPECT_EQ(PatchBuffer().SYBufferUsed, 0);
    EXPECT_EQ(PatchBuffer().EntryCount(), 0);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_TRUE(PatchBuffer().synthListFocused);

    // Paste with nothing selected appends the clip at the end, whatever it holds.
    ASSERT_EQ(EditVoiceData(TagSYBuffer, EditOpPaste), 0);
    EXPECT_EQ(PatchBuffer().EntryCount(), 2);
    EXPECT_EQ(list.rows, (std::vector<std::string>{"(WV 1  5)   WAVE    ", "(VC 1  1)   ONE       "}));
}

TEST_F(EditOperationsTest, APasteAtTheEndOfThePatchBufferTakesTheClipOnly) {
    // With nothing selected in the buffer list and an empty clip store, a
    // paste has nothing to add: the buffer does not take a second copy of itself.
    Midi().SynthType = SynthSY77;
    const Bytes a = BuildVoice(0, 1, "A"), b = BuildVoice(5, 1, "B");
    FillPatchBuffer({a, b});
    ASSERT_EQ(Edits().ClipStoreUsed, 0);
    ASSERT_EQ(EditVoiceData(TagSYBuffer, EditOpPaste), 0);
    EXPECT_EQ(
        Bytes(PatchBuffer().SYBufferStore.begin(), PatchBuffer().SYBufferStore.begin() + PatchBuffer().SYBufferUsed),
        Concat({a, b}));
    EXPECT_EQ(PatchBuffer().EntryCount(), 2);
    EXPECT_EQ(PatchBuffer().List1[1].ListCount(), 2);
}

TEST_F(EditOperationsTest, AClearedPatchBufferTakesAPaste) {
    // A fresh block leaves no entries of the old one behind in the index.
    Midi().SynthType = SynthSY77;
    const Bytes a = BuildVoice(0, 1, "A");
    FillPatchBuffer({a, BuildVoice(5, 1, "B")});
    PatchBuffer().List1[1].selected = {false, true};  // A, the oldest entry, is the bottom row
    ASSERT_EQ(EditVoiceData(TagSYBuffer, EditOpCopy), 0);
    PatchBuffer().List1[1].Clear();  // PatchView's Clear
    ASSERT_FALSE(AllocSYBuffer(16384));
    ASSERT_EQ(EditVoiceData(TagSYBuffer, EditOpPaste), 0);
    EXPECT_EQ(PatchBuffer().EntryCount(), 1);
    EXPECT_EQ(
        Bytes(PatchBuffer().SYBufferStore.begin(), PatchBuffer().SYBufferStore.begin() + PatchBuffer().SYBufferUsed),
        a);
    EXPECT_EQ(PatchBuffer().List1[1].rows, (std::vector<std::string>{"(VC 1  1)   A         "}));
}

TEST_F(EditOperationsTest, AnInsertWithoutACurrentVoiceInTheSetIsRefused) {
    // A current item outside 1..n+1 has no place to insert at: the edit
    // fails rather than report a paste or a store that put nothing in.
    const auto v = OpenSet(1, {0, 5});
    const Bytes voice = BuildVoice(3, 1, "NEW");
    for (int current : {0, 4}) {
        SCOPED_TRACE(current);
        Select({1}, 1);
        ASSERT_EQ(EditVoiceData(TagVoiceList, EditOpCopy), 0);
        Select({}, current);
        EXPECT_EQ(EditVoiceData(TagVoiceList, EditOpPaste), -1);
        EXPECT_EQ(
            EditVoiceData(TagVoiceList, EditOpInsertReceived, voice.data(), static_cast<std::int32_t>(voice.size())),
            -1);
        EXPECT_TRUE(ui().Showed("Edit operation failed"));
        ExpectSet(v);
        EXPECT_EQ(VoiceSet().FileChanged, 0);
    }
}

TEST_F(EditOperationsTest, NoPatchBufferNoEdit) {
    EXPECT_EQ(EditVoiceData(TagSYBuffer, EditOpDelete), -1);
}

}  // namespace
}  // namespace corvane
