// The MIDI monitor window as the user sees it, loaded through the program's
// own wiring, with the MIDI devices open on the virtual bus where the
// simulated synthesizer listens; what it shows in boxes goes to the Ui fake.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <string>
#include <vector>

#include "app/ui/MidiWindowsFixture.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMenus.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiMonitorCommands.h"
#include "midi/MidiReceive.h"
#include "midi/ui/MidiManager.h"
#include "platform/Clock.h"
#include "platform/Wiring.h"
#include "platform/ui/Panel3D.h"
#include "shell/ui/MainWindow.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::MidiBytes;

constexpr const char* Device = "SY99";
// How long a test waits for lines logged to be shown: a guard against a
// hang only (they come with the next frame).
constexpr int ShownWithinMs = 20000;

class MidiManagerTest : public test::MidiWindowsFixture {
protected:
    MidiManagerTest() : MidiWindowsFixture(Device, {.model = 2, .deviceNumber = 3, .rxChannel = 2}) {}

    MIDI_Manager_Form* form() { return windows().WindowAs<MIDI_Manager_Form>(MidiManagerName); }
    QAction* Item(MonitorMenuArray array, int index) { return form()->Item(array, index); }
    void Type(const QString& text) {
        form()->Data_Entry->clear();
        QTest::keyClicks(form()->Data_Entry, text);
    }
};

TEST_F(MidiManagerTest, TheDevicesOpeningShowItMinimisedAsAWindowOfItsOwn) {
    MIDI_Manager_Form* m = form();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isWindow());
    EXPECT_EQ(m->parentWidget(), nullptr);
    for (QMdiSubWindow* child : shell->MainWindow().findChild<QMdiArea*>()->subWindowList())
        EXPECT_NE(child->widget(), m);
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->isMinimized());
    EXPECT_EQ(m->windowTitle(), "Midi Manager");
    EXPECT_FALSE(m->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(m->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(m->minimumSize(), m->maximumSize());  // a fixed border

    EXPECT_EQ(m->Panel3D1[0]->Caption(), "Midi Input");
    EXPECT_EQ(m->Panel3D1[1]->Caption(), "Midi Output :sends as keypress");
    EXPECT_EQ(m->Command1->text(), "Send");
    EXPECT_TRUE(m->Messages->isReadOnly());
    EXPECT_LT(m->Messages->font().pointSizeF(), m->Data_Entry->font().pointSizeF());

    // The menus: Send with its four submenus and two items, then Receive,
    // Options and Channel; Syse&x and Show Outgo&ing ticked as designed.
    QStringList titles, send;
    for (QMenu* menu : m->Menu_Main) titles << menu->title();
    EXPECT_EQ(titles, (QStringList{"&Send", "&Receive", "&Options", "&Channel"}));
    for (QAction* a : m->Menu_Main[MonitorMenuSend]->actions()) send << a->text();
    EXPECT_EQ(send, (QStringList{"&Multi", "&Voice", "A&FM/AWM", "&Common", "", "&Remote Switch", "Syst&em Setup"}));
    EXPECT_EQ(m->Menu_Sub[2]->actions().at(1)->text(), "AF&M Operator Parameter");
    EXPECT_EQ(m->Menu_Sub[2]->actions().at(1)->shortcut(), QKeySequence("Ctrl+M"));
    EXPECT_EQ(m->Menu_Main[MonitorMenuReceive]->actions().size(), 12);
    EXPECT_EQ(m->Menu_Main[MonitorMenuReceive]->actions().at(4), Item(MonitorMenuArray::Menu_Receive, 5));
    EXPECT_EQ(Item(MonitorMenuArray::Menu_Receive, 5)->text(), "&64 Voices");
    EXPECT_EQ(Item(MonitorMenuArray::Menu_Receive, 5)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    EXPECT_EQ(Item(MonitorMenuArray::Menu_Channel, 4)->shortcut(), QKeySequence(Qt::Key_F9));
    std::vector<bool> ticks;
    for (int o = 1; o <= 4; ++o) ticks.push_back(Item(MonitorMenuArray::Menu_options, o)->isChecked());
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, false, true}));
}

TEST_F(MidiManagerTest, TheSendButtonAndEnterSendTheEntry) {
    Type("144 60 80");
    form()->Command1->click();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent().back(), (MidiBytes{0x92, 60, 80}));  // the receive channel

    form()->Data_Entry->setPlainText("240 67 16 52 2 0 0 10 0 64 247");
    form()->Data_Entry->moveCursor(QTextCursor::End);
    QTest::keyClick(form()->Data_Entry, Qt::Key_Return);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent().back(), (MidiBytes{0xF0, 0x43, 0x13, 0x34, 2, 0, 0, 10, 0, 64, 0xF7}));
    // The key still reached the box, after the send.
    EXPECT_EQ(form()->Data_Entry->toPlainText(), "240 67 16 52 2 0 0 10 0 64 247\n");

    Type("256");
    form()->Command1->click();
    EXPECT_EQ(Sent().size(), 2u);
    ASSERT_EQ(services.ui.MessageTexts(), (std::vector<std::string>{InvalidEntryText}));
    Type("255");
    form()->Command1->click();
    EXPECT_EQ(Sent().back(), (MidiBytes{0xFF}));
    EXPECT_EQ(services.ui.boxes.size(), 1u);
}

TEST_F(MidiManagerTest, KeyPressesAndBackEndTheEntryCaptionInSysex) {
    Item(MonitorMenuArray::Menu_options, 2)->trigger();
    EXPECT_TRUE(Item(MonitorMenuArray::Menu_options, 2)->isChecked());
    EXPECT_FALSE(Item(MonitorMenuArray::Menu_options, 1)->isChecked());
    EXPECT_EQ(form()->Panel3D1[1]->Caption(), "Midi Output :sends as keypress");
    Type("27 34 36");
    form()->Command1->click();
    EXPECT_EQ(sim.remoteSwitches, (std::vector<int>{27, 34, 36}));

    Item(MonitorMenuArray::Menu_options, 1)->trigger();
    Item(MonitorMenuArray::Menu_options, 1)->trigger();  // ticked already: stays ticked
    EXPECT_TRUE(Item(MonitorMenuArray::Menu_options, 1)->isChecked());
    EXPECT_FALSE(Item(MonitorMenuArray::Menu_options, 2)->isChecked());
    EXPECT_EQ(form()->Panel3D1[1]->Caption(), "Midi Output :sends as sysex");

    Item(MonitorMenuArray::Menu_options, 3)->trigger();
    EXPECT_TRUE(Monitor_Option(OptionShowIncoming));
    EXPECT_TRUE(Item(MonitorMenuArray::Menu_options, 3)->isChecked());
}

// The log's text as its box shows it: each line ended by a line break (CR
// LF, or a CR left alone where a cut fell between the two).
QString AsShown(const std::string& log) {
    std::string text;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] != '\r') {
            text += log[i];
            continue;
        }
        text += '\n';
        if (i + 1 < log.size() && log[i + 1] == '\n') ++i;
    }
    return QString::fromLatin1(text);
}

TEST_F(MidiManagerTest, TheLogShowsTheNewestLineFirstWhileTheMonitorIsShown) {
    // Lines logged together are shown together, a moment later.
    Log_Midi_Message("first");
    Log_Midi_Message("second");
    EXPECT_TRUE(QTest::qWaitFor([&] { return form()->Messages->toPlainText() == "second\nfirst\n"; }, ShownWithinMs));

    MIDI_Manager().Messages = std::string(1024, 'n') + std::string(10000 - 1024, 'o');
    Log_Midi_Message("next");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form()->Messages->toPlainText().toStdString() == "next\n" + std::string(1024, 'n'); }, ShownWithinMs));
    EXPECT_EQ(form()->Messages->verticalScrollBar()->value(), 0);

    Midi_Control_Menu(MidiManagerSwitch);  // "Show &Midi Manager" unticked
    EXPECT_FALSE(form()->isVisible());
    Log_Midi_Message("unseen");
    EXPECT_EQ(form()->Messages->toPlainText().left(5), "next\n");
    Midi_Control_Menu(MidiManagerSwitch);
    EXPECT_TRUE(form()->isVisible());
}

// Lines of many lengths, logged in bursts: the cuts at 10000 characters
// (one of them between a CR and its LF), a line over the box's limit, and
// the log as a user sees it after each burst, the newest line in view.
TEST_F(MidiManagerTest, BurstsOfLinesShowTheLogAsItStandsThroughItsCuts) {
    form()->showNormal();
    form()->Messages->verticalScrollBar()->setValue(form()->Messages->verticalScrollBar()->maximum());
    std::uint32_t seed = 7;
    const auto length = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::size_t>(seed >> 16) % 700;
    };
    int burst = 0;
    const auto logBurst = [&](std::vector<std::size_t> lengths) {
        for (std::size_t n : lengths) Log_Midi_Message(std::string(n, static_cast<char>('a' + burst % 26)));
        // Shown at the end of the frame, or before a busy wait.
        if (++burst % 10 == 0) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return form()->LogShown() == MIDI_Manager().LogChanges; }, ShownWithinMs));
        } else {
            Delay_Seconds(services.clock, 0);
            ASSERT_EQ(form()->LogShown(), MIDI_Manager().LogChanges);
        }
        EXPECT_EQ(form()->Messages->toPlainText(), AsShown(MIDI_Manager().Messages)) << "burst " << burst;
        EXPECT_EQ(form()->Messages->verticalScrollBar()->value(), 0);
    };
    for (int b = 0; b < 12; ++b) logBurst({length(), length(), length(), length(), length()});
    // A line of 1023 characters in front: the next cut keeps it and its CR.
    while (MIDI_Manager().Messages.size() + 1025 >= LogCutLength) logBurst({length()});
    while (MIDI_Manager().Messages.size() + 1025 < LogCutLength) logBurst({length()});
    logBurst({1023});
    ASSERT_GE(MIDI_Manager().Messages.size(), LogCutLength);
    logBurst({4});
    ASSERT_EQ(MIDI_Manager().Messages.substr(6 + 1023, 1), "\r");
    ASSERT_EQ(MIDI_Manager().Messages.size(), 6u + 1024u);
    logBurst({40000});
    logBurst({3, 31990, 5});
    for (int b = 0; b < 12; ++b) logBurst({length(), length(), length()});
}

// The user scrolls down the log to older lines with clicks on the scroll
// bar's track; the next burst brings the newest line back to the top of the
// box, as setting the log's text anew shows it.
TEST_F(MidiManagerTest, ABurstAfterTheUserScrolledDownShowsTheNewestLineAtTheTop) {
    form()->showNormal();
    QPlainTextEdit* box = form()->Messages;
    QScrollBar* bar = box->verticalScrollBar();
    const auto allShown = [&] {
        return QTest::qWaitFor([&] { return form()->LogShown() == MIDI_Manager().LogChanges; }, ShownWithinMs);
    };
    const auto topLine = [&] { return box->cursorForPosition(QPoint(1, 1)).block().text().toStdString(); };
    for (int i = 1; i <= 200; ++i) Log_Midi_Message("older line " + std::to_string(i));
    ASSERT_TRUE(allShown());
    ASSERT_GT(bar->maximum(), 0) << "more lines than the box shows";
    ASSERT_EQ(topLine(), "older line 200");

    const QPoint belowHandle(bar->width() / 2, bar->height() - bar->width() - 2);
    for (int click = 0; click < 3; ++click) QTest::mouseClick(bar, Qt::LeftButton, {}, belowHandle);
    ASSERT_GT(bar->value(), 0);
    ASSERT_NE(topLine(), "older line 200");

    for (int i = 1; i <= 5; ++i) Log_Midi_Message("burst line " + std::to_string(i));
    ASSERT_TRUE(allShown());
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(topLine(), "burst line 5");
}

TEST_F(MidiManagerTest, ABusyWaitShowsTheLinesBeforeIt) {
    form()->showNormal();
    Log_Midi_Message("note on");
    Log_Midi_Message("note off");
    // No event runs during a busy wait: what was logged is shown before it.
    Delay_Seconds(services.clock, 0);
    EXPECT_EQ(form()->Messages->toPlainText(), "note off\nnote on\n");
    Log_Midi_Message("after");
    Wait_Milliseconds(services.clock, 1);
    EXPECT_EQ(form()->Messages->toPlainText(), "after\nnote off\nnote on\n");
}

TEST_F(MidiManagerTest, TheCloseBoxAsksAndYesClosesTheDevicesAndTheWindow) {
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Cancel}) {
        services.ui.answers = {answer};
        EXPECT_FALSE(form()->close());
        GoneLater();
        ASSERT_NE(form(), nullptr);
        EXPECT_TRUE(form()->isVisible());
        EXPECT_EQ(bus().openOutputs.count(Device), 1u);
        EXPECT_EQ(Midi().MidiOutputOn, -1);
    }
    ASSERT_EQ(services.ui.boxes.size(), 2u);
    EXPECT_EQ(services.ui.boxes[0].text, "Are you sure you want to close your MIDI devices ? ");
    EXPECT_EQ(services.ui.boxes[0].title, "Close MIDI Manager");
    EXPECT_EQ(services.ui.boxes[0].buttons, MsgButtons::YesNoCancel);

    services.ui.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(form()->close());
    GoneLater();
    EXPECT_EQ(form(), nullptr);
    EXPECT_TRUE(bus().openOutputs.empty());
    EXPECT_TRUE(bus().openInputs.empty());
    EXPECT_EQ(Midi().MidiOutputOn, 0);
    EXPECT_FALSE(services.ui.checked[MenuItem::MidiShowManager]);
}

TEST_F(MidiManagerTest, TheProgramsOwnUnloadAsksNothingAndACaptionLoadsItHidden) {
    Close_Midi_Devices(-1);
    GoneLater();
    EXPECT_EQ(form(), nullptr);
    EXPECT_TRUE(services.ui.boxes.empty());

    // The receive path counting packets refers to the monitor again.
    Set_Monitor_Caption("1 sysex received ");
    ASSERT_NE(form(), nullptr);
    EXPECT_FALSE(form()->isVisible());
    EXPECT_EQ(form()->windowTitle(), "1 sysex received ");
    // A new load starts from the designed ticks.
    EXPECT_TRUE(Item(MonitorMenuArray::Menu_options, 1)->isChecked());
    EXPECT_TRUE(form()->Messages->toPlainText().isEmpty());
}

TEST_F(MidiManagerTest, WhileTheOutputIsOffNothingIsSent) {
    Midi_Control_Menu(MidiOutputSwitch);
    ASSERT_EQ(Midi().MidiOutputOn, 0);
    EXPECT_FALSE(form()->Command1->isEnabled());
    for (int menu : {MonitorMenuSend, MonitorMenuChannel}) {
        EXPECT_FALSE(form()->Menu_Main[menu]->menuAction()->isEnabled());
    }
    EXPECT_FALSE(Item(MonitorMenuArray::Menu_Channel, 4)->isEnabled());
    EXPECT_FALSE(Item(MonitorMenuArray::Menu_Sub_Send_Voice, 1)->isEnabled());
    EXPECT_TRUE(form()->Menu_Main[MonitorMenuReceive]->menuAction()->isEnabled());
    Type("144 60 80");
    QTest::keyClick(form()->Data_Entry, Qt::Key_Return);
    EXPECT_TRUE(Sent().empty());

    Midi_Control_Menu(MidiOutputSwitch);
    EXPECT_TRUE(form()->Command1->isEnabled());
    EXPECT_TRUE(Item(MonitorMenuArray::Menu_Channel, 4)->isEnabled());
}

TEST_F(MidiManagerTest, ChannelItemsFillTheEntryOrPlayTheSequence) {
    Item(MonitorMenuArray::Menu_Channel, 2)->trigger();
    EXPECT_EQ(form()->Data_Entry->toPlainText(), "176 7 65");
    EXPECT_TRUE(Sent().empty());
    // By its shortcut, in the active window.
    form()->showNormal();
    QApplication::setActiveWindow(form());
    form()->Data_Entry->setFocus();
    QTest::keyClick(form()->Data_Entry, Qt::Key_F6);
    EXPECT_EQ(form()->Data_Entry->toPlainText(), "144 60 80");

    services.random.fractions = {0.5};
    Item(MonitorMenuArray::Menu_Channel, 4)->trigger();
    ASSERT_EQ(sim.notes.size(), 26u);
    EXPECT_EQ(sim.notes[0].note, 54);
    EXPECT_EQ(sim.notes[0].velocity, 50);
    EXPECT_EQ(sim.notes[13].note, 54 + 24);
    EXPECT_EQ(sim.notes[25].velocity, 0);
}

TEST_F(MidiManagerTest, TheMenusRunTheirDownloadsAndEditors) {
    std::vector<int> groups;
    ProgramWiring().Prepare_Sysex_Template = [&](std::int16_t group) { groups.push_back(group); };

    // "&64 Voices": the SY99's bank is asked voice by voice, the completed
    // download offered for saving (not saved here), and the store is idle
    // again afterwards.
    Midi().SynthType = 2;
    services.ui.answers = {MsgAnswer::No};
    Item(MonitorMenuArray::Menu_Receive, 5)->trigger();
    std::size_t requests = 0;
    for (const MidiBytes& m : Sent()) requests += m.size() == 31 ? 1 : 0;
    EXPECT_EQ(requests, 64u);
    EXPECT_EQ(Midi().CurrentDumpType, DumpTypeIdle);
    EXPECT_EQ(Midi().DumpsReceived, 0);
    EXPECT_EQ(Midi().SysexStoreUsed, 0);
    ASSERT_EQ(services.ui.boxes.size(), 1u);
    EXPECT_EQ(services.ui.boxes[0].title, "Save Download");
    EXPECT_TRUE(services.ui.dialogs.empty());
    for (QAction* a : form()->Menu_Sub[1]->actions()) a->trigger();
    Item(MonitorMenuArray::Menu_Send_Sysset, 0)->trigger();
    EXPECT_EQ(groups, (std::vector<int>{2, 3, 4, 15}));
}

TEST_F(MidiManagerTest, FocusAndActivationSelectTheWholeEntry) {
    form()->showNormal();
    form()->Data_Entry->setPlainText("144 60 80");
    form()->Command1->setFocus();
    QApplication::setActiveWindow(form());
    form()->Data_Entry->setFocus();
    EXPECT_EQ(form()->Data_Entry->textCursor().selectedText(), "144 60 80");

    // Activated with the focus on the button: the entry is selected too.
    form()->Data_Entry->moveCursor(QTextCursor::End);
    form()->Command1->setFocus();
    QApplication::setActiveWindow(&shell->MainWindow());
    QApplication::setActiveWindow(form());
    EXPECT_EQ(form()->Data_Entry->textCursor().selectedText(), "144 60 80");
}

}  // namespace
}  // namespace corvane
