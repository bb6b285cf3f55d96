// The Voice List window in the program's main window, with the program's own
// wiring and Ui, the simulated synthesizer on the virtual bus and the fake
// clock: presses, double clicks, keys and closing through real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

#include "VoiceListFixture.h"
#include "base/Geometry.h"
#include "librarian/BankDReorganise.h"
#include "platform/Wiring.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBarParts.h"
#include "shell/VoiceList.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Voice_List.h"
#include "shell/ui/WindowRegistry.h"
#include "support/SimSynth.h"
#include "support/VirtualMidi.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::AnswerNextBox;
using test::MidiBytes;
using test::Name;
using test::Range;
using test::VoiceListDevice;
using test::VoiceListWindowTest;

TEST_F(VoiceListWindowTest, ASetIsShownByPagesOf64) {
    struct Case {
        int n;
        bool paging;
        int pages;
        int askedPage, shownPage, items;
    };
    const Case cases[] = {
        {64, false, 1, 1, 1, 64},
        {65, true, 2, 2, 2, 1},
        {128, true, 2, 2, 2, 64},
        {150, true, 3, 5, 3, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        OpenMixed(c.n, false);
        int page = c.askedPage;
        ProgramWiring().ShowVoiceList(page, 1);
        EXPECT_EQ(page, c.shownPage) << "the caller's variable";
        EXPECT_EQ(vl()->SSPanel1->isVisible(), c.paging);
        EXPECT_EQ(vl()->Label1[5]->isVisible(), c.paging);
        if (c.paging) {
            EXPECT_EQ(vl()->HScroll1->maximum(), c.pages);
            EXPECT_EQ(vl()->HScroll1->value(), c.shownPage);
            EXPECT_EQ(vl()->Label1[5]->text().toStdString(), " " + std::to_string(c.shownPage));
        }
        EXPECT_EQ(vl()->List1->count(), c.items);
        EXPECT_EQ(vl()->Label1[4]->text().toStdString(), " " + std::to_string(c.n));
        EXPECT_EQ(vl()->List1->item(0)->text().toStdString(), Name((c.shownPage - 1) * 64 + 1).substr(0, 10));
    }
}

// The page bar's thumb marks the page it shows: at the left end of the
// groove on page 1, at the right end on the last page, wherever the page
// came from (the list shown, an arrow, a click in the trough, which moves
// LargeChange, 10 pages, as far as the set goes).
TEST_F(VoiceListWindowTest, ThePageBarsThumbStandsAtThePageItShows) {
    const auto part = test::ScrollBarPart;
    // Where the thumb stands: in the left or the right half of the groove.
    const auto thumbAtLeft = [&](QScrollBar* bar) {
        const QRect groove = part(bar, QStyle::SC_ScrollBarGroove);
        return part(bar, QStyle::SC_ScrollBarSlider).right() < groove.center().x();
    };
    const auto thumbAtRight = [&](QScrollBar* bar) {
        const QRect groove = part(bar, QStyle::SC_ScrollBarGroove);
        return part(bar, QStyle::SC_ScrollBarSlider).left() > groove.center().x();
    };
    const auto click = [&](QScrollBar* bar, QStyle::SubControl sc) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, part(bar, sc).center());
    };

    OpenMixed(128, false);
    QScrollBar* bar = vl()->HScroll1;
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 1);
    EXPECT_TRUE(thumbAtLeft(bar)) << "page 1";
    click(bar, QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(vl()->List1->item(0)->text().toStdString(), Name(65).substr(0, 10));
    EXPECT_TRUE(thumbAtRight(bar)) << "page 2, by the arrow";
    click(bar, QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_TRUE(thumbAtLeft(bar)) << "page 1, by the arrow";
    int page = 2;
    ProgramWiring().ShowVoiceList(page, 70);
    EXPECT_TRUE(thumbAtRight(bar)) << "page 2, shown";

    // Twelve pages: the trough moves ten at a time, no further than the ends.
    OpenMixed(12 * 64, false);
    EXPECT_TRUE(thumbAtLeft(bar));
    click(bar, QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(bar->value(), 11);
    EXPECT_EQ(vl()->Label1[5]->text().toStdString(), " 11");
    click(bar, QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(bar->value(), 12);
    EXPECT_TRUE(thumbAtRight(bar));
    click(bar, QStyle::SC_ScrollBarSubPage);
    EXPECT_EQ(bar->value(), 2);
    click(bar, QStyle::SC_ScrollBarSubPage);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(vl()->List1->item(0)->text().toStdString(), Name(1).substr(0, 10));
}

// The mouse wheel over the page bar turns a page a notch: towards the user
// the next, away the previous, no further than the ends; parts of a notch
// (a fine wheel, a touchpad) add up to one, but a part turned one way is
// dropped when the wheel turns back; a wheel with natural scrolling (its
// deltas inverted) turns the pages the way the wheel turns.
TEST_F(VoiceListWindowTest, TheWheelOverThePageBarTurnsAPageANotch) {
    OpenMixed(150, false);
    QScrollBar* bar = vl()->HScroll1;
    ASSERT_TRUE(bar->isVisible());
    const auto turn = [&](QPoint angle, bool inverted) {
        const QPointF at = bar->rect().center();
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          inverted);
        QApplication::sendEvent(bar, &wheel);
    };
    struct Case {
        QPoint angle;
        int page;
        bool inverted = false;
    };
    const Case cases[] = {
        {{0, -120}, 2},      {{0, -120}, 3},       {{0, -120}, 3},  // towards the user, up to the last page
        {{0, 120}, 2},       {{0, 60}, 2},         {{0, 60}, 1},    // away, two half notches make one
        {{0, 120}, 1},                                              // no page before the first
        {{-120, 0}, 2},                                             // a sideways wheel, as Qt's own bars take it
        {{0, -60}, 2},       {{0, 60}, 2},         {{0, 60}, 1},    // half towards, then a whole notch away
        {{0, 120}, 2, true}, {{0, -120}, 1, true},                  // natural scrolling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle.x() << "," << c.angle.y() << (c.inverted ? " inverted" : ""));
        turn(c.angle, c.inverted);
        EXPECT_EQ(bar->value(), c.page);
        EXPECT_EQ(vl()->Label1[5]->text().toStdString(), " " + std::to_string(c.page));
        EXPECT_EQ(vl()->List1->item(0)->text().toStdString(), Name((c.page - 1) * 64 + 1).substr(0, 10));
    }
}

TEST_F(VoiceListWindowTest, ItsColumnsAreTheBanksOf16) {
    OpenMixed(80);
    Page(2);
    QListWidget* list = vl()->List1;
    const QRect first = list->visualItemRect(list->item(0));
    EXPECT_EQ(list->visualItemRect(list->item(15)).left(), first.left());
    EXPECT_EQ(list->visualItemRect(list->item(15)).top(), first.top() + 15 * first.height());
    EXPECT_EQ(list->item(15)->text().toStdString(), Name(80).substr(0, 10));
    Page(1);
    for (int bank = 1; bank < BankCount; ++bank) {
        const QRect r = list->visualItemRect(list->item(16 * bank));
        EXPECT_EQ(r.top(), first.top());
        EXPECT_EQ(r.left(), first.left() + bank * VoiceListColumnPixels);
    }
    EXPECT_EQ(first.width(), VoiceListColumnPixels);
    EXPECT_EQ(TagOf(vl()), "Voice List");
    EXPECT_EQ(TagOf(list), "VoiceList");
    EXPECT_EQ(TagOf(vl()->Text1), "VoiceFocus");
    EXPECT_EQ(vl()->Text1->maxLength(), 10);

    // The other controls as designed, before any set is shown.
    Voice_List designed;
    QStringList captions;
    for (QLabel* label : designed.Label1) captions << label->text();
    EXPECT_EQ(captions, (QStringList{"A", "B", "C", "D", "1", "1", "Voices", "File Type", "", "File Type"}));
    for (int bank = 0; bank < BankCount; ++bank) EXPECT_TRUE(designed.Label1[bank]->font().bold()) << bank;
    EXPECT_EQ(designed.Label1[4]->toolTip(), "Total number of voices");
    EXPECT_EQ(designed.Label1[8]->toolTip(), "Shows the type of voice elements");
    EXPECT_TRUE(designed.Label1[5]->isHidden());
    EXPECT_TRUE(designed.SSPanel1->isHidden());
    EXPECT_TRUE(designed.Text1->isHidden());
    EXPECT_TRUE(designed.Panel3D2->isHidden());
}

TEST_F(VoiceListWindowTest, OpeningASetChoosesVoice1AndPressesTheShownSwitchesHalfASecondLater) {
    OpenMixed(20);
    EXPECT_EQ(EditBufferName(), Name(1));
    EXPECT_EQ(sim->keyedPages, std::vector<int>{230});
    ASSERT_GE(sim->remoteSwitches.size(), 2u);
    EXPECT_EQ(std::vector<int>(sim->remoteSwitches.end() - 2, sim->remoteSwitches.end()), (std::vector<int>{24, 22}));
    ASSERT_GE(times.size(), 3u);
    EXPECT_GE(times[times.size() - 2] - times[times.size() - 3], 0.5);
    EXPECT_EQ(Flagged(), std::vector<int>{1});
    EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 1);
    EXPECT_EQ(vl()->windowTitle().toStdString(), "MIXED.DAT");
    EXPECT_EQ(vl()->Label1[7]->text().toStdString(), "SY99");
    EXPECT_EQ(vl()->Label1[8]->text().toStdString(), " 1 AFM Element (Mono) ");
    EXPECT_EQ(fileMenu, std::vector<std::int32_t>{-1});
    EXPECT_TRUE(w().Picture1_2()->isHidden());
    // The name box over the chosen voice, its text selected.
    EXPECT_TRUE(vl()->Text1->isVisible());
    EXPECT_EQ(vl()->Text1->text().toStdString(), Name(1).substr(0, 10));
    EXPECT_EQ(vl()->Text1->selectedText(), vl()->Text1->text());
    EXPECT_EQ(vl()->Text1->geometry().topLeft(), QPoint(Px(180 + 20 + 10), Px(1005 + 25)));
}

TEST_F(VoiceListWindowTest, AVoiceBeyondTheSetLeavesNothingChosen) {
    OpenMixed(150);
    const std::size_t sent = midi.Bus().Sent(VoiceListDevice).size();
    int page = 2;
    ProgramWiring().ShowVoiceList(page, 200);  // not item 7 of page 2
    EXPECT_EQ(vl()->FocusItem(), -1);
    EXPECT_EQ(Flagged(), std::vector<int>{1});
    EXPECT_EQ(midi.Bus().Sent(VoiceListDevice).size(), sent + 2) << "only the two switches";
    EXPECT_EQ(EditBufferName(), Name(1));
}

TEST_F(VoiceListWindowTest, WithTheOutputOffNothingIsSentOrKeyed) {
    OpenMixed(20, false);
    Click(4);
    EXPECT_TRUE(midi.Bus().Sent(VoiceListDevice).empty());
    EXPECT_EQ(vl()->Label1[8]->text().toStdString(), " 2 AFM Elements (Poly) ");
}

TEST_F(VoiceListWindowTest, OnePressChoosesTheVoice) {
    OpenMixed(20);
    sim->keyedPages.clear();
    Click(9);  // voice 10, mode 9
    EXPECT_EQ(EditBufferName(), Name(10));
    EXPECT_EQ(sim->EditBuffer()[30], 0x7F);
    EXPECT_EQ(sim->badChecksums, 0);
    EXPECT_EQ(sim->keyedPages, std::vector<int>{230});
    EXPECT_EQ(vl()->Label1[8]->text().toStdString(), " 2 AFM and 2 AWM Elements (Poly) ");
    EXPECT_EQ(w().windowTitle().toStdString(), "Corvane - Voice Editor and Librarian : (Library - VOICE 010  )");
    EXPECT_EQ(status().toStdString(), "  Double click on a voice in the list to begin editing");
    EXPECT_FALSE(Minimised());
    EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 10);
    EXPECT_EQ(Flagged(), std::vector<int>{10});
    EXPECT_EQ(Loaded().VoiceLoaded, 0) << "chosen, not opened";
}

TEST_F(VoiceListWindowTest, ASecondPressWithin200msOpensTheVoiceWhateverTheKeys) {
    OpenMixed(20);
    Click(2);
    const QPoint pointer = QCursor::pos();
    DoubleClick(7, Qt::ShiftModifier);  // voice 8, mode 7
    EXPECT_FALSE(vl()->PressPending());
    EXPECT_EQ(Flagged(), std::vector<int>{8}) << "Shift counts for nothing in a double click";
    EXPECT_EQ(Loaded().VoiceLoaded, -1);
    EXPECT_EQ(Loaded().CurVoiceMode, 7);
    EXPECT_TRUE(Minimised());
    EXPECT_EQ(QCursor::pos(), pointer);
    EXPECT_EQ(status().toStdString(), "Select an editor from the toolbar");
    EXPECT_EQ(w().windowTitle().toStdString(), "Corvane - Voice Editor and Librarian : (Edit - VOICE 008  )");
    EXPECT_EQ(EditBufferName(), Name(8));
    EXPECT_TRUE(w().Picture1_2()->isVisible()) << "the toolbar of the opened voice";
    // The window restored by the user: the caption takes the Library form.
    frame()->showNormal();
    EXPECT_EQ(w().windowTitle().toStdString(), "Corvane - Voice Editor and Librarian  : (Library - VOICE 008  )");
}

// The element layout label names the highlighted voice, also once it is
// opened and the window restored: End chooses voice 64 (its layout shown),
// the bar goes to page 3 and back, and voice 1 is opened.
TEST_F(VoiceListWindowTest, TheElementLayoutIsTheOpenedVoicesAfterTheWindowIsRestored) {
    OpenMixed(129);
    const std::string voice1Layout = vl()->Label1[8]->text().toStdString();
    vl()->List1->setFocus();
    QTest::keyClick(vl()->List1, Qt::Key_End);
    ASSERT_EQ(EditBufferName(), Name(64));
    ASSERT_NE(vl()->Label1[8]->text().toStdString(), voice1Layout) << "voice 64 is of another layout";
    const auto click = [&](QStyle::SubControl sc) {
        QTest::mouseClick(vl()->HScroll1, Qt::LeftButton, {}, test::ScrollBarPart(vl()->HScroll1, sc).center());
    };
    click(QStyle::SC_ScrollBarAddPage);
    ASSERT_EQ(vl()->HScroll1->value(), 3);
    click(QStyle::SC_ScrollBarSubPage);
    ASSERT_EQ(vl()->HScroll1->value(), 1);
    DoubleClick(0);
    ASSERT_TRUE(Minimised());
    frame()->showNormal();
    EXPECT_EQ(vl()->FocusItem(), 0);
    EXPECT_EQ(vl()->Label1[8]->text().toStdString(), voice1Layout);
    EXPECT_EQ(w().windowTitle().toStdString(), "Corvane - Voice Editor and Librarian  : (Library - VOICE 001  )");
}

TEST_F(VoiceListWindowTest, ASecondPressAfter200msIsAnotherChoice) {
    OpenMixed(20);
    Press(5);
    clock.Advance(0.21);
    Press(5);
    EXPECT_EQ(Loaded().VoiceLoaded, 0);
    EXPECT_TRUE(vl()->PressPending()) << "the second press waits for its own second";
    clock.Advance(0.25);
    vl()->PollPress();
    EXPECT_EQ(Loaded().VoiceLoaded, 0);
    EXPECT_FALSE(Minimised());
    EXPECT_EQ(EditBufferName(), Name(6));
}

TEST_F(VoiceListWindowTest, ShiftSelectsARangeAcrossPagesAndCtrlTogglesOneVoice) {
    OpenMixed(150);
    Click(9);  // voice 10
    Page(2);
    Click(5, Qt::ShiftModifier);  // voice 70
    EXPECT_EQ(Flagged(), Range(10, 70));
    EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 70);
    Page(1);
    EXPECT_EQ(SelectedItems(), Range(9, 63));
    Page(2);
    // Ctrl takes voice 66 out and moves the anchor there.
    Click(1, Qt::ControlModifier);
    std::vector<int> expected = Range(10, 65);
    for (int v : Range(67, 70)) expected.push_back(v);
    EXPECT_EQ(Flagged(), expected);
    EXPECT_EQ(VoiceList().SelectionAnchor, 66);
    Click(3, Qt::ShiftModifier);  // voice 68
    EXPECT_EQ(Flagged(), Range(66, 68));
}

TEST_F(VoiceListWindowTest, AKeyMoveSendsTheVoiceAtTheNewFocusItemAndKeepsTheFlags) {
    OpenMixed(150);
    Click(4);
    Click(8, Qt::ShiftModifier);
    const std::vector<int> flags = Flagged();
    vl()->List1->setFocus();
    QTest::keyClick(vl()->List1, Qt::Key_Down);
    EXPECT_EQ(vl()->FocusItem(), 9);
    EXPECT_EQ(EditBufferName(), Name(10));
    EXPECT_EQ(Flagged(), flags);
    EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 10);
    EXPECT_TRUE(vl()->Text1->isVisible());
    EXPECT_EQ(vl()->Text1->text().toStdString(), Name(10).substr(0, 10));
    // Over item 9 (bank A, row 9), without the offsets of a click.
    const int itemHeight = vl()->List1->visualItemRect(vl()->List1->item(0)).height();
    EXPECT_EQ(vl()->Text1->pos(), QPoint(Px(180 + 20), Px(1005 + 9 * itemHeight * TwipsPerPixel)));
    EXPECT_EQ(vl()->Label1[8]->text().toStdString(), " 2 AFM and 2 AWM Elements (Poly) ");
    // Shift and a navigation key in the name box go to the list.
    QTest::keyClick(vl()->Text1, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(vl()->FocusItem(), 25);
    EXPECT_EQ(EditBufferName(), Name(26));
    EXPECT_EQ(Flagged(), flags);
    // Ctrl+End pages to the last page, the last voice of the set.
    QTest::keyClick(vl()->Text1, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(vl()->HScroll1->value(), 3);
    EXPECT_EQ(vl()->Label1[5]->text().toStdString(), " 3");
    EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 150);
    EXPECT_EQ(EditBufferName(), Name(150));
    QTest::keyClick(vl()->Text1, Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(vl()->HScroll1->value(), 1);
    EXPECT_EQ(EditBufferName(), Name(1));
}

TEST_F(VoiceListWindowTest, AChangedLoadedVoiceIsOfferedForSavingBeforeAnotherIsChosen) {
    OpenMixed(20);
    DoubleClick(2);  // voice 3 opened
    ASSERT_EQ(Loaded().VoiceLoaded, -1);
    VoiceSet().VoiceChanged = -1;
    frame()->showNormal();
    QString question;
    AnswerNextBox(QMessageBox::No, &question);
    Click(5);
    EXPECT_EQ(question.toStdString(), "VOICE 003 has changed\r\n Save Changes ?");
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_EQ(EditBufferName(), Name(6));
}

TEST_F(VoiceListWindowTest, ClosingAChangedNewSetAsksAndCancelKeepsEverything) {
    Open(test::BuildSet(1, {0, 5, 8}), 1, true, "SY77NEW.DAT");
    VoiceSet().FileChanged = -1;
    const QString caption = w().windowTitle();
    QString question;
    AnswerNextBox(QMessageBox::Cancel, &question);
    EXPECT_FALSE(w().Windows().Unload(VoiceListName));
    EXPECT_EQ(question, "Do you want to save this new file ?");
    ASSERT_NE(vl(), nullptr);
    EXPECT_TRUE(vl()->isVisible());
    EXPECT_EQ(VoiceSet().VoiceCount(), 3);
    EXPECT_EQ(fileMenu, std::vector<std::int32_t>{-1}) << "the File items stay enabled";
    EXPECT_EQ(w().windowTitle(), caption);

    AnswerNextBox(QMessageBox::No, &question);
    EXPECT_TRUE(w().Windows().Unload(VoiceListName));
    EXPECT_EQ(vl(), nullptr);
    EXPECT_EQ(w().windowTitle().toStdString(), "Corvane - Voice Editor and Librarian  ");
    EXPECT_EQ(status().toStdString(), "Ready");
    EXPECT_EQ(fileMenu, (std::vector<std::int32_t>{-1, 0}));
    EXPECT_EQ(editMenu.back(), "0 Voice_List");
    EXPECT_EQ(VoiceSet().VoiceCount(), 0);
    EXPECT_EQ(VoiceSet().FileChanged, 0);
    EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "");
}

TEST_F(VoiceListWindowTest, TheExitClosesTheVoiceListWhileItCanStillSaveTheSet) {
    const test::Bytes set = test::BuildMixedSet(1, 20);
    Open(set, 1, false, "A.DAT");
    dir.Write("A.DAT", test::BuildSet(1, {0}));
    VoiceSet().FileChanged = -1;
    QString question;
    AnswerNextBox(QMessageBox::Yes, &question);
    shell->Exit_Program();
    EXPECT_EQ(question, " Do you want to save the changes you have made to A.DAT ?");
    EXPECT_EQ(dir.Read("A.DAT"), set);
    EXPECT_EQ(vl(), nullptr);
    EXPECT_FALSE(dir.Exists(WorkingCopyName));
    // The exit ends the program as the event loop starts.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::quit(); });
    guard.start(3000);
    QApplication::exec();
}

TEST_F(VoiceListWindowTest, TheNameBoxOpensItsVoiceAndPlaysTheArpeggioOnTheRightButton) {
    OpenMixed(20);
    Click(3);
    Click(3);  // the current voice: the box stands over it
    ASSERT_TRUE(vl()->Text1->isVisible());
    sim->notes.clear();
    QTest::mousePress(vl()->Text1, Qt::RightButton);
    EXPECT_EQ(sim->notes.size(), 16u) << "eight notes, each ended";
    // Let go of the button, or later presses in this process carry it.
    QTest::mouseRelease(vl()->Text1, Qt::RightButton);
    QTest::mouseDClick(vl()->Text1, Qt::LeftButton);
    EXPECT_EQ(Loaded().VoiceLoaded, -1);
    EXPECT_EQ(TrimmedRight(Loaded().CurVoiceName), "VOICE 004");
    EXPECT_TRUE(Minimised());
}

TEST_F(VoiceListWindowTest, TheListsFocusDrivesTheEditMenu) {
    OpenMixed(20);
    editMenu.clear();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(vl()->List1, &in);
    QApplication::sendEvent(vl()->Text1, &in);
    EXPECT_EQ(editMenu, (std::vector<std::string>{"-1 Voice_List", "-1 Voice_List"}));
}

TEST_F(VoiceListWindowTest, TheCaptionFollowsTheOpenSetsNameWhileTheWindowIsNormal) {
    OpenMixed(20);
    ProgramGlobals().CurrentFileTitle = "RENAMED.DAT";
    ProgramWiring().ShowVoiceListCaption();
    EXPECT_EQ(vl()->windowTitle().toStdString(), "RENAMED.DAT");
    EXPECT_EQ(status().toStdString(), "RENAMED.DAT  : click on a voice to start editing");
    ProgramWiring().SetVoiceListMinimised(true);
    EXPECT_TRUE(Minimised());
    Sys().ui->SetStatus("kept");
    ProgramGlobals().CurrentFileTitle = "OTHER.DAT";
    ProgramWiring().ShowVoiceListCaption();
    EXPECT_EQ(vl()->windowTitle().toStdString(), "OTHER.DAT");
    EXPECT_EQ(status().toStdString(), "kept");
    ProgramWiring().SetVoiceListMinimised(false);
    EXPECT_FALSE(Minimised());
}

TEST_F(VoiceListWindowTest, The64VoicesItemSendsThePageTheListShows) {
    // No four-element voice, so that the bank D check lets the page go as
    // it stands.
    std::vector<int> modes;
    for (int i = 0; i < 70; ++i) modes.push_back(IsOversizeVoiceMode(i % 11) ? 0 : i % 11);
    Open(test::BuildSet(2, modes), 2);
    Page(2);
    const QString caption = status();
    const std::optional<MidiBytes> memory6 = sim->Voice(0, 6);
    ProgramWiring().Send_Sub_Menu_Click(0);
    for (int k = 1; k <= 6; ++k) {
        const std::optional<MidiBytes> voice = sim->Voice(0, k - 1);
        ASSERT_TRUE(voice);
        EXPECT_EQ(test::VoiceName(voice->data()), Name(64 + k)) << "memory " << k - 1;
    }
    EXPECT_EQ(sim->Voice(0, 6), memory6) << "the page ends with the set";
    EXPECT_EQ(sim->badChecksums, 0);
    EXPECT_EQ(status(), caption);
}

}  // namespace
}  // namespace corvane
