#pragma once
// The AFM oscillator window: per operator OP1 to OP6 the frequency mode,
// coarse and fine (one shared frequency display), detune, wave (with its
// picture), phase sync and initial phase, on the grid frame. It shows its
// AFMOscillatorModel and forwards to it; the wave pictures and the
// slider's keyboard focus follow the model whenever it changed.
#include <QPixmap>
#include <array>
#include <memory>

#include "editors/element/AfmOscillatorEditor.h"
#include "editors/element/ui/GridEditorWindow.h"

class QLabel;

namespace corvane {

class AFMOscillator_Editor : public GridEditorWindow {
    Q_OBJECT
public:
    static constexpr const char* WindowTag = "22";

    explicit AFMOscillator_Editor(QWidget* parent = nullptr);
    AFMOscillator_Editor(std::unique_ptr<AFMOscillatorModel> model, QWidget* parent);

    AFMOscillatorModel& Oscillator() { return *osc_; }

    // Controls beyond the frame's (Label3 are the frame's Cells).
    std::array<QLabel*, OscillatorRow::Count> Label1{};          // the row captions
    std::array<QLabel*, OscillatorOperators> Label2{};           // "OP1" to "OP6"
    std::array<QLabel*, OscillatorOperators + 1> WavePicture{};  // the design's Picture1(1-6)
    std::array<QPixmap, LastWave + 1> Image1{};                  // the pictures of waves 1-16 (0 none)

    void Form_Load() override;

    // Mirror(), the wave pictures as the model has them, and the slider's
    // focus.
    void Redraw() override;

private:
    AFMOscillatorModel* osc_;
};

}  // namespace corvane
