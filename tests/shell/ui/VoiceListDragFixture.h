#pragma once
// The Voice List in the program's main window for the tests of renaming and
// of drag and drop: the working copy read voice by voice, the name box's
// Enter and drag, drags over the list and the marker, PatchView opened
// beside the list, and the message boxes answered as they come.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "VoiceListFixture.h"
#include "editors/common/ui/Mode_Editor.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "librarian/ui/SY_Buffer.h"
#include "midi/MidiMonitor.h"
#include "platform/Wiring.h"
#include "shell/EditorToolbar.h"
#include "support/SimVoices.h"
#include "voicedata/EditOperations.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceRecords.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane::test {

// Answers every message box that comes while it lives and records its text:
// the first with `first`, any later one with its default (or first) button,
// so that a box the test does not expect is seen rather than waited on for
// ever. Or each box with the button `answer` gives for its text (NoButton:
// its default).
struct EveryBoxAnswered {
    explicit EveryBoxAnswered(QMessageBox::StandardButton first)
        : EveryBoxAnswered(
              [this, first](const std::string&) { return texts.size() == 1 ? first : QMessageBox::NoButton; }) {}
    explicit EveryBoxAnswered(std::function<QMessageBox::StandardButton(const std::string& text)> answer) {
        QObject::connect(&timer, &QTimer::timeout, [this, answer = std::move(answer)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            texts.push_back(box->text().toStdString());
            const QMessageBox::StandardButton chosen = answer(texts.back());
            QAbstractButton* button = chosen != QMessageBox::NoButton ? box->button(chosen) : box->defaultButton();
            if (!button) button = box->buttons().value(0);
            button->click();
        });
        timer.start(0);
    }
    QTimer timer;
    std::vector<std::string> texts;
};

class VoiceListDragDropTest : public VoiceListWindowTest {
protected:
    void SetUp() override {
        VoiceListWindowTest::SetUp();
        // Each sending of a chosen or opened voice, and the voice each
        // showing of the list is asked for.
        Wiring& wiring = ProgramWiring();
        sendVoice = wiring.Send_Voice_To_Edit_Buffer;
        wiring.Send_Voice_To_Edit_Buffer = [this](const std::string& path, std::int32_t offset, std::int16_t mode) {
            ++voicesSent;
            sendVoice(path, offset, mode);
        };
        showList = wiring.ShowVoiceList;
        wiring.ShowVoiceList = [this](int& page, int voice) {
            shownAt.push_back(voice);
            showList(page, voice);
        };
    }
    void TearDown() override {
        // The button let go of in the main window's corner, where nothing
        // takes a drop.
        QTest::mouseRelease(&w(), Qt::LeftButton, {}, QPoint(1, 1));
        VoiceListWindowTest::TearDown();
    }

    // The working copy as it stands, voice by voice.
    std::vector<Bytes> Voices() {
        const Bytes set = dir.Read(WorkingCopyName);
        const auto& index = VoiceSet().VoiceIndex;
        std::vector<Bytes> voices;
        for (int v = 1; v <= VoiceSet().VoiceCount(); ++v) {
            const auto from = static_cast<std::size_t>(index[static_cast<std::size_t>(v)].offset);
            const auto to = static_cast<std::size_t>(index[static_cast<std::size_t>(v) + 1].offset);
            voices.emplace_back(set.begin() + static_cast<long>(from), set.begin() + static_cast<long>(to));
        }
        return voices;
    }
    std::string NameInSet(int voice) { return VoiceName(Voices().at(static_cast<std::size_t>(voice - 1)).data()); }
    // The name field of the simulator's voice in a memory.
    static std::string SimName(int memoryType, int number) {
        std::string name = SimMemoryVoiceName(memoryType, number);
        name.resize(VoiceHeader::NameLength, ' ');
        return name;
    }

    // Types into the name box over its whole text, then Enter.
    void Rename(const QString& text) {
        QLineEdit* box = vl()->Text1;
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The name box's drag: a press on it and a move with the button held.
    void DragNameBox() {
        const QPoint centre = vl()->Text1->rect().center();
        QTest::mousePress(vl()->Text1, Qt::LeftButton, {}, centre);
        QTest::mouseMove(vl()->Text1, centre + QPoint(3, 2));
    }
    // Moves over the list at a place of its items (the viewport's own
    // pixels), then over the marker at a place of its own.
    void OverList(const QPoint& at) { QTest::mouseMove(vl()->List1->viewport(), at); }
    void OverMarker(const QPoint& at) { QTest::mouseMove(vl()->Panel3D2, at); }
    void DropOnMarker() {
        const QPoint at = vl()->Panel3D2->rect().center();
        OverMarker(at);
        QTest::mouseRelease(vl()->Panel3D2, Qt::LeftButton, {}, at);
    }
    // Released over the list itself at `at` (the viewport's own pixels),
    // where the marker does not stand.
    void DropOnList(const QPoint& at) {
        OverList(at);
        QWidget* items = vl()->List1->viewport();
        ASSERT_EQ(QApplication::widgetAt(items->mapToGlobal(at)), items) << "the marker is under the pointer";
        QTest::mouseRelease(items, Qt::LeftButton, {}, at);
    }
    // Below the last row of a column: the list's last pixels, which the
    // marker does not follow into (y 3100 or more).
    QPoint BelowLastRow(int column) { return {Cell(column, 15).x(), vl()->List1->viewport()->height() - 2}; }
    // The place of a cell of the shown page, whether an item stands there or not.
    QPoint Cell(int column, int row) {
        const QRect first = vl()->List1->visualItemRect(vl()->List1->item(0));
        return first.center() + QPoint(column * first.width(), row * first.height());
    }
    std::int32_t Current() { return VoiceSet().VoiceIndex[0].mark; }

    // The opened voice changed to `mode` by the voice mode editor, from the
    // toolbar: the change stays in the loaded voice, not stored.
    void ChangeModeInModeEditor(int mode) {
        QTest::mouseClick(w().Editor_Button(ModeButton), Qt::LeftButton);
        auto* modes = w().Windows().WindowAs<Mode_Editor>("Mode_Editor");
        ASSERT_NE(modes, nullptr);
        {
            EveryBoxAnswered none(QMessageBox::Ok);
            QTest::mouseClick(modes->Option1[mode], Qt::LeftButton);
            ASSERT_EQ(none.texts, std::vector<std::string>());
        }
        ASSERT_EQ(Loaded().CurVoiceMode, mode);
        ASSERT_EQ(VoiceSet().VoiceChanged, -1);
    }

    // PatchView beside the Voice List, neither covering the other.
    SY_Buffer* OpenPatchView() {
        // The MIDI monitor, a window of its own (minimised), out of the way.
        Set_Monitor_Visible(false);
        w().Windows().Show(PatchViewName);
        auto* view = w().Windows().WindowAs<SY_Buffer>(PatchViewName);
        frame()->move(0, 0);
        auto* viewFrame = qobject_cast<QMdiSubWindow*>(view->parentWidget());
        viewFrame->setGeometry(frame()->width() + 5, 0, 300, 330);
        const QPoint cell = vl()->List1->viewport()->mapToGlobal(Cell(2, 9));
        EXPECT_EQ(QApplication::widgetAt(cell), vl()->List1->viewport()) << "PatchView covers the list";
        return view;
    }
    // A drag of PatchView's list from one of its rows (-1: from beside its
    // rows, leaving the selection empty).
    void DragPatchList(SY_Buffer* view, int list, int row) {
        QListWidget* l = view->List1[list];
        const QPoint at = row >= 0 ? l->visualItemRect(l->item(row)).center()
                                   : QPoint(l->viewport()->width() - 5, l->viewport()->height() - 5);
        QTest::mousePress(l->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseMove(l->viewport(), at + QPoint(2, 20));
    }
    void SelectSynthRows(SY_Buffer* view, const std::vector<int>& rows) {
        PatchListModel& synth = PatchBuffer().List1[0];
        synth.selected.assign(synth.selected.size(), false);
        for (int r : rows) synth.selected[static_cast<std::size_t>(r)] = true;
        view->ShowLists();
    }
    std::vector<MidiBytes> SentSince(std::size_t from) {
        const auto& sent = midi.Bus().Sent(VoiceListDevice);
        return {sent.begin() + static_cast<long>(from), sent.end()};
    }

    std::function<void(const std::string&, std::int32_t, std::int16_t)> sendVoice;
    std::function<void(int&, int)> showList;
    int voicesSent = 0;
    std::vector<int> shownAt;
};

// The parameter change of one name character: group 2, parameter k, value c.
inline MidiBytes NameChange(int k, int c) {
    return {0xF0, 0x43, 0x10, 0x34, 0x02, 0x00, 0x00, static_cast<std::uint8_t>(k), 0x00, static_cast<std::uint8_t>(c),
            0xF7};
}

// The ten name changes of a rename to "Pad": P, a, d, then seven blanks.
inline std::vector<MidiBytes> PadNameChanges() {
    std::vector<MidiBytes> changes = {NameChange(1, 'P'), NameChange(2, 'a'), NameChange(3, 'd')};
    for (int k = 4; k <= 10; ++k) changes.push_back(NameChange(k, ' '));
    return changes;
}

// A loaded voice's mode changed and not stored, then an action on the set
// answered so: a longer mode (four elements, 9) and a shorter one (one AWM
// element, 5), on both models, with each answer.
struct ModeChangeCase {
    int model;
    int newMode;
    QMessageBox::StandardButton answer;
};

inline std::vector<ModeChangeCase> ModeChangeCases() {
    std::vector<ModeChangeCase> cases;
    for (int model : {1, 2})
        for (int mode : {9, 5})
            for (auto answer : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                cases.push_back({model, mode, answer});
    return cases;
}

inline std::string ModeChangeCaseName(const ::testing::TestParamInfo<ModeChangeCase>& param) {
    const ModeChangeCase& c = param.param;
    const char* answer = c.answer == QMessageBox::Yes ? "Yes" : c.answer == QMessageBox::No ? "No" : "Cancel";
    return std::string(c.model == 1 ? "SY77" : "SY99") + (c.newMode == 9 ? "Longer" : "Shorter") + answer;
}

}  // namespace corvane::test
