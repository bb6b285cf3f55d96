// Editing in the wave and sample editor window, driven through its widgets:
// the value sliders send, the name boxes send at each key release and hand
// the moving keys to their grid, Enter commits; a name pasted without a key
// goes when the box is left.
#include <QClipboard>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "editors/wave/ui/Wave_Sample_EditorFixture.h"

namespace corvane {
namespace {

// Pastes `text` into a name box with the box's own menu, as a mouse does: no
// key of the box's own goes with it. False when the menu has no Paste.
bool PasteWithTheBoxsMenu(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    for (QAction* item : menu->actions())
        if (item->text().startsWith("&Paste")) {
            item->trigger();
            return true;
        }
    return false;
}

using namespace test;

TEST_F(Wave_Sample_EditorTest, TheValueSliderSendsAtEachStep) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    Forget();
    ClickCell(w, 1, 3, 5);  // sample 3's "Vol." 100
    EXPECT_EQ(Slider(w, 1)->pageStep(), 50);
    EXPECT_TRUE(WaveChanges().empty());
    QTest::keyClick(Slider(w, 1), Qt::Key_Up);
    EXPECT_EQ(WaveChanges(), (std::vector<MidiBytes>{WaveChange(2, 6, 0x12, 0, 101)}));
    EXPECT_EQ(Display(w, 1)->text(), " 101");
    EXPECT_EQ(CellText(w, 1, 3, 5), " 101");
    EXPECT_EQ((*sim->Sample(2))[51], 26);
    // A step of a dragged thumb sends as well.
    emit Slider(w, 1)->Scroll(1);
    EXPECT_EQ(WaveChanges().size(), 2u);
}

// Reset shows the file's values again and sends nothing but the pitches.
TEST_F(Wave_Sample_EditorTest, ResetAfterEditsSendsOnlyThePitches) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    ClickCell(w, 1, 3, 5);
    Slider(w, 1)->SetValue(90);
    ASSERT_EQ(CellText(w, 1, 3, 5), " 90");
    Forget();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    const auto changes = WaveChanges();
    ASSERT_EQ(changes.size(), 24u);
    for (const MidiBytes& m : changes) EXPECT_EQ((std::vector<int>{m[6], m[7]}), (std::vector<int>{6, 4}));
    EXPECT_EQ(CellText(w, 1, 3, 5), "100");
    EXPECT_EQ(w->Model().grids[0].Row, 1);
    EXPECT_EQ(w->Model().grids[0].Col, 2);
    EXPECT_EQ(Display(w, 0)->text(), "1");
}

// The synthesizer lost samples, and the file learned it (a download of the
// patch names writes it): Reset shows the fewer samples, its waveform 1
// naming none. The sample cell chosen before is forgotten, whether its row
// is blank now or holds what the file gives: the next choice writes nothing
// back into it.
TEST_F(Wave_Sample_EditorTest, ResetAfterTheSynthesizerLostSamplesForgetsTheSampleCellChosen) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* how;
        std::function<void()> choose;
    };
    const std::vector<Case> cases = {
        {"sample 10's \"Orig. Key\", blank after", [&] { ClickWhereCellIs(w, 1, 10, 2); }},
        {"sample 3's \"Vol.\" stepped up",
         [&] {
             ClickWhereCellIs(w, 1, 3, 5);
             ClickUpArrow(Slider(w, 1));
             ASSERT_EQ(CellText(w, 1, 3, 5), " 101");
         }},
    };
    // Then waveform 2 (from sample 1, the sample grid's current row) or
    // waveform 3 (from sample 2) is chosen.
    for (const Case& c : cases)
        for (int waveform : {2, 3}) {
            SCOPED_TRACE(c.how);
            SCOPED_TRACE(waveform);
            // Twelve samples, waveform 1 from 1 to 12.
            ConnectSynth(12);
            SetWaveform(0, 1, 12);
            prog.Write(WavSampsFileName, ExpectedWavSamps(*sim));
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            ASSERT_EQ(w->VScroll1[1]->maximum(), 12);
            c.choose();

            ConnectSynth(6);       // waveform 1 names no sample now
            SetWaveform(1, 1, 6);  // waveform 2: samples 1 to 6
            SetWaveform(2, 2, 6);  // waveform 3: samples 2 to 6
            prog.Write(WavSampsFileName, ExpectedWavSamps(*sim));
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            EXPECT_TRUE(ui().boxes.empty());
            EXPECT_EQ(TagOf(w), "False");
            EXPECT_EQ(CellText(w, 0, 1, 2), "--");
            EXPECT_FALSE(w->Grid1[1]->isEnabled());
            EXPECT_EQ(w->VScroll1[1]->maximum(), 6);
            const std::vector<std::string> filled = GridTexts(w, 1);
            for (int row = 7; row <= 12; ++row)
                for (int col = 1; col <= 8; ++col) EXPECT_EQ(CellText(w, 1, row, col), "") << row << "/" << col;

            Forget();
            ClickWhereCellIs(w, 0, waveform, 2);  // its "From"
            const int first = waveform - 1;
            const std::string name = "SAMPL 0" + std::to_string(first);
            EXPECT_TRUE(w->Grid1[1]->isEnabled());
            EXPECT_EQ(w->Model().grids[1].Row, first);
            EXPECT_EQ(NameBox(w, 1)->text().toStdString(), name);
            EXPECT_TRUE(Display(w, 1)->isVisible());
            EXPECT_EQ(GridTexts(w, 1), filled);
            // Row 10 cannot be chosen; nothing was sent.
            ClickWhereCellIs(w, 1, 10, 2);
            EXPECT_EQ(w->Model().grids[1].Row, first);
            EXPECT_EQ(NameBox(w, 1)->text().toStdString(), name);
            EXPECT_TRUE(WaveChanges().empty());
        }
}

TEST_F(Wave_Sample_EditorTest, FromSetToNoneGreysTheSampleSideOutAndANumberBringsItBack) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    Forget();
    ClickCell(w, 0, 3, 2);  // waveform 3, From 3
    Slider(w, 0)->SetValue(0);
    EXPECT_EQ(WaveChanges().front(), WaveChange(2, 5, 8, 0, 0));
    EXPECT_EQ(Display(w, 0)->text(), "--");
    EXPECT_EQ(CellText(w, 0, 3, 2), "--");
    EXPECT_FALSE(w->Grid1[1]->isEnabled());
    EXPECT_FALSE(w->Label1[1]->isEnabled());
    EXPECT_FALSE(NameBox(w, 1)->isVisible());
    EXPECT_FALSE(Display(w, 1)->isVisible());
    EXPECT_FALSE(Slider(w, 1)->isVisible());
    // Another waveform with samples chosen: the sample side is back, its slider usable.
    ClickCell(w, 0, 1, 2);
    EXPECT_TRUE(w->Grid1[1]->isEnabled());
    EXPECT_TRUE(Slider(w, 1)->isVisible());
    EXPECT_TRUE(Slider(w, 1)->isEnabled());
    ClickCell(w, 0, 3, 2);
    EXPECT_FALSE(w->Grid1[1]->isEnabled());
    Slider(w, 0)->SetValue(4);
    EXPECT_EQ(CellText(w, 0, 3, 2), "4");
    EXPECT_TRUE(w->Grid1[1]->isEnabled());
    EXPECT_TRUE(w->Label1[1]->isEnabled());
    EXPECT_TRUE(Display(w, 1)->isVisible());
    EXPECT_TRUE(Slider(w, 1)->isEnabled());
    EXPECT_EQ(w->Model().grids[1].Row, 4);
    EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(Wave_Sample_EditorTest, TypingInANameBoxSendsTheNameAtEachRelease) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    ClickCell(w, 1, 2, 1);
    QLineEdit* box = NameBox(w, 1);
    box->setFocus();
    box->clear();
    Forget();
    QTest::keyClick(box, 'A');
    QTest::keyClick(box, 'B');
    const auto changes = WaveChanges();
    ASSERT_EQ(changes.size(), 16u);
    const int first[] = {'A', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    const int second[] = {'A', 'B', ' ', ' ', ' ', ' ', ' ', ' '};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(changes[static_cast<std::size_t>(i)], WaveChange(1, 6, 0x1E + i, 0, first[i]));
        EXPECT_EQ(changes[static_cast<std::size_t>(8 + i)], WaveChange(1, 6, 0x1E + i, 0, second[i]));
    }
    const MidiBytes sample = *sim->Sample(1);
    EXPECT_EQ(std::string(sample.begin() + 32, sample.begin() + 40), "AB      ");
    EXPECT_EQ(CellText(w, 1, 2, 1), "AB");
    // A character outside 32-126 is not taken.
    Forget();
    const QString eAcute = QString::fromUtf8("\xC3\xA9");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, eAcute);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Eacute, Qt::NoModifier, eAcute);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
    EXPECT_EQ(box->text(), "AB");
    EXPECT_TRUE(WaveChanges().empty());
    // Shift alone sends nothing.
    QTest::keyClick(box, Qt::Key_Shift);
    EXPECT_TRUE(WaveChanges().empty());
}

TEST_F(Wave_Sample_EditorTest, DownInANameBoxSendsCommitsAndMovesTheGridsCell) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(&shell->MainWindow());
    ClickCell(w, 0, 2, 1);
    QLineEdit* box = NameBox(w, 0);
    box->setFocus();
    EXPECT_EQ(w->Model().grids[0].Col, 1);
    box->setText("BRASS");
    emit box->textEdited("BRASS");
    Forget();
    QTest::keyClick(box, Qt::Key_Down);
    // The name is sent and committed, the grid has the focus; then it takes the key.
    EXPECT_EQ(WaveChanges().size(), 8u);
    EXPECT_EQ(WaveChanges()[0], WaveChange(1, 5, 0, 0, 'B'));
    EXPECT_EQ(CellText(w, 0, 2, 1), "BRASS");
    EXPECT_EQ(w->focusWidget(), w->Grid1[0]);
    QApplication::processEvents();
    EXPECT_EQ(w->Model().grids[0].Row, 3);
    EXPECT_EQ(w->Model().SelectedRow[0], 3);
    EXPECT_EQ(w->Model().SelectedCol[0], 1);
    EXPECT_EQ(box->text(), "WAVE  03");
    EXPECT_EQ(CellText(w, 0, 2, 1), "BRASS");
    const MidiBytes wave = *sim->Waveform(1);
    EXPECT_EQ(std::string(wave.begin() + 32, wave.begin() + 40), "BRASS   ");

    // Ctrl+Home hands the grid a Ctrl+Home: the first cell.
    ClickCell(w, 0, 6, 1);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(w->Model().grids[0].Row, 1);
    EXPECT_EQ(w->Model().grids[0].Col, 1);
}

// A name pasted into a name box reaches the synthesizer at the release of
// the key that pasted it, whatever text that key carries: Shift+Insert
// (Insert carries none), and Ctrl+V whichever key is let go first (V let go
// while Ctrl is held carries 16h). Shift+Del, which cut the name's end,
// sent the name as it then stood.
TEST_F(Wave_Sample_EditorTest, APastedNameIsSentAtTheReleaseOfTheKeysThatPastedIt) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(&shell->MainWindow());
    ClickCell(w, 0, 1, 1);
    QLineEdit* box = NameBox(w, 0);
    box->setFocus();
    ASSERT_EQ(box->text(), "WAVE  01");
    const auto synthName = [&] {
        const MidiBytes wave = *sim->Waveform(0);
        return std::string(wave.begin() + 32, wave.begin() + 40);
    };
    const QString ctrlV(QChar(0x16));
    struct Case {
        const char* keys;
        std::function<void()> paste;
    };
    const std::vector<Case> cases = {
        {"Shift+Insert", [&] { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"Ctrl+V, V let go first",
         [&] { QTest::sendKeyEvent(QTest::Click, box, Qt::Key_V, ctrlV, Qt::ControlModifier); }},
        {"Ctrl+V, Ctrl let go first",
         [&] {
             QTest::sendKeyEvent(QTest::Press, box, Qt::Key_V, ctrlV, Qt::ControlModifier);
             QTest::sendKeyEvent(QTest::Release, box, Qt::Key_Control, QString(), Qt::NoModifier);
             QTest::sendKeyEvent(QTest::Release, box, Qt::Key_V, "v", Qt::NoModifier);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        box->setSelection(6, 2);
        Forget();
        QTest::keyClick(box, Qt::Key_Delete, Qt::ShiftModifier);
        ASSERT_EQ(box->text(), "WAVE  ");
        EXPECT_EQ(WaveChanges().size(), 8u);
        EXPECT_EQ(synthName(), "WAVE    ");
        Forget();
        c.paste();
        ASSERT_EQ(box->text(), "WAVE  01");
        const auto changes = WaveChanges();
        ASSERT_EQ(changes.size(), 8u) << "one release sends, once";
        EXPECT_EQ(changes[6], WaveChange(0, 5, 6, 0, '0'));
        EXPECT_EQ(changes[7], WaveChange(0, 5, 7, 0, '1'));
        EXPECT_EQ(synthName(), "WAVE  01");
        EXPECT_EQ(CellText(w, 0, 1, 1), "WAVE  01");
    }
}

// The characters whose codes are the moving keys' codes (35-40) are typed
// into the name like any other and sent; the box keeps the keyboard.
TEST_F(Wave_Sample_EditorTest, CharactersOfTheMovingKeysCodesAreTypedAndSent) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(&shell->MainWindow());
    ClickCell(w, 1, 2, 1);
    QLineEdit* box = NameBox(w, 1);
    box->setFocus();
    box->clear();
    for (const char typed : std::string("#$%&'(")) {
        SCOPED_TRACE(typed);
        Forget();
        QTest::keyClick(box, typed);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(w->Model().grids[1].Row, 2);
        ASSERT_EQ(WaveChanges().size(), 8u);
        const MidiBytes sample = *sim->Sample(1);
        EXPECT_EQ(std::string(sample.begin() + 32, sample.begin() + 40).find(typed), box->text().size() - 1);
    }
    EXPECT_EQ(box->text(), "#$%&'(");
}

// A name changed in a name box without a key (its own menu's Paste) is sent
// as it is committed: by Enter, or by the choice of another cell; the
// name's own row is sent, once.
TEST_F(Wave_Sample_EditorTest, ANameChangedWithoutAKeyIsSentAsItIsCommitted) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(&shell->MainWindow());
    struct Case {
        const char* commit;
        const char* pasted;
        std::function<void(QLineEdit*)> commitIt;
    };
    const std::vector<Case> cases = {
        {"Enter", "PASTED 1", [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"another waveform's \"From\" clicked", "PASTED 2", [w](QLineEdit*) { ClickCell(w, 0, 3, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commit);
        ClickCell(w, 0, 2, 1);
        QLineEdit* box = NameBox(w, 0);
        box->setFocus();
        box->selectAll();
        Forget();
        ASSERT_TRUE(PasteWithTheBoxsMenu(box, c.pasted));
        ASSERT_EQ(box->text(), c.pasted);
        c.commitIt(box);
        QApplication::processEvents();
        const auto changes = WaveChanges();
        ASSERT_EQ(changes.size(), 8u);
        for (const MidiBytes& change : changes) EXPECT_EQ(change[5], 1) << "waveform 2";
        const MidiBytes wave = *sim->Waveform(1);
        EXPECT_EQ(std::string(wave.begin() + 32, wave.begin() + 40), c.pasted);
        EXPECT_EQ(CellText(w, 0, 2, 1), c.pasted);
    }
}

// A name pasted with the box's own menu (no key of its own to send it)
// reaches the synthesizer whichever way the box gives it up: the keyboard
// going to the other grid or to another window (and back), and the editor
// closed while the box still has it, before the closing reads the
// synthesizer: the file then saved holds the pasted name. Each time the name
// goes once, to its own row.
TEST_F(Wave_Sample_EditorTest, APastedNameReachesTheSynthesizerWhenTheBoxIsLeftAnyWayAndBeforeTheClosingDownload) {
    QApplication::setActiveWindow(&shell->MainWindow());
    const auto synthName = [&](int row) {
        const MidiBytes wave = *sim->Waveform(row - 1);
        return std::string(wave.begin() + 32, wave.begin() + 40);
    };
    const auto fileName = [&](int row) {
        const auto file = prog.Read(WavSampsFileName);
        const std::size_t at = WaveformAreaOffset + static_cast<std::size_t>(row - 1) * WaveformHeader::Size + 32;
        return std::string(file.begin() + static_cast<std::ptrdiff_t>(at),
                           file.begin() + static_cast<std::ptrdiff_t>(at + 8));
    };
    QWidget elsewhere;  // another window of the desktop
    elsewhere.resize(100, 100);
    elsewhere.show();
    const auto closeWithItsX = [](Wave_Sample_Editor* w) {
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->close();
    };
    struct Case {
        const char* leave;
        int row;
        bool closes;
        std::function<void(Wave_Sample_Editor*)> leaveIt;
    };
    const std::vector<Case> cases = {
        {"the other grid clicked", 3, false, [](Wave_Sample_Editor* w) { ClickCell(w, 1, 2, 2); }},
        {"another window, and back", 4, false,
         [&](Wave_Sample_Editor*) {
             QApplication::setActiveWindow(&elsewhere);
             QApplication::setActiveWindow(&shell->MainWindow());
         }},
        {"another window, back, the editor closed", 5, true,
         [&](Wave_Sample_Editor* w) {
             QApplication::setActiveWindow(&elsewhere);
             QApplication::setActiveWindow(&shell->MainWindow());
             closeWithItsX(w);
         }},
        {"the editor closed with the box holding the keyboard", 6, true,
         [&](Wave_Sample_Editor* w) { closeWithItsX(w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        Wave_Sample_Editor* w = OpenEditor();
        ASSERT_NE(w, nullptr);
        QApplication::setActiveWindow(&shell->MainWindow());
        ClickCell(w, 0, c.row, 1);
        QLineEdit* box = NameBox(w, 0);
        box->setFocus();
        const std::string before = box->text().toStdString();
        ASSERT_EQ(before.size(), 8u);
        box->end(false);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        const std::string kept = before.substr(0, 6);
        ASSERT_EQ(synthName(c.row), kept + "  ");
        Forget();
        ASSERT_TRUE(PasteWithTheBoxsMenu(box, "MN"));
        ASSERT_EQ(box->text().toStdString(), kept + "MN");
        EXPECT_TRUE(WaveChanges().empty()) << "nothing sent by the paste";
        ASSERT_EQ(QApplication::focusWidget(), box);
        ui().boxes.clear();
        ui().answers = {MsgAnswer::Yes};
        c.leaveIt(w);
        QApplication::processEvents();
        std::vector<MidiBytes> changes;
        for (const MidiBytes& m : WaveChanges())
            if (m[6] == 5) changes.push_back(m);
        EXPECT_EQ(changes.size(), 8u);
        for (const MidiBytes& change : changes) EXPECT_EQ(change[5], c.row - 1) << "its own waveform";
        EXPECT_EQ(synthName(c.row), kept + "MN");
        if (!c.closes) {
            EXPECT_EQ(CellText(w, 0, c.row, 1), kept + "MN");
            ASSERT_TRUE(windows().Unload(WaveEditorWindow));
        }
        // The closing read the synthesizer: it offered to save, and the
        // file saved holds the pasted name.
        EXPECT_FALSE(windows().IsLoaded(WaveEditorWindow));
        ASSERT_EQ(ui().boxes.size(), 1u);
        EXPECT_EQ(ui().boxes[0].text, WaveSaveQuestion);
        EXPECT_EQ(fileName(c.row), kept + "MN");
    }
}

// After a name was sent, the editor's Reset shows the file's name again,
// which the synthesizer does not hold: a key released in the box sends it,
// all 8 characters, and one more release sends nothing.
TEST_F(Wave_Sample_EditorTest, AfterAResetAKeyReleaseSendsTheFilesNameTheSynthesizerNoLongerHolds) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(&shell->MainWindow());
    const auto synthName = [&](int g, int row) {
        const MidiBytes m = g == 0 ? *sim->Waveform(row - 1) : *sim->Sample(row - 1);
        return std::string(m.begin() + 32, m.begin() + 40);
    };
    for (int g : {1, 0}) {
        SCOPED_TRACE(g == 0 ? "a waveform's name" : "a sample's name");
        ClickCell(w, g, 1, 1);
        QLineEdit* box = NameBox(w, g);
        box->setFocus();
        const std::string asFiled = box->text().toStdString();
        ASSERT_EQ(asFiled.size(), 8u);
        // A rename: the fourth character gone.
        box->setCursorPosition(4);
        QTest::keyClick(box, Qt::Key_Backspace);
        const std::string renamed = asFiled.substr(0, 3) + asFiled.substr(4) + " ";
        ASSERT_EQ(synthName(g, 1), renamed);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        ClickCell(w, g, 1, 1);
        box->setFocus();
        ASSERT_EQ(box->text().toStdString(), asFiled) << "the file's name";
        Forget();
        // Shift alone does not count; End moves on after sending.
        QTest::keyClick(box, Qt::Key_Shift);
        EXPECT_TRUE(WaveChanges().empty());
        box->end(false);
        QTest::keyClick(box, Qt::Key_End);
        QApplication::processEvents();
        EXPECT_EQ(WaveChanges().size(), 8u);
        EXPECT_EQ(synthName(g, 1), asFiled);
        ClickCell(w, g, 1, 1);
        box->setFocus();
        Forget();
        QTest::keyClick(box, Qt::Key_End);
        QApplication::processEvents();
        EXPECT_TRUE(WaveChanges().empty()) << "a name the synthesizer holds";
    }
}

// A click where a cell shows, on the grid or on the name box or value display
// laid over it, gives that grid the keyboard: Down moves to the next sample
// and sends nothing, for a name that was not changed is not sent again.
TEST_F(Wave_Sample_EditorTest, ACellClickedTakesTheKeyboardAndAnUnchangedNameIsNotSent) {
    SetWaveform(0, 1, 3);  // waveform 1: samples 1 to 3; waveform 2 names none
    prog.Write(WavSampsFileName, ExpectedWavSamps(*sim));
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(&shell->MainWindow());
    struct Case {
        const char* how;
        std::function<void()> click;
        const char* lastClicked;  // the control that stands where the last click went
    };
    QWidget* clicked = nullptr;
    const std::vector<Case> cases = {
        {"waveform 1's name, then sample 2's \"Orig. Key\" under its value display",
         [&] {
             ClickWhereCellIs(w, 1, 2, 2);  // the display goes to sample 2's key
             ClickWhereCellIs(w, 0, 1, 1);
             ASSERT_EQ(QApplication::focusWidget(), NameBox(w, 0));
             clicked = ClickWhereCellIs(w, 1, 2, 2);
         },
         "Panel3D2_1"},
        {"sample 2's \"Vol.\", then its name under its name box",
         [&] {
             ClickWhereCellIs(w, 1, 2, 5);
             clicked = ClickWhereCellIs(w, 1, 2, 1);
         },
         "Edit1_1"},
        {"sample 2's \"Vol.\" on the grid", [&] { clicked = ClickWhereCellIs(w, 1, 2, 5); }, "Grid1_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        w->VScroll1[1]->setValue(1);
        ASSERT_EQ(w->Model().grids[1].Row, 1);
        c.click();
        ASSERT_NE(clicked, nullptr);
        EXPECT_EQ(clicked->objectName(), c.lastClicked);
        Forget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_TRUE(WaveChanges().empty());
        EXPECT_EQ(QApplication::focusWidget(), w->Grid1[1]);
        EXPECT_EQ(w->Model().grids[0].Row, 1);
        EXPECT_EQ(w->Model().grids[1].Row, 3);
        EXPECT_EQ(w->Model().SelectedRow[1], 3);
        EXPECT_TRUE(w->Grid1[1]->isEnabled());
        EXPECT_EQ(NameBox(w, 1)->text(), "SAMPL 03");
    }
    // A name changed is sent once; going on from it sends it no more.
    ClickWhereCellIs(w, 1, 2, 5);
    ClickWhereCellIs(w, 1, 2, 1);
    QLineEdit* box = NameBox(w, 1);
    ASSERT_EQ(QApplication::focusWidget(), box);
    box->setCursorPosition(8);
    Forget();
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(WaveChanges().size(), 8u);
    EXPECT_EQ(WaveChanges().back(), WaveChange(1, 6, 0x25, 0, ' '));
    Forget();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(WaveChanges().size(), 8u);  // the second Backspace only
    EXPECT_EQ(w->Model().grids[1].Row, 2);
    EXPECT_EQ(w->Model().grids[1].Col, 2);
}

// A click on a name box gives it the keyboard and makes the name its grid's
// current cell, on the row chosen; the value display stays on the value
// column chosen before, and nothing is sent.
TEST_F(Wave_Sample_EditorTest, AClickOnANameBoxMakesTheNameItsGridsCurrentCell) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(ActivateMainWindow());
    const struct {
        const char* value;
        int g, row, col;
    } cases[] = {{"sample 3's \"Vol.\"", 1, 3, 5}, {"waveform 1's \"To\"", 0, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const EditorGridView* grid = w->Grid1[static_cast<std::size_t>(c.g)];
        ClickWhereCellIs(w, c.g, c.row, c.col);
        ASSERT_EQ(w->Model().grids[c.g].Col, c.col);
        const QRect display = Display(w, c.g)->geometry();
        Forget();
        EXPECT_EQ(ClickWhereCellIs(w, c.g, c.row, 1), NameBox(w, c.g));
        EXPECT_EQ(QApplication::focusWidget(), NameBox(w, c.g));
        EXPECT_EQ(w->Model().grids[c.g].Row, c.row);
        EXPECT_EQ(w->Model().grids[c.g].Col, 1);
        EXPECT_EQ(grid->Col(), 1);
        EXPECT_EQ(grid->Row(), c.row);
        EXPECT_EQ(Display(w, c.g)->geometry(), display);
        EXPECT_TRUE(WaveChanges().empty());
    }
}

// The value display stands on its row's value cell while the row's name is
// the current cell: a click on it chooses the cell under it, on any row up to
// the last, the grid scrolled or not. That cell becomes current and chosen,
// the display and slider show its value, the name keeps its text and nothing
// is sent.
TEST_F(Wave_Sample_EditorTest, AClickOnTheValueDisplayChoosesTheCellUnderIt) {
    SetWaveform(8, 2, 4);            // waveform 9
    SetWaveform(63, 5, 9);           // waveform 64
    SetSampleBytes(9, {{44, 72}});   // sample 10: "Orig. Key" C4
    SetSampleBytes(10, {{49, 6}});   // sample 11: "Bwd Loop"
    SetSampleBytes(11, {{51, 30}});  // sample 12: "Vol." 97
    prog.Write(WavSampsFileName, ExpectedWavSamps(*sim));
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    const WaveSampleGridsModel& m = w->Model();
    struct Case {
        int grid;
        int valueRow, col;  // the value cell chosen first: the display's column
        int row;            // the row whose name is then chosen
        const char* shows;
        int value, topRow;
    };
    // The sample grid first, while waveform 1 (samples 1 to 12) is chosen.
    const std::vector<Case> cases = {
        {1, 1, 4, 1, "D#3", 63, 1}, {1, 2, 8, 2, "Alternate", 1, 1}, {1, 2, 7, 11, "Bwd Loop", 3, 4},
        {1, 3, 5, 12, "97", 97, 5}, {1, 12, 6, 9, "-128", -128, 2},  {1, 4, 2, 10, "C4", 72, 3},
        {0, 1, 3, 1, "12", 12, 1},  {0, 3, 2, 9, "2", 2, 2},         {0, 1, 3, 64, "9", 9, 57},
        {0, 64, 2, 64, "5", 5, 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << ", column " << c.col << " chosen on row " << c.valueRow
                                        << ", then row " << c.row << "'s name");
        const auto g = static_cast<std::size_t>(c.grid);
        // The row slider brings the row into sight, as the user scrolls.
        w->VScroll1[g]->setValue(c.valueRow);
        ClickCell(w, c.grid, c.valueRow, c.col);
        ASSERT_EQ(m.SelectedCol[g], c.col);
        ClickCell(w, c.grid, c.row, 1);
        ASSERT_EQ(m.grids[g].Row, c.row);
        ASSERT_EQ(m.grids[g].Col, 1);
        const std::string name = CellText(w, c.grid, c.row, 1);
        Forget();
        QWidget* clicked = ClickWhereCellIs(w, c.grid, c.row, c.col);
        ASSERT_NE(clicked, nullptr);
        EXPECT_EQ(clicked->objectName(), QString("Panel3D2_%1").arg(c.grid));
        EXPECT_EQ(m.grids[g].Row, c.row);
        EXPECT_EQ(m.grids[g].Col, c.col);
        EXPECT_EQ(w->Grid1[g]->Row(), c.row);
        EXPECT_EQ(w->Grid1[g]->Col(), c.col);
        EXPECT_EQ(m.SelectedRow[g], c.row);
        EXPECT_EQ(m.SelectedCol[g], c.col);
        EXPECT_EQ(m.TopRow[g], c.topRow);
        EXPECT_EQ(w->VScroll1[g]->value(), c.row);
        EXPECT_EQ(CellText(w, c.grid, c.row, c.col), c.shows);
        EXPECT_EQ(Display(w, c.grid)->text(), c.shows);
        EXPECT_EQ(Slider(w, c.grid)->Value(), c.value);
        EXPECT_EQ(CellText(w, c.grid, c.row, 1), name);
        EXPECT_EQ(NameBox(w, c.grid)->text().toStdString(), name);
        EXPECT_TRUE(WaveChanges().empty());
    }
}

// The mouse wheel over a grid moves its rows as the row slider does, so the
// editors stay on the cells they edit: after a turn of the wheel a click on
// the value display chooses the cell that shows under it.
TEST_F(Wave_Sample_EditorTest, AfterTheWheelAClickOnTheValueDisplayChoosesTheCellUnderIt) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    const WaveSampleGridsModel& m = w->Model();
    struct Case {
        int grid, row, col;
        int notches;  // down the grid, or up when negative
    };
    // The sample grid first, while waveform 1 (samples 1 to 12) is chosen.
    const std::vector<Case> cases = {
        {1, 2, 5, 1}, {1, 10, 7, 1}, {1, 12, 6, -1}, {0, 1, 2, 1}, {0, 8, 3, 1}, {0, 63, 2, 1}, {0, 64, 3, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << ", row " << c.row << ", column " << c.col << ", "
                                        << c.notches << " notches");
        const auto g = static_cast<std::size_t>(c.grid);
        EditorGridView* view = w->Grid1[g];
        w->VScroll1[g]->setValue(c.row);
        ClickCell(w, c.grid, c.row, c.col);
        ClickCell(w, c.grid, c.row, 1);
        ASSERT_EQ(m.grids[g].Row, c.row);
        ASSERT_EQ(m.grids[g].Col, 1);
        ASSERT_EQ(m.SelectedCol[g], 1);
        Forget();
        const QPointF at = QRectF(view->viewport()->rect()).center();
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, QPoint(0, -120 * c.notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QApplication::processEvents();
        const int row = m.grids[g].Row;
        EXPECT_EQ(row > c.row, c.notches > 0);
        EXPECT_NE(row, c.row);
        EXPECT_EQ(w->VScroll1[g]->value(), row);

        ValuePanel* display = Display(w, c.grid);
        ASSERT_TRUE(display->isVisible());
        const QPoint centre = display->geometry().center();
        const QModelIndex under = view->indexAt(view->viewport()->mapFrom(w->Panel3D1, centre));
        EXPECT_EQ(under.row(), row);
        EXPECT_EQ(under.column(), c.col);
        QTest::mouseClick(display, Qt::LeftButton, {}, display->rect().center());
        EXPECT_EQ(m.grids[g].Row, under.row());
        EXPECT_EQ(m.grids[g].Col, under.column());
        EXPECT_EQ(m.SelectedCol[g], under.column());
        EXPECT_EQ(display->text().toStdString(), CellText(w, c.grid, under.row(), under.column()));
        EXPECT_TRUE(WaveChanges().empty());
    }
}

// A key in a name box that leaves the name as it stands sends nothing on any
// row up to the last of either grid, and the grid still takes the key; a
// name changed on the last row goes out for memory number 63, once.
TEST_F(Wave_Sample_EditorTest, AnUnchangedNameIsNotSentOnAnyRowUpToTheLast) {
    ConnectSynth(WaveTableRecords);
    SetWaveform(0, 1, WaveTableRecords);  // waveform 1 takes in every sample
    prog.Write(WavSampsFileName, ExpectedWavSamps(*sim));
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(&shell->MainWindow());
    const WaveSampleGridsModel& m = w->Model();
    // The name box of a row, with the focus and its cursor at the end.
    const auto nameBoxOn = [&](int g, int row) {
        w->VScroll1[static_cast<std::size_t>(g)]->setValue(row);  // brought into sight
        ClickCell(w, g, row, 1);
        QLineEdit* box = NameBox(w, g);
        box->setFocus();
        box->setCursorPosition(static_cast<int>(box->text().size()));
        return box;
    };
    struct Case {
        int grid, row;
    };
    // The sample grid first, while waveform 1 is chosen.
    for (const Case c : {Case{1, 1}, Case{1, 9}, Case{1, 64}, Case{0, 1}, Case{0, 9}, Case{0, 64}}) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << ", row " << c.row);
        const auto g = static_cast<std::size_t>(c.grid);
        QLineEdit* box = nameBoxOn(c.grid, c.row);
        ASSERT_EQ(m.grids[g].Row, c.row);
        ASSERT_TRUE(box->isVisible());
        ASSERT_FALSE(box->text().isEmpty());
        Forget();
        QTest::keyClick(box, Qt::Key_Right);
        QApplication::processEvents();
        EXPECT_TRUE(WaveChanges().empty());
        EXPECT_EQ(m.grids[g].Row, c.row);
        EXPECT_EQ(m.SelectedCol[g], 2);
    }
    // Waveform 1 chosen again: waveform 64 has no samples, and took the
    // sample side off.
    nameBoxOn(0, 1);
    ASSERT_TRUE(w->Grid1[1]->isEnabled());
    for (int g : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "grid " << g);
        const int kind = g == 0 ? 5 : 6;
        const int lastParameter = g == 0 ? 7 : 0x25;
        QLineEdit* box = nameBoxOn(g, 64);
        ASSERT_EQ(m.grids[static_cast<std::size_t>(g)].Row, 64);
        ASSERT_TRUE(box->isVisible());
        ASSERT_EQ(box->text().size(), 8);
        Forget();
        QTest::keyClick(box, Qt::Key_Backspace);
        const auto changes = WaveChanges();
        ASSERT_EQ(changes.size(), 8u);
        for (const MidiBytes& change : changes) EXPECT_EQ(change[5], 63);
        EXPECT_EQ(changes.back(), WaveChange(63, kind, lastParameter, 0, ' '));
        const std::string typed = box->text().toStdString();
        const MidiBytes header = g == 0 ? *sim->Waveform(63) : *sim->Sample(63);
        EXPECT_EQ(std::string(header.begin() + 32, header.begin() + 39), typed);
        Forget();
        QTest::keyClick(box, Qt::Key_Right);
        QApplication::processEvents();
        EXPECT_TRUE(WaveChanges().empty());
        EXPECT_EQ(CellText(w, g, 64, 1), typed);
    }
}

TEST_F(Wave_Sample_EditorTest, EnterInANameBoxCommitsAndGoesNoFurther) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(&shell->MainWindow());
    ClickCell(w, 1, 4, 1);
    QLineEdit* box = NameBox(w, 1);
    box->setFocus();
    box->setText("KICK");
    emit box->textEdited("KICK");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(CellText(w, 1, 4, 1), "KICK");
    EXPECT_EQ(w->focusWidget(), w->Grid1[1]);
    EXPECT_EQ(w->Model().grids[1].Row, 4);
}

// However a cell is chosen (a click, the keys, the row slider), and whichever
// column (a name takes its row's value column), the value slider stands at
// the value shown: one click on its up arrow sends that value plus one.
TEST_F(Wave_Sample_EditorTest, OneUpArrowClickSendsTheChosenValuePlusOne) {
    // Keys and volumes of each sample's own: sample n (from 0) has "Orig.
    // Key" 50 + 2n and volume 107 - n.
    for (int n = 0; n < 12; ++n) SetSampleBytes(n, {{44, 50 + 2 * n}, {51, 20 + n}});
    prog.Write(WavSampsFileName, ExpectedWavSamps(*sim));
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* how;
        int grid;
        std::function<void()> choose;
        MidiBytes sent;
    };
    const std::vector<Case> cases = {
        {"sample 1's key, then sample 3's name", 1,
         [&] {
             ClickCell(w, 1, 1, 2);
             ClickCell(w, 1, 3, 1);
         },
         WaveChange(2, 6, 2, 0, 55)},
        {"sample 2's volume and name, then Down to sample 3's name", 1,
         [&] {
             ClickCell(w, 1, 2, 5);
             ClickCell(w, 1, 2, 1);
             QTest::keyClick(w->Grid1[1], Qt::Key_Down);
         },
         WaveChange(2, 6, 0x12, 0, 106)},
        {"sample 4's key and name, then the row slider to sample 5", 1,
         [&] {
             ClickCell(w, 1, 4, 2);
             ClickCell(w, 1, 4, 1);
             w->VScroll1[1]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         },
         WaveChange(4, 6, 2, 0, 59)},
        // Sample 1 "Bwd Once", sample 2 "Fwd Loop": up from there is "Bwd Once".
        {"sample 1's loop type, then sample 2's name", 1,
         [&] {
             ClickCell(w, 1, 1, 7);
             ClickCell(w, 1, 2, 1);
         },
         WaveChange(1, 6, 8, 0, 4)},
        {"waveform 1's \"To\" (12), then waveform 3's name (\"To\" 7)", 0,
         [&] {
             ClickCell(w, 0, 1, 3);
             ClickCell(w, 0, 3, 1);
         },
         WaveChange(2, 5, 9, 0, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.choose();
        Forget();
        ClickUpArrow(Slider(w, c.grid));
        const auto changes = WaveChanges();
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.front(), c.sent);
    }
}

// A reload cut short (a waveform header lost on the way) keeps both grids as
// they stood; a later step that reloads whole shows its value, and the sample
// grid, chosen then for the first time, loses nothing.
TEST_F(Wave_Sample_EditorTest, AReloadCutShortKeepsBothGrids) {
    SetWaveform(0, 0, 0);  // waveform 1 has no samples: no sample chosen at the opening
    SetWaveform(1, 1, 0);  // waveform 2 from sample 1, no last sample
    prog.Write(WavSampsFileName, ExpectedWavSamps(*sim));
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    ClickCell(w, 0, 2, 3);
    ASSERT_EQ(Display(w, 0)->text(), "--");
    const std::vector<std::string> waveforms = GridTexts(w, 0);
    const std::vector<std::string> samples = GridTexts(w, 1);
    const WaveformHeader held = WaveSamples().WaveformHeaders[1];

    sim->dropReplies = {sim->repliesSent + 10};
    Forget();
    ClickUpArrow(Slider(w, 0));
    EXPECT_EQ(WaveChanges(), std::vector<MidiBytes>{WaveChange(1, 5, 9, 0, 1)});
    EXPECT_EQ((*sim->Waveform(1))[WaveformHeader::LastSample], 1);
    ASSERT_FALSE(ui().boxes.empty());
    EXPECT_EQ(ui().boxes.back().text, WaveReloadFailedText);
    EXPECT_EQ(GridTexts(w, 0), waveforms);
    EXPECT_EQ(GridTexts(w, 1), samples);
    EXPECT_TRUE(WaveSamples().WaveformHeaders[1] == held);
    // The display shows the value the synthesizer took.
    EXPECT_EQ(Display(w, 0)->text(), " 1");

    Forget();
    ClickUpArrow(Slider(w, 0));
    EXPECT_EQ(WaveChanges(), std::vector<MidiBytes>{WaveChange(1, 5, 9, 0, 2)});
    EXPECT_EQ(CellText(w, 0, 2, 3), "2");
    EXPECT_EQ(w->Model().grids[1].Row, 2);
    EXPECT_EQ(NameBox(w, 1)->text(), "SAMPL 02");
    EXPECT_EQ(GridTexts(w, 1), samples);
    EXPECT_EQ(CellText(w, 1, 1, 1), "SAMPL 01");
}

// The value display shows a chosen cell's text as it stands: a number the
// value editor wrote keeps its sign place, and goes back so when left.
TEST_F(Wave_Sample_EditorTest, TheValueDisplayKeepsTheCellsLeadingBlank) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    ClickCell(w, 1, 3, 5);
    ClickUpArrow(Slider(w, 1));
    ASSERT_EQ(CellText(w, 1, 3, 5), " 101");
    ClickCell(w, 1, 4, 5);
    EXPECT_EQ(CellText(w, 1, 3, 5), " 101");
    ClickCell(w, 1, 3, 5);
    EXPECT_EQ(Display(w, 1)->text(), " 101");
    EXPECT_EQ(Slider(w, 1)->Value(), 101);
    ClickCell(w, 1, 3, 1);
    EXPECT_EQ(CellText(w, 1, 3, 5), " 101");
}

}  // namespace
}  // namespace corvane
