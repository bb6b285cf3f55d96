// Drags onto the Voice List with the pointer driven as the window system
// drives it: every press, move and release goes to the main window, which
// picks the widget that receives it (the widget the button went down on, or
// the one under the pointer), so that a widget hidden under the held button
// changes where the events go, as it does in the program. Drags that turn
// the list's page, a release the program never saw, and a buffer drop after
// an EG point was dragged off its picture.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "VoiceListFixture.h"
#include "editors/graph/GraphDrawing.h"
#include "editors/graph/ui/GraphEditorWindow.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "librarian/ui/SY_Buffer.h"
#include "midi/MidiMonitor.h"
#include "platform/ui/ManualDrag.h"
#include "shell/EditorToolbar.h"
#include "support/PatchBufferFill.h"
#include "support/SimVoices.h"
#include "voicedata/EditOperations.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceRecords.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::Bytes;
using test::Name;

class VoiceListPointerDragTest : public test::VoiceListWindowTest {
protected:
    void SetUp() override {
        VoiceListWindowTest::SetUp();
        // Far past the start: the first hold at the list's edge turns the page.
        clock.now = 10;
    }
    void TearDown() override {
        answerer.reset();
        if (buttonDown) Release(&w(), QPoint(1, 1));
        VoiceListWindowTest::TearDown();
    }

    // The pointer at `at` in `widget`'s own pixels, through the main window.
    QPoint InWindow(QWidget* widget, const QPoint& at) {
        return w().windowHandle()->mapFromGlobal(widget->mapToGlobal(at));
    }
    void Press(QWidget* widget, const QPoint& at) {
        QTest::mousePress(w().windowHandle(), Qt::LeftButton, {}, InWindow(widget, at));
        buttonDown = true;
    }
    void Move(QWidget* widget, const QPoint& at) { QTest::mouseMove(w().windowHandle(), InWindow(widget, at)); }
    void Release(QWidget* widget, const QPoint& at) {
        QTest::mouseRelease(w().windowHandle(), Qt::LeftButton, {}, InWindow(widget, at));
        buttonDown = false;
    }
    // A press and release with no drag, and the press's time for a single
    // click past.
    void ClickAt(QWidget* widget, const QPoint& at) {
        Press(widget, at);
        Release(widget, at);
        clock.Advance(0.25);
        vl()->PollPress();
    }

    QWidget* Items() { return vl()->List1->viewport(); }
    // The place of a cell of the shown page, whether an item stands there or not.
    QPoint Cell(int column, int row) {
        const QRect first = vl()->List1->visualItemRect(vl()->List1->item(0));
        return first.center() + QPoint(column * first.width(), row * first.height());
    }
    // Whether `widget` covers the place `at` of `in`.
    static bool Under(QWidget* widget, QWidget* in, const QPoint& at) {
        return widget->rect().contains(widget->mapFromGlobal(in->mapToGlobal(at)));
    }
    QPoint MarkerCentre() { return vl()->Panel3D2->rect().center(); }
    // Bank D, left of x 4400 (where the drag tracks), then the right end of
    // the marker standing there: beyond 0.95 of the list's width.
    void HoldAtTheRightEdge(int row) {
        Move(Items(), Cell(3, row) - QPoint(30, 0));
        ASSERT_TRUE(vl()->Panel3D2->isVisible());
        Move(vl()->Panel3D2, {vl()->Panel3D2->width() - 4, 5});
    }
    // A drag of the name box: pressed, then moved with the button held.
    void DragNameBox() {
        const QPoint centre = vl()->Text1->rect().center();
        Press(vl()->Text1, centre);
        Move(vl()->Text1, centre + QPoint(3, 2));
        ASSERT_EQ(Edits().DragActive, -1);
    }
    // Released on the marker where it stands.
    void DropOnMarker() {
        ASSERT_TRUE(vl()->Panel3D2->isVisible());
        Move(vl()->Panel3D2, MarkerCentre());
        ASSERT_EQ(QApplication::widgetAt(vl()->Panel3D2->mapToGlobal(MarkerCentre())), vl()->Panel3D2);
        Release(vl()->Panel3D2, MarkerCentre());
    }

    // PatchView under the Voice List, neither covering the other.
    SY_Buffer* OpenPatchView() {
        test::WriteNamesFiles(dir, Midi().SynthType);
        Set_Monitor_Visible(false);
        w().Windows().Show(PatchViewName);
        auto* view = w().Windows().WindowAs<SY_Buffer>(PatchViewName);
        frame()->move(0, 0);
        auto* viewFrame = qobject_cast<QMdiSubWindow*>(view->parentWidget());
        viewFrame->setGeometry(0, frame()->height() + 2, frame()->width(), 260);
        const QPoint edge = Items()->mapToGlobal(QPoint(Items()->width() - 3, Cell(3, 9).y()));
        EXPECT_EQ(QApplication::widgetAt(edge), Items()) << "PatchView covers the list";
        return view;
    }

    // Answers the next message box with `button` once it shows, and keeps
    // its text.
    void AnswerWhenShown(QMessageBox::StandardButton button, QString* text) {
        answerer = std::make_unique<QTimer>();
        QObject::connect(answerer.get(), &QTimer::timeout, [this, button, text] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            *text = box->text();
            answerer->stop();
            if (QAbstractButton* b = box->button(button))
                b->click();
            else
                box->reject();
        });
        answerer->start(10);
    }

    // Voice `voice` of the working copy as it stands.
    Bytes VoiceBytes(int voice) {
        const Bytes set = dir.Read(WorkingCopyName);
        const auto& index = VoiceSet().VoiceIndex;
        const auto from = static_cast<std::size_t>(index.at(static_cast<std::size_t>(voice)).offset);
        const auto to = static_cast<std::size_t>(index.at(static_cast<std::size_t>(voice) + 1).offset);
        return {set.begin() + static_cast<long>(from), set.begin() + static_cast<long>(to)};
    }
    std::vector<std::string> NamesInSet() {
        const auto& names = VoiceSet().VoiceNames;
        return {names.begin() + 1, names.begin() + 1 + VoiceSet().VoiceCount()};
    }
    std::int32_t Current() { return VoiceSet().VoiceIndex[0].mark; }

    bool buttonDown = false;
    std::unique_ptr<QTimer> answerer;
};

// The toolbar's "EG" button.
constexpr int EnvelopeButton = 8;

// The name box of voice 10 dragged right along its row to the list's edge,
// held there until page 2 shows, then over an empty cell of page 2 and let
// go on the marker there: the voice goes where the marker shows, at the end
// of the set. Letting go anywhere else, on either page, ends the drag; a
// later click then moves nothing.
TEST_F(VoiceListPointerDragTest, TheNameBoxDragGoesOnAcrossAPageTurn) {
    struct Case {
        const char* what;
        bool dropOnMarker;  // else let go on the list below the last row of bank A
    };
    const Case cases[] = {{"dropped on the marker", true}, {"let go on the list", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(test::BuildMixedSet(1, 65), 1);
        ClickAt(Items(), Cell(0, 9));  // A10, voice 10
        ASSERT_EQ(Flagged(), std::vector<int>{10});
        const std::vector<std::string> before = NamesInSet();
        const Bytes set = dir.Read(WorkingCopyName);

        DragNameBox();
        Move(Items(), Cell(2, 9));
        EXPECT_EQ(Current(), 32 + 10);
        HoldAtTheRightEdge(9);
        ASSERT_EQ(vl()->HScroll1->value(), 2) << "page 2 shows";
        EXPECT_EQ(vl()->Panel3D2->text().toStdString(), Name(65).substr(0, 10)) << "the marker over A1";
        EXPECT_EQ(Current(), 58) << "the drop position waits for the list";
        // The drag follows the pointer on page 2: over the empty cell C6 the
        // drop position is the last voice.
        Move(Items(), Cell(2, 5));
        EXPECT_EQ(vl()->Panel3D2->text(), "");
        EXPECT_TRUE(Under(vl()->Panel3D2, Items(), Cell(2, 5))) << "the marker follows the pointer";
        EXPECT_EQ(Current(), 65);
        if (c.dropOnMarker) {
            DropOnMarker();
            std::vector<std::string> expected = before;
            expected.erase(expected.begin() + 9);
            expected.push_back(before[9]);
            EXPECT_EQ(NamesInSet(), expected) << "voice 10 at the place the marker showed";
            EXPECT_EQ(VoiceSet().FileChanged, -1);
            EXPECT_EQ(status().toStdString(), "Ready");
        } else {
            const QPoint below(Cell(0, 15).x(), Items()->height() - 2);
            Move(Items(), below);
            Release(Items(), below);
            EXPECT_EQ(dir.Read(WorkingCopyName), set) << "a release off the marker drops nothing";
        }
        EXPECT_EQ(Edits().DragActive, 0);
        EXPECT_FALSE(vl()->Text1Drag()->Active()) << "the drag has ended";
        if (c.dropOnMarker) {
            EXPECT_FALSE(vl()->Panel3D2->isVisible());
        }

        // A plain click where the marker stood, and on a voice of the page
        // shown: nothing moves, nothing is copied.
        const Bytes after = dir.Read(WorkingCopyName);
        const std::int32_t clip = Edits().ClipStoreUsed;
        ClickAt(Items(), Cell(2, 5));
        ClickAt(Items(), Cell(0, 0));
        EXPECT_EQ(dir.Read(WorkingCopyName), after);
        EXPECT_EQ(VoiceSet().VoiceCount(), 65);
        EXPECT_EQ(Edits().ClipStoreUsed, clip);
    }
}

// A patch of PatchView's buffer dragged to the list's right edge and held
// there until page 2 shows, then over A1 of page 2 and dropped on the
// marker: it goes in before that voice.
TEST_F(VoiceListPointerDragTest, ABufferPatchDraggedAcrossAPageTurnGoesInWhereTheMarkerShows) {
    OpenMidiDevices();
    Open(test::BuildMixedSet(1, 65), 1);
    SY_Buffer* view = OpenPatchView();
    const Bytes alpha = test::BuildVoice(3, 1, "ALPHA", 7);
    ASSERT_EQ(test::FillPatchBuffer({alpha}, SynthSY77), 1);
    view->ShowLists();
    const std::vector<std::string> before = NamesInSet();

    QListWidget* buffer = view->List1[1];
    const QPoint entry = buffer->visualItemRect(buffer->item(0)).center();
    ASSERT_EQ(QApplication::widgetAt(buffer->viewport()->mapToGlobal(entry)), buffer->viewport());
    Press(buffer->viewport(), entry);
    Move(buffer->viewport(), entry + QPoint(2, 20));
    ASSERT_EQ(Edits().DragActive, -1);
    HoldAtTheRightEdge(9);
    ASSERT_EQ(vl()->HScroll1->value(), 2) << "page 2 shows";
    // Across the list from the edge to A1.
    Move(Items(), Cell(1, 0));
    Move(Items(), Cell(0, 0));
    EXPECT_EQ(vl()->Panel3D2->text().toStdString(), Name(65).substr(0, 10));
    EXPECT_EQ(Current(), 65);
    DropOnMarker();

    ASSERT_EQ(VoiceSet().VoiceCount(), 66);
    std::vector<std::string> expected = before;
    expected.insert(expected.begin() + 64, "ALPHA     ");
    EXPECT_EQ(NamesInSet(), expected);
    EXPECT_EQ(Edits().DragActive, 0);
    EXPECT_FALSE(view->Drag(1)->Active());
    EXPECT_EQ(status().toStdString(), "Ready");
}

// The release of a name box drag that the program never saw (let go while
// another window held the pointer): the next click on the marker, still
// shown, ends the drag and drops nothing; nor does a click after it. Nothing
// moves and nothing is copied.
TEST_F(VoiceListPointerDragTest, AClickAfterADragWhoseReleaseWasLostMovesNothing) {
    Open(test::BuildMixedSet(1, 65), 1);
    ClickAt(Items(), Cell(0, 9));  // voice 10
    const Bytes set = dir.Read(WorkingCopyName);
    DragNameBox();
    Move(Items(), Cell(2, 8));
    ASSERT_TRUE(vl()->Panel3D2->isVisible());
    ASSERT_EQ(Current(), 41);

    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        ClickAt(vl()->Panel3D2, MarkerCentre());
        EXPECT_FALSE(vl()->Text1Drag()->Active());
        EXPECT_EQ(Edits().DragActive, 0);
        EXPECT_EQ(dir.Read(WorkingCopyName), set);
        EXPECT_EQ(Edits().ClipStoreUsed, 0);
        EXPECT_EQ(Flagged(), std::vector<int>{10});
    }
}

// Grand 2 opened, its common and AFM EG windows open, and an EG point
// dragged to the end of its picture (its marker goes from under the
// pointer as the point leaves the picture's range): the voice is changed,
// not stored. A patch of PatchView's buffer dropped on the marker over A3:
// the changed voice is asked about before the paste (Yes, No, Cancel, its
// name as stored); answered Yes, it is stored in its own place, then the
// patch goes in before voice 3, the editor windows close, and the voice
// stands one further on. Nothing is lost and nothing fails in silence.
TEST_F(VoiceListPointerDragTest, ABufferPatchDroppedWhileTheOpenedVoiceIsChangedGoesIn) {
    OpenMidiDevices();
    Bytes set;
    for (int k = 0; k < 64; ++k) {
        const test::MidiBytes voice = test::SimMemoryVoice(SynthSY77, test::SimInternal, k);
        set.insert(set.end(), voice.begin(), voice.end());
    }
    const Bytes init = test::BuildVoice(0, SynthSY77, "INIT_VOICE", 1);
    set.insert(set.end(), init.begin(), init.end());
    Open(set, SynthSY77);
    const Bytes grand2 = VoiceBytes(17);
    Set_Monitor_Visible(false);
    DoubleClick(16);  // B1
    ASSERT_EQ(Loaded().CurVoiceName, "Grand 2   ");
    Editor_Button_Click(CommonButton);
    Editor_Button_Click(FirstElementButton);
    Editor_Button_Click(EnvelopeButton);
    auto* eg = w().Windows().WindowAs<GraphEditorWindow>("AFMEG_Editor");
    ASSERT_NE(eg, nullptr);
    auto* egFrame = qobject_cast<QMdiSubWindow*>(eg->parentWidget());
    egFrame->move(0, 0);
    egFrame->raise();

    // Operator 1's point 2, along the picture to its right end.
    QLabel* marker = eg->Graph_Marker[GraphMarkerIndex(1, 2)];
    QWidget* picture = eg->Graph[1];
    ASSERT_TRUE(marker->isVisible());
    ASSERT_TRUE(Under(picture, picture, picture->rect().center()) &&
                QApplication::widgetAt(picture->mapToGlobal(picture->rect().center())) == picture);
    const QPoint from = marker->geometry().center();
    Press(marker, marker->rect().center());
    for (int x = from.x(); x < picture->width() - 2; x += 5) Move(picture, {x, from.y()});
    ASSERT_FALSE(marker->isVisible()) << "the point left the picture's range";
    Release(picture, {picture->width() - 3, from.y()});
    EXPECT_FALSE(marker->findChild<ManualDrag*>()->Active()) << "the EG point's drag ends at its release";
    ASSERT_EQ(VoiceSet().VoiceChanged, -1);
    frame()->showNormal();  // the Voice List restored from its icon
    SY_Buffer* view = OpenPatchView();
    const Bytes lead = test::BuildVoice(3, SynthSY77, "LEAD 2", 7);
    ASSERT_EQ(test::FillPatchBuffer({lead}, SynthSY77), 1);
    view->ShowLists();
    frame()->raise();
    const std::vector<std::string> before = NamesInSet();

    QListWidget* buffer = view->List1[1];
    const QPoint entry = buffer->visualItemRect(buffer->item(0)).center();
    Press(buffer->viewport(), entry);
    Move(buffer->viewport(), entry + QPoint(2, 20));
    EXPECT_EQ(Edits().DragActive, -1) << "the buffer's drag runs";
    Move(Items(), Cell(0, 2));
    EXPECT_EQ(Current(), 3);
    EXPECT_TRUE(Under(vl()->Panel3D2, Items(), Cell(0, 2))) << "the marker over A3";
    QString asked;
    AnswerWhenShown(QMessageBox::Yes, &asked);
    Release(Items(), Cell(0, 2));

    EXPECT_EQ(asked.toStdString(), "Grand 2    has changed" + NL() + " Save Changes ?");
    ASSERT_EQ(VoiceSet().VoiceCount(), 66);
    std::vector<std::string> expected = before;
    expected.insert(expected.begin() + 2, "LEAD 2    ");
    EXPECT_EQ(NamesInSet(), expected);
    EXPECT_EQ(VoiceBytes(3), lead);
    // Grand 2, one further on, holds the voice as edited.
    EXPECT_EQ(NamesInSet()[17], "Grand 2   ");
    EXPECT_NE(VoiceBytes(18), grand2);
    EXPECT_EQ(VoiceBytes(18), Bytes(Loaded().RecordAsRead.begin(), Loaded().RecordAsRead.end()));
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_EQ(w().Windows().Window("AFMEG_Editor"), nullptr) << "the editor windows closed";
    EXPECT_EQ(Edits().DragActive, 0);
    EXPECT_EQ(status().toStdString(), "Ready");
}

}  // namespace
}  // namespace corvane
