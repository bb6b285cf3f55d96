#pragma once
// The wave and sample editor in the main window's registry, opened on a
// simulated SY99 that answers on the virtual bus (device 0, the fake clock):
// 12 samples and 64 waveforms, "WAVSAMPS.DAT" in step with it. Waveform 1
// runs from sample 1 to 12, waveform 3 from 3 to 7; the others have none.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "editors/common/ui/EditorWindowFixture.h"
#include "editors/shared/ui/GridCellEditor.h"
#include "editors/wave/ui/Wave_Sample_Editor.h"
#include "librarian/ExpectedNames.h"
#include "librarian/NamesFiles.h"
#include "librarian/WaveNames.h"
#include "platform/ui/ScrollBarParts.h"
#include "support/VirtualMidi.h"
#include "support/VoiceBuilder.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace test {

constexpr const char* WaveEditorWindow = "Wave_Sample_Editor";

class Wave_Sample_EditorTest : public EffectsPageWindowTest {
protected:
    void SetUp() override {
        EffectsPageWindowTest::SetUp();
        Initialise_Wave_Names();
        shell->MainWindow().resize(1400, 1000);
        static_cast<VirtualMidiDevices*>(Sys().midi)->Bus().AddTicker([this] {
            if (sim) sim->Poll();
        });
        ASSERT_NO_FATAL_FAILURE(StartSY99(DrumMode));
    }

    // A voice of `mode` of an SY99 set loaded for editing, and the SY99 as
    // above on the bus with "WAVSAMPS.DAT" in step with it.
    void StartSY99(int mode) {
        ASSERT_NO_FATAL_FAILURE(Start(SynthSY99, mode));
        ConnectSynth(12);
        Midi().MidiOutputOn = -1;
        Midi().MidiInputOn = -1;
        SetWaveform(0, 1, 12);
        SetWaveform(2, 3, 7);
        // Sample 1: "Orig. Key" C3, keys C#3 to D#3, "Bwd Once"; sample 2:
        // "Fwd Loop" "Alternate".
        SetSampleBytes(0, {{44, 60}, {41, 20}, {42, 1}, {43, 43}, {53, 20}, {54, 0}, {55, 0}, {49, 4}});
        SetSampleBytes(1, {{49, 3}});
        // Each sample reads 10368 at pitch parameter 0 (a ceiling of 4992)
        // and holds pitch -128 (5120).
        for (int n = 0; n < 12; ++n) {
            SetSampleBytes(n, {{46, 40}, {47, 1}, {48, 0}});
            sim->Receive(WaveChange(n, 6, 4, 41, 0));
        }
        prog.Write(WavSampsFileName, ExpectedWavSamps(*sim));
    }

    // A simulated SY99 of `samples` user samples (names "SAMPL nn") and 64
    // waveforms (none naming a sample) on the bus, in place of the one before.
    void ConnectSynth(int samples) {
        sim = std::make_unique<SimSynth>(SimSynthConfig{.model = 2, .samples = samples, .waveforms = 64},
                                         &services.clock);
        VirtualMidiBus& bus = static_cast<VirtualMidiDevices*>(Sys().midi)->Bus();
        sim->send = [&bus](const MidiBytes& m) { bus.Deliver(SynthPort, m); };
        for (int n = 0; n < UserWaveformCount; ++n) SetWaveform(n, 0, 0);
    }

    void SetWaveform(int number, int from, int to) {
        MidiBytes w = *sim->Waveform(number);
        w[WaveformHeader::FirstSample] = static_cast<Byte>(from);
        w[WaveformHeader::LastSample] = static_cast<Byte>(to);
        SetMessageChecksum(w.data(), w.size());
        sim->SetWaveform(number, w);
    }
    void SetSampleBytes(int number, const std::vector<std::pair<std::size_t, int>>& bytes) {
        MidiBytes m = *sim->Sample(number);
        for (const auto& [at, value] : bytes) m[at] = static_cast<Byte>(value);
        SetMessageChecksum(m.data(), m.size());
        sim->SetSample(number, m);
    }

    // Loads the editor as an opener does; null when it did not stay open.
    Wave_Sample_Editor* OpenEditor() {
        QWidget* w = windows().Load(WaveEditorWindow);
        QApplication::processEvents();
        return qobject_cast<Wave_Sample_Editor*>(w);
    }

    static std::string CellText(Wave_Sample_Editor* w, int g, int row, int col) {
        return w->Grid1[static_cast<std::size_t>(g)]->model()->index(row, col).data().toString().toStdString();
    }
    static void ClickCell(Wave_Sample_Editor* w, int g, int row, int col) {
        EditorGridView* view = w->Grid1[static_cast<std::size_t>(g)];
        view->scrollTo(view->model()->index(row, col));
        const QRect cell = view->visualRect(view->model()->index(row, col));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // A click where a cell of a grid shows, on whatever stands there (the
    // grid, or the name box or value display laid over the cell); the
    // control clicked.
    static QWidget* ClickWhereCellIs(Wave_Sample_Editor* w, int g, int row, int col) {
        EditorGridView* view = w->Grid1[static_cast<std::size_t>(g)];
        view->scrollTo(view->model()->index(row, col));
        const QRect cell = view->visualRect(view->model()->index(row, col));
        const QPoint at = view->viewport()->mapTo(w->Panel3D1, cell.center());
        QWidget* top = w->Panel3D1->childAt(at);
        if (!top) return nullptr;
        QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(w->Panel3D1, at));
        // A grid's cells stand on its viewport.
        if (auto* grid = qobject_cast<EditorGridView*>(top->parentWidget())) return grid;
        return top;
    }
    static QLineEdit* NameBox(Wave_Sample_Editor* w, int g) {
        return w->CellEditors[static_cast<std::size_t>(g)]->NameBox();
    }
    static ValuePanel* Display(Wave_Sample_Editor* w, int g) {
        return w->CellEditors[static_cast<std::size_t>(g)]->Panel();
    }
    static ValueSlider* Slider(Wave_Sample_Editor* w, int g) {
        return w->CellEditors[static_cast<std::size_t>(g)]->Slider();
    }
    // One mouse click on a scroll bar's up arrow, where its style draws it.
    static void ClickUpArrow(QScrollBar* bar) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarSubLine).center());
    }
    // The texts of a grid's cells past its number column, row by row.
    static std::vector<std::string> GridTexts(Wave_Sample_Editor* w, int g) {
        const QAbstractItemModel* m = w->Grid1[static_cast<std::size_t>(g)]->model();
        std::vector<std::string> texts;
        for (int row = 1; row < m->rowCount(); ++row)
            for (int col = 1; col < m->columnCount(); ++col) texts.push_back(CellText(w, g, row, col));
        return texts;
    }

    // The wave and sample parameter changes that reached the synthesizer.
    std::vector<MidiBytes> WaveChanges() const {
        std::vector<MidiBytes> out;
        for (const Arrival& a : arrivals)
            if (a.bytes.size() == 11 && a.bytes[3] == 0x34 && a.bytes[4] == 0x0E) out.push_back(a.bytes);
        return out;
    }
    static MidiBytes WaveChange(int number, int kind, int parameter, int high, int low) {
        return {0xF0,
                0x43,
                0x10,
                0x34,
                0x0E,
                static_cast<Byte>(number),
                static_cast<Byte>(kind),
                static_cast<Byte>(parameter),
                static_cast<Byte>(high),
                static_cast<Byte>(low),
                0xF7};
    }
};

}  // namespace test
}  // namespace corvane
