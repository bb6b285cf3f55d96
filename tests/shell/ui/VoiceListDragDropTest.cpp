// Renaming and drag and drop in the Voice List through real widgets: Enter
// in the name box, drags of the name box and of PatchView's lists driven by
// Qt Test mouse events, the simulated synthesizer answering on the virtual
// bus, the fake clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "DataFiles.h"
#include "VoiceListDragFixture.h"
#include "base/Geometry.h"
#include "editors/common/ui/Mode_Editor.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "librarian/ui/SY_Buffer.h"
#include "midi/MidiMonitor.h"
#include "platform/Wiring.h"
#include "shell/EditorToolbar.h"
#include "shell/VoiceRename.h"
#include "support/PatchBufferFill.h"
#include "support/SimVoices.h"
#include "voicedata/EditOperations.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceRecords.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::Bytes;
using test::EveryBoxAnswered;
using test::MidiBytes;
using test::Name;
using test::PadNameChanges;
using test::VoiceListDevice;
using test::VoiceListDragDropTest;

TEST_F(VoiceListDragDropTest, EnterGivesTheOpenedVoiceTheNameInTheSetAndOnTheSynthesizer) {
    for (int item : {2, 10}) {  // voice 3, and voice 11 (a drum voice)
        SCOPED_TRACE(item);
        OpenMixed(20);
        DoubleClick(item);
        ASSERT_EQ(Loaded().VoiceLoaded, -1);
        const std::string opened = w().windowTitle().toStdString();
        ASSERT_EQ(opened.find("(Edit - "), opened.find("(")) << opened;
        const int sent = voicesSent;
        const std::size_t messages = midi.Bus().Sent(VoiceListDevice).size();

        Rename("Pad");
        EXPECT_EQ(voicesSent, sent) << "the opened voice is not opened again";
        const std::string pad = "Pad       ";
        EXPECT_EQ(test::VoiceName(Loaded().CurVoiceHeader.b.data()), pad);
        if (item == 10) {
            EXPECT_EQ(test::VoiceName(Loaded().CurDrumVoice.b.data()), pad);
        }
        EXPECT_EQ(NameInSet(item + 1), pad);
        EXPECT_EQ(VoiceSet().VoiceCount(), 20);
        EXPECT_EQ(SentSince(messages), PadNameChanges());
        EXPECT_EQ(EditBufferName(), pad) << "the synthesizer's edit buffer took the name";
        EXPECT_EQ(status().toStdString(), Name(item + 1) + " saved as Pad");
        EXPECT_EQ(w().windowTitle().toStdString(), "Corvane - Voice Editor and Librarian : (Edit -Pad       )");
        EXPECT_EQ(vl()->List1->item(item)->text(), "Pad");
        EXPECT_EQ(Loaded().CurVoiceName, pad);
        EXPECT_EQ(VoiceSet().VoiceChanged, 0);
        EXPECT_TRUE(vl()->Text1->hasSelectedText());
        EXPECT_EQ(vl()->Text1->selectedText(), "Pad");
    }
}

TEST_F(VoiceListDragDropTest, WithTheCaptionInEitherLibraryFormTheVoiceIsOpenedFirst) {
    OpenMixed(20);
    Click(4);  // voice 5 chosen
    ASSERT_EQ(w().windowTitle().toStdString(), ChosenCaption(Name(5).substr(0, 10)));
    int sent = voicesSent;
    Rename("Bright");
    EXPECT_EQ(voicesSent, sent + 1);
    EXPECT_EQ(Loaded().VoiceLoaded, -1);
    EXPECT_EQ(NameInSet(5), "Bright    ");

    // Opened, then the window restored by the user: the other Library form.
    DoubleClick(7);
    frame()->showNormal();
    ASSERT_EQ(w().windowTitle().toStdString(), LibraryCaptionStart + Name(8).substr(0, 10) + " )");
    sent = voicesSent;
    Rename("Dark");
    EXPECT_EQ(voicesSent, sent + 1);
    EXPECT_EQ(NameInSet(8), "Dark      ");
    EXPECT_EQ(NameInSet(5), "Bright    ");
}

TEST_F(VoiceListDragDropTest, AnEditCaptionNamingAnotherVoiceLeavesThatVoiceUntouched) {
    OpenMixed(20);
    DoubleClick(2);  // voice 3 opened
    frame()->showNormal();
    Click(5);  // voice 6 chosen; voice 3 stays loaded
    ASSERT_EQ(Loaded().VoiceLoaded, -1);
    // An editor of the loaded voice writes the Edit form again.
    Sys().ui->SetCaption(EditCaption(Loaded().CurVoiceName));
    const Bytes voice3 = Voices().at(2);
    const int sent = voicesSent;
    Rename("Pad");
    EXPECT_EQ(voicesSent, sent + 1) << "voice 6 opened first";
    EXPECT_EQ(NameInSet(6), "Pad       ");
    EXPECT_EQ(Voices().at(2), voice3);
    EXPECT_EQ(TrimmedRight(Loaded().CurVoiceName), "Pad");
}

TEST_F(VoiceListDragDropTest, TheNameBoxTakesTheCharacters32To126Only) {
    OpenMixed(20);
    QLineEdit* box = vl()->Text1;
    box->selectAll();
    // Typed one character at a time, as a keyboard of any layout sends them.
    for (const QChar c : QString::fromUtf8("P\u00e9a~\u20acd\t")) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &key);
    }
    EXPECT_EQ(box->text(), "Pa~d");
    box->selectAll();
    box->insert(QString::fromUtf8("\u00c4rger"));
    EXPECT_EQ(box->text(), "Pa~d") << "a pasted name with other characters is refused";
}

TEST_F(VoiceListDragDropTest, ThreeVoicesMovedOntoVoice10FollowIt) {
    const Bytes set = test::BuildMixedSet(2, 20);
    Open(set, 2);
    const std::vector<Bytes> before = Voices();
    Click(0);
    Click(2, Qt::ShiftModifier);  // voices 1-3; the box over voice 3
    ASSERT_EQ(Flagged(), (std::vector<int>{1, 2, 3}));

    DragNameBox();
    EXPECT_EQ(Edits().DragActive, -1);
    OverList(At(9));
    EXPECT_TRUE(vl()->Panel3D2->isVisible());
    EXPECT_EQ(vl()->Panel3D2->text().toStdString(), Name(10).substr(0, 10));
    EXPECT_EQ(Current(), 10) << "the drop position";
    shownAt.clear();
    DropOnMarker();

    ASSERT_FALSE(shownAt.empty());
    EXPECT_EQ(shownAt.front(), 8) << "the cut is made at the drop position less two";
    std::vector<Bytes> expected(before.begin() + 3, before.begin() + 10);
    expected.insert(expected.end(), before.begin(), before.begin() + 3);
    expected.insert(expected.end(), before.begin() + 10, before.end());
    EXPECT_EQ(Voices(), expected);
    EXPECT_EQ(Current(), 8);
    EXPECT_EQ(Flagged(), std::vector<int>{8});
    EXPECT_EQ(vl()->Text1->text().toStdString(), Name(1).substr(0, 10)) << "the box over the first voice moved";
    EXPECT_FALSE(vl()->Panel3D2->isVisible());
    EXPECT_EQ(Edits().DragActive, 0);
    EXPECT_EQ(status().toStdString(), "Ready");
    EXPECT_EQ(VoiceSet().FileChanged, -1);
}

TEST_F(VoiceListDragDropTest, TheNameBoxDraggedWithNoVoiceSelectedMovesNothing) {
    OpenMixed(20);
    SY_Buffer* view = OpenPatchView();
    ASSERT_EQ(test::FillPatchBuffer({test::BuildVoice(3, 2, "ALPHA", 7)}, SynthSY99), 1);
    view->ShowLists();
    Click(3);
    Click(3, Qt::ControlModifier);  // voice 4 taken out of the selection again
    ASSERT_TRUE(Flagged().empty());
    const Bytes set = dir.Read(WorkingCopyName);
    DragNameBox();
    OverList(At(9));
    DropOnMarker();
    EXPECT_EQ(dir.Read(WorkingCopyName), set) << "not PatchView's buffer pasted in";
    EXPECT_EQ(status().toStdString(), "Ready");
    EXPECT_EQ(Edits().DragActive, 0);
}

TEST_F(VoiceListDragDropTest, TheDragFollowsThePointerOnlyLeftOf4400AndAbove3100) {
    OpenMixed(150);
    DragNameBox();
    OverList(Cell(1, 1));
    ASSERT_EQ(Current(), 18);
    const QRect marker = vl()->Panel3D2->geometry();
    const int rowY = Cell(0, 1).y();
    struct Case {
        QPoint at;
        int voice;  // 0: nothing moves
    };
    const Case cases[] = {
        {{Px(4410), rowY}, 0},             // x 4410
        {{Cell(2, 0).x(), Px(3105)}, 0},   // y 3105
        {{Px(4395), rowY}, 50},            // bank D, row 1
        {{Cell(2, 0).x(), Px(3090)}, 48},  // bank C, row 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voice);
        OverList(c.at);
        if (c.voice == 0) {
            EXPECT_EQ(Current(), 18);
            EXPECT_EQ(vl()->Panel3D2->geometry(), marker);
        } else {
            EXPECT_EQ(Current(), c.voice);
        }
    }
    // Back over the name box, the marker hides.
    QTest::mouseMove(vl()->Text1, vl()->Text1->rect().center());
    EXPECT_FALSE(vl()->Panel3D2->isVisible());
    QTest::mouseRelease(vl()->Text1, Qt::LeftButton, {}, vl()->Text1->rect().center());
    EXPECT_EQ(Edits().DragActive, 0);
}

TEST_F(VoiceListDragDropTest, HeldAtTheRightEdgeTheMarkerTurnsAPageEvery500msUpToTheLast) {
    OpenMixed(150);
    clock.stepPerRead = 0;
    clock.now = 10;
    DragNameBox();
    // Bank D is tracked left of x 4400 only.
    const QPoint bankD = Cell(3, 1) - QPoint(30, 0);
    // The right end of the marker over bank D lies beyond 0.95 of the list.
    auto holdAtRightEdge = [&] {
        OverList(bankD);
        OverMarker({vl()->Panel3D2->width() - 4, 5});
    };
    holdAtRightEdge();
    EXPECT_EQ(vl()->HScroll1->value(), 2);
    EXPECT_EQ(VoiceList().LastAutoScrollTime, 10000u);
    EXPECT_EQ(vl()->Panel3D2->x(), Px(180 + 20 + 10)) << "the marker placed by its own x and y: bank A";
    clock.now = 10.499;
    holdAtRightEdge();
    EXPECT_EQ(vl()->HScroll1->value(), 2);
    EXPECT_EQ(Current(), 64 + 50) << "the list set the drop position on page 2";
    clock.now = 10.5;
    holdAtRightEdge();
    EXPECT_EQ(vl()->HScroll1->value(), 3);
    clock.now = 11.5;
    holdAtRightEdge();
    EXPECT_EQ(vl()->HScroll1->value(), 3) << "no page after the last";
    // And back at the left edge.
    OverList(Cell(0, 1));
    OverMarker({2, 5});
    EXPECT_EQ(vl()->HScroll1->value(), 2);
    EXPECT_EQ(vl()->Label1[5]->text().toStdString(), " 2");
}

TEST_F(VoiceListDragDropTest, ADropPastTheLastVoiceOfAPartialPageUsesTheLastVoice) {
    OpenMixed(150);
    Click(0);  // voice 1
    DragNameBox();
    vl()->HScroll1->setValue(3);  // 22 voices on page 3
    OverList(Cell(2, 8));
    EXPECT_EQ(Current(), 150);
    EXPECT_EQ(vl()->Panel3D2->text(), "");
    DropOnMarker();
    EXPECT_EQ(VoiceSet().VoiceCount(), 150);
    EXPECT_EQ(NameInSet(150), Name(1));
    EXPECT_EQ(NameInSet(149), Name(150));
    EXPECT_EQ(Current(), 150);
}

TEST_F(VoiceListDragDropTest, SynthPatchesDroppedWithTheMultiOptionOnlyShowTheHint) {
    OpenMidiDevices();
    OpenMixed(20);
    SY_Buffer* view = OpenPatchView();
    QTest::mouseClick(view->Option3D1[5], Qt::LeftButton);
    SelectSynthRows(view, {0, 1, 2});
    const Bytes set = dir.Read(WorkingCopyName);
    VoiceSet().FileChanged = 0;
    const std::size_t messages = midi.Bus().Sent(VoiceListDevice).size();

    DragPatchList(view, 0, 1);
    EXPECT_EQ(Edits().DragActive, -1);
    OverList(At(9));
    vl()->List1->setFocus();
    DropOnMarker();
    EXPECT_EQ(status().toStdString(), "Please change your selection so that it only includes voice data ");
    EXPECT_EQ(dir.Read(WorkingCopyName), set);
    EXPECT_EQ(VoiceSet().FileChanged, 0);
    EXPECT_EQ(midi.Bus().Sent(VoiceListDevice).size(), messages) << "nothing requested";
    EXPECT_EQ(Edits().DragActive, 0) << "later edits ask again";
    EXPECT_FALSE(vl()->Panel3D2->isVisible());
    EXPECT_EQ(w().focusWidget(), view->List1[0]) << "the synth list takes the focus";
}

TEST_F(VoiceListDragDropTest, SynthVoicesDroppedAreFetchedAndInsertedAtTheDropPosition) {
    OpenMidiDevices();
    OpenMixed(20);
    SY_Buffer* view = OpenPatchView();
    QTest::mouseClick(view->Option3D1[2], Qt::LeftButton);  // Preset 1
    SelectSynthRows(view, {0, 4, 5});
    const std::vector<Bytes> before = Voices();
    const std::size_t messages = midi.Bus().Sent(VoiceListDevice).size();

    DragPatchList(view, 0, 4);
    OverList(At(9));
    DropOnMarker();
    std::vector<MidiBytes> requests;
    for (const MidiBytes& m : SentSince(messages))
        if (m.size() == 31 && m[3] == 0x7A) requests.push_back(m);
    ASSERT_EQ(requests.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(std::string(requests[i].begin() + 4, requests[i].begin() + 14), "LM  0040VC");
        EXPECT_EQ(requests[i][28], 2) << "Preset 1";
        EXPECT_EQ(requests[i][29], (std::array<int, 3>{0, 4, 5}[i]));
    }
    ASSERT_EQ(VoiceSet().VoiceCount(), 23);
    EXPECT_EQ(NameInSet(10), SimName(test::SimPreset1, 0));
    EXPECT_EQ(NameInSet(11), SimName(test::SimPreset1, 4));
    EXPECT_EQ(NameInSet(12), SimName(test::SimPreset1, 5));
    EXPECT_EQ(Voices().at(12), before.at(9)) << "the old voice 10 follows them";
    EXPECT_EQ(Voices().back(), before.back());
    EXPECT_EQ(Edits().DragActive, 0);
    EXPECT_EQ(status().toStdString(), "Ready");
    EXPECT_EQ(VoiceSet().FileChanged, -1);
    EXPECT_EQ(Midi().SysexStoreUsed, 0);
}

TEST_F(VoiceListDragDropTest, AFetchCutOffBeforeTheLastSY99PartInsertsTheVoicesReceivedWhole) {
    OpenMidiDevices();
    OpenMixed(20);
    SY_Buffer* view = OpenPatchView();
    SelectSynthRows(view, {0, 1, 2});
    sim->dropReplies = {sim->repliesSent + 6};  // the SY99 part of the third voice

    DragPatchList(view, 0, 1);
    OverList(At(9));
    DropOnMarker();
    ASSERT_EQ(VoiceSet().VoiceCount(), 22);
    EXPECT_EQ(NameInSet(10), SimName(test::SimInternal, 0));
    EXPECT_EQ(NameInSet(11), SimName(test::SimInternal, 1));
    EXPECT_EQ(NameInSet(12), Name(10));
}

TEST_F(VoiceListDragDropTest, TheWholeBufferIsInsertedWhenNoEntryIsSelected) {
    OpenMidiDevices();
    OpenMixed(20);
    SY_Buffer* view = OpenPatchView();
    const Bytes alpha = test::BuildVoice(3, 2, "ALPHA", 7);
    const Bytes bravo = test::BuildVoice(10, 2, "BRAVO", 8);
    ASSERT_EQ(test::FillPatchBuffer({alpha, bravo}, SynthSY99), 2);
    view->ShowLists();

    DragPatchList(view, 1, -1);
    ASSERT_EQ(Edits().DragActive, -1);
    ASSERT_TRUE(view->List1[1]->selectedItems().isEmpty());
    OverList(At(4));
    DropOnMarker();
    ASSERT_EQ(VoiceSet().VoiceCount(), 22);
    EXPECT_EQ(Voices().at(4), alpha);
    EXPECT_EQ(Voices().at(5), bravo);
    EXPECT_EQ(NameInSet(7), Name(5));
    EXPECT_EQ(Edits().ClipStoreUsed, 0) << "nothing was copied";
}

TEST_F(VoiceListDragDropTest, BufferEntriesDroppedLeavePatchViewShowingTheBufferAsTheCopyLeftIt) {
    OpenMidiDevices();
    OpenMixed(20);
    SY_Buffer* view = OpenPatchView();
    ASSERT_EQ(test::FillPatchBuffer({test::BuildVoice(3, 2, "ALPHA", 7), test::BuildVoice(0, 2, "BRAVO", 8),
                                     test::BuildVoice(1, 2, "CHARLIE", 9)},
                                    SynthSY99),
              3);
    PatchListModel& buffer = PatchBuffer().List1[1];
    buffer.selected = {true, false, true};
    view->ShowLists();

    DragPatchList(view, 1, 0);
    OverList(At(4));
    DropOnMarker();
    ASSERT_EQ(VoiceSet().VoiceCount(), 22);
    ASSERT_EQ(view->List1[1]->count(), buffer.ListCount());
    for (int r = 0; r < buffer.ListCount(); ++r)
        EXPECT_EQ(view->List1[1]->item(r)->isSelected(), buffer.selected[static_cast<std::size_t>(r)]) << r;
}

// Only the marker takes a drop. Patches from PatchView's buffer dropped on
// the marker beyond the last voice of a partial page go in at the last
// voice's place, before it; with no entry selected, the whole buffer. A
// release on the list where the marker does not follow (below the last row,
// y 3100 or more) drops nothing.
TEST_F(VoiceListDragDropTest, BufferPatchesGoInOnlyWhereTheMarkerTakesThem) {
    const Bytes alpha = test::BuildVoice(3, 2, "ALPHA", 7);
    const Bytes bravo = test::BuildVoice(10, 2, "BRAVO", 8);
    struct Case {
        const char* what;
        int n;
        bool onMarker;  // on the marker over the empty cell 2, 8; else on the list below bank A's last row
        bool selected;  // entry ALPHA selected; else none, the whole buffer
    };
    const Case cases[] = {
        {"past the last voice, ALPHA selected", 20, true, true},
        {"past the last voice, none selected", 20, true, false},
        {"below the last row of a full page", 64, false, true},
        {"below the last row, none selected", 64, false, false},
    };
    OpenMidiDevices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMixed(c.n);
        SY_Buffer* view = OpenPatchView();
        ASSERT_EQ(test::FillPatchBuffer({alpha, bravo}, SynthSY99), 2);
        PatchListModel& buffer = PatchBuffer().List1[1];
        buffer.selected.assign(2, false);
        if (c.selected) buffer.selected[1] = true;  // the list shows the last entry first
        buffer.listIndex = c.selected ? 1 : -1;
        view->ShowLists();
        const Bytes set = dir.Read(WorkingCopyName);
        const std::int16_t changed = VoiceSet().FileChanged;

        DragPatchList(view, 1, c.selected ? 1 : -1);
        ASSERT_EQ(Edits().DragActive, -1);
        if (c.onMarker) {
            OverList(Cell(2, 8));
            EXPECT_EQ(Current(), c.n) << "the last voice is the drop position";
            EXPECT_EQ(vl()->Panel3D2->text(), "") << "the marker over an empty cell";
            DropOnMarker();
            const int inserted = c.selected ? 1 : 2;
            ASSERT_EQ(VoiceSet().VoiceCount(), c.n + inserted);
            EXPECT_EQ(Voices().at(static_cast<std::size_t>(c.n - 1)), alpha) << "at the last voice's place";
            if (!c.selected) {
                EXPECT_EQ(Voices().at(static_cast<std::size_t>(c.n)), bravo);
            }
            EXPECT_EQ(NameInSet(c.n + inserted), Name(c.n)) << "the last voice after them";
            EXPECT_EQ(NameInSet(c.n - 1), Name(c.n - 1));
            EXPECT_EQ(VoiceSet().FileChanged, -1);
            EXPECT_FALSE(vl()->Panel3D2->isVisible());
        } else {
            OverList(Cell(0, 15));
            ASSERT_TRUE(vl()->Panel3D2->isVisible());
            const int position = Current();
            DropOnList(BelowLastRow(0));
            EXPECT_EQ(dir.Read(WorkingCopyName), set) << "a release on the list drops nothing";
            EXPECT_EQ(VoiceSet().VoiceCount(), c.n);
            EXPECT_EQ(Current(), position);
            EXPECT_EQ(VoiceSet().FileChanged, changed);
        }
        EXPECT_EQ(Edits().DragActive, 0);
    }
}

// A drop on the marker beyond the last voice that the set cannot take is
// refused with its reason, and the set stays as it was.
TEST_F(VoiceListDragDropTest, ABufferDropPastTheLastVoiceThatIsRefusedSaysWhy) {
    OpenMidiDevices();
    OpenMixed(20);
    SY_Buffer* view = OpenPatchView();
    // The buffer holds the connected SY77's voices; the set is an SY99 set.
    Midi().SynthType = SynthSY77;
    ASSERT_EQ(test::FillPatchBuffer({test::BuildVoice(3, 1, "ALPHA", 7)}, SynthSY77), 1);
    view->ShowLists();
    const Bytes set = dir.Read(WorkingCopyName);

    DragPatchList(view, 1, 0);
    OverList(Cell(2, 8));
    QString said;
    test::AnswerNextBox(QMessageBox::Ok, &said);
    DropOnMarker();
    QCoreApplication::processEvents();
    EXPECT_EQ(said.toStdString(), "The voices to paste are in SY77 format but the open set is in SY99 format");
    EXPECT_EQ(dir.Read(WorkingCopyName), set);
    EXPECT_EQ(Current(), 20);
    EXPECT_EQ(Edits().DragActive, 0);
}

// Drags that bring no voices drop nothing anywhere on the list: the name
// box's own drag let go over the box, and a drag of another window's control
// (a graph marker) let go over the list or the name box.
TEST_F(VoiceListDragDropTest, DragsThatBringNoVoicesLeaveTheSetAlone) {
    OpenMixed(20);
    Click(3);
    Click(5, Qt::ControlModifier);  // voices 4 and 6 selected, the box over 6
    const Bytes set = dir.Read(WorkingCopyName);
    const std::int16_t changed = VoiceSet().FileChanged;
    const auto unchanged = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(dir.Read(WorkingCopyName), set);
        EXPECT_EQ(VoiceSet().FileChanged, changed);
        EXPECT_EQ(Flagged(), (std::vector<int>{4, 6}));
        EXPECT_EQ(Edits().DragActive, 0);
    };

    DragNameBox();
    OverList(At(9));
    ASSERT_TRUE(vl()->Panel3D2->isVisible());
    const QPoint box = vl()->Text1->rect().center();
    QTest::mouseMove(vl()->Text1, box);
    EXPECT_FALSE(vl()->Panel3D2->isVisible());
    QTest::mouseRelease(vl()->Text1, Qt::LeftButton, {}, box);
    unchanged("the name box's drag let go over the box");

    // A marker of another window, dragged as a graph's markers are.
    QLabel other("1");
    SetTag(&other, "GraphMarker");
    other.resize(20, 20);
    other.show();
    ManualDrag drag(&other);
    const std::int32_t position = Current();
    for (QWidget* target : {static_cast<QWidget*>(vl()->List1->viewport()), static_cast<QWidget*>(vl()->Text1)}) {
        QTest::mousePress(&other, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(&other, QPoint(8, 7));
        ASSERT_TRUE(drag.Active());
        const QPoint at = target == vl()->Text1 ? box : At(9);
        QTest::mouseMove(target, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        EXPECT_FALSE(drag.Active());
        EXPECT_EQ(Current(), position) << "no drag tracking for it";
        unchanged(target == vl()->Text1 ? "a graph marker let go over the name box"
                                        : "a graph marker let go over the list");
    }
}

// Renaming from the library caption a voice whose mode was just changed and
// not stored. The question about the changed voice comes before the voice is
// looked up: storing it in its new mode makes it longer or shorter and moves
// every voice after it in the working copy.
class VoiceListRenameAfterModeChangeTest : public VoiceListDragDropTest,
                                           public ::testing::WithParamInterface<test::ModeChangeCase> {};

TEST_P(VoiceListRenameAfterModeChangeTest, AsksFirstAndRenamesTheVoiceAsTheAnswerLeftIt) {
    const test::ModeChangeCase c = GetParam();
    constexpr int Item = 3;  // voice 4, "1 AFM Poly" (mode 3)
    constexpr int Count = 20;
    // The mode change takes its start values from the program's data files.
    ASSERT_TRUE(WriteProgramDataFiles(dir.path()));
    Open(test::BuildMixedSet(c.model, Count), c.model);
    DoubleClick(Item);
    ASSERT_EQ(Loaded().VoiceLoaded, -1);
    ASSERT_EQ(Loaded().CurVoiceMode, 3);
    const std::vector<Bytes> before = Voices();
    const std::string oldName = Name(Item + 1);

    ASSERT_NO_FATAL_FAILURE(ChangeModeInModeEditor(c.newMode));
    ASSERT_EQ(dir.Read(WorkingCopyName), test::Concat(before)) << "the mode change stays in the loaded voice";

    // The Voice List restored from its icon: the caption's library form.
    frame()->showNormal();
    ASSERT_TRUE(IsLibraryCaption(w().windowTitle().toStdString())) << w().windowTitle().toStdString();
    ASSERT_EQ(vl()->Text1->text().toStdString(), oldName);
    const std::size_t messages = midi.Bus().Sent(VoiceListDevice).size();
    const Bytes setBefore = dir.Read(WorkingCopyName);

    std::int32_t offset = 0;
    std::int16_t typeMode = -1;
    EveryBoxAnswered boxes(c.answer);
    Rename("Pad");
    ASSERT_EQ(boxes.texts.size(), 1u) << "only the question: " << ::testing::PrintToString(boxes.texts);
    EXPECT_EQ(boxes.texts[0], oldName + " has changed" + NL() + " Save Changes ?");

    if (c.answer == QMessageBox::Cancel) {
        EXPECT_EQ(dir.Read(WorkingCopyName), setBefore) << "nothing written";
        EXPECT_EQ(Loaded().VoiceLoaded, -1);
        EXPECT_EQ(Loaded().CurVoiceMode, c.newMode) << "the changed voice stays loaded";
        EXPECT_EQ(VoiceSet().VoiceChanged, -1);
        EXPECT_EQ(Loaded().CurVoiceName, oldName);
        for (const MidiBytes& m : SentSince(messages)) {
            const bool nameChange = m.size() == 11 && m[4] == 0x02 && m[5] == 0 && m[6] == 0 && m[7] >= 1 && m[7] <= 10;
            EXPECT_FALSE(nameChange) << "no name is sent";
        }
        EXPECT_EQ(vl()->Label1[8]->text().toStdString(),
                  GetVoiceTypeText(WorkingCopyPath(), Item + 1, offset, typeMode));
        return;
    }

    // Yes stores the voice in its new mode and opens it so; No opens it as
    // the file holds it. Either way the rename goes on.
    const int mode = c.answer == QMessageBox::Yes ? c.newMode : 3;
    const std::string pad = "Pad       ";
    EXPECT_EQ(Loaded().CurVoiceMode, mode);
    EXPECT_EQ(Loaded().CurVoiceHeader[VoiceHeader::Mode], mode);
    EXPECT_EQ(test::VoiceName(Loaded().CurVoiceHeader.b.data()), pad);
    EXPECT_EQ(Loaded().CurVoiceName, pad);
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    ASSERT_EQ(VoiceSet().VoiceCount(), Count);
    const std::vector<Bytes> after = Voices();
    for (int v = 0; v < Count; ++v) {
        if (v == Item) continue;
        EXPECT_EQ(after[static_cast<std::size_t>(v)], before[static_cast<std::size_t>(v)]) << "voice " << v + 1;
    }
    const Bytes& renamed = after[Item];
    EXPECT_EQ(renamed[VoiceHeader::Mode], mode);
    EXPECT_EQ(NameInSet(Item + 1), pad);
    EXPECT_EQ(vl()->Label1[8]->text().toStdString(), GetVoiceTypeText(WorkingCopyPath(), Item + 1, offset, typeMode))
        << "the layout of the voice as stored";
    EXPECT_EQ(typeMode, mode);
    if (c.answer == QMessageBox::No) {
        // The file's voice, renamed: its bytes but the name and checksums.
        EXPECT_EQ(renamed.size(), before[Item].size());
    } else {
        EXPECT_NE(renamed.size(), before[Item].size()) << "stored in its new mode";
    }
    const std::vector<MidiBytes> names = PadNameChanges();
    const std::vector<MidiBytes> sent = SentSince(messages);
    ASSERT_GE(sent.size(), names.size());
    EXPECT_EQ(std::vector<MidiBytes>(sent.end() - static_cast<long>(names.size()), sent.end()), names);
    EXPECT_EQ(status().toStdString(), oldName + " saved as Pad");
    EXPECT_EQ(w().windowTitle().toStdString(), "Corvane - Voice Editor and Librarian : (Edit -Pad       )");
    EXPECT_EQ(vl()->List1->item(Item)->text(), "Pad");
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, VoiceListRenameAfterModeChangeTest, ::testing::ValuesIn(test::ModeChangeCases()),
                         test::ModeChangeCaseName);

}  // namespace
}  // namespace corvane
