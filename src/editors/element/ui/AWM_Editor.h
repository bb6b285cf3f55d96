#pragma once
// AWM_Editor: the wave and sensitivity window of the AWM element being
// edited, "AWM Wave & Sensitivity  " (Tag "31"), opened by toolbar button 10
// ("Wave"). It shows its AwmEditorModel (editors/element/AwmEditor.h) and
// forwards the user's clicks, slider moves, button and list choices to it;
// it holds no state of its own.
//
// The left panel holds the wave list with its source buttons and "Edit",
// the frequency mode with the note cell and its slider, and the fine cell
// with its slider; the right panel (the frame's Picture1) the three
// sensitivity cells, the frame's slider (VScroll1(2)) that moves beside the
// one selected, and the rate velocity switch. The wave and sample editor's
// refill of the list reaches the model through this window.
#include <array>

#include "editors/element/AwmEditor.h"
#include "editors/element/ui/GridEditorWindow.h"
#include "librarian/WaveNames.h"

class QFrame;
class QGroupBox;

namespace corvane {

class CheckBox;
class ListControl;
class OptionButton;

class AWM_Editor : public GridEditorWindow, public WaveComboWindow {
    Q_OBJECT
public:
    explicit AWM_Editor(QWidget* parent = nullptr);

    AwmEditorModel& Awm() { return static_cast<AwmEditorModel&>(Model()); }
    const AwmEditorModel& Awm() const { return static_cast<const AwmEditorModel&>(Model()); }

    // Controls beyond the frame's (Cells is Label1: cells 0-4 and the
    // captions 21, 23, 25, 27; VScroll1 is VScroll1(2); Command1 is
    // Command1(0) "Reset ").
    std::array<QFrame*, 2> Panel3D1{};
    QGroupBox* Frame3D1 = nullptr;  // "Waveform Select"
    ListControl* Combo2 = nullptr;
    std::array<OptionButton*, Sy99SourceCount> Option3D1{};
    QPushButton* Command1_1 = nullptr;  // Command1(1) "Edit"
    QGroupBox* Frame1 = nullptr;        // Frame1(3) "Frequency Mode"
    std::array<OptionButton*, 2> Option1{};
    std::array<ValueSlider*, 2> FixedSliders{};  // VScroll1(0), VScroll1(1)
    CheckBox* Check1 = nullptr;

    // VScroll1(k), 0-2.
    ValueSlider* Slider(int k) const;

    void Form_Load() override;
    void Cell_Click(int cell) override;
    void VScroll1_Change() override;
    void Command1_Click() override;

    // Shows the whole model: the frame's part, then the sliders 0 and 1,
    // the buttons, the check box, the list and the focus it gave.
    void Redraw() override;

    // WaveComboWindow: the filling handed to the model.
    void Show_Wave_List(const WaveListFill& fill) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildLeftPanel();
    void BuildRightPanel();
    ValueCell* AddLabel(int index, QWidget* parent, const char* caption, int left, int top, int width, int height);
    bool mirroring_ = false;
    int combo2Fills_ = -1;
    int focusSerial_ = 0;
};

}  // namespace corvane
