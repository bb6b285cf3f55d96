// Committing the editor buffers, building the voice's bulk messages and
// storing the loaded voice back at its place in the working copy.

#include "VoiceStoreTestSupport.h"
#include "support/Fixtures.h"
#include "voicedata/ParamChange.h"

namespace corvane {
namespace {

using namespace test;

class VoiceStoreTest : public LoadedVoiceFixture {};

// Loading then building an unchanged voice gives its record back byte for
// byte, whichever editor was last chosen, and storing it writes nothing.
TEST_F(VoiceStoreTest, UnchangedVoiceOfEveryModeBuildsBackAndIsNotWritten) {
    for (int model : {1, 2}) {
        for (int mode = 0; mode < VoiceModeCount; ++mode) {
            SCOPED_TRACE(testing::Message() << "model " << model << " mode " << mode);
            Loaded() = LoadedVoice{};
            const Bytes set = BuildSet(model, {5, mode, 0});
            UseSet(model, set);
            ASSERT_EQ(Load(2), SetupOk);
            const Bytes record = RecordOf(2);
            const std::vector<int> buttons = mode == DrumMode ? std::vector<int>{-1, 1} : std::vector<int>{-1, 1, 2};
            for (int button : buttons) {
                if (button == 2) Select_Element_Buffer(mode, 1);
                ProgramGlobals().LastEditorButton = static_cast<std::int16_t>(button);
                CommitEditorBuffers(mode);
                Bytes built;
                const int sum = BuildVoiceBulkMessage(built, mode);
                EXPECT_EQ(built, record) << "button " << button;
                const std::size_t length = static_cast<std::size_t>(LayoutOfMode(mode).length);
                EXPECT_EQ(sum, record[length - 2] + (model == 2 ? record[record.size() - 2] : 0));
            }
            VoiceSet().VoiceChanged = -1;
            VoiceSet().FileChanged = 0;
            EXPECT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
            EXPECT_EQ(Stores(), 0);
            EXPECT_EQ(WorkingCopy(), set);
            EXPECT_EQ(VoiceSet().VoiceChanged, -1);  // an unchanged voice keeps the mark
            EXPECT_EQ(VoiceSet().FileChanged, 0);
            EXPECT_TRUE(ui().boxes.empty());
        }
    }
}

TEST_F(VoiceStoreTest, RealSY77VoiceBuildsBackByteForByte) {
    Bytes dump;
    ASSERT_TRUE(ReadFixture(RealSY77Voice, dump));
    ASSERT_EQ(dump.size(), 587u);
    UseSet(1, dump);
    ASSERT_EQ(Load(1), SetupOk);
    ProgramGlobals().LastEditorButton = 1;
    CommitEditorBuffers(8);
    Bytes built;
    EXPECT_EQ(BuildVoiceBulkMessage(built, 8), dump[585]);
    EXPECT_EQ(built, dump);
}

// The SY99 part of a voice with elements: the effect inputs and waves of
// each slot at their offsets, in slot order.
TEST_F(VoiceStoreTest, SY99PartsPutEveryElementsInputAndWaveInPlace) {
    struct Case {
        int mode;
        std::size_t voiceLength, partLength;
        std::vector<std::size_t> inputs, waves;
    };
    for (const Case& c :
         {Case{9, 1074, 129, {99, 103, 107, 111}, {115, 118, 121, 124}}, Case{8, 587, 115, {99, 103}, {107, 110}}}) {
        SCOPED_TRACE(c.mode);
        UseSet(2, BuildSet(2, {c.mode}));
        ASSERT_EQ(Load(1), SetupOk);
        LoadedVoice& lv = Loaded();
        for (std::size_t s = 1; s <= c.inputs.size(); ++s) {
            lv.CurSY99EffectInputs[s] = SY99EffectInput{{Byte(10 * s), Byte(10 * s + 1), Byte(10 * s + 2), 3}};
            lv.CurSY99ElementWaves[s] = SY99ElementWave{{Byte(40 + s), 1, Byte(50 + s)}};
        }
        Bytes built;
        const int sum = BuildVoiceBulkMessage(built, c.mode);
        ASSERT_EQ(built.size(), c.voiceLength + c.partLength);
        const Bytes part = Slice(built, c.voiceLength, c.partLength);
        EXPECT_TRUE(HasIdentifier(part.data(), part.size(), IdSY99Extra));
        for (std::size_t s = 1; s <= c.inputs.size(); ++s) {
            EXPECT_EQ(Slice(part, c.inputs[s - 1], 4), Of(lv.CurSY99EffectInputs[s])) << s;
            EXPECT_EQ(Slice(part, c.waves[s - 1], 3), Of(lv.CurSY99ElementWaves[s])) << s;
            EXPECT_EQ(lv.CurSY99EffectInputsSaved[s], lv.CurSY99EffectInputs[s]);
        }
        EXPECT_TRUE(MessageChecksumOk(built.data(), c.voiceLength));
        EXPECT_TRUE(MessageChecksumOk(part.data(), part.size()));
        EXPECT_EQ(part.back(), SysexEnd);
        EXPECT_EQ(sum, built[c.voiceLength - 2] + part[c.partLength - 2]);
    }
}

TEST_F(VoiceStoreTest, DrumVoiceBuildsItsMessageAndSY99Part) {
    for (int model : {1, 2}) {
        SCOPED_TRACE(model);
        UseSet(model, BuildSet(model, {10}));
        ASSERT_EQ(Load(1), SetupOk);
        LoadedVoice& lv = Loaded();
        lv.CurDrumVoice[DrumVoiceMsg::Key(60) + DrumKeyData::Volume] = 99;
        lv.CurSY99EffectBlock[SY99EffectBlock::LinkMode] = 2;
        Bytes built;
        BuildVoiceBulkMessage(built, DrumMode);
        ASSERT_EQ(built.size(), model == 1 ? 588u : 1220u);
        EXPECT_EQ(built[586], Calc_Checksum(built.data(), 588, 7, 2));
        EXPECT_EQ(built[DrumVoiceMsg::Key(60) + DrumKeyData::Volume], 99);
        EXPECT_EQ(lv.CurDrumVoiceSaved, lv.CurDrumVoice);
        EXPECT_EQ(lv.CurElementCount, 0);
        if (model == 2) {
            EXPECT_EQ(built[1218], Calc_Checksum(built.data() + 588, 632, 7, 2));
            EXPECT_EQ(built[588 + SY99EffectBlock::LinkMode], 2);
            EXPECT_EQ(built[1219], SysexEnd);
        }
    }
}

TEST_F(VoiceStoreTest, CommitWritesTheLastEditorsWorkIntoTheLoadedVoice) {
    UseSet(1, BuildSet(1, {9}));
    ASSERT_EQ(Load(1), SetupOk);
    LoadedVoice& lv = Loaded();

    // Slot 3 of mode 9 is AWM element 1.
    Select_Element_Buffer(9, 3);
    lv.AwmEditBuffer[10] = 77;
    ProgramGlobals().LastEditorButton = 4;
    EXPECT_EQ(CommitEditorBuffers(9), CommitDone);
    EXPECT_EQ(lv.CurAwmElements[1], lv.AwmEditBuffer);
    EXPECT_EQ(lv.ChecksumTable[5][0], Fingerprint(lv.AwmEditBuffer));

    // The common editor changed the header of slot 4, AWM element 2.
    lv.SlotElementHeaders[4][0] = 5;
    ProgramGlobals().LastEditorButton = 1;
    EXPECT_EQ(CommitEditorBuffers(9), CommitDone);
    EXPECT_EQ(lv.CurAwmElementHeaders[2], lv.SlotElementHeaders[4]);
    EXPECT_EQ(lv.ChecksumTable[6][1], Fingerprint(lv.SlotElementHeaders[4]));
    EXPECT_EQ(lv.ChecksumTable[4][2], Fingerprint(lv.SlotElementHeaders[4]));

    // The AWM output window changed the level in slot 3's header, AWM
    // element 1, and an element button came last: the change is kept too.
    lv.SlotElementHeaders[3][ElementHeader::Level] = 33;
    ProgramGlobals().LastEditorButton = 4;
    EXPECT_EQ(CommitEditorBuffers(9), CommitDone);
    EXPECT_EQ(lv.CurAwmElementHeaders[1], lv.SlotElementHeaders[3]);
    EXPECT_EQ(lv.CurAwmElementHeaders[1][ElementHeader::Level], 33);

    lv.SlotElementKind[2] = "Xyz";
    EXPECT_EQ(CommitEditorBuffers(9), CommitDone);
    EXPECT_TRUE(ui().Showed("Error in updating buffer"));
}

// Two edits whose changes cancel in the checksum still make a changed voice:
// the bytes decide, not the sum.
TEST_F(VoiceStoreTest, EditsThatCancelInTheSumAreStored) {
    const Bytes set = BuildSet(1, {0, 0});
    UseSet(1, set);
    ASSERT_EQ(Load(1), SetupOk);
    LoadedVoice& lv = Loaded();
    const Byte a = lv.CurVoiceCommon[30], b = lv.CurVoiceCommon[31];
    ASSERT_LT(a, 127);
    ASSERT_GT(b, 0);
    ApplyParamChange(2, 0, 0, 41, 0, static_cast<std::int16_t>(a + 1));
    ApplyParamChange(2, 0, 0, 42, 0, static_cast<std::int16_t>(b - 1));
    Bytes built;
    const int sum = BuildVoiceBulkMessage(built, 0);
    ASSERT_EQ(sum, lv.ChecksumTable[0][0] + lv.ChecksumTable[11][0]);  // the sums cannot tell

    VoiceSet().FileChanged = 0;
    EXPECT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
    EXPECT_EQ(Stores(), 1);
    EXPECT_EQ(RecordOf(1)[43 + 30], a + 1);
    EXPECT_EQ(RecordOf(1)[43 + 31], b - 1);
    EXPECT_EQ(RecordOf(2), Slice(set, 466, 466));
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_EQ(VoiceSet().FileChanged, -1);
    EXPECT_EQ(ui().status, " Voice Saved ");
}

// The voice goes back to its own place, not to the voice the list shows as
// current; the list's current voice stays.
TEST_F(VoiceStoreTest, VoiceIsStoredAtItsOwnPlace) {
    const Bytes set = BuildSet(2, {0, 8, 5});
    UseSet(2, set);
    ASSERT_EQ(Load(2), SetupOk);
    VoiceSet().VoiceIndex[0].mark = 3;
    ApplyParamChange(2, 0, 0, 1, 0, 'Q');
    ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
    EXPECT_EQ(VoiceSet().VoiceCount(), 3);
    EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 3);
    EXPECT_EQ(VoiceSet().VoiceNames[2], "QOICE 002 ");
    EXPECT_EQ(RecordOf(1), Slice(set, 0, 466 + 108));
    EXPECT_EQ(RecordOf(3), Slice(set, 466 + 108 + 587 + 115, 221 + 108));
    EXPECT_TRUE(MessageChecksumOk(RecordOf(2).data(), 587));

    // Stored again later: compared with what was stored, not with the first read.
    ApplyParamChange(2, 0, 0, 1, 0, 'V');
    ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
    EXPECT_EQ(RecordOf(2), Slice(set, 466 + 108, 587 + 115));
    EXPECT_EQ(Stores(), 2);
}

// An edit of the set before the voice moved it: the voice is found where it
// now stands. A voice no longer in the set is not written over another.
TEST_F(VoiceStoreTest, VoiceMovedOrRemovedByAnEditOfTheSet) {
    const Bytes v1 = BuildVoice(0, 1, "FIRST", 1), v2 = BuildVoice(8, 1, "SECOND", 2);
    UseSet(1, Concat({v1, v2, v1}));
    ASSERT_EQ(Load(2), SetupOk);
    ApplyParamChange(2, 0, 0, 1, 0, 'Z');

    // Voice 1 cut: the loaded voice is voice 1 now.
    prog.Write(WorkingCopyName, Concat({v2, v1}));
    BuildVoiceIndex(WorkingCopyPath(), 1);
    ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
    EXPECT_EQ(VoiceSet().VoiceNames[1], "ZECOND    ");
    EXPECT_EQ(RecordOf(2), v1);

    // The voice cut from the set: nothing is written, the edit stays.
    ApplyParamChange(2, 0, 0, 2, 0, 'Y');
    prog.Write(WorkingCopyName, Concat({v1, v1}));
    BuildVoiceIndex(WorkingCopyPath(), 1);
    EXPECT_FALSE(SaveVoiceToFile(SaveVoiceNoQuestion));
    EXPECT_EQ(WorkingCopy(), Concat({v1, v1}));
    EXPECT_EQ(VoiceSet().VoiceChanged, -1);
    EXPECT_TRUE(
        ui().Showed("The voice being edited is no longer at its place in the open file, so it could not be saved"));
}

// The set rewritten so that the voice, as it was loaded, stands twice and
// neither copy at its place: no guess between them, the store is refused
// and the set stays as it is; the edit stays with the loaded voice.
TEST_F(VoiceStoreTest, AVoiceStandingTwiceAwayFromItsPlaceIsStoredOverNeither) {
    const Bytes v1 = BuildVoice(0, 1, "FIRST", 1), v2 = BuildVoice(8, 1, "SECOND", 2);
    const struct {
        const char* what;
        Bytes set;
    } cases[] = {
        {"first and last", Concat({v2, v1, v2})},
        {"both after its place", Concat({v1, v1, v2, v2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded() = LoadedVoice{};
        ui().boxes.clear();
        UseSet(1, Concat({v1, v2, v1}));
        ASSERT_EQ(Load(2), SetupOk);
        ApplyParamChange(2, 0, 0, 1, 0, 'Z');

        prog.Write(WorkingCopyName, c.set);
        BuildVoiceIndex(WorkingCopyPath(), 1);
        EXPECT_FALSE(SaveVoiceToFile(SaveVoiceNoQuestion));
        EXPECT_EQ(WorkingCopy(), c.set);
        EXPECT_EQ(Stores(), 0);
        EXPECT_EQ(VoiceSet().VoiceChanged, -1);
        EXPECT_EQ(Loaded().CurVoiceHeader[VoiceHeader::Name], 'Z');
        EXPECT_TRUE(
            ui().Showed("The voice being edited is no longer at its place in the open file, so it could not be saved"));
    }
}

TEST_F(VoiceStoreTest, FailedStoreKeepsTheVoiceInTheWorkingCopyAndItsChanges) {
    const Bytes set = BuildSet(1, {0, 5});
    UseSet(1, set);
    ASSERT_EQ(Load(2), SetupOk);
    ApplyParamChange(2, 0, 0, 1, 0, 'F');
    ui().SetStatus("before");
    files.failReplace = [](const std::string& path) { return path == WorkingCopyPath(); };
    EXPECT_FALSE(SaveVoiceToFile(SaveVoiceNoQuestion));
    EXPECT_TRUE(ui().Showed("Save Failed "));
    EXPECT_EQ(ui().boxes.back().icon, MsgIcon::Exclamation);
    EXPECT_EQ(WorkingCopy(), set);
    EXPECT_EQ(VoiceSet().VoiceCount(), 2);
    EXPECT_EQ(VoiceSet().VoiceChanged, -1);
    EXPECT_EQ(ui().status, "before");

    // Opening another voice keeps this one loaded, with its change.
    ui().answers = {MsgAnswer::Yes};
    EXPECT_EQ(Load(1), SetupCancelled);
    EXPECT_EQ(Loaded().CurVoiceHeader[VoiceHeader::Name], 'F');

    files.Clear();
    EXPECT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
    EXPECT_EQ(VoiceSet().VoiceNames[2], "FOICE 002 ");
}

// The voice was taken out but the new message could not go in: the set is
// put back as it was, and the user is told to save under another name.
TEST_F(VoiceStoreTest, FailedInsertAfterTheRemovalPutsTheVoiceBackAndSaysSo) {
    const Bytes set = BuildSet(1, {0, 5, 8});
    UseSet(1, set);
    ASSERT_EQ(Load(2), SetupOk);
    ApplyParamChange(2, 0, 0, 1, 0, 'F');
    ui().SetStatus("before");
    int writes = 0;
    files.failReplace = [&](const std::string& path) { return path == WorkingCopyPath() && ++writes == 2; };
    EXPECT_FALSE(SaveVoiceToFile(SaveVoiceNoQuestion));
    ASSERT_EQ(writes, 3);  // removed, insert refused, put back
    EXPECT_FALSE(ui().Showed("Save Failed "));
    EXPECT_TRUE(ui().Showed("Couldn't save voice - save the file with a new name to avoid corrupting the original"));
    EXPECT_EQ(ui().boxes.back().icon, MsgIcon::Critical);
    EXPECT_EQ(WorkingCopy(), set);
    EXPECT_EQ(VoiceSet().VoiceCount(), 3);
    EXPECT_EQ(VoiceSet().VoiceChanged, -1);
    EXPECT_EQ(ui().status, "before");
}

// In a set of one voice the store replaces the set whole: when that write
// and the put-back fail, the working copy still holds the voice.
TEST_F(VoiceStoreTest, FailedStoreIntoASetOfOneLosesNothing) {
    const Bytes set = BuildSet(1, {0});
    UseSet(1, set);
    ASSERT_EQ(Load(1), SetupOk);
    ApplyParamChange(2, 0, 0, 1, 0, 'F');
    files.failReplace = [](const std::string& path) { return path == WorkingCopyPath(); };
    EXPECT_FALSE(SaveVoiceToFile(SaveVoiceNoQuestion));
    EXPECT_EQ(WorkingCopy(), set);
    EXPECT_EQ(VoiceSet().VoiceCount(), 1);
    EXPECT_FALSE(VoiceSet().Lost.Any());
    EXPECT_EQ(VoiceSet().VoiceChanged, -1);
}

TEST_F(VoiceStoreTest, QuestionsAndAnswers) {
    struct Case {
        std::int16_t ask;
        MsgAnswer answer;
        std::string text;  // "" for no question
        MsgButtons buttons;
        bool result, stored;
        std::int16_t voiceChanged;
        std::vector<std::string> listCalls;
    };
    const std::string q = " has changed\r\n Save Changes ?";
    const std::vector<Case> cases = {
        {-1, MsgAnswer::Yes, "PIANO     " + q, MsgButtons::YesNoCancel, true, true, 0, {"minimised"}},
        {-1, MsgAnswer::No, "PIANO     " + q, MsgButtons::YesNoCancel, true, false, 0, {}},
        {-1, MsgAnswer::Cancel, "PIANO     " + q, MsgButtons::YesNoCancel, false, false, -1, {}},
        {-2, MsgAnswer::Yes, "PIANO" + q, MsgButtons::YesNo, true, true, 0, {"normal", "minimised"}},
        {-2, MsgAnswer::No, "PIANO" + q, MsgButtons::YesNo, true, false, 0, {"normal"}},
        {0, MsgAnswer::Yes, "", MsgButtons::Ok, true, true, 0, {}},
        {5, MsgAnswer::Yes, "", MsgButtons::Ok, false, false, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ask " << c.ask << " answer " << static_cast<int>(c.answer));
        Loaded() = LoadedVoice{};
        VoiceSet().VoiceChanged = 0;
        const Bytes set = BuildSet(1, {0});
        UseSet(1, set);
        ASSERT_EQ(Load(1), SetupOk);
        ApplyParamChange(2, 0, 0, 1, 0, 'P');
        for (int i = 2; i <= 10; ++i) ApplyParamChange(2, 0, 0, static_cast<std::int16_t>(i), 0, "PIANO     "[i - 1]);
        Loaded().CurVoiceName = "PIANO     ";
        std::vector<std::string> listCalls;
        ProgramWiring().SetVoiceListMinimised = [&](bool m) { listCalls.push_back(m ? "minimised" : "normal"); };
        ui().boxes.clear();
        ui().answers = {c.answer};
        ui().statuses.clear();

        EXPECT_EQ(SaveVoiceToFile(c.ask), c.result);
        if (c.text.empty()) {
            EXPECT_TRUE(ui().boxes.empty());
        } else {
            ASSERT_EQ(ui().boxes.size(), 1u);
            EXPECT_EQ(ui().boxes[0].text, c.text);
            EXPECT_EQ(ui().boxes[0].buttons, c.buttons);
        }
        EXPECT_EQ(Stores(), c.stored ? 1 : 0);
        EXPECT_EQ(WorkingCopy() != set, c.stored);
        if (c.stored) {
            // In this order, other texts between them.
            auto at = ui().statuses.begin();
            for (const char* text : {"Saving PIANO     ", " Please Wait - Saving Voice ", " Voice Saved "}) {
                at = std::find(at, ui().statuses.end(), text);
                EXPECT_NE(at, ui().statuses.end()) << text;
            }
        }
        EXPECT_EQ(VoiceSet().VoiceChanged, c.voiceChanged);
        EXPECT_EQ(listCalls, c.listCalls);
    }
}

TEST_F(VoiceStoreTest, WaveEditorClosesBeforeTheVoiceIsCommitted) {
    UseSet(1, BuildSet(1, {5}));
    ASSERT_EQ(Load(1), SetupOk);
    Select_Element_Buffer(5, 1);
    ProgramGlobals().LastEditorButton = 2;
    Loaded().AwmEditBuffer[3] = 1;
    VoiceSet().VoiceChanged = -1;
    bool committedWhenClosed = true;
    ProgramWiring().Unload_Wave_Sample_Editor = [&] { committedWhenClosed = Loaded().CurAwmElements[1][3] == 1; };
    ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
    EXPECT_FALSE(committedWhenClosed);
    EXPECT_EQ(RecordOf(1)[107 + 3], 1);
}

TEST_F(VoiceStoreTest, NoVoiceLoadedStoresNothing) {
    UseSet(1, BuildSet(1, {0}));
    EXPECT_TRUE(SaveVoiceToFile(-1));
    EXPECT_TRUE(ui().boxes.empty());
    Bytes built;
    EXPECT_EQ(BuildVoiceBulkMessage(built, 11), 0);
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(ui().Showed("Can't read Voice to Output String"));
}

}  // namespace
}  // namespace corvane
