// The question about the changed loaded voice on the Voice List's own roads:
// a rename, a double click on another voice, a move of voices by the name
// box and the Edit keys each ask it at most once, before the set is read or
// changed, and no Yes ends in a failure box. Real widgets, real message
// boxes answered as they come, the simulated synthesizer on the virtual bus.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "DataFiles.h"
#include "VoiceListDragFixture.h"
#include "editors/common/ui/Common_Editor.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/ui/ScrollBarParts.h"
#include "shell/EditorToolbar.h"
#include "shell/MainMenus.h"
#include "shell/VoiceList.h"
#include "shell/VoiceRename.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"

namespace corvane {
namespace {

using test::Bytes;
using test::EveryBoxAnswered;
using test::MidiBytes;
using test::Name;
using test::VoiceListDevice;

std::string ModelName(int model) {
    return model == SynthSY77 ? "SY77" : "SY99";
}

// The question as SaveVoiceToFile asks it: with Yes, No and Cancel the name
// as stored (ten characters), with Yes and No without its trailing blanks.
std::string AskedWithCancel(const std::string& name) {
    return name + " has changed" + NL() + " Save Changes ?";
}
std::string AskedYesNo(const std::string& name) {
    return TrimmedRight(name) + " has changed" + NL() + " Save Changes ?";
}

class ChangedVoiceTest : public test::VoiceListDragDropTest {
protected:
    static constexpr int Item = 3;  // voice 4 of the mixed set, "1 AFM Poly" (mode 3)
    static constexpr int Count = 20;

    // A mixed set of `model`, then voice 4 opened by a double click.
    void OpenSet(int model) {
        // The mode change takes its start values from the program's data files.
        ASSERT_TRUE(WriteProgramDataFiles(dir.path()));
        Open(test::BuildMixedSet(model, Count), model);
    }
    void OpenVoice4() {
        DoubleClick(Item);
        ASSERT_EQ(Loaded().VoiceLoaded, -1);
        ASSERT_EQ(Loaded().CurVoiceMode, 3);
        ASSERT_EQ(VoiceSet().VoiceChanged, 0);
        before = Voices();
    }
    // The voice volume stepped by an arrow of its slider in the common
    // editor, opened from the toolbar, and stepped back by the other: the
    // voice is marked changed and its bytes are as stored.
    void ChangeAndSetBack() {
        QTest::mouseClick(w().Editor_Button(CommonButton), Qt::LeftButton);
        auto* common = w().Windows().WindowAs<Common_Editor>("Common_Editor");
        ASSERT_NE(common, nullptr);
        ValueSlider* slider = common->VScroll1[0];
        const int value = slider->Value();
        std::pair arrows{QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine};
        test::ClickScrollBarPart(slider, arrows.first);
        if (slider->Value() == value) {  // at the end of its range that way
            std::swap(arrows.first, arrows.second);
            test::ClickScrollBarPart(slider, arrows.first);
        }
        ASSERT_NE(slider->Value(), value);
        test::ClickScrollBarPart(slider, arrows.second);
        ASSERT_EQ(slider->Value(), value);
        ASSERT_EQ(VoiceSet().VoiceChanged, -1);
    }
    // The Voice List restored from its icon: the caption's library form.
    void RestoreList() {
        frame()->showNormal();
        ASSERT_TRUE(IsLibraryCaption(w().windowTitle().toStdString())) << w().windowTitle().toStdString();
    }
    Bytes WorkingCopy() { return dir.Read(WorkingCopyName); }

    std::vector<Bytes> before;  // the set's voices as the voice was opened
};

class ChangedVoiceFoundAsStoredTest : public ChangedVoiceTest, public ::testing::WithParamInterface<int> {};

// Enter in the name box over the opened voice, changed and set back: the
// voice is opened again first, which asks once; the Yes finds it as stored,
// writes nothing, and the rename goes on.
TEST_P(ChangedVoiceFoundAsStoredTest, ARenameAsksOnceAndRenames) {
    ASSERT_NO_FATAL_FAILURE(OpenSet(GetParam()));
    ASSERT_NO_FATAL_FAILURE(OpenVoice4());
    ASSERT_NO_FATAL_FAILURE(ChangeAndSetBack());
    ASSERT_NO_FATAL_FAILURE(RestoreList());
    ASSERT_EQ(WorkingCopy(), test::Concat(before)) << "the change stays in the loaded voice";
    const std::size_t messages = midi.Bus().Sent(VoiceListDevice).size();

    EveryBoxAnswered boxes(QMessageBox::Yes);
    Rename("Pad");

    EXPECT_EQ(boxes.texts, std::vector<std::string>{AskedWithCancel(Name(Item + 1))});
    const std::string pad = "Pad       ";
    EXPECT_EQ(NameInSet(Item + 1), pad);
    const std::vector<Bytes> after = Voices();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t v = 0; v < after.size(); ++v) {
        if (v == Item) continue;
        EXPECT_EQ(after[v], before[v]) << "voice " << v + 1;
    }
    EXPECT_EQ(after[Item].size(), before[Item].size());
    EXPECT_EQ(Loaded().CurVoiceName, pad);
    EXPECT_EQ(status().toStdString(), Name(Item + 1) + " saved as Pad");
    EXPECT_EQ(w().windowTitle().toStdString(), "Corvane - Voice Editor and Librarian : (Edit -Pad       )");
    const std::vector<MidiBytes> names = test::PadNameChanges();
    const std::vector<MidiBytes> sent = SentSince(messages);
    ASSERT_GE(sent.size(), names.size());
    EXPECT_EQ(std::vector<MidiBytes>(sent.end() - static_cast<long>(names.size()), sent.end()), names);
    EXPECT_EQ(vl()->List1->item(Item)->text(), "Pad");
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
}

// A double click on another voice: the list asks once (Yes and No); the Yes
// finds the voice as stored, and the other voice opens. The voice opened is
// as the set holds it, so choosing a third voice asks nothing.
TEST_P(ChangedVoiceFoundAsStoredTest, ADoubleClickOnAnotherVoiceAsksOnceAndOpensIt) {
    ASSERT_NO_FATAL_FAILURE(OpenSet(GetParam()));
    ASSERT_NO_FATAL_FAILURE(OpenVoice4());
    ASSERT_NO_FATAL_FAILURE(ChangeAndSetBack());
    ASSERT_NO_FATAL_FAILURE(RestoreList());
    const Bytes set = WorkingCopy();

    EveryBoxAnswered boxes(QMessageBox::Yes);
    DoubleClick(6);  // voice 7

    EXPECT_EQ(boxes.texts, std::vector<std::string>{AskedYesNo(Name(Item + 1))});
    EXPECT_EQ(WorkingCopy(), set) << "nothing written";
    EXPECT_EQ(Loaded().CurVoiceName, Name(7));
    EXPECT_EQ(w().windowTitle().toStdString(), EditCaption(Name(7)));
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);

    frame()->showNormal();
    Click(9);  // voice 10 chosen
    EXPECT_EQ(boxes.texts.size(), 1u) << ::testing::PrintToString(boxes.texts);
    EXPECT_EQ(w().windowTitle().toStdString(), ChosenCaption(Name(10).substr(0, 10)));
    EXPECT_EQ(WorkingCopy(), set);
}

// The opened voice, changed and set back, moved by a drag of the name box
// onto voice 10: the cut and the paste are one action, which asks once. The
// Yes finds the voice as stored: it moves as it is, and keeps its mark.
TEST_P(ChangedVoiceFoundAsStoredTest, AMoveByTheNameBoxAsksOnceAndMovesTheVoice) {
    ASSERT_NO_FATAL_FAILURE(OpenSet(GetParam()));
    ASSERT_NO_FATAL_FAILURE(OpenVoice4());
    ASSERT_NO_FATAL_FAILURE(ChangeAndSetBack());
    ASSERT_NO_FATAL_FAILURE(RestoreList());
    ASSERT_EQ(Flagged(), std::vector<int>{Item + 1});

    EveryBoxAnswered boxes(QMessageBox::Yes);
    DragNameBox();
    OverList(At(9));
    DropOnMarker();

    EXPECT_EQ(boxes.texts, std::vector<std::string>{AskedWithCancel(Name(Item + 1))});
    std::vector<Bytes> expected = before;
    expected.erase(expected.begin() + Item);
    expected.insert(expected.begin() + 9, before[Item]);
    EXPECT_EQ(Voices(), expected);
    EXPECT_EQ(VoiceSet().VoiceChanged, -1);
    EXPECT_EQ(Edits().DragActive, 0);
    EXPECT_EQ(status().toStdString(), "Ready");
}

INSTANTIATE_TEST_SUITE_P(BothModels, ChangedVoiceFoundAsStoredTest, ::testing::Values(SynthSY77, SynthSY99),
                         [](const ::testing::TestParamInfo<int>& p) { return ModelName(p.param); });

// The opened voice 4, its mode changed and not stored, moved by a drag of
// the name box onto voice 10. The question comes once, before the cut: Yes
// stores the voice at its place and moves it, holding its new mode; No
// moves it as the file holds it; Cancel moves nothing.
class ModeChangedMoveTest : public ChangedVoiceTest, public ::testing::WithParamInterface<test::ModeChangeCase> {};

TEST_P(ModeChangedMoveTest, AsksOnceBeforeTheCutAndMovesTheVoiceAsAnswered) {
    const test::ModeChangeCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenSet(c.model));
    ASSERT_NO_FATAL_FAILURE(OpenVoice4());
    ASSERT_NO_FATAL_FAILURE(ChangeModeInModeEditor(c.newMode));
    ASSERT_NO_FATAL_FAILURE(RestoreList());
    ASSERT_EQ(Flagged(), std::vector<int>{Item + 1}) << "the opened voice is the one selected";
    const Bytes set = WorkingCopy();

    EveryBoxAnswered boxes(c.answer);
    DragNameBox();
    OverList(At(9));
    ASSERT_EQ(Current(), 10) << "the drop position";
    DropOnMarker();

    EXPECT_EQ(boxes.texts, std::vector<std::string>{AskedWithCancel(Name(Item + 1))});
    EXPECT_EQ(Edits().DragActive, 0);
    EXPECT_EQ(status().toStdString(), "Ready");
    if (c.answer == QMessageBox::Cancel) {
        EXPECT_EQ(WorkingCopy(), set) << "nothing moved";
        EXPECT_EQ(Loaded().VoiceLoaded, -1);
        EXPECT_EQ(Loaded().CurVoiceMode, c.newMode) << "the changed voice stays loaded";
        EXPECT_EQ(VoiceSet().VoiceChanged, -1);
        return;
    }
    // Voices 5 to 10 one place up, the moved voice after them.
    std::vector<Bytes> expected = before;
    expected.erase(expected.begin() + Item);
    if (c.answer == QMessageBox::Yes) {
        const Bytes stored(Loaded().RecordAsRead.begin(), Loaded().RecordAsRead.end());
        EXPECT_EQ(stored[VoiceHeader::Mode], c.newMode);
        EXPECT_NE(stored.size(), before[Item].size()) << "stored in its new mode";
        EXPECT_EQ(test::VoiceName(stored.data()), Name(Item + 1));
        expected.insert(expected.begin() + 9, stored);
    } else {
        expected.insert(expected.begin() + 9, before[Item]);
    }
    EXPECT_EQ(Voices(), expected);
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, ModeChangedMoveTest, ::testing::ValuesIn(test::ModeChangeCases()),
                         test::ModeChangeCaseName);

// The Edit keys typed in the name box over the opened voice 4, its mode
// changed and not stored, with Confirm Edit on: Cut (Shift+Del) and Delete
// (Del) take the voice out, Paste (Shift+Ins) puts the voice copied before
// the change in before it. Each asks "Are you sure ...", then about the
// changed voice once, before the set changes; Yes stores it first.
struct EditKeyCase {
    int model;
    int op;
    QMessageBox::StandardButton answer;
};

class ChangedVoiceEditKeysTest : public ChangedVoiceTest, public ::testing::WithParamInterface<EditKeyCase> {
protected:
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(w().windowHandle(), key, modifiers);
    }
    // A click in the name box gives it the keyboard: the Edit keys edit the
    // voices. The main window active again after a message box, as the
    // desktop makes it.
    void ClickNameBox() {
        w().activateWindow();
        ASSERT_TRUE(test::BecomesActive(&w()));
        QTest::mouseClick(vl()->Text1, Qt::LeftButton, {}, vl()->Text1->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), vl()->Text1);
    }
};

TEST_P(ChangedVoiceEditKeysTest, AskOnceBeforeTheSetChanges) {
    const EditKeyCase c = GetParam();
    constexpr int NewMode = 9;
    ProgramWiring().Set_Edit_Menu_State = Set_Edit_Menu_State;  // the items follow the keyboard
    ASSERT_NO_FATAL_FAILURE(OpenSet(c.model));
    ASSERT_TRUE(w().Action(MenuItem::OptionsConfirmEdit)->isChecked());
    if (c.op == EditOpPaste) {
        Click(0);  // voice 1, copied
        ASSERT_NO_FATAL_FAILURE(ClickNameBox());
        EveryBoxAnswered copied(QMessageBox::Yes);
        Type(Qt::Key_Insert, Qt::ControlModifier);
        ASSERT_EQ(copied.texts, std::vector<std::string>{"Are you sure you want to copy the selected item(s)"});
    }
    ASSERT_NO_FATAL_FAILURE(OpenVoice4());
    ASSERT_NO_FATAL_FAILURE(ChangeModeInModeEditor(NewMode));
    ASSERT_NO_FATAL_FAILURE(RestoreList());
    ASSERT_NO_FATAL_FAILURE(ClickNameBox());
    const Bytes set = WorkingCopy();

    const std::string confirm = std::string("Are you sure you want to ") + EditOpName(c.op) + " the selected item(s)";
    EveryBoxAnswered boxes([&](const std::string& text) { return text == confirm ? QMessageBox::Yes : c.answer; });
    if (c.op == EditOpCut) Type(Qt::Key_Delete, Qt::ShiftModifier);
    if (c.op == EditOpDelete) Type(Qt::Key_Delete);
    if (c.op == EditOpPaste) Type(Qt::Key_Insert, Qt::ShiftModifier);

    EXPECT_EQ(boxes.texts, (std::vector<std::string>{confirm, AskedWithCancel(Name(Item + 1))}));
    if (c.answer == QMessageBox::Cancel) {
        EXPECT_EQ(WorkingCopy(), set) << "nothing edited";
        EXPECT_EQ(Loaded().CurVoiceMode, NewMode);
        EXPECT_EQ(VoiceSet().VoiceChanged, -1);
        return;
    }
    const Bytes stored(Loaded().RecordAsRead.begin(), Loaded().RecordAsRead.end());
    ASSERT_EQ(stored[VoiceHeader::Mode], NewMode) << "stored before the edit";
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    std::vector<Bytes> expected = before;
    if (c.op == EditOpPaste) {
        expected[Item] = stored;
        expected.insert(expected.begin() + Item, before[0]);
        EXPECT_EQ(Voices(), expected);
        return;
    }
    expected.erase(expected.begin() + Item);
    EXPECT_EQ(Voices(), expected);
    if (c.op == EditOpDelete) return;
    // The cut voice, as stored, goes in where it is pasted; choosing the
    // place asks nothing more.
    Click(9);
    ASSERT_NO_FATAL_FAILURE(ClickNameBox());
    Type(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{confirm, AskedWithCancel(Name(Item + 1)),
                                                     "Are you sure you want to paste the selected item(s)"}));
    expected.insert(expected.begin() + 9, stored);
    EXPECT_EQ(Voices(), expected);
}

INSTANTIATE_TEST_SUITE_P(BothModels, ChangedVoiceEditKeysTest,
                         ::testing::Values(EditKeyCase{SynthSY77, EditOpCut, QMessageBox::Yes},
                                           EditKeyCase{SynthSY99, EditOpCut, QMessageBox::Yes},
                                           EditKeyCase{SynthSY99, EditOpCut, QMessageBox::Cancel},
                                           EditKeyCase{SynthSY77, EditOpDelete, QMessageBox::Yes},
                                           EditKeyCase{SynthSY99, EditOpDelete, QMessageBox::Yes},
                                           EditKeyCase{SynthSY77, EditOpPaste, QMessageBox::Yes},
                                           EditKeyCase{SynthSY99, EditOpPaste, QMessageBox::Yes}),
                         [](const ::testing::TestParamInfo<EditKeyCase>& param) {
                             const EditKeyCase& c = param.param;
                             return ModelName(c.model) + EditOpName(c.op) +
                                    (c.answer == QMessageBox::Yes ? "Yes" : "Cancel");
                         });

}  // namespace
}  // namespace corvane
