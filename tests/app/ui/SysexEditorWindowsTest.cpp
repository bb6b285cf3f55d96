// The one-message editor and the front panel as the user sees them, over the
// shown main window, with the simulated SY77 (device number 0) on the bus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/ui/MidiWindowsFixture.h"
#include "base/Geometry.h"
#include "midi/FrontPanel.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMenus.h"
#include "midi/MidiMonitor.h"
#include "midi/SysexEditor.h"
#include "midi/ui/Front_panel.h"
#include "midi/ui/MidiManager.h"
#include "midi/ui/Sysex_Data_Input.h"
#include "platform/Wiring.h"
#include "shell/ui/MainWindow.h"

namespace corvane {
namespace {

using test::MidiBytes;

// The device named to the fixture; the editor's templates and sends below are checked against it.
constexpr const char* SysexDevice = "SY77";

class SysexEditorWindowsTest : public test::MidiWindowsFixture {
protected:
    // The simulated device is model 1 with device number 0.
    SysexEditorWindowsTest() : MidiWindowsFixture(SysexDevice, {.model = 1, .deviceNumber = 0}) {}
    void SetUp() override {
        MidiWindowsFixture::SetUp();
        // The main window is shown only after the fixture's own setup has built the shell.
        shell->MainWindow().PlaceAndShow();
    }

    // Each accessor returns null once its window is gone from the registry, which is how tests
    // check an unload.
    Sysex_Data_Input* editor() { return windows().WindowAs<Sysex_Data_Input>(SysexDataInputName); }
    Front_panel* panel() { return windows().WindowAs<Front_panel>(FrontPanelName); }
    MIDI_Manager_Form* monitor() { return windows().WindowAs<MIDI_Manager_Form>(MidiManagerName); }
    // The MDI frame around a form, or null if the form is not in one.
    QMdiSubWindow* FrameOf(QWidget* form) { return qobject_cast<QMdiSubWindow*>(form->parentWidget()); }

    // Opens the editor for a group from the monitor's Send menu.
    void Open(int group) {
        // Looks through the Send menus (the arrays before Menu_Receive) for the item whose value
        // is the group and triggers the first one found.
        for (const MonitorMenuItem& item : MonitorMenuItems)
            if (item.array < MonitorMenuArray::Menu_Receive && item.value == group) {
                monitor()->Item(item.array, item.index)->trigger();
                return;
            }
        // A group with no Send item, such as -1, goes straight to the template call that the items
        // themselves lead to.
        ProgramWiring().Prepare_Sysex_Template(static_cast<std::int16_t>(group));
    }
    void Type(int field, const QString& text) {
        // The field is cleared and then filled by key clicks, so it receives real key presses
        // rather than a set text.
        editor()->Text1[static_cast<std::size_t>(field)]->clear();
        QTest::keyClicks(editor()->Text1[static_cast<std::size_t>(field)], text);
    }
    QStringList Fields() {
        QStringList texts;
        // The texts of all eleven fields in order, to compare with a whole expected list.
        for (QLineEdit* field : editor()->Text1) texts << field->text();
        return texts;
    }
    std::vector<bool> FieldsEnabled() {
        std::vector<bool> enabled;
        // Each field's enabled flag, in the same order as Fields.
        for (QLineEdit* field : editor()->Text1) enabled.push_back(field->isEnabled());
        return enabled;
    }
};

TEST_F(SysexEditorWindowsTest, TheDrumSetItemOpensTheEditorOnItsTemplate) {
    {
        // As designed, before a template is put in.
        Sysex_Data_Input designed;
        // Before any template, the editor has its generic title, the default bytes 240 and 67,
        // zeros, 247, and the generic labels.
        EXPECT_EQ(designed.windowTitle(), "Sysex Parameter Changes");
        QStringList texts, captions;
        for (QLineEdit* field : designed.Text1) texts << field->text();
        for (QLabel* label : designed.Label1) captions << label->text();
        EXPECT_EQ(texts, (QStringList{"240", "67", "0", "0", "0", "0", "0", "0", "0", "0", "247"}));
        EXPECT_EQ(captions, (QStringList{" Sysex Bulk Data", " Yamaha Identifier", " Device Number", " Data Identifier",
                                         " Parameter Type ID", " Data Identifier", " Data Identifier", " Parameter 1",
                                         " Parameter 2", " Value", " End Of Syex"}));
    }
    // Group 4 is opened through its item in the monitor's Send menu.
    Open(4);
    Sysex_Data_Input* e = editor();
    ASSERT_NE(e, nullptr);
    QMdiSubWindow* frame = FrameOf(e);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // The new editor's frame is the MDI area's active subwindow.
    EXPECT_EQ(shell->MainWindow().findChild<QMdiArea*>()->activeSubWindow(), frame);
    EXPECT_EQ(e->windowTitle(), "Drum Set");
    // A fixed dialog border: no minimise or maximise button, a fixed size.
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(e->minimumSize(), e->maximumSize());

    // The template writes the group into field 4 as "04", two digits, and 16 into the device
    // number field.
    EXPECT_EQ(Fields(), (QStringList{"240", "67", "16", "52", "04", "0", "0", "0", "0", "0", "247"}));
    QStringList labels;
    for (QLabel* label : e->Label1) labels << label->text();
    EXPECT_EQ(labels, (QStringList{" Sysex Bulk Data", " Yamaha Identifier", " Device Number", " Data Identifier",
                                   " Parameter Type ID", "Midi Note Number", " Data Identifier", "Parameter Number",
                                   "Value 1", "Value 2", " End Of Syex"}));
    // The byte the group does not use: its field holds 0, it and its label
    // disabled.
    EXPECT_EQ(FieldsEnabled(), (std::vector<bool>{true, true, true, true, true, true, false, true, true, true, true}));
    EXPECT_FALSE(e->Label1[6]->isEnabled());
    EXPECT_TRUE(e->Label1[5]->isEnabled());

    EXPECT_EQ(e->Note->text(),
              "Refer to Section 2 (SY99) or 3(SY77) of your MIDI Data Format Manual for information "
              "on how to format this message.");
    EXPECT_EQ(e->Command1[0]->text(), "Send");
    EXPECT_EQ(e->Command1[0]->toolTip(), "Sends Sysex message to MIDI");
    // Send is the default button and holds the focus, so Return sends.
    EXPECT_TRUE(e->Command1[0]->isDefault());
    EXPECT_EQ(e->Command1[1]->text(), "Done");
    EXPECT_EQ(e->Command1[1]->toolTip(), "Close window");
    EXPECT_EQ(e->focusWidget(), e->Command1[0]);
    // Opening a valid template shows no message box.
    EXPECT_TRUE(services.ui.boxes.empty());
}

TEST_F(SysexEditorWindowsTest, MicroTuningReplacesEveryLabelAndDisablesNoField) {
    Open(11);
    EXPECT_EQ(editor()->windowTitle(), "MicroTuning");
    QStringList labels;
    // Labels 5 to 9 are the ones a template may replace; group 11 replaces all five.
    for (std::size_t i = 5; i <= 9; ++i) labels << editor()->Label1[i]->text();
    EXPECT_EQ(labels, (QStringList{"Memory Number", "Parameter Number 1", "Parameter Number 2", "Value 1", "Value 2"}));
    EXPECT_EQ(FieldsEnabled(), std::vector<bool>(11, true));
    // Group 11 is written as "11" in field 4.
    EXPECT_EQ(editor()->Text1[4]->text(), "11");

    // Group 0 writes its number as one digit.
    Open(0);
    EXPECT_EQ(editor()->Text1[4]->text(), "0");
    // Group 0's template also disables field 5.
    EXPECT_FALSE(editor()->Text1[5]->isEnabled());
}

TEST_F(SysexEditorWindowsTest, SendGoesOutAsTypedWithTheDeviceNumberPutIn) {
    Open(2);
    // The typed device number 99 does not reach the bus: the third byte still goes out as 0x10,
    // the value for this device.
    Type(2, "99");
    Type(7, "12abc");
    Type(8, "");
    Type(9, "2.6");
    editor()->Command1[0]->click();
    ASSERT_EQ(Sent().size(), 1u);
    // Worked example: "12abc" sends 12, the empty field sends 0, and "2.6" sends 3.
    EXPECT_EQ(Sent()[0], (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x02, 0x00, 0x00, 12, 0x00, 3, 0xF7}));
    ASSERT_EQ(sim.parameterChanges.size(), 1u);
    // The simulated SY77 received it as one parameter change, group 2, parameter 12.
    EXPECT_EQ(sim.parameterChanges[0].group, 2);
    EXPECT_EQ(sim.parameterChanges[0].parameter, 12);
    // The monitor shows each field as typed, with a space after each one. The empty field leaves
    // two spaces in a row.
    EXPECT_EQ(monitor()->Data_Entry->toPlainText(), "240 67 99 52 02 0 0 12abc  2.6 247 ");
    EXPECT_TRUE(services.ui.boxes.empty());
}

TEST_F(SysexEditorWindowsTest, TheMonitorsEntryShowsTheFieldsAsTheyStand) {
    // Whatever the entry held before is replaced, not appended to.
    monitor()->Data_Entry->setPlainText("144 60 80");
    Open(2);
    Type(7, "7");
    Type(9, "64");
    editor()->Command1[0]->click();
    EXPECT_EQ(monitor()->Data_Entry->toPlainText(), "240 67 16 52 02 0 0 7 0 64 247 ");
    // The same text set again replaces what was typed since.
    monitor()->Data_Entry->setPlainText("typed");
    // A second Send rewrites the entry from the fields, so "typed" is gone again.
    editor()->Command1[0]->click();
    EXPECT_EQ(monitor()->Data_Entry->toPlainText(), "240 67 16 52 02 0 0 7 0 64 247 ");
    // Each Send goes out, whether or not the entry was changed.
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(SysexEditorWindowsTest, EnterSendsOnceAndDoneClosesTheEditor) {
    Open(2);
    Type(7, "5");
    // Return in a field sends. So do keypad Enter, Return on Send, and Return on the editor
    // itself.
    QTest::keyClick(editor()->Text1[7], Qt::Key_Return);
    EXPECT_EQ(Sent().size(), 1u);
    QTest::keyClick(editor()->Text1[9], Qt::Key_Enter);
    EXPECT_EQ(Sent().size(), 2u);
    QTest::keyClick(editor()->Command1[0], Qt::Key_Return);
    EXPECT_EQ(Sent().size(), 3u);
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(Sent().size(), 4u);

    // Enter on a focused Done is Done's own click.
    QTest::keyClick(editor()->Command1[1], Qt::Key_Return);
    // After GoneLater the registry no longer has the editor, and Return on Done sent nothing.
    GoneLater();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(Sent().size(), 4u);

    // Done by its click: the window goes and the monitor has the focus.
    Open(3);
    // A QPointer becomes null when the frame is deleted, which the check below relies on.
    QPointer<QWidget> frame = FrameOf(editor());
    editor()->Command1[1]->click();
    GoneLater();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(monitor()->isVisible());
    // Activation is only settled after the pending events are processed.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), monitor());
}

TEST_F(SysexEditorWindowsTest, AGroupWithoutATemplateOpensNoWindow) {
    for (int group : {12, 14, 16, -1}) {
        SCOPED_TRACE(group);
        // The boxes are cleared for each group, so exactly one box per group is counted.
        services.ui.boxes.clear();
        Open(group);
        GoneLater();
        EXPECT_EQ(editor(), nullptr);
        ASSERT_EQ(services.ui.boxes.size(), 1u);
        EXPECT_EQ(services.ui.boxes[0].text, "Invalid Sysex ID");
        EXPECT_EQ(services.ui.boxes[0].buttons, MsgButtons::Ok);
    }
    // An open editor is unloaded all the same.
    Open(2);
    ASSERT_NE(editor(), nullptr);
    Open(12);
    GoneLater();
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(SysexEditorWindowsTest, EachTemplateOpensAFreshEditor) {
    Open(2);
    QPointer<Sysex_Data_Input> first = editor();
    Type(7, "55");
    // The same group opened again replaces the first editor with a new one.
    Open(2);
    GoneLater();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(editor(), nullptr);
    // The new editor holds the template's 0 in field 7, not the typed 55, and it is the only
    // subwindow.
    EXPECT_EQ(editor()->Text1[7]->text(), "0");
    EXPECT_EQ(shell->MainWindow().findChild<QMdiArea*>()->subWindowList().size(), 1);
}

TEST_F(SysexEditorWindowsTest, AFieldThatIsNoByteSendsNothing) {
    Open(2);
    // 300 does not fit in a byte, so the whole message is refused.
    Type(9, "300");
    monitor()->Data_Entry->setPlainText("kept");
    editor()->Command1[0]->click();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(services.ui.MessageTexts(),
              (std::vector<std::string>{"Invalid data entered - please retype your command"}));
    // The monitor's entry is not rewritten, and the editor stays open for a retype.
    EXPECT_EQ(monitor()->Data_Entry->toPlainText(), "kept");
    ASSERT_NE(editor(), nullptr);
}

TEST_F(SysexEditorWindowsTest, TheFrontPanelShowsItsSeventyButtonsInPlace) {
    // The menu command shows the panel and ticks its item.
    Midi_Control_Menu(FrontPanelSwitch);
    Front_panel* p = panel();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(services.ui.checked[MenuItem::MidiShowFrontPanel]);
    QMdiSubWindow* frame = FrameOf(p);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(p->windowTitle(), "SY Front Panel View");
    // Px converts twips, so the frame's place and size are given in twips.
    EXPECT_EQ(frame->geometry(), QRect(Px(300), Px(200), Px(9175), Px(4718)));

    // Every button inside the window, none over another.
    for (std::size_t i = 0; i < p->Command3D1.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect r = p->Command3D1[i]->geometry();
        EXPECT_TRUE(p->rect().contains(r));
        EXPECT_TRUE(p->Command3D1[i]->text().isEmpty());
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(r.intersects(p->Command3D1[j]->geometry())) << j;
    }
    QStringList labels;
    for (QLabel* label : p->Labels) labels << label->text();
    for (const char* text : {"MODE SELECT", "COMPARE", "BY_PASS", "OPERATOR  SELECT", "OPERATOR   ON/OFF",
                             " ABC  DEF   GHI    JKL   MNO", "  PQR    STU  VWX  YZ'    *&_", "   /.,  SPACE"})
        EXPECT_EQ(labels.count(text), 1) << text;
    // "EL1" and "OP6" each appear twice on the panel; the other captions appear once.
    EXPECT_EQ(labels.count("EL1"), 2);
    EXPECT_EQ(labels.count("OP6"), 2);
    for (QLabel* label : p->Labels) EXPECT_TRUE(p->rect().contains(label->geometry())) << label->text().toStdString();
}

TEST_F(SysexEditorWindowsTest, EachFrontPanelButtonPressesItsSwitch) {
    Midi_Control_Menu(FrontPanelSwitch);
    // Button 36 sends 0x24 (36) in the switch byte, with 0x40 after it.
    panel()->Command3D1[36]->click();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x0D, 0x00, 0x00, 0x24, 0x00, 0x40, 0xF7}));
    // The switches recorded so far are cleared, so the loop's record can be compared alone.
    sim.remoteSwitches.clear();
    std::vector<int> expected;
    // Every button, clicked with the mouse in index order, presses the switch with its own index.
    for (int s = 0; s < FrontPanelButtons; ++s) {
        QTest::mouseClick(panel()->Command3D1[static_cast<std::size_t>(s)], Qt::LeftButton);
        expected.push_back(s);
    }
    EXPECT_EQ(sim.remoteSwitches, expected);
}

TEST_F(SysexEditorWindowsTest, UnloadingTheFrontPanelUnticksItsItem) {
    // Switching the output off unloads it.
    Midi_Control_Menu(FrontPanelSwitch);
    ASSERT_NE(panel(), nullptr);
    Midi_Control_Menu(MidiOutputSwitch);
    GoneLater();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(services.ui.checked[MenuItem::MidiShowFrontPanel]);
    Midi_Control_Menu(MidiOutputSwitch);

    // Its own item, a second time.
    Midi_Control_Menu(FrontPanelSwitch);
    ASSERT_NE(panel(), nullptr);
    // The item a second time unloads the panel.
    Midi_Control_Menu(FrontPanelSwitch);
    GoneLater();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(services.ui.checked[MenuItem::MidiShowFrontPanel]);

    // The user's close box.
    Midi_Control_Menu(FrontPanelSwitch);
    EXPECT_TRUE(services.ui.checked[MenuItem::MidiShowFrontPanel]);
    // close() returning true means the frame accepted the close.
    ASSERT_TRUE(FrameOf(panel())->close());
    GoneLater();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(services.ui.checked[MenuItem::MidiShowFrontPanel]);
    // The item shows it again.
    Midi_Control_Menu(FrontPanelSwitch);
    EXPECT_NE(panel(), nullptr);

    // The devices closing take it along.
    Close_Midi_Devices(-1);
    GoneLater();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(services.ui.checked[MenuItem::MidiShowFrontPanel]);
}

TEST_F(SysexEditorWindowsTest, DevicesClosingAfterTheMainWindowWentFindNoPanel) {
    Midi_Control_Menu(FrontPanelSwitch);
    // With the shell gone, closing the devices finds no panel to unload but still leaves the item
    // unticked.
    shell.reset();
    Close_Midi_Devices(-1);
    EXPECT_FALSE(services.ui.checked[MenuItem::MidiShowFrontPanel]);
}

}  // namespace
}  // namespace corvane
